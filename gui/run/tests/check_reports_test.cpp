// Reading the checkers' reports into the rows of the error table.
#include <gtest/gtest.h>

#include <set>

#include "gui/core/startup.h"
#include "gui/run/check_reports.h"
#include "gui/run/error_table.h"
#include "sim/checker/checker.h"
#include "sim/common/card_deck.h"
#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

run::ScreenTitles Titles() {
  core::AppState app;
  core::InitScreenNames(app);
  return app.InputScreenNames;
}

TEST(CheckReports, ControlReportRowsAsShown) {
  TempDir tmp;
  // Heading of 2 errors and 1 warning, then: message 5 on screen 3 with two values (the line
  // ends after column 46), three values, and a line of 20 characters.
  WriteFile(tmp / "R.ERR0",
            "    2    1\r\n"
            "F    3    0    0    1    5     12.50     10.00\r\n"
            "W    7    2    4    1   20      1.00      2.00      3.00\r\n"
            "F   12    0    0    1\r\n");
  deck::RecordingUi ui;
  run::CheckerList list;
  list.rows.resize(3);  // three rows listed before
  list.messages.resize(3);
  int row = 3;
  EXPECT_EQ(run::LoadCheckErrors((tmp / "R.ERR0").string(), row, list, Titles(), ui), 2);
  EXPECT_EQ(row, 6);
  ASSERT_EQ(list.count(), 6);
  EXPECT_TRUE(ui.messages.empty());
  struct Row {
    run::ErrorTableRow cells;
    bool isError;
    int code, screen, tab, tableRow;
  } want[] = {
      {{"4", "Error", "5", "Required data is missing.", "Dam Surface Description", "0",
        "12.50, 10.00"},
       true,
       5,
       3,
       0,
       0},
      {{"5", "Warning", "20", "Value is higher than recommended maximum.",
        "Principal Spillway Conduit", "2", "1.00, 2.00 to 3.00"},
       false,
       20,
       7,
       2,
       4},
      {{"6", "Error", "", "", "Home Screen", "0", ""}, true, 0, 12, 0, 0},
  };
  for (int k = 0; k < 3; ++k) {
    const auto& m = list.messages[static_cast<std::size_t>(3 + k)];
    EXPECT_EQ(list.rows[static_cast<std::size_t>(3 + k)], want[k].cells) << k;
    EXPECT_EQ(m.isError, want[k].isError) << k;
    EXPECT_EQ(m.code, want[k].code) << k;
    EXPECT_EQ(m.screen, want[k].screen) << k;
    EXPECT_EQ(m.tab, want[k].tab) << k;
    EXPECT_EQ(m.tableRow, want[k].tableRow) << k;
    EXPECT_EQ(m.spillway, 0) << k;
  }
  EXPECT_EQ(list.messages[3].value1, "12.50");
  EXPECT_EQ(list.messages[3].value2, "10.00");
  EXPECT_EQ(list.messages[3].value3, "");
}

TEST(CheckReports, DeckReportRows) {
  TempDir tmp;
  WriteFile(tmp / "R.ERR2",
            "    1    1\n"
            "F    8    2    0    0    0   32\n"
            "W    8    3    1    0    5    7     70.00\n");
  WriteFile(tmp / "R.ERR3",
            "    0    0\r\n"
            "F    8    2    0    0    0   32\r\n");
  deck::RecordingUi ui;
  run::CheckerList list;
  int row = 0;
  EXPECT_EQ(run::LoadCheckWarnings((tmp / "R.ERR2").string(), row, list, Titles(), ui), 1);
  // A heading of zeros lists nothing, whatever follows.
  EXPECT_EQ(run::LoadCheckWarnings((tmp / "R.ERR3").string(), row, list, Titles(), ui), 0);
  EXPECT_EQ(row, 2);
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.rows[0],
            (run::ErrorTableRow{"1", "Error", "32", "Aux. Spillway must have a bottom width value.",
                                "Auxiliary Spillway Properties", "2", ""}));
  EXPECT_EQ(list.rows[1],
            (run::ErrorTableRow{"2", "Warning", "7",
                                "Dry Density appears to be too small. (row 1, Dry Density)",
                                "Auxiliary Spillway Properties", "3", "70.00"}));
  EXPECT_EQ(list.messages[0].screen, 10);
  EXPECT_EQ(list.messages[1].field, 5);
  EXPECT_EQ(list.messages[1].tableRow, 1);
  EXPECT_EQ(list.messages[0].spillway, 2);
  EXPECT_TRUE(list.messages[0].isError);
  EXPECT_FALSE(list.messages[1].isError);
}

