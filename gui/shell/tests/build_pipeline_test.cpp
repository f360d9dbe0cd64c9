// The build pipeline on stand-in simulators (and our own sampler) in a temporary program
// folder, and the Run menu commands around it.
#include "gui/shell/builder/build_pipeline.h"
#include "gui/core/file_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "deck/control_parser.h"
#include "gui/core/file_rules.h"
#include "gui/core/summary_file.h"
#include "gui/run/dam_run.h"
#include "gui/shell/builder/run_commands.h"
#include "gui/shell/tests/build_fixtures.h"
#include "testsupport/testsupport.h"

namespace orvane::build {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;
using Lines = std::vector<std::string>;

std::string ControlText(const std::string& stem, const std::vector<int>& instances) {
  return buildtest::TwoSpillwayControlText(stem, instances);
}

// Every file under the folder with its bytes (links by their target), for before-and-after
// comparisons.
std::map<std::string, std::string> TreeListing(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string rel = fs::relative(it->path(), root).string();
    if (it->is_symlink())
      files[rel] = "-> " + fs::read_symlink(it->path()).string();
    else if (it->is_regular_file())
      files[rel] = ReadFile(it->path());
    else
      files[rel] = "<dir>";
  }
  return files;
}

Lines ProgressEvents(const deck::RecordingUi& ui) {
  Lines out;
  for (const std::string& e : ui.events)
    if (e.rfind("progress", 0) == 0) out.push_back(e);
  return out;
}

struct RecordingWindows : BuildWindows {
  int pending = 0, homeToBack = 0, reloaded = 0;
  std::vector<int> registered;
  std::function<void()> onPending;
  void PendingEvents() override {
    ++pending;
    if (onPending) onPending();
  }
  void HomeToBack() override { ++homeToBack; }
  void RunRegistered(int index) override { registered.push_back(index); }
  void RunListReloaded() override { ++reloaded; }
};

// A project folder "proj" with the stand-in programs in "bin", a sibling folder and a file
// beside the project.
struct Fixture {
  TempDir dir{"orvane_build"};
  deck::RecordingUi ui;
  core::AppState app;
  RecordingWindows windows;
  BuildSetup setup;
  fs::path project;
  Fixture() {
    project = dir / "proj";
    fs::create_directories(project);
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "sib");
    fs::copy_file(FAKE_ORVANESIM, dir / "bin" / "OrvaneSim");
    fs::copy_file(FAKE_TARVOSIM, dir / "bin" / "TarvoSim");
    fs::copy_file(QUINTRALHS, dir / "bin" / "QuintraLHS");
    WriteFile(dir / "beside.txt", "beside");
    WriteFile(dir / "sib" / "Dam11_0.D2D", "sibling deck");
    app.ui = &ui;
    app.ProjectDirectory = project.string();
    app.SummaryFieldNameCounts[0] = 40;
    app.SummaryFieldNameCounts[1] = 35;
    EXPECT_TRUE(core::SaveSummaryOrder(app, core::SummarySelectionPath(app)));
    setup.programFolder = (dir / "bin").string();
    setup.windows = &windows;
  }
  void Control(const std::string& file, const std::vector<int>& instances) {
    WriteFile(project / file, ControlText(file.substr(0, file.find('.')), instances));
    app.project.CurrentControlFile = (project / file).string();
  }
  bool Build(bool progress = true) { return BuildMyFiles(app, setup, progress); }
  int SummaryMentions(const std::string& name) const {
    const Lines l = ReadLines(project / "SUMMARY.IDE");
    return static_cast<int>(std::count(l.begin(), l.end(), "\"" + name + "\""));
  }
};

Lines Names(const fs::path& folder, const std::string& ext = "") {
  Lines n;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (ext.empty() || e.path().extension() == ext) n.push_back(name);
  }
  std::sort(n.begin(), n.end());
  return n;
}

// The real dam simulator on a control file without its inflow hydrograph (not a drawdown run):
// the run stops, the build says so with the simulator's own line and registers nothing.
TEST(BuildMyFiles, ADamRunWithoutResultsRegistersNothing) {
  Fixture f;
  fs::copy_file(fs::path(ORVANE_BIN_DIR) / "OrvaneSim", f.dir / "bin" / "OrvaneSim",
                fs::copy_options::overwrite_existing);
  std::string control = ReadFile(fs::path(EXAMPLES_DIR) / "GravelPit" / "GravelPit.OVC");
  const auto hyd = control.find("HYD       ");
  control.erase(hyd, control.find("ENDTABLE\r\n", hyd) + 10 - hyd);
  WriteFile(f.project / "Pit.OVC", control);
  f.app.project.CurrentControlFile = (f.project / "Pit.OVC").string();
  EXPECT_FALSE(f.Build());
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].text,
            "The dam run Pit stopped on an error, so it has no results:\n"
            "Error -- Only with the Drawdown option can the hydrograph be omitted.\n"
            "(Pit.OUT)");
  EXPECT_EQ(f.app.SummaryEntryCount, 0);
  EXPECT_EQ(f.SummaryMentions("Pit"), 0);
  EXPECT_FALSE(fs::exists(f.project / "Pit.DIS"));
  EXPECT_TRUE(f.windows.registered.empty());
}

// A dam run whose breach erosion details come out cut short (a full disk, a stopped run).
struct CutBreachDetails : BuildSteps {
  void DamRun(run::RunContext& ctx, const std::string& control, bool progress) override {
    BuildSteps::DamRun(ctx, control, progress);
    const fs::path bre = fs::path(control).replace_extension(".BRE");
    const std::string text = ReadFile(bre);
    WriteFile(bre, text.substr(0, text.size() / 10));
  }
};

