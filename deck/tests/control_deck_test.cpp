/*
 * Checks the main control deck both from outside and from inside. The first tests run the deckctl
 * program on field files and compare the file it writes with whole expected records. The others
 * fill a Project in memory, call BuildControlDeck or one of its block writers, then cut the
 * resulting text into lines and compare single cards column by column. The last group of rules
 * concerns data the deck would drop: FindTableGap names the first such place, TableGapMessage
 * words it, and CheckTablesWhole shows that message and returns false.
 */
#include "deck/control_deck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "deck/control_file.h"
#include "deck/project.h"
#include "deck/ui_port.h"
#include "testsupport/testsupport.h"

namespace orvane::deck {
namespace {

namespace fs = std::filesystem;

// The test's own field padding: text then blanks up to n (never cut).
std::string P(const std::string& s, std::size_t n) {
  // A text already n long or longer comes back whole, so an expected value that must be cut is
  // written out cut in the test. The comparison also keeps n - s.size() from wrapping round, as
  // both are unsigned.
  return s.size() >= n ? s : s + std::string(n - s.size(), ' ');
}
std::string B(std::size_t n) {
  return std::string(n, ' ');
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  // The cursor moves on with each NextDeckLine call until the text is used up. The lines come back
  // without their line ends, so tests that care about CR LF compare the raw text instead.
  DeckCursor cur(text);
  while (!cur.empty()) out.push_back(NextDeckLine(cur));
  return out;
}

// The lines of the deck that start with the given control word.
std::vector<std::string> CardsOf(const Project& p, const std::string& word) {
  std::vector<std::string> out;
  // The word is matched as a prefix, so "PSp" collects all the principal spillway cards at once.
  // The result is empty when no card matches; callers that take element [0] rely on the card being
  // there.
  for (const auto& l : Lines(p.ControlDeckText))
    if (l.substr(0, word.size()) == word) out.push_back(l);
  return out;
}

using orvane::testing::ReadFile;

// Runs deckctl with the arguments in the folder `dir`.
orvane::testing::ProgramRun Deckctl(const std::vector<std::string>& args, const fs::path& dir) {
  return orvane::testing::RunProgram(fs::path(ORVANE_BIN_DIR) / "deckctl", args, dir);
}

// deckctl's exit status: 0 when the command did its work, 1 when it could not (a file that
// cannot be read), 2 for a command line that fits no usage.
TEST(BuildControlDeck, DeckctlExitStatuses) {
  const orvane::testing::TempDir dir("orvane_deckctl_status");
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // The cases run in order and share one folder: the first writes ok.OVC, which the second then
  // dumps. Moving the dump ahead of the build would turn its expected 0 into a failure to read.
  // The "missing" files are never created.
  const Case cases[] = {
      {{"build", ORVANE_SOURCE_DIR "/deck/tests/fixtures/sample_dam.fields",
        (dir / "ok.OVC").string()},
       0},
      {{"dump", (dir / "ok.OVC").string()}, 0},
      {{"dump", (dir / "missing.OVC").string()}, 1},
      {{"build", (dir / "missing.fields").string(), (dir / "x.OVC").string()}, 1},
      {{"roundtrip", (dir / "missing.OVC").string(), (dir / "out").string()}, 1},
      {{"nosuchcommand"}, 2},
  };
  for (const Case& c : cases) {
    const auto run = Deckctl(c.args, dir.path());
    // The program's own output goes into the failure text, since the status number alone would not
    // tell which file or argument it objected to.
    EXPECT_EQ(run.status, c.status) << c.args[0] << " " << c.args.back() << ": " << run.output;
  }
}

TEST(BuildControlDeck, DeckctlBuildWritesExactlyTheRecordsOfATableProject) {
  const orvane::testing::TempDir dir("orvane_deckctl_build");
  const fs::path out = dir / "fixa.OVC";
  const auto run = Deckctl(
      {"build", ORVANE_SOURCE_DIR "/deck/tests/fixtures/table_ps_no_breach.fields", out.string()},
      dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string text = ReadFile(out);
  ASSERT_FALSE(text.empty());

  // The records are laid out in fields of ten columns, the first holding the control word or
  // blanks. The seven hydrograph ordinates show the grouping: five fill the first card from column
  // 21, the other two start a second card, and 30 blanks stand for its three unused fields. Fields
  // at the end of some cards, such as FEET or 0.01, carry no padding, so trailing blanks count in
  // this comparison.
  const std::vector<std::string> want = {
      "ORVANE    01/01/2009Fixture Dam A",
      "OPTION    SIMPLE    EARTH     " + B(10) + "NOBREACH",
      "HYD       DESIGN    0.5       0.0       0C" + B(8),
      B(20) + P("10", 10) + P("25.5", 10) + P("60", 10) + P("100.25", 10) + P("80", 10),
      B(20) + P("40", 10) + P("15", 10) + B(30),
      "ENDTABLE",
      "STROUTE   100.0     95.0      FEET",
      "STRUCTURE FIXA      ",
      B(20) + P("95.0", 10) + P("0", 10) + P("0", 10) + P("0", 10),
      B(20) + P("100.0", 10) + P("50", 10) + P("20", 10) + P("8", 10),
      B(20) + P("105.0", 10) + P("120", 10) + P("90", 10) + P("20", 10),
      "ENDTABLE",
      "UPSTREAM  3.0       5.0",
      "DAMCREST  12        5.0       " + B(10),
      "DWNSTREAM 2.5       5.0       0.9       1         15        0.01",
      "CRESTPRFL ",
      B(10) + P("0", 10) + P("108", 10),
      B(10) + P("100", 10) + P("106", 10),
      B(10) + P("200", 10) + P("108", 10),
      "ENDTABLE",
      "TAILWATER",
      B(10) + P("94.0", 10) + P("0", 10),
      B(10) + P("96.0", 10) + P("500", 10),
      "ENDTABLE",
      "OUTPUT    ALL",
      "ENDRUN",
  };
  // The whole file is compared as one string, so an extra record, a lost final line end or a stray
  // blank fails as surely as a wrong value.
  std::string expected;
  for (const auto& l : want) expected += l + "\r\n";
  EXPECT_EQ(text, expected);

  // Every line ends in CR LF and none is empty.
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t lf = text.find('\n', pos);
    ASSERT_NE(lf, std::string::npos);
    // With CR LF ends an empty line has its LF just one byte after its start, so lf must lie
    // beyond pos + 1. This check comes before the next one, which reads the byte before the LF.
    ASSERT_GT(lf, pos + 1) << "empty line at byte " << pos;
    EXPECT_EQ(text[lf - 1], '\r');
    pos = lf + 1;
  }
}

TEST(BuildControlDeck, DeckctlRebuildsTheExampleProjectByteForByte) {
  // sample_dam.OVC is a copy of the example project's control file, written by
  // hand from the card layout; its input fields must build into exactly it.
  const orvane::testing::TempDir dir("orvane_deckctl_example");
  const fs::path out = dir / "SampleDam.OVC";
  const auto run =
      Deckctl({"build", ORVANE_SOURCE_DIR "/deck/tests/fixtures/sample_dam.fields", out.string()},
              dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string example =
      ReadFile(fs::path(ORVANE_SOURCE_DIR) / "deck" / "tests" / "fixtures" / "sample_dam.OVC");
  ASSERT_FALSE(example.empty());
  // The comparison covers every byte, line ends included, so the fixture must keep its CR LF ends;
  // a tool that converts them on checkout or save would fail this test.
  EXPECT_EQ(ReadFile(out), example);
}

// A project with all screens at their defaults plus what a test sets.
struct Built {
  Project p;
  RecordingUi ui;
  // The folder does not exist on purpose: the builds that use this default put their result in
  // ControlDeckText and need no folder. The auxiliary spillway test replaces it with a path in a
  // temporary folder.
  std::string path = "/nonexistent/dam.OVC";
  // It can be called again after changing a field. Each successful build replaces ControlDeckText,
  // which is why tests can look at card [0] after a second or third call.
  bool Build() { return BuildControlDeck(p, path, ui); }
};

TEST(BuildControlDeck, OptionDecisionTable) {
  using PS = frmPSType::Type;
  using Br = frmProjectInformation::Breach;
  const std::string head = "OPTION    SIMPLE    EARTH     ";
  // Only the elevation is set in the table's loop; PERCENT and the time of 240 come from the
  // screen's defaults, so changing those defaults changes this expectation.
  const std::string draw = "DRAWDOWN  " + P("50", 10) + P("PERCENT", 10) + "240";
  // The tail is what follows the 30 columns of the head. NOPS has the first ten columns, and
  // NOBREACH or DRAWDOWN starts after them, so without NOPS those ten columns must be blank to
  // keep the next word in place. When nothing follows, no blanks are written.
  struct Case {
    bool noPS, noBreach, drawdown;
    std::string tail;
  } cases[] = {
      {true, true, true, "NOPS      " + draw},
      {true, true, false, "NOPS      NOBREACH"},
      {true, false, true, "NOPS      "},
      {true, false, false, "NOPS      "},
      {false, true, true, B(10) + draw},
      {false, true, false, B(10) + "NOBREACH"},
      // A breach analysis computes no drawdown: "DRAWDOWN" is never written with it.
      {false, false, true, ""},
      {false, false, false, ""},
  };
  for (const auto& c : cases) {
    Built b;
    b.p.frmPSType.type = c.noPS ? PS::optNone : PS::optSingleCir;
    b.p.frmProjectInformation.breach = c.noBreach ? Br::optNoBreachAnalysis : Br::optBreachAnalysis;
    b.p.frmHydrographData.chk10daydrawdown = c.drawdown ? 1 : 0;
    b.p.frmHydrographData.txtDrawdownElevation = "50";
    ASSERT_TRUE(b.Build());
    EXPECT_EQ(Lines(b.p.ControlDeckText)[1], head + c.tail) << c.noPS << c.noBreach << c.drawdown;
  }

  // Rating and protection words, and the drawdown in feet with its own time.
  Built b;
  b.p.frmProjectInformation.rating = frmProjectInformation::Rating::optUser;
  b.p.frmProjectInformation.protection = frmProjectInformation::Protection::optRipRap;
  b.p.frmProjectInformation.breach = Br::optNoBreachAnalysis;
  b.p.frmHydrographData.chk10daydrawdown = 1;
  b.p.frmHydrographData.drawdownUnit = frmHydrographData::DrawdownUnit::optFeet;
  // The elevation is a fitted field: the 13 characters of 123.456789012 are cut to the ten of
  // 123.456789, so FEET follows with no blank between. The time is the last field and keeps all 12
  // characters.
  b.p.frmHydrographData.txtDrawdownElevation = "123.456789012";
  b.p.frmHydrographData.txtDrawdownTime = "480.00000001";
  ASSERT_TRUE(b.Build());
  EXPECT_EQ(Lines(b.p.ControlDeckText)[1], "OPTION    COEFF     RIPRAP    " + B(10) +
                                               "DRAWDOWN  123.456789FEET      480.00000001");
  // With no rating chosen the card says DETAILED. Only the first 30 columns are compared, because
  // the drawdown set above is still in the project and would follow them.
  b.p.frmProjectInformation.rating = frmProjectInformation::Rating::NoneSelected;
  b.p.frmProjectInformation.protection = frmProjectInformation::Protection::optBare;
  ASSERT_TRUE(b.Build());
  EXPECT_EQ(Lines(b.p.ControlDeckText)[1].substr(0, 30), "OPTION    DETAILED  BARESOIL  ");
}

TEST(BuildControlDeck, CommentCards) {
  const std::string star = "*" + B(9);
  EXPECT_EQ(CommentCards(""), "");
  EXPECT_EQ(CommentCards("abc"), star + "abc\r\n");
  // 20 characters, then 70 with the only blank in position 50.
  const std::string l1(20, 'a');
  // The line is 70 characters long, more than the 60 one card takes, so it is cut after its last
  // blank within reach. That blank, in position 50, stays at the end of the first card, and the 20
  // letters after it go to the second.
  const std::string l2 = std::string(49, 'b') + " " + std::string(20, 'c');
  EXPECT_EQ(CommentCards(l1 + "\r\n" + l2),
            star + l1 + "\r\n" + star + l2.substr(0, 50) + "\r\n" + star + l2.substr(50) + "\r\n");
  // A 60-character line fills its card and ends with it: no empty card follows, which would
  // come back as an empty line; an empty line after it is a card of its own.
  const std::string l60(60, 'x');
  EXPECT_EQ(CommentCards(l60 + "\r\nnext"), star + l60 + "\r\n" + star + "next\r\n");
  EXPECT_EQ(CommentCards(l60 + "\r\n\r\nnext"),
            star + l60 + "\r\n" + star + "\r\n" + star + "next\r\n");
  // 59 characters fit one card; LF-only line ends cut the same way as CR LF.
  const std::string l59(59, 'y');
  EXPECT_EQ(CommentCards(l59 + "\r\nz"), star + l59 + "\r\n" + star + "z\r\n");
  EXPECT_EQ(CommentCards(l60 + "\nnext"), CommentCards(l60 + "\r\nnext"));
  // An empty line gives an empty card; a long line without blanks is cut at 60.
  EXPECT_EQ(CommentCards("a\r\n\r\nb"), star + "a\r\n" + star + "\r\n" + star + "b\r\n");
  // With no blank to cut at, 130 characters give cards of 60, 60 and 10, and no character is lost.
  EXPECT_EQ(CommentCards(std::string(130, 'q')), star + std::string(60, 'q') + "\r\n" + star +
                                                     std::string(60, 'q') + "\r\n" + star +
                                                     std::string(10, 'q') + "\r\n");

  Built b;
  b.p.frmProjectInformation.txtComments = "abc";
  ASSERT_TRUE(b.Build());
  EXPECT_EQ(Lines(b.p.ControlDeckText)[2], star + "abc");
}

TEST(BuildControlDeck, HydrographOrdinates) {
  Built b;
  auto& h = b.p.frmHydrographData;
  // The twelve values mix the awkward cases with plain fillers, so that one run shows both the
  // cutting of ordinates and the split into cards of five, five and two.
  const char* values[] = {"-123456.7", "12345.6789", "850.5", "1234567890", "12345678901", " 7.5",
                          "1",         "2",          "3",     "4",          "5",           "6"};
  for (int r = 0; r < 12; ++r) h.grdTable.Set(r + 1, 1, values[r]);
  // The title is 12 characters long and its field ten, so the header keeps LONGTITLE1 and the time
  // step follows it without a blank.
  h.txtTitle = "LONGTITLE123";
  h.txtConst = "0.25";
  h.chkAdjustTimeIncrement = 1;
  ASSERT_TRUE(WriteHydrographRecords(b.p, b.ui));
  const auto lines = Lines(b.p.HydrographDeckText);
  ASSERT_EQ(lines.size(), 5u);  // header, three row cards, ENDTABLE
  EXPECT_EQ(lines[0], "HYD       LONGTITLE10.25      " + B(10) + "1C" + B(8));
  // Ordinates are fitted to ten columns in different ways: -123456.7 loses its point and decimal,
  // 12345.6789 loses its last decimal, and eleven digits are cut to ten. A value of exactly ten
  // digits stays whole and touches its neighbour, so the columns alone separate the two.
  EXPECT_EQ(lines[1],
            B(20) + "-123456   " + "12345.678 " + P("850.5", 10) + "1234567890" + "1234567890");
  // The leading blank of " 7.5" is kept: ordinates are padded on the right and not trimmed first.
  EXPECT_EQ(lines[2], B(20) + P(" 7.5", 10) + P("1", 10) + P("2", 10) + P("3", 10) + P("4", 10));
  EXPECT_EQ(lines[3], B(20) + P("5", 10) + P("6", 10) + B(30));
  EXPECT_EQ(lines[4], "ENDTABLE");

  // A blank first value of a group ends the rows, even with values after it.
  h.grdTable.Set(6, 1, "  ");
  ASSERT_TRUE(WriteHydrographRecords(b.p, b.ui));
  EXPECT_EQ(Lines(b.p.HydrographDeckText).size(), 3u);

  // At most 1000 cards (5000 ordinates).
  for (int r = 1; r <= 5000; ++r) h.grdTable.Set(r, 1, "1");
  ASSERT_TRUE(WriteHydrographRecords(b.p, b.ui));
  // 5000 ordinates at five to a card make 1000 cards, and the header and ENDTABLE bring the count
  // to 1002.
  EXPECT_EQ(Lines(b.p.HydrographDeckText).size(), 1002u);

  // Variable increment: pairs until the first blank time or discharge.
  h.increment = frmHydrographData::Increment::optVariable;
  h.txtDesired = "0.1";
  h.varTable.Set(1, 0, "0");
  h.varTable.Set(1, 1, "5");
  h.varTable.Set(2, 0, "0.75");
  h.varTable.Set(2, 1, "123456789012");
  // Row 3 has a time but no discharge, so the table ends there, and the complete row 4 is not
  // written either: the header, two pairs and ENDTABLE make four lines.
  h.varTable.Set(3, 0, "1.5");
  h.varTable.Set(4, 0, "2");
  h.varTable.Set(4, 1, "9");
  h.chkAdjustTimeIncrement = 0;
  ASSERT_TRUE(WriteHydrographRecords(b.p, b.ui));
  auto v = Lines(b.p.HydrographDeckText);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0], "HYD       LONGTITLE10.1       " + B(10) + "0V" + B(8));
  EXPECT_EQ(v[1], B(10) + P("0", 10) + P("5", 10));
  EXPECT_EQ(v[2], B(10) + P("0.75", 10) + "1234567890");

