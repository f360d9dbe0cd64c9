#include "gui/platform/grid_view.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <optional>
#include <utility>

#include "gui/platform/focus_leave.h"
#include "gui/platform/geometry.h"
#include "gui/platform/text.h"

namespace orvane::gui {

TextGridModel::TextGridModel(deck::TextGrid* grid, int fixedCols, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), fixed_(fixedCols) {}

int TextGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, LastRow() - first_ + 1);
}

int TextGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, grid_->Cols() - fixed_);
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return FromModel(grid_->Get(GridRow(index), GridCol(index)));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(cellAlign_);
  // Heading rows shown as cells look like the headers.
  if (role == Qt::BackgroundRole && GridRow(index) < fixedRows_)
    return QPalette().brush(QPalette::Button);
  return {};
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    if (role == Qt::DisplayRole && first_ >= 1) return FromModel(grid_->Get(0, section + fixed_));
    return {};
  }
  if (role == Qt::DisplayRole)
    return fixed_ > 0 ? FromModel(grid_->Get(section + first_, 0)) : QString();
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(rowTitleAlign_);
  return {};
}

Qt::ItemFlags TextGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (GridRow(index) < fixedRows_) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TextGridModel::SetHeadingRows(int firstRow, int fixedRows) {
  beginResetModel();
  first_ = std::clamp(firstRow, 0, 1);
  fixedRows_ = std::max(first_, fixedRows);
  endResetModel();
}

void TextGridModel::SetLastRow(int lastRow) {
  if (lastRow == last_) return;
  beginResetModel();
  last_ = lastRow;
  endResetModel();
}

void TextGridModel::Reset() {
  beginResetModel();
  endResetModel();
}

void TextGridModel::CellChanged(int row, int col) {
  const QModelIndex i = IndexOf(row, col);
  if (i.isValid()) emit dataChanged(i, i, {Qt::DisplayRole});
  if (col < fixed_ && row >= first_)
    emit headerDataChanged(Qt::Vertical, row - first_, row - first_);
  if (row == 0 && first_ >= 1) emit headerDataChanged(Qt::Horizontal, col - fixed_, col - fixed_);
}

int TypedKeyCode(const QKeyEvent* key) {
  if (key->key() == Qt::Key_Backspace) return 8;
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return 13;
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return -1;
  const QString t = key->text();
  if (t.size() != 1) return -1;
  const char16_t c = t.at(0).unicode();
  if (c < 32 || c == 127) return -1;
  return c > 255 ? 0 : static_cast<int>(c);
}

GridView::GridView(deck::TextGrid* grid, int fixedCols, QWidget* parent)
    : QTableView(parent), model_(new TextGridModel(grid, fixedCols, this)) {
  setModel(model_);
  basePalette_ = palette();
  UpdateCursorLook();
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setWordWrap(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setDefaultAlignment(
      Qt::Alignment(static_cast<int>(Qt::AlignCenter) | static_cast<int>(Qt::TextWordWrap)));
  verticalHeader()->setHighlightSections(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  if (fixedCols == 0) verticalHeader()->hide();
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    if (!applying_) FromSelection();
  });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!applying_) FromSelection();
  });
  // A reset drops Qt's current cell; the cursor puts it back.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { ShowCursor(); });
  cursor_.SetCurrent(1, fixedCols);
  reportedRow_ = cursor_.row;
  reportedCol_ = cursor_.col;
}

void GridView::SetHeadingRows(int firstRow, int fixedRows) {
  model_->SetHeadingRows(firstRow, fixedRows);
  if (model_->firstRow() == 0) horizontalHeader()->hide();
  cursor_.SetCurrent(model_->fixedRows(), model_->fixedCols());
  cursor_.topRow = model_->fixedRows();
  ShowCursor();
}

void GridView::SetColWidthTwips(int col, double twips) {
  const int px = TwipsToPixels(twips, this);
  const int fixed = model_->fixedCols();
  if (col < fixed)
    verticalHeader()->setFixedWidth(px);
  else
    setColumnWidth(col - fixed, px);
}

