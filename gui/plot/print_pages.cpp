/*
 * Keeps four page numbers in order: each setter clips its value, stores it and pushes along any
 * neighbour it has passed. With 1, 2, 5, 9, SetMin(6) gives 6, 6, 6, 9.
 */
#include "gui/plot/print_pages.h"

#include <algorithm>

namespace orvane::plot {

int16_t PrintPages::Clip(int v) {
  // Clamped before narrowing, so 40000 becomes 32767 instead of wrapping negative.
  return static_cast<int16_t>(std::clamp(v, 0, 32767));
}

void PrintPages::SetMin(int v) {
  v = Clip(v);
  min_ = v;
  if (v > from_) from_ = v;
  if (v > to_) to_ = v;
  if (v > max_) max_ = v;
}

void PrintPages::SetFromPage(int v) {
  v = Clip(v);
  from_ = v;
  if (v > to_) to_ = v;
  if (v > max_) max_ = v;
  if (v < min_) min_ = v;
}

void PrintPages::SetToPage(int v) {
  v = Clip(v);
  to_ = v;
  if (v > max_) max_ = v;
  if (v < from_) from_ = v;
  if (v < min_) min_ = v;
}

void PrintPages::Setmax(int v) {
  v = Clip(v);
  max_ = v;
  if (v < to_) to_ = v;
  if (v < from_) from_ = v;
  if (v < min_) min_ = v;
}

}  // namespace orvane::plot
