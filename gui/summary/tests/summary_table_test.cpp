// The run table window under the offscreen platform, on a fixture project of dam runs,
// instances, summaries, decks and listings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "gui/core/startup.h"
#include "gui/platform/printing.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/testing.h"
#include "gui/plot/graph_output.h"
#include "gui/summary/summary_table_window.h"
#include "gui/summary/summary_windows.h"
#include "gui/viewer/editor.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

// A dam summary: line k + 1 holds field k; spillway n's fields n + 1 and n + 12.
std::string DamSummary(const std::string& id, bool sp1, bool sp2) {
  std::string text;
  for (int k = 0; k < 43; ++k) {
    std::string v = k == 0 ? id : id + std::to_string(k);
    if (k == 2 || k == 13) v = sp1 ? "11" : "N/A";
    if (k == 3 || k == 14) v = sp2 ? "22" : "N/A";
    if (k == 4 || k == 15) v = "N/A";
    text += v + "\r\n";
  }
  return text;
}

struct SummaryTableTest : ::testing::Test {
  SummaryTableTest() {
    fs::create_directories(bin);
    fs::create_directories(p / "Dam");
    fs::create_directories(p / "Other");
    std::string idt, ids;
    for (int i = 0; i < 20; ++i) idt += "\"Title " + std::to_string(i) + "\"\r\n";
    for (int i = 0; i < 35; ++i) ids += "\"Line " + std::to_string(i) + "\"\r\n";
    WriteFile(bin / "Summary.idt", idt);
    WriteFile(bin / "Summary.ids", ids);
    SetProgramFolder(bin);
    // Fields 0 and 5 of the dam runs; spillway lines 0 and 32.
    WriteFile(p / "SUMMARY.IDE",
              "2\r\n0\r\n5\r\n2\r\n0\r\n32\r\n\"Dam\"\r\n\"Dam_2\"\r\n\"Dam1_0\"\r\n\"Other\"\r\n");
    WriteFile(p / "Dam.DIS", DamSummary("Dam", true, false));
    WriteFile(p / "Other.DIS", DamSummary("Other", false, true));
    for (const char* f : {"Dam.OVC", "Dam.AS1", "Dam.OUT", "Dam.HCT", "Dam.BRE", "Other.OVC",
                          "Other.OUT", "Dam1.LHI", "Dam1.LSP"})
      WriteFile(p / f, std::string("text of ") + f + "\r\n");
    WriteFile(p / "Dam" / "Dam1_0.out", "spillway listing\r\n");
    WriteFile(p / "Dam" / "Dam1_0.DIS", "EAST\r\n");
    // The run manager keeps an instance's outputs in the run folder.
    fs::create_directories(p / "Dam" / "Dam_2");
    WriteFile(p / "Dam" / "Dam_2.OUT", "instance listing\r\n");
    WriteFile(p / "Dam" / "Dam_2" / "x.txt", "x");
    core::InitializeGlobals(t.state(), bin);
    t.state().ProjectDirectory = p.string();
    frame = t.testFrame;
  }
  ~SummaryTableTest() override {
    t.forms().UnloadAll();
    QApplication::processEvents();
    SetProgramFolder({});
  }
  SummaryTable* Open(const std::string& layout) {
    t.memory->SetValue("SummaryFields", "summaryOrder", layout);
    t.forms().Show("frmSummaryTable");
    return t.forms().Get<SummaryTable>("frmSummaryTable");
  }
  // Clicks the name cell of an entry's line in the grid in sight.
  void ClickName(SummaryTable* w, const std::string& name) {
    const auto& g = w->model(w->gridInSight());
    const bool byCol = t.state().SummaryOrder == "1";
    const auto line = summary::LineOf(g, byCol, 1, name);
    ASSERT_TRUE(line) << name;
    byCol ? w->ClickCell(w->gridInSight(), *line, 0) : w->ClickCell(w->gridInSight(), 0, *line);
  }

  // A mouse click on the name cell of an entry's line in the dam grid, read in the layout byCol.
  void MouseClickName(SummaryTable* w, const std::string& name, bool byCol) {
    QTableView* v = w->view(SummaryTable::kDamSum);
    const auto line = summary::LineOf(w->model(SummaryTable::kDamSum), byCol, 1, name);
    ASSERT_TRUE(line) << name;
    const QModelIndex cell = byCol ? v->model()->index(*line, 0) : v->model()->index(0, *line);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(cell).center());
  }

  TempDir dir{"summary_table"};
  fs::path bin = dir / "bin";
  fs::path p = dir / "P";
  TestPlatform t;
  QMainWindow* frame;
};

TEST_F(SummaryTableTest, LoadStateAndWholeLineSelectionByColumn) {
  SummaryTable* w = Open("1");
  EXPECT_EQ(w->gridInSight(), SummaryTable::kDamSum);
  EXPECT_TRUE(w->view(SummaryTable::kDamSum)->isVisibleTo(w));
  EXPECT_FALSE(w->view(SummaryTable::kSumTable)->isVisibleTo(w));
  EXPECT_EQ(w->header()->text().toStdString(), "Summary Table - Dams");
  EXPECT_EQ(w->EnabledButtons(), "cmdSumGraph,cmdDelAll");
  EXPECT_TRUE(t.state().ScreenOpen[2]);
  const auto& g = w->model(SummaryTable::kDamSum);
  ASSERT_EQ(g.rows, 3);
  EXPECT_EQ(g.cells[1][0], "Dam");
  EXPECT_EQ(g.cells[2][0], "Other");
  EXPECT_EQ(g.cells[1][2], "Dam5");

  ClickName(w, "Dam");
  EXPECT_EQ(t.state().SelectedEntry, "Dam");
  EXPECT_EQ(w->opened().line(), 1);
  // Spillway 1 has results and a deck; spillway 2 none.
  EXPECT_EQ(w->EnabledButtons(),
            "cmdGraph,cmdText,cmdSumGraph,cmdDelete,cmdDelAll,cmdViewAll,cmdView1");
  // Refusals: one data cell, two lines; the selection stays, but no command acts on it while
  // its line is not drawn (Delete neither).
  w->ClickCell(SummaryTable::kDamSum, 2, 1);
  EXPECT_EQ(t.state().SelectedEntry, "Dam");
  EXPECT_EQ(w->EnabledButtons(), "cmdSumGraph,cmdDelAll");
  w->SelectRange(SummaryTable::kDamSum, {1, 1, 2, 2});
  EXPECT_EQ(w->EnabledButtons(), "cmdSumGraph,cmdDelAll");
  // Other's spillway 2 has results but no deck: in layout "1" its button stays off and
  // nothing is written.
  ClickName(w, "Other");
  EXPECT_FALSE(w->button("cmdView2")->isEnabled());
  EXPECT_FALSE(fs::exists(p / "Other" / "Other2_0.DIS"));
}

