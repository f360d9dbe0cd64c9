// The spillway summary window under the offscreen platform, on a fixture run folder of
// sampled spillway runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>

#include "gui/platform/geometry.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/testing.h"
#include "gui/shell/core/startup.h"
#include "gui/shell/frame.h"
#include "gui/summary/aux_summary_window.h"
#include "gui/summary/entry_paths.h"
#include "gui/summary/spillway_table.h"
#include "gui/viewer/editor.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {

// A stand-in of the erosion results window: the properties and the tab request it receives.
class FakeErosionWindow : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString SpillwayDeckFile MEMBER deck)
  Q_PROPERTY(QString ListingFile MEMBER listing)
  Q_PROPERTY(bool OpenRatingTab MEMBER rating)

 public:
  QString deck, listing;
  bool rating = false;
  int drawnTab = -1;
  Q_INVOKABLE void mnuGraph_Click(int tab) { drawnTab = tab; }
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
    WriteFile(p / "R" / "r1_7.DIS", Summary("r1_7", "9", 31));
    WriteFile(p / "R" / "R1_1.DIS", Summary("R1_1", "12.5"));
    WriteFile(p / "R" / "R2_0.DIS", Summary("R2_0", "N/A", 31));
    WriteFile(p / "R" / "R1_2.DIS", Summary("R1_2", "40"));
    for (const char* f : {"R/R1_1.out", "R/R1_2.DG4", "R/R1_2.D2D", "R/r1_7.out", "R/R1_1/x.txt",
                          "R/R1_1.d2c", "R.AS1", "R.OVC", "R.OUT", "R/R2_0.out"})
      WriteFile(p / f, "x\r\n");
    shell::InitializeGlobals(t.state(), bin);
    shell::AppState& s = t.state();
    s.ProjectDirectory = p.string();
    s.SummaryFieldCounts[1] = 2;
    s.SummarySelection[1][0] = 0;
    s.SummarySelection[1][1] = 32;
    // The run list of the project (the summary graph plots it, never the spillway runs).
    s.SummaryEntryNames = {"R", "Q"};
    s.SummaryEntryValues.resize(2);
    s.SummaryEntryCount = 2;
    frame = new MainFrame(t);
  }
  ~AuxTest() override {
    t.forms().UnloadAll();
    QApplication::processEvents();
    delete frame;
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
  MainFrame* frame;
};

TEST_F(AuxTest, GroupGridInBothLayouts) {
  AuxSummaryTable* w = Open("1");
  const auto& g = w->model(AuxSummaryTable::kMetaSum);
  EXPECT_EQ(w->DisplayRowCount, 4);
  ASSERT_EQ(g.rows, 5);
  EXPECT_EQ(g.cells[0], (std::vector<std::string>{"", "Type", "Line 0", "Line 32"}));
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"", "R1_2", "R1_1", "R1_3", "r1_7"}));
  EXPECT_EQ(Column(g, 1),
            (std::vector<std::string>{"Type", "Max.", "Mean", "Min.", "Single Instance"}));
  EXPECT_EQ(Column(g, 3), (std::vector<std::string>{"Line 32", "40", "12.5", "3", ""}));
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
  ASSERT_EQ(h.cols, 5);
  EXPECT_EQ(h.cells[0], (std::vector<std::string>{"", "R1_2", "R1_1", "R1_3", "r1_7"}));
  EXPECT_EQ(h.cells[1][4], "Single Instance");
  EXPECT_EQ(h.colWidth[1], 1425);
}

TEST_F(AuxTest, ClicksViewAllAndTheDeleteRefusals) {
  AuxSummaryTable* w = Open("1");
  w->ClickCell(AuxSummaryTable::kMetaSum, 1, 0);  // the name cell of R1_2
  EXPECT_EQ(w->selected(), "R1_2");
  EXPECT_EQ(t.state().auxTable.RunFilePrefix, "R1_2");
  EXPECT_EQ(w->LastSelectedLine, 1);
  EXPECT_EQ(w->EnabledButtons(),
            "cmdGraph,cmdText,cmdSumGraph,cmdDelete,cmdDelAll,cmdViewDam,cmdViewAll");
  w->ClickCell(AuxSummaryTable::kMetaSum, 2, 3);  // one value cell
  EXPECT_EQ(w->selected(), "R1_2");
  EXPECT_EQ(w->EnabledButtons(), "cmdSumGraph,cmdDelete,cmdDelAll,cmdViewDam");
  w->ClickCell(AuxSummaryTable::kMetaSum, 1, 1);  // the type cell: the same line again
  EXPECT_EQ(w->LastSelectedLine, 1);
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
  // Base names compared without letter case: r1_7 goes with R1_1 to R1_3.
  for (const char* gone : {"R/R1_1.out", "R/R1_2.DG4", "R/R1_2.D2D", "R/r1_7.out", "R/R1_1/x.txt",
                           "R/R1_1.DIS", "R/R1_3.dis", "R/r1_7.DIS"})
    EXPECT_FALSE(fs::exists(p / gone)) << gone;
  for (const char* kept : {"R/R1_1.d2c", "R.AS1", "R.OVC", "R.OUT", "R/R2_0.DIS", "R/R1_1"})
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
  WriteFile(p / "r2.lhi", "lhi\r\n");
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
  EXPECT_EQ(ed->tabFileName(1), (p / "r2.lhi").string());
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

}  // namespace
}  // namespace orvane::gui

#include "aux_summary_test.moc"
