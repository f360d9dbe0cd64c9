#include "gui/plot/image_surface.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace orvane::plot {

namespace {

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

ImageSurface::ImageSurface(int width, int height)
    : image_(std::max(1, width), std::max(1, height), QImage::Format_RGB32) {
  const double dpm = LogicalDpi() / 0.0254;
  image_.setDotsPerMeterX(static_cast<int>(std::lround(dpm)));
  image_.setDotsPerMeterY(static_cast<int>(std::lround(dpm)));
  image_.fill(ToQColor(BackColor));
  ScalePixels();
}

ImageSurface::~ImageSurface() = default;

void ImageSurface::Resize(int width, int height) {
  painter_.reset();
  const int dx = image_.dotsPerMeterX(), dy = image_.dotsPerMeterY();
  image_ = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  image_.setDotsPerMeterX(dx);
  image_.setDotsPerMeterY(dy);
  image_.fill(ToQColor(BackColor));
  Scale(ScaleLeft(), ScaleTop(), ScaleLeft() + ScaleWidth(), ScaleTop() + ScaleHeight());
}

const QImage& ImageSurface::Image() {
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

QFont ImageSurface::Font() const {
  QFont f(QStringLiteral("Sans Serif"));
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

void ImageSurface::FastSegment(const Raster& r, double x1, double y1, double x2, double y2,
                               uint32_t argb) {
  auto round = [](double v) {  // nearest whole pixel, without a libm call
    const double f = v + 0.5;
    int i = static_cast<int>(f);
    return i > f ? i - 1 : i;
  };
  const int w = r.w, h = r.h;
  if (DrawWidth <= 1 && x1 >= 0 && x1 < w - 1 && x2 >= 0 && x2 < w - 1 && y1 >= 0 && y1 < h - 1 &&
      y2 >= 0 && y2 < h - 1) {
    // A thin segment inside the image: no clipping and no bounds test per pixel.
    int ax = round(x1), ay = round(y1);
    const int bx = round(x2), by = round(y2);
    const qsizetype bpl = r.stride;
    uint32_t* px = r.bits + ay * bpl + ax;
    const int sx = ax < bx ? 1 : -1;
    const qsizetype sy = ay < by ? bpl : -bpl;
    const int ex = std::abs(bx - ax), ey = -std::abs(by - ay);
    int err = ex + ey;
    // Each pass steps along x, along y or both; written with masks, not branches (the steps
    // of a slanted segment alternate unpredictably).
    for (int left = ex - ey; left > 0;) {  // pixels after the first: one step each
      *px = argb;
      const int e2 = 2 * err;
      const int mx = -static_cast<int>(e2 >= ey), my = -static_cast<int>(e2 <= ex);
      err += (ey & mx) + (ex & my);
      px += (sx & mx) + (sy & static_cast<qsizetype>(my));
      left += mx + my;
    }
    *px = argb;
    return;
  }
  // Clip to the image grown by the pen width (Liang-Barsky), then step pixel by pixel.
  const double m = DrawWidth + 1.0;
  const double xmin = -m, ymin = -m, xmax = w + m, ymax = h + m;
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return;
    } else {
      const double r = q[i] / p[i];
      if (p[i] < 0) {
        t0 = std::max(t0, r);
      } else {
        t1 = std::min(t1, r);
      }
    }
  }
  if (t0 > t1) return;
  int ax = round(x1 + t0 * dx), ay = round(y1 + t0 * dy);
  const int bx = round(x1 + t1 * dx), by = round(y1 + t1 * dy);
  const int lo = -(DrawWidth / 2), hi = (DrawWidth - 1) / 2;
  uint32_t* bits = r.bits;
  const qsizetype bpl = r.stride;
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
  if (FastPen()) {
    FastSegment(RasterOf(), x1, y1, x2, y2, ToQColor(PenColor()).rgb());
    return;
  }
  ApplyPen();
  Painter().drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void ImageSurface::PaintPolyline(const double* pxy, size_t pointCount) {
  if (FastPen()) {
    const uint32_t argb = ToQColor(PenColor()).rgb();
    const Raster r = RasterOf();
    for (size_t i = 1; i < pointCount; ++i) {
      FastSegment(r, pxy[2 * i - 2], pxy[2 * i - 1], pxy[2 * i], pxy[2 * i + 1], argb);
    }
    return;
  }
  ApplyPen();
  poly_.resize(static_cast<qsizetype>(pointCount));
  for (size_t i = 0; i < pointCount; ++i) poly_[i] = QPointF(pxy[2 * i], pxy[2 * i + 1]);
  Painter().drawPolyline(poly_);
}

void ImageSurface::PaintRect(double x1, double y1, double x2, double y2, bool filled) {
  QRectF r(QPointF(std::min(x1, x2), std::min(y1, y2)),
           QPointF(std::max(x1, x2), std::max(y1, y2)));
  if (filled) {
    Painter().fillRect(r.adjusted(0, 0, 1, 1), ToQColor(PenColor()));
  } else {
    ApplyPen();
    Painter().drawRect(r);
  }
}

bool ImageSurface::PaintPolygon(const double* pxy, size_t pointCount) {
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
  QPen pen(ToQColor(Mode == DrawMode::Blackness ? 0 : color));
  pen.setWidth(std::clamp(DrawWidth, 1, 100));
  Painter().setPen(pen);
  fillSet_ = false;
  Painter().drawPoint(QPointF(x, y));
}

void ImageSurface::PaintCircle(double x, double y, double radius, Color color) {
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
  QPainter& p = Painter();
  p.setFont(Font());
  p.setPen(ToQColor(ForeColor));
  fillSet_ = false;
  const QFontMetricsF fm(Font(), &image_);
  p.drawText(QPointF(x, y + fm.ascent()),
             QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void ImageSurface::TextExtent(std::string_view text, double& width, double& height) {
  const QFontMetricsF fm(Font(), &image_);
  width =
      fm.horizontalAdvance(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  height = fm.height();
}

void ImageSurface::PaintClear() {
  painter_.reset();
  image_.fill(ToQColor(BackColor));
}

}  // namespace orvane::plot
