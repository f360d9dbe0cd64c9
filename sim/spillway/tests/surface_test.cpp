// The surface builder: slope pattern, its messages and errors on real decks,
// and the surface-conditions table of the listing.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "sim/spillway/surface.h"
#include "sim/spillway/tests/harness.h"

namespace orvane::spillway::test {
namespace {

using Deck = std::vector<std::string>;
// The widths match the message prefixes: " ***** Warning - " takes 17 columns, " ***** Error(98) -
// " takes 19 and " ***** Error(101) - " takes 20. Continuation lines therefore start under the
// first word of the message, and a change to a prefix needs a matching change of padding.
const std::string k17(17, ' '), k19(19, ' '), k20(20, ' ');

// idown is the point where the last fall before the top starts, iup the point where a rise after
// the top starts, and 0 means there is none. In the first case 100 falls to 99 from point 1, the
// top is 105, and 104 rises to 104.5 from point 6, which gives 1 and 6.
TEST(ADVSLCK, Cases) {
  struct Case {
    std::vector<float> y;
    int32_t idown, iup;
  } cases[] = {
      {{100, 99, 101, 105, 105, 104, 104.5f}, 1, 6},
      {{100, 100.0000005f, 99}, 0, 0},  // so small a rise is no top
      {{100, 101, 102, 101, 100}, 0, 0},
      {{100}, 0, 0},
      {{100, 99, 102, 101, 103, 100}, 3, 0},  // the last fall before the top
  };
  for (const auto& c : cases) {
    Vec1<float> y(static_cast<int>(c.y.size()));
    for (int i = 1; i <= y.size(); ++i) y(i) = c.y[static_cast<std::size_t>(i - 1)];
    // Both start at -1, a value that no case expects, so a result of 0 shows that ADVSLCK wrote
    // it.
    int32_t idown = -1, iup = -1;
    ADVSLCK(y, y.size(), idown, iup);
    EXPECT_EQ(idown, c.idown) << c.y.size();
    EXPECT_EQ(iup, c.iup) << c.y.size();
  }
}

// One edit of an example deck and the result it must have. The name also goes into the working
// folder and the test name, so it has to be unique.
struct DeckCase {
  const char* name;
  const char* example;
  std::function<void(Deck&)> change;
  std::vector<std::string> lines;  // the message, after its leading empty record
  // A fatal message must be the end of the listing; after the others the run has to go on to the
  // summary table.
  bool fatal;
};

// Two cases straddle the tolerance at the valley floor. The ground ends at 1020.0, so a floor of
// 1019.994 leaves 0.006 ft and stops the run, while 1019.996 leaves 0.004 ft and passes. With one
// decimal 1019.994 prints as 1020.0, which is why the Error105 text shows two equal elevations.
std::vector<DeckCase> deckCases() {
  return {
      {"Error98",
       "CedarCreek.AS1",
       [](Deck& d) {
         // Each value is padded with blanks to ten characters, the width of a deck field, so that
         // no digits of the old value are left behind. Here four fields are written from column 11
         // on.
         setRowCols(d, "ASCOORD", 1, 11, "0.0       1060.0    200.0     1050.0    ", 1);
       },
       {"", " ***** Error(98) - Unable to re-order materials so no lower numbered material",
        k19 + "is below a higher one.  Problem appears to involve Materials",
        k19 + "No.  1 and  2 in the vicinity of X-distance   200.;",
        k19 + "attempted  10 re-ordering trials before exiting."},
       true},
      {"Error101",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "POOLDATA", 61, "1070.0    "); },
       {"", " ***** Error(101) - Elevation of Valley Floor  1070.00 is higher than maximum",
        k20 + "point of the existing surface  1060.00."},
       true},
      {"Error105",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "POOLDATA", 61, "1019.994  "); },
       {"", " ***** Error(105) - Last surface point, Elevation  1020.0 did not reach",
        k20 + "the Valley Floor elevation  1020.0.  Pass  Stopped."},
       true},
      {"Error103",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASSPRFL", 2, 31, "650.0     1015.0    "); },
       {"", " ***** Error(103) - Adverse slope found in Exit Channel of existing Aux. Spillway", "",
        k20 + "starting at X =  650., Y = 1015.00;  Next Y = 1020.00."},
       true},
      {"DownwardSlope",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASSPRFL", 1, 31, "100.0     1049.0    "); },
       {"", " ***** Warning - Downward slope found in Inlet Channel of existing Aux. Spillway",
        k17 + "starting at X =    0., Y = 1050.00; Next Y = 1049.00."},
       false},
      {"GapWarning",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASCOORD", 2, 51, "900.0     1005.0    ", 2); },
       {"", " ***** Warning - Gap found between materials at surface,  1 points involved",
        k17 + "including X-distance   850.00.  Standard fixup made.",
        k17 + "Check results, Processing continued."},
       false},
      // The ground ends 0.004 ft above the valley floor: accepted.
      {"LastPointJustAboveValley",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "POOLDATA", 61, "1019.996  "); },
       {"", " Summary of Auxiliary Spillway Surface Conditions used in Computations by Reach"},
       false},
      {"ValleyAboveLowestMaterial",
       "MillRun.AS2",
       [](Deck& d) { setCols(d, "POOLDATA", 61, "885.0     "); },
       {"", " ***** Warning - Elevation of Valley Floor,   885.00, is higher than highest point",
        k17 + "  881.00 on lowest material in the ASCOORD Table."},
       false},
  };
}

