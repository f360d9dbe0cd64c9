/*
 * Feeds small card decks and fixture files to the parser inside the test process and checks what
 * reaches the project: its fields, the diagnostics returned and the window events. Most decks are
 * put straight into ControlDeckText or SpillwayDeckTexts and read by ParseControlDeck; the reset
 * tests go through OpenControlFile, which also takes care of the state a previous file left
 * behind. Results are judged by difference: Changed lists the fields that no longer match a fresh
 * project, so an untouched field is one that is missing from the map. RecordingUi stands in for
 * the windows and keeps the calls as strings, which makes their order testable.
 */
#include "deck/control_parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "deck/fields.h"
#include "deck/project.h"
#include "deck/project_reset.h"
#include "deck/ui_port.h"
#include "testsupport/testsupport.h"

namespace orvane::deck {
namespace {

// The test's own field padding: text then blanks up to n (never cut).
std::string P(const std::string& s, std::size_t n) {
  // The length test has to come first: n and s.size() are unsigned, so for a longer text the
  // subtraction would wrap round to a huge count instead of going negative. With "905" and n = 10
  // seven blanks are added, and the next text starts a new field.
  return s.size() >= n ? s : s + std::string(n - s.size(), ' ');
}
// Stands for columns left empty. The card word takes the first ten columns and most fields are ten
// wide, so B(10) before a value puts it in the first field after the word (column 11) and B(20) in
// the second (column 21).
std::string B(std::size_t n) {
  return std::string(n, ' ');
}

// Puts CR LF after every card, the last one included, so card k of the list (counted from 1) is
// line k of the deck and can be matched with the "line k" of a diagnostic. An empty string in the
// list becomes an empty line, which some cases use to end a table.
std::string Deck(const std::vector<std::string>& cards) {
  std::string text;
  for (const auto& c : cards) text += c + "\r\n";
  return text;
}

// Every field that differs from a fresh project.
std::map<std::string, std::string> Changed(const Project& p) {
  // The fields are collected in a map so that two projects, or a project and an expected list, can
  // be compared as a whole whatever order the walk reports them in. A field still at its load-time
  // value has no key here, which is how the tests recognise an unchanged field.
  std::map<std::string, std::string> out;
  ForEachChangedField(p, [&](const std::string& k, const std::string& v) { out[k] = v; });
  return out;
}

// A marker in the expected values, not a text the parser yields: a field listed with it must be
// missing from the map of Changed. It is compared with a std::string, so the characters count and
// not the pointer.
constexpr const char* kDefault = "<default>";

// One row of the table below. The want list need not be complete: a field that changes without
// being listed goes unnoticed. The diagnostics are complete in number, so a case that leaves them
// out also asserts that the parser had nothing to report.
struct Case {
  const char* name;
  // One string per card, without line ends; Deck adds them. Trailing blanks matter, because
  // several cases turn on the exact length of a card, such as 20, 30, 40 or 55 characters.
  std::vector<std::string> cards;
  // Field and expected value; kDefault: the field keeps its load-time value.
  std::vector<std::pair<std::string, std::string>> want;
  // Each diagnostic expected, as its start; none means no diagnostic at all.
  std::vector<std::string> diagnostics = {};
};

// Card text in, model fields out: the edge cases of the header, option,
// comment, headcut, dam, principal-spillway, hydrograph and spillway cards, and
// the cards that are skipped with a diagnostic instead of ending the parse.
TEST(ParseControlDeck, CardsGiveTheirFields) {
  // Exactly 20 characters: the word padded to ten columns and the date in the next ten. Whatever
  // is appended to it therefore starts in column 21, where the project ID is read.
  const std::string hdr = "ORVANE    01/01/2009";
  // Ten characters more than the 50 that the parser keeps, so the case shows the cut.
  const std::string id60(60, 'x');
  std::vector<std::string> fiftyOneRows = {"STRUCTURE S1"};
  // Each row carries its own number as its value, so finding "50" in row 50 of the grid proves
  // that no row was lost or shifted on the way there.
  for (int r = 1; r <= 51; ++r) fiftyOneRows.push_back(B(20) + P(std::to_string(r), 10));
  fiftyOneRows.push_back(B(20) + "52");
  fiftyOneRows.push_back("ENDTABLE");
  fiftyOneRows.push_back("UPSTREAM  2.0");
  // Built to run past the 5000 ordinates a hydrograph may hold, with a card after the table that
  // must still be read.
  std::vector<std::string> longHydrograph = {"HYD       T" + B(30) + "0C"};
  for (int r = 0; r < 1002; ++r)
    longHydrograph.push_back(B(20) + P("1", 10) + P("2", 10) + P("3", 10) + P("4", 10) + "5");
  longHydrograph.push_back("ENDTABLE");
  longHydrograph.push_back("UPSTREAM  2.0");

  // Spillway numbers on the cards count from 1 and the indices in the field names from 0, so a
  // card for spillway 3 alone fills index 2 and makes the count 3, the highest number and not how
  // many were found. Blank discharges at the end of a card take up no ordinate: after 10, 20 and
  // 30 the next card's 40 is ordinate 4, not 6, and the diagnostic counts the 2 blanks. "TEMPLATE
  // 20" matches the station of its second row, hence ReachColumn 2 and the X in column 2.
  const std::vector<Case> cases = {
      // Header, "OPTION", comments, "HCMODEL".
      {"header of 20 characters", {hdr}, {{"frmProjectInformation.txtWatershedID", kDefault}}},
      {"project ID of 60 characters",
       {hdr + id60},
       {{"frmProjectInformation.txtWatershedID", std::string(50, 'x')}}},
      {"VEXA header, ID untrimmed",
       {"VEXA      01/01/2009  Dam "},
       {{"frmProjectInformation.txtWatershedID", "  Dam "}}},
      {"lower-case option is ignored",
       {"option    COEFF     RIPRAP"},
       {{"frmProjectInformation.optUser", kDefault},
        {"frmProjectInformation.optRipRap", kDefault}}},
      {"option after two blanks is recognised",
       {"  OPTION  COEFF     RIPRAP"},
       {{"frmProjectInformation.optUser", "1"}, {"frmProjectInformation.optRipRap", "1"}}},
      {"DETAILED reads as simple",
       {"OPTION    COEFF", "OPTION    DETAILED  EARTH"},
       {{"frmProjectInformation.optUser", kDefault},
        {"frmProjectInformation.optSimple", kDefault}}},
      {"option of 40 characters",
       {"OPTION    SIMPLE    BARESOIL  NOPS      "},
       {{"frmProjectInformation.optBare", "1"},
        {"frmPSType.optNone", "1"},
        {"frmProjectInformation.optBreachAnalysis", kDefault},
        {"frmHydrographData.chk10daydrawdown", kDefault}}},
      {"drawdown of 55 characters",
       {"OPTION    SIMPLE    EARTH     NOPS      DRAWDOWN  100.5"},
       {{"frmProjectInformation.optNoBreachAnalysis", "1"},
        {"frmHydrographData.chk10daydrawdown", "1"},
        {"frmHydrographData.txtDrawdownElevation", "100.5"},
        {"frmHydrographData.optPercent", kDefault},
        {"frmHydrographData.txtDrawdownTime", kDefault}}},
      {"drawdown in feet with its time",
       {"OPTION    SIMPLE    EARTH     " + B(10) + "DRAWDOWN  " + P("12", 10) + P("FEET", 10) +
        "96.5"},
       {{"frmHydrographData.optFeet", "1"}, {"frmHydrographData.txtDrawdownTime", "96.5"}}},
      {"NOBREACH clears the drawdown box",
       {"OPTION    SIMPLE    EARTH     " + B(10) + "DRAWDOWN  1",
        "OPTION    SIMPLE    EARTH     " + B(10) + "NOBREACH"},
       {{"frmProjectInformation.optNoBreachAnalysis", "1"},
        {"frmHydrographData.chk10daydrawdown", kDefault},
        {"frmHydrographData.txtDrawdownElevation", "1"}}},
      {"comment with an empty middle card",
       {"*         one", "*" + B(9), "COMMENT   three "},
       {{"frmProjectInformation.txtComments", "one\r\n\r\nthree \r\n"}}},
      {"a comment card shorter than its ten columns is an empty line",
       {"*", "*         two"},
       {{"frmProjectInformation.txtComments", "\r\ntwo\r\n"}}},
      {"comment keeps 60 columns",
       {"*         " + std::string(65, 'c')},
       {{"frmProjectInformation.txtComments", std::string(60, 'c') + "\r\n"}}},
      {"HCMODEL alone",
       {"OPTION    COEFF", "HCMODEL"},
       {{"Properties.optHcModel", kDefault}, {"Properties.txtKd", kDefault}}},
      {"HCMODEL 1 skips columns 21-30 and 41-50",
       {"HCMODEL   1" + B(9) + P("120", 10) + P("0.5", 10) + P("50", 10) + P("0.1", 10) +
        "5.0123456789"},
       {{"Properties.optHcModel", "1"},
        {"Properties.txtBulkDensity", kDefault},
        {"Properties.txtKd", "0.5"},
        {"Properties.txtUndrainedShear", kDefault},
        {"Properties.txtCriticalShearStress", "0.1"},
        {"Properties.txtHeadcutIndex", "5.01234567"}}},
      {"HCMODEL 2 with its open last field",
       {"HCMODEL   2" + B(9) + P("120", 10) + P("0.5", 10) + P("50", 10) + "0.12345678901"},
       {{"Properties.txtBulkDensity", "120"},
        {"Properties.txtUndrainedShear", "50"},
        {"Properties.txtCriticalShearStress", "0.12345678"}}},
      // Dam and principal spillway.
      {"downstream face on bare soil",
       {"OPTION    SIMPLE    BARESOIL",
        "DWNSTREAM " + P("2", 10) + P("5", 10) + P("0.9", 10) + P("1", 10) + P("15", 10) + "0.1"},
       {{"frmDamSurface.txtDownSlope", "2"},
        {"frmDamSurface.txtDownRCI", "5"},
        {"frmDamSurface.txtDownVCF", kDefault},
        {"frmDamSurface.txtDownDiameter", kDefault}}},
      {"downstream face before the option card reads as earth",
       {"DWNSTREAM " + P("2", 10) + P("5", 10) + P("0.9", 10), "OPTION    SIMPLE    RIPRAP"},
       {{"frmDamSurface.txtDownVCF", "0.9"}, {"frmDamSurface.txtRiprapD50", kDefault}}},
      {"downstream face on riprap",
       {"OPTION    SIMPLE    RIPRAP",
        "DWNSTREAM " + P("2", 10) + P("1.5", 10) + P("0.8", 10) + P("2", 10) + P("0.4", 10) + "9"},
       {{"frmDamSurface.txtRiprapU", "1.5"},
        {"frmDamSurface.txtRiprapP", "0.4"},
        {"frmDamSurface.txtDownRCI", kDefault},
        {"frmDamSurface.txtDownDiameter", kDefault}}},
      {"short crest row uses up its column",
       {"CRESTPRFL ", B(10) + P("0", 10) + "10", B(10) + "5", B(10) + P("9", 10) + "11",
        "ENDTABLE"},
       {{"frmDamSurface.grdTable[1][1]", "0"},
        {"frmDamSurface.grdTable[1][2]", kDefault},
        {"frmDamSurface.grdTable[1][3]", "9"},
        {"frmDamSurface.grdTable[2][3]", "11"}}},
      {"second crest table overwrites from column 1",
       {"CRESTPRFL ", B(10) + P("0", 10) + "10", B(10) + P("5", 10) + "11", "ENDTABLE",
        "CRESTPRFL ", B(10) + P("1", 10) + "12", "ENDTABLE"},
       {{"frmDamSurface.grdTable[1][1]", "1"}, {"frmDamSurface.grdTable[1][2]", "5"}}},
      {"storage row of 35 characters",
       {"STRUCTURE ID", B(20) + P("100", 10) + "12345", B(20) + P("101", 10) + P("1", 10) + "9",
        "ENDTABLE"},
       {{"frmStructureTable.txtStructureID", "ID"},
        {"frmStructureTable.grdTable[1][2]", "12345"},
        {"frmStructureTable.grdTable[1][3]", kDefault},
        {"frmStructureTable.grdTable[2][4]", kDefault},
        {"frmStructureTable.grdTable[2][3]", "9"}}},
      {"start of routing of 30 characters selects feet",
       {"STROUTE   " + P("5", 10) + P("1", 10) + "CFS", "STROUTING " + P("7", 10) + P("2", 10)},
       {{"frmStructureTable.txtStartRouting", "7"}, {"frmStructureTable.optFeet", kDefault}}},
      {"conduit read as single circular leaves the height",
       {"PSpDATA   " + P("2", 5) + P("120", 5) + P("30", 10) + P("4", 10) + P("0.013", 10) +
        P("100", 10) + P("99", 10) + "XX"},
       {{"frmPSType.optSingleCir", "1"},
        {"frmPSConduit.txtNumOfConduit", "2"},
        {"frmPSConduit.txtLengthOfConduit", "120"},
        {"frmPSConduit.txtHeight", kDefault},
        {"frmPSConduit.txtInvertElevAtOutlet", "99"}}},
      {"two-stage rectangular conduit",
       {"PSpDATA   " + P("1", 5) + P("80", 5) + P("24", 10) + P("4", 10) + P("0.013", 10) +
        P("100", 10) + P("99", 10) + "TR"},
       {{"frmPSType.optTwoRec", "1"}, {"frmPSConduit.txtHeight", "4"}}},
      {"hood card before a TR conduit",
       {"PSpHOOD   " + P("40", 10), "PSpDATA   " + P("1", 5) + P("80", 5) + P("24", 10) +
                                        P("4", 10) + P("0.013", 10) + B(20) + "TR"},
       {{"frmPSType.optHood", "1"},
        {"frmPSConduit.txtLengthOfConduit", kDefault},
        {"frmPSConduit.txtHeight", kDefault}}},
      {"hood card after a TR conduit",
       {"PSpDATA   " + P("1", 5) + P("80", 5) + B(50) + "TR", "PSpHOOD   " + P("40", 10)},
       {{"frmPSType.optHood", "1"}, {"frmPSType.optTwoRec", kDefault}}},
      {"hood card of 60 characters",
       {"PSpHOOD   " + P("40", 10) + P("60", 10) + P("878", 10) + P("875", 10) + P("0.5", 10),
        "PSpINLET  0.7"},
       {{"frmPSConduit.txtHorizInToBen", "40"},
        {"frmPSConduit.txtWeirInletCoefficient", "0.5"},
        {"frmPSConduit.txtEntranceLossCoefficient", "0.7"},
        {"frmPSConduit.optBendInPipe", kDefault}}},
      {"straight hood pipe and its weir coefficient",
       {"PSpHOOD   " + P("40", 10) + B(40) + P("0.9", 10) + "S",
        "PSpCOEFFS " + B(40) + P("3.3", 10) + "6"},
       {{"frmPSConduit.optStraightPipe", "1"},
        {"frmPSConduit.txtEntranceLossCoefficient", "0.9"},
        {"frmPSConduit.txtHoodWeirInletCoefficient", "3.3"},
        {"frmPSConduit.txtHighStageWeirCoefficient", kDefault},
        {"frmPSConduit.txtFilletSize", "6"}}},
      {"hood weir coefficient of PSpHOOD shown in the weir box",
       {"PSpHOOD   " + P("40", 10) + B(30) + P("0.7", 10) + P("0.9", 10) + "S",
        "PSpCOEFFS " + B(40) + P("1.0", 10) + "6"},
       {{"frmPSConduit.txtWeirInletCoefficient", "0.7"},
        {"frmPSConduit.txtHoodWeirInletCoefficient", "0.7"}}},
      {"high stage weir coefficient without a hood",
       {"PSpCOEFFS " + B(40) + "3.1"},
       {{"frmPSConduit.txtHighStageWeirCoefficient", "3.1"}}},
      {"template marks the reach station",
       {"TEMPLATE  20", B(10) + P("0", 10) + P("905", 10) + "0.03", B(10) + P("20", 10) + "904",
        "ENDTABLE"},
       {{"frmDamSurface.ReachColumn", "2"},
        {"frmDamSurface.xcTable[3][2]", "         X"},
        {"frmDamSurface.xcTable[5][1]", "20"},
        {"frmDamSurface.xcTable[4][2]", "20"},
        {"frmDamSurface.xcTable[6][1]", "0.03"},
        {"frmDamSurface.xcTable[2][2]", "904"}}},
      {"template without a match or a reach station",
       {"TEMPLATE  99", B(10) + "20", "ENDTABLE", "TEMPLATE", B(10) + "", B(10) + "0", "ENDTABLE"},
       {{"frmDamSurface.ReachColumn", kDefault},
        {"frmDamSurface.xcTable[3][1]", kDefault},
        {"frmDamSurface.xcTable[1][1]", "20"}}},
      {"tailwater rows",
       {"TAILWATER", B(10) + P("875", 10) + "0", B(10) + "880", "ENDTABLE"},
       {{"frmPSRatingTable.grdTable[1][2]", "0"}, {"frmPSRatingTable.grdTable[2][1]", kDefault}}},
      // As the simulator and the checker read it: the next card with a word ends the table.
      {"table without ENDTABLE ends at the next record",
       {"TAILWATER", B(10) + P("875", 10) + "0", "UPSTREAM  3.0       5.0"},
       {{"frmPSRatingTable.grdTable[1][2]", "0"},
        {"frmPSRatingTable.grdTable[2][1]", kDefault},
        {"frmDamSurface.txtUpSlope", "3.0"}},
       {"line 3: the table before this line has no ENDTABLE card; it ends here, at the UPSTREAM "
        "record, which is read as the next record"}},
      {"table without ENDTABLE at the end of the deck",
       {"TAILWATER", B(10) + P("875", 10) + "0"},
       {{"frmPSRatingTable.grdTable[1][2]", "0"}},
       {"line 2: the table ends with the file, without its ENDTABLE card; the file may be cut "
        "short"}},
      {"an empty card ends a table",
       {"TAILWATER", B(10) + P("875", 10) + "0", "", "UPSTREAM  3.0       5.0"},
       {{"frmDamSurface.txtUpSlope", "3.0"}}},
      // Hydrograph.
      {"hydrograph header of 41 characters",
       {"HYD       " + P("T", 10) + P("0.5", 10) + P("1", 10) + "1",
        B(20) + P("10", 10) + P("20", 10) + P("30", 10) + P("40", 10) + "50", "ENDTABLE"},
       {{"frmHydrographData.optConst", kDefault},
        {"frmHydrographData.txtConst", kDefault},
        {"frmHydrographData.txtTitle", "T"},
        {"frmHydrographData.txtStartTime", "1"},
        {"frmHydrographData.chkAdjustTimeIncrement", "1"},
        {"frmHydrographData.grdTable[5][1]", "50"}}},
      {"variable step with adjusted increment",
       {"HYD       " + P("T", 10) + P("0.1", 10) + P("0", 10) + "1V", B(10) + P("0", 10) + "5",
        B(10) + P("", 10) + "7", B(10) + P("2", 10) + "9", "ENDTABLE"},
       {{"frmHydrographData.optVariable", "1"},
        {"frmHydrographData.txtDesired", "0.1"},
        {"frmHydrographData.txtConst", kDefault},
        {"frmHydrographData.chkAdjustTimeIncrement", "1"},
        {"frmHydrographData.varTable[1][1]", "5"},
        {"frmHydrographData.varTable[2][0]", "2"},
        {"frmHydrographData.varTable[2][1]", "9"},
        {"frmHydrographData.varTable[3][0]", kDefault}}},
      {"variable row of 20 characters ends the table",
       {"HYD       " + P("T", 10) + P("0.1", 10) + P("0", 10) + "0V", B(10) + P("1", 10),
        B(10) + P("2", 10) + "9", "ENDTABLE", "UPSTREAM  3"},
       {{"frmHydrographData.varTable[1][1]", kDefault},
        {"frmHydrographData.varTable[2][0]", kDefault},
        {"frmDamSurface.txtUpSlope", "3"}},
       {"line 2: the table ends at this line, which is too short to be one of its rows"}},
      {"constant row with a blank value",
       {"HYD       " + P("T", 10) + P("0.5", 10) + P("0", 10) + "0C",
        B(20) + P("10", 10) + B(10) + "30", "ENDTABLE"},
       {{"frmHydrographData.txtConst", "0.5"},
        {"frmHydrographData.grdTable[2][1]", "30"},
        {"frmHydrographData.grdTable[3][1]", kDefault}},
       {"line 2: 1 discharge field of the hydrograph is left blank before later discharges, "
        "from this card on"}},
      // Auxiliary spillways.
      {"surface card for spillway 4 reads as spillway 1",
       {"ASSURFACE 4Main", "ENDTABLE"},
       {{"frmAuxSpillways.txtsway(0)", "Main"}, {"AuxSpillwayCount", "1"}},
       {"line 1: spillway number 4"}},
      {"surface card of 11 characters",
       {"ASSURFACE 2", "ENDTABLE"},
       {{"frmAuxSpillways.optProfile(1)", kDefault},
        {"AuxSpillwayCount", "2"},
        {"frmAuxSpillways.cmbAuxSpillwaysListIndex", "2"},
        {"frmAuxSpillways.cmbAuxSpillways", "2"},
        {"AuxSpillwayRecords(1).SideSlope", kDefault}}},
      {"only spillway 3",
       {"ASSURFACE 3Left     " + P("2", 10) + P("20", 9) + "1" + P("0.5", 10) + "200.123456789",
        B(10) + P("0", 10) + P("1008", 10) + P("5", 10) + P("0.9", 10) + P("1", 10) + "1.5",
        "ENDTABLE"},
       {{"AuxSpillwayCount", "3"},
        {"frmAuxSpillways.optVexa(2)", "1"},
        {"frmAuxSpillways.optNone(0)", kDefault},
        {"frmAuxSpillways.optNone(1)", kDefault},
        {"AuxSpillwayRecords(2).SideSlope", "2"},
        {"AuxSpillwayRecords(2).BottomWidth", "20"},
        {"AuxSpillwayRecords(2).TopsoilDepth", "0.5"},
        {"AuxSpillwayRecords(2).ExitChannelEnd", "200.123456"},
        {"AuxSpillwayRecords(2).Profile[1][0]", "1008"},
        {"AuxSpillwayRecords(2).Conditions[3][0]", "1.5"}}},
      {"stability digit in column 40",
       {"ASSURFACE 1" + B(28) + "2", "ENDTABLE", "ASSURFACE 2" + B(9) + "2", "ENDTABLE"},
       {{"frmAuxSpillways.optStability(0)", "1"},
        {"frmAuxSpillways.optStability(1)", kDefault},
        {"AuxSpillwayRecords(1).SideSlope", "2"}}},
      {"rating rows one character stricter",
       {"ASRATING  2Side     2", B(10) + P("905", 5), B(10) + "9", B(10) + P("906", 10) + "40",
        "ENDTABLE"},
       {{"frmAuxSpillways.optRating(1)", "1"},
        {"frmAuxSpillways.optStability(1)", "1"},
        {"frmAuxSpillways.txtsway(1)", "Side"},
        {"frmAuxRatingTable.grdTable(1)[1][1]", "905"},
        {"frmAuxRatingTable.grdTable(1)[1][2]", kDefault},
        {"frmAuxRatingTable.grdTable(1)[2][1]", kDefault},
        {"frmAuxRatingTable.grdTable(1)[3][2]", "40"}}},
      // Bad cards: skipped with a diagnostic naming the line, the rest read.
      {"headcut model 3",
       {hdr, "HCMODEL   3         120       0.5", "UPSTREAM  2.0"},
       {{"Properties.optHcModel", kDefault},
        {"Properties.txtKd", kDefault},
        {"frmDamSurface.txtUpSlope", "2.0"}},
       {"line 2: headcut model 3 is neither 1 nor 2"}},
      {"headcut model beyond 16 bits",
       {"HCMODEL   40000     120", "UPSTREAM  2.0"},
       {{"Properties.txtBulkDensity", kDefault}, {"frmDamSurface.txtUpSlope", "2.0"}},
       {"line 1: headcut model \"40000\" is not a 16-bit number"}},
      {"headcut model 1.5 rounds to 2",
       {"HCMODEL   1.5       120"},
       {{"Properties.optHcModel", kDefault}, {"Properties.txtBulkDensity", "120"}}},
      {"rating card for spillway 4 and its rows are skipped",
       {"ASRATING  4Far      1", B(10) + P("905", 10) + "1", "ENDTABLE", "UPSTREAM  2.0"},
       {{"AuxSpillwayCount", kDefault},
        {"frmAuxSpillways.txtsway(0)", kDefault},
        {"frmAuxRatingTable.grdTable(0)[1][1]", kDefault},
        {"frmDamSurface.txtUpSlope", "2.0"}},
       {"line 1: spillway number 4 is outside 1 to 3"}},
      {"spillway number that is no digit",
       {"ASSURFACE  Blank", B(10) + P("1", 10) + "2", "ENDTABLE", "ASRATING  x", "ENDTABLE",
        "ASRATING", "ENDTABLE", "ASRATING  2", "ENDTABLE"},
       {{"AuxSpillwayCount", "2"}, {"AuxSpillwayRecords(0).Profile[0][0]", kDefault}},
       {"line 1: spillway number \" \" is not a digit", "line 4: spillway number \"x\"",
        "line 6: the spillway card carries no spillway number"}},
      {"storage table beyond 50 rows",
       fiftyOneRows,
       {{"frmStructureTable.grdTable[50][1]", "50"}, {"frmDamSurface.txtUpSlope", "2.0"}},
       {"line 52: row 51 of the storage table is beyond its 50 rows; it and the rows after it "
        "are skipped"}},
      {"hydrograph discharge left blank before later ones",
       {"HYD       PMF       0.25      0.0       0C",
        B(20) + P("10.0", 10) + P("20.0", 10) + "30.0", B(20) + P("40.0", 10) + "50.0", "ENDTABLE",
        "UPSTREAM  2.0"},
       {{"frmHydrographData.grdTable[3][1]", "30.0"},
        {"frmHydrographData.grdTable[4][1]", "40.0"},
        {"frmDamSurface.txtUpSlope", "2.0"}},
       {"line 2: 2 discharge fields of the hydrograph are left blank before later discharges, "
        "from this card on"}},
      {"hydrograph cut by an empty line",
       {"HYD       PMF       0.25      0.0       0C",
        B(20) + P("10.0", 10) + P("20.0", 10) + P("30.0", 10) + P("40.0", 10) + "50.0", "",
        B(20) + P("60.0", 10) + "70.0", "ENDTABLE", "UPSTREAM  2.0"},
       {{"frmHydrographData.grdTable[5][1]", "50.0"},
        {"frmHydrographData.grdTable[6][1]", kDefault},
        {"frmDamSurface.txtUpSlope", "2.0"}},
       {"line 3: the table ends at this line, which is too short to be one of its rows; the rows "
        "after it"}},
      {"hydrograph whose last card is short",
       {"HYD       PMF       0.25      0.0       0C",
        B(20) + P("10.0", 10) + P("20.0", 10) + P("30.0", 10) + P("40.0", 10) + "50.0",
        B(20) + P("60.0", 10) + "70.0", "ENDTABLE"},
       {{"frmHydrographData.grdTable[7][1]", "70.0"}}},
      {"hydrograph beyond 5000 ordinates",
       longHydrograph,
       {{"frmHydrographData.grdTable[5000][1]", "5"}, {"frmDamSurface.txtUpSlope", "2.0"}},
       {"line 1002: hydrograph ordinates beyond 5000 are skipped, from this card on"}},
  };

  // Every case gets a project and a recorder of its own, so nothing read for one case can satisfy
  // or spoil the next, and cases can be added or moved freely.
  for (const Case& c : cases) {
    // Adds the case name to each failure message below; without it a failure would show only the
    // field and not which deck caused it.
    SCOPED_TRACE(c.name);
    Project p;
    RecordingUi ui;
    // The deck goes in without OpenControlFile, so the case sees the work of the parse alone. It
    // must be stored before the call, because ParseControlDeck takes its text from the project and
    // not from an argument.
    p.ControlDeckText = Deck(c.cards);
    // A copy for the check after the parse: the cards are to be read without using up or altering
    // the stored deck text.
    const std::string deck = p.ControlDeckText;
    const std::vector<std::string> diags = ParseControlDeck(p, ui);
    EXPECT_EQ(p.ControlDeckText, deck);
    const auto changed = Changed(p);
    for (const auto& [key, value] : c.want) {
      const auto it = changed.find(key);
      // An expected default is met by absence, since Changed leaves out fields that kept their
      // load-time value. It has to be handled before the other branch, which insists on finding
      // the key.
      if (value == kDefault) {
        // The choice in the message keeps it from reading through the end iterator; when the field
        // did change, the value it was given is shown.
        EXPECT_EQ(it, changed.end()) << key << " = " << (it == changed.end() ? "" : it->second);
      } else {
        // A fatal check, because the next line reads through the iterator. It leaves the whole
        // test and not just this case, so the cases after it do not run until the missing field is
        // dealt with.
        ASSERT_NE(it, changed.end()) << key;
        EXPECT_EQ(it->second, value) << key;
      }
    }
    // The counts must agree before the loop indexes both lists with the same k. For a case without
    // expected diagnostics this is the check that there were none, and the first unexpected one is
    // shown.
    ASSERT_EQ(diags.size(), c.diagnostics.size()) << (diags.empty() ? "" : diags[0]);
    for (std::size_t k = 0; k < diags.size(); ++k)
      EXPECT_EQ(diags[k].substr(0, c.diagnostics[k].size()), c.diagnostics[k]) << diags[k];
  }
}

// The smallest usable deck on a project that is not fresh. It shows that the parse clears certain
// fields itself, without ResetProjectForms having run before it, and in what order it drives the
// windows.
TEST(ParseControlDeck, HeaderAloneGivesTheResetAndTheWindowSteps) {
  Project p;
  RecordingUi ui;
  // Leftovers that the parse itself resets.
  p.AuxSpillwayCount = 2;
  p.frmProjectInformation.txtComments = "old";
  p.frmProjectInformation.rating = frmProjectInformation::Rating::optUser;
  // Index 1 is spillway 2. With the count above set to 2 this looks like a project left over from
  // an earlier file.
  p.frmAuxSpillways.analysis[1] = frmAuxSpillways::Analysis::optVexa;
  p.ControlDeckText = Deck({"ORVANE    01/01/2009", "ENDRUN"});
  EXPECT_TRUE(ParseControlDeck(p, ui).empty());
  // The two fields in which a parsed empty project differs from a fresh one: the parse puts the
  // spillway count list on its entry "0", which is not its load-time state.
  const std::map<std::string, std::string> want = {
      {"frmAuxSpillways.cmbAuxSpillways", "0"}, {"frmAuxSpillways.cmbAuxSpillwaysListIndex", "0"}};
  // The maps are compared whole, so a leftover that was not cleared shows up as an extra key, even
  // in a field this test does not name.
  EXPECT_EQ(Changed(p), want);
  // The order is part of what is checked: five views are reset, then two windows are hidden, and
  // the home screen comes last. A step added to or moved within the parse has to be entered here
  // as well.
  const std::vector<std::string> events = {"reset-view:frmProjectInformation",
                                           "reset-view:frmAuxSpillways",
                                           "reset-view:frmStructureTable",
                                           "reset-view:Properties",
                                           "reset-view:frmHydrographData",
                                           "hide:frmProjectInformation",
                                           "hide:Properties",
                                           "show-home"};
  EXPECT_EQ(ui.events, events);
}

// Covers the second source of input: besides the main deck the parser reads the deck texts stored
// per spillway, and what it takes from them depends on the analysis the main deck chose.
TEST(ParseControlDeck, SpillwayDecksAreReadAfterTheMainDeck) {
  Project p;
  RecordingUi ui;
  // Spillway 2 is described by a rating in the main deck: its deck's side slope
  // card is then read. Spillway 1's slot stays empty.
  p.ControlDeckText = Deck({"ORVANE    01/01/2009", "ASRATING  2Side     1", "ENDTABLE", "ENDRUN"});
  // Slot 1 belongs to spillway 2. The "VEXA" card has the number 2 in column 21, straight after
  // the ten-column date. On the "ASDATA" card 10 + 2 + 28 columns come before the last character,
  // so the side slope 4 stands in column 41.
  p.SpillwayDeckTexts[1] = Deck({"VEXA      02/09/20022", "ASDATA    41" + B(28) + "4", "ENDRUN"});
  const std::string deck = p.SpillwayDeckTexts[1];
  EXPECT_TRUE(ParseControlDeck(p, ui).empty());
  EXPECT_EQ(p.AuxSpillwayRecords[1].SideSlope, "4");
  // As with the main deck, reading must leave the stored spillway deck as it was.
  EXPECT_EQ(p.SpillwayDeckTexts[1], deck);
  // Spillway 1 has no cards in either deck, so its record must equal an untouched one; a mix-up
  // between number and index would show here.
  EXPECT_EQ(p.AuxSpillwayRecords[0], AuxSpillwayRecord());
  EXPECT_EQ(ui.events.back(), "show-home");
}

// Fills a project from two files and by hand, then checks that the reset brings back every value
// and announces itself to the windows in the expected frame of events.
TEST(ProjectReset, ResetProjectFormsLeavesAFreshProject) {
  Project p;
  RecordingUi ui;
  const std::string dir = std::string(ORVANE_SOURCE_DIR) + "/deck/tests/fixtures/parser/";
  // Both files go into the same project, one after the other. The second has decks for spillways 2
  // and 3, which gives the count of 3 asserted further down.
  for (const char* name : {"alternatives.OVC", "spillways_2_3.OVC"}) {
    std::vector<std::string> diags;
    ASSERT_TRUE(OpenControlFile(p, dir + name, ui, &diags)) << name;
    // front() is safe on an empty list here, since the message is only put together when the check
    // fails, that is when there is at least one diagnostic.
    EXPECT_TRUE(diags.empty()) << name << ": " << diags.front();
  }
  // Form-level and module state set by the opened files.
  p.frmDamSurface.ReachColumn = 7;
  p.CurrentSpillway = 2;
  // Makes sure there is something to reset; on a project that was still fresh the checks after the
  // reset would pass without proving anything.
  ASSERT_FALSE(Changed(p).empty());
  ASSERT_EQ(p.AuxSpillwayCount, 3);

  // Drops what opening the files recorded, so that the count and the positions below refer to the
  // reset alone.
  ui.events.clear();
  ResetProjectForms(p, ui);
  EXPECT_EQ(Changed(p), (std::map<std::string, std::string>{}));
  EXPECT_EQ(p.frmDamSurface.ReachColumn, 0);
  // Compares the form itself, in addition to the walk over the fields that Changed relies on, so
  // the result does not hang on that walk alone.
  EXPECT_EQ(p.frmDamSurface, frmDamSurface());
  EXPECT_TRUE(p.ControlDeckText.empty());
  for (const auto& d : p.SpillwayDeckTexts) EXPECT_TRUE(d.empty());

  // The closing flag is raised first and lowered last, which leaves 23 places, 1 to 23, for the
  // events between; the first and the last of these are checked to be unloads. The size check is
  // fatal because fixed positions are read after it. Unloading one form more or less changes both
  // the 25 and the 23.
  ASSERT_EQ(ui.events.size(), 25u);
  EXPECT_EQ(ui.events.front(), "app-closing:1");
  EXPECT_EQ(ui.events[1], "unload:frmAuxRatingTable");
  EXPECT_EQ(ui.events[23], "unload:Properties");
  EXPECT_EQ(ui.events.back(), "app-closing:0");
}

// Opens two full files and then a nearly empty one in the same project, and compares the outcome
// with a project that saw only the last. The last file sets so little that a remnant of the others
// has nothing to hide behind.
TEST(ProjectReset, OpeningASecondFileKeepsNothingOfTheFirst) {
  const std::string dir = std::string(ORVANE_SOURCE_DIR) + "/deck/tests/fixtures/parser/";
  const orvane::testing::TempDir tmp("orvane_parser_header");
  const std::string headerOnly = (tmp / "header.OVC").string();
  // The text after the 20 columns of word and date is the project ID, here "Second".
  orvane::testing::WriteFile(headerOnly, "ORVANE    01/01/2009Second\r\nENDRUN\r\n");
  Project fresh, reused;
  RecordingUi ui;
  ASSERT_TRUE(OpenControlFile(reused, dir + "alternatives.OVC", ui));
  ASSERT_TRUE(OpenControlFile(reused, dir + "spillways_2_3.OVC", ui));
  ASSERT_TRUE(OpenControlFile(reused, headerOnly, ui));
  ASSERT_TRUE(OpenControlFile(fresh, headerOnly, ui));
  EXPECT_EQ(Changed(reused), Changed(fresh));
  // Rules out that both projects agree merely because neither read the file. at() throws when the
  // key is missing, which also fails the test.
  EXPECT_EQ(Changed(fresh).at("frmProjectInformation.txtWatershedID"), "Second");
}

// A failed open does not keep the previous project: the reset is done all the same, so the caller
// gets false, an error text and an empty project, not the old data.
TEST(ProjectReset, AFileThatCannotBeReadLeavesTheProjectReset) {
  const std::string dir = std::string(ORVANE_SOURCE_DIR) + "/deck/tests/fixtures/parser/";
  Project p;
  RecordingUi ui;
  ASSERT_TRUE(OpenControlFile(p, dir + "alternatives.OVC", ui));
  std::string error;
  std::vector<std::string> diags = {"stale"};
  EXPECT_FALSE(OpenControlFile(p, dir + "missing.OVC", ui, &diags, &error));
  EXPECT_FALSE(error.empty());
  // The fields of the file opened before must be gone, although nothing was read to replace them.
  EXPECT_EQ(Changed(p), (std::map<std::string, std::string>{}));
  EXPECT_EQ(ui.events.back(), "app-closing:0");  // nothing parsed, no home screen shown
}

TEST(ProjectReset, HideInputFormsHidesTheTenInputScreensOnly) {
  RecordingUi ui;
  HideInputForms(ui);
  // The order is fixed as well as the names. frmProjectInformation is not among them: hiding that
  // window is left to the parse, as the header test shows.
  const std::vector<std::string> want = {"hide:frmAuxRatingTable", "hide:frmAuxSpillwayProfile",
                                         "hide:frmAuxSpillways",   "hide:frmDamSurface",
                                         "hide:frmHydrographData", "hide:frmPSConduit",
                                         "hide:frmPSRatingTable",  "hide:frmPSType",
                                         "hide:frmStructureTable", "hide:Properties"};
  EXPECT_EQ(ui.events, want);
  // Takes the name of the form as text and records a single event for it.
  ResetFormView(ui, "frmHeadcutGraph");
  NavigationHook();
  EXPECT_EQ(ui.events.back(), "reset-view:frmHeadcutGraph");
  // Exactly one event more than the hides, and the line above shows it to be the view reset;
  // NavigationHook therefore adds nothing to the record.
  EXPECT_EQ(ui.events.size(), want.size() + 1);
}

}  // namespace
}  // namespace orvane::deck
