// runctl: the run manager's operations from the shell, on the run library alone.
//
//   runctl split CONTROLFILE                 split the spillway decks into deck files
//   runctl clean [--project DIR] RUNNAME     delete a run's old outputs
//   runctl summary CONTROLFILE               build and write the dam run summary
//   runctl resample CONTROLFILE [STEP]       resample the main deck's hydrograph
//   runctl dam CONTROLFILE                   run the dam simulator as a build runs it
//   runctl auxhyd LISTING N                  inflow records of spillway N from a listing
//   runctl spillway CONTROLFILE DECK N       analyse a spillway deck (and its alternatives)
//   runctl check CONTROLFILE                 the Check command on the saved control file
//   runctl errors CONTROLFILE                the Error Table command on the reports there
//
// Options for every subcommand: --programs DIR (the child programs; default: runctl's own
// folder), --project DIR (the project directory; default: the folder of the file argument, or
// the current folder for clean). Message boxes are printed on the standard error as
// "[TITLE] TEXT". The exit status is 0 when the command did its work, 1 when a message told
// of a failure, 2 when the command line is wrong.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "deck/cards.h"
#include "deck/run_cards.h"
#include "deck/ui_port.h"
#include "deck/vbconv.h"
#include "exchange/text_input.h"
#include "gui/core/app_state.h"
#include "gui/core/startup.h"
#include "gui/core/summary_file.h"
#include "gui/run/aux_hydrograph.h"
#include "gui/run/dam_run.h"
#include "gui/run/deck_split.h"
#include "gui/run/integrity_check.h"
#include "gui/run/run_context.h"
#include "gui/run/run_failure.h"
#include "gui/run/run_summary.h"
#include "gui/run/spillway_run.h"
#include "gui/run/text_files.h"
#include "sim/common/replace_file.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane;

// Prints every message box on the standard error.
class ConsoleUi : public deck::RecordingUi {
 public:
  deck::MsgResult MessageBox(const std::string& text, const std::string& title, deck::MsgIcon icon,
                             deck::MsgButtons buttons) override {
    std::cerr << "[" << title << "] " << text << "\n";
    return RecordingUi::MessageBox(text, title, icon, buttons);
  }
  // Whether a message told of a failure (the run or the command did not do its work).
  bool ToldOfFailure() const {
    for (const Message& m : messages) {
      if (m.icon == deck::MsgIcon::Critical || m.title == "Error" || m.title == "Error Message" ||
          m.text == "Failed to converge.")
        return true;
    }
    return false;
  }
};

int Usage() {
  std::cerr << "usage: runctl split CONTROLFILE\n"
               "       runctl clean [--project DIR] RUNNAME\n"
               "       runctl summary CONTROLFILE\n"
               "       runctl resample CONTROLFILE [STEP]\n"
               "       runctl dam CONTROLFILE\n"
               "       runctl auxhyd LISTING N\n"
               "       runctl spillway CONTROLFILE DECK N\n"
               "       runctl check CONTROLFILE\n"
               "       runctl errors CONTROLFILE\n"
               "options: --programs DIR, --project DIR\n";
  return 2;
}

struct CommandLine {
  std::string command;
  std::vector<std::string> args;
  std::optional<std::string> programs, project;
};

std::optional<CommandLine> Parse(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  CommandLine cl;
  cl.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--programs" || a == "--project") {
      if (i + 1 >= argc) return std::nullopt;
      (a == "--programs" ? cl.programs : cl.project) = argv[++i];
    } else {
      cl.args.push_back(a);
    }
  }
  return cl;
}

