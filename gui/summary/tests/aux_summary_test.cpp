// The spillway summary window under the offscreen platform, on a fixture run folder of
// sampled spillway runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include "deck/vbconv.h"
#include "gui/core/form_calls.h"
#include "gui/core/startup.h"
#include "gui/platform/geometry.h"
#include "gui/platform/grid_testing.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/testing.h"
#include "gui/platform/window_list.h"
#include "gui/summary/aux_summary_window.h"
#include "gui/summary/entry_paths.h"
#include "gui/summary/grid_model.h"
#include "gui/summary/spillway_table.h"
#include "gui/summary/summary_table_window.h"
#include "gui/summary/summary_windows.h"
#include "gui/viewer/editor.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {

// A stand-in of the erosion results window: the properties and the tab request it receives.
class FakeErosionWindow : public QWidget, public core::GraphTabs {
  Q_OBJECT
  Q_PROPERTY(QString SpillwayDeckFile MEMBER deck)
  Q_PROPERTY(QString ListingFile MEMBER listing)
  Q_PROPERTY(bool OpenRatingTab MEMBER rating)
  Q_PROPERTY(bool SpillwayAnalysed MEMBER analysed)

 public:
  QString deck, listing;
  bool rating = false, analysed = true;
  int drawnTab = -1;
  bool TabAvailable(int) const override { return true; }
  void mnuGraph_Click(int tab) override { drawnTab = tab; }
};

namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

// A spillway summary of 35 lines: line 1 its label, line 33 the key.
std::string Summary(const std::string& label, const std::string& key, int lines = 35) {
  std::string text;
  for (int k = 1; k <= lines; ++k)
    text += (k == 1 ? label : k == 33 ? key : label + std::to_string(k)) + "\r\n";
  return text;
}

struct AuxTest : ::testing::Test {
  AuxTest() {
    fs::create_directories(bin);
    fs::create_directories(p / "R" / "R1_1");
    std::string ids;
    for (int i = 0; i < 35; ++i) ids += "\"Line " + std::to_string(i) + "\"\r\n";
    WriteFile(bin / "Summary.ids", ids);
    WriteFile(bin / "Summary.idt", "\"T0\"\r\n");
    SetProgramFolder(bin);
    // Created in shuffled order; R1_3 with a lower-case extension.
    WriteFile(p / "R" / "R1_3.dis", Summary("R1_3", "3"));
    // Another run's ("r", another control file): never one of R's instances.
    WriteFile(p / "R" / "r1_7.DIS", Summary("r1_7", "9", 31));
    WriteFile(p / "R" / "R1_1.DIS", Summary("R1_1", "12.5"));
    WriteFile(p / "R" / "R2_0.DIS", Summary("R2_0", "N/A", 31));
    WriteFile(p / "R" / "R1_2.DIS", Summary("R1_2", "40"));
    for (const char* f : {"R/R1_1.out", "R/R1_2.DG4", "R/R1_2.D2D", "R/r1_7.out", "R/R1_1/x.txt",
                          "R/R1_1.d2c", "R.AS1", "R.OVC", "R.OUT", "R/R2_0.out"})
      WriteFile(p / f, "x\r\n");
    core::InitializeGlobals(t.state(), bin);
    core::AppState& s = t.state();
    s.ProjectDirectory = p.string();
    s.SummaryFieldCounts[1] = 2;
    s.SummarySelection[1][0] = 0;
    s.SummarySelection[1][1] = 32;
    // The run list of the project (the summary graph plots it, never the spillway runs).
    s.SummaryEntryNames = {"R", "Q"};
    s.SummaryEntryValues.resize(2);
    s.SummaryEntryCount = 2;
    frame = t.testFrame;
  }
  ~AuxTest() override {
    t.forms().UnloadAll();
    QApplication::processEvents();
    SetProgramFolder({});
  }
  AuxSummaryTable* Open(const std::string& layout, int n = 1) {
    t.memory->SetValue("SummaryFields", "summaryOrder", layout);
    t.state().SummaryOrder = layout;
    t.state().SelectedEntry = "R";
    EXPECT_TRUE(summary::ComputeAuxTableValues(t.state(), n));
    t.forms().Show("frmAuxSummaryTable");
    return t.forms().Get<AuxSummaryTable>("frmAuxSummaryTable");
  }
  std::vector<std::string> Column(const summary::GridModel& g, int c) {
    std::vector<std::string> out;
    for (int r = 0; r < g.rows; ++r) out.push_back(g.cells[r][c]);
    return out;
  }

  TempDir dir{"aux_summary"};
  fs::path bin = dir / "bin";
  fs::path p = dir / "P";
  TestPlatform t;
  QMainWindow* frame;
};

TEST_F(AuxTest, GroupGridInBothLayouts) {
  AuxSummaryTable* w = Open("1");
  const auto& g = w->model(AuxSummaryTable::kMetaSum);
  // r1_7 is another run's instance (letter case counts): not one of R's.
  EXPECT_EQ(w->DisplayRowCount, 3);
  ASSERT_EQ(g.rows, 4);
  EXPECT_EQ(g.cells[0], (std::vector<std::string>{"", "Type", "Line 0", "Line 32"}));
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"", "R1_2", "R1_1", "R1_3"}));
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"Type", "Max.", "Mean", "Min."}));
  EXPECT_EQ(Column(g, 3), (std::vector<std::string>{"Line 32", "40", "12.5", "3"}));
  EXPECT_EQ(w->header()->text().toStdString(), "Summary Table - Aux. Spillway");
  EXPECT_EQ(w->EnabledButtons(), "cmdSumGraph,cmdDelAll,cmdViewDam,cmdViewAll");
  EXPECT_TRUE(t.state().ScreenOpen[2]);
  // The project's run list is left alone.
  EXPECT_EQ(t.state().SummaryEntryCount, 2);
  w->Exit();
  QApplication::processEvents();

  w = Open("2");
  const auto& h = w->model(AuxSummaryTable::kMetaSum);
  ASSERT_EQ(h.rows, 4);  // names, Type, two fields
  ASSERT_EQ(h.cols, 4);
  EXPECT_EQ(h.cells[0], (std::vector<std::string>{"", "R1_2", "R1_1", "R1_3"}));
  EXPECT_EQ(h.cells[1][3], "Min.");
  EXPECT_EQ(h.colWidth[1], 1425);
}

TEST_F(AuxTest, ClicksViewAllAndTheDeleteRefusals) {
  AuxSummaryTable* w = Open("1");
  w->ClickCell(AuxSummaryTable::kMetaSum, 1, 0);  // the name cell of R1_2
  EXPECT_EQ(w->selected(), "R1_2");
  EXPECT_EQ(t.state().auxTable.RunFilePrefix, "R1_2");
  EXPECT_EQ(w->opened().line(), 1);
  EXPECT_EQ(w->EnabledButtons(),
            "cmdGraph,cmdText,cmdSumGraph,cmdDelete,cmdDelAll,cmdViewDam,cmdViewAll");
  w->ClickCell(AuxSummaryTable::kMetaSum, 2, 3);  // one value cell: no line drawn, no Delete
  EXPECT_EQ(w->selected(), "R1_2");
  EXPECT_EQ(w->EnabledButtons(), "cmdSumGraph,cmdDelAll,cmdViewDam");
  w->ClickCell(AuxSummaryTable::kMetaSum, 1, 1);  // the type cell: the same line again
  EXPECT_EQ(w->opened().line(), 1);
  w->ViewAll();
  EXPECT_EQ(w->gridInSight(), AuxSummaryTable::kSumTable);
  EXPECT_EQ(w->header()->text().toStdString(),
            "Summary Table - Aux. Spillway, One Run - All Instances");
  EXPECT_EQ(Column(w->model(AuxSummaryTable::kSumTable), 0),
            (std::vector<std::string>{"", "R1_1", "R1_2", "R1_3"}));
  EXPECT_EQ(w->DisplayRowCount, 3);
  EXPECT_FALSE(w->button("cmdViewAll")->isEnabled());
  EXPECT_FALSE(w->button("cmdDelAll")->isEnabled());
  w->Delete();
  w->DeleteAll();
  ASSERT_EQ(t.messages.shown.size(), 2u);
  EXPECT_EQ(t.messages.shown[0].text,
            "In order to delete this file, click on View Summary button and select this file for "
            "deletion");
  EXPECT_EQ(t.messages.shown[0].title, "Vexa IDE");
  EXPECT_EQ(t.messages.shown[1].text,
            "In order to delete all enteries, click on View Summary button and click Delete All "
            "button");
  EXPECT_TRUE(fs::exists(p / "R" / "R1_1.out"));
}

