// The error table's layout rules and the target of a double click.
#include "gui/run/error_table.h"

#include <algorithm>

namespace orvane::run {

int ListedRowHeight(std::size_t textLength) {
  return static_cast<int>(textLength / 26 + 1) * kErrorTableLineHeight;
}

int FittedRowHeight(std::size_t textLength, int messageColumnWidth) {
  const long long lines =
      static_cast<long long>(textLength) * 100 / (static_cast<long long>(messageColumnWidth) + 1);
  return static_cast<int>(lines + 1) * kErrorTableLineHeight;
}

namespace {

// What the wrapped columns other than the message need.
int OtherColumnsHeight(const ErrorTableRow& cells,
                       const std::array<int, kErrorTableColumns>& widths) {
  int h = 0;
  for (const std::size_t c : {std::size_t{4}, std::size_t{6}})
    h = std::max(h, FittedRowHeight(cells[c].size(), widths[c]));
  return h;
}

}  // namespace

int RowHeightListed(const ErrorTableRow& cells) {
  return std::max(ListedRowHeight(cells[kErrorTableMessageColumn].size()),
                  OtherColumnsHeight(cells, kErrorTableColumnWidths));
}

int RowHeightFitted(const ErrorTableRow& cells, const std::array<int, kErrorTableColumns>& widths) {
  return std::max(
      FittedRowHeight(cells[kErrorTableMessageColumn].size(), widths[kErrorTableMessageColumn]),
      OtherColumnsHeight(cells, widths));
}

std::array<int, kErrorTableColumns> ErrorTableColumnWidths(int windowWidth) {
  std::array<int, kErrorTableColumns> widths = kErrorTableColumnWidths;
  if (windowWidth > kErrorTableWideWindow)
    widths[kErrorTableMessageColumn] = windowWidth - kErrorTableOtherColumns;
  return widths;
}

ErrorTableFit FitErrorTable(int windowWidth, int windowHeight, WindowState state) {
  ErrorTableFit fit{windowWidth, windowHeight, false, 0, 0};
  if (state == WindowState::Normal) {
    if (fit.windowHeight < kErrorTableMinHeight) fit.windowHeight = kErrorTableMinHeight;
    if (fit.windowWidth < kErrorTableMinWidth) fit.windowWidth = kErrorTableMinWidth;
  }
  if (state != WindowState::Minimized && fit.windowWidth > kErrorTableMinWidth &&
      fit.windowHeight > kErrorTableMinHeight) {
    fit.resizeGrid = true;
    fit.gridWidth = fit.windowWidth - 360;
    fit.gridHeight = fit.windowHeight - 720;
  }
  return fit;
}

bool ScreenHasTabs(int screen) {
  return screen == 7 || screen == 10;
}

namespace {

// Tabs of the spillway properties screen: the profile and surface conditions, the dimensions.
constexpr int kProfileTab = 0;
constexpr int kDimensionsTab = 1;

void SelectCell(FindingTarget& t, const deck::TextGrid& grid, int row, int col) {
  if (row < 1 || row >= grid.Rows() || col < 0 || col >= grid.Cols()) return;
  t.grid = &grid;
  t.gridRow = row;
  t.gridCol = col;
}

// A control-file finding on the table of spillway s (0 to 2): its page, tab and cell.
void SpillwayTableTarget(FindingTarget& t, const CheckerMessage& m, const deck::Project& p,
                         const std::function<bool(int)>& hasWindow) {
  const int s = m.tableSpillway - 1;
  const int row = m.tableRow, slot = m.slot;
  int screen = 9, tab = -1;
  if (m.table == FindingTable::SpillwaySurface) {
    if (row >= 1) {
      // Row k is profile point k (station, elevation) and reach k's surface conditions.
      screen = 10;
      tab = kProfileTab;
      if (slot == 1 || slot == 2) SelectCell(t, p.frmAuxSpillwayProfile.grdProfile, slot, row);
      if (slot >= 3 && slot <= 6) SelectCell(t, p.frmAuxSpillwayProfile.grdCond, slot - 1, row);
    } else if (slot == 2 || slot == 3 || slot == 5 || slot == 6 || m.code == 17 || m.code == 71 ||
               m.code == 72) {
      // The side slope, bottom width, topsoil depth (or surface diameter) and exit channel end.
      screen = 10;
      tab = kDimensionsTab;
    }
  } else {
    if (row >= 1 || m.screen == 11) screen = 11;
    if (row >= 1 && (slot == 1 || slot == 2))
      SelectCell(t, p.frmAuxRatingTable.grdTable[static_cast<std::size_t>(s)], row, slot);
  }
  t.currentSpillway = static_cast<int16_t>(s);
  if (screen != 9 && hasWindow(screen)) {
    t.screen = screen;
    t.tabIndex = tab;
  } else {
    t.screen = 9;
    t.grid = nullptr;
  }
}

// A control-file finding on a row of one of the dam's tables: its cell.
void DamTableCell(FindingTarget& t, const CheckerMessage& m, const deck::Project& p) {
  const int row = m.tableRow, slot = m.slot;
  const auto on = [&](FindingTable table, int screen) {
    return m.table == table && m.screen == screen;
  };
  if (on(FindingTable::CrestProfile, 3)) {
    // One point a column: station in row 1, elevation in row 2.
    if (slot == 1 || slot == 2) SelectCell(t, p.frmDamSurface.grdTable, slot, row);
  } else if (on(FindingTable::Structure, 4)) {
    if (slot >= 1 && slot <= 4) SelectCell(t, p.frmStructureTable.grdTable, row, slot);
  } else if (on(FindingTable::Hydrograph, 5)) {
    // Five discharges a row at a constant increment, one time and discharge a row otherwise.
    if (p.frmHydrographData.optConst()) {
      if (slot >= 1 && slot <= 5)
        SelectCell(t, p.frmHydrographData.grdTable, (row - 1) * 5 + slot, 1);
    } else if (slot == 1 || slot == 2) {
      SelectCell(t, p.frmHydrographData.varTable, row, slot - 1);
    }
  } else if (on(FindingTable::Tailwater, 8)) {
    if (slot == 1 || slot == 2) SelectCell(t, p.frmPSRatingTable.grdTable, row, slot);
  }
}

// A deck finding on a row of the spillway's profile (three points a row) or surface table (one
// reach a row, its conditions from field 3 on).
void DeckTableCell(FindingTarget& t, const CheckerMessage& m, const deck::Project& p) {
  if (t.screen != 10 || m.tab != 1 || m.tableRow < 1 || m.field < 1) return;
  if (IsReachMessage(m.code)) {
    if (m.field >= 3 && m.field <= 6)
      SelectCell(t, p.frmAuxSpillwayProfile.grdCond, m.field - 1, m.tableRow);
    return;
  }
  const int point = (m.tableRow - 1) * 3 + (m.field + 1) / 2;
  SelectCell(t, p.frmAuxSpillwayProfile.grdProfile, m.field % 2 == 1 ? 1 : 2, point);
}

}  // namespace

FindingTarget TargetOfFinding(const CheckerList& list, int row, const deck::Project& project,
                              const std::function<bool(int screen)>& hasWindow) {
  FindingTarget t;
  if (row < 1 || row > static_cast<int>(list.messages.size())) return t;
  const CheckerMessage& m = list.messages[static_cast<std::size_t>(row - 1)];
  if (m.screen < 1 || m.screen > 12 || m.spillway < 0 || m.spillway > 3) return t;
  if (!hasWindow(m.screen)) {
    t.outcome = FindingTarget::Outcome::NotLoaded;
    return t;
  }
  t.outcome = FindingTarget::Outcome::Show;
  t.screen = m.screen;
  if (m.spillway == 0) {
    t.currentSpillway = 0;
    if (m.screen >= 9 && m.screen <= 11 &&
        (m.table == FindingTable::SpillwaySurface || m.table == FindingTable::SpillwayRating) &&
        m.tableSpillway >= 1 && m.tableSpillway <= 3) {
      SpillwayTableTarget(t, m, project, hasWindow);
      return t;
    }
    if (t.screen == 10 || t.screen == 11) t.screen = 9;
    DamTableCell(t, m, project);
  } else {
    t.currentSpillway = static_cast<int16_t>(m.spillway - 1);
    if (t.screen == 9 && hasWindow(10)) t.screen = 10;
  }
  if (m.tab >= 1) {
    if (ScreenHasTabs(t.screen)) {
      t.tabIndex = m.tab - 1;
    } else {
      t.tabFails = true;
      t.grid = nullptr;
    }
  }
  if (m.spillway != 0) DeckTableCell(t, m, project);
  return t;
}

}  // namespace orvane::run
