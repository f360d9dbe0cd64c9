// Error decks: one change to a good example deck each. Every fatal input check
// gives its exact lines, and nothing of the job is computed after it.

#include <gtest/gtest.h>

#include <functional>

#include "sim/spillway/tests/harness.h"

namespace orvane::spillway::test {
namespace {

using Deck = std::vector<std::string>;

// Describes one way to spoil a good deck and the text the listing must then show. cases() builds
// the table of these, the instantiation at the end turns each entry into a test of its own, and
// ErrorDeck copies the example, applies the change, runs the deck and compares the files written.
// A new check therefore needs a new entry only, provided its message is the first one that the
// changed deck triggers.
struct ErrorCase {
  // Serves both as the test's name and as part of its temporary directory, so it must be unique
  // and hold only letters, digits or underscores, as googletest demands of parameter names.
  const char* name;
  // File name of the example deck to start from. Its extension plays no part in the run, since the
  // changed deck is written as deck.AS1 even when it comes from MillRun.AS2.
  const char* example;
  // Edits the test's own copy in place. The replaced text is positional: it overwrites fixed
  // columns, so a shorter value carries trailing blanks, as in "7         ", to clear what stood
  // in the rest of its ten-column field.
  std::function<void(Deck&)> change;
  // Compared as consecutive whole lines, with padding and trailing blanks counting. Numbers stand
  // as the listing prints them: a plasticity index of 1000 is expected as "*****", a density of 0
  // as "    0.".
  std::vector<std::string> lines;  // the message, after its leading empty record(s)
  // With true, nothing may follow the message, so trailing empty records have to be listed in
  // lines as well. Only Error114OnAsdata sets false; there the message just has to be present.
  bool last = true;                // the message ends the listing
};

// Indents of the continuation lines, which differ from message to message; k19 also stands inside
// the single long line of Error29. They are defined ahead of the instantiation below, so they are
// constructed before cases() reads them.
const std::string k19(19, ' '), k20(20, ' ');

// Builds the table afresh from literals. In the edits, columns and rows count from 1, while the
// optional last argument picks among tables of the same word and counts from 0: 1 is the ASCOORD
// table of material 2, and 2 that of material 3.
std::vector<ErrorCase> cases() {
  // Rows of ASCOORD and ASSPRFL hold three points, each a station and an elevation of ten columns,
  // starting at columns 11, 31 and 51. The point number in a message follows from that: row 2,
  // column 41 is the elevation of the second pair, so point 3 + 2 = 5; row 2, column 61 belongs to
  // point 6.
  return {
      // Job loader and card dispatch.
      {"OrvaneCard",
       "CedarCreek.AS1",
       [](Deck& d) {
         // The card goes directly behind GO,HYD. Its expected echo is one blank plus the card
         // padded to 80 columns: the text has 55 characters, hence the 25 blanks added below. The
         // LHS card of the next case has 41 and gets 39.
         d.insert(d.begin() + static_cast<long>(lineOf(d, "GO,HYD")) + 1,
                  "ORVANE    1         /home/eng/CedarCreek/CedarCreek.OUT");
       },
       {" ORVANE    1         /home/eng/CedarCreek/CedarCreek.OUT" + std::string(25, ' '), "",
        " Error -- The above Control Word is invalid.  Correct and re-submit.", "", ""}},
      {"UnknownWordAfterEndrun",
       "CedarCreek.AS1",
       [](Deck& d) { d.push_back("LHS       20        4871      1         1"); },
       {" LHS       20        4871      1         1" + std::string(39, ' '), "",
        " Error -- The above Control Word is invalid.  Correct and re-submit.", "", ""}},
      {"LowerCaseWord",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "GO,HYD", 1, "go,hyd"); },
       {"", " Error -- The above Control Word is invalid.  Correct and re-submit.", "", ""}},
      {"TableWithoutEndtable",
       "CedarCreek.AS1",
       [](Deck& d) { d.erase(d.begin() + static_cast<long>(lineOf(d, "GRAPHICS")) - 1); },
       {" *****Error*****  Encountered EOF before finding an 'ENDTABLE' record."}},
      {"NotANumber",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "POOLDATA", 61, "1020.0ft"); },
       {" ***** Error - Columns 61-70 of the POOLDATA record do not hold a number:",
        k19 + "'1020.0ft  '."}},
      {"NotANumberInARow",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASCOORD", 2, 31, "3OO.0"); },
       {" ***** Error - Columns 31-40 of row 2 of the ASCOORD table do not hold a number:",
        k19 + "'3OO.0     '."}},
      // Header, hydrograph and run cards.
      {"HeaderDate",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "VEXA", 11, "2/9/2002  "); },
       {" The date given, 2/9/2002  , is incorrect.  It should be 02/09/2002 or 05/01/2004."}},
      {"HydrographWithoutRows",
       "CedarCreek.AS1",
       [](Deck& d) {
         // The position is taken before anything is erased; the HYD line itself must stay, or
         // there would be no table left to be found empty.
         const auto h = lineOf(d, "HYD");
         // Erases from the line after HYD up to, but not including, ENDTABLE, which leaves a
         // closed table without rows. This needs the ENDTABLE found to be the one that closes HYD:
         // one lying before it would give erase a reversed range.
         d.erase(d.begin() + static_cast<long>(h) + 1,
                 d.begin() + static_cast<long>(lineOf(d, "ENDTABLE")));
       },
       {"", " Error encountered reading Hydrograph values."}},
      {"Error36",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "ASDATA", 11, "51"); },
       {" ***** Error(36) - Profile Number must be between 01-50 in columns 11-12 of",
        k19 + "ASData record.  Profile Number given was 51."}},
      // Geometry and material tables.
      {"Error20",
       "CedarCreek.AS1",
       [](Deck& d) {
         // Row 2 has to go as well as the later pairs of row 1, because the points left in a full
         // first row would satisfy the minimum of 2.
         removeRow(d, "ASCOORD", 2, 2);
         // The 20 characters of the first point and 40 blanks cover columns 11 to 70, so the
         // second and third pairs are cleared and exactly one point is left, the count the message
         // reports.
         setRowCols(d, "ASCOORD", 1, 11, "100.0     1040.0    " + std::string(40, ' '), 2);
       },
       {" ***** Error(20) - Number of points,  1 on ASCOORD material  3 table,",
        k19 + "outside of range 2 to 21 points."}},
      {"Error20TablesOutOfOrder",
       "CedarCreek.AS1",
       [](Deck& d) {
         // The table numbers now run 3 before 2. The message is expected to name material 2 with 0
         // points, although a table numbered 2 does follow later in the deck.
         setCols(d, "ASCOORD", 11, "3", 1);
         // Changing this number too keeps 2 and 3 in use once each, so that only the order of the
         // tables is wrong and not a number doubled or absent.
         setCols(d, "ASCOORD", 11, "2", 2);
       },
       {" ***** Error(20) - Number of points,  0 on ASCOORD material  2 table,",
        k19 + "outside of range 2 to 21 points."}},
      {"Error19",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASCOORD", 1, 51, "150.0     ", 1); },
       {" ***** Error(19) - Distances decreasing in ASCOORD material  2 table.",
        k19 + "Check point  3 in table."}},
      {"Error25",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASMATERIAL", 3, 11, "7         "); },
       {" ***** Error(25) - Material  7 in the ASMATERIAL table Does not agree with ",
        k19 + "Material numbers from the  0 ASCOORD tables."}},
      // A value the loader would misread: a reach that ends above its beginning, a table
      // numbered past the material lines, a blank elevation, a last point left out.
      {"ReachEndingBeforeItsBeginning",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASSURFACE", 4, 11, "650.0     250.0     "); },
       {" ***** Error - Reach Ending station   250.0 is upstream of its Beginning station",
        k19 + "  650.0 in ASSURFACE table.  Check record  4."}},
      {"CoordMaterialOutOfRange",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "ASCOORD", 11, "9", 2); },
       {" ***** Error - Material number  9 on the ASCOORD record is outside of range 1 to  3,",
        k19 + "the number of ASCOORD tables."}},
      {"ProfilePointWithoutElevation",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASSPRFL", 2, 61, std::string(10, ' ')); },
       {" ***** Error - Point  6 of the ASSPRFL table has a station",
        k19 + "but no elevation: columns 61-70 of row 2 are blank."}},
      {"CoordPointWithoutElevation",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASCOORD", 1, 41, std::string(10, ' '), 1); },
       {" ***** Error - Point  2 of the ASCOORD material  2 table has a station",
        k19 + "but no elevation: columns 41-50 of row 1 are blank."}},
      {"CoordLastPointLeftOut",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASCOORD", 2, 41, "-1010.0   ", 2); },
       {" ***** Error - Point  5 of the ASCOORD material  3 table is left out:",
        k19 + "the table ends at its last point with a distance and an",
        k19 + "elevation above 0.  Check row  2."}},
      // Reaches that do not join, a profile point left out, a negative rooting depth and a
      // bottom width that is none: values the loader would drop or misplace.
      {"ReachBeginningPastTheEndBeforeIt",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASSURFACE", 4, 11, "300.0     "); },
       {" ***** Error - Reach Beginning station   300.0 is not the Ending station   250.0",
        k19 + "of the reach before it in ASSURFACE table.  Check record  4."}},
      {"ReachBeginningInsideTheReachBeforeIt",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASSURFACE", 3, 11, "120.0     "); },
       {" ***** Error - Reach Beginning station   120.0 is not the Ending station   150.0",
        k19 + "of the reach before it in ASSURFACE table.  Check record  3."}},
      {"ProfilePointLeftOut",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASSPRFL", 2, 51, "0.0       -5.0      "); },
       {" ***** Error - Point  6 of the ASSPRFL table is left out:",
        k19 + "the table ends at its last point with a station or an",
        k19 + "elevation above 0.  Check row  2."}},
      {"NegativeRootingDepth",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASSURFACE", 2, 61, "-1.5      "); },
       {" ***** Error - Rooting Depth   -1.5 of ASSURFACE Reach  2 cannot be negative."}},
      {"SecondBottomWidthNegative",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "BTMWIDTH", 31, "-40       "); },
       {" ***** Error - Bottom width 2 in columns 31-40 of the BTMWIDTH record must be",
        k19 + "greater than zero: '-40'."}},
      {"BottomWidthBlankBeforeALaterOne",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "BTMWIDTH", 41, "80        "); },
       {" ***** Error - Bottom width 2 in columns 31-40 of the BTMWIDTH record must be",
        k19 + "greater than zero: ''."}},
      // A tie-in station that names no point of the profile (or a sign before it in the class
      // letter's column), a negative side slope or bottom width, a first reach that leaves the
      // profile's start without a surface, a topsoil number that names no row: values the
      // loader would replace or use as given.
      {"TieInOutsideTheProfile",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "ASDATA", 14, "900.0  "); },
       {" ***** Error - Tie-in station   900.0 on the ASDATA record is outside of the",
        k19 + "ASSPRFL stations,     0.0 to   760.0 ft."}},
      {"SignInTheRetardanceLetterColumn",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "ASDATA", 13, "-250.0  "); },
       {" ***** Error - Column 13 of the ASDATA record holds '-': a retardance class",
        k19 + "letter A to E or a blank is read there."}},
      {"NegativeSideSlope",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "ASDATA", 41, "-3.0      "); },
       {" ***** Error - Side slope   -3.0 in columns 41-50 of the ASDATA record cannot be "
        "negative."}},
      {"NegativeBottomWidthBeforeALaterOne",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "BTMWIDTH", 21, "-40       100       "); },
       {" ***** Error - Bottom width 1 in columns 21-30 of the BTMWIDTH record cannot",
        k19 + "be negative: '-40'."}},
      {"FirstReachAfterTheFirstProfilePoint",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASSURFACE", 1, 11, "50.0      "); },
       {" ***** Error - Reach Beginning station    50.0 of the first ASSURFACE reach is not",
        k19 + "the first ASSPRFL station     0.0.  Check record  1."}},
      {"TopsoilNumberNamesNoRow",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "ASMATERIAL", 11, "5 "); },
       {" ***** Error - Topsoil Fill material number  5 on the ASMATERIAL record names no",
        k19 + "row of the ASMATERIAL table."}},
      {"Error25BelowOne",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASMATERIAL", 3, 11, "-1        "); },
       {" ***** Error(25) - Material -1 in the ASMATERIAL table Does not agree with ",
        k19 + "Material numbers from the  0 ASCOORD tables."}},
      {"Error116",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASMATERIAL", 1, 21, "1000      "); },
       {" ***** Error(116) - Plasticity Index of ***** for Material  1 out of range."}},
      {"Error117",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASMATERIAL", 2, 31, "0         "); },
       {" ***** Error(117) - Representative Diameter of   0.0 for Material  2",
        k20 + " out of range."}},
      {"Error112",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASMATERIAL", 1, 41, "101       "); },
       {" ***** Error(112) - Percent Clay of 101.% for Material  1 out of range."}},
      {"Error44Surface",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "ASSURFACE", 11, "40"); },
       {" ***** Error(44) - Invalid input Profile Number (40), must be between 41 and 50."}},
      {"Error33",
       "CedarCreek.AS1",
       [](Deck& d) {
         // Removing row 1 repeatedly works because the rows below move up. The count has to cover
         // all reaches of the example: a single one left over would meet the minimum of one
         // record.
         for (int i = 0; i < 5; ++i) removeRow(d, "ASSURFACE", 1);
       },
       {" ***** Error(33) - Minimum of one surface record is required in ASSURFACE table."}},
      {"Error44Profile",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "ASSPRFL", 11, "51"); },
       {" ***** Error(44) - Invalid input Profile Number (51), must be between 41 and 50."}},
      {"Error30",
       "CedarCreek.AS1",
       [](Deck& d) {
         // Takes away points 4 to 6, leaving the three of row 1.
         removeRow(d, "ASSPRFL", 2);
         // The 40 blanks clear columns 31 to 70, which hold points 2 and 3. One point remains,
         // just below the minimum of 2.
         setRowCols(d, "ASSPRFL", 1, 31, std::string(40, ' '));
       },
       {" ***** Error(30) - Minimum of 2 points is required in ASSPRFL table."}},
      {"Error29",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASSPRFL", 2, 31, "200.0     "); },
       {" ***** Error(29) - Distances in ASSPRFL table must increase in the" + k19 +
        "Downstream direction.  Check point  5."}},
      // Job cross-checks.
      {"Error43",
       "CedarCreek.AS1",
       [](Deck& d) { removeTable(d, "ASSPRFL"); },
       {" ***** Error(43) - Tie-in station for the downstream edge of the Auxiliary",
        k19 + "Spillway Crest is required input on ASDATA record."}},
      {"Error122",
       "CedarCreek.AS1",
       [](Deck& d) {
         // Without the profile table alone the job stops earlier, with Error 43, as the case
         // before this one shows.
         removeTable(d, "ASSPRFL");
         // Giving the tie-in station satisfies the check of Error 43 and lets the job reach Error
         // 122. The seven characters fill columns 14 to 20; column 13 is left alone because a
         // retardance class letter is read there.
         setCols(d, "ASDATA", 14, "250.0  ");
       },
       {" ***** Error(122) - ASSURFACE Table should be used only with ASSPRF or",
        k20 + "with a Spillway Surface defined by the ASCOORD Tables."}},
      {"Error102",
       "MillRun.AS2",
       // The weathered shale rises through the clay loam: the two lines cross.
       [](Deck& d) { setRowCols(d, "ASCOORD", 2, 21, "890.0     ", 1); },
       {" ***** Error(102) - Auxiliary Spillway Surface not computed from ASCOORD Tables.",
        k20 + " Unable to reorder materials (see Error 98);",
        k20 + " or distances not increasing '(see Error 99);",
        k20 + "or less than 2 points on the surface (see Error 109)."}},
      {"Error46",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "POOLDATA", 61, std::string(10, ' ')); },
       {" ***** Error(46) - Valley Floor Elevation is required input on POOLDATA",
        k19 + "record with Integrity Analysis."}},
      {"Error125",
       "CedarCreek.AS1",
       [](Deck& d) { removeTable(d, "ASMATERIAL"); },
       {" ***** Error(125) - ASCOORD and ASMATERIAL Tables are required for an Integrity "
        "Analysis."}},
      {"Error126",
       "MillRun.AS2",
       [](Deck& d) { removeTable(d, "ASSURFACE"); },
       {" ***** Error(126) - ASSURFACE Table is required with existing site for Integrity "
        "Analysis."}},
      {"Error127",
       "CedarCreek.AS1",
       [](Deck& d) { removeTable(d, "ASSURFACE"); },
       {" ***** Error(127) - ASSURFACE Table is required in combination with an",
        k20 + "ASSPRFL Table."}},
      {"MaterialWithoutProperties",
       "CedarCreek.AS1",
       [](Deck& d) { removeRow(d, "ASMATERIAL", 3); },
       {" ***** Error - Material  3 has no row in the ASMATERIAL table."}},
      {"DensityZeroWithPercentClay",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASMATERIAL", 2, 51, "0         "); },
       {" ***** Error - Density value of     0. lb/ft^3 for Material  2 cannot be used",
        k19 + "with a Percent Clay; it must be greater than 0."}},
      // Surface reach checks.
      {"Error114",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASSURFACE", 1, 31, "16.0      "); },
       {" ***** Error(114) - Vegetal Retardance Curve Index of  16.0 on ASSURFACE",
        k20 + "Reach  1 is out of range."}},
      {"Error114OnAsdata",
       "CedarCreek.AS1",
       [](Deck& d) { setCols(d, "ASDATA", 31, "15.5      "); },
       {" ***** Error(114) - Vegetal Retardance Curve Index of  15.5 on  ASDATA  ",
        k20 + "Reach  1 is out of range."},
       false},
      {"Error113",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASSURFACE", 2, 41, "1.2       "); },
       {" ***** Error(113) - Vegetal Cover Factor of   1.2 on ASSURFACE Reach  2",
        k20 + "is out of range."}},
      {"Error113Negative",
       "CedarCreek.AS1",
       [](Deck& d) { setRowCols(d, "ASSURFACE", 4, 41, "-0.1      "); },
       {" ***** Error(113) - Vegetal Cover Factor of  -0.1 on ASSURFACE Reach  4",
        k20 + "is out of range."}},
  };
}

