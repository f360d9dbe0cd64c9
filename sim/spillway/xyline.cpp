#include "sim/spillway/xyline.h"

#include <algorithm>
#include <cmath>

#include "sim/spillway/job.h"
#include "sim/spillway/surface.h"

namespace orvane::spillway {

void XYINTS(float X1, float Y1, float X2, float Y2, float X3, float Y3, float X4, float Y4,
            float& XI, float& YI, int32_t& ICODE) {
  ICODE = 0;
  XI = 0.0f;
  YI = 0.0f;
  const float xmin = std::min({X1, X2, X3, X4}), xmax = std::max({X1, X2, X3, X4});
  const float ymin = std::min({Y1, Y2, Y3, Y4}), ymax = std::max({Y1, Y2, Y3, Y4});
  const float dx = xmax - xmin, dy = ymax - ymin;
  if (!(dx > 0.0f) || !(dy > 0.0f)) {
    ICODE = 1;
    return;
  }
  // The four points in a 10 by 10 box, so that the tolerance does not depend
  // on the size of the numbers.
  const float s1 = 10.0f * (X1 - xmin) / dx, s2 = 10.0f * (X2 - xmin) / dx;
  const float s3 = 10.0f * (X3 - xmin) / dx, s4 = 10.0f * (X4 - xmin) / dx;
  const float e1 = 10.0f * (Y1 - ymin) / dy, e2 = 10.0f * (Y2 - ymin) / dy;
  const float e3 = 10.0f * (Y3 - ymin) / dy, e4 = 10.0f * (Y4 - ymin) / dy;
  const float t = 1.0e-9f;
  float s = 0.0f, e = 0.0f;
  if (!(std::fabs(s1 - s2) < t)) {
    if (!(std::fabs(s3 - s4) < t)) {
      const float mA = (e2 - e1) / (s2 - s1);
      const float mB = (e4 - e3) / (s4 - s3);
      const float P = (e3 - e1) + mA * s1 - mB * s3;
      const float Q = mA - mB;
      if (std::fabs(P) > t && !(std::fabs(Q / P) > t)) {
        ICODE = 2;
        return;
      }
      if (!(std::fabs(P) > t) && Q == 0.0f) {
        ICODE = 2;
        return;
      }
      s = P / Q;
    } else {
      if (std::fabs(e3 - e4) < t) {
        ICODE = 3;
        return;
      }
      s = (s3 + s4) / 2.0f;
    }
    e = e1 + (e2 - e1) * (s - s1) / (s2 - s1);
  } else {
    if (std::fabs(e1 - e2) < t) {
      ICODE = 3;
      return;
    }
    if (std::fabs(s3 - s4) < t) {
      ICODE = 2;
      return;
    }
    s = (s1 + s2) / 2.0f;
    e = e3 + (e4 - e3) * (s - s3) / (s4 - s3);
  }
  XI = xmin + dx * s / 10.0f;
  YI = ymin + dy * e / 10.0f;
}

namespace {

// Linear interpolation on the segment (x1,y1)-(x2,y2); a vertical segment
// gives its first elevation.
float interpolate(float X, float x1, float y1, float x2, float y2) {
  if (x2 == x1) return y1;
  return y1 + (X - x1) * (y2 - y1) / (x2 - x1);
}

// The shared procedure of the set lookups on the column of line M.
float setLookup(int32_t M, float X, const Cols1<float>& XS, const Cols1<float>& YS,
                const Vec1<int32_t>& NP, int32_t NMAX, float YDEF, float t) {
  if (M < 1 || M > NMAX || M > XS.columns() || M > YS.columns() || M > NP.size()) return YDEF;
  const int32_t n = std::min({NP(M), XS.rows(M), YS.rows(M)});
  if (n < 2) return YDEF;
  const Vec1<float>& x = XS.column(M);
  const Vec1<float>& y = YS.column(M);
  if (x(1) - X > t || X - x(n) > t) return YDEF;
  int32_t j = 2;
  for (;;) {
    if (!(j < n) || !(X > x(j))) break;
    ++j;
    if (j == n) {
      if (x(n) - x(n - 1) < t) return y(n);
      break;
    }
  }
  return interpolate(X, x(j - 1), y(j - 1), x(j), y(j));
}

}  // namespace

float YELEV(float X, const Vec1<float>& XS, const Vec1<float>& YS, int32_t N) {
  N = std::min({N, XS.size(), YS.size()});
  if (N < 1) return 0.0f;
  if (N == 1) return YS(1);
  for (int32_t i = 2; i <= N; ++i) {
    // A station of exactly 0 after the first point ends the line at the point before it, so a
    // caller may pass the capacity of zero-filled arrays as the count.
    if (XS(i) == 0.0f) return YS(i - 1);
    if (X == XS(i)) return YS(i);
    if (X < XS(i)) return interpolate(X, XS(i - 1), YS(i - 1), XS(i), YS(i));
  }
  // Beyond the last point: the last segment extended.
  return interpolate(X, XS(N - 1), YS(N - 1), XS(N), YS(N));
}

float YSP1(int32_t M, float X, const Cols1<float>& XS, const Cols1<float>& YS,
           const Vec1<int32_t>& NP, int32_t NMAX, float YDEF) {
  return setLookup(M, X, XS, YS, NP, NMAX, YDEF, 1.0e-6f);
}

float YSP2(const Job& job, int32_t M, float X, int32_t NMAX, float YDEF) {
  return setLookup(M, X, job.XMAT, job.YMAT, job.NPTMAT, NMAX, YDEF, 1.0e-6f);
}

float YMATRL(const Geometry& geo, int32_t M, float X, int32_t NMAX, float YDEF) {
  const float t = std::max(1.0e-6f * X, 1.0e-6f);
  return setLookup(M, X, geo.LAYSTA, geo.LAYELEV, geo.NPTLAY, NMAX, YDEF - 1000.0f * t, t);
}

}  // namespace orvane::spillway
