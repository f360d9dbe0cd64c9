// The drawing surface over a QImage at the screen's logical DPI: the picture of a graph window,
// also what printing, the clipboard and bitmap files take. A page drawn for a printer takes the
// page's own resolution instead, so that its point sizes are those printed.
#pragma once

#include <QImage>
#include <QPainter>
#include <limits>
#include <memory>

#include "gui/plot/surface.h"

namespace orvane::plot {

QColor ToQColor(Color c);

class ImageSurface : public Surface {
 public:
  ImageSurface(int width = 900, int height = 600);
  // A picture of dotsPerInch pixels per inch: text of n points is n / 72 inch high on it,
  // whatever the screen.
  ImageSurface(int width, int height, double dotsPerInch);
  ~ImageSurface() override;
  int pixelWidth() const override { return image_.width(); }
  int pixelHeight() const override { return image_.height(); }

  // New size in pixels; the picture is cleared to the back colour and keeps its user scale.
  void Resize(int width, int height);
  // The persistent image (painting so far is finished first).
  const QImage& Image();

  void BeginFillStack() override;
  void EndFillStack() override;

 protected:
  void PaintLine(double x1, double y1, double x2, double y2) override;
  void PaintPolyline(const double* pxy, size_t pointCount) override;
  void PaintRect(double x1, double y1, double x2, double y2, bool filled) override;
  void PaintPoint(double x, double y, Color color) override;
  void PaintCircle(double x, double y, double radius, Color color) override;
  void PaintText(double x, double y, std::string_view text) override;
  void TextExtent(std::string_view text, double& width, double& height) override;
  void PaintClear() override;
  bool PaintPolygon(const double* pxy, size_t pointCount) override;

 private:
  QPainter& Painter();
  // Solid lines up to 4 pixels wide are set pixel by pixel (a square pen stamp along a
  // Bresenham line): much faster than stroking a wide pen for dense curves.
  bool FastPen() const { return DrawStyle == 0 && DrawWidth >= 1 && DrawWidth <= 4; }
  // The image's pixels as the fast pens write them (taken once per line or polyline).
  struct Raster {
    uint32_t* bits;
    qsizetype stride;  // pixels per row
    int w, h;
  };
  Raster RasterOf();
  void FastSegment(const Raster& r, double x1, double y1, double x2, double y2, uint32_t argb);
  // The end pixels of a segment whose pen stamps all fall inside the image with no clipping,
  // as the clipped path would round them; false for other segments.
  bool InsideEnds(const Raster& r, double x1, double y1, double x2, double y2, int& ax, int& ay,
                  int& bx, int& by) const;
  // A polyline with a fast pen.
  void PaintFastPolyline(const double* pxy, size_t pointCount);
  std::vector<int> ends_;  // its points' pixels
  void ApplyPen();
  QFont Font() const;
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  QPolygonF poly_;
  // Lines and fills held back inside a fill stack, in drawing order, with their pens.
  struct Held {
    enum Kind { Line, Polyline, Polygon } kind;
    Color fore;
    DrawMode mode;
    int width, style;
    size_t first, count;  // points in heldPoints_
  };
  std::vector<Held> held_;
  std::vector<double> heldPoints_;
  int stackDepth_ = 0;
  bool painting_ = false;  // painting what was held back
  bool Holding() const { return stackDepth_ > 0 && !painting_; }
  void Hold(Held::Kind kind, const double* pxy, size_t pointCount);
  void PaintHeld();
  // The pen and brush of the last polygon fill are still set in the painter (fillRgb_).
  bool fillSet_ = false;
  // A fill below a piece of curve (see PaintTrapezoid) and the rows it may set (the painter's
  // row clip while the bottoms of held fills are painted).
  bool PaintTrapezoid(const double* pxy, double bottom);
  int rowsFrom_ = std::numeric_limits<int>::min(), rowsTo_ = std::numeric_limits<int>::max();
  uint32_t fillRgb_ = 0;
};

}  // namespace orvane::plot