// The real dam simulator on the sample dam, which breaches, its breach erosion details then cut
// short: the run summary leaves the largest unit discharge "N/A" and the build says why, rather
// than a summary that passes for a run without a breach.
TEST(BuildMyFiles, BreachDetailsCutShortAreSaid) {
  Fixture f;
  fs::copy_file(fs::path(ORVANE_BIN_DIR) / "OrvaneSim", f.dir / "bin" / "OrvaneSim",
                fs::copy_options::overwrite_existing);
  fs::copy_file(fs::path(EXAMPLES_DIR) / "SampleDam" / "SampleDam.OVC",
                f.project / "SampleDam.OVC");
  f.app.project.CurrentControlFile = (f.project / "SampleDam.OVC").string();
  CutBreachDetails cut;
  f.setup.steps = &cut;
  f.Build();
  const auto said = std::find_if(f.ui.messages.begin(), f.ui.messages.end(), [](const auto& m) {
    return m.text.find(
               "The breach erosion details were not read whole (SampleDam.BRE Damaged "
               "at Line ") == 0;
  });
  ASSERT_NE(said, f.ui.messages.end());
  EXPECT_NE(said->text.find("the run summary leaves the largest unit discharge N/A."),
            std::string::npos);
  EXPECT_EQ(ReadLines(f.project / "SampleDam.DIS")[19], "N/A");
}

// The dam simulator could not replace an earlier listing, which stays on disk, and ends with the
// status of an unwritten output: the build ends on that failure, never reading the listing left
// there as this run's.
TEST(BuildMyFiles, AListingTheSimulatorCouldNotReplaceRegistersNothing) {
  Fixture f;
  std::string text = ControlText("Dam1", {});
  text.insert(text.find("\r\n") + 2, "*FAKE stale\r\n");
  WriteFile(f.project / "Dam1.OVC", text);
  f.app.project.CurrentControlFile = (f.project / "Dam1.OVC").string();
  EXPECT_FALSE(f.Build());
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_NE(f.ui.messages[0].text.find("could not write its results"), std::string::npos)
      << f.ui.messages[0].text;
  EXPECT_EQ(f.app.SummaryEntryCount, 0);
  EXPECT_EQ(f.SummaryMentions("Dam1"), 0);
  EXPECT_FALSE(fs::exists(f.project / "Dam1.DIS"));
  EXPECT_TRUE(f.windows.registered.empty());
}

// The run summary cannot be written (here a folder stands where it goes): the build ends on
// that failure and registers nothing, rather than a run whose column in the summary table is
// empty; an earlier run of the same name leaves the list with its outputs.
TEST(BuildMyFiles, ARunSummaryThatCannotBeWrittenRegistersNothing) {
  Fixture f;
  WriteFile(f.project / "Dam1.OVC", ControlText("Dam1", {}));
  f.app.project.CurrentControlFile = (f.project / "Dam1.OVC").string();
  ASSERT_TRUE(f.Build());
  ASSERT_EQ(f.SummaryMentions("Dam1"), 1);
  fs::remove(f.project / "Dam1.DIS");
  fs::create_directories(f.project / "Dam1.DIS" / "inside");
  f.ui.messages.clear();
  f.windows.registered.clear();
  EXPECT_FALSE(f.Build());
  ASSERT_EQ(f.ui.messages.size(), 1u);
  const std::string& text = f.ui.messages[0].text;
  EXPECT_EQ(text.rfind("Unable to write the run summary " + (f.project / "Dam1.DIS").string(), 0),
            0u)
      << text;
  EXPECT_NE(text.find("\nThe build of Dam1 stopped: nothing of it is registered."),
            std::string::npos)
      << text;
  EXPECT_EQ(f.app.SummaryEntryCount, 0);
  EXPECT_EQ(f.SummaryMentions("Dam1"), 0);
  EXPECT_TRUE(f.windows.registered.empty());
  EXPECT_TRUE(fs::is_directory(f.project / "Dam1.DIS" / "inside"));
}

TEST(BuildMyFiles, TwoSampledDecksFileTheirSamplesAndGraphsIntoTheRunFolder) {
  Fixture f;
  f.Control("Dam1.OVC", {3, 3});
  // A link in an old run folder goes, what it points at stays.
  fs::create_directories(f.project / "Dam1" / "keep");
  fs::create_symlink(f.dir / "sib" / "Dam11_0.D2D", f.project / "Dam1" / "old.D2D");
  WriteFile(f.project / "Dam1" / "Dam11_7.D2D", "stale");

  ASSERT_TRUE(f.Build()) << (f.ui.messages.empty() ? "" : f.ui.messages[0].text);
  EXPECT_TRUE(f.ui.messages.empty()) << f.ui.messages[0].text;
  const fs::path run = f.project / "Dam1";
  EXPECT_EQ(Names(run, ".D2D"), (Lines{"Dam11_0.D2D", "Dam11_1.D2D", "Dam11_2.D2D", "Dam12_0.D2D",
                                       "Dam12_1.D2D", "Dam12_2.D2D"}));
  for (const std::string s : {"Dam11_0", "Dam11_1", "Dam11_2", "Dam12_0", "Dam12_1", "Dam12_2"}) {
    for (const char* ext : kGraphExtensions) {
      EXPECT_TRUE(fs::is_regular_file(run / (s + ext))) << s << ext;
      EXPECT_FALSE(fs::exists(f.project / (s + ext))) << s << ext;
    }
    // The third graph file is not one of the five: it stays where the simulator left it.
    EXPECT_TRUE(fs::is_regular_file(f.project / (s + ".DG3"))) << s;
    EXPECT_FALSE(fs::exists(run / (s + ".DG3"))) << s;
    EXPECT_TRUE(fs::is_regular_file(run / (s + ".DIS"))) << s;
    // No sample deck keeps the sampling group.
    EXPECT_EQ(ReadFile(run / (s + ".D2D")).find("LHS "), std::string::npos) << s;
  }
  EXPECT_TRUE(fs::is_directory(run / "keep"));
  EXPECT_EQ(ReadFile(f.dir / "sib" / "Dam11_0.D2D"), "sibling deck");
  // The dam run's outputs lie beside the control file.
  for (const char* ext : {".OUT", ".DIS", ".AS1", ".AS2"})
    EXPECT_TRUE(fs::is_regular_file(f.project / (std::string("Dam1") + ext))) << ext;
  EXPECT_EQ(f.SummaryMentions("Dam1"), 1);
  EXPECT_EQ(f.windows.homeToBack, 1);
  EXPECT_GE(f.windows.pending, 3);
  EXPECT_TRUE(f.windows.registered.empty());  // the summary table is closed
  EXPECT_FALSE(f.app.BuildRunning);
  EXPECT_EQ(ProgressEvents(f.ui),
            (Lines{"progress-show:8", "progress:0", "progress:1", "progress:2", "progress:3",
                   "progress:4", "progress:1", "progress:2", "progress:3", "progress:5",
                   "progress:1", "progress:2", "progress:3", "progress:6", "progress:7",
                   "progress:8", "progress-close"}));

  // A second build with fewer instances: the run list keeps one Dam1, no stale sample deck.
  f.Control("Dam1.OVC", {2, 1});
  f.ui.events.clear();
  ASSERT_TRUE(f.Build());
  EXPECT_EQ(Names(run, ".D2D"), (Lines{"Dam11_0.D2D", "Dam11_1.D2D", "Dam12_0.D2D"}));
  EXPECT_FALSE(fs::exists(run / "Dam11_2.DG1"));
  EXPECT_EQ(f.SummaryMentions("Dam1"), 1);
  EXPECT_EQ(f.app.SummaryEntryCount, 1);
}

