#include "sim/common/friction_power.h"

#include <bit>
#include <cmath>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace orvane::simc {

#if defined(__x86_64__)
namespace {

// y^c with c = 5/3 + delta is worked out as y^2 * y^(-1/3) * y^delta:
// - y = 2^(3q + r) m, m in [1, 2), r in {0, 1, 2}, so y^(-1/3) = 2^-q (2^r m)^(-1/3); a table of
//   (2^r m)^(-1/3) by the first 8 bits of m, one Newton step, and the series of (1 - rho)^(-1/3)
//   in the remaining residual rho (worked out in double-double) give it to about 2^-75;
// - y^delta = exp(u), u = delta ln y, |u| < 1e-5: ln y needs only about 2^-40, from a table of
//   logarithms by the same 8 bits and a short series;
// - the product is formed in double-double and rounded once.
// The C library's pow is within 0.509 ulp of the exact power plus the error of its logarithm,
// which for |c ln y| below 36 (y from 2^-30 to 2^31) adds less than 0.0015 ulp. Where the exact
// power lies within kMargin ulp of the rounded value, every other double is more than 0.511 ulp
// away, so that value is what the library returns; elsewhere std::pow decides (about 2% of
// values).
constexpr int kMantissaBits = 8;
constexpr int kEntries = 1 << kMantissaBits;
constexpr double kMargin = 0.489;
// Exponents handled in vector form (biased): y from 2^-30 to below 2^31.
constexpr std::int64_t kLowestExponent = 1023 - 30;
constexpr std::int64_t kHighestExponent = 1023 + 30;

struct alignas(16) LogEntry {
  double inverse;  // 1 / the middle of the mantissa interval
  double log;      // -ln(inverse)
};

struct Tables {
  double inverseCubeRoot[3 * kEntries];
  LogEntry logs[kEntries];
  double delta;  // kFrictionExponent - 5/3

