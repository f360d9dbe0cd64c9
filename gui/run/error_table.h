// The rules of the error table window without Qt: its layout in twips (column widths, row
// heights, the minimum size and the grid's fit to the window) and where a double click on a
// finding leads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "deck/project.h"
#include "gui/run/check_reports.h"

namespace orvane::run {

// Layout in twips.
inline constexpr int kErrorTableHeadingHeight = 650;
inline constexpr int kErrorTableMinWidth = 2745;
inline constexpr int kErrorTableMinHeight = 2160;
inline constexpr int kErrorTableMargin = 120;  // the grid's left and top offset
inline constexpr int kErrorTableLineHeight = 225;
inline constexpr int kErrorTableMessageColumn = 3;
inline constexpr std::array<int, kErrorTableColumns> kErrorTableColumnWidths = {
    800, 800, 1100, 2800, 1600, 1200, 1600};
// Above this window width the message column takes the width beyond the other columns.
inline constexpr int kErrorTableWideWindow = 10840;
inline constexpr int kErrorTableOtherColumns = 7940;

// Height of a row as it is listed: one line for the text and one more for every full 26
// characters.
int ListedRowHeight(std::size_t textLength);
// Height of a row fitted to the message column: one line per 100 twips of text a character
// takes, at the column's width.
int FittedRowHeight(std::size_t textLength, int messageColumnWidth);
// Height of a whole row: the message column's rule (listed, or fitted to the message column's
// width), but never less than the screen title and the values need at 100 twips a character in
// their columns, so that no wrapped text is cut.
int RowHeightListed(const ErrorTableRow& cells);
int RowHeightFitted(const ErrorTableRow& cells, const std::array<int, kErrorTableColumns>& widths);
// Column widths for a window of that width.
std::array<int, kErrorTableColumns> ErrorTableColumnWidths(int windowWidth);

enum class WindowState { Normal, Minimized, Maximized };

// The fit of the window and its grid after a resize.
struct ErrorTableFit {
  // The window size after the snap to the minimum (normal state only).
  int windowWidth, windowHeight;
  // Whether the grid is resized (to 360 narrower and 720 lower than the window); it keeps its
  // size when the window is minimized or at or below its minimum on either axis.
  bool resizeGrid;
  int gridWidth, gridHeight;
};
ErrorTableFit FitErrorTable(int windowWidth, int windowHeight, WindowState state);

// The error table window as the commands reach it through the form registry: it takes the
// findings of an Error Table command in place of its rows.
class ErrorTableSink {
 public:
  virtual ~ErrorTableSink() = default;
  virtual void SetFindings(CheckerList&& findings) = 0;
};

// Where a double click on a finding leads.
struct FindingTarget {
  enum class Outcome {
    Invalid,    // no such finding or screen: the message, the table stays visible
    NotLoaded,  // the program has no window for the screen: the message, then the table hides
    Show,       // show `screen` (with CurrentSpillway set), then the tab
  };
  Outcome outcome = Outcome::Invalid;
  int screen = 0;               // the screen to show (changed as the spillway asks)
  int16_t currentSpillway = 0;  // CurrentSpillway to set before showing
  int tabIndex = -1;            // tab to select (from 0), -1 for none
  // A tab was asked of a screen without a tab control: the message after showing it, and the
  // table stays visible.
  bool tabFails = false;
  // The grid cell of the finding on that screen (grid row and column, headings counted), once
  // the screen shows the spillway; no grid when the finding names no cell.
  const deck::TextGrid* grid = nullptr;
  int gridRow = 0, gridCol = 0;
  // The box of the finding on that screen by its control's name (the first of them that the
  // screen shows: one field may have its box by the screen's choices), and the material (from
  // 1) the screen shows first; none when the finding names no box.
  std::vector<std::string> controls;
  int material = 0;
  // The window to show instead of `screen`'s when the box stands on no input screen of the
  // table (kHeadcutForm); empty otherwise.
  std::string form;
};

// The boxes of a field of a control-file card outside the tables, by the card's control word (as
// CheckerMessage::word holds it) and the field's slot, as the screens name their controls;
// empty for a field without a box.
std::vector<std::string> ControlsOfCardField(std::string_view word, int slot);

// The headcut page: its boxes are written to the spillway decks, but it has no screen number.
inline constexpr const char* kHeadcutForm = "frmHeadcut";
inline constexpr const char* kHeadcutTitle = "Auxiliary Spillway Erosion Headcut Model Selection";

// The message of a double click that cannot be followed (title "Error", exclamation icon).
inline constexpr const char* kScreenNotLoaded = "Screen Not Loaded -- Check Input File.";

// The screens whose window carries a tab control.
bool ScreenHasTabs(int screen);

// Where the finding of grid row `row` (1 for the first finding) leads, with `hasWindow` telling
// whether the program has a window for a screen (1 to 12): the input screens keep the project's
// input from the moment it is opened, so every screen with a window can be shown. Row 0 (the
// headings) and rows without a finding are Invalid; so are screens outside 1 to 12, spillways
// outside 0 to 3 and the findings of an INTER card, whose step no page holds.
//
// A control-file finding on a spillway's table (located by LocateControlFindings) leads to that
// spillway's page: a surface table to its properties (the profile and surface conditions, or the
// dimensions for the fields of the table's card), a rating table to its rating; other findings
// on screens 10 and 11 lead to the list of auxiliary spillways. A finding on a table row selects
// its cell in the screen's grid (`project` gives the grids).
FindingTarget TargetOfFinding(const CheckerList& list, int row, const deck::Project& project,
                              const std::function<bool(int screen)>& hasWindow);

// Names each finding's screen (column 4, by `titles`) as the screen its double click opens, which
// may differ from the screen of its report: a box that stands on another screen, a spillway
// table's own page, a deck line's page; and its tab (column 5, from 1) as the tab it opens, 0 on
// a page outside the input screens.
void NameOpenedScreens(CheckerList& list, const deck::Project& project, const ScreenTitles& titles);

}  // namespace orvane::run