// A spillway deck with several bottom widths runs as design alternatives, each sample's in a
// folder of its own, entered in the run list as "Dam11_k\a" ...; a rerun registers only the
// alternatives it writes again: fewer widths or samples drop the others with their folders.
TEST(BuildMyFiles, ARerunKeepsOnlyTheAlternativesItWritesAgain) {
  const struct {
    const char* widths;
    int samples;
    Lines alternatives;  // the run list after Dam1, in order
  } runs[] = {
      {"40        60        80",
       2,
       {"Dam11_0\\a", "Dam11_0\\b", "Dam11_0\\c", "Dam11_1\\a", "Dam11_1\\b", "Dam11_1\\c"}},
      {"40        60", 1, {"Dam11_0\\a", "Dam11_0\\b"}},
      {"40", 1, {}},
  };
  Fixture f;
  f.app.ScreenOpen[2] = true;
  for (const auto& r : runs) {
    SCOPED_TRACE(r.widths);
    std::string control = ControlText("Dam1", {r.samples});
    const std::size_t card = control.find("BTMWIDTH  FEET      60.0");
    ASSERT_NE(card, std::string::npos);
    control.replace(card, 24, std::string("BTMWIDTH  FEET      ") + r.widths);
    WriteFile(f.project / "Dam1.OVC", control);
    f.app.project.CurrentControlFile = (f.project / "Dam1.OVC").string();
    ASSERT_TRUE(f.Build()) << (f.ui.messages.empty() ? "" : f.ui.messages[0].text);
    Lines expected = r.alternatives;
    expected.push_back("Dam1");
    Lines listed = f.app.SummaryEntryNames;
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    Lines onDisk = ReadLines(f.project / "SUMMARY.IDE");
    onDisk.erase(std::remove_if(onDisk.begin(), onDisk.end(),
                                [](const std::string& l) { return l.empty() || l[0] != '"'; }),
                 onDisk.end());
    EXPECT_EQ(onDisk.size(), expected.size());
    for (int k = 0; k < 2; ++k) {
      const fs::path folder = f.project / "Dam1" / ("Dam11_" + std::to_string(k));
      const bool kept = std::find(r.alternatives.begin(), r.alternatives.end(),
                                  "Dam11_" + std::to_string(k) + "\\a") != r.alternatives.end();
      EXPECT_EQ(fs::exists(folder), kept) << folder;
      if (kept) {
        EXPECT_TRUE(fs::is_regular_file(folder / "a.DIS")) << folder;
      }
    }
  }
}

TEST(BuildMyFiles, WithoutSpillwayDecksTheProgressWalksEveryStepAndTheOpenTableIsRefreshed) {
  Fixture f;
  f.Control("Dam2.ovc", {});
  f.app.ScreenOpen[2] = true;
  ASSERT_TRUE(f.Build());
  EXPECT_EQ(ProgressEvents(f.ui),
            (Lines{"progress-show:8", "progress:0", "progress:1", "progress:2", "progress:3",
                   "progress:4", "progress:5", "progress:6", "progress:7", "progress:8",
                   "progress-close"}));
  EXPECT_EQ(f.windows.registered, (std::vector<int>{0}));
  EXPECT_EQ(f.app.SummaryEntryNames[0], "Dam2");
  EXPECT_EQ(f.SummaryMentions("Dam2"), 1);
  EXPECT_TRUE(fs::is_directory(f.project / "Dam2"));

  // Without progress the bar is never touched.
  f.ui.events.clear();
  ASSERT_TRUE(f.Build(false));
  EXPECT_TRUE(ProgressEvents(f.ui).empty());
}

// Steps replaced: a sampling that gives 20 instances, a spillway run that does nothing.
struct TwentyInstances : BuildSteps {
  int runs = 0;
  uncertainty::DeckSampling Sampling(run::RunContext&, const deck::Project&, int i,
                                     const uncertainty::DeckSamplingPaths&) override {
    return {false, i == 1 ? 20 : 0, ""};
  }
  void SpillwayRun(run::RunContext&, core::AppState&, const std::string&, int,
                   const run::SpillwayHooks&) override {
    ++runs;
  }
};

