// The storage table and tailwater rating pages under the offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "deck/control_deck.h"
#include "deck/control_file.h"
#include "deck/control_parser.h"
#include "gui/input_dam/bare_pages.h"
#include "gui/input_dam/storage_page.h"
#include "gui/input_dam/tailwater_page.h"
#include "gui/input_dam/tests/pages_fixture.h"
#include "gui/pagekit/grid_page.h"
#include "gui/pagekit/wizard.h"
#include "gui/platform/beep.h"
#include "gui/platform/grid_testing.h"
#include "gui/platform/testing.h"
#include "testsupport/testsupport.h"

namespace orvane::inputdam {
namespace {

namespace fs = std::filesystem;
using gui::TestPlatform;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

class GridPagesTest : public PagesFixture {
 protected:
  StoragePage* Storage() {
    t.forms().Show("frmStructureTable");
    QApplication::processEvents();
    return t.forms().Get<StoragePage>("frmStructureTable");
  }
  TailwaterPage* Tailwater() {
    t.forms().Show("frmPSRatingTable");
    QApplication::processEvents();
    return t.forms().Get<TailwaterPage>("frmPSRatingTable");
  }
  // Keys typed into the grid, the messages they raise shown afterwards.
  void Type(pagekit::GridPage* page, const std::string& keys) {
    for (char c : keys) {
      if (c == '\n')
        QTest::keyClick(page->grdTable, Qt::Key_Return);
      else if (c == '\b')
        QTest::keyClick(page->grdTable, Qt::Key_Backspace);
      else
        QTest::keyClicks(page->grdTable, QString(QChar(c)));
      QApplication::processEvents();
    }
  }
  void Screenshot(QWidget* w, const char* name) {
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      EXPECT_TRUE(w->window()->grab().save(QString(dir) + "/" + name)) << name;
    }
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& m : t.messages.shown) {
      EXPECT_EQ(m.title, "Data Check");
      out.push_back(m.text);
    }
    t.messages.shown.clear();
    return out;
  }
};

TEST_F(GridPagesTest, StorageControlsMenusAndGrid) {
  StoragePage* p = Storage();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->windowTitle(), "Structure Table");
  QStringList edit;
  for (QAction* a : p->mnuEdit->actions())
    edit << (a->isSeparator() ? "-" : a->text() + "|" + a->shortcut().toString());
  EXPECT_EQ(edit, QStringList({"&Copy|Ctrl+C", "Cut|Ctrl+X", "&Delete|", "&Paste|Ctrl+V",
                               "Select &All|Ctrl+A", "-", "Insert Row|Ctrl+I", "Insert Cell|Ctrl+N",
                               "Delete Row|Ctrl+D", "Delete Cell|Ctrl+E"}));
  EXPECT_EQ(p->Menus().size(), 2);
  EXPECT_EQ(p->mnuFile->actions().at(0)->text(), "E&xit");
  auto* model = p->grdTable->model();
  EXPECT_EQ(model->rowCount(), 50);
  EXPECT_EQ(model->columnCount(), 4);
  EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
            "Principal Spillway Discharge, cfs ");
  EXPECT_EQ(model->headerData(49, Qt::Vertical, Qt::DisplayRole).toString(), "50");
  EXPECT_EQ(p->txtStructureID->maxLength(), 10);
  // The first control of the tab order has the focus.
  EXPECT_EQ(p->focusWidget(), p->txtStructureID);
  Screenshot(p, "storage_page.png");
}

TEST_F(GridPagesTest, StorageActivationFollowsTheBreachOption) {
  auto& project = t.project();
  project.frmProjectInformation.breach = deck::frmProjectInformation::Breach::optNoBreachAnalysis;
  project.frmStructureTable.routingUnit = deck::frmStructureTable::RoutingUnit::optCFS;
  StoragePage* p = Storage();
  EXPECT_TRUE(p->optCFS->isEnabled());
  EXPECT_TRUE(p->optCFS->isChecked());
  // Back to breach analysis: coming back selects feet and disables cfs.
  t.forms().Hide("frmStructureTable");
  project.frmProjectInformation.breach = deck::frmProjectInformation::Breach::optBreachAnalysis;
  p = Storage();
  EXPECT_FALSE(p->optCFS->isEnabled());
  EXPECT_TRUE(p->optFeet->isChecked());
  EXPECT_EQ(project.frmStructureTable.routingUnit, deck::frmStructureTable::RoutingUnit::optFeet);
  Screenshot(p, "storage_page_breach.png");
}

