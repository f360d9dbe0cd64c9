// The material graph and headcut graph windows under the offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/graphs_input/headcut_window.h"
#include "gui/graphs_input/material_window.h"
#include "gui/platform/testing.h"
#include "gui/plot/graph_output.h"
#include "gui/plot/settings_windows.h"
#include "testsupport/testsupport.h"

namespace orvane::inputgraphs {
namespace {

namespace fs = std::filesystem;

// Drives the two graph windows as a user would: a test fills the project, opens a form, calls menu
// and mouse handlers, then reads back views, extents, messages and the forms left on show. Every
// test gets its own platform from the fixture, with twelve level materials under a dipped ground
// surface. Plot loads and shows the material graph; Mordu only fills the project, so it has to run
// before the headcut form is shown. Windows answer resizes and closes through the event loop, so
// pending events are run before the results are checked.
class MaterialWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    gui::EnsureApplication();
    t.testFrame->resize(1000, 800);
    t.testFrame->show();
    deck::Project& p = t.project();
    p.frmAuxSpillways.analysis[0] = deck::frmAuxSpillways::Analysis::optVexa;
    p.MaterialCounts[0] = 0;
    const char* surface[][2] = {{"0", "100"}, {"50", "98"}, {"100", "100"}};
    for (int c = 0; c < 3; ++c) {
      p.frmAuxSpillwayProfile.grdProfile.Set(1, c + 1, surface[c][0]);
      p.frmAuxSpillwayProfile.grdProfile.Set(2, c + 1, surface[c][1]);
    }
    // Material k is a level line from station 0 to 100 at elevation 97 - k: the first lies at 96,
    // the twelfth at 85, and all stay below the surface's lowest point, 98.
    for (int k = 1; k <= 12; ++k) {
      p.MaterialCounts[0] = static_cast<int16_t>(k);
      p.MaterialOrder[0][k - 1] = static_cast<int16_t>(k);
      deck::MaterialRecord& r = p.MaterialRecords[0][k];
      r.Description = "M" + std::to_string(k);
      r.HeadcutIndex = "1";
      r.BoundaryPoints[0][0] = "0";
      r.BoundaryPoints[1][0] = std::to_string(97 - k);
      r.BoundaryPoints[0][1] = "100";
      r.BoundaryPoints[1][1] = std::to_string(97 - k);
    }
    p.AuxSpillwayRecords[0].ValleyFloorElevation = "95";
  }
  // The geology page's Plot.
  MaterialGraphWindow* Plot() {
    // The data are loaded before the form is shown, and the events run afterwards, so the caller
    // gets a window that has been through its first show and layout.
    auto* w = t.forms().Get<MaterialGraphWindow>(kMaterialForm);
    w->LoadMaterialGraphData();
    t.forms().Show(kMaterialForm);
    QApplication::processEvents();
    return w;
  }
  // MORDU relations entered on the headcut page: `count` of them, threshold and rate.
  void Mordu(int16_t count, double ta, double tb, double ra = 0, double rb = 0, double rl = 0) {
    deck::Project& p = t.project();
    p.ErodibilityMethod = 2;
    p.HeadcutRelationCount = count;
    p.ThresholdCoefficient = ta;
    p.ThresholdExponent = tb;
    p.RateCoefficient = ra;
    p.RateExponent = rb;
    p.RateLimit = rl;
  }
  // Keeps the order of LoadedNames and drops the hidden forms, so a comparison with a one-name
  // list also proves that no other form is on show.
  std::vector<std::string> Visible() {
    std::vector<std::string> shown;
    for (const std::string& n : t.forms().LoadedNames())
      if (t.forms().IsVisible(n)) shown.push_back(n);
    return shown;
  }
  gui::TestPlatform t;
};

TEST_F(MaterialWindows, ViewsAndIdlePointerCommands) {
  MaterialGraphWindow* w = Plot();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Material Graph");
  EXPECT_TRUE(w->ViewGraphItem()->isChecked());
  EXPECT_TRUE(w->LegendBox()->isVisible());
  EXPECT_TRUE(w->LegendBox()->ScrollBar()->isVisible());  // 12 materials do not fit
  w->parentWidget()->resize(640, 480);
  QApplication::processEvents();
  w->GraphPicture()->SettleSize();
  EXPECT_TRUE(gui::SaveScreenshot(w, "frmMaterialGraph.png"));
  w->mnuZoomIn_Click();
  w->mnuViewLegend_Click();
  EXPECT_TRUE(w->ViewLegendItem()->isChecked());
  EXPECT_FALSE(w->ViewGraphItem()->isChecked());
  EXPECT_EQ(w->ShownPicture(), w->LegendPicture());
  EXPECT_TRUE(w->LegendPicture()->isVisible());
  // In the legend view the pointer commands do nothing.
  w->mnuPan_Click();
  w->mnuFrame_Click();
  // Pan was refused, so the zoom mode chosen before the switch to the legend is still the one set.
  EXPECT_EQ(w->Modes().PanMode, 0);
  EXPECT_TRUE(w->Modes().ZoomInMode);
  // A resize redraw keeps the legend view on show.
  w->resize(w->width() + 40, w->height() + 30);
  QApplication::processEvents();
  w->GraphPicture()->SettleSize();
  EXPECT_TRUE(w->LegendPicture()->isVisible());
  w->mnuViewGraph_Click();
  EXPECT_TRUE(w->GraphPicture()->isVisible());
  EXPECT_TRUE(w->Modes().ZoomInMode);  // the mode chosen before is still in force
}

