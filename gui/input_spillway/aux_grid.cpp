#include "gui/input_spillway/aux_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPalette>
#include <QTableView>
#include <climits>

#include "gui/platform/beep.h"
#include "gui/platform/grid_view.h"
#include "gui/platform/platform.h"
#include "gui/platform/text.h"
#include "gui/shell/core/grid_ops.h"

namespace orvane::inputspillway {

int KeyCodeOf(const QKeyEvent* key) {
  return gui::TypedKeyCode(key);
}

// ---------------------------------------------------------------------------

int AuxGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, LastRow() - first_ + 1);
}

int AuxGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, grid_->Cols() - 1);
}

QVariant AuxGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = GridRow(index);
  if (role == Qt::DisplayRole) return gui::FromModel(grid_->Get(row, GridCol(index)));
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role == Qt::BackgroundRole && row < fixed_) return QPalette().brush(QPalette::Button);
  return {};
}

QVariant AuxGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal)
    return first_ >= 1 ? gui::FromModel(grid_->Get(0, section + 1)) : QVariant();
  return gui::FromModel(grid_->Get(section + first_, 0));
}

Qt::ItemFlags AuxGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (GridRow(index) < fixed_) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void AuxGridModel::SetGrid(deck::TextGrid* grid) {
  beginResetModel();
  grid_ = grid;
  endResetModel();
}

void AuxGridModel::SetLastRow(int lastRow) {
  if (lastRow == last_) return;
  beginResetModel();
  last_ = lastRow;
  endResetModel();
}

void AuxGridModel::Refresh() {
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

void AuxGridModel::CellChanged(int row, int col) {
  const QModelIndex i = IndexOf(row, col);
  if (i.isValid()) emit dataChanged(i, i, {Qt::DisplayRole});
  if (row < first_) emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
}

// ---------------------------------------------------------------------------

GridBinding::GridBinding(gui::Platform& platform, QTableView* view, AuxGridModel* model, Spec spec,
                         QObject* parent)
    : QObject(parent),
      platform_(platform),
      view_(view),
      viewport_(view->viewport()),
      model_(model),
      spec_(spec) {
  view->setModel(model);
  view->setSelectionMode(QAbstractItemView::ContiguousSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setTabKeyNavigation(false);
  view->horizontalHeader()->setHighlightSections(false);
  view->verticalHeader()->setHighlightSections(false);
  view->installEventFilter(this);
  view->viewport()->installEventFilter(this);
  connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& i) { CurrentChanged(i); });
}

void GridBinding::Detach() {
  view_->removeEventFilter(this);
  viewport_->removeEventFilter(this);
  edited = clicked = focusIn = focusOut = nullptr;
}

bool GridBinding::Selectable(int row, int col) const {
  return row >= model_->fixedRows() && col >= 1 && row <= model_->LastRow();
}

void GridBinding::SetCurrent(int row, int col) {
  const QModelIndex i = model_->IndexOf(row, col);
  if (!i.isValid()) return;
  moving_ = true;
  view_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  view_->scrollTo(i);
  moving_ = false;
  *spec_.cell = {row, col};
}

void GridBinding::Sync() {
  model_->Refresh();
  const CellPos at = *spec_.cell;
  if (Selectable(at.row, at.col)) SetCurrent(at.row, at.col);
}

void GridBinding::CurrentChanged(const QModelIndex& i) {
  if (!i.isValid()) return;
  const int row = model_->GridRow(i), col = model_->GridCol(i);
  *spec_.cell = {row, col};
  if (!moving_) spec_.cellEntryText->clear();
}

bool GridBinding::Key(QKeyEvent* key) {
  const int code = KeyCodeOf(key);
  if (code < 0) return false;
  CellPos& cell = *spec_.cell;
  GridKeyState s{spec_.kind, model_->grid(),       cell.row,
                 cell.col,   *spec_.cellEntryText, spec_.enterPressed};
  s.lastRow = model_->LastRow();
  const int row = cell.row, col = cell.col;
  const GridKeyOutcome out = GridKeyPress(s, code);
  if (out.beep) gui::Beep();
  if (out.textChanged) {
    model_->CellChanged(row, col);
    if (edited) edited();
  } else if (out.modified) {
    platform_.project().InputModified = true;
  }
  if (out.moved) {
    const std::string keep = *spec_.cellEntryText;
    SetCurrent(s.row, s.col);
    *spec_.cellEntryText = keep;
  }
  if (!out.message.empty())
    platform_.ui().MessageBox(out.message, kDataCheckTitle, deck::MsgIcon::Exclamation);
  if (out.focusNext && spec_.nextButton) spec_.nextButton->setFocus();
  return true;
}

bool GridBinding::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_) {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // The clipboard shortcuts act on the whole selection through the Edit menu.
      if (key->matches(QKeySequence::Copy)) return Copy(), true;
      if (key->matches(QKeySequence::Cut)) return Cut(), true;
      if (key->matches(QKeySequence::Paste)) return Paste(), true;
      if (key->matches(QKeySequence::SelectAll)) return SelectAll(), true;
      return Key(key);
    }
    if (event->type() == QEvent::FocusIn && focusIn) focusIn();
    if (event->type() == QEvent::FocusOut && focusOut) focusOut();
  }
  if (watched == viewport_ && event->type() == QEvent::MouseButtonPress && clicked) clicked();
  return QObject::eventFilter(watched, event);
}

shell::GridCursor GridBinding::Cursor() const {
  shell::GridCursor k;
  const CellPos at = *spec_.cell;
  k.SetCurrent(at.row, at.col);
  const QModelIndexList sel = view_->selectionModel()->selectedIndexes();
  if (sel.isEmpty()) return k;
  int r0 = INT_MAX, r1 = -1, c0 = INT_MAX, c1 = -1;
  for (const QModelIndex& i : sel) {
    r0 = std::min(r0, model_->GridRow(i)), r1 = std::max(r1, model_->GridRow(i));
    c0 = std::min(c0, model_->GridCol(i)), c1 = std::max(c1, model_->GridCol(i));
  }
  // The current cell is one corner of the selection, the other corner the one opposite.
  if (at.row < r0 || at.row > r1 || at.col < c0 || at.col > c1) k.SetCurrent(r0, c0);
  k.rowSel = k.row == r0 ? r1 : r0;
  k.colSel = k.col == c0 ? c1 : c0;
  return k;
}

void GridBinding::Copy() {
  shell::GridCursor k = Cursor();
  const std::string text = shell::GridCopy({model_->grid(), k, model_->fixedRows(), 1});
  QApplication::clipboard()->setText(gui::FromModel(text));
}

void GridBinding::Cut() {
  shell::GridCursor k = Cursor();
  const std::string text = shell::GridCut({model_->grid(), k, model_->fixedRows(), 1});
  QApplication::clipboard()->setText(gui::FromModel(text));
  model_->Refresh();
  if (edited) edited();
}

void GridBinding::Delete() {
  shell::GridCursor k = Cursor();
  shell::GridDelete({model_->grid(), k, model_->fixedRows(), 1});
  model_->Refresh();
  if (edited) edited();
}

void GridBinding::Paste() {
  shell::GridCursor k = Cursor();
  if (!Selectable(k.firstRow(), k.firstCol())) return;
  const std::string text = gui::ToModel(QApplication::clipboard()->text());
  shell::GridPaste({model_->grid(), k, model_->fixedRows(), 1}, text);
  model_->Refresh();
  SetCurrent(k.row, k.col);
  if (edited) edited();
}

void GridBinding::SelectAll() {
  view_->selectAll();
  view_->scrollToTop();
}

}  // namespace orvane::inputspillway