// The fixture holds no state; everything that differs between the cases comes in through the
// parameter.
class SurfaceDeck : public ::testing::TestWithParam<DeckCase> {};

TEST_P(SurfaceDeck, MessageInTheListing) {
  const DeckCase& c = GetParam();
  const TempDir dir(std::string("spillway_surface_") + c.name);
  Deck deck = exampleDeck(c.example);
  c.change(deck);
  writeDeck(dir / "deck.AS1", deck);
  // An empty result is required of the fatal cases too, so their failure shows only in the listing
  // and in the files left out.
  EXPECT_EQ(runTarvo(dir.path(), {"deck.AS1"}), "");
  const auto out = ReadLines(dir / "deck.OUT");
  // The expected lines must follow each other without a gap. The index found here is used again
  // below to prove that nothing comes after a fatal message, hence the ASSERT on it.
  const long at = findBlock(out, c.lines);
  ASSERT_GE(at, 0) << "message not found";
  bool summary = false;
  for (const auto& l : out)
    summary =
        summary || l.find("Summary of Auxiliary Spillway Surface Conditions") != std::string::npos;
  // The first letter tells the examples apart: CedarCreek writes its geology to DG1, MillRun to
  // DG2. An example with another initial would be taken for the DG2 kind.
  const std::string geology = c.example[0] == 'C' ? "deck.DG1" : "deck.DG2";
  // The geology block is written before any check of the surface builder.
  EXPECT_EQ(ReadFile(dir / geology).rfind("GRAPH ", 0), 0u);
  for (const auto& l : out) {
    if (!c.fatal) {
      EXPECT_EQ(l.find("Error"), std::string::npos) << l;
    }
  }
  if (c.fatal) {
    // The start of the block plus its length must be the length of the listing. If it is not, the
    // last line is printed to show what followed.
    EXPECT_EQ(at + c.lines.size(), out.size()) << "lines after the error: " << out.back();
    EXPECT_FALSE(summary);
    // Neither the profile file DG5 nor the hydrograph file DG4 may exist, since the run has to
    // stop before either is opened.
    EXPECT_FALSE(fs::exists(dir / "deck.DG5"));
    EXPECT_FALSE(fs::exists(dir / "deck.DG4"));
  } else {
    EXPECT_TRUE(summary);
  }
}

