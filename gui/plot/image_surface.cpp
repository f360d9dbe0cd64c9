#include "gui/plot/image_surface.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace orvane::plot {

namespace {

// A printed text as Qt text: Latin-1, an ellipsis mark as the one character it stands for.
QString ToQText(std::string_view text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (size_t at = 0; at < text.size();) {
    const size_t mark = text.find(kEllipsis, at);
    const size_t end = mark == std::string_view::npos ? text.size() : mark;
    out += QString::fromLatin1(text.data() + at, static_cast<qsizetype>(end - at));
    if (mark == std::string_view::npos) break;
    out += QChar(0x2026);
    at = mark + kEllipsis.size();
  }
  return out;
}

double LogicalDpi() {
  if (QGuiApplication::instance() != nullptr) {
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInch();
  }
  return 96.0;
}

Qt::PenStyle PenStyleOf(int style) {
  switch (style) {
    case 1:
      return Qt::DashLine;
    case 2:
      return Qt::DotLine;
    case 3:
      return Qt::DashDotLine;
    case 4:
      return Qt::DashDotDotLine;
    default:
      return Qt::SolidLine;
  }
}

}  // namespace

QColor ToQColor(Color c) {
  const uint64_t v = static_cast<uint64_t>(c);
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF));
}

ImageSurface::ImageSurface(int width, int height) : ImageSurface(width, height, LogicalDpi()) {}

ImageSurface::ImageSurface(int width, int height, double dotsPerInch)
    : image_(std::max(1, width), std::max(1, height), QImage::Format_RGB32) {
  const double dpm = (dotsPerInch > 0 ? dotsPerInch : LogicalDpi()) / 0.0254;
  image_.setDotsPerMeterX(static_cast<int>(std::lround(dpm)));
  image_.setDotsPerMeterY(static_cast<int>(std::lround(dpm)));
  image_.fill(ToQColor(BackColor));
  ScalePixels();
}

ImageSurface::~ImageSurface() = default;

void ImageSurface::Resize(int width, int height) {
  held_.clear();
  heldPoints_.clear();
  painter_.reset();
  const int dx = image_.dotsPerMeterX(), dy = image_.dotsPerMeterY();
  image_ = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  image_.setDotsPerMeterX(dx);
  image_.setDotsPerMeterY(dy);
  image_.fill(ToQColor(BackColor));
  Scale(ScaleLeft(), ScaleTop(), ScaleLeft() + ScaleWidth(), ScaleTop() + ScaleHeight());
}

const QImage& ImageSurface::Image() {
  PaintHeld();
  painter_.reset();
  return image_;
}

QPainter& ImageSurface::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    fillSet_ = false;
  }
  return *painter_;
}

void ImageSurface::BeginFillStack() {
  ++stackDepth_;
}

void ImageSurface::EndFillStack() {
  if (stackDepth_ > 0 && --stackDepth_ == 0) PaintHeld();
}

void ImageSurface::Hold(Held::Kind kind, const double* pxy, size_t pointCount) {
  held_.push_back({kind, ForeColor, Mode, DrawWidth, DrawStyle, heldPoints_.size(), pointCount});
  heldPoints_.insert(heldPoints_.end(), pxy, pxy + 2 * pointCount);
}

namespace {

// A fill below a piece of curve: (xa, ya) (xb, yb) (xb, bottom) (xa, bottom) in pixels.
struct Trapezoid {
  double xa, xb, top, bottom;  // xa <= xb; top: the lower end's y (the larger)
};

std::optional<Trapezoid> TrapezoidOf(const double* p, size_t n) {
  if (n != 4) return std::nullopt;
  if (p[4] != p[2] || p[6] != p[0] || p[5] != p[7] || !(p[0] <= p[2])) return std::nullopt;
  const double top = std::max(p[1], p[3]);
  if (!(p[5] > top)) return std::nullopt;
  return Trapezoid{p[0], p[2], top, p[5]};
}

}  // namespace

