// Reservoir routing: one time step of level-pool routing (ROUTE), the outflow of every spillway,
// the crest and the breach at a trial elevation against an iterated tailwater (TOTALSPWFLOW),
// the elevation search of the outflow damping (ELEVGET), and the breach progression file.
#pragma once

#include <string>
#include <vector>

#include "sim/breach/breach_state.h"
#include "sim/breach/model.h"
#include "sim/common/format.h"

namespace orvane::breach {

// Outflow components of one evaluation at a trial elevation (cfs, cfs/ft).
struct Outflows {
  double QPS = 0;
  double QA[4] = {0, 0, 0, 0};  // auxiliary spillways 1..3 (element 0 unused)
  double QAT = 0;               // sum of the auxiliary discharges
  double QOT = 0;               // flow over the crest
  double qOT = 0;               // largest unit discharge along the crest
  double qB = 0;                // unit discharge through the breach
  double QBX = 0;               // discharge the breach adds to the crest flow
  double O = 0;                 // total outflow
};

// What an evaluation of the outflows leaves in the model besides the outflows: the tailwater it
// settled on and whether the outflow went beyond the tailwater table. Kept apart so that several
// evaluations can run at once and the routing takes them over in its own order.
struct TailwaterOutcome {
  double tailwater = 0;
  bool tableExceeded = false;
};

// An evaluation of the outflows at elevation E made ahead of the pass that asks for it: the
// outflows, the failure flag it raised on its own and its tailwater outcome.
struct PlannedEvaluation {
  double E = 0;
  Outflows f;
  int fail = 0;
  TailwaterOutcome outcome;
};

// What the routing works on besides the model: the listing (hood messages), the breach
// progression file (unit 8), the breach (once started) and the hydraulic control elevation that
// the breach evaluations of the current step write.
struct RoutingContext {
  Model& model;
  simc::Channel& listing;
  simc::Channel* progression = nullptr;
  BREACH_STATE* breach = nullptr;
  double* controlElevation = nullptr;   // set by every breach discharge evaluation
  std::vector<double> breachRoughness;  // filled when the breach starts
  // How the storage balance of the last routing step changed with the end elevation, between its
  // first and last passes (0 before one is known); it steers the evaluations made ahead.
  double balanceSlope = 0;
  // Evaluations made ahead for the passes of the current routing step and of its damping (none
  // outside ROUTE), on as many lanes as planLanes allows (0 or 1: none are made ahead); a pass
  // whose elevation has the same bits takes one over instead of evaluating.
  PlannedEvaluation* planned = nullptr;
  int plannedCount = 0;
  int planLanes = 0;
};

// Pass caps of the iterations. Each bisection halves a finite interval, so the caps are far
// above any pass count a sound deck needs; reaching one means the values are not finite.
inline constexpr int kBisectionPassCap = 200;
inline constexpr int kTailwaterPassCap = 200;

// Failure codes in the step's failure flag (any value above 0 ends the run with the
// convergence message): kFailProfile (auxspw_rating.h) the auxiliary-spillway profile iteration
// failed, 2 an iteration of the routing reached its pass cap or an outflow came out not finite.
inline constexpr int kFailIteration = 2;

// Evaluates every outflow at elevation E against an iterated tailwater; sets LastTailwater and
// LastTailwaterBeyondTable (the caller that lists the result sets TailwaterTableExceeded from it).
// fail is the profile failure flag (set, never cleared). May throw HoodDataFatal at the first hood
// evaluation.
void TOTALSPWFLOW(RoutingContext& ctx, double E, Outflows& f, int& fail);

// Narrows [Ea, Eb] (exchanged when Ea > Eb) to the elevation at which the total outflow equals
// Qt. Returns the upper end of the final interval in Eb, the total outflow of the last midpoint
// in Qt and its storage in S; f holds the components of the last evaluation except QAT. fail is
// ELEVGET's own flag.
void ELEVGET(RoutingContext& ctx, double& Ea, double& Eb, double& Qt, double& S, Outflows& f,
             int& fail);

// One routing step.
struct RouteStep {
  // In: start of the step, inflow at its end, times.
  double E1 = 0, I1 = 0, I2 = 0, O1 = 0, S1 = 0, T1 = 0, T2 = 0;
  // Out: end of the step.
  double E2 = 0, O2 = 0, S2 = 0;
  Outflows flow;
  double QD = 0;  // embankment discharge: QOT, or QOT + QBX once the breach runs
  double qD = 0;  // embankment unit discharge: qOT, or qB once the breach runs
  double TW = 0;
};

// Solves the step by bisection on the elevation, damps an outflow that contradicts the pool's
// movement, and appends one breach progression row while the breach runs. fail receives the
// profile failure flag (and, unlike the bare algorithm, a failure during damping and a pass cap).
void ROUTE(RoutingContext& ctx, RouteStep& s, int& fail);

// The breach progression file's heading (four lines) and one row.
void WriteProgressionHeading(simc::Channel& out);
void WriteProgressionRow(simc::Channel& out, int timeDecimals, double T2, double E2, double Xh,
                         double Zb, bool stable, double TW);

// Upper bound of the elevation bracket when the storage estimate S lies above the last volume
// of the expanded table: extrapolated on the last two rows, or, when they hold no volume rise
// (or the result is not finite), the top elevation plus a finite margin.
double UpperBracket(const ExpandedTable& t, double S);

}  // namespace orvane::breach
