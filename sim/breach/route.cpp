#include "sim/breach/route.h"

#include <algorithm>
#include <cmath>

#include "sim/breach/auxspw_rating.h"
#include "sim/breach/breach_discharge.h"
#include "sim/breach/breach_inputs.h"
#include "sim/breach/crest_flow.h"
#include "sim/breach/interp.h"
#include "sim/breach/ps_hood.h"
#include "sim/breach/ps_rating.h"
#include "sim/common/constants.h"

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
  const BREACH_STATE& st = *ctx.breach;
  BreachFlowMethod method;
  method.OvertoppingMethod = m.OvertoppingMethod;
  method.R = ctx.breachRoughness;
  method.QBWC = [](std::vector<double>& X, std::vector<double>& Z, std::vector<double>& R, double e,
                   double t) { return QBWCVector(X, Z, R, e, t); };
  double zctl = 0;
  const double q =
      QBREACH(E, st.Xh, st.Zb, TW, BreachSectionOf(m), st.ju, st.jd, qOT, zctl, method);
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

void TOTALSPWFLOW(RoutingContext& ctx, double E, Outflows& f, int& fail) {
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
      PSDISCHARGE(m, E, f.QPS, TW);
    } else if (m.HasHood) {
      HOOD(m, ctx.listing, E, f.QPS, TW);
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
      TOTALQ(m, E, f.QOT, f.qOT, TW);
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
  if (twt.Count >= 1 && f.O > twt.Discharge[twt.Count]) m.TailwaterTableExceeded = true;
  m.LastTailwater = TW;
}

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
    TOTALSPWFLOW(ctx, Em, f, fail);
    Qt = f.O;
    S = StorageAt(ctx.model, Em);
    if (f.O <= target)
      Ea = Em;
    else
      Eb = Em;
  }
  f.QAT = qat;
}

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

  // Bisection on the storage equation.
  int pass = 0;
  do {
    ++pass;
    s.E2 = (hi + lo) / 2;
    TOTALSPWFLOW(ctx, s.E2, s.flow, fail);
    s.O2 = s.flow.O;
    s.S2 = StorageAt(m, s.E2);
    const double R = dt * ((s.I1 + s.I2) / 2 - (s.O1 + s.O2) / 2) * K - (s.S2 - s.S1);
    if (R <= 0)
      hi = s.E2;
    else
      lo = s.E2;
    if (pass >= kBisectionPassCap && hi - lo > kBracketTolerance) {
      fail = std::max(fail, kFailIteration);
      break;
    }
  } while (hi - lo > kBracketTolerance);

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

  s.TW = m.LastTailwater;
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
