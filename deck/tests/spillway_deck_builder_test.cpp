#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

#include "deck/helpers.h"
#include "deck/spillway_deck_builder.h"
#include "deck/tests/spillway_deck_fixture.h"
#include "deck/ui_port.h"
#include "deck/vbconv.h"

namespace orvane::deck {
namespace {

using namespace orvane::deck::testing;

std::vector<std::string> ControlWords(const std::string& deck) {
  std::vector<std::string> words;
  for (const std::string& line : SplitLines(deck)) {
    std::string w = VbTrim(line.substr(0, 10));
    if (!w.empty()) words.push_back(w);
  }
  return words;
}

TEST(SpillwayDeckBuilder, ThreeMaterialsInOrderThreeOneTwo) {
  ScratchDir dir;
  Project p;
  FillThreeMaterials(p);
  RecordingUi ui;
  const std::string control = dir / "dam.OVC";
  ASSERT_TRUE(WriteSpillwayDeck(p, 1, control, ui));
  EXPECT_TRUE(ui.messages.empty());

  const std::string listing = dir / "dam.OUT";
  EXPECT_EQ(ReadFile(listing), "Error\r\n");
  const auto when = ListingTimeText(listing);
  ASSERT_TRUE(when.has_value());
  const std::string expected =
      Replace(Replace(Fixture("three_materials.AS2"), "@LISTING@", listing), "@TIME@", *when);
  EXPECT_EQ(p.SpillwayDeckTexts[1], expected);
  EXPECT_TRUE(p.SpillwayDeckTexts[0].empty());
  EXPECT_TRUE(p.SpillwayDeckTexts[2].empty());
}

TEST(SpillwayDeckBuilder, StabilityOnlyDeckHasNoMaterialCards) {
  ScratchDir dir;
  Project p;
  FillThreeMaterials(p);  // materials entered and the MORDU relations chosen
  p.frmAuxSpillways.analysis[1] = frmAuxSpillways::Analysis::optStability;
  RecordingUi ui;
  ASSERT_TRUE(WriteSpillwayDeck(p, 1, dir / "dam.OVC", ui));
  const std::vector<std::string> expected = {
      "VEXA",     "HYD",    "ENDTABLE", "POOLDATA", "ASSPRFL", "ENDTABLE", "ASSURFACE",
      "ENDTABLE", "ASDATA", "BTMWIDTH", "GRAPHICS", "GO,HYD",  "ORVANE",   "MODIFIED",
      "LHS",      "1",      "3    1",   "ENDTABLE", "ENDJOB",  "ENDRUN"};
  EXPECT_EQ(ControlWords(p.SpillwayDeckTexts[1]), expected);

  // Without distributions the deck ends GRAPHICS, GO,HYD, ORVANE, MODIFIED, ENDJOB, ENDRUN.
  p.HydroDists[0].Kind = 0;
  p.MaterialRecords[1][3].Props[0].Kind = 0;
  ASSERT_TRUE(WriteSpillwayDeck(p, 1, dir / "dam.OVC", ui));
  const std::vector<std::string> words = ControlWords(p.SpillwayDeckTexts[1]);
  const std::vector<std::string> tail(words.end() - 6, words.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"GRAPHICS", "GO,HYD", "ORVANE", "MODIFIED", "ENDJOB",
                                            "ENDRUN"}));
  EXPECT_EQ(words.size(), 16u);
}

