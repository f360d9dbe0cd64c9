/*
 * Turns a distribution kind with up to four parameters into an object that maps a probability u to
 * a value and a value back to its cumulative probability. Make checks the parameters and derives
 * the state that later calls only read: mu_ and sigma_ of the underlying normal, the probability
 * range of cut-off kinds, an exponent for the maximum entropy density, or a table of running sums
 * for counting kinds. Quantile and Cdf then pick a formula by kind. Truncated and bounded kinds go
 * through TailZ and TailCdf, which work in the tail where the range lies. Counting kinds use the
 * table when it was built, and otherwise a library function or a closed form.
 */
#include "outside/sampler/distributions.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/negative_binomial.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace orvane::lhs {

namespace {

namespace bm = boost::math;

// Errors become NaN or infinities instead of exceptions (the parameters are
// checked before any call); discrete quantiles round up to whole numbers.
using Policy =
    bm::policies::policy<bm::policies::domain_error<bm::policies::ignore_error>,
                         bm::policies::pole_error<bm::policies::ignore_error>,
                         bm::policies::overflow_error<bm::policies::ignore_error>,
                         bm::policies::evaluation_error<bm::policies::ignore_error>,
                         bm::policies::discrete_quantile<bm::policies::integer_round_up>>;

constexpr double kInf = std::numeric_limits<double>::infinity();
// Standard normal quantiles at 0.95 and 0.999.
constexpr double kZ95 = 1.6448536269514722;
constexpr double kZ999 = 3.090232306167813;
// A whole-number parameter may not exceed this.
constexpr double kMaxWhole = 1e9;
// Nor may a beta shape factor: the inverse of the incomplete beta function does not come back
// from shapes near the largest single-precision numbers.
constexpr double kMaxBetaShape = 1e9;

// The rows must stay in the order of the Kind values, which count from 1: InfoOf and MatchKindName
// find a row by position alone. The number is how many parameters Make checks for being finite,
// and the flag is true for the kinds whose values are counts.
constexpr KindInfo kKinds[kKindCount] = {
    {"NORMAL", 2, false},
    {"Truncated Normal", 4, false},
    {"Bounded Normal", 4, false},
    {"Lognormal", 2, false},
    {"Lognormal-N", 2, false},
    {"Bounded Lognormal", 4, false},
    {"Bounded Lognormal-N", 4, false},
    {"Truncated Lognormal", 4, false},
    {"Truncated Lognormal-N", 4, false},
    {"Uniform", 2, false},
    {"Loguniform", 2, false},
    {"Triangular", 3, false},
    {"Beta", 4, false},
    {"Poisson", 1, true},
    {"Geometric", 1, true},
    {"Binomial", 2, true},
    {"Negative Binomial", 2, true},
    {"Hypergeometric", 3, true},
    {"Exponential", 1, false},
    {"Weibull", 2, false},
    {"Pareto", 2, false},
    {"Gamma", 2, false},
    {"Maximum Entropy", 3, false},
    {"Lognormal-B", 2, false},
    {"Normal-B", 2, false},
};

// Goes through erfc, not 1 + erf, so that small lower-tail probabilities keep their digits:
// Phi(-10) is about 7.6e-24, which would vanish next to 1.
double Phi(double z) {
  return 0.5 * bm::erfc(-z / std::sqrt(2.0), Policy());
}

// Inverse of Phi. The ends are allowed: the policy turns the overflow into minus infinity at u = 0
// and plus infinity at u = 1.
double PhiInv(double u) {
  return -std::sqrt(2.0) * bm::erfc_inv(2.0 * u, Policy());
}

// Below this a probability is worked through its logarithm: the far tails
// underflow, or keep too few digits, in plain probabilities.
constexpr double kTinyProbability = 1e-300;

// log Phi(w), with all its digits however far into the lower tail w lies.
double LogPhi(double w) {
  // Phi(10) rounds to 1 and its plain logarithm to 0, while log1p of the small upper tail still
  // gives about -7.6e-24.
  if (w > 0) return std::log1p(-Phi(-w));
  // Phi(-30) is near 5e-198, still well inside the range of a double, so the direct logarithm
  // holds until the continued fraction takes over.
  if (w > -30) return std::log(Phi(w));
  // Phi(w) = phi(z) R(z) with z = -w and Mills' ratio
  // R(z) = 1 / (z + 1 / (z + 2 / (z + 3 / (z + ...)))), settled long before
  // sixty terms when z >= 30.
  const double z = -w;
  // Evaluated from the innermost term outwards; the loop ends with c = 1 / R(z), hence the minus
  // sign on log(c) below.
  double c = z;
  for (int k = 60; k >= 1; --k) c = z + k / c;
  return -0.5 * z * z - 0.5 * std::log(2 * std::numbers::pi) - std::log(c);
}

// The w with log Phi(w) = l (l <= log 0.5).
double PhiInvLog(double l) {
  // Above about -690.8 the probability itself is an ordinary double, so the direct inverse serves.
  // Newton's method is left for smaller ones, where the square root below has a large positive
  // argument.
  if (l > std::log(kTinyProbability)) return PhiInv(std::exp(l));
  // Newton's method on z = -w: d/dz log Phi(-z) = -1 / R(z), where
  // R(z) = Phi(-z) / phi(z); l ~ -z^2/2 - log z - log sqrt(2 pi) gives the start.
  double z = std::sqrt(-2 * l - std::log(-2 * l) - std::log(2 * std::numbers::pi));
  for (int pass = 0; pass < 100; ++pass) {
    const double lz = LogPhi(-z);
    const double r = std::exp(lz + 0.5 * z * z + 0.5 * std::log(2 * std::numbers::pi));
    const double step = (lz - l) * r;
    z += step;
    // Stops once the step is down to a few units in the last place of z; the pass limit only
    // bounds the loop.
    if (std::fabs(step) <= 4 * std::numeric_limits<double>::epsilon() * z) break;
  }
  return -z;
}

// Negative whole numbers pass, so callers check the sign themselves. NaN and infinities fail, and
// the limit keeps accepted values exact as doubles and well inside a 64-bit integer.
bool IsWhole(double x) {
  return std::isfinite(x) && x == std::floor(x) && std::fabs(x) <= kMaxWhole;
}

// Mean of the density proportional to e^(t y) on [0, 1].
double MaxEntropyMean(double t) {
  // Near zero both terms of the closed form are about 1/t and cancel, losing the digits that
  // matter; the series 1/2 + t/12 does not.
  if (std::fabs(t) < 1e-6) return 0.5 + t / 12.0;
  // Turning the sign of t mirrors the density about 1/2, so only positive t needs the formula,
  // where exp(-t) cannot overflow.
  if (t < 0) return 1.0 - MaxEntropyMean(-t);
  return 1.0 / -std::expm1(-t) - 1.0 / t;
}

// The exponent t whose mean is m (0 < m < 1), by bisection: the mean rises with t.
double MaxEntropyExponent(double m) {
  // Means too close to 0 or 1 for this bracket end up with t near one of its limits. A mean of
  // exactly 0.5 gives a t so close to zero that the quantile and the Cdf treat the density as
  // uniform.
  double lo = -1e12, hi = 1e12;
  for (int pass = 0; pass < 200 && lo < hi; ++pass) {
    const double mid = 0.5 * (lo + hi);
    // No double is left between lo and hi, so further halving would change nothing.
    if (mid == lo || mid == hi) break;
    if (MaxEntropyMean(mid) < m)
      lo = mid;
    else
      hi = mid;
  }
  return 0.5 * (lo + hi);
}

// F^-1(u) of the density proportional to e^(t y) on [0, 1].
double MaxEntropyUnitQuantile(double t, double u) {
  // The formulas below divide by t and become 0/0 at t = 0, where the density is flat and the
  // quantile is u itself.
  if (std::fabs(t) < 1e-12) return u;
  double y;
  // Both branches solve (e^(t y) - 1) / (e^t - 1) = u. For positive t the equation is first
  // multiplied through by e^-t, because e^t would overflow for large t.
  if (t > 0)
    y = 1.0 + std::log(u + (1.0 - u) * std::exp(-t)) / t;
  else
    y = std::log1p(u * std::expm1(t)) / t;
  // Also settles u = 0 with a large t: exp(-t) underflows to 0, the logarithm is minus infinity,
  // and the clamp returns 0.
  return std::clamp(y, 0.0, 1.0);
}

double MaxEntropyUnitCdf(double t, double y) {
  if (y <= 0) return 0;
  if (y >= 1) return 1;
  if (std::fabs(t) < 1e-12) return y;
  // The same ratio as for negative t, multiplied above and below by e^-t so that a large t cannot
  // overflow.
  if (t > 0) return std::exp(t * (y - 1.0)) * -std::expm1(-t * y) / -std::expm1(-t);
  return std::expm1(t * y) / std::expm1(t);
}

}  // namespace

