// The per-column thinning of long polylines and the box test of DrawLegend, checked against
// plain per-point versions of the same rules: the thinned path must be the very one the plain
// rule keeps (so the pixels drawn stay the same), and the box test must answer as the test in
// double precision does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "gui/plot/clip.h"
#include "gui/plot/plot_kit.h"
#include "gui/plot/surface.h"

namespace orvane::plot {
namespace {

// The plain rule, one point at a time: a pixel column of more than four points keeps its
// first point, its lowest and highest (first reached, in the order reached) and its last.
std::vector<double> PlainThinning(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<double> out;
  std::vector<size_t> col;
  auto flush = [&] {
    const size_t n = col.size();
    if (n == 0) return;
    if (n <= 4) {
      for (size_t k : col) out.insert(out.end(), {x[k], y[k]});
    } else {
      size_t lo = col[0], hi = col[0];
      for (size_t k : col) {
        if (y[k] < y[lo]) lo = k;
        if (y[k] > y[hi]) hi = k;
      }
      const size_t first = col.front(), last = col.back();
      const size_t a = lo <= hi ? lo : hi, b = lo <= hi ? hi : lo;
      for (size_t k : {first, a, b, last}) out.insert(out.end(), {x[k], y[k]});
    }
    col.clear();
  };
  for (size_t k = 0; k < x.size(); ++k) {
    if (!col.empty() && std::floor(x[k]) != std::floor(x[col[0]])) flush();
    col.push_back(k);
  }
  flush();
  return out;
}

std::vector<double> Thinned(const std::vector<double>& x, const std::vector<double>& y) {
  RecordingSurface pic(1000, 640);  // pixel scale: user units are pixels
  std::vector<double> xy;
  for (size_t k = 0; k < x.size(); ++k) xy.insert(xy.end(), {x[k], y[k]});
  pic.Polyline(xy.data(), x.size());
  for (const DrawItem& it : pic.Items()) {
    if (it.kind == DrawItem::Polyline) return it.points;
  }
  return {};
}

struct Lcg {
  uint64_t s;
  double Next() {  // 0 .. 1
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(s >> 11) / static_cast<double>(1ull << 53);
  }
};

TEST(PolylineThinning, KeepsThePointsOfThePlainRule) {
  struct Case {
    const char* name;
    int points;
    double step;     // mean advance along x per point (pixels)
    double back;     // share of steps that go back
    double start;    // first x
    double flat;     // share of points repeating the elevation before
    double quantum;  // elevations rounded to this (0: not rounded)
  };
  const Case cases[] = {
      {"dense wave", 30001, 0.03, 0, 3.5, 0, 0},
      {"sparse", 400, 2.5, 0, 0, 0, 0},
      {"about four a column", 3000, 0.26, 0, 10, 0, 0},
      {"one column past a block", 600, 0.0005, 0, 20.25, 0, 0},
      {"negative columns", 5000, 0.05, 0, -120.7, 0, 0},
      {"back and forth", 8000, 0.08, 0.3, 50, 0, 0},
      {"ties and plateaus", 9000, 0.02, 0, 5, 0.4, 1.0},
      {"signed zeros", 2000, 0.04, 0, -10, 0.2, 1e300},
  };
  for (const Case& c : cases) {
    Lcg r{static_cast<uint64_t>(c.points) * 7919u};
    std::vector<double> x(c.points), y(c.points);
    double px = c.start;
    for (int k = 0; k < c.points; ++k) {
      if (k > 0) px += (r.Next() < c.back ? -1.0 : 1.0) * c.step * 2 * r.Next();
      x[k] = px;
      double v = 300 + 200 * std::sin(k * 0.01) + 40 * (r.Next() - 0.5);
      if (c.quantum >= 1e300)
        v = (r.Next() < 0.5 ? -0.0 : 0.0);
      else if (c.quantum > 0)
        v = std::round(v / c.quantum) * c.quantum;
      y[k] = (k > 0 && r.Next() < c.flat) ? y[k - 1] : v;
    }
    EXPECT_EQ(Thinned(x, y), PlainThinning(x, y)) << c.name;
  }
}

// The items a recording surface keeps, and where the pen ended, as comparable values.
struct Drawn {
  std::vector<std::vector<double>> items;  // kind, x1, y1, x2, y2, then the polyline's points
  double endX, endY;
  bool operator==(const Drawn&) const = default;
};

Drawn DrawnOn(RecordingSurface& pic) {
  Drawn d{{}, pic.CurrentX, pic.CurrentY};
  for (const DrawItem& it : pic.Items()) {
    std::vector<double> v = {static_cast<double>(it.kind), it.x1, it.y1, it.x2, it.y2};
    v.insert(v.end(), it.points.begin(), it.points.end());
    d.items.push_back(std::move(v));
  }
  return d;
}

// Single-precision points drawn mirrored (picture y = mirror - y) keep the very points, and
// take the very fallback, that the same values in double precision do.
TEST(PolylineThinning, SinglePointsKeepWhatTheirDoubleValuesKeep) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    double left, top, right, bottom;  // the picture's scale
    double mirror;
    int points;
    float x0, step;  // first x and mean advance per point (user units)
    float back;      // share of steps that go back
    float y0, wave, noise;
    float flat;     // share of points repeating the y before
    float quantum;  // y rounded to this (0: not rounded)
    float odd;      // a value planted at a tenth of the points (0: none)
  };
  const Case cases[] = {
      {"dense wave", 0, 0, 100, 100, 100, 30001, 0, 0.0034f, 0, 50, 30, 5, 0, 0, 0},
      {"sparse", 0, 0, 100, 100, 100, 400, 0, 0.25f, 0, 50, 30, 5, 0, 0, 0},
      {"about four a column", -24, -10, 120, 136, 100, 3000, 1, 0.036f, 0, 50, 30, 5, 0, 0, 0},
      {"back and forth", 0, 0, 100, 100, 100, 8000, 50, 0.01f, 0.3f, 50, 30, 5, 0, 0, 0},
      {"plateaus", 0, 0, 100, 100, 100, 9000, 0, 0.003f, 0, 50, 30, 5, 0.4f, 1, 0},
      {"signed zeros", 0, -1, 100, 1, 0, 4000, 0, 0.01f, 0, 0, 0, 0, 0.2f, 0, -0.0f},
      {"reversed y", 0, 100, 100, 0, 100, 20000, 0, 0.005f, 0, 50, 30, 5, 0, 0, 0},
      {"reversed x", 100, 0, 0, 100, 100, 5000, 0, 0.02f, 0, 50, 30, 5, 0, 0, 0},
      {"columns beyond the picture", 0, 0, 100, 100, 100, 5000, -300, 0.2f, 0, 50, 30, 5, 0, 0, 0},
      {"many singles to one pixel y", 0, 1e15 - 200, 100, 1e15, 1e15, 6000, 0, 0.004f, 0, 50, 30, 5,
       0.1f, 0, 0},
      {"x not a number", 0, 0, 100, 100, 100, 3000, 0, 0.03f, 0, 50, 30, 5, 0, 0, nan},
      {"y infinite", 0, 0, 100, 100, 100, 3000, 0, 0.03f, 0, 50, 30, 5, 0, 0, inf},
      {"y far off", 0, 0, 100, 100, 100, 3000, 0, 0.03f, 0, 50, 30, 5, 0, 0, 1e7f},
      {"two points", 0, 0, 100, 100, 100, 2, 10, 30, 0, 50, 30, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lcg r{static_cast<uint64_t>(c.points) * 31u + 7u};
    std::vector<float> x(c.points), y(c.points);
    float px = c.x0;
    for (int k = 0; k < c.points; ++k) {
      if (k > 0)
        px += (r.Next() < c.back ? -1.0f : 1.0f) * c.step * 2 * static_cast<float>(r.Next());
      x[k] = px;
      float v = c.y0 + c.wave * std::sin(k * 0.01f) + c.noise * static_cast<float>(r.Next() - 0.5);
      if (c.quantum > 0) v = std::round(v / c.quantum) * c.quantum;
      y[k] = (k > 0 && r.Next() < c.flat) ? y[k - 1] : v;
    }
    if (c.odd != 0 || std::signbit(c.odd) || std::isnan(c.odd)) {
      for (int k = c.points / 10; k < c.points; k += c.points / 10 + 1) {
        (std::isnan(c.odd) ? x[k] : y[k]) = c.odd;
      }
    }
    RecordingSurface single(1000, 640), twice(1000, 640);
    single.Scale(c.left, c.top, c.right, c.bottom);
    twice.Scale(c.left, c.top, c.right, c.bottom);
    single.PolylineMirrored(x.data(), y.data(), x.size(), c.mirror);
    std::vector<double> xy;
    for (int k = 0; k < c.points; ++k) {
      xy.insert(xy.end(), {static_cast<double>(x[k]), c.mirror - static_cast<double>(y[k])});
    }
    twice.Polyline(xy.data(), x.size());
    EXPECT_EQ(DrawnOn(single), DrawnOn(twice));
    ASSERT_FALSE(single.Items().empty());
  }
}

// The run of points inside a box from the first on ends where FirstOutside says, and is drawn
// as PolylineMirrored draws it, also where points inside the box lie far off the picture.
TEST(PolylineThinning, RunsInsideABoxEndWhereFirstOutsideSays) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const double boxes[][4] = {{0.1, 10.1, 99.7, 90.3}, {-1e9, -1e9, 1e9, 1e9}};
  const float odd[] = {nan, inf, 1e8f, 95.0f, 99.7f, 99.70001f};
  Lcg r{777};
  for (const auto& b : boxes) {
    for (int trial = 0; trial < 200; ++trial) {
      SCOPED_TRACE(trial);
      const int n = 1 + static_cast<int>(r.Next() * 400);
      std::vector<float> x(n), y(n);
      for (int k = 0; k < n; ++k) {
        x[k] = 0.2f + 99.0f * static_cast<float>(k) / static_cast<float>(n);
        y[k] = 50.0f + 30.0f * static_cast<float>(std::sin(k * 0.05) + r.Next() - 0.5);
        if (r.Next() < 0.01) (r.Next() < 0.5 ? x : y)[k] = odd[static_cast<size_t>(r.Next() * 6)];
      }
      RecordingSurface got(1000, 640), want(1000, 640);
      got.Scale(0, 0, 100, 100);
      want.Scale(0, 0, 100, 100);
      const size_t count =
          got.PolylineMirroredInBox(x.data(), y.data(), x.size(), 100, b[0], b[1], b[2], b[3]);
      const int outside = FirstOutside(x.data(), y.data(), 0, n, b[0], b[1], b[2], b[3]);
      ASSERT_EQ(count, static_cast<size_t>(outside));
      if (count >= 2) want.PolylineMirrored(x.data(), y.data(), count, 100);
      ASSERT_EQ(DrawnOn(got), DrawnOn(want));
    }
  }
}

