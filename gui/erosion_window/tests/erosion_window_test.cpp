// The erosion results window under Qt Test, opened as the spillway summary table opens it (the
// form "frmGraph" through the form registry and its properties), on runs of the example decks
// after TarvoSim and OrvaneSim: the opening tab, activation, views and tab clicks, the overlay
// entries, the read-out, printing and the print preview.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "gui/core/app_state.h"
#include "gui/erosion_window/erosion_window.h"
#include "gui/graphs_spillway/legend_panel.h"
#include "gui/platform/testing.h"
#include "gui/platform/window_list.h"
#include "gui/plot/colors.h"
#include "gui/plot/graph_output.h"
#include "gui/plot/image_surface.h"
#include "gui/plot/settings_windows.h"
#include "testsupport/qt_app.h"
#include "testsupport/testsupport.h"

namespace orvane::erosion_window {
namespace {

namespace fs = std::filesystem;
using orvane::testing::RunProgram;
using orvane::testing::TempDir;

class ErosionWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new TempDir("erosion_window");
    const fs::path src = fs::path(ORVANE_SOURCE_DIR) / "examples";
    fs::copy(src / "SpillwayDecks" / "OakRidge.AS1", dir->path());
    RunProgram(std::string(ORVANE_BIN_DIR) + "/TarvoSim", {"OakRidge.AS1"}, dir->path());
    for (const char* name : {"SampleDam", "MapleRun"}) {
      fs::copy(src / name / (std::string(name) + ".OVC"), dir->path());
      RunProgram(std::string(ORVANE_BIN_DIR) + "/OrvaneSim", {std::string(name) + ".OVC"},
                 dir->path());
    }
    // A run without result files of its own.
    fs::copy(dir->path() / "OakRidge.AS1", dir->path() / "Bare.D2D");
    // OakRidge's results under a deck whose rate coefficient is not a number.
    for (const auto& e : fs::directory_iterator(dir->path())) {
      const fs::path f = e.path();
      if (f.stem() == "OakRidge" && f.extension() != ".AS1")
        fs::copy(f, dir->path() / ("Mismatch" + f.extension().string()));
    }
    std::string deck = orvane::testing::ReadFile(dir->path() / "OakRidge.AS1");
    const std::size_t at = deck.find("BTMWIDTH");
    deck.insert(at, "MORDU     90.0      0.5       abc       2.8       0.01      0\r\n");
    orvane::testing::WriteFile(dir->path() / "Mismatch.AS1", deck);
    // OakRidge's results under a deck whose hydrograph start is not a number.
    for (const auto& e : fs::directory_iterator(dir->path())) {
      const fs::path f = e.path();
      if (f.stem() == "OakRidge" && f.extension() != ".AS1")
        fs::copy(f, dir->path() / ("NoStart" + f.extension().string()));
    }
    orvane::testing::WriteFile(
        dir->path() / "NoStart.AS1",
        orvane::testing::Replaced(orvane::testing::ReadFile(dir->path() / "OakRidge.AS1"),
                                  "\r\n                    1.0       0.0\r\n",
                                  "\r\n                    1.0       zero\r\n"));
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  void SetUp() override {
    gui::EnsureApplication();
    plot::InitColorList(nullptr);
    plot::InitLineLists(nullptr);
    core::App().auxTable.SpillwayNumber = 1;
    messages.clear();
    plot::MessageHook() = [this](std::string_view t, std::string_view m) {
      messages.push_back(std::string(t) + ": " + std::string(m));
    };
  }
  void TearDown() override { plot::MessageHook() = nullptr; }

