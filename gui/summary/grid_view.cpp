#include "gui/summary/grid_view.h"

#include <QApplication>
#include <QBrush>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QToolTip>
#include <QWheelEvent>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include "gui/core/file_io.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/geometry.h"
#include "gui/platform/grid_view.h"
#include "gui/platform/help.h"
#include "gui/platform/platform.h"
#include "gui/platform/screen_window.h"
#include "gui/platform/text.h"
#include "gui/platform/window_list.h"
#include "gui/plot/graph_output.h"
#include "gui/plot/print_pages.h"

namespace orvane::gui {

// The grid model of the summary data as a Qt table: every cell, fixed lines included.
void GridTableModel::Set(const summary::GridModel* g) {
  beginResetModel();
  g_ = g;
  endResetModel();
}

QVariant GridTableModel::data(const QModelIndex& i, int role) const {
  if (!g_ || !i.isValid()) return {};
  const int r = i.row(), c = i.column();
  const bool fixed = r < g_->fixedRows || c < g_->fixedCols;
  if (role == Qt::DisplayRole) return MessageText(g_->cells[r][c]);
  if (role == Qt::BackgroundRole && fixed) return QBrush(QColor(0xE0, 0xE0, 0xE0));
  if (role == Qt::TextAlignmentRole) {
    int code = 0;
    if (r == 0 && c < static_cast<int>(g_->headerAlign.size()) && g_->headerAlign[c]) {
      code = g_->headerAlign[c];
    } else if (r < g_->fixedRows && c < static_cast<int>(g_->fixedAlign.size()) &&
               g_->fixedAlign[c]) {
      code = g_->fixedAlign[c];
    } else if (c < static_cast<int>(g_->colAlign.size())) {
      code = g_->colAlign[c];
    }
    switch (code) {
      case summary::kLeftBottom:
        return int(Qt::AlignLeft | Qt::AlignBottom);
      case summary::kCenterCenter:
        return int(Qt::AlignCenter);
      case summary::kRightCenter:
        return int(Qt::AlignRight | Qt::AlignVCenter);
      default:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
  return {};
}

bool CellTextCut(const QStyleOptionViewItem& option, const QWidget* widget) {
  if (option.text.isEmpty()) return false;
  const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  // The text's room: the cell less the margins the style leaves on both sides.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
  if (room.width() <= 0 || room.height() <= 0) return true;
  const bool wrap = option.features & QStyleOptionViewItem::WrapText;
  QTextLayout layout(option.text, option.font);
  QTextOption textOption;
  textOption.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
  layout.setTextOption(textOption);
  layout.beginLayout();
  qreal height = 0, widest = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(room.width());
    height += line.height();
    widest = std::max(widest, line.naturalTextWidth());
  }
  layout.endLayout();
  return widest > room.width() || (wrap && height > room.height());
}

namespace {
// The summary grids' cells: a text cut in its cell, or in a cell partly out of sight, shows
// whole as its tooltip.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  bool helpEvent(QHelpEvent* e, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (e == nullptr || view == nullptr || e->type() != QEvent::ToolTip)
      return QStyledItemDelegate::helpEvent(e, view, option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Cut in its cell, or partly out of sight: at the grid's edge, or under its fixed lines.
    const QRegion hidden = QRegion(option.rect) - view->viewport()->visibleRegion();
    const bool partly = !hidden.isEmpty() && !opt.text.isEmpty();
    if (!index.isValid() || !(partly || CellTextCut(opt, view))) {
      QToolTip::hideText();
      e->ignore();
      return true;
    }
    QToolTip::showText(e->globalPos(), opt.text, view->viewport(), option.rect);
    return true;
  }
};

// True, with the press taken, when it falls on no cell of the view.
bool PressBesideCells(QTableView* view, QMouseEvent* e) {
  if (view->indexAt(e->position().toPoint()).isValid()) return false;
  e->accept();
  return true;
}

// Tells which cell a key made current. The fixed lines stay in place while the values scroll,
// as a grid's fixed rows and columns do: three views over the same model and selection lie on
// the viewport's top (the fixed rows), left (the fixed columns) and their corner, following
// the grid's scrolling along their free direction. A click on them is a click on the grid.
class SummaryGridView : public QTableView {
 public:
  SummaryGridView(QWidget* parent, std::function<void(const QModelIndex&)> keyMoved)
      : QTableView(parent), keyMoved_(std::move(keyMoved)) {
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    top_ = MakeFixed("fixedRows");
    left_ = MakeFixed("fixedColumns");
    corner_ = MakeFixed("fixedCorner");
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, top_->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(),
            &QScrollBar::setValue);
  }

  // After the model and the line sizes were set: the fixed views show the first rows and
  // columns at the grid's sizes.
  void SetFixed(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    for (QTableView* f : {top_, left_, corner_}) {
      if (f->model() != model()) {
        f->setModel(model());
        f->setSelectionModel(selectionModel());
      }
      f->setFont(font());
      f->setWordWrap(wordWrap());
      f->setSelectionMode(selectionMode());
    }
    const int nRows = model() ? model()->rowCount() : 0,
              nCols = model() ? model()->columnCount() : 0;
    for (QTableView* f : {top_, left_, corner_}) {
      for (int c = 0; c < nCols; ++c) {
        f->setColumnWidth(c, columnWidth(c));
        f->setColumnHidden(c, f != top_ && c >= cols);
      }
      for (int r = 0; r < nRows; ++r) {
        f->setRowHeight(r, rowHeight(r));
        f->setRowHidden(r, f != left_ && r >= rows);
      }
    }
    PlaceFixed();
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const QPersistentModelIndex before = currentIndex();
    QTableView::keyPressEvent(e);
    const QModelIndex now = currentIndex();
    if (keyMoved_ && now.isValid() && now != before) keyMoved_(now);
  }
  void resizeEvent(QResizeEvent* e) override {
    QTableView::resizeEvent(e);
    PlaceFixed();
  }
  // A press beside the cells (below the last line, right of the last column) leaves the
  // selection as it is: the window's commands act on the entry drawn selected, and would act on
  // one no longer drawn if the press cleared it.
  void mousePressEvent(QMouseEvent* e) override {
    if (PressBesideCells(this, e)) return;
    QTableView::mousePressEvent(e);
  }
  // No search by typed letters: a stray key would make another cell current, and a cell made
  // current selects its entry as a click does. The arrow keys still move the current cell.
  void keyboardSearch(const QString&) override {}
  // A cell made current is scrolled into sight clear of the fixed lines; a fixed line is always
  // in sight, so no scrolling along it.
  void scrollTo(const QModelIndex& index, ScrollHint hint) override {
    if (!index.isValid()) return;
    const int h = horizontalScrollBar()->value(), v = verticalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (index.column() < cols_) {
      horizontalScrollBar()->setValue(h);
    } else {
      ScrollClearOfFixed(index, false);
    }
    if (index.row() < rows_) {
      verticalScrollBar()->setValue(v);
    } else {
      ScrollClearOfFixed(index, true);
    }
  }

 private:
  // A view of fixed lines: it scrolls only with the grid, along its free direction. The wheel
  // turned over it scrolls the grid; a click on a cell partly out of sight or a drag out of it
  // scrolls nothing, so its lines never leave those of the values.
  class FixedLinesView : public QTableView {
   public:
    explicit FixedLinesView(QTableView* grid) : QTableView(grid), grid_(grid) {}
    void scrollTo(const QModelIndex&, ScrollHint) override {}

   protected:
    void wheelEvent(QWheelEvent* e) override { QCoreApplication::sendEvent(grid_->viewport(), e); }
    void mousePressEvent(QMouseEvent* e) override {
      if (PressBesideCells(this, e)) return;
      QTableView::mousePressEvent(e);
    }

   private:
    QTableView* grid_;
  };

  QTableView* MakeFixed(const char* name) {
    auto* f = new FixedLinesView(this);
    f->setAutoScroll(false);
    f->setObjectName(name);
    f->horizontalHeader()->hide();
    f->verticalHeader()->hide();
    f->setFocusPolicy(Qt::NoFocus);
    f->setFrameShape(QFrame::NoFrame);
    f->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f->setHorizontalScrollMode(ScrollPerPixel);
    f->setVerticalScrollMode(ScrollPerPixel);
    f->setEditTriggers(NoEditTriggers);
    f->setTabKeyNavigation(false);
    f->setItemDelegate(new CellDelegate(f));
    f->hide();
    connect(f, &QTableView::clicked, this, [this](const QModelIndex& i) { emit clicked(i); });
    return f;
  }
  int FixedWidth() const {
    int w = 0;
    for (int c = 0; c < cols_ && model() && c < model()->columnCount(); ++c) w += columnWidth(c);
    return w;
  }
  int FixedHeight() const {
    int h = 0;
    for (int r = 0; r < rows_ && model() && r < model()->rowCount(); ++r) h += rowHeight(r);
    return h;
  }
  void PlaceFixed() {
    const QRect vp = viewport()->geometry();
    const int w = std::min(FixedWidth(), vp.width()), h = std::min(FixedHeight(), vp.height());
    top_->setGeometry(vp.x(), vp.y(), vp.width(), h);
    left_->setGeometry(vp.x(), vp.y(), w, vp.height());
    corner_->setGeometry(vp.x(), vp.y(), w, h);
    top_->setVisible(h > 0);
    left_->setVisible(w > 0);
    corner_->setVisible(w > 0 && h > 0);
    corner_->raise();
    top_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    left_->verticalScrollBar()->setValue(verticalScrollBar()->value());
  }
  // Scrolls back so that the cell is not under the fixed rows (vertical) or columns.
  void ScrollClearOfFixed(const QModelIndex& index, bool vertical) {
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    const int at =
        vertical ? rowViewportPosition(index.row()) : columnViewportPosition(index.column());
    const int fixed = vertical ? FixedHeight() : FixedWidth();
    if (at < fixed) bar->setValue(bar->value() - (fixed - at));
  }

  std::function<void(const QModelIndex&)> keyMoved_;
  QTableView* top_ = nullptr;
  QTableView* left_ = nullptr;
  QTableView* corner_ = nullptr;
  int rows_ = 0, cols_ = 0;
};
}  // namespace

