#include "gui/run/spillway_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "deck/spillway_deck_builder.h"
#include "exchange/spillway_results.h"
#include "gui/core/startup.h"
#include "gui/run/deck_split.h"
#include "gui/run/run_failure.h"
#include "gui/run/spillway_post.h"
#include "testsupport/sim_runs.h"
#include "testsupport/testsupport.h"

namespace orvane::run {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::RunProgram;
using orvane::testing::SplitLines;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;
using Lines = std::vector<std::string>;

std::string CrLf(const Lines& lines) {
  std::string t;
  for (const auto& l : lines) t += l + "\r\n";
  return t;
}

// A project folder with the stand-in spillway simulator and a run list.
struct Project {
  TempDir dir;
  deck::RecordingUi ui;
  RunContext ctx{ui};
  core::AppState app;
  fs::path project;
  Project() {
    project = dir / "p";
    fs::create_directories(dir / "bin");
    fs::create_directories(project / "R");
    fs::copy_file(FAKE_TARVOSIM, dir / "bin" / "TarvoSim");
    ctx.ProgramFolder = (dir / "bin").string();
    ctx.ProjectDirectory = project.string();
    app.ProjectDirectory = project.string();
    app.SummaryFieldNameCounts[0] = 40;
    ctx.SpillwayNames = {"EAST     ", "WEST     ", "SOUTH    "};
  }
};

Lines Deck(const Lines& design) {
  Lines d = {"VEXA      02/09/20021         EAST", "HYD       9                   C",
             "                    1         0", "                    5         7", "ENDTABLE"};
  d.insert(d.end(), design.begin(), design.end());
  d.push_back("ENDRUN");
  return d;
}

TEST(RunSpillwayAnalysis, DesignAlternativesCrestMajor) {
  struct Case {
    std::string what;
    Lines design;
    std::vector<std::pair<std::string, std::string>> cards;  // per letter: width, crest card
  };
  const std::string w = "BTMWIDTH  FEET      ", c = "ASCREST   1         ";
  const Case cases[] = {
      {"3 widths and 2 crests",
       {"BTMWIDTH  FEET      10        20        30", "ASCREST   1         600       605"},
       {{w + "10", c + "600"},
        {w + "20", c + "600"},
        {w + "30", c + "600"},
        {w + "10", c + "605"},
        {w + "20", c + "605"},
        {w + "30", c + "605"}}},
      {"2 widths and 1 crest keep the crest card",
       {"BTMWIDTH  FEET      10        20", "ASCREST   1         600"},
       {{w + "10", "ASCREST   1         600"}, {w + "20", "ASCREST   1         600"}}},
      {"widths before a marker are no values, the last card is replaced",
       {"BTMWIDTH  FEET      1         2         3", "SAVMOV    31",
        "BTMWIDTH  METRES    40        50"},
       {{"BTMWIDTH  METRES    40", ""}, {"BTMWIDTH  METRES    50", ""}}},
      {"six widths use five",
       {"BTMWIDTH  FEET      1         2         3         4         5", "BTMWIDTH  FEET      6"},
       {{w + "1", ""}, {w + "2", ""}, {w + "3", ""}, {w + "4", ""}, {w + "5", ""}}},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.what);
    Project p;
    const fs::path deck = p.project / "R" / "R1_0.D2D";
    WriteFile(deck, CrLf(Deck(cs.design)));
    RunSpillwayAnalysis(p.ctx, p.app, deck.string(), 2);
    const Lines prepared = ReadLines(deck);
    EXPECT_EQ(prepared, Deck(cs.design));
    std::set<std::string> expected = {"ASFILE"};
    for (std::size_t k = 0; k < cs.cards.size(); ++k) {
      const std::string letter(1, static_cast<char>('a' + k));
      expected.insert(letter + ".d2c");
      expected.insert(letter + ".DIS");
      expected.insert(letter + ".DIS~");
      // The graph files the simulator wrote in the project folder lie beside the deck.
      for (int g = 1; g <= 6; ++g) expected.insert(letter + ".DG" + std::to_string(g));
      const Lines alt = ReadLines(p.project / "R" / "R1_0" / (letter + ".d2c"));
      ASSERT_EQ(alt.size(), prepared.size()) << letter;
      for (std::size_t i = 0; i < alt.size(); ++i) {
        if (alt[i] == prepared[i]) continue;
        const bool width = prepared[i].rfind("BTMWIDTH", 0) == 0;
        EXPECT_EQ(alt[i], width ? cs.cards[k].first : cs.cards[k].second) << letter << i;
        // Only the last card of its kind is replaced.
        for (std::size_t j = i + 1; j < prepared.size(); ++j)
          EXPECT_NE(prepared[j].substr(0, 8), prepared[i].substr(0, 8));
      }
      EXPECT_EQ(p.app.SummaryEntryNames[k], "R1_0\\" + letter);
    }
    std::set<std::string> files;
    for (const auto& e : fs::directory_iterator(p.project / "R" / "R1_0"))
      files.insert(e.path().filename().string());
    expected.erase("ASFILE");  // the program folder holds none here
    EXPECT_EQ(files, expected);
    EXPECT_FALSE(fs::exists(p.project / "a.DG1"));
    EXPECT_EQ(p.app.SummaryEntryCount, static_cast<int>(cs.cards.size()));
    // The erosion summaries: the name, the simulator's lines 1 to 4, "N/A", the rest.
    const Lines dis = ReadLines(p.project / "R" / "R1_0" / "a.DIS");
    ASSERT_EQ(dis.size(), 32u);
    EXPECT_EQ(dis[0], "WEST");
    EXPECT_EQ(dis[4], "v4");
    EXPECT_EQ(dis[5], "N/A");
    EXPECT_EQ(dis[31], "v30");
    // The registered runs are in the summary selection file and survive the reload.
    const std::string ide = ReadFile(p.project / "SUMMARY.IDE");
    EXPECT_NE(ide.find("\"R1_0\\a\""), std::string::npos);
  }
}

