#include "sim/breach/crest_flow.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "sim/breach/backwater_steps.h"
#include "sim/common/constants.h"
#include "sim/common/hydraulics.h"
#include "sim/common/parallel.h"

namespace orvane::breach {

using simc::kGravity;
using simc::kTwoG;
using simc::sp;

namespace {

// Tolerances of the backwater computation (double products of single-precision values).
constexpr double kUniformFlow = 1.0000000222353253E-7;
constexpr double kAtTarget = 9.999999747378752E-7;
constexpr double kMinIncrement = 0.0009999999747378752;
// Smallest depth of a trial: keeps 1/y^2 and y^1.667 finite.
constexpr double kDepthFloor = 1.0e-4;
// Pass caps: direct steps over one segment, bisection passes closing a segment, bisection
// passes of the discharge search. None is reached by a finite computation.
constexpr int kStepCap = 100000;
constexpr int kCloseCap = 200;
constexpr int kDischargeBisectCap = 200;

// The retardance curves met last on this thread, with their n at the two limits of VR: the unit
// discharge of a shallow station is often below the lower limit, and n is then the curve's alone.
struct CurveOfRoughness {
  bool used = false;
  double R = 0;
  simc::RetardanceCurve<double> curve{1.0};
  double nAtLow = 0, nAtHigh = 0;
};
constexpr int kCurveSlots = 4;
thread_local CurveOfRoughness t_curves[kCurveSlots];
thread_local int t_nextCurve = 0;

double ManningN(double q, double R) {
  const double nmin = sp(0.02f);
  if (R < 1) return std::max(R, nmin);  // CMAN: an index below 1 is n itself
  CurveOfRoughness* c = nullptr;
  for (CurveOfRoughness& slot : t_curves) {
    if (slot.used && SameBits(slot.R, R)) c = &slot;
  }
  if (!c) {
    c = &t_curves[t_nextCurve];
    t_nextCurve = (t_nextCurve + 1) % kCurveSlots;
    c->used = true;
    c->R = R;
    c->curve = simc::RetardanceCurve<double>(R);
    c->nAtLow = c->curve.NOfLimited(c->curve.low, nmin);
    c->nAtHigh = c->curve.NOfLimited(c->curve.Limited(sp(36.0f)), nmin);
  }
  // The curve's n is raised to nmin already.
  const double x = c->curve.Limited(q);
  return SameBits(x, c->curve.low) ? c->nAtLow
         : SameBits(x, sp(36.0f))  ? c->nAtHigh
                                   : c->curve.NOfLimited(x, nmin);
}

double Energy(double z, double q, double y) {
  return z + y + q * q / (kTwoG * y * y);
}

double CriticalDepth(double q) {
  return std::pow(q * q / kGravity, sp(0.3333333f));
}

// Friction slope and normal depth from the product n q; the slope also from y^kFrictionExponent
// when a depth serves several slopes.
double FrictionSlopeOfPower(double nq, double power) {
  const double s = nq / (simc::kManning * power);
  return s * s;
}

double FrictionSlope(double nq, double y) {
  return FrictionSlopeOfPower(nq, std::pow(y, kFrictionExponent));
}

double NormalDepth(double nq, double S) {
  return std::pow(nq / (simc::kManning * std::sqrt(S)), sp(0.6f));
}

// The product n q of one unit discharge for the roughness values of a section: n depends only on
// q and the roughness value, so each value's n is worked out once.
class RoughnessOfFlow {
 public:
  explicit RoughnessOfFlow(double q) : q_(q) {}

  double nq(double R) {
    for (int i = 0; i < count_; ++i) {
      if (r_[i] == R) return nq_[i];
    }
    const double v = ManningN(q_, R) * q_;
    if (count_ < kSlots) {
      r_[count_] = R;
      nq_[count_] = v;
      ++count_;
    }
    return v;
  }

