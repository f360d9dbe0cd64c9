// Every example project built as the Run Simulation command builds it, with the real dam
// simulator, sampler and spillway simulator: the dam run, the sampling and every spillway
// analysis. No spillway listing may hold an error, and each analysed spillway gives results. The
// clean-up before a build takes what a build and a check wrote, and nothing of the user's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "gui/core/summary_file.h"
#include "gui/run/deck_split.h"
#include "gui/run/integrity_check.h"
#include "gui/shell/builder/build_pipeline.h"
#include "testsupport/testsupport.h"

namespace orvane::build {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Whether the control file holds a spillway deck after its main deck.
bool HasSpillwayDeck(const fs::path& control) {
  for (const std::string& l : ReadLines(control))
    if (l.rfind("VEXA", 0) == 0) return true;
  return false;
}

// The spillways analysed for stability ("2" in column 40 of an ASSURFACE card of the main deck):
// their results come from the dam run, and their spillway pass, which has no geology, stops.
std::string StabilitySpillways(const fs::path& control) {
  std::string numbers;
  for (const std::string& l : ReadLines(control)) {
    if (l.rfind("ENDRUN", 0) == 0) break;
    if (l.rfind("ASSURFACE", 0) == 0 && l.size() >= 40 && l[39] == '2') numbers += l[10];
  }
  return numbers;
}

// The program's state with the project folder and its control file open, as the builds need it.
void OpenFor(core::AppState& app, deck::RecordingUi& ui, const fs::path& project,
             const fs::path& control) {
  app.ui = &ui;
  app.ProjectDirectory = project.string();
  app.SummaryFieldNameCounts[0] = 40;
  app.SummaryFieldNameCounts[1] = 35;
  app.project.CurrentControlFile = control.string();
}

TEST(ExamplesBuild, EverySpillwayAnalysisOfEveryExampleRunsWithoutAnError) {
  const fs::path examples = fs::path(ORVANE_SOURCE_DIR) / "examples";
  std::vector<fs::path> controls;
  for (const auto& folder : fs::directory_iterator(examples))
    for (const auto& f : fs::directory_iterator(folder.path()))
      if (Upper(f.path().extension().string()) == ".OVC") controls.push_back(f.path());
  std::sort(controls.begin(), controls.end());
  ASSERT_FALSE(controls.empty());

  for (const fs::path& source : controls) {
    SCOPED_TRACE(source.filename().string());
    TempDir dir{"orvane_examples"};
    const fs::path project = dir / source.parent_path().filename();
    fs::copy(source.parent_path(), project);
    deck::RecordingUi ui;
    core::AppState app;
    OpenFor(app, ui, project, project / source.filename());
    BuildSetup setup;
    setup.programFolder = ORVANE_BIN_DIR;
    EXPECT_TRUE(BuildMyFiles(app, setup, false));
    for (const auto& m : ui.messages) ADD_FAILURE() << "[" << m.title << "] " << m.text;

    // The spillway listings: every listing under the run folder.
    const fs::path runFolder = project / source.stem();
    const std::string stem = source.stem().string();
    const std::string stability = StabilitySpillways(source);
    int listings = 0, summaries = 0;
    if (fs::is_directory(runFolder)) {
      for (const auto& e : fs::recursive_directory_iterator(runFolder)) {
        const std::string ext = Upper(e.path().extension().string());
        const std::string file = e.path().filename().string();
        const bool stable = file.size() > stem.size() && file.compare(0, stem.size(), stem) == 0 &&
                            stability.find(file[stem.size()]) != std::string::npos;
        if (ext == ".OUT") ++listings;
        if (ext == ".OUT" && !stable) {
          const std::string text = ReadFile(e.path());
          const std::size_t at = text.find("Error(");
          EXPECT_EQ(at, std::string::npos)
              << e.path().filename().string() << ": "
              << (at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at));
        }
        if (ext == ".DIS") {
          // A spillway summary whose results are all "N/A" shows nothing of the analysis.
          const auto lines = ReadLines(e.path());
          const auto given =
              std::count_if(lines.begin() + std::min<std::size_t>(1, lines.size()), lines.end(),
                            [](const std::string& l) { return !l.empty() && l != "N/A"; });
          summaries += given > 1;
        }
      }
    }
    if (HasSpillwayDeck(source)) {
      EXPECT_GT(listings, 0);
      EXPECT_GT(summaries, 0);
    }
  }
}

