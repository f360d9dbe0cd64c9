#include "gui/summary/button_row.h"

#include <gtest/gtest.h>

namespace orvane::summary {
namespace {

// Three buttons 60 wide, 10 apart, from 8: one line ends at 208.
TEST(ButtonRow, WrapsWhereTheNextButtonWouldPassTheEdge) {
  const std::vector<int> widths{60, 60, 60};
  const struct {
    int right;
    std::vector<RowPlace> places;
  } cases[] = {
      {208, {{0, 8}, {0, 78}, {0, 148}}},  // exactly wide enough: one line
      {207, {{0, 8}, {0, 78}, {1, 8}}},    // one pixel less: the last one wraps
      {138, {{0, 8}, {0, 78}, {1, 8}}},    // two on the first line, just
      {137, {{0, 8}, {1, 8}, {2, 8}}},     // one a line
      {30, {{0, 8}, {1, 8}, {2, 8}}},      // narrower than a button: still one a line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.right);
    const auto places = WrapRow(widths, 8, 10, c.right);
    EXPECT_EQ(places, c.places);
    EXPECT_EQ(LineCount(places), c.places.back().line + 1);
  }
  EXPECT_EQ(LineCount(WrapRow({}, 8, 10, 100)), 0);
}

// The least width for a number of lines: the row of the run table's kind, one wide button in
// the middle.
TEST(ButtonRow, LeastRightForAGivenNumberOfLines) {
  const std::vector<int> widths{66, 66, 80, 66, 66, 66, 104, 104, 104};
  const int left = 8, gap = 11;
  int whole = left;
  for (int w : widths) whole += w + gap;
  whole -= gap;  // 8 + 722 + 88
  EXPECT_EQ(LeastRightFor(widths, left, gap, 1), whole);
  // Two lines: the first five (8 + 344 + 44 = 396) over the last four (8 + 378 + 33 = 419);
  // four over five would need 8 + 444 + 44 = 496, six over three 8 + 410 + 55 = 473.
  EXPECT_EQ(LeastRightFor(widths, left, gap, 2), 419);
  // At the least edge the row fits in its lines; one pixel less it does not.
  const auto fits = [&](int right, int lines) {
    const auto places = WrapRow(widths, left, gap, right);
    for (size_t k = 0; k < places.size(); ++k)
      if (places[k].left + widths[k] > right) return false;
    return LineCount(places) <= lines;
  };
  for (int lines = 1; lines <= 9; ++lines) {
    const int right = LeastRightFor(widths, left, gap, lines);
    EXPECT_TRUE(fits(right, lines)) << lines;
    EXPECT_FALSE(fits(right - 1, lines)) << lines;
  }
  // One line per button: the widest.
  EXPECT_EQ(LeastRightFor(widths, left, gap, 9), left + 104);
}

}  // namespace
}  // namespace orvane::summary