// There is no range check: kind must be one of the values numbered 1 to kKindCount.
const KindInfo& InfoOf(Kind kind) {
  return kKinds[static_cast<int>(kind) - 1];
}

// Finds the longest kind name that starts the text, ignoring case, and sets length to its size, or
// to 0 when none matches. Leading blanks are not skipped. For "Lognormal-N 0 1" the name
// "Lognormal" fits letter by letter but is followed by '-', so it is passed over and "Lognormal-N"
// matches with length 11.
std::optional<Kind> MatchKindName(std::string_view text, size_t& length) {
  std::optional<Kind> best;
  size_t bestLength = 0;
  for (int k = 1; k <= kKindCount; ++k) {
    const std::string_view name = kKinds[k - 1].name;
    // Only a name longer than the best so far can replace it, and the size test keeps the
    // comparison inside text.
    if (name.size() <= bestLength || text.size() < name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i)
      same = std::toupper(static_cast<unsigned char>(text[i])) ==
             std::toupper(static_cast<unsigned char>(name[i]));
    if (!same) continue;
    // A name counts only as a whole word, ended by a blank, a tab or the end of the text.
    if (text.size() > name.size() && text[name.size()] != ' ' && text[name.size()] != '\t')
      continue;
    best = static_cast<Kind>(k);
    bestLength = name.size();
  }
  length = bestLength;
  return best;
}

