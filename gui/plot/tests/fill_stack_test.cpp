// Curves filled down to the bottom one over another (material layers, a shaded profile): held
// back in a fill stack, where fills that later ones paint over are cut short, they must give
// the picture that drawing each fill whole gives, pixel for pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "gui/plot/clip.h"
#include "gui/plot/image_surface.h"
#include "testsupport/qt_app.h"

namespace orvane::plot {
namespace {

struct Lcg {
  uint64_t s;
  double Next() {  // 0 .. 1
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(s >> 11) / static_cast<double>(1ull << 53);
  }
};

struct Layer {
  std::vector<double> x, y;
  Color color;
  bool black;
};

void DrawLayers(ImageSurface& pic, const std::vector<Layer>& layers, double xmin, double ymin,
                double xmax, double ymax, bool stack) {
  pic.Cls();
  pic.Scale(xmin - 7, ymin - 5, xmax + 25, ymax + 6);
  if (stack) pic.BeginFillStack();
  for (size_t k = 0; k < layers.size(); ++k) {
    const Layer& l = layers[k];
    pic.ForeColor = l.color;
    pic.Mode = l.black ? DrawMode::Blackness : DrawMode::Copy;
    pic.DrawWidth = 1;
    for (size_t j = 1; j < l.x.size(); ++j) {
      ClipSegment(l.x[j - 1], l.y[j - 1], l.x[j], l.y[j], xmin, ymin, xmax, ymax, pic, true);
    }
    if (k == layers.size() / 2) {  // something else drawn between the layers
      pic.Mode = DrawMode::Copy;
      pic.CurrentX = xmin;
      pic.CurrentY = ymin;
      pic.Print("LAYER");
    }
  }
  if (stack) pic.EndFillStack();
  pic.Mode = DrawMode::Copy;
}

TEST(FillStack, GivesThePictureOfWholeFills) {
  testing::App();
  Lcg r{2024};
  for (int trial = 0; trial < 60; ++trial) {
    const int w = 200 + static_cast<int>(r.Next() * 700);
    const int h = 150 + static_cast<int>(r.Next() * 500);
    const int count = 2 + static_cast<int>(r.Next() * 14);
    const int points = 2 + static_cast<int>(r.Next() * (r.Next() < 0.3 ? 2000 : 120));
    const bool sharedStations = r.Next() < 0.7;
    std::vector<double> stations(points);
    for (int j = 0; j < points; ++j) stations[j] = 1000.0 * j / (points - 1);
    std::vector<Layer> layers(count);
    for (int k = 0; k < count; ++k) {
      Layer& l = layers[k];
      l.color = static_cast<Color>(r.Next() * 16777215.0);
      l.black = r.Next() < 0.05;
      double y = 1500 - 4.0 * k + 10 * (r.Next() - 0.5);
      for (int j = 0; j < points; ++j) {
        const double x = sharedStations ? stations[j] : 1000.0 * j / (points - 1) + r.Next() * 3;
        y += r.Next() < 0.1 ? 30 * (r.Next() - 0.5) : 2 * (r.Next() - 0.5);
        if (r.Next() < 0.1 && j > 0) y = l.y.back();  // flat runs
        l.x.push_back(x);
        l.y.push_back(r.Next() < 0.02 ? std::round(y) : y);
      }
    }
    // Views from the whole drawing down to a few stations across the layers.
    const double span = r.Next() < 0.3 ? 1000 : 20 + r.Next() * 600;
    const double xmin = r.Next() * (1000 - span), xmax = xmin + span;
    const double ylo = 1430 + r.Next() * 60, yhi = ylo + 5 + r.Next() * 80;
    ImageSurface whole(w, h), stacked(w, h);
    DrawLayers(whole, layers, xmin, ylo, xmax, yhi, false);
    DrawLayers(stacked, layers, xmin, ylo, xmax, yhi, true);
    ASSERT_TRUE(whole.Image() == stacked.Image())
        << "trial " << trial << ": " << count << " layers of " << points << " points, " << w
        << " x " << h << ", view " << xmin << ".." << xmax << " x " << ylo << ".." << yhi;
  }
}

// Fills below the pieces of a curve, set directly by the image surface, against the same
// polygons filled and outlined by the painter: no gap inside a column, nothing set outside the
// pieces, and every pixel that differs lies at an edge (it has a pixel of the other kind next
// to it in the painter's picture).
TEST(FillStack, FillsBelowCurvesAsThePainterWithinAPixel) {
  testing::App();
  Lcg r{77};
  for (int trial = 0; trial < 40; ++trial) {
    const int w = 120 + static_cast<int>(r.Next() * 400),
              h = 100 + static_cast<int>(r.Next() * 300);
    const Color ink = 0x2060a0;
    ImageSurface direct(w, h);
    direct.BackColor = 0xffffff;
    direct.Cls();
    direct.Scale(0, 0, w, h);  // one unit per pixel
    direct.ForeColor = ink;
    QImage painted(w, h, QImage::Format_RGB32);
    painted.fill(Qt::white);
    QPainter p(&painted);
    p.setPen(QPen(ToQColor(ink), 1));
    p.setBrush(ToQColor(ink));
    const double bottom = h - 5 - r.Next() * 10;
    const int pieces = 1 + static_cast<int>(r.Next() * 60);
    double x = 3 + r.Next() * 5, y = 10 + r.Next() * (bottom - 30);
    int first = 0, last = 0;
    for (int k = 0; k < pieces; ++k) {
      const double nx = std::min(x + r.Next() * 12, w - 4.0);
      const double ny = std::clamp(y + 8 * (r.Next() - 0.5), 2.0, bottom - 1);
      const double area[8] = {x, y, nx, ny, nx, bottom, x, bottom};
      ASSERT_TRUE(direct.FillPolygon(area, 4));
      QPolygonF poly;
      for (int i = 0; i < 4; ++i) poly << QPointF(area[2 * i], area[2 * i + 1]);
      p.drawPolygon(poly);
      if (k == 0) first = static_cast<int>(std::lround(x));
      last = static_cast<int>(std::lround(nx));
      x = nx;
      y = ny;
    }
    p.end();
    const QImage& got = direct.Image();
    const QRgb inkRgb = ToQColor(ink).rgb();
    const auto inked = [inkRgb](const QImage& im, int c, int row) {
      return c >= 0 && row >= 0 && c < im.width() && row < im.height() &&
             im.pixel(c, row) == inkRgb;
    };
    const int floorRow = static_cast<int>(std::lround(bottom));
    for (int c = 0; c < w; ++c) {
      bool started = false;
      for (int row = 0; row < h; ++row) {
        const bool in = inked(got, c, row);
        if (in) {
          ASSERT_TRUE(c >= first && c <= last && row <= floorRow)
              << "trial " << trial << ": set outside the pieces at " << c << "," << row;
        }
        if (started && row <= floorRow) {
          ASSERT_TRUE(in) << "trial " << trial << ": gap in column " << c << " at row " << row;
        }
        started = started || in;
        if (in != inked(painted, c, row)) {
          bool edge = false;
          for (int dc = -1; dc <= 1; ++dc) {
            for (int dr = -1; dr <= 1; ++dr) edge = edge || inked(painted, c + dc, row + dr) == in;
          }
          ASSERT_TRUE(edge) << "trial " << trial << ": " << c << "," << row << " off the edge";
        }
      }
    }
  }
}

}  // namespace
}  // namespace orvane::plot
