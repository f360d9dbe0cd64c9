// The hydrograph screen's window under the offscreen platform.
#include "gui/input_spillway/hydrograph_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "deck/control_parser.h"
#include "gui/platform/beep.h"
#include "gui/platform/grid_testing.h"
#include "gui/platform/testing.h"
#include "testsupport/testsupport.h"

namespace orvane::inputspillway {
namespace {

namespace fs = std::filesystem;
using gui::TestPlatform;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

class HydroWindowTest : public ::testing::Test {
 public:
  void SetUp() override {
    gui::EnsureApplication();
    gui::SetBeepHook([this] { ++beeps; });
    // Shown, so that the screen's activation runs as in the program.
    t.testFrame->resize(1000, 800);
    t.testFrame->show();
  }
  void TearDown() override { gui::SetBeepHook({}); }

  void OpenExample(const char* example) { Open(example); }
  void Open(const char* example) {
    deck::RecordingUi ui;
    ASSERT_TRUE(deck::OpenControlFile(t.project(), (kExamples / example).string(), ui));
  }
  HydrographWindow* Show() {
    t.forms().Show("frmHydrographData");
    return t.forms().Get<HydrographWindow>("frmHydrographData");
  }
  void Key(QWidget* w, char c) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(w, &press);
  }
  void Enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
  void Screenshot(QWidget* w, const char* name) {
    EXPECT_TRUE(gui::SaveScreenshot(w, name)) << name;
  }

  // What the view shows for grid cell (r, c): the constant grid's times (column 0) are its
  // row header.
  static QString Shown(HydrographWindow* w, gui::GridView* v, int r, int c) {
    if (v == w->grdTable && c == 0) return v->model()->headerData(r - 1, Qt::Vertical).toString();
    const int col = v == w->grdTable ? c - 1 : c;
    return v->model()->index(r - 1, col).data().toString();
  }

