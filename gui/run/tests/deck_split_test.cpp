#include "gui/run/deck_split.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "testsupport/testsupport.h"

namespace orvane::run {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::RunProgram;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

std::string CrLf(const std::vector<std::string>& lines) {
  std::string t;
  for (const auto& l : lines) t += l + "\r\n";
  return t;
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

const std::vector<std::string> kMainDeck = {
    "ORVANE    01/01/2009Test dam",
    "ASSURFACE 1EAST     3.0       60.0     2",
    "          0.0       621.0",
    "ENDTABLE",
    "ASSURFACE 3SOUTH    3.0       60.0     1",
    "ENDTABLE",
    "ENDRUN",
};
const std::vector<std::string> kDeck1 = {"VEXA      02/09/20021         EAST", "HYD", "ENDTABLE",
                                         "ENDRUN"};
const std::vector<std::string> kDeck3 = {"VEXA      02/09/20023         SOUTH", "BTMWIDTH  FEET",
                                         "ENDRUN"};

TEST(SplitSpillwayDecks, TheControlFileIsItsMainDeckAndTheDeckFilesInSpillwayOrder) {
  const TempDir dir;
  const fs::path control = dir / "Dam1.OVC";
  std::vector<std::string> all = kMainDeck;
  all.insert(all.end(), kDeck1.begin(), kDeck1.end());
  all.insert(all.end(), kDeck3.begin(), kDeck3.end());
  WriteFile(control, CrLf(all));
  WriteFile(dir / "Dam1.AS2", "old deck\r\n");
  deck::RecordingUi ui;
  RunContext ctx(ui);
  ctx.SpillwayRatingFlags = {true, true, true};  // left over from another project
  const auto written = SplitSpillwayDecks(ctx, control.string());

  EXPECT_EQ(ReadFile(dir / "Dam1.AS1"), CrLf(kDeck1));
  EXPECT_FALSE(fs::exists(dir / "Dam1.AS2"));
  EXPECT_EQ(ReadFile(dir / "Dam1.AS3"), CrLf(kDeck3));
  EXPECT_EQ(CrLf(kMainDeck) + ReadFile(dir / "Dam1.AS1") + ReadFile(dir / "Dam1.AS3"),
            ReadFile(control));
  EXPECT_EQ(written[0], (dir / "Dam1.AS1").string());
  EXPECT_FALSE(written[1]);
  EXPECT_EQ(ctx.SpillwayNames, (std::array<std::string, 3>{"EAST", "", "SOUTH"}));
  EXPECT_EQ(ctx.SpillwayStabilityFlags, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(ctx.SpillwayRatingFlags, (std::array<bool, 3>{false, false, false}));
}

// A control file copied under a new name still names, on its decks' "ORVANE" cards, the listing
// of the file it was saved as: the split decks name this file's own listing, so that the
// spillway runs take their hydrograph from this dam run and never from another run's listing
// left in the folder. A card naming this file's listing (any letter case) stays as it was.
TEST(SplitSpillwayDecks, DecksNameTheListingOfTheControlFileTheyAreSplitFrom) {
  const TempDir dir;
  const std::string own = (dir / "Copy.OUT").string();
  for (const auto& [card, expected] :
       {std::pair{"ORVANE    1         /elsewhere/Original.OUT", "ORVANE    1         " + own},
        std::pair{"ORVANE    1         /elsewhere/copy.out",
                  std::string("ORVANE    1         /elsewhere/copy.out")}}) {
    SCOPED_TRACE(card);
    std::vector<std::string> all = kMainDeck;
    all.insert(all.end(), {"VEXA      02/09/20021         EAST", "HYD", "ENDTABLE", card,
                           "MODIFIED  12/14/2026 9:00:00 AM", "ENDRUN"});
    WriteFile(dir / "Copy.OVC", CrLf(all));
    deck::RecordingUi ui;
    RunContext ctx(ui);
    SplitSpillwayDecks(ctx, (dir / "Copy.OVC").string());
    const auto deck = ReadLines(dir / "Copy.AS1");
    ASSERT_EQ(deck.size(), 6u);
    EXPECT_EQ(deck[3], expected);
    EXPECT_EQ(deck[4], "MODIFIED  12/14/2026 9:00:00 AM");
  }
}

TEST(SplitSpillwayDecks, DecksGoToTheSpillwayTheyNameOrElseByPosition) {
  const TempDir dir;
  const fs::path control = dir / "Dam1.OVC";
  // Spillway 1 has no analysis: the decks of spillways 2 and 3 go to .AS2 and .AS3; a deck
  // that names no spillway takes its position; blank lines after the last "ENDRUN" write no file.
  const std::vector<std::string> deck2 = {"VEXA      02/09/20022         W", "ENDRUN"};
  const std::vector<std::string> deck3 = {"TARVO", "ORVANE    3         Dam1.OUT", "ENDRUN"};
  WriteFile(control, CrLf({"OPTION", "ENDRUN"}) + CrLf(deck2) + CrLf(deck3) + "\r\n  \r\n");
  WriteFile(dir / "Dam1.AS1", "old");
  deck::RecordingUi ui;
  RunContext ctx(ui);
  SplitSpillwayDecks(ctx, control.string());
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"Dam1.OVC", "Dam1.AS2", "Dam1.AS3"}));
  EXPECT_EQ(ReadFile(dir / "Dam1.AS2"), CrLf(deck2));
  EXPECT_EQ(ReadFile(dir / "Dam1.AS3"), CrLf(deck3));