  Tables() {
    for (int r = 0; r < 3; ++r) {
      for (int i = 0; i < kEntries; ++i) {
        const double middle = (1 + (i + 0.5) / kEntries) * (1 << r);
        inverseCubeRoot[r * kEntries + i] = 1 / std::cbrt(middle);
      }
    }
    for (int i = 0; i < kEntries; ++i) {
      logs[i].inverse = 1 / (1 + (i + 0.5) / kEntries);
      logs[i].log = -std::log(logs[i].inverse);
    }
    // 3c - 5 is exact: c has 24 significant bits.
    delta = (3 * kFrictionExponent - 5) / 3;
  }
};

const Tables& TablesOnce() {
  static const Tables tables;
  return tables;
}

#define ORVANE_VECTOR __attribute__((target("avx2,fma")))

ORVANE_VECTOR inline __m256d Splat(double v) {
  return _mm256_set1_pd(v);
}

ORVANE_VECTOR inline __m256i SplatInt(std::int64_t v) {
  return _mm256_set1_epi64x(v);
}

// Powers of four depths into out; bit k of the result is set where lane k is certain.
ORVANE_VECTOR int FourPowers(const Tables& t, const double* in, double* out) {
  // Table entries by lane, with scalar loads (vector gathers are slow on many processors).
  std::uint64_t bits[4];
  const double* cube[4];
  const LogEntry* log[4];
  for (int k = 0; k < 4; ++k) {
    bits[k] = std::bit_cast<std::uint64_t>(in[k]);
    const unsigned biased = static_cast<unsigned>(bits[k] >> 52) & 0x7FF;
    const unsigned r = (biased + 3) % 3;  // the exponent biased - 1023 is 3q + r
    const unsigned i = static_cast<unsigned>(bits[k] >> (52 - kMantissaBits)) & (kEntries - 1);
    cube[k] = &t.inverseCubeRoot[r * kEntries + i];
    log[k] = &t.logs[i];
  }
  const __m256d y = _mm256_loadu_pd(in);
  const __m256i yb = _mm256_castpd_si256(y);
  const __m256i biased = _mm256_srli_epi64(yb, 52);  // the sign bit puts negatives out of range
  const __m256i inRange =
      _mm256_and_si256(_mm256_cmpgt_epi64(biased, SplatInt(kLowestExponent - 1)),
                       _mm256_cmpgt_epi64(SplatInt(kHighestExponent + 1), biased));
  const __m256d m = _mm256_castsi256_pd(_mm256_or_si256(
      _mm256_and_si256(yb, SplatInt(0x000FFFFFFFFFFFFF)), SplatInt(0x3FF0000000000000)));
  // q + 342 = (biased + 3) / 3, by a multiplication exact for these small values.
  const __m256i n = _mm256_add_epi64(biased, SplatInt(3));
  const __m256i third = _mm256_srli_epi64(_mm256_mul_epu32(n, SplatInt(21846)), 16);
  const __m256i r = _mm256_sub_epi64(n, _mm256_add_epi64(third, _mm256_add_epi64(third, third)));
  const __m256d twoToR =
      _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_add_epi64(r, SplatInt(1023)), 52));
  const __m256d twoToMinusQ =
      _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_sub_epi64(SplatInt(1023 + 342), third), 52));
  const __m256d xr = _mm256_mul_pd(m, twoToR);

  // (2^r m)^(-1/3): table, one Newton step, then the residual rho = 1 - xr r1^3 in
  // double-double and (1 - rho)^(-1/3) = 1 + rho/3 + 2 rho^2/9 + 14 rho^3/81.
  const __m256d r0 = _mm256_set_pd(*cube[3], *cube[2], *cube[1], *cube[0]);
  const __m256d r0cubed = _mm256_mul_pd(_mm256_mul_pd(r0, r0), r0);
  const __m256d r1 = _mm256_fmadd_pd(_mm256_mul_pd(r0, Splat(1.0 / 3)),
                                     _mm256_fnmadd_pd(xr, r0cubed, Splat(1)), r0);
  const __m256d sqHi = _mm256_mul_pd(r1, r1);
  const __m256d sqLo = _mm256_fmsub_pd(r1, r1, sqHi);
  const __m256d cubeHi = _mm256_mul_pd(r1, sqHi);
  const __m256d cubeLo = _mm256_fmadd_pd(r1, sqLo, _mm256_fmsub_pd(r1, sqHi, cubeHi));
  const __m256d prodHi = _mm256_mul_pd(xr, cubeHi);
  const __m256d prodLo = _mm256_fmadd_pd(xr, cubeLo, _mm256_fmsub_pd(xr, cubeHi, prodHi));
  const __m256d rho = _mm256_sub_pd(_mm256_sub_pd(Splat(1), prodHi), prodLo);
  const __m256d tau = _mm256_mul_pd(
      rho,
      _mm256_fmadd_pd(rho, _mm256_fmadd_pd(rho, Splat(14.0 / 81), Splat(2.0 / 9)), Splat(1.0 / 3)));

  // ln y = (biased - 1023) ln 2 + ln(middle) + ln(1 + z), z = m / middle - 1, |z| < 2^-8.
  const __m128d l0 = _mm_load_pd(&log[0]->inverse), l1 = _mm_load_pd(&log[1]->inverse);
  const __m128d l2 = _mm_load_pd(&log[2]->inverse), l3 = _mm_load_pd(&log[3]->inverse);
  const __m256d even = _mm256_set_m128d(l2, l0), odd = _mm256_set_m128d(l3, l1);
  const __m256d inverse = _mm256_unpacklo_pd(even, odd);
  const __m256d middleLog = _mm256_unpackhi_pd(even, odd);
  const __m256d z = _mm256_fmsub_pd(m, inverse, Splat(1));
  __m256d series = _mm256_fmadd_pd(z, Splat(0.2), Splat(-0.25));
  series = _mm256_fmadd_pd(z, series, Splat(1.0 / 3));
  series = _mm256_fmadd_pd(z, series, Splat(-0.5));
  series = _mm256_fmadd_pd(z, series, Splat(1));
  const __m256d exponent =
      _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(biased, SplatInt(0x4330000000000000))),
                    Splat(0x1p52 + 1023));
  const __m256d lny =
      _mm256_fmadd_pd(exponent, Splat(0.6931471805599453), _mm256_fmadd_pd(z, series, middleLog));
  // y^delta - 1 = u + u^2/2 + u^3/6.
  const __m256d u = _mm256_mul_pd(Splat(t.delta), lny);
  const __m256d w = _mm256_mul_pd(
      u, _mm256_fmadd_pd(u, _mm256_fmadd_pd(u, Splat(1.0 / 6), Splat(0.5)), Splat(1)));
  const __m256d small = _mm256_add_pd(_mm256_add_pd(tau, w), _mm256_mul_pd(tau, w));

  // y^2 r1 2^-q in double-double, times (1 + small), rounded once.
  const __m256d y2Hi = _mm256_mul_pd(y, y);
  const __m256d y2Lo = _mm256_fmsub_pd(y, y, y2Hi);
  const __m256d pHi0 = _mm256_mul_pd(y2Hi, r1);
  const __m256d pLo0 = _mm256_fmadd_pd(y2Lo, r1, _mm256_fmsub_pd(y2Hi, r1, pHi0));
  const __m256d pHi = _mm256_mul_pd(pHi0, twoToMinusQ);
  const __m256d pLo = _mm256_mul_pd(pLo0, twoToMinusQ);
  const __m256d tail = _mm256_fmadd_pd(pHi, small, pLo);
  const __m256d result = _mm256_add_pd(pHi, tail);
  const __m256d rest = _mm256_add_pd(_mm256_sub_pd(pHi, result), tail);

  // Certain where |rest| < kMargin ulp, except below a power of two (the midpoint there is a
  // quarter ulp away).
  const __m256i rb = _mm256_castpd_si256(result);
  const __m256d ulp = _mm256_mul_pd(
      _mm256_castsi256_pd(_mm256_and_si256(rb, SplatInt(0x7FF0000000000000))), Splat(0x1p-52));
  const __m256d size = _mm256_andnot_pd(Splat(-0.0), rest);
  __m256d certain = _mm256_cmp_pd(size, _mm256_mul_pd(Splat(kMargin), ulp), _CMP_LT_OQ);
  const __m256i powerOfTwo = _mm256_cmpeq_epi64(_mm256_and_si256(rb, SplatInt(0x000FFFFFFFFFFFFF)),
                                                _mm256_setzero_si256());
  const __m256d below = _mm256_cmp_pd(rest, _mm256_setzero_pd(), _CMP_LT_OQ);
  certain = _mm256_andnot_pd(_mm256_and_pd(_mm256_castsi256_pd(powerOfTwo), below), certain);
  certain = _mm256_and_pd(certain, _mm256_castsi256_pd(inRange));
  _mm256_storeu_pd(out, result);
  return _mm256_movemask_pd(certain);
}

