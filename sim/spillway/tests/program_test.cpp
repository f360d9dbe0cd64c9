// TarvoSim end to end: the command line, the files it makes and removes, and
// the example decks loaded up to GO,HYD.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "sim/spillway/tests/harness.h"

namespace orvane::spillway::test {
namespace {

const std::string kNotFound = "PROGRAM TERMINATED - INPUT FILE SPECIFIED NOT FOUND.\n";

std::vector<std::string> filesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(TarvoSimProgram, NoArgumentMissingOrEmptyDeckSaysSoAndCreatesNothing) {
  const TempDir dir("spillway_notfound");
  EXPECT_EQ(runTarvo(dir.path()), kNotFound);
  EXPECT_EQ(runTarvo(dir.path(), {"nosuch.AS1"}), kNotFound);
  EXPECT_EQ(runTarvo(dir.path(), {"."}), kNotFound);  // a folder is no deck
  EXPECT_TRUE(filesIn(dir.path()).empty());
  writeDeck(dir / "empty.AS1", {});
  EXPECT_EQ(runTarvo(dir.path(), {"empty.AS1"}),
            "PROGRAM TERMINATED - INPUT FILE empty.AS1 IS EMPTY.\n");
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"empty.AS1"});
}

// The numbers of a .DHY record: "5", time, flow, 0.00, 0.00.
struct DhyRecord {
  double t, q;
};

DhyRecord parseDhy(const std::string& line) {
  EXPECT_EQ(line.size(), 45u) << line;
  EXPECT_EQ(line.substr(0, 2), "5 ");
  EXPECT_EQ(line.substr(23), "       0.00       0.00");
  return {std::stod(line.substr(2, 10)), std::stod(line.substr(13, 10))};
}

TEST(TarvoSimProgram, CedarCreekLoadsToGoHydWithEchoAndMessages) {
  const TempDir dir("spillway_cedar");
  const auto deck = exampleDeck("CedarCreek.AS1");
  writeDeck(dir / "CedarCreek.AS1", deck);
  EXPECT_EQ(runTarvo(dir.path(), {"CedarCreek.AS1"}), "");
  const auto out = ReadLines(dir / "CedarCreek.OUT");
  ASSERT_GE(out.size(), 6u + deck.size());

  // Heading and the echo of every card: a blank, then the 80 columns.
  EXPECT_EQ(out[0], "1" + std::string(79, '*'));
  EXPECT_EQ(out[1].substr(0, 10), " VEXA Xeq ");
  EXPECT_EQ(out[1].substr(20), "   Spillway Integrity Analysis Program");
  EXPECT_EQ(out[2].substr(0, 18), "      Ver 01.0.0  ");
  EXPECT_EQ(out[4],
            " " + std::string(26, '*') + " 80-80 List of Input Data " + std::string(27, '*'));
  for (std::size_t i = 0; i < deck.size(); ++i) {
    std::string card = deck[i];
    card.resize(80, ' ');
    EXPECT_EQ(out[6 + i], " " + card);
  }
  // No error, and the messages this job should give, in this order.
  for (const auto& l : out) EXPECT_EQ(l.find("Error"), std::string::npos) << l;
  long at = 0;
  for (const std::vector<std::string>& block : std::vector<std::vector<std::string>>{
           {"", " ***** Message - Detachment Rate Coefficient 0.05 give for Material  3."},
           {"", " ***** Message - Actual Maintenance codes allowed for Storm Simulation."},
           {"", " ***** Message - Auxiliary Spillway Crest elevation is set to  1052.00 from the",
            "                 ASSPRFL records."},
           {"", " ***** Message - Values from ASSURFACE, Reach  5 imply a vegetal cover with",
            "                 \"n\" of 0.035."},
           // Peak 1610 cfs is ordinate 9 of a 1-hour series starting at 0: 8 hours.
           {"", " VEXA Hydrograph provided.  Peak =   1610.00 cfs at   8.00 hrs.",
            " Title = 100-yr 24-hr inflow, Cedar Creek Dam    ", ""},
           {"", "1VEXA.....Job Complete."},
           {"", "", "", "", " VEXA.....Computations Complete.", "", ""}}) {
    const std::vector<std::string> tail(out.begin() + at, out.end());
    const long found = findBlock(tail, block);
    ASSERT_GE(found, 0) << block[1];
    at += found + static_cast<long>(block.size());
  }
  EXPECT_EQ(at, static_cast<long>(out.size()));

  // The hydrograph file holds the trimmed hydrograph twice: 29 ordinates
  // through the last positive one and the zero after it, at 1-hour steps.
  const auto dhy = ReadLines(dir / "CedarCreek.DHY");
  ASSERT_EQ(dhy.size(), 60u);
  const double q[] = {0,    35,   120, 310, 620, 980, 1340, 1560, 1610, 1520,
                      1330, 1110, 900, 720, 570, 450, 355,  280,  220,  170,
                      130,  100,  75,  55,  40,  28,  18,   10,   4,    0};
  for (std::size_t k = 0; k < 60; ++k) {
    const DhyRecord r = parseDhy(dhy[k]);
    EXPECT_DOUBLE_EQ(r.t, static_cast<double>(k % 30));
    EXPECT_DOUBLE_EQ(r.q, q[k % 30]);
  }
  EXPECT_TRUE(fs::exists(dir / "CedarCreek.DIS"));
}

