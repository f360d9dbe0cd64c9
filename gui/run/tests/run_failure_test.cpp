// Failed runs: the error lines of the simulators' listings, the dam run that stops without a
// hydrograph (the real dam simulator) and the spillway pass that stops on its Error(105) (the
// real spillway simulator, through runctl).
#include "gui/run/run_failure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/run/dam_run.h"
#include "gui/run/integrity_check.h"
#include "testsupport/testsupport.h"

namespace orvane::run {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::RunProgram;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";
const fs::path kFixtures = fs::path(ORVANE_SOURCE_DIR) / "gui/run/tests/fixtures";
const fs::path kRunctl = fs::path(ORVANE_BIN_DIR) / "runctl";

TEST(ListingErrorLine, EachSimulatorsErrorRecord) {
  struct Case {
    const char* what;
    std::string listing;
    std::optional<std::string> line;
  } cases[] = {
      {"spillway error with its continuation line",
       " ASCOORD   3         Shale\r\n\r\n ***** Error(105) - Last surface point, Elevation  591.5"
       " did not reach\r\n                   the Valley Floor elevation  590.0.  Pass  Stopped."
       "\r\n\r\n ***** Error(7) - later\r\n",
       "***** Error(105) - Last surface point, Elevation 591.5 did not reach the Valley Floor "
       "elevation 590.0. Pass Stopped."},
      {"spillway error without a number",
       " ***** Message - ASSURFACE Reach  6: Zero Rooting Depth is defaulted to O.5 Ft.\r\n\r\n"
       " ***** Error - Density value of    -5. lb/ft^3 for Material  3 cannot be used\r\n"
       "                   with a Percent Clay; it must be greater than 0.\r\n",
       "***** Error - Density value of -5. lb/ft^3 for Material 3 cannot be used with a Percent "
       "Clay; it must be greater than 0."},
      {"dam run without a hydrograph",
       " ENDRUN\n\n\n     Error -- Only with the Drawdown option can the hydrograph be omitted.\n",
       "Error -- Only with the Drawdown option can the hydrograph be omitted."},
      {"dam run stopped for a riprap D50 above two feet",
       " ENDRUN\r\nA riprap D50 of greater than two feet is outside of the primary data \r\n"
       "base for the relations used to compute allowable discharge.\r\n",
       "A riprap D50 of greater than two feet is outside of the primary data base for the "
       "relations used to compute allowable discharge."},
      {"dam run ended early", "\r\n\r\n Execution terminated.\r\n Reason--Missing data.   \r\n",
       "Execution terminated. Reason--Missing data."},
      {"dam run ended for missing data, which it names",
       "\r\n\r\n Execution terminated.\r\n Reason--Required data is missing.        \r\n"
       " Data----HYD: a time increment above zero (columns 21-30).\r\n",
       "Execution terminated. Reason--Required data is missing. HYD: a time increment above zero "
       "(columns 21-30)."},
      {"dam run stopped on the hood inlet's data",
       " ENDRUN\r\n\r\nFatal Error - Hood Inlet data error.\r\n      Pipe outlet elevation of    "
       "700.5 is greater than inlet,    700.0.\r\n",
       "Fatal Error - Hood Inlet data error. Pipe outlet elevation of 700.5 is greater than inlet, "
       "700.0."},
      {"dam run stopped on a storage table without areas or volumes",
       " ENDRUN\r\n Fatal Error--must have either Area or Volume.\r\n",
       "Fatal Error--must have either Area or Volume."},
      {"dam run whose routing did not converge, and why",
       "  (hr)\r\n\r\n\r\n\r\n***** Fatal Convergence Error in QHead routine (called by WspVrt in "
       "Route). *****\r\n      Hydrograph times go backwards: point     5 at      1.000 hr after "
       "     2.000 hr. The times must increase.\r\n",
       "***** Fatal Convergence Error in QHead routine (called by WspVrt in Route). ***** "
       "Hydrograph times go backwards: point 5 at 1.000 hr after 2.000 hr. The times must "
       "increase."},
      {"spillway warnings only",
       " ***** Warning - Exit Slope not input downstream of crest\r\n   Peak 12.0\r\n",
       std::nullopt},
      {"a clean listing", "  Hydrograph Routing\r\n  (hr)\r\n", std::nullopt},
  };
  TempDir dir;
  for (const Case& c : cases) {
    WriteFile(dir / "R.OUT", c.listing);
    EXPECT_EQ(ListingErrorLine((dir / "R.OUT").string()), c.line) << c.what;
  }
  EXPECT_EQ(ListingErrorLine((dir / "none.OUT").string()), std::nullopt);
}

// A control file without its hydrograph (not a drawdown run): the dam simulator stops, and the
// check after the run names the run and gives the simulator's own line; the example as it is
// passes without a word.
TEST(CheckDamRun, TheSimulatorsErrorLineForTheRunThatFailed) {
  TempDir dir;
  std::string control = ReadFile(kExamples / "GravelPit" / "GravelPit.OVC");
  const auto hyd = control.find("HYD       ");
  const auto end = control.find("ENDTABLE\r\n", hyd) + 10;
  WriteFile(dir / "Pit.OVC", control);
  WriteFile(dir / "NoInflow.OVC", control.substr(0, hyd) + control.substr(end));
  deck::RecordingUi ui;
  RunContext ctx(ui);
  ctx.ProgramFolder = ORVANE_BIN_DIR;
  ctx.ProjectDirectory = dir.path().string();

  RunOrvaneSim(ctx, (dir / "Pit.OVC").string(), false);
  EXPECT_TRUE(CheckDamRun(ctx, (dir / "Pit.OVC").string()));
  EXPECT_TRUE(ui.messages.empty());

  RunOrvaneSim(ctx, (dir / "NoInflow.OVC").string(), false);
  EXPECT_FALSE(CheckDamRun(ctx, (dir / "NoInflow.OVC").string()));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "The dam run NoInflow stopped on an error, so it has no results:\n"
            "Error -- Only with the Drawdown option can the hydrograph be omitted.\n"
            "(NoInflow.OUT)");
  EXPECT_EQ(ui.messages[0].title, "Dam Run");

