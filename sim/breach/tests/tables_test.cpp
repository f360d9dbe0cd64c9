// Layouts of the routing table, the rating table, the result sentences and the breach erosion
// file on small hand-filled runs, field by field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/breach/bre_file.h"
#include "sim/breach/results.h"
#include "sim/breach/tables.h"
#include "testsupport/testsupport.h"

namespace orvane::breach {
namespace {

using orvane::testing::SplitLines;

// A run of `steps` routed steps at 1 h, inflow 100, 300, 200, 100, ... and n auxiliary
// spillways; series filled so that every component differs.
Model Filled(int steps, int n, bool ps) {
  // Every series here is 1-based: element 0 is a filler, and the vectors hold steps + 1 elements
  // so that step k can be read at index k.
  Model m;
  m.NoPrincipalSpillway = !ps;
  m.TimeDecimals = 1;
  m.HydrographTitle = "TEST";
  m.StepCapacity = steps;
  m.HydrographCount = steps;
  // LastInflow is set apart from the hydrograph, whose flows never fall below 100 here. The
  // routing table's end test compares outflows with this 50, and the small outflows below lie
  // under it.
  m.LastInflow = 50;
  m.PeakInflow = 300;
  m.AUX_SPILLWAY_DATA.Count = n;
  m.AUX_SPILLWAY_DATA.Spillway.resize(static_cast<size_t>(n) + 1);
  for (int i = 1; i <= n; ++i)
    m.AUX_SPILLWAY_DATA.Spillway[static_cast<size_t>(i)].Label = "SPW" + std::to_string(i);
  RoutingSeries& r = m.ROUTING_SERIES;
  const size_t size = static_cast<size_t>(steps) + 1;
  // The breach geometry and stress columns are not sized here. A test that needs them must assign
  // them itself, with steps + 1 elements.
  for (Column* c : {&r.Time, &r.Outflow, &r.Elevation, &r.QPS, &r.QOT, &r.qOT, &r.qD, &r.QD, &r.TW})
    c->assign(size, 0.0);
  r.QA.assign(static_cast<size_t>(n) + 1, Column(size, 0.0));
  m.INFLOW_HYDROGRAPH.Time.assign(size, 0.0);
  m.INFLOW_HYDROGRAPH.Flow.assign(size, 0.0);
  for (int k = 1; k <= steps; ++k) {
    m.INFLOW_HYDROGRAPH.Time[k] = k - 1;
    m.INFLOW_HYDROGRAPH.Flow[k] = k == 2 ? 300 : k == 3 ? 200 : 100;
    // Times start at 0, so step k lies at k - 1 hours. Tests that give a breach time in hours rely
    // on this shift: 2 h is step 3.
    r.Time[k] = k - 1;
    r.QPS[k] = ps ? 10 + k : 0;
    double total = r.QPS[k];
    for (int i = 1; i <= n; ++i) {
      r.QA[static_cast<size_t>(i)][k] = i * 1.5 + k;
      total += r.QA[static_cast<size_t>(i)][k];
    }
    r.QOT[k] = 2.25 * k;
    r.QD[k] = 3.5 * k;
    total += r.QOT[k];
    // The total is the sum of the principal spillway, the auxiliary spillways and the crest flow
    // QOT; QD stays out of it. With a principal spillway and three auxiliary ones, step 2 gives 12
    // + 3.5 + 5 + 6.5 + 4.5 = 31.5.
    r.Outflow[k] = total;
    r.Elevation[k] = 100 + 0.01 * k;
    r.TW[k] = 90 + 0.01 * k;
  }
  return m;
}

// Returns the nonblank lines that follow the units line, recognised by "(hr)". A note printed
// after the table would be counted as a row too, so the row counts in the tests also show that
// none follows.
std::vector<std::string> RoutingRows(const Model& m, const RunState& rs) {
  simc::Channel out = simc::Channel::memory();
  WriteRoutingTable(m, rs, out);
  const auto lines = SplitLines(out.captured());
  std::vector<std::string> rows;
  bool after = false;
  for (const auto& l : lines) {
    // Tested before the flag is set below, so the units line itself is not taken as a row.
    if (after && !l.empty()) rows.push_back(l);
    if (l.find("(hr)") != std::string::npos) after = true;
  }
  return rows;
}

// Cuts out a 10-character field, counted from 1: field 3 starts at offset 20. A field past the end
// of the row gives an empty string, which differs from a printed blank field of ten spaces.
std::string F(const std::string& row, int field) {
  const size_t at = static_cast<size_t>(10 * field - 10);
  return at < row.size() ? row.substr(at, 10) : "";
}

TEST(RoutingTable, FieldsByCase) {
  struct Case {
    bool ps;
    int n;
  };
  // The cases cover both layouts of the crest flow: in its own field beside the total, or, with no
  // spillway of either kind, in the total's field alone.
  for (const Case c :
       {Case{true, 0}, Case{true, 1}, Case{true, 3}, Case{false, 0}, Case{false, 2}}) {
    SCOPED_TRACE(std::to_string(c.ps) + " " + std::to_string(c.n));
    const Model m = Filled(4, c.n, c.ps);
    RunState rs;
    rs.LastStep = 4;
    // The peak must be at the last step for all four rows to appear. The outflows of Filled are
    // all below the last inflow of 50, so an earlier peak would let the table end early.
    rs.PeakOutflowStep = 4;
    const auto rows = RoutingRows(m, rs);
    ASSERT_EQ(rows.size(), 4u);
    const std::string& row = rows[1];  // step 2
    EXPECT_EQ(F(row, 1), "       1.0");
    EXPECT_EQ(F(row, 2), "  300.0000");
    EXPECT_EQ(F(row, 3), c.ps ? "   12.0000" : std::string(10, ' '));
    for (int i = 1; i <= 3; ++i) {
      // An unused spillway field is printed as blanks, which keeps the later fields in their
      // places. For spillway 2 at step 2 the value is 2 * 1.5 + 2 = 5.
      const std::string want = i <= c.n ? simc::formatF(i * 1.5 + 2, 10, 4) : std::string(10, ' ');
      EXPECT_EQ(F(row, 3 + i), want) << i;
    }
    if (!c.ps && c.n == 0) {
      EXPECT_EQ(F(row, 7), std::string(10, ' '));
      EXPECT_EQ(F(row, 8), "    4.5000");  // the crest flow, which is the whole outflow
    } else {
      EXPECT_EQ(F(row, 7), "    4.5000");
      EXPECT_EQ(F(row, 8), simc::formatF(m.ROUTING_SERIES.Outflow[2], 10, 4));
    }
    EXPECT_EQ(F(row, 9), "    100.02");
    EXPECT_EQ(F(row, 10), "     90.02");
    EXPECT_EQ(row.size(), 100u);  // ends after its last value
  }
}

TEST(RoutingTable, EndsAfterThePeakAtTheLastInflow) {
  Model m = Filled(6, 0, true);
  // Element 0 only fills the unused index. The 49 at step 5 is the one value at or below 50, and
  // the 55 after it shows that the table does not resume once ended.
  const double outflow[] = {0, 60, 80, 70, 60, 49, 55};
  for (int k = 1; k <= 6; ++k) m.ROUTING_SERIES.Outflow[k] = outflow[k];
  // Step 5 is the first after the peak at or below the last hydrograph flow (50).
  RunState rs;
  rs.LastStep = 6;
  rs.PeakOutflowStep = 2;
  EXPECT_EQ(RoutingRows(m, rs).size(), 4u);
  rs.PeakOutflowStep = 5;  // not before the peak
  // With the peak at step 5 the 49 no longer counts as coming after it, and step 6 at 55 is above
  // 50, so all rows stay.
  EXPECT_EQ(RoutingRows(m, rs).size(), 6u);
}

TEST(RoutingTable, StorageTableSpillwayShowsTailwaterFromTheBreachOn) {
  Model m = Filled(5, 0, true);
  m.TablePSDischarge = true;
  m.BreachStarted = true;
  RunState rs;
  rs.LastStep = 5;
  rs.PeakOutflowStep = 5;
  // The three breach times fall on steps 3, 4 and 5, as step k is at k - 1 hours. Each of these
  // rows therefore carries a different marker.
  rs.BreachStartTime = 2;
  rs.Breach.BreachInitiationTime = 3;
  rs.Breach.BreachCompletionTime = 4;
  const auto rows = RoutingRows(m, rs);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[1].size(), 90u);  // before the breach: no tailwater field, no marker
  EXPECT_EQ(F(rows[1], 7), "    4.5000");
  const char* marks[] = {"<-SurfFail", "<-BrchInit", "<-BrchForm"};
  for (int k = 3; k <= 5; ++k) {
    const std::string& row = rows[static_cast<size_t>(k - 1)];
    ASSERT_EQ(row.size(), 110u);
    // Field 7 changes its source at the breach: QOT before it (2.25 * 2 = 4.5 at step 2), QD from
    // it on (3.5 * 3 = 10.5 at step 3).
    EXPECT_EQ(F(row, 7), simc::formatF(3.5 * k, 10, 4));  // the embankment discharge
    EXPECT_EQ(F(row, 10), simc::formatF(90 + 0.01 * k, 10, 2));
    EXPECT_EQ(row.substr(100), marks[k - 3]);
  }
}

// An outflow above the tailwater table's last discharge holds the tailwater at the table's top:
// the note says so whatever gives the principal spillway's discharges (the tailwater also sets
// the crest's submergence and the breach's overfall), and not when the table was not exceeded.
TEST(RoutingTable, TailwaterHeldAtTheTableTopIsNoted) {
  struct Case {
    const char* what;
    bool ps, storageTable, exceeded;
  };
  for (const Case c :
       {Case{"computed rating", true, false, true}, Case{"storage table", true, true, true},
        Case{"no principal spillway", false, false, true},
        Case{"within the table", true, true, false}}) {
    SCOPED_TRACE(c.what);
    Model m = Filled(4, 0, c.ps);
    m.TablePSDischarge = c.storageTable;
    m.TailwaterTableExceeded = c.exceeded;
    m.TAILWATER_TABLE.Count = 2;
    // The table is 1-based like the series, so Count = 2 makes element 2 the last row, and its
    // discharge of 4200 is the one quoted in the note.
    m.TAILWATER_TABLE.Elevation = {0, 400, 408};
    m.TAILWATER_TABLE.Discharge = {0, 0, 4200};
    RunState rs;
    rs.LastStep = 4;
    rs.PeakOutflowStep = 4;
    simc::Channel out = simc::Channel::memory();
    WriteRoutingTable(m, rs, out);
    const std::string text = out.captured();
    const bool noted = text.find(
                           "NOTE: Discharge exceeded maximum Tailwater table value. The "
                           "maximum discharge (4200.0)") != std::string::npos;
    EXPECT_EQ(noted, c.exceeded);
  }
}

TEST(RoutingTable, ThreeSpillwayHeading) {
  const Model m = Filled(2, 3, true);
  RunState rs;
  // Only the heading is examined, so the peak step can keep its default.
  rs.LastStep = 2;
  simc::Channel out = simc::Channel::memory();
  WriteRoutingTable(m, rs, out);
  const auto lines = SplitLines(out.captured());
  const auto it = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("P.Spw.") != std::string::npos;
  });
  // Must stop the test on failure, since the iterator is dereferenced next.
  ASSERT_NE(it, lines.end());
  // Labels are the 9 columns read from the control file, each after one blank.
  EXPECT_EQ(
      *it,
      "                        P.Spw. SPW1      SPW2      SPW3        OverTop     Total  Res. "
      "Surf  Tailwater");
}

