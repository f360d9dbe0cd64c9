#include "gui/plot/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvane::plot {

size_t CharacterCount(std::string_view text) {
  size_t marks = 0;
  for (size_t at = text.find(kEllipsis); at != std::string_view::npos;
       at = text.find(kEllipsis, at + kEllipsis.size()))
    ++marks;
  return text.size() - marks * (kEllipsis.size() - 1);
}

namespace {
// Pixel coordinates beyond this distance are clipped before they reach a painter.
constexpr double kPxLimit = 100000.0;

// The smallest float f with (double)f >= v, and the largest with (double)f <= v: a float
// compared with them answers as it would widened and compared with v (NaN stays NaN).
float FloatAtLeast(double v) {
  const float f = static_cast<float>(v);
  return static_cast<double>(f) < v ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}
float FloatAtMost(double v) {
  const float f = static_cast<float>(v);
  return static_cast<double>(f) > v ? std::nextafter(f, -std::numeric_limits<float>::infinity())
                                    : f;
}

}  // namespace

// The first point at or after `from` that lies outside the box (or is not a number), else n.
// Blocks of points are tested four at a time, in single precision against bounds that give
// the answers of the double test.
int FirstOutside(const float* x, const float* y, int from, int n, double xmin, double ymin,
                 double xmax, double ymax) {
  const float x0 = FloatAtLeast(xmin), x1 = FloatAtMost(xmax);
  const float y0 = FloatAtLeast(ymin), y1 = FloatAtMost(ymax);
  int k = from;
#if defined(__SSE2__)
  const __m128 vx0 = _mm_set1_ps(x0), vx1 = _mm_set1_ps(x1);
  const __m128 vy0 = _mm_set1_ps(y0), vy1 = _mm_set1_ps(y1);
  for (; k + 16 <= n; k += 16) {
    __m128 in = _mm_castsi128_ps(_mm_set1_epi32(-1));
    for (int j = 0; j < 16; j += 4) {
      const __m128 px = _mm_loadu_ps(x + k + j), py = _mm_loadu_ps(y + k + j);
      in = _mm_and_ps(in, _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(px, vx0), _mm_cmple_ps(px, vx1)),
                                     _mm_and_ps(_mm_cmpge_ps(py, vy0), _mm_cmple_ps(py, vy1))));
    }
    if (_mm_movemask_ps(in) != 0xF) break;
  }
#endif
  for (; k < n; ++k) {
    const float px = x[k], py = y[k];
    if (!(px >= x0 && px <= x1 && py >= y0 && py <= y1)) return k;
  }
  return n;
}

void Surface::Scale(double left, double top, double right, double bottom) {
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) ||
      !std::isfinite(bottom) || right == left || bottom == top) {
    return;  // an unusable scale keeps the previous one
  }
  left_ = left;
  top_ = top;
  width_ = right - left;
  height_ = bottom - top;
  pixelScale_ = false;
  UpdateFactors();
}

void Surface::ScalePixels() {
  left_ = 0;
  top_ = 0;
  width_ = pixelWidth();
  height_ = pixelHeight();
  pixelScale_ = true;
  UpdateFactors();
}

void Surface::UpdateFactors() {
  sx_ = width_ != 0 ? pixelWidth() / width_ : 0;
  sy_ = height_ != 0 ? pixelHeight() / height_ : 0;
}

bool ClipParameters(double x1, double y1, double dx, double dy, double xmin, double ymin,
                    double xmax, double ymax, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      const double r = q[i] / p[i];
      if (p[i] < 0) {
        t0 = std::max(t0, r);
      } else {
        t1 = std::min(t1, r);
      }
    }
  }
  return !(t0 > t1);
}

bool Surface::ClipPx(double& x1, double& y1, double& x2, double& y2) const {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    return false;
  }
  auto inside = [](double v) { return v >= -kPxLimit && v <= kPxLimit; };
  if (inside(x1) && inside(y1) && inside(x2) && inside(y2)) return true;
  double t0, t1;
  const double dx = x2 - x1, dy = y2 - y1;
  if (!ClipParameters(x1, y1, dx, dy, -kPxLimit, -kPxLimit, kPxLimit, kPxLimit, t0, t1)) {
    return false;
  }
  const double ox = x1, oy = y1;
  x1 = ox + t0 * dx;
  y1 = oy + t0 * dy;
  x2 = ox + t1 * dx;
  y2 = oy + t1 * dy;
  return true;
}