// The case name becomes the suffix of the test name. GoogleTest accepts only letters, digits and
// underscores there and rejects duplicates.
INSTANTIATE_TEST_SUITE_P(Spillway, SurfaceDeck, ::testing::ValuesIn(deckCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A deck loaded up to GO,HYD, then the surface builder run in process with its
// listing and graph files in a folder of the test's own.
struct Built {
  // The loaded deck is kept along with the listing because the tests read the results out of its
  // Sim after build has returned.
  Loaded loaded;
  std::vector<std::string> listing;
};

// The edit runs after loading and before UNTYCK, so a test can set values that the deck reader
// would not let through or would not produce.
Built build(const Deck& deck, const std::string& name, const std::function<void(Sim&)>& edit) {
  Built b{loadDeck(deck), {}};
  Sim& sim = *b.loaded.sim;
  // The example itself must load without an input error; otherwise the INPERR checked after UNTYCK
  // could come from the reader.
  EXPECT_EQ(sim.run.INPERR, 0);
  const TempDir dir("spillway_untyck_" + name);
  sim.files.graphName = (dir / "deck").string();
  sim.listing.create((dir / "deck.OUT").string());
  edit(sim);
  UNTYCK(sim);
  // The listing has to be closed before it is read back, or buffered lines could be missing.
  sim.listing.close();
  b.listing = ReadLines(dir / "deck.OUT");
  return b;
}

// Each edit spoils one value of a valid job. For Error104 the tie-in station becomes 810, while
// the surface runs from 0 to 800.
TEST(UNTYCK, ErrorsThatNoDeckReaches) {
  struct Case {
    const char* name;
    std::function<void(Sim&)> edit;
    std::vector<std::string> lines;
  } cases[] = {
      {"Error73",
       [](Sim& s) { s.job.PRFLFLAG = 0; },
       {"", " ***** Error(73) - Analysis requires an ASEXSURF Table for entry of CF and MC",
        k19 + "Exit Channel values.  The  CI (\"n\") may be on the ASDATA record."}},
      {"Error104",
       [](Sim& s) { s.job.TIEINSTA = 810.0f; },
       {"", " ***** Error(104) - Tie-in Station   810. is outside of existing surface range",
        k20 + "of X-distances,      0. and    800. ft."}},
      {"Error99",
       [](Sim& s) {
         // The point is the first index and the material the second. Point 2 lies at 200, so 190
         // breaks the increasing order between points 2 and 3.
         s.job.XMAT(3, 2) = 190.0f;  // 10 ft back from point 2
       },
       {"", " ***** Error(99) - Points  2 and  3 of Material No.  2 do not satisfy",
        k19 + "requirements for increasing X-distance."}},
  };
  for (const auto& c : cases) {
    Built b = build(exampleDeck("CedarCreek.AS1"), c.name, c.edit);
    Sim& sim = *b.loaded.sim;
    // The error must set both status flags and be counted exactly once.
    EXPECT_EQ(sim.run.INPERR, 1) << c.name;
    EXPECT_EQ(sim.run.JOBSTAT, 1) << c.name;
    EXPECT_EQ(sim.run.NERROR, 1) << c.name;
    // Index 0 together with the equal length below means that the message is the whole listing:
    // UNTYCK stops at the first error and prints nothing before it.
    EXPECT_EQ(findBlock(b.listing, c.lines), 0) << c.name << ": " << b.listing.size();
    EXPECT_EQ(b.listing.size(), c.lines.size()) << c.name;
  }
}

TEST(UNTYCK, CedarCreekSurfaceKeyPointsAndValues) {
  Built b = build(exampleDeck("CedarCreek.AS1"), "cedar", [](Sim&) {});
  const Sim& sim = *b.loaded.sim;
  const Geometry& g = sim.geo;
  EXPECT_EQ(sim.run.INPERR, 0);
  EXPECT_TRUE(b.listing.empty());  // no message for this deck
  // The profile already breaks at every reach end: six points, five segments.
  ASSERT_EQ(g.NSURF, 6);
  const float sta[] = {0, 100, 150, 250, 650, 760};
  for (int i = 1; i <= 6; ++i) EXPECT_FLOAT_EQ(g.SURFSTA(i), sta[i - 1]);
  // Stations 150 and 250 share the top elevation 1052. IHIGHPT is the first of these points and
  // ICREST the last, so the level part lies between them.
  EXPECT_EQ(g.IHIGHPT, 3);
  EXPECT_EQ(sim.job.ICREST, 4);
  EXPECT_EQ(sim.job.IEXITEND, 6);
  // Cover values belong to the segment that starts at the point. Index 5 is the segment from 650
  // to 760, and the last point starts none.
  EXPECT_FLOAT_EQ(g.SURFCI(5), 0.035f);
  EXPECT_EQ(g.SURFMAINT(5), 2);
  // Exit slope: 16 ft over 400 ft below the crest.
  EXPECT_NEAR(sim.job.EXITSLOPE, 16.0 / 400.0, 1e-6);
  // Inlet length from the surface: crest station minus first station.
  EXPECT_EQ(sim.job.INLETLEN, 250);
  // The crest at 250 minus the inlet length of 250 gives station 0, which is point 1.
  EXPECT_EQ(g.IINLET, 1);
  // Existing ground: the top material, cut at the valley floor 1020.
  ASSERT_EQ(sim.job.NEXIST, 7);
  EXPECT_FLOAT_EQ(sim.job.EXELEV(7), 1020.0f);
  // The arrays per reach are sized with the surface: six entries for its six points.
  EXPECT_EQ(g.REACHFAIL.size(), 6);
  EXPECT_EQ(g.REACHSTRESS.columns(), 2);
  EXPECT_EQ(g.REACHSTRESS.rows(2), 6);
}

// With the crest at the last point there is no stretch below it to take a slope from. The 0.02 set
// beforehand must survive, and a warning has to say that it is used.
TEST(UNTYCK, CrestAtTheLastPointKeepsTheExitSlope) {
  Deck deck = exampleDeck("CedarCreek.AS1");
  Built b = build(deck, "crestlast", [](Sim& s) {
    // A profile that rises to its last point.
    s.job.NPRFL = 2;
    s.job.PRFLSTA(1) = 0;
    s.job.PRFLELEV(1) = 1050;
    s.job.PRFLSTA(2) = 760;
    s.job.PRFLELEV(2) = 1052;
    s.job.EXITSLOPE = 0.02f;
  });
  const Sim& sim = *b.loaded.sim;
  EXPECT_EQ(sim.run.INPERR, 0);
  EXPECT_GE(findBlock(b.listing,
                      {"",
                       " ***** Warning - Exit Slope not input downstream of crest at elevation "
                       "  1052.0.",
                       k17 + "Used Exit Slope of 0.020 for velocity computations."}),
            0);
  EXPECT_FLOAT_EQ(sim.job.EXITSLOPE, 0.02f);
}

// The surface-conditions table of the listing, read back from a real run.
TEST(SURFSUM, OneRowPerReachWithSlopeAndLabel) {
  const TempDir dir("spillway_surfsum");
  writeDeck(dir / "deck.AS1", exampleDeck("CedarCreek.AS1"));
  runTarvo(dir.path(), {"deck.AS1"});
  const auto out = ReadLines(dir / "deck.OUT");
  // The heading has eight lines, so reach k stands at offset 7 + k from its start. The @ after
  // INDEX appears because reach 5 has an index below 1, and it calls for the footnote checked at
  // the end.
  const std::vector<std::string> head = {
      "  " + std::string(75, '*'),
      "",
      " Summary of Auxiliary Spillway Surface Conditions used in Computations by Reach",
      "",
      " Reach  from     to   Slope  Retardance  Vegetal  Maint. Rooting  Reach",
      "        Sta     Sta            Curve      Cover    Code   Depth  Location",
      "        (ft)    (ft)   (%)     INDEX@     FACTOR          (ft)     *       ",
      " -----  ----    ----  ------ ----------  -------  -----  ------- --------"};
  const long at = findBlock(out, head);
  ASSERT_GE(at, 0);
  // Stations, slope (percent, positive downhill) computed here from the ASSPRFL points.
  const double sta[] = {0, 100, 150, 250, 650, 760};
  const double el[] = {1050, 1051.5, 1052, 1052, 1036, 1020};
  const char* labels[] = {"INLET ", "INLET ", "CREST ", "EXIT  ", "EXIT  "};
  for (int k = 1; k <= 5; ++k) {
    const std::string& row = out[static_cast<std::size_t>(at) + 7 + k];
    // The checks below cut the row at fixed columns, and substr throws if it starts beyond the
    // end, so a wrong width has to stop the test here.
    ASSERT_EQ(row.size(), 72u) << row;
    EXPECT_EQ(std::stoi(row.substr(0, 4)), k);
    EXPECT_DOUBLE_EQ(std::stod(row.substr(4, 8)), sta[k - 1]);
    EXPECT_DOUBLE_EQ(std::stod(row.substr(12, 8)), sta[k]);
    // Reach 1 rises 1.5 ft over 100 ft and gives -1.5; reach 4 falls 16 ft over 400 ft and gives
    // 4.0. The tolerance of 0.05 allows for rounding to one decimal, as in reach 5, where 14.545
    // is printed as 14.5.
    const double slope = 100.0 * (el[k - 1] - el[k]) / (sta[k] - sta[k - 1]);
    EXPECT_NEAR(std::stod(row.substr(20, 7)), slope, 0.05) << row;
    EXPECT_EQ(row.substr(66), labels[k - 1]) << row;
  }
  // Reach 5: an n value without cover leaves the default rooting depth blank.
  EXPECT_EQ(out[static_cast<std::size_t>(at) + 12],
            "   5    650.    760.   14.5     0.035     0.00       2            EXIT  ");
  EXPECT_EQ(out[static_cast<std::size_t>(at) + 13], "  ");
  EXPECT_EQ(out[static_cast<std::size_t>(at) + 14],
            "  @ The program interprets retardance curve index entries of less than 1 as");
  EXPECT_EQ(out[static_cast<std::size_t>(at) + 15], "    Manning's \"n\" values.");
  EXPECT_EQ(out[static_cast<std::size_t>(at) + 16], "  " + std::string(75, '*'));
}

// SURFSUM is called on a Sim filled by hand, which allows a near-vertical step and a point
// upstream of the inlet. Nothing but the table reaches the listing.
TEST(SURFSUM, VerticalInletAndNoFootnote) {
  Sim sim;
  const TempDir dir("spillway_surfsum_unit");
  sim.listing.create((dir / "t.OUT").string());
  Geometry& g = sim.geo;
  const float sta[] = {0, 50, 100, 100.005f, 200};
  const float el[] = {10, 12, 14, 14, 0};
  g.NSURF = 5;
  for (auto* v : {&g.SURFSTA, &g.SURFELEV, &g.SURFCI, &g.SURFCOVER, &g.SURFROOT}) v->assign(5);
  g.SURFMAINT.assign(5, 1);
  for (int i = 1; i <= 5; ++i) {
    g.SURFSTA(i) = sta[i - 1];
    g.SURFELEV(i) = el[i - 1];
    g.SURFCI(i) = 4.0f;
    g.SURFROOT(i) = 0.499f;
  }
  // The inlet starts at point 2, so the segment from 0 to 50 lies ahead of it and gets the label
  // in lower case.
  g.IINLET = 2;
  // The segment that ends at the crest is level at 14 ft but only 0.005 ft long, so it counts as
  // vertical and not as a level crest.
  sim.job.ICREST = 4;
  sim.job.IEXITEND = 5;
  SURFSUM(sim);
  sim.listing.close();
  const auto out = ReadLines(dir / "t.OUT");
  // Eight heading lines, four segments, the blank line and the closing rule make 14. All indexes
  // are 4.0, so the two footnote lines are absent.
  ASSERT_EQ(out.size(), 14u);
  EXPECT_EQ(out[6], "        (ft)    (ft)   (%)     INDEX      FACTOR          (ft)     *       ");
  EXPECT_EQ(out[8].substr(20, 7), "   -4.0");
  EXPECT_EQ(out[8].substr(66), "inlet ");  // upstream of the inlet point
  EXPECT_EQ(out[9].substr(66), "INLET ");
  EXPECT_EQ(out[10].substr(20, 7), "  vert.");  // 0.005 ft apart
  EXPECT_EQ(out[10].substr(27, 10), "     4.0  ");
  EXPECT_EQ(out[10].substr(54, 8), "     0.5");  // curve index above 1: depth shown
  EXPECT_EQ(out[10].substr(66), "INLET ");       // a step before the crest keeps the label
  EXPECT_EQ(out[11].substr(66), "EXIT  ");
  EXPECT_EQ(out[12], "  ");
  EXPECT_EQ(out[13], "  " + std::string(75, '*'));
}

}  // namespace
}  // namespace orvane::spillway::test