TEST(SpillwayDeckBuilder, SpillwayNumberAndListingName) {
  ScratchDir dir;
  Project p;
  p.frmAuxSpillways.analysis[2] = frmAuxSpillways::Analysis::optStability;
  p.frmAuxSpillways.txtsway[2] = "A label longer than thirty characters";
  RecordingUi ui;
  // A two-letter extension: the listing is named as the simulator names it.
  ASSERT_TRUE(WriteSpillwayDeck(p, 2, dir / "x.ab", ui));
  const std::vector<std::string> lines = SplitLines(p.SpillwayDeckTexts[2]);
  EXPECT_EQ(lines[0], "VEXA      02/09/20023         A label longer than thirty characters");
  EXPECT_EQ(lines[5],
            "ASSPRFL   41" + std::string(28, ' ') + "A label longer than thirty characters");
  EXPECT_EQ(lines[6], "ENDTABLE");  // empty profile
  EXPECT_EQ(lines[7], "ASSURFACE 41" + std::string(18, ' '));
  EXPECT_EQ(lines[8], "ENDTABLE");
  EXPECT_EQ(lines[9], "ASDATA    41" + std::string(38, ' '));
  EXPECT_EQ(lines[10], "BTMWIDTH  FEET      ");
  EXPECT_EQ(lines[13], "ORVANE    3         " + (dir / "x.OUT"));
  EXPECT_EQ(ReadFile(dir / "x.OUT"), "Error\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "xOUT"));
}

TEST(SpillwayDeckBuilder, FailuresKeepThePreviousDeck) {
  ScratchDir dir;
  struct Case {
    const char* what;
    std::string control;
    void (*spoil)(Project&);
    std::string message;
  };
  // A listing that cannot be written is named with the reason.
  const std::vector<Case> cases = {
      {"name without extension", dir / "dam", [](Project&) {}, "Error"},
      {"missing folder", dir / "nofolder/dam.OVC", [](Project&) {},
       "Error\n\nThe deck of auxiliary spillway 2 was not made: cannot write " +
           (dir / "nofolder/dam.OUT") + ": No such file or directory."},
      {"material order outside the records", dir / "dam.OVC",
       [](Project& p) { p.MaterialOrder[1][2] = 103; }, "Error"},
      {"too many reach columns", dir / "dam.OVC",
       [](Project& p) { p.frmAuxSpillwayProfile.grdCond = TextGrid(6, 101); }, "Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Project p;
    FillThreeMaterials(p);
    c.spoil(p);
    p.SpillwayDeckTexts[1] = "previous";
    RecordingUi ui;
    EXPECT_FALSE(WriteSpillwayDeck(p, 1, c.control, ui));
    EXPECT_EQ(p.SpillwayDeckTexts[1], "previous");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, c.message);
    EXPECT_EQ(ui.messages[0].title, kAppTitle);
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::Ok);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "dam.OUT"));  // no failure wrote the listing
}

// A blank point never drops the filled points after it.
TEST(SpillwayDeckBuilder, BlankPointsAreCompacted) {
  ScratchDir dir;
  Project p;
  FillThreeMaterials(p);
  AuxSpillwayRecord& rec = p.AuxSpillwayRecords[1];
  rec = AuxSpillwayRecord{};
  // Points 1-3 filled, point 4 blank (with an elevation), points 5-8 filled.
  SetPoints(rec.Profile, {{"0", "100"},
                          {"10", "101"},
                          {"20", "102"},
                          {"  ", "103"},
                          {"40", "104"},
                          {"50", "105"},
                          {"60", "106"},
                          {"70", "107"}});
  for (int k = 0; k < 8; ++k) rec.Conditions[0][k] = "n" + std::to_string(k);
  MaterialRecord& mat = p.MaterialRecords[1][3];
  SetPoints(mat.BoundaryPoints, {{"0", "90"}, {"", ""}, {"20", "92"}, {"", ""}, {"40", "94"}});
  RecordingUi ui;
  ASSERT_TRUE(WriteSpillwayDeck(p, 1, dir / "dam.OVC", ui));
  const std::string deck = p.SpillwayDeckTexts[1];
  const std::string b(10, ' ');
  EXPECT_NE(deck.find("ASSPRFL   41" + std::string(28, ' ') + "Left Aux\r\n" + b +
                      "0         100       10        101       20        102\r\n" + b +
                      "40        104       50        105       60        106\r\n" + b +
                      "70        107       " + std::string(30, ' ') + "\r\nENDTABLE\r\n"),
            std::string::npos)
      << deck;
  // The reach that ends at point 5 starts at point 3, the last filled point before it.
  EXPECT_NE(deck.find("ASSURFACE 41" + std::string(18, ' ') + "\r\n" + b +
                      "0         10        n0" + std::string(28, ' ') + "\r\n" + b +
                      "10        20        n1" + std::string(28, ' ') + "\r\n" + b +
                      "20        40        n3" + std::string(28, ' ') + "\r\n"),
            std::string::npos)
      << deck;
  EXPECT_NE(deck.find("ASCOORD   1         Sandy siltN" + std::string(29, ' ') + "N\r\n" + b +
                      "0         90        20        92        40        94        \r\nENDTABLE"),
            std::string::npos)
      << deck;
}