// Paints what a fill stack held back, in order. A fill (xa, ya) (xb, yb) (xb, B) (xa, B) that
// later fills to the same bottom B cover, in the columns from xa - 2 to xb + 2, from some row
// r down to the bottom row F = floor(B) is painted as two parts that set the pixels the whole
// fill sets wherever no later fill paints over them: the fill with its bottom raised to
// r + 3 (the same pixels above row r + 1, none below row r + 5), and the whole fill limited to
// rows F - 2 .. F + 2 (its pixels around the bottom, which reach one row below F). A column
// lies inside a fill when it is at least a pixel clear of either side; from the row below the
// fill's top to row F the fill then paints it whole. Pixels of one colour can be set in any
// order, so the bottom parts of a run of fills of one colour are painted together.
void ImageSurface::PaintHeld() {
  if (held_.empty() || painting_) return;
  painting_ = true;
  const int w = image_.width();
  // The raised bottom row of each fill (-1: painted whole).
  std::vector<int> raise(held_.size(), -1);
  std::optional<double> bottom;
  bool sameBottom = true;
  for (const Held& op : held_) {
    if (op.kind != Held::Polygon) continue;
    const auto t = TrapezoidOf(&heldPoints_[op.first], op.count);
    if (!t) continue;
    if (!bottom) bottom = t->bottom;
    sameBottom = sameBottom && t->bottom == *bottom;
  }
  int F = 0;
  if (bottom && sameBottom && std::isfinite(*bottom)) {
    F = static_cast<int>(std::floor(*bottom));
    constexpr int kOpen = std::numeric_limits<int>::max();
    std::vector<int> cover(static_cast<size_t>(w), kOpen);  // first row covered by later fills
    std::optional<Trapezoid> next;  // the fill held next, when it is a trapezoid
    for (size_t i = held_.size(); i-- > 0;) {
      const Held& op = held_[i];
      if (op.kind != Held::Polygon) continue;
      const auto t = TrapezoidOf(&heldPoints_[op.first], op.count);
      const std::optional<Trapezoid> after = next;
      next = t;
      if (!t) continue;
      const int lo = std::max(0, static_cast<int>(std::floor(t->xa)) - 2);
      const int hi = std::min(w - 1, static_cast<int>(std::ceil(t->xb)) + 2);
      int need = std::numeric_limits<int>::min();
      for (int c = lo; c <= hi; ++c) need = std::max(need, cover[c]);
      const int ownTop = static_cast<int>(std::ceil(t->top)) + 3;
      if (need != kOpen) {
        const int rows =
            std::max(need == std::numeric_limits<int>::min() ? ownTop : need + 3, ownTop);
        // Worth a second, clipped drawing only when it spares enough pixels.
        const double spared = (F - 2 - rows) * (t->xb - t->xa + 2);
        if (rows <= F - 4 && spared >= 300) raise[i] = rows;
      }
      const int c0 = std::max(0, static_cast<int>(std::ceil(t->xa + 1)));
      const int c1 = std::min(w - 1, static_cast<int>(std::floor(t->xb - 2)));
      const int top = static_cast<int>(std::ceil(t->top)) + 1;
      for (int c = c0; c <= c1; ++c) cover[c] = std::min(cover[c], top);
      // With the next fill on the same side x = xb (the next piece of the curve), the columns
      // around xb inside both are painted from below the higher of the two tops.
      if (after && after->xa == t->xb) {
        const double e = t->xb;
        const int e0 = std::max({0, static_cast<int>(std::floor(e)) - 1, c0});
        const int e1 = std::min({w - 1, static_cast<int>(std::ceil(e)) + 1,
                                 static_cast<int>(std::floor(after->xb - 2))});
        const int both = static_cast<int>(std::ceil(std::max(t->top, after->top))) + 1;
        for (int c = e0; c <= e1; ++c) cover[c] = std::min(cover[c], both);
      }
    }
  }
  const Color keepFore = ForeColor;
  const DrawMode keepMode = Mode;
  const int keepWidth = DrawWidth, keepStyle = DrawStyle;
  std::vector<size_t> bottoms;  // fills whose bottom part is still to paint
  Color bottomColor = 0;
  auto paintBottoms = [&]() {
    if (bottoms.empty()) return;
    QPainter& p = Painter();
    p.setClipRect(QRect(0, F - 2, w, 5));
    rowsFrom_ = F - 2;
    rowsTo_ = F + 2;
    for (size_t i : bottoms) {
      const Held& op = held_[i];
      ForeColor = op.fore;
      Mode = op.mode;
      PaintPolygon(&heldPoints_[op.first], op.count);
    }
    p.setClipping(false);
    rowsFrom_ = std::numeric_limits<int>::min();
    rowsTo_ = std::numeric_limits<int>::max();
    bottoms.clear();
  };
  for (size_t i = 0; i < held_.size(); ++i) {
    const Held& op = held_[i];
    if (!bottoms.empty() && (op.mode == DrawMode::Blackness ? 0 : op.fore) != bottomColor) {
      paintBottoms();
    }
    ForeColor = op.fore;
    Mode = op.mode;
    DrawWidth = op.width;
    DrawStyle = op.style;
    const double* p = &heldPoints_[op.first];
    switch (op.kind) {
      case Held::Line:
        PaintLine(p[0], p[1], p[2], p[3]);
        break;
      case Held::Polyline:
        PaintPolyline(p, op.count);
        break;
      case Held::Polygon:
        if (raise[i] < 0) {
          PaintPolygon(p, op.count);
        } else {
          const double r = raise[i];
          const double raised[8] = {p[0], p[1], p[2], p[3], p[4], r, p[6], r};
          PaintPolygon(raised, 4);
          bottoms.push_back(i);
          bottomColor = PenColor();
        }
        break;
    }
  }
  paintBottoms();
  held_.clear();
  heldPoints_.clear();
  ForeColor = keepFore;
  Mode = keepMode;
  DrawWidth = keepWidth;
  DrawStyle = keepStyle;
  painting_ = false;
}