 private:
  static constexpr int kSlots = 8;
  double q_;
  int count_ = 0;
  double r_[kSlots] = {};
  double nq_[kSlots] = {};
};

// ycPower: yc^kFrictionExponent.
int HydraulicControl(double ycPower, RoughnessOfFlow& flow, const Column& R, const Column& S, int m,
                     int kstart) {
  for (int k = std::max(kstart, 1); k < m; ++k) {
    if (S[k] > FrictionSlopeOfPower(flow.nq(R[k]), ycPower)) return k;
  }
  return m;
}

// How the tailwater entered one backwater computation.
struct TailwaterUse {
  bool used = false;
  double lowestControl = std::numeric_limits<double>::infinity();
};

// Values 1..last of two columns hold the same bits (a has at least last + 1 elements).
bool SameValues(const Column& a, const Column& b, int last) {
  if (static_cast<int>(b.size()) <= last) return false;
  for (int j = 1; j <= last; ++j) {
    if (!SameBits(a[static_cast<std::size_t>(j)], b[static_cast<std::size_t>(j)])) return false;
  }
  return true;
}

}  // namespace

double ESLOPE(double q, double R, double y) {
  return FrictionSlope(ManningN(q, R) * q, y);
}

double CRITSLOPE(double q, double R) {
  return ESLOPE(q, R, CriticalDepth(q));
}

double NORMALDEPTH(double q, double S, double R) {
  return NormalDepth(ManningN(q, R) * q, S);
}

int HYDCNTLLOC(double q, const Column& R, const Column& S, int m, int kstart) {
  RoughnessOfFlow flow(q);
  return HydraulicControl(std::pow(CriticalDepth(q), kFrictionExponent), flow, R, S, m, kstart);
}

void CRESTLOCATE(Column& X, const Column& Z, int m, Column& S, double& Zc, int& kc) {
  if (static_cast<int>(S.size()) < m + 1) S.resize(static_cast<std::size_t>(m) + 1, 0.0);
  for (int j = 2; j <= m; ++j) {
    if (X[j] - X[j - 1] < sp(0.01f)) X[j] = X[j - 1] + sp(0.01f);
    S[j - 1] = (Z[j - 1] - Z[j]) / (X[j] - X[j - 1]);
  }
  kc = 1;
  Zc = Z[1];
  for (int j = 2; j <= m; ++j) {
    if (Z[j] >= Zc) {
      Zc = Z[j];
      kc = j;
    }
  }
}

namespace {

// One segment of the backwater profile, from X(j + 1) up to X(j).
struct Segment {
  double xStart, xEnd;  // X(j + 1), X(j)
  double S, Z;          // bed slope, bed elevation at X(j)
  double q, nq, velocityHead;
  double slopeScale;  // (nq / kManning)^2, for SlopeBoundsOf
  double y, Sf1;      // depth at X(j + 1) and its friction slope
  double yt, dy;      // target depth and depth increment of the direct steps
};

// Where the direct steps of a segment stopped: x (as bounds; equal when exact), the last depth
// taken and the one that was not, and the friction slope of the last depth (as bounds).
struct StepsEnd {
  double xLo, xHi;
  double y, y2;
  double Sf1Lo, Sf1Hi;
};

#if defined(__x86_64__)
#define ORVANE_FMA __attribute__((target("avx2,fma")))
#else
#define ORVANE_FMA
#endif

// Twelfths of 1 in two parts: 1/12 = kTwelfth + kTwelfthRest + (less than 2^-110).
constexpr double kTwelfth = 1.0 / 12;
constexpr double kTwelfthRest = (1.0 - 12 * static_cast<long double>(kTwelfth)) / 12;

// from / 12 as division rounds it. With fused multiply-add, from * kTwelfth + from *
// kTwelfthRest lies within 2^-105 (relative) of from / 12, which is a double or lies at least 1/6
// ulp from a midpoint between two doubles (from is an integer times a power of two, and 3 does
// not divide it), so the one rounding gives the quotient's. The division is a long wait in the
// chain of depths. Depths below 2^-900 (never met) would make the low part inexact.
[[gnu::always_inline]] inline double FusedTwelfth(double from) {
  return std::fma(from, kTwelfth, from * kTwelfthRest);
}

template <bool kFused>
[[gnu::always_inline]] inline double Twelfth(double from) {
  if constexpr (kFused) {
    if (from > 0x1p-900) return FusedTwelfth(from);
  }
  return from / 12;
}

// Bounds of the depths of a batch of steps that are each a twelfth of the depth before it: a
// depth grows by 13/12 or falls by 11/12 within 1.1 * 2^-53 a step (two roundings), and the
// factors below, per unit of the depth before the batch, leave room for that over a batch and for
// the rounding of their products. Rising: the largest twelfth (of the third depth) and the last
// depth; falling: the largest twelfth (of the depth before the batch) and the last depth.
constexpr double kTwelfthRoom = 0x1p-40;
constexpr double kRiseLastTwelfth =
    static_cast<double>(13.0L * 13 * 13 / (12.0L * 12 * 12 * 12) * (1 + kTwelfthRoom));
constexpr double kRiseReach =
    static_cast<double>(13.0L * 13 * 13 * 13 / (12.0L * 12 * 12 * 12) * (1 + kTwelfthRoom));
constexpr double kFallFirstTwelfth = static_cast<double>(1 / 12.0L * (1 + kTwelfthRoom));
constexpr double kFallReach =
    static_cast<double>(11.0L * 11 * 11 * 11 / (12.0L * 12 * 12 * 12) * (1 - kTwelfthRoom));
static_assert(kStepBatch == 4);

// The depths of a batch of steps of one direction. A step is the increment dy, or a twelfth of the
// depth before it with the sign of dy where that is smaller. The depth floor needs no test here:
// from and the target depth are at or above it, a rising step ends above from and a falling one
// below the target is caught by the target test. So the twelfth is positive, and a step of known
// sign is one operation shorter in the chain of depths, the longest wait of the steps.
template <bool kFused, bool kRising>
[[gnu::always_inline]] inline int DepthsOneWay(const Segment& s, double from, double* ahead,
                                               bool& atTarget, double& overshoot, bool& all) {
  const double size = std::fabs(s.dy);
  if constexpr (kFused) {
    // A batch whose every step is a twelfth (the increment is larger than the largest twelfth)
    // and stays short of the target, every depth far above 2^-900: the tests below all pass
    // alike, so the steps are taken without them.
    const bool twelfths =
        kRising ? size > from * kRiseLastTwelfth && from * kRiseReach < s.yt && from > 0x1p-900
                : size > from * kFallFirstTwelfth && from * kFallReach > s.yt &&
                      from * kFallReach > 0x1p-900;
    if (twelfths) {
      for (int k = 0; k < kStepBatch; ++k) {
        const double twelfth = FusedTwelfth(from);
        ahead[k] = from = kRising ? from + twelfth : from - twelfth;
      }
      return kStepBatch;
    }
  }
  int count = 0;
  for (; count < kStepBatch; ++count) {
    const double twelfth = Twelfth<kFused>(from);
    double next;
    if (size > twelfth) {
      next = kRising ? from + twelfth : from - twelfth;
    } else {
      next = from + s.dy;
      all = false;
    }
    if (kRising ? next > s.yt : next < s.yt) {
      if (kRising ? from >= s.yt - kAtTarget : from < s.yt + kAtTarget) {
        atTarget = true;
        overshoot = next;
        break;
      }
      next = s.yt;
      all = false;
    }
    ahead[count] = from = next;
  }
  return count;
}

// The depths of the direct steps after `from`, up to kStepBatch. They do not depend on the
// distances, so a batch of them is worked out ahead. atTarget (with the depth that overshot)
// when the target depth is reached after the returned count.
template <bool kFused>
[[gnu::always_inline]] inline int DepthsAhead(const Segment& s, double from, double* ahead,
                                              bool& atTarget, double& overshoot,
                                              int* clamped = nullptr) {
  bool all = true;
  const bool rising = s.dy > 0;
  const int count = rising ? DepthsOneWay<kFused, true>(s, from, ahead, atTarget, overshoot, all)
                           : DepthsOneWay<kFused, false>(s, from, ahead, atTarget, overshoot, all);
  if (clamped) *clamped = all ? (rising ? 1 : -1) : 0;
  return count;
}

// The direct steps, one after the other with std::pow.
void ExactSteps(const Segment& s, StepsEnd& end) {
  double x = s.xStart, y = s.y, y2 = s.y, Sf1 = s.Sf1;
  double inverseSquare = 1 / (y * y);
  int pass = 0;
  bool ended = false;
  while (!ended) {
    double ahead[kStepBatch];
    bool atTarget = false;
    double overshoot = 0;
    const int count = DepthsAhead<false>(s, y, ahead, atTarget, overshoot);
    for (int k = 0; k < count; ++k, ++pass) {
      if (!(x > s.xEnd && pass < kStepCap)) {
        ended = true;
        break;
      }
      y2 = ahead[k];
      const double slope = FrictionSlope(s.nq, y2);
      const double inverse = 1 / (y2 * y2);
      const double Sfm = (Sf1 + slope) / 2;
      const double dx = (s.velocityHead * (inverseSquare - inverse) + y - y2) / (s.S - Sfm);
      // A zero denominator (uniform flow) gives no finite step: the depth holds over the rest
      // of the segment, which the closing settles.
      if (!std::isfinite(dx) || x - dx < s.xEnd) {
        ended = true;
        break;
      }
      x = x - dx;
      y = y2;
      inverseSquare = inverse;
      Sf1 = slope;
    }
    if (!ended && atTarget) {
      if (x > s.xEnd && pass < kStepCap) {
        y2 = overshoot;
        x = s.xEnd;
        y = s.yt;
      }
      ended = true;
    }
  }
  end = {x, x, y, y2, Sf1, Sf1};
}

// The same steps with bounds of their distances (BoundSteps): x is carried as bounds, and every
// test on it that both bounds pass alike is passed alike by the rounded x of ExactSteps. False
// when a test is undecided or a step has no bounds. Runs where HasStepBounds().
ORVANE_FMA bool BoundedSteps(const Segment& s, StepsEnd& end) {
  StepBatch batches[2];
  for (StepBatch& b : batches) {
    b.velocityHead = s.velocityHead;
    b.bedSlope = s.S;
    b.slopeScale = s.slopeScale;
  }
  double xLo = s.xStart, xHi = s.xStart, y = s.y, y2 = s.y;
  double Sf1Lo = s.Sf1, Sf1Hi = s.Sf1, inverseSquare = 1 / (y * y);
  int pass = 0;
  StepBatch* b = &batches[0];
  StepBatch* after = &batches[1];
  bool atTarget = false;
  double overshoot = 0;
  b->count = DepthsAhead<true>(s, y, b->depth, atTarget, overshoot, &b->clamped);
  for (;;) {
    // The depths of the next batch, as if every step of this one is taken: they depend on none
    // of its distances, so they are worked out while its bounds are (unused when the segment
    // ends in this batch).
    bool afterAtTarget = false;
    double afterOvershoot = 0;
    if (!atTarget) {
      after->count = DepthsAhead<true>(s, b->depth[kStepBatch - 1], after->depth, afterAtTarget,
                                       afterOvershoot, &after->clamped);
    }
    b->from = y;
    b->fromInverse = inverseSquare;
    b->fromSlopeLo = Sf1Lo;
    b->fromSlopeHi = Sf1Hi;
    BoundSteps(*b);
    int k = 0;
    if (b->count == kStepBatch && b->certain == (1 << kStepBatch) - 1 &&
        pass <= kStepCap - kStepBatch) {
      // A whole batch of certain steps that all stay above the end of the segment: the tests of
      // the loop below all pass alike, so the batch is taken at once.
      double lo[kStepBatch], hi[kStepBatch];
      double fromLo = xLo, fromHi = xHi;
      for (int i = 0; i < kStepBatch; ++i) {
        lo[i] = fromLo = fromLo - b->dxHi[i];
        hi[i] = fromHi = fromHi - b->dxLo[i];
      }
      bool above = xHi > s.xEnd && xLo > s.xEnd;
      for (int i = 0; i < kStepBatch - 1; ++i) above = above & (lo[i] > s.xEnd) & (hi[i] > s.xEnd);
      above = above & (lo[kStepBatch - 1] >= s.xEnd) & (hi[kStepBatch - 1] >= s.xEnd);
      if (above) {
        constexpr int last = kStepBatch - 1;
        xLo = lo[last];
        xHi = hi[last];
        y = y2 = b->depth[last];
        inverseSquare = b->inverse[last];
        Sf1Lo = b->slopeLo[last];
        Sf1Hi = b->slopeHi[last];
        pass += kStepBatch;
        k = kStepBatch;
      }
    }
    for (; k < b->count; ++k, ++pass) {
      if (pass >= kStepCap || xHi <= s.xEnd) {
        end = {xLo, xHi, y, y2, Sf1Lo, Sf1Hi};
        return true;
      }
      if (!(xLo > s.xEnd)) return false;
      y2 = b->depth[k];
      if (!(b->certain >> k & 1)) return false;
      const double toLo = xLo - b->dxHi[k];
      const double toHi = xHi - b->dxLo[k];
      if (toHi < s.xEnd) {
        end = {xLo, xHi, y, y2, Sf1Lo, Sf1Hi};
        return true;
      }
      if (!(toLo >= s.xEnd)) return false;
      xLo = toLo;
      xHi = toHi;
      y = y2;
      inverseSquare = b->inverse[k];
      Sf1Lo = b->slopeLo[k];
      Sf1Hi = b->slopeHi[k];
    }
    if (atTarget) {
      if (pass < kStepCap && !(xHi <= s.xEnd)) {
        if (!(xLo > s.xEnd)) return false;
        y2 = overshoot;
        xLo = xHi = s.xEnd;
        y = s.yt;
      }
      end = {xLo, xHi, y, y2, Sf1Lo, Sf1Hi};
      return true;
    }
    std::swap(b, after);
    atTarget = afterAtTarget;
    overshoot = afterOvershoot;
  }
}

// The closing's balance r = Sfm rest + eAtX - ep at a trial depth of energy ep. Every operation of
// r rounds monotonically, so with rest >= 0 bounds of rest, of the slopes and of the energy at x
// give bounds of r (equal ones when the steps were exact).
struct ClosingBalance {
  double restLo, restHi;
  double eAtXLo = 0, eAtXHi = 0;
  double Sf1Lo, Sf1Hi;