TEST_F(AuxTest, DeleteOfAGroupAndDeleteAll) {
  AuxSummaryTable* w = Open("2");
  w->ClickCell(AuxSummaryTable::kMetaSum, 0, 2);  // R1_1
  ASSERT_EQ(w->selected(), "R1_1");
  t.messages.answers.push_back(deck::MsgResult::Yes);
  w->Delete();
  // Base names compared as written (letter case counts): another run's r1_7 stays.
  for (const char* gone :
       {"R/R1_1.out", "R/R1_2.DG4", "R/R1_2.D2D", "R/R1_1/x.txt", "R/R1_1.DIS", "R/R1_3.dis"})
    EXPECT_FALSE(fs::exists(p / gone)) << gone;
  for (const char* kept : {"R/R1_1.d2c", "R.AS1", "R.OVC", "R.OUT", "R/R2_0.DIS", "R/R1_1",
                           "R/r1_7.DIS", "R/r1_7.out"})
    EXPECT_TRUE(fs::exists(p / kept)) << kept;
  // The entries leave the grids at once.
  EXPECT_EQ(t.state().auxTable.SpillwayEntryCount, 0);
  EXPECT_EQ(w->DisplayRowCount, 0);
  // No summary left: the titles and a blank column of width 1.
  EXPECT_EQ(w->model(AuxSummaryTable::kMetaSum).cols, 2);
  EXPECT_EQ(w->model(AuxSummaryTable::kMetaSum).colWidth[1], 1);
  EXPECT_EQ(w->EnabledButtons(), "cmdViewDam");
  EXPECT_TRUE(t.state().GroupViewShown);
  w->Exit();
  QApplication::processEvents();

  // Spillway 2: R2_0 alone; Delete All keeps the group view usable.
  w = Open("1", 2);
  EXPECT_EQ(w->DisplayRowCount, 1);
  t.messages.answers.push_back(deck::MsgResult::Yes);
  w->DeleteAll();
  EXPECT_FALSE(fs::exists(p / "R" / "R2_0.DIS"));
  EXPECT_FALSE(fs::exists(p / "R" / "R2_0.out"));
  EXPECT_EQ(w->gridInSight(), AuxSummaryTable::kMetaSum);
  EXPECT_TRUE(t.state().GroupViewShown);
  const size_t shown = t.messages.shown.size();
  w->Delete();  // nothing selected: no question, no message
  EXPECT_EQ(t.messages.shown.size(), shown);
}

TEST_F(AuxTest, OutputPathsAnyLetterCaseAndTheErosionWindow) {
  fs::create_directories(p / "Base");
  WriteFile(p / "R" / "R2_5.OUT", "listing\r\n");
  WriteFile(p / "R2.lhi", "lhi\r\n");
  WriteFile(p / "r2.LHI", "another run's\r\n");
  WriteFile(p / "R2.LSP", "lsp\r\n");
  WriteFile(p / "R" / "R2_5.DIS", Summary("R2_5", "5"));
  WriteFile(p / "R" / "R2_5.D2D", "deck\r\n");
  WriteFile(p / "R" / "R2_5.DG4", "hyd\r\n");
  FormRegistration fake(
      "frmGraph",
      {.create = [](Platform&) -> QWidget* { return new FakeErosionWindow; }, .reset = {}});
  AuxSummaryTable* w = Open("1", 2);
  t.forms().Show("frmEditor");
  auto* ed = t.forms().Get<Editor>("frmEditor");
  const auto& g = w->model(AuxSummaryTable::kMetaSum);
  int row = 1;
  while (row < g.rows && g.cells[row][0] != "R2_5") ++row;
  ASSERT_LT(row, g.rows);
  w->ClickCell(AuxSummaryTable::kMetaSum, row, 0);
  EXPECT_EQ(ed->tabFileName(0), (p / "R" / "R2_5.OUT").string());
  EXPECT_EQ(ed->tabFileName(1), (p / "R2.lhi").string());
  EXPECT_EQ(ed->tabFileName(2), (p / "R2.LSP").string());
  EXPECT_EQ(ed->currentTab(), 0);
  w->ViewGraphs();
  auto* e = dynamic_cast<FakeErosionWindow*>(t.forms().Find("frmGraph"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->deck.toStdString(), (p / "R" / "R2_5.D2D").string());
  EXPECT_EQ(e->listing.toStdString(), (p / "R.OUT").string());
  EXPECT_FALSE(e->rating);  // the hydrographs exist
  EXPECT_EQ(e->drawnTab, 1);
  fs::remove(p / "R" / "R2_5.DG4");
  w->ViewGraphs();
  e = dynamic_cast<FakeErosionWindow*>(t.forms().Find("frmGraph"));
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->rating);
  // A longer run name.
  const auto paths = summary::PathsOf(p.string(), "Base3_12");
  ASSERT_TRUE(paths);
  EXPECT_EQ(paths->InstanceListing(), p / "Base" / "Base3_12.out");
  EXPECT_EQ(*paths->SamplerInput(), p / "Base3.LHI");
}

