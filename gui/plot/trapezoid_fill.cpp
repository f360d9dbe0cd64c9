#include "gui/plot/trapezoid_fill.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QtGlobal>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace orvane::plot {

namespace {

using Fixed = int64_t;  // 16.16 fixed point

struct Point {
  int x, y;
};

struct Corners {
  double x[4], y[4];
};

// The scanline fill: edges between points rounded to 1/64 pixel; a row is inside an edge when
// its centre lies below the upper end and at or above the lower end; the edge crosses a row at
// x + 0.5 truncated, x stepped from the first row's centre; columns between the crossings of
// odd and even order are filled.
class Fill {
 public:
  Fill(const TrapezoidTarget& t, uint32_t rgb) : t_(t), rgb_(rgb) {}

  void Paint(const Corners& c) {
    long px[5], py[5];  // the closed outline in 1/64 pixel
    for (int i = 0; i < 4; ++i) {
      px[i] = qRound(c.x[i] * 64);
      py[i] = qRound(c.y[i] * 64);
    }
    px[4] = px[0];
    py[4] = py[0];
    const long minY = *std::min_element(py, py + 5), maxY = *std::max_element(py, py + 5);
    top_ = std::max(t_.clipTop, static_cast<int>((minY + 32) >> 6));
    bottom_ = std::min(t_.clipBottom, static_cast<int>((maxY - 32) >> 6));
    if (top_ > bottom_) return;
    for (int i = 0; i < 4; ++i) Merge(px[i], py[i], px[i + 1], py[i + 1]);
    if (count_ == 0) return;
    int first = edges_[0].top;
    for (int i = 1; i < count_; ++i) first = std::min(first, edges_[i].top);
    // Rows in bands where the same edges cross, all upright: one set of spans for the band.
    for (int y = first; y <= bottom_;) {
      int xs[4], n = 0, next = bottom_ + 1;
      bool upright = true;
      for (int i = 0; i < count_; ++i) {
        const Edge& e = edges_[i];
        if (e.top > y) {
          next = std::min(next, e.top);
        } else if (y <= e.bottom) {
          next = std::min(next, e.bottom + 1);
          upright = upright && e.dx == 0;
          xs[n++] = static_cast<int>((e.x + (y - e.top) * e.dx) >> 16);
        }
      }
      if (!upright) next = y + 1;
      for (int i = 1; i < n; ++i) {  // a few crossings: insertion sort
        for (int j = i; j > 0 && xs[j] < xs[j - 1]; --j) std::swap(xs[j], xs[j - 1]);
      }
      for (int i = 0; i + 1 < n; i += 2) {
        uint32_t* p = t_.bits + y * t_.stride;
        for (int r = y; r < next; ++r, p += t_.stride) std::fill(p + xs[i], p + xs[i + 1], rgb_);
      }
      y = next;
    }
  }

 private:
  struct Edge {
    Fixed x, dx;  // x + 0.5 at the top row's centre, per row
    int top, bottom;
  };

  // Points stay inside the image, so no edge reaches the clip's left or right side.
  void Merge(long ax, long ay, long bx, long by) {
    if (ay > by) {
      std::swap(ax, bx);
      std::swap(ay, by);
    }
    const int iTop = std::max(top_, static_cast<int>((ay + 32) >> 6));
    const int iBottom = std::min(bottom_, static_cast<int>((by - 32) >> 6));
    if (iTop > iBottom) return;
    const Fixed aFP = 32768 + static_cast<Fixed>(ax) * 1024;
    if (bx == ax) {
      edges_[count_++] = {aFP, 0, iTop, iBottom};
      return;
    }
    const double slope = static_cast<double>(bx - ax) / static_cast<double>(by - ay);
    const Fixed slopeFP = static_cast<Fixed>(slope * 65536.);
    const Fixed offset = static_cast<Fixed>(iTop) * 65536 + 32768 - static_cast<Fixed>(ay) * 1024;
    const Fixed xFP = aFP + static_cast<Fixed>((static_cast<long long>(slopeFP) * offset) >> 16);
    edges_[count_++] = {xFP, slopeFP, iTop, iBottom};
  }

  const TrapezoidTarget& t_;
  uint32_t rgb_;
  int top_ = 0, bottom_ = -1;
  Edge edges_[4];
  int count_ = 0;
};

// The outline: each side stepped along its longer axis from points truncated to 1/64 pixel,
// with the stepper's care at the joins (no pixel twice, none missing where the direction turns)
// carried from one side to the next and, for the first side, from the last.
class Outline {
 public:
  Outline(const TrapezoidTarget& t, uint32_t rgb) : t_(t), rgb_(rgb) {}

  void Paint(const Corners& c) {
    Side(c.x[3], c.y[3], c.x[0], c.y[0], false);  // the closing side's last pixel and direction
    // A side that sets no pixel and is shorter than a pixel leaves the next side starting
    // where it started (the first and last sides excepted).
    double x = c.x[0], y = c.y[0];
    for (int i = 1; i < 4; ++i) {
      const bool moved = Side(x, y, c.x[i], c.y[i], true);
      if (moved || i != 2) {
        x = c.x[i];
        y = c.y[i];
      }
    }
    Side(x, y, c.x[0], c.y[0], true);
  }