// Returns nothing and sets reason when a parameter is refused; on success reason is left as it
// was. The order matters: the first switch checks the parameters and sets mu_ and sigma_, which
// the bounds helper and the table of the counting kinds depend on.
std::optional<Distribution> Distribution::Make(Kind kind, const std::array<double, 4>& p,
                                               std::string& reason) {
  Distribution d;
  d.kind_ = kind;
  d.p_ = p;
  auto fail = [&](const char* why) {
    reason = why;
    return std::nullopt;
  };
  // Only the parameters the kind uses are looked at; the remaining entries of p may hold anything.
  const int count = InfoOf(kind).parameters;
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(p[i])) return fail("a parameter is not a finite number");

  // Quantile range [qL, qU] of the truncated kinds.
  auto quantiles = [&](double qL, double qU) -> bool {
    if (qL < 0 || qL > 1 || qU < 0 || qU > 1) {
      reason = "the quantiles must lie between 0 and 1";
      return false;
    }
    if (qL >= qU) {
      reason = "the lower quantile must be below the upper quantile";
      return false;
    }
    d.uLow_ = qL;
    d.uHigh_ = qU;
    // A range above the median is worked with the upper-tail probabilities,
    // which 1 - q gives exactly there.
    d.side_ = qL > 0.5 ? -1 : 1;
    // The mirror image swaps the ends, so pLow_ stays below pHigh_. Quantiles 0.9 to 0.99 give
    // side_ = -1, pLow_ = 0.01 and pHigh_ = 0.1.
    d.pLow_ = d.side_ > 0 ? qL : 1 - qU;
    d.pHigh_ = d.side_ > 0 ? qU : 1 - qL;
    return true;
  };
  // Probability range of the bounds [a, b] of the bounded kinds (in the
  // variable of the underlying normal).
  auto bounds = [&](double a, double b) -> bool {
    if (a >= b) {
      reason = "the lower bound must be below the upper bound";
      return false;
    }
    // mu_ and sigma_ must already be set here, which is why the bounded lognormal kinds call this
    // from the second switch.
    const double za = (a - d.mu_) / d.sigma_, zb = (b - d.mu_) / d.sigma_;
    d.uLow_ = Phi(za);
    d.uHigh_ = Phi(zb);
    // Each tail is worked in its own probabilities: a range above the median
    // through its mirror image below it, a range far out through logarithms.
    d.side_ = za > 0 ? -1 : 1;
    // w is the standard normal value after mirroring, with wLow the end farther out in the tail
    // when the range lies on one side of the mean: bounds at z = 2 and z = 3 become wLow = -3 and
    // wHigh = -2.
    const double wLow = d.side_ > 0 ? za : -zb, wHigh = d.side_ > 0 ? zb : -za;
    d.pLow_ = Phi(wLow);
    d.pHigh_ = Phi(wHigh);
    d.lLow_ = LogPhi(wLow);
    d.lHigh_ = LogPhi(wHigh);
    // Testing the larger of the two probabilities means logarithms are used only when the whole
    // range lies some 37 or more standard deviations out.
    d.logTail_ = d.pHigh_ < kTinyProbability;
    return true;
  };

  switch (kind) {
    case Kind::Normal:
    case Kind::TruncatedNormal:
    case Kind::BoundedNormal:
      if (p[1] <= 0) return fail("the standard deviation must be greater than 0");
      d.mu_ = p[0];
      d.sigma_ = p[1];
      if (kind == Kind::TruncatedNormal && !quantiles(p[2], p[3])) return std::nullopt;
      if (kind == Kind::BoundedNormal && !bounds(p[2], p[3])) return std::nullopt;
      break;
    case Kind::Lognormal:
    case Kind::BoundedLognormal:
    case Kind::TruncatedLognormal:
      if (p[0] <= 0) return fail("the mean must be greater than 0");
      if (p[1] <= 1) return fail("the error factor must be greater than 1");
      // The error factor is the ratio of the 95th percentile to the median, so its logarithm is
      // kZ95 standard deviations. The mean of a lognormal is exp(mu + sigma^2 / 2), which the next
      // line solves for mu. A mean of 1 and an error factor of 3 give sigma_ = 0.668 and mu_ =
      // -0.223.
      d.sigma_ = std::log(p[1]) / kZ95;
      d.mu_ = std::log(p[0]) - 0.5 * d.sigma_ * d.sigma_;
      break;
    case Kind::LognormalN:
    case Kind::BoundedLognormalN:
    case Kind::TruncatedLognormalN:
      if (p[1] <= 0) return fail("the standard deviation must be greater than 0");
      d.mu_ = p[0];
      d.sigma_ = p[1];
      break;
    case Kind::Uniform:
      if (p[0] > p[1]) return fail("the lower endpoint must not exceed the upper endpoint");
      break;
    case Kind::Loguniform:
      if (p[0] <= 0) return fail("the endpoints must be greater than 0");
      if (p[0] > p[1]) return fail("the lower endpoint must not exceed the upper endpoint");
      break;
    case Kind::Triangular:
      if (!(p[0] <= p[1] && p[1] <= p[2]))
        return fail("the bounds must satisfy lower <= apex <= upper");
      break;
    case Kind::Beta:
      if (p[0] >= p[1]) return fail("the lower bound must be below the upper bound");
      if (p[2] <= 0 || p[3] <= 0) return fail("the shape factors must be greater than 0");
      if (p[2] > kMaxBetaShape || p[3] > kMaxBetaShape)
        return fail("the shape factors must not be greater than 1000000000");
      break;
    case Kind::Poisson:
      if (p[0] <= 0) return fail("the mean frequency must be greater than 0");
      if (p[0] > kMaxWhole) return fail("the mean frequency is too large");
      break;
    case Kind::Geometric:
      if (!(p[0] > 0 && p[0] <= 1)) return fail("the probability must lie in (0, 1]");
      break;
    case Kind::Binomial:
    case Kind::NegativeBinomial:
      if (!(p[0] > 0 && p[0] <= 1)) return fail("the probability must lie in (0, 1]");
      if (!IsWhole(p[1]) || p[1] < 1)
        return fail("the number of tests must be a whole number of at least 1");
      // BuildWalk divides by 1 - p[0] to find the mode, so this value has to be refused before it
      // runs.
      if (kind == Kind::NegativeBinomial && p[0] == 1)
        return fail("with a failure probability of 1 no success ever comes");
      break;
    case Kind::Hypergeometric:
      if (!IsWhole(p[0]) || !IsWhole(p[1]) || !IsWhole(p[2]))
        return fail("the population, defective items and sample size must be whole numbers");
      if (p[0] < 1) return fail("the total population must be at least 1");
      if (p[1] < 0 || p[2] < 0)
        return fail("the defective items and the sample size must not be negative");
      if (p[1] > p[0] || p[2] > p[0])
        return fail("the defective items and the sample size must not exceed the population");
      // Must come after the checks above: the step ratios divide by terms that are positive only
      // when both counts fit in the population.
      d.BuildWalk();
      break;
    case Kind::Exponential:
      if (p[0] <= 0) return fail("the time constant must be greater than 0");
      break;
    case Kind::Weibull:
    case Kind::Pareto:
    case Kind::Gamma:
      if (p[0] <= 0 || p[1] <= 0) return fail("the shape and the scale must be greater than 0");
      break;
    case Kind::MaximumEntropy:
      if (!(p[0] < p[1] && p[1] < p[2]))
        return fail("the mean must lie strictly between the lower and the upper bound");
      // The exponent belongs to the range scaled to [0, 1]: bounds 0 and 10 with a mean of 2 ask
      // for a unit mean of 0.2.
      d.t_ = MaxEntropyExponent((p[1] - p[0]) / (p[2] - p[0]));
      break;
    case Kind::LognormalB:
    case Kind::NormalB:
      if (p[0] >= p[1]) return fail("the value at 0.001 must be below the value at 0.999");
      if (kind == Kind::LognormalB) {
        if (p[0] <= 0) return fail("the values must be greater than 0");
        // The two given values sit symmetrically about the median on the log scale, 2 * kZ999
        // standard deviations apart. The normal case below does the same without logarithms: 0 and
        // 10 give mu_ = 5 and sigma_ = 1.618.
        d.mu_ = 0.5 * (std::log(p[0]) + std::log(p[1]));
        d.sigma_ = (std::log(p[1]) - std::log(p[0])) / (2 * kZ999);
      } else {
        d.mu_ = 0.5 * (p[0] + p[1]);
        d.sigma_ = (p[1] - p[0]) / (2 * kZ999);
      }
      // Limits sampling to the stretch between the two given values, so u = 0 and u = 1 land on
      // them up to rounding.
      d.uLow_ = 0.001;
      d.uHigh_ = 0.999;
      break;
  }

  // The counting kinds' probabilities walked once; too wide a spread is searched per value.
  if (kind == Kind::Poisson || kind == Kind::Binomial || kind == Kind::NegativeBinomial)
    d.BuildWalk();

  switch (kind) {
    case Kind::TruncatedLognormal:
    case Kind::TruncatedLognormalN:
      if (!quantiles(p[2], p[3])) return std::nullopt;
      break;
    case Kind::BoundedLognormal:
    case Kind::BoundedLognormalN:
      // Has to precede the logarithms taken for the bounds two lines down.
      if (p[2] <= 0 || p[3] <= 0) return fail("the bounds must be greater than 0");
      if (p[2] >= p[3]) return fail("the lower bound must be below the upper bound");
      if (!bounds(std::log(p[2]), std::log(p[3]))) return std::nullopt;
      break;
    default:
      break;
  }
  return d;
}

