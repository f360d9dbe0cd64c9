/*
 * Checks how spillway deck text is read into a Project, and how decks find their spillway when a
 * control file is split and reopened. Most tests build a deck from fixed-column cards, pass it to
 * ReadSpillwayDeck with a zero-based slot, and compare the records with what they expect. Problems
 * surface on two paths, both checked: diagnostics returned by the reader, and message boxes
 * captured by RecordingUi. The round trip and the control file tests first let the writers produce
 * the deck, so they also tie reader and writer together. Each test makes its own Project, so none
 * depends on the order of running.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "deck/control_deck.h"
#include "deck/control_file.h"
#include "deck/spillway_deck_builder.h"
#include "deck/spillway_deck_parser.h"
#include "deck/tests/spillway_deck_fixture.h"
#include "deck/ui_port.h"

namespace orvane::deck {
namespace {

using namespace orvane::deck::testing;

// Joins cards into a deck text with CR LF line ends.
std::string Deck(const std::vector<std::string>& cards) {
  std::string text;
  for (const auto& c : cards) text += c + "\r\n";
  return text;
}

// Searching backwards from position 0 can only match at the start of the line, so this is a prefix
// test. The MODIFIED line is dropped so that a comparison of two separately written decks does not
// depend on it.
std::vector<std::string> WithoutModified(const std::string& deck) {
  std::vector<std::string> lines;
  for (const auto& l : SplitLines(deck))
    if (l.rfind("MODIFIED", 0) != 0) lines.push_back(l);
  return lines;
}

// The blank first field of a table row: the values of such a row start in column 11.
const std::string B(10, ' ');

// The first literal has 14 characters and 46 blanks follow, so the elevation starts in column 61.
std::string Pool(const std::string& elevation) {
  return "POOLDATA  ELEV" + std::string(46, ' ') + elevation;
}

// Writes a deck, wipes what it describes, reads it back and writes it again. Equal decks show that
// reader and writer agree even on fields that have no expectation of their own here.
TEST(SpillwayDeckParser, RoundTripGivesTheSameDeck) {
  ScratchDir dir;
  Project p;
  FillThreeMaterials(p);
  RecordingUi ui;
  ASSERT_TRUE(WriteSpillwayDeck(p, 1, dir / "dam.OVC", ui));
  // Both copies must be taken now: the second write replaces the deck text, and ClearRecords wipes
  // the record.
  const std::string first = p.SpillwayDeckTexts[1];
  const MaterialRecord shownFirst = p.MaterialRecords[1][3];

  // What follows is set to values that differ from the fixture, such as LhsSampling false instead
  // of true, so that the final comparison can succeed only if the reader restores them from the
  // deck.
  ClearRecords(p);
  p.MaterialCounts[1] = 1;
  p.MaterialOrder[1] = {};
  p.HydroDists = {};
  p.InstanceCount = "1";
  p.SampleSeed = "1";
  p.LhsSampling = false;
  p.LhsPairing = true;
  p.frmHeadcut.reset();
  p.frmHeadcut.rateForm = frmHeadcut::RateForm::optLogLog;

  EXPECT_TRUE(ReadSpillwayDeck(p, first, 1, ui).empty());
  EXPECT_EQ(p.MaterialCounts[1], 3);
  EXPECT_EQ(p.ProfileCount, 3);
  // The order was zeroed above, so the reader must fill all 102 entries with their own position,
  // not only the three in use.
  for (int m = 1; m <= 102; ++m) EXPECT_EQ(p.MaterialOrder[1][m - 1], m);
  // Material 1 of the deck is the record that was shown first (record 3).
  const MaterialRecord& m1 = p.MaterialRecords[1][1];
  EXPECT_EQ(m1.Description, shownFirst.Description);
  EXPECT_EQ(m1.BoundaryPoints, shownFirst.BoundaryPoints);
  EXPECT_EQ(m1.Props[0].Kind, 5);
  EXPECT_EQ(m1.Props[0].VarName, "IW(1)");
  EXPECT_EQ(p.HydroDists[0].VarName, "PK");
  // Rock was record 2 but was shown last, so it comes back as record 3. Its rate returns as number
  // text with a leading blank and without the trailing one.
  EXPECT_EQ(p.MaterialRecords[1][3].DetachmentRate, " 2.5");
  EXPECT_TRUE(p.MaterialRecords[1][3].DetachmentRateGiven);
  EXPECT_FALSE(p.MaterialRecords[1][3].PercentClayGiven);
  EXPECT_TRUE(p.AuxSpillwayRecords[1].FillExternal[0]);
  EXPECT_TRUE(p.AuxSpillwayRecords[1].FillInPlace[1]);
  EXPECT_EQ(p.AuxSpillwayRecords[1].FillMaterial[1], "2");
  EXPECT_EQ(p.AuxSpillwayRecords[0], AuxSpillwayRecord{});  // other spillways untouched
  // The whole list is compared, and the same recorder served the first write, so an event added by
  // either call would show here.
  EXPECT_EQ(ui.events,
            (std::vector<std::string>{"reset-view:frmHeadcut", "progress-show:44", "progress:0",
                                      "reset-view:frmHeadcut", "progress-close"}));

  // The records now lie in deck order with an identity MaterialOrder, where the first write had
  // records 3, 1, 2. The same deck must come out of both layouts.
  ASSERT_TRUE(WriteSpillwayDeck(p, 1, dir / "dam.OVC", ui));
  EXPECT_EQ(WithoutModified(p.SpillwayDeckTexts[1]), WithoutModified(first));
}

// Feeds the sampling table one faulty row after another and checks that each complaint appears in
// order while later rows are still read. These complaints go to message boxes, so the returned
// diagnostics stay empty.
TEST(SpillwayDeckParser, SamplingGroupMessages) {
  Project p;
  RecordingUi ui;
  // In the header, 0 instances and seed "abc" are both replaced by 1. Rows starting with 3 address
  // a material and a property: material 103 and property 7 are refused, and kind 30 falls back to
  // 0. Rows starting with 1 address a hydrograph value: number 3 is refused and kind 26 falls back
  // to 0. The row starting with 4 is an invalid format, while the one starting with 2 passes
  // without a message.
  const std::string deck = Deck({
      "VEXA      02/09/20021",
      "LHS       0         abc       0         1",
      "3    1    1         2                   a         b",
      "4    1    1         2",
      "3    103  1         2",
      "3    1    7         2",
      "3    2    2         30                  x         y         z         w",
      "1         3         1",
      "1         2         26",
      "2         9         99",
      "1         1         4                   5         6",
      "ENDTABLE  ",
      "ENDJOB",
      "ENDRUN",
  });
  EXPECT_TRUE(ReadSpillwayDeck(p, deck, 0, ui).empty());
  const char* notRecognized =
      " given for data generation for Probalbity distribution not recognized";
  struct Expected {
    std::string text, title;
    MsgIcon icon;
  };
  // Texts and titles are matched to the character, including letter case and spacing, so a change
  // of wording in the parser must be made here too.
  const std::vector<Expected> expected = {
      {"Using default value for totalInstances", "Warning", MsgIcon::Information},
      {"Using default value for Seed", "Warning", MsgIcon::Information},
      {"Invalid File Format with improper Probability Distribution Information", "Error",
       MsgIcon::Critical},
      {std::string("Material 103") + notRecognized, "warning", MsgIcon::Information},
      {std::string("Property Index 7for material 1") + notRecognized, "warning",
       MsgIcon::Information},
      {"Using default value for distribution for material number 2", "warning",
       MsgIcon::Information},
      {"Invalid File Format with improper Probability Distribution Information", "Error",
       MsgIcon::Critical},
      {"Using default value for distribution for Hydrograph Data ", "warning",
       MsgIcon::Information},
  };
  ASSERT_EQ(ui.messages.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(ui.messages[k].text, expected[k].text);
    EXPECT_EQ(ui.messages[k].title, expected[k].title);
    EXPECT_EQ(ui.messages[k].icon, expected[k].icon);
    EXPECT_EQ(ui.messages[k].buttons, MsgButtons::Ok);
  }
  EXPECT_EQ(p.InstanceCount, "1");
  EXPECT_EQ(p.SampleSeed, "1");
  EXPECT_FALSE(p.LhsSampling);
  EXPECT_TRUE(p.LhsPairing);
  // The kind stands in column 21 and the parameters start in column 41, which is why "a" and "b"
  // become Param1 and Param2 across the blank field between.
  const DistributionRecord& pi1 = p.MaterialRecords[0][1].Props[0];
  EXPECT_EQ(pi1.Kind, 2);
  EXPECT_EQ(pi1.Param1, "a");
  EXPECT_EQ(pi1.Param2, "b");
  EXPECT_EQ(pi1.VarName, "IW(1)");
  const DistributionRecord& rd2 = p.MaterialRecords[0][2].Props[1];
  EXPECT_EQ(rd2.Kind, 0);  // defaulted, the row goes on
  EXPECT_EQ(rd2.Param4, "w");
  EXPECT_EQ(rd2.VarName, "RD(2)");
  EXPECT_EQ(p.HydroDists[1].Kind, 0);
  EXPECT_EQ(p.HydroDists[1].VarName, "DU");
  // This row comes after the refused and defaulted ones, so its values show that reading went on
  // to the end of the table.
  EXPECT_EQ(p.HydroDists[0].Kind, 4);
  EXPECT_EQ(p.HydroDists[0].Param1, "5");
  EXPECT_EQ(p.HydroDists[0].Param2, "6");
  EXPECT_EQ(p.HydroDists[0].VarName, "PK");
}

// The instance count is taken from the leading number of its field: "2.5x" gives "2.5", and "-3"
// is accepted without a message. A blank field gives the default "1" and one message.
TEST(SpillwayDeckParser, SamplingHeaderNumbers) {
  struct Case {
    const char* instances;
    const char* expected;
    std::size_t messages;
  };
  const Case cases[] = {{"25", "25", 0}, {"2.5x", "2.5", 0}, {"-3", "-3", 0}, {"", "1", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instances);
    Project p;
    RecordingUi ui;
    std::string header = "LHS       " + std::string(c.instances);
    // Padding to 20 characters keeps the seed in column 21 however long the instance text is.
    header.resize(20, ' ');
    ReadSpillwayDeck(p, Deck({header + "7", "ENDTABLE"}), 0, ui);
    EXPECT_EQ(p.InstanceCount, c.expected);
    EXPECT_EQ(p.SampleSeed, "7");
    EXPECT_EQ(ui.messages.size(), c.messages);
  }
}

// The number is one-based, and 0 means that the deck names no spillway. The VEXA card is asked
// first, at column 21, and the ORVANE card only when that gives no usable number. So 4 is out of
// range and yields to ORVANE, and "2 dams on Elk Creek" is a title, not spillway 2.
TEST(SpillwayDeckParser, SpillwayNumberOfDeck) {
  struct Case {
    std::vector<std::string> cards;
    int number;
  };
  const std::vector<Case> cases = {
      {{"VEXA      02/09/20022         Left"}, 2},
      {{"VEXA      02/09/20023", "ORVANE    1         dam.OUT"}, 3},
      {{"VEXA      02/09/20024", "ORVANE    1         dam.OUT"}, 1},
      {{"VEXA      01/01/20092 dams on Elk Creek", "ORVANE    3         dam.OUT"}, 3},
      {{"VEXA      01/01/20092 dams on Elk Creek"}, 0},
      {{"ORVANE    2"}, 2},
      {{"POOLDATA"}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SpillwayNumberOfDeck(Deck(c.cards)), c.number);
  // Line ends alone are no cards, and a UTF-8 byte order mark before the first card does not hide
  // it.
  EXPECT_FALSE(DeckHasCards("\r\n\r\n"));
  EXPECT_FALSE(DeckHasCards(""));
  EXPECT_TRUE(DeckHasCards("\xEF\xBB\xBFVEXA\n"));
}

// Numbered decks claim their slots first, even when listed after unnumbered ones, which then take
// the first free slots: with {none, d1}, d1 gets slot 0 and the other slot 1. A second deck for a
// taken number, or a fourth unnumbered deck, is left out with one diagnostic. A deck of empty
// lines is dropped without one.
TEST(SpillwayDeckParser, DecksArePlacedByTheirSpillwayNumber) {
  const std::string d1 = Deck({"VEXA      02/09/20021"});
  const std::string d2 = Deck({"VEXA      02/09/20022"});
  const std::string d3 = Deck({"VEXA      02/09/2002", "ORVANE    3         x.OUT"});
  const std::string none = Deck({"VEXA      02/09/2002", "POOLDATA"});
  struct Case {
    std::vector<std::string> decks;
    std::array<std::string, 3> slots;
    std::size_t diagnostics;
  };
  const std::vector<Case> cases = {
      {{d2}, {"", d2, ""}, 0},
      {{none, d1}, {d1, none, ""}, 0},
      {{d3, d1}, {d1, "", d3}, 0},
      {{d2, d2}, {"", d2, ""}, 1},
      {{"\r\n\r\n", d3}, {"", "", d3}, 0},
      {{none, none, none, none}, {none, none, none}, 1},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    std::vector<std::string> diagnostics;
    EXPECT_EQ(PlaceSpillwayDecks(cases[k].decks, &diagnostics), cases[k].slots);
    EXPECT_EQ(diagnostics.size(), cases[k].diagnostics);
  }
}

// A deck read from the first slot of the file fills the spillway it names.
TEST(SpillwayDeckParser, DeckFillsTheSpillwayItNames) {
  Project p;
  RecordingUi ui;
  const std::string deck =
      Deck({"VEXA      02/09/20022         Right", Pool("912.5"), "ENDJOB", "ENDRUN"});
  // Slot 0 is passed, but the 2 on the VEXA card wins, so index 1 is filled and index 0 stays
  // empty.
  ReadSpillwayDeck(p, deck, 0, ui);
  EXPECT_EQ(p.AuxSpillwayRecords[1].ValleyFloorElevation, "912.5");
  EXPECT_EQ(p.AuxSpillwayRecords[0].ValleyFloorElevation, "");
  // A deck with no number fills the slot it was given.
  ReadSpillwayDeck(p, Deck({Pool("800")}), 2, ui);
  EXPECT_EQ(p.AuxSpillwayRecords[2].ValleyFloorElevation, "800");
}

// Only the first boundary header sets the barrier fields, as the spillway
// simulator reads them.
TEST(SpillwayDeckParser, BarrierFromTheFirstBoundaryHeaderOnly) {
  Project p;
  RecordingUi ui;
  // The second header is plain description text running across the barrier columns. Were it read
  // like the first, "with clay" in columns 41 to 50 would become the barrier station. Its
  // description keeps just the ten-column field, "Weathered".
  const std::string deck = Deck({
      "ASCOORD   1         Clay      N" + std::string(29, ' ') + "N",
      B + "0         10        ",
      "ENDTABLE",
      "ASCOORD   2         Weathered sandstone with clay seams 12.5 ft",
      "ENDTABLE",
  });
  // Old values are set so that a first header without a barrier is seen to clear them.
  p.AuxSpillwayRecords[0].Barrier = 1;
  p.AuxSpillwayRecords[0].BarrierStation = "old";
  ReadSpillwayDeck(p, deck, 0, ui);
  const AuxSpillwayRecord& rec = p.AuxSpillwayRecords[0];
  EXPECT_EQ(rec.Barrier, 0);
  EXPECT_EQ(rec.BarrierStation, "");
  EXPECT_EQ(rec.CrestBarrier, 0);
  EXPECT_EQ(p.MaterialRecords[0][2].Description, "Weathered");
  EXPECT_EQ(p.MaterialRecords[0][1].BoundaryPoints[0][0], "0");
  EXPECT_EQ(p.MaterialRecords[0][1].BoundaryPoints[1][0], "10");

  // The N in column 31 is the same as before; the station in column 41, the depth in column 51 and
  // the Y in column 61 are what differ, and now both barrier fields become 1.
  const std::string withBarrier =
      Deck({"ASCOORD   1         Clay      N         150       2.5       Y", "ENDTABLE"});
  ReadSpillwayDeck(p, withBarrier, 0, ui);
  EXPECT_EQ(rec.Barrier, 1);
  EXPECT_EQ(rec.BarrierStation, "150");
  EXPECT_EQ(rec.CrestBarrier, 1);
  EXPECT_EQ(rec.BreachDepth, "2.5");
}

// Mixes LF and CR LF line ends, a byte order mark and empty lines inside a table. An empty line
// must neither end the table nor use up a row.
TEST(SpillwayDeckParser, EmptyLinesAreSkipped) {
  Project p;
  RecordingUi ui;
  const std::string deck = "\xEF\xBB\xBFVEXA      02/09/20021\n\n" + Pool("950") +
                           "\r\n\r\n\r\nBTMWIDTH  FEET      40\r\nASSPRFL   41        0.5\n" + B +
                           "0         100\n\nENDTABLE\nENDRUN\n";
  ReadSpillwayDeck(p, deck, 0, ui);
  const AuxSpillwayRecord& rec = p.AuxSpillwayRecords[0];
  EXPECT_EQ(rec.ValleyFloorElevation, "950");
  EXPECT_EQ(rec.BottomWidth, "40");
  EXPECT_EQ(rec.TopsoilDepth, "0.5");
  EXPECT_EQ(rec.Profile[0][0], "0");
  EXPECT_EQ(rec.Profile[1][0], "100");
  // The progress range counts lines with content only: VEXA, POOLDATA, BTMWIDTH, ASSPRFL, its one
  // row, ENDTABLE and ENDRUN make 7.
  EXPECT_EQ(ui.events[1], "progress-show:7");
}

// Numbers that index records are checked; a bad row or table is skipped and
// the rest of the deck is read.
TEST(SpillwayDeckParser, BadMaterialNumbersAreSkipped) {
  Project p;
  RecordingUi ui;
  const std::string deck = Deck({
      "ASCOORD   200       Bad",
      B + "1         2",
      "ENDTABLE",
      "ASCOORD   1         Good",
      B + "3         4",
      "ENDTABLE",
      "ASMATERIAL",
      B + "500       9         9         9         9         9",
      B + "70000     9         9         9         9         9",
      B + "-1        9         9         9         9         9",
      B + "1         12        0.1       30        110       0.5",
      "ENDTABLE",
      "LHS       10        5         1         1",
      "99999     1         1         2",
      "3    40000 1         2",
      "ENDTABLE  ",
      "ENDRUN",
  });
  const std::vector<std::string> diagnostics = ReadSpillwayDeck(p, deck, 0, ui);
  // One diagnostic for the boundary table of material 200 and one for each of the material rows
  // 500, 70000 and -1. The two bad sampling rows are reported as message boxes instead.
  EXPECT_EQ(diagnostics.size(), 4u);
  EXPECT_EQ(p.MaterialCounts[0], 2);  // both boundary headers count
  const MaterialRecord& m1 = p.MaterialRecords[0][1];
  EXPECT_EQ(m1.Description, "Good");
  // The skipped table held the point 1, 2. Finding 3 here shows that its rows were passed over and
  // not stored in a neighbouring record.
  EXPECT_EQ(m1.BoundaryPoints[0][0], "3");
  EXPECT_EQ(m1.PlasticityIndex, "12");
  EXPECT_EQ(m1.PercentClay, "30");
  EXPECT_EQ(m1.HeadcutIndex, "0.5");
  // Looks through the other records, so that a bad row stored under a wrong number would be
  // noticed.
  for (int m = 2; m < kMaterialRecords; ++m) EXPECT_EQ(p.MaterialRecords[0][m].PlasticityIndex, "");
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].title, "Error");
  EXPECT_EQ(ui.messages[1].text,
            "Material 40000 given for data generation for Probalbity distribution not recognized");
}

// Cards that run the spillway as design alternatives keep only what the pages hold: said.
TEST(SpillwayDeckParser, DesignAlternativesThePagesCannotHoldAreSaid) {
  // A list counts as design alternatives only when it has more than one value: trailing blanks
  // after 60, or a single crest elevation, give no diagnostic. Of several widths the first is
  // kept; of several crest elevations none is.
  const struct {
    std::vector<std::string> cards;
    std::string width;
    std::vector<std::string> said;
  } cases[] = {
      {{"BTMWIDTH  FEET      60"}, "60", {}},
      {{"BTMWIDTH  FEET      60        ", "ASCREST   FEET      635.0"}, "60", {}},
      {{"BTMWIDTH  FEET      40        60        80"},
       "40",
       {"BTMWIDTH lists bottom widths for design alternatives (40, 60, 80); the input pages keep "
        "the first (40), and a save writes only that"}},
      {{"BTMWIDTH  FEET      50", "ASCREST   FEET      635.0     636.5"},
       "50",
       {"ASCREST lists crest elevations for design alternatives (635.0, 636.5); the input pages "
        "keep none of them, and a save writes only that"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards.front());
    Project p;
    RecordingUi ui;
    std::vector<std::string> cards = c.cards;
    cards.push_back("ENDRUN");
    EXPECT_EQ(ReadSpillwayDeck(p, Deck(cards), 0, ui), c.said);
    EXPECT_EQ(p.AuxSpillwayRecords[0].BottomWidth, c.width);
  }

  // The control file's ASSURFACE card (read before the deck) gave another width for the dam's
  // routing: the one the pages keep is said; the same width in another spelling is no conflict.
  for (const auto& [main, said] :
       std::vector<std::pair<std::string, bool>>{{"60.0", true}, {"40", false}, {"", false}}) {
    Project p;
    RecordingUi ui;
    // Stands for the width already loaded from the control file. Widths are compared as numbers,
    // so "40" agrees with the deck's 40.0, and an empty width means there is nothing to conflict
    // with.
    p.AuxSpillwayRecords[0].BottomWidth = main;
    const std::vector<std::string> d =
        ReadSpillwayDeck(p, Deck({"BTMWIDTH  FEET      40.0", "ENDRUN"}), 0, ui);
    EXPECT_EQ(d, said ? std::vector<std::string>{"BTMWIDTH gives bottom width 40.0 where the "
                                                 "control file's ASSURFACE card gives 60.0; the "
                                                 "input pages keep 40.0, and a save writes it in "
                                                 "both places"}
                      : std::vector<std::string>{})
        << main;
  }
  // The same for the topsoil depth (ASSPRFL header) and the exit channel's end (ASSURFACE
  // header).
  Project p;
  RecordingUi ui;
  p.AuxSpillwayRecords[0].TopsoilDepth = "1.0";
  // Equal in number to the deck's 280, so only the topsoil depth is reported below.
  p.AuxSpillwayRecords[0].ExitChannelEnd = "280.0";
  EXPECT_EQ(ReadSpillwayDeck(p,
                             Deck({"ASSPRFL             2.0", "ENDTABLE", "ASSURFACE           280",
                                   "ENDTABLE", "ENDRUN"}),
                             0, ui),
            std::vector<std::string>{"ASSPRFL gives topsoil depth 2.0 where the control file's "
                                     "ASSURFACE card gives 1.0; the input pages keep 2.0, and a "
                                     "save writes it in both places"});
  EXPECT_EQ(p.AuxSpillwayRecords[0].TopsoilDepth, "2.0");
}

// Reads one deck twice, without and with the rating table input type. Side slope and surface
// conditions are taken from the deck only for a rating table; otherwise the values already in the
// record stay. The other cards must act the same in both passes.
TEST(SpillwayDeckParser, CardsOfTheSpillway) {
  for (bool rating : {false, true}) {
    SCOPED_TRACE(rating);
    Project p;
    RecordingUi ui;
    AuxSpillwayRecord& rec = p.AuxSpillwayRecords[0];
    if (rating) p.frmAuxSpillways.inputType[0] = frmAuxSpillways::InputType::optRating;
    // The texts "main" and "kept" are not numbers the deck could supply, so finding them
    // afterwards proves the reader left the field alone.
    rec.SideSlope = "main";
    rec.Conditions[0][0] = "main";
    rec.Profile[0][5] = "kept";
    // Set to the opposite of what the last field of the MORDU card selects, so that the change to
    // optLogLog is visible.
    p.frmHeadcut.rateForm = frmHeadcut::RateForm::optSemiLog;
    const std::string deck = Deck({
        "COMMENT",
        "*         a note  ",
        "ASSPRFL   41        0.25",
        B + "0         100       10        99",
        "ENDTABLE",
        "ASSURFACE 41        300",
        B + "0         10        0.04      0.8       2         1.5",
        "ENDTABLE",
        "ASDATA    41" + std::string(28, ' ') + "2.5",
        "BTMWIDTH",
        "ASCOORD   1         A",
        "ENDTABLE",
        "ASCOORD   2         B",
        "ENDTABLE",
        "ASMATERIAL3         3",
        B + "1         5         0.2       -.3       100       1",
        B + "3         5         0.2       -0.25     100       1",
        "ENDTABLE",
        "MORDU     1         2         3         4         5         1",
    });
    p.frmProjectInformation.txtComments = "first\r\n";
    ReadSpillwayDeck(p, deck, 0, ui);
    // The note is added after the existing comments with an empty line between them, and its
    // trailing blanks are cut.
    EXPECT_EQ(p.frmProjectInformation.txtComments, "first\r\n\r\na note\r\n");
    EXPECT_EQ(rec.TopsoilDepth, "0.25");
    EXPECT_EQ(rec.Profile[0][1], "10");
    EXPECT_EQ(rec.Profile[1][1], "99");
    EXPECT_EQ(rec.Profile[0][2], "");      // beyond the short row: emptied
    EXPECT_EQ(rec.Profile[0][5], "kept");  // after the last row: kept
    EXPECT_EQ(rec.ExitChannelEnd, "300");
    EXPECT_EQ(rec.SideSlope, rating ? "2.5" : "main");
    EXPECT_EQ(rec.Conditions[0][0], rating ? "0.04" : "main");
    EXPECT_EQ(rec.Conditions[3][0], rating ? "1.5" : "");
    EXPECT_EQ(rec.BottomWidth, "");
    // Two boundary tables: 3 is the topsoil fill's external number, but the
    // general fill compares with 4 and takes 3 as an in-place material.
    EXPECT_TRUE(rec.FillExternal[0]);
    EXPECT_TRUE(rec.FillInPlace[1]);
    EXPECT_FALSE(rec.FillNone[1]);
    EXPECT_EQ(rec.FillMaterial[1], "3");
    const MaterialRecord& m1 = p.MaterialRecords[0][1];
    // A negative number in the percent clay column is a detachment rate with its sign turned. The
    // result is number text with a leading blank and no zero before the point: -.3 gives " .3" and
    // -0.25 gives " .25".
    EXPECT_EQ(m1.DetachmentRate, " .3");
    EXPECT_TRUE(m1.DetachmentRateGiven);
    EXPECT_FALSE(m1.PercentClayGiven);
    EXPECT_EQ(p.MaterialRecords[0][3].DetachmentRate, " .25");
    EXPECT_EQ(p.frmHeadcut.method, frmHeadcut::Method::optMORDU);
    EXPECT_EQ(p.frmHeadcut.txtc2, "5");
    EXPECT_EQ(p.frmHeadcut.rateForm, frmHeadcut::RateForm::optLogLog);
  }
}

// The deck has no material, sampling or headcut cards, so the changes seen here come from the
// reset the reader makes before it reads. Order, counts, distributions, the clay flags and the
// headcut form are reset, but material values such as the plasticity index are not: a caller that
// needs them empty must clear them first.
TEST(SpillwayDeckParser, ResetBeforeReading) {
  Project p;
  RecordingUi ui;
  p.MaterialOrder[0][0] = 3;
  p.MaterialCounts[0] = 3;
  p.MaterialRecords[0][2].Props[4].Kind = 7;
  p.MaterialRecords[0][2].PercentClayGiven = false;
  p.MaterialRecords[0][2].DetachmentRateGiven = true;
  p.MaterialRecords[0][2].PlasticityIndex = "kept";
  p.HydroDists[1] = {3, "DU", "Normal", "1", "2", "3", "4", "5"};
  p.frmHeadcut.method = frmHeadcut::Method::optMORDU;
  p.frmHeadcut.txta1 = "x";
  ReadSpillwayDeck(p, Deck({"VEXA      02/09/20021", "ENDRUN"}), 0, ui);
  EXPECT_EQ(p.MaterialOrder[0][0], 1);
  EXPECT_EQ(p.MaterialCounts[0], 0);
  EXPECT_EQ(p.ProfileCount, 0);
  EXPECT_EQ(p.MaterialRecords[0][2].Props[4].Kind, 0);
  EXPECT_TRUE(p.MaterialRecords[0][2].PercentClayGiven);
  EXPECT_FALSE(p.MaterialRecords[0][2].DetachmentRateGiven);
  EXPECT_EQ(p.MaterialRecords[0][2].PlasticityIndex, "kept");
  // Kind and parameters are cleared while the two name fields stay.
  EXPECT_EQ(p.HydroDists[1], (DistributionRecord{0, "DU", "Normal", "", "", "", "", ""}));
  EXPECT_EQ(p.frmHeadcut.method, frmHeadcut::Method::optKELM);
  EXPECT_EQ(p.frmHeadcut.txta1, "");
}

}  // namespace
}  // namespace orvane::deck

namespace orvane::deck {
namespace {

using namespace orvane::deck::testing;

// Spillway 1 without analysis, spillway 2 with one: the file holds one deck,
// which reopens on spillway 2, empty lines around it skipped.
TEST(SpillwayDeckParser, ControlFileReopensDecksOnTheirSpillways) {
  ScratchDir dir;
  Project p;
  FillThreeMaterials(p);
  RecordingUi ui;
  const std::string ovc = dir / "dam.OVC";
  ASSERT_TRUE(BuildControlDeck(p, ovc, ui));
  ASSERT_TRUE(WriteControlFile(p, ovc, ui));
  // A deck file is written only for the spillway with an analysis, and its extension carries the
  // one-based number: index 1 gives AS2.
  EXPECT_FALSE(std::filesystem::exists(dir / "dam.AS1"));
  EXPECT_EQ(ReadFile(dir / "dam.AS2"), p.SpillwayDeckTexts[1]);

  // A copy with empty lines between and after the decks.
  std::string text = ReadFile(ovc);
  // The first ENDRUN closes the first deck of the file. Its 6 letters and the CR LF make 8
  // characters, so the empty lines go exactly between two decks.
  const std::size_t end = text.find("ENDRUN\r\n") + 8;
  text.insert(end, "\r\n\r\n");
  text += "\r\n\r\n";
  Project q;
  SplitControlText(q, text);
  EXPECT_EQ(q.SpillwayDeckTexts[0], "");
  EXPECT_EQ(q.SpillwayDeckTexts[1], p.SpillwayDeckTexts[1]);
  EXPECT_EQ(q.SpillwayDeckTexts[2], "");

  Project r;
  ASSERT_TRUE(ReadControlFile(r, ovc));
  EXPECT_EQ(r.SpillwayDeckTexts[1], p.SpillwayDeckTexts[1]);
  for (int i = 0; i < kSpillways; ++i) {
    // Slots without a deck are skipped, as reading one would still reset the records of that slot.
    if (r.SpillwayDeckTexts[i].empty()) continue;
    EXPECT_TRUE(ReadSpillwayDeck(r, r.SpillwayDeckTexts[i], i, ui).empty());
  }
  EXPECT_EQ(r.MaterialCounts[1], 3);
  // Sandy silt was record 3 but was shown first, so it reopens as record 1.
  EXPECT_EQ(r.MaterialRecords[1][1].Description, "Sandy silt");
  EXPECT_EQ(r.MaterialRecords[0][1].Description, "");
}

}  // namespace
}  // namespace orvane::deck

namespace orvane::deck {
namespace {

using namespace orvane::deck::testing;

// Asking whether the project is unchanged never touches the dam listing, and
// the rebuilt deck still lines up with the saved one when the listing is gone.
TEST(SpillwayDeckParser, UnchangedProjectCheckLeavesTheListingAlone) {
  ScratchDir dir;
  Project p;
  FillThreeMaterials(p);
  RecordingUi ui;
  // The check gets no path of its own, so the project has to name its control file before the
  // question is asked.
  p.CurrentControlFile = dir / "dam.OVC";
  ASSERT_TRUE(BuildControlDeck(p, p.CurrentControlFile, ui));
  ASSERT_TRUE(WriteControlFile(p, p.CurrentControlFile, ui));
  WriteFile(dir / "dam.OUT", "listing of a dam run\r\n");
  EXPECT_TRUE(IsProjectUnchanged(p, ui));
  EXPECT_EQ(ReadFile(dir / "dam.OUT"), "listing of a dam run\r\n");
  // The check must give the same answer without a listing, and must not create one.
  std::filesystem::remove(dir / "dam.OUT");
  EXPECT_TRUE(IsProjectUnchanged(p, ui));
  EXPECT_FALSE(std::filesystem::exists(dir / "dam.OUT"));
  // The saved value was "15". A single changed field must turn the answer, which shows that the
  // earlier results came from a real comparison.
  p.MaterialRecords[1][1].PlasticityIndex = "16";
  EXPECT_FALSE(IsProjectUnchanged(p, ui));
}

}  // namespace
}  // namespace orvane::deck

namespace orvane::deck {
namespace {

// Decks of random cards, with numbers far outside every range, never crash
// the reader (run under the sanitizers) and leave the counts in range.
TEST(SpillwayDeckParser, RandomDecksAreReadSafely) {
  // Both lists have 16 entries, matching the next(16) calls below; a changed list needs those
  // changed too. No word ends the deck, so the reader also has to stop at the end of the text.
  const char* words[] = {"ASCOORD",  "ASMATERIAL", "ASSPRFL", "ASSURFACE", "LHS", "MORDU",
                         "ENDTABLE", "POOLDATA",   "ASDATA",  "BTMWIDTH",  "*",   "",
                         "VEXA",     "ORVANE",     "3    1",  "1"};
  const char* values[] = {"1",    "-1", "0",   "102", "103", "32768", "-40000",
                          "1e30", "-",  "-.3", "abc", " ",   "2.5",   "99999999999999999999",
                          "3",    "26"};
  // A fixed start value makes each run produce the same 150 decks, so a failure can be repeated.
  // Unsigned arithmetic wraps by definition, and the low 8 bits are dropped because they repeat
  // soonest in such a generator. The argument n must not be 0.
  uint32_t state = 12345;
  auto next = [&state](uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  for (int d = 0; d < 150; ++d) {
    std::string deck;
    const uint32_t cards = next(60);
    for (uint32_t c = 0; c < cards; ++c) {
      std::string card = words[next(16)];
      // Resizing cuts as well as pads: at width 5, "ASMATERIAL" becomes the unknown card "ASMAT",
      // while short words can form the five-column fields of sampling rows.
      card.resize(next(2) ? 10 : 5, ' ');
      const uint32_t fields = next(9);
      for (uint32_t f = 0; f < fields; ++f) {
        std::string v = values[next(16)];
        // Three times in four the value fills a ten-column field, which cuts the 20-digit number
        // to 10. Otherwise it keeps its length plus 0 to 2 blanks, so the fields after it slip out
        // of their columns.
        v.resize(next(4) ? 10 : v.size() + next(3), ' ');
        card += v;
      }
      deck += card + (next(5) ? "\r\n" : "\n");
    }
    Project p;
    RecordingUi ui;
    ReadSpillwayDeck(p, deck, static_cast<int>(next(3)), ui);
    // All spillways are checked, not just the slot passed in, because a random VEXA or ORVANE card
    // may name another one.
    for (int s = 0; s < kSpillways; ++s) {
      EXPECT_GE(p.MaterialCounts[s], 0);
      EXPECT_LE(p.MaterialCounts[s], 100);
    }
    for (const auto& d : p.HydroDists) EXPECT_TRUE(d.Kind >= 0 && d.Kind <= 25);
  }
}

}  // namespace
}  // namespace orvane::deck
