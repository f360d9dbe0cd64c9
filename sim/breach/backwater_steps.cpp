#include "sim/breach/backwater_steps.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace orvane::breach {

namespace slope_table {

Tables::Tables() {
  const long double c2 = 2.0L * kFrictionExponent;
  for (int i = 0; i < kEntries; ++i) {
    inverse[i] = 1 / (1 + (i + 0.5) / kEntries);
    inversePower[i] = static_cast<double>(std::pow(static_cast<long double>(inverse[i]), c2));
  }
  for (int e = kLowest; e <= kHighest; ++e)
    twoPower[e - kLowest] = static_cast<double>(std::exp2(-c2 * e));
  for (int r = 0; r < 2; ++r) {
    const long double ratio = r == 0 ? 13.0L / 12 : 11.0L / 12;
    for (int k = 0; k < kStepRows; ++k) {
      const long double f = std::pow(ratio, -c2 * (k + 1));
      const long double room = (k + 1) * 0x1p-48L + 0x1p-50L;
      stepLo[r][k] = static_cast<double>(f * (1 - room));
      stepHi[r][k] = static_cast<double>(f * (1 + room));
    }
  }
  long double coefficient = 1;
  for (int k = 1; k <= 5; ++k) {
    coefficient = coefficient * (-c2 - (k - 1)) / k;
    series[k - 1] = static_cast<double>(coefficient);
  }
}

const Tables kTables;

}  // namespace slope_table

#if defined(__x86_64__)
namespace {

#define ORVANE_VECTOR __attribute__((target("avx2,fma")))

ORVANE_VECTOR inline __m256d Splat(double v) {
  return _mm256_set1_pd(v);
}

// Which of four depths y the slope bounds cover (exponents kLowest to kHighest).
ORVANE_VECTOR inline __m256d Covered(__m256d y) {
  using namespace slope_table;
  const __m256i biased = _mm256_srli_epi64(_mm256_castpd_si256(y), 52);
  return _mm256_castsi256_pd(
      _mm256_and_si256(_mm256_cmpgt_epi64(biased, _mm256_set1_epi64x(1023 + kLowest - 1)),
                       _mm256_cmpgt_epi64(_mm256_set1_epi64x(1023 + kHighest + 1), biased)));
}

// y^(-2c) of four depths y (where covered). Lanes are put together in registers: a vector load
// of values just stored one by one would wait for the stores.
ORVANE_VECTOR inline __m256d InversePowers(__m256d y, const double* in) {
  using namespace slope_table;
  const Tables& t = kTables;
  double scale[4], middle[4];
  for (int k = 0; k < 4; ++k) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(in[k]);
    // The sign bit puts negative values out of range.
    const std::uint64_t e = (bits >> 52) - (1023 + kLowest);
    const std::uint64_t row = e <= static_cast<std::uint64_t>(kHighest - kLowest) ? e : -kLowest;
    const int i = static_cast<int>(bits >> (52 - kBits)) & (kEntries - 1);
    scale[k] = t.twoPower[row] * t.inversePower[i];
    middle[k] = t.inverse[i];
  }
  const __m256i yb = _mm256_castpd_si256(y);
  const __m256d m = _mm256_castsi256_pd(
      _mm256_or_si256(_mm256_and_si256(yb, _mm256_set1_epi64x(0x000FFFFFFFFFFFFF)),
                      _mm256_set1_epi64x(0x3FF0000000000000)));
  const __m256d z =
      _mm256_fmsub_pd(m, _mm256_set_pd(middle[3], middle[2], middle[1], middle[0]), Splat(1));
  const __m256d z2 = _mm256_mul_pd(z, z);
  const __m256d p = _mm256_fmadd_pd(
      z2,
      _mm256_fmadd_pd(z2, _mm256_fmadd_pd(z, Splat(t.series[4]), Splat(t.series[3])),
                      _mm256_fmadd_pd(z, Splat(t.series[2]), Splat(t.series[1]))),
      _mm256_fmadd_pd(z, Splat(t.series[0]), Splat(1)));
  return _mm256_mul_pd(_mm256_set_pd(scale[3], scale[2], scale[1], scale[0]), p);
}

// [before, v0, v1, v2]: the values of the steps before those of v, `before` the one before v0.
ORVANE_VECTOR inline __m256d ShiftIn(__m256d v, double before) {
  return _mm256_blend_pd(_mm256_permute4x64_pd(v, 0x93), Splat(before), 0b0001);
}

// One batch is one vector of four steps.
static_assert(kStepBatch == 4);

