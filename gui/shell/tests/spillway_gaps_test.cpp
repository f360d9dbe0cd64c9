// The auxiliary spillway page's grids and fills as its user edits them, in the whole program
// with the example RavenCreek open through File > Open: Save As and Run Simulation refuse a
// Surface Profile with a gap or a Station without an Elevation, and an external fill without its
// Representative Dia, with a "Data Check" box, then put the caret in the cell or box at fault;
// nothing is written and nothing runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "gui/core/project_folders.h"
#include "gui/input_spillway/aux_windows.h"
#include "gui/platform/grid_view.h"
#include "gui/platform/testing.h"
#include "gui/shell/frame.h"
#include "gui/shell/home.h"
#include "gui/shell/tests/project_frame.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;
using deck::MsgResult;
using inputspillway::AuxProfileWindow;
using orvane::testing::ReadFile;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

struct SpillwayGaps : ::testing::Test {
  void SetUp() override {
    project = temp.path() / "Raven";
    fs::create_directories(project);
    WriteFile(project / "owner", core::kMarkerText);
    WriteFile(project / "SUMMARY.IDE", core::InitialSummarySelection(40, 35));
    for (const char* f : {"RavenCreek.OVC", "RavenCreek.AS1"})
      fs::copy_file(kExamples / "RavenCreek" / f, project / f);
    opened.Open(t, project, project / "RavenCreek.OVC");
    ASSERT_FALSE(HasFatalFailure());
    opened.frame->show();
    Settle();
  }
  void TearDown() override { opened.Close(); }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // The spillway's properties page as the Windows menu shows it, on its Profile Properties tab.
  AuxProfileWindow* ShowPage() {
    t.forms().Show("frmAuxSpillwayProfile");
    Settle();
    auto* page = t.forms().Get<AuxProfileWindow>("frmAuxSpillwayProfile");
    if (page != nullptr) page->SSTab1->setCurrentIndex(0);
    Settle();
    return page;
  }
  // A cell of a grid of tab 0 (1 Surface Conditions, 2 Surface Profile) made current as a click
  // makes it.
  static GridView* Select(AuxProfileWindow* page, int grid, int row, int col) {
    GridView* v = grid == 1 ? page->grdCond : page->grdProfile;
    v->setFocus();
    page->logic().Grid_Click(grid);
    v->selectionModel()->setCurrentIndex(v->gridModel()->IndexOf(row, col),
                                         QItemSelectionModel::ClearAndSelect);
    return v;
  }
  // A cell typed into, or emptied by Edit > Delete (empty text), as the user does.
  static void TypeCell(AuxProfileWindow* page, int grid, int row, int col, const char* text) {
    GridView* v = Select(page, grid, row, col);
    if (*text == '\0') {
      page->mnuDelete->trigger();
    } else {
      QTest::keyClicks(v, text);
      QTest::keyClick(v, Qt::Key_Return);
    }
    Settle();
  }
  // The example as File > Open reads it again (its input changed here is dropped).
  void Reopen() {
    t.messages.answers = {MsgResult::No};
    t.files->Answer((project / "RavenCreek.OVC").string());
    opened.home->OpenFile();
    Settle();
    t.files->answers.clear();
  }
  // The page is the active window with the caret in the cell (grid row, column) of the grid.
  void ExpectCaretInCell(const GridView* grid, int row, int col) {
    QWidget* page = t.forms().Find("frmAuxSpillwayProfile");
    ASSERT_TRUE(t.forms().IsVisible("frmAuxSpillwayProfile"));
    QMdiSubWindow* active = opened.frame->area()->activeSubWindow();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->widget(), page);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    const QModelIndex i = grid->currentIndex();
    EXPECT_EQ(grid->gridModel()->GridRow(i), row);
    EXPECT_EQ(grid->gridModel()->GridCol(i), col);
  }

  // The home screen's command (Save As: the file named; Run Simulation: No to the save
  // question, the input running as it stands) refused with the Data Check message; the files
  // stay as the example has them and no run output is written.
  void ExpectRefused(const char* command, const std::string& message) {
    const std::string control = (project / "RavenCreek.OVC").string();
    t.messages.shown.clear();
    t.messages.answers = {MsgResult::No};
    t.files->Answer(control);
    opened.home->action(command)->trigger();
    Settle();
    t.files->answers.clear();
    ASSERT_FALSE(t.messages.shown.empty());
    EXPECT_EQ(t.messages.shown.back().text, message);
    EXPECT_EQ(t.messages.shown.back().title, "Data Check");
    EXPECT_EQ(ReadFile(control), ReadFile(kExamples / "RavenCreek" / "RavenCreek.OVC"));
    EXPECT_EQ(ReadFile(project / "RavenCreek.AS1"),
              ReadFile(kExamples / "RavenCreek" / "RavenCreek.AS1"));
    for (const char* output : {"RavenCreek.OUT", "RavenCreek.DIS", "RavenCreek"})
      EXPECT_FALSE(fs::exists(project / output)) << output;
  }

  TempDir temp{"orvane_spillway_gaps"};
  fs::path project;
  TestPlatform t;
  ProjectFrame opened;
};