TEST_F(SummaryTableTest, ByRowASpillwayWithoutADeckGetsItsRecord) {
  SummaryTable* w = Open("2");
  const auto& g = w->model(SummaryTable::kDamSum);
  ASSERT_EQ(g.cols, 3);
  EXPECT_EQ(g.cells[0][2], "Other");
  ClickName(w, "Other");
  EXPECT_EQ(t.state().SelectedEntry, "Other");
  EXPECT_EQ(w->opened().line(), 2);
  EXPECT_TRUE(w->button("cmdView2")->isEnabled());
  EXPECT_FALSE(w->button("cmdView1")->isEnabled());
  const auto record = ReadLines(p / "Other" / "Other2_0.DIS");
  ASSERT_EQ(record.size(), 31u);
  EXPECT_EQ(record[1], "22");  // line 13 + n of the dam summary
  EXPECT_EQ(record[3], "22");  // line 2 + n
  EXPECT_EQ(ReadFile(p / "Other" / "Other2_0.OUT"), ReadFile(p / "Other.OUT"));
  EXPECT_TRUE(t.messages.shown.empty());
}

// A dam summary cut inside the peak of a spillway without a deck (line 15 for spillway 2, "22"
// cut to "2"): the click that would write its substitute record names the summary's damaged
// line, and the record holds no part of the peak.
TEST_F(SummaryTableTest, ARecordFromADamSummaryCutShortIsRefusedAndNamed) {
  const std::string whole = DamSummary("Other", false, true);
  std::size_t at = 0;
  for (int k = 0; k < 14; ++k) at = whole.find("\r\n", at) + 2;
  WriteFile(p / "Other.DIS", whole.substr(0, at + 1));
  SummaryTable* w = Open("2");
  MouseClickName(w, "Other", false);
  // Told once, though it stops the records of spillways 2 and 3 (whose fields the cut file
  // lacks).
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text,
            "Summary File not read whole:\r\nOther.DIS Damaged at Line 15");
  EXPECT_EQ(t.messages.shown[0].title, "Error Message");
  EXPECT_TRUE(ReadLines(p / "Other" / "Other2_0.DIS").empty());
}

// A dam summary cut inside line 6 (field 5, "Dam5" cut to "Da"): the dam grid shows "not read"
// there, never the part "Da", and the lines before it whole; the summary is named in one
// message that stands over the run table, once it is shown (not over the window it came from).
TEST_F(SummaryTableTest, ADamSummaryCutShortShowsNotReadAndIsNamedOverTheTable) {
  const std::string whole = DamSummary("Dam", true, false);
  std::size_t at = 0;
  for (int k = 0; k < 5; ++k) at = whole.find("\r\n", at) + 2;
  WriteFile(p / "Dam.DIS", whole.substr(0, at + 2));
  frame->show();
  std::vector<bool> overTable;  // the run table in sight at each message
  t.ui().SetMessageHook([&](QMessageBox& box) {
    t.messages.shown.push_back(MessageScript::Read(box));
    QWidget* w = t.forms().Find("frmSummaryTable");
    overTable.push_back(w && w->isVisible() &&
                        t.testArea->activeSubWindow() == t.forms().SubWindow("frmSummaryTable"));
    return deck::MsgResult::Ok;
  });
  for (const char* layout : {"1", "2"}) {
    SCOPED_TRACE(layout);
    t.messages.shown.clear();
    overTable.clear();
    SummaryTable* w = Open(layout);
    QApplication::processEvents();
    const summary::GridModel& g = w->model(SummaryTable::kDamSum);
    const bool byCol = std::string(layout) == "1";
    const auto line = summary::LineOf(g, byCol, 1, "Dam");
    ASSERT_TRUE(line);
    // Fields 0 and 5 of the run: its name line, then the cut value.
    EXPECT_EQ(byCol ? g.Cell(*line, 1) : g.Cell(1, *line), "Dam");
    EXPECT_EQ(byCol ? g.Cell(*line, 2) : g.Cell(2, *line), "not read");
    ASSERT_EQ(t.messages.shown.size(), 1u);
    // The entry Dam_2 has neither summary of its run (Da): its blank values are said too.
    EXPECT_EQ(t.messages.shown[0].text,
              "Summary File not read whole:\r\nDam.DIS Damaged at Line 6\r\nDa.DIS not found");
    EXPECT_EQ(t.messages.shown[0].title, "Error Message");
    EXPECT_EQ(overTable, std::vector<bool>{true});
    t.forms().Unload("frmSummaryTable");
    QApplication::processEvents();
  }
  t.messages.Install(t.ui());
}

TEST_F(SummaryTableTest, OutputsOfTheSelectedEntry) {
  SummaryTable* w = Open("1");
  t.forms().Show("frmEditor");
  auto* ed = t.forms().Get<Editor>("frmEditor");
  ClickName(w, "Dam");
  EXPECT_EQ(ed->tabFileName(3), (p / "Dam.OUT").string());
  EXPECT_EQ(ed->tabFileName(4), (p / "Dam.HCT").string());
  EXPECT_EQ(ed->tabFileName(5), (p / "Dam.BRE").string());
  EXPECT_EQ(ed->currentTab(), 3);
  // An instance: its listing in the run folder and the sampler files of its spillway.
  t.state().SelectedEntry = "Dam1_0";
  w->GetFileToOpen();
  EXPECT_EQ(ed->tabFileName(0), (p / "Dam" / "Dam1_0.out").string());
  EXPECT_EQ(ed->tabFileName(1), (p / "Dam1.LHI").string());
  EXPECT_EQ(ed->tabFileName(2), (p / "Dam1.LSP").string());
  // Viewer closed: nothing opens.
  t.forms().Unload("frmEditor");
  QApplication::processEvents();
  EXPECT_FALSE(t.state().ScreenOpen[4]);
  w->GetFileToOpen();
}