void GridView::SetRowHeightTwips(int row, double twips) {
  const int px = TwipsToPixels(twips, this);
  if (row == 0) {
    horizontalHeader()->setFixedHeight(px);
  } else if (row < 0) {
    verticalHeader()->setMinimumSectionSize(std::min(px, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(px);
  } else {
    setRowHeight(row - 1, px);
  }
}

bool GridView::ShowsCursor() const {
  // The window's focus widget stays while a menu, a message box or another program has the
  // focus for a while; it changes when another box of the window takes it.
  const QWidget* w = window();
  return hasFocus() || (w != nullptr && w->focusWidget() == this && !w->isActiveWindow());
}

void GridView::UpdateCursorLook() {
  // The style paints selected cells (and their row panels) in the palette's highlight: without
  // the focus, the highlight is the cells' own colours.
  QPalette pal = basePalette_;
  if (!ShowsCursor()) {
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
      pal.setColor(g, QPalette::Highlight, pal.color(g, QPalette::Base));
      pal.setColor(g, QPalette::HighlightedText, pal.color(g, QPalette::Text));
    }
  }
  setPalette(pal);
  viewport()->update();
}

void GridView::SetCurrent(int row, int col) {
  cursor_.SetCurrent(row, col);
  ShowCursor();
}

void GridView::SelectAll() {
  core::GridSelectAll(ref(), model_->LastRow());
  EndEdit();
  ShowCursor();
}

void GridView::ShowCursor() {
  const QModelIndex cur = model_->IndexOf(cursor_.row, cursor_.col);
  applying_ = true;
  if (cur.isValid()) {
    const QModelIndex a = model_->IndexOf(cursor_.firstRow(), cursor_.firstCol());
    const QModelIndex b = model_->IndexOf(cursor_.lastRow(), cursor_.lastCol());
    selectionModel()->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
    if (a.isValid() && b.isValid())
      selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
    else
      selectionModel()->select(cur, QItemSelectionModel::ClearAndSelect);
  } else {
    selectionModel()->clear();
  }
  applying_ = false;
  if (cursor_.topRow != shownTop_) {
    shownTop_ = cursor_.topRow;
    const QModelIndex top = model_->index(cursor_.topRow - model_->firstRow(), 0);
    if (top.isValid()) scrollTo(top, QAbstractItemView::PositionAtTop);
  }
  if (cur.isValid()) scrollTo(cur);
  Report();
}

void GridView::Report() {
  if (cursor_.row == reportedRow_ && cursor_.col == reportedCol_) return;
  reportedRow_ = cursor_.row;
  reportedCol_ = cursor_.col;
  if (onCellChanged) onCellChanged();
}

void GridView::Refresh() {
  model_->Reset();  // ShowCursor follows the reset
}

void GridView::FromSelection() {
  const QModelIndex cur = currentIndex();
  if (!cur.isValid()) return;
  const int fixed = model_->fixedCols();
  cursor_.SetCurrent(model_->GridRow(cur), model_->GridCol(cur));
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    if (!range.contains(cur)) continue;
    const int first = model_->firstRow();
    cursor_.rowSel = (cur.row() == range.top() ? range.bottom() : range.top()) + first;
    cursor_.colSel = (cur.column() == range.left() ? range.right() : range.left()) + fixed;
    // A current cell inside the selection, not at a corner of it (after Select All).
    if (cur.row() != range.top() && cur.row() != range.bottom()) {
      cursor_.rowFrom = range.top() + first;
      cursor_.rowSel = range.bottom() + first;
    }
    if (cur.column() != range.left() && cur.column() != range.right()) {
      cursor_.colFrom = range.left() + fixed;
      cursor_.colSel = range.right() + fixed;
    }
    break;
  }
  Report();
}

namespace {
// The Edit command of Ctrl+C, Ctrl+X, Ctrl+V or Ctrl+A; other keys give none. Only these four:
// the platform's other copy and cut keys (Shift+Del) are left to the page's menus.
std::optional<GridCommand> CommandOf(const QKeyEvent* key) {
  if (key->modifiers() != Qt::ControlModifier) return std::nullopt;
  switch (key->key()) {
    case Qt::Key_C:
      return GridCommand::Copy;
    case Qt::Key_X:
      return GridCommand::Cut;
    case Qt::Key_V:
      return GridCommand::Paste;
    case Qt::Key_A:
      return GridCommand::SelectAll;
    default:
      return std::nullopt;
  }
}
}  // namespace

