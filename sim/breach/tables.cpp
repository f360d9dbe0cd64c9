/*
 * Writes the hydrograph routing table, the note on pools above the input tables, and the spillway
 * and overtop rating. A row is built as a list of optional fields of fixed width, and JoinFields
 * fills a missing one with blanks; the headings skip matching widths worked out from the number of
 * auxiliary spillways, so a change to one side needs the same change on the other. The routing
 * table prints the series stored during the run and ends by calling WriteTablesExceededNote. The
 * rating table instead computes auxiliary and overtop discharges afresh at the elevations of the
 * expanded table.
 */
#include "sim/breach/tables.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "sim/breach/auxspw_rating.h"
#include "sim/breach/crest_flow.h"
#include "sim/breach/results.h"
#include "sim/common/constants.h"

namespace orvane::breach {

using simc::sp;

namespace {

// The tables have room for three auxiliary columns. The blank widths in the headings and the
// four-element qa array of WriteRatingTable rely on this limit.
int AuxCount(const Model& m) {
  return std::clamp(m.AUX_SPILLWAY_DATA.Count, 0, 3);
}

// Pads or cuts to the nine characters that the A9 heading fields expect. A spillway beyond the
// list gets a blank label.
std::string Label(const Model& m, int i) {
  const auto& s = m.AUX_SPILLWAY_DATA.Spillway;
  std::string l = i < static_cast<int>(s.size()) ? s[static_cast<size_t>(i)].Label : "";
  l.resize(9, ' ');
  return l;
}

// Joins 10- or 12-column fields; a missing field is blanks; the line ends after the last
// field written.
std::string JoinFields(const std::vector<std::optional<std::string>>& fields, int width) {
  // Trailing missing fields add no blanks, and a row without any field gives an empty line. With a
  // width of 10 and fields 0 and 3 present, the line is 10 characters, 20 blanks and 10
  // characters.
  int last = -1;
  for (int i = 0; i < static_cast<int>(fields.size()); ++i)
    if (fields[static_cast<size_t>(i)]) last = i;
  std::string line;
  for (int i = 0; i <= last; ++i) {
    const auto& f = fields[static_cast<size_t>(i)];
    line += f ? *f : std::string(static_cast<size_t>(width), ' ');
  }
  return line;
}

}  // namespace

// Times are compared within 0.0001 hour, about a third of a second, because row times past the
// hydrograph are running sums. When two events share a row the earlier test wins, so surface
// failure hides an initiation at the same time. The blank result is as long as the markers.
const char* BreachMarker(double t, const RunState& rs) {
  const double tol = sp(0.0001f);
  if (std::abs(t - rs.BreachStartTime) < tol) return "<-SurfFail";
  if (std::abs(t - rs.Breach.BreachInitiationTime) < tol) return "<-BrchInit";
  if (std::abs(t - rs.Breach.BreachCompletionTime) < tol) return "<-BrchForm";
  return "          ";
}

void WriteRoutingTable(const Model& m, const RunState& rs, simc::Channel& out) {
  const RoutingSeries& r = m.ROUTING_SERIES;
  const InflowHydrograph& h = m.INFLOW_HYDROGRAPH;
  const int n = AuxCount(m);
  const bool ps = !m.NoPrincipalSpillway;
  const bool table = ps && m.TablePSDischarge;
  const int T = m.TimeDecimals;
  const int Q = FlowDecimals(m, rs);
  const std::string N = std::to_string(n);
  // Blanks in place of the unused auxiliary columns, ten each, so that the overtop and total
  // headings do not move: one spillway fills 10 and skips 20.
  const std::string AB = n == 0 ? (ps ? "30" : "40") : (n == 1 ? "20" : n == 2 ? "10" : "00");
  const std::string EF = ps ? "00" : "10";
  const std::string psLabel = ps ? "P.Spw." : "      ";
  std::vector<std::string> labels;
  for (int i = 1; i <= n; ++i) labels.push_back(Label(m, i));

  std::string title = m.HydrographTitle;
  title.resize(10, ' ');
  out.write("(/,/,/,31X,'Hydrograph ID=',A10,/,/,33X,' Hydrograph Routing')", title);

  // The heading depends on whether there is a principal spillway, whether its discharges come from
  // a table, and whether there are auxiliary spillways. With a discharge table the tailwater
  // heading is left out, as those rows carry no tailwater before the breach starts.
  if (ps && !table && n == 0) {
    out.write(
        "(/,/,24X,'P.Spw.',30X,'   OverTop    Total   Res. Surf Tailwater',/,6X,'Time    Inflow  "
        " Outflow',30X,2(3X,'Outflow'),2X,2('Elevation '),/,6X,'(hr)',2(5X,'(cfs)'),30X,2(5X,'(cfs)"
        "'),2(4X,'(feet)'))");
  } else if (ps && !table) {
    out.write("(24x,a6," + N + "(1x,a9)," + AB +
                  "x,3x,\"OverTop\",5x,\"Total\",\"  Res. Surf  Tailwater\"/6x,\"Time    Inflow   "
                  "Outflow\"," +
                  N + "(3x,\"Outflow\")," + AB +
                  "x,2(3x,\"Outflow\"),2(\"  Elevation\")/6x,\"(hr)     (cfs)     (cfs)\"," + N +
                  "(5x,\"(cfs)\")," + AB + "x,2(5x,\"(cfs)\"),2(4x,\"(feet)\"))",
              psLabel, labels);
  } else if (table && n == 0) {
    out.write(
        "(/,/,73X,'OverTop  Res. Surf',/,'      Time    Inflow',53X,'Outflow',2X,'Elevation  ',/,"
        "6X,'(hr)    (cfs)  ',54X,'(cfs)','   (feet)  ')");
  } else if (table) {
    out.write("(24x,a6," + N + "(1x,a9)," + AB +
                  "x,3x,\"OverTop\",5x,\"Total\",\"  Res. Surf\"/6x,\"Time    Inflow   "
                  "Outflow\"," +
                  N + "(3x,\"Outflow\")," + AB +
                  "x,2(3x,\"Outflow\"),\"  Elevation\"/6x,\"(hr)     (cfs)     (cfs)\"," + N +
                  "(5x,\"(cfs)\")," + AB + "x,2(5x,\"(cfs)\"),4x,\"(feet)\")",
              psLabel, labels);
  } else if (n == 0) {
    out.write(
        "(/,/,73X,'OverTop  Res. Surf  Tailwater',/,'      Time    Inflow',53X,'Outflow',2X,"
        "2('Elevation  '),/,6X,'(hr)    (cfs)  ',54X,'(cfs)',2('   (feet)  '))");
  } else {
    out.write("(24x,a6," + N + "(1x,a9)," + AB +
                  "x,3x,\"OverTop\",5x,\"Total\",\"  Res. Surf  Tailwater\"/6x,\"Time    "
                  "Inflow\"," +
                  EF + "x," + N + "(3x,\"Outflow\")," + AB +
                  "x,2(3x,\"Outflow\"),2(\"  Elevation\")/6x,\"(hr)     (cfs)\"," + EF + "x," + N +
                  "(5x,\"(cfs)\")," + AB + "x,2(5x,\"(cfs)\"),2(4x,\"(feet)\"))",
              psLabel, labels);
  }

  const int count = m.HydrographCount;
  double rowTime = m.HydrographStartTime;
  double prevTime = m.HydrographStartTime;
  double increment = 0;
  const double target = m.DrawdownRun ? DrawdownTarget(m, rs) : 0.0;
  for (int k = 1; k <= rs.LastStep; ++k) {
    if (!m.DrawdownRun) {
      // Past the peak, an ordinary run stops at the first outflow that has fallen to the last
      // inflow. A drawdown run needs both the time and the pool level: with a peak at hour 10 and
      // 240 hours of drawdown, a row is dropped once the row before it reached hour 250 and its
      // own pool is at or below the target.
      if (k > rs.PeakOutflowStep && r.Outflow[k] <= m.LastInflow) break;
    } else if (k > rs.PeakOutflowStep && prevTime >= rs.PeakOutflowTime + m.DrawdownTime &&
               r.Elevation[k] <= target) {
      break;
    }
    double inflow;
    // Beyond the hydrograph the last inflow is held and time advances by the last spacing: points
    // ending at 24.0 and 24.5 hours are followed by a row at 25.0.
    if (k <= count) {
      inflow = h.Flow[k];
      rowTime = h.Time[k];
      if (k >= 2) increment = h.Time[k] - h.Time[k - 1];
    } else {
      inflow = m.LastInflow;
      rowTime += increment;
    }
    prevTime = rowTime;

    const bool breachRow = m.BreachStarted && rowTime >= rs.BreachStartTime;
    std::vector<std::optional<std::string>> f(10);
    f[0] = simc::formatF(rowTime, 10, T);
    f[1] = simc::formatF(inflow, 10, Q);
    if (ps) f[2] = simc::formatF(r.QPS[k], 10, Q);
    for (int i = 1; i <= n; ++i) {
      const Column& qa = r.QA[static_cast<size_t>(i)];
      f[static_cast<size_t>(2 + i)] = simc::formatF(qa[static_cast<size_t>(k)], 10, Q);
    }
    // From the start of the breach, the overtop column shows QD in place of QOT.
    const double embankment = breachRow ? r.QD[k] : r.QOT[k];
    // Without spillways a single flow column is printed. Field 7 ends at column 80, under the
    // overtop heading that starts after 73 blanks.
    if (!ps && n == 0) {
      f[7] = simc::formatF(embankment, 10, Q);
    } else {
      f[6] = simc::formatF(embankment, 10, Q);
      f[7] = simc::formatF(r.Outflow[k], 10, Q);
    }
    f[8] = simc::formatF(r.Elevation[k], 10, 2);
    // When discharges come from a table, rows before the breach end at the pool elevation.
    if (!table || breachRow) f[9] = simc::formatF(r.TW[k], 10, 2);
    std::string line = JoinFields(f, 10);
    if (breachRow) line += BreachMarker(rowTime, rs);
    out.writeLine(line);
  }

  // Said whatever gives the spillway discharges: the tailwater also sets the crest's submergence
  // and the breach's drowned overfall, and is listed once the breach has started.
  if (m.TailwaterTableExceeded) {
    const TailwaterTable& tw = m.TAILWATER_TABLE;
    const double last = tw.Count >= 1 ? tw.Discharge[tw.Count] : 0.0;
    // Six places, or as many as the value needs: a table reaching 10,000 cfs would show "******".
    const int width = simc::fittingWidth(last, 6, 1);
    out.write(
        "(/,/,'NOTE: Discharge exceeded maximum Tailwater table value. The maximum discharge (',"
        "F" +
            std::to_string(width) + ".1,')',/,6X,'in table is used to set tailwater elevation.')",
        last);
  }
  WriteTablesExceededNote(m, rs, out);
}

void WriteTablesExceededNote(const Model& m, const RunState& rs, simc::Channel& out) {
  // The storage table and the auxiliary spillways' rating tables are extended above their last
  // rows (as the tailwater table is held at its top, noted above): a pool beyond them is said.
  const double pool = rs.MaxPoolElevation;
  std::vector<std::string> beyond;
  // Formats a number for use within a sentence: the width grows with the value, and the padding in
  // front is then cut, so "  312.50" becomes "312.50".
  const auto fixed = [](double v) {
    const std::string t = simc::formatF(v, simc::fittingWidth(v, 8, 2), 2);
    return t.substr(t.find_first_not_of(' '));
  };
  const StructureTable& st = m.STRUCTURE_TABLE;
  if (st.Count >= 1 && pool > st.Elevation[st.Count])
    beyond.push_back("the storage table (" + fixed(st.Elevation[st.Count]) + ")");
  const AuxSpillwayData& aux = m.AUX_SPILLWAY_DATA;
  for (int k = 1; k <= AuxCount(m) && k < static_cast<int>(aux.Spillway.size()); ++k) {
    const AuxSpillway& a = aux.Spillway[static_cast<size_t>(k)];
    // Spillways without an entered rating have no last row to exceed and are passed over.
    if (a.Rating && a.RatingCount >= 1 && pool > a.RatingElevation[a.RatingCount]) {
      // For a label of blanks the search finds nothing and returns the largest size; the minimum
      // turns that into the label's length, so substr gives an empty string instead of throwing.
      const std::string label =
          a.Label.substr(std::min(a.Label.find_first_not_of(' '), a.Label.size()));
      beyond.push_back("the rating table of auxiliary spillway " + label + " (" +
                       fixed(a.RatingElevation[a.RatingCount]) + ")");
    }
  }
  if (beyond.empty()) return;
  std::string tables;
  // Joins the names as in a sentence: two read "A and B", three "A, B and C". The test for the
  // first item comes first, so a single name gets no "and".
  for (std::size_t i = 0; i < beyond.size(); ++i)
    tables += (i == 0 ? "" : i + 1 == beyond.size() ? " and " : ", ") + beyond[i];
  out.writeLine("");
  out.writeLine("");
  out.writeLine("NOTE: The pool rose to " + fixed(pool) + " feet, above the last elevation of " +
                tables + ";");
  out.writeLine("      their values above it are extended from their last rows.");
}

void WriteRatingTable(Model& m, const RunState& rs, simc::Channel& out) {
  const ExpandedTable& xt = m.EXPANDED_TABLE;
  const int n = AuxCount(m);
  const bool ps = !m.NoPrincipalSpillway;
  const int Q = FlowDecimals(m, rs);
  const std::string N = std::to_string(n);
  // Blanks for the unused auxiliary columns, twelve each here. It must agree with cdBlocks, which
  // leaves the same number of fields empty in the rows.
  const std::string CD = n == 0 ? "36" : n == 1 ? "24" : n == 2 ? "12" : "00";
  std::vector<std::string> labels;
  for (int i = 1; i <= n; ++i) labels.push_back(Label(m, i));

  if (ps && n == 0) {
    out.write(
        "(/,12X,'Spillway and Overtop Discharge Rating',/,16X,'Prin Spw',4X,'Overtop',6X,'Total',"
        "5X,'Tailwater',/,3X,'Elevation',3(3X,'Discharge'),3X,'Elevation')");
  } else if (ps) {
    out.write("(//30x,\"Spillway and Overtop Discharge Rating\"/\"   Elevation  Prin. Spw.\"," + N +
                  "(3x,a9)," + CD + "x,5x,\"OverTop\",7x,\"Total\",5x,\"TW Elev\")",
              labels);
  } else if (n == 0) {
    out.write("(//43x,\"Spillway and Overtop Discharge Rating\"/\"   Elevation\"," + CD +
              "x,5x,\"OverTop\",17x,\"TW Elev\")");
  } else {
    out.write("(//43x,\"Spillway and Overtop Discharge Rating\"/\"   Elevation            \"," + N +
                  "(3x,a9)," + CD + "x,5x,\"OverTop\",7x,\"Total\",5x,\"TW Elev\")",
              labels);
  }

  // This tailwater goes to the overtopping discharge. The auxiliary spillways are rated against
  // the base of the dam, which is also the tailwater elevation printed.
  const double tw = m.LastTailwater;
  int fail = 0;  // the table's own: a profile failure here gives 0 and does not end the run
  const int cdBlocks = 3 - n;
  for (int i = 1; i <= xt.Count; ++i) {
    const double Z = xt.Elevation[i];
    const double TWi = m.BaseOfDamElevation;
    double total = 0;
    double qa[4] = {0, 0, 0, 0};
    // At or below the lowest auxiliary crest the discharges stay 0 and no profile is computed.
    if (Z > m.LowestAuxCrest) {
      for (int j = 1; j <= n; ++j) {
        qa[j] = AuxSpillwayDischarge(m, j, Z, m.BaseOfDamElevation, fail, false);
        total += qa[j];
      }
    }
    double QOT = 0, qOT = 0;
    // QOT keeps its 0 up to the lowest crest, so the total there is spillway flow alone.
    if (Z > m.LowestCrestElevation) TOTALQ(m, Z, QOT, qOT, tw);
    const double qps = ps ? xt.PSDischarge[i] : 0.0;
    total += qps + QOT;

    std::vector<std::optional<std::string>> f;
    f.emplace_back(simc::formatF(Z, 12, 2));
    if (ps && n == 0) {
      f.emplace_back(simc::formatF(qps, 12, Q));
      f.emplace_back(simc::formatF(QOT, 12, Q));
      f.emplace_back(simc::formatF(total, 12, Q));
      if (!m.TablePSDischarge) f.emplace_back(simc::formatF(TWi, 12, 2));
    } else if (!ps && n == 0) {
      // Three empty fields bring the overtop discharge to columns 49 to 60, under a heading that
      // ends at 12 + 36 + 5 + 7 = 60. The empty field after it stands where the total would be,
      // which without spillways would repeat the overtop value.
      f.insert(f.end(), 3, std::nullopt);
      f.emplace_back(simc::formatF(QOT, 12, Q));
      f.emplace_back(std::nullopt);
      f.emplace_back(simc::formatF(TWi, 12, 2));
    } else {
      if (ps)
        f.emplace_back(simc::formatF(qps, 12, Q));
      else
        f.emplace_back(std::nullopt);
      for (int j = 1; j <= n; ++j) f.emplace_back(simc::formatF(qa[j], 12, Q));
      // Keeps the overtop discharge in the sixth field, columns 61 to 72, for one to three
      // spillways: one spillway leaves two fields empty, three leave none.
      f.insert(f.end(), static_cast<size_t>(cdBlocks), std::nullopt);
      f.emplace_back(simc::formatF(QOT, 12, Q));
      f.emplace_back(simc::formatF(total, 12, Q));
      if (!(ps && m.TablePSDischarge)) f.emplace_back(simc::formatF(TWi, 12, 2));
    }
    out.writeLine(JoinFields(f, 12));
  }
}

}  // namespace orvane::breach