TEST_F(SummaryTableTest, ModifyTableForAReRunAndAFirstEntry) {
  SummaryTable* w = Open("1");
  t.state().SummaryEntryValues[3][5] = "new value";
  w->ModifyTable(3);  // Other, re-run
  EXPECT_EQ(w->model(SummaryTable::kDamSum).cells[2][2], "new value");
  EXPECT_EQ(t.state().SelectedEntry, "Other");
  EXPECT_TRUE(w->button("cmdText")->isEnabled());
  // A build reaches the window through the form registry.
  auto* refresh = dynamic_cast<core::SummaryTableRefresh*>(t.forms().Find("frmSummaryTable"));
  ASSERT_NE(refresh, nullptr);
  refresh->ModifyTable(0);
  EXPECT_EQ(t.state().SelectedEntry, "Dam");
  // A plain redisplay: the entry whose outputs are open stays selected.
  refresh->Redisplay();
  EXPECT_EQ(t.state().SelectedEntry, "Dam");
  EXPECT_TRUE(w->button("cmdText")->isEnabled());

  // A project whose first run was just built.
  fs::remove(p / "SUMMARY.IDE");
  w->ViewDam();
  QApplication::processEvents();
  w = t.forms().Get<SummaryTable>("frmSummaryTable");
  EXPECT_EQ(t.state().SummaryEntryCount, 0);
  EXPECT_EQ(w->EnabledButtons(), "cmdDelAll");
  core::SummaryValues v;
  v.fill("N/A");
  v[0] = "First";
  t.state().SummaryEntryNames = {"First"};
  t.state().SummaryEntryValues = {v};
  t.state().SummaryEntryCount = 1;
  w->ModifyTable(0);
  const auto& g = w->model(SummaryTable::kDamSum);
  ASSERT_EQ(g.rows, 2);
  EXPECT_EQ(g.cells[1][0], "First");
  EXPECT_EQ(t.state().SelectedEntry, "First");
}

TEST_F(SummaryTableTest, ExportThenDeleteRemovesTheSelectedGroupOnly) {
  SummaryTable* w = Open("1");
  ClickName(w, "Dam");
  const fs::path out = dir / "export.txt";
  t.files->Answer(out.string());
  w->Export();
  EXPECT_EQ(ReadFile(out), "\tTitle 0\tTitle 5\r\nDam\tDam\tDam5\r\nOther\tOther\tOther5\r\n");
  // No: nothing changes.
  t.messages.answers.push_back(deck::MsgResult::No);
  w->Delete();
  EXPECT_EQ(t.state().SummaryEntryCount, 4);
  EXPECT_TRUE(fs::exists(p / "Dam.OUT"));
  t.messages.answers.push_back(deck::MsgResult::Yes);
  w->Delete();
  EXPECT_EQ(t.messages.shown.back().text,
            "Do you really want to delete the selected entry and all the corresponding files?");
  EXPECT_EQ(t.state().SummaryEntryNames, (std::vector<std::string>{"Dam1_0", "Other"}));
  // Dam's outputs and the files of its run folder; Dam_2's own folder emptied.
  for (const char* gone :
       {"Dam.OUT", "Dam.HCT", "Dam.BRE", "Dam/Dam_2.OUT", "Dam/Dam_2/x.txt", "Dam/Dam1_0.out"})
    EXPECT_FALSE(fs::exists(p / gone)) << gone;
  for (const char* kept : {"Dam.OVC", "Dam.AS1", "Other.OUT", "Other.OVC", "Dam1.LHI"})
    EXPECT_TRUE(fs::exists(p / kept)) << kept;
  EXPECT_EQ(ReadFile(p / "SUMMARY.IDE"),
            "2\r\n0\r\n5\r\n2\r\n0\r\n32\r\n\"Dam1_0\"\r\n\"Other\"\r\n");
  EXPECT_EQ(w->model(SummaryTable::kDamSum).rows, 2);
  EXPECT_EQ(t.state().SelectedEntry, "");
  EXPECT_FALSE(w->button("cmdText")->isEnabled());
}

TEST_F(SummaryTableTest, DeleteEmptiesTheViewerOfTheDeletedRun) {
  SummaryTable* w = Open("1");
  t.forms().Show("frmEditor");
  auto* ed = t.forms().Get<Editor>("frmEditor");
  ClickName(w, "Dam");
  ASSERT_EQ(ed->tabFileName(3), (p / "Dam.OUT").string());
  ASSERT_TRUE(ed->box(3)->toPlainText().startsWith("text of Dam.OUT"));
  t.messages.answers.push_back(deck::MsgResult::Yes);
  w->Delete();
  ASSERT_FALSE(fs::exists(p / "Dam.OUT"));
  // The viewer no longer shows the deleted run: its tabs are empty, the caption names no file.
  for (int tab : {3, 4, 5}) {
    EXPECT_TRUE(ed->tabFileName(tab).empty()) << tab;
    EXPECT_TRUE(ed->tabText(tab).empty()) << tab;
  }
  EXPECT_TRUE(ed->box(ed->currentTab())->toPlainText().isEmpty());
  EXPECT_EQ(ed->windowTitle().toStdString(), "Text Editor: Untitled");

  // Deleting another run leaves the files of a run that stays.
  ClickName(w, "Other");
  ASSERT_EQ(ed->tabFileName(3), (p / "Other.OUT").string());
  ed->OpenFile((p / "Dam1.LHI").string(), 1);  // a sampler input that stays on disk
  t.messages.answers.push_back(deck::MsgResult::Yes);
  w->Delete();
  EXPECT_TRUE(ed->tabFileName(3).empty());
  EXPECT_EQ(ed->tabFileName(1), (p / "Dam1.LHI").string());
  EXPECT_EQ(ed->tabText(1), "text of Dam1.LHI\r\n");
}

TEST_F(SummaryTableTest, DeleteAllKeepsTheDecksAndEmptiesTheViewer) {
  SummaryTable* w = Open("2");
  t.forms().Show("frmEditor");
  auto* ed = t.forms().Get<Editor>("frmEditor");
  ClickName(w, "Dam");
  ASSERT_FALSE(ed->tabFileName(3).empty());
  t.messages.answers.push_back(deck::MsgResult::Yes);
  w->DeleteAll();
  EXPECT_EQ(t.state().SummaryEntryCount, 0);
  for (int tab = 0; tab < 6; ++tab) EXPECT_TRUE(ed->tabFileName(tab).empty());
  EXPECT_EQ(ed->windowTitle().toStdString(), "Text Editor: Untitled");
  EXPECT_EQ(ReadFile(p / "SUMMARY.IDE"), "2\r\n0\r\n5\r\n2\r\n0\r\n32\r\n");
  for (const char* kept : {"Dam.OVC", "Dam.AS1", "Other.OVC"}) EXPECT_TRUE(fs::exists(p / kept));
  for (const char* gone : {"Dam.OUT", "Other.OUT", "Dam/Dam1_0.out"})
    EXPECT_FALSE(fs::exists(p / gone)) << gone;
  EXPECT_FALSE(t.state().GroupViewShown);
  // Nothing left: no question.
  const size_t shown = t.messages.shown.size();
  w->DeleteAll();
  EXPECT_EQ(t.messages.shown.size(), shown);
}