  ClosingBalance(const Segment& s, const StepsEnd& end)
      : restLo(end.xLo - s.xEnd), restHi(end.xHi - s.xEnd), Sf1Lo(end.Sf1Lo), Sf1Hi(end.Sf1Hi) {
    const double y = end.y;
    const auto energyAtX = [&](double rest) {
      return s.Z - rest * s.S + y + s.q * s.q / (kTwoG * y * y);
    };
    eAtXLo = energyAtX(s.S >= 0 ? restHi : restLo);
    eAtXHi = energyAtX(s.S >= 0 ? restLo : restHi);
  }
  // Bounds of r from bounds of the slope at the trial depth.
  double Lo(double ep, double slopeLo) const {
    return ((Sf1Lo + slopeLo) / 2) * restLo + eAtXLo - ep;
  }
  double Hi(double ep, double slopeHi) const {
    return ((Sf1Hi + slopeHi) / 2) * restHi + eAtXHi - ep;
  }
};

// The tests of a closing pass, |r| <= 0.0001 and r <= 0, from bounds of r; false when the bounds
// leave them open.
bool SettleClosing(double rLo, double rHi, bool& balanced, bool& above) {
  const double small = sp(0.0001f);
  balanced = rLo >= -small && rHi <= small;
  above = rLo > 0;
  return (rHi <= 0 || above) && (balanced || rHi < -small || rLo > small);
}

// Closing the segment: the depth at X(j) that balances the energy over the rest of it, by
// bisection between the last two depths. The balance r is used only through its two tests; where
// both of its bounds pass them alike, so does r. Otherwise r itself decides when the steps were
// exact, and the closing fails (false) when they were bounded.
template <bool kFused>
[[gnu::always_inline]] inline bool CloseSegment(const Segment& s, const StepsEnd& end, bool exact,
                                                double& yOut, double& eOut) {
  const ClosingBalance balance(s, end);
  double lo = std::min(end.y, end.y2);
  double hi = std::max(end.y, end.y2);
  // The first pass always runs and sets both.
  double yp = 0, ep = 0;
  const double small = sp(0.0001f);
  bool balanced = false;
  for (int pass = 0; pass < kCloseCap; ++pass) {
    if (pass > 0 && (balanced || hi - lo < small)) break;
    yp = std::max((lo + hi) / 2, kDepthFloor);
    ep = Energy(s.Z, s.q, yp);
    bool above = false;
    bool settled = false;
    double SfLo, SfHi;
    if (balance.restLo >= 0 && SlopeBoundsOf<kFused>(s.slopeScale, yp, SfLo, SfHi)) {
      settled = SettleClosing(balance.Lo(ep, SfLo), balance.Hi(ep, SfHi), balanced, above);
    }
    if (!settled) {
      if (!exact) return false;
      const double r = balance.Lo(ep, FrictionSlope(s.nq, yp));
      balanced = std::fabs(r) <= small;
      above = !(r <= 0);
    }
    if (above) {
      lo = yp;
    } else {
      hi = yp;
    }
  }
  yOut = yp;
  eOut = ep;
  return true;
}

// The closing of a bounded segment, as CloseSegment, with most passes settled without a slope or
// an energy. In real arithmetic the balance is a smooth function of the trial depth,
//   R(Y) = (Sf1 + Sf(Y)) / 2 * rest + eAtX - (Z + Y + q^2 / (2g Y^2)),
// and the program's r lies within eps of it. At the middle of a bracket [lo, hi], R lies within
// (hi - lo)^2 / 8 * max|R''| of the mean of R at its ends, and |R''| is largest at the smallest
// depth. So with bounds of R at the two ends of the bracket (from a full pass there, or from
// this very estimate), a pass whose estimate settles the tests needs nothing more; others are
// worked out in full. The depth is the program's; its energy is worked out at the end.
ORVANE_FMA bool CloseBounded(const Segment& s, const StepsEnd& end, double& yOut, double& eOut) {
  const double q = s.q, y = end.y;
  const ClosingBalance b(s, end);
  const double restHi = b.restHi;
  double y2SlopeLo, y2SlopeHi;
  if (!(b.restLo >= 0) || !SlopeBoundsOf<true>(s.slopeScale, end.y2, y2SlopeLo, y2SlopeHi)) {
    return CloseSegment<true>(s, end, false, yOut, eOut);
  }
  // Bounds of r at depth Y from bounds of its slope, as the passes of CloseSegment give them.
  struct Bounds {
    double lo, hi;
  };
  const auto balance = [&](double Y, double slopeLo, double slopeHi) {
    const double ep = Energy(s.Z, q, Y);
    return Bounds{b.Lo(ep, slopeLo), b.Hi(ep, slopeHi)};
  };
  double lo = std::min(y, end.y2);
  double hi = std::max(y, end.y2);
  // The sizes the estimate needs over the bracket, with room for their own rounding: eps, |R'|
  // and |R''| at the smallest depth, where the slope is largest.
  const double vHead = q * q / kTwoG;
  const double slopeMax = std::max(end.Sf1Hi, y2SlopeHi) * (1 + 0x1p-30);
  const double c2 = 2 * kFrictionExponent;
  const double eps = 0x1p-44 * (std::fabs(s.Z) + hi + vHead / (lo * lo) + std::fabs(b.eAtXLo) +
                                std::fabs(b.eAtXHi) + slopeMax * restHi);
  const double slopeChange = restHi / 2 * c2 * slopeMax / lo + 1 + 2 * vHead / (lo * lo * lo);
  const double bend =
      (restHi / 2 * c2 * (c2 + 1) * slopeMax / (lo * lo) + 6 * vHead / (lo * lo * lo * lo)) *
      (1 + 0x1p-40);
  // R at the ends of the bracket.
  const Bounds atY = balance(y, end.Sf1Lo, end.Sf1Hi);
  const Bounds atY2 = balance(end.y2, y2SlopeLo, y2SlopeHi);
  const bool yFirst = y <= end.y2;
  Bounds atLo{(yFirst ? atY.lo : atY2.lo) - eps, (yFirst ? atY.hi : atY2.hi) + eps};
  Bounds atHi{(yFirst ? atY2.lo : atY.lo) - eps, (yFirst ? atY2.hi : atY.hi) + eps};
  // Every bound met below stays under `size` in magnitude (the estimates widen by at most 4/3
  // of the first spread and by the fixed room of each of at most kCloseCap passes), so `slack`
  // holds the rounding of a pass's estimate. The room of a pass holds the spread, R' times the
  // rounding of the middle, eps (from R to r) and the slack.
  const double spread = bend * ((hi - lo) * (hi - lo)) / 8;
  const double midpoint = slopeChange * 0x1p-50 * hi;
  const double size = std::max(std::max(std::fabs(atLo.lo), std::fabs(atLo.hi)),
                               std::max(std::fabs(atHi.lo), std::fabs(atHi.hi))) +
                      2 * spread + 256 * (midpoint + eps);
  static_assert(kCloseCap <= 256);
  const double slack = 0x1p-49 * size;
  const double fixedRoom = midpoint + eps + slack;
  const double bendEighth = bend / 8;
  double yp = 0;
  bool balanced = false;
  for (int pass = 0; pass < kCloseCap; ++pass) {
    if (pass > 0 && (balanced || hi - lo < sp(0.0001f))) break;
    const double middle = (lo + hi) / 2;
    yp = std::max(middle, kDepthFloor);
    const double width = hi - lo;
    const double room = std::fma(bendEighth * width, width, fixedRoom);
    Bounds at{std::fma(atLo.lo + atHi.lo, 0.5, -room), std::fma(atLo.hi + atHi.hi, 0.5, room)};
    bool above = false;
    if (!(middle >= kDepthFloor && SettleClosing(at.lo, at.hi, balanced, above))) {
      double slopeLo, slopeHi;
      if (!SlopeBoundsOf<true>(s.slopeScale, yp, slopeLo, slopeHi)) return false;
      const Bounds r = balance(yp, slopeLo, slopeHi);
      if (!SettleClosing(r.lo, r.hi, balanced, above)) return false;
      at = {r.lo - eps, r.hi + eps};
    }
    lo = above ? yp : lo;
    hi = above ? hi : yp;
    atLo = above ? at : atLo;
    atHi = above ? atHi : at;
  }
  yOut = yp;
  eOut = Energy(s.Z, q, yp);
  return true;
}

// A segment by bounded steps and its closing; false (y and e unchanged) when the bounds leave a
// test open. Runs where HasStepBounds().
ORVANE_FMA bool BoundedSegment(const Segment& s, double& y, double& e) {
  StepsEnd end;
  return BoundedSteps(s, end) && CloseBounded(s, end, y, e);
}

// Slots of a section's memo of profile rests (a power of two); it is emptied when half of them
// are in use.
constexpr std::size_t kRestSlots = 64;
constexpr int kRestSlotBits = 6;
static_assert(std::size_t{1} << kRestSlotBits == kRestSlots);

// The rests of the profiles of one trial discharge over a memo's section: those met before, and
// the boundaries this profile passed whose rest it works out, kept once its end is known.
class ProfileRests {
 public:
  ProfileRests(CrestFlowMemo* memo, double q)
      : memo_(memo), qBits_(std::bit_cast<std::uint64_t>(q)) {}

