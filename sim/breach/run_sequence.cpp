/*
 * Carries a loaded model from its starting pool to the finished listing. RunRouting has
 * PrepareRouting fill step 1 of the routing series, hands the storage found there to RoutingLoop,
 * and then writes the warnings and tables from the same Model and RunState. The order matters: the
 * stability tables read the discharges up to the loop's last step, before that step is cut back to
 * the end of significant outflow, and the output after that uses the shortened run. A failed loop
 * or a HoodDataFatal ends the run early, and every return goes through closeBreachFiles.
 */
#include "sim/breach/run_sequence.h"

#include "sim/common/files.h"

#include <algorithm>
#include <span>

#include "sim/breach/auxspw_rating.h"
#include "sim/breach/bre_file.h"
#include "sim/breach/interp.h"
#include "sim/breach/output_listing.h"
#include "sim/breach/ps_hood.h"
#include "sim/breach/ps_rating.h"
#include "sim/breach/results.h"
#include "sim/breach/route.h"
#include "sim/breach/stress.h"
#include "sim/breach/tables.h"
#include "sim/breach/timeloop.h"

namespace orvane::breach {

namespace {

// Routing preparation: the state of step 1. Returns the storage at the start.
double PrepareRouting(RoutingContext& ctx, RunState& rs) {
  Model& m = ctx.model;
  RoutingSeries& r = m.ROUTING_SERIES;
  const ExpandedTable& xt = m.EXPANDED_TABLE;
  m.HoodSetupPending = true;
  m.BreachStarted = false;
  if (!m.NoPrincipalSpillway && !m.TablePSDischarge) PrepareConduit(m.PS_PARAMETERS);
  const double E1 = m.StartElevation;
  // A negative threshold asks for one derived from the inflow: a peak of 5000 cfs and a fraction
  // of 0.01 give 50 cfs.
  if (m.EndFlowThreshold < 0) m.EndFlowThreshold = m.PeakInflow * m.EndFlowFraction;
  if (m.RiprapSurface) {
    RRALLOW(m.RiprapD50, m.DownstreamSlope, m.RiprapUniformity, m.RiprapThickness, m.RiprapPorosity,
            rs.RiprapAllowable);
  }
  const double T1 = m.HydrographStartTime;
  const double S1 = INTERP(E1, xt.Elevation, xt.Volume, xt.Count);

  Outflows f;
  int fail = 0;
  TOTALSPWFLOW(ctx, E1, f, fail);  // the first hood evaluation may end the run here
  r.QPS[1] = f.QPS;
  // Series are numbered from 1 and there may be fewer than three, so the size of QA is checked as
  // well as the limit of 3.
  for (int i = 1; i < static_cast<int>(r.QA.size()) && i <= 3; ++i) r.QA[i][1] = f.QA[i];
  r.QOT[1] = f.QOT;
  r.qOT[1] = f.qOT;
  r.qD[1] = r.QD[1] = 0;
  r.TW[1] = m.LastTailwater;
  if (m.LastTailwaterBeyondTable) m.TailwaterTableExceeded = true;
  r.Time[1] = T1;
  r.Outflow[1] = f.O;
  r.Elevation[1] = E1;
  r.StressIntegral[1] = 0;

  const StructureTable& st = m.STRUCTURE_TABLE;
  // When the last row of the storage table has no principal spillway discharge, drawdown is
  // measured from the higher of the starting pool and the high stage crest: a start at 100 and a
  // crest at 104 give 104. Otherwise both reference values stay as RunState holds them.
  if (st.Count >= 1 && st.PSDischarge[st.Count] == 0) {
    rs.DrawdownReferenceElevation = std::max(m.StartElevation, m.PS_PARAMETERS.HighStageCrest);
    rs.DrawdownReferenceVolume =
        INTERP(rs.DrawdownReferenceElevation, xt.Elevation, xt.Volume, xt.Count);
  }
  if (m.DrawdownRun && m.DrawdownFraction > 0) {
    ctx.listing.write(
        "(/,'Note:  The entered starting elevation of ',F8.2,' is used in computing ','the "
        "reference',/,7X,'drawdown elevation corresponding to ',F6.2,'% remaining ','storage.')",
        rs.DrawdownReferenceElevation, m.DrawdownFraction * 100);
  }
  return S1;
}

void WriteRatings(Model& m, const RunState& rs, simc::Channel& out) {
  const OutputOptions& o = m.OUTPUT_OPTIONS;
  ExpandedTable& xt = m.EXPANDED_TABLE;
  const bool ps = !m.NoPrincipalSpillway;
  if (ps && o.PS && (m.HasInlet || m.HasHood)) {
    Column tw(static_cast<size_t>(xt.Count) + 1, 0.0);
    // Rates the spillway against a tailwater of zero at all rows. This overwrites the routed
    // tailwater, so it has to come after WriteRoutingTable, which prints that series.
    m.ROUTING_SERIES.TW = tw;
    PSBUILD(m, out, xt.Elevation, xt.PSDischarge, xt.Count, m.ROUTING_SERIES.TW);
  }
  if (o.PS && o.AUX) {
    WriteRatingTable(m, rs, out);
  } else if (o.PS && ps) {
    OUTPUT(xt.Elevation, xt.PSDischarge, xt.Count, out, "Prin. Spw. Rating",
           OutputKind(xt.PSDischarge, xt.Count));
  } else if (o.AUX) {
    AUXSPWCOMPUTE(m, out, m.LowestCrestElevation);
  }
}

void WriteTabular(const Model& m, simc::Channel& out) {
  const OutputOptions& o = m.OUTPUT_OPTIONS;
  const ExpandedTable& xt = m.EXPANDED_TABLE;
  const StructureTable& st = m.STRUCTURE_TABLE;
  // Without entered volumes, the storage table's volumes were computed from its areas by
  // PrepareStorage, so they are listed whatever the output options say.
  if (!m.TableVolume) {
    OUTPUT(st.Elevation, st.Volume, st.Count, out, "Generated Volume",
           OutputKind(st.Volume, st.Count));
  }
  if (o.ARE && !m.TableVolume) {
    OUTPUT(xt.Elevation, xt.Area, xt.Count, out, "Expanded Area", OutputKind(xt.Area, xt.Count));
  }
  if (o.VOL) {
    OUTPUT(xt.Elevation, xt.Volume, xt.Count, out, "Expanded Volume",
           OutputKind(xt.Volume, xt.Count));
  }
}

}  // namespace

int RunRouting(Model& model, simc::Channel& listing, const std::string& stem) {
  Model& m = model;
  // Both units begin in memory. The check before the last return asks whether they became files
  // once a breach had started.
  simc::Channel unit8 = simc::Channel::memory();
  simc::Channel unit9 = simc::Channel::memory();
  // The breach files are kept only when they were written whole.
  const auto closeBreachFiles = [&unit8, &unit9](int status) {
    for (simc::Channel* unit : {&unit8, &unit9}) {
      const std::string name = unit->path().string();
      // A failed close overrides the status passed in, and the loop still goes on to the other
      // unit.
      if (!unit->close()) {
        simc::reportUnwritable(name);
        status = simc::kExitCannotWrite;
      }
    }
    return status;
  };
  RoutingContext ctx{m, listing, nullptr, nullptr, nullptr, {}};
  RunState rs;
  try {
    const double S1 = PrepareRouting(ctx, rs);
    if (!RoutingLoop(ctx, rs, S1, stem, unit8, unit9))
      return closeBreachFiles(simc::kExitRunFailed);
    m.LastStep = rs.LastStep;

    if (m.BreachStarted && rs.Breach.LargeErosionStep) {
      listing.write(
          "('^^^^^ Warning -- More than 10% of dam height eroded in a single time step.',/,17X,"
          "'A smaller time increment may want to be considered.')");
    }
    if (m.DampingWarning) {
      listing.write(
          "('^^^^^ Warning -- Numeric dampening of outflow was required. A smaller time ',/,17X,"
          "'(Delta T) is recommended.',/)");
    }

    const AuxSpillwayData& ad = m.AUX_SPILLWAY_DATA;
    for (int i = 1; i <= ad.Count && i < static_cast<int>(ad.Spillway.size()); ++i) {
      if (ad.Spillway[static_cast<size_t>(i)].AnalysisCode != 2) continue;
      if (i >= static_cast<int>(m.ROUTING_SERIES.QA.size())) continue;
      const Column& qa = m.ROUTING_SERIES.QA[static_cast<size_t>(i)];
      // Element 0 of a series is unused, so the usable steps run from 1 to size - 1. A series of
      // 501 elements with a last step of 400 passes steps 1 to 400.
      const int last = std::min(rs.LastStep, static_cast<int>(qa.size()) - 1);
      COMPUTESTABILITY(m, std::span<const double>(qa).subspan(1, static_cast<size_t>(last)), i,
                       listing);
    }

    if (!m.DrawdownRun) {
      const Column& O = m.ROUTING_SERIES.Outflow;
      // Walks back to the last step whose outflow is above the threshold: outflows of 900, 300, 40
      // and 10 with a threshold of 50 end the run at step 2. If no step is above it, the last step
      // stays. A drawdown run keeps its full length, since its low flows are what it is run for.
      for (int k = rs.LastStep; k >= 1; --k) {
        if (O[k] > m.EndFlowThreshold) {
          rs.LastStep = k;
          break;
        }
      }
      // The model's copy must follow the cut, as the writers below receive both the model and the
      // run state.
      m.LastStep = rs.LastStep;
      if (m.BreachStarted) WriteBreachErosionFile(m, rs, unit9);
    }

    WriteResultSentences(m, rs, listing);
    WriteSlopeTable(m, rs, listing);
    if (m.OUTPUT_OPTIONS.HYD) WriteRoutingTable(m, rs, listing);
    WriteRatings(m, rs, listing);
    WriteTabular(m, listing);
    listing.write("(/,/,'End of Run')");
  } catch (const HoodDataFatal&) {
    // The hood set-up has written its message; the run ends here.
    return closeBreachFiles(simc::kExitRunFailed);
  }
  // A breach file that could not be opened was kept in memory: the run lacks it.
  const bool opened = !m.BreachStarted || (unit8.isFile() && unit9.isFile());
  return closeBreachFiles(opened ? simc::kExitDone : simc::kExitCannotWrite);
}

}  // namespace orvane::breach