// The regular files directly in a folder.
std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (fs::is_regular_file(e.symlink_status())) names.insert(e.path().filename().string());
  return names;
}

// A build with the real programs, then the Check command, leave their files beside the control
// file; the clean-up that opens the next build takes every one of them but the spillway decks,
// and leaves the user's own files named like the run (a saved graph, an export, notes, a copy).
TEST(ExamplesBuild, TheCleanUpTakesWhatTheRunWroteAndLeavesTheUsersFiles) {
  struct Case {
    std::string folder;
    bool converge;  // the dam run repeated with halved time steps until its peak settles
  };
  for (const Case& c : {Case{"SampleDam", false}, Case{"MapleRun", false}, Case{"SampleDam", true},
                        Case{"RavenCreek", false}}) {
    SCOPED_TRACE(c.folder + (c.converge ? " converging" : ""));
    TempDir dir{"orvane_clean"};
    const fs::path project = dir / c.folder;
    fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / c.folder, project);
    const fs::path control = project / (c.folder + ".OVC");
    if (c.converge) {
      std::string text;
      for (std::string l : ReadLines(control)) {
        if (l.rfind("HYD ", 0) == 0) {
          l.resize(42, ' ');
          l[40] = '1';
        }
        text += l + "\r\n";
      }
      WriteFile(control, text);
    }
    const std::vector<std::string> own = {".bmp", ".txt", ".OUT.txt", ".notes", ".before"};
    for (const std::string& ext : own) WriteFile(project / (c.folder + ext), "the user's" + ext);
    const std::set<std::string> before = FileNames(project);

    deck::RecordingUi ui;
    core::AppState app;
    OpenFor(app, ui, project, control);
    BuildSetup setup;
    setup.programFolder = ORVANE_BIN_DIR;
    ASSERT_TRUE(BuildMyFiles(app, setup, false));
    run::RunContext ctx(ui);
    ctx.ProjectDirectory = project.string();
    ctx.ProgramFolder = ORVANE_BIN_DIR;
    ASSERT_TRUE(run::RunIntegrityCheck(ctx, control.string()));

    std::set<std::string> written, decks;
    for (const std::string& name : FileNames(project)) {
      if (before.count(name)) continue;
      const std::string ext = Upper(run::ExtensionOf(name));
      (ext.size() == 3 && ext.rfind("AS", 0) == 0 ? decks : written).insert(name);
    }
    // What a build and a check write there.
    for (const char* ext : {".OUT", ".DIS", ".ERR", ".ERR0"})
      EXPECT_EQ(written.count(c.folder + ext), 1u) << ext;
    if (c.folder == "MapleRun") {
      EXPECT_EQ(decks.count("MapleRun.AS1"), 1u);
      EXPECT_EQ(written.count("MapleRun.D2D"), 1u);
      EXPECT_EQ(written.count("MapleRun.ERR1"), 1u);
    }
    if (c.folder == "RavenCreek") {
      // Its spillway deck is sampled.
      EXPECT_EQ(written.count("RavenCreek1.LSP"), 1u);
    }
    if (c.converge) {
      EXPECT_GT(written.size(), 10u);
    }

    run::DeleteRunOutputs(ctx, c.folder);
    // The sampler's files of a spillway deck belong to its sampled instances and stay.
    const auto sampler = [&](const std::string& name) {
      const std::string ext = Upper(run::ExtensionOf(name));
      return name.size() > c.folder.size() + 1 && name.compare(0, c.folder.size(), c.folder) == 0 &&
             name[c.folder.size() + 1] == '.' &&
             (ext == "LHI" || ext == "LSP" || ext == "MSP" || ext == "LMO");
    };
    std::set<std::string> left;
    for (const std::string& name : FileNames(project))
      if (!before.count(name) && !decks.count(name) && !sampler(name)) left.insert(name);
    EXPECT_EQ(left, std::set<std::string>{}) << "of " << written.size() << " written";
    for (const std::string& ext : own)
      EXPECT_EQ(ReadFile(project / (c.folder + ext)), "the user's" + ext);
    EXPECT_EQ(FileNames(project / c.folder), std::set<std::string>{});
  }
}