// Some of the library's inner root finders raise their errors whatever the policy says (a beta
// of an extreme shape, for one): the value is then not a number, as every other failure is.
double Distribution::Quantile(double u) const {
  try {
    return QuantileOf(u);
  } catch (const std::exception&) {
    return std::numeric_limits<double>::quiet_NaN();
  }
}

double Distribution::Cdf(double x) const {
  try {
    return CdfOf(x);
  } catch (const std::exception&) {
    return std::numeric_limits<double>::quiet_NaN();
  }
}

// u is taken to lie in [0, 1] and is not checked. The kinds that use TailZ pass u itself, because
// TailZ applies the range on its own; v is for the other normal-based kinds.
double Distribution::QuantileOf(double u) const {
  const auto& p = p_;
  // Probability within the kind's range [uLow, uHigh].
  const double v = uLow_ + u * (uHigh_ - uLow_);
  switch (kind_) {
    case Kind::Normal:
    case Kind::NormalB:
      return mu_ + sigma_ * PhiInv(v);
    case Kind::TruncatedNormal:
      return mu_ + sigma_ * TailZ(u);
    case Kind::BoundedNormal:
      // Rounding could carry the result just outside the given bounds, and the clamp keeps them
      // strict. The bounded lognormals and the Loguniform need it too, since exp(log(b)) may not
      // return exactly b.
      return std::clamp(mu_ + sigma_ * TailZ(u), p[2], p[3]);
    case Kind::Lognormal:
    case Kind::LognormalN:
    case Kind::LognormalB:
      return std::exp(mu_ + sigma_ * PhiInv(v));
    case Kind::TruncatedLognormal:
    case Kind::TruncatedLognormalN:
      return std::exp(mu_ + sigma_ * TailZ(u));
    case Kind::BoundedLognormal:
    case Kind::BoundedLognormalN:
      return std::clamp(std::exp(mu_ + sigma_ * TailZ(u)), p[2], p[3]);
    case Kind::Uniform:
      return p[0] + u * (p[1] - p[0]);
    case Kind::Loguniform:
      return std::clamp(std::exp(std::log(p[0]) + u * (std::log(p[1]) - std::log(p[0]))), p[0],
                        p[1]);
    case Kind::Triangular: {
      const double a = p[0], b = p[1], c = p[2];
      // All three points coincide, and the divisions below would be 0/0.
      if (c == a) return a;
      // (b - a) / (c - a) is the probability below the apex. With 0, 2 and 10 it is 0.2: u = 0.05
      // gives sqrt(0.05 * 10 * 2) = 1 on the rising side, and u = 0.8 gives 10 - sqrt(0.2 * 10 *
      // 8) = 6 on the falling side.
      if (u < (b - a) / (c - a)) return a + std::sqrt(u * (c - a) * (b - a));
      return c - std::sqrt((1 - u) * (c - a) * (c - b));
    }
    case Kind::Beta:
      return p[0] + (p[1] - p[0]) * bm::ibeta_inv(p[2], p[3], u, Policy());
    case Kind::Exponential:
      // p[0] multiplies, so it is the mean and not a rate. log1p keeps the digits of a small u,
      // and u = 1 gives infinity.
      return -p[0] * std::log1p(-u);
    case Kind::Weibull:
      return p[1] * std::pow(-std::log1p(-u), 1.0 / p[0]);
    case Kind::Pareto:
      return p[1] * std::pow(1 - u, -1.0 / p[0]);
    case Kind::Gamma:
      // Here too the second parameter is a scale that multiplies the value, not a rate.
      return p[1] * bm::gamma_p_inv(p[0], u, Policy());
    case Kind::MaximumEntropy:
      return p[0] + (p[2] - p[0]) * MaxEntropyUnitQuantile(t_, u);
    case Kind::Poisson:
    case Kind::Geometric:
    case Kind::Binomial:
    case Kind::NegativeBinomial:
    case Kind::Hypergeometric:
      return DiscreteQuantile(u);
  }
  return std::numeric_limits<double>::quiet_NaN();
}