  // The opening of the spillway summary table: unload, load, properties, show, pending
  // events, tab 1 when it is enabled.
  ErosionWindow* Open(gui::TestPlatform& t, const std::string& deck, const std::string& listing) {
    t.forms().Unload("frmGraph");
    QWidget* w = t.forms().Load("frmGraph");
    w->setProperty("SpillwayDeckFile", QString::fromStdString((dir->path() / deck).string()));
    w->setProperty("ListingFile", QString::fromStdString((dir->path() / listing).string()));
    w->setProperty("OpenRatingTab",
                   !fs::exists(dir->path() / (deck.substr(0, deck.find('.')) + ".DG4")));
    t.forms().Show("frmGraph");
    QApplication::processEvents();
    auto* e = dynamic_cast<ErosionWindow*>(w);
    EXPECT_NE(e, nullptr);
    if (e == nullptr) return nullptr;
    if (e->TabAvailable(1)) e->mnuGraph_Click(1);
    return e;
  }

  static std::vector<plot::PlotEvent> Events(ErosionWindow& w, int tab, plot::PlotEvent::Kind k) {
    std::vector<plot::PlotEvent> out;
    for (const plot::PlotEvent& e : w.Picture(tab)->Picture().Events()) {
      if (e.kind == k) out.push_back(e);
    }
    return out;
  }
  static std::string Title(ErosionWindow& w, int tab) {
    const auto t = Events(w, tab, plot::PlotEvent::Title);
    return t.empty() ? std::string() : t.back().text;
  }
  static std::array<double, 4> Axes(ErosionWindow& w, int tab) {
    const auto a = Events(w, tab, plot::PlotEvent::Axes);
    if (a.empty()) return {};
    return {a.back().v[0], a.back().v[1], a.back().v[2], a.back().v[3]};
  }

  // How many pixels of the picture on screen have the colour.
  static int Pixels(QWidget* pic, plot::Color color) {
    return orvane::testing::PixelsOf(pic, plot::ToQColor(color));
  }

  static TempDir* dir;
  std::vector<std::string> messages;
};
TempDir* ErosionWindowTest::dir = nullptr;

TEST_F(ErosionWindowTest, TheFormOffersTheOpenersInterface) {
  gui::TestPlatform t;
  ASSERT_TRUE(gui::FormRegistry::IsRegistered("frmGraph"));
  QWidget* w = t.forms().Load("frmGraph");
  const QMetaObject* m = w->metaObject();
  EXPECT_GE(m->indexOfProperty("SpillwayDeckFile"), 0);
  EXPECT_GE(m->indexOfProperty("ListingFile"), 0);
  EXPECT_GE(m->indexOfProperty("OpenRatingTab"), 0);
  EXPECT_NE(dynamic_cast<core::GraphTabs*>(w), nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "Graphs");
  auto* e = dynamic_cast<ErosionWindow*>(w);
  ASSERT_NE(e, nullptr);
  for (int i = 0; i < kTabs; ++i) {
    EXPECT_EQ(e->Tabs()->tabText(i).toStdString(), kTabCaptions[i]);
    EXPECT_EQ(e->ViewEntry(i)->text().toStdString(), kViewCaptions[i]);
  }
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(e->OverlayEntry(i)->isChecked());
  EXPECT_EQ(e->ToolButton("Drag")->toolTip().toStdString(), "Drag Image");
}

// A message of a drawing is said once: the window that comes back active once the box closes,
// and a later layout pass, redraw the graph without saying it again.
TEST_F(ErosionWindowTest, ADrawingsMessageIsSaidOnce) {
  gui::TestPlatform t;
  t.testFrame->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.testFrame));
  ErosionWindow* w = Open(t, "Mismatch.AS1", "SampleDam.OUT");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->TabAvailable(4));
  // Real boxes, closed by OK as the user does.
  plot::MessageHook() = nullptr;
  std::vector<std::string> boxes;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&boxes] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      boxes.push_back(box->text().toStdString());
      box->accept();
    }
  });
  closer.start(20);
  w->Tabs()->setCurrentIndex(4);
  for (int i = 0; i < 20; ++i) QTest::qWait(20);
  const std::string said = "Draw Rate Graph Error: Type mismatch";
  EXPECT_EQ(boxes, std::vector<std::string>{said});
  w->resize(w->width() + 40, w->height() + 30);
  for (int i = 0; i < 20; ++i) QTest::qWait(20);
  EXPECT_EQ(boxes, std::vector<std::string>{said});
  // Another graph, then this one again: said again, once.
  w->Tabs()->setCurrentIndex(3);
  w->Tabs()->setCurrentIndex(4);
  for (int i = 0; i < 20; ++i) QTest::qWait(20);
  EXPECT_EQ(boxes, (std::vector<std::string>{said, said}));
  plot::MessageHook() = [this](std::string_view t, std::string_view m) {
    messages.push_back(std::string(t) + ": " + std::string(m));
  };
}