// A curve through DrawLegend draws what the plain order draws: each segment with an end
// outside the box clipped, in the order of the points, and each run of two or more points
// inside the box as one polyline, right before the first clipped segment after it.
TEST(PolylineThinning, LegendCurvesFollowThePlainOrder) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Bounds that are no single value, and exact single values.
  const double boxes[][4] = {{0.1, 10.1, 99.7, 90.3}, {0, 0, 100, 100}};
  Lcg r{4242};
  for (const auto& b : boxes) {
    const double xmin = b[0], ymin = b[1], xmax = b[2], ymax = b[3];
    std::vector<float> pool = {nan, inf, -inf, 1e30f, -1e30f, 0.0f, -0.0f};
    for (double v : b) {
      const float f = static_cast<float>(v);
      for (float g : {f, std::nextafter(f, inf), std::nextafter(f, -inf)}) pool.push_back(g);
    }
    for (int trial = 0; trial < 120; ++trial) {
      SCOPED_TRACE(trial);
      const int n = 1 + static_cast<int>(r.Next() * (trial % 3 == 0 ? 20000 : 300));
      const double escape = trial % 4 == 0 ? 0.0005 : 0.02;  // share of points off the box
      PlotKit kit;
      kit.SeriesCount = 1;
      SeriesEntry& se = kit.Series[0];
      se.PointCount = n;
      for (int k = 0; k < n; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(n) * 100.0f;
        float x = t, y = 50.0f + 35.0f * std::sin(t * 0.3f) + 5.0f * std::sin(t * 7.1f);
        if (r.Next() < escape) x = pool[static_cast<size_t>(r.Next() * pool.size())];
        if (r.Next() < escape) y = pool[static_cast<size_t>(r.Next() * pool.size())];
        if (r.Next() < escape) y += 60.0f;
        se.Set(k, x, y);
      }
      kit.XMin = xmin;
      kit.XMax = xmax;
      kit.YMin = ymin;
      kit.YMax = ymax;
      RecordingSurface got(1000, 640), want(1000, 640);
      kit.DrawLegend(got);
      kit.SetAxisScale(want);
      const double s = ymax + ymin;
      const float* x = se.X.data();
      const float* y = se.Y.data();
      auto in = [&](int k) { return FirstOutside(x, y, k, k + 1, xmin, ymin, xmax, ymax) > k; };
      want.CurrentX = WidenViaText(x[0]);
      want.CurrentY = s - WidenViaText(y[0]);
      if (n == 1) want.Circle(want.CurrentX, want.CurrentY, 0.0006, 0);
      int a = 0;
      for (int k = 1; k < n; ++k) {
        if (in(k - 1) && in(k)) continue;
        if (k - a >= 2) want.PolylineMirrored(x + a, y + a, k - a, s);
        ClipSegment(x[k - 1], y[k - 1], x[k], y[k], xmin, ymin, xmax, ymax, want, false);
        a = k;
      }
      if (n - a >= 2) want.PolylineMirrored(x + a, y + a, n - a, s);
      ASSERT_EQ(DrawnOn(got), DrawnOn(want));
    }
  }
}