  TestPlatform t;
  int beeps = 0;
};

TEST_F(HydroWindowTest, MenusAndButtons) {
  HydrographWindow* w = Show();
  ASSERT_NE(w, nullptr);
  QStringList file, edit;
  for (QAction* a : w->mnuFile->actions()) file << (a->isSeparator() ? "-" : a->text());
  for (QAction* a : w->mnuEdit->actions()) edit << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(file, QStringList({"Import Fendra", "Import Quarnel", "Import Tarvo", "Import Lumis",
                               "ImportTab-delimited Text", "-", "Export Tarvo",
                               "Export Tab-delimited Text", "-", "Exit"}));
  EXPECT_EQ(edit, QStringList({"Copy", "Cut", "Delete", "Paste", "Select All", "-", "Insert Row",
                               "Insert Cell", "Delete Row", "Delete Cell"}));
  EXPECT_EQ(w->cmdNext->text(), "&Next Screen");
  EXPECT_EQ(w->cmdPrev->text(), "&Previous Screen");
  EXPECT_EQ(w->cmdHome->text(), "Ho&me Screen");
  EXPECT_EQ(w->cmdHelp->text(), "&Help");
  EXPECT_EQ(w->cmdPlot->text(), "Plot");
  EXPECT_EQ(w->windowTitle(), "Hydrograph Data Table");
  // The menus go into the frame's menu bar while the page is active; the page shown once
  // was activated once.
  EXPECT_EQ(w->Menus(), QList<QMenu*>({w->mnuFile, w->mnuEdit}));
  EXPECT_EQ(w->activations(), 1);
}

TEST_F(HydroWindowTest, EachModeShowsItsGridBoxesAndCaption) {
  Open("MapleRun/MapleRun.OVC");
  HydrographWindow* w = Show();
  EXPECT_TRUE(w->varTable->isVisibleTo(w));
  EXPECT_FALSE(w->grdTable->isVisibleTo(w));
  EXPECT_TRUE(w->txtDesired->isVisibleTo(w));
  EXPECT_TRUE(w->Label3->isVisibleTo(w));
  EXPECT_FALSE(w->txtConst->isVisibleTo(w));
  EXPECT_EQ(w->cmdConvert->text(), "Convert from Variable Time to Constant Time");
  EXPECT_EQ(w->txtDesired->text(), "0.25");
  EXPECT_EQ(Shown(w, w->varTable, 8, 0), "6.5");
  Screenshot(w, "frmHydrographData_MapleRun.png");

  w->optConst->click();
  EXPECT_TRUE(w->grdTable->isVisibleTo(w));
  EXPECT_FALSE(w->varTable->isVisibleTo(w));
  EXPECT_TRUE(w->txtConst->isVisibleTo(w));
  EXPECT_FALSE(w->txtDesired->isVisibleTo(w));
  EXPECT_FALSE(w->Label3->isVisibleTo(w));
  EXPECT_EQ(w->cmdConvert->text(), "Convert from Constant Time to Variable Time");
  EXPECT_TRUE(t.project().InputModified);
}

TEST_F(HydroWindowTest, SampleDamConvertsAndShowsTimes) {
  Open("SampleDam/SampleDam.OVC");
  HydrographWindow* w = Show();
  auto cell = [&](gui::GridView* v, int r, int c) { return Shown(w, v, r, c); };
  EXPECT_EQ(cell(w->grdTable, 2, 0), ".25");
  EXPECT_EQ(cell(w->grdTable, 2, 1), "50.8");
  Screenshot(w, "frmHydrographData_SampleDam.png");
  w->cmdConvert->click();
  EXPECT_TRUE(w->varTable->isVisibleTo(w));
  EXPECT_EQ(cell(w->varTable, 2, 0), "0.25");
  EXPECT_EQ(cell(w->varTable, 2, 1), "50.8");
  EXPECT_EQ(w->txtDesired->text(), "0.25");
}

TEST_F(HydroWindowTest, NextPreviousAndTheCloseBox) {
  HydrographWindow* w = Show();
  w->cmdNext->click();
  EXPECT_TRUE(t.forms().IsVisible("frmPSType"));
  EXPECT_FALSE(t.forms().IsVisible("frmHydrographData"));

  t.project().frmStructureTable.grdTable.Set(3, 2, "12");
  w = Show();
  w->cmdNext->click();
  EXPECT_TRUE(t.forms().IsVisible("frmPSRatingTable"));

  w = Show();
  t.forms().SubWindow("frmHydrographData")->close();
  EXPECT_TRUE(t.forms().IsLoaded("frmHydrographData"));
  EXPECT_FALSE(t.forms().IsVisible("frmHydrographData"));
  EXPECT_TRUE(t.forms().IsVisible("frmStructureTable"));
}

TEST_F(HydroWindowTest, DrawdownFollowsTheBreachAnalysis) {
  using B = deck::frmProjectInformation::Breach;
  t.project().frmProjectInformation.breach = B::optBreachAnalysis;
  t.project().frmHydrographData.chk10daydrawdown = 1;
  HydrographWindow* w = Show();
  EXPECT_FALSE(w->Frame3->isVisibleTo(w));
  EXPECT_FALSE(w->chk10daydrawdown->isChecked());
  t.forms().Hide("frmHydrographData");
  t.project().frmHydrographData.chk10daydrawdown = 1;  // as the parser may set it
  w = Show();
  EXPECT_EQ(t.project().frmHydrographData.chk10daydrawdown, 0);

  t.project().frmProjectInformation.breach = B::optNoBreachAnalysis;
  t.forms().Hide("frmHydrographData");
  w = Show();
  EXPECT_TRUE(w->Frame3->isVisibleTo(w));
  EXPECT_FALSE(w->txtDrawdownTime->isEnabled());
  w->chk10daydrawdown->click();
  EXPECT_TRUE(w->txtDrawdownTime->isEnabled());
  EXPECT_TRUE(w->optFeet->isEnabled());
  EXPECT_EQ(t.project().frmHydrographData.chk10daydrawdown, 1);
}

TEST_F(HydroWindowTest, IncrementBoxAndGridKeys) {
  HydrographWindow* w = Show();
  // 0 typed into the increment box and Enter: the message, an empty box.
  Key(w->txtConst, '0');
  EXPECT_EQ(w->txtConst->text(), "0");
  Enter(w->txtConst);
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "Constant time increment must greater than 0.");
  EXPECT_EQ(t.messages.shown[0].title, "Data Check");
  EXPECT_EQ(w->txtConst->text(), "");
  Key(w->txtConst, '-');
  EXPECT_EQ(beeps, 1);
  for (char c : std::string("0.5")) Key(w->txtConst, c);
  Enter(w->txtConst);
  EXPECT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(Shown(w, w->grdTable, 2, 0), ".5");