bool GridView::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride && onCommand && CommandOf(static_cast<QKeyEvent*>(e))) {
    e->accept();
    return true;
  }
  return QTableView::event(e);
}

void GridView::keyPressEvent(QKeyEvent* e) {
  if (onCommand) {
    if (const auto command = CommandOf(e)) {
      e->accept();
      onCommand(*command);
      return;
    }
  }
  const int code = TypedKeyCode(e);
  if (code >= 0) {
    // Typing goes into the current cell alone: a selection around it (Select All) would hide
    // which cell changed. A key the cell refuses changes nothing, the selection neither.
    const core::GridCursor before = cursor_;
    if (onKey && cursor_.Spans()) {
      cursor_.SetCurrent(cursor_.row, cursor_.col);
      ShowCursor();
    }
    // Typing never searches the grid for a matching cell.
    const KeyUse use = onKey ? onKey(code) : KeyUse::NotUsed;
    if (use == KeyUse::Refused && before.Spans() && cursor_.row == before.row &&
        cursor_.col == before.col && !cursor_.Spans()) {
      cursor_ = before;
      ShowCursor();
    }
    if (use == KeyUse::NotUsed)
      e->ignore();
    else
      e->accept();
    return;
  }
  // The view's own copy of one cell never runs.
  if (e->matches(QKeySequence::Copy)) {
    e->ignore();
    return;
  }
  QTableView::keyPressEvent(e);
}

void GridView::focusInEvent(QFocusEvent* e) {
  QTableView::focusInEvent(e);
  UpdateCursorLook();
  focusByPress_ = false;
  // A message box or a menu (opened by the mouse or an Alt key) giving the focus back is no new
  // entry into the grid: the menu's command acts on the cell the user selected.
  if (FocusOnlyLent(e->reason())) return;
  EndEdit();
  // The focus comes with a click: the press places the cursor (mousePressEvent).
  if (e->reason() == Qt::MouseFocusReason || QGuiApplication::mouseButtons() != Qt::NoButton) {
    focusByPress_ = true;
    return;
  }
  if (onFocusIn) onFocusIn();
}

void GridView::focusOutEvent(QFocusEvent* e) {
  QTableView::focusOutEvent(e);
  UpdateCursorLook();
  focusByPress_ = false;
  if (!LeavesTheControl(*e)) return;
  EndEdit();
  if (onFocusOut) onFocusOut();
}

void GridView::hideEvent(QHideEvent* e) {
  QTableView::hideEvent(e);
  EndEdit();
}

void GridView::paintEvent(QPaintEvent* e) {
  QTableView::paintEvent(e);
  paintedTop_ = verticalScrollBar()->value();
  paintedLeft_ = horizontalScrollBar()->value();
}

void GridView::mousePressEvent(QMouseEvent* e) {
  // The user pressed on the cells as they were painted.
  if (paintedTop_ >= 0) {
    verticalScrollBar()->setValue(paintedTop_);
    horizontalScrollBar()->setValue(paintedLeft_);
  }
  const bool entering = std::exchange(focusByPress_, false);
  const QModelIndex at = indexAt(e->position().toPoint());
  if (entering && !(model_->flags(at) & Qt::ItemIsSelectable) && onFocusIn) onFocusIn();
  if (onPress) onPress();
  QTableView::mousePressEvent(e);
  if (onCellChanged) onCellChanged();
}

