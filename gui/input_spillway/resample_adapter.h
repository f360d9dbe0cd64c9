// The run manager's hydrograph resampling as the hydrograph screen uses it.
#pragma once

#include <vector>

namespace orvane::inputspillway {

struct Resampled {
  double stepUsed = 0;        // the step of the resampled points
  std::vector<double> flows;  // discharges at T[0], T[0] + stepUsed, ...
};

// Resamples the points (T, Q) at an even step. No point gives one point of
// discharge 0 and a single point gives that point, each at the step asked for
// (raised to the resampler's smallest step).
Resampled ResampleForScreen(double step, const std::vector<double>& T,
                            const std::vector<double>& Q);

}  // namespace orvane::inputspillway
