/*
 * Decides what the inflow hydrograph page does to its project data, without touching a widget: it
 * checks typed increments, switches and converts between constant and variable time steps, and
 * shifts grid cells. Operations write straight into the model's boxes and two grids, and hand
 * messages and focus wishes back to the caller. loadTiQiArrays turns a grid into times and
 * discharges, and FillConstantGrid resamples them into the constant grid. PreviousIncrementText
 * records the step the time column follows and decides between relabelling rows and resampling, so
 * code that changes the column must keep it in step.
 */
#include "gui/input_spillway/hydrograph_screen.h"

#include <cmath>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "gui/run/dam_run.h"

namespace orvane::inputspillway {

namespace {

using deck::LeadingNumber;
using deck::PlainDecimal;

// Shortens a number to the length given to boxes and cells, for instance 0.3333333333 to
// 0.33333333. Shorter text, empty text included, comes back whole.
std::string Left10(const std::string& text) {
  return text.substr(0, 10);
}

bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}

constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;

}  // namespace

Notice DataCheck(const std::string& text) {
  return Notice{text, "Data Check", deck::MsgIcon::Exclamation};
}

bool HydrographScreen::drawdownVisible() const {
  return !p_.frmProjectInformation.optBreachAnalysis();
}

bool HydrographScreen::drawdownFieldsEnabled() const {
  return form().chk10daydrawdown != 0;
}

void HydrographScreen::Load() {
  // Marked modified only when a set box is really cleared, so that merely opening the page leaves
  // the project as it was.
  if (!drawdownVisible() && form().chk10daydrawdown != 0) {
    form().chk10daydrawdown = 0;
    MarkModified();
  }
}

Focus HydrographScreen::Activate() {
  // Emptied first: with no usable increment in the box, the next one typed then relabels the time
  // column instead of resampling the discharges.
  PreviousIncrementText.clear();
  auto& f = form();
  if (constMode() && !f.txtConst.empty() && LeadingNumber(f.txtConst) > 0) {
    setRowNum(LeadingNumber(f.txtConst));
    PreviousIncrementText = f.txtConst;
  }
  // A project with breach analysis has no drawdown: the box is cleared.
  if (!drawdownVisible() && f.chk10daydrawdown != 0) {
    f.chk10daydrawdown = 0;
    MarkModified();
  }
  return Focus::txtTitle;
}

Focus HydrographScreen::optConst_Click() {
  if (!constMode()) MarkModified();
  form().increment = deck::frmHydrographData::Increment::optConst;
  return Focus::txtConst;
}

Focus HydrographScreen::optVariable_Click() {
  if (form().increment != deck::frmHydrographData::Increment::optVariable) MarkModified();
  form().increment = deck::frmHydrographData::Increment::optVariable;
  return Focus::txtDesired;
}

void HydrographScreen::chk10daydrawdown_Click(bool checked) {
  const int16_t v = checked ? 1 : 0;
  if (form().chk10daydrawdown != v) MarkModified();
  form().chk10daydrawdown = v;
}

// The first increment given only labels the rows. A later one, say 0.5 after 1, has the discharges
// resampled from the old times to the new step. A box holding zero or less is emptied with a
// notice.
ScreenOutcome HydrographScreen::txtConst_Leave() {
  ScreenOutcome out;
  auto& f = form();
  // Taken and cleared before any return, so that an Enter used up here cannot move the focus at a
  // later leave.
  const bool enter = EnterPressed;
  EnterPressed = false;
  const double v = LeadingNumber(f.txtConst);
  if (!f.txtConst.empty() && v <= 0) {
    out.notice = DataCheck("Constant time increment must greater than 0.");
    f.txtConst.clear();
    MarkModified();
    return out;
  }
  if (v > 0) {
    if (PreviousIncrementText.empty()) {
      setRowNum(v);
      PreviousIncrementText = f.txtConst;
    } else {
      const double p = LeadingNumber(PreviousIncrementText);
      std::vector<double> T, Q;
      RowFault fault;
      // The table is read for faults before anything is overwritten. rebuildHydrographGrid reads
      // it again without a fault report and would go on with only the rows before the bad one.
      if (p > 0 && p != v) loadTiQiArrays(T, Q, f.grdTable, true, &fault);
      if (fault.row > 0) {
        // The discharges follow the step before: it stays.
        out.notice = DataCheck(fault.text + " The hydrograph was not resampled.");
        f.txtConst = PreviousIncrementText;
        out.focus = Focus::grdTable;
        grdCell = {fault.row, 1};
        return out;
      }
      if (p > 0 && p != v) {
        out.notice = rebuildHydrographGrid(p, v);
        // The box may hold another number by now, as FillConstantGrid writes the step actually
        // used. Remembering that text keeps the next leave from resampling again.
        PreviousIncrementText = f.txtConst;
      }
    }
  }
  if (enter && !out.notice) {
    // An empty box leaves the times as they are.
    if (LeadingNumber(f.txtConst) > 0) setRowNum(LeadingNumber(f.txtConst));
    out.focus = Focus::grdTable;
  }
  return out;
}

