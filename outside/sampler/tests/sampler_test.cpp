// Quantiles, parameter checks, strata, pairing and the input reader of the sampler.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "outside/sampler/distributions.h"
#include "outside/sampler/sampler.h"

namespace orvane::lhs {
namespace {

// Builds a distribution that the calling test needs to be valid. A refusal is reported with its
// reason through EXPECT_TRUE, which does not stop the test, so the function must still return
// something: it falls back to a standard normal, and the rest of the table goes on running in a
// test already marked as failed.
Distribution Make(Kind kind, std::array<double, 4> p) {
  std::string why;
  auto d = Distribution::Make(kind, p, why);
  EXPECT_TRUE(d.has_value()) << why;
  if (!d) return *Distribution::Make(Kind::Normal, {0, 1}, why);
  return *d;
}

// Rows give fewer parameters than the array holds when a kind needs fewer; the remaining places
// are zero. The whole-number kinds carry tolerance 0, so EXPECT_NEAR accepts nothing but the exact
// value there.
TEST(Quantiles, HandWorkedValues) {
  struct Case {
    Kind kind;
    std::array<double, 4> p;
    double u, expected, tolerance;
  };
  // The rows also fix the order of the parameters. Weibull {1, 2} has shape 1 and scale 2, giving
  // 2 ln 2 = 1.386 at the median, and Uniform {2, 6} at 0.25 gives 2 + 0.25 * 4 = 3. For the
  // truncated normal with quantiles 0.5 and 1, u = 0.5 maps to 0.5 + 0.5 * 0.5 = 0.75 of the uncut
  // law, hence 0.6745.
  const Case cases[] = {
      {Kind::Normal, {10, 2}, 0.975, 13.92, 0.005},
      {Kind::Exponential, {2}, 0.5, 1.386, 0.001},     // 2 ln 2
      {Kind::Geometric, {0.2}, 0.5, 4, 0},             // 1 - 0.8^3 = 0.488, 1 - 0.8^4 = 0.590
      {Kind::Poisson, {3.5}, 0.5, 3, 0},               // F(2) = 0.321, F(3) = 0.537
      {Kind::Hypergeometric, {50, 5, 10}, 0.5, 1, 0},  // F(0) = 0.311, F(1) = 0.742
      {Kind::MaximumEntropy, {0, 3, 10}, 0.5, 2.344, 0.001},
      {Kind::Triangular, {1, 1, 1}, 0.3, 1, 0},
      {Kind::Triangular, {0, 5, 10}, 0.125, 2.5, 1e-12},  // sqrt(0.125 * 10 * 5)
      {Kind::Triangular, {0, 5, 10}, 0.875, 7.5, 1e-12},
      {Kind::Uniform, {2, 6}, 0.25, 3, 1e-12},
      {Kind::Loguniform, {1, 100}, 0.5, 10, 1e-9},
      {Kind::LognormalN, {0, 1}, 0.5, 1, 1e-12},
      // sigma = ln 3 / 1.6449 = 0.66791, median = 10 exp(-sigma^2 / 2) = 8.0008
      {Kind::Lognormal, {10, 3}, 0.5, 8.0008, 0.0002},
      {Kind::TruncatedNormal, {0, 1, 0.5, 1}, 0.5, 0.6745, 0.0001},  // z at 0.75
      {Kind::BoundedNormal, {0, 1, 0, 10}, 0.5, 0.6745, 0.0001},     // F(0) = 0.5
      {Kind::TruncatedLognormalN, {0, 1, 0.5, 1}, 0.5, std::exp(0.67449), 0.0005},
      {Kind::BoundedLognormalN, {0, 1, 1, 1e6}, 0.5, std::exp(0.67449), 0.0005},
      {Kind::NormalB, {-5, 5}, 0.5, 0, 1e-12},
      {Kind::LognormalB, {1, 100}, 0.5, 10, 1e-9},
      {Kind::Beta, {0, 1, 2, 2}, 0.5, 0.5, 1e-9},
      {Kind::Beta, {0, 10, 1, 1}, 0.3, 3, 1e-9},
      {Kind::Binomial, {0.5, 10}, 0.5, 5, 0},          // F(4) = 0.377, F(5) = 0.623
      {Kind::Binomial, {1, 7}, 0.2, 7, 0},             // every test fails
      {Kind::NegativeBinomial, {0.5, 3}, 0.45, 2, 0},  // F(1) = 0.3125, F(2) = 0.5
      {Kind::Weibull, {1, 2}, 0.5, 1.386, 0.001},
      {Kind::Weibull, {2, 1}, 1 - std::exp(-1.0), 1, 1e-12},
      {Kind::Pareto, {2, 3}, 0.75, 6, 1e-12},  // 3 (1/4)^(-1/2)
      {Kind::Gamma, {1, 2}, 0.5, 1.386, 0.001},
      {Kind::Gamma, {2, 1}, 0.5, 1.67835, 0.00001},
      {Kind::Geometric, {1}, 0.9, 1, 0},
  };
  for (const Case& c : cases) {
    const Distribution d = Make(c.kind, c.p);
    EXPECT_NEAR(d.Quantile(c.u), c.expected, c.tolerance) << InfoOf(c.kind).name << " at " << c.u;
  }
}

// Hypergeometric quantiles against counting: F(k) = sum over j <= k of C(K, j) C(N - K, n - j)
// / C(N, n), in whole numbers (exact for N <= 60), and the smallest k with F(k) >= u.
TEST(Quantiles, HypergeometricMatchesCountingOnSmallPopulations) {
  // Multiplies before dividing, so each division is exact: after step i the value is C(a - b + i,
  // i). For C(5, 2) it goes 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10. The largest product, in the last
  // step of C(60, 30), is about 3.5e18 and still fits 64 bits; larger populations would need a
  // wider type. Impossible picks return 0, so callers may sum over k without working out its true
  // limits.
  auto choose = [](int64_t a, int64_t b) -> uint64_t {
    if (b < 0 || b > a) return 0;
    uint64_t c = 1;
    for (int64_t i = 1; i <= b; ++i) c = c * static_cast<uint64_t>(a - b + i) / i;
    return c;
  };
  struct Case {
    int64_t N, K, n;
  };
  // Besides ordinary cases these include the degenerate ones: no defective items (K = 0), nothing
  // but defective items (K = N), the whole population drawn (n = N) and an empty sample (n = 0).
  std::vector<Case> cases = {
      {1, 0, 1},    {1, 1, 1},   {7, 7, 3},    {7, 3, 7},   {9, 0, 4},   {9, 4, 0},
      {20, 15, 12}, {50, 5, 10}, {60, 30, 30}, {60, 59, 2}, {60, 2, 59}, {60, 45, 40},
  };
  for (int64_t K = 0; K <= 12; ++K)  // every case of a population of 12
    for (int64_t n = 0; n <= 12; ++n) cases.push_back({12, K, n});
  for (const Case& c : cases) {
    const Distribution d = Make(Kind::Hypergeometric, {double(c.N), double(c.K), double(c.n)});
    // As a floating value this turns the division below into a real one instead of a whole-number
    // one. C(60, 30) is about 1.18e17, past 2^53, where a double no longer holds each whole number
    // exactly.
    const long double all = choose(c.N, c.n);
    std::vector<long double> F;
    // The running sum stays in whole numbers, so no rounding builds up from term to term. At k = n
    // it equals C(N, n), which makes the last entry of F exactly 1.
    uint64_t below = 0;
    for (int64_t k = 0; k <= c.n; ++k) {
      below += choose(c.K, k) * choose(c.N - c.K, c.n - k);
      F.push_back(below / all);
      EXPECT_NEAR(d.Cdf(double(k)), double(F.back()), 1e-13)
          << c.N << " " << c.K << " " << c.n << " at " << k;
    }
    // Gives 399 probabilities from 0.63 / 399 = 0.0016 to 398.63 / 399 = 0.9991, strictly inside 0
    // and 1.
    for (int i = 1; i < 400; ++i) {
      const double u = (i - 0.37) / 399;
      // The scan needs no bound on k: u is below 1 and the last entry of F is 1. With N = 50, K =
      // 5, n = 10 and u near 0.5 it passes F(0) = 0.311 and stops at F(1) = 0.742, so k = 1.
      int64_t k = 0;
      while (F[k] < u) ++k;
      EXPECT_EQ(d.Quantile(u), double(k)) << c.N << " " << c.K << " " << c.n << " at " << u;
    }
  }
}

TEST(Quantiles, HypergeometricOfTheLargestPopulation) {
  // 60 defective items among N = 999,999,999, samples of 10: F(0) = 1 - 10 * 60 / N to
  // 1e-12, and 1 - F(1) = P(2) (to 1e-6) = C(10, 2) 60 * 59 / N^2 = 1.593e-13.
  const Distribution few = Make(Kind::Hypergeometric, {999999999, 60, 10});
  EXPECT_NEAR(few.Cdf(0), 1 - 6e-7, 1e-12);
  // The tolerance is about five steps between neighbouring doubles just below 1 (1.1e-16 each),
  // which is as fine as a difference taken from 1 can resolve.
  EXPECT_NEAR(1 - few.Cdf(1), 45 * 60 * 59 / (999999999.0 * 999999999.0), 5e-16);
  // The expected counts follow from F(0) = 1 - 6e-7 and F(1) = 1 - 1.593e-13. 1 - 1e-6 lies below
  // F(0) and gives 0, 1 - 1e-7 lies between the two and gives 1, and 1 - 1e-14 lies above F(1) and
  // gives 2.
  const std::pair<double, double> quantiles[] = {
      {1e-300, 0}, {0.5, 0}, {1 - 1e-6, 0}, {1 - 1e-7, 1}, {1 - 1e-14, 2}};
  for (const auto& [u, k] : quantiles) EXPECT_EQ(few.Quantile(u), k) << u;
  // Half the population defective, samples of 10^8: mean 5e7, standard deviation
  // sqrt(1e8 * 0.5 * 0.5 * (N - n) / (N - 1)) = 4743.4; the normal law holds near the middle.
  const Distribution many = Make(Kind::Hypergeometric, {999999999, 500000000, 100000000});
  const double mean = 1e8 * 500000000 / 999999999.0, sd = 4743.4;
  for (double z : {-3.0, -1.0, 0.0, 0.5, 2.0}) {
    // The standard normal probability of z. Written with erfc it keeps its digits in the lower
    // tail, as at z = -3, where u is 0.00135.
    const double u = 0.5 * std::erfc(-z / std::sqrt(2.0));
    const double k = many.Quantile(u);
    // Allows 1 beyond the hundredth of a standard deviation because the quantile is a whole number
    // and the normal value is not; here that makes about 48 in 5e7.
    EXPECT_NEAR(k, mean + z * sd, 0.01 * sd + 1) << z;
    // Together with the next check this pins k as the smallest whole number with F(k) >= u,
    // without leaning on the normal approximation.
    EXPECT_GE(many.Cdf(k), u);
    EXPECT_LT(many.Cdf(k - 1), u);
  }
  // The whole population drawn: every item in the sample.
  EXPECT_EQ(Make(Kind::Hypergeometric, {1e9, 1e9, 1e9}).Quantile(0.3), 1e9);
  // All 7 defective items are certain to be drawn, so F(6) = 0 and F(7) = 1, and even a tiny u
  // must give 7.
  EXPECT_EQ(Make(Kind::Hypergeometric, {1e9, 7, 1e9}).Quantile(1e-9), 7);
}

// Poisson, Binomial and Negative Binomial quantiles against their probabilities summed directly:
// the binomial and negative binomial ones counted exactly in whole numbers (probability a / 10),
// the Poisson ones term by term in extended precision; F(k) and the smallest k with F(k) >= u.
TEST(Quantiles, CountingKindsMatchDirectSumsOnSmallCases) {
  using Wide = unsigned __int128;
  // The same exact multiply-then-divide scheme as in the hypergeometric test, in 128 bits so that
  // its results can be multiplied by the powers below.
  auto choose = [](int64_t a, int64_t b) -> Wide {
    if (b < 0 || b > a) return 0;
    Wide c = 1;
    for (int64_t i = 1; i <= b; ++i) c = c * static_cast<Wide>(a - b + i) / i;
    return c;
  };
  // Whole-number power, 1 for exponent 0. The largest use is 10^(8 + 22) = 10^30, which overflows
  // 64 bits but fits the 3.4e38 of an unsigned 128-bit number.
  auto power = [](Wide b, int64_t e) {
    Wide r = 1;
    while (e-- > 0) r *= b;
    return r;
  };
  struct Case {
    Kind kind;
    std::array<double, 4> p;
    std::vector<long double> F;  // F(0), F(1), ...
  };
  std::vector<Case> cases;
  for (int a : {1, 3, 5, 9})
    for (int64_t n : {1, 2, 7, 20}) {
      // F is counted as whole numbers over 10^n. For a = 3 and n = 2 the terms are 49, 42 and 9
      // out of 100, so F is 0.49, 0.91 and 1.
      Case c{Kind::Binomial, {a / 10.0, double(n)}, {}};
      const Wide all = power(10, n);
      Wide below = 0;
      for (int64_t k = 0; k <= n; ++k) {
        below += choose(n, k) * power(a, k) * power(10 - a, n - k);
        // Both sides are converted before dividing; a whole-number division would give 0 for each
        // value below 1.
        c.F.push_back(static_cast<long double>(below) / static_cast<long double>(all));
      }
      cases.push_back(c);
    }
  for (int a : {1, 3, 5})
    for (int64_t r : {1, 3, 8}) {
      // F(k) = sum over j <= k of C(j + r - 1, j) (10 - a)^r a^j / 10^(r + j), over 10^(r + 22).
      constexpr int64_t K = 22;
      // Unlike the binomial case the counts have no upper end, so F is cut at k = 22 and its last
      // entry stays below 1. For a = 5 and r = 3 it starts 0.125, 0.3125, the second being the
      // F(1) quoted in the table of hand-worked values.
      Case c{Kind::NegativeBinomial, {a / 10.0, double(r)}, {}};
      const Wide all = power(10, r + K);
      Wide below = 0;
      for (int64_t k = 0; k <= K; ++k) {
        // The k-th term is naturally a fraction over 10^(r + k); the last factor brings it to the
        // common denominator 10^(r + 22) so that the terms can be added as whole numbers.
        below += choose(k + r - 1, k) * power(10 - a, r) * power(a, k) * power(10, K - k);
        c.F.push_back(static_cast<long double>(below) / static_cast<long double>(all));
      }
      cases.push_back(c);
    }
  for (double lambda : {0.01, 1.0, 3.5, 30.0, 700.0}) {
    Case c{Kind::Poisson, {lambda}, {}};
    // Starts at P(0) = exp(-lambda) and gets each further term from the one before as P(k + 1) =
    // P(k) * lambda / (k + 1). For lambda = 700 the start is about 1e-304, small but still
    // representable, so the recurrence does not begin from zero.
    long double p = std::exp(-static_cast<long double>(lambda)), below = 0;
    // Runs 40 standard deviations past the mean, since the variance of a Poisson law is lambda.
    // The extra 50 gives small means room: lambda = 0.01 still gets terms up to k = 54.
    for (int64_t k = 0; k <= int64_t(lambda + 40 * std::sqrt(lambda) + 50); ++k) {
      below += p;
      c.F.push_back(below);
      p = p * lambda / (k + 1);
    }
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    const Distribution d = Make(c.kind, c.p);
    const std::string name = std::string(InfoOf(c.kind).name) + " " + std::to_string(c.p[0]) + " " +
                             std::to_string(c.p[1]);
    for (size_t k = 0; k < c.F.size(); ++k)
      EXPECT_NEAR(d.Cdf(double(k)), double(c.F[k]), 1e-13) << name << " at " << k;
    std::vector<double> us{1e-300, 1e-12, 1 - 1e-12};
    for (int i = 1; i < 400; ++i) us.push_back((i - 0.37) / 399);
    for (double u : us) {
      // Also guards the scan below, which has no bound of its own and would run off the end of F.
      // With a = 5 and r = 1 the last entry is 1 - 0.5^23, about 1 - 1.2e-7, so u = 1 - 1e-12 is
      // passed over.
      if (u > c.F.back()) continue;  // beyond the counted values
      size_t k = 0;
      while (c.F[k] < u) ++k;
      // A u within rounding of an F value may fall on either side of it.
      if (std::abs(double(c.F[k]) - u) < 1e-14 ||
          (k > 0 && std::abs(double(c.F[k - 1]) - u) < 1e-14))
        continue;
      EXPECT_EQ(d.Quantile(u), double(k)) << name << " at " << u;
    }
  }
}

// Spreads of thousands of values: the quantiles follow the normal law near the middle and are
// the smallest whole numbers with F(k) >= u, where the probabilities are walked (mean 4e6, 1e9
// tests) and where the spread is too wide to walk (a failure probability of 0.9999).
TEST(Quantiles, CountingKindsOfLargeMeans) {
  // mean and sd are worked out from the textbook formulas, separately from the distribution under
  // test.
  struct Case {
    Kind kind;
    std::array<double, 4> p;
    double mean, sd, within;  // `within` standard deviations of the normal law
  };
  const Case cases[] = {
      {Kind::Poisson, {4e6}, 4e6, 2000, 0.01},
      {Kind::Poisson, {1e9}, 1e9, 31622.8, 0.01},
      {Kind::Binomial, {0.5, 1e9}, 5e8, 15811.4, 0.01},
      {Kind::NegativeBinomial, {0.5, 1e6}, 1e6, 1414.2, 0.01},
      // mean r q / (1 - q), standard deviation sqrt(r q) / (1 - q); skewness 0.063 moves the
      // quantiles by up to 0.09 standard deviations from the normal law's
      {Kind::NegativeBinomial, {0.9999, 1000}, 9999000, 316212, 0.1},
  };
  for (const Case& c : cases) {
    const Distribution d = Make(c.kind, c.p);
    for (double z : {-3.0, -1.0, 0.0, 0.5, 2.0}) {
      const double u = 0.5 * std::erfc(-z / std::sqrt(2.0));
      const double k = d.Quantile(u);
      // For the Poisson mean of 4e6 the standard deviation is 2000, so at z = 2 the quantile must
      // be 4,004,000 give or take 0.01 * 2000 + 1 = 21.
      EXPECT_NEAR(k, c.mean + z * c.sd, c.within * c.sd + 1) << InfoOf(c.kind).name << " " << z;
      // The normal law is only a rough guide at this size; this pair is the exact condition, and
      // it ties Quantile and Cdf to each other: one step lower must already fall short of u.
      EXPECT_GE(d.Cdf(k), u);
      EXPECT_LT(d.Cdf(k - 1), u);
    }
  }
}

TEST(Quantiles, MeaningOfTheParameters) {
  // Lognormal: mean m and error factor x95 / x50.
  const Distribution ln = Make(Kind::Lognormal, {10, 3});
  // The ratio is exp(1.6449 sigma), so it recovers the error factor 3 whatever the mean is.
  EXPECT_NEAR(ln.Quantile(0.95) / ln.Quantile(0.5), 3, 1e-6);
  // Normal-B and Lognormal-B: the values at 0.001 and 0.999 are the ends of the range.
  const Distribution nb = Make(Kind::NormalB, {2, 8});
  // Shows that the law is confined to its range. An uncut normal with mean 5 and standard
  // deviation 3 / 3.0902 = 0.971 would be near -1.8 at u = 1e-12, far outside [2, 8].
  EXPECT_NEAR(nb.Quantile(1e-12), 2, 1e-6);
  EXPECT_NEAR(nb.Quantile(1 - 1e-12), 8, 1e-6);
  const Distribution lb = Make(Kind::LognormalB, {1, 100});
  EXPECT_NEAR(lb.Quantile(1e-12), 1, 1e-6);
  EXPECT_NEAR(lb.Quantile(1 - 1e-12), 100, 1e-4);
  // Maximum entropy keeps its mean: integrate x by the midpoint rule over u.
  const Distribution me = Make(Kind::MaximumEntropy, {0, 3, 10});
  double sum = 0;
  const int n = 100000;
  // The mean of a law is the integral of its quantile function over u from 0 to 1. The midpoints
  // run from 0.000005 to 0.999995, so the ends themselves are not evaluated.
  for (int i = 0; i < n; ++i) sum += me.Quantile((i + 0.5) / n);
  EXPECT_NEAR(sum / n, 3, 1e-4);
  // A mean above the middle of the range needs a density that rises towards the upper end, where
  // the mean of 3 needed a falling one, so the two cases cover both signs of the exponent.
  const Distribution up = Make(Kind::MaximumEntropy, {0, 9.9, 10});
  sum = 0;
  for (int i = 0; i < n; ++i) sum += up.Quantile((i + 0.5) / n);
  EXPECT_NEAR(sum / n, 9.9, 1e-3);
}

// Ranges far out in either tail, where plain lower-tail probabilities lose
// every digit. Expected values: the standard normal value solving
// Q(x) = Q(a) - u (Q(a) - Q(b)) (or its lower-tail mirror), worked to 50
// digits by hand with an arbitrary-precision calculator.
TEST(Quantiles, FarTailsOfTruncatedRanges) {
  struct Case {
    Kind kind;
    std::array<double, 4> p;
    double u, expected;
  };
  // On [8, 10] the upper tail is about 6.2e-16, while doubles just below 1 are 1.1e-16 apart, so
  // lower-tail probabilities could tell only five or six points apart. At 40 the tail is about
  // 1e-350, and even the upper-tail probability underflows to zero. The range 1e-30 to 1e-20 has
  // logarithms from -69 to -46 and is the same problem on the other side.
  const Case cases[] = {
      {Kind::BoundedNormal, {0, 1, 8, 10}, 0.05, 8.0063134251173098},
      {Kind::BoundedNormal, {0, 1, 8, 10}, 0.5, 8.084911005898727},
      {Kind::BoundedNormal, {0, 1, 8, 10}, 0.95, 8.3609606028951908},
      {Kind::BoundedNormal, {0, 1, 40, 50}, 0.05, 40.001281511897193},
      {Kind::BoundedNormal, {0, 1, 40, 50}, 0.5, 40.017314126764651},
      {Kind::BoundedNormal, {0, 1, 40, 50}, 0.95, 40.074776778474636},
      {Kind::BoundedNormal, {0, 1, -10, -8}, 0.05, -8.3609606028951909},
      {Kind::BoundedNormal, {0, 1, -10, -8}, 0.95, -8.0063134251173098},
      // Scaled and shifted: 100 + 2 z on [116, 120] is z on [8, 10].
      {Kind::BoundedNormal, {100, 2, 116, 120}, 0.5, 100 + 2 * 8.084911005898727},
      {Kind::BoundedLognormalN, {0, 1, 1e-30, 1e-20}, 0.05, 9.3709081978304584e-21},
      {Kind::BoundedLognormalN, {0, 1, 1e-30, 1e-20}, 0.5, 9.8507060685212725e-21},
      {Kind::BoundedLognormalN, {0, 1, 1e-30, 1e-20}, 0.95, 9.9888733763405943e-21},
      {Kind::BoundedLognormalN,
       {0, 1, std::exp(8.0), std::exp(10.0)},
       0.5,
       std::exp(8.084911005898727)},
  };
  for (const Case& c : cases) {
    const Distribution d = Make(c.kind, c.p);
    const double x = d.Quantile(c.u);
    // The tolerance is relative because the expected values run from 1e-20 up to thousands; fabs
    // keeps it positive for the ranges below zero.
    EXPECT_NEAR(x, c.expected, std::fabs(c.expected) * 1e-12)
        << InfoOf(c.kind).name << " on [" << c.p[2] << ", " << c.p[3] << "] at " << c.u;
    // Cdf refers to the cut range and runs from 0 to 1 across it: at 8.0849 on [8, 10] it must
    // return 0.5, not the 1 - 3e-16 of the uncut law.
    EXPECT_NEAR(d.Cdf(x), c.u, 1e-9)
        << InfoOf(c.kind).name << " on [" << c.p[2] << ", " << c.p[3] << "] at " << c.u;
  }
  // A range above the median is the mirror image of the one below it.
  const Distribution up = Make(Kind::BoundedNormal, {0, 1, 8, 10});
  const Distribution down = Make(Kind::BoundedNormal, {0, 1, -10, -8});
  // EXPECT_DOUBLE_EQ allows four units in the last place, about 7e-15 at 8, so the two tails must
  // agree nearly to the last digit.
  for (double u : {1e-9, 0.25, 0.5, 0.75, 1 - 1e-9})
    EXPECT_DOUBLE_EQ(up.Quantile(u), -down.Quantile(1 - u)) << u;
  // Truncated by quantiles near 1: the complement of the quantile keeps its digits.
  const Distribution q = Make(Kind::TruncatedNormal, {0, 1, 1 - 1e-12, 1});
  // Q(x) = (1 - q) / 2, with q the double nearest 1 - 1e-12.
  EXPECT_NEAR(q.Quantile(0.5), 7.1305098928792724, 1e-9);
}

TEST(Sampling, FarTailRangesGetOneDistinctSampleInEachStratum) {
  // For these kinds p[2] and p[3] are the ends of the range, which the checks below rely on. In
  // the last row sigma is 0.66791 and the median 8.0008, so the lower end 1e6 lies ln(1e6 /
  // 8.0008) / 0.66791 = 17.6 standard deviations above the median.
  const std::pair<Kind, std::array<double, 4>> ranges[] = {
      {Kind::BoundedNormal, {0, 1, 8, 10}},        {Kind::BoundedNormal, {0, 1, 40, 50}},
      {Kind::BoundedNormal, {0, 1, -10, -8}},      {Kind::BoundedLognormalN, {0, 1, 1e-30, 1e-20}},
      {Kind::BoundedLognormal, {10, 3, 1e6, 1e9}},
  };
  for (const auto& [kind, p] : ranges) {
    SamplerInput in;
    in.count = 10;
    in.seed = 4711;
    in.variables.push_back({"X", Make(kind, p)});
    const std::vector<double> u = DrawProbabilities(in);
    const Distribution& d = in.variables[0].dist;
    std::set<double> values;
    std::set<int> strata;
    for (double v : u) {
      const double x = d.Quantile(v);
      EXPECT_GT(x, p[2]) << p[2];
      EXPECT_LT(x, p[3]) << p[2];
      values.insert(x);
      // Goes from the value back to its stratum: Cdf 0.73 gives stratum 7. The cap puts a Cdf that
      // rounds to 1 into the last stratum instead of an eleventh one.
      strata.insert(std::min(9, static_cast<int>(d.Cdf(x) * 10)));
    }
    // A quantile function short of digits would return the same value for several probabilities,
    // and the set would hold fewer than ten.
    EXPECT_EQ(values.size(), 10u) << "range from " << p[2];
    EXPECT_EQ(strata.size(), 10u) << "range from " << p[2];
  }
}

TEST(Quantiles, RefusedParameters) {
  struct Case {
    Kind kind;
    std::array<double, 4> p;
  };
  // Many rows sit exactly on a limit to fix which limits are excluded. An error factor of 1 would
  // mean sigma = ln 1 / 1.6449 = 0, and a lower end of 0 has no logarithm. Some neighbours are
  // valid and appear among the hand-worked values: Triangular {1, 1, 1}, Binomial {1, 7} and
  // Geometric {1}, while NegativeBinomial with probability 1 is refused.
  const Case cases[] = {
      {Kind::Normal, {0, 0}},
      {Kind::Normal, {0, -1}},
      {Kind::TruncatedNormal, {0, 1, -0.1, 0.5}},
      {Kind::TruncatedNormal, {0, 1, 0.5, 1.5}},
      {Kind::TruncatedNormal, {0, 1, 0.5, 0.5}},
      {Kind::BoundedNormal, {0, 1, 2, 1}},
      {Kind::Lognormal, {0, 3}},
      {Kind::Lognormal, {5, 1}},
      {Kind::LognormalN, {1, 0}},
      {Kind::BoundedLognormal, {5, 2, 0, 10}},
      {Kind::BoundedLognormalN, {1, 1, -1, 10}},
      {Kind::TruncatedLognormal, {5, 2, 0.9, 0.1}},
      {Kind::Loguniform, {0, 10}},
      {Kind::Uniform, {3, 2}},
      {Kind::Triangular, {1, 0.5, 2}},
      {Kind::Beta, {0, 1, 0, 1}},
      {Kind::Beta, {1, 1, 1, 1}},
      {Kind::Poisson, {0}},
      {Kind::Geometric, {0}},
      {Kind::Geometric, {1.2}},
      {Kind::Binomial, {0.5, 0}},
      {Kind::Binomial, {0.5, 2.5}},
      {Kind::Binomial, {0, 3}},
      {Kind::NegativeBinomial, {0.5, 0}},
      {Kind::NegativeBinomial, {1, 3}},
      {Kind::Hypergeometric, {50, 51, 10}},
      {Kind::Hypergeometric, {50, 5, 51}},
      {Kind::Hypergeometric, {50.5, 5, 10}},
      {Kind::Exponential, {0}},
      {Kind::Weibull, {0, 1}},
      {Kind::Pareto, {1, -1}},
      {Kind::Gamma, {-1, 1}},
      {Kind::MaximumEntropy, {0, 0, 10}},
      {Kind::MaximumEntropy, {0, 10, 10}},
      {Kind::LognormalB, {0, 10}},
      {Kind::NormalB, {5, 5}},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that each case starts with an empty reason; text left from an
    // earlier case would otherwise satisfy the second check.
    std::string why;
    EXPECT_FALSE(Distribution::Make(c.kind, c.p, why).has_value())
        << InfoOf(c.kind).name << " " << c.p[0] << " " << c.p[1] << " " << c.p[2];
    EXPECT_FALSE(why.empty());
  }
}

// One variable of every kind, with parameters that make each bounded or truncated
// kind cut its tails.
std::vector<Variable> EveryKind() {
  // The cuts remove a real share of the law: 9 to 13 on a normal with mean 10 and standard
  // deviation 2 is z from -0.5 to 1.5, which keeps about 62 percent. The position in this list
  // becomes the column number in the drawn probabilities.
  const std::pair<Kind, std::array<double, 4>> all[] = {
      {Kind::Normal, {10, 2}},
      {Kind::TruncatedNormal, {10, 2, 0.1, 0.8}},
      {Kind::BoundedNormal, {10, 2, 9, 13}},
      {Kind::Lognormal, {10, 3}},
      {Kind::LognormalN, {1, 0.5}},
      {Kind::BoundedLognormal, {10, 3, 5, 12}},
      {Kind::BoundedLognormalN, {1, 0.5, 2, 3}},
      {Kind::TruncatedLognormal, {10, 3, 0.05, 0.6}},
      {Kind::TruncatedLognormalN, {1, 0.5, 0.2, 0.9}},
      {Kind::Uniform, {0.002, 0.006}},
      {Kind::Loguniform, {1, 1000}},
      {Kind::Triangular, {1, 2, 5}},
      {Kind::Beta, {2, 4, 2, 5}},
      {Kind::Poisson, {3.5}},
      {Kind::Geometric, {0.2}},
      {Kind::Binomial, {0.3, 12}},
      {Kind::NegativeBinomial, {0.4, 3}},
      {Kind::Hypergeometric, {50, 5, 10}},
      {Kind::Exponential, {2}},
      {Kind::Weibull, {1.5, 3}},
      {Kind::Pareto, {2.5, 1}},
      {Kind::Gamma, {2, 3}},
      {Kind::MaximumEntropy, {0, 3, 10}},
      {Kind::LognormalB, {1, 100}},
      {Kind::NormalB, {2, 8}},
  };
  std::vector<Variable> vars;
  for (const auto& [kind, p] : all) vars.push_back({InfoOf(kind).name, Make(kind, p)});
  return vars;
}

TEST(Sampling, EveryContinuousKindFillsEachStratumOnceAndStaysInItsRange) {
  // With 3 or 10 samples there are fewer rows than variables, yet each column must still have one
  // value in each stratum.
  for (int64_t n : {3, 10, 100}) {
    SamplerInput in;
    in.count = n;
    in.seed = 20260;
    in.variables = EveryKind();
    const int cols = static_cast<int>(in.variables.size());
    const std::vector<double> u = DrawProbabilities(in);
    for (int j = 0; j < cols; ++j) {
      const Distribution& d = in.variables[j].dist;
      std::set<int64_t> strata;
      for (int64_t i = 0; i < n; ++i) {
        // The probabilities are stored row by row, one row per sample and one column per variable:
        // with 25 variables, sample 2 of variable 3 is at 2 * 25 + 3 = 53.
        const double x = d.Quantile(u[i * cols + j]);
        // An ASSERT rather than an EXPECT, because a value that is not a number would reach the
        // conversion to a whole number below, which is undefined for it.
        ASSERT_TRUE(std::isfinite(x));
        EXPECT_GE(x, d.Lower()) << in.variables[j].name;
        EXPECT_LE(x, d.Upper()) << in.variables[j].name;
        // The stratum check is limited to the continuous kinds. A whole-number kind gives the same
        // value for many probabilities, and its Cdf jumps across strata, so the stratum cannot be
        // recovered from the value.
        if (d.discrete()) {
          EXPECT_EQ(x, std::floor(x)) << in.variables[j].name;
        } else {
          const double f = d.Cdf(x);
          strata.insert(std::min<int64_t>(static_cast<int64_t>(f * n), n - 1));
        }
      }
      if (!d.discrete()) {
        // n samples with n different stratum numbers, each from 0 to n - 1, means one sample in
        // each stratum.
        EXPECT_EQ(static_cast<int64_t>(strata.size()), n) << in.variables[j].name;
      }
    }
  }
}

// One hundred independent draws would fill all 100 strata with probability 100! / 100^100, about
// 1e-42, so a full set would mean the draws were still stratified.
TEST(Sampling, RandomSampleLeavesSomeStratumEmpty) {
  SamplerInput in;
  in.count = 100;
  in.seed = 7;
  in.randomSample = true;
  in.variables.push_back({"X", Make(Kind::Uniform, {0, 1})});
  const std::vector<double> u = DrawProbabilities(in);
  std::set<int> strata;
  for (double v : u) strata.insert(static_cast<int>(v * 100));
  EXPECT_LT(strata.size(), 100u);
}

// Returns for each position the rank of its value, from 0. Sorting the positions of {5, 1, 3}
// gives 1, 2, 0, and the last loop inverts that into the ranks 2, 0, 1. Equal values would get
// different ranks in no fixed order, so it suits continuous values.
std::vector<double> Ranked(std::vector<double> v) {
  std::vector<size_t> idx(v.size());
  std::iota(idx.begin(), idx.end(), 0);
  std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
  std::vector<double> r(v.size());
  for (size_t k = 0; k < idx.size(); ++k) r[idx[k]] = static_cast<double>(k);
  return r;
}

// The ordinary linear correlation; applied to ranks it becomes the rank correlation. Both vectors
// must have the same length, and a column without spread would divide 0 by 0. Ranks 0, 1, 2
// against 2, 1, 0 give -2 / sqrt(2 * 2) = -1.
double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const double n = static_cast<double>(a.size());
  const double ma = std::accumulate(a.begin(), a.end(), 0.0) / n;
  const double mb = std::accumulate(b.begin(), b.end(), 0.0) / n;
  double sab = 0, saa = 0, sbb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    sab += (a[i] - ma) * (b[i] - mb);
    saa += (a[i] - ma) * (a[i] - ma);
    sbb += (b[i] - mb) * (b[i] - mb);
  }
  return sab / std::sqrt(saa * sbb);
}

