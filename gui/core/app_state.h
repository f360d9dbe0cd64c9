// The shared state of the graphical program: the open project and the values
// that several windows read. One AppState lives for the program's run (App());
// tests and tools make their own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "deck/project.h"
#include "deck/ui_port.h"
#include "gui/core/settings.h"
#include "gui/core/topo_graph.h"

namespace orvane::core {

// Field tables of the run summaries: 0 the dam-run fields ("Summary.idt"),
// 1 the spillway-run fields ("Summary.ids").
inline constexpr int kSummaryTables = 2;
// Titles (and chosen positions) per table: items 0 to 40.
inline constexpr int kSummaryFieldSlots = 41;
// Values per run-list entry: fields 0 to 42.
inline constexpr int kSummaryEntryFields = 43;
// Screens of the window list, 1 to 6: 1 home and input screens, 2 summary
// table, 3 result graphs, 4 text viewer, 5 summary graphics, 6 error table.
inline constexpr int kScreens = 6;
// Input screens by screen number, 1 to 12.
inline constexpr int kInputScreens = 12;

// One entry of the run list: a dam run, an instance or a spillway run.
using SummaryValues = std::array<std::string, kSummaryEntryFields>;

// What SUMMARY.IDE holds: the field numbers of each table in display order and the run list.
struct SummaryFileContents {
  std::array<std::vector<int16_t>, kSummaryTables> fields;
  std::vector<std::string> names;
  bool operator==(const SummaryFileContents&) const = default;
};

// Display rows of a summary table: the name of the entry each row shows, a
// copy of its values (run-list fields, or spillway summary lines), and in the
// group view whether the row is one of the three rows of a group. Rows 0 to
// count - 1 are valid; the vectors may hold more.
struct DisplayRows {
  std::vector<std::string> names;
  std::vector<SummaryValues> values;
  std::vector<bool> isGroup;
  int16_t count = 0;
};

// The spillway table: the spillway runs of one dam run and one auxiliary
// spillway, loaded from the run folder.
struct SpillwayTableState {
  // Run folder, run folder/selected entry, and the spillway (1 to 3).
  std::string RunFolder;
  std::string RunFilePrefix;
  int16_t SpillwayNumber = 0;
  // Entry e: its summary file name without extension and its lines
  // (SpillwaySummaryLines[e][k] is line k + 1).
  std::vector<std::string> SpillwayEntryNames;
  std::vector<SummaryValues> SpillwaySummaryLines;
  int16_t SpillwayEntryCount = 0;
  // Lines of a spillway summary moved into rows.
  int16_t SpillwayLineCount = 35;
  DisplayRows SpillwayRows;          // group view
  DisplayRows SpillwayInstanceRows;  // all instances of one run
};

struct AppState {
  AppState() = default;
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // Where messages, window requests and settings go. They point at the
  // state's own recording UI and memory settings until the program binds its
  // own (tests read what was recorded there).
  deck::RecordingUi recordingUi;
  MemorySettings memorySettings;
  deck::UiPort* ui = &recordingUi;
  SettingsStore* settings = &memorySettings;

  // The open project's input. Its CurrentControlFile and InputModified are the
  // project's control file path and the unsaved-changes flag.
  deck::Project project;

  // Folder of the open project, without a trailing separator; empty when none.
  std::string ProjectDirectory;
  // The open input was never saved / belongs to a named control file.
  bool IsNewFile = true;
  bool FileHasName = false;
  // While true, the input screens and input graphs let themselves be closed.
  bool AppClosing = false;
  // ScreenOpen[i], i 1 to 6 (element 0 unused): the screen's window is open.
  std::array<bool, kScreens + 1> ScreenOpen{};

  // Size (twips) that the MDI child windows give themselves when they load.
  int16_t ChildFormWidth = 8450;
  int16_t ChildFormHeight = 6600;

  // Table of input screens, by screen number 1 to 12 (element 0 unused).
  std::array<std::string, kInputScreens + 1> InputScreenForms;
  std::array<std::string, kInputScreens + 1> InputScreenNames;
  std::array<int16_t, kInputScreens + 1> InputScreenOrder{};
  int16_t CurrentInputScreen = 7;
  std::array<std::string, 7> ErrorTableHeadings;

  // "L" once a spillway job card has been scanned.
  std::string SpillwayOptionCode;
  // Element list and number stack of the run-text scan (GenerateTopoGraph).
  TopoGraphState topoGraph;

  // The spillways' names and stability and rating flags of a run live in the
  // run's own RunContext (gui/run), filled by the deck split of each build.

  // True while a build or a Run menu command runs: the windows repaint but
  // take no input, no second command starts and the frame does not close.
  bool BuildRunning = false;

  // Summary field titles: SummaryFieldNames[t][k] is item k of table t's title
  // file; SummaryFieldNameCounts[t] the number of items read.
  std::array<std::array<std::string, kSummaryFieldSlots>, kSummaryTables> SummaryFieldNames;
  std::array<int16_t, kSummaryTables> SummaryFieldNameCounts{};
  // The field choice: SummaryFieldCounts[t] fields shown by table t, their
  // numbers in display order in SummarySelection[t][0..count-1], and
  // SummaryFieldShown[t][f] for each shown field f.
  std::array<int16_t, kSummaryTables> SummaryFieldCounts{};
  std::array<std::array<int16_t, kSummaryFieldSlots>, kSummaryTables> SummarySelection{};
  std::array<std::array<bool, kSummaryFieldSlots>, kSummaryTables> SummaryFieldShown{};
  // "1": fields as columns; any other value: fields as rows.
  std::string SummaryOrder = "1";

  // The run list: SummaryEntryNames[e] and SummaryEntryValues[e][f] for
  // e 0 to SummaryEntryCount - 1 (the vectors may hold more elements).
  std::vector<std::string> SummaryEntryNames;
  std::vector<SummaryValues> SummaryEntryValues;
  int16_t SummaryEntryCount = 0;
  // The summaries of the run list that its last load did not read whole, as damage notices
  // ("NAME.DIS Damaged at Line N"), each once: the run table names them where it shows them.
  std::vector<std::string> SummaryDamage;
  // SUMMARY.IDE as this instance last read or wrote it (its path and contents), the base
  // against which a save merges what another instance wrote since; none before a load.
  std::string SummaryFileBasePath;
  std::optional<SummaryFileContents> SummaryFileBase;
  // What was said about SUMMARY.IDE itself (damage, names left out) since the project was
  // opened: each is said once, however often the file is read again.
  std::vector<std::string> SummaryFileNoticesTold;

  // The run table's selected entry, whether a summary window shows its group
  // view, the run table's group rows and all-instances rows, and the spillway
  // table.
  std::string SelectedEntry;
  bool GroupViewShown = false;
  DisplayRows SummaryRows;
  DisplayRows InstanceRows;
  SpillwayTableState auxTable;
};

// The program's one shared state.
AppState& App();

}  // namespace orvane::core