TEST(RatingTable, NoPrincipalSpillwayNoAuxiliaryColumns) {
  Model m;
  m.NoPrincipalSpillway = true;
  // Crest elevations of 1e20 are above any pool, so no row has flow over the crest or through an
  // auxiliary spillway.
  m.LowestCrestElevation = 1e20;
  m.LowestAuxCrest = 1e20;
  m.BaseOfDamElevation = 95;
  ExpandedTable& t = m.EXPANDED_TABLE;
  t.Count = 2;
  t.Elevation = {0, 100, 100.1};
  t.PSDischarge = t.Volume = {0, 0, 0};
  RunState rs;
  simc::Channel out = simc::Channel::memory();
  WriteRatingTable(m, rs, out);
  const auto lines = SplitLines(out.captured());
  // Two blank lines, two heading lines and one row for each of the two elevations.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[3],
            "   Elevation                                         OverTop                 TW Elev");
  EXPECT_EQ(lines[4], "      100.00" + std::string(36, ' ') + "      0.0000" +
                          std::string(12, ' ') + "       95.00");
}

TEST(Results, NoOutflowAndNoOvertopping) {
  Model m = Filled(3, 0, true);
  // The crest at 200 is above the highest pool of 101.234, so no overtopping sentence is expected.
  m.LowestCrestElevation = 200;
  m.PeakInflowTime = 1;
  RunState rs;
  rs.LastStep = 3;
  // The sentence depends on this peak and not on the series, whose outflows from Filled are above
  // zero.
  rs.PeakOutflow = 0;
  rs.MaxPoolElevation = 101.234;
  simc::Channel out = simc::Channel::memory();
  WriteResultSentences(m, rs, out);
  const auto lines = SplitLines(out.captured());
  const std::vector<std::string> want = {"",
                                         "",
                                         " Inflow peaked at        1.0 hours with   300.0000 cfs",
                                         "",
                                         "     No Outlow occurred through any spillway.",
                                         "",
                                         "Maximum pool elevation was     101.23 feet."};
  EXPECT_EQ(lines, want);
}