void Surface::Line(double x1, double y1, double x2, double y2) {
  CurrentX = x2;
  CurrentY = y2;
  double a = PxX(x1), b = PxY(y1), c = PxX(x2), d = PxY(y2);
  if (!ClipPx(a, b, c, d)) return;
  drawn_ = true;
  PaintLine(a, b, c, d);
}

void Surface::Box(double x1, double y1, double x2, double y2, bool filled) {
  CurrentX = x2;
  CurrentY = y2;
  double a = std::clamp(PxX(x1), -kPxLimit, kPxLimit), b = std::clamp(PxY(y1), -kPxLimit, kPxLimit);
  double c = std::clamp(PxX(x2), -kPxLimit, kPxLimit), d = std::clamp(PxY(y2), -kPxLimit, kPxLimit);
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d)) return;
  drawn_ = true;
  PaintRect(a, b, c, d, filled);
}

bool Surface::FillPolygon(const double* xy, size_t pointCount) {
  if (pointCount < 3) return false;
  std::vector<double> px(2 * pointCount);
  for (size_t i = 0; i < pointCount; ++i) {
    px[2 * i] = std::clamp(PxX(xy[2 * i]), -kPxLimit, kPxLimit);
    px[2 * i + 1] = std::clamp(PxY(xy[2 * i + 1]), -kPxLimit, kPxLimit);
    if (!std::isfinite(px[2 * i]) || !std::isfinite(px[2 * i + 1])) return false;
  }
  if (!PaintPolygon(px.data(), pointCount)) return false;
  drawn_ = true;
  return true;
}

void Surface::PSet(double x, double y, Color color) {
  CurrentX = x;
  CurrentY = y;
  const double a = PxX(x), b = PxY(y);
  if (!std::isfinite(a) || !std::isfinite(b) || std::fabs(a) > kPxLimit ||
      std::fabs(b) > kPxLimit) {
    return;
  }
  drawn_ = true;
  PaintPoint(a, b, color);
}

void Surface::Circle(double x, double y, double radius, Color color) {
  const double a = PxX(x), b = PxY(y), r = std::fabs(radius * sx_);
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(r) || std::fabs(a) > kPxLimit ||
      std::fabs(b) > kPxLimit) {
    return;
  }
  drawn_ = true;
  PaintCircle(a, b, std::min(r, kPxLimit), color);
}

double Surface::TextWidth(std::string_view text) {
  double w = 0, h = 0;
  TextExtent(text, w, h);
  return sx_ != 0 ? w / sx_ : 0;
}

double Surface::TextHeight(std::string_view text) {
  double w = 0, h = 0;
  TextExtent(text, w, h);
  return sy_ != 0 ? h / sy_ : 0;
}

void Surface::Print(std::string_view text) {
  PlotEvent::Kind kind = PlotEvent::Text;
  switch (role_) {
    case Role::Text:
      kind = PlotEvent::Text;
      break;
    case Role::Title:
      kind = PlotEvent::Title;
      break;
    case Role::Notice:
      kind = PlotEvent::Notice;
      break;
    case Role::XLabel:
      kind = PlotEvent::XLabel;
      break;
    case Role::YLabel:
      kind = PlotEvent::YLabel;
      break;
    case Role::XTitle:
      kind = PlotEvent::XTitle;
      break;
    case Role::YTitle:
      kind = PlotEvent::YTitle;
      break;
    case Role::Legend:
      kind = PlotEvent::Legend;
      break;
    case Role::Unlogged:
      break;
  }
  double w = 0, h = 0;
  TextExtent(text, w, h);
  const double a = PxX(CurrentX), b = PxY(CurrentY);
  if (role_ != Role::Unlogged) {
    PlotEvent e;
    e.kind = kind;
    e.text = std::string(text);
    const double box[4] = {a, b, a + w, b + h};
    std::copy(box, box + 4, e.v);
    events_.push_back(std::move(e));
  }
  role_ = Role::Text;

  if (!text.empty() && std::isfinite(a) && std::isfinite(b) && std::fabs(a) <= kPxLimit &&
      std::fabs(b) <= kPxLimit) {
    drawn_ = true;
    PaintText(a, b, text);
  }
  CurrentX = left_;
  CurrentY = CurrentY + (sy_ != 0 ? h / sy_ : 0);
}

