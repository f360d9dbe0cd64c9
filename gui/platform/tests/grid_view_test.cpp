// The grid view over a text grid under the offscreen platform.
#include "gui/platform/grid_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>
#include <tuple>
#include <vector>

#include "gui/platform/geometry.h"
#include "gui/platform/grid_testing.h"
#include "gui/platform/testing.h"

namespace orvane::gui {
namespace {

deck::TextGrid Table(int rows, int cols) {
  deck::TextGrid g(rows, cols);
  for (int c = 1; c < cols; ++c) g.Set(0, c, "Title " + std::to_string(c));
  for (int r = 1; r < rows; ++r) {
    g.Set(r, 0, std::to_string(r));
    for (int c = 1; c < cols; ++c) g.Set(r, c, std::to_string(r * 10 + c));
  }
  return g;
}

class GridViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    view = std::make_unique<GridView>(&grid);
    view->resize(400, 300);
    view->show();
    QApplication::setActiveWindow(view.get());
    view->setFocus();
  }
  deck::TextGrid grid = Table(51, 5);
  std::unique_ptr<GridView> view;
};

TEST_F(GridViewTest, HeadersComeFromRowAndColumnZero) {
  EXPECT_EQ(view->model()->rowCount(), 50);
  EXPECT_EQ(view->model()->columnCount(), 4);
  EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Title 2");
  EXPECT_EQ(view->model()->headerData(9, Qt::Vertical, Qt::DisplayRole).toString(), "10");
  EXPECT_EQ(view->model()->data(view->model()->index(2, 3), Qt::DisplayRole).toString(), "34");
  view->SetColWidthTwips(0, 500);
  view->SetColWidthTwips(2, 1750);
  view->SetRowHeightTwips(0, 560);
  view->SetRowHeightTwips(-1, 280);
  EXPECT_EQ(view->verticalHeader()->width(), TwipsToPixels(500, view.get()));
  EXPECT_EQ(view->columnWidth(1), TwipsToPixels(1750, view.get()));
  EXPECT_EQ(view->horizontalHeader()->height(), TwipsToPixels(560, view.get()));
  EXPECT_EQ(view->rowHeight(30), TwipsToPixels(280, view.get()));
}

TEST_F(GridViewTest, SelectionAndCursorStayInStep) {
  int changes = 0;
  view->onCellChanged = [&] { ++changes; };
  // Qt's selection becomes the cursor.
  const QModelIndex a = view->model()->index(1, 0), b = view->model()->index(3, 2);
  view->selectionModel()->setCurrentIndex(b, QItemSelectionModel::NoUpdate);
  view->selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(view->cursor(), (core::GridCursor{4, 3, 2, 1, 1}));
  EXPECT_EQ(changes, 1);
  // The cursor becomes Qt's selection; Select All keeps the current cell, inside the selection,
  // and Qt's selection gives the same cursor back.
  view->SelectAll();
  EXPECT_EQ(view->selectionModel()->selectedIndexes().size(), 200);
  EXPECT_EQ(view->currentIndex(), view->model()->index(3, 2));
  EXPECT_EQ(changes, 1);
  const core::GridCursor all = view->cursor();
  view->selectionModel()->clearSelection();
  EXPECT_FALSE(view->cursor().Spans());
  view->selectionModel()->select(
      QItemSelection(view->model()->index(0, 0), view->model()->index(49, 3)),
      QItemSelectionModel::Select);
  EXPECT_EQ(view->cursor(), all);
  // The grid changed as a whole: the selection survives the reset.
  core::GridDelete(view->ref());
  view->Refresh();
  EXPECT_EQ(view->model()->data(view->model()->index(49, 3), Qt::DisplayRole).toString(), "");
  EXPECT_EQ(view->selectionModel()->selectedIndexes().size(), 200);
}

TEST_F(GridViewTest, ClipboardShortcutsGoToThePageNeverToTheViewsOwnCopy) {
  std::vector<GridCommand> commands;
  view->onCommand = [&](GridCommand c) { commands.push_back(c); };
  QApplication::clipboard()->setText("untouched");
  QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(view.get(), Qt::Key_X, Qt::ControlModifier);
  QTest::keyClick(view.get(), Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(commands, (std::vector<GridCommand>{GridCommand::Copy, GridCommand::Cut,
                                                GridCommand::Paste, GridCommand::SelectAll}));
  EXPECT_EQ(QApplication::clipboard()->text(), "untouched");
}

TEST_F(GridViewTest, TypingKeysGoToTheEditorAndNeverSearchTheGrid) {
  std::vector<int> keys;
  view->onKey = [&](int k) {
    keys.push_back(k);
    return GridView::KeyUse::Used;
  };
  view->SetCurrent(2, 2);
  QTest::keyClicks(view.get(), "4a");
  QTest::keyClick(view.get(), Qt::Key_Backspace);
  QTest::keyClick(view.get(), Qt::Key_Return);
  EXPECT_EQ(keys, (std::vector<int>{'4', 'a', 8, 13}));
  EXPECT_EQ(view->cursor().row, 2);  // "4" would have found cell 41 by keyboard search
  // Arrow keys still move the current cell.
  QTest::keyClick(view.get(), Qt::Key_Down);
  EXPECT_EQ(view->cursor().row, 3);
}

// Texts that their designed sizes cut show whole once the cells are fitted: a name wider than
// its column, two words in a one-line row (the column widened, not the words wrapped out of
// sight), two lines in a one-line row (the row made higher); a title in a row of three lines
// wraps there instead of widening its column to its whole width; a hidden column and empty cells
// keep their size.
TEST(FitCellsToText, EveryTextShowsWholeAndTallRowsStillWrap) {
  EnsureApplication();
  const QString title = "Peak Spillway Discharge (cfs)";
  QStandardItemModel model(3, 4);
  const std::vector<std::tuple<int, int, QString>> cells = {{0, 0, title},
                                                            {1, 0, "Raven Creek"},
                                                            {1, 1, "RavenCreek1_14"},
                                                            {2, 1, "Line one\nLine two"},
                                                            {1, 3, "hidden"}};
  for (const auto& [r, c, text] : cells) model.setItem(r, c, new QStandardItem(text));
  QTableView view;
  view.setModel(&model);
  view.setWordWrap(true);
  const QFontMetrics metrics(view.font());
  const int one = metrics.height() + 4;
  for (int c = 0; c < 4; ++c) view.setColumnWidth(c, 30);
  view.setColumnHidden(3, true);
  for (int r = 0; r < 3; ++r) view.setRowHeight(r, r == 0 ? 3 * metrics.lineSpacing() + 4 : one);
  ASSERT_EQ(CutCellTexts(&view).size(), 4u);
  FitCellsToText(&view);
  EXPECT_EQ(CutCellTexts(&view), std::vector<std::string>());
  EXPECT_LT(view.columnWidth(0), metrics.horizontalAdvance(title));
  EXPECT_GE(view.columnWidth(0), metrics.horizontalAdvance("Raven Creek"));
  EXPECT_EQ(view.rowHeight(1), one);
  EXPECT_GE(view.rowHeight(2), 2 * metrics.height());
  EXPECT_EQ(view.columnWidth(2), 30);
  EXPECT_TRUE(view.isColumnHidden(3));
}

}  // namespace
}  // namespace orvane::gui