TEST(FirstOutside, AnswersAsTheDoubleTest) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const double dinf = std::numeric_limits<double>::infinity();
  // Bounds that are no single value (0.1, 0.7), exact single values, beyond single range and
  // not finite.
  const double bounds[][4] = {{0.1, 0.1, 0.7, 0.7},           {0.25, -3, 0.5, 8},
                              {-1e300, -1e300, 1e300, 1e300}, {-dinf, -dinf, dinf, dinf},
                              {0.1, std::nan(""), 0.7, 0.7},  {1e-45, -1e-45, 3e38, 4e38}};
  Lcg r{99};
  for (const auto& b : bounds) {
    const double xmin = b[0], ymin = b[1], xmax = b[2], ymax = b[3];
    // Values at and next to each bound, and a few specials.
    std::vector<float> pool = {0.0f, -0.0f, inf, -inf, nan, 3e38f, -3e38f, 1e-45f};
    for (double v : b) {
      const float f = static_cast<float>(v);
      for (float g : {f, std::nextafter(f, inf), std::nextafter(f, -inf)}) pool.push_back(g);
    }
    for (int trial = 0; trial < 300; ++trial) {
      const int n = 1 + static_cast<int>(r.Next() * 70);
      std::vector<float> x(n), y(n);
      // Mostly inside, now and then a value from the pool.
      for (int k = 0; k < n; ++k) {
        x[k] = static_cast<float>(0.3);
        y[k] = static_cast<float>(0.3);
        if (r.Next() < 0.04) x[k] = pool[static_cast<size_t>(r.Next() * pool.size())];
        if (r.Next() < 0.04) y[k] = pool[static_cast<size_t>(r.Next() * pool.size())];
      }
      const int from = static_cast<int>(r.Next() * n);
      int expected = n;
      for (int k = from; k < n; ++k) {
        const double px = x[k], py = y[k];
        if (!(px >= xmin && px <= xmax && py >= ymin && py <= ymax)) {
          expected = k;
          break;
        }
      }
      ASSERT_EQ(FirstOutside(x.data(), y.data(), from, n, xmin, ymin, xmax, ymax), expected)
          << "bounds " << xmin << " " << ymin << " " << xmax << " " << ymax << " trial " << trial;
    }
  }
}

}  // namespace
}  // namespace orvane::plot