  // "-" refused in both grids; digits typed and Enter moves down.
  Key(w->grdTable, '-');
  EXPECT_EQ(beeps, 2);
  Key(w->grdTable, '4');
  Key(w->grdTable, '2');
  Enter(w->grdTable);
  EXPECT_EQ(t.project().frmHydrographData.grdTable.Get(1, 1), "42");
  EXPECT_EQ(w->grdTable->currentIndex().row(), 1);
  t.project().InputModified = false;
  Key(w->grdTable, '7');
  EXPECT_EQ(Shown(w, w->grdTable, 2, 1), "7");
  EXPECT_TRUE(t.project().InputModified);

  w->optVariable->click();
  Key(w->varTable, '-');
  EXPECT_EQ(beeps, 3);
  // The title stops at 10 characters typed.
  w->txtTitle->clear();
  for (char c : std::string("ABCDEFGHIJKL")) QTest::keyClick(w->txtTitle, c);
  EXPECT_EQ(w->txtTitle->text(), "ABCDEFGHIJ");
}

// A click on a row of the scrolled grid edits that row, also when the click brings the focus;
// the focus arriving by Tab shows the current cell.
TEST_F(HydroWindowTest, AClickOnTheScrolledGridEditsTheClickedRow) {
  Open("MapleRun/MapleRun.OVC");
  HydrographWindow* w = Show();
  t.testFrame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.testFrame));
  const deck::TextGrid& g = t.project().frmHydrographData.varTable;
  const std::string row9 = g.Get(9, 1);
  w->txtTitle->setFocus();
  gui::ScrollGrid(w->varTable, 15, 0);
  ASSERT_TRUE(gui::CellShown(w->varTable, 21, 1));
  ASSERT_FALSE(gui::CellShown(w->varTable, 1, 1));
  gui::ClickCell(w->varTable, 21, 1);
  EXPECT_TRUE(w->varTable->hasFocus());
  Key(w->varTable, '5');
  EXPECT_EQ(g.Get(21, 1), "5");
  EXPECT_EQ(g.Get(9, 1), row9);
  EXPECT_EQ(Shown(w, w->varTable, 21, 1), "5");
  // Tab back in from the title box after scrolling away: the current row is shown again.
  w->txtTitle->setFocus();
  gui::ScrollGrid(w->varTable, 40, 0);
  QTest::keyClick(w->txtTitle, Qt::Key_Backtab);
  ASSERT_TRUE(w->varTable->hasFocus());
  EXPECT_EQ(w->varTable->cursor().row, 21);
  EXPECT_TRUE(gui::CellShown(w->varTable, 21, 1));
}

// 0 typed into the increment box of the shown grid, then a click lower in the scrolled grid:
// the check's message cancels the click, the focus stays in the box and what is typed next
// goes there; no row of the grid changes. The grids are painted while the message is up, as
// a real modal box lets the window do.
void RefusedIncrementThenClick(HydroWindowTest& f, TestPlatform& t, const char* example,
                               bool constant) {
  f.OpenExample(example);
  HydrographWindow* w = f.Show();
  t.testFrame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.testFrame));
  gui::GridView* v = constant ? w->grdTable : w->varTable;
  QLineEdit* box = constant ? w->txtConst : w->txtDesired;
  ASSERT_TRUE(v->isVisible());
  t.ui().SetMessageHook([&t, w](QMessageBox& b) {
    t.messages.shown.push_back(gui::MessageScript::Read(b));
    w->grdTable->viewport()->repaint();
    w->varTable->viewport()->repaint();
    return deck::MsgResult::Ok;
  });
  const auto& model = t.project().frmHydrographData;
  const deck::TextGrid before = constant ? model.grdTable : model.varTable;
  box->setFocus();
  box->selectAll();
  f.Key(box, '0');
  gui::ScrollGrid(v, 30, constant ? 1 : 0);
  ASSERT_TRUE(gui::CellShown(v, 40, 1));
  gui::ClickCell(v, 40, 1);
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].title, "Data Check");
  EXPECT_TRUE(box->hasFocus());
  f.Key(box, '5');
  f.Key(box, '5');
  EXPECT_EQ(box->text(), "55");
  EXPECT_TRUE((constant ? model.grdTable : model.varTable) == before);
  t.messages.Install(t.ui());
}

