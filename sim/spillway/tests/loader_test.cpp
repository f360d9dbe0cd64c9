// The card readers and the job checks in process: values read, defaults and
// messages.

#include <gtest/gtest.h>

#include "sim/spillway/driver.h"
#include "sim/spillway/fmt.h"
#include "sim/spillway/loader.h"
#include "sim/spillway/tests/harness.h"

namespace orvane::spillway::test {
namespace {

using Deck = std::vector<std::string>;

// One card field: the value left-aligned in ten columns. Longer text is cut, which matters for
// std::to_string of a float: 500 gives "500.000000", exactly ten characters, while 1000 gives
// eleven and loses its last zero.
std::string f10(const std::string& v) {
  std::string s = v;
  s.resize(10, ' ');
  return s;
}

// A HYD table with the given ordinate rows (five values each) after the
// time-step row (0.5 h, starting at 2.0 h).
Deck hydTable(const std::vector<std::vector<std::string>>& rows) {
  Deck d{"HYD                           test hydrograph", "                    0.5       2.0"};
  for (const auto& r : rows) {
    // The first 20 columns stay blank, so the five values start at column 21, under the time step
    // of the row above.
    std::string line(20, ' ');
    for (const auto& v : r) line += f10(v);
    d.push_back(line);
  }
  d.push_back("ENDTABLE");
  return d;
}

// True when the block stands in the listing as consecutive whole lines. Spacing and spelling must
// equal the printed text exactly, and the blocks start with "" because a blank line comes before
// each message.
bool has(const Loaded& l, const std::vector<std::string>& block) {
  return findBlock(l.listing, block) >= 0;
}

// The ordinate count runs to one past the last positive value, so that the hydrograph closes with
// a zero. For 100, 200, 0, 0, 0 the last positive one is number 2 and the count is 3; the peak at
// ordinate 2 falls one step after the start, at 2.0 + 0.5 = 2.5 h.
TEST(SpillwayHydrograph, TrimmingPeakAndTime) {
  Loaded l = loadDeck(hydTable({{"100", "200", "0", "0", "0"}}));
  const Job& j = l.sim->job;
  EXPECT_EQ(j.NHYDPT, 3);
  EXPECT_FLOAT_EQ(j.QPEAK, 200.0f);
  EXPECT_FLOAT_EQ(j.TPEAK, 2.5f);
  EXPECT_FLOAT_EQ(j.HYDDT, 0.5f);
  EXPECT_EQ(j.JOBTITLE.substr(0, 15), "test hydrograph");

  // The last ordinate positive: the zero after the table ends the hydrograph.
  l = loadDeck(hydTable({{"0", "5", "9", "9", "3"}, {"2", "4", "6", "8", "1"}}));
  EXPECT_EQ(l.sim->job.NHYDPT, 11);
  EXPECT_FLOAT_EQ(l.sim->job.QPEAK, 9.0f);  // the first of two equal peaks
  // The peak 9 first stands at ordinate 3, two steps after the start: 2.0 + 2 x 0.5 = 3.0 h.
  // Taking the second 9 would give 3.5 h.
  EXPECT_FLOAT_EQ(l.sim->job.TPEAK, 3.0f);

  // With no positive ordinate there is nothing to close, so the count is 0 rather than 1, and the
  // loader raises no input error.
  l = loadDeck(hydTable({{"0", "0", "0", "0", "0"}}));
  EXPECT_EQ(l.sim->job.NHYDPT, 0);
  EXPECT_FLOAT_EQ(l.sim->job.QPEAK, 0.0f);
  EXPECT_EQ(l.sim->run.INPERR, 0);

  // Only the time-step row: no ordinates, no error (the driver refuses the zero peak).
  l = loadDeck(hydTable({}));
  EXPECT_EQ(l.sim->job.NHYDPT, 0);
  EXPECT_EQ(l.sim->run.INPERR, 0);
}

TEST(SpillwayCards, BottomWidthsAndAsdata) {
  Loaded l = loadDeck({"BTMWIDTH  FEET      50        0         60"});
  // The zero between 50 and 60 is counted as an entry; it neither ends the list nor drops out of
  // it.
  EXPECT_EQ(l.sim->job.NBTMWID, 3);

  l = loadDeck({"ASDATA    05c 120.0          0.035       3.0       5.6       2"});
  Job& j = l.sim->job;
  EXPECT_EQ(j.PROFNO, 5);
  EXPECT_FLOAT_EQ(j.CLASSCI, 0.0f);  // a lower-case class letter is no class
  EXPECT_FLOAT_EQ(j.TIEINSTA, 120.0f);
  EXPECT_FLOAT_EQ(j.INLETRES, 0.035f);
  // An entry of 0.035 is a Manning's n and is stored in INLETN as well. The exit entry 5.6 is a
  // retardance curve index, so EXITN stays 0.
  EXPECT_FLOAT_EQ(j.INLETN, 0.035f);
  EXPECT_FLOAT_EQ(j.EXITRES, 5.6f);
  EXPECT_FLOAT_EQ(j.EXITN, 0.0f);
  // The slope entry 2 is taken as percent and becomes 0.02 ft/ft. The next deck enters 0.02 and
  // gets the same slope, so a small entry is taken as ft/ft already.
  EXPECT_FLOAT_EQ(j.EXITSLOPE, 0.02f);
  // Since the lower-case letter set no class, no line of the listing may mention an index derived
  // from one.
  for (const auto& line : l.listing)
    EXPECT_EQ(line.find("Vegetal Retardance Index"), std::string::npos);

  // Class C with an inlet value only: both warnings and messages of the reader, and
  // the ASDATA reach checks give the exit the class value.
  l = loadDeck({"ASDATA    01C                 0.5                           0.02"});
  // The class letter still yields its index 5.6, although the inlet's own entry of 0.5 takes
  // precedence there. The exit has no entry and so receives the 5.6, checked at the end of this
  // block.
  EXPECT_FLOAT_EQ(l.sim->job.CLASSCI, 5.6f);
  EXPECT_FLOAT_EQ(l.sim->job.EXITSLOPE, 0.02f);
  EXPECT_TRUE(
      has(l, {"", " ***** Warning - Flow Resistance inFormation entered more than once on",
              "                 ASData record, Retardance Class (col. 13) ignored in INLET."}));
  EXPECT_TRUE(
      has(l, {"", " ***** Message - Vegetal Retardance Index (Ci) of  5.60 used for Retardance ",
              "                 Class C (Table 3.2, TM-215)."}));
  EXPECT_TRUE(
      has(l, {"", " ***** Warning - Manning's \"n\" of 0.500 entered as Vegetal Retardance Curve",
              "                 Index on  ASDATA   Reach  1 seems high, needs verification."}));
  EXPECT_FLOAT_EQ(l.sim->job.EXITRES, 5.6f);

  // Inlet 0.5 alone, no class: the exit entry defaults to n = 0.04.
  l = loadDeck({"ASDATA    01                  0.5"});
  EXPECT_FLOAT_EQ(l.sim->job.EXITRES, 0.04f);
  EXPECT_TRUE(
      has(l, {"", " ***** Message - Default Manning's \"n\" of 0.04 used in place of given Vegetal",
              "                 Retardance Curve Index of 0.0000 on  ASDATA   Reach  2."}));

  // An inlet n below the minimum.
  l = loadDeck({"ASDATA    01                  0.004     0         5.6"});
  // A value that is given but too small is raised to 0.01; the default of 0.04 is for an entry
  // that is absent or zero.
  EXPECT_FLOAT_EQ(l.sim->job.INLETRES, 0.01f);
  EXPECT_TRUE(has(
      l, {"", " ***** Warning - Minimum Manning's \"n\" of 0.010 used in place of given Vegetal",
          "                 Retardamce Curve Index of 0.0040 on  ASDATA   Reach  1."}));

  l = loadDeck({"MORDU     0.3       -0.5      2.5       0.8       0.01      1"});
  EXPECT_TRUE(l.sim->job.ALTREL);
  EXPECT_FALSE(l.sim->job.SEMILOG);
  // The second entry of the card keeps its negative sign.
  EXPECT_FLOAT_EQ(l.sim->job.THREXP, -0.5f);
}

// A small designed spillway: crest end at station 500, with the given ASSURFACE rows.
Deck crestDeck(const std::vector<std::string>& reachRows) {
  // The profile rises from 100 at station 0 to 110 at station 500 and falls to 90 at 900. The
  // cross-check tests rely on that high point: reaches are sorted into inlet and exit around
  // station 500, and the crest message quotes 110.00. GO,HYD at the end hands the job over, so
  // loadDeck stops after one.
  Deck d = {"VEXA      02/09/2002          test",
            "POOLDATA  ELEV                                              80.0",
            "ASSPRFL   41",
            "          0.0       100.0     500.0     110.0     900.0     90.0",
            "ENDTABLE",
            "ASSURFACE 41"};
  for (const auto& r : reachRows) d.push_back(r);
  d.insert(d.end(), {"ENDTABLE", "ASMATERIAL0         0",
                     "          1         10        0.01      20        100       0.5", "ENDTABLE",
                     "ASCOORD   1         Clay      N                             N",
                     "          0.0       120.0     900.0     95.0", "ENDTABLE", "GO,HYD"});
  return d;
}

// One ASSURFACE row: ten blank columns, then from, to, roughness or curve index, cover factor,
// maintenance code and rooting depth in ten columns each. The defaults describe an ordinary reach,
// so a test spells out only the value it is about.
std::string reach(float from, float to, const std::string& ci, const std::string& cover = "0.8",
                  const std::string& code = "1", const std::string& root = "1.0") {
  return std::string(10, ' ') + f10(std::to_string(from)) + f10(std::to_string(to)) + f10(ci) +
         f10(cover) + f10(code) + root;
}

// The crest ends at 500 and the reach limits are compared with a tolerance of 2 ft. An inlet reach
// may end as early as 498, and the exit reach is the first one that ends beyond 502. The short
// reach from 498 to 501 is therefore neither, and its 3.3 must not show up in either result.
TEST(SpillwayCrossChecks, InletAndExitReachesAroundTheCrest) {
  Loaded l = loadDeck(crestDeck({reach(0, 300, "1.1"), reach(300, 498, "2.2"),
                                 reach(498, 501, "3.3"), reach(501, 900, "4.4")}));
  ASSERT_EQ(l.sim->run.INPERR, 0) << l.listing.back();
  EXPECT_FLOAT_EQ(l.sim->job.INLETRES, 2.2f);  // reach 2 ends within 2 ft of the crest
  EXPECT_FLOAT_EQ(l.sim->job.EXITRES, 4.4f);   // reach 3 ends short of crest + 2 ft
  EXPECT_FLOAT_EQ(l.sim->job.TIEINSTA, 500.0f);
  EXPECT_TRUE(
      has(l, {"", " ***** Message - Auxiliary Spillway Crest elevation is set to   110.00 from the",
              "                 ASSPRFL records."}));

  l = loadDeck(crestDeck({reach(0, 300, "1.1"), reach(300, 498, "2.2"), reach(498, 520, "3.3"),
                          reach(520, 900, "4.4")}));
  // Reach 3 now runs to 520, past 502, so it is the exit reach itself although it starts before
  // the crest end.
  EXPECT_FLOAT_EQ(l.sim->job.EXITRES, 3.3f);
}

TEST(SpillwayCrossChecks, DefaultAndMinimumRoughness) {
  // A zero roughness means not given, so it becomes the default 0.04, not the minimum 0.01 that
  // the 0.005 below is raised to.
  Loaded l = loadDeck(crestDeck({reach(0, 500, "0"), reach(500, 900, "0")}));
  EXPECT_FLOAT_EQ(l.sim->job.RCHCI(1), 0.04f);
  EXPECT_FLOAT_EQ(l.sim->job.RCHCI(2), 0.04f);
  EXPECT_TRUE(has(
      l, {"", " ***** Message - Default Roughness of 0.04 used in  2 of the  2 input reaches."}));

  l = loadDeck(crestDeck({reach(0, 500, "0.005"), reach(500, 900, "0.01")}));
  EXPECT_FLOAT_EQ(l.sim->job.RCHCI(1), 0.01f);
  EXPECT_TRUE(has(
      l, {"",
          " ***** Warning - Manning's \"n\" values below 0.01 adjust to program minimum (0.01)."}));

  // Inlet reaches with different n: the backwater warning names the crest value.
  l = loadDeck(
      crestDeck({reach(0, 300, "0.03"), reach(300, 500, "0.035"), reach(500, 900, "0.035")}));
  // The inlet reaches have n 0.03 and 0.035; the warning quotes 0.035, that of the reach ending at
  // the crest. The 17 blanks belong to the printed line and are part of the match.
  EXPECT_TRUE(has(
      l,
      {"", " ***** Warning - Auxiliary Spillway Backwater computations based on Manning's \"n\"" +
               std::string(17, ' ') + "of  0.035 for Inlet Channel."}));
}

// Each reach carries its own irregular value, so one load covers many checks. Some values are
// replaced: maintenance codes 0 and 4 both become 3, and n 0.004 becomes 0.01. Others are only
// reported and kept, such as the rooting depth 2.0 of reach 2.
TEST(SpillwayReachChecks, ValuesReplacedAndReported) {
  Loaded l = loadDeck(
      crestDeck({reach(0, 100, "5.6", "0.8", "0"), reach(100, 200, "0.03", "0", "4", "2.0"),
                 reach(200, 300, "12"), reach(300, 400, "0.004"), reach(400, 500, "0.25"),
                 reach(500, 900, "5.6", "0.95", "3", "0")}));
  const Job& j = l.sim->job;
  EXPECT_EQ(l.sim->run.INPERR, 0);
  EXPECT_EQ(j.RCHMAINT(1), 3);
  EXPECT_EQ(j.RCHMAINT(2), 3);
  EXPECT_FLOAT_EQ(j.RCHROOT(2), 2.0f);
  // A rooting depth of 0 is stored as 0.499, not as the rounded half foot that the message quotes.
  EXPECT_FLOAT_EQ(j.RCHROOT(6), 0.499f);
  EXPECT_FLOAT_EQ(j.RCHCI(4), 0.01f);
  for (const std::vector<std::string>& block : std::vector<std::vector<std::string>>{
           {"", " ***** Warning - Maintenance Code for ASSURFACE Reach record  1",
            "                 is out of range 1-3, value of 3 used."},
           {"", " ***** Message - Values from ASSURFACE, Reach  2 imply a vegetal cover with",
            "                 \"n\" of 0.030."},
           {"", " ***** Warning - Rooting Depth of  2.0 not appropriate: ASSURFACE Reach  2."},
           {"", " ***** Message - ASSURFACE Reach  6: Zero Rooting Depth is defaulted to O.5 Ft."},
           {"", " ***** Warning - Vegetal Retardance Curve Index exceeded 10.0 onASSURFACE",
            "                 Reach  3."},
           // The cross-checks raised 0.004 to the minimum before the reach checks.
           {"", " ***** Warning - Reach  4, ASSURFACE values are not consistent for soil."},
           {"", " ***** Warning - Manning's \"n\" of 0.250 entered as Vegetal Retardance Curve",
            "                 Index on ASSURFACE Reach  5 seems high, needs verification."},
           {"", " ***** Warning - Vegetal Cover Factor exceeded 0.9 on ASSURFACE Reach  6."}})
    EXPECT_TRUE(has(l, block)) << block[1];
}

TEST(SpillwayTables, MaterialRowsAndFillNumbers) {
  Deck d = {"ASMATERIAL          50        9.0",
            "          1         0         0.5       -12       100       0.5",
            "          2         5         0.01      10        150       0.5", "ENDTABLE"};
  Loaded l = loadDeck(d);
  const Job& j = l.sim->job;
  // GFMATIN keeps the number as entered, while GFMAT holds the one that results from the checks.
  EXPECT_EQ(j.GFMATIN, 50);
  EXPECT_EQ(j.GFMAT, 99);
  // The load factor 9.0 lies above the upper limit of 8 and falls back to 1.0.
  EXPECT_FLOAT_EQ(j.LOADFAC, 1.0f);
  // The -12 in row 1 stands where row 2 has a plain 10. The minus sign marks a detachment rate
  // coefficient given directly, so the messages quote it as 12.00 without the sign.
  for (const std::vector<std::string>& block : std::vector<std::vector<std::string>>{
           {"", " ***** Warning - Integrity Load Factor entered ( 9.00) less than 1.0, or",
            "                 greater than 8.  Used 1.0 for this run."},
           {"", " ***** Warning - Topsoil and Gen. Fill material numbers must be from 1 TO 99.",
            "                 Material number ** changed to Number of Materials + 1 if Topsoil,",
            "                 Number of Materials + 2 if Gen. Fill."},
           {"", " ***** Message - Detachment Rate Coefficient12.00 give for Material  1."},
           {"", " ***** Warning - Erosion Rate Coefficient of   12.000 (Material  1)",
            "                 is unusuall large."},
           {"", " ***** Warning - Representative Diameter of  0.0100 in (Material  2)",
            "                 appears inconsistent with Density of  150.0."},
           {"", " ***** Warning - Plasticity Index value of    5.0 (Material  2)",
            "                 appears inconsistent with Density of  150.0."}})
    EXPECT_TRUE(has(l, block)) << block[1];
  // NWARN is not simply the number of Warning texts: five of the blocks above are warnings, yet
  // four are counted.
  EXPECT_EQ(l.sim->run.NWARN, 4);
}

TEST(SpillwayTables, LongProfileOverAShortMaterialLine) {
  Deck d = {"ASSPRFL   41"};
  // One hundred points at three to a row fill 33 rows and leave one point for the 34th, where the
  // break stops the row. Stations are 10 i + 1, so point 100 (i = 99) lies at 991. Elevations stay
  // at 200 up to i = 10 and then fall 1 ft per point, which makes point 11 the last of the level
  // top and the expected ICREST. The material line has only two points and ends at station 50, far
  // short of the profile; that must not raise an input error.
  for (int r = 0; r < 34; ++r) {
    std::string row(10, ' ');
    for (int p = 0; p < 3; ++p) {
      const int i = 3 * r + p;
      if (i >= 100) break;
      row += f10(std::to_string(10 * i + 1)) + f10(std::to_string(200 - (i > 10 ? i - 10 : 0)));
    }
    d.push_back(row);
  }
  d.insert(d.end(),
           {"ENDTABLE", "ASCOORD   1", "          1.0       100.0     50.0      90.0", "ENDTABLE"});
  Loaded l = loadDeck(d);
  EXPECT_EQ(l.sim->run.INPERR, 0);
  EXPECT_EQ(l.sim->job.NPRFL, 100);
  EXPECT_FLOAT_EQ(l.sim->job.PRFLSTA(100), 991.0f);
  EXPECT_EQ(l.sim->job.ICREST, 11);
}

TEST(SpillwayGoHyd, FillDefaultsAndMaintenanceFlag) {
  // The material table is empty, so the default fill takes number 1 and the defaults are stored at
  // index 1 of the material arrays.
  Loaded l = loadDeck({"ASMATERIAL", "ENDTABLE", "GO,HYD                                  1"});
  EXPECT_TRUE(has(
      l, {"", " ***** Message - Default Fill material No. 1 used if General Fill is required."}));
  EXPECT_TRUE(has(l, {"", " ***** Message - Default Topsoil Fill material parameters used."}));
  EXPECT_TRUE(
      has(l, {"", " ***** Message - Actual Maintenance codes allowed for Storm Simulation."}));
  EXPECT_EQ(l.sim->job.MAINTFLAG, 1);
  EXPECT_EQ(l.sim->job.TSMAT, 1);  // NMAT + 1 with no ASCOORD card
  EXPECT_FLOAT_EQ(l.sim->job.DENSITY(1), 100.0f);
}

TEST(SpillwayLoader, IgnoredCardsAndRepeatedGoHyd) {
  Deck d = exampleDeck("CedarCreek.AS1");
  // Both insertions look up their place in the deck as it then stands, so the index of GO,HYD
  // already includes the five lines added before GRAPHICS. The repeated card is written with a
  // blank after the comma and must still be recognised.
  const auto at = static_cast<long>(lineOf(d, "GRAPHICS"));
  d.insert(d.begin() + at, {"ASRATING  41", "          1052.0    0.0", "          1054.0    620.0",
                            "ENDTABLE", "ASCREST   41"});
  d.insert(d.begin() + static_cast<long>(lineOf(d, "GO,HYD")) + 1, "GO, HYD");
  // Two jobs are asked for, so loading goes on past the first GO,HYD and stops at the repeated
  // one. ENDJOB and ENDRUN are left for the direct LOAD1 calls below.
  Loaded l = loadDeck(d, 2);
  int ignored = 0;
  for (const auto& line : l.listing)
    ignored +=
        line ==
        " ***** Message - This file contains an invalid control word which has been ignored.";
  // ASRATING and ASCREST give one message each; the two rows and the ENDTABLE of the rating table
  // add none.
  EXPECT_EQ(ignored, 2);
  EXPECT_EQ(l.sim->run.JOBSTAT, 0);  // the second GO,HYD returns the job again
  EXPECT_EQ(l.sim->run.NERROR, 0);
  LOAD1(*l.sim);
  EXPECT_EQ(l.sim->run.JOBSTAT, 1);  // ENDJOB
  LOAD1(*l.sim);
  EXPECT_EQ(l.sim->run.JOBSTAT, 2);  // ENDRUN
}

TEST(SpillwayTables, MaterialLineChecks) {
  // Point 2 of material 1 lies 5,990 ft beyond point 1, over the 5,000 ft limit; the limit applies
  // to the step from the previous point, since the later stations above 6,000 are not reported.
  // The elevation goes up 60 ft and down 60 ft again, two increments above 50. Material 2 drops 90
  // ft and rises 80 ft, and its stations from 9,000 on lie wholly outside those of material 1,
  // which end at 6,200.
  Loaded l =
      loadDeck({"ASCOORD   1         Clay",
                "          10.0      100.0     6000.0    160.0     6100.0    100.0",
                "          6200.0    100.0", "ENDTABLE", "ASCOORD   2         Sand",
                "          9000.0    90.0      9100.0    0.0       9200.0    80.0", "ENDTABLE"});
  const Job& j = l.sim->job;
  EXPECT_EQ(j.NPTMAT(1), 4);
  EXPECT_EQ(j.NPTMAT(2), 3);  // an interior one stays
  EXPECT_EQ(j.SURFTYPE, 'N');
  for (const std::vector<std::string>& block : std::vector<std::vector<std::string>>{
           {"", " ***** Warning - Surface of ASCOORD tables not designated as to type.",
            "                 Assumed to be Natural Ground(N)."},
           {"", " ***** Warning - Distance to ASCOORD point  2, material  1, exceeds 5,000 ft."},
           {"", " ***** Warning - Elevation increment to ASCOORD point  2, material  1,",
            "                  exceeds 50 ft."},
           {"", " ***** Warning - Elevation increment to ASCOORD point  3, material  1,",
            "                  exceeds 50 ft."},
           {"", " ***** Message - Material  2, X-distances are not within the range",
            "                 of the material above it."}})
    EXPECT_TRUE(has(l, block)) << block[1];
  // Distance, two elevation increments of material 1 and two of material 2.
  EXPECT_EQ(l.sim->run.NWARN, 5);
  // Set along with the message that the X-distances of material 2 are outside the range above it.
  EXPECT_EQ(j.COORDFLAG, 1);
}

TEST(SpillwayTables, SurfaceAndProfileRows) {
  Loaded l = loadDeck({"ASSURFACE 42        600.9",
                       "          0.0       500.0     5.6       0.8       2.5       1.0",
                       "ENDTABLE", "ASSPRFL   41        6.0",
                       "          0.0       100.0     10.0      105.0     20.0      105.0005",
                       "          30.0      104.0", "ENDTABLE"});
  const Job& j = l.sim->job;
  // The real entries lose their fraction instead of being rounded: code 2.5 becomes 2 and 600.9
  // becomes 600.
  EXPECT_EQ(j.RCHMAINT(1), 2);
  EXPECT_EQ(j.IEXITEND, 600);
  // Point 3 stands only 0.0005 ft above point 2 and is the crest point; point 4 is already down at
  // 104.
  EXPECT_EQ(j.ICREST, 3);
  EXPECT_EQ(j.NPRFL, 4);
  for (const std::vector<std::string>& block : std::vector<std::vector<std::string>>{
           {"", " ***** Warning - Maintenance Code value 2.50 on record  1 was entered as a real",
            "                 number.  Check input--have columns been transposed?"},
           {"", " ***** Warning - Last record in ASSURFACE table should contain values to",
            "                 the End of the Exit Channel.  Values on the last record",
            "                 are used to the Valley Floor."},
           {"", " ***** Warning - Constructed Topsoil Fill Depth  6.0 exceeds 5 ft."}})
    EXPECT_TRUE(has(l, block)) << block[1];
}

TEST(SpillwayCrossChecks, ExistingSiteDefaults) {
  // An existing spillway: the crest comes from the top material line.
  Deck d = exampleDeck("MillRun.AS2");
  // Seven blanks from column 14 wipe out the tie-in station, so the loader has to derive it.
  setCols(d, "ASDATA", 14, "       ");
  Loaded l = loadDeck(d);
  ASSERT_EQ(l.sim->run.INPERR, 0) << l.listing.back();
  EXPECT_FLOAT_EQ(l.sim->job.TIEINSTA, 180.0f);  // the crest end of the existing surface
  EXPECT_EQ(l.sim->job.NEXIST, 5);

  // Natural ground with a tie-in station and no profile: defaults for the exit
  // slope and the inlet profile (the surface builder refuses the job later).
  d = exampleDeck("CedarCreek.AS1");
  removeTable(d, "ASSPRFL");
  removeTable(d, "ASSURFACE");
  // Columns 11 and 12 receive the profile number 31, column 13 stays blank for no class, and the
  // tie-in station 250.0 starts at column 14. With the ASSPRFL table gone, number 31 is not kept:
  // PROFNO ends up as 1.
  setCols(d, "ASDATA", 11, "31 250.0");
  l = loadDeck(d);
  EXPECT_EQ(l.sim->run.INPERR, 0) << l.listing.back();
  EXPECT_FLOAT_EQ(l.sim->job.EXITSLOPE, 0.04f);
  EXPECT_EQ(l.sim->job.PROFNO, 1);
  EXPECT_TRUE(
      has(l, {"", " ***** Message - No Exit Slope given: a default slope of 0.04 ft/ft is used."}));
  EXPECT_TRUE(
      has(l, {"", " ***** Warning - No Inlet Slope data given in the input: assuming level crest",
              "                 with Profile Reference Number 1."}));
}

TEST(SpillwayDriver, FlowDurationAndHydrographRecords) {
  Loaded l = loadDeck(hydTable({{"0", "2", "5", "1", "0"}}));
  Sim& sim = *l.sim;
  // The start time of 2.0 h read from the table is replaced by 0, so the expected times count from
  // zero.
  sim.job.HYDDT = 0.5f;
  sim.job.HYDT0 = 0.0f;
  ROUTE_ESF(sim);
  // The added 2 covers the rise from the zero before the flow and the fall to the zero after it,
  // four steps from ordinate 1 to 5.
  EXPECT_FLOAT_EQ(sim.ana.FLOWDUR, 2.0f);  // ordinates 2 to 4: (4 - 2 + 2) x 0.5
  EXPECT_FLOAT_EQ(sim.job.SPWQ(3), 5.0f);

  // Times come from repeated 32-bit addition of the step.
  sim.job.HYDDT = 0.1f;
  sim.job.HYDT0 = 0.0f;
  const TempDir tmp("spillway_savhyd");
  const fs::path file = tmp / "flow.DHY";
  sim.dhy.create(file.string());
  SAVHYD(sim);
  sim.dhy.close();
  const auto recs = ReadLines(file);
  ASSERT_EQ(recs.size(), 5u);
  // Starting one step below zero lets the first addition give 0, so the loop repeats the same
  // float sums as the records. Computing k x 0.1 instead could round differently.
  float t = -0.1f;
  for (int k = 0; k < 5; ++k) {
    t = t + 0.1f;
    EXPECT_EQ(recs[static_cast<std::size_t>(k)].substr(2, 10), F(10, 2, t));
  }
  EXPECT_EQ(recs[2], "5       0.20       5.00       0.00       0.00");
}

}  // namespace
}  // namespace orvane::spillway::test