// View Graphs of a spillway analysed for stability (a "2" in column 40 of its ASSURFACE card):
// it has a deck but no erosion run of its own, and the graph window is told so, as for a
// spillway routed by its rating alone; a spillway analysed for erosion has its run.
TEST_F(AuxTest, ViewGraphsOfASpillwayAnalysedForStabilityExpectsNoErosionFiles) {
  FormRegistration fake(
      "frmGraph",
      {.create = [](Platform&) -> QWidget* { return new FakeErosionWindow; }, .reset = {}});
  const struct {
    const char* column40;
    bool analysed;
  } cases[] = {{"1", true}, {"2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column40);
    WriteFile(p / "R.OVC", std::string("ASSURFACE 1EAST     3.0       60.0     ") + c.column40 +
                               "1.0       280.0\r\nENDRUN\r\n");
    AuxSummaryTable* w = Open("1", 1);
    const auto& g = w->model(AuxSummaryTable::kMetaSum);
    int row = 1;
    while (row < g.rows && g.cells[row][0] != "R1_2") ++row;
    ASSERT_LT(row, g.rows);
    w->ClickCell(AuxSummaryTable::kMetaSum, row, 0);
    w->button("cmdGraph")->click();
    auto* e = dynamic_cast<FakeErosionWindow*>(t.forms().Find("frmGraph"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->analysed, c.analysed);
    t.forms().Unload("frmGraph");
    w->Exit();
    QApplication::processEvents();
  }
}

TEST_F(AuxTest, LayoutSpringsBackAndStretches) {
  frame->resize(1600, 1000);
  frame->show();  // a hidden window gets its resize events only once shown
  AuxSummaryTable* w = Open("1");
  QApplication::processEvents();
  QMdiSubWindow* sub = t.forms().SubWindow("frmAuxSummaryTable");
  ASSERT_NE(sub, nullptr);
  sub->resize(20, 20);
  QApplication::processEvents();
  EXPECT_GE(w->width(), TwipsToPixels(2745, w));
  EXPECT_GE(w->height(), TwipsToPixels(2160, w));
  sub->resize(sub->width() - w->width() + TwipsToPixels(8655 * 2, w),
              sub->height() - w->height() + TwipsToPixels(6000, w));
  QApplication::processEvents();
  // The buttons stretch with the width; the grids end 790 twips above the bottom.
  QPushButton* text = w->button("cmdText");
  const double scale = static_cast<double>(w->width()) / TwipsToPixels(8655, w);
  EXPECT_GT(scale, 1.5);
  EXPECT_NEAR(text->x(), scale * TwipsToPixels(1270, w), 2);
  EXPECT_NEAR(text->width(), scale * TwipsToPixels(985, w), 2);
  EXPECT_NEAR(text->height(), TwipsToPixels(495, w), 1);
  QTableView* grid = w->view(AuxSummaryTable::kMetaSum);
  EXPECT_NEAR(w->height() - (grid->y() + grid->height()), TwipsToPixels(790, w), 2);
  // Exit brings the run table back, freshly loaded; the chooser is closed.
  w->Exit();
  w->Exit();
  QApplication::processEvents();
  EXPECT_FALSE(t.forms().IsLoaded("frmAuxSummaryTable"));
  EXPECT_TRUE(t.forms().IsLoaded("frmSummaryTable"));
  EXPECT_FALSE(t.forms().IsLoaded("frmSummarySelections"));
}

// A sampled project: one dam run with twelve spillway runs (two-digit instances), reached the
// way the user reaches it: the run table, the run's line, View Aux. Spillway 1.
struct SampledRunTest : ::testing::Test {
  static constexpr const char* kRun = "RavenCreekWest";
  SampledRunTest() {
    fs::create_directories(bin);
    fs::create_directories(p / kRun);
    std::string idt, ids;
    for (int i = 0; i < 20; ++i) idt += "\"Title " + std::to_string(i) + "\"\r\n";
    for (int i = 0; i < 35; ++i) ids += "\"Line " + std::to_string(i) + "\"\r\n";
    WriteFile(bin / "Summary.idt", idt);
    WriteFile(bin / "Summary.ids", ids);
    SetProgramFolder(bin);
    WriteFile(p / "SUMMARY.IDE", "1\r\n0\r\n2\r\n0\r\n32\r\n\"" + std::string(kRun) + "\"\r\n");
    // The dam summary: spillway 1 has results (fields 2 and 13); a deck of its own.
    std::string dam;
    for (int k = 0; k < 43; ++k) {
      std::string v = "d" + std::to_string(k);
      if (k == 2 || k == 13) v = "11";
      if (k == 3 || k == 14 || k == 4 || k == 15) v = "N/A";
      dam += v + "\r\n";
    }
    WriteFile(p / (std::string(kRun) + ".DIS"), dam);
    for (const char* ext : {".OVC", ".AS1", ".OUT"})
      WriteFile(p / (std::string(kRun) + ext), std::string("dam file ") + ext + "\r\n");
    // Written in shuffled order; percent eroded (line 33) rises with the instance number.
    for (int k : {7, 10, 0, 3, 11, 1, 5, 9, 2, 4, 8, 6}) WriteInstance(k, 10 + k);
    core::InitializeGlobals(t.state(), bin);
    t.state().ProjectDirectory = p.string();
    frame = t.testFrame;
  }
  ~SampledRunTest() override {
    t.forms().UnloadAll();
    QApplication::processEvents();
    SetProgramFolder({});
  }
  static std::string Instance(int k) { return std::string(kRun) + "1_" + std::to_string(k); }
  void WriteInstance(int k, double eroded, const std::string& listing = "spillway listing") {
    const std::string name = Instance(k);
    WriteFile(p / kRun / (name + ".DIS"), Summary(name, deck::PlainDecimal(eroded)));
    WriteFile(p / kRun / (name + ".out"), listing + " " + name + "\r\n");
  }
  // The run table in `layout` with the dam run's line selected.
  SummaryTable* SelectTheRun(const std::string& layout) {
    t.memory->SetValue("SummaryFields", "summaryOrder", layout);
    t.forms().Show("frmSummaryTable");
    auto* table = t.forms().Get<SummaryTable>("frmSummaryTable");
    const bool byCol = layout == "1";
    const auto line = summary::LineOf(table->model(SummaryTable::kDamSum), byCol, 1, kRun);
    EXPECT_TRUE(line);
    if (!line) return nullptr;
    byCol ? table->ClickCell(SummaryTable::kDamSum, *line, 0)
          : table->ClickCell(SummaryTable::kDamSum, 0, *line);
    return table;
  }
  // The run table, the dam run's line, then View Aux. Spillway 1.
  AuxSummaryTable* OpenFromRunTable(const std::string& layout) {
    SummaryTable* table = SelectTheRun(layout);
    if (table == nullptr) return nullptr;
    QPushButton* view1 = table->button("cmdView1");
    EXPECT_TRUE(view1->isEnabled());
    view1->click();
    QApplication::processEvents();
    return dynamic_cast<AuxSummaryTable*>(t.forms().Find("frmAuxSummaryTable"));
  }
  // The entry names of the grid in sight, in display order.
  std::vector<std::string> Names(const AuxSummaryTable* w) {
    const summary::GridModel& g = w->model(w->gridInSight());
    const bool byCol = t.state().SummaryOrder == "1";
    std::vector<std::string> out;
    if (byCol)
      for (int r = 1; r < g.rows; ++r) out.push_back(g.cells[r][0]);
    else
      for (int c = 1; c < g.cols; ++c) out.push_back(g.cells[0][c]);
    return out;
  }
  // The spillway's sampler input and samples beside the control file.
  void WriteSamplerFiles() {
    const std::string spillway = std::string(kRun) + "1";
    WriteFile(p / (spillway + ".LHI"), "sampler input\r\n");
    WriteFile(p / (spillway + ".LSP"), "samples\r\n");
  }
  // The run table in the layout, the dam run's line clicked, then View Text.
  SummaryTable* DamRunText(const std::string& layout) {
    t.memory->SetValue("SummaryFields", "summaryOrder", layout);
    t.forms().Show("frmSummaryTable");
    auto* table = t.forms().Get<SummaryTable>("frmSummaryTable");
    ClickDam(table);
    table->button("cmdText")->click();
    return table;
  }
  // A click on the name cell of the dam run in the run table's dam view.
  void ClickDam(SummaryTable* table) {
    const bool byCol = t.state().SummaryOrder == "1";
    const auto line = summary::LineOf(table->model(SummaryTable::kDamSum), byCol, 1, kRun);
    ASSERT_TRUE(line);
    byCol ? table->ClickCell(SummaryTable::kDamSum, *line, 0)
          : table->ClickCell(SummaryTable::kDamSum, 0, *line);
  }
  // A click on the name cell of an entry in the grid in sight.
  void ClickName(AuxSummaryTable* w, const std::string& name) {
    const AuxSummaryTable::Grid grid = w->gridInSight();
    const bool byCol = t.state().SummaryOrder == "1";
    const int lead = grid == AuxSummaryTable::kMetaSum ? 2 : 1;
    const auto line = summary::LineOf(w->model(grid), byCol, lead, name);
    ASSERT_TRUE(line) << name;
    byCol ? w->ClickCell(grid, *line, 0) : w->ClickCell(grid, 0, *line);
  }

  TempDir dir{"aux_sampled"};
  fs::path bin = dir / "bin";
  fs::path p = dir / "P";
  TestPlatform t;
  QMainWindow* frame;
};

// The controls Tab (or Shift+Tab) visits from the focused one, by name, until it comes back.
std::vector<std::string> TabWalk(bool back) {
  std::vector<std::string> names;
  QWidget* start = QApplication::focusWidget();
  for (int k = 0; k < 20; ++k) {
    QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
    QWidget* now = QApplication::focusWidget();
    names.push_back(now ? now->objectName().toStdString() : "none");
    if (now == start || now == nullptr) break;
  }
  return names;
}

// Tab and Shift+Tab in the summary grids go from control to control in the windows' order,
// passing over hidden and disabled ones, and the selected line stays selected with its
// commands enabled: the run table with the dam run selected, then the spillway table with an
// instance selected, each in both views it has.
TEST_F(SampledRunTest, TabMovesTheFocusAndKeepsTheSelection) {
  using Names = std::vector<std::string>;
  QApplication::setActiveWindow(frame);
  t.memory->SetValue("SummaryFields", "summaryOrder", "1");
  t.forms().Show("frmSummaryTable");
  auto* table = t.forms().Get<SummaryTable>("frmSummaryTable");
  QTableView* dams = table->view(SummaryTable::kDamSum);
  const auto line = summary::LineOf(table->model(SummaryTable::kDamSum), true, 1, kRun);
  ASSERT_TRUE(line);
  QTest::mouseClick(dams->viewport(), Qt::LeftButton, {},
                    dams->visualRect(dams->model()->index(*line, 0)).center());
  ASSERT_EQ(t.state().SelectedEntry, kRun);
  const std::string enabled = table->EnabledButtons();
  ASSERT_EQ(enabled, "cmdGraph,cmdText,cmdSumGraph,cmdDelete,cmdDelAll,cmdViewAll,cmdView1");
  ASSERT_EQ(QApplication::focusWidget(), dams);
  // From the grid along the buttons as they stand, left to right.
  const Names forward{"cmdGraph",  "cmdText",    "cmdSumGraph", "cmdDelete",
                      "cmdDelAll", "cmdViewAll", "cmdView1",    "damSum"};
  EXPECT_EQ(TabWalk(false), forward);
  EXPECT_EQ(TabWalk(true), (Names{"cmdView1", "cmdViewAll", "cmdDelAll", "cmdDelete", "cmdSumGraph",
                                  "cmdText", "cmdGraph", "damSum"}));
  EXPECT_EQ(t.state().SelectedEntry, kRun);
  EXPECT_EQ(table->EnabledButtons(), enabled);
  EXPECT_EQ(dams->selectionModel()->selectedIndexes().size(), dams->model()->columnCount() - 1);

  // The spillway table, opened with the keyboard: Tab to View Aux. Spillway 1, then Space.
  for (int k = 0; k < 20 && QApplication::focusWidget() != table->button("cmdView1"); ++k)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), table->button("cmdView1"));
  QTest::keyClick(table->button("cmdView1"), Qt::Key_Space);
  QApplication::processEvents();
  auto* aux = dynamic_cast<AuxSummaryTable*>(t.forms().Find("frmAuxSummaryTable"));
  ASSERT_NE(aux, nullptr);
  QApplication::setActiveWindow(frame);
  for (bool all : {false, true}) {
    SCOPED_TRACE(all ? "all instances" : "groups");
    if (all) aux->button("cmdViewAll")->click();
    ClickName(aux, Instance(5));
    ASSERT_EQ(aux->selected(), Instance(5));
    const std::string auxEnabled = aux->EnabledButtons();
    QTableView* grid = aux->view(aux->gridInSight());
    grid->setFocus(Qt::MouseFocusReason);
    const std::string gridName = all ? "sumTable" : "metaSum";
    // After the grids come the buttons as they stand, left to right; View All and the
    // deletions are off in the all-instances view.
    Names expected = all ? Names{"cmdGraph", "cmdText", "cmdSumGraph", "cmdViewDam"}
                         : Names{"cmdGraph",  "cmdText",    "cmdSumGraph", "cmdDelete",
                                 "cmdDelAll", "cmdViewDam", "cmdViewAll"};
    expected.push_back(gridName);
    EXPECT_EQ(TabWalk(false), expected);
    EXPECT_EQ(aux->selected(), Instance(5));
    EXPECT_EQ(aux->EnabledButtons(), auxEnabled);
  }
}

