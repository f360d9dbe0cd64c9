// The result graph window under Qt Test: menus by mode, framing, views through redraws, the
// headcut advance page, sizes, activation and stepping between graphs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QStackedWidget>
#include <QToolBar>
#include <filesystem>

#include "gui/plot/colors.h"
#include "gui/plot/graph_output.h"
#include "gui/plot/settings_windows.h"
#include "gui/result_window/output_graph_window.h"
#include "gui/result_window/tests/sample_dam_run.h"
#include "testsupport/qt_app.h"
#include "testsupport/sim_runs.h"

namespace orvane::result_window {
namespace {

using namespace orvane::plot;

constexpr char kResultWindowFolder[] = "resultwin";

class ResultWindow : public testing::SampleDamRun<kResultWindowFolder> {
 protected:
  std::unique_ptr<OutputGraphWindow> Open(bool spillway) {
    auto w = std::make_unique<OutputGraphWindow>();
    w->ControlFilePath = *control;
    w->SpillwayDeckFile = spillway ? "deck.AS1" : "";
    w->SpillwayMode = spillway;
    w->resize(900, 650);
    w->show();
    QApplication::processEvents();
    w->Load();
    w->Activate();
    return w;
  }
  static std::vector<double> View(const OutputGraphWindow& w, int g) {
    PlotKit& k = const_cast<OutputGraphWindow&>(w).ViewKit();
    return {k.XMinView[g], k.XMaxView[g], k.YMinView[g], k.YMaxView[g]};
  }
};

TEST_F(ResultWindow, MenusFollowTheModeOfTheLoad) {
  auto dam = Open(false);
  EXPECT_EQ(dam->windowTitle().toStdString(), "Graphics [ " + *control + " ]");
  EXPECT_EQ(dam->GraphOnShow(), 0);
  for (int i = 21; i <= 25; ++i) EXPECT_FALSE(dam->GraphMenuEntry(i)->isVisible()) << i;
  for (int i = 0; i <= 20; ++i) EXPECT_TRUE(dam->GraphMenuEntry(i)->isVisible()) << i;
  dam->SpillwayMode = true;  // later changes do not offer them
  dam->GetGraphToOpen();
  EXPECT_FALSE(dam->GraphMenuEntry(21)->isVisible());
  auto spill = Open(true);
  EXPECT_EQ(spill->GraphOnShow(), 12);
  for (int i = 21; i <= 25; ++i) {
    EXPECT_TRUE(spill->GraphMenuEntry(i)->isVisible());
    EXPECT_EQ(spill->GraphMenuMap(i), i - 9);
  }
  EXPECT_EQ(spill->GraphMenuEntry(13)->text().toStdString(), "Maximum Overtopping Head");
}

TEST_F(ResultWindow, ChoosingAGraphEndsFramedAndRedrawKeepsAZoom) {
  auto w = Open(false);
  const int pos = w->MenuPositionOf(1);
  w->mnuGraph_Click(pos);
  const auto framed = View(*w, 1);
  // A zoom: the view survives ReDrawGraph.
  PlotKit& k = w->ViewKit();
  k.XMin = k.XMinView[1] = 2;
  k.XMax = k.XMaxView[1] = 6;
  k.YMin = k.YMinView[1] = 0;
  k.YMax = k.YMaxView[1] = 2;
  w->ReDrawGraph(1);
  EXPECT_EQ(View(*w, 1), (std::vector<double>{2, 6, 0, 2}));
  // The extents are back at the graph's initial ones after each drawing.
  EXPECT_EQ(k.XMin, k.XMinInit[1]);
  EXPECT_EQ(k.YMax, k.YMaxInit[1]);
  // Choosing "Maximum Overtopping Head" again ends framed on the whole data.
  w->mnuGraph_Click(pos);
  EXPECT_EQ(View(*w, 1), framed);
  EXPECT_EQ(w->GraphOnShow(), 1);
}

TEST_F(ResultWindow, HeadcutAdvanceShowsItsButtonsAndTwoPictures) {
  auto w = Open(false);
  auto visibleAnim = [&]() {
    int n = 0;
    for (const char* key :
         {"Rewind", "Play", "Jump Back", "Step Back", "Jump Forward", "Step Forward", "Pause"}) {
      n += w->ToolButton(key)->isVisible();
    }
    return n;
  };
  EXPECT_EQ(visibleAnim(), 0);
  w->mnuGraph_Click(w->MenuPositionOf(17));
  QApplication::processEvents();
  EXPECT_EQ(visibleAnim(), 7);
  EXPECT_TRUE(w->Picture(17)->isVisible());
  EXPECT_TRUE(w->SecondPicture()->isVisible());
  // One above the other, half each.
  EXPECT_LT(w->SecondPicture()->y(), w->Picture(17)->y());
  EXPECT_NEAR(w->SecondPicture()->height(), w->Picture(17)->height(), 2);
  w->mnuGraph_Click(w->MenuPositionOf(18));
  QApplication::processEvents();
  EXPECT_EQ(visibleAnim(), 0);
  EXPECT_FALSE(w->SecondPicture()->isVisible());
}

TEST_F(ResultWindow, MinimumSizeAndActivationOnAnotherGraph) {
  auto w = Open(false);
  const int px = static_cast<int>(std::lround(2000 * w->logicalDpiX() / 1440.0));
  EXPECT_EQ(w->minimumWidth(), px);
  EXPECT_EQ(w->minimumHeight(), px);
  // Re-activating while graph 7 is on show keeps graph 7 (printing acts on it).
  w->mnuGraph_Click(w->MenuPositionOf(7));
  w->Activate();
  EXPECT_EQ(w->GraphOnShow(), 7);
  // Page Down and Page Up step through the offered View entries.
  w->StepGraph(1);
  EXPECT_EQ(w->GraphOnShow(), 2);
  w->StepGraph(-1);
  w->StepGraph(-1);
  EXPECT_EQ(w->GraphOnShow(), 6);
}

TEST_F(ResultWindow, LeavingTheColourWindowRedrawsTheFirstGraph) {
  auto w = Open(false);
  w->mnuGraph_Click(w->MenuPositionOf(2));
  auto* colors = OpenColorSettings(w.get(), "frmOutputGraph", [&] {
    w->Load();
    w->Activate();
  });
  EXPECT_FALSE(w->isVisible());
  colors->Exit();
  QApplication::processEvents();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->GraphOnShow(), 0);
  bool titled = false;
  for (const auto& e : w->Picture(0)->Picture().Events()) {
    titled = titled || (e.kind == PlotEvent::Title && e.text == "Hydrographs");
  }
  EXPECT_TRUE(titled);
}

// Save As through the File menu: a name typed without an extension is saved as a bitmap with
// ".bmp" added, and that name is offered the next time; a name with an extension stays.
TEST_F(ResultWindow, SaveAsAddsTheBitmapExtension) {
  auto w = Open(false);
  QAction* save = nullptr;
  for (QAction* a : w->findChildren<QAction*>())
    if (a->text() == QStringLiteral("Save &As...")) save = a;
  ASSERT_NE(save, nullptr);
  const QString typed = QString::fromStdString((dir->path() / "peak").string());
  const QString own = QString::fromStdString((dir->path() / "peak.dib").string());
  std::vector<QString> offered;
  std::vector<QString> answers = {typed, own, QString()};
  SaveNameHook() = [&](QWidget*, const QString& last) {
    offered.push_back(last);
    QString a = answers.front();
    answers.erase(answers.begin());
    return a;
  };
  save->trigger();
  const std::string bmp = (dir->path() / "peak.bmp").string();
  EXPECT_FALSE(std::filesystem::exists(dir->path() / "peak"));
  ASSERT_TRUE(std::filesystem::exists(bmp));
  const QImage back(QString::fromStdString(bmp), "BMP");
  EXPECT_FALSE(back.isNull());
  save->trigger();
  EXPECT_FALSE(QImage(own, "BMP").isNull());
  EXPECT_FALSE(std::filesystem::exists(dir->path() / "peak.dib.bmp"));
  save->trigger();  // cancelled: nothing more
  SaveNameHook() = nullptr;
  ASSERT_EQ(offered.size(), 3u);
  EXPECT_EQ(offered[0], QString());
  EXPECT_EQ(offered[1].toStdString(), bmp);
  EXPECT_EQ(offered[2], own);
}

}  // namespace
}  // namespace orvane::result_window