TEST(Results, FlowDecimalsFollowTheLargestFlow) {
  Model m = Filled(3, 0, true);
  RunState rs;
  // The peak outflow is still 0 here, so the inflow peak of 300 is the largest flow.
  EXPECT_EQ(FlowDecimals(m, rs), 4);
  // Each decimal is given up when the number gains a digit: 9999.0000, 10000.000, 100000.00 and
  // 2000000.0 all take nine characters, which leaves a blank in a 10-column field.
  for (const auto& [q, d] : std::vector<std::pair<double, int>>{
           {9999.0, 4}, {10000.0, 3}, {99999.0, 3}, {100000.0, 2}, {2e6, 1}, {1e7, 0}}) {
    rs.PeakOutflow = q;
    EXPECT_EQ(FlowDecimals(m, rs), d) << q;
  }
}

// A peak pool above the storage table's last elevation or an auxiliary spillway's rating table
// is said after the routing table: their values there were extended.
TEST(RoutingTable, APoolAboveTheStorageOrARatingTableIsNoted) {
  const struct {
    double pool;
    std::vector<std::string> note;
  } cases[] = {
      {130.0, {}},
      {134.5,
       {"", "",
        "NOTE: The pool rose to 134.50 feet, above the last elevation of the rating table of "
        "auxiliary spillway WEST (134.00);",
        "      their values above it are extended from their last rows."}},
      {178.19,
       {"", "",
        "NOTE: The pool rose to 178.19 feet, above the last elevation of the storage table "
        "(135.00) and the rating table of auxiliary spillway WEST (134.00);",
        "      their values above it are extended from their last rows."}},
  };
  // The pools lie below both table tops, between them (134 < 134.5 < 135) and above both. Spillway
  // 1 has no rating table set and must not be named.
  for (const auto& c : cases) {
    Model m = Filled(3, 2, true);
    m.STRUCTURE_TABLE.Count = 2;
    m.STRUCTURE_TABLE.Elevation = {0, 100, 135};
    AuxSpillway& west = m.AUX_SPILLWAY_DATA.Spillway[2];
    // The label keeps leading blanks as in a fixed-width field, while the note is expected to
    // print it trimmed.
    west.Label = "     WEST";
    west.Rating = true;
    west.RatingCount = 2;
    west.RatingElevation = {0, 130, 134};
    RunState rs;
    rs.MaxPoolElevation = c.pool;
    simc::Channel out = simc::Channel::memory();
    WriteTablesExceededNote(m, rs, out);
    EXPECT_EQ(SplitLines(out.captured()), c.note) << c.pool;
  }
}