TEST_F(SummaryTableTest, ViewAllAndPrint) {
  SummaryTable* w = Open("1");
  ClickName(w, "Dam");
  w->ViewAll();
  EXPECT_EQ(w->gridInSight(), SummaryTable::kSumTable);
  EXPECT_EQ(w->header()->text().toStdString(), "Summary Table - One Run - All Instances");
  EXPECT_FALSE(w->button("cmdDelete")->isEnabled());
  EXPECT_FALSE(w->button("cmdViewAll")->isEnabled());
  // The dam runs and their spillway lines 0 and 32 (fields of table 1).
  const auto& g = w->model(SummaryTable::kSumTable);
  EXPECT_EQ(g.cells[0][1], "Line 0");

  const fs::path pdf = dir / "table.pdf";
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setPageOrientation(QPageLayout::Portrait);
  EXPECT_EQ(w->PrintOnto(printer), 1);
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_TRUE(t.messages.shown.empty());
}

// The lines of a grid: its rows in layout "1" (byCol), else its columns.
std::vector<std::vector<std::string>> EntryLines(const summary::GridModel& g, bool byCol) {
  std::vector<std::vector<std::string>> lines(byCol ? g.rows : g.cols);
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c) lines[byCol ? r : c].push_back(g.Cell(r, c));
  return lines;
}

// The left and right ends of the dark pixels in a band of a page, or {-1, -1}.
std::pair<int, int> InkColumns(const QImage& page, int x1, int x2, int y1, int y2) {
  int left = -1, right = -1;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x)
      if (qGray(page.pixel(x, y)) < 128) {
        if (left < 0 || x < left) left = x;
        right = std::max(right, x);
      }
  return {left, right};
}

// The print of the run table, as the printer gets it: Arial 8 pt at its printed size. On a
// Letter page (C = 4) the table is 90 units across 8.5 in, 6.8 pt a unit, 150 / 72 pixels a
// point. In Arial's advance widths "Aux. Spillway 1 Crest Elevation (ft)" is 15.338 em, 122.7 pt
// or 18.0 units: more than the 14 a header cell fits, so it splits after "Crest" (9.447 em,
// 75.6 pt) with "Elevation (ft)" (5.613 em, 44.9 pt) on line 2, each centred in the cell.
TEST_F(SummaryTableTest, PrintsTheTitlesInArialEightPoint) {
  std::string idt;
  for (int i = 0; i < 20; ++i)
    idt += "\"" +
           (i == 5 ? std::string("Aux. Spillway 1 Crest Elevation (ft)")
                   : "Title " + std::to_string(i)) +
           "\"\r\n";
  WriteFile(bin / "Summary.idt", idt);
  core::InitializeGlobals(t.state(), bin);
  SummaryTable* w = Open("1");
  const summary::SummaryPrintTable table = w->PrintedTable();
  ASSERT_EQ(table.titles.at(1), "Aux. Spillway 1 Crest Elevation (ft)");
  const double W = 8.5 * 1440, H = 11 * 1440;
  const summary::SummaryPrintPlan plan = summary::PlanSummaryPrint(table, W, H);
  ASSERT_EQ(plan.pages.size(), 1u);
  const QImage page = DrawSummaryPage(table, plan, plan.pages[0], W, H);
  ASSERT_EQ(page.width(), 1275);
  const double perUnit = 1275.0 / 90, perPoint = 150.0 / 72;
  // Column 1 spans x 27 to 42; its lines stand at y 0.8 and 2.5 (table units from -10).
  const double cellLeft = (27 + 10) * perUnit, cellRight = (42 + 10) * perUnit;
  const int x1 = static_cast<int>(cellLeft) + 3, x2 = static_cast<int>(cellRight) - 2;
  const int lineHeight = static_cast<int>(8 * 1.15 * perPoint);
  struct Line {
    double top, advancePt;
  };
  for (const Line& line : {Line{0.8, 75.6}, Line{2.5, 44.9}}) {
    SCOPED_TRACE(line.advancePt);
    const int top = static_cast<int>((line.top + 10) * perUnit);
    const auto [left, right] = InkColumns(page, x1, x2, top, top + lineHeight);
    ASSERT_GE(left, 0);
    const double ink = right - left + 1, advance = line.advancePt * perPoint;
    // The ink is the advance within the side bearings and the whole-pixel rounding of the
    // hinted advances: 3 %, where 9 pt or 7 pt would be 12 % off.
    EXPECT_NEAR(ink, advance, 0.03 * advance);
    EXPECT_NEAR((left + right + 1) / 2.0, (cellLeft + cellRight) / 2, 3);
  }
  // Nothing below line 2 before the header's rule.
  const int below = static_cast<int>((2.5 + 10) * perUnit) + lineHeight + 1;
  EXPECT_EQ(InkColumns(page, x1, x2, below, static_cast<int>((5 + 10) * perUnit) - 2).first, -1);
}

// The kind of each pixel row of a band: 'r' a rule (dark almost across), 't' text, ' ' blank.
std::string RowKinds(const QImage& page, int x1, int x2, int y1, int y2) {
  std::string kinds;
  for (int y = y1; y < y2; ++y) {
    int dark = 0;
    for (int x = x1; x < x2; ++x) dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    kinds += dark > (x2 - x1) * 9 / 10 ? 'r' : dark > 0 ? 't' : ' ';
  }
  return kinds;
}

