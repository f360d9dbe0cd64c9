// The error lines of the simulators' listings and the messages of failed runs.
#include "gui/run/run_failure.h"
#include "exchange/text_input.h"

#include <errno.h>
#include <unistd.h>

#include <filesystem>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "exchange/listing.h"
#include "gui/run/text_files.h"
#include "sim/common/files.h"

namespace orvane::run {

namespace fs = std::filesystem;

namespace {

// The listing that a simulator writes for an input file: the input's path up to the last "." of
// its file name, then "OUT", in whatever letter case it is found.
std::string ListingOf(const std::string& inputPath) {
  const auto stem = simc::outputStem(inputPath);
  return stem ? FindFileAnyCase(*stem + "OUT") : std::string();
}

}  // namespace

std::optional<std::string> ListingErrorLine(const std::string& listingPath) {
  if (listingPath.empty()) return std::nullopt;
  const std::optional<std::vector<std::string>> lines = exchange::ReadTextLines(listingPath);
  if (!lines) return std::nullopt;
  return exchange::ListingErrorLine(*lines);
}

bool CheckDamRun(RunContext& ctx, const std::string& controlPath) {
  const std::string name = deck::StripExtension(deck::FileNameOf(controlPath));
  const std::string listing = ListingOf(controlPath);
  std::error_code ec;
  if (listing.empty() || !fs::is_regular_file(listing, ec)) {
    // The simulator says why when it could not read its control file: its words follow.
    ctx.Ui.MessageBox(
        "The dam run " + name + " produced no listing: nothing of it is registered." +
            (ctx.DamRunPrinted.empty() ? "" : "\nOrvaneSim printed: " + ctx.DamRunPrinted),
        "Dam Run", deck::MsgIcon::Critical);
    return false;
  }
  const std::optional<std::vector<std::string>> lines = exchange::ReadTextLines(listing);
  const auto error = lines ? exchange::ListingErrorLine(*lines) : std::nullopt;
  if (error) {
    ctx.Ui.MessageBox("The dam run " + name + " stopped on an error, so it has no results:\n" +
                          *error + "\n(" + deck::FileNameOf(listing) + ")",
                      "Dam Run", deck::MsgIcon::Critical);
    return false;
  }
  // A finished run's listing ends with "End of Run": one cut short is no run's results, and the
  // summary would take the values of its part for the run's.
  if (!lines || !exchange::DamListingFinished(*lines)) {
    ctx.Ui.MessageBox(
        "The dam run " + name +
            (lines ? " did not finish: its listing ends before \"End of Run\", so it "
                     "has no results.\n("
                   : " left a listing that cannot be read, so it has no results.\n(") +
            deck::FileNameOf(listing) + ")",
        "Dam Run", deck::MsgIcon::Critical);
    return false;
  }
  return true;
}

namespace {

std::string SpillwayName(const RunContext& ctx, int spillway) {
  std::string name =
      spillway >= 1 && spillway <= 3 ? Trim(ctx.SpillwayNames[spillway - 1]) : std::string();
  return name.empty() ? std::to_string(spillway) : name;
}

// The error of a spillway pass from its listing, or for a status 1 without one; `printed` is
// the note of what the simulator printed last.
std::optional<std::string> ListingFailure(const std::string& deckPath, int status,
                                          const std::string& printed) {
  const std::string listing = ListingOf(deckPath);
  auto error = ListingErrorLine(listing);
  // A simulator that says it failed without an error line in its listing fails all the same.
  if (!error && status == simc::kExitRunFailed) {
    std::error_code ec;
    error = (listing.empty() || !fs::is_regular_file(listing, ec)
                 ? "The spillway simulator ended with status 1 and wrote no listing"
                 : "The spillway simulator ended with status 1; its listing names no error") +
            printed + ".";
  }
  return error;
}

// The path as the user finds it from the project directory; the whole path outside it.
std::string FromProject(const RunContext& ctx, const std::string& path) {
  if (ctx.ProjectDirectory.empty()) return path;
  const fs::path relative = fs::path(path).lexically_relative(ctx.ProjectDirectory);
  if (relative.empty() || *relative.begin() == "..") return path;
  return relative.string();
}

}  // namespace

bool NoteSpillwayFailure(RunContext& ctx, const std::string& deckPath, const std::string& runName,
                         int spillway, int status) {
  // A spillway analysed for stability takes its results from the dam run; its spillway pass
  // has no geology to work on and always stops, which is not a failure of the run.
  if (spillway >= 1 && spillway <= 3 && ctx.SpillwayStabilityFlags[spillway - 1]) return false;
  const auto error = ListingFailure(deckPath, status, "");
  if (!error) return false;
  ctx.SpillwayFailures.push_back({runName, SpillwayName(ctx, spillway), *error});
  return true;
}

bool LeftNoOutputs(const ChildEnd& end) {
  return !AbnormalEndReason(end).empty() || end.status == simc::kExitCannotWrite;
}

bool NoteSpillwayPass(RunContext& ctx, const std::string& deckPath, const std::string& runName,
                      int spillway, const ChildEnd& end, const std::string& summaryPath) {
  std::optional<std::string> error;
  bool stopped = false;
  if (const std::string reason = AbnormalEndReason(end); !reason.empty()) {
    error = "The spillway simulator " + reason + ".";
  } else if (end.status == simc::kExitCannotWrite) {
    error = "The spillway simulator could not write its results in " + end.workingFolder +
            ": the disk may be full or the folder may not be writable.";
  } else if ((error = ListingFailure(deckPath, end.status, LastPrintedNote(end)))) {
    // An inflow without discharge: the spillway did not flow, which the run says as such.
    if (exchange::IsNoInflowStop(*error)) {
      const bool known = spillway >= 1 && spillway <= 3;
      ctx.DrySpillways.push_back(
          {runName, spillway, known ? Trim(ctx.SpillwayNames[spillway - 1]) : std::string()});
      return true;
    }
    stopped = true;
  } else {
    std::error_code ec;
    if (!fs::is_regular_file(FindFileAnyCase(summaryPath), ec))
      error = "The spillway simulator wrote no results: its summary " +
              FromProject(ctx, summaryPath) + " is missing" + LastPrintedNote(end) + ".";
  }
  if (!error) return false;
  ctx.SpillwayFailures.push_back({runName, SpillwayName(ctx, spillway), *error, stopped});
  return true;
}

std::string NoFlowNotice(const std::vector<RunContext::DryPass>& passes,
                         const RunSummaryEntries& damRun) {
  std::string text;
  for (int n = 1; n <= 3; ++n) {
    std::vector<std::string> runs;
    std::string name;
    for (const RunContext::DryPass& p : passes) {
      if (p.spillway != n) continue;
      runs.push_back(p.run);
      if (name.empty()) name = p.name;
    }
    if (runs.empty()) continue;
    if (!text.empty()) text += "\n\n";
    text += "Auxiliary spillway " + std::to_string(n) + (name.empty() ? "" : " (" + name + ")") +
            " did not flow during the flood";
    // The dam run's highest pool against the spillway's crest, when the summary gives both.
    const std::string pool = Trim(damRun[11]);
    const std::string crest = Trim(damRun[static_cast<std::size_t>(2 + n)]);
    const std::optional<double> p = deck::FieldNumber(pool), c = deck::FieldNumber(crest);
    if (p && c)
      text += (*p < *c ? ": the peak pool, " + pool + " ft, stayed below its crest, "
                       : ": the peak pool reached " + pool + " ft, its crest is at ") +
              crest + " ft";
    text +=
        ".\nNo erosion analysis was made, as its inflow from the dam run has no discharge "
        "above zero (";
    if (runs.size() == 1)
      text += "run " + runs.front();
    else
      text += std::to_string(runs.size()) + " runs, " + runs.front() +
              (runs.size() == 2 ? " and " : " to ") + runs.back();
    text += ").";
  }
  return text;
}

void ReportSpillwayFailures(RunContext& ctx) {
  if (!ctx.DrySpillways.empty()) {
    const std::string notice = NoFlowNotice(ctx.DrySpillways, ctx.RunSummary);
    ctx.DrySpillways.clear();
    ctx.Ui.MessageBox(notice, "Spillway Analysis", deck::MsgIcon::Information);
  }
  if (ctx.SpillwayFailures.empty()) return;
  // A long list of sampled passes is cut after the first ones; the count says how many failed.
  constexpr std::size_t kListed = 3;
  const std::size_t count = ctx.SpillwayFailures.size();
  bool allStopped = true;
  for (const RunContext::RunFailure& f : ctx.SpillwayFailures) allStopped = allStopped && f.stopped;
  const std::string ended = allStopped ? "stopped on an error" : "ended without results";
  std::string text = count == 1 ? "A spillway analysis " + ended + ":\n"
                                : std::to_string(count) + " spillway analyses " + ended + ":\n";
  for (std::size_t k = 0; k < count && k < kListed; ++k) {
    const RunContext::RunFailure& f = ctx.SpillwayFailures[k];
    text += "\nRun " + f.run + ", spillway " + f.spillway + ":\n" + f.error + "\n";
  }
  if (count > kListed) text += "\n... and " + std::to_string(count - kListed) + " more.\n";
  text += "\nView Text in the Auxiliary Spillway Summary shows the listing of each run.";
  ctx.SpillwayFailures.clear();
  ctx.Ui.MessageBox(text, "Spillway Analysis", deck::MsgIcon::Critical);
}

bool ReportOutputsNotWritten(RunContext& ctx, int status, const std::string& program,
                             const std::string& folder, const std::string& consequence) {
  if (status != simc::kExitCannotWrite) return false;
  std::string text = program + " could not write its results in " + folder +
                     ": the disk may be full or the folder may not be writable.";
  if (!consequence.empty()) text += " " + consequence;
  ctx.Ui.MessageBox(text, "Error", deck::MsgIcon::Critical);
  return true;
}

std::string LastPrintedNote(const ChildEnd& end) {
  if (end.lastLine.empty()) return {};
  constexpr std::size_t kLongest = 200;
  std::string line = end.lastLine;
  if (line.size() > kLongest) line = line.substr(0, kLongest) + "...";
  return "; it last printed: \"" + line + "\"";
}

std::string AbnormalEndReason(const ChildEnd& end) {
  if (end.status >= simc::kExitDone && end.status <= simc::kExitCannotWrite) return {};
  if (end.status >= 128)
    return "was ended by signal " + std::to_string(end.status - 128) + LastPrintedNote(end);
  if (end.status > 0)
    return "ended with status " + std::to_string(end.status) + LastPrintedNote(end);
  // Not started: the program missing or not executable is said as such, naming it.
  const std::string& program = end.program;
  std::string why;
  std::error_code ec;
  const fs::file_status st = fs::status(program, ec);
  if (end.startErrorNumber == 0) {
    why = end.startError.empty() ? "cannot run " + program : end.startError;
  } else if (!fs::exists(st)) {
    why = program + " was not found";
  } else if (!fs::is_regular_file(st)) {
    why = program + " is not a program file";
  } else if (end.startErrorNumber == EACCES && ::access(program.c_str(), X_OK) != 0) {
    why = program + " is not executable (permission denied)";
  } else if (!end.workingFolder.empty() && !fs::is_directory(end.workingFolder, ec)) {
    why = "the folder " + end.workingFolder + " it runs in was not found";
  } else {
    why = end.startError;
  }
  return "could not be started: " + why;
}

bool ReportAbnormalEnd(RunContext& ctx, const ChildEnd& end, const std::string& program,
                       const std::string& consequence) {
  const std::string reason = AbnormalEndReason(end);
  if (reason.empty()) return false;
  std::string text = program + " " + reason + ".";
  if (!consequence.empty()) text += " " + consequence;
  ctx.Ui.MessageBox(text, "Error", deck::MsgIcon::Critical);
  return true;
}

}  // namespace orvane::run
