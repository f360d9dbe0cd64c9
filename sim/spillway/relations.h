#pragma once
// Hydraulic and erodibility relations of the spillway erosion analysis:
// the three erosion phases (vegetal cover failure, concentrated-flow stress,
// stress below a headcut overfall) and the headcut advance, detachment-rate
// and critical-stress relations of the layer materials.
//
// All values are 32-bit floats per foot of width; none of the routines keeps
// state or writes anything.

#include <array>
#include <cstdint>

#include "sim/spillway/arrays.h"

namespace orvane::spillway {

struct Job;

// Settings of the alternative (MORDU) headcut relations; without them the
// built-in relations apply.
struct HeadcutRelations {
  bool ALTREL = false;
  float THRCOEF = 0.0f;
  float THREXP = 0.0f;
  float RATECOEF = 0.0f;
  float RATEB = 0.0f;
  float RATEMIN = 0.0f;
  bool SEMILOG = false;
};
HeadcutRelations relationsOf(const Job& job);

// Grain roughness of a material of representative diameter d (inches).
float grainRoughness(float d);
// Normal depth of unit discharge q on slope S with Manning's n.
float normalDepth(float n, float q, float S);
// Sequent depth of a flow of Froude number Fr at depth y.
float sequentDepth(float Fr, float y);
// Jump stress at subcritical depth yj of a flow whose velocity-depth product is P.
float jumpStress(float yj, float P);

// Outputs of the vegetal cover failure relation.
struct P1Result {
  int32_t step = 0;       // time step at which phase 1 ended (N when it never failed)
  float damage = 0.0f;    // depth of surface damage (ft)
  int32_t pctInt = 0;     // percent of the allowable stress-time integral
  int32_t pctStress = 0;  // percent of the allowable stress
};

// Phase 1: integrates the effective stress under the vegetal cover at one
// surface point over the unit discharges UNITQ(1..N) (UNITQ(0) is the time
// step in hours). stepFlag is set (never cleared) when one step used more than
// half the allowable integral; stepMax receives the largest single-step share.
P1Result P1FAIL(float CI, float Cf, int32_t code, float D, float PI, float d, float S, float Su,
                float CIu, int32_t N, const Vec0<float>& UNITQ, bool& stepFlag, float& stepMax);

// Phase 2: tractive stress of concentrated flow in the eroded channel of depth
// h below the surface.
float P2STR(float q, float h, float CIa, float CIb, float Sa, float Sb, float d, float ds);

// Phase 3: stress on the floor below a headcut of height H. E holds the surface
// elevations (M valid points), S the reach slopes, N the number of reaches.
float P3DCST(float H, int32_t p0, float Xs, float Zs, const Vec1<float>& E, int32_t N,
             const Vec1<float>& S, float Xh, float Zb, float d, float q, float yc, int32_t M);

// Headcut advance rate coefficient and threshold of erodibility index Kh.
float ADRCC(float Kh, const HeadcutRelations& r);
float ADVTH(float Kh, const HeadcutRelations& r);
// Advance distance (ft) in one step of dt hours; never negative, 0 when q*H is
// not positive.
float HDCA(float q, float H, float Kh, float dt, const HeadcutRelations& r);
// Detachment-rate coefficient from percent clay (negative: the coefficient
// given directly) and dry density.
float EROCC(float c, float density);
// The critical Shields curve: 29 particle Reynolds numbers, then 29 parameters.
void SDDT(std::array<float, 58>& shields);
// Critical tractive stress (lb/ft^2) of representative diameter d (inches).
float TAUCC(float d);

}  // namespace orvane::spillway