// The slope in the embankment table's heading takes the places it needs: 12:1 printed "****".
TEST(Results, SlopeHeadingShowsFlatSlopes) {
  const struct {
    double slope;
    bool riprap;
    const char* heading;
  } cases[] = {
      {3.0, false, "Stress on Vegetated Embankment Slope (3.00H:1V)"},
      {12.0, false, "Stress on Vegetated Embankment Slope (12.00H:1V)"},
      {12.0, true, "Flow on Riprapped Embankment Slope (12.00H:1V)"},
      {150.0, true, "Flow on Riprapped Embankment Slope (150.00H:1V)"},
  };
  for (const auto& c : cases) {
    Model m = Filled(3, 0, true);
    m.DownstreamSlope = c.slope;
    m.RiprapSurface = c.riprap;
    // Four elements serve steps 1 to 3 plus the unused element 0.
    m.ROUTING_SERIES.GrossStress.assign(4, 1.0);
    m.ROUTING_SERIES.EffectiveStress.assign(4, 0.5);
    m.ROUTING_SERIES.StressIntegral.assign(4, 0.1);
    m.ROUTING_SERIES.GrossPercent.assign(4, 50.0);
    m.ROUTING_SERIES.IntegralPercent.assign(4, 5.0);
    RunState rs;
    rs.LastStep = 3;
    rs.MaxGrossStress = 1;
    simc::Channel out = simc::Channel::memory();
    WriteSlopeTable(m, rs, out);
    const auto lines = SplitLines(out.captured());
    ASSERT_GE(lines.size(), 3u) << c.slope;
    // Leading blanks are skipped, so the heading's indentation is not checked, only its text.
    EXPECT_EQ(lines[2].substr(lines[2].find_first_not_of(' ')), c.heading);
  }
}