  // A listing cut short (here before its last tables and "End of Run"), with the simulator's
  // status 0: no results, and said.
  const std::string whole = ReadFile(dir / "Pit.OUT");
  ASSERT_NE(whole.find("End of Run"), std::string::npos);
  for (const std::size_t keep : {whole.size() / 2, whole.rfind("End of Run")}) {
    WriteFile(dir / "Pit.OUT", whole.substr(0, keep));
    ui.messages.clear();
    EXPECT_FALSE(CheckDamRun(ctx, (dir / "Pit.OVC").string()));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The dam run Pit did not finish: its listing ends before \"End of Run\", so it has "
              "no results.\n(Pit.OUT)");
  }
  // Blank lines after it are no matter.
  WriteFile(dir / "Pit.OUT", whole + "\r\n  \r\n");
  ui.messages.clear();
  EXPECT_TRUE(CheckDamRun(ctx, (dir / "Pit.OVC").string()));
  EXPECT_TRUE(ui.messages.empty());

  // A hood whose pipe has no Manning's n: the simulator's own stop on the hood's data, with the
  // value at fault.
  WriteFile(dir / "Hood.OVC",
            orvane::testing::Replaced(ReadFile(kExamples / "HeronLake" / "HeronLake.OVC"),
                                      "24                  0.012     712.0",
                                      "24                            712.0"));
  ui.messages.clear();
  RunOrvaneSim(ctx, (dir / "Hood.OVC").string(), false);
  EXPECT_FALSE(CheckDamRun(ctx, (dir / "Hood.OVC").string()));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "The dam run Hood stopped on an error, so it has no results:\n"
            "Fatal Error - Hood Inlet data error. Pipe Manning's \"n\" value of 0.000 is not "
            "appropriate.\n(Hood.OUT)");

  // No listing at all: no results either.
  ui.messages.clear();
  fs::remove(dir / "NoInflow.OUT");
  EXPECT_FALSE(CheckDamRun(ctx, (dir / "NoInflow.OVC").string()));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "The dam run NoInflow produced no listing: nothing of it is registered.");
}