TEST(TarvoSimProgram, MillRunExistingSpillwayLoadsToGoHyd) {
  const TempDir dir("spillway_millrun");
  writeDeck(dir / "MillRun.AS2", exampleDeck("MillRun.AS2"));
  runTarvo(dir.path(), {"MillRun.AS2"});
  const auto out = ReadLines(dir / "MillRun.OUT");
  for (const auto& l : out) EXPECT_EQ(l.find("Error"), std::string::npos) << l;
  for (const std::vector<std::string>& block : std::vector<std::vector<std::string>>{
           {"", " ***** Message - Vegetal Retardance Index (Ci) of  4.44 used for Retardance ",
            "                 Class D (Table 3.2, TM-215)."},
           // The crest is the last point of the level top of the clay line: 894 ft.
           {"", " ***** Message - Auxiliary Spillway Crest elevation is set to   894.00 from the",
            "                 ASCOORD records."},
           {"", " VEXA Hydrograph provided.  Peak =   2150.00 cfs at   3.50 hrs."}})
    EXPECT_GE(findBlock(out, block), 0) << block[1];
  EXPECT_EQ(ReadLines(dir / "MillRun.DHY").size(), 50u);
}

TEST(TarvoSimProgram, OldGraphFilesGoBesideTheDeckAndInTheCurrentFolder) {
  const TempDir dir("spillway_oldfiles");
  fs::create_directories(dir / "decks");
  writeDeck(dir / "decks" / "dam.AS1", exampleDeck("CedarCreek.AS1"));
  for (const char* name :
       {"decks/dam.DG1", "decks/dam.DG6", "dam.DG2", "dam.DG5", "decks/dam.DWS", "decks/other.DG1"})
    writeDeck(dir / name, {"old"});
  runTarvo(dir.path(), {"decks/dam.AS1"});
  for (const char* name : {"decks/dam.DG1", "decks/dam.DG6", "dam.DG2"})
    EXPECT_FALSE(fs::exists(dir / name)) << name;
  // The run writes its own profile block into the current folder's dam.DG5.
  EXPECT_EQ(ReadFile(dir / "dam.DG5").rfind("GRAPH 5 ", 0), 0u);
  EXPECT_TRUE(fs::exists(dir / "decks/other.DG1"));
  EXPECT_EQ(ReadFile(dir / "decks/dam.DWS"), "  \r\n");
  EXPECT_FALSE(fs::exists(dir / "decks/dam.DSP"));
  EXPECT_TRUE(fs::exists(dir / "decks/dam.OUT"));
  EXPECT_FALSE(fs::exists(dir / "dam.OUT"));
}

