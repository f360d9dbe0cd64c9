// The build of one control file (BuildMyFiles): the run's old outputs cleared, the spillway
// decks split out, the dam simulator run and summarised, every spillway deck sampled and each
// sample deck run through the spillway simulator with its graph files filed into the run
// folder, then the run entered in the run list and the open result windows refreshed.
//
// No Qt: the windows are reached through the small interfaces below, so tests run a build on
// stand-in programs with recording windows.
#pragma once

#include <optional>
#include <string>

#include "deck/project.h"
#include "deck/ui_port.h"
#include "gui/core/app_state.h"
#include "gui/run/check_reports.h"
#include "gui/run/run_context.h"
#include "gui/run/spillway_run.h"
#include "gui/uncertainty/sampling_run.h"

namespace orvane::build {

// The steps of a build that run other programs or write summaries, one call each. The
// defaults are the run manager's and the sampler's routines; a test may replace one.
class BuildSteps {
 public:
  virtual ~BuildSteps() = default;
  // The dam simulator on the control file (its failures reported in its own messages).
  virtual void DamRun(run::RunContext& ctx, const std::string& controlPath, bool showProgress);
  // The dam run summary; false with the reason when its file cannot be written.
  virtual bool Summary(run::RunContext& ctx, const std::string& controlPath, std::string& error);
  // The sampling of spillway deck i (1 to 3) down to its sample decks.
  virtual uncertainty::DeckSampling Sampling(run::RunContext& ctx, const deck::Project& project,
                                             int i, const uncertainty::DeckSamplingPaths& paths);
  // The spillway simulator on one sample deck of spillway i (1 to 3).
  virtual void SpillwayRun(run::RunContext& ctx, core::AppState& app, const std::string& deck,
                           int i, const run::SpillwayHooks& hooks);
};

// What a build asks of the windows around it; the defaults do nothing.
class BuildWindows {
 public:
  virtual ~BuildWindows() = default;
  // Lets pending window events run, so the windows repaint (they take no input meanwhile).
  virtual void PendingEvents() {}
  // Sends the home screen behind the other windows and shows it.
  virtual void HomeToBack() {}
  // The refresh of the open result windows after the run entered the run list as entry
  // `index`: the summary table adds and selects its row and opens its files in the viewer,
  // the result graph window opens its first graph. Called only while the summary table is
  // open.
  virtual void RunRegistered(int index) { (void)index; }
  // The run list was reloaded after a spillway analysis, or lost the runs whose outputs a
  // build removed and did not write again: the open summary table redisplays.
  virtual void RunListReloaded() {}
  // A field of the control file stopped the run (its message said which): the field as the one
  // finding of `field`, for the page that holds it.
  virtual void RunRefused(const run::CheckerList& field) { (void)field; }
};

struct BuildSetup {
  // Where OrvaneSim, TarvoSim and QuintraLHS are found.
  std::string programFolder;
  // Null: the default steps, no windows.
  BuildSteps* steps = nullptr;
  BuildWindows* windows = nullptr;
};

// Names of a build, derived from its control file once it passed the guard.
struct RunPaths {
  std::string project;     // the project folder, canonical
  std::string control;     // project/stem.OVC (its letter case as on disk)
  std::string stem;        // the file name without its extension: the run's name
  std::string base;        // project/stem
  std::string runFolder;   // project/stem, used as a folder
  std::string damSummary;  // project/stem.DIS
};

// The guard that every build passes before anything is deleted, emptied or moved: the
// control file is a file lying directly in the project folder (both compared canonical), its
// name a non-empty stem, exactly one "." and the extension "OVC" in either letter case; the
// project folder is given without a trailing separator. None otherwise.
std::optional<RunPaths> CheckControlFile(const std::string& controlPath,
                                         const std::string& projectDirectory);

// The message of a refused control file.
inline constexpr const char* kIllegalFileName =
    "Illegal FileName. File Name must end with .OVC extension";

// The graph files of a sample that move from the project folder into the run folder.
inline constexpr const char* kGraphExtensions[] = {".DG1", ".DG2", ".DG4", ".DG5", ".DG6"};

// Builds app.project.CurrentControlFile. True only when the build reached its end; false after
// a message (its own or a failed step's). With showProgress the progress window follows the
// steps (maximum 8) and is closed whenever the build ends. The project's input is not changed.
// A build that removed the run's old outputs and ended early takes the runs whose outputs are
// gone out of the run list, saves it, and has the open summary table redisplay.
bool BuildMyFiles(core::AppState& app, const BuildSetup& setup, bool showProgress);

// Sets app.BuildRunning while it lives and restores the earlier value.
class BuildRunningScope {
 public:
  explicit BuildRunningScope(core::AppState& app) : app_(app), before_(app.BuildRunning) {
    app.BuildRunning = true;
  }
  ~BuildRunningScope() { app_.BuildRunning = before_; }
  BuildRunningScope(const BuildRunningScope&) = delete;
  BuildRunningScope& operator=(const BuildRunningScope&) = delete;

 private:
  core::AppState& app_;
  bool before_;
};

}  // namespace orvane::build