// Made low (as a tile of a crowded frame), the legend's rows stay a text line apart: the list
// grows and its scroll bar reaches the last row.
TEST_F(MaterialWindows, ALowWindowKeepsTheLegendRowsApart) {
  MaterialGraphWindow* w = Plot();
  ASSERT_NE(w, nullptr);
  for (int height : {600, 300, 200}) {
    w->parentWidget()->resize(640, height);
    QApplication::processEvents();
    w->GraphPicture()->SettleSize();
    MaterialLegendBox* box = w->LegendBox();
    const int rows = 12;
    // The list is divided into 5 parts for each row and 11 more: with 12 rows a row takes 5/71 of
    // the height, so a list 284 pixels high has rows 20 pixels apart.
    const double rowStep = box->List().pixelHeight() * 5.0 / (5.0 * rows + 11);
    plot::ImageSurface probe(10, 10);
    probe.FontSize = 6;
    // Half a pixel is allowed for rounding of the list's height.
    EXPECT_GE(rowStep + 0.5, probe.TextHeight("Xg")) << height;
    EXPECT_TRUE(box->ScrollBar()->isVisible()) << height;
    const int frame = box->height();
    // The scroll bar counts in 600ths of the frame's height. At its maximum the list's top stands
    // that far above the frame and its bottom should meet the frame's: with a frame of 200 and a
    // list of 300, a maximum of 300 gives -100 + 300 = 200.
    const double bottom = -box->ScrollBar()->maximum() * frame / 600.0 + box->List().pixelHeight();
    EXPECT_NEAR(bottom, frame, 2) << height;
  }
}

TEST_F(MaterialWindows, ActivationResetsTheView) {
  MaterialGraphWindow* w = Plot();
  const double xmax = w->Kit().XMax;
  w->mnuZoomIn_Click();
  // Press and release at one point make a click, not a dragged box; the zoom mode must be set
  // before it for the extents to shrink.
  w->Modes().MouseDown(1, 50, 95, 0);
  w->Modes().MouseUp(1, 50, 95, 0);
  EXPECT_LT(w->Kit().XMax, xmax);
  w->Activate();
  EXPECT_EQ(w->Kit().XMax, xmax);
}

