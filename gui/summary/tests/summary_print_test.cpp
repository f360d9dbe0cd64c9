// The ruled print of the summary tables: page plans, rules, header cells and rows
// continued on further pages, on a recording surface.
#include "gui/summary/summary_print.h"

#include <gtest/gtest.h>

#include "gui/summary/grid_model.h"

namespace {

using namespace orvane::summary;
using orvane::plot::DrawItem;
using orvane::plot::RecordingSurface;

constexpr double kLetterW = 8.5 * 1440, kLetterH = 11 * 1440;

SummaryPrintTable Table(bool byColumn, bool group, int fields, int rows) {
  SummaryPrintTable t;
  t.byColumn = byColumn;
  t.group = group;
  for (int f = 0; f < fields; ++f) t.titles.push_back("F" + std::to_string(f));
  for (int r = 0; r < rows; ++r) {
    t.rowNames.push_back("R" + std::to_string(r));
    t.rowIsGroup.push_back(group);
    std::vector<std::string> v;
    for (int f = 0; f < fields; ++f) v.push_back(std::to_string(r) + "." + std::to_string(f));
    t.rowValues.push_back(v);
  }
  t.gridColumns = rows + 1;
  return t;
}

std::vector<int> Counts(const SummaryPrintPlan& plan) {
  std::vector<int> out;
  for (const PrintPage& p : plan.pages) out.push_back(p.count);
  return out;
}

TEST(SummaryPrint, PagePlans) {
  EXPECT_EQ(PrintColumnsPerPage(kLetterW), 4);
  EXPECT_EQ(PrintColumnsPerPage(11 * 1440), 6);
  struct Case {
    const char* what;
    SummaryPrintTable table;
    std::vector<int> counts;
  };
  SummaryPrintTable dams = Table(false, false, 5, 6);
  dams.damSumVisible = true;
  SummaryPrintTable grouped = Table(true, true, 10, 6);
  SummaryPrintTable damGrouped = Table(true, false, 9, 6);
  damGrouped.damSumVisible = true;
  for (const Case& c :
       {Case{"9 fields", Table(true, false, 9, 3), {4, 4, 1}},
        Case{"8 fields", Table(true, false, 8, 3), {4, 4}}, Case{"6 runs by row", dams, {4, 2}},
        Case{"grouped, 10 fields", grouped, {4, 4, 4, 2}},
        Case{"no field", Table(true, false, 0, 3), {}},
        Case{"dam grid, 9 fields", damGrouped, {4, 4, 1}}}) {
    const SummaryPrintPlan plan = PlanSummaryPrint(c.table, kLetterW, kLetterH);
    EXPECT_EQ(Counts(plan), c.counts) << c.what;
    EXPECT_TRUE(plan.refusal.empty()) << c.what;
  }
  // Too narrow: a clear refusal, no page, no division by zero.
  SummaryPrintPlan narrow = PlanSummaryPrint(Table(true, false, 3, 2), 6000, 9000);
  EXPECT_TRUE(narrow.pages.empty());
  EXPECT_NE(narrow.refusal.find("too narrow"), std::string::npos);
  narrow = PlanSummaryPrint(Table(true, true, 3, 2), 8000, 11000);  // C = 1: no field fits
  EXPECT_TRUE(narrow.pages.empty());
  EXPECT_NE(narrow.refusal.find("type column"), std::string::npos);
  EXPECT_TRUE(PlanSummaryPrint(Table(true, false, 3, 2), 8000, 11000).refusal.empty());
  // No entries in layout "2": the label column alone.
  SummaryPrintTable empty = Table(false, false, 4, 0);
  empty.noEntryColumns = true;
  EXPECT_EQ(Counts(PlanSummaryPrint(empty, kLetterW, kLetterH)), std::vector<int>{0});
}

TEST(SummaryPrint, RowsContinueOnFurtherPages) {
  // Letter, layout "1": X = 70; the page is 90 units wide and 90 * 11 / 8.5 high, so below
  // the header (5) there is room for (106.47 - 5) / 1.95 = 52 rows.
  const SummaryPrintTable t = Table(true, false, 6, 120);
  const SummaryPrintPlan plan = PlanSummaryPrint(t, kLetterW, kLetterH);
  ASSERT_EQ(plan.pages.size(), 6u);  // 2 column slices, 3 row slices each
  EXPECT_EQ(plan.pages[0].rows, 52);
  EXPECT_EQ(plan.pages[1].firstRow, 52);
  EXPECT_EQ(plan.pages[2].firstRow, 104);
  EXPECT_EQ(plan.pages[2].rows, 16);
  EXPECT_EQ(plan.pages[3].slice, 1);
  EXPECT_EQ(plan.pages[3].count, 2);
  // The continued page repeats the header and the labels of its own rows.
  RecordingSurface page(1275, 1650);
  SetSummaryPrintFont(page, plan, kLetterW, kLetterH);
  PrintSummaryPage(page, t, plan, plan.pages[1]);
  std::vector<std::string> texts;
  for (const DrawItem& it : page.Items())
    if (it.kind == DrawItem::Text) texts.push_back(it.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "F0"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "R52"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "52.3"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "R51"), texts.end());
}

