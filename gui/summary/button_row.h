// The button row of the summary tables when the window is narrower than the row: the buttons
// keep their order, widths and spacing and wrap onto further lines, so that each stays whole
// inside the window.
#pragma once

#include <span>
#include <vector>

namespace orvane::summary {

// Where a button of a wrapped row stands: its line (0 the top one) and its left edge.
struct RowPlace {
  int line = 0;
  int left = 0;
  bool operator==(const RowPlace&) const = default;
};

// The buttons of the given widths laid out in order from `left`, `gap` apart; a button that
// would reach past `right` starts a new line at `left` (a line holds at least one button).
std::vector<RowPlace> WrapRow(std::span<const int> widths, int left, int gap, int right);

// The number of lines of a wrapped row (0 for no buttons).
int LineCount(std::span<const RowPlace> places);

// The least right edge at which the row takes at most `lines` lines (at least 1) with no button
// reaching past it.
int LeastRightFor(std::span<const int> widths, int left, int gap, int lines);

}  // namespace orvane::summary