// Each edit that leaves the profile with a gap: Save As and Run Simulation (answering No to the
// save question) say so in the page's words and end on the cell; the files stay as they were and
// no run output is written.
TEST_F(SpillwayGaps, AProfileGapIsRefusedOnSaveAndRunWithTheCaretInItsCell) {
  const std::string of = "The Surface Profile of auxiliary spillway EAST ";
  struct Case {
    const char* what;
    std::function<void(AuxProfileWindow*)> edit;
    std::string message;
    int row, col;
  };
  const std::vector<Case> cases = {
      {"Insert Column at point 4, left blank, conditions typed for reach 3",
       [&](AuxProfileWindow* page) {
         Select(page, 2, 1, 4);
         page->mnuInsertColumn->trigger();
         Settle();
         TypeCell(page, 1, 5, 3, "1.5");
         ASSERT_EQ(t.project().AuxSpillwayRecords[0].Conditions[3][2], "1.5");
       },
       of + "has an empty column 4 before column 8, which holds data: the profile would be "
            "saved without it, the reaches beside it joined or lost with their Surface "
            "Conditions. Complete or delete column 4, then save again.",
       1, 4},
      {"a Station typed after the last point, its Elevation left blank",
       [&](AuxProfileWindow* page) { TypeCell(page, 2, 1, 8, "450"); },
       of + "has a Station without an Elevation in column 8: the simulator cannot run on it. "
            "Enter its Elevation or delete column 8, then save again.",
       2, 8},
      {"a Station blanked in mid-profile",
       [&](AuxProfileWindow* page) { TypeCell(page, 2, 1, 3, ""); },
       of + "has an Elevation without a Station in column 3: it would not be saved. Enter its "
            "Station or delete column 3, then save again.",
       1, 3},
  };
  for (const Case& c : cases) {
    for (const char* command : {"mnuSaveAs", "mnuBuildFile"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + command);
      Reopen();
      AuxProfileWindow* page = ShowPage();
      ASSERT_NE(page, nullptr);
      c.edit(page);
      ExpectRefused(command, c.message);
      if (HasFatalFailure()) return;
      ExpectCaretInCell(page->grdProfile, c.row, c.col);
    }
  }
}