TEST(SummaryPrint, RuleGeometryOfAPage) {
  const SummaryPrintTable t = Table(true, false, 4, 3);
  const SummaryPrintPlan plan = PlanSummaryPrint(t, kLetterW, kLetterH);
  RecordingSurface page(1275, 1650);
  SetSummaryPrintFont(page, plan, kLetterW, kLetterH);
  EXPECT_DOUBLE_EQ(page.ScaleLeft(), -10);
  EXPECT_DOUBLE_EQ(page.ScaleWidth(), 90);
  PrintSummaryPage(page, t, plan, plan.pages[0]);
  struct Rule {
    double x1, y1, x2, y2;
    int width;
  };
  std::vector<Rule> rules;
  for (const DrawItem& it : page.Items())
    if (it.kind == DrawItem::Line)
      rules.push_back(
          {page.UserX(it.x1), page.UserY(it.y1), page.UserX(it.x2), page.UserY(it.y2), it.width});
  auto has = [&](double x1, double y1, double x2, double y2, int width) {
    for (const Rule& r : rules)
      if (std::abs(r.x1 - x1) < 1e-6 && std::abs(r.y1 - y1) < 1e-6 && std::abs(r.x2 - x2) < 1e-6 &&
          std::abs(r.y2 - y2) < 1e-6 && r.width == width)
        return true;
    return false;
  };
  const double B = 5 + 1.95 * 3;
  EXPECT_TRUE(has(0, 0, 72, 0, 2));        // top
  EXPECT_TRUE(has(0, 5, 72, 5, 2));        // under the header
  EXPECT_TRUE(has(0, B, 72, B, 2));        // bottom
  EXPECT_TRUE(has(0, 6.95, 12, 6.95, 2));  // between rows, label column
  EXPECT_TRUE(has(12, 6.95, 72, 6.95, 1));
  EXPECT_TRUE(has(12, 0, 12, B, 2));
  EXPECT_TRUE(has(72, 0, 72, B, 2));
  EXPECT_TRUE(has(27, 0, 27, 5, 2));  // column rule through the header
  EXPECT_TRUE(has(27, 5, 27, B, 1));
  EXPECT_EQ(rules.size(), 7u + 9u);
}