TEST(BuildMyFiles, TwentyInstancesMoveTheBarInTwentiethsOfEight) {
  Fixture f;
  f.Control("Dam1.OVC", {});
  TwentyInstances steps;
  f.setup.steps = &steps;
  ASSERT_TRUE(f.Build());
  const Lines events = ProgressEvents(f.ui);
  // After progress 4: 0.4, 0.8, ..., 8.0, then 5 after the first spillway.
  ASSERT_GE(events.size(), 26u);
  Lines loop(events.begin() + 6, events.begin() + 26);
  EXPECT_EQ(loop.front(), "progress:0.4");
  EXPECT_EQ(loop[1], "progress:0.8");
  EXPECT_EQ(loop[9], "progress:4");
  EXPECT_EQ(loop.back(), "progress:8");
  EXPECT_EQ(events[26], "progress:5");
  // No sample deck exists: the simulator is never started.
  EXPECT_EQ(steps.runs, 0);
}

struct FailingSampling : BuildSteps {
  std::string error;
  uncertainty::DeckSampling Sampling(run::RunContext& ctx, const deck::Project&, int,
                                     const uncertainty::DeckSamplingPaths&) override {
    if (error.empty())
      ctx.Ui.MessageBox("Random numbers not generated", "Error", deck::MsgIcon::None);
    return {true, 0, error};
  }
};

TEST(BuildMyFiles, AFailedStepEndsTheBuildWithOneMessageAndClosesTheProgress) {
  struct Case {
    std::string error, message;
  };
  const Case cases[] = {
      // A file error: the build names the step.
      {"cannot write /x/Dam11.lhi",
       "The build of Dam1 stopped while sampling spillway deck 1: cannot write /x/Dam11.lhi"},
      // The step's own message is the only one.
      {"", "Random numbers not generated"},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.Control("Dam1.OVC", {2});
    FailingSampling steps;
    steps.error = c.error;
    f.setup.steps = &steps;
    EXPECT_FALSE(f.Build());
    ASSERT_EQ(f.ui.messages.size(), 1u) << c.message;
    EXPECT_EQ(f.ui.messages[0].text, c.message);
    EXPECT_EQ(ProgressEvents(f.ui).back(), "progress-close");
    EXPECT_EQ(f.SummaryMentions("Dam1"), 0);  // the run list is not reached
    EXPECT_FALSE(f.app.BuildRunning);
  }
}