ORVANE_VECTOR void BoundStepsVector(StepBatch& b) {
  // Lanes past the count hold whatever depth[] held; their results are not used.
  const double* depths = b.depth;
  const __m256d v = Splat(b.velocityHead);
  const __m256d S = Splat(b.bedSlope);
  const __m256d scale = Splat(b.slopeScale);
  const __m256d infinity = Splat(HUGE_VAL);
  const __m256d noSign = Splat(-0.0);
  const __m256d y = _mm256_set_pd(depths[3], depths[2], depths[1], depths[0]);
  __m256d lo, hi;
  if (b.clamped != 0) {
    // Steps of a twelfth: the slope bounds follow from those before the batch.
    const int row = b.clamped > 0 ? 0 : 1;
    lo = _mm256_mul_pd(Splat(b.fromSlopeLo), _mm256_loadu_pd(slope_table::kTables.stepLo[row]));
    hi = _mm256_mul_pd(Splat(b.fromSlopeHi), _mm256_loadu_pd(slope_table::kTables.stepHi[row]));
  } else {
    const __m256d slope = _mm256_mul_pd(scale, InversePowers(y, depths));
    const __m256d room = _mm256_mul_pd(slope, Splat(slope_table::kMargin));
    lo = _mm256_sub_pd(slope, room);
    hi = _mm256_add_pd(slope, room);
  }
  const __m256d inv = _mm256_div_pd(Splat(1), _mm256_mul_pd(y, y));
  _mm256_storeu_pd(b.slopeLo, lo);
  _mm256_storeu_pd(b.slopeHi, hi);
  _mm256_storeu_pd(b.inverse, inv);
  const __m256d usable = _mm256_and_pd(
      Covered(y), _mm256_and_pd(_mm256_cmp_pd(lo, Splat(slope_table::kSmallest), _CMP_GT_OQ),
                                _mm256_cmp_pd(hi, Splat(slope_table::kLargest), _CMP_LT_OQ)));
  // The values of the depth before each of the four steps.
  const __m256d yBefore = ShiftIn(y, b.from);
  const __m256d invBefore = ShiftIn(inv, b.fromInverse);
  const __m256d loBefore = ShiftIn(lo, b.fromSlopeLo);
  const __m256d hiBefore = ShiftIn(hi, b.fromSlopeHi);
  // The numerator as the program rounds it: v (1/y0^2 - 1/y1^2) + y0 - y1.
  const __m256d num =
      _mm256_sub_pd(_mm256_add_pd(_mm256_mul_pd(v, _mm256_sub_pd(invBefore, inv)), yBefore), y);
  // A larger mean slope gives a smaller denominator; the rounded quotient is monotonic in the
  // denominator where it keeps its sign. A step is reached only after the one before it was
  // certain, so the slope bounds before it are usable.
  const __m256d meanLo = _mm256_mul_pd(_mm256_add_pd(loBefore, lo), Splat(0.5));
  const __m256d meanHi = _mm256_mul_pd(_mm256_add_pd(hiBefore, hi), Splat(0.5));
  const __m256d denLo = _mm256_sub_pd(S, meanHi);
  const __m256d denHi = _mm256_sub_pd(S, meanLo);
  const __m256d d1 = _mm256_div_pd(num, denLo);
  const __m256d d2 = _mm256_div_pd(num, denHi);
  _mm256_storeu_pd(b.dxLo, _mm256_min_pd(d1, d2));
  _mm256_storeu_pd(b.dxHi, _mm256_max_pd(d1, d2));
  const __m256d oneSign = _mm256_or_pd(_mm256_cmp_pd(denLo, _mm256_setzero_pd(), _CMP_GT_OQ),
                                       _mm256_cmp_pd(denHi, _mm256_setzero_pd(), _CMP_LT_OQ));
  const __m256d finite =
      _mm256_and_pd(_mm256_cmp_pd(_mm256_andnot_pd(noSign, d1), infinity, _CMP_LT_OQ),
                    _mm256_cmp_pd(_mm256_andnot_pd(noSign, d2), infinity, _CMP_LT_OQ));
  const int certain = _mm256_movemask_pd(_mm256_and_pd(_mm256_and_pd(usable, oneSign), finite));
  b.certain = certain & ((1 << b.count) - 1);
}

}  // namespace
#endif

namespace {
std::atomic<bool> g_boundsOff{false};
}  // namespace

bool HasStepBounds() {
#if defined(__x86_64__)
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return has && !g_boundsOff.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

void SetStepBounds(bool on) {
  g_boundsOff.store(!on, std::memory_order_relaxed);
}

void BoundSteps(StepBatch& batch) {
#if defined(__x86_64__)
  BoundStepsVector(batch);
#else
  batch.certain = 0;
#endif
}

}  // namespace orvane::breach
