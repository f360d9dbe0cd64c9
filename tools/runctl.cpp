// runctl: the run manager's operations from the shell, on the run library alone.
//
//   runctl split CONTROLFILE                 split the spillway decks into deck files
//   runctl clean [--project DIR] RUNNAME     delete a run's old outputs
//   runctl summary CONTROLFILE               build and write the dam run summary
//
// Options for every subcommand: --programs DIR (the child programs; default: runctl's own
// folder), --project DIR (the project directory; default: the folder of the file argument, or
// the current folder for clean). Message boxes are printed on the standard error as
// "[TITLE] TEXT". The exit status is 0 unless the command line is wrong.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "deck/ui_port.h"
#include "gui/run/deck_split.h"
#include "gui/run/run_context.h"
#include "gui/run/run_summary.h"
#include "gui/run/text_files.h"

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
};

int Usage() {
  std::cerr << "usage: runctl split CONTROLFILE\n"
               "       runctl clean [--project DIR] RUNNAME\n"
               "       runctl summary CONTROLFILE\n"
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

void Split(run::RunContext& ctx, const std::string& controlFile) {
  const auto written = run::SplitSpillwayDecks(ctx, controlFile);
  for (int i = 0; i < 3; ++i) {
    std::cout << "spillway " << i + 1 << " name=" << run::Trim(ctx.SpillwayNames[i])
              << " stability=" << ctx.SpillwayStabilityFlags[i]
              << " rating=" << ctx.SpillwayRatingFlags[i]
              << " deck=" << (written[i] ? fs::path(*written[i]).filename().string() : "-") << "\n";
  }
}

void Summary(run::RunContext& ctx, const std::string& controlFile) {
  std::string error;
  if (!run::BuildRunSummary(ctx, controlFile, &error)) std::cerr << "runctl: " << error << "\n";
  for (int i = 1; i <= run::kRunSummaryEntries; ++i)
    std::cout << i << " " << ctx.RunSummary[i] << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<CommandLine> cl = Parse(argc, argv);
  if (!cl || cl->args.size() != 1) return Usage();
  ConsoleUi ui;
  run::RunContext ctx(ui);
  if (cl->programs) ctx.ProgramFolder = *cl->programs;
  const std::string& arg = cl->args[0];
  if (cl->command == "split") {
    ctx.ProjectDirectory = cl->project.value_or(FolderOf(arg));
    Split(ctx, arg);
  } else if (cl->command == "clean") {
    ctx.ProjectDirectory = cl->project.value_or(".");
    run::DeleteRunOutputs(ctx, arg);
  } else if (cl->command == "summary") {
    ctx.ProjectDirectory = cl->project.value_or(FolderOf(arg));
    Summary(ctx, arg);
  } else {
    return Usage();
  }
  return 0;
}