void Surface::Cls() {
  events_.clear();
  drawn_ = false;
  noticeBottom_ = 0;
  footTop_ = footBottom_ = 0;
  noticeLeft_ = 1e300;
  noticeRight_ = -1e300;
  panelLeft_ = 1e300;
  panelTop_ = panelBottom_ = 0;
  CurrentX = left_;
  CurrentY = top_;
  PaintClear();
}

namespace {

// The first lowest (lo) and first highest (hi) of y[a .. e - 1].
inline void RunExtremes(const double* y, size_t a, size_t e, size_t& lo, size_t& hi) {
  double mn = y[a], mx = y[a];
  size_t q = a + 1;
#if defined(__SSE2__)
  if (e - a >= 8) {
    __m128d vmin = _mm_set1_pd(mn), vmax = vmin;
    for (; q + 2 <= e; q += 2) {
      const __m128d v = _mm_loadu_pd(y + q);
      vmin = _mm_min_pd(vmin, v);
      vmax = _mm_max_pd(vmax, v);
    }
    double m2[2], x2[2];
    _mm_storeu_pd(m2, vmin);
    _mm_storeu_pd(x2, vmax);
    mn = m2[0] < m2[1] ? m2[0] : m2[1];
    mx = x2[0] > x2[1] ? x2[0] : x2[1];
  }
#endif
  for (; q < e; ++q) {
    mn = y[q] < mn ? y[q] : mn;
    mx = y[q] > mx ? y[q] : mx;
  }
  lo = a;
  while (!(y[lo] == mn)) ++lo;
  hi = a;
  while (!(y[hi] == mx)) ++hi;
}

// Picture units to pixels in place: x = (x - l) * sx, y = (y - t) * sy; false when a point is
// not finite or lies farther than kPxLimit off the picture.
inline bool TransformBlock(double* x, double* y, size_t m, double l, double t, double sx,
                           double sy) {
  size_t j = 0;
  bool tame = true;
#if defined(__SSE2__)
  const __m128d vl = _mm_set1_pd(l), vt = _mm_set1_pd(t), vsx = _mm_set1_pd(sx),
                vsy = _mm_set1_pd(sy), lo = _mm_set1_pd(-kPxLimit), hi = _mm_set1_pd(kPxLimit);
  __m128d ok = _mm_cmpeq_pd(lo, lo);  // all ones
  for (; j + 2 <= m; j += 2) {
    const __m128d px = _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(x + j), vl), vsx);
    const __m128d py = _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(y + j), vt), vsy);
    _mm_storeu_pd(x + j, px);
    _mm_storeu_pd(y + j, py);
    ok = _mm_and_pd(ok, _mm_and_pd(_mm_and_pd(_mm_cmpge_pd(px, lo), _mm_cmple_pd(px, hi)),
                                   _mm_and_pd(_mm_cmpge_pd(py, lo), _mm_cmple_pd(py, hi))));
  }
  tame = _mm_movemask_pd(ok) == 3;
#endif
  for (; j < m; ++j) {
    const double px = (x[j] - l) * sx, py = (y[j] - t) * sy;
    x[j] = px;
    y[j] = py;
    tame = tame && px >= -kPxLimit && px <= kPxLimit && py >= -kPxLimit && py <= kPxLimit;
  }
  return tame;
}

// The pixel column (floor) of each of m tame pixel positions.
inline void ColumnsOf(const double* x, size_t m, int* c) {
  size_t j = 0;
#if defined(__SSE2__)
  for (; j + 2 <= m; j += 2) {
    const __m128d v = _mm_loadu_pd(x + j);
    const __m128i tr = _mm_cvttpd_epi32(v);  // toward zero, in the low two lanes
    // One less where truncation went up (negative positions with a fraction).
    const __m128i up = _mm_castpd_si128(_mm_cmpgt_pd(_mm_cvtepi32_pd(tr), v));
    const __m128i fl = _mm_add_epi32(tr, _mm_shuffle_epi32(up, _MM_SHUFFLE(3, 3, 2, 0)));
    c[j] = _mm_cvtsi128_si32(fl);
    c[j + 1] = _mm_cvtsi128_si32(_mm_shuffle_epi32(fl, _MM_SHUFFLE(1, 1, 1, 1)));
  }
#endif
  for (; j < m; ++j) {
    const int v = static_cast<int>(x[j]);  // floor without a libm call
    c[j] = v - static_cast<int>(v > x[j]);
  }
}

}  // namespace

