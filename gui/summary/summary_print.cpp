/*
 * Turns a summary grid into printed pages in three steps. PrintTableOf copies the grid into a
 * table that no longer depends on it, PlanSummaryPrint divides that table into pages, and
 * PrintSummaryPage draws one of them. Fields run across the page when byColumn is set and down it
 * otherwise, and wide tables are cut into slices of columns. Planning and drawing each work out
 * the type column and the labels, so those rules must agree, and both need the font and scale of
 * SetSummaryPrintFont for their measurements.
 */
#include "gui/summary/summary_print.h"

#include <algorithm>
#include <cmath>

#include "gui/summary/grid_model.h"

namespace orvane::summary {

namespace {

// Strips blanks only; tabs and other white space stay.
std::string TrimBlanks(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return std::string(t);
}

// An index out of range gives a shared empty string, so short rows print as blank cells. The
// reference is otherwise into v and lasts no longer than v does.
const std::string& At(const std::vector<std::string>& v, int i) {
  static const std::string empty;
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : empty;
}

std::string ValueAt(const SummaryPrintTable& t, int row, int position) {
  if (row < 0 || row >= static_cast<int>(t.rowValues.size())) return {};
  return At(t.rowValues[static_cast<size_t>(row)], position);
}

// Body rows of the table: layout "1" one per display row, layout "2" one per
// field line (the Type line included in the group view).
int BodyRows(const SummaryPrintTable& t) {
  // Without entries the layout with fields across has no body, while the other one still lists its
  // field names.
  if (t.byColumn) return t.hasEntries ? static_cast<int>(t.rowNames.size()) : 0;
  return static_cast<int>(t.titles.size()) + (t.group ? 1 : 0);
}

void Text(plot::Surface& page, double x, double y, const std::string& text) {
  page.CurrentX = x;
  page.CurrentY = y;
  page.Print(text);
}

}  // namespace

// A page 12240 twips wide gives 11040 / 1500 = 7.36, cut to 7, less 3 = 4 columns. Narrow pages
// reach zero or less (5000 twips give 2 - 3 = -1), which the planner has to refuse.
int PrintColumnsPerPage(double pageWidthTwips) {
  return static_cast<int>(std::trunc((pageWidthTwips - 1200) / 1500)) - 3;
}

// These are the texts of the label column in printing order, used to measure its width; they must
// match what PrintSummaryPage writes there.
std::vector<std::string> PrintLabels(const SummaryPrintTable& t) {
  if (t.byColumn) return t.hasEntries ? t.rowNames : std::vector<std::string>{};
  std::vector<std::string> labels;
  if (t.group) labels.emplace_back("Type");
  labels.insert(labels.end(), t.titles.begin(), t.titles.end());
  return labels;
}

// Drops characters from the end until the rest fits, down to an empty string. The tiny tolerance
// keeps a text that fits exactly from being cut by rounding.
std::string FitText(const std::string& text, double room,
                    const std::function<double(std::string_view)>& measure) {
  size_t n = text.size();
  while (n > 0 && measure(std::string_view(text).substr(0, n)) > room + 1e-9) --n;
  return text.substr(0, n);
}

// A plan without pages means either nothing to print or, when refusal is set, a page too narrow.
// Without fontPage nothing is measured, and the label width and row height keep their fixed
// values.
SummaryPrintPlan PlanSummaryPrint(const SummaryPrintTable& t, double pageWidthTwips,
                                  double pageHeightTwips, plot::Surface* fontPage) {
  SummaryPrintPlan plan;
  int C = PrintColumnsPerPage(pageWidthTwips);
  plan.columnsPerPage = C;
  plan.labelWidth = t.byColumn ? 12 : 36;
  plan.headerHeight = t.byColumn ? 5 : (t.window == PrintWindow::RunTable ? 6 : 3);
  plan.scaleWidth = t.byColumn ? C * kPrintCellWidth + 10 : (C + 3) * kPrintCellWidth;
  // PrintSummaryPage repeats this condition; both must change together or headings and values
  // shift by a column.
  const bool typeColumn = t.byColumn && t.group && !t.damSumVisible;
  if (fontPage) {
    // The label column takes the widest label as printed: first the room right of the
    // columns, then whole columns, as long as one column (the type column and one field)
    // stays.
    SetSummaryPrintFont(*fontPage, plan, pageWidthTwips, pageHeightTwips);
    double widest = 0;
    for (const std::string& label : PrintLabels(t))
      widest = std::max(widest, fontPage->TextWidth(label));
    const int need = static_cast<int>(std::ceil(widest + 2 * kPrintTextLeft - 1e-9));
    const int slack = std::max(
        0, static_cast<int>(std::floor(plan.scaleWidth)) - plan.labelWidth - C * kPrintCellWidth);
    // At least one value column is kept, or two when the type column takes one of them.
    const int spare = std::max(0, C - (typeColumn ? 2 : 1));
    // The gain is capped by the free room and the spare columns; a label still too long is
    // shortened when drawn.
    const int wider = std::min(need - plan.labelWidth, slack + spare * kPrintCellWidth);
    if (wider > 0) {
      plan.labelWidth += wider;
      // The part beyond the free room is rounded up to whole columns: half a cell too much costs
      // one column. The scale width stays as it was, so the widths measured above remain valid.
      C -= (std::max(0, wider - slack) + kPrintCellWidth - 1) / kPrintCellWidth;
      plan.columnsPerPage = C;
    }
    plan.rowHeight = std::max(kPrintRowHeight, fontPage->TextHeight("Ag") + 2 * kPrintTextTop);
  }
  const int F = static_cast<int>(t.titles.size());
  // Columns right of the label column over the whole table, and per full page.
  int total = 0, perPage = C;
  if (t.byColumn) {
    total = typeColumn ? F + 1 : F;
    // The type column is repeated on every slice, which leaves one column less for fields.
    if (typeColumn) perPage = C - 1;
    if (F == 0) total = 0;
  } else {
    // The first grid column holds the labels and is not counted.
    total = t.noEntryColumns ? 0 : std::max(0, t.gridColumns - 1);
  }
  // With fields down the page and no entries, the labels are still printed, as one slice with no
  // value columns.
  const bool labelOnly = !t.byColumn && t.noEntryColumns;
  if (total == 0 && !labelOnly) return plan;
  if (perPage < 1) {
    plan.refusal = typeColumn ? "The page is too narrow to print the summary table: it needs room "
                                "for the type column and one field."
                              : "The page is too narrow to print the summary table: it needs room "
                                "for one column.";
    return plan;
  }
  std::vector<int> counts;
  if (labelOnly) {
    counts.push_back(0);
  } else {
    // Type column: every page shows it with up to C - 1 fields.
    const int fields = typeColumn ? F : total;
    // Rounds up. With C = 4 and a type column, 3 fields fit; 7 fields make 3 slices of 3, 3 and 1,
    // and the counts with the type column are 4, 4 and 2.
    const int slices = (fields + perPage - 1) / perPage;
    for (int p = 0; p < slices; ++p) {
      const int shown = std::min(perPage, fields - p * perPage);
      counts.push_back(typeColumn ? shown + 1 : shown);
    }
  }
  // Rows that do not fit go on further pages with the header and the labels.
  const double bottom = (plan.scaleWidth + 20) * pageHeightTwips / pageWidthTwips - 10;
  // The limit is the lower edge of the page scale. The small subtraction makes an exact fit of 10
  // rows count as 9, so the last rule does not fall on the edge. At least one row is taken,
  // otherwise the loop below would not advance.
  const int fit = std::max(
      1, static_cast<int>(std::floor((bottom - plan.headerHeight) / plan.rowHeight - 1e-9)));
  const int rows = BodyRows(t);
  for (int slice = 0; slice < static_cast<int>(counts.size()); ++slice) {
    int first = 0;
    // Runs once even without rows, so the headings get a page. With 25 rows and 10 to a page, the
    // pages start at rows 0, 10 and 20 and hold 10, 10 and 5; a slice is finished before the next
    // begins.
    do {
      PrintPage p;
      p.count = counts[static_cast<size_t>(slice)];
      p.slice = slice;
      p.firstRow = first;
      p.rows = std::min(fit, rows - first);
      plan.pages.push_back(p);
      first += fit;
    } while (first < rows);
  }
  return plan;
}

void SetSummaryPrintFont(plot::Surface& page, const SummaryPrintPlan& plan, double pageWidthTwips,
                         double pageHeightTwips) {
  const double X = plan.scaleWidth;
  // Leaves 10 units around the table at the left, top and right. The height follows from the
  // page's proportions, so a unit is equally long in both directions.
  page.Scale(-10, -10, X + 10,
             (X + 20) * std::trunc(pageHeightTwips) / std::trunc(pageWidthTwips) - 10);
  page.FontName = "Arial";
  page.FontSize = 8;
  page.FontBold = false;
  page.ForeColor = 0;
}

// Breaks at blanks: the first line grows word by word while it fits, and the rest goes to the
// second. If "Max Reservoir" fits but the next word does not, that word starts the second line.
std::pair<std::string, std::string> SplitHeaderCell(
    PrintWindow window, const std::string& text,
    const std::function<double(std::string_view)>& measure) {
  const double room = kPrintCellWidth - 1;
  auto fits = [&](std::string_view s) { return measure(s) < room; };
  std::string line1;
  size_t p = 0;  // one past the last blank tried
  for (;;) {
    const size_t blank = text.find(' ', p);
    if (blank == std::string::npos) {
      if (fits(text))
        line1 = text;
      else if (window == PrintWindow::RunTable)
        line1 = text.substr(0, 14);
      break;
    }
    p = blank + 1;
    const std::string prefix = text.substr(0, blank);
    // The last prefix that fitted stands. If the very first word is too wide, the first line stays
    // empty and the whole text goes to the second.
    if (!fits(prefix)) break;
    line1 = prefix;
  }
  std::string line2;
  if (line1.size() < text.size()) {
    if (window == PrintWindow::RunTable)
      line2 = TrimBlanks(std::string_view(text).substr(line1.size()));
    else
      line2 = line1.empty() ? text : text.substr(std::min(text.size(), line1.size() + 1));
  }
  return {line1, line2};
}

// The three names repeat over group rows only: three group rows, a single one and another group
// row give Max., Mean, Min., Single Instance, Max. A row without a flag counts as single.
std::vector<std::string> PrintTypeLabels(const SummaryPrintTable& t) {
  static const char* kColumns[3] = {"Max.", "Mean ", "Min. "};
  static const char* kRows[3] = {"Max.", "Mean", "Min."};
  std::vector<std::string> out;
  int cycle = 0;
  for (size_t r = 0; r < t.rowNames.size(); ++r) {
    const bool isGroup = r < t.rowIsGroup.size() && t.rowIsGroup[r];
    if (!isGroup) {
      out.emplace_back("Single Instance");
      continue;
    }
    out.emplace_back(t.byColumn ? kColumns[cycle] : kRows[cycle]);
    cycle = (cycle + 1) % 3;
  }
  return out;
}

void PrintSummaryPage(plot::Surface& page, const SummaryPrintTable& t, const SummaryPrintPlan& plan,
                      const PrintPage& p) {
  const int L = plan.labelWidth, Hh = plan.headerHeight, count = p.count, n = p.rows;
  // The rules end at the columns and rows this page really has, so a last slice or page is drawn
  // smaller.
  const double Rx = L + kPrintCellWidth * count;
  const double R = plan.rowHeight;
  auto y = [&](int i) { return Hh + R * i; };
  const double B = y(n);
  auto rule = [&](int width, double x1, double y1, double x2, double y2) {
    page.DrawWidth = width;
    page.Line(x1, y1, x2, y2);
  };
  // Horizontal rules.
  rule(2, 0, 0, Rx, 0);
  rule(2, 0, Hh, Rx, Hh);
  if (n > 0) rule(2, 0, B, Rx, B);
  // Row rules are heavier in the label column than across the values, hence two loops.
  for (int i = 1; i < n; ++i) rule(2, 0, y(i), L, y(i));
  for (int i = 1; i < n; ++i) rule(1, L, y(i), Rx, y(i));
  // Vertical rules.
  for (double x : {0.0, static_cast<double>(L), Rx}) rule(2, x, 0, x, B);
  for (int j = 1; j < count; ++j) rule(2, L + kPrintCellWidth * j, 0, L + kPrintCellWidth * j, Hh);
  for (int j = 1; j < count; ++j) rule(1, L + kPrintCellWidth * j, Hh, L + kPrintCellWidth * j, B);
  page.DrawWidth = 1;

  const int C = plan.columnsPerPage;
  const bool typeColumn = t.byColumn && t.group && !t.damSumVisible;
  // Index of the slice's first field or entry. On slice 1 with C = 4 it is 3 beside a type column
  // and 4 without one, following the slices made by the planner.
  const int s = typeColumn ? (C - 1) * p.slice : C * p.slice;
  const auto types = PrintTypeLabels(t);
  auto measure = [&](std::string_view text) { return page.TextWidth(text); };
  // A label never runs into the first value.
  auto cut = [&](const std::string& text) {
    return FitText(text, L - 2 * kPrintTextLeft, measure);
  };
  // Header cells.
  for (int j = 0; j < count; ++j) {
    // With a type column, column 0 is the type, so the field index lags by one, here and in the
    // body.
    std::string title;
    if (t.byColumn && typeColumn)
      title = j == 0 ? "Type" : At(t.titles, s + j - 1);
    else if (t.byColumn)
      title = At(t.titles, s + j);
    else
      title = At(t.rowNames, s + j);
    const double x = L + kPrintCellWidth * j;
    const auto [line1, line2] = SplitHeaderCell(t.window, title, measure);
    Text(page, x + (kPrintCellWidth - page.TextWidth(line1)) / 2, 0.8, line1);
    if (!line2.empty()) Text(page, x + (kPrintCellWidth - page.TextWidth(line2)) / 2, 2.5, line2);
  }
  // Body.
  for (int i = 0; i < n; ++i) {
    const int gi = p.firstRow + i;
    const double ty = Hh + R * i + kPrintTextTop;
    auto cellX = [&](int j) { return L + kPrintCellWidth * j + kPrintTextLeft; };
    if (t.byColumn) {
      Text(page, kPrintTextLeft, ty, cut(At(t.rowNames, gi)));
      for (int j = 0; j < count; ++j) {
        std::string v;
        if (typeColumn)
          v = j == 0 ? At(types, gi) : ValueAt(t, gi, s + j - 1);
        else
          v = ValueAt(t, gi, s + j);
        Text(page, cellX(j), ty, v);
      }
    } else {
      const std::string label =
          t.group ? (gi == 0 ? std::string("Type") : At(t.titles, gi - 1)) : At(t.titles, gi);
      Text(page, kPrintTextLeft, ty, cut(label));
      for (int j = 0; j < count; ++j) {
        // Here the columns are entries and the rows are fields, so the value is looked up with the
        // indexes the other way round from the first layout.
        const int e = s + j;
        const std::string v =
            t.group ? (gi == 0 ? At(types, e) : ValueAt(t, e, gi - 1)) : ValueAt(t, e, gi);
        Text(page, cellX(j), ty, v);
      }
    }
  }
}

// Whatever the layout, rowValues holds one vector per entry with its fields in the order of
// titles. damSumVisible is not set here, so a caller that needs it has to set it before planning.
SummaryPrintTable PrintTableOf(const GridModel& g, PrintWindow window, bool byColumn, bool group,
                               bool hasEntries) {
  SummaryPrintTable t;
  t.window = window;
  t.byColumn = byColumn;
  t.group = group;
  t.hasEntries = hasEntries;
  // In a group view the fields start at index 2, after the name at 0 and the type at 1; otherwise
  // they start at 1.
  const int lead = group ? 2 : 1;  // the name line and the Type line
  auto cell = [&](int r, int c) -> std::string {
    // Cells outside the grid read as empty text, so a grid without a Type line does not cause an
    // access out of range.
    return r >= 0 && r < g.rows && c >= 0 && c < g.cols ? g.cells[r][c] : std::string();
  };
  if (byColumn) {
    for (int c = lead; c < g.cols; ++c) t.titles.push_back(cell(0, c));
    if (hasEntries)
      for (int r = 1; r < g.rows; ++r) {
        t.rowNames.push_back(cell(r, 0));
        // Decided by the exact text of the Type cell; a different wording there would turn single
        // entries into group rows. PrintTypeLabels relies on the flag.
        t.rowIsGroup.push_back(group && cell(r, 1) != "Single Instance");
        std::vector<std::string> v;
        for (int c = lead; c < g.cols; ++c) v.push_back(cell(r, c));
        t.rowValues.push_back(std::move(v));
      }
  } else {
    for (int r = lead; r < g.rows; ++r) t.titles.push_back(cell(r, 0));
    t.gridColumns = g.cols;
    // A first value column of width 1 is taken as no entries at all; the names and values are then
    // left empty and the planner prints the labels alone.
    t.noEntryColumns = !hasEntries || (g.cols > 1 && g.colWidth.size() > 1 && g.colWidth[1] == 1);
    if (!t.noEntryColumns)
      for (int c = 1; c < g.cols; ++c) {
        t.rowNames.push_back(cell(0, c));
        t.rowIsGroup.push_back(group && cell(1, c) != "Single Instance");
        std::vector<std::string> v;
        for (int r = lead; r < g.rows; ++r) v.push_back(cell(r, c));
        t.rowValues.push_back(std::move(v));
      }
  }
  return t;
}

}  // namespace orvane::summary