 private:
  enum { kCapBegin = 1, kCapEnd = 2 };
  enum {
    kTopToBottom = 1,
    kBottomToTop = 2,
    kLeftToRight = 4,
    kRightToLeft = 8,
    kVertical = 3,
    kHorizontal = 12
  };

  static int To26Dot6(double v) { return static_cast<int>(v * 64.); }

  void Set(int x, int y) {
    if (x < 0 || x >= t_.width || y < t_.clipTop || y > t_.clipBottom) return;
    t_.bits[y * t_.stride + x] = rgb_;
  }

  // One side from (rx1, ry1) to (rx2, ry2), stepped along its major axis m with the minor
  // axis n in 16.16; true when it set pixels or is at least a pixel long. Not drawn, it only
  // leaves its last pixel and direction for the next side.
  bool Side(double rx1, double ry1, double rx2, double ry2, bool draw) {
    bool drew = std::fabs(rx2 - rx1) + std::fabs(ry2 - ry1) >= 1.0;
    const int x1 = To26Dot6(rx1), y1 = To26Dot6(ry1), x2 = To26Dot6(rx2), y2 = To26Dot6(ry2);
    const bool vertical = std::abs(x2 - x1) < std::abs(y2 - y1);
    if (!vertical && x1 == x2) return true;
    auto at = [vertical](int m, int n) { return vertical ? Point{n, m} : Point{m, n}; };
    auto major = [vertical](const Point& p) { return vertical ? p.y : p.x; };
    int m1 = vertical ? y1 : x1, m2 = vertical ? y2 : x2;
    int n1 = vertical ? x1 : y1, n2 = vertical ? x2 : y2;
    int dir = vertical ? kTopToBottom : kLeftToRight;
    bool swapped = false;
    if (m1 > m2) {
      swapped = true;
      std::swap(m1, m2);
      std::swap(n1, n2);
      dir = vertical ? kBottomToTop : kRightToLeft;
    }
    const Fixed inc = static_cast<Fixed>(n2 - n1) * 65536 / (m2 - m1);
    Fixed n = static_cast<Fixed>(n1) * 1024;
    // Turning back along the same axis: the side starts or ends half a pixel further out.
    int caps = 0;
    if ((lastDir_ ^ (vertical ? kVertical : kHorizontal)) == dir) {
      caps = swapped ? kCapEnd : kCapBegin;
    }
    if (caps & kCapBegin) {
      m1 -= 32;
      n -= inc >> 1;
    }
    if (caps & kCapEnd) m2 += 32;
    int m = (m1 + 32) >> 6, ms = (m2 + 32) >> 6;
    const int round = inc > 0 ? 32 : 0;
    if ((caps & kCapBegin) && major(last_) == m + 1) m++;
    Point last = last_;
    if (m != ms) {
      n += ((m * 64) + round - m1) * inc >> 6;
      Point first = at(m, static_cast<int>(n >> 16));
      last = at(ms - 1, static_cast<int>((n + (ms - m - 1) * inc) >> 16));
      if (swapped) std::swap(first, last);
      const bool axisAligned = std::abs(inc) < (1 << 14);
      if (last_.x > INT_MIN) {
        const int ex = std::abs(last_.x - first.x), ey = std::abs(last_.y - first.y);
        if (ex == 0 && ey == 0) {  // the last side's last pixel: not set twice
          if (swapped) {
            --ms;
          } else {
            ++m;
            n += inc;
          }
        } else if (lastDir_ != dir && (((axisAligned && lastAxisAligned_) && ex != 0 && ey != 0) ||
                                       ex > 1 || ey > 1)) {  // a gap at a turn: one pixel more
          if (swapped) {
            ++ms;
          } else {
            --m;
            n -= inc;
          }
        } else if (lastDir_ == dir && ex <= 1 && ey > 1) {  // a step across: half a pixel on
          n += inc >> 1;
          const int end = static_cast<int>((swapped ? n : n + (ms - m - 1) * inc) >> 16);
          (vertical ? last.x : last.y) = end;
        }
      }
      lastDir_ = dir;
      lastAxisAligned_ = axisAligned;
      if (draw) {
        // Steps m .. ms - 1, and step m at least; rows outside the clip are passed over.
        int from = m, to = std::max(m, ms - 1);
        if (vertical) {
          from = std::max(from, t_.clipTop);
          to = std::min(to, t_.clipBottom);
          n += (from - m) * inc;
        }
        if (vertical && inc == 0) {  // an upright side: one column
          const int x = static_cast<int>(n >> 16);
          if (x >= 0 && x < t_.width) {
            for (int k = from; k <= to; ++k) t_.bits[k * t_.stride + x] = rgb_;
          }
        } else {
          for (int k = from; k <= to; ++k, n += inc) {
            const Point p = at(k, static_cast<int>(n >> 16));
            Set(p.x, p.y);
          }
        }
      }
      drew = true;
    }
    last_ = last;
    return drew;
  }