  // The end energy remembered for the rest from the boundary of segment j at depth y and energy
  // e; false (and the boundary noted) when there is none.
  bool Find(int j, double y, double e, double& end) {
    if (!memo_) return false;
    const std::uint64_t yBits = std::bit_cast<std::uint64_t>(y);
    const std::uint64_t eBits = std::bit_cast<std::uint64_t>(e);
    if (memo_->Rests.size() == kRestSlots) {
      const CrestProfileRest& r = Slot(j, yBits, eBits);
      if (r.Valid) {
        end = r.End;
        return true;
      }
    }
    if (noted_ < kNoted) boundaries_[noted_++] = {qBits_, yBits, eBits, j, true, 0};
    return false;
  }

  // The profile ended with energy `end`: every noted boundary's rest ends with it.
  void Keep(double end) {
    if (!memo_ || noted_ == 0) return;
    if (memo_->Rests.size() != kRestSlots ||
        memo_->RestsFilled + noted_ > static_cast<int>(kRestSlots / 2)) {
      memo_->Rests.assign(kRestSlots, CrestProfileRest{});
      memo_->RestsFilled = 0;
    }
    for (int k = 0; k < noted_; ++k) {
      CrestProfileRest& r = Slot(boundaries_[k].J, boundaries_[k].YBits, boundaries_[k].EBits);
      if (!r.Valid) ++memo_->RestsFilled;
      r = boundaries_[k];
      r.End = end;
    }
  }