// A sampler that cannot start or ends abnormally is said once, naming the program and why, and
// the build ends there: no second message that random numbers were not generated.
TEST(BuildMyFiles, ASamplerThatDoesNotRunIsNamedWithWhy) {
  struct Case {
    const char* what;
    const char* script;  // nullptr: no sampler in the program folder
    bool executable;
    std::string message;  // "BIN": the program folder
  } cases[] = {
      {"missing", nullptr, true,
       "The sampler could not be started: BIN/QuintraLHS was not found. Random numbers were not "
       "generated."},
      {"not executable", "exit 0", false,
       "The sampler could not be started: BIN/QuintraLHS is not executable (permission denied). "
       "Random numbers were not generated."},
      {"status 3", "echo 'QuintraLHS: no seed'; exit 3", true,
       "The sampler ended with status 3; it last printed: \"QuintraLHS: no seed\". Random "
       "numbers were not generated."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.Control("Dam1.OVC", {2});
    const fs::path sampler = f.dir / "bin" / "QuintraLHS";
    fs::remove(sampler);
    if (c.script != nullptr) {
      WriteFile(sampler, std::string("#!/bin/sh\n") + c.script + "\n");
      fs::permissions(sampler, c.executable ? fs::perms::owner_all
                                            : fs::perms::owner_read | fs::perms::owner_write);
    }
    std::string message = c.message;
    if (const std::size_t at = message.find("BIN"); at != std::string::npos)
      message.replace(at, 3, (f.dir / "bin").string());
    EXPECT_FALSE(f.Build());
    ASSERT_EQ(f.ui.messages.size(), 1u) << f.ui.messages.back().text;
    EXPECT_EQ(f.ui.messages[0].text, message);
    EXPECT_EQ(ProgressEvents(f.ui).back(), "progress-close");
  }
}

struct FailingDamRun : BuildSteps {
  void DamRun(run::RunContext& ctx, const std::string&, bool) override { ctx.DamRunFailed = true; }
};

// A rerun that ends early has removed the run's earlier outputs first. A run left without
// outputs leaves the run list and SUMMARY.IDE; one whose dam summary was written again stays
// with the values now on disk; another run keeps its place. The open table redisplays.
TEST(BuildMyFiles, ARerunThatEndsEarlyListsOnlyWhatIsOnDisk) {
  FailingDamRun damFails;
  FailingSampling samplerSaysWhy, stepFails;
  stepFails.error = "cannot write Dam11.lhi";
  const struct {
    const char* name;
    BuildSteps* steps;
    Lines listed;
  } cases[] = {
      {"the dam run failed", &damFails, {"Dam2"}},
      {"the sampler stopped with its own message", &samplerSaysWhy, {"Dam2", "Dam1"}},
      {"a step failed", &stepFails, {"Dam2", "Dam1"}},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.app.ScreenOpen[2] = true;
    f.Control("Dam2.OVC", {});
    ASSERT_TRUE(f.Build()) << c.name;
    f.Control("Dam1.OVC", {});
    ASSERT_TRUE(f.Build()) << c.name;
    ASSERT_EQ(f.app.SummaryEntryNames, (Lines{"Dam2", "Dam1"})) << c.name;
    for (auto& values : f.app.SummaryEntryValues) values[0] = "shown before";
    f.windows.reloaded = 0;

    f.setup.steps = c.steps;
    EXPECT_FALSE(f.Build()) << c.name;
    EXPECT_EQ(f.app.SummaryEntryNames, c.listed) << c.name;
    EXPECT_EQ(f.app.SummaryEntryCount, static_cast<int16_t>(c.listed.size())) << c.name;
    EXPECT_EQ(f.SummaryMentions("Dam1"), c.listed.size() == 2 ? 1 : 0) << c.name;
    EXPECT_EQ(f.SummaryMentions("Dam2"), 1) << c.name;
    // The values are those of the summaries on disk, not those shown before.
    for (size_t e = 0; e < c.listed.size(); ++e)
      EXPECT_EQ(f.app.SummaryEntryValues[e][0], ReadLines(f.project / (c.listed[e] + ".DIS")).at(0))
          << c.name << " " << c.listed[e];
    EXPECT_EQ(f.windows.reloaded, 1) << c.name;
  }
}

// Two instances on one project, each with its own control file and the run list read when it
// opened the project: each run's registration keeps what the other registered meanwhile, and a
// rerun that ends early takes out only its own run.
TEST(BuildMyFiles, TwoInstancesKeepEachOthersRuns) {
  Fixture a;
  deck::RecordingUi uiB;
  core::AppState b;
  b.ui = &uiB;
  b.ProjectDirectory = a.app.ProjectDirectory;
  b.SummaryFieldNameCounts = a.app.SummaryFieldNameCounts;
  ASSERT_TRUE(core::LoadSummaryFile(a.app));
  ASSERT_TRUE(core::LoadSummaryFile(b));
  RecordingWindows windowsB;
  BuildSetup setupB = a.setup;
  setupB.windows = &windowsB;
  a.Control("Dam1.OVC", {2});
  WriteFile(a.project / "Dam2.OVC", ControlText("Dam2", {}));
  b.project.CurrentControlFile = (a.project / "Dam2.OVC").string();
  b.ScreenOpen[2] = true;

  ASSERT_TRUE(a.Build());
  ASSERT_TRUE(BuildMyFiles(b, setupB, false));
  EXPECT_EQ(a.SummaryMentions("Dam1"), 1);
  EXPECT_EQ(a.SummaryMentions("Dam2"), 1);
  EXPECT_EQ(b.SummaryEntryNames, (Lines{"Dam1", "Dam2"}));
  // B's table shows its own run where the merged list holds it.
  EXPECT_EQ(windowsB.registered, (std::vector<int>{1}));
  // A's values of B's run are read from its summary when A next writes the list.
  ASSERT_TRUE(a.Build());
  EXPECT_EQ(a.app.SummaryEntryNames, (Lines{"Dam1", "Dam2"}));
  EXPECT_EQ(a.app.SummaryEntryValues[1][0], ReadLines(a.project / "Dam2.DIS").at(0));

  // B's rerun that fails takes Dam2 out; A's run stays.
  FailingDamRun damFails;
  setupB.steps = &damFails;
  EXPECT_FALSE(BuildMyFiles(b, setupB, false));
  EXPECT_EQ(a.SummaryMentions("Dam1"), 1);
  EXPECT_EQ(a.SummaryMentions("Dam2"), 0);
  // A's next registration does not bring Dam2 back.
  ASSERT_TRUE(a.Build());
  EXPECT_EQ(a.app.SummaryEntryNames, (Lines{"Dam1"}));
  EXPECT_EQ(a.SummaryMentions("Dam2"), 0);
}

TEST(BuildMyFiles, ARunFolderThatIsALinkIsNeitherEmptiedNorWrittenThrough) {
  Fixture f;
  f.Control("Dam1.OVC", {2});
  fs::create_directory_symlink(f.dir / "sib", f.project / "Dam1");
  const auto before = TreeListing(f.dir / "sib");
  EXPECT_FALSE(f.Build());
  EXPECT_EQ(TreeListing(f.dir / "sib"), before);
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_NE(f.ui.messages[0].text.find("while preparing the run folder"), std::string::npos);
  EXPECT_EQ(ProgressEvents(f.ui).back(), "progress-close");
}

TEST(CheckControlFile, OnlyAnOvcFileDirectlyInTheProjectPasses) {
  TempDir dir("orvane_guard");
  for (const char* folder : {"proj", "proj.v1", "other", "proj/Dam1"})
    fs::create_directories(dir / folder);
  for (const char* file : {"proj/Dam1.OVC", "proj/Dam2.ovc", "proj/.OVC", "proj/Dam.v2.OVC",
                           "proj/Dam3.OVCX", "proj/Dam1.AS1", "proj.v1/Dam1", "other/Dam1.OVC"})
    WriteFile(dir / file, "ORVANE\r\n");
  fs::create_symlink(dir / "other" / "Dam1.OVC", dir / "proj" / "Link.OVC");
  const std::string proj = (dir / "proj").string();
  struct Case {
    std::string control, project;
    bool ok;
  };
  const Case cases[] = {
      {proj + "/Dam1.OVC", proj, true},
      {proj + "/Dam2.ovc", proj, true},
      {proj + "/../proj/Dam1.OVC", proj, true},
      {(dir / "other" / "Dam1.OVC").string(), proj, false},
      {proj + "/.OVC", proj, false},
      {(dir / "proj.v1" / "Dam1").string(), (dir / "proj.v1").string(), false},
      {proj + "/Dam.v2.OVC", proj, false},
      {proj + "/Dam3.OVCX", proj, false},
      {proj + "/Dam1.AS1", proj, false},
      {proj + "/Dam1.OVC", proj + "/", false},
      {proj + "/Link.OVC", proj, false},
      {proj + "/Missing.OVC", proj, false},
      {proj + "/Dam1", proj, false},
      {"", proj, false},
      {proj + "/Dam1.OVC", "", false},
  };
  for (const Case& c : cases) {
    const auto r = CheckControlFile(c.control, c.project);
    EXPECT_EQ(r.has_value(), c.ok) << c.control << " in " << c.project;
  }
  const auto r = CheckControlFile(proj + "/Dam2.ovc", proj);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->stem, "Dam2");
  EXPECT_EQ(r->runFolder, proj + "/Dam2");
  EXPECT_EQ(r->damSummary, proj + "/Dam2.DIS");
}