// Measured in the print font, the label column is as wide as its widest label, first in the
// room right of the columns and then in place of whole columns, and a label never reaches the
// column of values: one wider than the page leaves one column and is cut short of it. Rows are
// as high as the font's full height with a gap above and below.
TEST(SummaryPrint, LabelsFitTheirColumnInThePrintFont) {
  // Letter, layout "2": X = 105, 125 units over 1275 pixels; a character of 8 points is 5.33
  // pixels, 0.523 units, and a line 13.33 pixels, 1.31 units.
  struct Case {
    const char* what;
    size_t titleLength;
    int columns;  // per page
    bool whole;   // the label printed whole
  };
  for (const Case& c :
       {Case{"fits the usual column", 40, 4, true},
        Case{"takes the room right of the columns", 80, 4, true},
        Case{"takes a column", 100, 3, true}, Case{"takes three columns", 150, 1, true},
        Case{"wider than the page", 400, 1, false}}) {
    SCOPED_TRACE(c.what);
    SummaryPrintTable t = Table(false, false, 3, 6);
    t.titles[1] = "Maximum Unit Discharge (cfs/ft)" + std::string(c.titleLength - 31, 'x');
    RecordingSurface fontPage(1275, 1650);
    const SummaryPrintPlan plan = PlanSummaryPrint(t, kLetterW, kLetterH, &fontPage);
    ASSERT_TRUE(plan.refusal.empty());
    EXPECT_EQ(plan.columnsPerPage, c.columns);
    RecordingSurface page(1275, 1650);
    SetSummaryPrintFont(page, plan, kLetterW, kLetterH);
    const double widest = page.TextWidth(t.titles[1]);
    if (c.whole) {
      EXPECT_GE(plan.labelWidth, widest + 2 * kPrintTextLeft);
    }
    if (c.whole && c.columns == 4) {
      EXPECT_LE(plan.labelWidth, 45);  // no column given up
    }
    EXPECT_LE(plan.labelWidth + kPrintCellWidth * plan.columnsPerPage, plan.scaleWidth);
    EXPECT_GE(plan.rowHeight, page.TextHeight("Ag") + 2 * kPrintTextTop);
    EXPECT_GE(plan.rowHeight, kPrintRowHeight);
    EXPECT_EQ(plan.pages[0].rows, 3);  // the field lines
    PrintSummaryPage(page, t, plan, plan.pages[0]);
    // Row 1's label ends left of the column rule; its value starts right of it.
    const double rowTop = plan.headerHeight + plan.rowHeight + kPrintTextTop;
    std::vector<const DrawItem*> row;
    for (const DrawItem& it : page.Items())
      if (it.kind == DrawItem::Text && std::abs(page.UserY(it.y1) - rowTop) < 1e-6)
        row.push_back(&it);
    ASSERT_GE(row.size(), 2u);
    const DrawItem& label = *row[0];
    EXPECT_EQ(label.text == t.titles[1], c.whole);
    EXPECT_EQ(t.titles[1].rfind(label.text, 0), 0u);  // a start of the title
    EXPECT_LE(page.UserX(label.x1) + page.TextWidth(label.text), plan.labelWidth);
    EXPECT_GE(page.UserX(row[1]->x1), plan.labelWidth);
    EXPECT_EQ(row[1]->text, "0.1");
  }
}

TEST(SummaryPrint, HeaderCellSplitsOfBothWindows) {
  // One unit per character: a text fits in 13 characters.
  auto measure = [](std::string_view t) { return static_cast<double>(t.size()); };
  struct Case {
    const char* title;
    const char* run1;
    const char* run2;
    const char* aux1;
    const char* aux2;
  };
  for (const Case& c : {
           Case{"Peak Outflow", "Peak Outflow", "", "Peak Outflow", ""},
           Case{"Discharge Coefficient Value", "Discharge", "Coefficient Value", "Discharge",
                "Coefficient Value"},
           Case{"Maximum Pool Elevation", "Maximum Pool E", "levation", "Maximum Pool",
                "Elevation"},
           Case{"Superlongfieldname", "Superlongfield", "name", "", "Superlongfieldname"},
           Case{"Extraordinarily long", "", "Extraordinarily long", "", "Extraordinarily long"},
       }) {
    const auto run = SplitHeaderCell(PrintWindow::RunTable, c.title, measure);
    const auto aux = SplitHeaderCell(PrintWindow::SpillwayTable, c.title, measure);
    EXPECT_EQ(run.first, c.run1) << c.title;
    EXPECT_EQ(run.second, c.run2) << c.title;
    EXPECT_EQ(aux.first, c.aux1) << c.title;
    EXPECT_EQ(aux.second, c.aux2) << c.title;
  }
}

TEST(SummaryPrint, TypeLabelsAndTheTableOfAGrid) {
  GridModel g;
  g.Resize(3, 4);
  g.fixedCols = 2;
  const std::vector<std::vector<std::string>> cells{
      {"", "Type", "T1", "T2"}, {"A_1", "Max.", "1", "2"}, {"B", "Single Instance", "3", "4"}};
  g.cells = cells;
  const SummaryPrintTable t = PrintTableOf(g, PrintWindow::RunTable, true, true, true);
  EXPECT_EQ(t.titles, (std::vector<std::string>{"T1", "T2"}));
  EXPECT_EQ(t.rowNames, (std::vector<std::string>{"A_1", "B"}));
  EXPECT_EQ(t.rowValues[1], (std::vector<std::string>{"3", "4"}));
  EXPECT_EQ(PrintTypeLabels(t), (std::vector<std::string>{"Max.", "Single Instance"}));
  SummaryPrintTable three = Table(true, true, 1, 4);
  EXPECT_EQ(PrintTypeLabels(three), (std::vector<std::string>{"Max.", "Mean ", "Min. ", "Max."}));
  three.byColumn = false;
  EXPECT_EQ(PrintTypeLabels(three), (std::vector<std::string>{"Max.", "Mean", "Min.", "Max."}));
}

}  // namespace