// Two control files whose names differ only in letter case (VCrest.OVC and vcrest.ovc, as a Save
// As may make them) are two files on this file system and so two runs: each build registers an
// entry of its own that shows its own summary's numbers, in the run list, in SUMMARY.IDE and
// after the project is opened again; deleting one run's outputs leaves the other's files.
TEST(ExamplesBuild, RunsWhoseNamesDifferOnlyInLetterCaseAreTwoRuns) {
  TempDir dir{"orvane_case"};
  const fs::path project = dir / "SampleDam";
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "SampleDam", project);
  const std::string deck = ReadFile(project / "SampleDam.OVC");
  // The second run starts routing from a higher pool, so its numbers differ.
  std::string raised = deck;
  const std::size_t at = raised.find("STROUTE   115.0");
  ASSERT_NE(at, std::string::npos);
  raised.replace(at, 15, "STROUTE   121.0");
  WriteFile(project / "VCrest.OVC", deck);
  WriteFile(project / "vcrest.ovc", raised);

  deck::RecordingUi ui;
  core::AppState app;
  OpenFor(app, ui, project, project / "VCrest.OVC");
  ASSERT_TRUE(core::LoadSummaryFile(app));
  BuildSetup setup;
  setup.programFolder = ORVANE_BIN_DIR;
  ASSERT_TRUE(BuildMyFiles(app, setup, false));
  app.project.CurrentControlFile = (project / "vcrest.ovc").string();
  ASSERT_TRUE(BuildMyFiles(app, setup, false));
  for (const auto& m : ui.messages) ADD_FAILURE() << "[" << m.title << "] " << m.text;
  const std::vector<std::string> upper = ReadLines(project / "VCrest.DIS");
  const std::vector<std::string> lower = ReadLines(project / "vcrest.DIS");
  ASSERT_GT(upper.size(), 3u);
  ASSERT_EQ(upper.size(), lower.size());
  ASSERT_NE(upper, lower);

  // Each entry holds its own summary's lines, both as built and as read again.
  const auto expectOwnValues = [&](const core::AppState& s, const char* when) {
    SCOPED_TRACE(when);
    for (const auto& [name, lines] : {std::pair{"VCrest", &upper}, std::pair{"vcrest", &lower}}) {
      const auto names = std::vector<std::string>(
          s.SummaryEntryNames.begin(), s.SummaryEntryNames.begin() + s.SummaryEntryCount);
      ASSERT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
      const auto e =
          static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
      for (std::size_t f = 0; f < lines->size(); ++f)
        EXPECT_EQ(s.SummaryEntryValues[e][f], (*lines)[f]) << name << " field " << f;
    }
  };
  expectOwnValues(app, "after the builds");
  const std::string ide = ReadFile(project / "SUMMARY.IDE");
  EXPECT_NE(ide.find("\"VCrest\"\r\n"), std::string::npos);
  EXPECT_NE(ide.find("\"vcrest\"\r\n"), std::string::npos);
  deck::RecordingUi ui2;
  core::AppState reopened;
  OpenFor(reopened, ui2, project, project / "vcrest.ovc");
  ASSERT_TRUE(core::LoadSummaryFile(reopened));
  expectOwnValues(reopened, "after the project is opened again");
  EXPECT_TRUE(ui2.messages.empty());

  // Deleting one run's outputs leaves the other's.
  run::RunContext ctx(ui);
  ctx.ProjectDirectory = project.string();
  run::DeleteRunOutputs(ctx, "VCrest");
  for (const char* ext : {".OUT", ".DIS"}) {
    EXPECT_FALSE(fs::exists(project / (std::string("VCrest") + ext))) << ext;
    EXPECT_TRUE(fs::exists(project / (std::string("vcrest") + ext))) << ext;
  }
  EXPECT_TRUE(fs::exists(project / "VCrest.OVC"));
  // The run whose outputs are gone leaves the list; the other stays with its numbers.
  EXPECT_TRUE(core::DropRunWithoutOutputs(app, "VCrest"));
  EXPECT_FALSE(core::DropRunWithoutOutputs(app, "vcrest"));
  const auto names = std::vector<std::string>(
      app.SummaryEntryNames.begin(), app.SummaryEntryNames.begin() + app.SummaryEntryCount);
  EXPECT_EQ(std::count(names.begin(), names.end(), "VCrest"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "vcrest"), 1);
}

}  // namespace
}  // namespace orvane::build
