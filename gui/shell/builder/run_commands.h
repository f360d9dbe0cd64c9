// The Run menu commands of the home screen that build: Run Simulation, the build started from
// another screen, Simulate All Files and Convert All. No Qt: the home screen supplies the
// windows' part through CommandHost.
#pragma once

#include <string>
#include <vector>

#include "deck/control_deck.h"
#include "gui/core/app_state.h"
#include "gui/core/save_rules.h"
#include "gui/run/check_reports.h"

namespace orvane::build {

class CommandHost {
 public:
  virtual ~CommandHost() = default;
  // The home screen's Save As: how the save ended.
  virtual core::SaveEnd SaveAs() = 0;
  // BuildMyFiles of the current control file.
  virtual bool Build(bool showProgress) = 0;
  // The home screen in the normal window state, shown and brought to the front.
  virtual void ShowHome() = 0;
  // The summary table window shown.
  virtual void ShowSummaryTable() = 0;
  // The home screen's caption.
  virtual void SetHomeCaption(const std::string& caption) = 0;
  // Lets pending window events run (repaint only).
  virtual void PendingEvents() {}
  // The input of the page being edited handed to the project models through the pages' input
  // gate, before a build command looks at it; false when the page refused a value (it said
  // so). Every build command calls it first, and only here.
  virtual bool CommitInput() { return true; }
  // The save-changes question before the open input is replaced by files read from disk (Yes
  // saves first); false when the user stays (Cancel, or the save did not happen).
  virtual bool MayReplaceInput() { return true; }
  // The open control file read again when another program or instance changed it on disk and
  // the input here holds no change of its own (said), so that what runs is what the screens
  // show; false when it could not be read (said too) and the command ends.
  virtual bool TakeChangeOnDisk() { return true; }
  // The page of a field that stopped a run shown, the caret in the field's box with its text
  // selected: the one finding of `field`, opened as a double click on the error table's row opens
  // it. False when no page holds the field.
  virtual bool OpenField(const run::CheckerList& field) {
    (void)field;
    return false;
  }
  // The page of a table that would not be written whole (deck::FindTableGap) shown, the caret
  // in its cell or box; false when no spillway page holds it.
  virtual bool OpenTableGap(const deck::TableGap& gap) {
    (void)gap;
    return false;
  }
  // The field that stopped the last Build (as BuildWindows::RunRefused gave it); empty when none
  // did.
  virtual run::CheckerList RefusedField() { return {}; }
};

// The question of a build.
inline constexpr const char* kSaveBeforeBuilding = "Do you want to save changes before building?";
// What a command that runs the open control file says when none is open or created (title
// "Build", as the Check File question), and what the folder commands say when the project
// folder holds no control file.
inline constexpr const char* kNoFileToRun =
    "No file is opened or created. Open or create a control file to run a simulation.";
inline constexpr const char* kNoFilesInFolder =
    "No control files (*.OVC) found in the project folder.";
inline constexpr const char* kRunTitle = "Build";

// The control files of a project folder: regular files whose extension is "OVC" in either
// letter case (the file name up to its last "."), sorted by name.
std::vector<std::string> ControlFilesOf(const std::string& projectDirectory);

// The file Convert All writes for a control file name: New/<name up to its first ".">P.d2c.
std::string ConvertedFileName(const std::string& fileName);

// The message that stops a build of the input before anything is saved or run: a number the
// simulator would misread or a box it needs left blank (run::RunRefusal of the deck built from
// the input in memory); empty when the input may run. The input's decks are left built. When the
// input builds no deck, empty, and *buildFailureTold says whether the build said why. With a
// refusal, *field (when given) gets the field as a finding (run::RefusedFieldFinding).
std::string InputRefusal(core::AppState& app, bool* buildFailureTold = nullptr,
                         run::CheckerList* field = nullptr);

// Run Simulation (mnuBuildFile_Click). Without an open or new control file it says so
// (kNoFileToRun) and shows the home screen. A table that would not be written whole is refused
// by Save As, or as Save As refuses it when the input runs without a save (deck::FindTableGap, a
// "Data Check" box), ending on its cell (OpenTableGap). The input is checked (InputRefusal) before
// the save
// question; Escape at the question cancels; a file never saved is given its name (Save As)
// before it runs. Input refused for a field ends on the field's page (OpenField), over the home
// screen.
void RunSimulation(core::AppState& app, CommandHost& host);
// The build started from another screen (mnuBuildFileFromOtherScreen_Click), with the same
// message without a file, the same check, question, Escape and field's page.
void BuildFromOtherScreen(core::AppState& app, CommandHost& host);
// Simulate All Files (mnuRebuildAll_Click). A project folder without control files is said
// (kNoFilesInFolder), as in Convert All. It ends without a current file, except when a field
// stopped the run of the open file: that file stays open, and the command ends on the field's
// page (OpenField), which it then returns true for.
bool SimulateAll(core::AppState& app, CommandHost& host);
// Convert All (mnuConvertAll_Click). Before the first file replaces the open input it asks
// MayReplaceInput; when the user stays nothing is made or changed. Cards of the files that could
// not be read as they stand are said at its end, each line after its file's name. True when the
// input was replaced by what the files hold (read from disk, nothing of it unsaved).
bool ConvertAll(core::AppState& app, CommandHost& host);

}  // namespace orvane::build