// Enter in the grid, then a title typed and a click on the adjust box: the click's box has the
// keys, never the increment box (the grid's Enter is no Enter in the title).
TEST_F(HydroWindowTest, AClickAfterTheTitleKeepsTheKeysWhereItLands) {
  OpenExample("SampleDam/SampleDam.OVC");
  HydrographWindow* w = Show();
  t.testFrame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.testFrame));
  const std::string increment = w->txtConst->text().toStdString();
  gui::ClickCell(w->grdTable, 1, 1);
  Key(w->grdTable, '4');
  Enter(w->grdTable);
  QTest::mouseClick(w->txtTitle, Qt::LeftButton);
  ASSERT_TRUE(w->txtTitle->hasFocus());
  Key(w->txtTitle, 'A');
  const bool adjust = w->chkAdjustTimeIncrement->isChecked();
  QTest::mouseClick(w->chkAdjustTimeIncrement, Qt::LeftButton);
  EXPECT_NE(w->chkAdjustTimeIncrement->isChecked(), adjust);
  EXPECT_TRUE(w->chkAdjustTimeIncrement->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_8);
  EXPECT_EQ(w->txtConst->text().toStdString(), increment);
  EXPECT_EQ(t.project().frmHydrographData.txtConst, increment);
}

TEST_F(HydroWindowTest, ARefusedConstantIncrementCancelsTheClickOnTheGrid) {
  RefusedIncrementThenClick(*this, t, "SampleDam/SampleDam.OVC", true);
}

TEST_F(HydroWindowTest, ARefusedFinalIncrementCancelsTheClickOnTheGrid) {
  RefusedIncrementThenClick(*this, t, "MapleRun/MapleRun.OVC", false);
}

// A paste obeys the grid's typing rules: a cell whose pasted text could not be typed keeps its
// text and is named in a "Data Check" message; the other cells are pasted.
TEST_F(HydroWindowTest, APasteRefusesTheCellsTypingWouldRefuse) {
  Open("SampleDam/SampleDam.OVC");
  HydrographWindow* w = Show();
  const auto& g = t.project().frmHydrographData.grdTable;
  const std::string row4 = g.Get(4, 1), row6 = g.Get(6, 1);
  QApplication::clipboard()->setText("12.5\r\nabc\r\n\r\n-3\r\n");
  w->grdTable->SetCurrent(3, 1);
  w->mnuPaste->trigger();
  EXPECT_EQ(g.Get(3, 1), "12.5");
  EXPECT_EQ(g.Get(4, 1), row4);
  EXPECT_EQ(g.Get(5, 1), "");
  EXPECT_EQ(g.Get(6, 1), row6);
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].title, "Data Check");
  EXPECT_EQ(t.messages.shown[0].text,
            "Pasted text \"abc\" cannot be entered in row 4, column 1 (nor in 1 other cell). "
            "These cells were left as they were.");
  EXPECT_EQ(Shown(w, w->grdTable, 4, 1).toStdString(), row4);
}