QTableView* MakeGridView(QWidget* parent, const char* name,
                         std::function<void(const QModelIndex&)> keyMoved) {
  auto* v = new SummaryGridView(parent, std::move(keyMoved));
  v->setObjectName(name);
  v->horizontalHeader()->hide();
  v->verticalHeader()->hide();
  v->setSelectionMode(QAbstractItemView::ContiguousSelection);
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab and Shift+Tab leave the grid for the window's next control, as from any other
  // control; the selection stays.
  v->setTabKeyNavigation(false);
  v->setWordWrap(true);
  v->setItemDelegate(new CellDelegate(v));
  v->setFont(QFont("MS Sans Serif", 8));
  SetGeometryTwips(v, 0, 360, 8655, 4575);
  return v;
}

summary::TextMeasure GridTextMeasure(const QWidget* view) {
  const QFont font = view->font();
  return [font, view](std::string_view text, summary::GridFont f) -> double {
    if (f == summary::GridFont::TitleFont) return summary::ApproximateTextWidth(text, f);
    const QFontMetricsF metrics(font, view);
    const double px = metrics.horizontalAdvance(MessageText(std::string(text)));
    return px * kTwipsPerInch / LogicalDpi(view);
  };
}

void ShowGridModel(QTableView* v, GridTableModel* model, const summary::GridModel* g) {
  model->Set(g);
  const summary::GridModel& gm = *g;
  for (int c = 0; c < gm.cols; ++c) {
    const int w = c < static_cast<int>(gm.colWidth.size()) ? gm.colWidth[c] : -1;
    v->setColumnWidth(c, w > 0 ? std::max(1, TwipsToPixels(w, v)) : 90);
  }
  for (int r = 0; r < gm.rows; ++r) {
    const int h = r < static_cast<int>(gm.rowHeight.size()) ? gm.rowHeight[r] : -1;
    v->setRowHeight(r, h > 0 ? std::max(1, TwipsToPixels(h, v)) : 22);
  }
  // A tall header row holds the wrapped titles.
  if (gm.rows > 0 && gm.wordWrap && gm.rowHeight[0] > 1)
    v->setRowHeight(0, std::max(v->rowHeight(0), 60));
  // Names, values and titles show whole in the view's font, whatever their designed widths.
  FitCellsToText(v);
  if (auto* grid = dynamic_cast<SummaryGridView*>(v)) grid->SetFixed(gm.fixedRows, gm.fixedCols);
}