// The Start Routing unit options, walked with the keys: Tab from the Start Routing box stops at
// the checked unit, an arrow switches the unit, Tab goes on to the dam base elevation and
// Shift+Tab comes back to the group, at the unit now checked.
TEST_F(GridPagesTest, StartRoutingUnitsAreReachedByTheKeys) {
  using Unit = deck::frmStructureTable::RoutingUnit;
  struct Case {
    Unit start;
    Qt::Key arrow;
    Unit after;
  };
  const Case cases[] = {{Unit::optFeet, Qt::Key_Down, Unit::optCFS},
                        {Unit::optCFS, Qt::Key_Up, Unit::optFeet}};
  auto& project = t.project();
  project.frmProjectInformation.breach = deck::frmProjectInformation::Breach::optNoBreachAnalysis;
  project.frmStructureTable.txtStartRouting = "612.0";
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.start));
    t.forms().Hide("frmStructureTable");
    project.frmStructureTable.routingUnit = c.start;
    StoragePage* p = Storage();
    QRadioButton* unit = c.start == Unit::optFeet ? p->optFeet : p->optCFS;
    QRadioButton* other = unit == p->optFeet ? p->optCFS : p->optFeet;
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
      QTest::keyClick(QApplication::focusWidget(), key, mods);
      QApplication::processEvents();
      return QApplication::focusWidget();
    };
    ASSERT_EQ(QApplication::focusWidget(), p->txtStructureID);
    EXPECT_EQ(press(Qt::Key_Tab), p->grdTable);
    EXPECT_EQ(press(Qt::Key_Tab), p->txtStartRouting);
    EXPECT_EQ(press(Qt::Key_Tab), unit);
    EXPECT_EQ(press(c.arrow), other);
    EXPECT_TRUE(other->isChecked());
    EXPECT_EQ(project.frmStructureTable.routingUnit, c.after);
    EXPECT_EQ(press(Qt::Key_Tab), p->txtValleyFloor);
    EXPECT_EQ(press(Qt::Key_Tab, Qt::ShiftModifier), other);
    EXPECT_EQ(press(Qt::Key_Tab, Qt::ShiftModifier), p->txtStartRouting);
  }
}

// The elevation column (1) and storage column (3) of a filled storage grid.
void FillStorage(deck::TextGrid& g) {
  for (int r = 1; r <= 50; ++r) {
    for (int c = 1; c <= 4; ++c) g.Set(r, c, std::to_string(r * 10 + c));
  }
}

TEST_F(GridPagesTest, StorageInsertAndDeleteRowAndCell) {
  struct Case {
    int row, col;
    QKeySequence key;
    // Expected texts of (row, 1), (row + 1, 1), (row, 3), (50, 1), (50, 3) afterwards.
    std::vector<std::string> expect;
  };
  const std::vector<Case> cases = {
      {5, 3, QKeySequence("Ctrl+I"), {"", "51", "", "491", "493"}},
      {5, 3, QKeySequence("Ctrl+N"), {"", "51", "53", "491", "503"}},
      {5, 3, QKeySequence("Ctrl+D"), {"61", "71", "63", "", ""}},
      {5, 3, QKeySequence("Ctrl+E"), {"61", "71", "53", "", "503"}},
      {50, 2, QKeySequence("Ctrl+I"), {"", "", "", "", ""}},
      {50, 2, QKeySequence("Ctrl+D"), {"", "", "", "", ""}},
      {50, 4, QKeySequence("Ctrl+E"), {"", "", "503", "", "503"}},
  };
  StoragePage* p = Storage();
  auto& g = t.project().frmStructureTable.grdTable;
  for (const Case& k : cases) {
    FillStorage(g);
    p->grdTable->Refresh();
    p->grdTable->setFocus();
    p->grdTable->SetCurrent(k.row, k.col);
    QTest::keySequence(p->grdTable, k.key);
    const std::string name = k.key.toString().toStdString() + " on row " + std::to_string(k.row);
    EXPECT_EQ(g.Get(k.row, 1), k.expect[0]) << name;
    if (k.row < 50) {
      EXPECT_EQ(g.Get(k.row + 1, 1), k.expect[1]) << name;
    }
    EXPECT_EQ(g.Get(k.row, 3), k.expect[2]) << name;
    EXPECT_EQ(g.Get(50, 1), k.expect[3]) << name;
    EXPECT_EQ(g.Get(50, 3), k.expect[4]) << name;
    // The view shows the grid as it is now.
    EXPECT_EQ(p->grdTable->model()->data(p->grdTable->model()->index(k.row - 1, 0)).toString(),
              QString::fromStdString(g.Get(k.row, 1)));
    EXPECT_EQ(g.Get(0, 1), "Elevation, ft");
  }
  // Insert Row leaves the current cell where it was.
  FillStorage(g);
  p->grdTable->SetCurrent(7, 4);
  p->mnuInsertRow->trigger();
  EXPECT_EQ(p->grdTable->cursor().row, 7);
  EXPECT_EQ(p->grdTable->cursor().col, 4);
}