TEST_F(SampledRunTest, TwoDigitInstancesInNumberOrderWithWholeNames) {
  for (const std::string layout : {"1", "2"}) {
    SCOPED_TRACE(layout);
    AuxSummaryTable* w = OpenFromRunTable(layout);
    ASSERT_NE(w, nullptr);
    // Max., Mean, Min. of the twelve: eroded 21 (_11), 15.5 nearest 15 (_5), 10 (_0).
    EXPECT_EQ(Names(w), (std::vector<std::string>{Instance(11), Instance(5), Instance(0)}));
    w->button("cmdViewAll")->click();
    ASSERT_EQ(w->gridInSight(), AuxSummaryTable::kSumTable);
    std::vector<std::string> all;
    for (int k = 0; k <= 11; ++k) all.push_back(Instance(k));
    EXPECT_EQ(Names(w), all);
    // Every name shows whole: its column is wider than the text and the cell's margins.
    for (AuxSummaryTable::Grid grid : {AuxSummaryTable::kSumTable, AuxSummaryTable::kMetaSum}) {
      const QTableView* v = w->view(grid);
      const summary::GridModel& g = w->model(grid);
      const QFontMetrics metrics(v->font(), v);
      const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
      for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.cols; ++c) {
          const bool nameCell = layout == "1" ? c == 0 && r > 0 : r == 0 && c > 0;
          const std::string& text = g.cells[r][c];
          if (!nameCell || text.empty()) continue;
          EXPECT_GE(v->columnWidth(c) - 1 - 2 * margin,
                    metrics.horizontalAdvance(QString::fromStdString(text)))
              << text << " in column " << c;
        }
    }
    w->Exit();
    QApplication::processEvents();
    t.forms().Unload("frmSummaryTable");
    QApplication::processEvents();
  }
}

// The run table's View All of the sampled run lists its twelve spillway instances in number
// order, each with its own summary (line 33: 10 + its number), and shows the very cells the
// spillway table's all-instances view shows; the export writes them.
TEST_F(SampledRunTest, RunTableViewAllShowsTheSampledInstancesAsTheSpillwayTableDoes) {
  for (const std::string layout : {"1", "2"}) {
    SCOPED_TRACE(layout);
    const bool byCol = layout == "1";
    SummaryTable* table = SelectTheRun(layout);
    ASSERT_NE(table, nullptr);
    table->button("cmdViewAll")->click();
    ASSERT_EQ(table->gridInSight(), SummaryTable::kSumTable);
    const summary::GridModel all = table->model(SummaryTable::kSumTable);
    ASSERT_EQ(byCol ? all.rows : all.cols, 13);
    for (int k = 0; k <= 11; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(byCol ? all.Cell(k + 1, 0) : all.Cell(0, k + 1), Instance(k));
      EXPECT_EQ(byCol ? all.Cell(k + 1, 1) : all.Cell(1, k + 1), Instance(k));
      EXPECT_EQ(byCol ? all.Cell(k + 1, 2) : all.Cell(2, k + 1), std::to_string(10 + k));
    }
    const fs::path out = dir / ("all" + layout + ".txt");
    t.files->Answer(out.string());
    table->findChild<QAction*>("mnuExport")->trigger();
    EXPECT_EQ(ReadFile(out), summary::GridExportText(all));

    table->button("cmdViewDam")->click();
    const auto again = summary::LineOf(table->model(SummaryTable::kDamSum), byCol, 1, kRun);
    ASSERT_TRUE(again);
    byCol ? table->ClickCell(SummaryTable::kDamSum, *again, 0)
          : table->ClickCell(SummaryTable::kDamSum, 0, *again);
    table = t.forms().Get<SummaryTable>("frmSummaryTable");
    table->button("cmdView1")->click();
    QApplication::processEvents();
    auto* aux = dynamic_cast<AuxSummaryTable*>(t.forms().Find("frmAuxSummaryTable"));
    ASSERT_NE(aux, nullptr);
    aux->button("cmdViewAll")->click();
    EXPECT_EQ(aux->model(AuxSummaryTable::kSumTable).cells, all.cells);
    EXPECT_TRUE(t.messages.shown.empty());
    aux->Exit();
    QApplication::processEvents();
    t.forms().Unload("frmSummaryTable");
    QApplication::processEvents();
  }
}

// A sampled instance whose summary was cut inside its key (percent eroded, "15" cut to "1"):
// both summaries that list the instances show "not read" for it, never the part "1", name the
// file and its line in a message, and leave it out of the maximum, mean and minimum. The
// message stands over the window that lists the instances, never before it is shown.
TEST_F(SampledRunTest, AnInstanceSummaryCutShortIsNamedAndNotRead) {
  const std::string cut = Instance(5);
  const std::string whole = Summary(cut, "15");
  WriteFile(p / kRun / (cut + ".DIS"), whole.substr(0, whole.find("\r\n15\r\n") + 3));
  const std::string notice = "Summary File not read whole:\r\n" + cut + ".DIS Damaged at Line 33";
  frame->show();
  // The summary window in sight (shown, and the MDI area's active window) at each message.
  std::vector<std::string> over;
  t.ui().SetMessageHook([&](QMessageBox& box) {
    t.messages.shown.push_back(MessageScript::Read(box));
    std::string inSight;
    for (const char* form : {"frmSummaryTable", "frmAuxSummaryTable"}) {
      QWidget* w = t.forms().Find(form);
      QMdiSubWindow* sub = t.forms().SubWindow(form);
      if (w && w->isVisible() && sub && t.testArea->activeSubWindow() == sub) inSight = form;
    }
    // The run table with the instances in sight, not its dam runs still.
    if (auto* table = dynamic_cast<SummaryTable*>(t.forms().Find("frmSummaryTable"));
        table && inSight == "frmSummaryTable" && table->gridInSight() == SummaryTable::kSumTable)
      inSight += " instances";
    over.push_back(inSight);
    return deck::MsgResult::Ok;
  });
  // The key of each instance in the all-instances grid (fields as columns: the key third).
  auto keyOf = [](const summary::GridModel& g, const std::string& name) {
    const auto line = summary::LineOf(g, true, 1, name);
    return line ? g.Cell(*line, 2) : std::string("no line");
  };
  t.memory->SetValue("SummaryFields", "summaryOrder", "1");
  t.forms().Show("frmSummaryTable");
  auto* table = t.forms().Get<SummaryTable>("frmSummaryTable");
  ClickDam(table);
  QTest::mouseClick(table->button("cmdViewAll"), Qt::LeftButton);
  ASSERT_EQ(table->gridInSight(), SummaryTable::kSumTable);
  EXPECT_EQ(keyOf(table->model(SummaryTable::kSumTable), cut), "not read");
  EXPECT_EQ(keyOf(table->model(SummaryTable::kSumTable), Instance(4)), "14");
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, notice);
  EXPECT_EQ(over, std::vector<std::string>{"frmSummaryTable instances"});
  t.messages.shown.clear();
  over.clear();

  QTest::mouseClick(table->button("cmdViewDam"), Qt::LeftButton);
  table = t.forms().Get<SummaryTable>("frmSummaryTable");
  ClickDam(table);
  QTest::mouseClick(table->button("cmdView1"), Qt::LeftButton);
  QApplication::processEvents();
  auto* aux = dynamic_cast<AuxSummaryTable*>(t.forms().Find("frmAuxSummaryTable"));
  ASSERT_NE(aux, nullptr);
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, notice);
  EXPECT_EQ(over, std::vector<std::string>{"frmAuxSummaryTable"});
  // Keys 10 to 21 without 15: the maximum 21, the mean 15.55 nearest to 16, the minimum 10.
  const summary::GridModel& groups = aux->model(AuxSummaryTable::kMetaSum);
  ASSERT_EQ(groups.rows, 4);
  EXPECT_EQ((std::vector<std::string>{groups.Cell(1, 0), groups.Cell(2, 0), groups.Cell(3, 0)}),
            (std::vector<std::string>{Instance(11), Instance(6), Instance(0)}));
  QTest::mouseClick(aux->button("cmdViewAll"), Qt::LeftButton);
  EXPECT_EQ(keyOf(aux->model(AuxSummaryTable::kSumTable), cut), "not read");
  t.messages.Install(t.ui());
}