// Counts page objects in the raw bytes of the file, so it relies on their dictionaries being
// uncompressed and written with exactly one blank. A file that cannot be opened gives 0.
int PdfPages(const fs::path& pdf) {
  std::ifstream in(pdf, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string s = ss.str();
  int pages = 0;
  for (size_t at = s.find("/Type /Page"); at != std::string::npos;
       at = s.find("/Type /Page", at + 1))
    if (s.compare(at, 12, "/Type /Pages") != 0) ++pages;
  return pages;
}

TEST_F(MaterialWindows, PrintsTheGraphOverTheLegend) {
  testing::TempDir dir{"materialprint"};
  MaterialGraphWindow* w = Plot();
  const QImage page = w->PrintedPage();
  EXPECT_EQ(page.height(),
            w->GraphPicture()->Image().height() + w->LegendPicture()->Image().height());
  // A reference to the shared printer: the format and file name set on it have to be in place
  // before Print is called.
  QPrinter& pr = plot::CurrentPrinter();
  pr.setOutputFormat(QPrinter::PdfFormat);
  const fs::path pdf = dir / "material.pdf";
  pr.setOutputFileName(QString::fromStdString(pdf.string()));
  w->Print(false);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(PdfPages(pdf), 1);
}

TEST_F(MaterialWindows, ColoursReloadAndEveryCloseShowsTheProfilePage) {
  MaterialGraphWindow* w = Plot();
  w->mnuSpecifyColors_Click();
  QApplication::processEvents();
  EXPECT_FALSE(t.forms().IsVisible(kMaterialForm));
  // A QPointer turns null by itself if the window is deleted, so it cannot dangle once the colour
  // window has been left.
  QPointer<plot::ColorSettingsWindow> colors;
  for (QWidget* top : QApplication::allWidgets())
    if (auto* c = qobject_cast<plot::ColorSettingsWindow*>(top); c && c->isVisible()) colors = c;
  ASSERT_NE(colors, nullptr);
  EXPECT_EQ(colors->CallerName(), kMaterialForm);
  // Wiped here so that the Drawn check below can only be met by a new drawing, not by what the
  // picture held before.
  w->GraphPicture()->Picture().Cls();
  colors->Exit();
  QApplication::processEvents();
  EXPECT_TRUE(t.forms().IsVisible(kMaterialForm));
  EXPECT_TRUE(w->GraphPicture()->Picture().Drawn());  // reloaded and drawn

  t.forms().SubWindow(kMaterialForm)->close();
  QApplication::processEvents();
  EXPECT_FALSE(t.forms().IsLoaded(kMaterialForm));
  EXPECT_EQ(Visible(), std::vector<std::string>{"frmAuxSpillwayProfile"});
  // The page is unloaded again so that the second way out, the menu command, has to bring it up by
  // itself. The graph is fetched anew through Plot because its form was unloaded by the close.
  t.forms().Unload("frmAuxSpillwayProfile");
  Plot()->mnuPreviousScreen_Click();
  QApplication::processEvents();
  EXPECT_FALSE(t.forms().IsLoaded(kMaterialForm));
  EXPECT_EQ(Visible(), std::vector<std::string>{"frmAuxSpillwayProfile"});
}

// A drawing's message is said once for each Plot of the page: the redraws while its box stands
// (the box's own event loop), after it and on a resize say nothing more.
TEST_F(MaterialWindows, AHeadcutPlotSaysItsDrawingMessageOnce) {
  // A threshold coefficient of 0 makes every threshold value 0, which is what calls up the
  // message.
  Mordu(1, 0, 0.5);
  // While the box stands, the window takes its size (as its first layout does on screen).
  auto* w = dynamic_cast<HeadcutGraphWindow*>(t.forms().Load(kHeadcutForm));
  ASSERT_NE(w, nullptr);
  t.messages.onShow = [w] {
    w->parentWidget()->resize(w->parentWidget()->width() + 30, w->parentWidget()->height() + 20);
    for (int i = 0; i < 5; ++i) QTest::qWait(10);
  };
  // Finding the text at position 0 is a test for the beginning of the message; each match adds 1.
  const auto said = [this] {
    int n = 0;
    for (const auto& m : t.messages.shown)
      n += m.text.rfind("The MORDU threshold relation gives no value above 0", 0) == 0;
    return n;
  };
  // ResetView before Show is what makes this a new Plot. The waits, 10 times 10 ms, let delayed
  // redraws run, so a repeated message would be counted.
  const auto plot = [this] {
    t.forms().ResetView(kHeadcutForm);
    t.forms().Show(kHeadcutForm);
    for (int i = 0; i < 10; ++i) QTest::qWait(10);
  };
  plot();
  EXPECT_EQ(said(), 1);
  w->parentWidget()->resize(w->parentWidget()->width() + 50, w->parentWidget()->height() + 40);
  for (int i = 0; i < 10; ++i) QTest::qWait(10);
  EXPECT_EQ(said(), 1);
  plot();
  EXPECT_EQ(said(), 2);
  // The hook holds a plain pointer to the window, so it is taken out before the fixture is torn
  // down.
  t.messages.onShow = nullptr;
}

TEST_F(MaterialWindows, HeadcutExitShowsThePageAndTheCloseBoxDoesNot) {
  Mordu(3, 2000, 0.5, -0.5, 3, 0.5);
  deck::Project& p = t.project();
  t.forms().ResetView(kHeadcutForm);
  t.forms().Show(kHeadcutForm);
  QApplication::processEvents();
  auto* w = t.forms().Get<HeadcutGraphWindow>(kHeadcutForm);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Headcut Model Graphs");
  EXPECT_TRUE(w->ViewItem(kThresholdView)->isChecked());
  EXPECT_TRUE(w->ViewItem(kRateView)->isEnabled());
  w->parentWidget()->resize(640, 480);
  QApplication::processEvents();
  w->Picture()->SettleSize();
  EXPECT_TRUE(gui::SaveScreenshot(w, "frmHeadcutGraph.png"));
  w->mnuViewRate_Click();
  EXPECT_TRUE(w->ViewItem(kRateView)->isChecked());
  // A later Plot with other values redraws at once.
  p.RateLimit = 1.5;
  t.forms().ResetView(kHeadcutForm);
  t.forms().Show(kHeadcutForm);
  QApplication::processEvents();
  EXPECT_EQ(w->Kit().rel.RateLimit, 1.5);
  w->mnuExit_Click();
  QApplication::processEvents();
  EXPECT_FALSE(t.forms().IsLoaded(kHeadcutForm));
  EXPECT_EQ(Visible(), std::vector<std::string>{"frmHeadcut"});

  // The page left by the menu exit is hidden first; otherwise the last check could not tell
  // whether the close box had shown it.
  t.forms().Hide("frmHeadcut");
  t.forms().Show(kHeadcutForm);
  QApplication::processEvents();
  t.forms().SubWindow(kHeadcutForm)->close();
  QApplication::processEvents();
  EXPECT_FALSE(t.forms().IsLoaded(kHeadcutForm));
  EXPECT_TRUE(Visible().empty());
}

}  // namespace
}  // namespace orvane::inputgraphs