TEST_F(GridPagesTest, CtrlCOnTheFocusedTableCopiesTheWholeSelection) {
  StoragePage* p = Storage();
  auto& g = t.project().frmStructureTable.grdTable;
  FillStorage(g);
  p->grdTable->Refresh();
  p->grdTable->setFocus();
  auto* view = p->grdTable;
  const QModelIndex a = view->model()->index(1, 0), b = view->model()->index(2, 1);
  view->selectionModel()->setCurrentIndex(a, QItemSelectionModel::NoUpdate);
  view->selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "21\t22\r\n31\t32\r\n");
  // Ctrl+V pastes it at the current cell; Ctrl+X cuts; Ctrl+A selects every cell.
  p->grdTable->SetCurrent(10, 3);
  QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(g.Get(10, 3), "21");
  EXPECT_EQ(g.Get(11, 4), "32");
  EXPECT_EQ(g.Get(12, 3), "123");
  QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "21\r\n");
  EXPECT_EQ(g.Get(10, 3), "");
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(view->selectionModel()->selectedIndexes().size(), 200);
  // A text copied from another program with LF line ends.
  QApplication::clipboard()->setText("7\t8\n9\t10\n");
  p->grdTable->SetCurrent(1, 1);
  QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(g.Get(1, 1), "7");
  EXPECT_EQ(g.Get(2, 2), "10");
}

// A paste obeys the typing rules: "abc" from a spreadsheet cannot enter the principal-spillway
// discharge column (it would make the hydrograph page skip the principal-spillway pages); the
// refused cell is named and the rest of the paste goes in.
TEST_F(GridPagesTest, APastedCellThatTypingWouldRefuseIsRefused) {
  {
    deck::RecordingUi ui;
    ASSERT_TRUE(
        deck::OpenControlFile(t.project(), (kExamples / "SampleDam/SampleDam.OVC").string(), ui));
  }
  StoragePage* p = Storage();
  const auto& g = t.project().frmStructureTable.grdTable;
  ASSERT_EQ(g.Get(2, 2), "");
  p->grdTable->setFocus();
  p->grdTable->SetCurrent(2, 1);
  QApplication::clipboard()->setText("106\tabc\t25\r\n");
  QTest::keyClick(p->grdTable, Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(g.Get(2, 1), "106");
  EXPECT_EQ(g.Get(2, 2), "");
  EXPECT_EQ(g.Get(2, 3), "25");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Pasted text \"abc\" cannot be entered in row 2, "
                                                 "column 2. The cell was left as it was."});
  EXPECT_FALSE(pagekit::FactsOf(t.project()).structureDischarges);
  EXPECT_EQ(pagekit::WizardNext("frmHydrographData", pagekit::FactsOf(t.project())), "frmPSType");
  // Numbers pasted into the same column are taken.
  QApplication::clipboard()->setText("-1.5\r\n");
  p->grdTable->SetCurrent(2, 2);
  p->mnuPaste->trigger();
  EXPECT_EQ(g.Get(2, 2), "-1.5");
  EXPECT_TRUE(Messages().empty());
}