// A control file that OrvaneSim cannot read when it starts (removed, or grown past what it
// reads, after Run Simulation read it): it writes no listing, and the message gives the reason
// it printed before its closing "Execution terminated.".
TEST(CheckDamRun, NoListingGivesTheSimulatorsReason) {
  struct Case {
    const char* what;
    const char* before;  // what happens to the control file ("$1") before OrvaneSim starts
    std::string printed;
  } cases[] = {
      {"removed", "rm -f \"$1\"",
       "Fatal Error--file name given does not exist. Execution terminated."},
      {"grown past 64 MB", "truncate -s 65M \"$1\"",
       "Fatal Error--file given is larger than 64 MB. Execution terminated."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir;
    fs::copy_file(kExamples / "GravelPit" / "GravelPit.OVC", dir / "Pit.OVC");
    fs::create_directories(dir / "bin");
    WriteFile(dir / "bin" / "OrvaneSim", std::string("#!/bin/sh\n") + c.before + "\nexec " +
                                             (fs::path(ORVANE_BIN_DIR) / "OrvaneSim").string() +
                                             " \"$1\"\n");
    fs::permissions(dir / "bin" / "OrvaneSim", fs::perms::owner_all);
    deck::RecordingUi ui;
    RunContext ctx(ui);
    ctx.ProgramFolder = (dir / "bin").string();
    ctx.ProjectDirectory = dir.path().string();
    EXPECT_TRUE(RunOrvaneSim(ctx, (dir / "Pit.OVC").string(), false));
    EXPECT_FALSE(CheckDamRun(ctx, (dir / "Pit.OVC").string()));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The dam run Pit produced no listing: nothing of it is registered.\nOrvaneSim "
              "printed: " +
                  c.printed);
  }
}

// A spillway whose ground ends above the valley floor: the pass stops on the simulator's
// Error(105); the analysis says so after the run, naming the run and the spillway, and the
// pass's listing stays for View Text.
TEST(ReportSpillwayFailures, APassThatStopsIsSaidAfterTheRun) {
  const TempDir dir;
  // The deck's link names the dam listing RavenCreek.OUT.
  fs::copy_file(kFixtures / "SurfaceAboveValley.OVC", dir / "RavenCreek.OVC");
  fs::copy_file(kExamples / "RavenCreek" / "SUMMARY.IDE", dir / "SUMMARY.IDE");
  WriteFile(dir / "owner", "");
  RunProgram(kRunctl, {"dam", "RavenCreek.OVC"}, dir.path());
  RunProgram(kRunctl, {"summary", "RavenCreek.OVC"}, dir.path());
  RunProgram(kRunctl, {"split", "RavenCreek.OVC"}, dir.path());
  fs::create_directories(dir / "RavenCreek");
  // The instance deck as the sampler leaves it: without the sampling group.
  std::string deck;
  bool sampling = false;
  for (const std::string& line : orvane::testing::ReadLines(dir / "RavenCreek.AS1")) {
    if (line.rfind("LHS", 0) == 0) sampling = true;
    if (!sampling) deck += line + "\r\n";
    if (sampling && line.rfind("ENDTABLE", 0) == 0) sampling = false;
  }
  WriteFile(dir / "RavenCreek" / "RavenCreek1_0.D2D", deck);
  const auto run = RunProgram(
      kRunctl, {"spillway", "RavenCreek.OVC", "RavenCreek/RavenCreek1_0.D2D", "1"}, dir.path());
  EXPECT_EQ(run.output,
            "[Spillway Analysis] A spillway analysis stopped on an error:\n\n"
            "Run RavenCreek1_0, spillway EAST:\n"
            "***** Error(105) - Last surface point, Elevation 591.5 did not reach the Valley "
            "Floor elevation 590.0. Pass Stopped.\n\n"
            "View Text in the Auxiliary Spillway Summary shows the listing of each run.\n");
  EXPECT_TRUE(fs::exists(dir / "RavenCreek" / "RavenCreek1_0.OUT"));

  // Reported once, then forgotten.
  deck::RecordingUi ui;
  RunContext ctx(ui);
  // The same pass of a spillway analysed for stability is no failure: its results come from
  // the dam run.
  ctx.SpillwayStabilityFlags[0] = true;
  EXPECT_FALSE(
      NoteSpillwayFailure(ctx, (dir / "RavenCreek" / "RavenCreek1_0.D2D").string(), "R1_0", 1));
  ctx.SpillwayStabilityFlags[0] = false;
  EXPECT_TRUE(
      NoteSpillwayFailure(ctx, (dir / "RavenCreek" / "RavenCreek1_0.D2D").string(), "R1_0", 1));
  ctx.SpillwayFailures.clear();
  ctx.SpillwayFailures.push_back({"R1_0", "EAST", "***** Error(105) - ..."});
  ctx.SpillwayFailures.push_back({"R1_1", "EAST", "***** Error(105) - ..."});
  ReportSpillwayFailures(ctx);
  ReportSpillwayFailures(ctx);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text.rfind("2 spillway analyses stopped on an error:\n", 0), 0u);
  EXPECT_TRUE(ctx.SpillwayFailures.empty());
}