// Needs no members: it exists to give the test its ErrorCase parameter through GetParam().
class ErrorDeck : public ::testing::TestWithParam<ErrorCase> {};

// Judges a run by its files alone: the message must be in the listing, and the traces of a
// computed job (hydrograph heading, completion line, hydrograph records, graph files) must be
// absent. The second half catches a check that prints its error but lets the job carry on.
TEST_P(ErrorDeck, StopsWithItsMessageAndComputesNothing) {
  const ErrorCase& c = GetParam();
  // A directory for each case keeps the outputs apart, since all cases use the same file names
  // inside it.
  const TempDir dir(std::string("spillway_error_") + c.name);
  Deck deck = exampleDeck(c.example);
  // Has to come before writeDeck, because the program sees only the file on disk.
  c.change(deck);
  writeDeck(dir / "deck.AS1", deck);
  // The returned text is expected to be empty even for a refused deck; the error is looked for in
  // the listing, deck.OUT, named after the deck's stem.
  EXPECT_EQ(runTarvo(dir.path(), {"deck.AS1"}), "");

  const auto out = ReadLines(dir / "deck.OUT");
  const long at = findBlock(out, c.lines);
  // Stops the test here when the block is not found, because the position is used in the sum below
  // and a negative one would add a second, misleading failure.
  ASSERT_GE(at, 0) << "message not found; listing ends with: " << out.back();
  if (c.last) {
    // The position is that of the block's first line, so a two-line message in a listing of 50
    // lines must start at index 48.
    EXPECT_EQ(at + c.lines.size(), out.size()) << "lines after the message: " << out.back();
  }
  for (const auto& l : out) {
    // rfind with position 0 can match only at the start of the line, so this asks whether the line
    // begins with the heading; npos means it does not. The leading blank here and the leading 1
    // below are part of the printed text.
    EXPECT_EQ(l.rfind(" VEXA Hydrograph provided.", 0), std::string::npos);
    EXPECT_EQ(l.rfind("1VEXA.....Job Complete.", 0), std::string::npos);
  }
  // No hydrograph records and no graph files.
  EXPECT_EQ(ReadFile(dir / "deck.DHY"), "");
  // Covers .DG1 to .DG6; the last is the final eroded profile, which an integrity analysis would
  // write.
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(fs::exists(dir / ("deck.DG" + std::to_string(k))));
}

// Names the tests after their cases rather than by index, as in
// Spillway/ErrorDeck.StopsWithItsMessageAndComputesNothing/Error20, so one case can be picked with
// a filter and keeps its name when entries are added above it.
INSTANTIATE_TEST_SUITE_P(Spillway, ErrorDeck, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvane::spillway::test
