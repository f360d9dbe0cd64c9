/*
 * Turns the summary state into a GridModel of texts, sizes, alignments and command enabling, with
 * no widget involved. BuildTable, BuildSpillwayTable and BuildAuxTable differ only in the field
 * list, the display rows and the value lookup they hand to BuildGrid, which lays the entries out
 * as rows or as columns. BuildGrid first shapes the grid and its titles, then either returns early
 * for an empty table or fills in the display rows. GridExportText flattens a finished model into
 * text.
 */
#include "gui/summary/grid_model.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace orvane::summary {

namespace {

// To the nearest whole twip, ties to the even one.
int Twips(double w) {
  return static_cast<int>(std::nearbyint(w));
}

// A field outside the entry yields a static empty string, so the returned reference stays valid in
// that case too.
const std::string& ValueOf(const core::SummaryValues& v, int field) {
  static const std::string empty;
  return field >= 0 && field < core::kSummaryEntryFields ? v[field] : empty;
}

struct FieldChoice {
  int count;
  std::vector<std::string> titles;
  std::vector<int> fields;
};

// A selected field out of range keeps its place with an empty title, so titles and fields both
// hold exactly count items, which BuildGrid relies on when it indexes them.
FieldChoice ChoiceOf(const core::AppState& s, int table) {
  FieldChoice c;
  c.count = std::clamp<int>(s.SummaryFieldCounts[table], 0, core::kSummaryFieldSlots);
  for (int j = 0; j < c.count; ++j) {
    const int f = s.SummarySelection[table][j];
    c.fields.push_back(f);
    c.titles.push_back(f >= 0 && f < core::kSummaryFieldSlots ? s.SummaryFieldNames[table][f]
                                                              : std::string());
  }
  return c;
}

}  // namespace

// The cap at 1e6 keeps the cast within int. A width of 1000.2 gives 1001 + 120 = 1121.
int NameColumnWidth(double nameWidth) {
  if (!std::isfinite(nameWidth) || nameWidth <= 0) return 0;
  return static_cast<int>(std::ceil(std::min(nameWidth, 1e6))) + kCellMargin;
}

// Counts bytes, so a character stored in several bytes counts several times. "Mean" as a title
// gives 4 * 126 = 504.
double ApproximateTextWidth(std::string_view text, GridFont font) {
  return static_cast<double>(text.size()) * (font == GridFont::TitleFont ? 126 : 90);
}

// Cells and the size and alignment lists change together, so every index below rows or cols is
// valid in each. Shrinking drops the cut lines for good; growing again brings back defaults.
void GridModel::Resize(int r, int c) {
  r = std::max(r, 0);
  c = std::max(c, 0);
  cells.resize(r);
  for (auto& row : cells) row.resize(c);
  rowHeight.resize(r, -1);
  colWidth.resize(c, -1);
  colAlign.resize(c, 0);
  fixedAlign.resize(c, 0);
  headerAlign.resize(c, 0);
  rows = r;
  cols = c;
}

// The height goes with its row, so the rows below keep their own heights as they move up.
void GridModel::RemoveRow(int r) {
  if (r < 0 || r >= rows) return;
  cells.erase(cells.begin() + r);
  rowHeight.erase(rowHeight.begin() + r);
  --rows;
}

void GridModel::SetCell(int r, int c, std::string text) {
  if (r >= 0 && r < rows && c >= 0 && c < cols) cells[r][c] = std::move(text);
}

// Only group rows advance the cycle: three group rows, a single one and another group row give
// "Max.", "Mean", "Min.", "Single Instance", "Max."
std::string TypeLabeler::Next(bool isGroup) {
  if (!isGroup) return "Single Instance";
  static const char* kLabels[] = {"Max.", "Mean", "Min."};
  const char* label = kLabels[k_ % 3];
  k_ = (k_ + 1) % 3;
  return label;
}