TEST(SpillwayDeckBuilder, HundredPointsPutTheLastOnACardOfItsOwn) {
  ScratchDir dir;
  Project p;
  FillThreeMaterials(p);
  MaterialRecord& mat = p.MaterialRecords[1][3];
  for (int k = 0; k < 100; ++k) {
    p.AuxSpillwayRecords[1].Profile[0][k] = std::to_string(10 * k);
    p.AuxSpillwayRecords[1].Profile[1][k] = "123456789012";  // longer than its field
    mat.BoundaryPoints[0][k] = std::to_string(k);
    mat.BoundaryPoints[1][k] = "900";
  }
  RecordingUi ui;
  ASSERT_TRUE(WriteSpillwayDeck(p, 1, dir / "dam.OVC", ui));
  const std::vector<std::string> lines = SplitLines(p.SpillwayDeckTexts[1]);
  // ASSPRFL header is line 5; 33 rows of three points, then point 100.
  EXPECT_EQ(lines[6], std::string(10, ' ') + "0         1234567890" + "10        1234567890" +
                          "20        123456789012");
  EXPECT_EQ(lines[38], std::string(10, ' ') + "960       1234567890970       1234567890" +
                           "980       123456789012");
  EXPECT_EQ(lines[39], std::string(10, ' ') + "990       1234567890");
  EXPECT_EQ(lines[40], "ENDTABLE");
  auto coord = std::find(lines.begin(), lines.end(),
                         "ASCOORD   1         Sandy siltN         150       2.0       Y");
  ASSERT_NE(coord, lines.end());
  EXPECT_EQ(*(coord + 33), std::string(10, ' ') + "96        900       97        900       " +
                               "98        900       ");
  EXPECT_EQ(*(coord + 34), std::string(10, ' ') + "99        900       " + std::string(40, ' '));
  EXPECT_EQ(*(coord + 35), "ENDTABLE");
}