TEST(TarvoSimProgram, WithoutGraphCardNoHydrographFileOrSummary) {
  const TempDir dir("spillway_nograph");
  auto deck = exampleDeck("CedarCreek.AS1");
  deck.erase(deck.begin() + static_cast<long>(lineOf(deck, "GRAPHICS")));
  writeDeck(dir / "run.AS1", deck);
  runTarvo(dir.path(), {"run.AS1"});
  EXPECT_TRUE(fs::exists(dir / "run.OUT"));
  EXPECT_FALSE(fs::exists(dir / "run.DHY"));
  EXPECT_FALSE(fs::exists(dir / "run.DIS"));
}

TEST(TarvoSimProgram, NamesFromTheFileNameOnlyAndLongPathsKeptWhole) {
  const TempDir dir("spillway_names");
  // A point in a folder name never starts the extension.
  fs::create_directories(dir / "a.b");
  writeDeck(dir / "a.b" / "deck", exampleDeck("CedarCreek.AS1"));
  runTarvo(dir.path(), {"a.b/deck"});
  EXPECT_TRUE(fs::exists(dir / "a.b" / "deck.OUT"));
  // A deck path longer than 256 characters is used whole.
  fs::path longDir = dir.path();
  for (int i = 0; i < 6; ++i) longDir /= std::string(50, static_cast<char>('a' + i));
  fs::create_directories(longDir);
  writeDeck(longDir / "deep.AS1", exampleDeck("CedarCreek.AS1"));
  const std::string rel = (longDir / "deep.AS1").lexically_relative(dir.path()).string();
  ASSERT_GT(rel.size(), 256u);
  EXPECT_EQ(runTarvo(dir.path(), {rel}), "");
  EXPECT_TRUE(fs::exists(longDir / "deep.OUT"));
  EXPECT_EQ(ReadLines(longDir / "deep.DHY").size(), 60u);
}

TEST(TarvoSimProgram, SecondJobStartsFromFreshState) {
  const TempDir dir("spillway_twojobs");
  auto job = exampleDeck("CedarCreek.AS1");
  job.pop_back();  // ENDRUN
  // Job 2 repeats job 1; job 3 lacks its material tables, which job 1 had.
  auto deck = job;
  deck.insert(deck.end(), job.begin(), job.end());
  auto third = job;
  removeTable(third, "ASMATERIAL");
  for (int i = 0; i < 3; ++i) removeTable(third, "ASCOORD");
  deck.insert(deck.end(), third.begin(), third.end());
  deck.push_back("ENDRUN");
  writeDeck(dir / "jobs.AS1", deck);
  runTarvo(dir.path(), {"jobs.AS1"});
  const auto out = ReadLines(dir / "jobs.OUT");
  int peaks = 0, crests = 0;
  for (const auto& l : out) {
    peaks += l.rfind(" VEXA Hydrograph provided.  Peak =   1610.00 cfs at   8.00 hrs.", 0) == 0;
    crests +=
        l.rfind(" ***** Message - Auxiliary Spillway Crest elevation is set to  1052.00", 0) == 0;
  }
  EXPECT_EQ(peaks, 2);
  EXPECT_EQ(crests, 3);
  EXPECT_EQ(
      out.back(),
      " ***** Error(125) - ASCOORD and ASMATERIAL Tables are required for an Integrity Analysis.");
  EXPECT_EQ(ReadLines(dir / "jobs.DHY").size(), 120u);
}

