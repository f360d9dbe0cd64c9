// Drawing one segment of a curve limited to a clip box in data units. A curve is cut at every
// edge of the box; a filled area (the area between the segment and the bottom edge) keeps the
// part above the top edge as a run along the top, since the area below it fills the box's
// whole height there.
#pragma once

#include "gui/plot/surface.h"

namespace orvane::plot {

struct ClipPoint {
  double x = 0, y = 0;
};

// The visible pieces of a segment, in data units (y not mirrored).
struct ClipPieces {
  bool draw = false;      // P1 -> P2 is drawn
  bool topFound = false;  // a filled segment crossed the top edge: P2 -> Q (on it) is drawn too
  ClipPoint p1, p2, q;
};

// The pieces of the segment (x1, y1)-(x2, y2) in the box. Without fill: the part inside the
// box (a segment lying on an edge included), nothing for the part above the top edge. With
// fill: the part above the top edge flattened onto it.
ClipPieces ClipPiecesOf(double x1, double y1, double x2, double y2, double xmin, double ymin,
                        double xmax, double ymax, bool fill);

// Draws the segment on a surface whose user scale is the axis scale of the same box (picture
// y = ymax + ymin - y), with its current pen; fill fills below in the fore colour.
void ClipSegment(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax,
                 double ymax, Surface& pic, bool fill);

}  // namespace orvane::plot