QFont ImageSurface::Font() const {
  QFont f(FontName.empty() ? QStringLiteral("Sans Serif") : QString::fromStdString(FontName));
  f.setPointSizeF(std::clamp(FontSize, 1.0, 200.0));
  f.setBold(FontBold);
  return f;
}

void ImageSurface::ApplyPen() {
  QPen pen(ToQColor(PenColor()));
  pen.setWidth(std::clamp(DrawWidth, 1, 100));
  pen.setStyle(PenStyleOf(DrawStyle));
  pen.setCapStyle(Qt::FlatCap);
  Painter().setPen(pen);
  Painter().setBrush(Qt::NoBrush);
  fillSet_ = false;
}

ImageSurface::Raster ImageSurface::RasterOf() {
  return {reinterpret_cast<uint32_t*>(image_.bits()), image_.bytesPerLine() / 4, image_.width(),
          image_.height()};
}

namespace {

// Nearest whole pixel, without a libm call.
inline int RoundPx(double v) {
  const double f = v + 0.5;
  const int i = static_cast<int>(f);
  return i > f ? i - 1 : i;
}

// Rows y0 .. y1 (either order) of a solid pen W pixels wide around column x: its square
// stamp at each of those pixels. All inside the image.
template <int W>
inline void StampColumn(uint32_t* bits, qsizetype bpl, int x, int y0, int y1, uint32_t argb) {
  constexpr int lo = -(W / 2), hi = (W - 1) / 2;
  const int top = std::min(y0, y1) + lo, bottom = std::max(y0, y1) + hi;
  uint32_t* row = bits + top * bpl + x + lo;
  for (int y = top; y <= bottom; ++y, row += bpl) {
    for (int k = 0; k < W; ++k) row[k] = argb;
  }
}

// The stamp of a solid pen W pixels wide at every pixel of the line from (ax, ay) to (bx, by),
// all inside the image: no clipping and no bounds test per pixel.
template <int W>
void StampLine(uint32_t* bits, qsizetype bpl, int ax, int ay, int bx, int by, uint32_t argb) {
  const int ex = std::abs(bx - ax), ey = std::abs(by - ay);
  const int sy = ay < by ? 1 : -1;
  if (ex == 0 || (ex == 1 && ey >= 1)) {
    // Upright: the line's pixels are a run in column ax down to the row where the line steps
    // over, and a run in column bx after it (none when ex is 0).
    const int split = ex == 0 ? ey : (ey - 1) / 2;
    StampColumn<W>(bits, bpl, ax, ay, ay + sy * split, argb);
    if (split < ey) StampColumn<W>(bits, bpl, bx, ay + sy * (split + 1), by, argb);
    return;
  }
  // Each pass steps along x, along y or both; written with masks, not branches (the steps of
  // a slanted line alternate unpredictably).
  constexpr int lo = -(W / 2), hi = (W - 1) / 2;
  const int sx = ax < bx ? 1 : -1;
  const qsizetype sr = sy * bpl;
  uint32_t* px = bits + ay * bpl + ax;
  int err = ex - ey;
  for (int left = ex + ey;;) {  // pixels after this one: one step each
    for (int oy = lo; oy <= hi; ++oy) {
      for (int ox = lo; ox <= hi; ++ox) px[oy * bpl + ox] = argb;
    }
    if (left == 0) break;
    const int e2 = 2 * err;
    const int mx = -static_cast<int>(e2 >= -ey), my = -static_cast<int>(e2 <= ex);
    err += (-ey & mx) + (ex & my);
    px += (sx & mx) + (sr & static_cast<qsizetype>(my));
    left += mx + my;
  }
}

// The segments of a polyline with a solid pen W pixels wide. ends holds each point's pixel
// where the pen's stamps lie inside the image with room to spare (-1: elsewhere); other(i)
// paints segment (i - 1, i) when that is not so for both of its ends.
template <int W, class Other>
void StampPolyline(uint32_t* bits, qsizetype bpl, const double* pxy, const int* ends,
                   size_t pointCount, uint32_t argb, Other other) {
  for (size_t i = 1; i < pointCount; ++i) {
    const int ax = ends[2 * i - 2], ay = ends[2 * i - 1], bx = ends[2 * i], by = ends[2 * i + 1];
    // A wide pen's segment ends at x1 + (x2 - x1), which only rounding can tell from x2.
    const double x1 = pxy[2 * i - 2], y1 = pxy[2 * i - 1], x2 = pxy[2 * i], y2 = pxy[2 * i + 1];
    if (ax < 0 || bx < 0 || (W > 1 && (x1 + (x2 - x1) != x2 || y1 + (y2 - y1) != y2))) {
      other(i);
      continue;
    }
    StampLine<W>(bits, bpl, ax, ay, bx, by, argb);
  }
}

// Calls f with the pen width 1-4 as a constant (std::integral_constant).
template <class F>
void WithWidth(int width, F f) {
  switch (width) {
    case 2:
      return f(std::integral_constant<int, 2>{});
    case 3:
      return f(std::integral_constant<int, 3>{});
    case 4:
      return f(std::integral_constant<int, 4>{});
    default:
      return f(std::integral_constant<int, 1>{});
  }
}

}  // namespace