TEST(TarvoSimProgram, ZeroPeakJobIsAbandonedAndTheNextJobRuns) {
  const TempDir dir("spillway_zeropeak");
  auto job = exampleDeck("CedarCreek.AS1");
  job.pop_back();  // ENDRUN
  auto dry = job;
  const auto h = lineOf(dry, "HYD");
  for (std::size_t r = h + 2; dry[r] != "ENDTABLE"; ++r) dry[r] = std::string(20, ' ') + "0";
  auto deck = dry;
  deck.insert(deck.end(), job.begin(), job.end());  // no ENDRUN: the deck ends at its last card
  writeDeck(dir / "jobs.AS1", deck);
  runTarvo(dir.path(), {"jobs.AS1"});
  const auto out = ReadLines(dir / "jobs.OUT");
  const long zero = findBlock(
      out, {"", "", " ***** Error - Hydrograph does not contain values greater than",
            std::string(19, ' ') + "zero.  Cannot continue", "", "1VEXA.....Job Complete."});
  ASSERT_GE(zero, 0);
  const long peak =
      findBlock(out, {"", " VEXA Hydrograph provided.  Peak =   1610.00 cfs at   8.00 hrs."});
  EXPECT_GT(peak, zero);
  // The deck ends without ENDRUN: the last lines are those of ENDJOB.
  EXPECT_EQ(out.back(), " 1         Cedar Creek Dam auxiliary spillway      ");
  // Only the second job leaves hydrograph records, twice.
  EXPECT_EQ(ReadLines(dir / "jobs.DHY").size(), 60u);
}

}  // namespace
// Exit statuses: 0 when the run wrote its outputs, 1 when it did not (no deck, an input
// error), 2 when an output could not be written whole; a full disk (a file-size limit the
// listing outgrows) leaves no output of the run and none of the earlier one.
TEST(TarvoSimProgram, ExitStatusesAndAFullDisk) {
  const TempDir dir("spillway_status");
  const fs::path tarvo = fs::path(ORVANE_BIN_DIR) / "TarvoSim";
  writeDeck(dir / "run.AS1", exampleDeck("CedarCreek.AS1"));
  auto faulty = exampleDeck("CedarCreek.AS1");
  faulty.insert(faulty.begin() + 1, "NOSUCHWORD");
  writeDeck(dir / "bad.AS1", faulty);
  EXPECT_EQ(orvane::testing::RunProgram(tarvo, {"run.AS1"}, dir.path()).status, 0);
  EXPECT_EQ(orvane::testing::RunProgram(tarvo, {"bad.AS1"}, dir.path()).status, 1);
  EXPECT_EQ(orvane::testing::RunProgram(tarvo, {"nosuch.AS1"}, dir.path()).status, 1);

  for (const char* ext : {".OUT", ".DHY", ".DIS"})
    writeDeck(dir / (std::string("run") + ext), {"earlier"});
  orvane::testing::ProgramRun full;
  {
    const orvane::testing::ScopedFileSizeLimit limit(4096);
    full = orvane::testing::RunProgram(tarvo, {"run.AS1"}, dir.path());
  }
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.output, "PROGRAM TERMINATED - CANNOT WRITE FILE run.OUT\n");
  // No output of this run or the earlier one is left.
  for (const std::string& name : filesIn(dir.path())) {
    if (name.rfind("bad.", 0) != 0) {
      EXPECT_EQ(name, "run.AS1");
    }
  }
}