// A spillway that did not flow is said once, per spillway in the order of their numbers, with
// the dam run's peak pool against its crest when the summary gives both, and the runs it holds.
TEST(NoFlowNotice, SaysWhichSpillwayDidNotFlowAndWhy) {
  using Pass = RunContext::DryPass;
  RunSummaryEntries full{}, none{}, above{};
  full[11] = "613.10";
  full[3] = "621";
  full[4] = "625.5";
  above[11] = "622.0";
  above[3] = "621";
  const std::string noAnalysis =
      "\nNo erosion analysis was made, as its inflow from the dam run has no discharge above "
      "zero (";
  struct Case {
    std::vector<Pass> passes;
    const RunSummaryEntries* damRun;
    std::string text;
  } cases[] = {
      {{}, &full, ""},
      {{{"R1", 1, "EAST"}},
       &full,
       "Auxiliary spillway 1 (EAST) did not flow during the flood: the peak pool, 613.10 ft, "
       "stayed below its crest, 621 ft." +
           noAnalysis + "run R1)."},
      {{{"R1_0", 1, ""}, {"R1_1", 1, ""}},
       &none,
       "Auxiliary spillway 1 did not flow during the flood." + noAnalysis +
           "2 runs, R1_0 and R1_1)."},
      {{{"R1_0", 1, "EAST"}, {"R1_1", 1, "EAST"}, {"R1_2", 1, "EAST"}},
       &above,
       "Auxiliary spillway 1 (EAST) did not flow during the flood: the peak pool reached 622.0 "
       "ft, its crest is at 621 ft." +
           noAnalysis + "3 runs, R1_0 to R1_2)."},
      {{{"R2", 2, "WEST"}, {"R1", 1, "EAST"}},
       &full,
       "Auxiliary spillway 1 (EAST) did not flow during the flood: the peak pool, 613.10 ft, "
       "stayed below its crest, 621 ft." +
           noAnalysis +
           "run R1).\n\nAuxiliary spillway 2 (WEST) did not flow during the flood: the peak "
           "pool, 613.10 ft, stayed below its crest, 625.5 ft." +
           noAnalysis + "run R2)."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NoFlowNotice(c.passes, *c.damRun), c.text) << c.passes.size();
}

// After the run: the spillways that did not flow in one notice of their own (no error), before
// the box of the passes that failed, both then forgotten.
TEST(ReportSpillwayFailures, ADryPassIsANoticeNotAnError) {
  for (const bool failures : {false, true}) {
    deck::RecordingUi ui;
    RunContext ctx(ui);
    ctx.DrySpillways.push_back({"R1_0", 1, "EAST"});
    if (failures) ctx.SpillwayFailures.push_back({"R2", "WEST", "***** Error(105) - ..."});
    ReportSpillwayFailures(ctx);
    ReportSpillwayFailures(ctx);
    ASSERT_EQ(ui.messages.size(), failures ? 2u : 1u);
    EXPECT_EQ(ui.messages[0].icon, deck::MsgIcon::Information);
    EXPECT_EQ(ui.messages[0].text.rfind("Auxiliary spillway 1 (EAST) did not flow", 0), 0u);
    if (failures) {
      EXPECT_EQ(ui.messages[1].icon, deck::MsgIcon::Critical);
      EXPECT_EQ(ui.messages[1].text.rfind("A spillway analysis stopped on an error:", 0), 0u);
    }
    EXPECT_TRUE(ctx.DrySpillways.empty());
    EXPECT_TRUE(ctx.SpillwayFailures.empty());
  }
}

// A checker that cannot write its report (a full disk, here a file-size limit that the real
// checker inherits) is said in the program's own words, and the check ends without a report.
TEST(ReportOutputsNotWritten, ACheckerOnAFullDisk) {
  const TempDir dir;
  fs::copy_file(kExamples / "SampleDam" / "SampleDam.OVC", dir / "SampleDam.OVC");
  deck::RecordingUi ui;
  RunContext ctx(ui);
  ctx.ProgramFolder = ORVANE_BIN_DIR;
  ctx.ProjectDirectory = dir.path().string();
  {
    const orvane::testing::ScopedFileSizeLimit full(16);
    EXPECT_FALSE(RunIntegrityCheck(ctx, (dir / "SampleDam.OVC").string()));
  }
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "The integrity checker could not write its results in " +
                                     dir.path().string() +
                                     ": the disk may be full or the folder may not be writable.");
  EXPECT_EQ(ui.messages[0].icon, deck::MsgIcon::Critical);
  EXPECT_FALSE(fs::exists(dir / "SampleDam.ERR"));

  // With room on the disk the same check writes its report without a word.
  ui.messages.clear();
  EXPECT_TRUE(RunIntegrityCheck(ctx, (dir / "SampleDam.OVC").string()));
  EXPECT_TRUE(ui.messages.empty());
}