TEST(SpillwayDeckBuilder, FillHeaderAndDetachmentRows) {
  ScratchDir dir;
  struct Case {
    std::array<int, 2> choice;  // 0 none, 1 in place, 2 external, per fill
    const char* header;
  };
  const std::vector<Case> cases = {
      {{0, 0}, "ASMATERIAL"},
      {{0, 1}, "ASMATERIAL          g7"},
      {{0, 2}, "ASMATERIAL          5"},
      {{1, 0}, "ASMATERIALt12"},
      {{1, 1}, "ASMATERIALt12       g7"},
      {{1, 2}, "ASMATERIALt12       5"},
      {{2, 0}, "ASMATERIAL4"},
      {{2, 1}, "ASMATERIAL4         g7"},
      {{2, 2}, "ASMATERIAL4         5         "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    Project p;
    FillThreeMaterials(p);
    AuxSpillwayRecord& rec = p.AuxSpillwayRecords[1];
    rec.FillMaterial = {"t12", "g7"};
    for (int f = 0; f < 2; ++f) {
      rec.FillNone[f] = c.choice[f] == 0;
      rec.FillInPlace[f] = c.choice[f] == 1;
      rec.FillExternal[f] = c.choice[f] == 2;
    }
    // External fills described by a detachment rate keep its blanks.
    p.MaterialRecords[1][4] = Material("", "1", "2", " 0.5", false, "3", "4");
    p.MaterialRecords[1][5] = Material("", "5", "6", "7", true, "8", "9");
    RecordingUi ui;
    ASSERT_TRUE(WriteSpillwayDeck(p, 1, dir / "dam.OVC", ui));
    const std::vector<std::string> lines = SplitLines(p.SpillwayDeckTexts[1]);
    auto header = std::find(lines.begin(), lines.end(), c.header);
    ASSERT_NE(header, lines.end()) << p.SpillwayDeckTexts[1];
    const std::string b(10, ' ');
    EXPECT_EQ(*(header + 3), b + "3         0         3         -2.5      140       10");
    auto next = header + 4;
    if (c.choice[0] == 2) {
      EXPECT_EQ(*next++, b + "4         1         2         - 0.5     3         4");
    }
    if (c.choice[1] == 2) {
      EXPECT_EQ(*next++, b + "5         5         6         7         8         9");
    }
    EXPECT_EQ(*next, "ENDTABLE");
  }
}

TEST(SpillwayDeckBuilder, SamplingGroupFollowsTheMaterialOrder) {
  ScratchDir dir;
  Project p;
  FillThreeMaterials(p);
  p.HydroDists[0].Kind = 0;
  p.MaterialRecords[1][3].Props[0].Kind = 0;
  RecordingUi ui;

  // A distribution on a material of another spillway: no sampling group.
  p.MaterialRecords[0][1].Props[0].Kind = 3;
  EXPECT_FALSE(HasMaterialDistributions(p, 1));
  // Nor on a record that no material position of this spillway shows.
  p.MaterialRecords[1][7].Props[1].Kind = 3;
  EXPECT_FALSE(HasMaterialDistributions(p, 1));

  // A percent-clay distribution of a material described by its detachment rate:
  // the group is written with no rows.
  p.MaterialRecords[1][2].Props[2].Kind = 4;
  EXPECT_TRUE(HasMaterialDistributions(p, 1));
  ASSERT_TRUE(WriteSpillwayDeck(p, 1, dir / "dam.OVC", ui));
  EXPECT_NE(p.SpillwayDeckTexts[1].find("\r\nLHS       25        1234      1         0         "
                                        "\r\nENDTABLE  \r\nENDJOB\r\nENDRUN\r\n"),
            std::string::npos);

  // Its detachment-rate distribution is written, numbered by position 3.
  p.MaterialRecords[1][2].Props[3] = {4, "", "", "a", "b", "c", "d12345678901", ""};
  p.HydroDists[1] = {1, "", "", "p1", "", "", "", ""};
  ASSERT_TRUE(WriteSpillwayDeck(p, 1, dir / "dam.OVC", ui));
  EXPECT_NE(p.SpillwayDeckTexts[1].find(
                "\r\n1         2         1                   p1" + std::string(38, ' ') +
                "\r\n3    3    4         4                   a         b         c         "
                "d123456789\r\nENDTABLE  \r\n"),
            std::string::npos)
      << p.SpillwayDeckTexts[1];
}

// The "Error" placeholder is written by a real save only; a build for
// comparison leaves the listing alone and still writes a MODIFIED card.
TEST(SpillwayDeckBuilder, ComparisonBuildLeavesTheListingAlone) {
  ScratchDir dir;
  Project p;
  FillThreeMaterials(p);
  RecordingUi ui;
  ASSERT_TRUE(WriteSpillwayDeck(p, 1, dir / "dam.OVC", ui, ListingPlaceholder::Skip));
  EXPECT_FALSE(std::filesystem::exists(dir / "dam.OUT"));
  // The card holds the moment of the build.
  const std::vector<std::string> lines = SplitLines(p.SpillwayDeckTexts[1]);
  auto modified = std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.rfind("MODIFIED  ", 0) == 0; });
  ASSERT_NE(modified, lines.end());
  EXPECT_GT(modified->size(), 30u);
  EXPECT_EQ(*(modified + 1), "LHS       25        1234      1         0         ");

  WriteFile(dir / "dam.OUT", "listing of a real run\r\n");
  ASSERT_TRUE(WriteSpillwayDeck(p, 1, dir / "dam.OVC", ui, ListingPlaceholder::Skip));
  EXPECT_EQ(ReadFile(dir / "dam.OUT"), "listing of a real run\r\n");
  EXPECT_NE(
      p.SpillwayDeckTexts[1].find("\r\nMODIFIED  " + *ListingTimeText(dir / "dam.OUT") + "\r\n"),
      std::string::npos);
}

// The MODIFIED card keeps the listing's write time to the full resolution of
// the file system, so a run within the same second still shows as a change.
TEST(SpillwayDeckBuilder, ModifiedCardHoldsTheFullTime) {
  ScratchDir dir;
  Project p;
  FillThreeMaterials(p);
  RecordingUi ui;
  const std::string listing = dir / "dam.OUT";
  ASSERT_TRUE(WriteSpillwayDeck(p, 1, dir / "dam.OVC", ui));
  struct timespec times[2];
  times[0].tv_sec = times[1].tv_sec = 1700000000;
  times[0].tv_nsec = times[1].tv_nsec = 123456700;
  ASSERT_EQ(utimensat(AT_FDCWD, listing.c_str(), times, 0), 0);
  const std::string before = *ListingTimeText(listing);
  EXPECT_NE(before.find(":20.1234567"), std::string::npos) << before;
  times[1].tv_nsec = 123456800;  // 100 ns later, same second
  ASSERT_EQ(utimensat(AT_FDCWD, listing.c_str(), times, 0), 0);
  EXPECT_NE(*ListingTimeText(listing), before);
  EXPECT_FALSE(ListingTimeText(dir / "missing.OUT").has_value());
}