TEST_F(ErosionWindowTest, TooSmallASizeSnapsBackTo2000Twips) {
  ErosionWindow w;
  w.resize(100, 100);
  const int twips2000 = static_cast<int>(std::lround(2000 * w.logicalDpiX() / 1440.0));
  EXPECT_GE(w.width(), twips2000 - 1);
  EXPECT_GE(w.height(), twips2000 - 1);
}

TEST_F(ErosionWindowTest, RunWithoutHydrographFileOpensOnRatingEveryTime) {
  gui::TestPlatform t;
  ErosionWindow* w = Open(t, "Bare.D2D", "MapleRun.OUT");
  ASSERT_NE(w, nullptr);
  // Opened whole: its designed 8450 by 6600 twips.
  EXPECT_GE(w->width(), static_cast<int>(8450 * w->logicalDpiX() / 1440.0));
  EXPECT_GE(w->height(), static_cast<int>(6600 * w->logicalDpiY() / 1440.0));
  EXPECT_EQ(w->GraphOnShow(), 3);
  EXPECT_EQ(Title(*w, 3), "Auxiliary Spillway Rating");
  for (int i = 0; i < kTabs; ++i) {
    const bool offered = i == 2 || i == 3;
    EXPECT_EQ(w->TabAvailable(i), offered) << i;
    EXPECT_EQ(w->ViewEntry(i)->isVisible(), offered) << i;
  }
  // To the Hydrograph tab, another window active, then this one again: Rating again.
  w->Tabs()->setCurrentIndex(2);
  EXPECT_EQ(Title(*w, 2), "Spillway Hydrograph");
  QMdiSubWindow* other = t.testArea->addSubWindow(new QWidget);
  other->show();
  t.testArea->setActiveSubWindow(other);
  QApplication::processEvents();
  EXPECT_EQ(w->GraphOnShow(), 2);
  t.testArea->setActiveSubWindow(t.forms().SubWindow("frmGraph"));
  QApplication::processEvents();
  EXPECT_EQ(w->GraphOnShow(), 3);
  EXPECT_FALSE(w->TabAvailable(0));
}