SummaryMenus BuildSummaryMenus(QWidget* owner, Platform& platform, const SummaryMenuCommands& c,
                               const std::string& helpTopic) {
  SummaryMenus m;
  auto add = [owner](QMenu* menu, const char* caption, const char* name,
                     std::function<void()> slot) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    QObject::connect(a, &QAction::triggered, owner, slot);
    return a;
  };
  auto* file = new QMenu("&File", owner);
  file->setObjectName("mnuFile");
  m.mnuDelete = add(file, "&Delete", "mnuDelete", c.Delete);
  m.mnuDelete->setShortcut(QKeySequence(Qt::Key_Delete));
  m.mnuDeleteAll = add(file, "Delete &All", "mnuDeleteAll", c.DeleteAll);
  m.mnuDeleteAll->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
  file->addSeparator();
  add(file, "&Export", "mnuExport", c.Export);
  file->addSeparator();
  add(file, "&Print", "mnuPrint", c.Print);
  file->addSeparator();
  add(file, "E&xit", "mnuExit", c.Exit);
  auto* view = new QMenu("&View", owner);
  view->setObjectName("mnuView");
  m.mnuGraph = add(view, "&Graphs", "mnuGraph", c.ViewGraphs);
  m.mnuText = add(view, "&Text", "mnuText", c.ViewText);
  m.mnuSummaryGraphs = add(view, "&Summary Graphs", "mnuSummaryGraphs", c.SummaryGraphs);
  auto* windows = MakeWindowsMenu(
      platform, 2, owner,
      {{"&Tile", "mnuTile", kTileHorizontal}, {"&Cascade", "mnuCascade", kCascade}});
  auto* help = new QMenu("&Help", owner);
  help->setObjectName("mnuHelp");
  add(help, "&Help", "mnuHelpItem", [owner, helpTopic] { ShowHelpTopic(owner, helpTopic); });
  m.menus = {file, view, windows, help};
  return m;
}

