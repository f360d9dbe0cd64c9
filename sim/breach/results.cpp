/*
 * Turns a finished routing into the closing text of the listing: sentences on drawdown, peaks,
 * overtopping and breach, and a table of the flow or stress on the downstream slope. The model and
 * run state are only read, so the routing series, peaks and breach times must be filled in
 * beforehand. Formats are put together at run time, with time decimals taken from the model and
 * flow decimals from the largest flow of the run. Series are read from step 1 up to the last
 * routed step.
 */
#include "sim/breach/results.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "sim/breach/interp.h"
#include "sim/common/constants.h"

namespace orvane::breach {

using simc::sp;

namespace {

// Joins pieces of a run-time format.
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s.append(p);
  return s;
}

// "Fw.d" with the digit d.
std::string F(int w, int d) {
  // The clamp keeps the decimals to a single digit, so a negative count cannot break the format.
  return Cat({"F", std::to_string(w), ".", std::to_string(std::clamp(d, 0, 9))});
}

// Starts from v, so an empty column returns v unchanged and FlowDecimals can carry one maximum
// through several columns.
double SeriesMax(const Column& c, double v) {
  for (double x : c) v = std::max(v, x);
  return v;
}

}  // namespace

int FlowDecimals(const Model& m, const RunState& rs) {
  const RoutingSeries& r = m.ROUTING_SERIES;
  double big = std::max(rs.PeakOutflow, m.PeakInflow);
  for (const Column* c : {&r.qOT, &r.QPS, &r.QD, &r.QOT}) big = SeriesMax(*c, big);
  // Each tenfold rise in flow gives up one decimal, so a number takes nine of the ten columns at
  // most: 9999.1234 and 99999.123 both do. The spare column takes a value that rounds up to one
  // more digit.
  if (big < 10000) return 4;
  if (big < 100000) return 3;
  if (big < 1000000) return 2;
  if (big < 10000000) return 1;
  return 0;
}

double DrawdownTarget(const Model& m, const RunState& rs) {
  // An elevation of exactly -1 means none was given, and the target then comes from storage.
  if (m.DrawdownElevation != -1) return m.DrawdownElevation;
  const double f = m.DrawdownFraction < 0 ? sp(0.15f) : m.DrawdownFraction;
  const double V0 = rs.DrawdownReferenceVolume;
  const ExpandedTable& t = m.EXPANDED_TABLE;
  // The target keeps the fraction f of the storage between the reference and the peak. With V0 =
  // 100, a peak storage of 500 and f = 0.15 the volume is 160, which the table turns into an
  // elevation.
  return INTERP(V0 + (rs.PeakOutflowStorage - V0) * f, t.Volume, t.Elevation, t.Count);
}