// The grid's fixed lines stay in place while its values scroll: View All with its twelve
// instances in columns (the field titles in the fixed column, the names in the fixed row),
// scrolled to its right end, shows the titles at its left edge and the last name above its
// column; a click on that name selects its instance.
TEST_F(SampledRunTest, ViewAllKeepsItsFixedLinesInSightWhileTheValuesScroll) {
  frame->show();
  SummaryTable* table = SelectTheRun("2");
  ASSERT_NE(table, nullptr);
  table->button("cmdViewAll")->click();
  QApplication::processEvents();
  QTableView* grid = table->view(SummaryTable::kSumTable);
  ASSERT_TRUE(grid->isVisible());
  QScrollBar* bar = grid->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0);  // the case in point: wider than the window
  bar->setValue(bar->maximum());
  QApplication::processEvents();
  const QRect port = grid->viewport()->geometry();
  auto* names = grid->findChild<QTableView*>("fixedRows");
  auto* titles = grid->findChild<QTableView*>("fixedColumns");
  for (QTableView* fixed : {names, titles}) {
    ASSERT_NE(fixed, nullptr);
    ASSERT_TRUE(fixed->isVisible());
    EXPECT_EQ(fixed->geometry().topLeft(), port.topLeft());
  }
  // What the user sees at the left edge of the first value line and at the top of the last
  // column.
  const int lastCol = grid->model()->columnCount() - 1;
  const QPoint titleAt(port.left() + 3, grid->rowViewportPosition(1) + port.top() + 3);
  const QPoint nameAt(grid->columnViewportPosition(lastCol) + port.left() + 3, port.top() + 3);
  EXPECT_EQ(grid->childAt(titleAt)->parentWidget(), titles);
  EXPECT_EQ(titles->indexAt(titles->viewport()->mapFrom(grid, titleAt)).column(), 0);
  EXPECT_EQ(grid->childAt(nameAt)->parentWidget(), names);
  const QModelIndex name = names->indexAt(names->viewport()->mapFrom(grid, nameAt));
  EXPECT_EQ(name.data().toString().toStdString(), Instance(11));
  // The name clicked where it stands selects its instance; the values stay scrolled.
  QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                    names->viewport()->mapFrom(grid, nameAt));
  EXPECT_EQ(t.state().SelectedEntry, Instance(11));
  EXPECT_EQ(bar->value(), bar->maximum());
}