 private:
  // The slot of a boundary: its own, or the empty one where it would go.
  CrestProfileRest& Slot(int j, std::uint64_t yBits, std::uint64_t eBits) {
    const std::uint64_t h =
        (qBits_ ^ (yBits * 0x9E3779B97F4A7C15ull) ^ (eBits >> 7)) * 0xC2B2AE3D27D4EB4Full +
        static_cast<std::uint64_t>(j);
    std::size_t slot = (h * 0x9E3779B97F4A7C15ull) >> (64 - kRestSlotBits);
    for (;; slot = (slot + 1) & (kRestSlots - 1)) {
      CrestProfileRest& r = memo_->Rests[slot];
      if (!r.Valid || (r.QBits == qBits_ && r.YBits == yBits && r.EBits == eBits && r.J == j)) {
        return r;
      }
    }
  }

  static constexpr int kNoted = 8;
  CrestFlowMemo* memo_;
  std::uint64_t qBits_;
  CrestProfileRest boundaries_[kNoted];
  int noted_ = 0;
};

// The energy head above the crest point at the section's upstream end: the backwater profile
// from the hydraulic control up, segment by segment. With a memo, the rest of the profile above
// the first segment is taken from it where an earlier profile of the same discharge reached
// a boundary with the same depth and energy (the tailwater's effect had died out below it).
// With `known` (a head memo entry of the same discharge, Kctl > 0), what the discharge alone
// gives is taken from it; with `keep`, it is written there.
double UpstreamHead(double q, const Column& X, const Column& Z, const Column& S, const Column& R,
                    int m, int kc, double T, TailwaterUse* use, CrestFlowMemo* memo = nullptr,
                    const CrestHeadMemo* known = nullptr, CrestHeadMemo* keep = nullptr) {
  const double Zc = Z[kc];
  RoughnessOfFlow flow(q);
  const bool fromKnown = known && known->Kctl > 0;
  const double yc = fromKnown ? known->Yc : CriticalDepth(q);
  const double ycPower = fromKnown ? known->YcPower : std::pow(yc, kFrictionExponent);
  const int kctl = fromKnown ? known->Kctl : HydraulicControl(ycPower, flow, R, S, m, kc);
  double controlNormal = fromKnown ? known->ControlNormal : 0;
  if (!fromKnown && kctl > 1 && S[kctl - 1] > 0) {
    controlNormal = NormalDepth(flow.nq(R[kctl - 1]), S[kctl - 1]);
  }
  if (keep) {
    keep->Yc = yc;
    keep->YcPower = ycPower;
    keep->Kctl = kctl;
    keep->ControlNormal = controlNormal;
  }
  double y = yc;
  const double control = Z[kctl] + yc;
  if (use) {
    if (control < T) use->used = true;
    use->lowestControl = std::min(use->lowestControl, control);
  }
  if (control < T) y = T - Z[kctl];
  y = std::max(y, kDepthFloor);
  double e = Energy(Z[kctl], q, y);
  const bool bounded = HasStepBounds();
  ProfileRests rests(memo, q);

  for (int j = kctl - 1; j >= 1; --j) {
    if (j < kctl - 1) {
      double end = 0;
      if (rests.Find(j, y, e, end)) return end - Zc;
    }
    const double nq = flow.nq(R[j]);
    const double Sf1 = SameBits(y, yc) ? FrictionSlopeOfPower(nq, ycPower) : FrictionSlope(nq, y);
    if (std::fabs(Sf1 - S[j]) < kUniformFlow) {
      // Uniform flow: the depth carries over the whole segment.
      e = Energy(Z[j], q, y);
      continue;
    }
    const double length = X[j + 1] - X[j];
    // Whole feet plus one, 1 to 20; compared as doubles first, as a huge length has no int.
    const double feet = length + sp(1.0f);
    const int steps = feet >= 20 ? 20 : feet >= 1 ? static_cast<int>(feet) : 1;
    double yt = S[j] > 0 ? (j == kctl - 1 ? controlNormal : NormalDepth(nq, S[j]))
                         : sp(1.1f) * ((e - Z[j]) + length * Sf1);
    if (!(yt > kDepthFloor)) yt = kDepthFloor;
    double dy = (yt - y) / steps;
    if (std::fabs(dy) < kMinIncrement) dy = dy < 0 ? -kMinIncrement : kMinIncrement;

    const double scale = nq / simc::kManning;
    const Segment segment{X[j + 1],      X[j],          S[j], Z[j], q,  nq,
                          q * q / kTwoG, scale * scale, y,    Sf1,  yt, dy};
    if (bounded && BoundedSegment(segment, y, e)) continue;
    StepsEnd end;
    ExactSteps(segment, end);
    CloseSegment<false>(segment, end, true, y, e);
  }
  rests.Keep(e);
  return e - Zc;
}

// Slots of a section's head memo (a power of two); it is emptied when half of them are in use.
// Few: most of its hits are trials of the last searches, and the memos of a whole crest's sections
// then stay in the processor's cache.
constexpr std::size_t kHeadSlots = 32;
constexpr int kHeadSlotBits = 5;
static_assert(std::size_t{1} << kHeadSlotBits == kHeadSlots);

void ForgetHeads(CrestFlowMemo& memo) {
  memo.Heads.assign(kHeadSlots, CrestHeadMemo{});
  memo.HeadsFilled = 0;
  memo.Rests.clear();
  memo.RestsFilled = 0;
}

// The head memo slot of the discharge bits: its own slot, or the empty one where it would go.
CrestHeadMemo& HeadSlot(CrestFlowMemo& memo, std::uint64_t bits) {
  std::size_t slot = (bits * 0x9E3779B97F4A7C15ull) >> (64 - kHeadSlotBits);
  for (;; slot = (slot + 1) & (kHeadSlots - 1)) {
    CrestHeadMemo& e = memo.Heads[slot];
    if (!e.Valid || e.QBits == bits) return e;
  }
}

void NoteTailwater(TailwaterUse* use, bool used, double control) {
  if (!use) return;
  if (used) use->used = true;
  use->lowestControl = std::min(use->lowestControl, control);
}

// UpstreamHead of the memo's section. A discharge met before gives its remembered head when the
// tailwater stands on the same side of its control-point water surface (below it, it is not
// used at all) or, when it raised the control depth, is the same tailwater.
double RememberedHead(double q, const Column& X, const Column& Z, const Column& S, const Column& R,
                      int m, int kc, double T, TailwaterUse* use, CrestFlowMemo* memo) {
  if (!memo) return UpstreamHead(q, X, Z, S, R, m, kc, T, use);
  if (memo->Heads.size() != kHeadSlots) ForgetHeads(*memo);
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(q);
  {
    const CrestHeadMemo& e = HeadSlot(*memo, bits);
    if (e.Valid && (e.TailwaterUsed ? SameBits(e.T, T) : !(e.Control < T))) {
      NoteTailwater(use, e.Control < T, e.Control);
      return e.Head;
    }
  }
  TailwaterUse one;
  ++memo->HeadsComputed;
  // The entry of the same discharge at another tailwater, if any, keeps what the discharge gives.
  CrestHeadMemo facts;
  const CrestHeadMemo& known = HeadSlot(*memo, bits);
  const double head =
      UpstreamHead(q, X, Z, S, R, m, kc, T, &one, memo, known.Valid ? &known : nullptr, &facts);
  NoteTailwater(use, one.used, one.lowestControl);
  if (memo->HeadsFilled >= static_cast<int>(kHeadSlots / 2)) {
    memo->Heads.assign(kHeadSlots, CrestHeadMemo{});
    memo->HeadsFilled = 0;
  }
  CrestHeadMemo& e = HeadSlot(*memo, bits);
  if (!e.Valid) ++memo->HeadsFilled;
  e.Yc = facts.Yc;
  e.YcPower = facts.YcPower;
  e.Kctl = facts.Kctl;
  e.ControlNormal = facts.ControlNormal;
  e.Valid = true;
  e.QBits = bits;
  e.Control = one.lowestControl;
  e.TailwaterUsed = one.used;
  e.T = T;
  e.Head = head;
  return head;
}

double BackwaterDischarge(const Column& X, const Column& Z, const Column& S, const Column& R, int m,
                          int kc, double T, double H, double tol, double small, TailwaterUse* use,
                          CrestFlowMemo* memo);

// Head below which a section is dry; smallest change of the discharge search.
constexpr double kDryTolerance = sp(0.0005f);
constexpr double kSmallChange = sp(0.00005f);

// The memo's section is the one given: as many points, the points (as spread), elevations and
// roughness values.
bool SameSection(const Column& X, const Column& Z, const Column& R, int m,
                 const CrestFlowMemo& memo) {
  return memo.X.size() == static_cast<std::size_t>(m) + 1 && SameValues(X, memo.X, m) &&
         SameValues(Z, memo.Z, m) && SameValues(R, memo.R, m - 1);
}

// Spreads the points and locates the crest of a memo's section (memo.Slopes, Zc, kc). The memo
// keeps the section as spread: spreading again changes nothing, so a section that comes back
// with the same values keeps its slopes and crest point. A section that differs forgets the
// memo's call and heads, and becomes the memo's section. With inPlace false the points of a copy
// are spread, and X stays as it is.
void LocateSection(Column& X, const Column& Z, const Column& R, int m, CrestFlowMemo& memo,
                   bool inPlace) {
  if (memo.Located && memo.Slopes.size() == static_cast<std::size_t>(m) + 1 &&
      SameSection(X, Z, R, m, memo)) {
    return;
  }
  Column copy;
  if (!inPlace) copy.assign(X.begin(), X.begin() + m + 1);
  Column& spread = inPlace ? X : copy;
  memo.Slopes.assign(static_cast<std::size_t>(m) + 1, 0.0);
  memo.Zc = 0;
  memo.kc = 1;
  CRESTLOCATE(spread, Z, m, memo.Slopes, memo.Zc, memo.kc);
  memo.Located = true;
  if (SameSection(spread, Z, R, m, memo)) return;
  memo.Valid = false;
  ForgetHeads(memo);
  memo.X.assign(spread.begin(), spread.begin() + m + 1);
  memo.Z.assign(Z.begin(), Z.begin() + m + 1);
  memo.R.assign(static_cast<std::size_t>(m), 0.0);
  for (int j = 1; j <= m - 1; ++j)
    memo.R[static_cast<std::size_t>(j)] = R[static_cast<std::size_t>(j)];
}

// First part of QBWC, once the crest is located (crest elevation Zc): answers what needs no
// backwater computation, a dry section (0) or a call the memo answered (true, q set). Otherwise
// false, with the head H above the crest point.
bool AnswerWithoutBackwater(double Zc, double E, double T, const CrestFlowMemo* memo, double& q,
                            double& H) {
  q = 0;
  if (Zc + kDryTolerance >= E || T + kDryTolerance >= E) return true;
  H = E - Zc;
  if (H <= kDryTolerance) return true;
  if (memo && memo->Valid && SameBits(memo->E, E) &&
      (memo->TailwaterUsed ? SameBits(memo->T, T)
                           : (T <= memo->LowestControl || SameBits(memo->T, T)))) {
    q = memo->q;
    return true;
  }
  return false;
}

// Second part of QBWC: the discharge search over the located section; with a memo, through its
// heads, and the result becomes the memo's call.
double DischargeWithBackwater(const Column& X, const Column& Z, const Column& S, const Column& R,
                              int m, int kc, double E, double T, double H, CrestFlowMemo* memo) {
  TailwaterUse use;
  if (memo) memo->HeadsComputed = 0;
  const double q = BackwaterDischarge(X, Z, S, R, m, kc, T, H, kDryTolerance, kSmallChange,
                                      memo ? &use : nullptr, memo);
  if (memo) {
    memo->Valid = true;
    memo->E = E;
    memo->T = T;
    memo->TailwaterUsed = use.used;
    memo->LowestControl = use.lowestControl;
    memo->q = q;
  }
  return q;
}

}  // namespace

double UQHEAD(double q, const Column& X, const Column& Z, const Column& S, const Column& R, int m,
              int kc, double T) {
  return UpstreamHead(q, X, Z, S, R, m, kc, T, nullptr);
}

double QBWC(Column& X, const Column& Z, const Column& R, int m, double E, double T) {
  Column S(static_cast<std::size_t>(m) + 1, 0.0);
  double Zc = 0, q = 0, H = 0;
  int kc = 1;
  CRESTLOCATE(X, Z, m, S, Zc, kc);
  if (AnswerWithoutBackwater(Zc, E, T, nullptr, q, H)) return q;
  return DischargeWithBackwater(X, Z, S, R, m, kc, E, T, H, nullptr);
}

namespace {

// The discharge search of QBWC once the section is located and wet.
double BackwaterDischarge(const Column& X, const Column& Z, const Column& S, const Column& R, int m,
                          int kc, double T, double H, double tol, double small, TailwaterUse* use,
                          CrestFlowMemo* memo) {
  const auto head = [&](double q) { return RememberedHead(q, X, Z, S, R, m, kc, T, use, memo); };
  const double q0 = std::sqrt(kGravity * std::pow(2 * H / 3, 3));
  double h = head(q0);
  if (std::fabs(h - H) <= tol) return q0;

  double qlo = 0;
  double qhi = sp(1000000.0f);
  if (H <= h) {
    qhi = q0;
  } else {
    qlo = q0;
  }
  double qprev = q0;
  double hprev = h;
  double q = h > 0 ? q0 * std::pow(H / h, 1.5) : (qlo + qhi) / 2;

  // Secant.
  for (int trial = 0; trial < 10; ++trial) {
    h = head(q);
    if (std::fabs(h - H) <= tol) return q;
    if (H <= h) {
      qhi = q;
    } else {
      qlo = q;
    }
    if (std::fabs(h - hprev) < small) break;
    const double dq = (q - qprev) * (h - H) / (h - hprev);
    if (!std::isfinite(dq) || std::fabs(dq) < small) break;
    qprev = q;
    hprev = h;
    q = q - dq;
    if (q <= qlo || q >= qhi) break;
  }

  // Bisection.
  for (int pass = 0; qhi - qlo > small && pass < kDischargeBisectCap; ++pass) {
    q = (qhi + qlo) / 2;
    h = head(q);
    if (std::fabs(h - H) <= tol) return q;
    if (H < h) {
      qhi = q;
    } else {
      qlo = q;
    }
  }
  return q;
}

}  // namespace

double QBWCVector(std::vector<double>& X, std::vector<double>& Z, std::vector<double>& R, double E,
                  double T) {
  const int m = static_cast<int>(std::min(X.size(), Z.size()));
  if (m < 2) return 0;
  Column x(static_cast<std::size_t>(m) + 1, 0.0), z(x), r(x);
  for (int j = 1; j <= m; ++j) {
    x[j] = X[j - 1];
    z[j] = Z[j - 1];
    if (j < m && j - 1 < static_cast<int>(R.size())) r[j] = R[j - 1];
  }
  const double q = QBWC(x, z, r, m, E, T);
  for (int j = 1; j <= m; ++j) X[j - 1] = x[j];
  return q;
}

int CrestSectionPoints(const Model& model) {
  return model.OvertoppingMethod == kMethodDetailed ? model.TEMPLATE_TABLE.Count : 4;
}

namespace {

// Backwater sections that are worth handing to other threads in one evaluation: even two, as
// the sections left to compute while the routing settles the tailwater are the costliest ones.
constexpr int kParallelSections = 2;

// Roughness values of the section of crest station i, into R.
void SectionRoughnessOf(const Model& model, int i, int nsta, int m, Column& R) {
  R.assign(static_cast<std::size_t>(std::max(m, 1)) + 1, 0.0);
  if (model.OvertoppingMethod == kMethodDetailed) {
    const Column& v = model.TEMPLATE_TABLE.SegmentValue;
    for (int j = 1; j <= m - 1 && j < static_cast<int>(v.size()); ++j) R[j] = v[j];
  } else {
    const int s = std::min(i, nsta - 1);
    if (s >= 1 && s <= model.SECTION_ROUGHNESS.Segments) {
      for (int j = 1; j <= std::min(m - 1, 3); ++j) R[j] = model.SECTION_ROUGHNESS(j, s, 1);
    }
  }
}

// Bits of a section's columns (points 1..m, roughness 1..m-1), to find sections that repeat.
std::uint64_t SectionBits(const Column& X, const Column& Z, const Column& R, int m) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  const auto mix = [&h](double v) {
    h ^= std::bit_cast<std::uint64_t>(v);
    h *= 0x100000001b3ull;
    h ^= h >> 29;
  };
  for (int j = 1; j <= m; ++j) {
    mix(X[static_cast<std::size_t>(j)]);
    mix(Z[static_cast<std::size_t>(j)]);
    if (j < m) mix(R[static_cast<std::size_t>(j)]);
  }
  return h;
}

// A station whose section needs a backwater computation: its crest point and head.
struct PendingSection {
  int station, kc;
  double H;
};

// A station whose section repeats that of an earlier one, and the station it takes its result from.
struct RepeatedSection {
  int station, from;
};

// The pending sections whose points and roughness values equal those of an earlier pending one
// move to copies. The same section at the same elevation and tailwater has the same crest point
// and head, and its discharge search the same trials and heads, so the copied result is the one
// it would compute.
void DropRepeatedSections(const CrestSections& sections, const CrestFlowCaches& caches, int m,
                          std::vector<PendingSection>& pending,
                          std::vector<RepeatedSection>& copies) {
  if (pending.size() < 2) return;
  std::vector<std::pair<std::uint64_t, std::size_t>> keys(pending.size());
  for (std::size_t k = 0; k < pending.size(); ++k) {
    const std::size_t i = static_cast<std::size_t>(pending[k].station);
    keys[k] = {SectionBits(sections.Station[i], sections.Elevation[i], caches.FlowMemo[i].R, m), k};
  }
  std::sort(keys.begin(), keys.end());
  std::vector<char> dropped(pending.size(), 0);
  for (std::size_t a = 0; a < keys.size(); ++a) {
    if (dropped[keys[a].second]) continue;
    const PendingSection& first = pending[keys[a].second];
    const std::size_t fi = static_cast<std::size_t>(first.station);
    for (std::size_t b = a + 1; b < keys.size() && keys[b].first == keys[a].first; ++b) {
      const std::size_t k = keys[b].second;
      if (dropped[k]) continue;
      const std::size_t i = static_cast<std::size_t>(pending[k].station);
      if (pending[k].kc == first.kc && SameBits(pending[k].H, first.H) &&
          SameValues(sections.Station[i], sections.Station[fi], m) &&
          SameValues(sections.Elevation[i], sections.Elevation[fi], m) &&
          SameValues(caches.FlowMemo[i].R, caches.FlowMemo[fi].R, m - 1)) {
        dropped[k] = 1;
        copies.push_back({pending[k].station, first.station});
      }
    }
  }
  if (copies.empty()) return;
  std::size_t kept = 0;
  for (std::size_t k = 0; k < pending.size(); ++k) {
    if (!dropped[k]) pending[kept++] = pending[k];
  }
  pending.resize(kept);
}

// The section of crest station i holds its m points.
bool SectionPresent(const CrestSections& sections, int i, int m) {
  return sections.Station[static_cast<std::size_t>(i)].size() > static_cast<std::size_t>(m) &&
         sections.Elevation[static_cast<std::size_t>(i)].size() > static_cast<std::size_t>(m);
}

// The caches of a routing lane.
CrestFlowCaches& CachesOf(CrestSections& sections, int lane) {
  return sections.Caches[static_cast<std::size_t>(std::clamp(lane, 0, kRoutingLanes - 1))];
}

// The memo of a repeated section takes the call its twin's memo just made.
void TakeCall(CrestFlowMemo& to, const CrestFlowMemo& from) {
  to.Valid = from.Valid;
  to.E = from.E;
  to.T = from.T;
  to.TailwaterUsed = from.TailwaterUsed;
  to.LowestControl = from.LowestControl;
  to.q = from.q;
  to.HeadsComputed = from.HeadsComputed;
}

}  // namespace