void ExportSummaryGrid(QWidget* owner, Platform& platform, const summary::GridModel& grid) {
  FileDialogRequest r;
  r.owner = owner;
  r.title = "Export Summary File";
  r.folder = platform.state().ProjectDirectory;
  r.filters = {{"All Files (*.*)", {"*.*"}}, {"Text Files (*.txt)", {"*.txt"}}};
  r.filterIndex = 1;
  const std::string path = platform.dialogs().SaveFile(r);
  if (path.empty()) return;
  std::string error;
  if (!core::ReplaceFile(path, summary::GridExportText(grid), &error))
    platform.ui().MessageBox("Export File Error", "Save File", deck::MsgIcon::Exclamation);
}

bool AskSummaryPrinter(QWidget* owner) {
  plot::PrintPages pages;
  pages.Flags = 6;
  pages.SetMin(1);
  pages.ReportCancel = true;
  pages.OfferRange = false;  // the table prints all its pages
  return plot::ShowPrinter(pages, owner);
}

namespace {

// A deleting button that goes grey while it holds the keys gives them to the table it stands
// under: Qt would pass them on to the next button, Delete All, whose question has Yes for its
// default, so that two presses of Enter or Space after a Delete deleted every run.
void KeysToTheTable(QPushButton* button) {
  if (QApplication::focusWidget() != button && button->window()->focusWidget() != button) return;
  for (QWidget* up = button->parentWidget(); up != nullptr; up = up->parentWidget()) {
    for (QTableView* v : up->findChildren<QTableView*>()) {
      if (v->isVisible()) {
        v->setFocus(Qt::OtherFocusReason);
        return;
      }
    }
  }
}

}  // namespace

void SummaryCommandSet::SetDelete(bool on) const {
  if (!on) KeysToTheTable(cmdDelete);
  cmdDelete->setEnabled(on);
  menus.mnuDelete->setEnabled(on);
}

void SummaryCommandSet::SetDeleteAll(bool on) const {
  if (!on) KeysToTheTable(cmdDelAll);
  cmdDelAll->setEnabled(on);
  menus.mnuDeleteAll->setEnabled(on);
}

void SummaryCommandSet::SetTextGraph(bool on) const {
  for (QPushButton* b : {cmdText, cmdGraph}) b->setEnabled(on);
  for (QAction* a : {menus.mnuText, menus.mnuGraph}) a->setEnabled(on);
}

summary::CellRange SelectionBounds(const QTableView* view, bool currentWhenEmpty) {
  summary::CellRange range{-1, -1, -1, -1};
  const QModelIndexList selected = view->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) {
    const QModelIndex cur = view->currentIndex();
    if (currentWhenEmpty && cur.isValid())
      range = {cur.row(), cur.column(), cur.row(), cur.column()};
    return range;
  }
  range = {selected[0].row(), selected[0].column(), selected[0].row(), selected[0].column()};
  for (const QModelIndex& i : selected) {
    range.row1 = std::min(range.row1, i.row());
    range.row2 = std::max(range.row2, i.row());
    range.col1 = std::min(range.col1, i.column());
    range.col2 = std::max(range.col2, i.column());
  }
  return range;
}

void SelectCells(QTableView* view, const summary::CellRange& range) {
  const QAbstractItemModel* m = view->model();
  view->selectionModel()->select(
      QItemSelection(m->index(range.row1, range.col1), m->index(range.row2, range.col2)),
      QItemSelectionModel::ClearAndSelect);
}

std::string EnabledButtonNames(const QWidget* owner, const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) {
    const auto* b = owner->findChild<QPushButton*>(QString::fromStdString(name));
    if (!b || !b->isEnabled()) continue;
    if (!out.empty()) out += ",";
    out += name;
  }
  return out;
}

}  // namespace orvane::gui