// The spillway summary's View Graphs on an instance whose files were deleted or emptied: the
// tab on show names each file it lacks below its title or notice, as the dam result graphs do
// ("NAME not found", "NAME Damaged at Line 1"); the Rating tab that a run without its
// hydrograph file opens on names that file too, the reason the Geology and Erosion tabs are off.
TEST_F(ErosionWindowTest, AnInstanceLackingItsFilesNamesThem) {
  struct Case {
    std::vector<std::string> removed, emptied;
    int tab;
    std::vector<std::string> notices;
  };
  const std::vector<std::string> graphFiles = {"Gone.D2D", "Gone.DG1", "Gone.DG4", "Gone.DG5",
                                               "Gone.DG6"};
  std::vector<std::string> withSummary = graphFiles;
  withSummary.push_back("Gone.DIS");
  const Case cases[] = {
      {{}, {}, 1, {}},
      {{"Gone.DG6"}, {}, 1, {"Gone.DG6 not found"}},
      {graphFiles, {}, 3, {"Gone.D2D not found", "Gone.DG4 not found"}},
      {withSummary, {}, 3, {"Gone.D2D not found", "Gone.DIS not found", "Gone.DG4 not found"}},
      {{"Gone.DG4"},
       {"GoneDam.OUT"},
       3,
       {"Aux. Spillway Rating Graph Not Available", "Gone.DG4 not found",
        "GoneDam.OUT Damaged at Line 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed.size() * 10 + c.emptied.size());
    for (const auto& e : fs::directory_iterator(dir->path())) {
      const fs::path f = e.path();
      if (f.stem() == "OakRidge" && f.extension() != ".AS1")
        fs::copy(f, dir->path() / ("Gone" + f.extension().string()),
                 fs::copy_options::overwrite_existing);
    }
    fs::copy(dir->path() / "OakRidge.AS1", dir->path() / "Gone.D2D",
             fs::copy_options::overwrite_existing);
    fs::copy(dir->path() / "MapleRun.OUT", dir->path() / "GoneDam.OUT",
             fs::copy_options::overwrite_existing);
    for (const std::string& f : c.removed) fs::remove(dir->path() / f);
    for (const std::string& f : c.emptied) orvane::testing::WriteFile(dir->path() / f, "");
    gui::TestPlatform t;
    ErosionWindow* w = Open(t, "Gone.D2D", "GoneDam.OUT");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GraphOnShow(), c.tab);
    EXPECT_EQ(w->TabAvailable(0), c.tab == 1);
    std::vector<std::string> notices;
    for (const plot::PlotEvent& e : Events(*w, c.tab, plot::PlotEvent::Notice))
      notices.push_back(e.text);
    EXPECT_EQ(notices, c.notices);
  }
}

TEST_F(ErosionWindowTest, RunWithErosionResultsOpensOnErosion) {
  gui::TestPlatform t;
  ErosionWindow* w = Open(t, "OakRidge.AS1", "SampleDam.OUT");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GraphOnShow(), 1);
  EXPECT_EQ(Title(*w, 1), "Spillway Erosion");
  for (int i = 0; i < kTabs; ++i) EXPECT_TRUE(w->TabAvailable(i)) << i;
  // The legend panel lists the materials.
  EXPECT_EQ(w->LegendPanel(1)->Rows().size(), 4u);
  EXPECT_TRUE(messages.empty());
}

// The tab keys in the window opened from the summary, the keys in its graph: Ctrl+Tab and
// Ctrl+PageDown go to the next offered tab, Ctrl+Shift+Tab and Ctrl+PageUp to the one before,
// wrapping round and passing over the tabs that a run without hydrograph file leaves off; the
// window keeps the keys and draws the graph of the tab.
TEST_F(ErosionWindowTest, TabKeysStepThroughTheOfferedTabs) {
  struct Case {
    const char* deck;
    Qt::Key key;
    Qt::KeyboardModifiers more;
    int from, to;
  };
  const Case cases[] = {
      {"OakRidge.AS1", Qt::Key_Tab, {}, 1, 2},
      {"OakRidge.AS1", Qt::Key_PageDown, {}, 5, 0},
      {"OakRidge.AS1", Qt::Key_Backtab, Qt::ShiftModifier, 0, 5},
      {"OakRidge.AS1", Qt::Key_PageUp, {}, 2, 1},
      {"Bare.D2D", Qt::Key_Tab, {}, 3, 2},
      {"Bare.D2D", Qt::Key_PageDown, {}, 2, 3},
      {"Bare.D2D", Qt::Key_PageUp, {}, 2, 3},
  };
  gui::TestPlatform t;
  t.testFrame->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.testFrame));
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.deck << " from " << c.from << " "
                 << QKeySequence(QKeyCombination(Qt::ControlModifier | c.more, c.key))
                        .toString()
                        .toStdString());
    ErosionWindow* w = Open(t, c.deck, "MapleRun.OUT");
    ASSERT_NE(w, nullptr);
    gui::ShowWithKeys(t, "frmGraph");
    QApplication::processEvents();
    w->Tabs()->setCurrentIndex(c.from);
    w->Picture(c.from)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), w->Picture(c.from));
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), c.key, Qt::ControlModifier | c.more);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control, Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_EQ(w->GraphOnShow(), c.to);
    EXPECT_EQ(t.testArea->activeSubWindow(), t.forms().SubWindow("frmGraph"));
    EXPECT_EQ(QApplication::focusWidget(), w->Picture(c.to));
    EXPECT_FALSE(Title(*w, c.to).empty());
  }
  t.forms().UnloadAll();
  t.testFrame->hide();
}

