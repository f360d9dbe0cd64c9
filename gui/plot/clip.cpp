#include "gui/plot/clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvane::plot {

ClipPieces ClipPiecesOf(double x1, double y1, double x2, double y2, double xmin, double ymin,
                        double xmax, double ymax, bool fill) {
  ClipPieces r;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    return r;
  }
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const double m = std::fabs(x2 - x1) > 0.0001 ? (y2 - y1) / (x2 - x1) : (y2 - y1) / 0.0001;
  const double b = y2 - m * x2;

  bool L = false, T = false, R = false, B = false;
  ClipPoint pl, pt, pr, pb;
  {
    const double y = m * xmin + b;
    if (x1 <= xmin && xmin < x2 && ymin < y && y < ymax) {
      L = true;
      pl = {xmin, y};
    }
  }
  if (((y1 <= ymax && ymax <= y2) || (y2 <= ymax && ymax <= y1)) && m != 0) {
    const double x = (ymax - b) / m;
    if (xmin <= x && x <= xmax) {
      T = true;
      pt = {x, ymax};
    }
  }
  {
    const double y = m * xmax + b;
    if (x1 <= xmax && xmax < x2 && ymin < y && y < ymax) {
      R = true;
      pr = {xmax, y};
    }
  }
  if (((y1 <= ymin && ymin <= y2) || (y2 <= ymin && ymin <= y1)) && m != 0) {
    const double x = (ymin - b) / m;
    if (xmin <= x && x <= xmax) {
      B = true;
      pb = {x, ymin};
    }
  }

  const ClipPoint S{x1, y1}, E{x2, y2};
  auto top = [&](double x) { return ClipPoint{x, ymax}; };
  bool any = true;
  ClipPoint p1, p2, q;
  bool second = false;
  // The first piece starts on the top edge where the segment lies above it (a flattened run),
  // or the whole piece is such a run.
  bool flatFirst = false, flatRun = false;
  if (L && R) {
    p1 = pl, p2 = pr;
  } else if (L && B) {
    p1 = pl, p2 = pb;
  } else if (B && R) {
    p1 = pb, p2 = pr;
  } else if (L && !T) {
    p1 = pl, p2 = E;
  } else if (R && !T) {
    p1 = S, p2 = pr;
  } else if (B && !T) {
    if (y1 >= ymin && y2 <= ymin) {
      p1 = S, p2 = pb;
    } else if (y2 >= ymin) {
      p1 = pb, p2 = E;
    } else {
      any = false;
    }
  } else if (L && T) {
    p1 = pl, p2 = pt, q = top(std::min(x2, xmax)), second = true;
  } else if (R && T) {
    p1 = top(std::max(x1, xmin)), p2 = pt, q = pr, second = true, flatFirst = true;
  } else if (B && T) {
    if (y1 < y2) {
      p1 = pb, p2 = pt, q = top(std::min(x2, xmax));
    } else {
      p1 = top(std::max(x1, xmin)), p2 = pt, q = pb, flatFirst = true;
    }
    second = true;
  } else if (T) {
    if (y1 < y2) {
      p1 = S, p2 = pt, q = top(std::min(x2, xmax));
    } else {
      p1 = top(std::max(x1, xmin)), p2 = pt, q = E, flatFirst = true;
    }
    second = true;
  } else if (xmin <= x1 && x1 <= xmax && ymin <= y1 && y1 <= ymax) {
    p1 = S, p2 = E;
  } else if (x2 >= xmin && x1 <= xmax && (y1 >= ymax || y2 >= ymax)) {
    if (m * xmin + b >= ymax || m * xmax + b >= ymax) {
      p1 = top(std::max(x1, xmin)), p2 = top(std::min(x2, xmax));
      flatRun = std::max(y1, y2) > ymax;  // not a segment lying on the top edge
    } else {
      any = false;
    }
  } else {
    any = false;
  }
  if (!any) return r;

  auto in = [&](const ClipPoint& p) {
    return xmin <= p.x && p.x <= xmax && ymin <= p.y && p.y <= ymax;
  };
  if (!in(p1) || !in(p2) || (second && !in(q))) return r;
  if (!fill) {
    // A curve is cut at the top edge as at the other edges: what lies above it is not drawn,
    // so a zoomed curve never shows a run along the top that is not in its data.
    if (flatRun) return r;
    if (second && flatFirst) {
      p1 = p2;
      p2 = q;
    }
    second = false;
  }
  r.draw = true;
  r.topFound = second;
  r.p1 = p1;
  r.p2 = p2;
  r.q = q;
  return r;
}

namespace {

// Fills below the drawn piece A -> B (picture units, y downward; the bottom edge is at ymax).
void FillBelow(Surface& pic, double xa, double ya, double xb, double yb, double ymin, double ymax) {
  const double s = (ymax - ymin) / 400.0;
  if (!(s > 0)) return;
  // Where the surface fills polygons, the area below the piece is one polygon (no gaps
  // between the lines of a fan).
  const double area[8] = {xa, ya, xb, yb, xb, ymax, xa, ymax};
  if (pic.FillPolygon(area, 4)) return;
  if (yb < ya) {
    int guard = 0;
    for (double y = yb; y <= ya && guard < 100000; y += s, ++guard) pic.Line(xa, ya, xb, y);
    pic.Box(xa, ya, xb, ymax, true);
  } else if (yb > ya) {
    int guard = 0;
    for (double y = yb; y >= ya && guard < 100000; y -= s, ++guard) pic.Line(xa, y, xb, yb);
    pic.Box(xa, ymax, xb, yb, true);
  } else {
    pic.Box(xa, ya, xb, ymax, true);
  }
}

void DrawPieces(const ClipPieces& r, double ymin, double ymax, Surface& pic, bool fill) {
  if (!r.draw) return;
  const double s = ymax + ymin;
  pic.Line(r.p1.x, s - r.p1.y, r.p2.x, s - r.p2.y);
  if (fill) FillBelow(pic, r.p1.x, s - r.p1.y, r.p2.x, s - r.p2.y, ymin, ymax);
  if (r.topFound) {
    pic.Line(r.p2.x, s - r.p2.y, r.q.x, s - r.q.y);
    if (fill) FillBelow(pic, r.p2.x, s - r.p2.y, r.q.x, s - r.q.y, ymin, ymax);
  }
}

}  // namespace

void ClipSegment(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax,
                 double ymax, Surface& pic, bool fill) {
  DrawPieces(ClipPiecesOf(x1, y1, x2, y2, xmin, ymin, xmax, ymax, fill), ymin, ymax, pic, fill);
}

}  // namespace orvane::plot