ScreenOutcome HydrographScreen::txtDesired_Leave() {
  ScreenOutcome out;
  auto& f = form();
  const bool enter = EnterPressed;
  EnterPressed = false;
  if (!f.txtDesired.empty() && LeadingNumber(f.txtDesired) <= 0) {
    out.notice = DataCheck("Time increment must greater than 0.");
    f.txtDesired.clear();
    MarkModified();
    return out;
  }
  if (enter) {
    varCell = {1, 1};
    out.focus = Focus::varTable;
  }
  return out;
}

ScreenOutcome HydrographScreen::txtTitle_Leave() {
  ScreenOutcome out;
  auto& f = form();
  const bool enter = EnterPressed;
  EnterPressed = false;
  if (f.txtTitle.size() > 40) {
    out.notice = DataCheck("Title cannot exceed 40 characters.");
    f.txtTitle.clear();
    MarkModified();
    return out;
  }
  if (enter) {
    grdCell = {1, 1};
    // The increment box of the other mode is hidden and would not take the focus.
    out.focus = constMode() ? Focus::txtConst : Focus::txtDesired;
  }
  return out;
}

bool HydrographScreen::IncrementBoxKey(int key) {
  if (key == kKeyEnter) {
    EnterPressed = true;
    return false;
  }
  if (IsDigit(key) || key == '.' || key == kKeyBackspace) {
    MarkModified();
    return true;
  }
  return false;
}

bool HydrographScreen::IncrementBoxTakes(std::string_view text) {
  for (const char c : text)
    if (!IsDigit(static_cast<unsigned char>(c)) && c != '.') return false;
  return true;
}

bool HydrographScreen::TitleKey(int key, int textLength, int selectedLength) {
  if (key == kKeyEnter) {
    EnterPressed = true;
    return false;
  }
  if (key != kKeyBackspace && textLength - selectedLength >= 10) return false;
  MarkModified();
  return true;
}

// Row 1 is time 0, so with a step of 0.5 row 4 is labelled 1.5. Only the labels change; the
// discharges stay in their rows, which puts them at new times.
void HydrographScreen::setRowNum(double step) {
  auto& g = form().grdTable;
  for (int r = 1; r < g.Rows(); ++r) g.Set(r, 0, deck::TimeText((r - 1) * step));
  // The increment the time column now follows; none for a step of 0 or less,
  // so that the next increment typed relabels the column.
  PreviousIncrementText = step > 0 ? PlainDecimal(step) : std::string();
}

