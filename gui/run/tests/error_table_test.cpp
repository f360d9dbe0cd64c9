// The error table's rules without Qt: layout in twips and the target of a double click.
#include <gtest/gtest.h>

#include <set>

#include "gui/run/error_table.h"

namespace {

using namespace orvane::run;

TEST(ErrorTableLayout, RowHeightsAndColumns) {
  // Listed: 225 twips and 225 more for every full 26 characters.
  EXPECT_EQ(ListedRowHeight(0), 225);
  EXPECT_EQ(ListedRowHeight(25), 225);
  EXPECT_EQ(ListedRowHeight(26), 450);
  EXPECT_EQ(ListedRowHeight(60), 675);
  // Fitted: 100 twips a character over the column's width plus one.
  EXPECT_EQ(FittedRowHeight(60, 2800), 675);
  EXPECT_EQ(FittedRowHeight(25, 2800), 225);
  EXPECT_EQ(FittedRowHeight(60, 4060), 450);
  EXPECT_EQ(FittedRowHeight(0, 0), 225);
  EXPECT_EQ(ErrorTableColumnWidths(8450),
            (std::array<int, 7>{800, 800, 1100, 2800, 1600, 1200, 1600}));
  EXPECT_EQ(ErrorTableColumnWidths(10840)[3], 2800);
  EXPECT_EQ(ErrorTableColumnWidths(12000)[3], 4060);
}

// A row is never lower than its screen title and values need in their columns.
TEST(ErrorTableLayout, WholeRowHeights) {
  ErrorTableRow row{"1", "Error", "32", std::string(60, 'x'), "Home Screen", "0", ""};
  EXPECT_EQ(RowHeightListed(row), 675);
  EXPECT_EQ(RowHeightFitted(row, ErrorTableColumnWidths(8450)), 675);
  EXPECT_EQ(RowHeightFitted(row, ErrorTableColumnWidths(12000)), 450);
  row[3] = "Dry Density appears to be too small.";  // 36 characters: 2 lines listed, 2 fitted
  row[4] = "Auxiliary Spillway Properties";         // 29 characters: 2 lines in 1600 twips
  EXPECT_EQ(RowHeightFitted(row, ErrorTableColumnWidths(12000)), 450);
  row[3] = "Invalid control word.";
  EXPECT_EQ(RowHeightListed(row), 450);
  row[4] = "Home Screen";
  row[6] = "1210.50, 1200.00 to 1205.00";
  EXPECT_EQ(RowHeightFitted(row, ErrorTableColumnWidths(12000)), 450);
  row[6] = "70.00";
  EXPECT_EQ(RowHeightFitted(row, ErrorTableColumnWidths(12000)), 225);
}

TEST(ErrorTableLayout, FitToTheWindow) {
  struct Case {
    int w, h;
    WindowState state;
    ErrorTableFit fit;
  } cases[] = {
      {8450, 6600, WindowState::Normal, {8450, 6600, true, 8090, 5880}},
      // Below the minimum in the normal state: snapped back, the grid keeps its size.
      {1000, 1000, WindowState::Normal, {2745, 2160, false, 0, 0}},
      {1000, 6600, WindowState::Normal, {2745, 6600, false, 0, 0}},
      {2746, 2161, WindowState::Normal, {2746, 2161, true, 2386, 1441}},
      {1000, 1000, WindowState::Maximized, {1000, 1000, false, 0, 0}},
      {12000, 9000, WindowState::Maximized, {12000, 9000, true, 11640, 8280}},
      {8450, 6600, WindowState::Minimized, {8450, 6600, false, 0, 0}},
  };
  for (const Case& c : cases) {
    const ErrorTableFit f = FitErrorTable(c.w, c.h, c.state);
    EXPECT_EQ(f.windowWidth, c.fit.windowWidth) << c.w << "x" << c.h;
    EXPECT_EQ(f.windowHeight, c.fit.windowHeight) << c.w << "x" << c.h;
    EXPECT_EQ(f.resizeGrid, c.fit.resizeGrid) << c.w << "x" << c.h;
    if (f.resizeGrid) {
      EXPECT_EQ(f.gridWidth, c.fit.gridWidth);
      EXPECT_EQ(f.gridHeight, c.fit.gridHeight);
    }
  }
}

TEST(ErrorTableNavigation, TargetOfAFinding) {
  using O = FindingTarget::Outcome;
  // windows: the screens that have a window in the program.
  struct Case {
    const char* what;
    int screen, tab, spillway;
    std::set<int> windows;
    O outcome;
    int target, currentSpillway, tabIndex;
    bool tabFails;
  } cases[] = {
      {"conduit, second tab", 7, 2, 0, {7}, O::Show, 7, 0, 1, false},
      {"control file on 10, no table found", 10, 0, 0, {9, 10}, O::Show, 9, 0, -1, false},
      {"control file on 11, no table found", 11, 0, 0, {9, 11}, O::Show, 9, 0, -1, false},
      {"deck 2 on 9", 9, 0, 2, {9, 10}, O::Show, 10, 1, -1, false},
      {"deck 2 on 9, no properties window", 9, 0, 2, {9}, O::Show, 9, 1, -1, false},
      {"deck 1 on 10, tab 3", 10, 3, 1, {10}, O::Show, 10, 0, 2, false},
      {"tab on a screen without tabs", 3, 1, 0, {3}, O::Show, 3, 0, -1, true},
      {"no window", 4, 0, 0, {3}, O::NotLoaded, 0, 0, -1, false},
      {"screen 13", 13, 0, 0, {13}, O::Invalid, 0, 0, -1, false},
      {"screen 0", 0, 0, 0, {0}, O::Invalid, 0, 0, -1, false},
      {"spillway 4", 9, 0, 4, {9}, O::Invalid, 0, 0, -1, false},
  };
  const orvane::deck::Project project;
  for (const Case& c : cases) {
    CheckerList list;
    CheckerMessage m;
    m.screen = static_cast<int16_t>(c.screen);
    m.tab = static_cast<int16_t>(c.tab);
    m.spillway = static_cast<int16_t>(c.spillway);
    list.messages.push_back(m);
    list.rows.emplace_back();
    const FindingTarget t =
        TargetOfFinding(list, 1, project, [&](int s) { return c.windows.count(s) > 0; });
    EXPECT_EQ(t.outcome, c.outcome) << c.what;
    if (t.outcome != O::Show) continue;
    EXPECT_EQ(t.screen, c.target) << c.what;
    EXPECT_EQ(t.currentSpillway, c.currentSpillway) << c.what;
    EXPECT_EQ(t.tabIndex, c.tabIndex) << c.what;
    EXPECT_EQ(t.tabFails, c.tabFails) << c.what;
  }
  // The heading row and rows without a finding lead nowhere.
  CheckerList one;
  one.messages.emplace_back();
  one.rows.emplace_back();
  for (int row : {0, -1, 2})
    EXPECT_EQ(TargetOfFinding(one, row, project, [](int) { return true; }).outcome, O::Invalid)
        << row;
}

// The cards of a control file's findings, found from the report's order, rows and slots alone:
// two spillway tables alike, so only the order tells which table a row finding is on; a
// table's closing card is its row count plus 1; a finding past the last card that fits, and a
// missing-record line, stay unlocated.
TEST(ErrorTableNavigation, LocateControlFindings) {
  const std::string control =
      "ORVANE    01/01/2009Pond\r\n"
      "ASSURFACE 1A        3.0       60.0     1\r\n"
      "          0.0       100.0     5.0       0.85      1\r\n"
      "          10.0      101.0     5.0       0.85      1\r\n"
      "ENDTABLE\r\n"
      "ASRATING  2B        1\r\n"
      "          100.0     0.0\r\n"
      "          101.0     8.0\r\n"
      "ENDTABLE\r\n"
      "ASSURFACE 3C        3.0       60.0     1\r\n"
      "          0.0       100.0     5.0       0.85      1\r\n"
      "          10.0      101.0     5.0       0.85      1\r\n"
      "ENDTABLE\r\n"
      "ENDRUN\r\n";
  struct Case {
    int screen, row, slot;
    FindingTable table;
    int spillway;
  } cases[] = {
      {10, 2, 1, FindingTable::SpillwaySurface, 1},  // row 2 of the first table
      {10, 1, 1, FindingTable::SpillwayRating, 2},   // after it: the rating's first row
      {11, 2, 2, FindingTable::SpillwayRating, 2},
      {10, 1, 3, FindingTable::SpillwaySurface, 3},  // the rating has passed: the third table
      {10, 3, 1, FindingTable::SpillwaySurface, 3},  // its closing card
      {9, 0, 1, FindingTable::Unknown, 0},           // no spillway card follows
      {4, 0, 0, FindingTable::Unknown, 0},           // a missing record
  };
  CheckerList list;
  for (const Case& c : cases) {
    CheckerMessage m;
    m.screen = static_cast<int16_t>(c.screen);
    m.tableRow = static_cast<int16_t>(c.row);
    m.slot = static_cast<int16_t>(c.slot);
    list.messages.push_back(m);
    list.rows.emplace_back();
  }
  LocateControlFindings(control, list, 0, list.messages.size());
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    EXPECT_EQ(list.messages[k].table, cases[k].table) << k;
    EXPECT_EQ(list.messages[k].tableSpillway, cases[k].spillway) << k;
  }
}

}  // namespace