// A child program that ends without its results is named with why, through one rule: the path
// of a program that is missing or not executable, the status or signal with the last line it
// printed; the statuses the programs end with by themselves give no reason.
TEST(AbnormalEndReason, NamesTheProgramAndWhy) {
  struct Case {
    const char* what;
    const char* script;  // the program's text; nullptr: no program at all
    bool executable;
    std::string reason;  // "PROG": the program's path
  } cases[] = {
      {"missing", nullptr, true, "could not be started: PROG was not found"},
      {"not executable", "exit 0", false,
       "could not be started: PROG is not executable (permission denied)"},
      {"status 3 after printing", "echo 'step 1'\necho ' out of memory  ' >&2\necho\nexit 3", true,
       "ended with status 3; it last printed: \"out of memory\""},
      {"status 3, silent", "exit 3", true, "ended with status 3"},
      {"killed", "echo started\nkill -KILL $$", true,
       "was ended by signal 9; it last printed: \"started\""},
      {"status 3 after the dam simulator's closing words, its reason before them",
       "echo ' Fatal Error--file given is larger than 64 MB.'\n"
       "echo ' Fatal Error--file given is larger than 64 MB.'\n"
       "echo ' Execution terminated.'\necho ' Execution terminated.'\nexit 3",
       true,
       "ended with status 3; it last printed: \"Fatal Error--file given is larger than 64 MB. "
       "Execution terminated.\""},
      {"its own failure status", "echo 'Error'\nexit 1", true, ""},
      {"its outputs not written", "exit 2", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir;
    const fs::path program = dir / "OrvaneSim";
    if (c.script != nullptr) {
      WriteFile(program, std::string("#!/bin/sh\n") + c.script + "\n");
      fs::permissions(program, c.executable ? fs::perms::owner_all
                                            : fs::perms::owner_read | fs::perms::owner_write);
    }
    const ChildEnd end = RunChild(program.string(), {"x.OVC"}, dir.path().string());
    std::string reason = c.reason;
    if (const std::size_t at = reason.find("PROG"); at != std::string::npos)
      reason.replace(at, 4, program.string());
    EXPECT_EQ(AbnormalEndReason(end), reason);
  }
}

// The dam run whose simulator is missing says which program it looked for.
TEST(ReportAbnormalEnd, TheDamSimulatorMissing) {
  const TempDir dir;
  fs::copy_file(kExamples / "GravelPit" / "GravelPit.OVC", dir / "GravelPit.OVC");
  deck::RecordingUi ui;
  RunContext ctx(ui);
  ctx.ProgramFolder = (dir / "bin").string();
  ctx.ProjectDirectory = dir.path().string();
  EXPECT_FALSE(RunOrvaneSim(ctx, (dir / "GravelPit.OVC").string(), false));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "The dam simulation of GravelPit.OVC could not be started: " +
                                     (dir / "bin" / "OrvaneSim").string() +
                                     " was not found. The run has no results.");
}

}  // namespace
}  // namespace orvane::run