double Distribution::TailZ(double u) const {
  // The share of the range's probability between the end nearer the far
  // tail and the value.
  const double t = side_ > 0 ? u : 1 - u;
  double w;
  if (!logTail_) {
    w = PhiInv(pLow_ + t * (pHigh_ - pLow_));
  } else {
    // r is pLow_ / pHigh_, formed from logarithms because both may underflow. Dividing the
    // interpolated probability by pHigh_ leaves r + t * (1 - r), so adding lHigh_ to its logarithm
    // gives the logarithm wanted.
    const double r = std::exp(lLow_ - lHigh_);
    w = PhiInvLog(lHigh_ + std::log(r + t * (1 - r)));
  }
  return side_ * w;
}

// Inverse of TailZ: the share of the range's probability at or below z. The range must not be
// empty, because its width is the divisor; CdfOf checks this first.
double Distribution::TailCdf(double z) const {
  const double w = side_ * z;
  double f;
  if (!logTail_) {
    const double share = pHigh_ - pLow_;
    // On the mirrored side w falls as z rises, so the share is counted down from pHigh_.
    f = side_ > 0 ? (Phi(w) - pLow_) / share : (pHigh_ - Phi(w)) / share;
  } else {
    const double r = std::exp(lLow_ - lHigh_), lw = LogPhi(w);
    f = side_ > 0 ? (std::exp(lw - lHigh_) - r) / (1 - r) : -std::expm1(lw - lHigh_) / (1 - r);
  }
  // A z outside the range gives a share below 0 or above 1, which becomes exactly 0 or 1.
  return std::clamp(f, 0.0, 1.0);
}

// The table is empty for the Geometric, for a Binomial with probability 1, and where BuildWalk
// gave up because of the spread.
double Distribution::DiscreteQuantile(double u) const {
  if (!walkMarks_.empty()) return WalkQuantile(u);
  return SearchQuantile(u);
}

// Takes a first guess from the library or a closed form, then moves it one step at a time,
// comparing Cdf with u. Cdf does not come back here, so there is no recursion.
double Distribution::SearchQuantile(double u) const {
  const auto& p = p_;
  double k = 0;
  switch (kind_) {
    case Kind::Poisson:
      k = bm::quantile(bm::poisson_distribution<double, Policy>(p[0]), u);
      break;
    case Kind::Geometric:
      // The only possible value is 1, and log1p(-1) below would be minus infinity.
      if (p[0] == 1) return 1;
      // Solves 1 - (1 - p)^k >= u. With p = 0.5 and u = 0.9 the ratio is 3.32, so k = 4: F(3) =
      // 0.875 is too low and F(4) = 0.9375 reaches u. For u = 0 this gives 0, which the clamp
      // lifts to 1.
      k = std::ceil(std::log1p(-u) / std::log1p(-p[0]));
      break;
    case Kind::Binomial:
      if (p[0] == 1) return p[1];
      k = bm::quantile(bm::binomial_distribution<double, Policy>(p[1], p[0]), u);
      break;
    case Kind::NegativeBinomial:
      // The library expects the chance of a success, while p[0] is the chance of a failure. The
      // value is the number of failures before success number p[1].
      k = bm::quantile(bm::negative_binomial_distribution<double, Policy>(p[1], 1 - p[0]), u);
      break;
    default:
      return std::numeric_limits<double>::quiet_NaN();
  }
  // The smallest whole k with F(k) >= u, whatever rounding the library did.
  const double lo = Lower(), hi = Upper();
  if (!std::isfinite(k)) k = lo;
  k = std::clamp(std::round(k), lo, hi);
  // A probability the library cannot work out makes the value one that is not a number, never
  // a k left unchecked.
  for (int step = 0; step < 1000 && k > lo; ++step) {
    const double below = Cdf(k - 1);
    if (std::isnan(below)) return below;
    if (below < u) break;
    k -= 1;
  }
  for (int step = 0; step < 1000 && k < hi; ++step) {
    const double at = Cdf(k);
    if (std::isnan(at)) return at;
    if (at >= u) break;
    k += 1;
  }
  return k;
}