// The Edit commands act on the cell the user clicked, however the menu was opened: the Alt key
// lends the focus to the menu bar, which is no new entry into the grid (whose entry rule would
// go to row 1, column 1 first).
TEST_F(GridPagesTest, EditCommandsActOnTheClickedCellHoweverTheMenuOpens) {
  enum class Via { CtrlKey, AltKey, Mouse };
  struct Case {
    const char* command;
    Via via;
    const char* expect;  // cell (3, 3) afterwards
  };
  const Case cases[] = {
      {"paste", Via::CtrlKey, "77"}, {"paste", Via::AltKey, "77"}, {"paste", Via::Mouse, "77"},
      {"delete", Via::AltKey, ""},   {"delete", Via::Mouse, ""},   {"cut", Via::AltKey, ""},
  };
  for (const Case& k : cases) {
    const std::string name =
        std::string(k.command) + " by " +
        (k.via == Via::CtrlKey
             ? "Ctrl key"
             : NameOf(k.via == Via::AltKey ? gui::MenuPath::AltKey : gui::MenuPath::Mouse));
    {
      deck::RecordingUi ui;
      ASSERT_TRUE(
          deck::OpenControlFile(t.project(), (kExamples / "SampleDam/SampleDam.OVC").string(), ui));
    }
    StoragePage* p = Storage();
    const auto& g = t.project().frmStructureTable.grdTable;
    const std::string first = g.Get(1, 1), before = g.Get(3, 3);
    ASSERT_FALSE(first.empty());
    p->txtStructureID->setFocus(Qt::OtherFocusReason);
    gui::ClickCell(p->grdTable, 3, 3);
    ASSERT_EQ(p->grdTable->cursor().row, 3) << name;
    QApplication::clipboard()->setText("77\r\n");
    QAction* action = std::string(k.command) == "paste"    ? p->mnuPaste
                      : std::string(k.command) == "delete" ? p->mnuDelete
                                                           : p->mnuCut;
    if (k.via == Via::CtrlKey)
      QTest::keyClick(p->grdTable, Qt::Key_V, Qt::ControlModifier);
    else
      ASSERT_TRUE(
          gui::RunMenuCommand(t.testFrame, p->grdTable, p->mnuEdit, action,
                              k.via == Via::AltKey ? gui::MenuPath::AltKey : gui::MenuPath::Mouse))
          << name;
    QApplication::processEvents();
    EXPECT_EQ(g.Get(3, 3), k.expect) << name;
    EXPECT_EQ(g.Get(1, 1), first) << name;
    EXPECT_EQ(p->grdTable->cursor().row, 3) << name;
    EXPECT_EQ(p->grdTable->cursor().col, 3) << name;
    if (std::string(k.command) == "cut") {
      EXPECT_EQ(QApplication::clipboard()->text().toStdString(), before + "\r\n") << name;
    }
    EXPECT_TRUE(Messages().empty()) << name;
    p->cmdHome->click();
    QApplication::processEvents();
  }
}