// The largest rank correlation between two columns of the drawn values.
double WorstRankCorrelation(const SamplerInput& in) {
  const std::vector<double> u = DrawProbabilities(in);
  const int cols = static_cast<int>(in.variables.size());
  std::vector<std::vector<double>> ranks;
  for (int j = 0; j < cols; ++j) {
    std::vector<double> x;
    for (int64_t i = 0; i < in.count; ++i)
      x.push_back(in.variables[j].dist.Quantile(u[i * cols + j]));
    ranks.push_back(Ranked(x));
  }
  // k stays below j, so each pair is taken once and no column is compared with itself; five
  // variables make ten pairs. The absolute value makes a strong negative correlation count too.
  double worst = 0;
  for (int j = 0; j < cols; ++j)
    for (int k = 0; k < j; ++k) worst = std::max(worst, std::fabs(Correlation(ranks[j], ranks[k])));
  return worst;
}

TEST(Sampling, RestrictedPairingKeepsRankCorrelationsNearZero) {
  SamplerInput in;
  // For 200 independently paired samples a rank correlation has a standard deviation of 1 /
  // sqrt(199) = 0.071, so a limit of 0.05 on ten pairs is not met by luck on all four seeds.
  in.count = 200;
  in.variables = {{"A", Make(Kind::Normal, {0, 1})},
                  {"B", Make(Kind::Uniform, {0, 1})},
                  {"C", Make(Kind::Lognormal, {5, 2})},
                  {"D", Make(Kind::Triangular, {0, 1, 4})},
                  {"E", Make(Kind::Exponential, {3})}};
  for (uint64_t seed : {1, 2, 3, 12345}) {
    in.seed = seed;
    EXPECT_LE(WorstRankCorrelation(in), 0.05) << "seed " << seed;
  }
  // Random pairing is left as drawn: one of these seeds shows a correlation the
  // restricted pairing takes out.
  in.randomPairing = true;
  double worst = 0;
  for (uint64_t seed : {1, 2, 3, 12345}) {
    in.seed = seed;
    worst = std::max(worst, WorstRankCorrelation(in));
  }
  // Shows that the limit above has force: the same variables and seeds exceed it once the pairing
  // is left random.
  EXPECT_GT(worst, 0.05);
}