TEST(RunSpillwayAnalysis, AMissingSummaryStopsTheAlternatives) {
  Project p;
  fs::copy_file(FAKE_TARVOSIM, p.dir / "bin" / "ASFILE");
  const fs::path deck = p.project / "R" / "R1_0.D2D";
  WriteFile(deck, CrLf(Deck({"BTMWIDTH  FEET      10        20        30"})));
  WriteFile(p.project / "skip.txt", "b.d2c\n");
  RunSpillwayAlternatives(p.ctx, p.app, deck.string(), 1);
  // Said once the analysis ends, naming the alternative, the summary it did not write and the
  // alternative left unrun.
  ASSERT_EQ(p.ui.messages.size(), 1u);
  EXPECT_EQ(p.ui.messages[0].text,
            "A spillway analysis ended without results:\n\n"
            "Run R1_0\\b, spillway EAST:\n"
            "The spillway simulator wrote no results: its summary R/R1_0/b.DIS is missing. The "
            "alternative after it was not run.\n\n"
            "View Text in the Auxiliary Spillway Summary shows the listing of each run.");
  EXPECT_EQ(p.ui.messages[0].icon, deck::MsgIcon::Critical);
  EXPECT_EQ(ReadLines(p.project / "tarvo.log").size(), 2u);  // "c" never ran
  EXPECT_TRUE(fs::exists(p.project / "R" / "R1_0" / "ASFILE"));
  EXPECT_EQ(p.app.SummaryEntryCount, 1);
  EXPECT_EQ(p.app.SummaryEntryNames[0], "R1_0\\a");
}

// The simulator writes an alternative's graph files in the project folder under its letter: each
// deck's alternatives find theirs beside their deck, never those of another deck's alternative of
// the same letter; a graph file no run wrote stays where it is.
TEST(RunSpillwayAnalysis, AlternativesKeepTheirOwnGraphFiles) {
  Project p;
  WriteFile(p.project / "z.DG1", "mine");
  for (const char* name : {"R1_0", "R1_1"}) {
    const fs::path deck = p.project / "R" / (std::string(name) + ".D2D");
    WriteFile(deck, CrLf(Deck({"BTMWIDTH  FEET      10        20"})));
    RunSpillwayAlternatives(p.ctx, p.app, deck.string(), 1);
    // What TarvoSim wrote for "a" of R1_0 is moved before R1_1's "a" writes its own.
    for (const char* letter : {"a", "b"})
      for (int g = 1; g <= 6; ++g) {
        const std::string file = std::string(letter) + ".DG" + std::to_string(g);
        EXPECT_EQ(ReadFile(p.project / "R" / name / file), "graph " + std::to_string(g) + "\n")
            << name << " " << file;
        EXPECT_FALSE(fs::exists(p.project / file)) << file;
      }
  }
  EXPECT_EQ(ReadFile(p.project / "z.DG1"), "mine");
  EXPECT_TRUE(p.ui.messages.empty());
}

// A simulator that ends with the status of a failed run and writes nothing (not even its
// listing) fails its pass: as for a pass stopped on an error, its summary row shows no values
// and the failures are said once after the run, naming the status, not once a pass.
TEST(RunSpillwayAnalysis, ASimulatorFailingWithoutAListingIsSaidOnceAfterTheRun) {
  Project p;
  p.ctx.DeferFailureReports = true;  // as a build runs the sampled passes
  WriteFile(p.project / "fail.txt", "");
  for (const char* name : {"R1_0", "R1_1"}) {
    const fs::path deck = p.project / "R" / (std::string(name) + ".D2D");
    WriteFile(deck, CrLf(Deck({"BTMWIDTH  FEET      10"})));
    RunSpillwayAlternatives(p.ctx, p.app, deck.string(), 1);
    const std::string dis = ReadFile(p.project / "R" / (std::string(name) + ".DIS"));
    EXPECT_NE(dis.find("N/A"), std::string::npos) << name;
    EXPECT_EQ(dis.find("v1"), std::string::npos) << name;
  }
  EXPECT_TRUE(p.ui.messages.empty());
  ReportSpillwayFailures(p.ctx);
  ASSERT_EQ(p.ui.messages.size(), 1u);
  EXPECT_EQ(p.ui.messages[0].text,
            "2 spillway analyses stopped on an error:\n\n"
            "Run R1_0, spillway EAST:\n"
            "The spillway simulator ended with status 1 and wrote no listing.\n\n"
            "Run R1_1, spillway EAST:\n"
            "The spillway simulator ended with status 1 and wrote no listing.\n\n"
            "View Text in the Auxiliary Spillway Summary shows the listing of each run.");
}

