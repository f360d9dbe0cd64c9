#include "sim/breach/route.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "sim/breach/auxspw_rating.h"
#include "sim/breach/breach_inputs.h"
#include "sim/breach/crest_flow.h"
#include "sim/breach/interp.h"
#include "sim/breach/ps_hood.h"
#include "sim/breach/ps_rating.h"
#include "sim/common/constants.h"
#include "sim/common/parallel.h"

namespace orvane::breach {

using simc::sp;

namespace {

const double kBracketTolerance = sp(0.0001f);
const double kDampingWarningShift = sp(0.1f);
const double kTailwaterTolerance = sp(0.001f);

double StorageAt(const Model& m, double E) {
  const ExpandedTable& t = m.EXPANDED_TABLE;
  return INTERP(E, t.Elevation, t.Volume, t.Count);
}

// Tailwater elevation of the outflow O on the tailwater rating.
double TailwaterOf(const TailwaterTable& tw, double O) {
  if (tw.Count < 1) return 0;
  if (O > 0 && tw.Count > 1) {
    if (O <= tw.Discharge[tw.Count]) return INTERP(O, tw.Discharge, tw.Elevation, tw.Count);
    return tw.Elevation[tw.Count];
  }
  return tw.Elevation[1];
}

double BreachUnitDischarge(RoutingContext& ctx, double E, double TW, double qOT) {
  const Model& m = ctx.model;
  double zctl = 0;
  const double q = QBREACH(m, *ctx.breach, ctx.breachRoughness, E, TW, qOT, zctl);
  if (ctx.controlElevation) *ctx.controlElevation = zctl;
  return q;
}

}  // namespace

double UpperBracket(const ExpandedTable& t, double S) {
  const int n = t.Count;
  if (n < 1) return 0;
  const double top = t.Elevation[n];
  // Margin above the table: its own height, at least 10 ft.
  const double margin = n > 1 ? std::max(top - t.Elevation[1], 10.0) : 10.0;
  if (n > 1) {
    const double dv = t.Volume[n] - t.Volume[n - 1];
    if (dv > 0) {
      const double e = top + (S - t.Volume[n]) * (top - t.Elevation[n - 1]) / dv;
      if (std::isfinite(e)) return e;
    }
  }
  return top + margin;
}

namespace {

void TakeOutcome(Model& m, const TailwaterOutcome& o) {
  m.LastTailwaterBeyondTable = o.tableExceeded;
  m.LastTailwater = o.tailwater;
}

// TOTALSPWFLOW with the crest caches of the given lane, the model's tailwater fields left alone.
void EvaluateOutflows(RoutingContext& ctx, double E, Outflows& f, int& fail, int lane,
                      TailwaterOutcome& outcome) {
  Model& m = ctx.model;
  const TailwaterTable& twt = m.TAILWATER_TABLE;
  const double first = twt.Count >= 1 ? twt.Elevation[1] : 0.0;
  double lo = first, hi = first;
  double TW = first;
  const int nAux = std::min(m.AUX_SPILLWAY_DATA.Count, 3);
  for (int k = 1;; ++k) {
    TW = k == 2 ? hi : (hi + lo) / 2;
    // Principal spillway.
    if (m.NoPrincipalSpillway) {
      f.QPS = 0;
    } else if (m.TablePSDischarge) {
      if (k == 1) {
        const ExpandedTable& t = m.EXPANDED_TABLE;
        f.QPS = INTERP(E, t.Elevation, t.PSDischarge, t.Count);
      }
    } else if (m.HasInlet) {
      PSDISCHARGE(m, E, f.QPS, TW, false);
    } else if (m.HasHood) {
      HOOD(m, ctx.listing, E, f.QPS, TW, false);
    } else {
      f.QPS = 0;
    }
    // Auxiliary spillways.
    f.QAT = 0;
    for (int i = 1; i <= 3; ++i) f.QA[i] = 0;
    for (int i = 1; i <= nAux; ++i) {
      f.QA[i] = AuxSpillwayDischarge(m, i, E, TW, fail);
      f.QAT += f.QA[i];
    }
    // Flow over the crest.
    if (E <= m.LowestCrestElevation) {
      f.QOT = f.qOT = 0;
    } else {
      TOTALQ(m, E, f.QOT, f.qOT, TW, lane);
    }
    // Breach.
    if (m.BreachStarted && ctx.breach && E > ctx.breach->Zf) {
      f.qB = BreachUnitDischarge(ctx, E, TW, f.qOT);
      const double W = ctx.breach->W;
      f.QBX = f.QOT <= f.qOT * W ? f.qB * W - f.QOT : (f.qB - f.qOT) * W;
    } else {
      f.qB = f.QBX = 0;
    }
    f.O = f.QPS + f.QAT + f.QOT + f.QBX;
    if (!std::isfinite(f.O)) {
      // No tailwater, storage or breach can follow from such an outflow.
      fail = std::max(fail, kFailIteration);
      break;
    }

    const double TWc = TailwaterOf(twt, f.O);
    if (std::abs(TWc - TW) < kTailwaterTolerance) break;
    if (k > 2 && hi - lo < kTailwaterTolerance) break;
    if (k >= kTailwaterPassCap || !std::isfinite(TWc)) {
      fail = std::max(fail, kFailIteration);
      break;
    }
    if (k == 1) {
      hi = TWc;
    } else if (k == 2) {
      lo = TWc;
      if (TWc > hi) lo = hi;
    } else if (TWc <= TW) {
      hi = TW;
    } else {
      lo = TW;
    }
  }
  outcome.tableExceeded = twt.Count >= 1 && f.O > twt.Discharge[twt.Count];
  outcome.tailwater = TW;
}

}  // namespace

void TOTALSPWFLOW(RoutingContext& ctx, double E, Outflows& f, int& fail) {
  TailwaterOutcome outcome;
  EvaluateOutflows(ctx, E, f, fail, 0, outcome);
  TakeOutcome(ctx.model, outcome);
}

namespace {

// Threads of a chain of evaluations: two rounds of one take a step's 8 to 10 passes. More
// threads shorten a step little (its chain still takes two rounds), and each of them spins while
// it waits for the round's last evaluation and for the next chain, as the runtime's workers do
// before they sleep.
constexpr int kChainThreads = 5;

// The evaluation made ahead at E, if any.
const PlannedEvaluation* PlannedAt(const RoutingContext& ctx, double E) {
  for (int i = 0; i < ctx.plannedCount; ++i)
    if (SameBits(ctx.planned[i].E, E)) return &ctx.planned[i];
  return nullptr;
}

// The damping's passes at [Ea, Eb] as ELEVGET makes them, to the same bits: its midpoint and,
// when there is a next pass, that pass's midpoint either way. Returns how many (1 or 3).
int DampingPasses(double Ea, double Eb, std::array<double, 3>& E) {
  E[0] = (Eb + Ea) / 2;
  if (!(Eb - E[0] > kBracketTolerance)) return 1;
  E[1] = (E[0] + Ea) / 2;
  E[2] = (Eb + E[0]) / 2;
  return 3;
}

// Makes the first `count` planned evaluations (their elevations set), each on a lane of its own
// and at once when there are several; with one, the pass evaluates in turn.
void EvaluatePlanned(RoutingContext& ctx, int count) {
  if (count < 2) {
    ctx.plannedCount = 0;
    return;
  }
  simc::ParallelLanes(count, kChainThreads, [&](int lane) {
    PlannedEvaluation& e = ctx.planned[lane];
    e.f = Outflows{};
    e.fail = 0;
    EvaluateOutflows(ctx, e.E, e.f, e.fail, lane, e.outcome);
  });
  ctx.plannedCount = count;
}

// TOTALSPWFLOW, or the takeover of the evaluation made ahead at the same elevation: its outflows,
// its failure flag added to fail, and its tailwater outcome. Evaluations are made ahead only
// where none reads the failure flag (RoutingLanes), so the one made from a clear flag and added
// is the one made from the pass's own.
void EvaluateAt(RoutingContext& ctx, double E, Outflows& f, int& fail) {
  if (const PlannedEvaluation* e = PlannedAt(ctx, E)) {
    f = e->f;
    fail = std::max(fail, e->fail);
    TakeOutcome(ctx.model, e->outcome);
    return;
  }
  TOTALSPWFLOW(ctx, E, f, fail);
}

}  // namespace

void ELEVGET(RoutingContext& ctx, double& Ea, double& Eb, double& Qt, double& S, Outflows& f,
             int& fail) {
  if (Ea > Eb) std::swap(Ea, Eb);
  const double target = Qt;
  const double qat = f.QAT;
  for (int pass = 1; Eb - Ea > kBracketTolerance; ++pass) {
    if (pass > kBisectionPassCap) {
      fail = std::max(fail, kFailIteration);
      break;
    }
    const double Em = (Eb + Ea) / 2;
    if (ctx.planLanes > 1 && !PlannedAt(ctx, Em)) {
      // This pass and the next either way.
      std::array<double, 3> E{};
      const int count = std::min(DampingPasses(Ea, Eb, E), ctx.planLanes);
      for (int i = 0; i < count; ++i) ctx.planned[i].E = E[static_cast<std::size_t>(i)];
      EvaluatePlanned(ctx, count);
    }
    EvaluateAt(ctx, Em, f, fail);
    Qt = f.O;
    S = StorageAt(ctx.model, Em);
    if (f.O <= target)
      Ea = Em;
    else
      Eb = Em;
  }
  f.QAT = qat;
}

namespace {

// Lanes that can evaluate the outflows at once (1 for none): twice the threads, up to
// kRoutingLanes, when the crest flow uses backwater sections whose lanes are ready and every other
// outflow only reads the model (no breach, auxiliary spillways by their rating tables, a
// principal spillway past its set-up). A chain of evaluations is as long as the passes it looks
// ahead; many more lanes would only spread the caches over more memory.
int RoutingLanes(const RoutingContext& ctx) {
  const Model& m = ctx.model;
  const int threads = simc::ParallelThreads();
  if (threads < 2 || m.OvertoppingMethod == kMethodCoeff || m.BreachStarted) return 1;
  const int nAux = std::min(m.AUX_SPILLWAY_DATA.Count, 3);
  for (int i = 1; i <= nAux && i < static_cast<int>(m.AUX_SPILLWAY_DATA.Spillway.size()); ++i) {
    if (!m.AUX_SPILLWAY_DATA.Spillway[static_cast<std::size_t>(i)].Rating) return 1;
  }
  if (!m.NoPrincipalSpillway && !m.TablePSDischarge) {
    if (m.HasInlet) {
      if (OrificeAreaNeedsCorrection(m.PS_PARAMETERS)) return 1;
    } else if (m.HasHood && m.HoodSetupPending) {
      return 1;
    }
  }
  return CrestLanesReady(m) ? std::min(2 * threads, kRoutingLanes) : 1;
}

// Plans the evaluations of pass `pass` of step s (bracket [lo, hi]) and of the passes after it,
// the end taken to lie at the guess (R <= 0 at a midpoint not below it: the next pass takes the
// lower half), on up to `lanes` lanes, and returns how many. When the plan reaches the step's last
// pass with lanes to spare, it adds the first pass of the damping, which would narrow the step's
// start and that end, the last pass as it would be had the pass before taken the other half, and
// the damping's second pass either way.
int PlanPasses(const RouteStep& s, double lo, double hi, int pass, double guess, bool breach,
               int lanes, std::array<PlannedEvaluation, kRoutingLanes>& plan) {
  const int slots = std::min({lanes, 2 * kChainThreads, kRoutingLanes});
  int count = 0;
  const auto add = [&](double E) {
    if (count < slots) plan[static_cast<std::size_t>(count++)].E = E;
  };
  double below = lo, above = hi, E = (lo + hi) / 2;
  double sibling = 0;  // the last pass's midpoint had the pass before taken the other half
  bool hasSibling = false;
  for (;;) {
    add(E);
    const double b = below, a = above;
    if (!(guess > E))
      above = E;
    else
      below = E;
    if (!(above - below > kBracketTolerance)) break;  // E is the step's last midpoint
    if (count >= slots || ++pass > kBisectionPassCap) return count;
    hasSibling = true;
    sibling = SameBits(above, E) ? (E + a) / 2 : (b + E) / 2;
    E = (above + below) / 2;
  }
  // The damping's bisection between the step's start and that end.
  std::array<double, 3> damping{};
  const int dampingPasses = std::abs(E - s.E1) > kBracketTolerance && (E < s.E1 || !breach)
                                ? DampingPasses(std::min(s.E1, E), std::max(s.E1, E), damping)
                                : 0;
  if (dampingPasses > 0) add(damping[0]);
  if (hasSibling) add(sibling);
  for (int i = 1; i < dampingPasses; ++i) add(damping[static_cast<std::size_t>(i)]);
  return count;
}

}  // namespace

void ROUTE(RoutingContext& ctx, RouteStep& s, int& fail) {
  Model& m = ctx.model;
  const ExpandedTable& t = m.EXPANDED_TABLE;
  const int n = t.Count;
  s.E2 = s.E1;
  s.O2 = s.O1;
  s.flow.qB = 0;
  if (m.BreachStarted) {
    TOTALSPWFLOW(ctx, s.E1, s.flow, fail);
    s.O2 = s.flow.O;
  }
  const double dt = s.T2 - s.T1;
  const double K = simc::kAcreFtPerCfsHour;
  const double Sx = ((s.I1 + s.I2) - s.O1 - s.O2) / 2 * dt * K + s.S1;

  // Bracket of the end elevation.
  double lo = s.E1, hi = s.E1;
  if (n >= 1 && Sx <= t.Volume[1]) {
    hi = s.E1;
    lo = t.Elevation[1];
  } else if (n >= 1 && Sx < s.S1) {
    hi = s.E1;
    int k = n;
    while (k > 1 && t.Volume[k] > Sx) --k;
    lo = t.Elevation[k];
  } else if (n >= 1) {
    lo = s.E1;
    int k = 1;
    while (k < n && t.Volume[k] < Sx) ++k;
    hi = Sx > t.Volume[n] ? UpperBracket(t, Sx) : t.Elevation[k];
  }
  if (!std::isfinite(lo) || !std::isfinite(hi)) {
    fail = std::max(fail, kFailIteration);
    lo = hi = s.E1;
  }

  // Bisection on the storage equation. With lanes, a pass whose midpoint has not been evaluated
  // ahead evaluates at once, each on a lane of its own, its midpoint, the midpoints of the passes
  // after it as a secant estimate of the end elevation has them take the halves, and with the
  // lanes left the evaluations of the step's end should the estimate miss the last pass or the
  // outflow be damped. A pass or damping pass whose midpoint has the same bits as one evaluated
  // ahead takes that evaluation over: it is the one the pass would make.
  const int lanes = RoutingLanes(ctx);
  std::array<PlannedEvaluation, kRoutingLanes> planned;
  struct Forget {
    RoutingContext& ctx;
    ~Forget() {
      ctx.planned = nullptr;
      ctx.plannedCount = ctx.planLanes = 0;
    }
  } forget{ctx};
  ctx.planned = planned.data();
  ctx.plannedCount = 0;
  ctx.planLanes = lanes;
  double guess = n >= 1 ? INTERP(Sx, t.Volume, t.Elevation, n) : s.E1;
  if (lanes > 1 && ctx.balanceSlope < 0) {
    // The balance at E1 is dt ((I1 + I2) / 2 - O1) K; taken to fall as the last step's did, it
    // reaches 0 at the guess. (Storage alone, as above, leaves out the outflow's rise with the
    // elevation, and the evaluations ahead then miss one pass in two steps.)
    const double E = s.E1 - dt * ((s.I1 + s.I2) / 2 - s.O1) * K / ctx.balanceSlope;
    if (E > lo && E < hi) guess = E;
  }
  double firstE = 0, firstR = 0, lastE = 0, lastR = 0;
  int pass = 0;
  do {
    ++pass;
    s.E2 = (hi + lo) / 2;
    if (lanes > 1 && !PlannedAt(ctx, s.E2)) {
      EvaluatePlanned(ctx, PlanPasses(s, lo, hi, pass, guess, m.BreachStarted, lanes, planned));
    }
    EvaluateAt(ctx, s.E2, s.flow, fail);
    s.O2 = s.flow.O;
    s.S2 = StorageAt(m, s.E2);
    const double R = dt * ((s.I1 + s.I2) / 2 - (s.O1 + s.O2) / 2) * K - (s.S2 - s.S1);
    if (R <= 0)
      hi = s.E2;
    else
      lo = s.E2;
    if (lanes > 1) {
      // The secant through the last two midpoints; with one, only the side of the end is known.
      const double secant = pass > 1 && R != lastR ? s.E2 - R * (s.E2 - lastE) / (R - lastR) : 0;
      if (pass > 1 && std::isfinite(secant)) {
        guess = secant;
      } else if ((R <= 0) != !(guess > s.E2)) {
        guess = (hi + lo) / 2;
      }
      if (pass == 1) {
        firstE = s.E2;
        firstR = R;
      }
      lastE = s.E2;
      lastR = R;
    }
    if (pass >= kBisectionPassCap && hi - lo > kBracketTolerance) {
      fail = std::max(fail, kFailIteration);
      break;
    }
  } while (hi - lo > kBracketTolerance);
  if (lanes > 1) {
    const double slope = pass > 1 && lastE != firstE ? (lastR - firstR) / (lastE - firstE) : 0;
    ctx.balanceSlope = std::isfinite(slope) ? slope : 0;
  }

  // Damping of an outflow that contradicts the pool's movement.
  if (std::abs(s.E2 - s.E1) > kBracketTolerance) {
    const double Eb = s.E2;
    bool damp = false;
    if (s.E2 < s.E1 && s.O2 < std::min(s.I1, s.I2)) {
      s.O2 = std::min(s.I1, s.I2);
      damp = true;
    } else if (s.E2 > s.E1 && !m.BreachStarted && s.O2 > std::max(s.I1, s.I2)) {
      s.O2 = std::max(s.I1, s.I2);
      damp = true;
    }
    if (damp) {
      int own = 0;
      double Ea = s.E1;
      ELEVGET(ctx, Ea, s.E2, s.O2, s.S2, s.flow, own);
      // A failure during damping ends the run like one in the bisection.
      if (own > 0) fail = std::max(fail, own);
      if (std::abs(s.E2 - Eb) >= kDampingWarningShift) m.DampingWarning = true;
    }
  }

  // The step's listed tailwater is the last evaluation's; the bisection's trial elevations may
  // reach past the table where the step's outflow does not.
  s.TW = m.LastTailwater;
  if (m.LastTailwaterBeyondTable) m.TailwaterTableExceeded = true;
  if (!m.BreachStarted) {
    s.QD = s.flow.QOT;
    s.qD = s.flow.qOT;
  } else {
    s.QD = s.flow.QBX + s.flow.QOT;
    s.qD = s.flow.qB;
    if (ctx.progression && ctx.breach) {
      if (m.ProgressionHeadingPending) {
        WriteProgressionHeading(*ctx.progression);
        m.ProgressionHeadingPending = false;
      }
      WriteProgressionRow(*ctx.progression, m.TimeDecimals, s.T2, s.E2, ctx.breach->Xh,
                          ctx.breach->Zb, ctx.breach->HeadcutStable, s.TW);
    }
  }
}

void WriteProgressionHeading(simc::Channel& out) {
  out.write(
      "(24X,'Breach Progression Table'/14X,'Water Surf.',3(4X,'Head Cut'),3X,'Tailwater'/8X,'Time',"
      "3X,'Elevation',5X,'Station',4X,'Base Elev.',2X,'Stability',3X,'Elevation'/7X,'(hrs)',"
      "3(6X,'(feet)'),6X,'(code)',6X,'(feet)')");
}

void WriteProgressionRow(simc::Channel& out, int timeDecimals, double T2, double E2, double Xh,
                         double Zb, bool stable, double TW) {
  const int d = std::clamp(timeDecimals, 0, 9);
  std::string fmt = "(f12." + std::to_string(d) + ",3f12.2,i8,4x,f12.2)";
  out.write(fmt, T2, E2, Xh, Zb, stable ? 1 : 0, TW);
}

}  // namespace orvane::breach