TEST(BuildMyFiles, ARefusedControlFileTouchesNothing) {
  Fixture f;
  const fs::path& p = f.project;
  // What a build would delete, empty or move, inside and around the project.
  WriteFile(p / "Dam1.OVC", ControlText("Dam1", {2}));
  WriteFile(p / "Dam1.OUT", "old listing");
  WriteFile(p / "Dam11_0.DG1", "graph");
  fs::create_directories(p / "Dam1");
  WriteFile(p / "Dam1" / "Dam11_0.D2D", "old sample");
  fs::create_directories(f.dir / "other");
  WriteFile(f.dir / "other" / "Dam1.OVC", ControlText("Dam1", {2}));
  fs::create_directories(f.dir / "proj.v1");
  WriteFile(f.dir / "proj.v1" / "Dam1", ControlText("Dam1", {2}));
  WriteFile(p / ".OVC", ControlText("Dam1", {2}));
  WriteFile(p / "Dam.v2.OVC", ControlText("Dam", {2}));
  const auto before = TreeListing(f.dir.path());

  struct Case {
    fs::path control, project;
    std::string message = kIllegalFileName;
  };
  const Case cases[] = {
      {f.dir / "other" / "Dam1.OVC", p},
      {p / ".OVC", p},
      {f.dir / "proj.v1" / "Dam1", f.dir / "proj.v1"},
      // A second point: the name a convergence pass of Dam.OVC could take.
      {p / "Dam.v2.OVC", p, run::kPassNameMessage},
      {p / "Dam1.OVC", p.string() + "/"},
      {p / "Gone.OVC", p,
       "The control file " + (p / "Gone.OVC").string() +
           " was not found: it was moved, renamed or deleted. Save the input again."},
      {f.dir / "GoneProject" / "Dam1.OVC", f.dir / "GoneProject",
       "The project folder " + (f.dir / "GoneProject").string() +
           " no longer exists: it was moved, renamed or deleted. Create it again, or move it "
           "back, to save the input there."},
  };
  for (const Case& c : cases) {
    f.ui.messages.clear();
    f.ui.events.clear();
    f.app.project.CurrentControlFile = c.control.string();
    f.app.ProjectDirectory = c.project.string();
    EXPECT_FALSE(f.Build()) << c.control;
    ASSERT_EQ(f.ui.messages.size(), 1u) << c.control;
    EXPECT_EQ(f.ui.messages[0].text, c.message);
    EXPECT_EQ(f.ui.messages[0].title, "Error");
    EXPECT_EQ(f.ui.messages[0].icon, deck::MsgIcon::Critical);
    EXPECT_EQ(ProgressEvents(f.ui).back(), "progress-close") << c.control;
    EXPECT_EQ(TreeListing(f.dir.path()), before) << c.control;
  }
}

// The windows' part of the commands, recorded; the build is the real one on stand-ins.
struct Host : CommandHost {
  core::AppState& app;
  BuildSetup& setup;
  Lines calls;
  std::function<void()> duringBuild;
  Host(core::AppState& a, BuildSetup& s) : app(a), setup(s) {}
  core::SaveEnd SaveAs() override {
    calls.push_back("save-as");
    return core::SaveEnd::Saved;
  }
  bool Build(bool progress) override {
    calls.push_back("build " + fs::path(app.project.CurrentControlFile).filename().string());
    if (duringBuild) duringBuild();
    return BuildMyFiles(app, setup, progress);
  }
  void ShowHome() override { calls.push_back("home"); }
  void ShowSummaryTable() override { calls.push_back("summary"); }
  void SetHomeCaption(const std::string& c) override { calls.push_back("caption " + c); }
};

TEST(RunCommands, SimulateAllBuildsEveryControlFileInNameOrder) {
  Fixture f;
  for (const char* name : {"b.OVC", "A.ovc", "c.Ovc"}) f.Control(name, {});
  WriteFile(f.project / "d.txt", "");
  fs::create_directories(f.project / "e.OVC");  // a folder is no control file
  EXPECT_EQ(ControlFilesOf(f.project.string()), (Lines{"A.ovc", "b.OVC", "c.Ovc"}));

  Host host(f.app, f.setup);
  f.ui.events.clear();
  f.app.project.CurrentControlFile.clear();  // no file open: no save question
  SimulateAll(f.app, host);
  EXPECT_EQ(host.calls,
            (Lines{"home", "build A.ovc", "home", "build b.OVC", "home", "build c.Ovc", "home"}));
  EXPECT_EQ(ProgressEvents(f.ui), (Lines{"progress-show:3", "progress:0", "progress:1",
                                         "progress:2", "progress:3", "progress-close"}));
  EXPECT_EQ(f.app.project.CurrentControlFile, "");
  for (const char* run : {"A", "b", "c"}) EXPECT_EQ(f.SummaryMentions(run), 1) << run;

  // With no current control file, Run Simulation only shows the home screen.
  host.calls.clear();
  RunSimulation(f.app, host);
  EXPECT_EQ(host.calls, (Lines{"home"}));
}