// A key the current cell refuses after Edit > Select All leaves the whole selection.
TEST_F(HydroWindowTest, ARefusedKeyAfterSelectAllKeepsTheSelection) {
  Open("MapleRun/MapleRun.OVC");
  HydrographWindow* w = Show();
  for (const bool constant : {false, true}) {
    SCOPED_TRACE(constant ? "constant" : "variable");
    if (constant) w->optConst->click();
    gui::GridView* v = constant ? w->grdTable : w->varTable;
    v->setFocus();
    v->SetCurrent(7, 1);
    w->mnuSelectAll->trigger();
    const QModelIndexList all = v->selectionModel()->selectedIndexes();
    const deck::TextGrid before = v->cells();
    QTest::keyClicks(v, "x");
    EXPECT_EQ(v->selectionModel()->selectedIndexes(), all);
    EXPECT_EQ(v->cursor().row, 7);
    EXPECT_EQ(v->cursor().lastRow(), kHydroDataRows);
    EXPECT_EQ(v->cells(), before);
  }
}

// Edit > Select All selects every data cell of the shown grid.
TEST_F(HydroWindowTest, SelectAllSelectsTheShownGrid) {
  Open("MapleRun/MapleRun.OVC");
  HydrographWindow* w = Show();
  for (const bool constant : {false, true}) {
    SCOPED_TRACE(constant ? "constant" : "variable");
    if (constant) w->optConst->click();
    gui::GridView* v = constant ? w->grdTable : w->varTable;
    v->SetCurrent(7, 1);
    w->mnuSelectAll->trigger();
    const QModelIndexList selected = v->selectionModel()->selectedIndexes();
    EXPECT_EQ(selected.size(), v->model()->rowCount() * v->model()->columnCount());
    EXPECT_EQ(v->cursor().row, 7);
    EXPECT_EQ(v->cursor().firstRow(), 1);
    EXPECT_EQ(v->cursor().lastRow(), kHydroDataRows);
  }
  // With the focus in a box, the Edit menu taking the focus to copy is no leave of the box:
  // the selection stays and Copy takes every row.
  w->txtConst->setFocus();
  w->mnuSelectAll->trigger();
  QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(w->txtConst, &toMenu);
  w->mnuCopy->trigger();
  EXPECT_EQ(QApplication::clipboard()->text().count("\r\n"), kHydroDataRows);
}

// Select All, by Ctrl+A or by the Edit menu, keeps the clicked cell current in both grids: a
// typed digit replaces that cell's text and the first time ordinate stays.
TEST_F(HydroWindowTest, TypingAfterSelectAllEditsTheClickedCell) {
  enum class Via { CtrlKey, AltKey, Mouse };
  for (const bool constant : {false, true}) {
    for (const Via via : {Via::CtrlKey, Via::AltKey, Via::Mouse}) {
      const std::string name = std::string(constant ? "constant" : "variable") + " by " +
                               std::to_string(static_cast<int>(via));
      Open("MapleRun/MapleRun.OVC");
      HydrographWindow* w = Show();
      if (constant) w->optConst->click();
      gui::GridView* v = constant ? w->grdTable : w->varTable;
      QApplication::processEvents();
      const deck::TextGrid before = v->cells();
      gui::ClickCell(v, 7, 1);
      ASSERT_EQ(v->cursor().row, 7) << name;
      if (via == Via::CtrlKey)
        QTest::keyClick(v, Qt::Key_A, Qt::ControlModifier);
      else
        ASSERT_TRUE(
            gui::RunMenuCommand(t.testFrame, v, w->mnuEdit, w->mnuSelectAll,
                                via == Via::AltKey ? gui::MenuPath::AltKey : gui::MenuPath::Mouse))
            << name;
      EXPECT_GT(v->selectionModel()->selectedIndexes().size(), 1) << name;
      QTest::keyClicks(v, "7");
      const deck::TextGrid& after = v->cells();
      for (int r = 0; r < before.Rows(); ++r)
        for (int c = 0; c < before.Cols(); ++c)
          EXPECT_EQ(after.Get(r, c), r == 7 && c == 1 ? "7" : before.Get(r, c))
              << name << " at " << r << "," << c;
      EXPECT_EQ(v->selectionModel()->selectedIndexes(),
                QModelIndexList{v->gridModel()->IndexOf(7, 1)})
          << name;
      w->cmdHome->click();
      QApplication::processEvents();
    }
  }
}