TEST(InputFile, ReadsKeywordsOptionsAndVariablesInOrder) {
  // Packs the irregularities of the format into one text: a UTF-8 byte order mark, trailing
  // blanks, mixed CRLF and LF endings, an empty line among the variables, paths containing a
  // space, and distribution names in varying case and of several words.
  const std::string text =
      "\xEF\xBB\xBFLHSTITL  Sample Generation \r\n"
      "LHSOBS  25\r\n"
      "LHSSEED  0012\r\n"
      "LHSPVAL  1\r\n"
      "LHSOPTS    RANDOM PAIRING\r\n"
      "LHSOUT   /tmp/a folder/Creek2.LSP\r\n"
      "LHSPOST  /tmp/a folder/Creek2.MSP\r\n"
      "LHSMSG   /tmp/a folder/Creek2.LMO\r\n"
      "DATASET:\r\n"
      "PK     NORMAL     5000     800\r\n"
      "IW(1)     normal-b     1     2\r\n"
      "DR(2)     Bounded Lognormal-N     -6     0.5     .001     1E-2\n"
      "\r\n"
      "GD(3)     NEGATIVE BINOMIAL     0.5     3\r\n";
  const ParsedInput r = ParseSamplerInput(text);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.input.title, "Sample Generation");
  EXPECT_EQ(r.input.count, 25);
  // The leading zeros are ignored and the number is read as decimal; read as octal, 0012 would be
  // 10.
  EXPECT_EQ(r.input.seed, 12u);
  EXPECT_FALSE(r.input.randomSample);
  EXPECT_TRUE(r.input.randomPairing);
  EXPECT_EQ(r.input.out, "/tmp/a folder/Creek2.LSP");
  EXPECT_EQ(r.input.msg, "/tmp/a folder/Creek2.LMO");
  // Must stop the test on a mismatch, since the checks below index the four variables.
  ASSERT_EQ(r.input.variables.size(), 4u);
  EXPECT_EQ(r.input.variables[0].name, "PK");
  EXPECT_EQ(r.input.variables[0].dist.kind(), Kind::Normal);
  EXPECT_EQ(r.input.variables[1].dist.kind(), Kind::NormalB);
  // "Bounded Lognormal" is itself a kind, so the reader must take the longer name, including the
  // -N, before it starts on the parameters.
  EXPECT_EQ(r.input.variables[2].dist.kind(), Kind::BoundedLognormalN);
  EXPECT_EQ(r.input.variables[3].dist.kind(), Kind::NegativeBinomial);

  // Each row holds an option line and the expected flags for random sample and random pairing, as
  // "1" or "0".
  const char* options[][3] = {{"LHSOPTS   RANDOM SAMPLE RANDOM PAIRING", "1", "1"},
                              {"LHSOPTS   RANDOM SAMPLE", "1", "0"},
                              {"LHSOPTS    RANDOM PAIRING", "0", "1"}};
  for (const auto& o : options) {
    const ParsedInput p =
        ParseSamplerInput(std::string("LHSOBS  2\nLHSSEED  1\n") + o[0] +
                          "\nLHSOUT   x.LSP\nDATASET:\nA     Uniform     0     1\n");
    ASSERT_EQ(p.error, "") << o[0];
    EXPECT_EQ(p.input.randomSample, o[1][0] == '1') << o[0];
    EXPECT_EQ(p.input.randomPairing, o[2][0] == '1') << o[0];
  }
}

