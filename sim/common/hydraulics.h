// Open-channel primitives shared by the simulators: Manning's n of a vegetated lining (CMAN)
// and the critical depth of a trapezoidal channel (DCRIT). Templates on the real type: the dam
// simulator works in doubles with single-precision constants widened to double, the spillway
// simulator in 32-bit floats.
//
// Channel section: bottom width B, side slopes Z horizontal to 1 vertical. For a depth y:
// A = (B + Z y) y, T = B + 2 Z y.
#pragma once

#include <cmath>

#include "sim/common/constants.h"

namespace orvane::simc {

// The retardance curve index of a vegetal retardance class letter A to E (upper case); 0 for any
// other character.
inline float retardanceClassIndex(char letter) {
  switch (letter) {
    case 'A':
      return 10.0f;
    case 'B':
      return 7.64f;
    case 'C':
      return 5.60f;
    case 'D':
      return 4.44f;
    case 'E':
      return 2.88f;
    default:
      return 0.0f;
  }
}

// The retardance curve of index CI >= 1: VR is limited to 36 above and to `low` = 0.0025 CI^2.5
// below (the lower limit wins), and with L = ln VR, n = exp(CI (0.0133 L^2 - 0.0954 L + 0.297) -
// 4.16), raised to nmin when smaller. The lower limit depends on CI alone and is worked out once.
template <class Real>
struct RetardanceCurve {
  Real CI, low;

  explicit RetardanceCurve(const Real& ci)
      : CI(ci), low(static_cast<Real>(0.0025f) * std::pow(ci, static_cast<Real>(2.5f))) {}

  Real Limited(const Real& VR) const {
    Real x = VR;
    if (x > static_cast<Real>(36.0f)) x = static_cast<Real>(36.0f);
    if (x < low) x = low;
    return x;
  }

  // n of a VR already limited.
  Real NOfLimited(const Real& x, const Real& nmin) const {
    const Real L = std::log(x);
    Real n = std::exp(CI * (static_cast<Real>(0.0133f) * (L * L) - static_cast<Real>(0.0954f) * L +
                            static_cast<Real>(0.297f)) -
                      static_cast<Real>(4.16f));
    if (n < nmin) n = nmin;
    return n;
  }
};

// Manning's n from the retardance curve index CI and the product VR of velocity and hydraulic
// radius (ft^2/s). CI below 1 is Manning's n itself (nmin not applied); otherwise the curve's n.
template <class Real>
Real CMAN(const Real& VR, const Real& CI, const Real& nmin) {
  if (CI < static_cast<Real>(1.0f)) return CI;
  const RetardanceCurve<Real> curve(CI);
  return curve.NOfLimited(curve.Limited(VR), nmin);
}

// Constants and variant switches of DCRIT.
template <class Real>
struct DcritConstants {
  Real g;         // gravitational acceleration
  Real exponent;  // of the first estimate ((Q / (B + Z))^2 / g)^exponent
  Real tol;       // step tolerance, divided by the scale argument
  Real eps;       // smallest depth / discharge change that counts as nonzero
  int secantPasses;
  Real grow, shrink;  // factors of the bracketing search
  // true: the depth is tested (y > eps) before each secant pass, so a tiny first estimate goes
  // straight to the bracketing search; false: the first pass is always made.
  bool depthTestBeforePass;
  int bracketCap;  // pass caps of the bracketing search and of the bisection
  int bisectCap;
};

// Dam simulator: doubles, g = 32.174, single-precision constants widened to double; the step
// tolerance 0.0001 is a double of its own.
inline constexpr DcritConstants<double> kDcritDam{kGravity,
                                                  static_cast<double>(0.333f),
                                                  9.999999974752427e-05,  // a stored double
                                                  static_cast<double>(0.000001f),
                                                  7,
                                                  static_cast<double>(1.2f),
                                                  static_cast<double>(0.8f),
                                                  true,
                                                  2000,
                                                  4000};
// Spillway simulator: 32-bit floats, g = 32.2.
inline constexpr DcritConstants<float> kDcritSpillway{
    kGravitySpillway, 0.333f, 1.0e-4f, 1.0e-6f, 7, 1.2f, 0.8f, false, 2000, 4000};

// Critical depth of the discharge Q (> 0) in the channel (B, Z): the depth y at which
// sqrt(g A^3 / T) = Q, found by at most `secantPasses` secant steps from the first estimate,
// then by a bracketing search (grow / shrink) and bisection to the tolerance tol / scale.
// The bracketing search and the bisection stop after their pass caps (reached only with
// non-finite or invalid arguments); *fail is then set to 1 (never cleared) and the last depth is
// returned.
template <class Real>
Real DCRIT(const Real& Q, const Real& B, const Real& Z, const Real& scale,
           const DcritConstants<Real>& k, int* fail = nullptr) {
  const auto qf = [&](Real y) {
    const Real A = (B + Z * y) * y;
    const Real T = B + Real(2) * Z * y;
    return std::sqrt(k.g * (A * A * A) / T);
  };
  const Real tol = k.tol / scale;
  const Real q1 = Q / (B + Z);
  const Real y0 = std::pow(q1 * q1 / k.g, k.exponent);

  // Secant phase.
  Real y = y0, yp = 0, qp = 0;
  for (int pass = 0; pass < k.secantPasses; ++pass) {
    if (k.depthTestBeforePass && !(y > k.eps)) break;
    const Real qc = qf(y);
    if (std::fabs(qc - qp) < k.eps) return y;
    const Real dy = (Q - qc) * (y - yp) / (qc - qp);
    yp = y;
    qp = qc;
    y = y + dy;
    if (std::fabs(dy) <= tol) return y;
    if (!k.depthTestBeforePass && !(y > k.eps)) break;
  }

  // Bracketing search.
  Real lo = 0, hi = 0;
  y = y0;
  bool bracketed = false;
  for (int pass = 0; pass < k.bracketCap; ++pass) {
    const Real qc = qf(y);
    if (qc <= Q) {
      lo = y;
      if (hi > k.eps) {
        bracketed = true;
        break;
      }
      y = k.grow * y;
    } else {
      hi = y;
      if (lo > k.eps) {
        bracketed = true;
        break;
      }
      y = k.shrink * y;
      if (y <= k.eps) {
        bracketed = true;
        break;
      }
    }
  }
  if (!bracketed) {
    if (fail) *fail = 1;
    return y;
  }

  // Bisection.
  y = (hi + lo) / Real(2);
  for (int pass = 0; hi - lo >= tol; ++pass) {
    if (pass >= k.bisectCap) {
      if (fail) *fail = 1;
      return y;
    }
    if (qf(y) >= Q) {
      hi = y;
    } else {
      lo = y;
    }
    y = (hi + lo) / Real(2);
  }
  return y;
}

}  // namespace orvane::simc
