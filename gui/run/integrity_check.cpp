// The integrity check and the Check and Error Table commands.
#include "gui/run/integrity_check.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "deck/helpers.h"
#include "exchange/check_reports.h"
#include "exchange/text_input.h"
#include "gui/core/save_rules.h"
#include "gui/run/deck_findings.h"
#include "gui/run/deck_split.h"
#include "gui/run/error_table.h"
#include "gui/run/launcher.h"
#include "gui/run/run_failure.h"
#include "gui/run/text_files.h"
#include "sim/common/card_deck.h"
#include "sim/common/files.h"
#include "sim/common/replace_file.h"

namespace orvane::run {

namespace fs = std::filesystem;

namespace {

// The folder the checkers run in: the project directory, else the control file's folder.
std::string WorkingFolder(const RunContext& ctx, const std::string& controlPath) {
  if (!ctx.ProjectDirectory.empty()) return ctx.ProjectDirectory;
  const fs::path parent = fs::path(controlPath).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Counts the finding lines of one report (heading skipped); false when it cannot be read.
bool CountReport(const std::string& path, bool deckReport, int& errors, int& warnings) {
  const std::optional<std::vector<std::string>> lines = exchange::ReadCheckReportLines(path);
  if (!lines) return false;
  for (std::size_t k = 1; k < lines->size(); ++k) {
    const FindingKind kind = ReportLineKind((*lines)[k], deckReport);
    if (kind == FindingKind::Error) ++errors;
    if (kind == FindingKind::Warning) ++warnings;
  }
  return true;
}

// Whether the path names the control file itself (a control file may carry any extension).
bool IsControlFile(const std::string& path, const std::string& controlPath) {
  std::error_code ec;
  return fs::equivalent(path, controlPath, ec);
}

int16_t Clamp16(int n) {
  return static_cast<int16_t>(n > 32767 ? 32767 : n);
}

// Whether a checker's report reads whole: a heading of counts and at least as many error and
// warning lines as it counts. A report without any line (an empty input) counts nothing.
bool ReportIsWhole(const std::string& path, bool deckReport) {
  const auto report = exchange::ReadCheckReport(
      path, deckReport ? exchange::kDeckReport : exchange::kControlReport);
  if (!report) return false;
  int errors = 0, warnings = 0;
  for (const exchange::ReportFinding& f : report->findings) {
    if (f.kind == FindingKind::Error) ++errors;
    if (f.kind == FindingKind::Warning) ++warnings;
  }
  return errors >= report->errors && warnings >= report->warnings;
}

// What went wrong with a checker that ended with `status` and should have left `report`, to
// follow the checker's name; empty when it ended normally with a whole report. A checker that
// dies or writes nothing has checked nothing: that is never a clean check.
std::string CheckerFault(const ChildEnd& end, const std::string& report, bool deckReport) {
  const int status = end.status;
  if (status < 0 || status >= 128) return AbnormalEndReason(end);
  std::error_code ec;
  const bool present = !report.empty() && fs::is_regular_file(report, ec);
  if (status != simc::kExitDone)
    return "ended with status " + std::to_string(status) + (present ? "" : " and wrote no report") +
           LastPrintedNote(end);
  if (!present) return "wrote no report";
  if (!ReportIsWhole(report, deckReport)) return "wrote a report that is cut short or unreadable";
  return {};
}

// Says that `checked` was not checked because `checker` (its kind and program name) `fault`.
bool NotChecked(RunContext& ctx, const std::string& checked, const std::string& checker,
                const std::string& fault) {
  ctx.Ui.MessageBox(checked + " was not checked: " + checker + " " + fault + ".", "Integrity Check",
                    deck::MsgIcon::Exclamation);
  return false;
}

// Why the control file cannot be checked when its folder or the file itself is gone (renamed,
// moved or deleted since it was opened); empty when both are there.
std::string GoneReason(const std::string& controlPath, const std::string& folder) {
  std::error_code ec;
  fs::path parent = fs::absolute(controlPath, ec).parent_path();
  for (const fs::path& f : {fs::path(folder), parent})
    if (!fs::is_directory(f, ec))
      return "the folder " + f.string() + " is gone (renamed, moved or deleted)";
  if (!fs::exists(fs::symlink_status(controlPath, ec)))
    return "the file is no longer in " + parent.string() + " (deleted, renamed or moved)";
  return {};
}

}  // namespace

std::optional<std::string> CheckBase(const std::string& controlPath) {
  return simc::outputStem(controlPath);
}

bool RunIntegrityCheck(RunContext& ctx, const std::string& controlPath) {
  const std::string folder = WorkingFolder(ctx, controlPath);
  const std::string controlName = deck::FileNameOf(controlPath);
  if (const std::string gone = GoneReason(controlPath, folder); !gone.empty()) {
    ctx.Ui.MessageBox(controlName + " cannot be checked: " + gone + ".", "Integrity Check",
                      deck::MsgIcon::Exclamation);
    return false;
  }
  const auto base = CheckBase(controlPath);
  std::error_code ec;
  // No finding of an earlier check may pass for one of this check.
  if (base)
    for (const char* ext : {"ERR", "ERR0", "ER1", "ERR1", "ERR2", "ERR3"})
      if (!IsControlFile(*base + ext, controlPath)) fs::remove(*base + ext, ec);
  // The decks are checked as the control file holds them: a control file with spillway decks
  // has them split out first, as every run does (one without keeps the deck files beside it).
  // The main deck tells which spillways are analysed for stability.
  if (HoldsSpillwayDecks(controlPath)) {
    SplitSpillwayDecks(ctx, controlPath);
  } else {
    ReadSpillwayFlags(
        ctx, JoinCrLf(exchange::ReadTextLines(controlPath).value_or(std::vector<std::string>{})));
  }
  const ChildEnd checked = RunChild(ctx.ProgramPath("OrvaneVettor"), {controlPath}, folder, ctx.WaitHook);
  RemoveChildTemporaries(checked.status, base.value_or(""), {"ERR"});
  if (ReportOutputsNotWritten(ctx, checked.status, "The integrity checker", folder)) return false;
  const std::string controlReport =
      base && !IsControlFile(*base + "ERR", controlPath) ? *base + "ERR" : std::string();
  if (const std::string fault = CheckerFault(checked, controlReport, false); !fault.empty())
    return NotChecked(ctx, controlName, "the integrity checker OrvaneVettor", fault);
  // A report that cannot be placed where the error table reads it ends the check, saying why.
  const auto notPlaced = [&](const std::string& why) {
    ctx.Ui.MessageBox("The integrity check of " + deck::FileNameOf(controlPath) +
                          " stopped: its report could not be copied (" + why + ").",
                      "Integrity Check", deck::MsgIcon::Exclamation);
    return false;
  };
  const auto copyReport = [&](const std::string& report, const std::string& copy) {
    // A copy never replaces the control file.
    if (IsControlFile(copy, controlPath)) return notPlaced(copy + " is the control file");
    std::string why;
    if (!simc::copyFileReplacing(report, copy, &why)) return notPlaced(why);
    return true;
  };
  if (!copyReport(*base + "ERR", *base + "ERR0")) return false;
  for (int i = 1; i <= 3; ++i) {
    const std::string deckPath = *base + "AS" + std::to_string(i);
    if (!fs::is_regular_file(deckPath, ec)) continue;
    const ChildEnd status = RunChild(ctx.ProgramPath("Vettor"), {deckPath}, folder, ctx.WaitHook);
    RemoveChildTemporaries(status.status, *base, {"ER1"});
    if (ReportOutputsNotWritten(ctx, status.status, "The spillway deck checker", folder))
      return false;
    const std::string report = *base + "ER1";
    if (const std::string fault = CheckerFault(status, report, true); !fault.empty())
      return NotChecked(ctx, deck::FileNameOf(deckPath), "the spillway deck checker Vettor", fault);
    const std::string copy = *base + "ERR" + std::to_string(i);
    if (IsControlFile(copy, controlPath)) return notPlaced(copy + " is the control file");
    if (ctx.SpillwayStabilityFlags[static_cast<std::size_t>(i - 1)]) {
      // A spillway analysed for stability takes its results from the dam run: its deck needs no
      // geology, so the findings that ask for it are no errors of this check (as a failed run
      // of such a spillway is none).
      const std::optional<std::vector<std::string>> lines = exchange::ReadCheckReportLines(report);
      if (!lines) {
        int readError = 0;
        exchange::ReadTextFile(report, &readError);
        return notPlaced(simc::readFailureReason(report, readError));
      }
      std::string why;
      if (!WriteFileAtomically(copy, JoinCrLf(WithoutGeologyFindings(*lines)), &why, false))
        return notPlaced(why);
    } else if (!copyReport(report, copy)) {
      return false;
    }
    fs::remove(report, ec);
  }
  return true;
}

int16_t ScanCheckResults(const std::string& reportPath, int16_t& warnings, deck::UiPort& ui) {
  int errors = 0, warned = 0;
  warnings = 0;
  if (!CountReport(reportPath, false, errors, warned)) return 0;
  for (int i = 1; i <= 3; ++i) {
    const std::string deckReport = reportPath + std::to_string(i);
    std::error_code ec;
    if (!fs::exists(deckReport, ec)) continue;
    if (!CountReport(deckReport, true, errors, warned)) return 0;
  }
  warnings = Clamp16(warned);
  if (errors > 0) return Clamp16(errors);
  if (warned > 0) return static_cast<int16_t>(-Clamp16(warned));
  ui.UnloadForm(kErrorTableForm);
  return 0;
}

CheckOutcome CheckFileCommand(RunContext& ctx, core::AppState& app, const CheckHooks& hooks) {
  deck::UiPort& ui = ctx.Ui;
  CheckOutcome outcome;
  if (hooks.takeChangeOnDisk && !hooks.takeChangeOnDisk()) return outcome;
  if (hooks.unsavedInput ? hooks.unsavedInput() : app.project.InputModified) {
    const deck::MsgResult save =
        ui.MessageBox("Do you want to save changes to the current file before checking integrity?",
                      "Warning", deck::MsgIcon::Exclamation, deck::MsgButtons::YesNoCancel);
    if (save == deck::MsgResult::Cancel) return outcome;
    if (save == deck::MsgResult::Yes && hooks.saveAs &&
        !core::SavedForCommand(hooks.saveAs(), "the check", ui))
      return outcome;
  }
  std::string path;
  if (app.project.CurrentControlFile.empty()) {
    if (ui.MessageBox("No file is opened or created, choose a file to check?", "Build",
                      deck::MsgIcon::Question,
                      deck::MsgButtons::YesNoCancel) != deck::MsgResult::Yes)
      return outcome;
    if (!hooks.chooseFile) return outcome;
    const auto chosen = hooks.chooseFile(app.ProjectDirectory);
    if (!chosen || chosen->empty()) return outcome;
    path = *chosen;
  } else {
    path = app.project.CurrentControlFile;
  }
  if (!RunIntegrityCheck(ctx, path)) return outcome;
  if (Trim(path).empty()) return outcome;
  outcome.checked = true;
  const auto base = CheckBase(path);
  outcome.result = ScanCheckResults(*base + "ERR", outcome.warnings, ui);
  if (outcome.result > 0) {
    ErrorTableCommand(ctx, app, hooks, path);
  } else if (outcome.result < 0) {
    if (ui.MessageBox("Integrity check generated warnings. View?", "Integrity Check",
                      deck::MsgIcon::Question, deck::MsgButtons::YesNo) == deck::MsgResult::Yes) {
      ErrorTableCommand(ctx, app, hooks, path);
    } else {
      ui.UnloadForm(kErrorTableForm);
      ui.ShowHome();
    }
  } else {
    ui.MessageBox("No Errors or Warnings Found", "Integrity Check", deck::MsgIcon::Exclamation);
    ui.ShowHome();
  }
  return outcome;
}

void ErrorTableCommand(RunContext& ctx, core::AppState& app, const CheckHooks& hooks,
                       const std::string& controlPath) {
  deck::UiPort& ui = ctx.Ui;
  const std::string path = controlPath.empty() ? app.project.CurrentControlFile : controlPath;
  if (Trim(path).empty()) return;
  const auto base = CheckBase(path);
  CheckerList findings;
  int row = 0;
  // A file name without "." has no reports: the control file's load fails as for a missing one.
  bool unread = false;
  int errors = LoadCheckErrors(base ? *base + "ERR0" : std::string(), row, findings,
                               app.InputScreenNames, ui, &unread);
  // Where the control file's findings lie: the cards of the file the report was made of.
  std::string controlText;
  if (ReadWholeFile(path, controlText))
    LocateControlFindings(controlText, findings, 0, findings.messages.size());
  for (int i = 1; base && i <= 3; ++i) {
    const std::string report = *base + "ERR" + std::to_string(i);
    std::error_code ec;
    const std::size_t before = findings.messages.size();
    if (fs::exists(report, ec))
      errors += LoadCheckWarnings(report, row, findings, app.InputScreenNames, ui, &unread);
    // Where the deck's findings lie: the lines of the deck the report was made of.
    std::string deckText;
    if (findings.messages.size() > before &&
        ReadWholeFile(*base + "AS" + std::to_string(i), deckText))
      LocateDeckFindings(deckText, findings, before, findings.messages.size());
  }
  NameOpenedScreens(findings, app.project, app.InputScreenNames);
  // No error in any report heading: said first, then the warnings (if any) are listed. A report
  // that could not be read (no check has run, or it was damaged) has been said so: no clean
  // result follows it.
  if (errors == 0 && !unread)
    ui.MessageBox("No Errors Found", "Error Table", deck::MsgIcon::Exclamation);
  if (findings.count() >= 1) {
    if (hooks.showErrorTable) hooks.showErrorTable(std::move(findings));
  } else {
    ui.UnloadForm(kErrorTableForm);
    ui.ShowHome();
  }
}

}  // namespace orvane::run