// Sampled passes whose simulator cannot run, dies, ends with a status of its own or ends without
// its outputs: nothing is said while the passes run; one message after the run lists the first
// three with why (the program's path, its last printed line, the missing summary) and counts the
// rest, and each pass's row shows no values.
TEST(RunSpillwayAnalysis, EveryKindOfFailedPassIsSaidOnceAfterTheRun) {
  struct Case {
    const char* what;
    const char* script;  // TarvoSim's text; nullptr: none in the program folder
    bool executable;
    std::string error;  // for pass k ("{k}"); "{bin}": the program folder
  } cases[] = {
      {"status 3", "echo 'TarvoSim: no memory left'; exit 3", true,
       "The spillway simulator ended with status 3; it last printed: \"TarvoSim: no memory "
       "left\"."},
      {"killed", "kill -KILL $$", true, "The spillway simulator was ended by signal 9."},
      {"status 0 without outputs", "exit 0", true,
       "The spillway simulator wrote no results: its summary R/R1_{k}.DIS is missing."},
      {"missing", nullptr, true,
       "The spillway simulator could not be started: {bin}/TarvoSim was not found."},
      {"not executable", "exit 0", false,
       "The spillway simulator could not be started: {bin}/TarvoSim is not executable (permission "
       "denied)."},
  };
  const auto with = [](std::string text, const std::string& from, const std::string& to) {
    if (const std::size_t at = text.find(from); at != std::string::npos)
      text.replace(at, from.size(), to);
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Project p;
    p.ctx.DeferFailureReports = true;  // as a build runs the sampled passes
    const fs::path program = p.dir / "bin" / "TarvoSim";
    fs::remove(program);
    if (c.script != nullptr) {
      WriteFile(program, std::string("#!/bin/sh\n") + c.script + "\n");
      fs::permissions(program, c.executable ? fs::perms::owner_all
                                            : fs::perms::owner_read | fs::perms::owner_write);
    }
    for (int k = 0; k < 5; ++k) {
      const fs::path deck = p.project / "R" / ("R1_" + std::to_string(k) + ".D2D");
      WriteFile(deck, CrLf(Deck({"BTMWIDTH  FEET      10"})));
      // A summary of an earlier run is no result of this one.
      WriteFile(p.project / "R" / ("R1_" + std::to_string(k) + ".DIS"), "old\r\n");
      RunSpillwayAlternatives(p.ctx, p.app, deck.string(), 1);
      const Lines dis = ReadLines(p.project / "R" / ("R1_" + std::to_string(k) + ".DIS"));
      ASSERT_EQ(dis.size(), 35u);
      EXPECT_EQ(dis[0], "EAST");
      EXPECT_EQ(dis[1], "N/A");
    }
    EXPECT_TRUE(p.ui.messages.empty());
    ReportSpillwayFailures(p.ctx);
    // The pass number first: the program folder's random name may hold any letter.
    std::string expected = "5 spillway analyses ended without results:\n";
    for (int k = 0; k < 3; ++k)
      expected += "\nRun R1_" + std::to_string(k) + ", spillway EAST:\n" +
                  with(with(c.error, "{k}", std::to_string(k)), "{bin}", (p.dir / "bin").string()) +
                  "\n";
    expected +=
        "\n... and 2 more.\n\n"
        "View Text in the Auxiliary Spillway Summary shows the listing of each run.";
    ASSERT_EQ(p.ui.messages.size(), 1u);
    EXPECT_EQ(p.ui.messages[0].text, expected);
  }
}

TEST(RunSpillwayAnalysis, SingleRunAndGuards) {
  Project p;
  const fs::path deck = p.project / "R" / "R1_0.D2D";
  fs::create_directories(p.project / "R" / "R1_0");
  WriteFile(p.project / "R" / "R1_0" / "old.d2c", "x");
  WriteFile(deck, CrLf(Deck({"BTMWIDTH  FEET      10"})));
  RunSpillwayAlternatives(p.ctx, p.app, deck.string(), 3);
  EXPECT_FALSE(fs::exists(p.project / "R" / "R1_0"));
  EXPECT_EQ(ReadLines(p.project / "R" / "R1_0.DIS").size(), 32u);
  EXPECT_EQ(ReadLines(p.project / "R" / "R1_0.DIS")[0], "SOUTH");
  EXPECT_EQ(p.app.SummaryEntryCount, 0);  // a single run is not registered

  // A deck outside the project directory is passed over, also through a link.
  const fs::path outside = p.dir / "x.D2D";
  WriteFile(outside, CrLf(Deck({})));
  fs::create_symlink(p.dir.path(), p.project / "up");
  RunSpillwayAlternatives(p.ctx, p.app, outside.string(), 1);
  RunSpillwayAlternatives(p.ctx, p.app, (p.project / "up" / "x.D2D").string(), 1);
  RunSpillwayAlternatives(p.ctx, p.app, (p.project / ".." / "x.D2D").string(), 1);
  EXPECT_EQ(ReadLines(p.project / "tarvo.log").size(), 1u);
  EXPECT_FALSE(fs::exists(p.dir / "x.DIS"));

  // DeleteFolderTree: strictly inside the project directory, links removed, not followed.
  fs::create_directories(p.dir / "keep");
  WriteFile(p.dir / "keep" / "f", "x");
  fs::create_directories(p.project / "tree" / "sub");
  fs::create_symlink(p.dir / "keep", p.project / "tree" / "sub" / "link");
  EXPECT_FALSE(DeleteFolderTree(p.project.string(), p.project.string()));
  EXPECT_FALSE(DeleteFolderTree((p.dir / "keep").string(), p.project.string()));
  EXPECT_FALSE(DeleteFolderTree((p.project / "up" / "keep").string(), p.project.string()));
  EXPECT_TRUE(DeleteFolderTree((p.project / "tree").string(), p.project.string()));
  EXPECT_FALSE(fs::exists(p.project / "tree"));
  EXPECT_TRUE(fs::exists(p.dir / "keep" / "f"));
}