// Select All, by Ctrl+A or by the Edit menu, keeps the clicked cell current: the next key
// replaces that cell's text alone (row 1, scrolled out of sight, stays), and the selection
// shrinks to the cell it changed. Copy, Paste and Delete still take the whole selection.
TEST_F(GridPagesTest, TypingAfterSelectAllEditsTheClickedCell) {
  enum class Via { CtrlKey, AltKey, Mouse };
  deck::TextGrid& g = t.project().frmStructureTable.grdTable;
  for (const Via via : {Via::CtrlKey, Via::AltKey, Via::Mouse}) {
    const std::string name =
        via == Via::CtrlKey
            ? "Ctrl+A"
            : NameOf(via == Via::AltKey ? gui::MenuPath::AltKey : gui::MenuPath::Mouse);
    FillStorage(g);
    StoragePage* p = Storage();
    gui::ScrollGrid(p->grdTable, 3, 1);
    gui::ClickCell(p->grdTable, 5, 3);
    ASSERT_EQ(p->grdTable->cursor().row, 5) << name;
    if (via == Via::CtrlKey)
      QTest::keyClick(p->grdTable, Qt::Key_A, Qt::ControlModifier);
    else
      ASSERT_TRUE(
          gui::RunMenuCommand(t.testFrame, p->grdTable, p->mnuEdit, p->mnuSelectAll,
                              via == Via::AltKey ? gui::MenuPath::AltKey : gui::MenuPath::Mouse))
          << name;
    EXPECT_EQ(p->grdTable->selectionModel()->selectedIndexes().size(), 200) << name;
    const deck::TextGrid before = g;
    Type(p, "7");
    for (int r = 0; r < g.Rows(); ++r)
      for (int c = 0; c < g.Cols(); ++c)
        EXPECT_EQ(g.Get(r, c), r == 5 && c == 3 ? "7" : before.Get(r, c))
            << name << " at " << r << "," << c;
    EXPECT_EQ(p->grdTable->selectionModel()->selectedIndexes(),
              QModelIndexList{p->grdTable->gridModel()->IndexOf(5, 3)})
        << name;
    EXPECT_TRUE(gui::CellShown(p->grdTable, 5, 3)) << name;
    EXPECT_TRUE(Messages().empty()) << name;
    p->cmdHome->click();
    QApplication::processEvents();
  }
  // Copy takes every row, Paste starts at row 1, Delete empties every cell.
  FillStorage(g);
  StoragePage* p = Storage();
  gui::ClickCell(p->grdTable, 5, 3);
  ASSERT_TRUE(gui::RunMenuCommand(t.testFrame, p->grdTable, p->mnuEdit, p->mnuSelectAll,
                                  gui::MenuPath::Mouse));
  ASSERT_TRUE(
      gui::RunMenuCommand(t.testFrame, p->grdTable, p->mnuEdit, p->mnuCopy, gui::MenuPath::Mouse));
  const QString copied = QApplication::clipboard()->text();
  EXPECT_EQ(copied.count("\r\n"), 50);
  EXPECT_TRUE(copied.startsWith("11\t12\t13\t14\r\n"));
  QApplication::clipboard()->setText("1\t2\r\n");
  QTest::keyClick(p->grdTable, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(g.Get(1, 1), "1");
  EXPECT_EQ(g.Get(1, 2), "2");
  EXPECT_EQ(g.Get(5, 3), "53");
  QTest::keyClick(p->grdTable, Qt::Key_A, Qt::ControlModifier);
  ASSERT_TRUE(gui::RunMenuCommand(t.testFrame, p->grdTable, p->mnuEdit, p->mnuDelete,
                                  gui::MenuPath::AltKey));
  for (int r = 1; r < g.Rows(); ++r)
    for (int c = 1; c < g.Cols(); ++c) EXPECT_EQ(g.Get(r, c), "") << r << "," << c;
  EXPECT_TRUE(Messages().empty());
}

// A key the clicked cell refuses after Edit > Select All changes nothing, the selection
// neither: Delete then still empties every cell.
TEST_F(GridPagesTest, ARefusedKeyAfterSelectAllKeepsTheSelection) {
  deck::TextGrid& g = t.project().frmStructureTable.grdTable;
  FillStorage(g);
  StoragePage* p = Storage();
  gui::ClickCell(p->grdTable, 5, 3);
  ASSERT_TRUE(gui::RunMenuCommand(t.testFrame, p->grdTable, p->mnuEdit, p->mnuSelectAll,
                                  gui::MenuPath::Mouse));
  const deck::TextGrid before = g;
  Type(p, "x");
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(g, before);
  EXPECT_EQ(p->grdTable->selectionModel()->selectedIndexes().size(), 200);
  EXPECT_EQ(p->grdTable->cursor().row, 5);
  EXPECT_EQ(p->grdTable->cursor().col, 3);
  ASSERT_TRUE(gui::RunMenuCommand(t.testFrame, p->grdTable, p->mnuEdit, p->mnuDelete,
                                  gui::MenuPath::Mouse));
  for (int r = 1; r < g.Rows(); ++r)
    for (int c = 1; c < g.Cols(); ++c) EXPECT_EQ(g.Get(r, c), "") << r << "," << c;
  EXPECT_TRUE(Messages().empty());
}

TEST_F(GridPagesTest, TypingThroughTheStorageGrid) {
  StoragePage* p = Storage();
  p->grdTable->setFocus(Qt::TabFocusReason);  // entering the grid starts at row 1, column 1
  EXPECT_EQ(p->grdTable->cursor().row, 1);
  Type(p, "100\n");
  EXPECT_EQ(t.project().frmStructureTable.grdTable.Get(1, 1), "100");
  EXPECT_EQ(p->grdTable->cursor().col, 2);
  Type(p, "\n\n5a\n");  // empty discharge and storage pass; a letter beeps
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(t.project().frmStructureTable.grdTable.Get(1, 4), "5");
  EXPECT_EQ(p->grdTable->cursor().row, 2);
  EXPECT_TRUE(Messages().empty());
  // An empty elevation gives exactly one message, shown after the key handler returned.
  QTest::keyClick(p->grdTable, Qt::Key_Return);
  EXPECT_TRUE(t.messages.shown.empty());
  QApplication::processEvents();
  EXPECT_EQ(Messages(), std::vector<std::string>{"This cell must contain data."});
  EXPECT_EQ(p->grdTable->cursor().row, 2);
  // Row 50 left open with a single blank: Enter moves on to Next Screen.
  t.project().frmStructureTable.grdTable.Set(50, 2, " ");
  p->grdTable->Refresh();
  p->grdTable->SetCurrent(50, 2);
  Type(p, "\n");
  EXPECT_TRUE(p->cmdNext->hasFocus());
}

// A click on a cell of the scrolled grid edits that cell, also when the click brings the
// focus; the focus rule (row 1, column 1) is for the focus arriving by keyboard.
TEST_F(GridPagesTest, AClickOnTheScrolledStorageGridEditsTheClickedCell) {
  deck::TextGrid& g = t.project().frmStructureTable.grdTable;
  FillStorage(g);
  StoragePage* p = Storage();
  ASSERT_EQ(p->focusWidget(), p->txtStructureID);
  gui::ScrollGrid(p->grdTable, 7, 1);
  ASSERT_TRUE(gui::CellShown(p->grdTable, 10, 2));
  ASSERT_FALSE(gui::CellShown(p->grdTable, 1, 1));
  gui::ClickCell(p->grdTable, 10, 2);
  EXPECT_TRUE(p->grdTable->hasFocus());
  const core::GridCursor& k = p->grdTable->cursor();
  EXPECT_EQ((std::vector<int>{k.row, k.col, k.rowSel, k.colSel}), (std::vector<int>{10, 2, 10, 2}));
  Type(p, "77");
  EXPECT_EQ(g.Get(10, 2), "77");
  EXPECT_EQ(g.Get(1, 1), "11");
  EXPECT_EQ(g.Get(4, 2), "42");
  EXPECT_TRUE(gui::CellShown(p->grdTable, 10, 2));
  // A second click, the grid holding the focus already, moves on as well.
  gui::ClickCell(p->grdTable, 12, 3);
  Type(p, "5");
  EXPECT_EQ(g.Get(12, 3), "5");
  EXPECT_EQ(g.Get(10, 2), "77");
  // Back into the grid by Tab: row 1, column 1, shown.
  p->txtStartRouting->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(p->txtStartRouting, Qt::Key_Backtab);
  ASSERT_TRUE(p->grdTable->hasFocus());
  EXPECT_EQ(p->grdTable->cursor().row, 1);
  EXPECT_EQ(p->grdTable->cursor().col, 1);
  EXPECT_TRUE(gui::CellShown(p->grdTable, 1, 1));
}

// A grid's cell looks selected only while the grid has the focus. On each grid page: a click in
// the grid selects the cell; the page left and reached again without a click (Previous and Next
// on the storage page, Home and the form registry as the error table shows a page) puts the
// caret in the first box, the cell no longer looks selected, and a typed character lands in that
// box, not in the grid (a page whose first control is its grid shows the grid's cell selected).
TEST_F(GridPagesTest, AGridLooksSelectedOnlyWhileItHasTheFocus) {
  FillStorage(t.project().frmStructureTable.grdTable);
  for (const char* form : {"frmStructureTable", "frmDamSurface", "frmPSRatingTable"}) {
    SCOPED_TRACE(form);
    t.forms().Show(form);
    QApplication::processEvents();
    auto* p = t.forms().Get<pagekit::GridPage>(form);
    ASSERT_NE(p, nullptr);
    gui::GridView* grid = p->grdTable;
    gui::ClickCell(grid, 2, 1);
    ASSERT_TRUE(grid->hasFocus());
    EXPECT_TRUE(gui::CellLooksSelected(grid, 2, 1));
    const std::string cell = grid->cells().Get(2, 1);
    if (form == std::string("frmStructureTable")) {
      p->cmdPrev->click();
      QApplication::processEvents();
      t.forms().Get<pagekit::GridPage>("frmDamSurface")->cmdNext->click();
    } else {
      p->cmdHome->click();
      QApplication::processEvents();
      t.forms().Show(form);
    }
    QApplication::processEvents();
    ASSERT_TRUE(t.forms().IsVisible(form));
    // The tailwater page starts in its grid: the grid shows where typing goes.
    if (QApplication::focusWidget() == grid) {
      EXPECT_TRUE(gui::CellLooksSelected(grid, grid->cursor().row, grid->cursor().col));
      t.forms().Hide(form);
      continue;
    }
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->window(), grid->window());
    EXPECT_FALSE(grid->ShowsCursor());
    EXPECT_FALSE(gui::CellLooksSelected(grid, 2, 1));
    const QString before = box->text();
    QTest::keyClicks(box, "Q");
    QApplication::processEvents();
    EXPECT_TRUE(box->text().endsWith('Q')) << box->objectName().toStdString();
    EXPECT_EQ(grid->cells().Get(2, 1), cell);
    box->setText(before);
    // Back in the grid by a click: selected again.
    gui::ClickCell(grid, 2, 1);
    EXPECT_TRUE(gui::CellLooksSelected(grid, 2, 1));
    t.forms().Hide(form);
  }
}