// The wheel turned over the fixed lines (the names or the titles) scrolls the whole grid along
// them, as over the values: the fixed lines never slide out of line with the values.
TEST_F(SampledRunTest, TheWheelOverTheFixedLinesScrollsTheValuesWithThem) {
  // Instances enough to run past the window both ways.
  for (int k = 12; k < 40; ++k) WriteInstance(k, 10 + k);
  frame->show();
  for (const char* layout : {"2", "1"}) {
    SCOPED_TRACE(layout);
    const bool byCol = std::string(layout) == "1";
    SummaryTable* table = SelectTheRun(layout);
    ASSERT_NE(table, nullptr);
    table->button("cmdViewAll")->click();
    QApplication::processEvents();
    QTableView* grid = table->view(SummaryTable::kSumTable);
    ASSERT_TRUE(grid->isVisible());
    // The entries' names: a column (layout 1) scrolled up and down, else a row scrolled across.
    auto* names = grid->findChild<QTableView*>(byCol ? "fixedColumns" : "fixedRows");
    ASSERT_NE(names, nullptr);
    QScrollBar* bar = byCol ? grid->verticalScrollBar() : grid->horizontalScrollBar();
    QScrollBar* fixedBar = byCol ? names->verticalScrollBar() : names->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(0);
    const QPoint at = names->viewport()->rect().center();
    const QPoint delta = byCol ? QPoint(0, -120) : QPoint(-120, 0);
    QWheelEvent wheel(at, names->viewport()->mapToGlobal(at), {}, delta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(names->viewport(), &wheel);
    QApplication::processEvents();
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(fixedBar->value(), bar->value());
    // A click on a name partly out of sight scrolls neither.
    const int before = bar->value();
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(bar->value(), before);
    EXPECT_EQ(fixedBar->value(), before);
    t.forms().Unload("frmSummaryTable");
    QApplication::processEvents();
  }
}

TEST_F(SampledRunTest, ARerunRefreshesTheOpenSpillwaySummary) {
  AuxSummaryTable* w = OpenFromRunTable("2");
  ASSERT_NE(w, nullptr);
  t.forms().Show("frmEditor");
  auto* ed = t.forms().Get<Editor>("frmEditor");
  ClickName(w, Instance(5));
  ASSERT_EQ(ed->tabText(0), "spillway listing " + Instance(5) + "\r\n");

  // The run is built again: new results, one more instance; the build tells the run table
  // through the form registry as it does after every run it registers.
  WriteInstance(5, 16.5, "new listing");
  WriteInstance(12, 40);
  auto* refresh = dynamic_cast<core::SummaryTableRefresh*>(t.forms().Find("frmSummaryTable"));
  ASSERT_NE(refresh, nullptr);
  refresh->ModifyTable(0);
  EXPECT_EQ(t.state().auxTable.SpillwayEntryCount, 13);
  // Mean 17.5: 17 and 18 are as near, the earlier instance wins.
  EXPECT_EQ(Names(w), (std::vector<std::string>{Instance(12), Instance(7), Instance(0)}));
  const auto& g = w->model(AuxSummaryTable::kMetaSum);
  EXPECT_EQ(g.cells[3][1], "40");  // line 33 of the new maximum
  EXPECT_EQ(w->header()->text().toStdString(), "Summary Table - Aux. Spillway");
  // Instance 5 is no longer a shown line: nothing selected, the line commands disabled.
  EXPECT_EQ(w->selected(), "");
  EXPECT_FALSE(w->button("cmdText")->isEnabled());
  EXPECT_TRUE(w->button("cmdSumGraph")->isEnabled());

  // The all-instances view stays in sight and shows the new instance in its place; the
  // selected instance stays selected with its new listing in the viewer.
  w->button("cmdViewAll")->click();
  ClickName(w, Instance(5));
  WriteInstance(5, 17, "third listing");
  WriteInstance(13, 1);
  refresh->ModifyTable(0);
  ReadRunOutputsAgain(t.forms());  // as the build does when it ends
  ASSERT_EQ(w->gridInSight(), AuxSummaryTable::kSumTable);
  std::vector<std::string> all;
  for (int k = 0; k <= 13; ++k) all.push_back(Instance(k));
  EXPECT_EQ(Names(w), all);
  EXPECT_EQ(w->selected(), Instance(5));
  EXPECT_TRUE(w->button("cmdText")->isEnabled());
  EXPECT_EQ(ed->tabText(0), "third listing " + Instance(5) + "\r\n");
}

TEST_F(SampledRunTest, DeleteEmptiesTheViewerOfTheDeletedInstances) {
  AuxSummaryTable* w = OpenFromRunTable("1");
  ASSERT_NE(w, nullptr);
  t.forms().Show("frmEditor");
  auto* ed = t.forms().Get<Editor>("frmEditor");
  ClickName(w, Instance(11));
  const std::string listing = (p / kRun / (Instance(11) + ".out")).string();
  ASSERT_EQ(ed->tabFileName(0), listing);
  ed->OpenFile((p / (std::string(kRun) + ".OUT")).string(), 3);  // the dam run's listing
  t.messages.answers.push_back(deck::MsgResult::Yes);
  w->Delete();
  ASSERT_FALSE(fs::exists(listing));
  EXPECT_TRUE(ed->tabFileName(0).empty());
  EXPECT_TRUE(ed->tabText(0).empty());
  EXPECT_EQ(ed->windowTitle().toStdString().find(Instance(11)), std::string::npos);
  EXPECT_TRUE(ed->box(0)->toPlainText().isEmpty());
  // The dam run stays, and so does its listing in the viewer.
  EXPECT_EQ(ed->tabFileName(3), (p / (std::string(kRun) + ".OUT")).string());
}

// The dam run is deleted from the run table (reached through the Windows menu) while its
// spillway summary is open: the summary lists none of its instances, View Graphs is off, and
// the erosion results of an instance close.
TEST_F(SampledRunTest, DeletingTheDamRunEmptiesTheOpenSpillwaySummary) {
  FormRegistration fake(
      "frmGraph",
      {.create = [](Platform&) -> QWidget* { return new FakeErosionWindow; }, .reset = {}});
  AuxSummaryTable* w = OpenFromRunTable("1");
  ASSERT_NE(w, nullptr);
  ClickName(w, Instance(5));
  w->button("cmdGraph")->click();
  ASSERT_TRUE(t.forms().IsLoaded("frmGraph"));

  // View > Summary Table of the home screen: the run table hidden behind the spillway summary.
  t.forms().Show("frmSummaryTable");
  QApplication::processEvents();
  auto* table = t.forms().Get<SummaryTable>("frmSummaryTable");
  ASSERT_TRUE(t.forms().IsVisible("frmSummaryTable"));
  const auto line = summary::LineOf(table->model(SummaryTable::kDamSum), true, 1, kRun);
  ASSERT_TRUE(line);
  table->ClickCell(SummaryTable::kDamSum, *line, 0);
  t.messages.answers.push_back(deck::MsgResult::Yes);
  table->button("cmdDelete")->click();
  ASSERT_FALSE(fs::exists(p / kRun / (Instance(5) + ".DIS")));

  for (const std::string& name : Names(w)) EXPECT_EQ(name, "");
  EXPECT_EQ(t.state().auxTable.SpillwayEntryCount, 0);
  EXPECT_EQ(w->selected(), "");
  EXPECT_FALSE(w->button("cmdGraph")->isEnabled());
  EXPECT_FALSE(w->button("cmdViewAll")->isEnabled());
  EXPECT_FALSE(t.forms().IsLoaded("frmGraph"));
}

// A sample whose spillway deck ran as design alternatives: the spillway table opened from the run
// table lists each alternative under its run-list name after the samples before it, opens its
// own listing and deck, and Delete of the dam run in the run table takes the alternatives'
// entries and folder with it.
TEST_F(SampledRunTest, DesignAlternativesShowWithTheirOwnFilesAndGoWithTheRun) {
  FormRegistration fake(
      "frmGraph",
      {.create = [](Platform&) -> QWidget* { return new FakeErosionWindow; }, .reset = {}});
  const std::string sample = Instance(12);
  const fs::path folder = p / kRun / sample;
  fs::create_directories(folder);
  for (const std::string letter : {"b", "a"}) {
    WriteFile(folder / (letter + ".DIS"), Summary(sample + "\\" + letter, "50"));
    WriteFile(folder / (letter + ".OUT"), "alternative listing " + letter + "\r\n");
    WriteFile(folder / (letter + ".d2c"), "deck " + letter + "\r\n");
  }
  WriteFile(p / "SUMMARY.IDE", "1\r\n0\r\n2\r\n0\r\n32\r\n\"" + std::string(kRun) + "\"\r\n\"" +
                                   sample + "\\a\"\r\n\"" + sample + "\\b\"\r\n");
  SummaryTable* table = DamRunText("2");
  auto* ed = dynamic_cast<Editor*>(t.forms().Find("frmEditor"));
  ASSERT_NE(ed, nullptr);
  table->button("cmdView1")->click();
  QApplication::processEvents();
  auto* aux = dynamic_cast<AuxSummaryTable*>(t.forms().Find("frmAuxSummaryTable"));
  ASSERT_NE(aux, nullptr);
  EXPECT_TRUE(t.messages.shown.empty()) << t.messages.shown[0].text;
  EXPECT_EQ(t.state().auxTable.SpillwayEntryCount, 14);
  aux->button("cmdViewAll")->click();
  QApplication::processEvents();
  std::vector<std::string> expected;
  for (int k = 0; k < 12; ++k) expected.push_back(Instance(k));
  expected.push_back(sample + "\\a");
  expected.push_back(sample + "\\b");
  EXPECT_EQ(Names(aux), expected);

  ClickName(aux, sample + "\\b");
  EXPECT_EQ(ed->currentTab(), 0);
  EXPECT_EQ(ed->tabText(0), "alternative listing b\r\n");
  aux->button("cmdGraph")->click();
  QApplication::processEvents();
  auto* graph = dynamic_cast<FakeErosionWindow*>(t.forms().Find("frmGraph"));
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->deck.toStdString(), (folder / "b.d2c").string());

  // Back to the run table: Delete of the dam run.
  aux->button("cmdViewDam")->click();
  QApplication::processEvents();
  table = t.forms().Get<SummaryTable>("frmSummaryTable");
  ASSERT_EQ(t.state().SummaryEntryCount, 3);
  ClickDam(table);
  t.messages.answers.push_back(deck::MsgResult::Yes);
  table->button("cmdDelete")->click();
  QApplication::processEvents();
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(t.state().SummaryEntryCount, 0);
  EXPECT_EQ(ReadFile(p / "SUMMARY.IDE").find(sample), std::string::npos);
}

// Delete and Delete All of the spillway table save the run list (which lists the design
// alternatives) before any file goes: a list that cannot be written (a folder where it goes)
// leaves the entries, their files and their lines, and says that nothing was deleted.
TEST_F(SampledRunTest, ASpillwayDeletionWhoseRunListCannotBeSavedDeletesNothing) {
  const std::string sample = Instance(12);
  fs::create_directories(p / kRun / sample);
  WriteFile(p / kRun / sample / "a.DIS", Summary(sample + "\\a", "50"));
  WriteFile(p / "SUMMARY.IDE",
            "1\r\n0\r\n2\r\n0\r\n32\r\n\"" + std::string(kRun) + "\"\r\n\"" + sample + "\\a\"\r\n");
  AuxSummaryTable* w = OpenFromRunTable("1");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(t.state().auxTable.SpillwayEntryCount, 13);
  const std::vector<std::string> lines = Names(w);
  fs::remove(p / "SUMMARY.IDE");
  fs::create_directories(p / "SUMMARY.IDE");
  for (const bool all : {false, true}) {
    ClickName(w, Instance(8));  // a line of the group view
    t.messages.answers.push_back(deck::MsgResult::Yes);
    all ? w->DeleteAll() : w->Delete();
    ASSERT_FALSE(t.messages.shown.empty());
    const std::string told = t.messages.shown.back().text;
    EXPECT_NE(told.find("Nothing was deleted: the run list could not be saved."), std::string::npos)
        << told;
    EXPECT_EQ(t.state().auxTable.SpillwayEntryCount, 13);
    EXPECT_EQ(Names(w), lines);
    EXPECT_TRUE(fs::exists(p / kRun / (Instance(3) + ".DIS")));
    EXPECT_TRUE(fs::exists(p / kRun / (Instance(3) + ".out")));
    EXPECT_TRUE(fs::exists(p / kRun / sample / "a.DIS"));
    EXPECT_EQ(t.state().SummaryEntryCount, 2);
  }
}

// In the all-instances view the arrow keys select the next instance as a click on it does,
// and View Graphs opens the instance they reached.
// Every text of the summary grids shows whole in the grid's font: a project ID of two words in
// a one-line cell, long field titles, long entry names and values; in both layouts, in the run
// table's grid and in both grids of the spillway table opened from it.
TEST_F(SampledRunTest, EveryCellShowsItsTextWhole) {
  std::string idt, ids, dam;
  for (int i = 0; i < 20; ++i)
    idt += "\"Principal Spillway Crest Elevation " + std::to_string(i) + " (ft)\"\r\n";
  for (int i = 0; i < 35; ++i)
    ids += "\"Headcut Distance to Crest (ft) or Barrier " + std::to_string(i) + "\"\r\n";
  WriteFile(bin / "Summary.idt", idt);
  WriteFile(bin / "Summary.ids", ids);
  for (int k = 0; k < 43; ++k)
    dam += (k == 2 || k == 13 ? std::string("11") : "Raven Creek " + std::to_string(k)) + "\r\n";
  WriteFile(p / (std::string(kRun) + ".DIS"), dam);
  core::InitializeGlobals(t.state(), bin);
  t.state().ProjectDirectory = p.string();
  for (const char* layout : {"1", "2"}) {
    SCOPED_TRACE(layout);
    AuxSummaryTable* w = OpenFromRunTable(layout);
    ASSERT_NE(w, nullptr);
    const auto* table = t.forms().Get<SummaryTable>("frmSummaryTable");
    ASSERT_NE(table, nullptr);
    const std::vector<std::string> none;
    EXPECT_EQ(CutCellTexts(table->view(SummaryTable::kDamSum)), none);
    EXPECT_EQ(CutCellTexts(w->view(AuxSummaryTable::kMetaSum)), none);
    w->button("cmdViewAll")->click();
    ASSERT_EQ(w->gridInSight(), AuxSummaryTable::kSumTable);
    EXPECT_EQ(CutCellTexts(w->view(AuxSummaryTable::kSumTable)), none);
    w->Exit();
    QApplication::processEvents();
    t.forms().Unload("frmSummaryTable");
    QApplication::processEvents();
  }
}

