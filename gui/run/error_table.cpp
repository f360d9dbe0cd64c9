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

FindingTarget TargetOfFinding(const CheckerList& list, int row,
                              const std::function<bool(int screen)>& loaded) {
  FindingTarget t;
  if (row < 1 || row > static_cast<int>(list.messages.size())) return t;
  const CheckerMessage& m = list.messages[static_cast<std::size_t>(row - 1)];
  if (m.screen < 1 || m.screen > 12 || m.spillway < 0 || m.spillway > 3) return t;
  if (!loaded(m.screen)) {
    t.outcome = FindingTarget::Outcome::NotLoaded;
    return t;
  }
  t.outcome = FindingTarget::Outcome::Show;
  t.screen = m.screen;
  if (m.spillway == 0) {
    t.currentSpillway = 0;
    if (t.screen == 10 || t.screen == 11) t.screen = 9;
  } else {
    t.currentSpillway = static_cast<int16_t>(m.spillway - 1);
    if (t.screen == 9 && loaded(10)) t.screen = 10;
  }
  if (m.tab >= 1) {
    if (ScreenHasTabs(t.screen))
      t.tabIndex = m.tab - 1;
    else
      t.tabFails = true;
  }
  return t;
}

}  // namespace orvane::run