TEST(RunSpillwayAnalysis, HydrographRefreshFromTheDamListing) {
  Project p;
  // A dam listing with a routing table of three rows for spillway 1.
  WriteFile(
      p.project / "Dam1.OUT",
      "x\r\n                                  Hydrograph Routing\r\n h\r\n      (hr)\r\n"
      "      0.00       1.0       2.0       0.0                           0.0       2.0    600.00"
      "    590.00\r\n"
      "      0.50       1.0       2.0      12.5                           0.0      14.5    600.10"
      "    590.10\r\n"
      "      1.00       1.0       2.0       7.0                           0.0       9.0    600.05"
      "    590.05\r\n\r\nEnd of Run\r\n");
  const std::string now = deck::ListingTimeText((p.project / "Dam1.OUT").string()).value();
  const fs::path deckPath = p.project / "R" / "R1_0.D2D";
  auto deckWith = [&](const std::string& modified) {
    Lines d = Deck({"BTMWIDTH  FEET      10"});
    d.insert(d.end() - 1, {"ORVANE    1         C:\\projects\\Dam1.OUT", "MODIFIED  " + modified});
    return d;
  };
  // The same time: the hydrograph stays; the two cards go.
  WriteFile(deckPath, CrLf(deckWith(now)));
  RunSpillwayAnalysis(p.ctx, p.app, deckPath.string(), 1);
  EXPECT_EQ(ReadLines(deckPath), Deck({"BTMWIDTH  FEET      10"}));
  // Another time: the table is rebuilt from the routing table.
  WriteFile(deckPath, CrLf(deckWith("1/1/2020 1:00:00.0000000")));
  RunSpillwayAnalysis(p.ctx, p.app, deckPath.string(), 1);
  const Lines refreshed = ReadLines(deckPath);
  EXPECT_EQ(refreshed[1], "HYD       9                   C         Aux Hyd");
  EXPECT_EQ(refreshed[2], std::string(20, ' ') + "0.5       0");
  EXPECT_EQ(refreshed[3], std::string(20, ' ') + "       0.0      12.5       7.0");
  EXPECT_EQ(refreshed[4], "ENDTABLE");
  EXPECT_EQ(refreshed.size(), Deck({"BTMWIDTH  FEET      10"}).size());
  EXPECT_TRUE(p.ui.messages.empty());

  // No listing: the deck stays as it was, cards included, and nothing runs.
  fs::rename(p.project / "Dam1.OUT", p.project / "Dam1.kept");
  WriteFile(deckPath, CrLf(deckWith(now)));
  RunSpillwayAnalysis(p.ctx, p.app, deckPath.string(), 1);
  EXPECT_EQ(ReadLines(deckPath), deckWith(now));
  ASSERT_EQ(p.ui.messages.size(), 2u);  // the hydrograph's own message, then the analysis's
  EXPECT_EQ(p.ui.messages[1].text.rfind("Error in auxiliary spillway simulation ", 0), 0u);
  EXPECT_EQ(p.ui.messages[1].icon, deck::MsgIcon::Critical);
  const std::size_t runs = ReadLines(p.project / "tarvo.log").size();
  EXPECT_EQ(runs, 2u);

  // A folder the deck cannot be rewritten in leaves the deck as it was.
  fs::rename(p.project / "Dam1.kept", p.project / "Dam1.OUT");  // its time unchanged
  ::chmod((p.project / "R").c_str(), 0555);
  if (::access((p.project / "R").c_str(), W_OK) != 0) {
    RunSpillwayAnalysis(p.ctx, p.app, deckPath.string(), 1);
    EXPECT_EQ(ReadLines(deckPath), deckWith(now));
    EXPECT_EQ(ReadLines(p.project / "tarvo.log").size(), runs);
    EXPECT_EQ(p.ui.messages.back().text.rfind("Error in auxiliary spillway simulation ", 0), 0u);
  }
  ::chmod((p.project / "R").c_str(), 0755);
}

// A routing table of the dam listing, the same outflow for spillways 1 to 3 (no principal
// spillway, an inflow of 1, no overtopping; the total and the levels as every row holds them).
Lines DamListing(const Lines& sections,
                 const std::vector<std::pair<std::string, std::string>>& rows) {
  Lines l = {"listing"};
  l.insert(l.end(), sections.begin(), sections.end());
  l.insert(l.end(), {"                                  Hydrograph Routing", "   h1", "   h2",
                     "      (hr)     (cfs)"});
  for (const auto& [t, q] : rows)
    l.push_back(testing::RoutingRowOf({t, "1.0", "", q, q, q, "0.0", "1.0", "600.00", "590.00"}));
  l.push_back("");
  l.push_back("End of Run");
  return l;
}

Lines Section(const std::string& stress, const std::string& max) {
  const std::string heading =
      "          Erosionally Effective Stress for Stability Analysis  of Aux. Exit Channel";
  std::string stressLine = std::string(44, ' ') + stress + std::string(23, ' ') + "1.5   ";
  std::string row = std::string(82, ' ') + max + "  max.";
  return {heading, "h", "h", stressLine, "units", "   row 1", row, "   row 3", ""};
}

