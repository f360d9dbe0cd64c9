// Unit discharge through the breach at a trial reservoir elevation.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "sim/breach/breach_state.h"

namespace orvane::breach {

// Unit discharge (cfs/ft) of broad-crested weir flow with backwater over a section of points
// X, Z with segment roughness values R (one per segment), at reservoir E and tailwater T. The
// section may be modified (points spread apart); it is a scratch copy.
using SectionWeirFlow = std::function<double(std::vector<double>& X, std::vector<double>& Z,
                                             std::vector<double>& R, double E, double T)>;

// How the breach flow is found before the headcut reaches the upstream crest edge.
struct BreachFlowMethod {
  int OvertoppingMethod = 1;  // 1 COEFF, 2 SIMPLE, 3 DETAILED
  std::span<const double> R;  // roughness of section segment j at R[j - 1], j = 1..m-1
  SectionWeirFlow QBWC;       // needed by methods 2 and 3
};

// Breach unit discharge at reservoir E and tailwater T with the headcut at station Xh and its
// base at Zb; never below qmax, the largest unit discharge over the crest. zctl receives the
// hydraulic control elevation.
double QBREACH(double E, double Xh, double Zb, double T, const BreachSection& sec, int ju, int jd,
               double qmax, double& zctl, const BreachFlowMethod& method);

}  // namespace orvane::breach
