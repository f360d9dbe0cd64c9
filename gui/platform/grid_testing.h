// Test support for grid views (programs that link Qt Test): scrolling a grid as its scroll
// bars do, clicking a cell where the view shows it, as the user's mouse does, and running a
// page menu's command by the Alt key or by the mouse, and finding the cells whose text a view
// cuts.
#pragma once

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/platform/forms.h"
#include "gui/platform/grid_view.h"

namespace orvane::gui {

// Scrolls the view so that grid row `top` and grid column `left` are the first ones shown;
// the current cell stays where it is.
inline void ScrollGrid(GridView* v, int top, int left) {
  const TextGridModel* m = v->gridModel();
  v->verticalScrollBar()->setValue(top - m->firstRow());
  v->horizontalScrollBar()->setValue(left - m->fixedCols());
  QApplication::processEvents();
}

// True when the whole of grid cell (row, col) is on the view's screen.
inline bool CellShown(GridView* v, int row, int col) {
  const QRect r = v->visualRect(v->gridModel()->IndexOf(row, col));
  return r.isValid() && v->viewport()->rect().contains(r);
}

// A left click on grid cell (row, col) where the view shows it now: press and release on the
// view's viewport, which also gives the view the focus as a real click does.
inline void ClickCell(GridView* v, int row, int col) {
  const QRect r = v->visualRect(v->gridModel()->IndexOf(row, col));
  QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  QApplication::processEvents();
}

// Whether grid cell (row, col) is drawn as selected: the colour inside the cell, away from its
// text and border, as the view paints it now.
inline bool CellLooksSelected(GridView* v, int row, int col) {
  const QRect r = v->visualRect(v->gridModel()->IndexOf(row, col));
  const QImage shot = v->viewport()->grab().toImage();
  const QPoint at(r.right() - r.width() / 4, r.center().y());
  const QColor px = shot.pixelColor(at * shot.devicePixelRatio());
  // The style may shade the highlight a little.
  const auto near = [&px](const QColor& c) {
    return std::abs(px.red() - c.red()) + std::abs(px.green() - c.green()) +
               std::abs(px.blue() - c.blue()) <
           24;
  };
  const QPalette app = QApplication::palette(v);
  return near(app.color(QPalette::Active, QPalette::Highlight)) ||
         near(app.color(QPalette::Inactive, QPalette::Highlight));
}

// How a test opens a menu to run one of its commands, as the user does.
enum class MenuPath {
  AltKey,  // Alt and the menu's letter on the focused control, then the command highlighted
           // with the keyboard and Enter
  Mouse,   // a click on the menu's title in the frame's menu bar, then on the command
};

inline const char* NameOf(MenuPath path) {
  return path == MenuPath::AltKey ? "Alt key" : "mouse";
}

// Runs `action` of page menu `menu` (shown in the frame's menu bar) along `path`; `focus` is
// the control that has the focus meanwhile. False when the menu did not open.
inline bool RunMenuCommand(QMainWindow* frame, QWidget* focus, QMenu* menu, QAction* action,
                           MenuPath path) {
  QMenuBar* bar = frame->menuBar();
  // The program's frame shows the active child's menus in its bar; a test frame is given them.
  if (!bar->actions().contains(menu->menuAction())) {
    bar->clear();
    for (QAction* a : ChildMenuEntries(menu->parentWidget())) bar->addAction(a);
    if (!bar->actions().contains(menu->menuAction())) bar->addMenu(menu);
  }
  QApplication::setActiveWindow(frame);
  QApplication::processEvents();
  if (path == MenuPath::AltKey) {
    const QString title = menu->title();
    const qsizetype amp = title.indexOf('&');
    if (amp < 0 || amp + 1 >= title.size()) return false;
    const QChar letter = title.at(amp + 1).toUpper();
    QTest::keyClick(focus, static_cast<Qt::Key>(letter.unicode()), Qt::AltModifier);
  } else {
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(menu->menuAction()).center());
  }
  QApplication::processEvents();
  if (!menu->isVisible()) return false;
  if (path == MenuPath::AltKey) {
    // Down to the command, as the arrow keys walk the menu.
    for (int i = 0; i < menu->actions().size() && menu->activeAction() != action; ++i)
      QTest::keyClick(menu, Qt::Key_Down);
    if (menu->activeAction() != action) return false;
    QTest::keyClick(menu, Qt::Key_Return);
  } else {
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
  }
  QApplication::processEvents();
  return true;
}

// The texts of the cells of `view` that it cannot show whole in their cell: wider than the
// cell's room between the text margins, or, wrapped as the view wraps, taller than the row.
// Hidden lines and lines of a pixel or less are passed over.
inline std::vector<std::string> CutCellTexts(const QTableView* view) {
  std::vector<std::string> cut;
  const QAbstractItemModel* m = view->model();
  if (m == nullptr) return cut;
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  const int line = view->showGrid() ? 1 : 0;
  for (int r = 0; r < m->rowCount(); ++r) {
    for (int c = 0; c < m->columnCount(); ++c) {
      if (view->isRowHidden(r) || view->isColumnHidden(c) || view->rowHeight(r) <= line + 1 ||
          view->columnWidth(c) <= line + 1)
        continue;
      const QModelIndex i = m->index(r, c);
      const QString text = i.data(Qt::DisplayRole).toString();
      if (text.isEmpty()) continue;
      const QVariant f = i.data(Qt::FontRole);
      const QFontMetrics metrics(f.isValid() ? f.value<QFont>() : view->font());
      const int room = view->columnWidth(c) - line - 2 * margin;
      const int flags = view->wordWrap() ? int(Qt::TextWordWrap) : 0;
      const QRect need = metrics.boundingRect(QRect(0, 0, std::max(room, 1), 1 << 16), flags, text);
      if (need.width() > room || need.height() > view->rowHeight(r) - line)
        cut.push_back(text.toStdString());
    }
  }
  return cut;
}

}  // namespace orvane::gui
