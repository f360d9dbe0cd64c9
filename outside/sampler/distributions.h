// The 25 distribution kinds the sampler knows: their names in the input file,
// their parameter counts, the checks of their parameters and their quantile
// functions. The meaning of every parameter is given in README.md.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::lhs {

enum class Kind : int {
  Normal = 1,
  TruncatedNormal,
  BoundedNormal,
  Lognormal,
  LognormalN,
  BoundedLognormal,
  BoundedLognormalN,
  TruncatedLognormal,
  TruncatedLognormalN,
  Uniform,
  Loguniform,
  Triangular,
  Beta,
  Poisson,
  Geometric,
  Binomial,
  NegativeBinomial,
  Hypergeometric,
  Exponential,
  Weibull,
  Pareto,
  Gamma,
  MaximumEntropy,
  LognormalB,
  NormalB,
};

inline constexpr int kKindCount = 25;

struct KindInfo {
  const char* name;  // as the input file names it (letter case ignored when read)
  int parameters;    // how many numbers follow the name
  bool discrete;     // whole-number values
};

// Kind 1 to 25; kind 1 is "NORMAL".
const KindInfo& InfoOf(Kind kind);

// The kind whose name is the longest that `text` begins with (letter case
// ignored), followed by a blank or the end of the text; `length` receives the
// length of the name. No result when no name fits.
std::optional<Kind> MatchKindName(std::string_view text, size_t& length);

// One variable's distribution, its parameters checked and its derived
// constants computed once.
class Distribution {
 public:
  // Checks the parameters (only the kind's first InfoOf(kind).parameters are
  // read). On a fault, `reason` tells what is wrong and no result is given.
  static std::optional<Distribution> Make(Kind kind, const std::array<double, 4>& p,
                                          std::string& reason);

  Kind kind() const { return kind_; }
  bool discrete() const { return InfoOf(kind_).discrete; }

  // x = F^-1(u) for 0 < u < 1. Discrete kinds give the smallest whole number
  // x with F(x) >= u. Never throws: a value that cannot be worked out is NaN.
  double Quantile(double u) const;

  // F(x), for the checks of the samples; NaN, never an exception, like Quantile.
  double Cdf(double x) const;

  // The smallest and largest value a sample can take (infinite when unbounded).
  double Lower() const;
  double Upper() const;

 private:
  Distribution() = default;
  double QuantileOf(double u) const;
  double CdfOf(double x) const;
  double DiscreteQuantile(double u) const;
  double SearchQuantile(double u) const;
  // The standard normal value of a probability u within that range, and F of
  // a standard normal value z, worked out in the tail the range lies in.
  double TailZ(double u) const;
  double TailCdf(double z) const;
  // Poisson, Binomial, Negative Binomial and Hypergeometric: P(k + 1) / P(k) and
  // P(k - 1) / P(k); the walk over the whole numbers that carry the probability (false when
  // they are too many to walk: the kind then falls back on SearchQuantile); one block of that
  // walk from its mark, adding P(k) to `sum` for each k until `stop(k, sum)` holds (then k is
  // returned) or the block ends (then the block's last k + 1).
  double StepUp(std::int64_t k) const;
  double StepDown(std::int64_t k) const;
  bool BuildWalk();
  template <class Stop>
  std::int64_t WalkBlock(std::size_t block, double& sum, Stop stop) const;
  double WalkQuantile(double u) const;
  double WalkCdf(std::int64_t k) const;

  Kind kind_ = Kind::Normal;
  std::array<double, 4> p_{};
  // Location and scale of the underlying normal (normal and lognormal kinds).
  double mu_ = 0, sigma_ = 1;
  // The range of probabilities u is mapped into (truncated and bounded kinds).
  double uLow_ = 0, uHigh_ = 1;
  // The same range worked in one tail (truncated and bounded kinds):
  // with side_ = -1 the range lies above the median and the probabilities are
  // upper-tail ones of its ends (each end mirrored, so that pLow_ < pHigh_).
  // When even the nearer end's probability is too small to hold its digits,
  // logs of the probabilities are used (logTail_).
  bool logTail_ = false;
  int side_ = 1;
  double pLow_ = 0, pHigh_ = 1, lLow_ = 0, lHigh_ = 0;
  // Maximum entropy: the exponent over the unit interval.
  double t_ = 0;
  // Walked discrete kinds: P over walkFirst_..walkLast_ (relative to the mode's, the rest is
  // negligible) is kept at every kWalkBlock-th whole number as a mark with the sum of P below
  // it; walkTotal_ is the sum of all. The numbers within a block are walked from its mark, so
  // a quantile costs one search and at most one block, however many numbers carry the
  // probability. No marks: the kind is not walked.
  static constexpr std::int64_t kWalkBlock = 64;
  struct WalkMark {
    double below;  // sum of P below the mark
    double p;      // P at the mark
  };
  std::int64_t walkFirst_ = 0, walkLast_ = 0;
  double walkTotal_ = 1;
  std::vector<WalkMark> walkMarks_;
};

}  // namespace orvane::lhs