TEST(BreachErosionFile, RowsFromTheBreachStartOnly) {
  Model m = Filled(4, 0, true);
  m.TimeDecimals = 3;
  RoutingSeries& r = m.ROUTING_SERIES;
  for (Column* c : {&r.LowEdge, &r.HighEdge, &r.BreachWidth, &r.ControlElevation})
    c->assign(5, 0.0);
  // Only step 3 gets values. The fourth column of its row is the middle of the two edges, (90 +
  // 110) / 2 = 100, which is not stored in any series here.
  r.LowEdge[3] = 90;
  r.HighEdge[3] = 110;
  r.BreachWidth[3] = 20;
  r.qD[3] = 1.2345;
  r.QD[3] = 24.69;
  r.ControlElevation[3] = 99.5;
  RunState rs;
  // Step 4 is filled but lies past LastStep, and steps 1 and 2 are before the breach at 2 h. Step
  // 3, exactly at the start time, is included, so four heading lines and one row make five.
  rs.LastStep = 3;
  rs.BreachStartTime = 2;
  simc::Channel out = simc::Channel::memory();
  WriteBreachErosionFile(m, rs, out);
  const auto lines = SplitLines(out.captured());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], std::string(41, ' ') + "Breach Erosion Details");
  EXPECT_EQ(lines[4],
            "       2.000       90.00      110.00      100.00       20.00       1.234      24.690"
            "       99.50");
  // No step from the breach start on: nothing at all.
  rs.BreachStartTime = 7;
  // The last step is at 2 h, well before 7 h. The headings are left out as well, so the channel
  // stays empty.
  simc::Channel none = simc::Channel::memory();
  WriteBreachErosionFile(m, rs, none);
  EXPECT_TRUE(none.captured().empty());
}

}  // namespace
}  // namespace orvane::breach
