#include "gui/summary/grid_model.h"

#include <gtest/gtest.h>

namespace orvane::summary {
namespace {

// A measure that makes the marked texts wide.
double Measure(std::string_view text, GridFont font) {
  if (text.find("WIDE") != std::string_view::npos)
    return font == GridFont::TitleFont ? 2000.5 : 1500;
  if (text.find("HALF") != std::string_view::npos) return 1301.5;
  return 500;
}

// Two dam-field titles chosen (fields 5 and 1), three spillway-field titles
// chosen (fields 34, 0 and 2); group rows: a group of three and a single run.
void Fill(core::AppState& s, const std::string& order) {
  s.SummaryOrder = order;
  s.SummaryFieldNames[0][1] = "Crest";
  s.SummaryFieldNames[0][5] = "Peak WIDE title";
  s.SummaryFieldCounts = {2, 3};
  s.SummarySelection[0][0] = 5;
  s.SummarySelection[0][1] = 1;
  s.SummaryFieldNames[1][0] = "Name";
  s.SummaryFieldNames[1][2] = "Duration HALF";
  s.SummaryFieldNames[1][34] = "Warnings";
  s.SummarySelection[1][0] = 34;
  s.SummarySelection[1][1] = 0;
  s.SummarySelection[1][2] = 2;
  s.SummaryEntryCount = 4;
  core::DisplayRows& g = s.SummaryRows;
  for (const char* n : {"R1_2", "R1_1", "R1_3", "Dam WIDE"}) {
    g.names.push_back(n);
    core::SummaryValues v;
    for (int f = 0; f < 43; ++f) v[f] = std::string(n) + ":" + std::to_string(f);
    g.values.push_back(v);
  }
  g.isGroup = {true, true, true, false};
  g.count = 4;
  core::DisplayRows& i = s.InstanceRows;
  i.names = {"R1_1", "R1_2 WIDE"};
  i.values.resize(2);
  i.values[0][1] = "i1";
  i.values[0][0] = "EAST";
  i.values[0][34] = "2";
  i.values[1][2] = "7.5";
  i.values[1][34] = "beyond";
  i.count = 2;
  // The run list holds 35 fields of its own (field 34 is its last).
  s.SummaryFieldNameCounts = {35, 35};
}

std::vector<std::string> Row(const GridModel& g, int r) {
  return g.cells[r];
}
std::vector<std::string> Col(const GridModel& g, int c) {
  std::vector<std::string> out;
  for (int r = 0; r < g.rows; ++r) out.push_back(g.cells[r][c]);
  return out;
}
using Texts = std::vector<std::string>;

TEST(BuildTable, GroupViewFieldsAsColumns) {
  core::AppState s;
  Fill(s, "1");
  GridModel g = BuildTable(s, true, true, Measure);
  ASSERT_EQ(g.rows, 5);
  ASSERT_EQ(g.cols, 4);
  EXPECT_EQ(g.fixedRows, 1);
  EXPECT_EQ(g.fixedCols, 2);
  EXPECT_EQ(Row(g, 0), (Texts{"", "Type", "Peak WIDE title", "Crest"}));
  EXPECT_EQ(Col(g, 0), (Texts{"", "R1_2", "R1_1", "R1_3", "Dam WIDE"}));
  EXPECT_EQ(Col(g, 1), (Texts{"Type", "Max.", "Mean", "Min.", "Single Instance"}));
  EXPECT_EQ(Row(g, 4), (Texts{"Dam WIDE", "Single Instance", "Dam WIDE:5", "Dam WIDE:1"}));
  // The name column fits "Dam WIDE" (1500) with the cell margins; 2000.5 to even.
  EXPECT_EQ(g.colWidth, (std::vector<int>{1500 + kCellMargin, 1300, 2000, 1300}));
  EXPECT_EQ(g.rowHeight[0], 650);
  EXPECT_EQ(g.colAlign, (std::vector<int>{kLeftCenter, kRightCenter, kRightCenter, kRightCenter}));
  EXPECT_EQ(g.fixedAlign[1], kLeftBottom);
  EXPECT_EQ(g.headerAlign[3], kCenterCenter);
  EXPECT_TRUE(g.wordWrap);
  EXPECT_FALSE(g.enabling.deleteCmd);  // left alone in the group view
  EXPECT_FALSE(g.enabling.disableSummaryCommands);
}

TEST(BuildTable, GroupViewFieldsAsRows) {
  core::AppState s;
  Fill(s, "2");
  GridModel g = BuildTable(s, true, true, Measure);
  ASSERT_EQ(g.rows, 4);
  ASSERT_EQ(g.cols, 5);
  EXPECT_EQ(g.fixedRows, 2);
  EXPECT_EQ(g.fixedCols, 1);
  EXPECT_EQ(Col(g, 0), (Texts{"", "Type", "Peak WIDE title", "Crest"}));
  EXPECT_EQ(Row(g, 0), (Texts{"", "R1_2", "R1_1", "R1_3", "Dam WIDE"}));
  EXPECT_EQ(Row(g, 1), (Texts{"Type", "Max.", "Mean", "Min.", "Single Instance"}));
  EXPECT_EQ(Col(g, 2), (Texts{"R1_1", "Mean", "R1_1:5", "R1_1:1"}));
  // 1425, or a name wider than 1350 whole: 1.05 times it, at least its width and the margins.
  EXPECT_EQ(g.colWidth, (std::vector<int>{3300, 1425, 1425, 1425, 1500 + kCellMargin}));
  EXPECT_EQ(g.rowHeight[0], 300);
  EXPECT_EQ(g.colAlign[0], kLeftCenter);
  EXPECT_EQ(g.colAlign[4], kRightCenter);
}

TEST(BuildTable, AllInstancesAndEmptyForms) {
  core::AppState s;
  Fill(s, "1");
  GridModel g = BuildTable(s, false, false, Measure);
  EXPECT_EQ(g.rows, 3);
  EXPECT_EQ(g.cols, 3);
  EXPECT_EQ(g.fixedCols, 1);
  EXPECT_EQ(Row(g, 1), (Texts{"R1_1", "", "i1"}));
  EXPECT_EQ(g.enabling.deleteAll, true);
  EXPECT_EQ(g.enabling.deleteCmd, false);

  struct Case {
    const char* order;
    bool group;
    bool groupGrid;
    int entries;  // SummaryEntryCount
    int rows, cols;
  };
  for (const Case& c : {Case{"1", true, true, 0, 2, 4}, Case{"2", true, true, 0, 4, 2},
                        Case{"1", false, false, 0, 2, 3}, Case{"2", false, false, 0, 3, 2},
                        Case{"1", true, true, 3, 1, 4}, Case{"2", true, true, 3, 4, 1},
                        Case{"1", false, false, 3, 1, 3}, Case{"2", false, false, 3, 3, 1}}) {
    core::AppState e;
    Fill(e, c.order);
    e.SummaryEntryCount = static_cast<int16_t>(c.entries);
    e.SummaryRows.count = 0;
    e.InstanceRows.count = 0;
    GridModel m = BuildTable(e, c.group, c.groupGrid, Measure);
    SCOPED_TRACE(std::string(c.order) + (c.group ? " group " : " instances ") +
                 std::to_string(c.entries));
    EXPECT_EQ(m.rows, c.rows);
    EXPECT_EQ(m.cols, c.cols);
    if (c.entries == 0) {
      // The title line with a 1-twip placeholder; the view commands disabled.
      EXPECT_TRUE(m.enabling.disableSummaryCommands);
      if (std::string(c.order) == "1") {
        EXPECT_EQ(m.rowHeight[1], 1);
        EXPECT_EQ(m.colWidth[0], 1200);
      } else {
        EXPECT_EQ(m.colWidth[1], 1);
      }
    } else {
      EXPECT_FALSE(m.enabling.disableSummaryCommands);
      EXPECT_EQ(m.enabling.deleteCmd, false);
      EXPECT_EQ(m.enabling.deleteAll, false);
      EXPECT_EQ(m.enabling.viewSpillway, c.groupGrid ? std::optional<bool>(false) : std::nullopt);
    }
  }
}

TEST(BuildAuxTable, EachInstancesOwnSpillwayLinesUnderTheSpillwayTitles) {
  core::AppState s;
  Fill(s, "1");
  // The instances' own spillway summaries: R1_1's lines, none for "R1_2 WIDE"; the run-list
  // values of Fill ("EAST", "2", ...) must not show.
  core::SummaryValues own;
  own.fill("N/A");
  own[0] = "WEST";
  own[2] = "31.5";
  own[34] = "none";
  core::SummaryValues missing;
  missing.fill("N/A");
  const std::vector<core::SummaryValues> lines{own, missing};
  GridModel g = BuildAuxTable(s, lines, Measure);
  ASSERT_EQ(g.rows, 3);
  ASSERT_EQ(g.cols, 4);
  EXPECT_EQ(Row(g, 0), (Texts{"", "Warnings", "Name", "Duration HALF"}));
  EXPECT_EQ(Row(g, 1), (Texts{"R1_1", "none", "WEST", "31.5"}));
  EXPECT_EQ(Row(g, 2), (Texts{"R1_2 WIDE", "N/A", "N/A", "N/A"}));
  // A row whose lines were not read shows "N/A" too.
  g = BuildAuxTable(s, {own}, Measure);
  EXPECT_EQ(Row(g, 2), (Texts{"R1_2 WIDE", "N/A", "N/A", "N/A"}));
  g = BuildAuxTable(s, lines, Measure);
  EXPECT_EQ(g.colWidth,
            (std::vector<int>{1500 + kCellMargin, 1300, 1300, 1302}));  // 1301.5 to even
  EXPECT_EQ(g.enabling.deleteAll, true);
  EXPECT_EQ(g.enabling.deleteCmd, false);

  s.SummaryOrder = "2";
  g = BuildAuxTable(s, lines, Measure);
  ASSERT_EQ(g.rows, 4);
  ASSERT_EQ(g.cols, 3);
  EXPECT_EQ(Col(g, 0), (Texts{"", "Warnings", "Name", "Duration HALF"}));
  EXPECT_EQ(Col(g, 1), (Texts{"R1_1", "none", "WEST", "31.5"}));
  EXPECT_EQ(g.colWidth, (std::vector<int>{3300, 1425, 1500 + kCellMargin}));

  s.InstanceRows.count = 0;
  g = BuildAuxTable(s, {}, Measure);
  EXPECT_EQ(g.cols, 1);
  EXPECT_EQ(g.enabling.deleteAll, false);
  s.SummaryEntryCount = 0;
  s.SummaryOrder = "1";
  g = BuildAuxTable(s, {}, Measure);
  EXPECT_EQ(g.rows, 2);
  EXPECT_EQ(g.rowHeight[1], 1);
  EXPECT_TRUE(g.enabling.disableSummaryCommands);
}

TEST(GridExportText, TabsAndLineEnds) {
  GridModel g;
  g.Resize(2, 3);
  g.SetCell(0, 1, "a");
  g.SetCell(1, 0, "R1");
  g.SetCell(1, 2, "x y");
  EXPECT_EQ(GridExportText(g), "\ta\t\r\nR1\t\tx y\r\n");
}

// The name line of the spillway table fits its longest name whole in both layouts: the
// instance names of a sampled run ("RavenCreek1_10") were cut at the fixed widths.
TEST(BuildSpillwayTable, NamesShowWhole) {
  struct Case {
    double nameWidth;  // of the longest name, in twips
    int nameColumn;    // layout "1": column 0
    int entryColumn;   // layout "2": the column of that entry
  };
  const Case cases[] = {
      {500, 1500, 1425},                 // the designed widths
      {1350, 1500, 1425},                // still within both
      {1400, 1400 + kCellMargin, 1520},  // 1.05 x 1400 = 1470 would cut it
      {1900, 1900 + kCellMargin, 2020},  // wider than the name column
      {4000, 4000 + kCellMargin, 4200},  // 1.05 times leaves room enough
  };
  for (const Case& c : cases) {
    core::AppState s;
    s.SummaryFieldCounts = {0, 1};
    s.SummaryFieldNames[1][0] = "Name";
    s.SummarySelection[1][0] = 0;
    core::SpillwayTableState& t = s.auxTable;
    t.SpillwayEntryCount = 2;
    t.SpillwayInstanceRows.names = {"R1_2", "LONG1_10"};
    t.SpillwayInstanceRows.values.resize(2);
    t.SpillwayInstanceRows.isGroup = {false, false};
    t.SpillwayInstanceRows.count = 2;
    const TextMeasure measure = [&](std::string_view text, GridFont font) {
      if (font == GridFont::TitleFont) return 300.0;
      return text.substr(0, 4) == "LONG" ? c.nameWidth : 400.0;
    };
    s.SummaryOrder = "1";
    GridModel g = BuildSpillwayTable(s, false, measure);
    EXPECT_EQ(g.colWidth[0], c.nameColumn) << c.nameWidth;
    s.SummaryOrder = "2";
    g = BuildSpillwayTable(s, false, measure);
    EXPECT_EQ(g.colWidth, (std::vector<int>{3300, 1425, c.entryColumn})) << c.nameWidth;
  }
}

}  // namespace
}  // namespace orvane::summary