// The run table printed by row (layout "2") on Letter: the longest title, measured in the
// printer's Arial 8 pt, ends before the rule of its column and its value starts after it (it
// overprinted the value in a column of 36 units), and its descenders keep off the row's rule.
// File > Print asks for no page range (every page is printed), and the printer paints from its
// printable area again afterwards, for the graphs printed next.
TEST_F(SummaryTableTest, PrintedLabelsEndBeforeTheirValues) {
  const std::string longest = "Maximum Unit Discharge, Face or Breach (cfs/ft)";
  std::string idt;
  for (int i = 0; i < 20; ++i)
    idt += "\"" + (i == 5 ? longest : "Title " + std::to_string(i)) + "\"\r\n";
  WriteFile(bin / "Summary.idt", idt);
  core::InitializeGlobals(t.state(), bin);
  SummaryTable* w = Open("2");
  const summary::SummaryPrintTable table = w->PrintedTable();
  ASSERT_FALSE(table.byColumn);
  const auto at = std::find(table.titles.begin(), table.titles.end(), longest);
  ASSERT_NE(at, table.titles.end());
  const int row = static_cast<int>(at - table.titles.begin()) + (table.group ? 1 : 0);
  const double W = 8.5 * 1440, H = 11 * 1440;
  const summary::SummaryPrintPlan plan = PlanPrintedSummary(table, W, H);
  ASSERT_FALSE(plan.pages.empty());
  const QImage page = DrawSummaryPage(table, plan, plan.pages[0], W, H);
  const double perUnit = page.width() / (plan.scaleWidth + 20);
  auto px = [&](double units) { return static_cast<int>(std::lround((units + 10) * perUnit)); };
  const double top = plan.headerHeight + plan.rowHeight * row;
  const int y1 = px(top) + 3, y2 = px(top + plan.rowHeight) - 3;
  const int rule = px(plan.labelWidth);
  const auto [labelLeft, labelRight] = InkColumns(page, px(0) + 3, rule - 2, y1, y2);
  ASSERT_GE(labelLeft, 0);
  EXPECT_LT(labelRight, rule - 3);
  EXPECT_GT(labelRight, px(36));  // whole, wider than the usual column
  const auto [valueLeft, valueRight] =
      InkColumns(page, rule + 2, px(plan.labelWidth + summary::kPrintCellWidth) - 2, y1, y2);
  ASSERT_GE(valueLeft, 0);
  EXPECT_GT(valueLeft, rule + 3);
  // Below the label's lowest ink a blank pixel row before the rule under the row.
  const std::string kinds =
      RowKinds(page, px(0) + 3, rule - 3, px(top) + 3, px(top + plan.rowHeight) + 3);
  const size_t ruleRow = kinds.find('r');
  ASSERT_NE(ruleRow, std::string::npos) << kinds;
  const size_t lastInk = kinds.find_last_of('t', ruleRow);
  ASSERT_NE(lastInk, std::string::npos) << kinds;
  EXPECT_GT(ruleRow, lastInk + 1) << kinds;

  // File > Print: the dialog offers no page range; the table goes to the PDF file.
  const fs::path pdf = dir / "labels.pdf";
  QPrinter& printer = plot::CurrentPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  bool asked = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    asked = true;
    EXPECT_FALSE(d->testOption(QAbstractPrintDialog::PrintPageRange));
    for (QRadioButton* r : d->findChildren<QRadioButton*>()) {
      if (r->text().startsWith("Pages")) {
        EXPECT_TRUE(r->isHidden()) << r->text().toStdString();
      }
    }
    d->accept();
  });
  w->findChild<QAction*>("mnuPrint")->trigger();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_TRUE(t.messages.shown.empty());
  EXPECT_FALSE(printer.fullPage());
  EXPECT_GE(printer.pageRect(QPrinter::Millimeter).left(), kPrinterBorderMm - 0.01);
}

// View All of a run without spillway instances in its folder (Other) lists every collected
// entry of the run with its own spillway summary under the titles of the spillway table's
// choice (lines 1 and 33 for fields 0 and 32), never the run-list values; "N/A" for an entry
// without one. Clicked, shown, exported and printed as the user does, in both layouts.
TEST_F(SummaryTableTest, ViewAllShowsEachEntrysOwnSpillwaySummary) {
  // Other has a spillway summary of its own (project/Other/Other.DIS); Dam has none.
  std::string own;
  for (int k = 1; k <= 35; ++k)
    own += (k == 1 ? "WEST" : k == 33 ? "12.5" : "o" + std::to_string(k)) + "\r\n";
  WriteFile(p / "Other" / "Other.DIS", own);
  // Other's spillway 2 has a deck: no summary record is written into its folder.
  WriteFile(p / "Other.AS2", "deck\r\n");
  for (const char* layout : {"1", "2"}) {
    SCOPED_TRACE(layout);
    SummaryTable* w = Open(layout);
    const bool byCol = std::string(layout) == "1";
    MouseClickName(w, "Other", byCol);
    ASSERT_EQ(t.state().SelectedEntry, "Other");
    QTest::mouseClick(w->button("cmdViewAll"), Qt::LeftButton);
    ASSERT_EQ(w->gridInSight(), SummaryTable::kSumTable);
    // The entries without "_" (Dam and Other) under the titles of spillway fields 0 and 32.
    using Lines = std::vector<std::vector<std::string>>;
    const Lines expected{
        {"", "Line 0", "Line 32"}, {"Dam", "N/A", "N/A"}, {"Other", "WEST", "12.5"}};
    EXPECT_EQ(EntryLines(w->model(SummaryTable::kSumTable), byCol), expected);
    const fs::path out = dir / (std::string("all") + layout + ".txt");
    t.files->Answer(out.string());
    QAction* exportCmd = w->findChild<QAction*>("mnuExport");
    ASSERT_NE(exportCmd, nullptr);
    exportCmd->trigger();
    EXPECT_EQ(ReadFile(out), byCol ? "\tLine 0\tLine 32\r\nDam\tN/A\tN/A\r\nOther\tWEST\t12.5\r\n"
                                   : "\tDam\tOther\r\nLine 0\tN/A\tWEST\r\nLine 32\tN/A\t12.5\r\n");
    // The print draws the same values.
    const summary::SummaryPrintTable printed = w->PrintedTable();
    EXPECT_EQ(printed.rowValues,
              (std::vector<std::vector<std::string>>{{"N/A", "N/A"}, {"WEST", "12.5"}}));
    w->Exit();
    QApplication::processEvents();
  }
}