void FitHeadingsToText(QTableView* view, int leastHeight) {
  QHeaderView* header = view->horizontalHeader();
  const QAbstractItemModel* model = view->model();
  if (model == nullptr) return;
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  const QFontMetrics metrics(header->font());
  const int flags = static_cast<int>(header->defaultAlignment()) | Qt::TextWordWrap;
  constexpr int kTall = 1 << 16;
  int height = leastHeight;
  for (int c = 0; c < model->columnCount(); ++c) {
    const QString text = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // At a width of one pixel every line is one piece that cannot wrap: the widest of them.
    const int least = metrics.boundingRect(QRect(0, 0, 1, kTall), flags, text).width() + 2 * margin;
    if (view->columnWidth(c) < least) view->setColumnWidth(c, least);
    const QRect lines =
        metrics.boundingRect(QRect(0, 0, view->columnWidth(c) - 2 * margin, kTall), flags, text);
    height = std::max(height, lines.height() + 2 * margin);
  }
  header->setFixedHeight(height);
}

void FitCellsToText(QTableView* view) {
  const QAbstractItemModel* model = view->model();
  if (model == nullptr) return;
  const int rows = model->rowCount(), cols = model->columnCount();
  const bool wrap = view->wordWrap();
  // The item's text margins on both sides, and the grid line each cell gives up.
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  const int line = view->showGrid() ? 1 : 0;
  constexpr int kWide = 1 << 16;
  // A cell the view shows with a text: the text, its font and its drawing flags.
  struct Cell {
    QString text;
    QFont font;
    int flags;
  };
  auto cellAt = [&](int r, int c) -> std::optional<Cell> {
    if (view->isRowHidden(r) || view->isColumnHidden(c) || view->rowHeight(r) <= line + 1 ||
        view->columnWidth(c) <= line + 1)
      return std::nullopt;
    const QModelIndex i = model->index(r, c);
    QString text = i.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return std::nullopt;
    const QVariant f = i.data(Qt::FontRole);
    const QVariant a = i.data(Qt::TextAlignmentRole);
    return Cell{std::move(text), f.isValid() ? f.value<QFont>() : view->font(),
                (a.isValid() ? a.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter)) |
                    (wrap ? int(Qt::TextWordWrap) : 0)};
  };
  // The room a text's lines take at a width (text width, without margins).
  auto lines = [](const QFontMetrics& m, int width, int flags, const QString& text) {
    return m.boundingRect(QRect(0, 0, std::max(width, 1), kWide), flags, text);
  };
  for (int c = 0; c < cols; ++c) {
    int least = 0;
    for (int r = 0; r < rows; ++r) {
      const std::optional<Cell> cell = cellAt(r, c);
      if (!cell) continue;
      const QFontMetrics m(cell->font);
      const QString& text = cell->text;
      const int flags = cell->flags;
      const int room = view->columnWidth(c) - line - 2 * margin;
      // At a width of one pixel every piece that cannot wrap stands on a line of its own.
      int need = wrap ? lines(m, 1, flags, text).width() : lines(m, kWide, flags, text).width();
      // Wrapped into more lines than the row holds: the narrowest width at which they fit, at
      // most the width of its lines unwrapped.
      const int rowRoom = view->rowHeight(r) - line;
      auto fits = [&](int width) { return lines(m, width, flags, text).height() <= rowRoom; };
      if (wrap && !fits(std::max(room, need))) {
        int lo = std::max(room, need) + 1;
        int hi = std::max(lo, lines(m, kWide, flags & ~int(Qt::TextWordWrap), text).width());
        while (lo < hi) {
          const int mid = lo + (hi - lo) / 2;
          if (fits(mid))
            hi = mid;
          else
            lo = mid + 1;
        }
        need = hi;
      }
      least = std::max(least, need + 2 * margin + line);
    }
    if (view->columnWidth(c) > line + 1 && view->columnWidth(c) < least)
      view->setColumnWidth(c, least);
  }
  if (!wrap) return;
  for (int r = 0; r < rows; ++r) {
    int tallest = 0;
    for (int c = 0; c < cols; ++c) {
      const std::optional<Cell> cell = cellAt(r, c);
      if (!cell) continue;
      const QFontMetrics m(cell->font);
      const int width = view->columnWidth(c) - line - 2 * margin;
      tallest = std::max(tallest, lines(m, width, cell->flags, cell->text).height() + line);
    }
    if (view->rowHeight(r) > line + 1 && view->rowHeight(r) < tallest)
      view->setRowHeight(r, tallest);
  }
}

}  // namespace orvane::gui