// The Erosion tab shades the spillway's profile in colour entry 10 (graph 13 of the result
// graph window in entry 11).
TEST_F(ErosionWindowTest, ErosionTabShadesTheProfileInColourEntry10) {
  gui::TestPlatform t;
  t.testFrame->resize(1300, 900);
  t.testFrame->show();
  plot::Lists().ColorList[10] = 0x3412AB;  // two colours no other part of the graph has
  plot::Lists().ColorList[11] = 0x21BA43;
  ErosionWindow* w = Open(t, "OakRidge.AS1", "SampleDam.OUT");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->GraphOnShow(), 1);
  EXPECT_GT(Pixels(w->Picture(1), plot::Lists().ColorList[10]), 0);
  EXPECT_EQ(Pixels(w->Picture(1), plot::Lists().ColorList[11]), 0);
}

// View > Spillway Hydrograph draws the run's hydrograph file at the times its deck gives, also
// without the dam run's listing; a deck that gives no start time gets no curve, its notice only.
TEST_F(ErosionWindowTest, HydrographTabTakesItsTimesFromTheDeck) {
  ASSERT_TRUE(fs::exists(dir->path() / "OakRidge.DG4"));
  gui::TestPlatform t;
  ErosionWindow* w = Open(t, "OakRidge.AS1", "NoSuchDam.OUT");
  ASSERT_NE(w, nullptr);
  w->ViewEntry(2)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(w->GraphOnShow(), 2);
  EXPECT_FALSE(Events(*w, 2, plot::PlotEvent::Axes).empty());
  ASSERT_EQ(w->Data().drawn[2].size(), 1u);
  ASSERT_FALSE(w->Data().drawn[2][0].x.empty());
  EXPECT_EQ(w->Data().drawn[2][0].x[0], 0.0f);

  ErosionWindow* n = Open(t, "NoStart.AS1", "SampleDam.OUT");
  ASSERT_NE(n, nullptr);
  n->ViewEntry(2)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(n->GraphOnShow(), 2);
  EXPECT_TRUE(Events(*n, 2, plot::PlotEvent::Axes).empty());
  EXPECT_TRUE(n->Data().drawn[2].empty());
  const auto notices = Events(*n, 2, plot::PlotEvent::Notice);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].text, "Spillway Hydrograph Graph Not Available");
}

TEST_F(ErosionWindowTest, ZoomThenTabClickShowsTheWholeGraphTheViewEntryTheZoom) {
  gui::TestPlatform t;
  ErosionWindow* w = Open(t, "OakRidge.AS1", "SampleDam.OUT");
  ASSERT_NE(w, nullptr);
  const auto whole = Axes(*w, 1);
  // A zoom box over the left half, in picture units (y mirrored).
  plot::PlotKit& k = w->ViewKit();
  const double S = k.YMinView[1] + k.YMaxView[1];
  w->Modes().ZoomIn();
  w->Modes().MouseDown(1, 100, S - 1520, 1);
  w->Modes().MouseMove(1, 100, S - 1520, 1);
  w->Modes().MouseMove(1, 300, S - 1500, 1);
  w->Modes().MouseUp(1, 300, S - 1500, 1);
  const auto zoomed = Axes(*w, 1);
  EXPECT_NEAR(zoomed[0], 100, 1e-9);
  EXPECT_NEAR(zoomed[1], 300, 1e-9);
  EXPECT_NEAR(zoomed[2], 1500, 1e-9);
  EXPECT_NEAR(zoomed[3], 1520, 1e-9);
  // Another tab and back by clicking: the whole graph.
  w->Tabs()->setCurrentIndex(0);
  EXPECT_EQ(Title(*w, 0), "Spillway Geology");
  w->Tabs()->setCurrentIndex(1);
  EXPECT_EQ(Axes(*w, 1), whole);
  // Zoom again; the View entry of the current tab redraws the zoomed view.
  w->Modes().ZoomIn();
  w->Modes().MouseDown(1, 100, S - 1520, 1);
  w->Modes().MouseMove(1, 300, S - 1500, 1);
  w->Modes().MouseUp(1, 300, S - 1500, 1);
  w->ViewEntry(1)->trigger();
  EXPECT_EQ(Axes(*w, 1), zoomed);
}