TEST_F(GridPagesTest, StorageCloseBoxHomeAndPrevious) {
  t.forms().Show("frmProjectInformation");
  StoragePage* p = Storage();
  t.forms().SubWindow("frmStructureTable")->close();
  QApplication::processEvents();
  EXPECT_TRUE(t.forms().IsVisible("frmDamSurface"));
  EXPECT_FALSE(t.forms().IsVisible("frmStructureTable"));
  EXPECT_FALSE(t.forms().IsVisible("frmProjectInformation"));  // Previous also hides it
  t.forms().Hide("frmDamSurface");
  p = Storage();
  p->mnuExit->trigger();
  EXPECT_TRUE(t.forms().IsVisible("frmDamSurface"));
  t.forms().Hide("frmDamSurface");
  p = Storage();
  t.forms().Load("frmHydroGraph");
  t.forms().Load("frmEditor");
  p->cmdHome->click();
  EXPECT_TRUE(t.forms().IsVisible("frmOrvane"));
  EXPECT_FALSE(t.forms().IsLoaded("frmHydroGraph"));
  EXPECT_FALSE(t.forms().IsLoaded("frmEditor"));
  // Plot hides the page behind the storage graph.
  t.forms().Hide("frmOrvane");
  p = Storage();
  p->cmdPlot->click();
  EXPECT_TRUE(t.forms().IsVisible("STRfrmStructureGraph"));
  EXPECT_FALSE(t.forms().IsVisible("frmStructureTable"));
  // Plot by a click (the button takes the keys), then the graph closing as it does (the page
  // shown again, the graph unloaded): the page is returned to, its keys on Plot, not on its
  // first box with the text selected, which the next key would replace.
  t.forms().Unload("STRfrmStructureGraph");
  p = Storage();
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.testFrame));
  QTest::mouseClick(p->cmdPlot, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_FALSE(t.forms().IsVisible("frmStructureTable"));
  t.forms().Show("frmStructureTable");
  t.forms().Unload("STRfrmStructureGraph");
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), p->cmdPlot);
  // Reached by navigation afterwards: the first box again.
  t.forms().Hide("frmStructureTable");
  p = Storage();
  QApplication::processEvents();
  EXPECT_NE(QApplication::focusWidget(), p->cmdPlot);
}

