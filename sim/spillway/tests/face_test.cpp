// Representative erodibility of a face and the layer-by-layer erosion of a
// headcut base, on small faces worked out by hand.

#include "sim/spillway/face.h"
#include "sim/spillway/surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orvane::spillway {
namespace {

// A face of layers on lines 1..n (top first) with the given tops; the valley
// floor closes it.
Face makeFace(const std::vector<float>& tops, float floor) {
  Face f;
  const int n = static_cast<int>(tops.size());
  f.size(n);
  f.NFACE = n;
  for (int k = 1; k <= n; ++k) {
    f.FACELINE(k) = k;
    f.FACETOP(k) = tops[k - 1];
  }
  f.FACELINE(n + 1) = n + 1;
  f.FACETOP(n + 1) = floor;
  for (int k = 1; k <= n; ++k) f.FACETHK(k) = f.FACETOP(k) - f.FACETOP(k + 1);
  return f;
}

Vec1<float> values(const std::vector<float>& v) {
  Vec1<float> out(static_cast<int>(v.size()));
  for (int i = 1; i <= out.size(); ++i) out(i) = v[i - 1];
  return out;
}

TEST(Face, RepresentativeErodibility) {
  int32_t kbase = -1, warn = 0;
  float kh = -1;
  // One layer of Kh 0.5 and 4 ft, depth 1.5: the top 0.5 ft is left out.
  PMFACE(1.5f, 1, values({0.5f}), makeFace({104.0f}, 100.0f), kbase, kh, warn);
  EXPECT_EQ(kbase, 1);
  EXPECT_FLOAT_EQ(kh, 0.5f);
  EXPECT_EQ(warn, 0);

  // Top Kh 10 over 2 ft, then Kh 100: nothing left out; depth 3 reaches 1 ft
  // into layer 2: exp((2 ln 10 + 1 ln 100) / 3) = 10^(4/3).
  PMFACE(3.0f, 2, values({10.0f, 100.0f}), makeFace({10.0f, 8.0f}, 0.0f), kbase, kh, warn);
  EXPECT_EQ(kbase, 2);
  EXPECT_NEAR(kh, std::pow(10.0, 4.0 / 3.0), 1e-3);

  // Top Kh 0.2 over 1 ft, then Kh 5 over 2 ft, depth 2.4: the top 0.8 ft is left
  // out: exp((0.2 ln 0.2 + 1.4 ln 5) / 1.6).
  PMFACE(2.4f, 2, values({0.2f, 5.0f}), makeFace({10.0f, 9.0f}, 7.0f), kbase, kh, warn);
  EXPECT_EQ(kbase, 2);
  EXPECT_NEAR(kh, std::exp((0.2 * std::log(0.2) + 1.4 * std::log(5.0)) / 1.6), 1e-4);

  // Depth below the whole face with every Kh below 1: 0; the base layer is the last.
  PMFACE(5.0f, 2, values({0.5f, 0.2f}), makeFace({2.0f, 1.0f}, 0.0f), kbase, kh, warn);
  EXPECT_EQ(kbase, 2);
  EXPECT_EQ(kh, 0.0f);
  // Below the face with a positive log sum: the mean of what was walked.
  PMFACE(9.0f, 2, values({2.0f, 8.0f}), makeFace({4.0f, 3.0f}, 0.0f), kbase, kh, warn);
  EXPECT_EQ(kbase, 2);
  EXPECT_NEAR(kh, std::exp((std::log(2.0) + 3 * std::log(8.0)) / 4), 1e-4);
  EXPECT_EQ(warn, 0);

  // Depth 0: the top layer, counted 1; no face at all: counted 10, KBASE 0.
  PMFACE(0.0f, 2, values({3.0f, 7.0f}), makeFace({2.0f, 1.0f}, 0.0f), kbase, kh, warn);
  EXPECT_EQ(kbase, 1);
  EXPECT_FLOAT_EQ(kh, 3.0f);
  EXPECT_EQ(warn, 1);
  Face empty;
  empty.size(2);
  PMFACE(2.0f, 2, values({3.0f, 7.0f}), empty, kbase, kh, warn);
  EXPECT_EQ(kbase, 0);
  EXPECT_FLOAT_EQ(kh, 7.0f);
  EXPECT_EQ(warn, 11);
}

TEST(Face, StepErosionThroughLayers) {
  // Layers with tops 10, 9, 8 over a floor at 0; critical stress 0.1 each,
  // detachment coefficients 1, 4 and 0.5 ft/hr per lb/ft^2; stress 1.1.
  const Face f = makeFace({10.0f, 9.0f, 8.0f}, 0.0f);
  const Vec1<float> tc = values({0.1f, 0.1f, 0.1f});
  const Vec1<float> kd = values({1.0f, 4.0f, 0.5f});
  float dz = -1;
  int32_t kbase = 1, kend = -1;
  // Base at 9.5: 0.5 ft of layer 1 takes 0.5 hr, layer 2 (1 ft) 0.25 hr, and the
  // last 0.25 hr erodes 0.125 ft of layer 3: 1.625 ft in all.
  DCMCK(1.1f, tc, kd, 1.0f, kbase, 9.5f, f, dz, kend);
  EXPECT_NEAR(dz, 1.625f, 1e-5);
  EXPECT_EQ(kbase, 1);
  EXPECT_EQ(kend, 3);

  // Stress below the base layer's critical stress: nothing.
  kbase = 1;
  DCMCK(0.05f, tc, kd, 1.0f, kbase, 9.5f, f, dz, kend);
  EXPECT_EQ(dz, 0.0f);
  EXPECT_EQ(kend, 1);
  // Base exactly on the top of layer 2: the layer above is reported.
  kbase = 1;
  DCMCK(0.05f, tc, kd, 1.0f, kbase, 9.0f, f, dz, kend);
  EXPECT_EQ(dz, 0.0f);
  EXPECT_EQ(kbase, 2);
  EXPECT_EQ(kend, 1);

  // Within one layer: rate times the step.
  kbase = 3;
  DCMCK(1.1f, tc, kd, 0.5f, kbase, 6.0f, f, dz, kend);
  EXPECT_NEAR(dz, 0.25f, 1e-6);
  EXPECT_EQ(kend, 3);

  // A stress that goes through every layer stops at the valley floor.
  kbase = 3;
  DCMCK(1000.0f, tc, kd, 1.0f, kbase, 6.0f, f, dz, kend);
  EXPECT_FLOAT_EQ(dz, 6.0f);
  EXPECT_EQ(kend, 3);
  // A base on the floor erodes no more.
  DCMCK(1000.0f, tc, kd, 1.0f, kbase, 0.0f, f, dz, kend);
  EXPECT_EQ(dz, 0.0f);
}

// Layer lines of two points each from station 0 to 100 at the given
// elevations (level lines).
Geometry levelLines(const std::vector<float>& z) {
  Geometry g;
  const int n = static_cast<int>(z.size());
  g.LAYSTA.ensure(2, n);
  g.LAYELEV.ensure(2, n);
  g.NPTLAY.assign(n, 2);
  for (int m = 1; m <= n; ++m) {
    g.LAYSTA(1, m) = 0.0f;
    g.LAYSTA(2, m) = 100.0f;
    g.LAYELEV(1, m) = g.LAYELEV(2, m) = z[m - 1];
  }
  g.NLAYLINE = n;
  return g;
}

TEST(Face, LayersAtAStation) {
  const Vec1<float> sx = values({0.0f, 100.0f});
  Face f;
  int32_t warn = 0;
  // Surface 0.2 ft above line 1: counted, the face top is the surface. Line 3
  // lies 0.005 ft above line 2 (clamped, not counted); line 4 below the floor.
  Geometry g = levelLines({10.0f, 8.0f, 8.005f, 4.0f});
  GMFACE(50.0f, 4, g, sx, values({10.2f, 10.2f}), 2, 5.0f, f, warn);
  EXPECT_EQ(warn, 1);
  ASSERT_EQ(f.NFACE, 3);
  EXPECT_EQ(f.FACELINE(1), 1);
  EXPECT_EQ(f.FACELINE(3), 3);
  EXPECT_EQ(f.FACELINE(4), 5);  // sentinel
  EXPECT_FLOAT_EQ(f.FACETOP(1), 10.2f);
  EXPECT_FLOAT_EQ(f.FACETOP(3), 8.0f);
  EXPECT_FLOAT_EQ(f.FACETOP(4), 5.0f);
  EXPECT_FLOAT_EQ(f.FACETHK(1), 2.2f);
  EXPECT_FLOAT_EQ(f.FACETHK(2), 0.0f);
  EXPECT_FLOAT_EQ(f.FACETHK(3), 3.0f);

  // 0.05 ft from the surface: no count; a lower line 0.02 ft higher: clamped, 10.
  warn = 0;
  g = levelLines({10.0f, 8.0f, 8.02f});
  GMFACE(50.0f, 3, g, sx, values({10.05f, 10.05f}), 2, 5.0f, f, warn);
  EXPECT_EQ(warn, 10);
  EXPECT_FLOAT_EQ(f.FACETOP(3), 8.0f);

  // A station beyond every line: no layer, counted 100; the empty face then
  // gives no base layer.
  warn = 0;
  GMFACE(150.0f, 3, g, sx, values({10.0f, 10.0f}), 2, 5.0f, f, warn);
  EXPECT_EQ(warn, 100);
  EXPECT_EQ(f.NFACE, 0);
  EXPECT_EQ(f.FACELINE(1), 4);
  int32_t kbase = -1, warn6 = 0;
  float kh = 0;
  PMFACE(2.0f, 3, values({1.0f, 2.0f, 3.0f}), f, kbase, kh, warn6);
  EXPECT_EQ(kbase, 0);
  EXPECT_EQ(warn6, 10);
}

}  // namespace
}  // namespace orvane::spillway