// The ratio P(k + 1) / P(k), which avoids factorials altogether. For a Poisson mean of 3, P(2) /
// P(1) = 3 / 2. The default case is the Hypergeometric with population N, K defective items and
// sample size n.
double Distribution::StepUp(std::int64_t k) const {
  const double x = static_cast<double>(k);
  switch (kind_) {
    case Kind::Poisson:
      return p_[0] / (x + 1);
    case Kind::Binomial:
      return (p_[1] - x) / (x + 1) * (p_[0] / (1 - p_[0]));
    case Kind::NegativeBinomial:
      return (x + p_[1]) / (x + 1) * p_[0];
    default: {
      const double N = p_[0], K = p_[1], n = p_[2];
      // The last factor is at least 1 for every k in range, because k never falls below n + K - N.
      return ((K - x) * (n - x)) / ((x + 1) * (N - K - n + x + 1));
    }
  }
}

// The ratio P(k - 1) / P(k), which is the reciprocal of StepUp(k - 1); a change to one formula
// must be matched in the other.
double Distribution::StepDown(std::int64_t k) const {
  const double x = static_cast<double>(k);
  switch (kind_) {
    case Kind::Poisson:
      return x / p_[0];
    case Kind::Binomial:
      return x / (p_[1] - x + 1) * ((1 - p_[0]) / p_[0]);
    case Kind::NegativeBinomial:
      return x / ((x - 1 + p_[1]) * p_[0]);
    default: {
      const double N = p_[0], K = p_[1], n = p_[2];
      return (x * (N - K - n + x)) / ((K - x + 1) * (n - x + 1));
    }
  }
}

// Builds the table of running sums by walking outwards from the mode, whose probability is taken
// as 1, so the products shrink instead of overflowing. When it returns false none of the walk
// members has been touched, and callers find walkMarks_ empty.
bool Distribution::BuildWalk() {
  // The range of values and a mode (any value near the top serves: the walk goes on until P
  // no longer counts relative to it).
  constexpr double kFar = 1e15;
  double lo = 0, hi = kFar, mode = 0;
  switch (kind_) {
    case Kind::Poisson:
      mode = std::floor(p_[0]);
      break;
    case Kind::Binomial:
      if (p_[0] == 1) return false;  // every test fails: one value, found without a walk
      hi = p_[1];
      mode = std::floor((p_[1] + 1) * p_[0]);
      break;
    case Kind::NegativeBinomial:
      mode = p_[1] > 1 ? std::floor((p_[1] - 1) * p_[0] / (1 - p_[0])) : 0;
      break;
    default: {
      const double N = p_[0], K = p_[1], n = p_[2];
      // A sample larger than the number of sound items must contain defective ones: 8 drawn from
      // 10 with 5 defective hold at least 3 and at most 5.
      lo = std::max(0.0, n + K - N);
      hi = std::min(K, n);
      mode = std::floor((n + 1) * (K + 1) / (N + 2));
      break;
    }
  }
  // Written as a negation so that NaN is refused too; the conversion to integers below needs a
  // mode of moderate size.
  if (!(mode < kFar)) return false;
  mode = std::clamp(mode, lo, hi);
  const auto first = static_cast<std::int64_t>(lo), last = static_cast<std::int64_t>(hi),
             top = static_cast<std::int64_t>(mode);
  // The walk spans some tens of standard deviations; a spread wider than the cap is not
  // walked (the Hypergeometric, which has no other quantile, always is).
  const std::size_t cap = kind_ == Kind::Hypergeometric ? std::numeric_limits<std::size_t>::max()
                                                        : std::size_t{1} << 21;
  constexpr double kNegligible = 1e-300;
  std::vector<double> down, up;
  double p = 1;
  for (std::int64_t k = top; k > first && p >= kNegligible; --k) {
    // The cap applies to each side by itself. A Poisson mean of 1e9 has a standard deviation near
    // 31,600 and needs about 1.2 million steps a side, so it still fits.
    if (down.size() >= cap) return false;
    p *= StepDown(k);
    down.push_back(p);
  }
  p = 1;
  for (std::int64_t k = top; k < last && p >= kNegligible; ++k) {
    if (up.size() >= cap) return false;
    p *= StepUp(k);
    up.push_back(p);
  }
  walkFirst_ = top - static_cast<std::int64_t>(down.size());
  walkLast_ = top + static_cast<std::int64_t>(up.size());
  // Probability of k relative to the mode. down[0] belongs to top - 1 and up[0] to top + 1, so
  // with top = 5 the value 3 is found in down[1].
  auto at = [&](std::int64_t k) {
    if (k < top) return down[static_cast<std::size_t>(top - k - 1)];
    if (k > top) return up[static_cast<std::size_t>(k - top - 1)];
    return 1.0;
  };
  // The marks, and the sums over the blocks walked the same way a quantile walks them.
  double sum = 0;
  // A mark holds the sum of everything before its block and the probability of the block's first
  // value. The rest is recomputed when needed, so the two long vectors can be dropped on return.
  for (std::int64_t k = walkFirst_; k <= walkLast_; k += kWalkBlock) {
    walkMarks_.push_back({sum, at(k)});
    WalkBlock(walkMarks_.size() - 1, sum, [](std::int64_t, double) { return false; });
  }
  // The probabilities are relative to the mode, so every sum has to be divided by this total to
  // become a cumulative probability.
  walkTotal_ = sum;
  return true;
}