TEST_F(GridPagesTest, TailwaterEditorAndEsc) {
  TailwaterPage* p = Tailwater();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->windowTitle(), "Tailwater Rating Table");
  EXPECT_EQ(p->mnuDeleteCell->text(), "DeleteCell");
  EXPECT_EQ(p->focusWidget(), p->grdTable);
  auto& g = t.project().frmPSRatingTable.grdTable;
  p->grdTable->SetCurrent(1, 1);
  Type(p, "5\n40\n4.5\n");
  EXPECT_EQ(g.Get(2, 1), "");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Values must be increasing."});
  Type(p, "5\n");
  EXPECT_EQ(g.Get(2, 1), "5");
  EXPECT_EQ(p->grdTable->cursor().col, 2);
  Type(p, "\n");  // empty outflow
  EXPECT_EQ(Messages(), std::vector<std::string>{"This cell must contain data."});
  // The last cell loaded from a file: Enter goes to Next Screen without a message.
  g.Set(50, 1, "120");
  g.Set(50, 2, "900");
  p->grdTable->Refresh();
  p->grdTable->SetCurrent(50, 2);
  Type(p, "\n");
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(p->cmdNext->hasFocus());
  Screenshot(p, "tailwater_page.png");
  // Esc is Previous: with a storage discharge it goes back to the hydrograph page.
  t.project().frmStructureTable.grdTable.Set(3, 2, "10");
  QTest::keyClick(p->cmdNext, Qt::Key_Escape);
  EXPECT_TRUE(t.forms().IsVisible("frmHydrographData"));
  EXPECT_FALSE(t.forms().IsVisible("frmPSRatingTable"));
}

