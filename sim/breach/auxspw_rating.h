// Auxiliary spillway rating: discharge of a trapezoidal open channel laid along a surveyed
// profile, from a water-surface profile computed upstream from its control (QHEAD) and a search
// for the discharge whose upstream energy elevation matches the reservoir (WSPVRT).
//
// Profile columns are 1-based: stations X(1..M) from the reservoir end downstream, bed
// elevations Zb(1..M) and retardance curve indexes CI(1..M); segment k runs from point k to k+1.
#pragma once

#include "sim/breach/model.h"
#include "sim/common/format.h"

namespace orvane::breach {

// The failure flag's code of a failed profile iteration.
inline constexpr int kFailProfile = 1;

// Energy-grade elevation at point 1 that passes the discharge Q, with the control (critical
// depth at the first steep segment from the crest point c+1 down, or the tailwater) and the
// step method upstream. Sets fail to kFailProfile when a step iteration fails (and returns at
// once); never clears it. Writes the debug line to `debug` (when given) after a troubled
// computation.
double QHEAD(double Q, const Column& X, const Column& Zb, int N, const Column& CI, const Column& S,
             double nmin, double B, double Z, int c, double TW, int& fail,
             simc::Channel* debug = nullptr);

// Discharge q at reservoir elevation E (q is written unless a QHEAD failure sets fail). code: 0,
// +10 when the profile's crest point differs from `crest` by more than 0.001 ft, +1 when the
// reservoir is not above the control; a code above 0 means the discharge is to be taken as 0.
// Stations closer than 0.001 ft are moved (in place, they stay moved).
void WSPVRT(double nmin, Column& X, const Column& Zb, const Column& CI, int M, double B, double Z,
            double& q, double E, double crest, double TW, int& code, int& fail,
            simc::Channel* debug = nullptr);

// Discharge of auxiliary spillway k (1-based) at reservoir elevation E and tailwater TW, as the
// routing takes it: 0 at or below its crest (unless crestTest is false, as in the discharge
// rating table), its rating table when it has one, else WSPVRT with nmin 0.02 (0 when its code
// is above 0 or when the profile iteration failed; fail is then 1 and stays so).
double AuxSpillwayDischarge(Model& model, int k, double E, double TW, int& fail,
                            bool crestTest = true, simc::Channel* debug = nullptr);

// Listing of the discharge of every profile spillway from its crest up to Etop in steps of
// model.AuxRatingIncrement, with the base of dam as tailwater.
void AUXSPWCOMPUTE(Model& model, simc::Channel& out, double Etop);

}  // namespace orvane::breach