int HydrographScreen::loadTiQiArrays(std::vector<double>& Ti, std::vector<double>& Qi,
                                     const deck::TextGrid& grid, bool timesRise, RowFault* fault) {
  Ti.clear();
  Qi.clear();
  if (fault) *fault = {};
  const auto said = [fault](int row, const std::string& what) {
    if (fault) *fault = {row, "Row " + std::to_string(row) + " of the table: " + what};
  };
  for (int r = 1; r < grid.Rows(); ++r) {
    const std::string& t = grid.Get(r, 0);
    const std::string& q = grid.Get(r, 1);
    const bool noTime = deck::VbTrim(t).empty(), noFlow = deck::VbTrim(q).empty();
    if (noTime || noFlow) {
      // The hydrograph ends here; a discharge in this row or below it would be left out.
      int last = grid.Rows() - 1;
      while (last >= r && deck::VbTrim(grid.Get(last, 1)).empty()) --last;
      // Rows 1 to 3 filled, row 4 empty and a discharge in row 6 give r = 4 and last = 6, a fault
      // in row 4. With no discharge from row 4 on, last ends at 3 and the reading simply stops,
      // which is the normal end.
      if (last > r)
        said(r, std::string(noTime && noFlow ? "it is empty"
                            : noFlow         ? "the discharge is blank"
                                             : "the time is blank") +
                    ", and rows after it hold discharges up to row " + std::to_string(last) + ".");
      else if (last == r)
        said(r, "the time is blank.");
      break;
    }
    const std::optional<double> time = deck::FieldNumber(t), flow = deck::FieldNumber(q);
    if (!time || !flow) {
      said(r, "the " + std::string(time ? "discharge" : "time") + " \"" +
                  deck::VbTrim(time ? q : t) + "\" is not a number.");
      break;
    }
    // Compared with the last time kept, so equal times are refused as well: 2 after 2 is a fault.
    // Row 1 has nothing before it and passes.
    if (timesRise && !Ti.empty() && !(*time > Ti.back())) {
      said(r, "the time " + deck::VbTrim(t) + " is not later than the time of row " +
                  std::to_string(r - 1) + ".");
      break;
    }
    Ti.push_back(*time);
    Qi.push_back(*flow);
  }
  return static_cast<int>(Ti.size());
}

void HydrographScreen::ClearCells(deck::TextGrid& grid, int firstCol) {
  for (int r = 1; r < grid.Rows(); ++r)
    for (int c = firstCol; c < grid.Cols(); ++c) grid.Set(r, c, "");
}

std::optional<Notice> HydrographScreen::FillConstantGrid(double step, std::vector<double>& T,
                                                         std::vector<double>& Q) {
  std::optional<Notice> notice;
  double asked = step, used = 0;
  std::vector<double> flows;
  // Resampling may settle on another step than the one asked for; used carries it back, and the
  // box and the time column below follow used, not step.
  run::ResampleHydrograph(asked, T, Q, used, flows);
  int m = static_cast<int>(flows.size());
  // At most one notice results: with 7200 points the first 5000 are kept and the truncation is
  // told, and ResamplingNotice is then not asked.
  if (m > kHydroDataRows) {
    notice =
        Notice{"Too many points. Hydrograph truncated from " + deck::VbStr(m) + " to 5000 points.",
               "Hydrograph Error", deck::MsgIcon::Exclamation};
    m = kHydroDataRows;
  } else if (std::string cut = run::ResamplingNotice(T, Q, used, flows, "on this screen");
             !cut.empty()) {
    // The grid now holds the resampled hydrograph: what it lost of the one it replaces is said.
    notice = Notice{std::move(cut), deck::kAppTitle, deck::MsgIcon::Information};
  }
  auto& f = form();
  if (used != step) f.txtConst = Left10(PlainDecimal(used));
  // The old discharges go first, or a shorter new hydrograph would leave the tail of the old one
  // under it. T and Q were read out before, so the points are not lost.
  ClearCells(f.grdTable, 1);
  setRowNum(used);
  for (int i = 1; i <= m; ++i)
    f.grdTable.Set(i, 1, Left10(PlainDecimal(flows[static_cast<std::size_t>(i - 1)])));
  grdCell = {1, 1};
  return notice;
}

