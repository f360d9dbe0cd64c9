// Run Simulation again on the run whose outputs are open, on a dam with auxiliary spillways
// (a copy of the example MapleRun): every open window showing the run's outputs reads them
// again where it stands, driven through the menus as its user drives it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <array>
#include <fstream>

#include "gui/core/project_folders.h"
#include "gui/erosion_window/erosion_window.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/shell_ports.h"
#include "gui/platform/testing.h"
#include "gui/platform/window_list.h"
#include "gui/plot/colors.h"
#include "gui/plot/settings_windows.h"
#include "gui/result_window/output_graph_window.h"
#include "gui/shell/frame.h"
#include "gui/shell/home.h"
#include "gui/shell/tests/project_frame.h"
#include "gui/summary/aux_summary_window.h"
#include "gui/summary/summary_table_window.h"
#include "gui/viewer/editor.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;
using orvane::testing::TempDir;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

struct RerunWindows : ::testing::Test {
  void SetUp() override {
    project = temp.path() / "Maple";
    fs::create_directories(project);
    for (const auto& f : fs::directory_iterator(kExamples / "MapleRun"))
      fs::copy_file(f.path(), project / f.path().filename());
    opened.Open(t, project, project / "MapleRun.OVC");
    ASSERT_FALSE(HasFatalFailure());
    frame = opened.frame;
    home = opened.home;
    ASSERT_NE(frame, nullptr);
    frame->resize(1400, 950);
    frame->show();
    Settle();
  }
  void TearDown() override { opened.Close(); }
  // Pending events and timers run, as while the user looks (a picture settles its size after a
  // pause).
  static void Settle() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
  }
  // Run > Run Simulation of the home screen, reached through a Windows menu's Input Interface.
  void RunSimulationFrom(QWidget* window) {
    QAction* entry = window->findChild<QAction*>("mnuWindowsArray1");
    if (auto* menu = window->findChild<WindowsMenu*>("mnuWindows")) entry = menu->element(1);
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    Settle();
    home->action("mnuBuildFile")->trigger();
    Settle();
  }
  SummaryTable* Table() { return dynamic_cast<SummaryTable*>(t.forms().Find("frmSummaryTable")); }
  // The run built, selected in the summary table and its graphs opened with View Graphs.
  result_window::OutputGraphWindow* ViewGraphs() {
    home->action("mnuBuildFile")->trigger();
    Settle();
    SummaryTable* table = Table();
    if (table == nullptr || !ClickEntry(table, SummaryTable::kDamSum, "MapleRun")) return nullptr;
    table->findChild<QAction*>("mnuGraph")->trigger();
    Settle();
    return dynamic_cast<result_window::OutputGraphWindow*>(t.forms().Find("frmOutputGraph"));
  }
  // Zoom In, then a click on the middle of the picture.
  static void ZoomIn(QWidget* window, QWidget* pic) {
    window->findChild<QAction*>("mnuZoomIn")->trigger();
    QTest::mouseClick(pic, Qt::LeftButton, {}, pic->rect().center());
    Settle();
  }
  static std::array<double, 4> View(const plot::PlotKit& k, int g) {
    return {k.XMinView[g], k.XMaxView[g], k.YMinView[g], k.YMaxView[g]};
  }

  TempDir temp{"orvane_rerun"};
  TestPlatform t;
  ProjectFrame opened;
  MainFrame* frame = nullptr;
  HomeScreen* home = nullptr;
  fs::path project;
};

// The dam's graphs: the graph chosen and its zoom stay, read from the new listing.
TEST_F(RerunWindows, TheResultGraphWindowKeepsItsGraphAndZoom) {
  result_window::OutputGraphWindow* graphs = ViewGraphs();
  ASSERT_NE(graphs, nullptr);
  graphs->GraphMenuEntry(graphs->MenuPositionOf(2))->trigger();
  Settle();
  ZoomIn(graphs, graphs->Picture(2));
  const std::array<double, 4> zoomed = View(graphs->ViewKit(), 2);
  ASSERT_LT(zoomed[0], zoomed[1]);
  const fs::file_time_type before = fs::last_write_time(project / "MapleRun.OUT");

  RunSimulationFrom(graphs);
  ASSERT_NE(fs::last_write_time(project / "MapleRun.OUT"), before);  // the run ran anew
  EXPECT_EQ(t.forms().Find("frmOutputGraph"), graphs);
  EXPECT_EQ(graphs->GraphOnShow(), 2);
  EXPECT_EQ(View(graphs->ViewKit(), 2), zoomed);
  EXPECT_EQ(t.state().SelectedEntry, "MapleRun");
}