// Adds the probabilities of one block to sum, value by value, until stop(k, sum) is true, and
// returns that k, or the value after the block if it never is. sum must come in as the mark's
// below, and on return it includes P(k).
template <class Stop>
std::int64_t Distribution::WalkBlock(std::size_t block, double& sum, Stop stop) const {
  const std::int64_t start = walkFirst_ + static_cast<std::int64_t>(block) * kWalkBlock;
  const std::int64_t end = std::min(start + kWalkBlock - 1, walkLast_);
  double p = walkMarks_[block].p;
  for (std::int64_t k = start; k <= end; ++k) {
    sum += p;
    if (stop(k, sum)) return k;
    p *= StepUp(k);
  }
  return end + 1;
}

double Distribution::WalkQuantile(double u) const {
  // The block holding the smallest k with F(k) >= u follows the last mark below u.
  const auto next =
      std::partition_point(walkMarks_.begin(), walkMarks_.end(),
                           [&](const WalkMark& m) { return m.below / walkTotal_ < u; });
  // For u = 0 no mark lies below u, and the maximum keeps the index at block 0. With marks at 0,
  // 0.3 and 0.8, u = 0.5 selects the block that starts at 0.3.
  const auto block =
      static_cast<std::size_t>(std::max<std::ptrdiff_t>(next - walkMarks_.begin() - 1, 0));
  double sum = walkMarks_[block].below;
  const std::int64_t k =
      WalkBlock(block, sum, [&](std::int64_t, double s) { return s / walkTotal_ >= u; });
  // The sums repeat the additions made when the table was built, so the last one divided by
  // walkTotal_ is 1 and u = 1 still finds a value. The minimum keeps the result in the table if no
  // value qualified.
  return static_cast<double>(std::min(k, walkLast_));
}

// Values outside the walked stretch count as having no probability, so the result is exactly 0
// below it and exactly 1 from its last value on.
double Distribution::WalkCdf(std::int64_t k) const {
  if (k < walkFirst_) return 0;
  if (k >= walkLast_) return 1;
  const auto block = static_cast<std::size_t>((k - walkFirst_) / kWalkBlock);
  double sum = walkMarks_[block].below;
  WalkBlock(block, sum, [&](std::int64_t i, double) { return i == k; });
  return sum / walkTotal_;
}