std::optional<Notice> HydrographScreen::convertHydrographTiming(double step, int mode) {
  auto& f = form();
  if (mode == 1) {
    f.increment = deck::frmHydrographData::Increment::optVariable;
    f.txtDesired = Left10(PlainDecimal(step));
    // Read back from the shortened text, so that the times written agree with the increment shown.
    const double d = LeadingNumber(f.txtDesired);
    // Stops at the end of the shorter grid. Times are written beside blank discharges too, and
    // loadTiQiArrays then ends at the first of those.
    for (int i = 1; i < f.grdTable.Rows() && i < f.varTable.Rows(); ++i) {
      f.varTable.Set(i, 0, PlainDecimal((i - 1) * d));
      f.varTable.Set(i, 1, f.grdTable.Get(i, 1));
    }
    varCell = {1, 0};
    MarkModified();
    return std::nullopt;
  }
  if (mode != 2) return std::nullopt;
  std::vector<double> T, Q;
  loadTiQiArrays(T, Q, f.varTable);
  f.increment = deck::frmHydrographData::Increment::optConst;
  // The increment box always shows the step the grid follows.
  f.txtConst.clear();
  std::optional<Notice> notice = FillConstantGrid(step, T, Q);
  if (f.txtConst.empty()) f.txtConst = Left10(PlainDecimal(step));
  // Taken from the box, which may have fewer digits than the step setRowNum stored. Otherwise the
  // two could differ, and leaving the box unchanged would resample.
  PreviousIncrementText = f.txtConst;
  MarkModified();
  return notice;
}

std::optional<Notice> HydrographScreen::rebuildHydrographGrid(double /*oldStep*/, double newStep) {
  std::vector<double> T, Q;
  // The times come from column 0, still labelled with the old step; relabelling before this read
  // would shift the hydrograph in time. That is also why the old step is not needed as a number.
  loadTiQiArrays(T, Q, form().grdTable);
  std::optional<Notice> notice = FillConstantGrid(newStep, T, Q);
  MarkModified();
  return notice;
}

void HydrographScreen::trimHydrographTable() {
  auto& f = form();
  int firstZero = 0, afterLastFlow = 0;
  // Works upward and stops at the last nonzero discharge. Discharges 10, 20, 0, 0, 0 in rows 1 to
  // 5 give firstZero 5 and afterLastFlow 3, so rows 4 and 5 are emptied and one closing zero stays
  // in row 3.
  for (int i = f.varTable.Rows() - 1; i >= 1 && afterLastFlow == 0; --i) {
    const std::string& q = f.varTable.Get(i, 1);
    if (deck::VbTrim(q).empty()) continue;
    const double v = LeadingNumber(q);
    if (v == 0) {
      if (firstZero == 0) firstZero = i;
    } else {
      afterLastFlow = i + 1;
    }
  }
  if (afterLastFlow < firstZero) {
    for (int j = afterLastFlow + 1; j <= firstZero; ++j) {
      for (int c = 0; c < 2; ++c) {
        f.varTable.Set(j, c, "");
        f.grdTable.Set(j, c, "");
      }
    }
  }
}

ScreenOutcome HydrographScreen::cmdPlot_Check() {
  ScreenOutcome out;
  const bool constant = constMode();
  std::vector<double> T, Q;
  RowFault fault;
  // timesRise is false here, so equal or falling times do not refuse the plot.
  loadTiQiArrays(T, Q, constant ? form().grdTable : form().varTable, false, &fault);
  if (fault.row == 0) return out;
  out.notice = DataCheck(fault.text + " The hydrograph was not plotted.");
  out.refused = true;
  if (constant) {
    out.focus = Focus::grdTable;
    grdCell = {fault.row, 1};
  } else {
    out.focus = Focus::varTable;
    varCell = {fault.row, 0};
  }
  return out;
}