TEST_F(HydroWindowTest, LeavingTheBoxRunsItsCheck) {
  HydrographWindow* w = Show();
  t.testFrame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.testFrame));
  w->txtConst->setFocus();
  ASSERT_TRUE(w->txtConst->hasFocus());
  Key(w->txtConst, '0');
  w->txtTitle->setFocus();
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "Constant time increment must greater than 0.");
  EXPECT_EQ(w->txtConst->text(), "");

  // A 41-character title from an import is refused when the box is left.
  t.project().frmHydrographData.txtTitle = std::string(41, 'x');
  w->SyncFromModel();
  w->txtTitle->setFocus();
  w->txtStartTime->setFocus();
  ASSERT_EQ(t.messages.shown.size(), 2u);
  EXPECT_EQ(t.messages.shown[1].text, "Title cannot exceed 40 characters.");
  EXPECT_EQ(w->txtTitle->text(), "");
}

TEST_F(HydroWindowTest, FileDialogsOfEachCommand) {
  HydrographWindow* w = Show();
  struct Case {
    QAction* action;
    const char* title;
    const char* second;  // description of the second filter
    const char* pattern;
    int index;
  } cases[] = {
      {w->mnuImportFendra, "Open File", " Text Files", "*.txt", 1},
      {w->mnuImportQuarnel, "Open File", " Text Files", "*.txt", 1},
      {w->mnuImportTarvo, "Open File", " Hydrograph Files", "*.DHY", 0},
      {w->mnuImportLumis, "Open File", " Hydrograph Files", "*.hyd", 0},
      {w->mnuImportTab, "Open File", " Text Files", "*.txt", 1},
      {w->mnuExport, "Open File", "Hydrograph Data Files", "*.SHY", 1},
      {w->mnuExportTab, "Select a file", "Text Files", "*.txt", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action->text().toStdString());
    t.files->AnswerCancel();
    c.action->trigger();
    ASSERT_FALSE(t.files->calls.empty());
    const auto& req = t.files->calls.back().request;
    EXPECT_EQ(req.title, c.title);
    ASSERT_EQ(req.filters.size(), 2u);
    EXPECT_EQ(req.filters[0].description, "All Files");
    EXPECT_EQ(req.filters[1].description, c.second);
    EXPECT_EQ(req.filters[1].patterns, std::vector<std::string>{c.pattern});
    EXPECT_EQ(req.filterIndex, c.index);
    const bool save = c.action == w->mnuExport || c.action == w->mnuExportTab;
    EXPECT_EQ(t.files->calls.back().kind,
              save ? gui::QtFileDialogs::kSave : gui::QtFileDialogs::kOpen);
  }
  EXPECT_TRUE(t.messages.shown.empty());  // cancels end silently

  // The last path is offered again.
  testing::TempDir dir("hydro_window");
  const std::string path = (dir / "h.SHY").string();
  t.files->Answer(path);
  w->mnuExport->trigger();
  EXPECT_TRUE(fs::exists(path));
  t.files->AnswerCancel();
  w->mnuImportTab->trigger();
  EXPECT_EQ(t.files->calls.back().request.fileName, path);
}

// With the variable time step shown, Export Tarvo (constant steps only) is refused before its
// file is asked for: it wrote the hidden constant-step table, or none, in place of the shown one.
TEST_F(HydroWindowTest, ExportTarvoRefusesTheVariableTimeStep) {
  OpenExample("MapleRun/MapleRun.OVC");
  HydrographWindow* w = Show();
  ASSERT_TRUE(w->optVariable->isChecked());
  const std::size_t calls = t.files->calls.size();
  testing::TempDir dir("hydro_window_export");
  const std::string path = (dir / "v.SHY").string();
  t.files->Answer(path);
  w->mnuExport->trigger();
  EXPECT_EQ(t.files->calls.size(), calls);  // no file asked for
  EXPECT_FALSE(fs::exists(path));
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, kExportTarvoVariable);
  // Converted to a constant step, it exports what is shown.
  t.messages.shown.clear();
  w->cmdConvert->click();
  ASSERT_TRUE(w->optConst->isChecked());
  t.messages.shown.clear();
  w->mnuExport->trigger();
  EXPECT_TRUE(fs::exists(path));
  EXPECT_TRUE(t.messages.shown.empty());
}