TEST_F(ErosionWindowTest, ErosionOverlayEntryOnGeologyOnlyTogglesItsMark) {
  gui::TestPlatform t;
  ErosionWindow* w = Open(t, "OakRidge.AS1", "SampleDam.OUT");
  ASSERT_NE(w, nullptr);
  w->mnuGraph_Click(0);
  const size_t geology = w->Picture(0)->Picture().Events().size();
  const size_t erosion = w->Picture(1)->Picture().Events().size();
  w->Picture(1)->Picture().Log(plot::PlotEvent{});  // a mark a redraw would clear
  w->OverlayEntry(0)->trigger();
  EXPECT_FALSE(w->OverlayEntry(0)->isChecked());
  EXPECT_EQ(w->Picture(0)->Picture().Events().size(), geology);
  EXPECT_EQ(w->Picture(1)->Picture().Events().size(), erosion + 1);
  // On the Erosion tab the entry redraws it.
  w->mnuGraph_Click(1);
  const size_t drawn = w->Picture(1)->Picture().Events().size();
  w->Picture(1)->Picture().Log(plot::PlotEvent{});
  w->OverlayEntry(0)->trigger();
  EXPECT_TRUE(w->OverlayEntry(0)->isChecked());
  EXPECT_EQ(w->Picture(1)->Picture().Events().size(), drawn);
}

TEST_F(ErosionWindowTest, ReadoutGivesTheDataValue) {
  gui::TestPlatform t;
  ErosionWindow* w = Open(t, "OakRidge.AS1", "SampleDam.OUT");
  ASSERT_NE(w, nullptr);
  w->mnuGraph_Click(2);
  plot::PlotKit& k = w->ViewKit();
  k.YMinView[2] = 100;
  k.YMaxView[2] = 200;
  w->Modes().Pointer();
  // The top edge of the box is picture y 100: it reads 200.
  w->Modes().MouseDown(1, 12.345, 100, 2);
  ASSERT_FALSE(w->Readouts().empty());
  EXPECT_EQ(w->Readouts().back(), "( 12.34 , 200 )");
  EXPECT_FALSE(w->Picture(2)->Readout()->isHidden());
  w->Modes().MouseUp(1, 12.345, 100, 2);
  EXPECT_TRUE(w->Picture(2)->Readout()->isHidden());
  // The relation tabs read in powers of ten from their fixed frame: the origin of the box.
  w->mnuGraph_Click(5);
  w->Modes().Pointer();
  w->Modes().MouseDown(1, 100, 900, 5);
  EXPECT_EQ(w->Readouts().back().rfind("(10^-2", 0), 0u) << w->Readouts().back();
  EXPECT_NE(w->Readouts().back().find(" , 10^"), std::string::npos) << w->Readouts().back();
  w->Modes().MouseUp(1, 100, 900, 5);
  w->mnuGraph_Click(4);
  w->Modes().MouseDown(1, 100, 900, 4);
  EXPECT_EQ(w->Readouts().back().rfind("(10^-2", 0), 0u) << w->Readouts().back();
  EXPECT_EQ(w->Readouts().back().find(" , 10^"), std::string::npos) << w->Readouts().back();
}