template <class Get>
void Surface::PolylineCore(size_t pointCount, Get get) {
  if (pointCount == 0) return;
  if (pointCount == 1) {
    get(0, CurrentX, CurrentY);
    return;
  }
  // Decimate per pixel column: a column holding more than four points keeps its first point,
  // its lowest and highest points and its last point, which cover the same pixels. A point
  // that is not finite or far off the picture sends the whole line segment by segment.
  std::vector<double>& out = pathBuffer_;
  out.clear();
  out.reserve(std::min<size_t>(pointCount, 8 * static_cast<size_t>(pixelWidth()) + 16) * 2);
  const double l = left_, t = top_, sx = sx_, sy = sy_;
  double bx[4], by[4];  // the first points of the current column
  int n = 0;
  int col = 0;
  double loX = 0, loY = 0, hiX = 0, hiY = 0, lastX = 0, lastY = 0;
  int loAt = 0, hiAt = 0;  // where in the column the extremes were first reached
  auto flushColumn = [&]() {
    if (n <= 4) {
      for (int k = 0; k < n; ++k) {
        out.push_back(bx[k]);
        out.push_back(by[k]);
      }
    } else {
      out.push_back(bx[0]);
      out.push_back(by[0]);
      if (loAt <= hiAt) {
        out.push_back(loX), out.push_back(loY), out.push_back(hiX), out.push_back(hiY);
      } else {
        out.push_back(hiX), out.push_back(hiY), out.push_back(loX), out.push_back(loY);
      }
      out.push_back(lastX);
      out.push_back(lastY);
    }
    n = 0;
  };
  // Points are transformed a block at a time (vector code), then decimated one by one.
  constexpr size_t kBlock = 256;
  double blockX[kBlock], blockY[kBlock];
  for (size_t base = 0; base < pointCount; base += kBlock) {
    const size_t m = std::min(kBlock, pointCount - base);
    for (size_t j = 0; j < m; ++j) get(base + j, blockX[j], blockY[j]);
    const bool wild = !TransformBlock(blockX, blockY, m, l, t, sx, sy);
    if (wild != 0) {
      for (size_t k = 1; k < pointCount; ++k) {
        double ax, ay, bx2, by2;
        get(k - 1, ax, ay);
        get(k, bx2, by2);
        Line(ax, ay, bx2, by2);
      }
      return;
    }
    // The pixel column of each point (tame points fit an int), then the runs of points in one
    // column: the first four kept as they come, the lowest and highest (first reached) found
    // a run at a time.
    int blockC[kBlock];
    ColumnsOf(blockX, m, blockC);
    for (size_t j = 0; j < m;) {
      const int c = blockC[j];
      if (n > 0 && c != col) flushColumn();
      if (n == 0) {
        col = c;
        loX = hiX = blockX[j];
        loY = hiY = blockY[j];
        loAt = hiAt = 0;
      }
      size_t e = j + 1;
      while (e < m && blockC[e] == c) ++e;
      for (size_t q = j; q < e && n + static_cast<int>(q - j) < 4; ++q) {
        bx[n + (q - j)] = blockX[q];
        by[n + (q - j)] = blockY[q];
      }
      size_t lo = j, hi = j;
      RunExtremes(blockY, j, e, lo, hi);
      if (blockY[lo] < loY) {
        loX = blockX[lo];
        loY = blockY[lo];
        loAt = n + static_cast<int>(lo - j);
      }
      if (blockY[hi] > hiY) {
        hiX = blockX[hi];
        hiY = blockY[hi];
        hiAt = n + static_cast<int>(hi - j);
      }
      lastX = blockX[e - 1];
      lastY = blockY[e - 1];
      n += static_cast<int>(e - j);
      j = e;
    }
  }
  flushColumn();
  get(pointCount - 1, CurrentX, CurrentY);
  drawn_ = true;
  PaintPolyline(out.data(), out.size() / 2);
}

void Surface::Polyline(const double* xy, size_t pointCount) {
  PolylineCore(pointCount, [xy](size_t i, double& x, double& y) {
    x = xy[2 * i];
    y = xy[2 * i + 1];
  });
}

namespace {

#if defined(__SSE2__)
// Asks for the memory a stretch ahead of a long scan (the hardware's own look-ahead leaves the
// scan of a long curve waiting for memory).
inline void Prefetch(const float* p) {
  constexpr uintptr_t kAhead = 2048;  // bytes
  _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(p) + kAhead), _MM_HINT_T0);
}
#endif