TEST(ExtractSpillwaySummary, SectionsDurationsAndRatingTables) {
  Project p;
  const auto rows = std::vector<std::pair<std::string, std::string>>{
      {"0.00", "0"},   {"4.00", "0"}, {"4.50", "3.5"},
      {"9.00", "1.0"}, {"9.50", "0"}, {"10.00", "0"}};
  Lines sections = Section("11.25   ", "2.50    ");
  const Lines second = Section("22.75   ", "9.75    ");
  sections.insert(sections.end(), second.begin(), second.end());
  WriteFile(p.project / "R.OUT", CrLf(DamListing(sections, rows)));
  WriteFile(p.project / "R.DIS", CrLf({"id", "618.0", "621", "N/A", "595.5"}));
  // Spillways 1 and 3 analysed for stability by profile, spillway 2 by rating without analysis.
  p.ctx.SpillwayStabilityFlags = {true, false, true};
  p.ctx.SpillwayRatingFlags = {false, true, false};
  const std::string summary = (p.project / "R" / "R3_0.DIS").string();
  ExtractSpillwaySummary(p.ctx, " SOUTH   ", (p.project / "R").string(), summary, 3);
  Lines s = ReadLines(summary);
  ASSERT_EQ(s.size(), 35u);
  EXPECT_EQ(Lines(s.begin(), s.begin() + 6),
            (Lines{"SOUTH", "22.75   ", "5.5", "595.5", "1.5   ", "9.75"}));
  EXPECT_EQ(s[6], "N/A");
  EXPECT_EQ(ReadLines(p.project / "R" / "R3_0.OUT"), Lines(second.begin(), second.end() - 1));
  // A routing row whose outflow overflowed its field: no duration that skips the row.
  auto damagedRows = rows;
  damagedRows[3].second = "*****";
  WriteFile(p.project / "R.OUT", CrLf(DamListing(sections, damagedRows)));
  EXPECT_EQ(ExtractSpillwaySummary(p.ctx, " SOUTH   ", (p.project / "R").string(), summary, 3),
            "(R.OUT Damaged at Line 27)");
  s = ReadLines(summary);
  ASSERT_EQ(s.size(), 35u);
  EXPECT_EQ(s[1], "22.75   ");
  EXPECT_EQ(s[2], "N/A");

  // A dam summary cut inside the crest of spillway 3 ("595.5" cut to "59"), or holding
  // asterisks there: the crest is "N/A", never a part of it, and the summary's line is named.
  WriteFile(p.project / "R.OUT", CrLf(DamListing(sections, rows)));
  for (const std::string& dam : {std::string("id\r\n618.0\r\n621\r\nN/A\r\n59"),
                                 std::string("id\r\n618.0\r\n621\r\nN/A\r\n******\r\n")}) {
    WriteFile(p.project / "R.DIS", dam);
    EXPECT_EQ(ExtractSpillwaySummary(p.ctx, " SOUTH   ", (p.project / "R").string(), summary, 3),
              "(R.DIS Damaged at Line 5)");
    s = ReadLines(summary);
    ASSERT_EQ(s.size(), 35u);
    EXPECT_EQ(s[3], "N/A");
    EXPECT_EQ(s[1], "22.75   ");  // the listing's values stay
  }
  WriteFile(p.project / "R.DIS", CrLf({"id", "618.0", "621", "N/A", "595.5"}));

  // A spillway that never flows; a rating-table spillway gets its name alone.
  WriteFile(p.project / "R.OUT",
            CrLf(DamListing(Section("1       ", "1       "), {{"0.00", "0"}, {"1.00", "0"}})));
  ExtractSpillwaySummary(p.ctx, "EAST", (p.project / "R").string(), summary, 1);
  EXPECT_EQ(ReadLines(summary)[2], "0");
  p.ctx.SpillwayStabilityFlags[1] = true;
  ExtractSpillwaySummary(p.ctx, "WEST", (p.project / "R").string(), summary, 2);
  s = ReadLines(summary);
  ASSERT_EQ(s.size(), 35u);
  EXPECT_EQ(s[0], "WEST");
  for (std::size_t i = 1; i < s.size(); ++i) EXPECT_EQ(s[i], "N/A");
}

// The stress section of MapleRun's spillway EAST as OrvaneSim writes it: two reaches, the second
// marked "max.". Its rows end at a blank line; a blank line that rows of the section follow, or
// a listing that ends inside the section, leaves the largest stress "N/A" (never the largest of
// the rows read) and names the listing's line in the run's error message.
TEST(RunSpillwayAnalysis, ADamagedDamListingIsToldOnceForEveryAlternative) {
  Project p;
  WriteFile(p.project / "R.OUT",
            CrLf(DamListing(Section("11.25   ", "2.50    "), {{"0.00", "0"}, {"4.00", "*****"}})));
  WriteFile(p.project / "R.DIS", CrLf({"id", "618.0", "621", "N/A", "595.5"}));
  p.ctx.SpillwayStabilityFlags = {true, false, false};
  const fs::path deck = p.project / "R" / "R1_0.D2D";
  WriteFile(deck, CrLf(Deck({"BTMWIDTH  FEET      10        20        30"})));
  RunSpillwayAnalysis(p.ctx, p.app, deck.string(), 1);
  EXPECT_EQ(p.app.SummaryEntryCount, 3);
  std::vector<std::string> told;
  for (const auto& m : p.ui.messages) told.push_back(m.text);
  EXPECT_EQ(told, std::vector<std::string>{
                      "Error in auxiliary spillway simulation (R.OUT Damaged at Line 16)"});
}

// A spillway analysed for stability takes its listing and summary from the dam run's stress
// section: the spillway simulator, which would only stop for want of the integrity analysis's
// geology, is not started on its deck, alone or with design alternatives, and nothing is said.
TEST(RunSpillwayAnalysis, AStabilitySpillwayDoesNotStartTheSimulator) {
  for (const std::string widths : {"10", "10        20"}) {
    SCOPED_TRACE(widths);
    Project p;
    WriteFile(p.project / "R.OUT",
              CrLf(DamListing(Section("11.25   ", "2.50    "), {{"0.00", "0"}, {"4.00", "3"}})));
    WriteFile(p.project / "R.DIS", CrLf({"id", "618.0", "621", "N/A", "595.5"}));
    p.ctx.SpillwayStabilityFlags = {true, false, false};
    const fs::path deck = p.project / "R" / "R1_0.D2D";
    WriteFile(deck, CrLf(Deck({"BTMWIDTH  FEET      " + widths})));
    RunSpillwayAlternatives(p.ctx, p.app, deck.string(), 1);
    EXPECT_FALSE(fs::exists(p.project / "tarvo.log"));
    const fs::path summary =
        widths == "10" ? p.project / "R" / "R1_0.DIS" : p.project / "R" / "R1_0" / "b.DIS";
    const Lines s = ReadLines(summary);
    ASSERT_EQ(s.size(), 35u);
    EXPECT_EQ(Lines(s.begin(), s.begin() + 2), (Lines{"EAST", "11.25   "}));
    EXPECT_TRUE(p.ui.messages.empty());
  }
}