TEST(RunCommands, NoSecondCommandStartsInsideABuild) {
  Fixture f;
  f.Control("Dam1.OVC", {});
  // The input is the file's (the build command checks the input first).
  ASSERT_TRUE(deck::OpenControlFile(f.app.project, f.app.project.CurrentControlFile, f.ui));
  f.ui.messages.clear();
  Host host(f.app, f.setup);
  // Clicks that reach the program while a build runs, from inside its repaints.
  int tries = 0;
  f.windows.onPending = [&] {
    ++tries;
    RunSimulation(f.app, host);
    BuildFromOtherScreen(f.app, host);
    SimulateAll(f.app, host);
    ConvertAll(f.app, host);
  };
  f.ui.answer = deck::MsgResult::No;
  BuildFromOtherScreen(f.app, host);
  EXPECT_GE(tries, 3);
  EXPECT_EQ(host.calls, (Lines{"build Dam1.OVC", "home"}));
  EXPECT_FALSE(fs::exists(f.project / "New"));
  EXPECT_FALSE(f.app.BuildRunning);
  // The input composed from this short file differs from it: the save question, answered No.
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].text, kSaveBeforeBuilding);
  EXPECT_EQ(f.ui.messages[0].title, "Orvane Input");
}

// Convert All ends at a failure nothing else has told, saying what failed: the folder New
// already there, a control file that cannot be read.
TEST(RunCommands, ConvertAllSaysWhyItStopped) {
  Fixture f;
  Host host(f.app, f.setup);
  f.Control("Dam1.OVC", {});
  fs::create_directory(f.project / "New");
  const std::string open = f.app.project.CurrentControlFile;
  ASSERT_FALSE(open.empty());
  ConvertAll(f.app, host);
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].text, "The conversion stopped: the folder " +
                                       (f.project / "New").string() + " already exists.");
  EXPECT_EQ(f.ui.messages[0].title, "Error Message");
  // Stopped before anything was converted: the open file stays open, its edits with it.
  EXPECT_EQ(f.app.project.CurrentControlFile, open);

  fs::remove(f.project / "New");
  WriteFile(f.project / "Big.OVC", "");
  fs::resize_file(f.project / "Big.OVC", 64 * 1024 * 1024 + 1);
  f.ui.messages.clear();
  ConvertAll(f.app, host);
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].text, "The conversion stopped: " + (f.project / "Big.OVC").string() +
                                       " is larger than 64 MB, far beyond any deck: it is not "
                                       "read.");
  EXPECT_EQ(ProgressEvents(f.ui).back(), "progress-close");
}

// Cards a file's read could not take as they stand are said at the end of Convert All, after
// the gauge has gone, each line after its file's name; a conversion that then stops says both.
TEST(RunCommands, ConvertAllSaysTheCardsItCouldNotRead) {
  const fs::path sample = fs::path(EXAMPLES_DIR) / "SampleDam" / "SampleDam.OVC";
  Lines lines = ReadLines(sample);
  lines.insert(lines.begin() + 34, "ENDRUN");  // the main deck ends early at line 35
  for (const bool stops : {false, true}) {
    Fixture f;
    Host host(f.app, f.setup);
    fs::copy_file(sample, f.project / "Dam1.OVC");
    std::string early;
    for (const std::string& l : lines) early += l + "\r\n";
    WriteFile(f.project / "Dam2.OVC", early);
    if (stops) {  // read after Dam2, and too large to be read
      WriteFile(f.project / "Dam3.OVC", "");
      fs::resize_file(f.project / "Dam3.OVC", 64 * 1024 * 1024 + 1);
    }
    ConvertAll(f.app, host);
    Lines said;
    for (const std::string& e : f.ui.events)
      if (e.rfind("message:", 0) == 0 || e == "progress-close") said.push_back(e);
    ASSERT_EQ(said.size(), stops ? 3u : 2u) << stops;
    EXPECT_EQ(said[0], "progress-close");
    if (stops) {
      EXPECT_EQ(said[1].rfind("message:The conversion stopped: ", 0), 0u) << said[1];
    }
    const std::string warning =
        "message:Some cards of these files could not be read as they stand:\nDam2.OVC, line 35: "
        "ENDRUN ends the deck early";
    EXPECT_EQ(said.back().substr(0, warning.size()), warning);
    EXPECT_EQ(said.back().find("Dam1.OVC"), std::string::npos);
    EXPECT_EQ(f.ui.messages.back().title, "Warning");
    EXPECT_TRUE(fs::exists(f.project / "New" / "Dam2P.d2c"));
  }
}

// A file whose input Save As refuses (here a Structure Table row with its volume and area and
// no elevation) is converted as it stands and named at the end of Convert All with the refusal.
TEST(RunCommands, ConvertAllNamesTheFilesSaveAsWouldRefuse) {
  const fs::path sample = fs::path(EXAMPLES_DIR) / "SampleDam" / "SampleDam.OVC";
  Fixture f;
  Host host(f.app, f.setup);
  fs::copy_file(sample, f.project / "Dam1.OVC");
  std::string text = ReadFile(sample);
  const std::string row = "                    105.0               20.0";
  ASSERT_NE(text.find(row), std::string::npos);
  text.replace(text.find(row), row.size(), "                                        20.0");
  WriteFile(f.project / "Dam2.OVC", text);
  ConvertAll(f.app, host);
  ASSERT_FALSE(f.ui.messages.empty());
  const std::string said = f.ui.messages.back().text;
  EXPECT_EQ(said.rfind(std::string(core::kRefusedInputOfFiles) + "\nDam2.OVC: The Structure", 0),
            0u)
      << said;
  EXPECT_EQ(said.find("Dam1.OVC"), std::string::npos) << said;
  EXPECT_EQ(f.ui.messages.back().title, "Warning");
  EXPECT_TRUE(fs::exists(f.project / "New" / "Dam2P.d2c"));
}

