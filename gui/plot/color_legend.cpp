/*
 * Paints the two legends from the shared colour, style and width lists, and turns a press on them
 * back into an entry number. LegendPressY rounds the height first, then ColorEntryAt or LineRowAt
 * inverts the drawing's spacing. The offsets and pitches are written out in both the drawing and
 * the hit tests, so a change to one needs the same change in the other.
 */
#include "gui/plot/color_legend.h"

#include <cmath>

#include "gui/plot/colors.h"

namespace orvane::plot {

std::string ColorLabel(int n) {
  if (n == 0) return " Background (0)";
  if (n == 1) return " Foreground (1)";
  return " Color (" + std::to_string(n) + ")";
}

void DrawColorLegend(Surface& pic) {
  pic.Cls();
  pic.DrawWidth = 1;
  pic.Scale(0, 0, 120, 125);
  const double size = pic.FontSize;
  const ColorLists& L = Lists();
  for (int n = 0; n < 110; ++n) {
    // Entries run down a column before the next begins: entry 25 gives column 1, row 3, so its
    // swatch starts at x 26, y 21.
    const int c = n / 22, r = n % 22;
    pic.ForeColor = L.ColorList[n];
    pic.Box(3 + 23.0 * c, 6 + 5.0 * r, 5 + 23.0 * c, 10 + 5.0 * r, true);
    pic.CurrentX = 5 + 23.0 * c;
    pic.CurrentY = 6.5 + 5.0 * r;
    pic.ForeColor = 0;
    pic.FontSize = 6;
    pic.Print(ColorLabel(n));
  }
  pic.FontSize = size;
}

int ColorEntryAt(double x, long y) {
  if (!std::isfinite(x) || x < 3 || y < 6) return -1;
  // The smallest column c >= 0 with x - 23c <= 20, and row r >= 0 with y - 5r <= 10.
  const int c = x <= 20 ? 0 : static_cast<int>(std::ceil((x - 20) / 23.0));
  // Adding 4 before the division rounds up: y 10 is row 0, y 11 is row 1, so rows touch. Columns
  // do not: x 22 gives column 1, but 22 - 23 is below 3, hence -1.
  const long r = y <= 10 ? 0 : (y - 10 + 4) / 5;
  if (x - 23.0 * c < 3 || y - 5 * r < 6 || r > 21) return -1;
  const long n = 22L * c + r;
  return n <= 109 ? static_cast<int>(n) : -1;
}

void DrawLineLegend(Surface& pic) {
  pic.DrawStyle = 0;
  pic.Cls();
  pic.DrawWidth = 1;
  pic.Scale(0, 0, 120, 125);
  const double size = pic.FontSize;
  const ColorLists& L = Lists();
  pic.ForeColor = L.ColorList[1];
  pic.FontSize = 10;
  pic.FontBold = true;
  const struct {
    double x;
    const char* text;
  } heads[3] = {{5, "Color"}, {26, " Width"}, {74, " Line"}};
  for (const auto& h : heads) {
    pic.CurrentX = h.x;
    pic.CurrentY = 6;
    pic.Print(h.text);
  }
  pic.FontBold = false;
  for (int i = 1; i <= 13; ++i) {
    const double y1 = LineRowTop(i), y2 = y1 + 4;
    pic.ForeColor = L.ColorList[i];
    pic.Box(8, y1, 10, y2, true);
    pic.CurrentX = 11;
    pic.CurrentY = y1 + 0.5;
    pic.ForeColor = 0;
    pic.FontSize = 6;
    pic.Print(" Line (" + std::to_string(i) + ")");
    // The sample's pen is put back after the line, so the next row's swatch is not drawn with this
    // row's width and style.
    const int width = pic.DrawWidth, style = pic.DrawStyle;
    pic.ForeColor = L.ColorList[i];
    pic.DrawStyle = L.ComboList[i];
    pic.DrawWidth = std::max(1, L.WidthList[i]);
    pic.Line(45, y1 + 2, 115, y1 + 2);
    pic.DrawWidth = width;
    pic.DrawStyle = style;
  }
  pic.FontSize = size;
}

int LineRowAt(double x, long y) {
  if (!std::isfinite(x) || x < 8 || x > 20 || y < 16) return -1;
  // Cells are 5 high on a pitch of 8: y 22 rounds up to r = 1, but 22 - 8 is below 16, so the gap
  // between rows gives -1.
  const long r = y <= 20 ? 0 : (y - 20 + 7) / 8;
  if (y - 8 * r < 16) return -1;
  const long row = r + 1;
  return row >= 1 && row <= 13 ? static_cast<int>(row) : -1;
}

long LegendPressY(double y) {
  if (!std::isfinite(y) || std::fabs(y) > 1e9) return -1000000;
  return static_cast<long>(std::nearbyint(y));
}

}  // namespace orvane::plot