// The findings that only ask for an integrity analysis's geology (ASCOORD 79, ASMATERIAL 55,
// ASSURFACE 65) leave a deck report; the heading counts what stays.
TEST(CheckReports, GeologyFindingsLeaveADeckReport) {
  using Lines = std::vector<std::string>;
  struct Case {
    Lines in, out;
  } cases[] = {
      {{"    1    0", "F    8    3    0    0    0   79"}, {"    0    0"}},
      {{"    3    1", "F    8    2    0    0    0   32",
        "W    8    3    1    0    5    7     70.00", "F    8    3    0    0    0   55",
        "F    8    4    0    0    0   65"},
       {"    1    1", "F    8    2    0    0    0   32",
        "W    8    3    1    0    5    7     70.00"}},
      // Nothing to drop: the report as it was, heading and all.
      {{"    2    0", "F    8    2    0    0    0   32",
        "F    8    3    0    0    0   80      1.00"},
       {"    2    0", "F    8    2    0    0    0   32",
        "F    8    3    0    0    0   80      1.00"}},
      {{"    0    0"}, {"    0    0"}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(run::WithoutGeologyFindings(c.in), c.out);
  for (int code : {55, 65, 79}) EXPECT_TRUE(run::IsGeologyFinding(code));
  for (int code : {32, 54, 80, 81}) EXPECT_FALSE(run::IsGeologyFinding(code));
}

TEST(CheckReports, KindOfAFindingLine) {
  struct Case {
    const char* line;
    bool deck;
    run::FindingKind kind;
  } cases[] = {
      {"F   12    0", false, run::FindingKind::Error},
      {"W    3", false, run::FindingKind::Warning},
      {" F   3", false, run::FindingKind::Other},
      {"    F", true, run::FindingKind::Error},
      {"F    ", true, run::FindingKind::Error},
      // A two-digit screen never hides the kind in column 1.
      {"F   10    0", true, run::FindingKind::Error},
      {"W   10    0", true, run::FindingKind::Warning},
      {"  W  ", true, run::FindingKind::Warning},
      {"X    8", true, run::FindingKind::Other},
      {"", true, run::FindingKind::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(run::ReportLineKind(c.line, c.deck), c.kind) << c.line;
}

TEST(CheckReports, MessageTextsNeverReadOutsideTheirTables) {
  EXPECT_EQ(run::ErrorMessageText(1), "Invalid control word.");
  EXPECT_EQ(run::ErrorMessageText(70),
            "WARNING: OPTION: Drawdown elevation within 0.01 feet of low crest.");
  // The checker's own texts for 22 and for its numbers past the table's 70.
  EXPECT_EQ(run::ErrorMessageText(22), "ASRATING: Elev. less than lowest Structure value.");
  EXPECT_FALSE(run::ErrorMessageText(71).empty());
  EXPECT_FALSE(run::ErrorMessageText(72).empty());
  EXPECT_EQ(run::ErrorMessageText(73), "Value is not a number.");
  EXPECT_EQ(run::ErrorMessageText(74), "Inflow hydrograph required unless Drawdown is used.");
  EXPECT_EQ(run::WarningMessageText(67), "Hydrograph Time Increment must be entered.");
  EXPECT_EQ(run::WarningMessageText(68), "Surface does not reach the Valley Floor elevation.");
  EXPECT_EQ(run::ErrorMessageText(75), "Must have Elev. to Start Routing.");
  EXPECT_EQ(run::ErrorMessageText(85), "Structure table spans too many INTER increments.");
  EXPECT_EQ(run::ErrorMessageText(86), "Hydrograph has no flow above zero.");
  // The spillway-deck checker's own texts past the table's 67.
  for (int code = 69; code <= 86; ++code) EXPECT_FALSE(run::WarningMessageText(code).empty());
  EXPECT_EQ(run::WarningMessageText(85), "VEXA record is missing: it must be the first record.");
  EXPECT_EQ(run::WarningMessageText(86), "Hydrograph has no flow above zero.");
  EXPECT_FALSE(run::ErrorMessageText(91).empty());
  for (int code : {-1, 0, 92, 32767}) EXPECT_EQ(run::ErrorMessageText(code), "") << code;
  EXPECT_EQ(run::WarningMessageText(88), "No GO,HYD record: no job of the deck is analysed.");
  EXPECT_EQ(run::WarningMessageText(89), "A record inside a table is read as one of its rows.");
  EXPECT_EQ(run::WarningMessageText(90), "Topsoil Fill Depth cannot be negative.");
  EXPECT_EQ(run::WarningMessageText(94), "Vegetal Cover Factor must be entered.");
  EXPECT_EQ(run::WarningMessageText(97), "Each Bottom Width given must be greater than zero.");
  EXPECT_EQ(run::WarningMessageText(101), "Bottom Width cannot be negative.");
  for (int code : {-1, 0, 102, 32767}) EXPECT_EQ(run::WarningMessageText(code), "") << code;
}

// A report that fails lists none of its rows; the rows of the other reports stay, numbered
// without gaps.
TEST(CheckReports, FailedLoadListsNothingOfItsReport) {
  TempDir tmp;
  WriteFile(tmp / "R.ERR0", "    1    0\r\nF   12    0    0    1    1\r\n");
  WriteFile(tmp / "R.ERR1", "    1    0\r\nF    8    2    0    0    0   32\r\nFx   8\r\n");
  WriteFile(tmp / "R.ERR2", "    0    1\r\nW    8    3    1    0    5    7     70.00\r\n");
  WriteFile(tmp / "R.ERR3", "  one    1\r\n");
  deck::RecordingUi ui;
  run::CheckerList list;
  int row = 0;
  EXPECT_EQ(run::LoadCheckErrors((tmp / "Gone.ERR0").string(), row, list, Titles(), ui), 0);
  EXPECT_EQ(run::LoadCheckErrors((tmp / "R.ERR0").string(), row, list, Titles(), ui), 1);
  EXPECT_EQ(run::LoadCheckWarnings((tmp / "R.ERR1").string(), row, list, Titles(), ui), 0);
  EXPECT_EQ(run::LoadCheckWarnings((tmp / "R.ERR2").string(), row, list, Titles(), ui), 0);
  EXPECT_EQ(run::LoadCheckWarnings((tmp / "R.ERR3").string(), row, list, Titles(), ui), 0);
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[0].text, "Unable to load Error File");
  EXPECT_EQ(ui.messages[0].title, "Error Message");
  EXPECT_EQ(ui.messages[0].icon, deck::MsgIcon::Exclamation);
  EXPECT_EQ(ui.messages[1].text, "Unable to load Tarvo Error File");
  EXPECT_EQ(ui.messages[2].text, "Unable to load Tarvo Error File");
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(list.rows[0][0], "1");
  EXPECT_EQ(list.rows[1][0], "2");
  EXPECT_EQ(list.messages[1].spillway, 2);
}

// Every row names its place: a finding on a card outside the tables whose text names no field
// gets the field's caption, a table row's finding its row and column, a missing record its
// record; a field the report gives no value for shows what the card holds. A finding of a whole
// table (on its closing card) stays as it is.
TEST(CheckReports, ControlRowsNameTheFieldAndTheValue) {
  const std::string control =
      "ORVANE    01/01/2009Test\r\n"
      "OPTION    COEFF     EARTH     \r\n"
      "HYD       T         0.5       0.0       0C\r\n"
      "                    10.0      60.0      4x0.0     1350.0    2600.0\r\n"
      "                    3700.0    4300.0    4400.0    4050.0    3400.0\r\n"
      "ENDTABLE\r\n"
      "STROUTE   410.0     400.0     FEET\r\n"
      "STRUCTURE S\r\n"
      "                    400.0     0.0       0.0       0.0\r\n"
      "                    404.0     0.0       10.0      4.5\r\n"
      "                    408.0     0.0       8.0       10.5\r\n"
      "ENDTABLE\r\n"
      "UPSTREAM            0.0x3\r\n"
      "DAMCREST  1x.0      0.035     2.8\r\n"
      "ASRATING  1WEST     0\r\n"
      "          623.0     0.0\r\n"
      "          622.0     60.0\r\n"
      "ENDTABLE\r\n"
      "ENDRUN\r\n";
  TempDir tmp;
  WriteFile(tmp / "R.ERR0",
            "    8    0\r\n"
            "F    5    0    1    3   73     4x0.0\r\n"
            "F    4    0    3    3   23      8.00     10.00\r\n"
            "F    4    0    4    1   38\r\n"
            "F    3    0    0    1   28\r\n"
            // A report of an earlier checker: the not-a-number finding without its text.
            "F    3    0    0    2   73\r\n"
            "F    3    0    0    1   73      1x.0\r\n"
            "F   11    0    2    1   23    622.00    623.00\r\n"
            "F    3    0    0    2   32\r\n"
            // As the checker writes it: the missing record's line filled with two zeros.
            "F    4    0    0    6   32      0.00      0.00\r\n");
  deck::RecordingUi ui;
  run::CheckerList list;
  int row = 0;
  ASSERT_EQ(run::LoadCheckErrors((tmp / "R.ERR0").string(), row, list, Titles(), ui), 8);
  run::LocateControlFindings(control, list, 0, list.messages.size());
  struct Want {
    const char* message;
    const char* screen;
    const char* values;
  } want[] = {
      {"Value is not a number. (row 3, Discharge)", "Hydrograph Data Table", "4x0.0"},
      {"Values must increase. (row 3, Storage)", "Structure Table", "8.00, 10.00"},
      {"STRUCTURE must have 2 or more data records.", "Structure Table", ""},
      {"Field may not be blank. (Upstream Slope (H/V))", "Dam Surface Description", "blank"},
      {"Value is not a number. (Upstream Retardance Curve Index (or Manning's n))",
       "Dam Surface Description", "0.0x3"},
      {"Value is not a number. (Dam Crest Width (ft))", "Dam Surface Description", "1x.0"},
      {"Values must increase. (row 2, Elevation)", "Auxiliary Spillway Rating Table",
       "622.00, 623.00"},
      {"This essential record is missing. (DAMCREST)", "Dam Surface Description", ""},
      {"This essential record is missing. (STROUTE)", "Structure Table", ""},
  };
  ASSERT_EQ(list.count(), 9);
  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_EQ(list.rows[k][3], want[k].message) << k;
    EXPECT_EQ(list.rows[k][4], want[k].screen) << k;
    EXPECT_EQ(list.rows[k][6], want[k].values) << k;
  }
}

// A deck finding names its place: the line of an invalid line (its text as the value), a
// table row's row and column (three profile points a row, one point a column on the page).
TEST(CheckReports, DeckRowsNameTheirPlace) {
  TempDir tmp;
  WriteFile(tmp / "R.ERR1",
            "    5    1\r\n"
            "F    9    0   12    0    3   26       2.x\r\n"
            "F    9    0   30    0    0   26  BOGUS\r\n"
            "W    8    3    2    0    5    7     70.00\r\n"
            "F    8    1    2    0    3   74     16.00\r\n"
            "F    8    1    2    0    3   71     50.00     40.00\r\n"
            "F    9    0   12    0    1   69     40.00\r\n");
  deck::RecordingUi ui;
  run::CheckerList list;
  int row = 0;
  ASSERT_EQ(run::LoadCheckWarnings((tmp / "R.ERR1").string(), row, list, Titles(), ui), 5);
  const std::array<run::ErrorTableRow, 6> want = {{
      {"1", "Error", "26", "The above line of data is invalid. (line 12 of R.AS1, field 3)",
       "Auxiliary Spillways", "0", "2.x"},
      {"2", "Error", "26", "The above line of data is invalid. (line 30 of R.AS1)",
       "Auxiliary Spillways", "0", "BOGUS"},
      {"3", "Warning", "7", "Dry Density appears to be too small. (row 2, Dry Density)",
       "Auxiliary Spillway Properties", "3", "70.00"},
      {"4", "Error", "74",
       "Vegetal Retardance Curve Index is greater than 15. (row 2, Retardance Curve Index)",
       "Auxiliary Spillway Properties", "1", "16.00"},
      {"5", "Error", "71", "ASSPRFL-stations must increase. (point 5, Station)",
       "Auxiliary Spillway Properties", "1", "50.00, 40.00"},
      {"6", "Error", "69",
       "ASSPRFL/ASSURFACE Profile Number must be 41 to 50. (line 12 of R.AS1, field 1)",
       "Auxiliary Spillways", "0", "40.00"},
  }};
  ASSERT_EQ(list.count(), 6);
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(list.rows[k], want[k]) << k;
}

// A finding outside the tables lies on a card of its screen's words: the first finding of a
// report, a crest width below its minimum, is not taken for the header card's; findings of the
// whole deck lie on its ENDRUN card and name no field.
TEST(CheckReports, FindingsOutsideTheTablesLieOnTheirScreensCards) {
  const std::string control =
      "ORVANE    01/01/2009Test\r\n"
      "OPTION    COEFF     RIPRAP    \r\n"
      "UPSTREAM  3.0       0.035\r\n"
      "DAMCREST  -1.0      0.035     2.8\r\n"
      "DWNSTREAM 3.0       0.5       1.0       \r\n"
      "PSpDATA   0    120  \r\n"
      "ENDRUN\r\n";
  TempDir tmp;
  WriteFile(tmp / "R.ERR0",
            "    5    0\r\n"
            "F    3    0    0    1   19     -1.00      0.00\r\n"
            "F    3    0    0    4   12\r\n"
            "F    7    2    0    1   51\r\n"
            "F    4    0    0    2    7    400.00    410.00\r\n"
            "F    3    0    0    4   82  12000.00\r\n");
  deck::RecordingUi ui;
  run::CheckerList list;
  int row = 0;
  ASSERT_EQ(run::LoadCheckErrors((tmp / "R.ERR0").string(), row, list, Titles(), ui), 5);
  run::LocateControlFindings(control, list, 0, list.messages.size());
  const std::pair<const char*, const char*> want[] = {
      {"Value is below minimum allowed. (Dam Crest Width (ft))", "-1.00, 0.00"},
      // Riprap: the thickness is the fourth field of the downstream face.
      {"RipRap Thickness is a required entry.", ""},
      {"Number of conduits must be entered.", "0"},
      {"Top of dam less than valley floor.", "400.00, 410.00"},
      {"Embankment cross-section wider than 10000 feet.", "12000.00"},
  };
  ASSERT_EQ(list.count(), 5);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(list.rows[k][3], want[k].first) << k;
    EXPECT_EQ(list.rows[k][6], want[k].second) << k;
  }
}

TEST(CheckReports, CaptionsOfTheFieldsOutsideTheTables) {
  struct Case {
    const char *word, *protection;
    int slot;
    const char* caption;
  } cases[] = {
      {"DAMCR", "EARTH", 1, "Dam Crest Width (ft)"},
      {"DWNST", "EARTH", 3, "Downstream Vegetal Cover Factor"},
      {"DWNST", "RIPRA", 3, "Downstream Riprap D50 (ft)"},
      {"DWNST", "BARES", 2, "Downstream Retardance Curve Index (or Manning's n)"},
      {"DWNST", "BARES", 3, ""},  // bare soil has two fields
      {"ASSUR", "", 2, "Side Slope"},
      {"ASSUR", "", 3, "Bottom Width"},
      {"PSPDA", "", 2, "Length of Conduits, Feet"},
      {"PSPDA", "", 5, "Conduit Manning's \"n\" Value"},
      {"OPTIO", "", 5, "Reference Elevation"},
      {"OPTIO", "", 3, ""},
      {"ENDRU", "", 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(run::ControlFieldCaption(c.word, c.slot, c.protection), c.caption)
        << c.word << " " << c.slot;
}

// Every field a finding can name on a card outside the tables leads to its box, on every card and
// every layout of the downstream face. The fields no page holds: the header card's program date
// (written by the builder), the INTER card's step (never written by this program) and the
// spillway number of a spillway's card (its place in the list).
TEST(CheckReports, EveryNamedFieldHasItsBox) {
  const std::set<std::pair<std::string, int>> noBox = {
      {"ORVAN", 1}, {"INTER", 1}, {"ASSUR", 1}, {"ASRAT", 1}};
  int named = 0;
  for (const std::string_view prefix : checker::CONTROL_WORDS) {
    std::string word(prefix);
    word.erase(word.find_last_not_of(' ') + 1);
    for (const char* protection : {"EARTH", "RIPRA", "BARES"}) {
      // The word a finding carries: the downstream face's by its layout.
      const std::string carried =
          word == "DWNST" && std::string_view(protection) != "EARTH" ? protection : word;
      for (int slot = 1; slot <= 7; ++slot) {
        if (run::ControlFieldCaption(word, slot, protection).empty()) continue;
        ++named;
        EXPECT_EQ(run::ControlsOfCardField(carried, slot).empty(), noBox.contains({carried, slot}))
            << carried << " slot " << slot;
      }
    }
  }
  EXPECT_GT(named, 60);
}

}  // namespace

// A table that does not end at its own ENDTABLE, end to end: the checker's report of a control
// file with a comment card inside its structure table and a spillway surface table without
// ENDTABLE, read into the error table. Each row names the table, its last row read and the line
// where it ends, and a double click leads to the table's screen.
TEST(CheckReports, TableEndsNameTheTableRowAndLine) {
  const std::string control =
      "ORVANE    01/01/2009Test\r\n"
      "OPTION    SIMPLE    EARTH               NOBREACH\r\n"
      "STROUTE   405.0     400.0     FEET\r\n"
      "UPSTREAM  3.0       5.0\r\n"
      "DAMCREST  14.0      5.0       0.0\r\n"
      "DWNSTREAM 3.0       5.0       0.9       1         15        0.01\r\n"
      "CRESTPRFL\r\n"
      "          0.0       410.0\r\n"
      "          100.0     410.0\r\n"
      "ENDTABLE\r\n"
      "STRUCTURE S\r\n"
      "                    400.0     0.0       0.0       0.0\r\n"
      "                    404.0     0.0       10.0      4.5\r\n"
      "*         note\r\n"
      "                    408.0     0.0       20.0      10.5\r\n"
      "ENDTABLE\r\n"
      "ASSURFACE 1EAST     3.0       60.0     1\r\n"
      "          0.0       405.0     5.0       0.85      1\r\n"
      "          40.0      405.0     5.0       0.85      1\r\n"
      "          90.0      401.0\r\n"
      "OUTPUT    ALL\r\n"
      "ENDRUN\r\n";
  const simc::CardDeck deck = simc::CardDeck::fromText(control);
  std::string report;
  for (const std::string& line : checker::checkDeck(deck.cards())) {
    // Only the findings of the two tables.
    const bool tableEnd =
        line.size() > 26 && (line.substr(21, 5) == "   88" || line.substr(21, 5) == "   89" ||
                             line.substr(21, 5) == "   90");
    if (tableEnd) report += line + "\r\n";
  }
  TempDir tmp;
  WriteFile(tmp / "R.ERR0", "    2    0\r\n" + report);
  deck::RecordingUi ui;
  run::CheckerList list;
  int row = 0;
  ASSERT_EQ(run::LoadCheckErrors((tmp / "R.ERR0").string(), row, list, Titles(), ui), 2);
  run::LocateControlFindings(control, list, 0, list.messages.size());
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.rows[0][1], "Error");
  EXPECT_EQ(list.rows[0][3],
            std::string(checker::CHECK_MESSAGES[88].text) + " (STRUCTURE, after row 2)");
  EXPECT_EQ(list.rows[0][4], "Structure Table");
  EXPECT_EQ(list.rows[0][6], "line 14");
  EXPECT_EQ(list.messages[0].table, run::FindingTable::Structure);
  EXPECT_EQ(list.messages[0].tableRow, 2);
  EXPECT_EQ(list.rows[1][3],
            std::string(checker::CHECK_MESSAGES[90].text) + " (ASSURFACE 1, after row 3)");
  EXPECT_EQ(list.rows[1][6], "line 21");
  EXPECT_EQ(list.messages[1].table, run::FindingTable::SpillwaySurface);
  EXPECT_EQ(list.messages[1].tableSpillway, 1);
  const deck::Project project;
  const auto all = [](int) { return true; };
  EXPECT_EQ(run::TargetOfFinding(list, 1, project, all).screen, 4);
  const run::FindingTarget surface = run::TargetOfFinding(list, 2, project, all);
  EXPECT_EQ(surface.screen, 10);
  EXPECT_EQ(surface.currentSpillway, 0);
}