// The folder of a file argument, "." when it names none.
std::string FolderOf(const std::string& file) {
  const fs::path parent = fs::path(file).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// False when the control file cannot be read (the split then writes no deck).
bool Split(run::RunContext& ctx, const std::string& controlFile) {
  const bool read = exchange::ReadTextLines(controlFile).has_value();
  if (!read) std::cerr << "runctl: cannot read " << controlFile << "\n";
  const auto written = run::SplitSpillwayDecks(ctx, controlFile);
  for (int i = 0; i < 3; ++i) {
    std::cout << "spillway " << i + 1 << " name=" << run::Trim(ctx.SpillwayNames[i])
              << " stability=" << ctx.SpillwayStabilityFlags[i]
              << " rating=" << ctx.SpillwayRatingFlags[i]
              << " deck=" << (written[i] ? fs::path(*written[i]).filename().string() : "-") << "\n";
  }
  return read;
}

// False when the listing or the breach erosion details could not be read whole, or the summary
// could not be written (said on the standard error); the entries are printed all the same.
bool Summary(run::RunContext& ctx, const std::string& controlFile) {
  std::string error, damaged;
  bool listingRead = false;
  const bool built = run::BuildRunSummary(ctx, controlFile, &error, &listingRead, &damaged);
  if (!listingRead) std::cerr << "runctl: cannot read the listing of " << controlFile << "\n";
  if (!built) std::cerr << "runctl: " << error << "\n";
  if (!damaged.empty()) std::cerr << "runctl: " << run::BreachDetailsNotice(damaged) << "\n";
  for (int i = 1; i <= run::kRunSummaryEntries; ++i)
    std::cout << i << " " << ctx.RunSummary[i] << "\n";
  return built && listingRead && damaged.empty();
}

// False when the control file cannot be read (the computation's own failures are message
// boxes).
bool Resample(run::RunContext& ctx, const std::string& controlFile,
              const std::optional<std::string>& stepText) {
  const std::optional<std::vector<std::string>> file = exchange::ReadTextLines(controlFile);
  if (!file) {
    std::cerr << "runctl: cannot read " << controlFile << "\n";
    return false;
  }
  const std::vector<std::string>& lines = *file;
  try {
    const deck::HydrographTable hydrograph = deck::ReadRunControlDeck(lines).hydrograph;
    std::vector<double> times, flows, newFlows;
    run::HydrographOrdinates(hydrograph, times, flows);
    double step = 0, newStep = 0;
    if (stepText) {
      step = *deck::FieldNumber(*stepText);
    } else {
      step = run::HydrographCardStep(hydrograph.card);
    }
    run::ResampleHydrograph(step, times, flows, newStep, newFlows);
    std::cout << "points " << newFlows.size() << " step " << deck::PlainDecimal(newStep) << "\n";
    const double start = times.empty() ? 0.0 : times[0];
    for (std::size_t k = 0; k < newFlows.size(); ++k)
      std::cout << deck::PlainDecimal(start + static_cast<double>(k) * newStep) << " "
                << deck::PlainDecimal(newFlows[k]) << "\n";
  } catch (const std::exception& e) {
    ctx.Ui.MessageBox(std::string("Computation Error: ") + e.what(), "Error",
                      deck::MsgIcon::Critical);
  }
  return true;
}

// The spillway names and flags as the split takes them from the main deck, then the analysis
// of the deck on the run list of the project's summary selection file.
bool Spillway(run::RunContext& ctx, const std::string& controlFile, const std::string& deckPath,
              int n) {
  const std::optional<std::vector<std::string>> lines = exchange::ReadTextLines(controlFile);
  if (!lines) {
    std::cerr << "runctl: cannot read " << controlFile << "\n";
    return false;
  }
  run::ReadSpillwayFlags(ctx, run::JoinCrLf(*lines));
  core::AppState app;
  app.ui = &ctx.Ui;
  app.ProjectDirectory = ctx.ProjectDirectory;
  core::InitializeGlobals(app, ctx.ProgramFolder);
  if (fs::exists(core::SummarySelectionPath(app))) core::LoadSummaryFile(app);
  run::SpillwayHooks hooks;
  hooks.registered = [](int index, const std::string& name) {
    std::cout << "registered " << index << " " << name << "\n";
  };
  run::RunSpillwayAlternatives(ctx, app, deckPath, n, hooks);
  return true;
}

// The rows of the error table, one a line: number, kind, message number as read, text, screen
// title, tab, values and the spillway (0 for the control file), separated by tabs.
void PrintRows(const run::CheckerList& list) {
  for (int k = 0; k < list.count(); ++k) {
    const run::ErrorTableRow& r = list.rows[static_cast<std::size_t>(k)];
    for (const std::string& cell : r) std::cout << cell << "\t";
    std::cout << list.messages[static_cast<std::size_t>(k)].spillway << "\n";
  }
}

// The Check command (errors = false) or the Error Table command on the control file as the
// open, saved project's, every question answered Yes. False when the Check command could not
// check the file (its message given).
bool Check(run::RunContext& ctx, deck::RecordingUi& ui, const std::string& controlFile,
           bool errorsOnly) {
  core::AppState app;
  app.ui = &ctx.Ui;
  app.ProjectDirectory = ctx.ProjectDirectory;
  app.project.CurrentControlFile = controlFile;
  app.project.InputModified = false;
  core::InitScreenNames(app);
  ui.answer = deck::MsgResult::Yes;
  run::CheckerList shown;
  run::CheckHooks hooks;
  hooks.showErrorTable = [&shown](run::CheckerList&& list) { shown = std::move(list); };
  if (errorsOnly) {
    run::ErrorTableCommand(ctx, app, hooks);
  } else {
    const run::CheckOutcome outcome = run::CheckFileCommand(ctx, app, hooks);
    if (outcome.checked)
      std::cout << "result " << outcome.result << " warnings " << outcome.warnings << "\n";
    PrintRows(shown);
    return outcome.checked;
  }
  PrintRows(shown);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  orvane::simc::prepareOutputSignals();
  const std::optional<CommandLine> cl = Parse(argc, argv);
  if (!cl || cl->args.empty()) return Usage();
  const std::size_t nargs = cl->args.size();
  const bool two = cl->command == "auxhyd" || (cl->command == "resample" && nargs == 2);
  const std::size_t wanted = cl->command == "spillway" ? 3u : two ? 2u : 1u;
  if (nargs != wanted) return Usage();
  ConsoleUi ui;
  run::RunContext ctx(ui);
  if (cl->programs) ctx.ProgramFolder = *cl->programs;
  const std::string& arg = cl->args[0];
  bool done = true;  // false when a command could not do its work without a message box
  if (cl->command == "split") {
    ctx.ProjectDirectory = cl->project.value_or(FolderOf(arg));
    done = Split(ctx, arg);
  } else if (cl->command == "clean") {
    ctx.ProjectDirectory = cl->project.value_or(".");
    // A name that may not form a path deletes nothing: the command refuses it.
    done = run::IsSafeRunName(arg);
    if (!done) std::cerr << "runctl: refused run name " << arg << "\n";
    run::DeleteRunOutputs(ctx, arg);
  } else if (cl->command == "summary") {
    ctx.ProjectDirectory = cl->project.value_or(FolderOf(arg));
    done = Summary(ctx, arg);
  } else if (cl->command == "resample") {
    if (nargs == 2 && !deck::FieldNumber(cl->args[1])) return Usage();
    ctx.ProjectDirectory = cl->project.value_or(FolderOf(arg));
    done = Resample(ctx, arg, nargs == 2 ? std::optional<std::string>(cl->args[1]) : std::nullopt);
  } else if (cl->command == "dam") {
    ctx.ProjectDirectory = cl->project.value_or(FolderOf(arg));
    // A run that stopped on an error has no results: said from its listing, as the build does.
    done = run::RunOrvaneSim(ctx, arg, false) && run::CheckDamRun(ctx, arg);
  } else if (cl->command == "auxhyd") {
    const auto n = deck::FieldNumber(cl->args[1]);
    if (!n || (*n != 1 && *n != 2 && *n != 3)) return Usage();
    ctx.ProjectDirectory = cl->project.value_or(FolderOf(arg));
    std::cout << run::BuildAuxHydrograph(ctx, arg, static_cast<int>(*n));
  } else if (cl->command == "check" || cl->command == "errors") {
    ctx.ProjectDirectory = cl->project.value_or(FolderOf(arg));
    done = Check(ctx, ui, arg, cl->command == "errors");
  } else if (cl->command == "spillway") {
    const auto n = deck::FieldNumber(cl->args[2]);
    if (!n || (*n != 1 && *n != 2 && *n != 3)) return Usage();
    ctx.ProjectDirectory = cl->project.value_or(FolderOf(arg));
    done = Spillway(ctx, arg, cl->args[1], static_cast<int>(*n));
  } else {
    return Usage();
  }
  return !done || ui.ToldOfFailure() ? 1 : 0;
}
