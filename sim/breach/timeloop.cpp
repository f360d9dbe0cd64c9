#include "sim/breach/timeloop.h"

#include <algorithm>
#include <cmath>

#include "sim/breach/breach_inputs.h"
#include "sim/breach/interp.h"
#include "sim/breach/stress.h"
#include "sim/common/constants.h"

namespace orvane::breach {

using simc::sp;

double NominalStep(const Model& m) {
  return m.NominalTimeStep > 0 ? m.NominalTimeStep : sp(0.5f);
}

int HydrographPointsAsRead(const Model& m) {
  // The sizing pass allocates the flow column for every point on the cards.
  const int allocated = static_cast<int>(m.INFLOW_HYDROGRAPH.Flow.size()) - 1;
  return std::max(allocated, m.HydrographCount);
}

void WriteConvergenceError(const Model& m, simc::Channel& out) {
  out.write(
      "(/,/,/,'***** Fatal Convergence Error in QHead routine (called by WspVrt in Route). "
      "*****')");
  // The routing cannot converge on a step that goes back in time: the line names what the user
  // can mend. (A crest whose stations go back stops the run when it is read.)
  const auto firstDecrease = [](const Column& c, int count) {
    const int n = std::min(count, static_cast<int>(c.size()) - 1);
    for (int i = 2; i <= n; ++i)
      if (c[i] < c[i - 1]) return i;
    return 0;
  };
  const Column& time = m.INFLOW_HYDROGRAPH.Time;
  if (const int i = m.HydrographOmitted ? 0 : firstDecrease(time, m.HydrographCount)) {
    out.write(
        "(6X,'Hydrograph times go backwards: point ',I5,' at ',F10.3,' hr after ',F10.3,"
        "' hr. The times must increase.')",
        i, time[i], time[i - 1]);
  }
}

namespace {

// Copies the breach geometry into the series at step k.
void StoreBreach(RoutingSeries& r, int k, const BREACH_STATE& st) {
  r.HeadcutStation[k] = st.Xh;
  r.BreachWidth[k] = st.W;
  r.BreachFloor[k] = st.Zf;
  r.HeadcutBase[k] = st.Zb;
  r.LowEdge[k] = st.XL;
  r.HighEdge[k] = st.XR;
}

}  // namespace

bool RoutingLoop(RoutingContext& ctx, RunState& rs, double S1, const std::string& stem,
                 simc::Channel& unit8, simc::Channel& unit9) {
  Model& m = ctx.model;
  RoutingSeries& r = m.ROUTING_SERIES;
  const InflowHydrograph& h = m.INFLOW_HYDROGRAPH;
  const int N = m.StepCapacity;
  const int n = m.HydrographCount;
  const int asRead = HydrographPointsAsRead(m);
  const EmbankmentFace face = EmbankmentFaceOf(m);
  const ExpandedTable& xt = m.EXPANDED_TABLE;
  const double nominal = NominalStep(m);

  double E1 = r.Elevation[1], O1 = r.Outflow[1], T1 = r.Time[1];
  double I1 = n >= 1 ? h.Flow[1] : 0.0;
  double DT = nominal;
  if (!m.HydrographOmitted && n >= 2) DT = h.Time[2] - h.Time[1];

  rs.PeakOutflow = O1;
  rs.PeakOutflowTime = T1;
  rs.PeakOutflowElevation = E1;
  rs.PeakOutflowStorage = S1;
  rs.PeakOutflowStep = 0;
  // A hydrograph that starts at its peak has passed it before the first step: no later I2
  // equals it, and the run would otherwise go on to the step capacity.
  rs.PeakInflowPassed = n >= 1 && I1 == m.PeakInflow;

  ctx.breach = nullptr;
  ctx.progression = &unit8;

  int k = 1;
  while (k + 1 <= N) {
    // 1. Inflow and time at the end of the step.
    double I2 = 0;
    if (k + 1 <= n) {
      I2 = h.Flow[k + 1];
      if (!m.HydrographOmitted) DT = h.Time[k + 1] - h.Time[k];
    } else if (n >= 1) {
      I2 = h.Flow[n];
      if (!m.HydrographOmitted && n >= 2) DT = h.Time[n] - h.Time[n - 1];
    }
    const double T2 = T1 + DT;
    m.HydrographTimeStep = DT;

    // 2-3. Running maxima from the step's start values.
    if (m.LowestCrestElevation < E1) rs.OvertopDuration += DT;
    rs.MaxOvertopDischarge = std::max(rs.MaxOvertopDischarge, r.QD[k]);
    rs.MaxUnitDischarge = std::max(rs.MaxUnitDischarge, r.qD[k]);
    rs.MaxPoolElevation = std::max(rs.MaxPoolElevation, E1);

    const bool breachAtStart = m.BreachStarted;
    if (!m.DrawdownRun) {
      // 5. Stress test.
      if (!m.BreachStarted) {
        bool start = false;
        if (m.RiprapSurface) {
          r.GrossPercent[k] = rs.RiprapAllowable != 0 ? r.qOT[k] / rs.RiprapAllowable * 100 : 0.0;
          start = m.BreachAnalysis && r.GrossPercent[k] > 100;
        } else {
          double tau = 0, taue = 0;
          EMBSTRESSEVAL(r.qOT[k], face, DT, rs.MaxGrossStress, rs.StressIntegral, tau, taue);
          r.GrossStress[k] = tau;
          if (m.BareSoilSurface) {
            r.StressIntegral[k + 1] = 0;
            r.EffectiveStress[k] = 0;
            r.IntegralPercent[k + 1] = 0;
          } else {
            r.StressIntegral[k + 1] = rs.StressIntegral;
            r.EffectiveStress[k] = taue;
            r.IntegralPercent[k + 1] = m.AllowableStressIntegral != 0
                                           ? rs.StressIntegral / m.AllowableStressIntegral * 100
                                           : 0.0;
            if (r.StressIntegral[k + 1] > rs.MaxStressIntegral)
              rs.MaxStressIntegral = r.StressIntegral[k + 1];
          }
          r.GrossPercent[k] =
              m.AllowableGrossStress != 0 ? r.GrossStress[k] / m.AllowableGrossStress * 100 : 0.0;
          start = m.BreachAnalysis && (r.GrossPercent[k] >= 100 || r.IntegralPercent[k + 1] >= 100);
        }
        // 6. Breach start.
        if (start) {
          m.BreachStarted = true;
          rs.BreachStartTime = T2;
          BREACHINITIALIZE(m, stem, rs.Breach, unit8, unit9);
          rs.Breach.LargeErosionStep = false;
          r.ControlElevation[k] = rs.Breach.ControlElevation;
          ctx.breach = &rs.Breach;
          ctx.breachRoughness = BreachRoughnessOf(m);
          if (m.BareSoilSurface) {
            BREACHEROSION(m, rs.Breach, r.TW[k], T1, DT, r.qOT[k], E1);
          }
        }
      }
      // 7. Breach running since an earlier step.
      if (breachAtStart) {
        BREACHEROSION(m, rs.Breach, r.TW[k], T1, DT, r.qD[k], E1);
        rs.FinalBreachWidth = rs.Breach.W;
      }
    }

    // 8. The routing step.
    RouteStep s;
    s.E1 = E1;
    s.I1 = I1;
    s.I2 = I2;
    s.O1 = O1;
    s.S1 = S1;
    s.T1 = T1;
    s.T2 = T2;
    ctx.controlElevation = &r.ControlElevation[k + 1];
    int fail = 0;
    ROUTE(ctx, s, fail);
    ctx.controlElevation = nullptr;
    r.QPS[k + 1] = s.flow.QPS;
    for (int i = 1; i < static_cast<int>(r.QA.size()) && i <= 3; ++i) r.QA[i][k + 1] = s.flow.QA[i];
    r.QOT[k + 1] = s.flow.QOT;
    r.qOT[k + 1] = s.flow.qOT;
    r.qD[k + 1] = s.qD;
    r.QD[k + 1] = s.QD;
    r.TW[k + 1] = s.TW;
    if (fail > 0) {
      WriteConvergenceError(m, ctx.listing);
      rs.ConvergenceFailure = true;
      rs.LastStep = k;
      return false;
    }

    // 9-10. Peaks.
    if (I2 == m.PeakInflow) rs.PeakInflowPassed = true;
    if (s.O2 > rs.PeakOutflow) {
      rs.PeakOutflowStep = k;
      rs.PeakOutflow = s.O2;
      rs.PeakOutflowTime = T2;
      rs.PeakOutflowElevation = s.E2;
      rs.PeakOutflowStorage = s.S2;
    }

    // 11-12. Series of the new step.
    r.Time[k + 1] = T2;
    r.Outflow[k + 1] = s.O2;
    r.Elevation[k + 1] = s.E2;
    ++k;
    if (!m.DrawdownRun && m.BreachStarted) StoreBreach(r, k, rs.Breach);

    // 13. End test.
    bool done = false;
    if (!m.DrawdownRun) {
      done = k > asRead && rs.PeakInflowPassed && s.O2 - m.LastInflow <= m.EndFlowThreshold;
    } else if (rs.PeakInflowPassed) {
      double target = m.DrawdownElevation;
      if (m.DrawdownFraction > 0) {
        const double V0 = rs.DrawdownReferenceVolume;
        target = INTERP(V0 + m.DrawdownFraction * (s.S2 - V0), xt.Volume, xt.Elevation, xt.Count);
      }
      // Only a pool that is going down has drawn down: a percentage of 100 has the pool at its
      // target at every step, and would end the routing on the rising pool, before its peak.
      done = s.E2 <= E1 && std::abs((target - s.E2) / nominal) < sp(0.0005f);
    }

    // 14. The end of this step starts the next.
    E1 = s.E2;
    I1 = I2;
    O1 = s.O2;
    S1 = s.S2;
    T1 = T2;
    if (done) break;
  }
  rs.LastStep = k;
  return true;
}

}  // namespace orvane::breach