TEST_F(SampledRunTest, ArrowKeysSelectInstancesAsClicksDo) {
  FormRegistration fake(
      "frmGraph",
      {.create = [](Platform&) -> QWidget* { return new FakeErosionWindow; }, .reset = {}});
  const struct {
    const char* layout;
    Qt::Key next, back;
  } cases[] = {{"1", Qt::Key_Down, Qt::Key_Up}, {"2", Qt::Key_Right, Qt::Key_Left}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    AuxSummaryTable* w = OpenFromRunTable(c.layout);
    ASSERT_NE(w, nullptr);
    w->button("cmdViewAll")->click();
    ASSERT_EQ(w->gridInSight(), AuxSummaryTable::kSumTable);
    QTableView* v = w->view(AuxSummaryTable::kSumTable);
    const bool byCol = std::string(c.layout) == "1";
    // The name cell of an entry's line, or its first value cell.
    auto cellOf = [&](const std::string& name, int at = 0) {
      const auto line = summary::LineOf(w->model(AuxSummaryTable::kSumTable), byCol, 1, name);
      EXPECT_TRUE(line) << name;
      return byCol ? v->model()->index(*line, at) : v->model()->index(at, *line);
    };
    auto nameCell = [&](const std::string& name) { return cellOf(name); };
    const QModelIndex second = nameCell(Instance(2));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(second).center());
    ASSERT_EQ(w->selected(), Instance(2));

    QTest::keyClick(v, c.next);
    EXPECT_EQ(w->selected(), Instance(3));
    EXPECT_TRUE(v->selectionModel()->isSelected(cellOf(Instance(3), 1)));
    EXPECT_FALSE(v->selectionModel()->isSelected(cellOf(Instance(2), 1)));
    w->button("cmdGraph")->click();
    auto* e = dynamic_cast<FakeErosionWindow*>(t.forms().Find("frmGraph"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(fs::path(e->deck.toStdString()).filename().string(), Instance(3) + ".D2D");

    QTest::keyClick(v, c.back);
    QTest::keyClick(v, c.back);
    EXPECT_EQ(w->selected(), Instance(1));
    EXPECT_TRUE(w->button("cmdGraph")->isEnabled());
    w->Exit();
    QApplication::processEvents();
    t.forms().Unload("frmSummaryTable");
    QApplication::processEvents();
  }
}

// The text viewer shows the files of the entry the user selected last, in whichever summary he
// acted on. The dam run, its text shown, then one of its sampled spillway instances with its
// erosion results; then the dam run selected again: no file of the instance is left in the
// tabs, and the dam listing is in front, available. The orders a user takes back to the run
// table: the spillway summary closed before the erosion results, after them, or left open
// while the run table is brought back (then the instance, clicked again on its line, shows its
// files again, with its own dam run's listing).
TEST_F(SampledRunTest, TheViewerShowsTheFilesOfTheEntrySelectedLast) {
  FormRegistration fake(
      "frmGraph",
      {.create = [](Platform&) -> QWidget* { return new FakeErosionWindow; }, .reset = {}});
  WriteSamplerFiles();
  const std::string damListing = (p / (std::string(kRun) + ".OUT")).string();
  enum Way { kSpillwaySummaryFirst, kErosionFirst, kSpillwaySummaryLeftOpen };
  auto close = [&](const char* form) {
    QMdiSubWindow* sub = t.forms().SubWindow(form);
    ASSERT_NE(sub, nullptr) << form;
    sub->close();
    QApplication::processEvents();
  };
  for (const Way way : {kSpillwaySummaryFirst, kErosionFirst, kSpillwaySummaryLeftOpen}) {
    SCOPED_TRACE(way);
    auto* table = DamRunText("2");
    auto* ed = dynamic_cast<Editor*>(t.forms().Find("frmEditor"));
    ASSERT_NE(ed, nullptr);
    ASSERT_EQ(ed->currentTab(), 3);
    table->button("cmdView1")->click();
    QApplication::processEvents();
    auto* aux = dynamic_cast<AuxSummaryTable*>(t.forms().Find("frmAuxSummaryTable"));
    ASSERT_NE(aux, nullptr);
    ClickName(aux, Instance(5));
    aux->button("cmdGraph")->click();
    ASSERT_TRUE(t.forms().IsLoaded("frmGraph"));
    ASSERT_EQ(ed->tabText(1), "sampler input\r\n");
    ASSERT_EQ(ed->currentTab(), 0);

    if (way == kSpillwaySummaryFirst) {
      close("frmAuxSummaryTable");
      close("frmGraph");
    } else if (way == kErosionFirst) {
      close("frmGraph");
      close("frmAuxSummaryTable");
    } else {
      close("frmGraph");
      t.forms().Show("frmSummaryTable");  // the home screen's View > Summary Table
      QApplication::processEvents();
    }
    table = t.forms().Get<SummaryTable>("frmSummaryTable");
    ClickDam(table);
    t.forms().Show("frmEditor");
    QApplication::processEvents();
    EXPECT_EQ(ed->currentTab(), 3);
    EXPECT_TRUE(ed->tabAvailable(3));
    EXPECT_EQ(ed->tabFileName(3), damListing);
    for (int tab : {0, 1, 2}) {
      EXPECT_EQ(ed->tabFileName(tab), "") << tab;
      EXPECT_EQ(ed->tabText(tab), "") << tab;
      EXPECT_FALSE(ed->tabAvailable(tab)) << tab;
    }
    if (way == kSpillwaySummaryLeftOpen) {
      t.forms().Show("frmAuxSummaryTable");
      QApplication::processEvents();
      ClickName(aux, Instance(5));
      EXPECT_EQ(ed->currentTab(), 0);
      EXPECT_TRUE(ed->tabAvailable(0));
      EXPECT_EQ(ed->tabText(0), "spillway listing " + Instance(5) + "\r\n");
      EXPECT_EQ(ed->tabText(2), "samples\r\n");
      EXPECT_EQ(ed->tabFileName(3), damListing);
    }
    t.forms().UnloadAll();
    QApplication::processEvents();
  }
}

// The tab in front is never one the user cannot pick: a sampled instance selected in the run
// table's all-instances view has its sampler input beside the dam listing, which is then not
// available, so its spillway listing is in front. A run built again while the viewer is open
// fills a tab whose file the run writes now.
TEST_F(SampledRunTest, TheViewerTabInFrontIsAlwaysAvailable) {
  WriteSamplerFiles();
  auto* table = DamRunText("1");
  auto* ed = dynamic_cast<Editor*>(t.forms().Find("frmEditor"));
  ASSERT_NE(ed, nullptr);
  ASSERT_EQ(ed->tabText(4), "");

  // The run is built again and now writes its breach progression.
  WriteFile(p / (std::string(kRun) + ".HCT"), "breach progression\r\n");
  dynamic_cast<core::SummaryTableRefresh*>(table)->ModifyTable(0);
  ReadRunOutputsAgain(t.forms());
  EXPECT_EQ(ed->tabText(4), "breach progression\r\n");
  EXPECT_TRUE(ed->tabAvailable(4));
  EXPECT_EQ(ed->currentTab(), 3);

  table->button("cmdViewAll")->click();
  const auto line = summary::LineOf(table->model(SummaryTable::kSumTable), true, 1, Instance(5));
  ASSERT_TRUE(line);
  table->ClickCell(SummaryTable::kSumTable, *line, 0);
  EXPECT_EQ(ed->tabText(0), "spillway listing " + Instance(5) + "\r\n");
  EXPECT_EQ(ed->tabText(1), "sampler input\r\n");
  EXPECT_FALSE(ed->tabAvailable(3));
  EXPECT_EQ(ed->currentTab(), 0);
  EXPECT_TRUE(ed->tabAvailable(ed->currentTab()));
  EXPECT_EQ(ed->tabText(4), "breach progression\r\n");
}

// The line commands act only on a line the user sees selected. The run table's grid rebuilt by
// the field dialog (Options > Specify Summary Fields, a field added, OK) and brought back with
// Windows > Summary Table shows the dam run still selected; View All of the run table, whose
// instances do not hold the dam run, leaves no line drawn and its commands off; View All of the
// spillway summary draws the selected instance on its line.
TEST_F(SampledRunTest, TheLineCommandsActOnlyOnADrawnLine) {
  t.memory->SetValue("SummaryFields", "summaryOrder", "2");
  t.forms().Show("frmSummaryTable");
  auto* table = t.forms().Get<SummaryTable>("frmSummaryTable");
  ClickDam(table);
  ASSERT_TRUE(table->button("cmdText")->isEnabled());

  auto* fields = t.forms().Get<SummaryFields>("frmSummaryFields");
  ASSERT_NE(fields, nullptr);
  // One more field in the run table.
  ASSERT_GT(fields->available(0)->count(), 0);
  fields->available(0)->item(0)->setSelected(true);
  fields->Insert(0);
  fields->okButton()->click();
  QApplication::processEvents();
  t.windows().RaiseScreen(2);
  QApplication::processEvents();
  QTableView* dams = table->view(SummaryTable::kDamSum);
  ASSERT_EQ(dams->model()->rowCount(), 3);  // the names and two fields
  const auto line = summary::LineOf(table->model(SummaryTable::kDamSum), false, 1, kRun);
  ASSERT_TRUE(line);
  const QModelIndexList drawn = dams->selectionModel()->selectedIndexes();
  EXPECT_EQ(drawn.size(), dams->model()->rowCount() - 1);
  for (const QModelIndex& i : drawn) EXPECT_EQ(i.column(), *line);
  EXPECT_EQ(table->EnabledButtons(),
            "cmdGraph,cmdText,cmdSumGraph,cmdDelete,cmdDelAll,cmdViewAll,cmdView1");

  table->button("cmdViewAll")->click();
  EXPECT_TRUE(table->view(SummaryTable::kSumTable)->selectionModel()->selectedIndexes().isEmpty());
  EXPECT_FALSE(table->button("cmdText")->isEnabled());
  EXPECT_FALSE(table->button("cmdGraph")->isEnabled());
  EXPECT_FALSE(table->button("cmdView1")->isEnabled());
  // A click on an instance selects it as before.
  const auto instance =
      summary::LineOf(table->model(SummaryTable::kSumTable), false, 1, Instance(3));
  ASSERT_TRUE(instance);
  table->ClickCell(SummaryTable::kSumTable, 0, *instance);
  EXPECT_TRUE(table->button("cmdText")->isEnabled());
  t.forms().Unload("frmSummaryTable");
  QApplication::processEvents();

  AuxSummaryTable* aux = OpenFromRunTable("1");
  ASSERT_NE(aux, nullptr);
  ClickName(aux, Instance(5));
  aux->button("cmdViewAll")->click();
  ASSERT_EQ(aux->gridInSight(), AuxSummaryTable::kSumTable);
  QTableView* all = aux->view(AuxSummaryTable::kSumTable);
  const auto five = summary::LineOf(aux->model(AuxSummaryTable::kSumTable), true, 1, Instance(5));
  ASSERT_TRUE(five);
  const QModelIndexList shown = all->selectionModel()->selectedIndexes();
  EXPECT_EQ(shown.size(), all->model()->columnCount() - 1);
  for (const QModelIndex& i : shown) EXPECT_EQ(i.row(), *five);
  EXPECT_EQ(aux->selected(), Instance(5));
  EXPECT_TRUE(aux->button("cmdText")->isEnabled());
}

// The Windows list marks the window in front: the spillway summary is not the run table, so
// its list shows "Summary Table" (which brings it back) without a mark; the run table's list
// marks it.
TEST_F(SampledRunTest, TheWindowsListMarksOnlyTheWindowInFront) {
  AuxSummaryTable* aux = OpenFromRunTable("1");
  ASSERT_NE(aux, nullptr);
  auto* auxList = aux->findChild<WindowsMenu*>("mnuWindows");
  ASSERT_NE(auxList, nullptr);
  EXPECT_TRUE(auxList->element(2)->isVisible());
  EXPECT_FALSE(auxList->element(2)->isChecked());
  auxList->element(2)->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(auxList->element(2)->isChecked());
  EXPECT_TRUE(t.forms().IsVisible("frmAuxSummaryTable"));
  auto* table = t.forms().Get<SummaryTable>("frmSummaryTable");
  auto* tableList = table->findChild<WindowsMenu*>("mnuWindows");
  ASSERT_NE(tableList, nullptr);
  EXPECT_TRUE(tableList->element(2)->isChecked());
}

// A heading or value the grid does not show whole shows whole as its tooltip: in the spillway
// summary (fields as columns, wider than its window) the field title standing partly past the
// grid's right edge, a value partly under the fixed column of names after scrolling, never a
// cell in full sight. A text cut inside its own cell is told by CellTextCut, wrapped or not.
TEST_F(SampledRunTest, TextsNotShownWholeShowWholeAsTooltips) {
  // Every spillway line in the spillway table.
  std::string ide = "1\r\n0\r\n35\r\n";
  for (int f = 0; f < 35; ++f) ide += std::to_string(f) + "\r\n";
  WriteFile(p / "SUMMARY.IDE", ide + "\"" + kRun + "\"\r\n");
  frame->resize(900, 600);
  frame->show();
  AuxSummaryTable* aux = OpenFromRunTable("1");
  ASSERT_NE(aux, nullptr);
  QTableView* grid = aux->view(AuxSummaryTable::kMetaSum);
  ASSERT_TRUE(grid->isVisible());
  auto tipAt = [](QTableView* v, const QModelIndex& i, int dx) {
    QToolTip::hideText();
    const QRect r = v->visualRect(i);
    const QPoint at(r.left() + dx, r.center().y());
    QHelpEvent e(QEvent::ToolTip, at, v->viewport()->mapToGlobal(at));
    QApplication::sendEvent(v->viewport(), &e);
    // A cell that shows its text whole leaves the event to others and shows no tooltip.
    return e.isAccepted() && QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
  };
  // The titles lie in the fixed row's view: the first title in full sight, and the one across
  // the right edge.
  auto* titles = grid->findChild<QTableView*>("fixedRows");
  ASSERT_NE(titles, nullptr);
  const int port = titles->viewport()->width();
  int across = -1;
  for (int c = 0; c < titles->model()->columnCount() && across < 0; ++c) {
    const int left = titles->columnViewportPosition(c);
    if (left < port && left + titles->columnWidth(c) > port) across = c;
  }
  ASSERT_GT(across, 2);
  const QModelIndex cut = titles->model()->index(0, across);
  EXPECT_EQ(tipAt(titles, cut, 3), cut.data().toString().toStdString());
  EXPECT_EQ(tipAt(titles, titles->model()->index(0, 2), 3), "");
  // Scrolled a little: the value beside the fixed names lies partly under them.
  grid->horizontalScrollBar()->setValue(grid->columnWidth(2) / 2);
  QApplication::processEvents();
  const QModelIndex under = grid->model()->index(1, 2);
  const int hiddenPart = grid->horizontalScrollBar()->value();
  EXPECT_EQ(tipAt(grid, under, hiddenPart + grid->columnWidth(2) / 4),
            under.data().toString().toStdString());

  QStyleOptionViewItem option;
  option.font = grid->font();
  option.text = "Headcut Distance to Crest (ft) or Breach";
  const int wide = QFontMetrics(option.font).horizontalAdvance(option.text) + 20;
  const int line = QFontMetrics(option.font).height();
  struct Case {
    const char* what;
    bool wrap;
    QRect rect;
    bool cut;
  } cases[] = {
      {"one line, room enough", false, QRect(0, 0, wide, line + 4), false},
      {"one line, too narrow", false, QRect(0, 0, wide / 2, line + 4), true},
      {"wrapped into two lines that the cell holds", true, QRect(0, 0, wide / 2 + 20, 3 * line),
       false},
      {"wrapped into more lines than the cell holds", true, QRect(0, 0, wide / 2 + 20, line + 2),
       true},
      {"a word wider than the cell", true, QRect(0, 0, 30, 20 * line), true},
  };
  for (const Case& c : cases) {
    option.rect = c.rect;
    option.features = c.wrap ? QStyleOptionViewItem::WrapText : QStyleOptionViewItem::None;
    EXPECT_EQ(CellTextCut(option, grid), c.cut) << c.what;
  }
}

}  // namespace
}  // namespace orvane::gui

#include "aux_summary_test.moc"