TEST(InputFile, FaultsNameTheLineTheVariableAndTheReason) {
  const std::string head = "LHSOBS  3\nLHSSEED  1\nLHSOUT   x.LSP\nLHSMSG   x.LMO\nDATASET:\n";
  struct Case {
    std::string text, expected;
  };
  // Expected texts are fragments, matched anywhere in the message. "5,0" must be refused as a
  // whole rather than read as 5, and "Normalish" must not pass for Normal with something left
  // over.
  const Case cases[] = {
      {"LHSOBS  3\nLHSSEED  1\nLHSFOO  2\nLHSOUT   x.LSP\nDATASET:\nA     Uniform     0     1\n",
       "Line 3: unknown keyword \"LHSFOO\""},
      {"LHSOBS  0\nLHSSEED  1\nLHSOUT   x.LSP\nDATASET:\nA     Uniform     0     1\n",
       "Line 1: LHSOBS must be a whole number"},
      {"LHSOBS  2.5\nLHSSEED  1\nLHSOUT   x.LSP\nDATASET:\nA     Uniform     0     1\n",
       "Line 1: LHSOBS must be a whole number"},
      {"LHSOBS  3\nLHSSEED  -4\nLHSOUT   x.LSP\nDATASET:\nA     Uniform     0     1\n",
       "Line 2: LHSSEED must be a whole number"},
      {"LHSOBS  3\nLHSSEED  1\nLHSOPTS   RANDOM STUFF\nLHSOUT   x.LSP\nDATASET:\nA     Uniform  0  "
       "1\n",
       "Line 3: unknown option"},
      {head + "A     Uniform     0\n", "Line 6, variable A: Uniform takes 2 parameters, 1 given"},
      {head + "B     Poisson     1     2\n",
       "Line 6, variable B: Poisson takes 1 parameter, 2 given"},
      {head + "C     NORMAL     5,0     1\n",
       "Line 6, variable C: parameter 1 (5,0) is not a number"},
      {head + "D     NORMAL     5     0\n",
       "Line 6, variable D: NORMAL: the standard deviation must be greater than 0"},
      {head + "E     Cauchy     5     1\n", "Line 6, variable E: unknown distribution"},
      {head + "F     Normalish     5     1\n", "Line 6, variable F: unknown distribution"},
      {head + "G     Hypergeometric     50     60     10\n", "variable G: Hypergeometric: the"},
      {head + "H     Maximum Entropy     0     12     10\n",
       "variable H: Maximum Entropy: the mean"},
      {head + "I     Binomial     0.5     0\n", "variable I: Binomial: the number of tests"},
      {head + "J     Loguniform     0     3\n", "variable J: Loguniform: the endpoints"},
      {head + "K     Truncated Normal     0     1     0.5     1.5\n", "the quantiles"},
      {head, "no variable follows DATASET:"},
      {"LHSSEED  1\nLHSOUT   x.LSP\nDATASET:\nA     Uniform     0     1\n", "no LHSOBS line"},
      {"LHSOBS  3\nLHSSEED  1\nDATASET:\nA     Uniform     0     1\n", "no LHSOUT line"},
  };
  for (const Case& c : cases) {
    const ParsedInput r = ParseSamplerInput(c.text);
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error << "\n--- for:\n" << c.text;
  }
  // The output paths are known also when an earlier line is faulty.
  const ParsedInput r = ParseSamplerInput("LHSBAD\nLHSOUT   o.LSP\nLHSMSG   m.LMO\n");
  EXPECT_EQ(r.out, "o.LSP");
  EXPECT_EQ(r.msg, "m.LMO");
  EXPECT_NE(r.error.find("Line 1:"), std::string::npos);
}

TEST(SampleFile, HeadAndContinuationLinesKeepTheirColumns) {
  // The product overflows to infinity, which has no digits to print and must come out as a field
  // of asterisks. Eight values are enough for a full head line, a full continuation line and a
  // partly filled one.
  const double values[] = {800.5, -12, 0.004, 1e300 * 1e300, 5, 6, 7, 8};
  std::string out;
  AppendSample(out, 12, values, 8);
  // The head line carries the sample number, the count of values and the first three values; later
  // lines carry up to four, so 8 splits into 3, 4 and 1. Numbers are right-aligned in 24 columns,
  // the minus sign taking up a blank, and a continuation line begins one column further in.
  const std::string expected =
      "          12           8    8.00500000000000E+02   -1.20000000000000E+01"
      "    4.00000000000000E-03\r\n"
      "   **********************    5.00000000000000E+00    6.00000000000000E+00"
      "    7.00000000000000E+00\r\n"
      "     8.00000000000000E+00\r\n";
  EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace orvane::lhs