void QFLOW(Model& model, double E, Column& q, Column& H, Column& Cw, double& qmax, double T,
           int nsta, int m, int lane) {
  const std::size_t size = static_cast<std::size_t>(std::max(nsta, 0)) + 1;
  if (q.size() < size) q.resize(size, 0.0);
  if (H.size() < size) H.resize(size, 0.0);
  if (Cw.size() < size) Cw.resize(size, 0.0);
  CrestSections& sections = model.CREST_SECTIONS;
  CrestFlowCaches& caches = CachesOf(sections, lane);
  const bool inPlace = lane == 0;
  const double C = model.CrestDischargeCoefficient;
  const bool backwater = model.OvertoppingMethod != kMethodCoeff;
  if (backwater && caches.FlowMemo.size() < size) caches.FlowMemo.resize(size);

  // A section without its points passes nothing.
  std::vector<char> present(size, 0);
  for (int i = 1; i <= nsta; ++i) {
    present[static_cast<std::size_t>(i)] = SectionPresent(sections, i, m);
  }

  // Backwater unit discharges. The stations are independent: those that need a backwater
  // computation run in parallel, each on its own section and memo.
  Column unit(size, 0.0);
  if (backwater) {
    std::vector<PendingSection> pending;
    Column roughness;
    for (int i = 1; i <= nsta; ++i) {
      if (!present[static_cast<std::size_t>(i)]) continue;
      CrestFlowMemo& memo = caches.FlowMemo[static_cast<std::size_t>(i)];
      SectionRoughnessOf(model, i, nsta, m, roughness);
      LocateSection(sections.Station[static_cast<std::size_t>(i)],
                    sections.Elevation[static_cast<std::size_t>(i)], roughness, m, memo, inPlace);
      double Hc = 0;
      if (!AnswerWithoutBackwater(memo.Zc, E, T, &memo, unit[i], Hc)) {
        pending.push_back({i, memo.kc, Hc});
      }
    }
    // Stations whose sections hold the same values (a crest surveyed to the hundredth of a foot
    // repeats elevations) give the same unit discharge: each such section is computed once, and
    // the others take its result and its memo's call.
    std::vector<RepeatedSection> copies;
    DropRepeatedSections(sections, caches, m, pending, copies);
    const auto compute = [&](int k) {
      const PendingSection& p = pending[static_cast<std::size_t>(k)];
      const std::size_t i = static_cast<std::size_t>(p.station);
      CrestFlowMemo& memo = caches.FlowMemo[i];
      // Lanes other than 0 take the points as their memo spread them (the same values).
      unit[i] =
          DischargeWithBackwater(inPlace ? sections.Station[i] : memo.X, sections.Elevation[i],
                                 memo.Slopes, memo.R, m, p.kc, E, T, p.H, &memo);
    };
    // Costliest first (by the heads their last search worked out), so that no long search
    // starts last and holds up the evaluation.
    std::stable_sort(pending.begin(), pending.end(),
                     [&](const PendingSection& a, const PendingSection& b) {
                       return caches.FlowMemo[static_cast<std::size_t>(a.station)].HeadsComputed >
                              caches.FlowMemo[static_cast<std::size_t>(b.station)].HeadsComputed;
                     });
    const int count = static_cast<int>(pending.size());
    if (count >= kParallelSections) {
      simc::ParallelFor(count, compute);
    } else {
      for (int k = 0; k < count; ++k) compute(k);
    }
    for (const RepeatedSection& c : copies) {
      const std::size_t i = static_cast<std::size_t>(c.station);
      const std::size_t from = static_cast<std::size_t>(c.from);
      unit[i] = unit[from];
      TakeCall(caches.FlowMemo[i], caches.FlowMemo[from]);
    }
  }

  if (caches.HeadPower.size() < size) caches.HeadPower.resize(size, {0.0, 0.0});
  for (int i = 1; i <= nsta; ++i) {
    if (!present[static_cast<std::size_t>(i)]) {
      q[i] = Cw[i] = 0;
      H[i] = 0;
      continue;
    }
    const Column& Z = sections.Elevation[static_cast<std::size_t>(i)];
    double zs = Z[1];
    for (int j = 2; j <= m; ++j) zs = std::max(zs, Z[j]);
    const double head = std::max(E - zs, 0.0);
    // head^1.5, worked out once for each head.
    auto& [powerOf, power] = caches.HeadPower[static_cast<std::size_t>(i)];
    if (!SameBits(powerOf, head)) {
      powerOf = head;
      power = std::pow(head, 1.5);
    }
    double qi;
    if (!backwater) {
      if (zs + sp(0.6666667f) * head >= T) {
        Cw[i] = C;
      } else if (T >= E) {
        Cw[i] = 0;
      } else {
        const double h2 = T - zs;
        Cw[i] = C * 2.598076105117798 * h2 * std::sqrt(head - h2) / power;
      }
      qi = power * Cw[i];
    } else {
      qi = std::max(unit[i], 0.0);
      Cw[i] = head > 0 ? qi / power : 0.0;
    }
    q[i] = std::max(qi, 0.0);
    qmax = std::max(qmax, q[i]);
    H[i] = E - zs;
  }
}