bool ImageSurface::InsideEnds(const Raster& r, double x1, double y1, double x2, double y2, int& ax,
                              int& ay, int& bx, int& by) const {
  if (DrawWidth <= 1) {
    if (!(x1 >= 0 && x1 < r.w - 1 && x2 >= 0 && x2 < r.w - 1 && y1 >= 0 && y1 < r.h - 1 &&
          y2 >= 0 && y2 < r.h - 1)) {
      return false;
    }
    bx = RoundPx(x2);
    by = RoundPx(y2);
  } else {
    // Two pixels clear of the edges: the pen's stamps stay inside the image and the clipping
    // of the general case leaves the segment whole (its end computed as x1 + (x2 - x1)).
    if (!(x1 >= 2 && x1 < r.w - 3 && x2 >= 2 && x2 < r.w - 3 && y1 >= 2 && y1 < r.h - 3 &&
          y2 >= 2 && y2 < r.h - 3)) {
      return false;
    }
    bx = RoundPx(x1 + (x2 - x1));
    by = RoundPx(y1 + (y2 - y1));
  }
  ax = RoundPx(x1);
  ay = RoundPx(y1);
  return true;
}

void ImageSurface::FastSegment(const Raster& r, double x1, double y1, double x2, double y2,
                               uint32_t argb) {
  const int w = r.w, h = r.h;
  const qsizetype bpl = r.stride;
  const int lo = -(DrawWidth / 2), hi = (DrawWidth - 1) / 2;
  int ax, ay, bx, by;
  if (InsideEnds(r, x1, y1, x2, y2, ax, ay, bx, by)) {
    WithWidth(DrawWidth, [&](auto w) { StampLine<w()>(r.bits, bpl, ax, ay, bx, by, argb); });
    return;
  }
  // Clip to the image grown by the pen width (Liang-Barsky), then step pixel by pixel.
  const double m = DrawWidth + 1.0;
  const double xmin = -m, ymin = -m, xmax = w + m, ymax = h + m;
  double t0, t1;
  const double dx = x2 - x1, dy = y2 - y1;
  if (!ClipParameters(x1, y1, dx, dy, xmin, ymin, xmax, ymax, t0, t1)) return;
  ax = RoundPx(x1 + t0 * dx);
  ay = RoundPx(y1 + t0 * dy);
  bx = RoundPx(x1 + t1 * dx);
  by = RoundPx(y1 + t1 * dy);
  uint32_t* bits = r.bits;
  const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  const int ex = std::abs(bx - ax), ey = -std::abs(by - ay);
  int err = ex + ey;
  for (;;) {
    for (int oy = lo; oy <= hi; ++oy) {
      const int yy = ay + oy;
      if (yy < 0 || yy >= h) continue;
      uint32_t* row = bits + yy * bpl;
      for (int ox = lo; ox <= hi; ++ox) {
        const int xx = ax + ox;
        if (xx >= 0 && xx < w) row[xx] = argb;
      }
    }
    if (ax == bx && ay == by) break;
    const int e2 = 2 * err;
    if (e2 >= ey) {
      err += ey;
      ax += sx;
    }
    if (e2 <= ex) {
      err += ex;
      ay += sy;
    }
  }
}

