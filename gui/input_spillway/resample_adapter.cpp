/*
 * Interpolates linearly between the points (T, Q) at an even step and fills a Resampled; T is
 * expected to ascend, since the segment index only moves forward.
 */
#include "gui/input_spillway/resample_adapter.h"

#include <algorithm>
#include <cmath>

namespace orvane::inputspillway {

// TEMPORARY stand-in until the run manager's resampler lands; never to be merged.
Resampled ResampleForScreen(double step, const std::vector<double>& T,
                            const std::vector<double>& Q) {
  Resampled r;
  if (step < 0.0009) step = 0.0009;
  r.stepUsed = step;
  const std::size_t n = std::min(T.size(), Q.size());
  if (n == 0) {
    r.flows = {0.0};
    return r;
  }
  if (n == 1) {
    r.flows = {Q[0]};
    return r;
  }
  const double span = T[n - 1] - T[0];
  // Rounds the number of intervals, a half going up: span 10 at step 4 gives 3 intervals and 4
  // points, the last at 12, extrapolated along the last segment and cut at 0.
  long m = static_cast<long>(std::floor(span / step + 0.51)) + 1;
  if (m > 17000) {
    r.stepUsed = span / 16999;
    m = 17000;
  }
  r.flows.resize(static_cast<std::size_t>(m));
  std::size_t j = 0;
  for (long k = 0; k < m; ++k) {
    const double t = k * r.stepUsed + T[0];
    while (j < n - 2 && t > T[j + 1]) ++j;
    const double L = T[j + 1] - T[j];
    double q;
    if (std::fabs(t - T[j]) < 1e-6 || L < 1e-6) {
      q = Q[j];
    } else if (std::fabs(t - T[j + 1]) < 1e-6) {
      q = Q[j + 1];
    } else {
      q = Q[j] + (Q[j + 1] - Q[j]) * (t - T[j]) / L;
    }
    r.flows[static_cast<std::size_t>(k)] = q < 0 ? 0 : q;
  }
  return r;
}

}  // namespace orvane::inputspillway
