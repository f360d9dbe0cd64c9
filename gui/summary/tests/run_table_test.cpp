// The run table's rules: whole entry lines, group members, removal of entries and the
// spillway buttons.
#include "gui/summary/run_table.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace orvane::summary;

GridModel Grid(int rows, int cols, int fixedRows, int fixedCols) {
  GridModel g;
  g.Resize(rows, cols);
  g.fixedRows = fixedRows;
  g.fixedCols = fixedCols;
  return g;
}

TEST(RunTable, WholeEntryLines) {
  // Fields as columns: 4 rows (header + 3 entries), 5 columns; the group grid has a Type column.
  const GridModel byCol = Grid(4, 5, 1, 1);
  struct Case {
    CellRange sel;
    int leading;
    std::optional<int> line;
  };
  for (const Case& c : {Case{{2, 1, 2, 4}, 1, 2},             // the data part of row 2
                        Case{{2, 4, 2, 1}, 1, 2},             // dragged backwards
                        Case{{2, 2, 2, 2}, 1, std::nullopt},  // one cell
                        Case{{1, 1, 2, 4}, 1, std::nullopt},  // two lines
                        Case{{2, 1, 2, 3}, 1, std::nullopt},  // part of a line
                        Case{{0, 1, 0, 4}, 1, std::nullopt},  // the title row
                        Case{{3, 2, 3, 4}, 2, 3}}) {          // group grid
    EXPECT_EQ(WholeEntryLine(byCol, true, c.leading, c.sel), c.line)
        << c.sel.row1 << "," << c.sel.col1 << "-" << c.sel.row2 << "," << c.sel.col2;
  }
  // Fields as rows: entries are columns.
  const GridModel byRow = Grid(5, 4, 1, 1);
  EXPECT_EQ(WholeEntryLine(byRow, false, 1, {1, 2, 4, 2}), 2);
  EXPECT_EQ(WholeEntryLine(byRow, false, 1, {1, 2, 4, 3}), std::nullopt);
  const CellRange r = LineRange(byRow, false, 2, 3);
  EXPECT_EQ(r.row1, 2);
  EXPECT_EQ(r.row2, 4);
  EXPECT_EQ(r.col1, 3);
}

TEST(RunTable, ClickedCells) {
  // 4 rows and 5 columns, one fixed row and one fixed column.
  const GridModel g = Grid(4, 5, 1, 1);
  struct Case {
    bool byColumn;
    int leading, r, c;
    CellRange range;
  };
  for (const Case& c : {Case{true, 1, 2, 0, {2, 1, 2, 4}},   // an entry row's name cell
                        Case{true, 2, 3, 0, {3, 2, 3, 4}},   // after a Type column
                        Case{true, 1, 0, 0, {0, 0, 0, 0}},   // the corner
                        Case{true, 1, 0, 3, {0, 3, 0, 3}},   // a title cell
                        Case{true, 1, 2, 3, {2, 3, 2, 3}},   // a data cell
                        Case{false, 1, 0, 2, {1, 2, 3, 2}},  // an entry column's name cell
                        Case{false, 2, 0, 4, {2, 4, 3, 4}},  // after a Type row
                        Case{false, 1, 2, 0, {2, 0, 2, 0}},  // a title cell
                        Case{false, 1, 3, 1, {3, 1, 3, 1}}}) {
    const CellRange r = ClickRange(g, c.byColumn, c.leading, c.r, c.c);
    EXPECT_EQ((std::array{r.row1, r.col1, r.row2, r.col2}),
              (std::array{c.range.row1, c.range.col1, c.range.row2, c.range.col2}))
        << c.byColumn << " " << c.r << "," << c.c;
  }
}

TEST(RunTable, GroupMembersAndRemoval) {
  orvane::core::AppState s;
  s.SummaryEntryNames = {"Dam", "Dam_2", "Dam1_0", "Other", "DAM", "dam_1", "Dam", "stale"};
  s.SummaryEntryValues.resize(8);
  for (size_t i = 0; i < 8; ++i) s.SummaryEntryValues[i][0] = std::to_string(i);
  s.SummaryEntryCount = 7;  // "stale" lies past the count
  EXPECT_EQ(GroupMembers(s, "Dam"),
            (std::vector<std::string>{"Dam", "Dam_2", "DAM", "dam_1", "Dam"}));
  EXPECT_EQ(GroupMembers(s, "Dam1_7"), std::vector<std::string>{"Dam1_0"});
  EXPECT_EQ(GroupNameOf("Dam1_0"), "Dam1");
  // Only the first exact match goes, with its values.
  EXPECT_TRUE(DiscardEntryOfSameType(s, "Dam"));
  EXPECT_EQ(s.SummaryEntryCount, 6);
  EXPECT_EQ(s.SummaryEntryNames[0], "Dam_2");
  EXPECT_EQ(s.SummaryEntryValues[0][0], "1");
  EXPECT_EQ(s.SummaryEntryNames[5], "Dam");
  EXPECT_FALSE(DiscardEntryOfSameType(s, "dam"));
  EXPECT_FALSE(DiscardEntryOfSameType(s, "stale"));
  EXPECT_EQ(s.SummaryEntryCount, 6);
  // Many at once: the first match of each name, nothing past the count.
  DiscardEntries(s, {"Dam", "Other", "stale", "nothing"});
  EXPECT_EQ(s.SummaryEntryNames,
            (std::vector<std::string>{"Dam_2", "Dam1_0", "DAM", "dam_1", "stale"}));
  EXPECT_EQ(s.SummaryEntryCount, 4);
  EXPECT_EQ(s.SummaryEntryValues[0][0], "1");
  EXPECT_EQ(s.SummaryEntryValues[4][0], "7");
}

TEST(RunTable, SpillwayButtons) {
  orvane::core::SummaryValues v;
  v.fill("");
  v[40] = "1";
  v[41] = "0";
  v[42] = "x";
  EXPECT_EQ(InstanceSpillwayButtons(v), (std::array<bool, 3>{true, false, false}));
  v[41] = " 1.0 ";
  EXPECT_EQ(InstanceSpillwayButtons(v), (std::array<bool, 3>{true, true, false}));

  orvane::core::AppState s;
  orvane::core::SummaryValues first, run;
  first.fill("5");
  first[4] = "";  // spillway 3 has no field in the first entry
  run.fill("N/A");
  run[2] = "7";   // spillway 1: its crest
  run[14] = "3";  // spillway 2: its peak flow
  s.SummaryEntryValues = {first, run};
  s.SummaryEntryCount = 2;
  EXPECT_EQ(DamSpillwaysWithResults(s, run), (std::array<bool, 3>{true, true, false}));
  // A run whose summary is missing (its values blank) shows no spillway's results.
  orvane::core::SummaryValues blank;
  blank.fill("");
  EXPECT_EQ(DamSpillwaysWithResults(s, blank), (std::array<bool, 3>{false, false, false}));
}

}  // namespace