// Fill Options: an external fill is a material of its own, numbered after the spillway's, so the
// Material No. box is for an in-place fill only and keeps no number for another choice; an
// external general fill without its Representative Dia is refused on save, the caret in that
// box on the Fill Material Properties tab.
TEST_F(SpillwayGaps, AnExternalFillKeepsNoNumberAndNeedsItsDiameter) {
  AuxProfileWindow* page = ShowPage();
  ASSERT_NE(page, nullptr);
  page->SSTab1->setCurrentIndex(3);
  Settle();
  page->optIn[1]->click();
  Settle();
  EXPECT_TRUE(page->materNum[1]->isEnabled());
  QTest::keyClicks(page->materNum[1], "9");
  EXPECT_EQ(t.project().AuxSpillwayRecords[0].FillMaterial[1], "9");
  page->optExternal[1]->click();
  Settle();
  EXPECT_FALSE(page->materNum[1]->isEnabled());
  EXPECT_EQ(page->materNum[1]->text(), "");
  EXPECT_EQ(t.project().AuxSpillwayRecords[0].FillMaterial[1], "");

  const std::string control = (project / "RavenCreek.OVC").string();
  const std::string saved = ReadFile(control);
  t.messages.shown.clear();
  t.files->Answer(control);
  opened.home->action("mnuSaveAs")->trigger();
  Settle();
  t.files->answers.clear();
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text,
            "The Fill Material Properties of auxiliary spillway EAST have no Representative Dia "
            "(in): the External Material of its General Fill would be saved without it, and the "
            "simulator cannot run on it. Enter it, or choose another General Fill on Fill "
            "Options, then save again.");
  EXPECT_EQ(ReadFile(control), saved);
  EXPECT_EQ(page->SSTab1->currentIndex(), 5);
  EXPECT_EQ(QApplication::focusWidget(), page->propBox[1]);
}

// Fill Options: an in-place fill whose Material No. names none of the spillway's three
// materials (past them, or left blank) is refused by Save As and by Run Simulation (No to the
// save question), the caret put in that Material No. box; nothing is written and nothing runs.
TEST_F(SpillwayGaps, AnInPlaceFillNumberPastTheMaterialsIsRefusedInItsBox) {
  struct Case {
    int fill;
    const char* number;
    std::string message;
  } cases[] = {
      {0, "9",
       "The Fill Options of auxiliary spillway EAST give Material No. 9 for the In-Place Material "
       "of its Topsoil Fill: it names none of the spillway's 3 materials that the simulator can "
       "take for it, and the simulator cannot run on it. Enter a number from 1 to 3, or choose "
       "another Topsoil Fill, then save again."},
      {1, "",
       "The Fill Options of auxiliary spillway EAST give no Material No. for the In-Place "
       "Material of its General Fill: it names none of the spillway's 3 materials that the "
       "simulator can take for it, and the simulator cannot run on it. Enter a number from 1 to "
       "3, or choose another General Fill, then save again."},
  };
  for (const Case& c : cases) {
    for (const char* command : {"mnuSaveAs", "mnuBuildFile"}) {
      SCOPED_TRACE(std::string(c.number) + ", " + command);
      Reopen();
      AuxProfileWindow* page = ShowPage();
      ASSERT_NE(page, nullptr);
      page->SSTab1->setCurrentIndex(3);
      Settle();
      page->optIn[c.fill]->click();
      Settle();
      QTest::keyClicks(page->materNum[c.fill], c.number);
      // The caret elsewhere, as after a click on another tab.
      page->SSTab1->setCurrentIndex(0);
      Settle();
      ExpectRefused(command, c.message);
      if (HasFatalFailure()) return;
      ASSERT_TRUE(t.forms().IsVisible("frmAuxSpillwayProfile"));
      EXPECT_EQ(opened.frame->area()->activeSubWindow()->widget(),
                t.forms().Find("frmAuxSpillwayProfile"));
      EXPECT_EQ(page->SSTab1->currentIndex(), 3);
      EXPECT_EQ(QApplication::focusWidget(), page->materNum[c.fill]);
    }
  }
  // A number among the materials saves as typed.
  Reopen();
  AuxProfileWindow* page = ShowPage();
  ASSERT_NE(page, nullptr);
  page->SSTab1->setCurrentIndex(3);
  Settle();
  page->optIn[1]->click();
  Settle();
  QTest::keyClicks(page->materNum[1], "2");
  t.messages.shown.clear();
  const std::string control = (project / "RavenCreek.OVC").string();
  t.files->Answer(control);
  opened.home->action("mnuSaveAs")->trigger();
  Settle();
  t.files->answers.clear();
  for (const auto& m : t.messages.shown) EXPECT_NE(m.title, "Data Check") << m.text;
  EXPECT_NE(ReadFile(control).find("ASMATERIAL4         2"), std::string::npos);
}

}  // namespace
}  // namespace orvane::gui