TEST_F(HydroWindowTest, TarvoImportThroughTheMenu) {
  testing::TempDir dir("hydro_window_tarvo");
  const fs::path path = dir / "k.DHY";
  testing::WriteFile(
      path,
      "31\r\n    start  0.0\r\n5       0.00      10.00\r\n5       1.00      20.00\r\n"
      "39\r\n    start  0.0\r\n5       0.00      90.00\r\n5       2.00      80.00\r\n");
  HydrographWindow* w = Show();
  w->optVariable->click();
  std::vector<std::string> shown;
  w->chooserForTests = [&](const std::vector<std::string>& items, int) -> std::optional<int> {
    shown = items;
    return 1;
  };
  t.files->Answer(path.string());
  w->mnuImportTarvo->trigger();
  EXPECT_EQ(shown, (std::vector<std::string>{"PSH Inflow Hydrograph", "Single Event Hydrograph"}));
  EXPECT_TRUE(w->grdTable->isVisibleTo(w));
  EXPECT_EQ(w->txtConst->text(), "2");
  EXPECT_EQ(Shown(w, w->grdTable, 1, 1), "90.00");
}

}  // namespace
}  // namespace orvane::inputspillway

namespace orvane::inputspillway {
namespace {

TEST_F(HydroWindowTest, ClipboardThroughTheSharedGridOperations) {
  Open("MapleRun/MapleRun.OVC");
  HydrographWindow* w = Show();
  ASSERT_TRUE(w->varTable->isVisibleTo(w));
  w->varTable->SetCurrent(2, 0);
  w->varTable->cursor().rowSel = 3;
  w->varTable->cursor().colSel = 1;
  w->varTable->ShowCursor();
  w->mnuCopy->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "1.0\t40.0\r\n2.0\t180.0\r\n");
  t.project().InputModified = false;
  QApplication::clipboard()->setText("40\t41\r\n50\t51\r\n");
  w->varTable->SetCurrent(30, 0);
  w->mnuPaste->trigger();
  const auto& g = t.project().frmHydrographData.varTable;
  EXPECT_EQ(g.Get(30, 0), "40");
  EXPECT_EQ(g.Get(31, 1), "51");
  EXPECT_TRUE(t.project().InputModified);
  EXPECT_EQ(Shown(w, w->varTable, 31, 1), "51");
}

// 21 discharges copied from an editor (a line end between them, none after the last) land
// whole, whichever way the paste is given: the last one too, in the cell the user clicked.
TEST_F(HydroWindowTest, APasteFromAnEditorLandsWholeByEveryPath) {
  enum class Via { CtrlKey, AltKey, Mouse };
  for (const Via via : {Via::CtrlKey, Via::AltKey, Via::Mouse}) {
    Open("SampleDam/SampleDam.OVC");
    HydrographWindow* w = Show();
    ASSERT_TRUE(w->grdTable->isVisibleTo(w));
    QString text;
    for (int i = 1; i <= 21; ++i) text += QString::number(1000 + i) + (i < 21 ? "\n" : "");
    QApplication::clipboard()->setText(text);
    gui::ClickCell(w->grdTable, 2, 1);
    if (via == Via::CtrlKey)
      QTest::keyClick(w->grdTable, Qt::Key_V, Qt::ControlModifier);
    else
      ASSERT_TRUE(
          gui::RunMenuCommand(t.testFrame, w->grdTable, w->mnuEdit, w->mnuPaste,
                              via == Via::AltKey ? gui::MenuPath::AltKey : gui::MenuPath::Mouse));
    QApplication::processEvents();
    const auto& g = t.project().frmHydrographData.grdTable;
    EXPECT_EQ(g.Get(1, 1), "20.0") << static_cast<int>(via);
    EXPECT_EQ(g.Get(2, 1), "1001") << static_cast<int>(via);
    EXPECT_EQ(g.Get(22, 1), "1021") << static_cast<int>(via);
    EXPECT_EQ(Shown(w, w->grdTable, 22, 1), "1021") << static_cast<int>(via);
    w->cmdHome->click();
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace orvane::inputspillway