TEST(ExtractSpillwaySummary, AStressSectionNotReadWholeIsNamed) {
  Project p;
  const TempDir runs;
  const std::string control = testing::RunExample(runs, "MapleRun");
  const Lines out = ReadLines(control.substr(0, control.size() - 3) + "OUT");
  std::size_t h = 0;
  while (h < out.size() && out[h].find("Erosionally Effective Stress") == std::string::npos) ++h;
  ASSERT_LT(h + 10, out.size());
  const std::size_t reach3 = h + 8, reach4 = h + 9;  // the rows, after eight lines of heading
  ASSERT_EQ(out[reach3].substr(11, 4), "   3");
  ASSERT_EQ(out[reach4].substr(out[reach4].size() - 4), "max.");
  ASSERT_TRUE(out[reach4 + 1].empty());
  WriteFile(p.project / "R.DIS", CrLf({"id", "618.0", "621.5", "N/A", "595.5"}));
  p.ctx.SpillwayStabilityFlags = {true, false, false};
  p.ctx.SpillwayRatingFlags = {false, true, false};
  const std::string summary = (p.project / "R" / "R1_0.DIS").string();
  std::string cause;
  auto extract = [&](const Lines& listing) {
    WriteFile(p.project / "R.OUT", CrLf(listing));
    cause = ExtractSpillwaySummary(p.ctx, "EAST", (p.project / "R").string(), summary, 1);
    return ReadLines(summary);
  };
  // Whole: the discharge and bottom width as they stand, the effective stress of reach 4.
  Lines s = extract(out);
  ASSERT_EQ(s.size(), 35u);
  EXPECT_EQ(s[1], "    981.");
  EXPECT_EQ(s[4], "   60.");
  // 6.4375 lb/ft^2 x (1 - 0.85) x (0.02564 / 0.0309)^2: the grain roughness of the channel's
  // 1.0 in surface material, 1.0^(1/6) / 39.
  EXPECT_EQ(s[5], "0.66497");
  EXPECT_NE(s[2], "N/A");
  EXPECT_EQ(cause, "");

  auto inserted = [&](std::size_t at, const Lines& lines) {
    Lines l = out;
    l.insert(l.begin() + static_cast<std::ptrdiff_t>(at), lines.begin(), lines.end());
    return l;
  };
  struct Case {
    const char* what;
    Lines listing;
    std::size_t line;  // the line named, from 1
  };
  const std::vector<Case> cases = {
      {"a blank line before the max. row", inserted(reach4, {""}), reach4 + 1},
      {"a blank line after it, a row after that", inserted(reach4 + 1, {"", out[reach3]}),
       reach4 + 2},
      {"the listing ending at the max. row", Lines(out.begin(), out.begin() + reach4 + 1),
       reach4 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s = extract(c.listing);
    ASSERT_EQ(s.size(), 35u);
    EXPECT_EQ(s[1], "    981.");
    EXPECT_EQ(s[5], "N/A");
    EXPECT_EQ(cause, "(R.OUT Damaged at Line " + std::to_string(c.line) + ")");
  }
}

TEST(SpillwayPost, MissingSummaryCleanUpAndPadding) {
  const TempDir dir;
  Lines thirty;
  for (int i = 1; i <= 30; ++i) thirty.push_back("v" + std::to_string(i));
  WriteFile(dir / "a.DIS", CrLf(thirty));
  WriteMissingSummary((dir / "a.DIS").string(), "NAME");
  const Lines s = ReadLines(dir / "a.DIS");
  ASSERT_EQ(s.size(), 32u);
  EXPECT_EQ(s[0], "NAME");
  EXPECT_EQ(s[5], "N/A");
  EXPECT_EQ(s[6], "v5");
  EXPECT_EQ(ReadLines(dir / "a.DIS~"), thirty);

  // A listing without the no-structure line stays; the summary gets its " N/A" entries.
  const Lines listing = {"x", "80-80 LIST OF INPUT", "card", "ENDJOB", "after"};
  WriteFile(dir / "b.OUT", CrLf(listing));
  WriteFile(dir / "b.DIS", CrLf(thirty) + "v31\r\n");
  CleanSpillwayListing((dir / "b.d2c").string());
  EXPECT_EQ(ReadLines(dir / "b.OUT"), listing);
  const Lines cleaned = ReadLines(dir / "b.DIS");
  ASSERT_EQ(cleaned.size(), 31u);
  for (std::size_t i = 0; i < cleaned.size(); ++i)
    EXPECT_EQ(cleaned[i],
              (i == 0 || i == 2 || i >= 30) ? thirty.size() > i ? thirty[i] : "v31" : " N/A")
        << i;

  // A run without structure data: its listing is cut and marked.
  const Lines marked = {"80-80 LIST OF INPUT",
                        "STRUCTURE FALSE     ZERO",
                        "ENDJOB",
                        "keep",
                        "WARNING - A STRUCTURE TABLE E",
                        "dropped",
                        "BASIC DATA",
                        "gone",
                        "SUMMARY OF AUXILIARY",
                        "kept",
                        "***********",
                        "gone too",
                        "SPILLWAY --",
                        "1TARVO....JOB",
                        "***********************",
                        "tail"};
  WriteFile(dir / "c.OUT", CrLf(marked));
  CleanSpillwayListing((dir / "c.d2c").string());
  EXPECT_EQ(
      ReadLines(dir / "c.OUT"),
      (Lines{"80-80 LIST OF INPUT", "STRUCTURE FALSE     ZERO", "ENDJOB", "keep",
             "  USER ENTERED AUXILIARY SPILLWAY OUTFLOW", "  AUXILIARY SPILLWAY ANALYSIS ONLY", " ",
             "  FALSE STRUCTURE RELATED DATA REMOVED", " ", "SUMMARY OF AUXILIARY", "kept",
             "***********", "1TARVO....JOB", "tail"}));

  WriteFile(dir / "d.DIS", "");
  PadSummaryFile((dir / "d.d2c").string());
  EXPECT_EQ(ReadFile(dir / "d.DIS"), "");
  WriteFile(dir / "e.DIS", CrLf(thirty));
  PadSummaryFile((dir / "e.d2c").string());
  const Lines padded = ReadLines(dir / "e.DIS");
  EXPECT_EQ(padded[13], "v14");
  EXPECT_EQ(padded[14], " N/A");
  EXPECT_EQ(padded[15], " N/A");
  EXPECT_EQ(padded[16], "v17");
}

// A summary cut short (a full disk, a stopped run: no line end after its last line) stays cut
// through every rewrite: the cut line keeps its text and stays last without a line end, so the
// tables still read it "not read" and name the file, rather than a value the rewrite made whole.
TEST(SpillwayPost, RewritesKeepASummaryCutShort) {
  const TempDir dir;
  const auto lines = [](int n, const std::string& cut) {
    std::string text;
    for (int i = 1; i < n; ++i) text += "v" + std::to_string(i) + "\r\n";
    return text + cut;
  };
  // The value the tables take from line n of the file.
  const auto value = [](const fs::path& path, std::size_t n) {
    exchange::Damage damage;
    return exchange::SummaryValue(*exchange::ReadSpillwaySummaryFile(path), n, damage);
  };
  struct Case {
    const char* what;
    int lines;    // the cut line's number
    int cutLine;  // where it stands after the rewrite
    void (*rewrite)(const std::string& deck);
  };
  const Case cases[] = {
      {"erosion analysis", 10, 12, nullptr},
      {"erosion analysis, cut before line 5", 3, 4, nullptr},
      {"clean-up: a line it sets to N/A", 20, 20, &CleanSpillwayListing},
      {"clean-up: the line of the warnings count", 46, 46, &CleanSpillwayListing},
      {"padding: line 15", 15, 15, &PadSummaryFile},
      {"padding: line 16", 16, 16, &PadSummaryFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path summary = dir / "s.DIS";
    const std::string before = lines(c.lines, "12.3");
    WriteFile(summary, before);
    // One warning to take off the count in line 46.
    WriteFile(dir / "s.OUT",
              "80-80 LIST OF INPUT\r\nSTRUCTURE FALSE     ZERO\r\nENDJOB\r\nWARNING - A "
              "STRUCTURE TABLE E\r\nx\r\n");
    if (c.rewrite)
      c.rewrite((dir / "s.d2c").string());
    else
      WriteMissingSummary(summary.string(), "NAME");
    const std::string after = ReadFile(summary);
    ASSERT_GE(after.size(), 4u);
    EXPECT_EQ(after.substr(after.size() - 4), "12.3");
    EXPECT_EQ(SplitLines(after).size(), static_cast<std::size_t>(c.cutLine));
    EXPECT_FALSE(value(summary, static_cast<std::size_t>(c.cutLine)).has_value());
    if (!c.rewrite) {
      EXPECT_EQ(ReadFile(dir / "s.DIS~"), before);
    }
  }

  // A listing without structure data, cut inside its last line, is cleaned and stays cut.
  WriteFile(dir / "c.OUT",
            "80-80 LIST OF INPUT\r\nSTRUCTURE FALSE     ZERO\r\nENDJOB\r\nkeep\r\nBASIC "
            "DATA\r\ngone\r\nSUMMARY OF AUXILIARY\r\nkept\r\ntail cu");
  CleanSpillwayListing((dir / "c.d2c").string());
  const std::string cleaned = ReadFile(dir / "c.OUT");
  EXPECT_NE(cleaned.find("FALSE STRUCTURE RELATED DATA REMOVED"), std::string::npos);
  EXPECT_EQ(cleaned.substr(cleaned.size() - 9), "\r\ntail cu");
}

TEST(FindOrAddRunName, CaseCommasAndFieldLimits) {
  const TempDir dir;
  core::AppState app;
  app.SummaryFieldNameCounts[0] = 40;
  RunListIndex index;
  WriteFile(dir / "s.DIS", "Dam, upper\r\nv2\r\nv3\r\n");
  EXPECT_EQ(FindOrAddRunName(app, index, 0, (dir / "s.DIS").string(), "Dam1"), 0);
  EXPECT_EQ(app.SummaryEntryValues[0][0], "Dam, upper");
  EXPECT_EQ(app.SummaryEntryValues[0][1], "v2");
  EXPECT_EQ(FindOrAddRunName(app, index, 1, (dir / "s.DIS").string(), "Dam1"), 0);
  EXPECT_EQ(app.SummaryEntryValues[0][0], "Dam, upper");
  EXPECT_EQ(app.SummaryEntryValues[0][1], "Dam, upper");
  EXPECT_EQ(app.SummaryEntryValues[0][3], "v3");
  // Another letter case is another control file and another run: an entry of its own, and the
  // first run's values stay its own.
  WriteFile(dir / "t.DIS", "DAM, upper\r\n");
  EXPECT_EQ(FindOrAddRunName(app, index, 0, (dir / "t.DIS").string(), "DAM1"), 1);
  EXPECT_EQ(app.SummaryEntryValues[1][0], "DAM, upper");
  EXPECT_EQ(app.SummaryEntryValues[0][0], "Dam, upper");
  EXPECT_EQ(app.SummaryEntryNames[0], "Dam1");
  EXPECT_EQ(app.SummaryEntryNames[1], "DAM1");
  EXPECT_EQ(FindOrAddRunName(app, index, 38, (dir / "s.DIS").string(), "dam2"), 2);
  EXPECT_EQ(app.SummaryEntryValues[2][39], "v2");
  EXPECT_EQ(app.SummaryEntryValues[2][40], "");  // below the 40 titles only
  EXPECT_EQ(FindOrAddRunName(app, index, 25, (dir / "none").string(), "x"), 3);
  EXPECT_EQ(app.SummaryEntryCount, 4);
  // A list replaced under the index is found afresh.
  app.SummaryEntryNames = {"other", "X"};
  app.SummaryEntryValues.resize(2);
  app.SummaryEntryCount = 2;
  EXPECT_EQ(FindOrAddRunName(app, index, 25, "", "X"), 1);
  EXPECT_EQ(FindOrAddRunName(app, index, 25, "", "x"), 2);
  EXPECT_EQ(FindOrAddRunName(app, index, 25, "", "Dam1"), 3);
}

const fs::path kRunctl = fs::path(ORVANE_BIN_DIR) / "runctl";

TEST(RunctlSpillway, MapleRunEndToEnd) {
  const TempDir dir;
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "MapleRun", dir.path());
  RunProgram(kRunctl, {"dam", "MapleRun.OVC"}, dir.path());
  RunProgram(kRunctl, {"summary", "MapleRun.OVC"}, dir.path());
  RunProgram(kRunctl, {"split", "MapleRun.OVC"}, dir.path());
  fs::create_directories(dir / "MapleRun");
  fs::copy_file(dir / "MapleRun.AS1", dir / "MapleRun" / "MapleRun1_0.D2D");
  auto run = RunProgram(kRunctl, {"spillway", "MapleRun.OVC", "MapleRun/MapleRun1_0.D2D", "1"},
                        dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("registered"), std::string::npos);

  // The prepared deck carries spillway 1's inflow from the routing table.
  const Lines deck = ReadLines(dir / "MapleRun" / "MapleRun1_0.D2D");
  const Lines listing = ReadLines(dir / "MapleRun.OUT");
  std::size_t k = 0;
  while (listing[k].find("Hydrograph Routing") == std::string::npos) ++k;
  while (listing[k].find("(hr)") == std::string::npos) ++k;
  Lines flows;
  double start = 0, end = 0;
  bool ended = false;
  for (++k; k + 1 < listing.size() && listing[k].find_first_not_of(' ') < 10; ++k) {
    flows.push_back(listing[k].substr(30, 10));
    const double t = std::stod(listing[k].substr(0, 10)), q = std::stod(listing[k].substr(30, 10));
    if (ended) continue;
    if (q == 0 && end == 0)
      start = t;
    else if (q == 0)
      ended = true, end = t;
    else
      end = t;
  }
  std::size_t h = 0;
  while (deck[h].rfind("HYD", 0) != 0) ++h;
  EXPECT_EQ(deck[h], "HYD       9                   C         Aux Hyd");
  Lines fields;
  for (std::size_t i = h + 2; deck[i] != "ENDTABLE"; ++i)
    for (std::size_t c = 20; c < deck[i].size(); c += 10) fields.push_back(deck[i].substr(c, 10));
  EXPECT_EQ(fields, flows);
  for (const auto& l : deck) {
    EXPECT_NE(l.rfind("ORVANE", 0), 0u);
    EXPECT_NE(l.rfind("MODIFIED", 0), 0u);
  }
  const Lines dis = ReadLines(dir / "MapleRun" / "MapleRun1_0.DIS");
  ASSERT_EQ(dis.size(), 35u);
  EXPECT_EQ(dis[0], "EAST");
  EXPECT_NE(dis[1], "N/A");
  EXPECT_DOUBLE_EQ(std::stod(dis[2]), std::round((end - start) * 1000) / 1000);
  EXPECT_EQ(dis[3], "621");
  EXPECT_NE(dis[5], "N/A");

  // Mill Run's deck with two bottom widths as spillway 2: alternatives "a" and "b".
  fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples" / "SpillwayDecks" / "MillRun.AS2",
                dir / "MapleRun" / "MapleRun2_0.D2D");
  run = RunProgram(kRunctl, {"spillway", "MapleRun.OVC", "MapleRun/MapleRun2_0.D2D", "2"},
                   dir.path());
  EXPECT_EQ(SplitLines(run.output),
            (Lines{"registered 0 MapleRun2_0\\a", "registered 1 MapleRun2_0\\b"}))
      << run.output;
  for (const char* letter : {"a", "b"}) {
    const fs::path alt = dir / "MapleRun" / "MapleRun2_0";
    const Lines mine = ReadLines(alt / (std::string(letter) + ".DIS"));
    const Lines tarvo = ReadLines(alt / (std::string(letter) + ".DIS~"));
    ASSERT_FALSE(tarvo.empty());
    EXPECT_EQ(mine.size(), tarvo.size() + 2);
    EXPECT_EQ(mine[0], "WEST");
    EXPECT_EQ(mine[5], "N/A");
  }
  EXPECT_NE(ReadFile(dir / "SUMMARY.IDE").find("\"MapleRun2_0\\b\""), std::string::npos);
}

}  // namespace
}  // namespace orvane::run
