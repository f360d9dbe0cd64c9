// Test support for grid views (programs that link Qt Test): scrolling a grid as its scroll
// bars do and clicking a cell where the view shows it, as the user's mouse does.
#pragma once

#include <QApplication>
#include <QScrollBar>
#include <QTest>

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

}  // namespace orvane::gui