void ImageSurface::PaintLine(double x1, double y1, double x2, double y2) {
  if (Holding()) {
    const double p[4] = {x1, y1, x2, y2};
    Hold(Held::Line, p, 2);
    return;
  }
  if (FastPen()) {
    FastSegment(RasterOf(), x1, y1, x2, y2, ToQColor(PenColor()).rgb());
    return;
  }
  ApplyPen();
  Painter().drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void ImageSurface::PaintFastPolyline(const double* pxy, size_t pointCount) {
  const uint32_t argb = ToQColor(PenColor()).rgb();
  const Raster r = RasterOf();
  const int width = DrawWidth;
  // The pixel of each point whose stamp lies inside the image with room to spare (see
  // InsideEnds), once for both of its segments (-1: elsewhere).
  const double edge = width <= 1 ? 0 : 2, right = width <= 1 ? r.w - 1 : r.w - 3,
               bottom = width <= 1 ? r.h - 1 : r.h - 3;
  ends_.resize(2 * pointCount);
  for (size_t i = 0; i < pointCount; ++i) {
    const double x = pxy[2 * i], y = pxy[2 * i + 1];
    const bool in = x >= edge && x < right && y >= edge && y < bottom;
    ends_[2 * i] = in ? RoundPx(x) : -1;
    ends_[2 * i + 1] = in ? RoundPx(y) : -1;
  }
  auto other = [&](size_t i) {
    FastSegment(r, pxy[2 * i - 2], pxy[2 * i - 1], pxy[2 * i], pxy[2 * i + 1], argb);
  };
  WithWidth(width, [&](auto w) {
    StampPolyline<w()>(r.bits, r.stride, pxy, ends_.data(), pointCount, argb, other);
  });
}

void ImageSurface::PaintPolyline(const double* pxy, size_t pointCount) {
  if (Holding()) {
    Hold(Held::Polyline, pxy, pointCount);
    return;
  }
  if (FastPen()) {
    PaintFastPolyline(pxy, pointCount);
    return;
  }
  ApplyPen();
  poly_.resize(static_cast<qsizetype>(pointCount));
  for (size_t i = 0; i < pointCount; ++i) poly_[i] = QPointF(pxy[2 * i], pxy[2 * i + 1]);
  Painter().drawPolyline(poly_);
}

void ImageSurface::PaintRect(double x1, double y1, double x2, double y2, bool filled) {
  PaintHeld();
  QRectF r(QPointF(std::min(x1, x2), std::min(y1, y2)),
           QPointF(std::max(x1, x2), std::max(y1, y2)));
  if (filled) {
    Painter().fillRect(r.adjusted(0, 0, 1, 1), ToQColor(PenColor()));
  } else {
    ApplyPen();
    Painter().drawRect(r);
  }
}

// A fill below a piece of curve, set directly: the columns from the left side's to the right
// side's pixel, each from the top edge's row there down to the bottom's row, and the top edge
// as a one-pixel line between its rounded ends (the pixels of a polygon filled and outlined
// with a one-pixel pen, set without a painter call per piece: graphs fill hundreds of
// thousands of them). Rows outside the current row clip are left alone. False, with nothing
// set, for a piece far outside the image (the painter clips those).
bool ImageSurface::PaintTrapezoid(const double* p, double bottom) {
  const Raster r = RasterOf();
  const double xa = p[0], ya = p[1], xb = p[2], yb = p[3];
  const double reach = 4.0 * std::max(r.w, r.h);
  for (const double v : {xa, ya, xb, yb, bottom}) {
    if (!(std::fabs(v) < reach)) return false;
  }
  const uint32_t argb = ToQColor(PenColor()).rgb();
  const int rowLo = std::max(0, rowsFrom_), rowHi = std::min(r.h - 1, rowsTo_);
  const int ca = RoundPx(xa), cb = RoundPx(xb), ra = RoundPx(ya), rb = RoundPx(yb);
  const int floor = RoundPx(bottom);
  const auto set = [&](int x, int y) {
    if (x >= 0 && x < r.w && y >= rowLo && y <= rowHi) r.bits[y * r.stride + x] = argb;
  };
  // The top edge: Bresenham between the rounded ends.
  {
    const int ex = std::abs(cb - ca), ey = std::abs(rb - ra);
    const int sx = ca < cb ? 1 : -1, sy = ra < rb ? 1 : -1;
    int x = ca, y = ra, err = ex - ey;
    for (;;) {
      set(x, y);
      if (x == cb && y == rb) break;
      const int e2 = 2 * err;
      if (e2 >= -ey) {
        err -= ey;
        x += sx;
      }
      if (e2 <= ex) {
        err += ex;
        y += sy;
      }
    }
  }
  // The columns below it.
  const double slope = cb > ca ? (yb - ya) / (xb - xa) : 0;
  for (int c = std::max(ca, 0); c <= std::min(cb, r.w - 1); ++c) {
    const double at = std::clamp(static_cast<double>(c), xa, xb);
    const int top = std::max(RoundPx(ya + slope * (at - xa)), rowLo);
    const int end = std::min(floor, rowHi);
    uint32_t* px = r.bits + static_cast<qsizetype>(top) * r.stride + c;
    for (int y = top; y <= end; ++y, px += r.stride) *px = argb;
  }
  return true;
}

bool ImageSurface::PaintPolygon(const double* pxy, size_t pointCount) {
  if (Holding()) {
    Hold(Held::Polygon, pxy, pointCount);
    return true;
  }
  if (const auto t = TrapezoidOf(pxy, pointCount)) {
    if (PaintTrapezoid(pxy, t->bottom)) return true;
  }
  poly_.resize(static_cast<qsizetype>(pointCount));
  for (size_t i = 0; i < pointCount; ++i) poly_[i] = QPointF(pxy[2 * i], pxy[2 * i + 1]);
  QPainter& p = Painter();
  const QColor c = ToQColor(PenColor());
  // The pen and brush stay set from one polygon to the next of the same colour (the fills
  // below a curve come one per segment); every other drawing sets its own.
  if (!fillSet_ || fillRgb_ != c.rgb()) {
    p.setPen(QPen(c, 1));
    p.setBrush(c);
    fillSet_ = true;
    fillRgb_ = c.rgb();
  }
  p.drawPolygon(poly_);
  return true;
}

void ImageSurface::PaintPoint(double x, double y, Color color) {
  PaintHeld();
  QPen pen(ToQColor(Mode == DrawMode::Blackness ? 0 : color));
  pen.setWidth(std::clamp(DrawWidth, 1, 100));
  Painter().setPen(pen);
  fillSet_ = false;
  Painter().drawPoint(QPointF(x, y));
}

void ImageSurface::PaintCircle(double x, double y, double radius, Color color) {
  PaintHeld();
  QPen pen(ToQColor(Mode == DrawMode::Blackness ? 0 : color));
  pen.setWidth(std::clamp(DrawWidth, 1, 100));
  Painter().setPen(pen);
  if (FillStyle == 0)
    Painter().setBrush(ToQColor(FillColor));
  else
    Painter().setBrush(Qt::NoBrush);
  Painter().drawEllipse(QPointF(x, y), radius, radius);
  Painter().setBrush(Qt::NoBrush);
  fillSet_ = false;
}

void ImageSurface::PaintText(double x, double y, std::string_view text) {
  PaintHeld();
  QPainter& p = Painter();
  p.setFont(Font());
  p.setPen(ToQColor(ForeColor));
  fillSet_ = false;
  const QFontMetricsF fm(Font(), &image_);
  p.drawText(QPointF(x, y + fm.ascent()), ToQText(text));
}

void ImageSurface::TextExtent(std::string_view text, double& width, double& height) {
  const QFontMetricsF fm(Font(), &image_);
  width = fm.horizontalAdvance(ToQText(text));
  height = fm.height();
}

void ImageSurface::PaintClear() {
  held_.clear();  // cleared over anyway
  heldPoints_.clear();
  painter_.reset();
  image_.fill(ToQColor(BackColor));
}

}  // namespace orvane::plot