namespace {

// Flow over a reach of length L between crest points of heads H1 and H2 (one of them wet) and
// discharge coefficients C1 and C2, the coefficient varying linearly along it.
double ReachDischarge(double L, double H1, double H2, double C1, double C2) {
  const double small = sp(0.001f);
  if (H1 <= 0 || H2 <= 0) {
    // One end dry: the flow comes from the wetted length.
    const double Hw = H1 > 0 ? H1 : H2;
    const double Hd = H1 > 0 ? H2 : H1;
    const double Cwet = H1 > 0 ? C1 : C2;
    const double Lw = L * Hw / (Hw - Hd);
    const double cube = std::pow(Hw, 1.5);
    return std::fabs(C2 - C1) < small ? 2 * Cwet * Lw * cube / 5 : 2 * Cwet * Lw * cube / 7;
  }
  if (std::fabs(H2 - H1) < small) return (C1 + C2) * L * std::pow(H2, 1.5) / 2;
  if (std::fabs(C2 - C1) < small) {
    return 2 * C2 * L * (std::pow(H2, 2.5) - std::pow(H1, 2.5)) / (5 * (H2 - H1));
  }
  const double dH = H2 - H1;
  const double B = C1 / dH - (C2 - C1) * H1 / (dH * dH);
  const double A = (C2 - C1) * (std::pow(H2, 3.5) - std::pow(H1, 3.5)) / (7 * dH * dH);
  return 2 * L * (B * (std::pow(H2, 2.5) - std::pow(H1, 2.5)) / 5 + A);
}

}  // namespace

