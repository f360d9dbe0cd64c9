// The legends of the colour and line settings windows, in legend units (0 to 120 across,
// 0 to 125 down), and which entry a press on them hits.
#pragma once

#include <string>

#include "gui/plot/surface.h"

namespace orvane::plot {

// The 110 swatches of ColorList in five columns of 22, with their labels.
void DrawColorLegend(Surface& pic);
// The label of colour entry n: " Background (0)", " Foreground (1)", " Color (n)".
std::string ColorLabel(int n);
// The entry whose cell holds the press (x, whole-number y); -1 outside every cell.
int ColorEntryAt(double x, long y);

// Headings, 13 rows of swatch, label and sample line (colour, style and width i).
void DrawLineLegend(Surface& pic);
// Top of row i (1-13) in legend units.
inline double LineRowTop(int i) {
  return 16.0 + 8.0 * (i - 1);
}
// The row (1-13) whose cell holds the press; -1 outside.
int LineRowAt(double x, long y);

// The press position of the legends: y to the nearest whole number, halves to even.
long LegendPressY(double y);

}  // namespace orvane::plot