// A run that ends without its results exits with 1 and keeps only its listing, which says why:
// no hydrograph file or run summary, empty or not, is left behind.
TEST(TarvoSimProgram, RunsWithoutResultsExitOneAndLeaveNoHydrographOrSummary) {
  struct Case {
    const char* what;
    std::vector<std::string> deck;
    const char* listingSays;
  };
  auto zeros = exampleDeck("CedarCreek.AS1");
  for (std::size_t r = lineOf(zeros, "HYD") + 2; zeros[r] != "ENDTABLE"; ++r)
    zeros[r] = std::string(20, ' ') + "0";
  auto stepOnly = exampleDeck("CedarCreek.AS1");
  const auto h = lineOf(stepOnly, "HYD");
  while (stepOnly[h + 2] != "ENDTABLE") stepOnly.erase(stepOnly.begin() + long(h) + 2);
  auto noHyd = exampleDeck("CedarCreek.AS1");
  removeTable(noHyd, "HYD");
  auto afterEnd = exampleDeck("CedarCreek.AS1");
  afterEnd.push_back("NOSUCHWORD");
  auto noWidth = exampleDeck("CedarCreek.AS1");
  setCols(noWidth, "BTMWIDTH", 21, "0         -10");
  auto noGo = exampleDeck("CedarCreek.AS1");
  noGo.erase(noGo.begin() + long(lineOf(noGo, "GO,HYD")));
  auto poolAtCrest = exampleDeck("CedarCreek.AS1");
  setCols(poolAtCrest, "POOLDATA", 61, "1052.0    ");
  const std::vector<Case> cases = {
      {"no GO,HYD record", noGo, "No GO,HYD record in the deck: no job is analysed."},
      {"the header card alone", {"VEXA      02/09/20021         x"}, "No GO,HYD record"},
      {"valley floor at the crest", poolAtCrest, "Error(111)"},
      {"ordinates all 0", zeros, "zero.  Cannot continue"},
      {"only the time-step row", stepOnly, "zero.  Cannot continue"},
      {"no HYD table", noHyd, "zero.  Cannot continue"},
      {"a card after ENDRUN", afterEnd, "Control Word is invalid"},
      {"no bottom width above 0", noWidth, "No bottom width greater than zero"},
  };
  const fs::path tarvo = fs::path(ORVANE_BIN_DIR) / "TarvoSim";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir("spillway_noresults");
    writeDeck(dir / "run.AS1", c.deck);
    EXPECT_EQ(orvane::testing::RunProgram(tarvo, {"run.AS1"}, dir.path()).status, 1);
    const auto out = ReadLines(dir / "run.OUT");
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [&](const std::string& l) {
      return l.find(c.listingSays) != std::string::npos;
    }));
    EXPECT_FALSE(fs::exists(dir / "run.DHY"));
    EXPECT_FALSE(fs::exists(dir / "run.DIS"));
  }
}

// One rule names every output of a deck: its name up to the last "." of the file name, where a
// backslash is a character of the name. Two decks whose names differ before a backslash keep
// their graph files apart.
TEST(TarvoSimProgram, EveryOutputIsNamedAfterTheWholeFileName) {
  const TempDir dir("spillway_backslash");
  writeDeck(dir / "a\\x.AS1", exampleDeck("OakRidge.AS1"));
  writeDeck(dir / "b\\x.AS1", exampleDeck("CedarCreek.AS1"));
  for (const char* deck : {"a\\x.AS1", "b\\x.AS1"}) runTarvo(dir.path(), {deck});
  for (const std::string stem : {"a\\x", "b\\x"}) {
    SCOPED_TRACE(stem);
    EXPECT_TRUE(fs::is_regular_file(dir / (stem + ".OUT")));
    int graphs = 0;
    for (int k = 1; k <= 6; ++k) {
      const std::string name = stem + ".DG" + std::to_string(k);
      if (!fs::exists(dir / name)) continue;
      ++graphs;
      // A graph file's heading names its own file.
      EXPECT_NE(ReadLines(dir / name).at(0).find(name), std::string::npos) << name;
    }
    EXPECT_GE(graphs, 1);
  }
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().rfind("x.", 0), std::string::npos) << e.path();
}