// Single values as unsigned keys in the order of their values (negative ones reversed), so
// that a search can halve a range of them.
inline uint32_t KeyOf(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return (u & 0x80000000u) != 0 ? ~u : (u | 0x80000000u);
}

inline float ValueOfKey(uint32_t k) {
  const uint32_t u = (k & 0x80000000u) != 0 ? (k & 0x7FFFFFFFu) : ~k;
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// The first of y[j .. e - 1] whose pixel y (pyOf) is g = pyOf(ext), where ext is the largest
// (fromMax) or smallest of them. The pixel y is monotone in y, so the values that share g are
// those from ext to a bound a few single steps away; with too many such steps each value's
// pixel y is compared instead.
template <class PyOf>
size_t FirstAtExtreme(const float* y, size_t j, size_t e, float ext, double g, bool fromMax,
                      PyOf pyOf) {
  float bound = ext;
  int steps = 0;
  for (; steps < 8; ++steps) {
    const float next = ValueOfKey(fromMax ? KeyOf(bound) - 1 : KeyOf(bound) + 1);
    if (!(pyOf(next) == g)) break;
    bound = next;
  }
  size_t k = j;
  if (steps == 8) {
    while (!(pyOf(y[k]) == g)) ++k;
    return k;
  }
#if defined(__SSE2__)
  const __m128 vb = _mm_set1_ps(bound);
  for (; k + 4 <= e; k += 4) {
    const __m128 v = _mm_loadu_ps(y + k);
    const int hit = _mm_movemask_ps(fromMax ? _mm_cmpge_ps(v, vb) : _mm_cmple_ps(v, vb));
    if (hit != 0) return k + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hit)));
  }
#endif
  while (!(fromMax ? y[k] >= bound : y[k] <= bound)) ++k;
  return k;
}

}  // namespace

namespace {
constexpr int kEdgeMargin = 16;  // columns whose edges are kept beyond either side of the picture
}  // namespace

void Surface::KeepEdgesOfScale() {
  const size_t slots = static_cast<size_t>(std::max(0, pixelWidth())) + 2 * kEdgeMargin + 2;
  if (edgesLeft_ != left_ || edgesSx_ != sx_ || edges_.size() != slots) {
    edges_.assign(slots, std::numeric_limits<float>::quiet_NaN());
    edgesLeft_ = left_;
    edgesSx_ = sx_;
  }
}

float Surface::ColumnEdge(int c) {
  const long long slot = static_cast<long long>(c) + kEdgeMargin;
  const bool cached = slot >= 0 && slot < static_cast<long long>(edges_.size());
  if (cached && !std::isnan(edges_[slot])) return edges_[slot];
  const double l = left_, sx = sx_;
  auto reaches = [l, sx, c](float v) { return (static_cast<double>(v) - l) * sx >= c; };
  const float big = std::numeric_limits<float>::max();
  float edge;
  if (!reaches(big)) {
    edge = std::numeric_limits<float>::infinity();
  } else if (reaches(-big)) {
    edge = -big;
  } else {
    uint32_t lo = KeyOf(-big), hi = KeyOf(big);  // lo does not reach, hi does
    while (hi - lo > 1) {
      const uint32_t mid = lo + (hi - lo) / 2;
      (reaches(ValueOfKey(mid)) ? hi : lo) = mid;
    }
    edge = ValueOfKey(hi);
  }
  if (cached) edges_[slot] = edge;
  return edge;
}