ScreenOutcome HydrographScreen::cmdConvert_Click() {
  ScreenOutcome out;
  auto& f = form();
  if (f.increment == deck::frmHydrographData::Increment::optVariable) {
    const double desired = LeadingNumber(f.txtDesired);
    if (desired <= 0) {
      out.notice = DataCheck("Time increment must greater than 0.");
      out.focus = Focus::txtDesired;
      out.refused = true;
      return out;
    }
    // Every point is read as a number, the times rising, or nothing is converted.
    std::vector<double> T, Q;
    RowFault fault;
    loadTiQiArrays(T, Q, f.varTable, true, &fault);
    if (fault.row > 0) {
      out.notice = DataCheck(fault.text + " The hydrograph was not converted.");
      out.focus = Focus::varTable;
      varCell = {fault.row, 0};
      out.refused = true;
      return out;
    }
    out.notice = convertHydrographTiming(desired, 2);
    out.focus = Focus::txtConst;
  } else {
    // A constant step of 0 would put every point at time 0.
    const double step = LeadingNumber(f.txtConst);
    if (step <= 0) {
      out.notice = DataCheck("Constant time increment must greater than 0.");
      out.focus = Focus::txtConst;
      out.refused = true;
      return out;
    }
    out.notice = convertHydrographTiming(step, 1);
    out.focus = Focus::txtDesired;
  }
  return out;
}

namespace {

// Moves the cells of a column from row to lastRow - 1 one row down (the text
// of lastRow is lost) and empties (row, column); nothing outside the range.
void InsertInColumn(deck::TextGrid& g, int row, int column, int lastRow, int lastColumn) {
  if (row < 0 || row > lastRow || column < 0 || column > lastColumn) return;
  // From the bottom up, so that each cell is read before it is overwritten: for row 2 and lastRow
  // 5, 4 goes to 5, 3 to 4 and 2 to 3. The other direction would copy one text all the way down.
  for (int r = lastRow; r > row; --r) g.Set(r, column, g.Get(r - 1, column));
  g.Set(row, column, "");
}

// Moves the cells of a column from row + 1 to lastRow one row up and empties
// (lastRow, column); nothing outside the range.
void DeleteInColumn(deck::TextGrid& g, int row, int column, int lastRow, int lastColumn) {
  if (row < 0 || row > lastRow || column < 0 || column > lastColumn) return;
  // From the top down, because each cell must be read by the row above before it takes the text of
  // the row below.
  for (int r = row; r < lastRow; ++r) g.Set(r, column, g.Get(r + 1, column));
  g.Set(lastRow, column, "");
}

}  // namespace

void HydrographScreen::mnuInsertRow_Click() {
  auto& f = form();
  if (constMode()) {
    // Only the discharges move, since the time of a row depends on its number and the step.
    InsertInColumn(f.grdTable, grdCell.row, 1, f.grdTable.Rows() - 2, 1);
  } else {
    InsertInColumn(f.varTable, varCell.row, 0, f.varTable.Rows() - 2, 1);
    InsertInColumn(f.varTable, varCell.row, 1, f.varTable.Rows() - 2, 1);
  }
  MarkModified();
}

void HydrographScreen::mnuInsertCell_Click() {
  auto& f = form();
  if (constMode()) {
    // Off the discharge column nothing moves and the project is not marked modified.
    if (grdCell.col != 1) return;
    InsertInColumn(f.grdTable, grdCell.row, 1, f.grdTable.Rows() - 2, 1);
  } else {
    // One column moves alone, so from this row down the times and discharges pair up differently.
    InsertInColumn(f.varTable, varCell.row, varCell.col, f.varTable.Rows() - 2, 1);
  }
  MarkModified();
}

void HydrographScreen::mnuDeleteRow_Click() {
  auto& f = form();
  if (constMode()) {
    DeleteInColumn(f.grdTable, grdCell.row, 1, f.grdTable.Rows() - 2, 1);
  } else {
    DeleteInColumn(f.varTable, varCell.row, 0, f.varTable.Rows() - 2, 1);
    DeleteInColumn(f.varTable, varCell.row, 1, f.varTable.Rows() - 2, 1);
  }
  MarkModified();
}

void HydrographScreen::mnuDeleteCell_Click() {
  auto& f = form();
  if (constMode()) {
    if (grdCell.col != 1) return;
    DeleteInColumn(f.grdTable, grdCell.row, 1, f.grdTable.Rows() - 2, 1);
  } else {
    DeleteInColumn(f.varTable, varCell.row, varCell.col, f.varTable.Rows() - 2, 1);
  }
  MarkModified();
}

}  // namespace orvane::inputspillway
