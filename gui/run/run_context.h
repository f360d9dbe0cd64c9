// What the run manager keeps between its operations: the folders it works in, the windows it
// reports to, the last dam run summary and what the deck split found out about the spillways.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "deck/ui_port.h"
#include "exchange/listing.h"

namespace orvane::run {

// Entries of the dam run summary, numbered 1 to 40 (index 0 is unused).
inline constexpr int kRunSummaryEntries = exchange::kDamSummaryEntries;
using RunSummaryEntries = exchange::DamSummaryEntries;

struct RunContext {
  explicit RunContext(deck::UiPort& ui);

  // The open project's folder: children run in it and nothing outside it is deleted.
  std::string ProjectDirectory;
  // Where the child programs are found; by default the folder of the running program.
  std::string ProgramFolder;
  deck::UiPort& Ui;

  // The texts of the last dam run summary (BuildRunSummary), entries 1 to 40.
  RunSummaryEntries RunSummary;

  // Per auxiliary spillway (index 0 to 2), filled by SplitSpillwayDecks: the name on its card
  // (trimmed), whether it is analysed for stability, and whether a rating table (rather than
  // a profile) describes it.
  std::array<std::string, 3> SpillwayNames;
  std::array<bool, 3> SpillwayStabilityFlags{};
  std::array<bool, 3> SpillwayRatingFlags{};

  // A spillway pass without results: its run name, the spillway's name and why (the error line
  // of its listing, or how the simulator ended); stopped: the simulator stopped on an error it
  // named, rather than ending without its results otherwise.
  struct RunFailure {
    std::string run, spillway, error;
    bool stopped = true;
  };
  // The failed spillway passes not yet reported.
  std::vector<RunFailure> SpillwayFailures;
  // A spillway pass whose simulator stopped because its inflow had no discharge above zero: the
  // pool stayed below the spillway's crest, so it did not flow and had nothing to analyse. Not a
  // failure: said once after the run (ReportSpillwayFailures), with its run name and spillway.
  struct DryPass {
    std::string run;
    int spillway = 0;
    std::string name;
  };
  // The passes of spillways that did not flow, not yet reported.
  std::vector<DryPass> DrySpillways;
  // Set: the spillway analyses keep their failures for the caller to report once (a build
  // reports them after all its passes); clear: each analysis reports its own at its end.
  bool DeferFailureReports = false;
  // Set by a build's dam run step when the run produced no results.
  bool DamRunFailed = false;
  // The last line the dam simulator printed in the last dam run (ChildEnd::lastLine): its
  // reason when it wrote no listing, as when its control file could not be read.
  std::string DamRunPrinted;

  // Called again and again while a child program runs, so the windows repaint (empty: the
  // windows stay as they are until the child ends).
  std::function<void()> WaitHook;

  // The full path of a child program in the program folder ("OrvaneSim", "TarvoSim", ...).
  std::string ProgramPath(const std::string& name) const;
};

}  // namespace orvane::run
