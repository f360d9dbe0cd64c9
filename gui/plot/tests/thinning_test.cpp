// The per-column thinning of long polylines and the box test of DrawLegend, checked against
// plain per-point versions of the same rules: the thinned path must be the very one the plain
// rule keeps (so the pixels drawn stay the same), and the box test must answer as the test in
// double precision does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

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