namespace {

// The value of field f for display row r.
using RowValue = std::function<std::string(int r, int f)>;

// The grid of display rows over the fields of fc, in either layout.
GridModel BuildGrid(const FieldChoice& fc, const core::DisplayRows& rows, int entryCount,
                    bool byColumn, bool group, bool gridIsGroupGrid, const TextMeasure& measure,
                    const RowValue& value) {
  GridModel g;
  g.byColumn = byColumn;
  if (!group) {
    g.enabling.deleteAll = true;
    g.enabling.deleteCmd = false;
  }
  const int n = std::clamp<int>(rows.count, 0, static_cast<int>(rows.names.size()));
  const int lines = group ? fc.count + 1 : fc.count;
  // Title of line i (1 to lines).
  auto title = [&](int i) {
    return group ? (i == 1 ? std::string("Type") : fc.titles[i - 2]) : fc.titles[i - 1];
  };
  // Content of line j (0 to lines - 1) of display row r.
  TypeLabeler types;
  auto content = [&](int r, int j) -> std::string {
    if (group) return j == 0 ? types.Next(rows.isGroup[r]) : value(r, fc.fields[j - 1]);
    return value(r, fc.fields[j]);
  };
  auto noRows = [&] {
    g.enabling.deleteCmd = false;
    g.enabling.deleteAll = false;
    if (gridIsGroupGrid) g.enabling.viewSpillway = false;
  };

  if (byColumn) {
    if (group) {
      g.Resize(2, 3);
      g.fixedRows = 1;
      g.fixedCols = 2;
    } else {
      g.Resize(2, 2);
      g.fixedCols = 1;
    }
    g.rowHeight[0] = 650;
    g.colAlign[0] = kLeftCenter;
    // The column count follows i, so a group grid that starts with 3 columns shrinks to 2 at first
    // and ends with lines + 1.
    for (int i = 1; i <= lines; ++i) {
      g.Resize(g.rows, i + 1);
      g.fixedAlign[i] = kLeftBottom;
      const std::string t = title(i);
      g.SetCell(0, i, t);
      const double w = measure(t, GridFont::TitleFont);
      g.colWidth[i] = w > 1300 ? Twips(w) : 1300;
      g.colAlign[i] = kRightCenter;
    }
    for (int i = 1; i <= lines; ++i) g.headerAlign[i] = kCenterCenter;
    g.wordWrap = true;
    if (entryCount == 0) {
      g.rowHeight[1] = 1;
      g.colWidth[0] = 1200;
      g.rowHeight[0] = 650;
      g.enabling.disableSummaryCommands = true;
      return g;
    }
    // Entries exist but none is displayed: the blank row goes and only the titles remain.
    if (n == 0) {
      g.Resize(1, g.cols);
      noRows();
      return g;
    }
    for (int r = 0; r < n; ++r) {
      g.Resize(g.rows + 1, g.cols);
      g.SetCell(g.rows - 1, 0, rows.names[r]);
      // Row 1 was a blank placeholder. The first name lands in row 2 and moves up to row 1 here,
      // so display row r sits in grid row r + 1, as the next line expects.
      if (r == 0) g.RemoveRow(1);
      for (int j = 0; j < lines; ++j) g.SetCell(r + 1, j + 1, content(r, j));
    }
    // The name column is at least as wide as its longest name.
    double longest = 0;
    for (int r = 0; r < n; ++r)
      longest = std::max(longest, measure(rows.names[r], GridFont::NameFont));
    // A longest name of 1300 needs 1420 and gets the minimum of 1500; one of 2000 gets 2120.
    g.colWidth[0] = std::max(1500, NameColumnWidth(longest));
    return g;
  }

  if (group) {
    g.Resize(3, 2);
    g.fixedRows = 2;
    g.fixedCols = 1;
  } else {
    g.Resize(2, 2);
  }
  g.colWidth[0] = 3320;
  g.rowHeight[0] = 300;
  g.colAlign[0] = kLeftCenter;
  for (int i = 1; i <= lines; ++i) {
    g.Resize(i + 1, g.cols);
    g.SetCell(i, 0, title(i));
  }
  if (entryCount == 0) {
    g.colWidth[1] = 1;
    g.rowHeight[0] = 300;
    g.enabling.disableSummaryCommands = true;
    return g;
  }
  // Without display rows this leaves the title column alone.
  g.Resize(g.rows, n + 1);
  if (n == 0) {
    noRows();
    return g;
  }
  for (int r = 0; r < n; ++r) {
    const int c = r + 1;
    g.colWidth[c] = 1425;
    g.colAlign[c] = kRightCenter;
    g.SetCell(0, c, rows.names[r]);
    const double w = measure(rows.names[r], GridFont::NameFont);
    // The margin decides up to a width of 2400, the factor beyond it: 2000 gives 2120 rather than
    // 2100, and 3000 gives 3150 rather than 3120.
    if (w > 1350) g.colWidth[c] = std::max(Twips(1.05 * w), NameColumnWidth(w));
    for (int j = 0; j < lines; ++j) g.SetCell(j + 1, c, content(r, j));
  }
  g.colWidth[0] = 3300;
  g.colAlign[0] = kLeftCenter;
  return g;
}

}  // namespace

GridModel BuildTable(const core::AppState& s, bool group, bool gridIsGroupGrid,
                     const TextMeasure& measure) {
  const core::DisplayRows& rows = group ? s.SummaryRows : s.InstanceRows;
  return BuildGrid(ChoiceOf(s, 0), rows, s.SummaryEntryCount, s.SummaryOrder == "1", group,
                   gridIsGroupGrid, measure,
                   [&](int r, int f) { return ValueOf(rows.values[r], f); });
}

GridModel BuildSpillwayTable(const core::AppState& s, bool group, const TextMeasure& measure) {
  const core::SpillwayTableState& t = s.auxTable;
  const core::DisplayRows& rows = group ? t.SpillwayRows : t.SpillwayInstanceRows;
  // Passing false for gridIsGroupGrid leaves viewSpillway without a value, even for an empty group
  // grid.
  return BuildGrid(ChoiceOf(s, 1), rows, t.SpillwayEntryCount, s.SummaryOrder == "1", group, false,
                   measure, [&](int r, int f) { return ValueOf(rows.values[r], f); });
}

GridModel BuildAuxTable(const core::AppState& s, const std::vector<core::SummaryValues>& spillway,
                        const TextMeasure& measure) {
  // Field f of the spillway table is line f + 1 of the instance's own spillway summary.
  const core::DisplayRows& rows = s.InstanceRows;
  return BuildGrid(ChoiceOf(s, 1), rows, s.SummaryEntryCount, s.SummaryOrder == "1", false, false,
                   measure, [&](int r, int f) -> std::string {
                     // With 2 summaries for 3 instances, the third shows "N/A" under every field.
                     if (r >= static_cast<int>(spillway.size())) return "N/A";
                     return ValueOf(spillway[static_cast<size_t>(r)], f);
                   });
}

std::string GridExportText(const GridModel& g) {
  std::string out;
  for (int r = 0; r < g.rows; ++r) {
    for (int c = 0; c < g.cols; ++c) {
      // The Tab is written before empty cells too, so every line has the same number of columns.
      if (c > 0) out += '\t';
      out += g.cells[r][c];
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace orvane::summary
