#include "gui/plot/surface.h"

#include <algorithm>
#include <cmath>

namespace orvane::plot {

namespace {
// Pixel coordinates beyond this distance are clipped before they reach a painter.
constexpr double kPxLimit = 100000.0;
}  // namespace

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

bool Surface::ClipPx(double& x1, double& y1, double& x2, double& y2) const {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    return false;
  }
  auto inside = [](double v) { return v >= -kPxLimit && v <= kPxLimit; };
  if (inside(x1) && inside(y1) && inside(x2) && inside(y2)) return true;
  // Liang-Barsky against the square of +-kPxLimit.
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 + kPxLimit, kPxLimit - x1, y1 + kPxLimit, kPxLimit - y1};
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
  if (t0 > t1) return false;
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
  if (role_ != Role::Unlogged) {
    PlotEvent e;
    e.kind = kind;
    e.text = std::string(text);
    events_.push_back(std::move(e));
  }
  role_ = Role::Text;

  double w = 0, h = 0;
  TextExtent(text, w, h);
  const double a = PxX(CurrentX), b = PxY(CurrentY);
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
  CurrentX = left_;
  CurrentY = top_;
  PaintClear();
}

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
  double col = 0;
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
    unsigned wild = 0;
    for (size_t j = 0; j < m; ++j) {
      double ux, uy;
      get(base + j, ux, uy);
      const double px = (ux - l) * sx, py = (uy - t) * sy;
      blockX[j] = px;
      blockY[j] = py;
      const unsigned tame =
          static_cast<unsigned>(px >= -kPxLimit) & static_cast<unsigned>(px <= kPxLimit) &
          static_cast<unsigned>(py >= -kPxLimit) & static_cast<unsigned>(py <= kPxLimit);
      wild |= tame ^ 1u;
    }
    if (wild != 0) {
      for (size_t k = 1; k < pointCount; ++k) {
        double ax, ay, bx2, by2;
        get(k - 1, ax, ay);
        get(k, bx2, by2);
        Line(ax, ay, bx2, by2);
      }
      return;
    }
    for (size_t j = 0; j < m; ++j) {
      const double px = blockX[j], py = blockY[j];
      double c = static_cast<double>(static_cast<int64_t>(px));  // floor without a libm call
      c -= c > px ? 1.0 : 0.0;
      if (n > 0 && c != col) flushColumn();
      if (n == 0) {
        col = c;
        loX = hiX = px;
        loY = hiY = py;
        loAt = hiAt = 0;
      }
      if (n < 4) {
        bx[n] = px;
        by[n] = py;
      }
      // Written as selects, not branches: on a wavy curve these flip unpredictably.
      const bool lower = py<loY, higher = py> hiY;
      loX = lower ? px : loX;
      loY = lower ? py : loY;
      loAt = lower ? n : loAt;
      hiX = higher ? px : hiX;
      hiY = higher ? py : hiY;
      hiAt = higher ? n : hiAt;
      lastX = px;
      lastY = py;
      ++n;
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

void Surface::PolylineMirrored(const float* x, const float* y, size_t pointCount, double mirror) {
  PolylineCore(pointCount, [x, y, mirror](size_t i, double& ox, double& oy) {
    ox = x[i];
    oy = mirror - static_cast<double>(y[i]);
  });
}

// ---- RecordingSurface ----

void RecordingSurface::Resize(int width, int height) {
  w_ = std::max(1, width);
  h_ = std::max(1, height);
  Scale(ScaleLeft(), ScaleTop(), ScaleLeft() + ScaleWidth(), ScaleTop() + ScaleHeight());
}

DrawItem RecordingSurface::Pen(DrawItem::Kind kind) const {
  DrawItem it;
  it.kind = kind;
  it.color = PenColor();
  it.width = DrawWidth;
  it.style = DrawStyle;
  it.mode = Mode;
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
  width = CharWidthPx(FontSize) * static_cast<double>(text.size());
  height = LineHeightPx(FontSize);
}

void RecordingSurface::PaintClear() {
  items_.clear();
  DrawItem it;
  it.kind = DrawItem::Clear;
  it.color = BackColor;
  items_.push_back(std::move(it));
}

}  // namespace orvane::plot