// The x values of the Rate and Threshold tabs, as the window paints them with its own fonts,
// never overlap: the first stands at the axis' start, the others where they fit.
TEST_F(ErosionWindowTest, RelationTabValuesNeverOverlap) {
  gui::TestPlatform t;
  ErosionWindow* w = Open(t, "OakRidge.AS1", "SampleDam.OUT");
  ASSERT_NE(w, nullptr);
  for (int tab : {4, 5}) {
    SCOPED_TRACE(tab);
    w->mnuGraph_Click(tab);
    QApplication::processEvents();
    const auto labels = Events(*w, tab, plot::PlotEvent::XLabel);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0].text, "10^-2.0");
    for (size_t k = 1; k < labels.size(); ++k)
      EXPECT_LE(labels[k - 1].v[2], labels[k].v[0]) << labels[k - 1].text << " " << labels[k].text;
  }
}

TEST_F(ErosionWindowTest, PrintPutsTheLegendListBelowTheGeologyAndErosionGraphs) {
  gui::TestPlatform t;
  ErosionWindow* w = Open(t, "OakRidge.AS1", "SampleDam.OUT");
  ASSERT_NE(w, nullptr);
  const QImage graph = w->Picture(1)->Image();
  const QImage list = w->LegendPanel(1)->ListImage();
  ASSERT_FALSE(list.isNull());
  const QImage page = w->PrintImage();
  EXPECT_EQ(page.height(), graph.height() + list.height());
  EXPECT_EQ(page.copy(0, graph.height(), list.width(), list.height())
                .convertToFormat(QImage::Format_RGB32),
            list.convertToFormat(QImage::Format_RGB32));
  w->mnuGraph_Click(3);
  EXPECT_EQ(w->PrintImage().size(), w->Picture(3)->Image().size());
}

TEST_F(ErosionWindowTest, CancellingThePrintDialogPrintsNothing) {
  gui::TestPlatform t;
  ErosionWindow* w = Open(t, "OakRidge.AS1", "SampleDam.OUT");
  ASSERT_NE(w, nullptr);
  const fs::path pdf = dir->path() / "cancelled.pdf";
  QPrinter& pr = plot::CurrentPrinter();
  pr.setOutputFormat(QPrinter::PdfFormat);
  pr.setOutputFileName(QString::fromStdString(pdf.string()));
  bool rejected = false;
  QTimer::singleShot(0, [&] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      d->reject();
      rejected = true;
    }
  });
  w->Print(true);
  EXPECT_TRUE(rejected);
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_TRUE(messages.empty());
  // Without the dialog the page is written.
  w->Print(false);
  EXPECT_TRUE(fs::exists(pdf));
}

TEST_F(ErosionWindowTest, PrintPreviewDisablesTheMainWindowUntilItCloses) {
  gui::TestPlatform t;
  ErosionWindow* w = Open(t, "OakRidge.AS1", "SampleDam.OUT");
  ASSERT_NE(w, nullptr);
  QWidget* main = w->window();
  ASSERT_NE(main, nullptr);
  w->PrintPreview();
  ErosionPrintPreview* pp = w->Preview();
  ASSERT_NE(pp, nullptr);
  EXPECT_EQ(pp->windowTitle().toStdString(), "Erosion Print Preview");
  EXPECT_FALSE(main->isEnabled());
  EXPECT_FALSE(w->isEnabled());
  // The legend list right below the graph, as high as the list.
  const QImage list = w->LegendPanel(1)->ListImage();
  EXPECT_EQ(pp->GraphicsPicture2()->y(), w->Picture(1)->Image().height());
  EXPECT_EQ(pp->GraphicsPicture2()->height(), list.height());
  EXPECT_EQ(pp->GraphicsPicture2()->width(), pp->GraphicsPicture()->width());
  // A picture of the preview for looking at (when asked for).
  if (const char* shots = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    pp->grab().save(QString::fromStdString(std::string(shots) + "/erosion_preview.png"));
  }
  pp->close();
  QApplication::processEvents();
  EXPECT_TRUE(main->isEnabled());
  EXPECT_TRUE(w->isEnabled());
  // On the Rating tab: the graph alone, the lower picture empty.
  w->mnuGraph_Click(3);
  w->PrintPreview();
  pp = w->Preview();
  ASSERT_NE(pp, nullptr);
  EXPECT_EQ(pp->windowTitle().toStdString(), "Rating Print Preview");
  EXPECT_TRUE(pp->GraphicsPicture2()->pixmap().isNull());
  pp->close();
  QApplication::processEvents();
  EXPECT_TRUE(main->isEnabled());
}

