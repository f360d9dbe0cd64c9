#include "gui/shell/builder/build_pipeline.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "deck/helpers.h"
#include "gui/core/file_rules.h"
#include "gui/core/project_folders.h"
#include "gui/core/summary_file.h"
#include "gui/run/dam_run.h"
#include "gui/run/deck_split.h"
#include "gui/run/launcher.h"
#include "gui/run/number_fields.h"
#include "gui/run/run_failure.h"
#include "gui/run/run_summary.h"
#include "sim/common/files.h"
#include "sim/common/replace_file.h"

namespace orvane::build {

namespace fs = std::filesystem;
using deck::MsgIcon;

void BuildSteps::DamRun(run::RunContext& ctx, const std::string& controlPath, bool showProgress) {
  ctx.DamRunFailed =
      !run::RunOrvaneSim(ctx, controlPath, showProgress) || !run::CheckDamRun(ctx, controlPath);
}

bool BuildSteps::Summary(run::RunContext& ctx, const std::string& controlPath, std::string& error) {
  std::string damaged;
  const bool written = run::BuildRunSummary(ctx, controlPath, &error, nullptr, &damaged);
  // Details that could not be read whole leave their entry "N/A": said, so that it does not
  // pass for a run without a breach.
  if (!damaged.empty())
    ctx.Ui.MessageBox(run::BreachDetailsNotice(damaged), "Error Message", MsgIcon::Exclamation);
  return written;
}

uncertainty::DeckSampling BuildSteps::Sampling(run::RunContext& ctx, const deck::Project& project,
                                               int i, const uncertainty::DeckSamplingPaths& paths) {
  const auto launch = [&ctx](const std::string& program, const std::vector<std::string>& args,
                             const std::string& folder) {
    const run::ChildEnd end = run::RunChild(program, args, folder, ctx.WaitHook);
    // A sampler that ended without its outputs leaves no temporaries of them.
    if (!args.empty()) {
      run::RemoveChildTemporaries(end.status, simc::outputStem(args[0]).value_or(""),
                                  {"LSP", "LMO"});
      run::RemoveChildTemporaries(end.status, folder + "/LHS.", {"ERR"});
    }
    // Any end without outputs is said here, with why; the sampling then stops without a word.
    run::ReportOutputsNotWritten(ctx, end.status, "The sampler", folder);
    run::ReportAbnormalEnd(ctx, end, "The sampler", "Random numbers were not generated.");
    return end.status;
  };
  return uncertainty::SampleSpillwayDeck(project, i, paths, launch, ctx.Ui);
}

void BuildSteps::SpillwayRun(run::RunContext& ctx, core::AppState& app, const std::string& deck,
                             int i, const run::SpillwayHooks& hooks) {
  run::RunSpillwayAlternatives(ctx, app, deck, i, hooks);
}

namespace {

bool IsOvcExtension(std::string_view ext) {
  if (ext.size() != 3) return false;
  std::string u(ext);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u == "OVC";
}

// A failed step: the build ends with one message naming it.
struct StepError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

std::optional<RunPaths> CheckControlFile(const std::string& controlPath,
                                         const std::string& projectDirectory) {
  if (controlPath.empty() || projectDirectory.empty() || projectDirectory.back() == '/')
    return std::nullopt;
  std::error_code ec;
  const fs::path project = fs::canonical(projectDirectory, ec);
  if (ec || !fs::is_directory(project, ec)) return std::nullopt;
  const fs::path control = fs::canonical(controlPath, ec);
  if (ec || !fs::is_regular_file(control, ec) || control.parent_path() != project)
    return std::nullopt;
  // The given name and the name on disk both follow the rule.
  for (const std::string& name :
       {fs::path(controlPath).filename().string(), control.filename().string()}) {
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0 || name.find('.', dot + 1) != std::string::npos ||
        !IsOvcExtension(std::string_view(name).substr(dot + 1)))
      return std::nullopt;
  }
  RunPaths r;
  r.project = project.string();
  r.control = control.string();
  const std::string name = control.filename().string();
  r.stem = name.substr(0, name.find('.'));
  r.base = (project / r.stem).string();
  r.runFolder = r.base;
  r.damSummary = r.base + ".DIS";
  return r;
}

bool BuildMyFiles(core::AppState& app, const BuildSetup& setup, bool showProgress) {
  BuildSteps defaultSteps;
  BuildWindows noWindows;
  BuildSteps& steps = setup.steps != nullptr ? *setup.steps : defaultSteps;
  BuildWindows& windows = setup.windows != nullptr ? *setup.windows : noWindows;
  deck::UiPort& ui = *app.ui;
  const BuildRunningScope running(app);

  const std::string controlPath = app.project.CurrentControlFile;
  bool progressShown = false;
  auto progress = [&](double value) {
    if (showProgress) ui.ProgressSet(value);
  };
  auto closeProgress = [&] {
    if (progressShown) ui.ProgressClose();
    progressShown = false;
  };
  if (showProgress) {
    ui.ProgressShow(8);
    ui.ProgressSet(0);
    progressShown = true;
  }

  const std::optional<RunPaths> paths = CheckControlFile(controlPath, app.ProjectDirectory);
  if (!paths) {
    closeProgress();
    // A project folder that is gone, a control file that is gone, and a name with more than
    // one point are refused for their own reasons.
    std::string refusal = core::MissingProjectFolderMessage(app.ProjectDirectory);
    std::error_code ec;
    if (refusal.empty() && !controlPath.empty() && !fs::exists(controlPath, ec))
      refusal = "The control file " + controlPath +
                " was not found: it was moved, renamed or deleted. Save the input again.";
    if (refusal.empty()) refusal = run::ControlFileNameRefusal(deck::FileNameOf(controlPath));
    ui.MessageBox(refusal.empty() ? kIllegalFileName : refusal, "Error", MsgIcon::Critical);
    return false;
  }

  run::RunContext ctx(ui);
  ctx.ProjectDirectory = paths->project;
  if (!setup.programFolder.empty()) ctx.ProgramFolder = setup.programFolder;
  ctx.WaitHook = [&windows] { windows.PendingEvents(); };
  // The spillway passes that stop on an error are said once, after the run.
  ctx.DeferFailureReports = true;

  // An early end after the old outputs were removed: the run's entries left without outputs
  // (every entry of the run when the build was stopped part way, outputs rewritten or not)
  // leave the run list and the saved list, the values are read again from what is on disk,
  // and the open summary table shows the list as it now is.
  bool outputsRemoved = false;
  auto forgetRemovedRuns = [&] {
    if (!outputsRemoved) return;
    bool saved = true;
    if (run::StopRequested() ? core::DropRun(app, paths->stem)
                             : core::DropRunWithoutOutputs(app, paths->stem)) {
      std::string error;
      saved = core::SaveSummaryOrder(app, core::SummarySelectionPath(app), &error);
      if (!saved) ui.MessageBox(error, "Error Message", MsgIcon::Exclamation);
    }
    // The file is read again only when it holds the list as it now is.
    if (saved && !core::LoadSummaryFile(app)) return;  // it said why
    if (app.ScreenOpen[2]) windows.RunListReloaded();
  };
  // Nothing is cleared, split or started on a control file the dam simulator would misread.
  run::CheckerList refused;
  if (!run::NumberFieldsReadable(ctx, paths->control, &refused)) {
    closeProgress();
    windows.RunRefused(refused);
    return false;
  }

  std::string step = "clearing the old outputs";
  try {
    // 4. Old outputs, then the spillway decks of this control file.
    outputsRemoved = true;
    run::DeleteRunOutputs(ctx, paths->stem);
    // The design alternatives went with their folders: their entries go too, saved at once (a
    // spillway run reads the list back from the file), and the run registers again those it
    // writes anew.
    if (core::DropRunAlternatives(app, paths->stem)) {
      std::string error;
      if (!core::SaveSummaryOrder(app, core::SummarySelectionPath(app), &error))
        throw StepError(error);
      if (app.ScreenOpen[2]) windows.RunListReloaded();
    }
    step = "splitting the spillway decks";
    run::SplitSpillwayDecks(ctx, paths->control);

    // 5. The dam run.
    step = "running the dam simulator";
    progress(1);
    windows.PendingEvents();
    steps.DamRun(ctx, paths->control, showProgress);
    // A run without results (its message given) registers nothing.
    if (ctx.DamRunFailed) {
      closeProgress();
      forgetRemovedRuns();
      return false;
    }

    // 6. The dam run summary. Without it the run has no values in the summary table: the build
    // ends on the failure, registering nothing, as for a dam run without results.
    step = "writing the dam run summary";
    progress(3);
    windows.PendingEvents();
    std::string summaryError;
    if (!steps.Summary(ctx, paths->control, summaryError)) {
      closeProgress();
      ui.MessageBox("Unable to write the run summary " + paths->damSummary + ": " + summaryError +
                        "\nThe build of " + paths->stem + " stopped: nothing of it is registered.",
                    "Error", MsgIcon::Exclamation);
      forgetRemovedRuns();
      return false;
    }

    // 7.
    progress(4);
    windows.PendingEvents();
    windows.HomeToBack();

    // 8. The run folder, emptied of its files (links removed, never followed) or made.
    step = "preparing the run folder";
    std::error_code ec;
    if (const std::string refusal = core::MakeRunFolder(paths->runFolder); !refusal.empty())
      throw StepError(refusal);
    for (fs::directory_iterator it(paths->runFolder), end; it != end; ++it) {
      const fs::file_status st = it->symlink_status();
      if (fs::is_regular_file(st) || fs::is_symlink(st)) fs::remove(it->path());
    }

    // 10. The spillway decks.
    run::SpillwayHooks hooks;
    hooks.registered = [&app, &windows](int index, const std::string&) {
      if (app.ScreenOpen[2]) windows.RunRegistered(index);
    };
    hooks.reloaded = [&app, &windows] {
      if (app.ScreenOpen[2]) windows.RunListReloaded();
    };
    const uncertainty::DeckSamplingPaths samplingPaths{
        paths->control, paths->runFolder, ctx.ProgramPath("QuintraLHS"), &run::StopRequested};
    // Asked to stop (a logout, a shutdown): the run ends on its failure path, registering
    // nothing, and the decks of the instances never run go.
    const auto stoppedAt = [&](const std::string& name, int from, int instances) {
      if (!run::StopRequested()) return false;
      for (int k = from; k < instances; ++k)
        fs::remove(uncertainty::SampledDeckPath((fs::path(paths->runFolder) / name).string(), k),
                   ec);
      closeProgress();
      forgetRemovedRuns();
      return true;
    };
    for (int i = 1; i <= 3; ++i) {
      step = "sampling spillway deck " + std::to_string(i);
      const uncertainty::DeckSampling sampled = steps.Sampling(ctx, app.project, i, samplingPaths);
      if (sampled.failed) {
        if (sampled.error.empty()) {  // the step showed its own message
          closeProgress();
          forgetRemovedRuns();
          return false;
        }
        throw StepError(sampled.error);
      }
      const std::string name = paths->stem + std::to_string(i);
      for (int k = 0; k < sampled.instances;) {
        if (stoppedAt(name, k, sampled.instances)) return false;
        const std::string sample = name + "_" + std::to_string(k);
        const fs::path deck = fs::path(paths->runFolder) / (sample + ".D2D");
        step = "running the spillway simulator on " + deck.filename().string();
        if (fs::is_regular_file(fs::symlink_status(deck, ec)))
          steps.SpillwayRun(ctx, app, deck.string(), i, hooks);
        step = "moving the graph files of " + sample;
        for (const char* ext : kGraphExtensions) {
          const fs::path graph = fs::path(paths->project) / (sample + ext);
          if (fs::is_regular_file(fs::symlink_status(graph, ec)) &&
              !simc::renameOverRegular(graph, fs::path(paths->runFolder) / graph.filename()))
            throw std::runtime_error("cannot move " + graph.string());
        }
        ++k;
        if (showProgress) ui.ProgressSet(sampled.instances >= 9 ? k * 8.0 / sampled.instances : k);
      }
      progress(i + 4);
    }

    if (stoppedAt(std::string(), 0, 0)) return false;

    // 11.
    progress(8);
    closeProgress();

    // 12. The run enters the run list, which is saved.
    step = "registering the run";
    // Entries of the earlier run that this one did not write again (a design alternative
    // whose analysis stopped) are gone with their outputs.
    core::DropRunWithoutOutputs(app, paths->stem);
    run::RunListIndex runList;
    int index = run::FindOrAddRunName(app, runList, 0, paths->damSummary, paths->stem);
    std::string saveError;
    if (!core::SaveSummaryOrder(app, core::SummarySelectionPath(app), &saveError))
      throw StepError(saveError);
    // The save merged what another instance registered meanwhile: the entry may have moved.
    index = run::RunListIndex().Find(app, paths->stem);

    // 13.
    if (app.ScreenOpen[2]) windows.RunRegistered(index);
    run::ReportSpillwayFailures(ctx);
  } catch (const std::exception& e) {
    closeProgress();
    ui.MessageBox("The build of " + paths->stem + " stopped while " + step + ": " + e.what(),
                  "Error", MsgIcon::Critical);
    forgetRemovedRuns();
    return false;
  }
  return true;
}

}  // namespace orvane::build