double Distribution::CdfOf(double x) const {
  const auto& p = p_;
  auto within = [&](double f) {
    if (uHigh_ <= uLow_) return x < Lower() ? 0.0 : 1.0;
    return std::clamp((f - uLow_) / (uHigh_ - uLow_), 0.0, 1.0);
  };
  // The truncated and bounded kinds, from the standard normal value z of x.
  auto inTail = [&](double z) {
    // Bounds that lie very close together can round to the same probability. The distribution is
    // then treated as a single step at the lower end, instead of dividing by zero in TailCdf.
    if (logTail_ ? lHigh_ <= lLow_ : pHigh_ <= pLow_) return x < Lower() ? 0.0 : 1.0;
    return TailCdf(z);
  };
  switch (kind_) {
    case Kind::TruncatedNormal:
    case Kind::BoundedNormal:
      return inTail((x - mu_) / sigma_);
    case Kind::TruncatedLognormal:
    case Kind::TruncatedLognormalN:
    case Kind::BoundedLognormal:
    case Kind::BoundedLognormalN:
      // These kinds have no probability at or below zero, where the logarithm is not finite.
      if (x <= 0) return 0;
      return inTail((std::log(x) - mu_) / sigma_);
    case Kind::Normal:
    case Kind::NormalB:
      return within(Phi((x - mu_) / sigma_));
    case Kind::Lognormal:
    case Kind::LognormalN:
    case Kind::LognormalB:
      if (x <= 0) return 0;
      return within(Phi((std::log(x) - mu_) / sigma_));
    case Kind::Uniform:
      if (p[1] == p[0]) return x < p[0] ? 0 : 1;
      return std::clamp((x - p[0]) / (p[1] - p[0]), 0.0, 1.0);
    case Kind::Loguniform:
      if (p[1] == p[0]) return x < p[0] ? 0 : 1;
      if (x <= 0) return 0;
      return std::clamp((std::log(x) - std::log(p[0])) / (std::log(p[1]) - std::log(p[0])), 0.0,
                        1.0);
    case Kind::Triangular: {
      const double a = p[0], b = p[1], c = p[2];
      // Settles the end points so that the divisions below are never by zero: past these two
      // tests, x < b implies b > a, and otherwise c > b.
      if (x <= a) return x < a ? 0 : (c == a ? 1 : 0);
      if (x >= c) return 1;
      if (x < b) return (x - a) * (x - a) / ((c - a) * (b - a));
      return 1 - (c - x) * (c - x) / ((c - a) * (c - b));
    }
    case Kind::Beta:
      // An x outside the bounds is moved to the nearer end, because the incomplete beta function
      // is defined on [0, 1] only.
      return bm::ibeta(p[2], p[3], std::clamp((x - p[0]) / (p[1] - p[0]), 0.0, 1.0), Policy());
    case Kind::Exponential:
      return x <= 0 ? 0 : -std::expm1(-x / p[0]);
    case Kind::Weibull:
      return x <= 0 ? 0 : -std::expm1(-std::pow(x / p[1], p[0]));
    case Kind::Pareto:
      return x <= p[1] ? 0 : 1 - std::pow(p[1] / x, p[0]);
    case Kind::Gamma:
      return x <= 0 ? 0 : bm::gamma_p(p[0], x / p[1], Policy());
    case Kind::MaximumEntropy:
      return MaxEntropyUnitCdf(t_, (x - p[0]) / (p[2] - p[0]));
    case Kind::Poisson:
    case Kind::Binomial:
    case Kind::NegativeBinomial:
    case Kind::Hypergeometric:
      // The end tests come first, so an infinite x is answered here and never reaches the
      // conversion to an integer. Between whole numbers the function is flat, hence the floor.
      if (x < Lower()) return 0;
      if (x >= Upper()) return 1;
      if (!walkMarks_.empty()) return WalkCdf(static_cast<std::int64_t>(std::floor(x)));
      if (kind_ == Kind::Poisson)
        return bm::cdf(bm::poisson_distribution<double, Policy>(p[0]), std::floor(x));
      if (kind_ == Kind::Binomial)
        return bm::cdf(bm::binomial_distribution<double, Policy>(p[1], p[0]), std::floor(x));
      return bm::cdf(bm::negative_binomial_distribution<double, Policy>(p[1], 1 - p[0]),
                     std::floor(x));
    case Kind::Geometric:
      if (x < 1) return 0;
      // 1 - (1 - p)^k, through logarithms so that a small p keeps its digits. With p = 1 the
      // exponent is minus infinity and the result is 1.
      return -std::expm1(std::floor(x) * std::log1p(-p[0]));
  }
  return std::numeric_limits<double>::quiet_NaN();
}

// Smallest value the distribution can take, or the limit it approaches. SearchQuantile clamps to
// it and CdfOf uses it to place the step of an empty range.
double Distribution::Lower() const {
  const auto& p = p_;
  switch (kind_) {
    case Kind::Normal:
    case Kind::NormalB:
    case Kind::TruncatedNormal:
      // A range starting at probability 0 has no finite lower end; for the lognormal kinds below,
      // the matching limit is 0.
      return uLow_ > 0 ? mu_ + sigma_ * PhiInv(uLow_) : -kInf;
    case Kind::BoundedNormal:
    case Kind::BoundedLognormal:
    case Kind::BoundedLognormalN:
      return p[2];
    case Kind::Lognormal:
    case Kind::LognormalN:
    case Kind::TruncatedLognormal:
    case Kind::TruncatedLognormalN:
    case Kind::LognormalB:
      return uLow_ > 0 ? std::exp(mu_ + sigma_ * PhiInv(uLow_)) : 0;
    case Kind::Uniform:
    case Kind::Loguniform:
    case Kind::Triangular:
    case Kind::Beta:
    case Kind::MaximumEntropy:
      return p[0];
    case Kind::Poisson:
    case Kind::Binomial:
    case Kind::NegativeBinomial:
    case Kind::Exponential:
    case Kind::Weibull:
    case Kind::Gamma:
      return 0;
    case Kind::Geometric:
      return 1;
    case Kind::Pareto:
      return p[1];
    case Kind::Hypergeometric:
      return std::max(0.0, p[2] + p[1] - p[0]);
  }
  return -kInf;
}

double Distribution::Upper() const {
  const auto& p = p_;
  switch (kind_) {
    case Kind::Normal:
    case Kind::NormalB:
    case Kind::TruncatedNormal:
      return uHigh_ < 1 ? mu_ + sigma_ * PhiInv(uHigh_) : kInf;
    case Kind::BoundedNormal:
    case Kind::BoundedLognormal:
    case Kind::BoundedLognormalN:
      return p[3];
    case Kind::Lognormal:
    case Kind::LognormalN:
    case Kind::TruncatedLognormal:
    case Kind::TruncatedLognormalN:
    case Kind::LognormalB:
      return uHigh_ < 1 ? std::exp(mu_ + sigma_ * PhiInv(uHigh_)) : kInf;
    case Kind::Uniform:
    case Kind::Loguniform:
      return p[1];
    case Kind::Triangular:
    case Kind::MaximumEntropy:
      return p[2];
    case Kind::Beta:
      return p[1];
    case Kind::Binomial:
      return p[1];
    case Kind::Hypergeometric:
      return std::min(p[1], p[2]);
    // The remaining kinds have no upper limit. Callers must accept infinity here, as the clamp in
    // SearchQuantile does.
    default:
      return kInf;
  }
}

}  // namespace orvane::lhs