// The headcut advance (graph 17) stays on show through a re-run.
TEST_F(RerunWindows, TheHeadcutAdvanceStaysOnShow) {
  result_window::OutputGraphWindow* graphs = ViewGraphs();
  ASSERT_NE(graphs, nullptr);
  graphs->GraphMenuEntry(graphs->MenuPositionOf(17))->trigger();
  Settle();
  ASSERT_EQ(graphs->GraphOnShow(), 17);
  RunSimulationFrom(graphs);
  EXPECT_EQ(t.forms().Find("frmOutputGraph"), graphs);
  EXPECT_EQ(graphs->GraphOnShow(), 17);
  EXPECT_TRUE(graphs->SecondPicture()->isVisible());
}

// The spillway side: the spillway summary keeps its selection, the erosion results window its
// tab and zoom, the text viewer its tab and the instance's listing, read again.
TEST_F(RerunWindows, TheSpillwaySummaryErosionResultsAndViewerStay) {
  home->action("mnuBuildFile")->trigger();
  Settle();
  SummaryTable* table = Table();
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(ClickEntry(table, SummaryTable::kDamSum, "MapleRun"));
  table->findChild<QPushButton*>("cmdView1")->click();
  Settle();
  auto* aux = dynamic_cast<AuxSummaryTable*>(t.forms().Find("frmAuxSummaryTable"));
  ASSERT_NE(aux, nullptr);
  const std::vector<std::string>& names = t.state().auxTable.SpillwayEntryNames;
  ASSERT_FALSE(names.empty());
  const std::string entry = names[0];
  ASSERT_TRUE(ClickEntry(aux, AuxSummaryTable::kMetaSum, entry));
  ASSERT_EQ(aux->selected(), entry);
  aux->findChild<QAction*>("mnuText")->trigger();
  Settle();
  auto* editor = dynamic_cast<Editor*>(t.forms().Find("frmEditor"));
  ASSERT_NE(editor, nullptr);
  const std::string listing = editor->tabFileName(0);
  ASSERT_FALSE(listing.empty());
  aux->findChild<QAction*>("mnuGraph")->trigger();
  Settle();
  auto* erosion = dynamic_cast<erosion_window::ErosionWindow*>(t.forms().Find("frmGraph"));
  ASSERT_NE(erosion, nullptr);
  // The geology tab, or the rating tab of a run without spillway hydrographs.
  const int tab = erosion->TabAvailable(0) ? 0 : 3;
  erosion->ViewEntry(tab)->trigger();
  Settle();
  ASSERT_EQ(erosion->GraphOnShow(), tab);
  ZoomIn(erosion, erosion->Picture(tab));
  const std::array<double, 4> zoomed = View(erosion->ViewKit(), tab);
  ASSERT_LT(zoomed[0], zoomed[1]);
  const std::vector<std::string> drawn = erosion->Dump();

  // A changed listing in the viewer shows the new one after the run.
  std::ofstream(listing, std::ios::app) << "a line the run does not write\n";
  editor->OpenFile(listing, 0);
  ASSERT_NE(editor->tabText(0).find("a line the run does not write"), std::string::npos);
  RunSimulationFrom(aux);
  EXPECT_EQ(t.forms().Find("frmAuxSummaryTable"), aux);
  EXPECT_EQ(aux->selected(), entry);
  EXPECT_EQ(t.forms().Find("frmGraph"), erosion);
  EXPECT_EQ(erosion->GraphOnShow(), tab);
  EXPECT_EQ(View(erosion->ViewKit(), tab), zoomed);
  EXPECT_EQ(erosion->Dump(), drawn);  // the same run: the same drawing, read again
  // Windows > Tile resizes the window: the tab is drawn again in its zoom.
  aux->findChild<QAction*>("mnuTile")->trigger();
  Settle();
  EXPECT_EQ(View(erosion->ViewKit(), tab), zoomed);
  EXPECT_EQ(t.forms().Find("frmEditor"), editor);
  EXPECT_EQ(editor->currentTab(), 0);
  EXPECT_EQ(editor->tabFileName(0), listing);
  EXPECT_EQ(editor->tabText(0).find("a line the run does not write"), std::string::npos);
  EXPECT_FALSE(editor->tabText(0).empty());
}

}  // namespace
}  // namespace orvane::gui