void WriteResultSentences(const Model& m, const RunState& rs, simc::Channel& out) {
  const RoutingSeries& r = m.ROUTING_SERIES;
  const int T = m.TimeDecimals;
  const int Q = FlowDecimals(m, rs);
  const std::string FT = F(10, T), FQ = F(10, Q);

  if (m.DrawdownRun) {
    const double nominal = NominalStep(m);
    // At least 1, so that reading the series at last never falls on index 0.
    const int last = std::max(1, rs.LastStep);
    const double target = DrawdownTarget(m, rs);
    // Searches backward for the last step with the pool at or above the target, so a pool that
    // dips and rises again is timed from its final fall. k ends at 0 when no step qualifies.
    int k = last;
    while (k >= 1 && !(r.Elevation[k] >= target)) --k;
    // The time of step k less the time of the peak: step 50 at 0.1 h from a start of 0, with the
    // peak at 2 h, gives 3 h.
    const double elapsed = k * nominal + m.HydrographStartTime - rs.PeakOutflowTime;
    // This reference value stands when the drawdown time reaches past the end of the routing.
    double Eat = rs.DrawdownReferenceElevation;
    if (rs.PeakOutflowTime + m.DrawdownTime <= last * nominal + m.HydrographStartTime) {
      // The index stays within the routed steps.
      const double steps = std::trunc(m.DrawdownTime / nominal);
      // Limited to 1.0e9 before the cast, because converting a double too large for the integer
      // type is undefined. A drawdown time of 24 h at a 0.5 h step adds 48 steps to the peak step.
      long long j = rs.PeakOutflowStep + static_cast<long long>(std::clamp(steps, 0.0, 1.0e9));
      j = std::clamp<long long>(j, 1, last);
      Eat = r.Elevation[static_cast<size_t>(j)];
    }
    out.write("(/,'Drawdown computations began at '," + FT +
                  ",' hours at a reservoir elevation of ',F8.2,' feet.')",
              rs.PeakOutflowTime, rs.PeakOutflowElevation);
    // The routing ends once the pool is at the target; a pool still above it at the last step
    // never got there, and one below it at every step was below it when the drawdown began:
    // neither has an elapsed time to give.
    const bool notReached =
        k == last &&
        std::abs((target - r.Elevation[static_cast<size_t>(last)]) / nominal) >= sp(0.0005f);
    // The tolerance scales with the step: at 0.1 h, a last pool level within 0.00005 ft of the
    // target counts as having reached it.
    if (notReached) {
      out.write(
          "(/,'The pool did not draw down to elevation ',F8.2,' feet by the end of "
          "routing, '," +
              FT + ",' hours after drawdown began.')",
          target, last * nominal + m.HydrographStartTime - rs.PeakOutflowTime);
    } else if (k == 0) {
      out.write("(/,'The pool was already below elevation ',F8.2,' feet when drawdown began.')",
                target);
    } else {
      out.write(
          "(/,'Drawdown to elevation ',F8.2,' feet in an elapsed time of '," + FT + ",' hours.')",
          target, elapsed);
    }
    out.write(
        "(/,'Reservoir elevation of ',F8.2,' feet at an elapsed time of '," + FT + ",' hours.')",
        Eat, m.DrawdownTime);
    double lowest = std::min(m.LowestAuxCrest, m.StartElevation);
    // The principal spillway crest counts only when the spillway exists; otherwise its value could
    // pull the minimum down.
    if (!m.NoPrincipalSpillway) lowest = std::min(lowest, m.PS_PARAMETERS.HighStageCrest);
    if (std::abs(lowest - m.DrawdownElevation) <= sp(0.01f)) {
      out.write(
          "(/,'Warning: Times computed to correspond to near-zero reservior discharge',/,"
          "'         conditions are approximate.')");
    }
  }

  if (rs.PeakOutflow > 0) {
    out.write("(/,/,' Inflow peaked at '," + FT + ",' hours with '," + FQ + ",' cfs',/,/," +
                  "'Outflow peaked at '," + FT + ",' hours with '," + FQ +
                  ",' cfs at an elevation of ',F10.2,' feet.')",
              m.PeakInflowTime, m.PeakInflow, rs.PeakOutflowTime, rs.PeakOutflow,
              rs.PeakOutflowElevation);
  } else {
    out.write("(/,/,' Inflow peaked at '," + FT + ",' hours with '," + FQ +
                  ",' cfs',/,/,5X,'No Outlow occurred through any spillway.')",
              m.PeakInflowTime, m.PeakInflow);
  }
  out.write("(/,'Maximum pool elevation was ',F10.2,' feet.')", rs.MaxPoolElevation);
  // Printed only when the pool rose above the lowest crest, so the head shown is positive.
  if (rs.MaxPoolElevation > m.LowestCrestElevation) {
    out.write("(/,'Maximum overtopping head was ',F10.2,' feet.')",
              rs.MaxPoolElevation - m.LowestCrestElevation);
  }
  if (rs.OvertopDuration > 0) {
    out.write("(/,'Total duration of flow over top of dam:'," + FT +
                  ",' hours',' (water surface above top of dam).')",
              rs.OvertopDuration);
    out.write("(/,'Maximum total discharge over top of dam was '," + FQ + ",' cfs.')",
              rs.MaxOvertopDischarge);
  }
  if (m.BreachStarted) {
    out.write("(/,'Maximum unit discharge, low point or breach, was '," + FQ + ",' cfs.')",
              rs.MaxUnitDischarge);
    out.write("(/,'Embankment slope stress or discharge exceeded 100% of allowable at'," + FT +
                  ",' hours.')",
              rs.BreachStartTime);
    // A time of 0 or less stands for an event that did not happen, here and for completion below.
    if (rs.Breach.BreachInitiationTime <= 0)
      out.write("(/,'Breach was not initiated for this run.')");
    else
      out.write("(/,'Embankment breach initiated at '," + FT + ",' hours.')",
                rs.Breach.BreachInitiationTime);
    if (rs.Breach.BreachCompletionTime <= 0)
      out.write("(/,'Embankment breach did not advance to the upstream toe.')");
    else
      out.write("(/,'Embankment breach completed at '," + FT + ",' hours.')",
                rs.Breach.BreachCompletionTime);
    out.write("(/,'Final breach width was ',F8.2,' feet.')", rs.FinalBreachWidth);
  }
}

