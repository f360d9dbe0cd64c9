// deckctl sample: the sampling step of a build without the simulator.
//
//   deckctl sample CONTROLFILE RUNFOLDER
//
// For each spillway deck <stem>.AS1 to .AS3 beside CONTROLFILE that exists, in that order: the
// deck's sampling group read, the sampler QuintraLHS (from deckctl's own folder) run with its
// files beside CONTROLFILE, and one sampled deck per instance written into RUNFOLDER (created
// when missing), named <stem><i>_<k>.D2D. CONTROLFILE itself is not read. Message boxes go to
// the standard error as "deckctl: [title] text"; every deck written is listed as
// "deckctl: wrote PATH". The first deck that fails ends the command, which then exits with 1.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "deck/project.h"
#include "gui/core/project_folders.h"
#include "gui/run/launcher.h"
#include "gui/run/run_failure.h"
#include "gui/uncertainty/sampling_run.h"
#include "tools/deckctl_common.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane;

bool Sample(const std::vector<std::string>& a) {
  if (a.size() != 2) return false;
  std::error_code ec;
  const std::string control = fs::absolute(a[0], ec).lexically_normal().string();
  const fs::path runFolder = fs::absolute(a[1], ec).lexically_normal();
  // The build's rule: a folder of its own, never a link to one elsewhere.
  if (const std::string refusal = core::MakeRunFolder(runFolder); !refusal.empty()) {
    std::cerr << "deckctl: cannot use the folder " << a[1] << " (" << refusal << ")\n";
    return deckctl::Failed();
  }
  deckctl::ConsoleUi ui;
  deck::UiPort& port = ui;
  const deck::Project project;
  const uncertainty::DeckSamplingPaths paths{
      control,
      runFolder.string(),
      (fs::path(run::RunningProgramFolder()) / "QuintraLHS").string(),
      {}};
  run::RunContext ctx(port);
  const uncertainty::Launcher launch = [&ctx](const std::string& program,
                                              const std::vector<std::string>& args,
                                              const std::string& folder) {
    const run::ChildEnd end = run::RunChild(program, args, folder);
    run::ReportOutputsNotWritten(ctx, end.status, "The sampler", folder);
    run::ReportAbnormalEnd(ctx, end, "The sampler", "Random numbers were not generated.");
    return end.status;
  };
  std::string stem = fs::path(control).filename().string();
  stem = stem.substr(0, stem.find('.'));
  for (int i = 1; i <= 3; ++i) {
    const uncertainty::DeckSampling r =
        uncertainty::SampleSpillwayDeck(project, i, paths, launch, ui);
    if (r.failed) {
      if (!r.error.empty()) port.MessageBox(r.error, "Error", deck::MsgIcon::Critical);
      return deckctl::Failed();
    }
    for (int k = 0; k < r.instances; ++k) {
      const fs::path deck =
          runFolder / (stem + std::to_string(i) + "_" + std::to_string(k) + ".D2D");
      if (fs::is_regular_file(deck, ec)) std::cout << "deckctl: wrote " << deck.string() << "\n";
    }
  }
  return true;
}

const bool registered =
    deckctl::Register({"sample", "deckctl sample CONTROLFILE RUNFOLDER\n", &Sample});

}  // namespace