bool Surface::ThinMirrored(const float* x, const float* y, size_t pointCount, double mirror,
                           const FloatBox& box, size_t& inside) {
  const double l = left_, t = top_, sx = sx_, sy = sy_;
  if (!(sx > 0)) return false;
  std::vector<double>& out = pathBuffer_;
  out.clear();
  out.reserve(std::min<size_t>(pointCount, 8 * static_cast<size_t>(pixelWidth()) + 16) * 2);
  auto pxOf = [l, sx](float v) { return (static_cast<double>(v) - l) * sx; };
  auto pyOf = [mirror, t, sy](float v) { return ((mirror - static_cast<double>(v)) - t) * sy; };
  auto keep = [&](size_t k) {
    out.push_back(pxOf(x[k]));
    out.push_back(pyOf(y[k]));
  };
  KeepEdgesOfScale();
  int edgeColumn = std::numeric_limits<int>::min();  // the column lo and hi belong to
  float lo = 0, hi = 0;
  auto inBox = [&box](float px, float py) {
    return px >= box.x0 && px <= box.x1 && py >= box.y0 && py <= box.y1;
  };
  size_t j = 0;
  while (j < pointCount && inBox(x[j], y[j])) {
    // The column of point j, and the single values of x that fall in it.
    const double p0 = pxOf(x[j]);
    if (!(p0 >= -kPxLimit && p0 < kPxLimit)) return false;
    const int f = static_cast<int>(p0);
    const int c = f - static_cast<int>(f > p0);
    if (c != edgeColumn) {
      lo = c - 1 == edgeColumn ? hi : ColumnEdge(c);
      hi = ColumnEdge(c + 1);
      edgeColumn = c;
    }
    // The points that follow in the same column inside the box, with their least and largest
    // y (the box keeps out values that are not numbers).
    float ymin = y[j], ymax = y[j];
    size_t e = j + 1;
#if defined(__SSE2__)
    if (e + 4 <= pointCount) {
      const __m128 vlo = _mm_set1_ps(lo), vhi = _mm_set1_ps(hi);
      const __m128 bx0 = _mm_set1_ps(box.x0), bx1 = _mm_set1_ps(box.x1);
      const __m128 by0 = _mm_set1_ps(box.y0), by1 = _mm_set1_ps(box.y1);
      __m128 vmin = _mm_set1_ps(ymin), vmax = vmin;
      for (; e + 4 <= pointCount; e += 4) {
        Prefetch(x + e);
        Prefetch(y + e);
        const __m128 vx = _mm_loadu_ps(x + e), vy = _mm_loadu_ps(y + e);
        const __m128 inX = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(vx, vlo), _mm_cmplt_ps(vx, vhi)),
                                      _mm_and_ps(_mm_cmpge_ps(vx, bx0), _mm_cmple_ps(vx, bx1)));
        const __m128 inY = _mm_and_ps(_mm_cmpge_ps(vy, by0), _mm_cmple_ps(vy, by1));
        if (_mm_movemask_ps(_mm_and_ps(inX, inY)) != 0xF) break;
        vmin = _mm_min_ps(vmin, vy);
        vmax = _mm_max_ps(vmax, vy);
      }
      vmin = _mm_min_ps(vmin, _mm_movehl_ps(vmin, vmin));
      vmin = _mm_min_ss(vmin, _mm_shuffle_ps(vmin, vmin, 1));
      vmax = _mm_max_ps(vmax, _mm_movehl_ps(vmax, vmax));
      vmax = _mm_max_ss(vmax, _mm_shuffle_ps(vmax, vmax, 1));
      ymin = _mm_cvtss_f32(vmin);
      ymax = _mm_cvtss_f32(vmax);
    }
#endif
    for (; e < pointCount && x[e] >= lo && x[e] < hi && inBox(x[e], y[e]); ++e) {
      const float v = y[e];
      ymin = v < ymin ? v : ymin;
      ymax = v > ymax ? v : ymax;
    }
    // Every pixel y lies between those of the extremes.
    const double pa = pyOf(ymax), pb = pyOf(ymin);
    if (!(pa >= -kPxLimit && pa <= kPxLimit && pb >= -kPxLimit && pb <= kPxLimit)) {
      return false;
    }
    if (e - j <= 4) {
      for (size_t k = j; k < e; ++k) keep(k);
    } else {
      // The first lowest (a) and first highest (b) pixel y; all the same: the first point.
      size_t a = j, b = j;
      if (pa != pb) {
        const size_t atMax = FirstAtExtreme(y, j, e, ymax, pa, true, pyOf);
        const size_t atMin = FirstAtExtreme(y, j, e, ymin, pb, false, pyOf);
        a = pa < pb ? atMax : atMin;
        b = pa < pb ? atMin : atMax;
      }
      keep(j);
      keep(std::min(a, b));
      keep(std::max(a, b));
      keep(e - 1);
    }
    j = e;
  }
  inside = j;
  return true;
}

