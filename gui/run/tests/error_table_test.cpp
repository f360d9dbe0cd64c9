// The error table's rules without Qt: layout in twips and the target of a double click.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>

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
  // A finding on the INTER card, which no page holds, leads nowhere; the header card's lead to
  // the home screen, whose title they carry.
  for (const auto& [word, screen, outcome] :
       {std::tuple{"INTER", 1, O::Invalid}, std::tuple{"ORVAN", 12, O::Show}}) {
    CheckerList list;
    CheckerMessage m;
    m.screen = static_cast<int16_t>(screen);
    m.slot = 1;
    m.word = word;
    list.messages.push_back(m);
    list.rows.emplace_back();
    const FindingTarget t = TargetOfFinding(list, 1, project, [](int) { return true; });
    EXPECT_EQ(t.outcome, outcome) << word;
    EXPECT_TRUE(t.controls.empty()) << word;
  }
  // The heading row and rows without a finding lead nowhere.
  CheckerList one;
  one.messages.emplace_back();
  one.rows.emplace_back();
  for (int row : {0, -1, 2})
    EXPECT_EQ(TargetOfFinding(one, row, project, [](int) { return true; }).outcome, O::Invalid)
        << row;
}

// A table that does not end at its ENDTABLE names the row it ends after: each of the three
// findings leads to that row's first cell on every table that can get them, whatever slot of the
// card the report put it in (the first slots taken by other findings of the card).
TEST(ErrorTableNavigation, ATableEndLeadsToTheFirstCellOfItsRow) {
  orvane::deck::Project p;
  const bool constant = p.frmHydrographData.optConst();
  struct Case {
    const char* what;
    FindingTable table;
    int screen, tableSpillway;
    const orvane::deck::TextGrid* grid;  // null: the table has no grid on its screen
    int gridRow, gridCol;
  } cases[] = {
      {"STRUCTURE", FindingTable::Structure, 4, 0, &p.frmStructureTable.grdTable, 4, 1},
      {"TAILWATER", FindingTable::Tailwater, 8, 0, &p.frmPSRatingTable.grdTable, 4, 1},
      // Records are columns: the station of point 4.
      {"CRESTPRFL", FindingTable::CrestProfile, 3, 0, &p.frmDamSurface.grdTable, 1, 4},
      // Five discharges a row at a constant step (its first), one point a row otherwise.
      {"HYD", FindingTable::Hydrograph, 5, 0,
       constant ? &p.frmHydrographData.grdTable : &p.frmHydrographData.varTable, constant ? 16 : 4,
       constant ? 1 : 0},
      {"TEMPLATE", FindingTable::Template, 3, 0, nullptr, 0, 0},
      {"ASSURFACE", FindingTable::SpillwaySurface, 10, 1, &p.frmAuxSpillwayProfile.grdProfile, 1,
       4},
      {"ASRATING", FindingTable::SpillwayRating, 11, 2, &p.frmAuxRatingTable.grdTable[1], 4, 1},
  };
  for (const int code : {88, 89, 90}) {
    for (const Case& c : cases) {
      CheckerList list;
      CheckerMessage m;
      m.code = static_cast<int16_t>(code);
      m.screen = static_cast<int16_t>(c.screen);
      m.table = c.table;
      m.tableSpillway = static_cast<int16_t>(c.tableSpillway);
      m.tableRow = 4;
      m.slot = 3;
      list.messages.push_back(m);
      list.rows.emplace_back();
      const FindingTarget t = TargetOfFinding(list, 1, p, [](int) { return true; });
      EXPECT_EQ(t.grid, c.grid) << c.what << " " << code;
      if (c.grid == nullptr) continue;
      EXPECT_EQ(std::make_pair(t.gridRow, t.gridCol), std::make_pair(c.gridRow, c.gridCol))
          << c.what << " " << code;
    }
  }
}

// A row written as 32767 means "32767 or more": the page opens, no cell is chosen, even on a grid
// with that many rows.
TEST(ErrorTableNavigation, TheRow32767OrMoreSelectsNoCell) {
  orvane::deck::Project p;
  p.frmStructureTable.grdTable = orvane::deck::TextGrid(40000, p.frmStructureTable.grdTable.Cols());
  for (const int code : {88, 89}) {
    CheckerList list;
    CheckerMessage m;
    m.code = static_cast<int16_t>(code);
    m.screen = 4;
    m.table = FindingTable::Structure;
    m.tableRow = 32767;
    m.slot = 1;
    list.messages.push_back(m);
    list.rows.emplace_back();
    const FindingTarget t = TargetOfFinding(list, 1, p, [](int) { return true; });
    EXPECT_EQ(t.outcome, FindingTarget::Outcome::Show) << code;
    EXPECT_EQ(t.screen, 4) << code;
    EXPECT_EQ(t.grid, nullptr) << code;
  }
}

// The files hold the filled points and rating rows only: the n-th point or row of a finding is
// the n-th filled one on the screen, blank columns and rows before it skipped.
TEST(ErrorTableNavigation, AFilePointIsTheFilledColumnOfTheGrid) {
  orvane::deck::Project p;
  // Spillway 1's profile: points in columns 1, 3 and 4 (column 2 left blank).
  auto& profile = p.AuxSpillwayRecords[0].Profile;
  profile[0][0] = "0.0";
  profile[0][2] = "40.0";
  profile[0][3] = "90.0";
  // Spillway 2's rating: rows 1 and 3 (row 2 without its discharge).
  auto& rating = p.frmAuxRatingTable.grdTable[1];
  rating.Set(1, 1, "100.0");
  rating.Set(1, 2, "0.0");
  rating.Set(2, 1, "101.0");
  rating.Set(3, 1, "102.0");
  rating.Set(3, 2, "8.0");
  struct Case {
    const char* what;
    FindingTable table;
    int screen, tableSpillway, row, slot;
    const orvane::deck::TextGrid* grid;
    int gridRow, gridCol;
  } cases[] = {
      {"profile row 2: point 3", FindingTable::SpillwaySurface, 10, 1, 2, 2,
       &p.frmAuxSpillwayProfile.grdProfile, 2, 3},
      {"profile row 3: its surface conditions", FindingTable::SpillwaySurface, 10, 1, 3, 4,
       &p.frmAuxSpillwayProfile.grdCond, 3, 4},
      {"rating row 2: grid row 3", FindingTable::SpillwayRating, 11, 2, 2, 2,
       &p.frmAuxRatingTable.grdTable[1], 3, 2},
  };
  for (const Case& c : cases) {
    CheckerList list;
    CheckerMessage m;
    m.code = 73;
    m.screen = static_cast<int16_t>(c.screen);
    m.table = c.table;
    m.tableSpillway = static_cast<int16_t>(c.tableSpillway);
    m.tableRow = static_cast<int16_t>(c.row);
    m.slot = static_cast<int16_t>(c.slot);
    list.messages.push_back(m);
    list.rows.emplace_back();
    const FindingTarget t = TargetOfFinding(list, 1, p, [](int) { return true; });
    EXPECT_EQ(t.grid, c.grid) << c.what;
    EXPECT_EQ(std::make_pair(t.gridRow, t.gridCol), std::make_pair(c.gridRow, c.gridCol)) << c.what;
  }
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
