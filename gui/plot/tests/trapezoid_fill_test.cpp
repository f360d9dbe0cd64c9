// The fills below pieces of curve set directly must be the pixels QPainter sets for the same
// polygon with the image surface's fill pen and brush, pixel for pixel: compared over many
// trapezoids, thin and wide, steep and flat, with corners anywhere between pixels and on the
// 1/64 and 1/128 pixel steps where rounding and truncation part ways, whole or clipped to a few
// rows.
#include "gui/plot/trapezoid_fill.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <cstdint>

#include "gui/plot/tests/qt_app.h"

namespace orvane::plot {
namespace {

constexpr QRgb kBack = 0xFFFFFFFF, kInk = 0xFF3366CC;

struct Shape {
  double xa, ya, xb, yb, bottom;
  int clipTop, clipRows;  // clipRows 0: not clipped
};

// Pictures of one size, cleared for each shape.
struct Pictures {
  Pictures(int w, int h)
      : w(w),
        h(h),
        direct(w, h, QImage::Format_RGB32),
        painted(w, h, QImage::Format_RGB32),
        blank(w, h, QImage::Format_RGB32) {
    blank.fill(kBack);
  }
  int w, h;
  QImage direct, painted, blank;

  // What the image surface's QPainter draws for the polygon.
  const QImage& ByPainter(const Shape& s) {
    painted.fill(kBack);
    QPainter p(&painted);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor c = QColor::fromRgb(kInk);
    p.setPen(QPen(c, 1));
    p.setBrush(c);
    if (s.clipRows > 0) p.setClipRect(QRect(0, s.clipTop, w, s.clipRows));
    p.drawPolygon(QPolygonF({QPointF(s.xa, s.ya), QPointF(s.xb, s.yb), QPointF(s.xb, s.bottom),
                             QPointF(s.xa, s.bottom)}));
    return painted;
  }

  // Set directly; false when declined.
  bool Direct(const Shape& s) {
    direct.fill(kBack);
    const int top = s.clipRows > 0 ? s.clipTop : std::numeric_limits<int>::min();
    const int bottom =
        s.clipRows > 0 ? s.clipTop + s.clipRows - 1 : std::numeric_limits<int>::max();
    const TrapezoidTarget t{
        reinterpret_cast<uint32_t*>(direct.bits()), direct.bytesPerLine() / 4, w, h, top, bottom};
    const bool done = PaintTrapezoid(t, s.xa, s.ya, s.xb, s.yb, s.bottom, kInk);
    EXPECT_TRUE(done || direct == blank) << "declined after setting pixels";
    return done;
  }
};

std::string Describe(const Shape& s) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "(%.17g, %.17g) (%.17g, %.17g) bottom %.17g clip %d+%d", s.xa,
                s.ya, s.xb, s.yb, s.bottom, s.clipTop, s.clipRows);
  return buf;
}

struct Lcg {
  uint64_t s;
  double Next() {  // 0 .. 1
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(s >> 11) / static_cast<double>(1ull << 53);
  }
  int Below(int n) { return static_cast<int>(Next() * n); }
};

// A coordinate near v: anywhere, on a 1/64 or 1/128 step, or a hair off one.
double Near(Lcg& r, double v) {
  switch (r.Below(5)) {
    case 0:
      return std::round(v * 64) / 64;
    case 1:
      return std::round(v * 128) / 128;
    case 2:
      return std::round(v * 64) / 64 + (r.Next() - 0.5) * 1e-9;
    case 3:
      return std::round(v * 2) / 2;
    default:
      return v;
  }
}

// A random fill below a piece of curve in a w x h image.
Shape RandomShape(Lcg& r, int w, int h) {
  Shape s{};
  // Widths mostly below a pixel (dense curves), some wider, some none.
  const int kind = r.Below(10);
  const double width = kind < 6 ? r.Next() * 0.6 : kind < 9 ? r.Next() * 12 : 0;
  s.xa = Near(r, 1 + r.Next() * (w - 16));
  s.xb = std::max(s.xa, Near(r, s.xa + width));
  // Top edges from flat to steep, rising or falling.
  const int slope = r.Below(4);
  const double rise = slope == 0   ? (r.Next() - 0.5) * 0.1
                      : slope == 1 ? (r.Next() - 0.5) * 2
                      : slope == 2 ? (r.Next() - 0.5) * 20
                                   : 0;
  s.ya = Near(r, r.Next() * (h - 14) + 2);
  s.yb = slope == 3 ? s.ya : std::max(0.0, Near(r, s.ya + rise));  // level: a rectangle
  const double top = std::max(s.ya, s.yb);
  const int deep = r.Below(4);
  const double depth = deep == 0   ? r.Next() * 1.5
                       : deep == 1 ? 1 + r.Next() * 4
                                   : r.Next() * (h - 1 - top);
  s.bottom = std::min(h - 1.0, Near(r, top + depth));
  if (r.Below(3) == 0) {  // clipped to a few rows, as the bottoms of held fills are
    s.clipTop = static_cast<int>(std::floor(s.bottom)) - 2 - r.Below(6) + r.Below(3);
    s.clipRows = 1 + r.Below(6);
  }
  return s;
}

TEST(TrapezoidFill, SetsThePixelsOfThePainter) {
  testing::App();
  // Small pictures for many shapes; a large one for long sides and large coordinates.
  const struct { int w, h, trials; } sizes[] = {{48, 40, 200000}, {1100, 700, 600}};
  Lcg r{41};
  for (const auto& size : sizes) {
    Pictures pics(size.w, size.h);
    int done = 0;
    for (int trial = 0; trial < size.trials; ++trial) {
      const Shape s = RandomShape(r, size.w, size.h);
      if (!pics.Direct(s)) continue;
      ++done;
      ASSERT_TRUE(pics.direct == pics.ByPainter(s))
          << size.w << " x " << size.h << ", trial " << trial << ": " << Describe(s);
    }
    // Nearly every shape is one set directly (hairline heights are declined).
    EXPECT_GT(done, size.trials * 8 / 10) << size.w << " x " << size.h;
  }
}

TEST(TrapezoidFill, LeavesOtherShapesToThePainter) {
  const int w = 30, h = 20;
  const struct Case {
    const char* what;
    Shape s;
  } cases[] = {
      {"left of the image", {-0.5, 4, 3, 5, 12, 0, 0}},
      {"right of the image", {25, 4, 29.5, 5, 12, 0, 0}},
      {"above the image", {5, -1, 6, 3, 12, 0, 0}},
      {"below the image", {5, 4, 6, 5, 19.5, 0, 0}},
      {"bottom at the top", {5, 4, 6, 5, 5, 0, 0}},
      {"right to left", {6, 4, 5, 5, 12, 0, 0}},
      {"clip below the image", {5, 4, 6, 5, 12, 20, 5}},
      {"not a number", {5, std::nan(""), 6, 5, 12, 0, 0}},
  };
  Pictures pics(w, h);
  for (const Case& c : cases) EXPECT_FALSE(pics.Direct(c.s)) << c.what;
}

}  // namespace
}  // namespace orvane::plot