// Save As and Print Preview from the window's menu: the save dialog and the preview take the
// keys and give them back to the window once they close, also where the window system then
// activates no window (a bare X server), so that Alt keys work again without a click.
TEST_F(ErosionWindowTest, SaveAsAndPreviewGiveTheKeysBack) {
  gui::TestPlatform t;
  t.testFrame->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.testFrame));
  // Another child beneath, as the home screen and the summary table are.
  QMdiSubWindow* other = t.testArea->addSubWindow(new QWidget);
  other->show();
  ErosionWindow* w = Open(t, "OakRidge.AS1", "SampleDam.OUT");
  ASSERT_NE(w, nullptr);
  QWidget* main = w->window();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main));

  // The save dialog, cancelled, with the bitmap type chosen at the start.
  std::string filter;
  QTimer::singleShot(0, [&filter] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    filter = dialog->selectedNameFilter().toStdString();
    dialog->reject();
    QApplication::setActiveWindow(nullptr);
  });
  w->MenuEntry("mnuSaveAs")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(filter, "Bitmap Files (*.bmp *.BMP)");
  EXPECT_EQ(QApplication::activeWindow(), main);

  // The preview is the window with the keys while the main window is disabled.
  w->MenuEntry("mnuPP")->trigger();
  QPointer<ErosionPrintPreview> pp = w->Preview();
  ASSERT_TRUE(pp);
  EXPECT_TRUE(QTest::qWaitForWindowActive(pp));
  QAction* exit = pp->findChild<QAction*>(QStringLiteral("mnuExit"));
  ASSERT_NE(exit, nullptr);
  exit->trigger();
  QApplication::setActiveWindow(nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(main->isEnabled());
  EXPECT_EQ(QApplication::activeWindow(), main);
  // The graph window stays the active child, in front, with the keys.
  ASSERT_NE(t.testArea->activeSubWindow(), nullptr);
  EXPECT_EQ(t.testArea->activeSubWindow()->widget(), w);
  EXPECT_TRUE(w->isVisible());
  QWidget* keys = QApplication::focusWidget();
  EXPECT_TRUE(keys == w || w->isAncestorOf(keys));
}

TEST_F(ErosionWindowTest, ColourWindowBringsTheWindowBackRedrawn) {
  gui::TestPlatform t;
  ErosionWindow* w = Open(t, "OakRidge.AS1", "SampleDam.OUT");
  ASSERT_NE(w, nullptr);
  w->MenuEntry("mnuSpecifyColors")->trigger();
  EXPECT_TRUE(w->isHidden() || (w->parentWidget() != nullptr && w->parentWidget()->isHidden()));
  plot::ColorSettingsWindow* c = nullptr;
  for (QWidget* top : QApplication::allWidgets()) {
    if (auto* s = qobject_cast<plot::ColorSettingsWindow*>(top)) c = s;
  }
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->CallerName(), "frmGraph");
  w->Picture(1)->Picture().Log(plot::PlotEvent{});  // a mark the redraw clears
  const size_t marked = w->Picture(1)->Picture().Events().size();
  c->Exit();
  QApplication::processEvents();
  EXPECT_FALSE(w->isHidden());
  EXPECT_EQ(Title(*w, 1), "Spillway Erosion");
  EXPECT_EQ(w->Picture(1)->Picture().Events().size(), marked - 1);
}

}  // namespace
}  // namespace orvane::erosion_window
