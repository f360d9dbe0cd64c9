// Curves drawn through DrawLegend onto an image: the per-column thinning of dense curves and the
// split into runs inside the box and clipped segments draw the shape that drawing every segment
// on its own draws. Lines through fewer points may round a pixel differently, so every pixel of
// either picture must have a drawn pixel of the other within one pixel: no lost spike, no stray
// stroke.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "gui/plot/clip.h"
#include "gui/plot/colors.h"
#include "gui/plot/image_surface.h"
#include "gui/plot/plot_kit.h"
#include "testsupport/qt_app.h"

namespace orvane::plot {
namespace {

// The same series drawn segment by segment, with the pen DrawLegend uses for series 0.
QImage SegmentBySegment(const PlotKit& kit, int width, int height) {
  ImageSurface pic(width, height);
  kit.SetAxisScale(pic);
  const ColorLists& lists = Lists();
  pic.ForeColor = lists.ColorList[2];
  pic.DrawWidth = std::max(1, lists.WidthList[2]);
  pic.DrawStyle = lists.ComboList[2];
  const SeriesEntry& se = kit.Series[0];
  const double s = kit.YMax + kit.YMin;
  auto in = [&](float x, float y) {
    return x >= kit.XMin && x <= kit.XMax && y >= kit.YMin && y <= kit.YMax;
  };
  for (int k = 1; k < se.PointCount; ++k) {
    const float x1 = se.X[k - 1], y1 = se.Y[k - 1], x2 = se.X[k], y2 = se.Y[k];
    if (in(x1, y1) && in(x2, y2)) {
      pic.Line(x1, s - y1, x2, s - y2);
    } else {
      ClipSegment(x1, y1, x2, y2, kit.XMin, kit.YMin, kit.XMax, kit.YMax, pic, false);
    }
  }
  return pic.Image().copy();
}

TEST(LegendPixels, DenseCurvesMatchSegmentBySegment) {
  testing::App();
  InitColorList(nullptr);
  InitLineLists(nullptr);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    int points;
    float wiggle;  // fast wave on top of the slow one: many points per pixel column
    int width;     // pen width of series 0
    bool escape;   // a stretch above the box and a point that is not a number
  };
  const Case cases[] = {
      {"dense, thin pen", 30001, 5.0f, 1, false},     {"dense, default pen", 30001, 5.0f, 0, false},
      {"dense with an escape", 20000, 8.0f, 1, true}, {"sparse with an escape", 300, 2.0f, 1, true},
      {"flat lines", 5000, 0.0f, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitLineLists(nullptr);
    if (c.width > 0) Lists().WidthList[2] = c.width;
    PlotKit kit;
    kit.SeriesCount = 1;
    SeriesEntry& se = kit.Series[0];
    se.PointCount = c.points;
    for (int k = 0; k < c.points; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(c.points) * 100.0f;
      float y = 50.0f + 30.0f * std::sin(t * 0.3f) + c.wiggle * std::sin(t * 7.1f);
      if (c.escape && k > c.points / 3 && k < c.points / 3 + c.points / 20) y += 100.0f;
      if (c.escape && k == c.points / 2) y = nan;
      se.Set(k, t, y);
    }
    kit.XMin = 0;
    kit.XMax = 100;
    kit.YMin = 0;
    kit.YMax = 100;
    ImageSurface pic(1000, 640);
    kit.DrawLegend(pic);
    const QImage got = pic.Image().copy();
    const QImage want = SegmentBySegment(kit, 1000, 640);
    const QRgb background = want.pixel(0, 0);
    auto near = [&](const QImage& im, int x, int y, QRgb colour) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int xx = x + dx, yy = y + dy;
          if (xx >= 0 && yy >= 0 && xx < im.width() && yy < im.height() &&
              im.pixel(xx, yy) == colour)
            return true;
        }
      return false;
    };
    int drawn = 0, stray = 0, lost = 0;
    for (int y = 0; y < got.height(); ++y)
      for (int x = 0; x < got.width(); ++x) {
        const QRgb g = got.pixel(x, y), w = want.pixel(x, y);
        drawn += g != background;
        if (g != background && !near(want, x, y, g)) ++stray;
        if (w != background && !near(got, x, y, w)) ++lost;
      }
    EXPECT_GT(drawn, 900);
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(lost, 0);
  }
}

// Polylines of solid pens 1-4 pixels wide set exactly the pixels of a square stamp of the pen's
// width at every pixel of each segment's line between its rounded ends, whether a segment runs
// inside the image or next to its edges, and however many segments share a pixel column.
TEST(LegendPixels, PolylinesSetThePenStampsOfEachSegment) {
  testing::App();
  constexpr int kW = 120, kH = 90;
  constexpr QRgb kInk = 0xFF123456u, kPaper = 0xFFFFFFFFu;
  auto plain = [](QImage& im, const std::vector<double>& p, int width) {
    const int lo = -(width / 2), hi = (width - 1) / 2;
    auto set = [&](int x, int y) {
      for (int oy = lo; oy <= hi; ++oy)
        for (int ox = lo; ox <= hi; ++ox)
          if (x + ox >= 0 && x + ox < kW && y + oy >= 0 && y + oy < kH)
            im.setPixel(x + ox, y + oy, kInk);
    };
    for (size_t i = 2; i + 1 < p.size(); i += 2) {
      int ax = static_cast<int>(std::floor(p[i - 2] + 0.5));
      int ay = static_cast<int>(std::floor(p[i - 1] + 0.5));
      const int bx = static_cast<int>(std::floor(p[i] + 0.5));
      const int by = static_cast<int>(std::floor(p[i + 1] + 0.5));
      const int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
      int err = dx + dy;
      for (;;) {
        set(ax, ay);
        if (ax == bx && ay == by) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, ax += ax < bx ? 1 : -1;
        if (e2 <= dx) err += dx, ay += ay < by ? 1 : -1;
      }
    }
  };
  uint64_t s = 12345;
  auto next = [&s](int n) {  // 0 .. n - 1
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((s >> 33) % static_cast<uint64_t>(n));
  };
  // Points on a 1/64 grid in and next to the image, mostly moving up and down about one whole
  // x, left and right of it in turn (so that no column of the thinning holds more than a few
  // points), now and then moving one pixel over or jumping.
  for (int trial = 0; trial < 400; ++trial) {
    const int width = 1 + trial % 4;
    std::vector<double> p;
    int column = next(kW);
    for (int k = 0, n = 2 + next(60); k < n; ++k) {
      const int pick = next(16);
      if (pick == 0) column = next(kW);
      if (pick == 1) column = std::clamp(column + (next(2) == 0 ? -1 : 1), 0, kW - 1);
      p.push_back(k % 2 == 0 ? column + next(32) / 64.0 : column - (1 + next(32)) / 64.0);
      p.push_back(next(kH * 64) / 64.0);
    }
    ImageSurface pic(kW, kH);
    pic.BackColor = 0xFFFFFF;
    pic.Cls();
    pic.ForeColor = 0x563412;
    pic.DrawWidth = width;
    pic.Polyline(p.data(), p.size() / 2);
    QImage want(kW, kH, QImage::Format_RGB32);
    want.fill(kPaper);
    plain(want, p, width);
    ASSERT_EQ(pic.Image(), want) << "trial " << trial << " width " << width;
  }
}

}  // namespace
}  // namespace orvane::plot