size_t Surface::PolylineMirroredInBox(const float* x, const float* y, size_t pointCount,
                                      double mirror, double xmin, double ymin, double xmax,
                                      double ymax) {
  const FloatBox box{FloatAtLeast(xmin), FloatAtMost(xmax), FloatAtLeast(ymin), FloatAtMost(ymax)};
  size_t inside = 0;
  if (ThinMirrored(x, y, pointCount, mirror, box, inside)) {
    if (inside >= 2) {
      CurrentX = x[inside - 1];
      CurrentY = mirror - static_cast<double>(y[inside - 1]);
      drawn_ = true;
      PaintPolyline(pathBuffer_.data(), pathBuffer_.size() / 2);
    }
    return inside;
  }
  inside = static_cast<size_t>(
      FirstOutside(x, y, 0, static_cast<int>(pointCount), xmin, ymin, xmax, ymax));
  if (inside >= 2) PolylineMirrored(x, y, inside, mirror);
  return inside;
}

void Surface::PolylineMirrored(const float* x, const float* y, size_t pointCount, double mirror) {
  // Every point a number: the box of all values.
  const float inf = std::numeric_limits<float>::infinity();
  size_t inside = 0;
  if (pointCount >= 2 && ThinMirrored(x, y, pointCount, mirror, {-inf, inf, -inf, inf}, inside) &&
      inside == pointCount) {
    CurrentX = x[pointCount - 1];
    CurrentY = mirror - static_cast<double>(y[pointCount - 1]);
    drawn_ = true;
    PaintPolyline(pathBuffer_.data(), pathBuffer_.size() / 2);
    return;
  }
  // Points far off the picture, or a reversed x scale.
  PolylineCore(pointCount, [x, y, mirror](size_t i, double& ox, double& oy) {
    ox = x[i];
    oy = mirror - static_cast<double>(y[i]);
  });
}

// ---- RecordingSurface ----

DrawItem RecordingSurface::Pen(DrawItem::Kind kind) const {
  DrawItem it;
  it.kind = kind;
  it.color = PenColor();
  it.width = DrawWidth;
  it.style = DrawStyle;
  it.mode = Mode;
  it.fontName = FontName;
  it.fontSize = FontSize;
  it.bold = FontBold;
  return it;
}

void RecordingSurface::PaintLine(double x1, double y1, double x2, double y2) {
  DrawItem it = Pen(DrawItem::Line);
  it.x1 = x1;
  it.y1 = y1;
  it.x2 = x2;
  it.y2 = y2;
  items_.push_back(std::move(it));
}

void RecordingSurface::PaintPolyline(const double* pxy, size_t pointCount) {
  DrawItem it = Pen(DrawItem::Polyline);
  it.points.assign(pxy, pxy + 2 * pointCount);
  items_.push_back(std::move(it));
}

void RecordingSurface::PaintRect(double x1, double y1, double x2, double y2, bool filled) {
  DrawItem it = Pen(filled ? DrawItem::FilledBox : DrawItem::Box);
  it.x1 = x1;
  it.y1 = y1;
  it.x2 = x2;
  it.y2 = y2;
  items_.push_back(std::move(it));
}

void RecordingSurface::PaintPoint(double x, double y, Color color) {
  DrawItem it = Pen(DrawItem::Point);
  it.x1 = x;
  it.y1 = y;
  it.color = color;
  items_.push_back(std::move(it));
}

void RecordingSurface::PaintCircle(double x, double y, double radius, Color color) {
  DrawItem it = Pen(DrawItem::Circle);
  it.x1 = x;
  it.y1 = y;
  it.x2 = radius;
  it.color = color;
  it.filled = FillStyle == 0;
  it.fill = FillColor;
  items_.push_back(std::move(it));
}

void RecordingSurface::PaintText(double x, double y, std::string_view text) {
  DrawItem it = Pen(DrawItem::Text);
  it.color = ForeColor;
  it.x1 = x;
  it.y1 = y;
  it.text = std::string(text);
  items_.push_back(std::move(it));
}

void RecordingSurface::TextExtent(std::string_view text, double& width, double& height) {
  width = CharWidthPx(FontSize) * static_cast<double>(CharacterCount(text));
  height = LineHeightPx(FontSize);
}

void RecordingSurface::PaintClear() {
  items_.clear();
  DrawItem it;
  it.kind = DrawItem::Clear;
  it.color = BackColor;
  items_.push_back(std::move(it));
}

void LogMarker(Surface& pic, const char* kind, double x1, double y1, double x2, double y2) {
  PlotEvent e;
  e.kind = PlotEvent::Marker;
  e.text = kind;
  e.v[0] = x1;
  e.v[1] = y1;
  e.v[2] = x2;
  e.v[3] = y2;
  pic.Log(e);
}

}  // namespace orvane::plot