  const TrapezoidTarget& t_;
  uint32_t rgb_;
  Point last_{INT_MIN, INT_MIN};
  int lastDir_ = 0;
  bool lastAxisAligned_ = false;
};

// A rectangle is filled as a wide line through the middles of its left and right sides, turned
// upright about its middle: the columns and rows whose centres lie inside its ends, each end
// found in floating point from the rectangle's height over its width.
void FillRect(const TrapezoidTarget& t, const QRectF& rect, uint32_t rgb) {
  if (rect.isEmpty()) return;
  const QPointF a = (rect.topLeft() + rect.bottomLeft()) * 0.5f;
  const QPointF b = (rect.topRight() + rect.bottomRight()) * 0.5f;
  qreal width = rect.height() / rect.width();
  if (a == b || !(width > 0.0)) return;
  const QRect clipRect(0, t.clipTop, t.width, t.clipBottom - t.clipTop + 1);
  const QPointF offs = QPointF(qAbs(b.y() - a.y()), qAbs(b.x() - a.x())) * width * 0.5;
  const QRectF clip(clipRect.topLeft() - offs, clipRect.bottomRight() + QPoint(1, 1) + offs);
  // The line is level and across the image's width only: the clip keeps it whole or drops it.
  if (a.y() < clip.top() || a.y() > clip.bottom()) return;
  const QPointF d = a - b;
  if (d.x() * d.x() + d.y() * d.y() == 0) return;
  const qreal x = (a.x() + b.x()) * 0.5f;
  const qreal dx = qAbs(b.x() - a.x()) * 0.5f;
  const qreal dy = width * dx;
  QPointF pa(x, a.y() - dy), pb(x, a.y() + dy);
  width = 1 / width;
  if (pa.y() > pb.y()) std::swap(pa, pb);
  const qreal halfWidth = 0.5f * width * (pb.y() - pa.y());
  const qreal left =
      qBound(qreal(clipRect.left()), pa.x() - halfWidth, qreal(clipRect.right() + 1));
  const qreal right =
      qBound(qreal(clipRect.left()), pa.x() + halfWidth, qreal(clipRect.right() + 1));
  pa.ry() = qBound(qreal(clipRect.top()), pa.y(), qreal(clipRect.bottom() + 1));
  pb.ry() = qBound(qreal(clipRect.top()), pb.y(), qreal(clipRect.bottom() + 1));
  auto same = [](qreal p1, qreal p2) { return static_cast<int>((p2 - p1) * 64.) == 0; };
  if (same(left, right) || same(pa.y(), pb.y())) return;
  const int iTop = static_cast<int>(pa.y() + 0.5f);
  const int iBottom = pb.y() < 0.5f ? -1 : static_cast<int>(pb.y() - 0.5f);
  const int iLeft = static_cast<int>(left + 0.5f);
  const int iRight = right < 0.5f ? -1 : static_cast<int>(right - 0.5f);
  if (iRight < iLeft) return;
  for (int y = iTop; y <= iBottom; ++y) {
    uint32_t* row = t.bits + y * t.stride;
    std::fill(row + iLeft, row + iRight + 1, rgb);
  }
}

}  // namespace

bool PaintTrapezoid(const TrapezoidTarget& t, double xa, double ya, double xb, double yb,
                    double bottom, uint32_t rgb32) {
  const double top = std::max(ya, yb);
  // Inside the image (so nothing is cut at its sides, where the engine's sums differ), left
  // to right, the bottom clearly below the top.
  if (!(xa >= 0 && xa <= xb && xb <= t.width - 1 && ya >= 0 && yb >= 0 && bottom <= t.height - 1 &&
        bottom - top > 1e-6)) {
    return false;
  }
  if (std::max(t.clipTop, 0) > std::min(t.clipBottom, t.height - 1)) return false;
  TrapezoidTarget clipped = t;
  clipped.clipTop = std::max(t.clipTop, 0);
  clipped.clipBottom = std::min(t.clipBottom, t.height - 1);
  if (ya == yb && xa < xb) {  // a rectangle: filled another way, outlined from its sums
    const QRectF r = QRectF(QPointF(xa, ya), QPointF(xb, bottom)).normalized();
    FillRect(clipped, r, rgb32);
    const double right = r.x() + r.width(), low = r.y() + r.height();
    Outline(clipped, rgb32).Paint({{r.x(), right, right, r.x()}, {r.y(), r.y(), low, low}});
    return true;
  }
  const Corners c{{xa, xb, xb, xa}, {ya, yb, bottom, bottom}};
  Fill(clipped, rgb32).Paint(c);
  Outline(clipped, rgb32).Paint(c);
  return true;
}

}  // namespace orvane::plot