// The input is checked before the save question: a number the dam simulator would misread or
// a box it needs left blank stops the command with nothing saved and nothing run. At the
// question Yes saves first, No runs the file as it stands, Escape (Cancel) does neither.
TEST(RunCommands, TheInputIsCheckedBeforeTheSaveQuestionAndEscapeCancels) {
  using deck::MsgResult;
  const std::string question = kSaveBeforeBuilding;
  const struct {
    const char* name;
    bool fromOtherScreen;
    const char* kd;  // Model Properties' erodibility box
    MsgResult answer;
    Lines calls;
    std::string said;  // the start of the one message
  } cases[] = {
      {"Yes", false, "1.0", MsgResult::Yes, {"save-as", "build Dam1.OVC", "summary"}, question},
      {"No", false, "1.0", MsgResult::No, {"build Dam1.OVC", "summary"}, question},
      {"Escape", false, "1.0", MsgResult::Cancel, {"home"}, question},
      {"Escape, other screen", true, "1.0", MsgResult::Cancel, {"home"}, question},
      {"misread", false, "12O5x", MsgResult::Yes, {"home"}, "The run of Dam1.OVC was not started"},
      {"misread, other screen",
       true,
       "0.5.5",
       MsgResult::Yes,
       {"home"},
       "The run of Dam1.OVC was not started"},
      {"blank", false, " ", MsgResult::Yes, {"home"}, "The run of Dam1.OVC was not started"},
  };
  for (const auto& c : cases) {
    Fixture f;
    fs::copy_file(fs::path(EXAMPLES_DIR) / "SampleDam" / "SampleDam.OVC", f.project / "Dam1.OVC");
    const std::string saved = ReadFile(f.project / "Dam1.OVC");
    f.app.project.CurrentControlFile = (f.project / "Dam1.OVC").string();
    ASSERT_TRUE(deck::OpenControlFile(f.app.project, f.app.project.CurrentControlFile, f.ui));
    f.ui.messages.clear();
    f.app.project.frmProjectInformation.txtWatershedID = "Changed";
    f.app.project.Properties.txtKd = c.kd;
    f.ui.answer = c.answer;
    Host host(f.app, f.setup);
    if (c.fromOtherScreen) {
      BuildFromOtherScreen(f.app, host);
      if (c.calls.back() == "summary") continue;  // (the other screens' end is the home screen)
    } else {
      RunSimulation(f.app, host);
    }
    EXPECT_EQ(host.calls, c.calls) << c.name;
    ASSERT_EQ(f.ui.messages.size(), 1u) << c.name;
    EXPECT_EQ(f.ui.messages[0].text.substr(0, c.said.size()), c.said) << c.name;
    EXPECT_EQ(ReadFile(f.project / "Dam1.OVC"), saved) << c.name;
    if (c.calls.front() == "home") {
      EXPECT_FALSE(fs::exists(f.project / "Dam1.OUT")) << c.name;
    }
  }
}

// A spillway deck that cannot be built is said once, by the build that found it, and the command
// ends there: no save question, no second build saying it again.
TEST(RunCommands, ADeckThatCannotBeBuiltIsSaidOnce) {
  for (const bool fromOtherScreen : {false, true}) {
    Fixture f;
    fs::copy_file(fs::path(EXAMPLES_DIR) / "MapleRun" / "MapleRun.OVC", f.project / "Dam1.OVC");
    f.app.project.CurrentControlFile = (f.project / "Dam1.OVC").string();
    ASSERT_TRUE(deck::OpenControlFile(f.app.project, f.app.project.CurrentControlFile, f.ui));
    ASSERT_GE(f.app.project.AuxSpillwayCount, 1);
    f.ui.messages.clear();
    f.app.project.frmProjectInformation.txtWatershedID = "Changed";
    f.app.project.MaterialCounts[0] = 101;  // more materials than a deck holds
    f.ui.answer = deck::MsgResult::Yes;
    Host host(f.app, f.setup);
    if (fromOtherScreen)
      BuildFromOtherScreen(f.app, host);
    else
      RunSimulation(f.app, host);
    EXPECT_EQ(host.calls, (Lines{"home"})) << fromOtherScreen;
    ASSERT_EQ(f.ui.messages.size(), 1u) << fromOtherScreen;
    EXPECT_EQ(f.ui.messages[0].text, "Error") << fromOtherScreen;
  }
}

// Simulate All Files refuses the runs of several files in turn: each refusal names its file.
TEST(RunCommands, SimulateAllNamesTheFileOfEachRefusedRun) {
  Fixture f;
  const std::string sample = ReadFile(fs::path(EXAMPLES_DIR) / "SampleDam" / "SampleDam.OVC");
  const struct {
    const char* name;
    const char* number;
    const char* misread;
  } files[] = {{"Dam1.OVC", "50.8", "5O.8"}, {"Dam2.OVC", "81.6", "8l.6"}};
  for (const auto& file : files) {
    std::string text = sample;
    text.replace(text.find(file.number), 4, file.misread);
    WriteFile(f.project / file.name, text);
  }
  Host host(f.app, f.setup);
  SimulateAll(f.app, host);
  ASSERT_EQ(f.ui.messages.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string start = "The run of " + std::string(files[i].name) +
                              " was not started: on the screen \"Hydrograph Data Table\"";
    EXPECT_EQ(f.ui.messages[i].text.rfind(start, 0), 0u) << f.ui.messages[i].text;
    EXPECT_NE(f.ui.messages[i].text.find(files[i].misread), std::string::npos);
    EXPECT_FALSE(fs::exists(f.project / fs::path(files[i].name).replace_extension(".OUT")));
  }
}

TEST(RunCommands, AProjectWithoutControlFilesEndsEitherCommandAtOnce) {
  Fixture f;
  Host host(f.app, f.setup);
  f.app.project.CurrentControlFile = "x";
  SimulateAll(f.app, host);
  EXPECT_EQ(host.calls, (Lines{"home"}));
  EXPECT_EQ(f.app.project.CurrentControlFile, "");
  // Convert All stops before it touches the input: the open file stays open.
  f.app.project.CurrentControlFile = "x";
  ConvertAll(f.app, host);
  EXPECT_TRUE(ProgressEvents(f.ui).empty());
  EXPECT_FALSE(fs::exists(f.project / "New"));
  EXPECT_EQ(f.app.project.CurrentControlFile, "x");
}

}  // namespace
}  // namespace orvane::build
