// The result graph window as the program's form "frmOutputGraph", opened as the run summary
// table opens it (unload, load, the run's members, show) in a frame on screen: the pictures a
// first View-menu choice shows at once, and the run read again after it ran anew.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QThread>
#include <array>
#include <filesystem>

#include "gui/core/result_windows.h"
#include "gui/platform/testing.h"
#include "gui/plot/colors.h"
#include "gui/plot/image_surface.h"
#include "gui/result_window/output_graph_window.h"
#include "testsupport/qt_app.h"
#include "testsupport/sim_runs.h"

namespace orvane::result_window {
namespace {

namespace fs = std::filesystem;
using orvane::testing::TempDir;

class ResultForm : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new TempDir("result_form");
    sampleDam = new std::string(orvane::testing::RunExample(*dir, "SampleDam"));
    ravenCreek = new std::string(orvane::testing::RunExample(*dir, "RavenCreek"));
    mapleRun = new std::string(orvane::testing::RunExample(*dir, "MapleRun"));
  }
  static void TearDownTestSuite() {
    delete sampleDam;
    delete ravenCreek;
    delete mapleRun;
    delete dir;
  }
  void SetUp() override {
    plot::InitColorList(nullptr);
    plot::InitLineLists(nullptr);
    t.testFrame->resize(1300, 900);
    t.testFrame->show();
    Settle();
  }
  void TearDown() override {
    t.forms().UnloadAll();
    Settle();
  }
  // Pending events and timers run, as while the user looks (a picture settles its size after
  // a pause).
  static void Settle() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 400) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
  }
  // The summary table's View Graphs on a dam run.
  OutputGraphWindow* Open(const std::string& control) {
    t.forms().Unload("frmOutputGraph");
    Settle();
    auto* w = dynamic_cast<OutputGraphWindow*>(t.forms().Load("frmOutputGraph"));
    if (w == nullptr) return nullptr;
    w->SpillwayMode = false;
    w->SpillwayDeckFile.clear();
    w->ControlFilePath = control;
    w->Load();
    t.forms().Show("frmOutputGraph");
    Settle();
    return w;
  }
  // A View-menu entry chosen by its user.
  static void Choose(OutputGraphWindow* w, int g) {
    w->GraphMenuEntry(w->MenuPositionOf(g))->trigger();
    Settle();
  }
  // How many pixels of the picture on screen have the colour; how many differ from the
  // graph background.
  static int Pixels(QWidget* pic, plot::Color color) {
    return orvane::testing::PixelsOf(pic, plot::ToQColor(color));
  }
  static int Drawn(QWidget* pic) {
    return pic->width() * pic->height() - Pixels(pic, plot::Lists().ColorList[0]);
  }
  // The notices printed on the picture.
  static std::vector<std::string> Notices(plot::PictureWidget* pic) {
    std::vector<std::string> out;
    for (const plot::PlotEvent& e : pic->Picture().Events())
      if (e.kind == plot::PlotEvent::Notice) out.push_back(e.text);
    return out;
  }
  static std::array<double, 4> View(OutputGraphWindow* w, int g) {
    const plot::PlotKit& k = w->ViewKit();
    return {k.XMinView[g], k.XMaxView[g], k.YMinView[g], k.YMaxView[g]};
  }

  gui::TestPlatform t;
  static inline TempDir* dir = nullptr;
  static inline std::string *sampleDam = nullptr, *ravenCreek = nullptr, *mapleRun = nullptr;
};

// A run that formed no headcut (no progression and no erosion file): the first choice of each
// headcut graph in a fresh window shows its notice at once, in the picture on screen.
TEST_F(ResultForm, FirstChoiceOfAHeadcutGraphWithoutItsFilesShowsItsNoticeAtOnce) {
  const fs::path run = fs::path(*ravenCreek).parent_path();
  ASSERT_FALSE(fs::exists(run / "RavenCreek.HCT"));
  ASSERT_FALSE(fs::exists(run / "RavenCreek.BRE"));
  const struct {
    int graph;
    bool upper;  // the notice stands on the headcut advance's upper picture
    const char* notice;
  } cases[] = {{17, true, "No Headcut Formed"},
               {18, false, "No Headcut Formed"},
               {19, false, "Headcut/Breach Width Graph Not Available"}};
  for (const auto& c : cases) {
    OutputGraphWindow* w = Open(*ravenCreek);
    ASSERT_NE(w, nullptr);
    Choose(w, c.graph);
    plot::PictureWidget* pic = c.upper ? w->SecondPicture() : w->Picture(c.graph);
    ASSERT_TRUE(pic->isVisible()) << c.graph;
    EXPECT_EQ(Notices(pic), std::vector<std::string>{c.notice}) << c.graph;
    EXPECT_GT(Drawn(pic), 0) << c.graph;
  }
}

