// The fill below a piece of curve, (xa, ya) (xb, yb) (xb, bottom) (xa, bottom) in pixels, set
// directly in an RGB32 image with the pixels that QPainter's raster engine sets for that polygon
// with antialiasing off, a pen of width 1 and a brush, both of one opaque colour: its scanline
// fill (points in 1/64 pixel, rows and columns sampled at pixel centres; a level top makes a
// rectangle, filled by the engine's rule for rectangles) and its outline as the engine's
// one-pixel line stepper draws it, in the same fixed-point and floating-point arithmetic. For the
// many thin fills below dense curves the engine's cost per polygon outweighs the few pixels each
// sets.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvane::plot {

struct TrapezoidTarget {
  uint32_t* bits;
  std::ptrdiff_t stride;  // pixels per row
  int width, height;
  int clipTop, clipBottom;  // the rows the painter is clipped to (whole rows across)
};

// False, with nothing set, for what this does not reproduce (a point outside the image, right
// to left, a bottom within a hair of the top, no row left by the clip): draw that with QPainter.
bool PaintTrapezoid(const TrapezoidTarget& t, double xa, double ya, double xb, double yb,
                    double bottom, uint32_t rgb32);

}  // namespace orvane::plot