// An old graph file that cannot be removed would pass for this run's: the run says so, exits
// with 2 and leaves no listing (not even an empty one) in place of the earlier one.
TEST(TarvoSimProgram, AnOldGraphFileThatCannotBeRemovedEndsTheRunWithTwo) {
  const TempDir dir("spillway_oldgraph");
  writeDeck(dir / "run.AS1", exampleDeck("CedarCreek.AS1"));
  writeDeck(dir / "run.OUT", {"earlier"});
  fs::create_directory(dir / "run.DG6");  // a folder that is not empty cannot be removed
  writeDeck(dir / "run.DG6" / "keep", {"x"});
  const auto r =
      orvane::testing::RunProgram(fs::path(ORVANE_BIN_DIR) / "TarvoSim", {"run.AS1"}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.output, "PROGRAM TERMINATED - CANNOT WRITE FILE run.DG6\n");
  EXPECT_FALSE(fs::exists(dir / "run.OUT"));
  EXPECT_TRUE(orvane::testing::TemporariesIn(dir.path()).empty());
  EXPECT_TRUE(fs::exists(dir / "run.DG6" / "keep"));
}

// A bottom width without significant flow still gets its result heading and line.
TEST(TarvoSimProgram, AWidthWithoutSignificantFlowStillGetsItsResultLines) {
  const TempDir dir("spillway_tinyflow");
  auto deck = exampleDeck("CedarCreek.AS1");
  for (std::size_t r = lineOf(deck, "HYD") + 2; deck[r] != "ENDTABLE"; ++r)
    deck[r] = std::string(20, ' ') + "0.5       0.5       0.5       0.5       0.5";
  writeDeck(dir / "run.AS1", deck);
  runTarvo(dir.path(), {"run.AS1"});
  const auto out = ReadLines(dir / "run.OUT");
  const long at =
      findBlock(out, {"", " " + std::string(23, ' ') + "  Duration    Dist. from most U/S",
                      std::string(11, ' ') + "                 Flow      Headcut to U/S edge",
                      std::string(11, ' ') + "Auxiliary         Hrs      Aux. Crest, ft "});
  ASSERT_GE(at, 0);
  // 30 ordinates of 0.5 cfs an hour apart, none above the 0.99 cfs of significant flow: the
  // flow lasts from the first to the last ordinate above 0.1, (30 - 1 + 2) x 1.0 = 31 hours,
  // and no headcut distance is given.
  EXPECT_EQ(out[static_cast<std::size_t>(at) + 4],
            std::string(11, ' ') + "Spillway ---     31.0" + std::string(8, ' ') + "    N/A");
}

// Stopped by SIGTERM once it has started writing: no cut hydrograph file or listing and no
// earlier run's files are left.
TEST(TarvoSimProgram, KilledRunLeavesNoCutOrEarlierFiles) {
  const TempDir dir("spillway_killed");
  writeDeck(dir / "run.AS1", exampleDeck("SandyFork.AS1"));
  for (const char* ext : {".OUT", ".DHY", ".DIS"})
    writeDeck(dir / (std::string("run") + ext), {"earlier"});
  const std::string program = (fs::path(ORVANE_BIN_DIR) / "TarvoSim").string();
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
    ::execl(program.c_str(), program.c_str(), "run.AS1", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Stopped as soon as it has started its listing, which it does once the earlier run's outputs
  // are removed: a stop in the middle of that removal would leave an earlier file behind.
  while (orvane::testing::TemporariesIn(dir.path()).empty()) {
    int st = 0;
    if (::waitpid(pid, &st, WNOHANG) == pid) GTEST_SKIP() << "the run ended before it was stopped";
    ::usleep(200);
  }
  ::kill(pid, SIGKILL);
  int st = 0;
  ::waitpid(pid, &st, 0);
  // A short run on a busy machine may end between the look and the signal: its outputs are
  // then whole and its own.
  if (WIFEXITED(st)) GTEST_SKIP() << "the run ended before the signal reached it";
  for (const char* ext : {".OUT", ".DHY", ".DIS"})
    EXPECT_FALSE(fs::exists(dir / (std::string("run") + ext))) << ext;
}

}  // namespace orvane::spillway::test