  // A full table of 5000 rows (as an import or a conversion leaves it) is written whole, as a
  // constant-step one is; the save check finds nothing left out.
  for (int r = 1; r <= 5000; ++r) {
    // Filling every row also overwrites the half-filled row 3 from above, which would otherwise
    // end the table there and count as a gap.
    h.varTable.Set(r, 0, std::to_string(r));
    h.varTable.Set(r, 1, "1");
  }
  ASSERT_TRUE(WriteHydrographRecords(b.p, b.ui));
  v = Lines(b.p.HydrographDeckText);
  ASSERT_EQ(v.size(), 5002u);
  EXPECT_EQ(v[4996], B(10) + P("4996", 10) + P("1", 10));
  EXPECT_EQ(v[5000], B(10) + P("5000", 10) + P("1", 10));
  EXPECT_EQ(v[5001], "ENDTABLE");
  EXPECT_TRUE(b.ui.messages.empty());
  EXPECT_FALSE(FindTableGap(b.p));

  // In the main deck the hydrograph block is followed by one empty line.
  ASSERT_TRUE(b.Build());
  // The empty line belongs to the main deck alone: HydrographDeckText ends with its ENDTABLE, as
  // the line counts above show.
  EXPECT_NE(b.p.ControlDeckText.find("ENDTABLE\r\n\r\nSTROUTE"), std::string::npos);
}

TEST(BuildControlDeck, FittedFieldsAreCutOpenFieldsWhole) {
  Built b;
  auto& d = b.p.frmDamSurface;
  // Eleven digits in a ten-column field: the card keeps the first ten, and the next field starts
  // directly after them. The upstream index and the watershed ID stand last on their cards and are
  // written at full length.
  d.txtCrestWidth = "12345678901";
  d.txtCrestRCI = "5";
  d.txtUpRCI = "an upstream index longer than ten";
  b.p.frmProjectInformation.txtWatershedID = std::string(60, 'I');
  b.p.frmPSType.type = frmPSType::Type::optSingleCir;
  b.p.frmPSConduit.txtLengthOfConduit = "1200.5";
  b.p.frmPSConduit.txtNumOfConduit = "1";
  ASSERT_TRUE(b.Build());
  EXPECT_EQ(CardsOf(b.p, "ORVANE")[0], "ORVANE    01/01/2009" + std::string(60, 'I'));
  EXPECT_EQ(CardsOf(b.p, "DAMCREST")[0], "DAMCREST  1234567890" + P("5", 10) + B(10));
  EXPECT_EQ(CardsOf(b.p, "UPSTREAM")[0],
            "UPSTREAM  " + B(10) + "an upstream index longer than ten");
  // The number of conduits and the conduit length share ten columns, five each. The length 1200.5
  // has six characters and is cut to "1200.", while 120.5 below fits exactly.
  EXPECT_EQ(CardsOf(b.p, "PSpDATA")[0].substr(10, 10), "1    1200.");
  b.p.frmPSConduit.txtLengthOfConduit = "120.5";
  ASSERT_TRUE(b.Build());
  EXPECT_EQ(CardsOf(b.p, "PSpDATA")[0].substr(10, 10), "1    120.5");
}

TEST(BuildControlDeck, HeadcutModelAndDownstreamLayouts) {
  Built b;
  auto& m = b.p.Properties;
  m.txtKd = "1.5";
  m.txtCriticalShearStress = "0.1234567890123";
  m.txtHeadcutIndex = "5.0";
  m.txtBulkDensity = "120";
  m.txtUndrainedShear = "300";
  // Each model writes only its own inputs and leaves the other's columns blank. Model 1 takes the
  // Kd, the critical shear stress and the headcut index; model 2 takes the bulk density, the Kd,
  // the undrained shear and the critical shear stress.
  m.optHcModel = 1;
  ASSERT_TRUE(b.Build());
  // In model 1 the shear stress is followed by the headcut index, so it is cut to ten characters,
  // 0.12345678. In model 2 it ends the card and keeps all its digits.
  EXPECT_EQ(CardsOf(b.p, "HCMODEL")[0],
            "HCMODEL   1" + B(9) + B(10) + P("1.5", 10) + B(10) + "0.12345678" + "5.0");
  m.optHcModel = 2;
  ASSERT_TRUE(b.Build());
  EXPECT_EQ(CardsOf(b.p, "HCMODEL")[0],
            "HCMODEL   2" + B(9) + P("120", 10) + P("1.5", 10) + P("300", 10) + "0.1234567890123");
  b.p.frmProjectInformation.breach = frmProjectInformation::Breach::optNoBreachAnalysis;
  ASSERT_TRUE(b.Build());
  // The headcut model is part of a breach analysis, so the card is left out without one even
  // though its fields are still filled.
  EXPECT_TRUE(CardsOf(b.p, "HCMODEL").empty());

  auto& d = b.p.frmDamSurface;
  d.txtDownSlope = "2";
  d.txtDownRCI = "0.035 long text";
  // The riprap values stay in the project for the rest of the test. The bare soil cards further
  // down must not show them, so the protection chosen picks the fields, not whether a field is
  // filled.
  d.txtRiprapU = "U";
  d.txtRiprapD50 = "D";
  d.txtRiprapT = "T";
  d.txtRiprapP = "P";
  b.p.frmProjectInformation.protection = frmProjectInformation::Protection::optRipRap;
  ASSERT_TRUE(b.Build());
  // With riprap the four riprap values take the columns after the slope, and the downstream index
  // is not written at all.
  EXPECT_EQ(CardsOf(b.p, "DWNSTREAM")[0],
            "DWNSTREAM " + P("2", 10) + P("U", 10) + P("D", 10) + P("T", 10) + P("P", 10));
  b.p.frmProjectInformation.protection = frmProjectInformation::Protection::optBare;
  ASSERT_TRUE(b.Build());  // no breach analysis: fitted
  // The fitted field keeps ten characters, "0.035 long". With a breach analysis the same text is
  // written whole, as checked below.
  EXPECT_EQ(CardsOf(b.p, "DWNSTREAM")[0], "DWNSTREAM " + P("2", 10) + "0.035 long");
  b.p.frmProjectInformation.breach = frmProjectInformation::Breach::optBreachAnalysis;
  ASSERT_TRUE(b.Build());  // breach analysis: open
  EXPECT_EQ(CardsOf(b.p, "DWNSTREAM")[0], "DWNSTREAM " + P("2", 10) + "0.035 long text");
}

TEST(BuildControlDeck, TablesEndAtTheirFirstGap) {
  Built b;
  auto& s = b.p.frmStructureTable.grdTable;
  s.Set(1, 1, "100");
  s.Set(2, 1, "101");
  s.Set(3, 3, "9");  // no elevation: the table ends here
  s.Set(4, 1, "103");
  b.p.frmStructureTable.routingUnit = frmStructureTable::RoutingUnit::optCFS;
  auto& t = b.p.frmPSRatingTable.grdTable;
  t.Set(1, 1, "90");
  t.Set(1, 2, "0");
  t.Set(2, 1, "91");  // an elevation without outflow ends the rating
  t.Set(3, 1, "92");
  t.Set(3, 2, "10");
  // This grid lies on its side: row 1 holds the stations, row 2 the elevations, and each column is
  // one point. The structure and rating tables have one point to a row.
  auto& c = b.p.frmDamSurface.grdTable;
  c.Set(1, 1, "0");
  c.Set(2, 1, "10");
  c.Set(1, 2, "5");  // no elevation
  c.Set(1, 3, "9");
  c.Set(2, 3, "9");
  // The build succeeds in spite of the gaps and just ends each table early. Refusing such a
  // project is the work of CheckTablesWhole, so code that saves must ask it as well.
  ASSERT_TRUE(b.Build());
  const auto lines = Lines(b.p.ControlDeckText);
  // Returns the rows between the first line that starts with the word and the next ENDTABLE,
  // without the header itself. A word that is not in the deck gives no rows, because k then starts
  // past the last line.
  auto after = [&](const std::string& word) {
    std::vector<std::string> rows;
    std::size_t k = 0;
    while (k < lines.size() && lines[k].substr(0, word.size()) != word) ++k;
    for (++k; k < lines.size() && lines[k] != "ENDTABLE"; ++k) rows.push_back(lines[k]);
    return rows;
  };
  // Structure rows 1 and 2 are written. Row 3 has no elevation and ends the table, so the
  // elevation 103 in row 4 is lost with it; the other two tables keep one point each.
  EXPECT_EQ(after("STRUCTURE").size(), 2u);
  EXPECT_EQ(after("TAILWATER").size(), 1u);
  EXPECT_EQ(after("CRESTPRFL").size(), 1u);
  EXPECT_EQ(CardsOf(b.p, "STROUTE")[0], "STROUTE   " + B(20) + "CFS");
}

// A table that the deck would end before its last filled point is named with its point, and the
// save is refused; tables without holes pass. Points are filled as "n" in every field.
TEST(BuildControlDeck, TableGapsAreNamedAndStopTheSave) {
  using Inc = frmHydrographData::Increment;
  // Point c gets the station 20c and the elevation 130 + c, so six points run from 20 and 131 to
  // 120 and 136, with no blank among them.
  auto crest = [](Project& p, int points) {
    for (int c = 1; c <= points; ++c) {
      p.frmDamSurface.grdTable.Set(1, c, std::to_string(c * 20));
      p.frmDamSurface.grdTable.Set(2, c, std::to_string(130 + c));
    }
  };
  // Fills a block of cells with their row numbers, both ends included. The column range is a
  // parameter because varTable starts at column 0 and the other grids at column 1.
  auto rows = [](TextGrid& g, int from, int to, int firstCol, int lastCol) {
    for (int r = from; r <= to; ++r)
      for (int c = firstCol; c <= lastCol; ++c) g.Set(r, c, std::to_string(r));
  };
  struct Case {
    const char* what;
    std::function<void(Project&)> fill;
    std::string message;  // empty: no gap
  };
  // The shared middle of the messages for a table that ends early. The text before it names the
  // points lost, and the text after it names the one to complete.
  const std::string tail = " would not be saved. Complete or delete ";
  const std::vector<Case> cases = {
      {"whole tables",
       [&](Project& p) {
         crest(p, 6);
         rows(p.frmStructureTable.grdTable, 1, 50, 1, 4);
         rows(p.frmPSRatingTable.grdTable, 1, 3, 1, 2);
         rows(p.frmHydrographData.grdTable, 1, 12, 1, 1);
         p.frmStructureTable.grdTable.Set(50, 3, "");  // an optional field left empty
       },
       ""},
      {"a refused station over the third of six points",
       [&](Project& p) {
         // The elevation of point 3 is still there, so the message calls the point incomplete. In
         // the next case both cells hold just a blank, which counts as empty.
         crest(p, 6);
         p.frmDamSurface.grdTable.Set(1, 3, "");
       },
       "The Dam Crest Profile ends at point 3, which is incomplete: points 3 to 6" + tail +
           "point 3, then save again."},
      {"a single blank station",
       [&](Project& p) {
         crest(p, 4);
         p.frmDamSurface.grdTable.Set(1, 2, " ");
         p.frmDamSurface.grdTable.Set(2, 2, " ");
       },
       "The Dam Crest Profile ends at point 2, which is empty: points 2 to 4" + tail +
           "point 2, then save again."},
      {"an empty storage row",
       [&](Project& p) {
         rows(p.frmStructureTable.grdTable, 1, 2, 1, 4);
         // Column 4 alone is enough to make row 5 a filled row, so the loss runs from row 3, the
         // first empty one, to row 5.
         p.frmStructureTable.grdTable.Set(5, 4, "12");
       },
       "The Structure Table ends at row 3, which is empty: rows 3 to 5" + tail +
           "row 3, then save again."},
      {"a last rating row without outflow",
       [&](Project& p) {
         rows(p.frmPSRatingTable.grdTable, 1, 2, 1, 2);
         // The incomplete row is itself the last one, so no range is named and the message says
         // "it".
         p.frmPSRatingTable.grdTable.Set(3, 1, "95");
       },
       "The Tailwater Rating Table ends at row 3, which is incomplete: it" + tail +
           "row 3, then save again."},
      {"a constant hydrograph card with no first ordinate",
       [&](Project& p) {
         // The five rows fill one card exactly. Row 6 would open the next card, and a blank there
         // ends the table, so the 40 in row 8 would be lost.
         rows(p.frmHydrographData.grdTable, 1, 5, 1, 1);
         p.frmHydrographData.grdTable.Set(8, 1, "40");
       },
       "The Hydrograph Data Table ends at row 6, which is empty: rows 6 to 8" + tail +
           "row 6, then save again."},
      {"a blank ordinate inside a card of the constant hydrograph",
       [&](Project& p) {
         rows(p.frmHydrographData.grdTable, 1, 12, 1, 1);
         // Rows 1, 6 and 11 open the three cards and are filled, so the table does not end early;
         // a blank between them would be read as 0 instead. Of the blanks in rows 4 and 7 the
         // first is named, together with the last filled row, 12.
         p.frmHydrographData.grdTable.Set(4, 1, "");
         p.frmHydrographData.grdTable.Set(7, 1, " ");
       },
       "The Hydrograph Data Table has an empty row 4 before row 12, which holds data: it would be "
       "saved as 0. Complete or delete row 4, then save again."},
      {"a blank last ordinate of a card that the next card follows",
       [&](Project& p) {
         rows(p.frmHydrographData.grdTable, 1, 6, 1, 1);
         p.frmHydrographData.grdTable.Set(5, 1, "");
       },
       "The Hydrograph Data Table has an empty row 5 before row 6, which holds data: it would be "
       "saved as 0. Complete or delete row 5, then save again."},
      {"a variable hydrograph row without its time",
       [&](Project& p) {
         p.frmHydrographData.increment = Inc::optVariable;
         rows(p.frmHydrographData.varTable, 1, 3, 0, 1);
         p.frmHydrographData.varTable.Set(2, 0, "");
       },
       "The Hydrograph Data Table ends at row 2, which is incomplete: rows 2 to 3" + tail +
           "row 2, then save again."},
      {"the grid of the other increment is not written and not checked",
       [&](Project& p) {
         p.frmHydrographData.increment = Inc::optVariable;
         rows(p.frmHydrographData.varTable, 1, 3, 0, 1);
         p.frmHydrographData.grdTable.Set(9, 1, "40");
       },
       ""},
      {"the first gap in deck order",
       [&](Project& p) {
         // Both tables have a gap. STRUCTURE comes before CRESTPRFL in the deck, so its gap is the
         // one reported, although the crest profile was filled first here.
         crest(p, 3);
         p.frmDamSurface.grdTable.Set(2, 2, "");
         p.frmStructureTable.grdTable.Set(2, 1, "7");
       },
       "The Structure Table ends at row 1, which is empty: rows 1 to 2" + tail +
           "row 1, then save again."},
  };
  for (const Case& c : cases) {
    Built b;
    c.fill(b.p);
    const std::optional<TableGap> gap = FindTableGap(b.p);
    EXPECT_EQ(gap ? TableGapMessage(*gap) : "", c.message) << c.what;
    // CheckTablesWhole must agree with FindTableGap: true and no message without a gap, false and
    // exactly one message with one.
    EXPECT_EQ(CheckTablesWhole(b.p, b.ui), c.message.empty()) << c.what;
    if (c.message.empty()) {
      EXPECT_TRUE(b.ui.messages.empty()) << c.what;
    } else {
      ASSERT_EQ(b.ui.messages.size(), 1u) << c.what;
      EXPECT_EQ(b.ui.messages[0].title, "Data Check");
      EXPECT_EQ(b.ui.messages[0].icon, MsgIcon::Exclamation);
    }
  }
}

// The auxiliary spillway pages by the same rule: a Surface Profile point without its Station or
// Elevation while a later point holds data (the decks would drop it or join its reaches), a
// Station without an Elevation anywhere, an external fill without its Representative Dia.
TEST(BuildControlDeck, SpillwayPageGapsAreNamedWithTheirCell) {
  using A = frmAuxSpillways::Analysis;
  // Spillway 2 "WEST" of two, with profile points at columns 1 to 5 and conditions on each.
  auto profile = [](Project& p) {
    // Spillway 2 has index 1 in every array. The blank after WEST is there to show that messages
    // trim the name, as the expected texts have a single blank after it.
    p.AuxSpillwayCount = 2;
    p.frmAuxSpillways.txtsway[0] = "EAST";
    p.frmAuxSpillways.txtsway[1] = "WEST ";
    p.frmAuxSpillways.analysis[1] = A::optVexa;
    auto& r = p.AuxSpillwayRecords[1];
    for (int j = 0; j < 5; ++j) {
      r.Profile[0][j] = std::to_string(j * 50);
      r.Profile[1][j] = std::to_string(620 - j);
      r.Conditions[3][j] = "1.5";
    }
  };
  // The return type is written out because a lambda without it would return a copy of the record,
  // and the changes made through rec would be lost.
  auto rec = [](Project& p) -> AuxSpillwayRecord& { return p.AuxSpillwayRecords[1]; };
  // Fill f (0 topsoil, 1 general fill) of spillway 2 in place, as `number` of its n materials.
  auto inPlace = [&](Project& p, int f, const char* number, int n) {
    profile(p);
    p.MaterialCounts[1] = n;
    rec(p).FillNone[f] = false;
    rec(p).FillInPlace[f] = true;
    rec(p).FillMaterial[f] = number;
  };
  struct Case {
    const char* what;
    std::function<void(Project&)> fill;
    std::string message;  // empty: no gap
    // The place a user has to go to: the page's tab, then either a grid cell or a named control.
    // Rows and columns count from 1, and 0 means no cell; a tab of -1 means that the gap is not on
    // a spillway page.
    int tab, row, col;
    std::string control;
  };
  const std::string of = "The Surface Profile of auxiliary spillway WEST ";
  const std::vector<Case> cases = {
      {"a whole profile, the conditions past its last reach kept as read",
       [&](Project& p) {
         profile(p);
         // Conditions in a column past the last profile point are not a gap: only a Station or an
         // Elevation makes a column count as a point.
         rec(p).Conditions[0][5] = "5.0";
       },
       "", -1, 0, 0, ""},
      {"an empty column inserted before a point",
       [&](Project& p) {
         profile(p);
         for (int r = 0; r < 2; ++r) {
           // Runs from the right so that each cell is copied before it is overwritten. The points
           // at indexes 3 and 4 move to 4 and 5, and the blank goes to index 3, which the message
           // counts as column 4.
           for (int j = 5; j > 3; --j) rec(p).Profile[r][j] = rec(p).Profile[r][j - 1];
           rec(p).Profile[r][3] = " ";
         }
       },
       of + "has an empty column 4 before column 6, which holds data: the profile would be saved "
            "without it, the reaches beside it joined or lost with their Surface Conditions. "
            "Complete or delete column 4, then save again.",
       0, 1, 4, ""},
      {"a station typed past the end without its elevation",
       [&](Project& p) {
         profile(p);
         // Index 6 is column 7. The message names the empty column 6 before it, since filling or
         // deleting that one comes first.
         rec(p).Profile[0][6] = "450";
       },
       of + "has an empty column 6 before column 7, which holds data: the profile would be saved "
            "without it, the reaches beside it joined or lost with their Surface Conditions. "
            "Complete or delete column 6, then save again.",
       0, 1, 6, ""},
      {"a last station without its elevation",
       [&](Project& p) {
         profile(p);
         // Here no empty column lies in between, so the half-filled point itself is named, with
         // the cell in row 2, the elevation. The case after it lacks the station and points to row
         // 1.
         rec(p).Profile[0][5] = "450";
       },
       of + "has a Station without an Elevation in column 6: the simulator cannot run on it. "
            "Enter its Elevation or delete column 6, then save again.",
       0, 2, 6, ""},
      {"a station blanked in mid-profile",
       [&](Project& p) {
         profile(p);
         rec(p).Profile[0][2] = "";
       },
       of + "has an Elevation without a Station in column 3: it would not be saved. Enter its "
            "Station or delete column 3, then save again.",
       0, 1, 3, ""},
      {"a spillway past the count is not saved and not checked",
       [&](Project& p) {
         profile(p);
         p.AuxSpillwayCount = 1;
         rec(p).Profile[0][2] = "";
       },
       "", -1, 0, 0, ""},
      {"an external general fill without its diameter",
       [&](Project& p) {
         profile(p);
         rec(p).FillNone[1] = false;
         rec(p).FillExternal[1] = true;
         // The external materials follow the spillway's own in the same list: the topsoil's is at
         // count + 1 and the general fill's at count + 2. Another property is filled in to show
         // that only the Representative Dia is required.
         p.MaterialRecords[1][p.MaterialCounts[1] + 2].PlasticityIndex = "12";
       },
       "The Fill Material Properties of auxiliary spillway WEST have no Representative Dia (in): "
       "the External Material of its General Fill would be saved without it, and the simulator "
       "cannot run on it. Enter it, or choose another General Fill on Fill Options, then save "
       "again.",
       5, 0, 0, "propBox2"},
      {"an external topsoil with its diameter; a stability analysis writes no fill",
       [&](Project& p) {
         profile(p);
         rec(p).FillNone[0] = false;
         rec(p).FillExternal[0] = true;
         p.MaterialRecords[1][p.MaterialCounts[1] + 1].RepresentativeDiameter = "0.01";
         // Spillway 1 has an external general fill without a diameter, which would be a gap. Its
         // stability analysis writes no fill, so it is passed over.
         p.AuxSpillwayRecords[0].FillNone[1] = false;
         p.AuxSpillwayRecords[0].FillExternal[1] = true;
         p.frmAuxSpillways.analysis[0] = A::optStability;
       },
       "", -1, 0, 0, ""},
      {"in-place fills naming materials 2 and 3 of 3",
       [&](Project& p) {
         // The blank before the 2 does no harm, and a number equal to the count of materials is
         // still in range.
         inPlace(p, 0, " 2", 3);
         inPlace(p, 1, "3", 3);
       },
       "", -1, 0, 0, ""},
      {"an in-place general fill without its number (read as material 1)",
       [&](Project& p) { inPlace(p, 1, " ", 3); },
       "The Fill Options of auxiliary spillway WEST give no Material No. for the In-Place "
       "Material of its General Fill: it names none of the spillway's 3 materials that the "
       "simulator can take for it, and the simulator cannot run on it. Enter a number from 1 to "
       "3, or choose another General Fill, then save again.",
       3, 0, 0, "materNum2"},
      {"an in-place topsoil past the materials (no row of its number)",
       [&](Project& p) { inPlace(p, 0, "4", 3); },
       "The Fill Options of auxiliary spillway WEST give Material No. 4 for the In-Place "
       "Material of its Topsoil Fill: it names none of the spillway's 3 materials that the "
       "simulator can take for it, and the simulator cannot run on it. Enter a number from 1 to "
       "3, or choose another Topsoil Fill, then save again.",
       3, 0, 0, "materNum1"},
      {"an in-place topsoil of 0 (read as the default topsoil)",
       [&](Project& p) { inPlace(p, 0, "0", 3); },
       "The Fill Options of auxiliary spillway WEST give Material No. 0 for the In-Place "
       "Material of its Topsoil Fill: it names none of the spillway's 3 materials that the "
       "simulator can take for it, and the simulator cannot run on it. Enter a number from 1 to "
       "3, or choose another Topsoil Fill, then save again.",
       3, 0, 0, "materNum1"},
      {"an in-place general fill that is no whole number",
       [&](Project& p) { inPlace(p, 1, "2.5", 3); },
       "The Fill Options of auxiliary spillway WEST give Material No. 2.5 for the In-Place "
       "Material of its General Fill: it names none of the spillway's 3 materials that the "
       "simulator can take for it, and the simulator cannot run on it. Enter a number from 1 to "
       "3, or choose another General Fill, then save again.",
       3, 0, 0, "materNum2"},
      {"an in-place general fill of 50, which the simulator reads as 100, among 60 materials",
       [&](Project& p) {
         inPlace(p, 0, "49", 60);
         // The number 50 lies within the 60 materials and is still refused, so the check is more
         // than a comparison with the count. The 49 set for the topsoil is not what the message
         // names.
         inPlace(p, 1, "50", 60);
       },
       "The Fill Options of auxiliary spillway WEST give Material No. 50 for the In-Place "
       "Material of its General Fill: it names none of the spillway's 60 materials that the "
       "simulator can take for it, and the simulator cannot run on it. Enter a number from 1 to "
       "60, or choose another General Fill, then save again.",
       3, 0, 0, "materNum2"},
      {"an in-place fill on a spillway without materials",
       [&](Project& p) { inPlace(p, 1, "1", 0); },
       "The Fill Options of auxiliary spillway WEST give Material No. 1 for the In-Place "
       "Material of its General Fill: the spillway has no materials of its own, and the "
       "simulator cannot run on it. Choose another General Fill, then save again.",
       3, 0, 0, "materNum2"},
      {"an in-place fill of a stability analysis is not written",
       [&](Project& p) {
         // Material 9 of 3 would be refused in an analysis that writes its fills; the stability
         // analysis set next makes it irrelevant.
         inPlace(p, 1, "9", 3);
         p.frmAuxSpillways.analysis[1] = A::optStability;
       },
       "", -1, 0, 0, ""},
      {"the main deck's tables first",
       [&](Project& p) {
         profile(p);
         rec(p).Profile[0][2] = "";
         p.frmStructureTable.grdTable.Set(2, 1, "7");
       },
       "The Structure Table ends at row 1, which is empty: rows 1 to 2 would not be saved. "
       "Complete or delete row 1, then save again.",
       -1, 0, 0, ""},
  };
  for (const Case& c : cases) {
    Built b;
    c.fill(b.p);
    const std::optional<TableGap> gap = FindTableGap(b.p);
    EXPECT_EQ(gap ? TableGapMessage(*gap) : "", c.message) << c.what;
    EXPECT_EQ(CheckTablesWhole(b.p, b.ui), c.message.empty()) << c.what;
    if (!gap) continue;
    // The spillway is an index from 0, so WEST, called spillway 2 above, is 1 here. A gap in one
    // of the main deck's tables has -1.
    EXPECT_EQ(gap->spillway, c.tab < 0 ? -1 : 1) << c.what;
    EXPECT_EQ(gap->tab, c.tab) << c.what;
    EXPECT_EQ(gap->gridRow, c.row) << c.what;
    EXPECT_EQ(gap->gridCol, c.col) << c.what;
    EXPECT_EQ(gap->control, c.control) << c.what;
  }
}

TEST(BuildControlDeck, PrincipalSpillwayCards) {
  Built b;
  auto& c = b.p.frmPSConduit;
  // All the inputs are filled once and stay so. Each step below changes just the type or the pipe,
  // so a field that appears or goes blank does so because of that choice.
  c.txtEntranceLossCoefficient = "0.5";
  c.txtWeirLength = "8";
  c.txtHighStageCrest = "110";
  c.txtLowStageCrest = "105";
  c.txtOrificeHeight = "1";
  c.txtOrificeWidth = "2";
  c.txtHorizInToBen = "30";
  c.txtHorizBenToOut = "40";
  c.txtElevationAtBend = "98";
  c.txtElevationAtOutlet = "97";
  c.txtWeirInletCoefficient = "3.0";
  c.txtHoodWeirInletCoefficient = "3.1";
  c.txtHighStageWeirCoefficient = "3.2";
  c.txtFilletSize = "6";
  using T = frmPSType::Type;

  b.p.frmPSType.type = T::optNone;
  ASSERT_TRUE(b.Build());
  EXPECT_TRUE(CardsOf(b.p, "PSp").empty());

  b.p.frmPSType.type = T::optTwoRec;
  ASSERT_TRUE(b.Build());
  EXPECT_EQ(CardsOf(b.p, "PSpINLET")[0], "PSpINLET  " + P("0.5", 10) + P("8", 10) + P("110", 10) +
                                             P("105", 10) + P("1", 10) + P("2", 10));
  // The type code starts in column 71, after the control word and six more fields. A card shorter
  // than 70 characters would make substr throw rather than compare unequal.
  EXPECT_EQ(CardsOf(b.p, "PSpDATA")[0].substr(70), "TR");
  EXPECT_TRUE(CardsOf(b.p, "PSpHOOD").empty());
  EXPECT_EQ(CardsOf(b.p, "PSpCOEFFS")[0].substr(50), P("3.2", 10) + P("6", 10));

  b.p.frmPSType.type = T::optSingleCir;
  ASSERT_TRUE(b.Build());
  // Forty characters are the control word and three fields. The two-stage type above has six, as
  // it adds the low stage crest and the orifice size.
  EXPECT_EQ(CardsOf(b.p, "PSpINLET")[0].size(), 40u);
  EXPECT_EQ(CardsOf(b.p, "PSpDATA")[0].substr(70), "SC");

  b.p.frmPSType.type = T::optHood;
  ASSERT_TRUE(b.Build());
  const auto order = Lines(b.p.ControlDeckText);
  // The page's one weir box goes on both cards (the simulator reads the hood's on PSpHOOD).
  EXPECT_EQ(CardsOf(b.p, "PSpHOOD")[0], "PSpHOOD   " + P("30", 10) + P("40", 10) + P("98", 10) +
                                            P("97", 10) + P("3.1", 10) + P("0.5", 10) + "B");
  EXPECT_EQ(CardsOf(b.p, "PSpCOEFFS")[0].substr(50, 10), P("3.1", 10));
  // A straight pipe has no bend, so the two bend fields, 40 and 98, go blank though they are still
  // filled. The later fields keep their columns, and the code at the end changes from B to S.
  c.pipe = frmPSConduit::Pipe::optStraightPipe;
  ASSERT_TRUE(b.Build());
  EXPECT_EQ(CardsOf(b.p, "PSpHOOD")[0],
            "PSpHOOD   " + P("30", 10) + B(20) + P("97", 10) + P("3.1", 10) + P("0.5", 10) + "S");
  // Order: INLET, DATA, HOOD, COEFFS, then TAILWATER.
  std::vector<std::string> words;
  // The words are cut to nine characters, the length of PSpCOEFFS and TAILWATER, so the shorter
  // ones are expected with blanks after them.
  for (const auto& l : Lines(b.p.ControlDeckText))
    if (l.substr(0, 3) == "PSp" || l == "TAILWATER") words.push_back(l.substr(0, 9));
  EXPECT_EQ(words, (std::vector<std::string>{"PSpINLET ", "PSpDATA  ", "PSpHOOD  ", "PSpCOEFFS",
                                             "TAILWATER"}));

  // No type chosen writes the hood code, as the inlet type rule does.
  b.p.frmPSType.type = T::NoneSelected;
  ASSERT_TRUE(b.Build());
  EXPECT_EQ(CardsOf(b.p, "PSpDATA")[0].substr(70), "HD");
  EXPECT_TRUE(CardsOf(b.p, "PSpHOOD").empty());
}

TEST(BuildControlDeck, AuxiliarySpillwayBlocks) {
  const orvane::testing::TempDir dir("orvane_aux_blocks");
  Built b;
  b.path = (dir / "dam.OVC").string();
  b.p.SpillwayDeckTexts[0] = "untouched";
  auto& a = b.p.frmAuxSpillways;
  b.p.AuxSpillwayCount = 2;
  a.txtsway[0] = "Left spillway";
  a.txtsway[1] = "Right";
  a.inputType[0] = frmAuxSpillways::InputType::optRating;
  a.analysis[1] = frmAuxSpillways::Analysis::optStability;
  auto& g = b.p.frmAuxRatingTable.grdTable[0];
  g.Set(1, 1, "100");
  g.Set(1, 2, "0");
  // This differs from the tailwater rating, where such a row ends the table: here the row is left
  // out and row 3 is still written. Its " 102 " is also trimmed before it is padded.
  g.Set(2, 1, "101");  // no discharge: skipped, the list goes on
  g.Set(3, 1, " 102 ");
  g.Set(3, 2, "50");
  auto& r = b.p.AuxSpillwayRecords[1];
  r.SideSlope = "3";
  r.BottomWidth = "1234567890";
  r.TopsoilDepth = "0.5";
  r.ExitChannelEnd = "a long exit channel end";
  // Index 4 is left empty on purpose. The surface table drops that point and goes on with index 5,
  // which is the silent loss that FindTableGap reports for a profile.
  for (int j : {0, 1, 2, 3, 5}) {
    r.Profile[0][j] = std::to_string(j * 10);
    r.Profile[1][j] = "100";
    for (int k = 0; k < 4; ++k) r.Conditions[k][j] = std::to_string(k + 1);
  }
  ASSERT_TRUE(b.Build());
  const auto lines = Lines(b.p.ControlDeckText);
  std::size_t k = 0;
  while (lines[k] != "TAILWATER") ++k;
  // The tailwater table is empty in this project, so ENDTABLE follows its header directly and the
  // first spillway block starts two lines on.
  k += 2;  // TAILWATER and its ENDTABLE
  // The number takes one column and the name nine, so "Left spillway" is cut to "Left spil".
  EXPECT_EQ(lines[k++], "ASRATING  1Left spil0");
  EXPECT_EQ(lines[k++], B(10) + P("100", 10) + P("0", 10));
  EXPECT_EQ(lines[k++], B(10) + P("102", 10) + P("50", 10));
  EXPECT_EQ(lines[k++], "ENDTABLE");
  // The bottom width has nine columns here, not ten, because the analysis code takes the tenth:
  // 1234567890 is cut to 123456789 and the 2 for stability follows it. The exit channel end is
  // last and stays whole.
  EXPECT_EQ(lines[k++], "ASSURFACE 2" + P("Right", 9) + P("3", 10) + "123456789" + "2" +
                            P("0.5", 10) + "a long exit channel end");
  for (int j : {0, 1, 2, 3, 5}) {
    // Stability analysis: blank root depth; every row card is 70 characters.
    EXPECT_EQ(lines[k++], B(10) + P(std::to_string(j * 10), 10) + P("100", 10) + P("1", 10) +
                              P("2", 10) + P("3", 10) + B(10));
  }
  EXPECT_EQ(lines[k++], "ENDTABLE");
  EXPECT_EQ(lines[k++], "OUTPUT    ALL");
  EXPECT_EQ(lines[k++], "ENDRUN");

  a.analysis[1] = frmAuxSpillways::Analysis::optVexa;
  ASSERT_TRUE(b.Build());
  // Index 39 is the analysis code's column: 10 for the word, 1 for the number, 9 for the name, 10
  // for the side slope and 9 for the width.
  EXPECT_EQ(CardsOf(b.p, "ASSURFACE")[0][39], '1');
  // The new analysis leaves the number of lines unchanged, so k still points just past ENDRUN.
  // Eight lines back, over ENDRUN, OUTPUT, ENDTABLE and five rows, is the first profile row, which
  // now has its root depth.
  EXPECT_EQ(Lines(b.p.ControlDeckText)[k - 8].substr(60), P("4", 10));

  // Only the analysed spillway gets a deck; the other slot keeps its text.
  EXPECT_EQ(b.p.SpillwayDeckTexts[0], "untouched");
  EXPECT_EQ(b.p.SpillwayDeckTexts[1].substr(0, 4), "VEXA");
  EXPECT_TRUE(b.ui.messages.empty());

  // A spillway deck that cannot be built fails the whole build and leaves the
  // previous main deck in place.
  const std::string before = b.p.ControlDeckText;
  // The changed crest width makes a newly written deck differ from the old one. Without it the
  // comparison below would pass even if the failed build had replaced the text.
  b.p.frmDamSurface.txtCrestWidth = "99";
  b.path = (dir / "missing" / "dam.OVC").string();
  EXPECT_FALSE(b.Build());
  EXPECT_EQ(b.p.ControlDeckText, before);
  EXPECT_FALSE(b.ui.messages.empty());

  // A count outside 0 to 3 builds nothing either.
  b.path = (dir / "dam.OVC").string();
  // The path is valid again, so the count is the only thing left that can fail this build.
  b.p.AuxSpillwayCount = 4;
  EXPECT_FALSE(b.Build());
  EXPECT_EQ(b.p.ControlDeckText, before);
}

}  // namespace
}  // namespace orvane::deck
