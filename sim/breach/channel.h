// Normal depth of a trapezoidal open channel (bottom width B, side slopes Z horizontal to 1
// vertical) with Manning's n from the retardance curve index at the flow's own velocity and
// hydraulic radius. CMAN and DCRIT live in sim/common/hydraulics.h.
#pragma once

namespace orvane::breach {

// Normal depth (ft) of the discharge Q (cfs) on the bed slope S (ft/ft): the depth y at which
// (1.486 / n) A R^0.667 sqrt(S) = Q with n = CMAN(V R, CI, nmin), V = Q / A. First estimate from
// the unit discharge q0 (cfs/ft); at most 7 secant passes, then a bracketing search and
// bisection to the tolerance 0.0001 / scale. A zero discharge gives a depth below 0.000001 ft.
// A slope of 0 or less has no normal depth: the result is 0. When the bracketing search
// reaches its pass cap the largest depth tried is returned and *fail (when given) is set to 1.
double DNORM(double Q, double B, double Z, double scale, double S, double CI, double q0,
             double nmin, int* fail = nullptr);

}  // namespace orvane::breach
