#include "sim/breach/channel.h"

#include <cmath>

#include "sim/common/constants.h"
#include "sim/common/hydraulics.h"

namespace orvane::breach {

using simc::sp;

namespace {

constexpr double kTolerance = 9.999999974752427e-05;  // 0.0001 ft, divided by the scale
constexpr int kSecantPasses = 7;
// Pass caps of the bracketing search and of the bisection; a finite search reaches neither
// (1.2^400 spans any depth from 1e-30 ft up).
constexpr int kBracketCap = 400;
constexpr int kBisectCap = 400;

}  // namespace

double DNORM(double Q, double B, double Z, double scale, double S, double CI, double q0,
             double nmin, int* fail) {
  const double eps = sp(0.000001f);
  const double manning = simc::kManningHood;  // 1.486
  const double rExp = sp(0.667f);
  if (!(S > 0)) return 0;
  const double rootS = std::sqrt(S);
  const double side = 2 * std::sqrt(Z * Z + 1);
  // Discharge at depth y; no flow at a depth of 0 or less.
  const auto qf = [&](double y) {
    if (!(y > 0)) return 0.0;
    const double A = (B + Z * y) * y;
    const double P = B + y * side;
    if (!(A > 0) || !(P > 0)) return 0.0;
    const double R = A / P;
    const double V = Q / A;
    const double n = simc::CMAN(V * R, CI, nmin);
    return (manning / n) * A * std::pow(R, rExp) * rootS;
  };
  const double tol = kTolerance / scale;
  const double nq = simc::CMAN(q0, CI, nmin);
  double y0 = std::pow(nq * q0 / (manning * rootS), sp(0.6f));
  // A start at or below zero could never grow in the bracketing search.
  if (!(y0 > eps) || !std::isfinite(y0)) y0 = 1.0;

  // Secant phase: the first pass always, then while the count allows and the depth is positive.
  double y = y0, yp = 0, qp = 0;
  for (int count = 0;;) {
    const double qc = qf(y);
    if (std::fabs(qc - qp) < eps) break;  // the discharge stopped changing
    const double dy = (Q - qc) * (y - yp) / (qc - qp);
    yp = y;
    qp = qc;
    y = y + dy;
    if (std::fabs(dy) <= tol) return y;
    ++count;
    if (!(count <= kSecantPasses - 1 && y > eps)) break;
  }

  // Bracketing search.
  double lo = 0, hi = 0;
  y = y0;
  bool bracketed = false;
  for (int pass = 0; pass < kBracketCap; ++pass) {
    const double qc = qf(y);
    if (qc <= Q) {
      lo = y;
      if (hi > eps) {
        bracketed = true;
        break;
      }
      y = sp(1.2f) * y;
    } else {
      hi = y;
      if (lo > eps) {
        bracketed = true;
        break;
      }
      y = sp(0.8f) * y;
      if (y <= eps) {
        bracketed = true;
        break;
      }
    }
  }
  if (!bracketed) {
    if (fail) *fail = 1;
    return hi > 0 ? hi : lo;
  }

  // Bisection.
  y = (hi + lo) / 2;
  for (int pass = 0; hi - lo >= tol && pass < kBisectCap; ++pass) {
    if (qf(y) >= Q) {
      hi = y;
    } else {
      lo = y;
    }
    y = (hi + lo) / 2;
  }
  return y;
}

}  // namespace orvane::breach