// View All of a dam run whose folder holds its spillway instances (Dam1_0, the record of
// spillway 1, and the sampled Dam1_1, Dam1_2 and Dam1_10) lists those instances in number
// order, each with the lines of its own summary: they differ from one instance to the next.
// A short summary leaves its missing lines blank, as in the spillway table. Clicked, shown and
// exported as the user does, in both layouts; a summary that cannot be read is said.
TEST_F(SummaryTableTest, ViewAllListsTheSampledSpillwayInstancesOfTheRun) {
  auto summaryOf = [](const std::string& name, const std::string& eroded) {
    std::string text;
    for (int k = 1; k <= 35; ++k)
      text += (k == 1 ? name : k == 33 ? eroded : "x" + std::to_string(k)) + "\r\n";
    return text;
  };
  WriteFile(p / "Dam" / "Dam1_2.DIS", summaryOf("SAMPLE 2", "40.25"));
  WriteFile(p / "Dam" / "Dam1_10.dis", summaryOf("SAMPLE 10", "7.5"));
  WriteFile(p / "Dam" / "Dam1_1.DIS", summaryOf("SAMPLE 1", "12"));
  // Not instances of Dam's spillways: another run's and a listing.
  WriteFile(p / "Dam" / "Dame1_3.DIS", summaryOf("OTHER RUN", "99"));
  WriteFile(p / "Dam" / "Dam1_4.OUT", "listing\r\n");
  using Lines = std::vector<std::vector<std::string>>;
  const Lines expected{{"", "Line 0", "Line 32"},
                       {"Dam1_0", "EAST", "not read"},
                       {"Dam1_1", "SAMPLE 1", "12"},
                       {"Dam1_2", "SAMPLE 2", "40.25"},
                       {"Dam1_10", "SAMPLE 10", "7.5"}};
  for (const char* layout : {"1", "2"}) {
    SCOPED_TRACE(layout);
    SummaryTable* w = Open(layout);
    const bool byCol = std::string(layout) == "1";
    ClickName(w, "Dam");
    ASSERT_EQ(t.state().SelectedEntry, "Dam");
    QTest::mouseClick(w->button("cmdViewAll"), Qt::LeftButton);
    ASSERT_EQ(w->gridInSight(), SummaryTable::kSumTable);
    EXPECT_EQ(EntryLines(w->model(SummaryTable::kSumTable), byCol), expected);
    const fs::path out = dir / (std::string("sampled") + layout + ".txt");
    t.files->Answer(out.string());
    w->findChild<QAction*>("mnuExport")->trigger();
    EXPECT_EQ(ReadFile(out),
              byCol ? "\tLine 0\tLine 32\r\nDam1_0\tEAST\tnot read\r\nDam1_1\tSAMPLE 1\t12\r\n"
                      "Dam1_2\tSAMPLE 2\t40.25\r\nDam1_10\tSAMPLE 10\t7.5\r\n"
                    : "\tDam1_0\tDam1_1\tDam1_2\tDam1_10\r\n"
                      "Line 0\tEAST\tSAMPLE 1\tSAMPLE 2\tSAMPLE 10\r\n"
                      "Line 32\tnot read\t12\t40.25\t7.5\r\n");
    // An instance picked in the list is the entry whose outputs the commands open.
    ClickName(w, "Dam1_2");
    EXPECT_EQ(t.state().SelectedEntry, "Dam1_2");
    EXPECT_TRUE(t.messages.shown.empty());
    w->Exit();
    QApplication::processEvents();
  }
  // A summary that cannot be read (only an ordinary user lacks the right to read it) ends the
  // list there and is said.
  if (geteuid() != 0) {
    fs::permissions(p / "Dam" / "Dam1_2.DIS", fs::perms::none);
    SummaryTable* w = Open("1");
    ClickName(w, "Dam");
    QTest::mouseClick(w->button("cmdViewAll"), Qt::LeftButton);
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].text, "Unable to load Summary File");
    const summary::GridModel& g = w->model(SummaryTable::kSumTable);
    ASSERT_EQ(g.rows, 3);
    EXPECT_EQ(g.Cell(2, 0), "Dam1_1");
  }
}

TEST_F(SummaryTableTest, ExitRunsOnceAndBringsBackTheHome) {
  SummaryTable* w = Open("1");
  w->Exit();
  w->Exit();
  QApplication::processEvents();
  EXPECT_FALSE(t.forms().IsLoaded("frmSummaryTable"));
  EXPECT_FALSE(t.state().ScreenOpen[2]);
  EXPECT_TRUE(t.forms().IsVisible("frmOrvane"));
}

// The layout chosen in the field dialog without a change of fields leaves the grid as it is
// drawn; a click on a name cell still selects the entry under the mouse, in either direction.
TEST_F(SummaryTableTest, AClickPicksTheEntryUnderTheMouseAfterALayoutChange) {
  for (const char* layout : {"2", "1"}) {
    SCOPED_TRACE(layout);
    SummaryTable* w = Open(layout);
    const bool byCol = std::string(layout) == "1";
    auto* d = t.forms().Get<SummaryFields>("frmSummaryFields");
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(byCol ? d->rowOption() : d->columnOption(), Qt::LeftButton);
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(t.state().SummaryOrder, layout);
    for (const char* name : {"Other", "Dam"}) {
      MouseClickName(w, name, byCol);  // in the layout the grid is drawn in
      EXPECT_EQ(t.state().SelectedEntry, name);
      EXPECT_TRUE(w->button("cmdText")->isEnabled()) << name;
    }
    t.forms().Unload("frmSummaryTable");
    QApplication::processEvents();
  }
}

// A typed letter is no click: the selected entry stays (the grid's names start with other
// letters), and so do the commands; the arrow keys still move to the next entry.
TEST_F(SummaryTableTest, ATypedLetterLeavesTheSelectedEntry) {
  for (const char* layout : {"1", "2"}) {
    SCOPED_TRACE(layout);
    SummaryTable* w = Open(layout);
    const bool byCol = std::string(layout) == "1";
    MouseClickName(w, "Other", byCol);
    ASSERT_EQ(t.state().SelectedEntry, "Other");
    QTableView* v = w->view(SummaryTable::kDamSum);
    for (Qt::Key key : {Qt::Key_D, Qt::Key_O, Qt::Key_T}) QTest::keyClick(v, key);
    EXPECT_EQ(t.state().SelectedEntry, "Other");
    EXPECT_TRUE(w->button("cmdText")->isEnabled());
    QTest::keyClick(v, byCol ? Qt::Key_Up : Qt::Key_Left);
    EXPECT_EQ(t.state().SelectedEntry, "Dam");
    t.forms().Unload("frmSummaryTable");
    QApplication::processEvents();
  }
}

// A click beside the cells (past the last line or column) leaves the entry selected and drawn
// so: Delete, still on, deletes the entry the grid shows selected, never one no longer drawn.
TEST_F(SummaryTableTest, AClickBesideTheCellsKeepsTheSelectionDrawn) {
  for (const char* layout : {"1", "2"}) {
    SCOPED_TRACE(layout);
    SummaryTable* w = Open(layout);
    MouseClickName(w, "Other", std::string(layout) == "1");
    ASSERT_EQ(t.state().SelectedEntry, "Other");
    QTableView* v = w->view(SummaryTable::kDamSum);
    const QModelIndexList drawn = v->selectionModel()->selectedIndexes();
    ASSERT_FALSE(drawn.isEmpty());
    const QPoint beside(v->viewport()->width() - 2, v->viewport()->height() - 2);
    ASSERT_FALSE(v->indexAt(beside).isValid());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, beside);
    EXPECT_EQ(v->selectionModel()->selectedIndexes(), drawn);
    EXPECT_EQ(t.state().SelectedEntry, "Other");
    EXPECT_TRUE(w->button("cmdDelete")->isEnabled());
    t.forms().Unload("frmSummaryTable");
    QApplication::processEvents();
  }
}