namespace orvane::spillway::test {
namespace {

// Rows of each surface-conditions table of a listing.
std::vector<std::vector<std::string>> surfaceTables(const std::vector<std::string>& out) {
  std::vector<std::vector<std::string>> tables;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // The dashed rule is the last heading line, so the rows start right after it. A rule without
    // rows still adds an empty table.
    if (out[i].rfind(" -----  ----", 0) != 0) continue;
    tables.emplace_back();
    // A line of exactly two blanks ends the table; the bound on j covers a listing that breaks off
    // before it.
    for (std::size_t j = i + 1; j < out.size() && out[j] != "  "; ++j)
      tables.back().push_back(out[j]);
  }
  return tables;
}

// The second job must not inherit points from the first. Cedar Creek leaves six points and Mill
// Run has five, so leftovers would show up as a wrong number of rows.
TEST(UNTYCK, TwoJobsInOneDeckEachBuildTheirOwnSurface) {
  const TempDir dir("spillway_twojobs");
  // The decks are joined into one file. An ENDRUN record from the first would stand ahead of the
  // second job, so it is left out.
  Deck deck;
  for (const auto& l : exampleDeck("CedarCreek.AS1"))
    if (l.rfind("ENDRUN", 0) != 0) deck.push_back(l);
  for (const auto& l : exampleDeck("MillRun.AS2"))
    if (l.rfind("VEXA", 0) != 0) deck.push_back(l);
  writeDeck(dir / "two.AS1", deck);
  runTarvo(dir.path(), {"two.AS1"});
  const auto out = ReadLines(dir / "two.OUT");
  for (const auto& l : out) EXPECT_EQ(l.find("Error"), std::string::npos) << l;
  const auto tables = surfaceTables(out);
  ASSERT_EQ(tables.size(), 2u);
  // Cedar Creek: the ASSPRFL profile, six points. Mill Run: the top material
  // line (0,892) (120,894) (180,894) (350,883) (520,862), five points.
  ASSERT_EQ(tables[0].size(), 5u);
  ASSERT_EQ(tables[1].size(), 4u);
  // The ground rises from 892 to 894 over 120 ft: 100 * (892 - 894) / 120 is -1.67, printed as
  // -1.7. The last row falls 21 ft over 170 ft, which gives 12.35 and prints as 12.4.
  EXPECT_EQ(tables[1][0].substr(0, 27), "   1      0.    120.   -1.7");
  EXPECT_EQ(tables[1][1].substr(20, 7), "    0.0");
  EXPECT_EQ(tables[1][1].substr(66), "CREST ");
  EXPECT_EQ(tables[1][2].substr(20, 7), "    6.5");
  EXPECT_EQ(tables[1][3].substr(0, 27), "   4    350.    520.   12.4");
  // One geology block of each kind, one profile block (natural ground only),
  // and one hydrograph block per bottom width of each job.
  const auto count = [&](const std::string& file) {
    // Each block opens with a GRAPH line, so counting these lines counts the blocks of both jobs
    // together.
    int n = 0;
    for (const auto& l : ReadLines(dir / file)) n += l.rfind("GRAPH ", 0) == 0;
    return n;
  };
  EXPECT_EQ(count("two.DG1"), 1);
  EXPECT_EQ(count("two.DG2"), 1);
  EXPECT_EQ(count("two.DG5"), 1);
  EXPECT_EQ(count("two.DG4"), 3);
}

}  // namespace
}  // namespace orvane::spillway::test
