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
  // x with F(x) >= u.
  double Quantile(double u) const;

  // F(x), for the checks of the samples.
  double Cdf(double x) const;

  // The smallest and largest value a sample can take (infinite when unbounded).
  double Lower() const;
  double Upper() const;

 private:
  Distribution() = default;
  double DiscreteQuantile(double u) const;
  double SearchQuantile(double u) const;
  // The standard normal value of a probability u within that range, and F of
  // a standard normal value z, worked out in the tail the range lies in.
  double TailZ(double u) const;
  double TailCdf(double z) const;
  // Hypergeometric: P(k + 1) / P(k); the walk over the whole numbers that carry the
  // probability; one block of that walk from its mark, adding P(k) to `sum` for each k until
  // `stop(k, sum)` holds (then k is returned) or the block ends (then the block's last k + 1).
  double HyperStep(std::int64_t k) const;
  void BuildHyper();
  template <class Stop>
  std::int64_t WalkHyperBlock(std::size_t block, double& sum, Stop stop) const;
  double HyperQuantile(double u) const;
  double HyperCdf(std::int64_t k) const;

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
  // Discrete kinds: F(first + i) for the whole numbers that carry the
  // probability (empty when they are too many); quantiles are looked up here.
  double first_ = 0;
  std::vector<double> table_;
  // Hypergeometric: P over hyperFirst_..hyperLast_ (relative to the mode's, the rest is
  // negligible) is kept at every kHyperBlock-th whole number as a mark with the sum of P below
  // it; hyperTotal_ is the sum of all. The numbers within a block are walked from its mark, so
  // a quantile costs one search and at most one block, whatever the population.
  static constexpr std::int64_t kHyperBlock = 64;
  struct HyperMark {
    double below;  // sum of P below the mark
    double p;      // P at the mark
  };
  std::int64_t hyperFirst_ = 0, hyperLast_ = 0;
  double hyperTotal_ = 1;
  std::vector<HyperMark> hyperMarks_;
};

}  // namespace orvane::lhs
