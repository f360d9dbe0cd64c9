// The routing time loop: the reservoir carried through the inflow hydrograph (or a drawdown) one
// time step after another, with the stress test on the embankment face, the breach start and
// erosion, and the running maxima that the results report.
#pragma once

#include <string>

#include "sim/breach/breach_state.h"
#include "sim/breach/model.h"
#include "sim/breach/route.h"
#include "sim/common/format.h"

namespace orvane::breach {

// Values kept by the loop and read by the results, the tables and the breach erosion file.
struct RunState {
  // Preparation.
  double DrawdownReferenceElevation = 0;
  double DrawdownReferenceVolume = 0;
  double RiprapAllowable = 0;  // allowable unit discharge of a riprapped face (cfs/ft)
  // Running maxima.
  double OvertopDuration = 0;
  double MaxOvertopDischarge = 0;
  double MaxUnitDischarge = 0;
  double MaxPoolElevation = sp20();
  double PeakOutflow = 0, PeakOutflowTime = 0, PeakOutflowElevation = 0, PeakOutflowStorage = 0;
  int PeakOutflowStep = 0;
  double MaxStressIntegral = 0;
  double MaxGrossStress = 0;  // largest gross stress of the stress evaluation
  double StressIntegral = 0;  // running time integral of the effective stress
  bool PeakInflowPassed = false;
  double BreachStartTime = 0;
  double FinalBreachWidth = 0;
  // The breach.
  BREACH_STATE Breach;
  bool ConvergenceFailure = false;  // the run ended inside the loop
  int LastStep = 1;

  static double sp20() { return -static_cast<double>(1.0e20f); }
};

// The step time increment used where the loop has no hydrograph increment: the nominal step,
// or 0.5 h when it is 0 or less.
double NominalStep(const Model& m);

// Number of hydrograph points as read from the control file (before trailing zero flows were
// dropped).
int HydrographPointsAsRead(const Model& m);

// Routes from step 1 (already filled by the preparation) until the end test holds or the series
// are full. The state at step 1 (E1, O1, S1, T1, I1) is taken from the series and the
// preparation. Returns false when the run ended on a convergence failure (its message written).
// stem: output stem of the breach files. unit8 and unit9 are opened when the breach starts.
bool RoutingLoop(RoutingContext& ctx, RunState& rs, double S1, const std::string& stem,
                 simc::Channel& unit8, simc::Channel& unit9);

// The listing's convergence error, with the line of its cause when the input shows one:
// hydrograph times that go backwards, crest-profile stations out of order.
void WriteConvergenceError(const Model& m, simc::Channel& out);

}  // namespace orvane::breach