// A Delete pressed with the keys gives them to the table as the button goes grey, not to the
// next button, Delete All: two presses of Space after a Delete deleted every run.
TEST_F(SummaryTableTest, AfterADeleteTheKeysAreOnTheTableNotOnDeleteAll) {
  SummaryTable* w = Open("1");
  frame->show();
  QApplication::setActiveWindow(frame);
  QApplication::processEvents();
  ClickName(w, "Dam");
  QPushButton* del = w->button("cmdDelete");
  ASSERT_TRUE(del->isEnabled());
  del->setFocus(Qt::TabFocusReason);
  t.messages.answers.push_back(deck::MsgResult::Yes);
  QTest::keyClick(del, Qt::Key_Space);
  QApplication::processEvents();
  ASSERT_FALSE(fs::exists(p / "Dam.OUT"));
  ASSERT_FALSE(del->isEnabled());
  EXPECT_NE(QApplication::focusWidget(), w->button("cmdDelAll"));
  EXPECT_EQ(QApplication::focusWidget(), w->view(w->gridInSight()));
  // Space now goes to the table: no question is asked.
  const std::size_t asked = t.messages.shown.size();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(t.messages.shown.size(), asked);
  EXPECT_TRUE(fs::exists(p / "Other.OUT"));
}

// Delete and Delete All of runs whose files cannot go keep their entries and lines, and say once
// which runs stayed, naming each with its summary; what can go goes. Here Dam's run folder is
// reached through a link, which the clean-up never follows (as with a folder it cannot write;
// root too): Dam_2's summary stays in it, and so does the summary of Dam's spillway instance
// Dam1_0, which keeps Dam that leads to it.
TEST_F(SummaryTableTest, RunsWhoseFilesCannotGoStayInTheTable) {
  enum class Command { Delete, DeleteAll, DeleteAllOfTheInstances };
  WriteFile(p / "Dam" / "Dam_2.DIS", "instance summary\r\n");
  fs::rename(p / "Dam", dir / "DamFiles");
  fs::create_directory_symlink(dir / "DamFiles", p / "Dam");
  const std::string list = ReadFile(p / "SUMMARY.IDE");
  for (const Command command :
       {Command::Delete, Command::DeleteAll, Command::DeleteAllOfTheInstances}) {
    SCOPED_TRACE(static_cast<int>(command));
    WriteFile(p / "SUMMARY.IDE", list);
    WriteFile(p / "Dam.DIS", DamSummary("Dam", true, false));
    WriteFile(p / "Dam.OUT", "text of Dam.OUT\r\n");
    SummaryTable* w = Open("1");
    ClickName(w, "Dam");
    if (command == Command::DeleteAllOfTheInstances) w->ViewAll();
    const size_t shown = t.messages.shown.size();
    t.messages.answers.push_back(deck::MsgResult::Yes);
    command == Command::Delete ? w->Delete() : w->DeleteAll();
    // The question, then one message naming both runs kept with their summaries.
    ASSERT_EQ(t.messages.shown.size(), shown + 2);
    const std::string told = t.messages.shown.back().text;
    EXPECT_NE(told.find("Dam: " + (p / "Dam" / "Dam1_0.DIS").string()), std::string::npos) << told;
    EXPECT_NE(told.find("Dam_2: " + (p / "Dam" / "Dam_2.DIS").string()), std::string::npos) << told;
    // The clean-up went on: Dam's own outputs, and with Delete All Other's, are gone.
    EXPECT_FALSE(fs::exists(p / "Dam.OUT"));
    EXPECT_EQ(fs::exists(p / "Other.OUT"), command == Command::Delete);
    const std::vector<std::string> entries =
        command == Command::Delete ? std::vector<std::string>{"Dam", "Dam_2", "Dam1_0", "Other"}
                                   : std::vector<std::string>{"Dam", "Dam_2"};
    EXPECT_EQ(
        std::vector<std::string>(t.state().SummaryEntryNames.begin(),
                                 t.state().SummaryEntryNames.begin() + t.state().SummaryEntryCount),
        entries);
    for (const std::string& name : entries)
      EXPECT_NE(ReadFile(p / "SUMMARY.IDE").find("\"" + name + "\""), std::string::npos) << name;
    // Dam keeps its line in the dam runs, and Delete All stays for what is left.
    const summary::GridModel& dams = w->model(SummaryTable::kDamSum);
    EXPECT_TRUE(summary::LineOf(dams, dams.byColumn, 1, "Dam").has_value());
    EXPECT_TRUE(w->button("cmdDelAll")->isEnabled());
    EXPECT_FALSE(w->button("cmdDelete")->isEnabled());
    // From the instances the way back to the dam runs stays open.
    if (command == Command::DeleteAllOfTheInstances) {
      EXPECT_TRUE(w->button("cmdViewDam")->isEnabled());
    }
    w->Exit();
    QApplication::processEvents();
  }
}

// View Text brings the viewer to the front with the keys: a typed character lands in its text,
// as View Graphs gives the keys to its graph.
TEST_F(SummaryTableTest, ViewTextGivesTheViewerTheKeys) {
  SummaryTable* w = Open("1");
  frame->show();
  QApplication::setActiveWindow(frame);
  // The table's notices (the entry Dam_2 has no summary) come and go before the user's click.
  QApplication::processEvents();
  ClickName(w, "Dam");
  w->view(SummaryTable::kDamSum)->setFocus();
  QTest::mouseClick(w->button("cmdText"), Qt::LeftButton);
  QApplication::processEvents();
  auto* ed = t.forms().Get<Editor>("frmEditor");
  ASSERT_NE(ed, nullptr);
  // The text box of the tab in front, not its tab bar (which takes no text).
  auto* focus = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(ed->isAncestorOf(focus));
  EXPECT_TRUE(focus->isVisible());
  EXPECT_EQ(focus->toPlainText().toStdString(), "text of Dam.OUT\n");
}

