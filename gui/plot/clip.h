// Drawing one segment of a curve limited to a clip box in data units: crossings of the left,
// right and bottom edges cut it, a part above the top edge is flattened onto the top edge, and
// on request the area between the drawn pieces and the bottom edge is filled.
#pragma once

#include "gui/plot/surface.h"

namespace orvane::plot {

struct ClipPoint {
  double x = 0, y = 0;
};

// The visible pieces of a segment, in data units (y not mirrored).
struct ClipPieces {
  bool draw = false;      // P1 -> P2 is drawn
  bool topFound = false;  // the top edge was crossed: P2 -> Q is drawn too
  ClipPoint p1, p2, q;
};

// The pieces of the segment (x1, y1)-(x2, y2) in the box; topRunFlag leaves out runs along the
// top edge (only without fill).
ClipPieces ClipPiecesOf(double x1, double y1, double x2, double y2, double xmin, double ymin,
                        double xmax, double ymax, bool fill, bool topRunFlag);

// Draws the segment on a surface whose user scale is the axis scale of the same box (picture
// y = ymax + ymin - y), with its current pen; fill fills below in the fore colour.
void ClipSegment(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax,
                 double ymax, Surface& pic, bool fill);
void ClipSegmentEx(double x1, double y1, double x2, double y2, double xmin, double ymin,
                   double xmax, double ymax, Surface& pic, bool fill, bool topRunFlag);

}  // namespace orvane::plot