  // A stray ENDRUN card is no deck: the decks after it keep their positions.
  WriteFile(control, CrLf({"OPTION", "ENDRUN", "ENDRUN"}) + CrLf({"TARVO", "ENDRUN"}));
  SplitSpillwayDecks(ctx, control.string());
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"Dam1.OVC", "Dam1.AS1"}));
  EXPECT_EQ(ReadFile(dir / "Dam1.AS1"), CrLf({"TARVO", "ENDRUN"}));
  EXPECT_TRUE(HoldsSpillwayDecks(control.string()));
  WriteFile(control, CrLf({"OPTION", "ENDRUN", "ENDRUN", ""}));
  EXPECT_FALSE(HoldsSpillwayDecks(control.string()));

  // A main deck that ends the file leaves no deck files and deletes the old ones.
  WriteFile(control, CrLf(kMainDeck));
  SplitSpillwayDecks(ctx, control.string());
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"Dam1.OVC"});
  // A control file that cannot be read does the same.
  WriteFile(dir / "Dam1.AS1", "old");
  SplitSpillwayDecks(ctx, (dir / "Dam2.OVC").string());
  SplitSpillwayDecks(ctx, "");
  EXPECT_TRUE(fs::exists(dir / "Dam1.AS1"));
}

// Only the first deck after the main deck's ENDRUN card can be the rest of a main deck an early
// ENDRUN cut off (the checker reports it there), and never when it holds a VEXA card: a stray
// main-deck word elsewhere is the spillway checker's to report, and its deck keeps its place.
TEST(SplitSpillwayDecks, OnlyTheFirstDeckWithoutVexaCanBeTheRestOfTheMainDeck) {
  const std::vector<std::string> main = {"OPTION", "ENDRUN"};
  const std::vector<std::string> vexa1 = {"VEXA      02/09/20021         E", "COMMENT   as built",
                                          "ENDRUN"};
  const std::vector<std::string> vexa2 = {"VEXA      02/09/20022         W", "COMMENT   as built",
                                          "ENDRUN"};
  const std::vector<std::string> blank1 = {"VEXA      02/09/2002          A", "ENDRUN"};
  const std::vector<std::string> blank2 = {"VEXA      02/09/2002          B", "OUTPUT    ALL",
                                           "ENDRUN"};
  const std::vector<std::string> blank3 = {"VEXA      02/09/2002          C", "ENDRUN"};
  const std::vector<std::string> tarvo = {"TARVO", "OUTPUT    ALL", "ENDRUN"};
  const std::vector<std::string> rest = {"UPSTREAM  1", "OUTPUT    ALL", "ENDRUN"};
  using Decks = std::vector<std::vector<std::string>>;
  struct Case {
    const char* what;
    Decks decks;
    Decks files;  // spillways 1-3; empty: no file
    bool holds;
  };
  const Case cases[] = {
      {"stray word in the first deck, with its VEXA card",
       {vexa1, kDeck3},
       {vexa1, {}, kDeck3},
       true},
      {"stray word in deck 2", {kDeck1, vexa2}, {kDeck1, vexa2, {}}, true},
      {"decks without a spillway number", {blank1, blank2, blank3}, {blank1, blank2, blank3}, true},
      {"a deck without VEXA in place 2", {blank1, tarvo}, {blank1, tarvo, {}}, true},
      {"the rest of the main deck, then a deck", {rest, tarvo}, {tarvo, {}, {}}, true},
      {"the rest of the main deck alone", {rest}, {{}, {}, {}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir;
    const fs::path control = dir / "Dam1.OVC";
    std::string text = CrLf(main);
    for (const auto& d : c.decks) text += CrLf(d);
    WriteFile(control, text);
    for (const char* n : {"Dam1.AS1", "Dam1.AS2", "Dam1.AS3"}) WriteFile(dir / n, "user deck\r\n");
    EXPECT_EQ(HoldsSpillwayDecks(control.string()), c.holds);
    // A file whose decks are its main deck's rest leaves the deck files beside it alone.
    if (!c.holds) continue;
    deck::RecordingUi ui;
    RunContext ctx(ui);
    SplitSpillwayDecks(ctx, control.string());
    for (int i = 0; i < 3; ++i) {
      const fs::path file = dir / ("Dam1.AS" + std::to_string(i + 1));
      if (c.files[static_cast<std::size_t>(i)].empty()) {
        EXPECT_FALSE(fs::exists(file)) << i + 1;
      } else {
        EXPECT_EQ(ReadFile(file), CrLf(c.files[static_cast<std::size_t>(i)])) << i + 1;
      }
    }
  }
}

TEST(SplitSpillwayDecks, SpillwayCardsOfTheMainDeck) {
  struct Case {
    std::string card;
    int spillway;  // 0: nothing noted
    std::string name;
    bool stability, rating;
  };
  const std::string pad29 = "                             ";  // columns 11 to 39 for "x"
  const Case cases[] = {
      // 39 characters: too short for the analysis column, no name either.
      {"ASSURFACE 1NAME     " + std::string(19, ' '), 0, "", false, false},
      // 40 characters with "2" in column 40: named, stability by profile.
      {"ASSURFACE 1NAME     " + std::string(19, ' ') + "2", 1, "NAME", true, false},
      {"ASSURFACE 2NAME     " + std::string(19, ' ') + "1", 2, "NAME", false, false},
      {"ASSURFACE 4NAME     " + std::string(19, ' ') + "2", 0, "", false, false},
      {"ASSURFACE  NAME     " + std::string(19, ' ') + "2", 0, "", false, false},
      {"ASRATING  3ROCK     2", 3, "ROCK", true, true},
      {"ASRATING  3ROCK     0", 3, "ROCK", false, false},
      {"ASRATING  3ROCK", 0, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    deck::RecordingUi ui;
    RunContext ctx(ui);
    ReadSpillwayFlags(ctx, c.card + "\r\nENDRUN\r\n" + c.card + "\r\n");
    for (int i = 0; i < 3; ++i) {
      const bool here = c.spillway == i + 1;
      EXPECT_EQ(ctx.SpillwayNames[i], here ? c.name : "");
      EXPECT_EQ(ctx.SpillwayStabilityFlags[i], here && c.stability);
      EXPECT_EQ(ctx.SpillwayRatingFlags[i], here && c.rating);
    }
  }
}

TEST(ExtensionOf, TextAfterTheFirstPoint) {
  EXPECT_EQ(ExtensionOf("R1.OUT.bak"), "OUT.bak");
  EXPECT_EQ(ExtensionOf("R1"), "");
  EXPECT_EQ(ExtensionOf("R1."), "");
  EXPECT_EQ(ExtensionOf(".hidden"), "hidden");
}

const fs::path kRunctl = fs::path(ORVANE_BIN_DIR) / "runctl";

TEST(DeleteRunOutputs, KeepsTheDecksAndEmptiesTheRunFolder) {
  const TempDir dir;
  for (const char* f :
       {"Dam1.OUT", "Dam1.BRE", "Dam1.ERR", "Dam1.D2D", "Dam1.OVC", "Dam1.AS1", "Dam1.d2c",
        "Dam1.as.bak", "Dam1.OUT.bak", "Dam1.v2.OVC", "Dam10.OUT", "Dam1"})
    WriteFile(dir / (std::string(f) == "Dam1" ? "Dam1x" : f), "x");
  fs::create_directories(dir / "Dam1" / "sub");
  WriteFile(dir / "Dam1" / "x", "x");
  WriteFile(dir / "Dam1" / "sub" / "y", "y");
  const auto run = RunProgram(kRunctl, {"clean", "Dam1"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(Names(dir.path()),
            (std::set<std::string>{"Dam1.OVC", "Dam1.AS1", "Dam1.d2c", "Dam1.as.bak",
                                   "Dam1.OUT.bak", "Dam1.v2.OVC", "Dam10.OUT", "Dam1x", "Dam1"}));
  EXPECT_EQ(Names(dir / "Dam1"), std::set<std::string>{"sub"});
  EXPECT_TRUE(fs::exists(dir / "Dam1" / "sub" / "y"));
}

// What the programs write under a run's name goes, in any letter case, with the temporaries a
// writer ended on the way left; every other file of that name (the decks, the user's own saved
// graphs, exports, notes and copies) stays.
TEST(DeleteRunOutputs, OnlyWhatTheProgramsWriteForTheRunGoes) {
  const TempDir dir;
  const std::string longRun(248, 'L');
  const std::vector<std::string> removed = {
      "R.OUT", "R.HCT", "R.BRE", "R.D2D", "R.DIS", "R.DHY", "R.DG1", "R.DG2", "R.DG3", "R.DG4",
      "R.DG5", "R.DG6", "R.DIS~", "R.DWS", "R.DSP", "R.ERR", "R.ERR0", "R.ER1", "R.ERR1", "R.ERR2",
      "R.ERR3", "R.out", "R.Bre", "R.d2d", "R.dg4", "R.err2",
      // The convergence passes of the dam run.
      "R.81.D2D", "R.81.OUT", "R.81.HCT", "R.81.BRE", "R.161.DIS",
      // The graph files of the sampled instances of the run's spillway decks.
      "R1_0.DG1", "R3_12.dg6", "R2_7.DG4",
      // Temporaries of the writers, also of a name too long to take the suffix whole.
      "R.OUT.~aZ09xY", "R.81.BRE.~AAAAAA", "R.DIS~.~abcdef", "R1_0.DG4.~abc123",
      std::string(243, 'L') + ".OUT.~Qw3rty"};
  const std::vector<std::string> kept = {
      "R.OVC", "R.AS1", "R.as2", "R.d2c", "R.bmp", "R.txt", "R.notes", "R.before", "R.OUT.txt",
      "R.OUT.bak", "R.DIS.csv", "R.81.OVC", "R.x.OUT", "R.DG7", "R.ERR4", "R.OUT.~short",
      "R.OUT.~ab-def", "R.bmp.~abcdef", "Rx.OUT", "R4.LSP", "R1.OUT", "R.LSP", "R1_2.OUT",
      "R4_0.DG1", "R1_.DG1", "R1_x.DG1", "R1.DG1", longRun + ".OVC",
      // The sampler's files of the spillway decks: their instances keep them.
      "R1.lhi", "R2.LSP", "R3.MSP", "R1.LMO"};
  for (const std::string& f : removed) WriteFile(dir / f, "x");
  for (const std::string& f : kept) WriteFile(dir / f, "x");
  for (const char* folder : {"R/R1_0", "R/R3_12", "R/R4_0", "R/R1_x", "R/sub", "outside"})
    fs::create_directories(dir / folder);
  for (const char* f : {"R/R1_0.D2D", "R/R1_0.OUT", "R/notes.txt", "R/R1_0/a.d2c", "R/R1_0/a.DIS",
                        "R/R3_12/b.OUT", "R/R4_0/x", "R/R1_x/x", "R/sub/x", "outside/keep"})
    WriteFile(dir / f, "x");
  // A link inside an alternatives' folder goes itself; what it points at stays.
  fs::create_symlink(dir / "outside", dir / "R" / "R1_0" / "link");
  deck::RecordingUi ui;
  RunContext ctx(ui);
  ctx.ProjectDirectory = dir.path().string();
  DeleteRunOutputs(ctx, "R");
  DeleteRunOutputs(ctx, longRun);
  for (const std::string& f : removed) EXPECT_FALSE(fs::exists(dir / f)) << f;
  for (const std::string& f : kept) EXPECT_TRUE(fs::exists(dir / f)) << f;
  // The run's own folder is emptied of its files, and of the folders of its design alternatives
  // (R n "_" k); any other folder stays.
  EXPECT_EQ(Names(dir / "R"), (std::set<std::string>{"R4_0", "R1_x", "sub"}));
  EXPECT_TRUE(fs::exists(dir / "R" / "sub" / "x"));
  EXPECT_TRUE(fs::exists(dir / "outside" / "keep"));
}

TEST(DeleteRunOutputs, InstancesAndAlternativesLieInTheRunFolder) {
  const TempDir dir;
  fs::create_directories(dir / "Dam1" / "Dam1_3");
  for (const char* f :
       {"Dam1/Dam1_3.OUT", "Dam1/Dam1_3.D2D", "Dam1/Dam1_3.DIS", "Dam1/Dam1_3/a.OUT",
        "Dam1/Dam1_3/a.d2c", "Dam1/Dam1_3/b.OUT", "Dam1/Dam1_3/ASFILE"})
    WriteFile(dir / f, "x");
  deck::RecordingUi ui;
  RunContext ctx(ui);
  ctx.ProjectDirectory = dir.path().string();
  DeleteRunOutputs(ctx, "Dam1_3\\a");
  EXPECT_EQ(Names(dir / "Dam1" / "Dam1_3"), (std::set<std::string>{"a.d2c", "b.OUT", "ASFILE"}));
  DeleteRunOutputs(ctx, "Dam1_3");
  EXPECT_EQ(Names(dir / "Dam1"), (std::set<std::string>{"Dam1_3"}));
  EXPECT_TRUE(fs::is_empty(dir / "Dam1" / "Dam1_3"));
}

TEST(DeleteRunOutputs, NamesThatLeaveTheProjectDeleteNothing) {
  const TempDir dir;
  fs::create_directories(dir / "proj" / "a");
  fs::create_directories(dir / "outside");
  for (const char* f :
       {"x.OUT", "outside/x.OUT", "outside/y", "proj/a/b.OUT", "proj/a/b/c", "proj/ a.OUT"}) {
    fs::create_directories((dir / f).parent_path());
    WriteFile(dir / f, "x");
  }
  // Links inside the project to files and folders outside it.
  fs::create_symlink(dir / "outside" / "x.OUT", dir / "proj" / "L.OUT");
  fs::create_symlink(dir / "outside", dir / "proj" / "L");
  fs::create_symlink(dir / "outside", dir / "proj" / "M");
  const std::set<std::string> before = {"x.OUT", "y"};
  deck::RecordingUi ui;
  RunContext ctx(ui);
  ctx.ProjectDirectory = (dir / "proj").string();
  for (const std::string& name :
       std::vector<std::string>{"", "   ", "../x", "..", "a/b", "a\\b\\c", (dir / "x").string(),
                                "\\x", "M_1", "M\\x", ".", "a\\..", "C:x", "a\"b", "a\tb"}) {
    SCOPED_TRACE(name);
    DeleteRunOutputs(ctx, name);
    const auto run =
        RunProgram(kRunctl, {"clean", "--project", ctx.ProjectDirectory, name}, dir.path());
    // A refused name is a command that could not do its work.
    EXPECT_EQ(run.status, IsSafeRunName(name) ? 0 : 1) << run.output;
    EXPECT_TRUE(fs::exists(dir / "x.OUT"));
    EXPECT_EQ(Names(dir / "outside"), before);
    EXPECT_TRUE(fs::exists(dir / "proj" / "a" / "b.OUT"));
    EXPECT_TRUE(fs::exists(dir / "proj" / " a.OUT"));
  }
  // A link named like a run's output is removed itself; what it points at stays.
  DeleteRunOutputs(ctx, "L");
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "proj" / "L.OUT")));
  EXPECT_TRUE(fs::is_symlink(dir / "proj" / "L"));
  EXPECT_EQ(Names(dir / "outside"), before);
}

TEST(Runctl, SplitOfMapleRun) {
  const TempDir dir;
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "MapleRun", dir.path());
  const auto run = RunProgram(kRunctl, {"split", "MapleRun.OVC"}, dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output,
            "spillway 1 name=EAST stability=1 rating=0 deck=MapleRun.AS1\n"
            "spillway 2 name=WEST stability=0 rating=0 deck=-\n"
            "spillway 3 name= stability=0 rating=0 deck=-\n");
  std::set<std::string> decks;
  for (const std::string& n : Names(dir.path()))
    if (n.rfind("MapleRun.AS", 0) == 0) decks.insert(n);
  EXPECT_EQ(decks, std::set<std::string>{"MapleRun.AS1"});
  const auto deck = ReadLines(dir / "MapleRun.AS1");
  ASSERT_FALSE(deck.empty());
  EXPECT_EQ(deck.front().substr(0, 4), "VEXA");
  EXPECT_EQ(deck.back(), "ENDRUN");

  EXPECT_EQ(RunProgram(kRunctl, {"split"}, dir.path()).status, 2);
  EXPECT_EQ(RunProgram(kRunctl, {"nonsense", "x"}, dir.path()).status, 2);
  // A control file that cannot be read: nothing split, status 1.
  const auto gone = RunProgram(kRunctl, {"split", "Gone.OVC"}, dir.path());
  EXPECT_EQ(gone.status, 1);
  EXPECT_NE(gone.output.find("runctl: cannot read Gone.OVC"), std::string::npos) << gone.output;
  // A run name that may not form a path: nothing deleted, status 1.
  EXPECT_EQ(RunProgram(kRunctl, {"clean", "../MapleRun"}, dir.path()).status, 1);
  EXPECT_TRUE(fs::exists(dir / "MapleRun.AS1"));
}

}  // namespace
}  // namespace orvane::run