// The graph-field chooser opened by Summary Graphs: Tab and Shift+Tab go one round through
// every control that takes keys (the boxes take none), without a loop, and the list with the
// keys has a current item, framed but not chosen.
TEST_F(SummaryTableTest, TheGraphChooserTabsRoundEveryControl) {
  SummaryTable* w = Open("1");
  frame->show();
  QApplication::setActiveWindow(frame);
  QApplication::processEvents();
  QTest::mouseClick(w->button("cmdSumGraph"), Qt::LeftButton);
  QApplication::processEvents();
  auto* c = t.forms().Get<SummarySelections>("frmSummarySelections");
  ASSERT_TRUE(c->isVisible());
  auto name = [] {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName().toStdString() : std::string("(none)");
  };
  ASSERT_EQ(name(), "lstSumFields");
  // The list opens with the keys on its first item, not chosen. A click into a box gives the
  // list the keys back with that item framed, as Tab does (it is drawn otherwise without them).
  QListWidget* l = c->list();
  EXPECT_EQ(l->currentRow(), 0);
  EXPECT_TRUE(l->selectedItems().isEmpty());
  const QRect first = l->visualItemRect(l->item(0));
  QTest::keyClick(l, Qt::Key_Tab);
  ASSERT_EQ(name(), "cmdChooseX");
  const QImage withoutKeys = l->viewport()->grab(first).toImage();
  QTest::mouseClick(c->boxX(), Qt::LeftButton);
  ASSERT_EQ(name(), "lstSumFields");
  EXPECT_NE(l->viewport()->grab(first).toImage(), withoutKeys);
  EXPECT_TRUE(l->selectedItems().isEmpty());
  // Each step: a key and where the focus is after it. The graph types are one stop, the
  // checked one, the arrows moving between them; View takes a stop once both fields are chosen
  // (Down on the list, Space on a Choose button).
  struct Step {
    Qt::Key key;
    const char* focus;
  };
  const Step steps[] = {{Qt::Key_Tab, "cmdChooseX"},
                        {Qt::Key_Tab, "cmdChooseY"},
                        {Qt::Key_Tab, "optScatter"},
                        {Qt::Key_Tab, "cmdCancel"},
                        {Qt::Key_Tab, "cmdHeop"},
                        {Qt::Key_Tab, "lstSumFields"},
                        {Qt::Key_Tab, "cmdChooseX"},
                        {Qt::Key_Backtab, "lstSumFields"},
                        {Qt::Key_Backtab, "cmdHeop"},
                        {Qt::Key_Backtab, "cmdCancel"},
                        {Qt::Key_Backtab, "optScatter"},
                        {Qt::Key_Down, "optLine"},
                        {Qt::Key_Tab, "cmdCancel"},
                        {Qt::Key_Backtab, "optLine"},
                        {Qt::Key_Backtab, "cmdChooseY"},
                        {Qt::Key_Backtab, "cmdChooseX"},
                        {Qt::Key_Backtab, "lstSumFields"},
                        // Title 1 for X, Title 2 for Y.
                        {Qt::Key_Down, "lstSumFields"},
                        {Qt::Key_Tab, "cmdChooseX"},
                        {Qt::Key_Space, "cmdChooseX"},
                        {Qt::Key_Backtab, "lstSumFields"},
                        {Qt::Key_Down, "lstSumFields"},
                        {Qt::Key_Tab, "cmdChooseX"},
                        {Qt::Key_Tab, "cmdChooseY"},
                        {Qt::Key_Space, "cmdChooseY"},
                        // View on.
                        {Qt::Key_Tab, "cmdSumGraph"},
                        {Qt::Key_Tab, "optLine"},
                        {Qt::Key_Tab, "cmdCancel"},
                        {Qt::Key_Tab, "cmdHeop"},
                        {Qt::Key_Tab, "lstSumFields"},
                        {Qt::Key_Backtab, "cmdHeop"},
                        {Qt::Key_Backtab, "cmdCancel"},
                        {Qt::Key_Backtab, "optLine"},
                        {Qt::Key_Backtab, "cmdSumGraph"},
                        {Qt::Key_Backtab, "cmdChooseY"},
                        {Qt::Key_Backtab, "cmdChooseX"},
                        {Qt::Key_Backtab, "lstSumFields"}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    QTest::keyClick(QApplication::focusWidget(), steps[i].key,
                    steps[i].key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::processEvents();
    ASSERT_EQ(name(), steps[i].focus);
  }
  EXPECT_EQ(c->boxX()->text().toStdString(), "Title 1");
  EXPECT_EQ(c->boxY()->text().toStdString(), "Title 2");
  EXPECT_TRUE(c->lineOption()->isChecked());
  EXPECT_TRUE(c->isVisible());
}

}  // namespace
// A run named in letters beyond ASCII (its file name, in UTF-8) shows its name as the file
// system gives it, not its bytes one by one.
TEST_F(SummaryTableTest, ARunNameBeyondAsciiShowsWhole) {
  const std::string name = "Stau D\xC3\xA4mme \xC3\xB8st";
  WriteFile(p / "SUMMARY.IDE", "1\r\n0\r\n1\r\n0\r\n\"" + name + "\"\r\n");
  WriteFile(p / (name + ".DIS"), DamSummary(name, false, false));
  WriteFile(p / (name + ".OVC"), "text\r\n");
  SummaryTable* w = Open("1");
  QTableView* v = w->view(SummaryTable::kDamSum);
  const auto line = summary::LineOf(w->model(SummaryTable::kDamSum), true, 1, name);
  ASSERT_TRUE(line);
  EXPECT_EQ(v->model()->index(*line, 0).data().toString(), QString::fromUtf8(name));
}

// After a run of the open control file that stopped on an input error, its summary is gone and
// the run list empty: the table opened from the menu names the run and says that it stopped, in
// either layout, and the line is no entry (no command acts on it).
TEST_F(SummaryTableTest, AnEmptyTableNamesTheOpenRunThatStopped) {
  WriteFile(p / "SUMMARY.IDE", "2\r\n0\r\n5\r\n2\r\n0\r\n32\r\n");
  WriteFile(p / "Dam.OUT",
            " ENDRUN\r\n\r\n\r\n Execution terminated.\r\n"
            " Reason--Must have Elev. to Start Routing.                 \r\n");
  t.state().project.CurrentControlFile = (p / "Dam.OVC").string();
  const std::string notice =
      "Dam.OUT: the run stopped on an error: Must have Elev. to Start Routing.";
  for (const char* layout : {"1", "2"}) {
    SCOPED_TRACE(layout);
    SummaryTable* w = Open(layout);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(t.state().SummaryEntryCount, 0);
    const auto& g = w->model(SummaryTable::kDamSum);
    const bool byCol = std::string(layout) == "1";
    EXPECT_EQ(byCol ? g.Cell(1, 0) : g.Cell(0, 1), "Dam");
    EXPECT_EQ(g.Cell(1, 1), notice);
    QTableView* v = w->view(SummaryTable::kDamSum);
    const QModelIndex name = byCol ? v->model()->index(1, 0) : v->model()->index(0, 1);
    EXPECT_EQ(name.data().toString().toStdString(), "Dam");
    EXPECT_GT(byCol ? v->rowHeight(1) : v->columnWidth(1), 1);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(name).center());
    EXPECT_EQ(t.state().SelectedEntry, "");
    EXPECT_EQ(w->EnabledButtons(), "cmdDelAll");
    t.forms().Unload("frmSummaryTable");
    QApplication::processEvents();
  }
}

}  // namespace orvane::gui
