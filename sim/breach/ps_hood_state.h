// Constants of the hood inlet, computed at the first hood evaluation after a set-up request and
// kept for the evaluations that follow.
#pragma once

namespace orvane::breach {

struct HoodState {
  double D = 0;   // conduit diameter, ft (0: the conduit is too small and passes nothing)
  double A1 = 0;  // area of one conduit, ft2
  double K1 = 0, K2 = 0, K3 = 0, K4 = 0;  // weir and slug flow coefficients
  double Kb = 0;                          // miter bend loss coefficient
  double Lp = 0;                          // actual pipe length, ft
  double f = 0;                           // Darcy friction coefficient
  double Cp = 0;                          // pipe flow coefficient
  double Cs = 0;                          // slug coefficient
};

}  // namespace orvane::breach