void TOTALQ(Model& model, double E, double& Q, double& qmax, double T, int lane) {
  Q = 0;
  qmax = 0;
  const int nsta = model.CREST_PROFILE.Count;
  const int m = CrestSectionPoints(model);
  if (nsta < 1 || m < 2 || static_cast<int>(model.CREST_SECTIONS.Station.size()) <= nsta ||
      static_cast<int>(model.CREST_SECTIONS.Elevation.size()) <= nsta ||
      static_cast<int>(model.CREST_PROFILE.Station.size()) <= nsta) {
    return;
  }
  Column q, H, Cw;
  QFLOW(model, E, q, H, Cw, qmax, T, nsta, m, lane);
  if (qmax <= 0) {
    Q = 0;
    return;
  }
  const Column& Xc = model.CREST_PROFILE.Station;
  std::vector<CrestFlowCaches::ReachFlow>& reaches = CachesOf(model.CREST_SECTIONS, lane).Reaches;
  if (reaches.size() < static_cast<std::size_t>(nsta) + 1)
    reaches.resize(static_cast<std::size_t>(nsta) + 1);
  for (int k = 2; k <= nsta; ++k) {
    const double L = Xc[k] - Xc[k - 1];
    const double H1 = H[k - 1], H2 = H[k];
    const double C1 = Cw[k - 1], C2 = Cw[k];
    if (H1 <= 0 && H2 <= 0) continue;
    CrestFlowCaches::ReachFlow& r = reaches[static_cast<std::size_t>(k)];
    if (!(r.Valid && SameBits(r.L, L) && SameBits(r.H1, H1) && SameBits(r.H2, H2) &&
          SameBits(r.C1, C1) && SameBits(r.C2, C2))) {
      r = {true, L, H1, H2, C1, C2, ReachDischarge(L, H1, H2, C1, C2)};
    }
    Q += r.Q;
  }
}

bool CrestLanesReady(const Model& model) {
  const int nsta = model.CREST_PROFILE.Count;
  const int m = CrestSectionPoints(model);
  const CrestSections& sections = model.CREST_SECTIONS;
  if (model.OvertoppingMethod == kMethodCoeff) return true;
  const std::vector<CrestFlowMemo>& memo = sections.Caches[0].FlowMemo;
  if (nsta < 1 || m < 2 || static_cast<int>(sections.Station.size()) <= nsta ||
      static_cast<int>(sections.Elevation.size()) <= nsta ||
      static_cast<int>(memo.size()) <= nsta) {
    return false;
  }
  for (int i = 1; i <= nsta; ++i) {
    if (SectionPresent(sections, i, m) && !memo[static_cast<std::size_t>(i)].Located) return false;
  }
  return true;
}

}  // namespace orvane::breach