TEST(SpillwayDeckBuilder, VexaHeaderDeck) {
  Project p;
  p.frmProjectInformation.txtWatershedID = std::string(50, 'a') + "0123456789";
  WriteVexaHeader(p);
  for (const std::string& text : p.SpillwayDeckTexts)
    EXPECT_EQ(text, "VEXA      01/01/2009" + std::string(50, 'a') + "\r\n");
  p.frmProjectInformation.txtWatershedID.clear();
  WriteVexaHeader(p);
  EXPECT_EQ(p.SpillwayDeckTexts[1], "VEXA      01/01/2009" + std::string(50, ' ') + "\r\n");
}

TEST(SpillwayDeckBuilder, LhsVariableNames) {
  struct Case {
    int16_t q, i, n;
    const char* name;
  };
  const Case cases[] = {{1, 1, 0, "PK"},        {1, 2, 0, "DU"},        {1, 2, 7, "DU"},
                        {3, 1, 2, "IW(2)"},     {3, 2, 1, "RD(1)"},     {3, 3, 1, "PC(1)"},
                        {3, 4, 1, "DR(1)"},     {3, 5, 1, "GD(1)"},     {3, 6, 12, "KH(12)"},
                        {1, 4, 0, "Sample140"}, {2, 1, 5, "Sample215"}, {3, 7, 1, "Sample371"}};
  for (const Case& c : cases) EXPECT_EQ(LhsVariableName(c.q, c.i, c.n, 0), c.name);
}

}  // namespace
}  // namespace orvane::deck

namespace orvane::deck {
namespace {

using namespace orvane::deck::testing;

// The spillway simulator reads the built deck column for column. The deck is
// prepared as the run manager and the sampler leave it for a run: an inflow
// hydrograph in place of the placeholder, no ORVANE, MODIFIED or sampling cards.
TEST(SpillwayDeckBuilder, SpillwaySimulatorReadsTheDeck) {
  ScratchDir dir;
  Project p;
  FillThreeMaterials(p);
  RecordingUi ui;
  ASSERT_TRUE(WriteSpillwayDeck(p, 1, dir / "dam.OVC", ui));
  std::string run;
  bool sampling = false;
  for (const std::string& line : SplitLines(p.SpillwayDeckTexts[1])) {
    if (line.rfind("ORVANE", 0) == 0 || line.rfind("MODIFIED", 0) == 0) continue;
    if (line.rfind("LHS", 0) == 0) sampling = true;
    if (sampling) {
      sampling = line.rfind("ENDTABLE", 0) != 0;
      continue;
    }
    if (line == "          1") {  // the placeholder row: a hydrograph of 0.5-hour steps
      run += "          1         0.5       0\r\n";
      run += std::string(20, ' ') + "0         200       600       900       400       \r\n";
      run += std::string(20, ' ') + "100       0         0         0         0         \r\n";
      continue;
    }
    if (line.rfind("POOLDATA", 0) == 0 && line.size() >= 65 && line.substr(60, 5) == "950.0") {
      // The valley floor where the top material line ends (959 ft): the simulator
      // requires the ground to come down to the valley floor.
      run += line.substr(0, 60) + "959.0" + line.substr(65) + "\r\n";
      continue;
    }
    run += line + "\r\n";
  }
  WriteFile(dir / "run.AS2", run);
  const auto tarvo = orvane::testing::RunProgram(std::filesystem::path(ORVANE_BIN_DIR) / "TarvoSim",
                                                 {"run.AS2"}, dir.path());
  ASSERT_EQ(tarvo.status, 0) << tarvo.output;
  const std::string listing = ReadFile(dir / "run.OUT");
  EXPECT_EQ(listing.find("Error"), std::string::npos) << listing;
  // Material 3 of the deck (record 2) carries the detachment rate 2.5 as -2.5.
  EXPECT_NE(listing.find(" ***** Message - Detachment Rate Coefficient 2.50 give for Material  3."),
            std::string::npos);
  // The crest is the highest point of the profile, 1000.0 at stations 0 and 50.
  EXPECT_NE(listing.find("Crest elevation is set to  1000.00 from the"), std::string::npos);
  EXPECT_NE(listing.find("Peak =    900.00 cfs at   1.50 hrs."), std::string::npos);
  EXPECT_NE(listing.find("VEXA.....Computations Complete."), std::string::npos);
}

}  // namespace
}  // namespace orvane::deck
