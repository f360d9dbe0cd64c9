#include "sim/common/friction_power.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace orvane::simc {
namespace {

// Values whose powers differ from std::pow in their bits (NaN matches NaN).
int Mismatches(const std::vector<double>& y) {
  std::vector<double> out(y.size());
  FrictionPowers(y.data(), out.data(), static_cast<int>(y.size()));
  int bad = 0;
  for (std::size_t k = 0; k < y.size(); ++k) {
    const double want = std::pow(y[k], kFrictionExponent);
    if (std::isnan(want)
            ? !std::isnan(out[k])
            : std::bit_cast<std::uint64_t>(want) != std::bit_cast<std::uint64_t>(out[k])) {
      ADD_FAILURE() << "y = " << y[k] << " (bits " << std::bit_cast<std::uint64_t>(y[k])
                    << "): " << out[k] << " against " << want;
      if (++bad > 5) break;
    }
  }
  return bad;
}

TEST(FrictionPowers, SameBitsAsPowOverDepthsOfEveryScale) {
  // Log-uniform over the scales the fast form covers and beyond it; the run's depths are
  // 1e-4 ft and up.
  std::mt19937_64 gen(20261215);
  std::uniform_real_distribution<double> scale(-34.0, 34.0);
  std::vector<double> y(4'000'000);
  for (double& v : y) v = std::exp2(scale(gen));
  EXPECT_EQ(Mismatches(y), 0);
}

TEST(FrictionPowers, SameBitsAtEdges) {
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> y = {1.0,    2.0,     0.5,    8.0,     0.125,  1e-4,  3.0,   1.0 / 3,
                           0.0,    -0.0,    -1.0,   -2.5,    inf,    -inf,  NAN,   4.9e-324,
                           1e-310, 0x1p-30, 0x1p31, 0x1p-31, 0x1p30, 1e300, 1e-300};
  // Powers of two and their neighbours on both sides, over the whole range of exponents.
  for (int e = -40; e <= 40; ++e) {
    const double p = std::ldexp(1.0, e);
    y.insert(y.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, inf)});
  }
  EXPECT_EQ(Mismatches(y), 0);
}

TEST(FrictionPowers, EveryLengthAndOnlyItsOwnValues) {
  // Lengths that leave one to three values past the last group of four.
  std::vector<double> out(12, -7.0);
  const std::vector<double> y = {0.3, 1.7, 2.9, 0.05, 11.0, 0.9, 6.5, 0.011, 42.0};
  for (int n = 0; n <= 9; ++n) {
    std::fill(out.begin(), out.end(), -7.0);
    FrictionPowers(y.data(), out.data(), n);
    for (int k = 0; k < n; ++k) EXPECT_EQ(out[k], std::pow(y[k], kFrictionExponent)) << n;
    for (int k = n; k < 12; ++k) EXPECT_EQ(out[k], -7.0) << "written past the end, n = " << n;
  }
}

TEST(FrictionPowerBounds, HoldTheLibraryPowerTightly) {
  // Log-uniform over the covered scales and beyond, plus the edges and every power of two with
  // its neighbours. Inside the cover the bounds are within 2^-38 of each other and the value
  // between them is within 2^-45 of the library's (the margin, 2^-40, is not hiding a poor
  // approximation); outside it both are the library's value.
  std::mt19937_64 gen(20261216);
  std::uniform_real_distribution<double> scale(-34.0, 34.0);
  std::vector<double> y(2'000'000);
  for (double& v : y) v = std::exp2(scale(gen));
  const double inf = std::numeric_limits<double>::infinity();
  y.insert(y.end(), {1e-4, 1.0, 0.0, -0.0, -1.0, inf, -inf, NAN, 4.9e-324, 1e300});
  for (int e = -40; e <= 40; ++e) {
    const double p = std::ldexp(1.0, e);
    y.insert(y.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, inf)});
  }
  int bad = 0;
  for (const double v : y) {
    const double want = std::pow(v, kFrictionExponent);
    const PowerBounds b = FrictionPowerBounds(v);
    const bool covered = v >= 0x1p-30 && v < 0x1p31;
    bool ok;
    if (!covered || std::isnan(want)) {
      ok = std::isnan(want) ? std::isnan(b.lo) && std::isnan(b.hi) : b.lo == want && b.hi == want;
    } else {
      const double middle = (b.lo + b.hi) / 2;
      ok = b.lo <= want && want <= b.hi && b.hi - b.lo < 0x1p-38 * want &&
           std::fabs(middle - want) < 0x1p-45 * want;
    }
    if (!ok && ++bad <= 5) {
      ADD_FAILURE() << "y = " << v << ": [" << b.lo << ", " << b.hi << "] against " << want;
    }
  }
  EXPECT_EQ(bad, 0);
}

}  // namespace
}  // namespace orvane::simc
