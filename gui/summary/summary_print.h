// Ruled printing of a summary table, for both summary windows: the page plan
// (column slices of C columns, and rows continued on further pages when they
// do not fit), the page scale and font, the rules, the header cells split on
// one or two lines and the body texts. Pages are drawn on a plot surface in
// table units.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/core/app_state.h"
#include "gui/plot/surface.h"

namespace orvane::summary {

enum class PrintWindow { RunTable, SpillwayTable };

// What a print reads of the window and the shared state.
struct SummaryPrintTable {
  PrintWindow window = PrintWindow::RunTable;
  bool byColumn = true;  // layout "1"
  bool group = false;    // the group view
  // Titles of the shown fields in display order.
  std::vector<std::string> titles;
  // The fields of each display row (values by display position), the row
  // names and their group flags.
  std::vector<std::string> rowNames;
  std::vector<std::vector<std::string>> rowValues;
  std::vector<bool> rowIsGroup;
  // Layout "2": the columns of the grid in sight and whether its column 1 has
  // the width 1 (no entries).
  int gridColumns = 0;
  bool noEntryColumns = false;
  // Run table: damSum is the grid in sight.
  bool damSumVisible = false;
  // Whether the run list has entries (layout "1" body and bottom rule).
  bool hasEntries = true;
};

struct PrintPage {
  int count = 0;     // columns right of the label column
  int slice = 0;     // column slice (the page index of the column plan)
  int firstRow = 0;  // body rows firstRow .. firstRow + rows - 1
  int rows = 0;
};

inline constexpr int kPrintCellWidth = 15;
inline constexpr double kPrintRowHeight = 1.95;
inline constexpr double kPrintTextLeft = 0.5;
inline constexpr double kPrintTextTop = 0.125;

struct SummaryPrintPlan {
  int columnsPerPage = 0;  // C, less the columns a wide label column takes
  int labelWidth = 12;
  int headerHeight = 5;
  double rowHeight = kPrintRowHeight;  // at least the print font's full height with its top gap
  double scaleWidth = 0;               // X
  std::vector<PrintPage> pages;
  // A page too narrow: the message to show, and no pages.
  std::string refusal;
};

// C = Fix((W - 1200) / 1500) - 3 of a page width in twips.
int PrintColumnsPerPage(double pageWidthTwips);

// The pages of a print on a page of W by H twips. With `fontPage` (a page surface of that
// size, given the print font here) the label column is as wide as the widest label in that
// font, taking the room of as many columns as it needs while one column still fits, and a row
// as high as the font with its gaps above and below.
SummaryPrintPlan PlanSummaryPrint(const SummaryPrintTable& t, double pageWidthTwips,
                                  double pageHeightTwips, plot::Surface* fontPage = nullptr);

// The labels of the label column: the row names (layout "1"), or the field titles with the
// Type line of the group view (layout "2").
std::vector<std::string> PrintLabels(const SummaryPrintTable& t);

// The longest start of `text` no wider than `room` (measure gives widths in table units).
std::string FitText(const std::string& text, double room,
                    const std::function<double(std::string_view)>& measure);

// The page's user scale and font (Arial 8).
void SetSummaryPrintFont(plot::Surface& page, const SummaryPrintPlan& plan, double pageWidthTwips,
                         double pageHeightTwips);

// The two lines of a header cell of 15 units; measure gives a text's width in
// table units.
std::pair<std::string, std::string> SplitHeaderCell(
    PrintWindow window, const std::string& text,
    const std::function<double(std::string_view)>& measure);

// The type label of each display row: "Single Instance", or "Max.", "Mean",
// "Min." in turn over the group rows ("Mean " and "Min. " in layout "1").
std::vector<std::string> PrintTypeLabels(const SummaryPrintTable& t);

// Draws one page; a label too wide for its column even so is cut short of the column's
// rule.
void PrintSummaryPage(plot::Surface& page, const SummaryPrintTable& t, const SummaryPrintPlan& plan,
                      const PrintPage& p);

// The table a grid shows (its titles, names, type lines and values), as the
// print reads it. group: the grid has its Type line.
struct GridModel;
SummaryPrintTable PrintTableOf(const GridModel& g, PrintWindow window, bool byColumn, bool group,
                               bool hasEntries);

}  // namespace orvane::summary
