#include "gui/summary/button_row.h"

#include <algorithm>

namespace orvane::summary {

std::vector<RowPlace> WrapRow(std::span<const int> widths, int left, int gap, int right) {
  std::vector<RowPlace> places;
  places.reserve(widths.size());
  int line = 0, x = left;
  for (const int w : widths) {
    if (x > left && x + w > right) {
      ++line;
      x = left;
    }
    places.push_back({line, x});
    x += w + gap;
  }
  return places;
}

int LineCount(std::span<const RowPlace> places) {
  return places.empty() ? 0 : places.back().line + 1;
}

int LeastRightFor(std::span<const int> widths, int left, int gap, int lines) {
  // A line always ends at the right edge of a run of whole buttons: the least edge is the end
  // of one of those runs.
  std::vector<int> edges;
  for (size_t first = 0; first < widths.size(); ++first) {
    int x = left;
    for (size_t k = first; k < widths.size(); ++k) {
      x += widths[k];
      edges.push_back(x);
      x += gap;
    }
  }
  std::sort(edges.begin(), edges.end());
  // No button reaches past the edge.
  const int widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
  for (const int right : edges)
    if (right >= left + widest &&
        LineCount(WrapRow(widths, left, gap, right)) <= std::max(1, lines))
      return right;
  return left;
}

}  // namespace orvane::summary