// Graph 13 shades the spillway's profile in colour entry 11 (the erosion results window's
// Erosion tab in entry 10).
TEST_F(ResultForm, SpillwayErosionShadesTheProfileInColourEntry11) {
  const fs::path src = fs::path(ORVANE_SOURCE_DIR) / "examples" / "SpillwayDecks";
  fs::copy_file(src / "OakRidge.AS1", dir->path() / "OakRidge.AS1",
                fs::copy_options::overwrite_existing);
  orvane::testing::RunProgram(std::string(ORVANE_BIN_DIR) + "/TarvoSim", {"OakRidge.AS1"},
                              dir->path());
  plot::Lists().ColorList[10] = 0x3412AB;  // two colours no other part of the graph has
  plot::Lists().ColorList[11] = 0x21BA43;
  t.forms().Unload("frmOutputGraph");
  Settle();
  auto* w = dynamic_cast<OutputGraphWindow*>(t.forms().Load("frmOutputGraph"));
  ASSERT_NE(w, nullptr);
  w->SpillwayMode = true;
  w->SpillwayDeckFile = (dir->path() / "OakRidge.AS1").string();
  w->ControlFilePath.clear();
  w->Load();
  t.forms().Show("frmOutputGraph");
  Settle();
  Choose(w, 13);
  EXPECT_GT(Pixels(w->Picture(13), plot::Lists().ColorList[11]), 0);
  EXPECT_EQ(Pixels(w->Picture(13), plot::Lists().ColorList[10]), 0);
}

// Run Simulation again on the run on show: the open window reads its files afresh (the build
// asks it through the result-window interface) and keeps the graph chosen and a zoom; a framed
// graph frames the new data.
TEST_F(ResultForm, TheRunOnShowReadAgainKeepsTheGraphChosenAndItsZoom) {
  // Our own copy of the run, whose listing the "new run" replaces.
  const fs::path run = dir->path() / "Again";
  fs::create_directories(run);
  const fs::path sample = fs::path(*sampleDam).parent_path();
  for (const auto& f : fs::directory_iterator(sample))
    fs::copy_file(f.path(), run / f.path().filename(), fs::copy_options::overwrite_existing);
  OutputGraphWindow* w = Open((run / "SampleDam.OVC").string());
  ASSERT_NE(w, nullptr);
  auto* refresh = dynamic_cast<core::RunOutputsWindow*>(t.forms().Find("frmOutputGraph"));
  ASSERT_NE(refresh, nullptr);
  Choose(w, 2);
  const std::array<double, 4> before = View(w, 2);
  ASSERT_LT(before[0], before[1]);
  // Zoom In and a click on the middle of the picture.
  w->Modes().ZoomIn();
  plot::PictureWidget* pic = w->Picture(2);
  QTest::mouseClick(pic, Qt::LeftButton, {}, pic->rect().center());
  Settle();
  const std::array<double, 4> zoomed = View(w, 2);
  ASSERT_LT(zoomed[1] - zoomed[0], 0.75 * (before[1] - before[0]));
  const std::vector<std::string> oldDump = w->Dump();

  // The new outputs: another dam's listing in place of this one.
  fs::copy_file(fs::path(*mapleRun).replace_extension(".OUT"), run / "SampleDam.OUT",
                fs::copy_options::overwrite_existing);
  refresh->ReadOutputsAgain();
  Settle();
  EXPECT_EQ(t.forms().Find("frmOutputGraph"), w);
  EXPECT_EQ(w->GraphOnShow(), 2);
  EXPECT_EQ(View(w, 2), zoomed);
  EXPECT_NE(w->Dump(), oldDump);  // read afresh

  // Framed, then this run's listing back: the view is the data's again.
  w->Modes().Frame();
  Settle();
  const std::array<double, 4> otherData = View(w, 2);
  fs::copy_file(sample / "SampleDam.OUT", run / "SampleDam.OUT",
                fs::copy_options::overwrite_existing);
  refresh->ReadOutputsAgain();
  Settle();
  EXPECT_EQ(w->GraphOnShow(), 2);
  EXPECT_EQ(View(w, 2), before);
  EXPECT_NE(View(w, 2), otherData);

  // Another run set on the open window opens on its first graph.
  w->ControlFilePath = *sampleDam;
  refresh->ReadOutputsAgain();
  Settle();
  EXPECT_EQ(w->GraphOnShow(), 0);
}

}  // namespace
}  // namespace orvane::result_window