ORVANE_VECTOR void VectorPowers(const double* y, double* out, int n) {
  const Tables& t = TablesOnce();
  for (int i = 0; i < n; i += 4) {
    const int lanes = n - i < 4 ? n - i : 4;
    int certain;
    if (lanes == 4) {
      certain = FourPowers(t, y + i, out + i);
    } else {
      double in[4] = {1, 1, 1, 1}, result[4];
      for (int k = 0; k < lanes; ++k) in[k] = y[i + k];
      certain = FourPowers(t, in, result);
      for (int k = 0; k < lanes; ++k) out[i + k] = result[k];
    }
    for (int k = 0; k < lanes; ++k) {
      if (!(certain >> k & 1)) out[i + k] = std::pow(y[i + k], kFrictionExponent);
    }
  }
}

bool HasVectorUnits() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return has;
}

}  // namespace
#endif

namespace {

// y = 2^e m, m in [1, 2): y^c = 2^(ce) * a^(-c) * (m a)^c, where a = 1 / the middle of m's
// interval among kBoundEntries and |m a - 1| < 2^-9, so (m a)^c is a short binomial series.
// Tables (from long double), the series and the products stay within about 1e-14 of the exact
// power; the library's pow within 0.51 ulp of it. kBoundMargin leaves ample room for both.
constexpr int kBoundBits = 8;
constexpr int kBoundEntries = 1 << kBoundBits;
constexpr int kBoundLowest = -30;  // exponents e covered
constexpr int kBoundHighest = 30;
constexpr double kBoundMargin = 0x1p-40;

struct BoundTables {
  double inverse[kBoundEntries];
  double inversePower[kBoundEntries];  // inverse^(-c)
  double twoPower[kBoundHighest - kBoundLowest + 1];
  double series[5];  // binomial coefficients of c, from the first

  BoundTables() {
    const long double c = kFrictionExponent;
    for (int i = 0; i < kBoundEntries; ++i) {
      inverse[i] = 1 / (1 + (i + 0.5) / kBoundEntries);
      inversePower[i] = static_cast<double>(std::pow(static_cast<long double>(inverse[i]), -c));
    }
    for (int e = kBoundLowest; e <= kBoundHighest; ++e)
      twoPower[e - kBoundLowest] = static_cast<double>(std::exp2(c * e));
    long double coefficient = 1;
    for (int k = 1; k <= 5; ++k) {
      coefficient = coefficient * (c - (k - 1)) / k;
      series[k - 1] = static_cast<double>(coefficient);
    }
  }
};

const BoundTables kBoundTables;

}  // namespace

PowerBounds FrictionPowerBounds(double y) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(y);
  // The biased exponent; the sign bit puts negative values out of range.
  const std::uint64_t index = (bits >> 52) - (1023 + kBoundLowest);
  if (index > static_cast<std::uint64_t>(kBoundHighest - kBoundLowest)) {
    const double p = std::pow(y, kFrictionExponent);
    return {p, p};
  }
  const BoundTables& t = kBoundTables;
  const double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFF) | 0x3FF0000000000000);
  const int i = static_cast<int>(bits >> (52 - kBoundBits)) & (kBoundEntries - 1);
  const double z = m * t.inverse[i] - 1;
  // 1 + c z + ... + c(c-1)..(c-4)/5! z^5, in two halves.
  const double z2 = z * z;
  const double low = 1 + z * (t.series[0] + z * t.series[1]);
  const double high = t.series[2] + z * (t.series[3] + z * t.series[4]);
  const double p = t.twoPower[index] * t.inversePower[i] * (low + z2 * z * high);
  const double d = p * kBoundMargin;
  return {p - d, p + d};
}

void FrictionPowers(const double* y, double* out, int n) {
#if defined(__x86_64__)
  if (HasVectorUnits()) {
    VectorPowers(y, out, n);
    return;
  }
#endif
  for (int k = 0; k < n; ++k) out[k] = std::pow(y[k], kFrictionExponent);
}

}  // namespace orvane::simc
