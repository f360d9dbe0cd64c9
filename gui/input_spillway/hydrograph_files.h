// The File menu of the hydrograph screen without its window: the screen's own
// hydrograph files (".SHY" blocks and tab-delimited text), and the imports of
// other programs' hydrograph files (Quarnel and Fendra tables, Tarvo ".DHY"
// files, Lumis ".hyd" files). Each command takes the path the file dialog gave;
// an empty path is a cancelled dialog and ends the command silently. Messages
// go through the UI port with the commands' own texts and titles.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deck/models.h"
#include "deck/ui_port.h"
#include "gui/input_spillway/hydrograph_screen.h"

namespace orvane::inputspillway {

enum class HydroFileCommand {
  ImportFendra,
  ImportQuarnel,
  ImportTarvo,
  ImportLumis,
  ImportTab,
  ExportTarvo,
  ExportTab,
};

// How the shared file dialog is set up for a command. An empty title keeps
// the title of the dialog's last use. filter pairs description and pattern
// with "|" between them; firstFilter counts from 1.
struct FileDialogSpec {
  const char* title;
  const char* filter;
  int firstFilter;
  bool save;
};
FileDialogSpec DialogFor(HydroFileCommand command);

// The kinds of hydrograph of a Tarvo file, in list order: code and list name.
struct HydrographKind {
  const char* code;
  const char* name;
};
extern const std::array<HydrographKind, 5> kHydrographKinds;

// The selection window: shown with the items and the item selected in advance
// (-1 for none); gives the item selected when OK was pressed (-1 for none),
// or no value when the window was closed without OK.
using HydrographChooser =
    std::function<std::optional<int>(const std::vector<std::string>& items, int selected)>;

// What OK of the selection window stores in SelectedHydrograph: the kind code
// of a listed kind name, else the item's position from 0 ("-1" for none).
std::string SelectedHydrographFor(const std::vector<std::string>& items, int selected);

// The ".SHY" block of the constant-step grid: title, increment and discharges
// five a line. A discharge text longer than 10 characters is written as the
// same number with fewer decimals; when even that does not fit, no text is
// made and *error names the row.
std::optional<std::string> ComposeHydrographDataFile(const deck::frmHydrographData& form,
                                                     std::string* error = nullptr);
// Writes the block to path, replacing any file there; false with *error set
// when the block cannot be made or the file cannot be written.
bool SaveTable(const deck::frmHydrographData& form, const std::string& path,
               std::string* error = nullptr);

// Fills the title, increment and constant-step discharges from a ".SHY"
// block held in memory. False when the block holds more discharges than the
// grid has rows (the rows before stay written).
bool LoadHydrographForms(HydrographScreen& screen, std::string_view text);

// The tab-delimited text of a grid: time, TAB, discharge, one point a line,
// up to the first row whose time or discharge is blank.
std::string ComposeTabText(const deck::TextGrid& grid);

// Export Tarvo writes the constant-step grid only: with the variable time step
// shown it would write a hidden table (or none) in place of the one on the
// screen. True, with the message said, when the export is refused for that.
inline constexpr const char* kExportTarvoVariable =
    "Export Tarvo writes a hydrograph of constant time step. Convert the hydrograph to a "
    "constant time step first (Convert from Variable Time to Constant Time).";
bool RefuseExportOfVariableStep(const HydrographScreen& screen, deck::UiPort& ui);

// The menu commands. Each marks the input modified when it changes the screen
// and returns where the keyboard focus goes afterwards.
void mnuExport_Click(HydrographScreen& screen, const std::string& path, deck::UiPort& ui);
void mnuExportTab_Click(HydrographScreen& screen, const std::string& path, deck::UiPort& ui);
// A tab-delimited text's numbers are read as pasted ones are (core::FieldPaste): by the user's
// decimal separator, a decimal comma or a number grouped in threes reads as meant.
Focus mnuImportTab_Click(HydrographScreen& screen, const std::string& path, deck::UiPort& ui,
                         char decimalSeparator = '.');
Focus mnuImportQuarnel_Click(HydrographScreen& screen, const std::string& path, deck::UiPort& ui);
Focus mnuImportFendra_Click(HydrographScreen& screen, const std::string& path, deck::UiPort& ui);
Focus mnuImportTarvo_Click(HydrographScreen& screen, const std::string& path,
                           const HydrographChooser& choose, deck::UiPort& ui);
Focus mnuImportLumis_Click(HydrographScreen& screen, const std::string& path,
                           const HydrographChooser& choose, deck::UiPort& ui);

}  // namespace orvane::inputspillway