TEST_F(GridPagesTest, PagesReReadTheirModelWhenShown) {
  StoragePage* s = Storage();
  TailwaterPage* w = Tailwater();
  t.forms().Hide("frmStructureTable");
  t.forms().Hide("frmPSRatingTable");
  deck::RecordingUi ui;
  ASSERT_TRUE(
      deck::OpenControlFile(t.project(), (kExamples / "SampleDam/SampleDam.OVC").string(), ui));
  s = Storage();
  EXPECT_EQ(s->txtStructureID->text(), "SAMPLEDAM");
  EXPECT_EQ(s->grdTable->model()->data(s->grdTable->model()->index(1, 0)).toString(), "105.0");
  t.forms().Hide("frmStructureTable");
  w = Tailwater();
  EXPECT_EQ(w->grdTable->model()->data(w->grdTable->model()->index(1, 1)).toString(), "40.0");
}

// deckctl dump of a control file, line by line.
std::vector<std::string> Dump(const fs::path& file, const fs::path& dir) {
  const auto run =
      testing::RunProgram(fs::path(ORVANE_BIN_DIR) / "deckctl", {"dump", file.string()}, dir);
  EXPECT_EQ(run.status, 0);
  std::vector<std::string> lines;
  std::istringstream in(run.output);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

TEST_F(GridPagesTest, OneStorageAndOneTailwaterCellTypedAndSaved) {
  testing::TempDir temp;
  const fs::path original = temp.path() / "SampleDam.OVC";
  fs::copy_file(kExamples / "SampleDam/SampleDam.OVC", original);
  deck::RecordingUi ui;
  ASSERT_TRUE(deck::OpenControlFile(t.project(), original.string(), ui));
  StoragePage* s = Storage();
  s->grdTable->SetCurrent(2, 3);
  Type(s, "\b\b\b\b12.5\n");
  t.forms().Hide("frmStructureTable");
  TailwaterPage* w = Tailwater();
  w->grdTable->SetCurrent(3, 2);
  Type(w, "175\n");
  EXPECT_TRUE(Messages().empty());
  const fs::path saved = temp.path() / "Typed.OVC";
  ASSERT_TRUE(deck::BuildControlDeck(t.project(), saved.string(), ui));
  ASSERT_TRUE(deck::WriteControlFile(t.project(), saved.string(), ui));
  const auto a = Dump(original, temp.path()), b = Dump(saved, temp.path());
  ASSERT_EQ(a.size(), b.size());
  std::vector<std::string> changed;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) changed.push_back(a[i] + " => " + b[i]);
  ASSERT_EQ(changed.size(), 2u) << ::testing::PrintToString(changed);
  EXPECT_NE(changed[0].find("12.5"), std::string::npos) << changed[0];
  EXPECT_NE(changed[1].find("175"), std::string::npos) << changed[1];
}

}  // namespace
}  // namespace orvane::inputdam