void WriteSlopeTable(const Model& m, const RunState& rs, simc::Channel& out) {
  // A bare soil surface gets no table, not even a heading.
  if (m.BareSoilSurface) return;
  const RoutingSeries& r = m.ROUTING_SERIES;
  const int T = m.TimeDecimals;
  const int last = rs.LastStep;
  // The slope in four places, or as many as it needs: a slope of 10:1 or flatter would show
  // "****".
  const std::string slope =
      "F" + std::to_string(simc::fittingWidth(m.DownstreamSlope, 4, 2)) + ".2";
  // Riprap is reported by unit discharge and percent of allowable instead of stress, so this
  // branch returns before the stress checks below.
  if (m.RiprapSurface) {
    out.write("(/,/,9X,'Flow on Riprapped Embankment Slope ('," + slope +
                  ",'H:1V)',/,8X,'                Max.',"
                  "/,8X,'Time         Discharge            Allowable',/,"
                  "8X,'(hr)          (cfs/ft)            (percent)')",
              m.DownstreamSlope);
    const std::string fmt = Cat({"(", F(12, T), ",F18.3,F20.1)"});
    for (int k = 1; k <= last; ++k) {
      // Steps without any load are left out of the table.
      if (r.GrossPercent[k] > 0) out.write(fmt, r.Time[k], r.qOT[k], r.GrossPercent[k]);
    }
    return;
  }
  if (rs.MaxGrossStress <= 0 && rs.StressIntegral <= 0) {
    out.write("(/,/,'No stress occurred on embankment face.')");
    return;
  }
  out.write(
      "(/,/,19X,'Stress on Vegetated Embankment Slope ('," + slope +
          ",'H:1V)',/,8X,'Time        Max     "
          "      ','Gross Stress',5X,'         Effective Stress',/,19X,'Disch      Value      % "
          "Allow   ','    Value   Time Intgrl','    % Allow',/,8X,'(hr)     (cfs/ft)','     "
          "lb/sqft "
          "   (Percent)    lb/sqft   lb/sqft-hr   (Percent)')",
      m.DownstreamSlope);
  // Taken from the series itself, so the exact comparison that places the star can find its step.
  double maxGross = -1.0e300;
  for (int k = 1; k <= last; ++k) maxGross = std::max(maxGross, r.GrossPercent[k]);
  const std::string full = Cat({"(", F(12, T), ",F12.2,F12.4,F12.1,A1,F12.4,F12.4,F12.1,A1)"});
  // The 49 blanks equal the skipped fields of the full row, 12 + 12 + 12 + 1 + 12, so the time
  // integral lands in the same column in both.
  const std::string brief = Cat({"(", F(12, T), ",49X,F12.4,F12.1,A1)"});
  // Starts at 2 because each step is compared with the one before it.
  for (int k = 2; k <= last; ++k) {
    // An exact match, so each printed step that holds the maximum integral gets the mark, not just
    // the first.
    const char* hash = r.StressIntegral[k] == rs.MaxStressIntegral ? "#" : " ";
    if (r.GrossStress[k] > 0 || r.EffectiveStress[k] > 0) {
      // While stress acts, a step whose effective stress equals that of the step before is
      // skipped, which keeps steady stretches short.
      if (r.EffectiveStress[k] != r.EffectiveStress[k - 1]) {
        const char* star = r.GrossPercent[k] == maxGross ? "*" : " ";
        out.write(full, r.Time[k], r.qOT[k], r.GrossStress[k], r.GrossPercent[k], star,
                  r.EffectiveStress[k], r.StressIntegral[k], r.IntegralPercent[k], hash);
      }
    } else if (r.GrossStress[k - 1] > 0 || r.EffectiveStress[k - 1] > 0) {
      // On the first step after stress ends, a short row appears only if the integral has reached
      // its allowable value or the run's maximum.
      if (r.IntegralPercent[k] >= 100 || r.StressIntegral[k] == rs.MaxStressIntegral)
        out.write(brief, r.Time[k], r.StressIntegral[k], r.IntegralPercent[k], hash);
    }
  }
  out.write("(/,'Footnotes: * -- Maximum Gross Stress.',/,11X,'# -- Maximum Effective Stress.')");
}

}  // namespace orvane::breach
