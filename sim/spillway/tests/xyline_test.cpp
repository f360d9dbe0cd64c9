// Profile line primitives: intersections and elevations at a station.

#include <gtest/gtest.h>

#include <vector>

#include "sim/spillway/job.h"
#include "sim/spillway/surface.h"
#include "sim/spillway/xyline.h"

namespace orvane::spillway {
namespace {

struct Pt {
  float x, y;
};

Vec1<float> xs(const std::vector<Pt>& p) {
  Vec1<float> v(static_cast<int>(p.size()));
  for (int i = 1; i <= v.size(); ++i) v(i) = p[static_cast<std::size_t>(i - 1)].x;
  return v;
}
Vec1<float> ys(const std::vector<Pt>& p) {
  Vec1<float> v(static_cast<int>(p.size()));
  for (int i = 1; i <= v.size(); ++i) v(i) = p[static_cast<std::size_t>(i - 1)].y;
  return v;
}

// A set of lines held column by column.
struct LineSet {
  Cols1<float> X, Y;
  Vec1<int32_t> N;
  explicit LineSet(const std::vector<std::vector<Pt>>& lines) {
    const int n = static_cast<int>(lines.size());
    N.assign(n);
    for (int m = 1; m <= n; ++m) {
      const auto& l = lines[static_cast<std::size_t>(m - 1)];
      X.assignColumn(m, static_cast<int>(l.size()));
      Y.assignColumn(m, static_cast<int>(l.size()));
      for (int i = 1; i <= static_cast<int>(l.size()); ++i) {
        X(i, m) = l[static_cast<std::size_t>(i - 1)].x;
        Y(i, m) = l[static_cast<std::size_t>(i - 1)].y;
      }
      N(m) = static_cast<int32_t>(l.size());
    }
  }
};

struct IntsCase {
  const char* what;
  Pt a1, a2, b1, b2;
  int32_t code;
  float xi, yi;
};

TEST(XYINTS, IntersectionCases) {
  const IntsCase cases[] = {
      {"crossing diagonals", {0, 0}, {10, 10}, {0, 10}, {10, 0}, 0, 5, 5},
      {"parallel horizontal lines", {0, 0}, {10, 0}, {0, 5}, {10, 5}, 2, 0, 0},
      {"one horizontal line, no height", {0, 0}, {10, 0}, {2, 0}, {8, 0}, 1, 0, 0},
      {"one common station", {5, 0}, {5, 10}, {5, 2}, {5, 8}, 1, 0, 0},
      {"horizontal then vertical", {0, 4}, {10, 4}, {5, 0}, {5, 10}, 0, 5, 4},
      {"vertical then horizontal", {5, 0}, {5, 10}, {0, 4}, {10, 4}, 0, 5, 4},
      {"vertical segment of zero length (second)", {0, 0}, {10, 10}, {5, 3}, {5, 3}, 3, 0, 0},
      {"vertical segment of zero length (first)", {5, 3}, {5, 3}, {0, 0}, {10, 10}, 3, 0, 0},
      {"both vertical", {2, 0}, {2, 10}, {6, 0}, {6, 10}, 2, 0, 0},
      {"parallel sloping lines", {0, 0}, {10, 5}, {0, 2}, {10, 7}, 2, 0, 0},
      // The segments themselves do not meet: the extended lines cross at (20, 20).
      {"extended lines", {0, 0}, {1, 1}, {30, 10}, {25, 15}, 0, 20, 20},
      // Large stations: the normalised frame keeps the answer exact enough.
      {"valley floor crossing",
       {1000, 1020},
       {1100, 1020},
       {1000, 1030},
       {1100, 1010},
       0,
       1050,
       1020},
  };
  for (const auto& c : cases) {
    float xi = -1, yi = -1;
    int32_t code = -1;
    XYINTS(c.a1.x, c.a1.y, c.a2.x, c.a2.y, c.b1.x, c.b1.y, c.b2.x, c.b2.y, xi, yi, code);
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_NEAR(xi, c.xi, 1e-3) << c.what;
    EXPECT_NEAR(yi, c.yi, 1e-3) << c.what;
  }
}

TEST(YELEV, ElevationsAlongOneLine) {
  const std::vector<Pt> line = {{10, 100}, {20, 110}, {40, 90}};
  const auto X = xs(line), Y = ys(line);
  EXPECT_FLOAT_EQ(YELEV(10, X, Y, 3), 100);  // at point 1
  EXPECT_FLOAT_EQ(YELEV(15, X, Y, 3), 105);
  EXPECT_FLOAT_EQ(YELEV(20, X, Y, 3), 110);
  EXPECT_FLOAT_EQ(YELEV(30, X, Y, 3), 100);
  EXPECT_FLOAT_EQ(YELEV(5, X, Y, 3), 95);  // before point 1: first segment extended
  EXPECT_FLOAT_EQ(YELEV(40, X, Y, 3), 90);
}

TEST(YELEV, AZeroStationAfterTheFirstPointEndsTheLine) {
  struct Case {
    const char* what;
    std::vector<Pt> line;
    int32_t n;
    float x, expected;
  };
  const std::vector<Case> cases = {
      // A second station of 0.0: the first point's elevation for any station.
      {"second station zero, before", {{10, 7}, {0, 9}, {30, 3}}, 3, 5, 7},
      {"second station zero, at it", {{10, 7}, {0, 9}, {30, 3}}, 3, 0, 7},
      {"second station zero, beyond", {{10, 7}, {0, 9}, {30, 3}}, 3, 25, 7},
      // A capacity passed as the count: the zero-filled entries after the last point end the
      // line, whose last elevation stands for a station beyond it.
      {"capacity, beyond the last point", {{0, 100}, {10, 110}, {0, 0}, {0, 0}}, 4, 15, 110},
      {"capacity, within the line", {{0, 100}, {10, 110}, {0, 0}, {0, 0}}, 4, 5, 105},
      // A station of 0.0 as the first point is an ordinary point.
      {"first station zero", {{0, 50}, {20, 40}}, 2, 10, 45},
      // The Part's plain cases: at point 1, and before it along the first segment.
      {"at point 1", {{10, 100}, {20, 110}}, 2, 10, 100},
      {"before point 1", {{10, 100}, {20, 110}}, 2, 5, 95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(YELEV(c.x, xs(c.line), ys(c.line), c.n), c.expected);
  }
}

TEST(YELEV, SearchesNoFurtherThanTheCountGiven) {
  const std::vector<Pt> line = {{10, 50}, {20, 60}, {40, 40}};
  const auto X = xs(line), Y = ys(line);
  EXPECT_FLOAT_EQ(YELEV(30, X, Y, 3), 50);
  // Only the given count is searched: beyond it the last segment searched is extended.
  EXPECT_FLOAT_EQ(YELEV(30, X, Y, 2), 70);
  // A count larger than the arrays is clipped to them.
  EXPECT_FLOAT_EQ(YELEV(30, X, Y, 100), 50);
}

TEST(YELEV, VerticalFirstSegmentGivesFirstElevation) {
  const std::vector<Pt> line = {{10, 100}, {10, 90}, {30, 80}};
  const auto X = xs(line), Y = ys(line);
  EXPECT_FLOAT_EQ(YELEV(5, X, Y, 3), 100);
  EXPECT_FLOAT_EQ(YELEV(10, X, Y, 3), 90);
  EXPECT_FLOAT_EQ(YELEV(20, X, Y, 3), 85);
}

TEST(SetLookups, DefaultsToleranceAndShortLastSegment) {
  const LineSet s({{{0, 10}, {10, 20}}, {{0, 0}, {10, 5}, {10, 8}}});
  // Line index out of range.
  EXPECT_EQ(YSP1(0, 5, s.X, s.Y, s.N, 2, -99), -99);
  EXPECT_EQ(YSP1(3, 5, s.X, s.Y, s.N, 2, -99), -99);
  EXPECT_EQ(YSP1(2, 5, s.X, s.Y, s.N, 1, -99), -99);  // only line 1 in use
  // Outside the line by more than 1e-6 ft.
  EXPECT_EQ(YSP1(1, -0.01f, s.X, s.Y, s.N, 2, -99), -99);
  EXPECT_EQ(YSP1(1, 10.01f, s.X, s.Y, s.N, 2, -99), -99);
  // Interpolation and the tolerance beyond the last point.
  EXPECT_FLOAT_EQ(YSP1(1, 2.5f, s.X, s.Y, s.N, 2, -99), 12.5f);
  EXPECT_NEAR(YSP1(1, 10.0f + 0.5e-6f, s.X, s.Y, s.N, 2, -99), 20.0f, 1e-4);
  // Last two points at one station: the second-to-last point at that station,
  // the last just beyond it.
  EXPECT_FLOAT_EQ(YSP1(2, 10, s.X, s.Y, s.N, 2, -99), 5);
  EXPECT_FLOAT_EQ(YSP1(2, 10.0f + 0.5e-6f, s.X, s.Y, s.N, 2, -99), 8);
}

TEST(SetLookups, VerticalLinesGiveFirstElevation) {
  const LineSet s({{{5, 10}, {5, 20}}, {{5, 10}, {5, 20}, {15, 30}}});
  EXPECT_FLOAT_EQ(YSP1(1, 5, s.X, s.Y, s.N, 2, -99), 10);
  EXPECT_FLOAT_EQ(YSP1(2, 5, s.X, s.Y, s.N, 2, -99), 10);
  EXPECT_FLOAT_EQ(YSP1(2, 10, s.X, s.Y, s.N, 2, -99), 25);
}

TEST(SetLookups, MaterialAndLayerLines) {
  Job job;
  job.XMAT.assignColumn(1, 2);
  job.YMAT.assignColumn(1, 2);
  job.XMAT(1, 1) = 0;
  job.YMAT(1, 1) = 100;
  job.XMAT(2, 1) = 50;
  job.YMAT(2, 1) = 90;
  job.NPTMAT.assign(1, 2);
  EXPECT_FLOAT_EQ(YSP2(job, 1, 25, 1, -1), 95);
  EXPECT_NEAR(YSP2(job, 1, 50.0f + 0.5e-6f, 1, -1), 90, 1e-4);
  EXPECT_EQ(YSP2(job, 0, 25, 1, -1), -1);
  EXPECT_EQ(YSP2(job, 2, 25, 1, -1), -1);

  Geometry geo;
  geo.LAYSTA.assignColumn(1, 2);
  geo.LAYELEV.assignColumn(1, 2);
  geo.LAYSTA(1, 1) = 100;
  geo.LAYELEV(1, 1) = 50;
  geo.LAYSTA(2, 1) = 200;
  geo.LAYELEV(2, 1) = 40;
  geo.NPTLAY.assign(1, 2);
  EXPECT_FLOAT_EQ(YMATRL(geo, 1, 150, 1, 60), 45);
  // A missing line lies strictly below the reference elevation.
  EXPECT_NEAR(YMATRL(geo, 2, 1.0f, 1, 60), 60 - 0.001, 1e-5);
  EXPECT_NEAR(YMATRL(geo, 2, 500.0f, 1, 60), 60 - 0.5, 1e-4);
  EXPECT_NEAR(YMATRL(geo, 2, -3.0f, 1, 60), 60 - 0.001, 1e-5);
  // The tolerance grows with the station: 1e-6 x 200 ft beyond the end still reads the line.
  EXPECT_NEAR(YMATRL(geo, 1, 200.0001f, 1, 60), 40, 1e-3);
  EXPECT_NEAR(YMATRL(geo, 1, 200.01f, 1, 60), 60 - 0.2, 1e-3);
}

}  // namespace
}  // namespace orvane::spillway
