// The integrity check: the control-file checker and the spillway-deck checker run on a control
// file and its decks, their reports copied where the error table reads them, the findings
// counted; and the Check and Error Table commands of the home screen, without their windows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gui/core/app_state.h"
#include "gui/core/save_rules.h"
#include "gui/run/check_reports.h"
#include "gui/run/run_context.h"

namespace orvane::run {

// The error table's window, as the commands name it to the UiPort.
inline constexpr const char* kErrorTableForm = "frmErrorTable";

// The base B of a control file's report names (the path up to and including the last "." of
// its file name); nothing when the file name has no ".".
std::optional<std::string> CheckBase(const std::string& controlPath);

// Runs both checkers on the control file at controlPath: first removes the old reports (B & "ERR",
// "ERR0", "ER1", "ERR1" to "ERR3") and, when the control file holds spillway decks, splits them
// into their deck files (SplitSpillwayDecks); then runs OrvaneVettor and copies its report B &
// "ERR" to B & "ERR0"; then, for each deck B & "AS" & i that exists, runs Vettor and moves its
// report B & "ER1" to B & "ERR" & i; for a spillway the main deck analyses for stability the
// moved report leaves out the findings that only ask for the integrity analysis's geology
// (WithoutGeologyFindings), as a failed run of such a spillway is no failure. When the
// control file or its folder is gone, nothing is run and the message says which. A checker that
// could not be started, died, ended with a failure status, or left no report or a cut one has
// checked nothing: the message names the file and the checker ("NAME was not checked: the
// integrity checker OrvaneVettor wrote no report.") and false is returned; false also when a
// copy fails.
bool RunIntegrityCheck(RunContext& ctx, const std::string& controlPath);

// Counts the findings of the report `reportPath` (B & "ERR") and of the deck reports
// reportPath & i that exist: the number of errors when there are any, otherwise minus the
// number of warnings, otherwise 0 (and the error table window is closed). The warnings are given
// back in `warnings`. A report that cannot be read gives 0 and no warnings.
int16_t ScanCheckResults(const std::string& reportPath, int16_t& warnings, deck::UiPort& ui);

// What the commands ask of the windows around them (a tool may leave any of them empty).
struct CheckHooks {
  // The home screen's Save As command: how the save ended.
  std::function<core::SaveEnd()> saveAs;
  // Whether the input holds changes not saved; without it, whether a screen marked it modified.
  std::function<bool()> unsavedInput;
  // The open file read again when it changed on disk and the input holds no change of its own
  // (said); false when it could not be read and the check ends. Without it, nothing is read.
  std::function<bool()> takeChangeOnDisk;
  // The "Check File" open dialog, first in `folder`: the chosen path, nothing on Cancel.
  std::function<std::optional<std::string>(const std::string& folder)> chooseFile;
  // Hands the findings to the error table window (created when needed), which replaces its
  // rows, returns to its normal size and shows itself.
  std::function<void(CheckerList&& findings)> showErrorTable;
};

// What the Check command did: whether the checkers ran and, when they did, the count of
// ScanCheckResults and the warnings.
struct CheckOutcome {
  bool checked = false;
  int16_t result = 0;
  int16_t warnings = 0;
};

// The Check command (mnuCheckFile_Click): offers to save a changed input, checks the open
// control file (or, with none open, a file picked in the dialog) and opens the error table on
// errors, asks about warnings, or says that nothing was found.
CheckOutcome CheckFileCommand(RunContext& ctx, core::AppState& app, const CheckHooks& hooks);

// The Error Table command (mnuErrorTable_Click): lists the findings of the reports of the open
// control file, or of `controlPath` when given (the file the Check command checked), and shows
// the error table, or closes it when there is nothing to list.
void ErrorTableCommand(RunContext& ctx, core::AppState& app, const CheckHooks& hooks,
                       const std::string& controlPath = {});

}  // namespace orvane::run
