// The summary grids as data: what BuildTable (run-table fields, group or
// all-instances rows) and BuildAuxTable (every instance of one run with its own
// spillway summary under the spillway fields' titles) put into a grid — cell texts, fixed line
// counts, widths and heights in twips, alignments — and the command enabling they decide. The
// window copies the model into its QTableView; text widths come from an injected measure.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/core/app_state.h"

namespace orvane::summary {

// Alignment codes of the summary grids.
enum Align : int { kLeftCenter = 1, kLeftBottom = 2, kCenterCenter = 4, kRightCenter = 7 };

enum class GridFont {
  TitleFont,  // the window font of the field titles: "Courier New" 10.5 pt
  NameFont,   // the entry names of the row layout: "MS Sans Serif" 8.25 pt
};

// Width of a text in twips in the given font.
using TextMeasure = std::function<double(std::string_view text, GridFont font)>;

// A measure without a display: a fixed width per character (the title font is
// fixed-pitch, 126 twips at 10.5 pt; 90 twips for the name font).
double ApproximateTextWidth(std::string_view text, GridFont font);

// What a grid cell takes beside its text: the text margins on both sides and the grid line.
inline constexpr int kCellMargin = 120;
// The width a column needs to show a name of the given width whole (0 for no name).
int NameColumnWidth(double nameWidth);

// The enabling a build decides; a command it leaves alone has no value.
struct GridEnabling {
  std::optional<bool> deleteCmd, deleteAll;
  std::optional<bool> viewSpillway;  // the three View Aux. Spillway buttons
  // The window's commands that act on a selected entry are all disabled.
  bool disableSummaryCommands = false;
};

struct GridModel {
  int rows = 0, cols = 0;
  int fixedRows = 1, fixedCols = 1;
  // cells[r][c]
  std::vector<std::vector<std::string>> cells;
  // Per column / row; -1 leaves the grid's default.
  std::vector<int> colWidth, rowHeight;
  // Alignment of a column's cells, and of its fixed cells; 0 = default.
  std::vector<int> colAlign, fixedAlign;
  // Alignment and word wrap of the title cells of row 0 (fields as columns).
  std::vector<int> headerAlign;
  bool wordWrap = false;
  // The layout the grid was built in: entry lines are rows (SummaryOrder "1") rather than
  // columns. A click is read in this layout, whatever the order chosen since.
  bool byColumn = false;
  GridEnabling enabling;

  // Changes the shape, keeping what the remaining cells hold.
  void Resize(int rows, int cols);
  void RemoveRow(int r);
  const std::string& Cell(int r, int c) const { return cells[r][c]; }
  void SetCell(int r, int c, std::string text);
};

// The run table's grid. group: the group rows with their Type line, else the
// all-instances rows; gridIsGroupGrid: the grid is the group grid (its empty
// form disables the View Aux. Spillway buttons).
GridModel BuildTable(const core::AppState& s, bool group, bool gridIsGroupGrid,
                     const TextMeasure& measure);

// The spillway table's grid (fields of table 1, values the lines of each
// summary): its group rows with their Type line, else its all-instances rows.
GridModel BuildSpillwayTable(const core::AppState& s, bool group, const TextMeasure& measure);

// The all-instances grid of the run table (InstanceRows): under the title of each field f of
// the spillway table, line f + 1 of each instance's own spillway summary; spillway[r] holds the
// lines of row r (InstanceSpillwayLines), "N/A" where there are none.
GridModel BuildAuxTable(const core::AppState& s, const std::vector<core::SummaryValues>& spillway,
                        const TextMeasure& measure);

// The grid as the export file holds it: one line per row, cells separated by
// one Tab, each line ended by CR LF.
std::string GridExportText(const GridModel& g);

// Type label of group rows in order: "Max.", "Mean", "Min."; "Single
// Instance" for a single row.
class TypeLabeler {
 public:
  std::string Next(bool isGroup);

 private:
  int k_ = 0;
};

}  // namespace orvane::summary
