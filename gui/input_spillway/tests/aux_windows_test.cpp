// The auxiliary-spillway windows under the offscreen platform.
#include "gui/input_spillway/aux_windows.h"
#include "gui/input_spillway/aux_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "deck/control_parser.h"
#include "gui/platform/beep.h"
#include "gui/platform/grid_testing.h"
#include "gui/platform/menu_paste.h"
#include "gui/platform/testing.h"
#include "gui/platform/testing_keys.h"
#include "testsupport/testsupport.h"

namespace orvane::inputspillway {
namespace {

namespace fs = std::filesystem;
using gui::TestPlatform;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

class AuxWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gui::EnsureApplication();
    gui::SetBeepHook([this] { ++beeps; });
    t.testFrame->resize(1100, 850);
    t.testFrame->show();
  }
  void TearDown() override { gui::SetBeepHook({}); }

  void Open(const char* example) {
    deck::RecordingUi ui;
    ASSERT_TRUE(deck::OpenControlFile(t.project(), (kExamples / example).string(), ui));
  }
  template <class W>
  W* Show(const char* form) {
    t.forms().Show(form);
    return t.forms().Get<W>(form);
  }
  void Type(QWidget* w, const char* text) {
    for (const char* c = text; *c; ++c) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(*c)));
      QApplication::sendEvent(w, &press);
    }
  }
  void Screenshot(QWidget* w, const char* name) {
    EXPECT_TRUE(gui::SaveScreenshot(w, name)) << name;
  }
  bool Visible(const char* form) { return t.forms().IsVisible(form); }

  // The grids of MapleRun's auxiliary-spillway windows, each with the way to show it, its Edit
  // menu, the command `command` of that menu and a filled cell to click (its conditions row).
  struct GridCase {
    const char* name;
    std::function<void()> show;
    gui::GridView* view;
    QMenu* edit;
    QAction* action;
    int row, col;
  };
  std::vector<GridCase> MapleRunGrids(QAction* AuxRatingWindow::*ratingCommand,
                                      QAction* AuxProfileWindow::*profileCommand,
                                      int conditionsRow) {
    Open("MapleRun/MapleRun.OVC");
    ShowAuxRating(t, 1);
    auto* rating = t.forms().Get<AuxRatingWindow>("frmAuxRatingTable");
    ShowAuxProfile(t, 0, 0);
    auto* prof = t.forms().Get<AuxProfileWindow>("frmAuxSpillwayProfile");
    return {
        {"rating", [this] { ShowAuxRating(t, 1); }, rating->grdTable[1], rating->mnuEdit,
         rating->*ratingCommand, 3, 2},
        {"conditions", [this] { ShowAuxProfile(t, 0, 0); }, prof->grdCond, prof->mnuEdit,
         prof->*profileCommand, conditionsRow, 2},
        {"profile", [this] { ShowAuxProfile(t, 0, 0); }, prof->grdProfile, prof->mnuEdit,
         prof->*profileCommand, 1, 4},
    };
  }

  TestPlatform t;
  int beeps = 0;
};

TEST_F(AuxWindowTest, CountSetsRowsAndCaptions) {
  auto* w = Show<AuxSpillwaysWindow>("frmAuxSpillways");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Auxiliary Spillways");
  EXPECT_EQ(w->cmbAuxSpillways->currentText(), "Select");
  EXPECT_FALSE(w->txtsway[0]->isEnabled());
  w->cmbAuxSpillways->setCurrentText("0");
  EXPECT_EQ(w->cmdNext->text(), "&Run Simulation");
  w->cmbAuxSpillways->setCurrentText("2");
  EXPECT_TRUE(w->txtsway[0]->isEnabled());
  EXPECT_TRUE(w->lblsway[1]->isEnabled());
  EXPECT_FALSE(w->txtsway[2]->isEnabled());
  EXPECT_TRUE(w->optVexa[2]->isEnabled());  // the kinds stay usable in every row
  EXPECT_EQ(w->cmdNext->text(), "&Next Screen");
  w->cmbAuxSpillways->setCurrentText("3");
  EXPECT_EQ(w->cmdNext->text(), "&NextScreen");
  EXPECT_TRUE(t.project().InputModified);
  Screenshot(w, "frmAuxSpillways_new.png");
}

// The count box takes a count of 0 to 3 only, as the program's other count boxes take their
// digits: any other character typed or pasted is refused with the beep and leaves the box and
// the rows as they were; a count typed over the text replaces it, Backspace and Delete empty
// the box, which Next then refuses.
TEST_F(AuxWindowTest, CountBoxRefusesWhatIsNoCount) {
  auto* w = Show<AuxSpillwaysWindow>("frmAuxSpillways");
  ASSERT_NE(w, nullptr);
  QLineEdit* edit = w->cmbAuxSpillways->lineEdit();
  edit->setFocus();
  edit->end(false);
  struct Case {
    const char* typed;
    const char* text;  // the box afterwards
    int beeps;
    int rows;  // label boxes enabled
  };
  const Case cases[] = {
      {"x", "Select", 1, 0}, {"7", "Select", 1, 0}, {"2", "2", 0, 2},  {"x7-.", "2", 4, 2},
      {"4", "2", 1, 2},      {"3", "3", 0, 3},      {"10", "0", 0, 0}, {" ", "0", 1, 0},
  };
  for (const Case& c : cases) {
    beeps = 0;
    QTest::keyClicks(edit, c.typed);
    EXPECT_EQ(w->cmbAuxSpillways->currentText(), c.text) << c.typed;
    EXPECT_EQ(t.project().frmAuxSpillways.cmbAuxSpillways, c.text) << c.typed;
    EXPECT_EQ(beeps, c.beeps) << c.typed;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w->txtsway[i]->isEnabled(), i < c.rows) << c.typed;
  }
  // A paste is held to the same texts.
  QApplication::clipboard()->setText("7");
  beeps = 0;
  edit->selectAll();
  edit->paste();
  EXPECT_EQ(w->cmbAuxSpillways->currentText(), "0");
  EXPECT_EQ(beeps, 1);
  QApplication::clipboard()->setText("1");
  edit->selectAll();
  edit->paste();
  EXPECT_EQ(w->cmbAuxSpillways->currentText(), "1");
  EXPECT_TRUE(w->txtsway[0]->isEnabled());
  // Backspace and Delete empty the box; Next asks for a count and keeps the count it had.
  for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_Delete}) {
    QTest::keyClicks(edit, "2");
    QTest::keyClick(edit, k);
    EXPECT_EQ(w->cmbAuxSpillways->currentText(), "") << k;
  }
  const int16_t count = t.project().AuxSpillwayCount;
  w->cmdNext->click();
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "Select the number of auxiliary spillways ");
  EXPECT_EQ(t.project().AuxSpillwayCount, count);
  EXPECT_TRUE(Visible("frmAuxSpillways"));
}

// A paste into the count box goes in when typing it would: one count, which replaces the box's
// text as a typed count does; any other text, by the Paste keys or the context menu, leaves the
// box and the rows as they were, with the beep and a message saying what the box takes.
TEST_F(AuxWindowTest, APasteIntoTheCountBoxIsACountOrRefused) {
  Open("RavenCreek/RavenCreek.OVC");
  auto* w = Show<AuxSpillwaysWindow>("frmAuxSpillways");
  ASSERT_NE(w, nullptr);
  QLineEdit* edit = w->cmbAuxSpillways->lineEdit();
  const auto byKeys = [&] { QTest::keySequence(edit, QKeySequence::Paste); };
  const auto byMenu = [&] {
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = gui::PasteAction(*menu);
    ASSERT_NE(paste, nullptr);
    paste->trigger();

    menu->close();
    QApplication::processEvents();
  };
  struct Case {
    const char* clip;
    const char* text;  // the box afterwards
    int rows;          // label boxes enabled
  };
  const Case cases[] = {
      {"text", "1", 1}, {"12", "1", 1}, {"-1", "1", 1}, {"1.5", "1", 1},
      {"4", "1", 1},    {"2", "2", 2},  {"0", "0", 0},
  };
  for (const bool menu : {false, true}) {
    for (const Case& c : cases) {
      const std::string what = std::string(c.clip) + (menu ? " by the menu" : " by the keys");
      w->cmbAuxSpillways->setEditText("1");
      edit->setFocus();
      edit->end(false);  // a count typed here replaces the text: so does a pasted one
      QApplication::clipboard()->setText(c.clip);
      beeps = 0;
      t.messages.shown.clear();
      if (menu)
        byMenu();
      else
        byKeys();
      EXPECT_EQ(w->cmbAuxSpillways->currentText(), c.text) << what;
      EXPECT_EQ(t.project().frmAuxSpillways.cmbAuxSpillways, c.text) << what;
      for (int i = 0; i < 3; ++i) EXPECT_EQ(w->txtsway[i]->isEnabled(), i < c.rows) << what;
      const bool refused = std::string_view(c.text) != c.clip;
      EXPECT_EQ(beeps, refused ? 1 : 0) << what;
      if (!refused) {
        EXPECT_TRUE(t.messages.shown.empty()) << what;
        continue;
      }
      ASSERT_EQ(t.messages.shown.size(), 1u) << what;
      EXPECT_EQ(t.messages.shown[0].title, "Data Check");
      EXPECT_EQ(t.messages.shown[0].text,
                std::string("Pasted text \"") + c.clip +
                    "\" cannot be entered in this box: it takes a whole number from 0 to 3. The "
                    "box was left as it was.");
    }
  }
}

// A key chord in the count box (the close chord of an MDI child on other systems, the
// completion chords) is no count: the count, the rows and the project stay as they were.
TEST_F(AuxWindowTest, KeyChordsLeaveTheCount) {
  Open("RavenCreek/RavenCreek.OVC");
  auto* w = Show<AuxSpillwaysWindow>("frmAuxSpillways");
  ASSERT_NE(w, nullptr);
  QLineEdit* edit = w->cmbAuxSpillways->lineEdit();
  edit->setFocus();
  t.project().InputModified = false;
  const std::pair<Qt::Key, Qt::KeyboardModifiers> chords[] = {
      {Qt::Key_F4, Qt::ControlModifier},  {Qt::Key_Down, Qt::ControlModifier},
      {Qt::Key_Up, Qt::ControlModifier},  {Qt::Key_F4, Qt::AltModifier},
      {Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::ControlModifier},
      {Qt::Key_F5, Qt::ControlModifier},  {Qt::Key_Tab, Qt::ControlModifier},
  };
  for (const auto& [key, mods] : chords) {
    for (const bool selected : {true, false}) {
      if (selected)
        edit->selectAll();
      else
        edit->end(false);
      QTest::keyClick(edit, key, mods);
      EXPECT_EQ(w->cmbAuxSpillways->currentText(), "1") << key << " " << selected;
      EXPECT_EQ(t.project().frmAuxSpillways.cmbAuxSpillways, "1") << key << " " << selected;
    }
  }
  EXPECT_TRUE(w->txtsway[0]->isEnabled());
  EXPECT_FALSE(t.project().InputModified);
}

// After a refused Next, the caret is in the box the message is about, its text selected, so that
// what the user types next corrects it: the first empty label, the later of two equal labels,
// the count box for a count not chosen.
TEST_F(AuxWindowTest, ARefusedNextLeavesTheCaretInTheBoxAtFault) {
  auto* w = Show<AuxSpillwaysWindow>("frmAuxSpillways");
  ASSERT_NE(w, nullptr);
  QApplication::setActiveWindow(w->window());
  struct Case {
    const char* count;
    std::vector<const char*> labels;
    QWidget* box;
  };
  const Case cases[] = {
      {"2", {"Main", ""}, w->txtsway[1]},    {"3", {"", "B", ""}, w->txtsway[0]},
      {"3", {"A", "B", "A"}, w->txtsway[2]}, {"2", {"A", "A"}, w->txtsway[1]},
      {"", {}, w->cmbAuxSpillways},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    w->cmbAuxSpillways->setCurrentText(c.count);
    for (std::size_t i = 0; i < c.labels.size(); ++i) w->txtsway[i]->setText(c.labels[i]);
    w->cmdNext->setFocus();
    t.messages.shown.clear();
    w->cmdNext->click();
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_TRUE(Visible("frmAuxSpillways"));
    EXPECT_EQ(QApplication::focusWidget(), c.box);
  }
  // The correction typed at once lands in the label box at fault.
  w->cmbAuxSpillways->setCurrentText("1");
  w->txtsway[0]->setText("");
  w->cmdNext->click();
  Type(QApplication::focusWidget(), "E");
  EXPECT_EQ(w->txtsway[0]->text(), "E");
}

TEST_F(AuxWindowTest, SelectGivesItsMessageAndTheCloseBoxIsPrevious) {
  auto* w = Show<AuxSpillwaysWindow>("frmAuxSpillways");
  w->cmdNext->click();
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "Select the number of auxiliary spillways ");
  EXPECT_EQ(t.messages.shown[0].title, "Input Data");
  EXPECT_TRUE(Visible("frmAuxSpillways"));
  t.forms().SubWindow("frmAuxSpillways")->close();
  EXPECT_TRUE(Visible("frmPSRatingTable"));
  EXPECT_FALSE(Visible("frmAuxSpillways"));
}

TEST_F(AuxWindowTest, WalkThroughMapleRun) {
  Open("MapleRun/MapleRun.OVC");
  auto* count = Show<AuxSpillwaysWindow>("frmAuxSpillways");
  EXPECT_EQ(count->cmbAuxSpillways->currentText(), "2");
  EXPECT_EQ(count->txtsway[1]->text(), "WEST");
  EXPECT_TRUE(count->optRating[1]->isChecked());
  EXPECT_TRUE(count->optStability[0]->isChecked());
  Screenshot(count, "frmAuxSpillways_MapleRun.png");
  count->cmdNext->click();
  ASSERT_TRUE(Visible("frmAuxSpillwayProfile"));
  auto* prof = t.forms().Get<AuxProfileWindow>("frmAuxSpillwayProfile");
  EXPECT_EQ(prof->windowTitle(), "Auxiliary Spillway Properties: EAST");
  EXPECT_EQ(prof->SSTab1->currentIndex(), 0);
  EXPECT_FALSE(prof->SSTab1->isTabVisible(2));  // stability: tabs 0 and 1
  EXPECT_FALSE(prof->frameCrest->isVisible());
  EXPECT_EQ(prof->cmdNext->text(), "&Next Screen");
  EXPECT_EQ(prof->grdProfile->model()->data(prof->grdProfile->model()->index(0, 0)).toString(),
            "-90.0");
  EXPECT_EQ(prof->grdCond->model()->rowCount(), 5);
  Screenshot(prof, "frmAuxSpillwayProfile_MapleRun_tab0.png");
  prof->SSTab1->setCurrentIndex(1);
  EXPECT_EQ(prof->txtSide->text(), "3.0");
  EXPECT_EQ(prof->lblTopsoil->text(), "Diameter of Surface Material, In.:");
  Screenshot(prof, "frmAuxSpillwayProfile_MapleRun_tab1.png");
  prof->cmdNext->click();
  ASSERT_TRUE(Visible("frmAuxRatingTable"));
  EXPECT_FALSE(Visible("frmAuxSpillwayProfile"));
  auto* rating = t.forms().Get<AuxRatingWindow>("frmAuxRatingTable");
  EXPECT_EQ(rating->windowTitle(), "Auxiliary Spillway Rating Table: WEST");
  EXPECT_TRUE(rating->grdTable[1]->isVisible());
  EXPECT_FALSE(rating->grdTable[0]->isVisible());
  EXPECT_EQ(t.project().CurrentSpillway, 1);
  Screenshot(rating, "frmAuxRatingTable_MapleRun.png");
  rating->cmdNext->click();
  EXPECT_TRUE(Visible("frmProjectInformation"));
  EXPECT_FALSE(Visible("frmAuxRatingTable"));
  // Back: the rating screen's Previous leads to the profile of spillway 1.
  t.forms().Show("frmAuxRatingTable");
  t.forms().SubWindow("frmAuxRatingTable")->close();
  EXPECT_TRUE(Visible("frmAuxSpillwayProfile"));
  EXPECT_EQ(t.project().CurrentSpillway, 0);
  EXPECT_EQ(prof->txtSide->text(), "3.0");
  prof->cmdPrev->click();
  EXPECT_TRUE(Visible("frmAuxSpillways"));
  EXPECT_FALSE(t.project().InputModified);
}

TEST_F(AuxWindowTest, ProfileKeepsEditsAcrossActivations) {
  Open("RavenCreek/RavenCreek.OVC");
  ShowAuxProfile(t, 0, 1);
  auto* prof = t.forms().Get<AuxProfileWindow>("frmAuxSpillwayProfile");
  ASSERT_TRUE(prof->isVisible());
  EXPECT_EQ(prof->SSTab1->currentIndex(), 1);
  prof->txtElevation->setText("585.5");
  prof->chkCrest->click();
  // Another window becomes active, then this one again.
  t.forms().Show("frmAuxSpillways");
  t.forms().Show("frmAuxSpillwayProfile");
  EXPECT_EQ(prof->txtElevation->text(), "585.5");
  EXPECT_TRUE(prof->chkCrest->isChecked());
  EXPECT_EQ(t.project().AuxSpillwayRecords[0].ValleyFloorElevation, "585.5");
  EXPECT_TRUE(t.project().InputModified);

  // "-2" in the bottom width is refused on leaving.
  prof->txtBottom->setText("-2");  // pasted through the context menu
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(prof->txtBottom, &out);
  ASSERT_FALSE(t.messages.shown.empty());
  EXPECT_EQ(t.messages.shown.back().text, "Bottom Width must be greater than or equal to 0.");
  EXPECT_EQ(prof->txtBottom->text(), "");
  // "-" cannot be typed.
  const int before = beeps;
  Type(prof->txtSide, "-");
  EXPECT_EQ(beeps, before + 1);
}

// The editing shortcuts work in the side slope and bottom width boxes as in every box; the key
// filter still refuses a letter, typed or pasted.
TEST_F(AuxWindowTest, SlopeBoxesTakeTheEditingShortcuts) {
  Open("MapleRun/MapleRun.OVC");
  Show<AuxSpillwaysWindow>("frmAuxSpillways")->cmdNext->click();
  ASSERT_TRUE(Visible("frmAuxSpillwayProfile"));
  auto* prof = t.forms().Get<AuxProfileWindow>("frmAuxSpillwayProfile");
  prof->SSTab1->setCurrentIndex(1);
  const gui::BoxKeyStep steps[] = {
      {"Ctrl+A", nullptr, nullptr, 0},
      {"9", nullptr, "9", 0},
      {"Ctrl+Z", nullptr, nullptr, 0},
      {"Ctrl+A", "", nullptr, 0},
      {"Ctrl+C", nullptr, nullptr, 0},
      {"Ctrl+V", nullptr, nullptr, 0},  // what Ctrl+C copied over the selection
      {"Ctrl+A", nullptr, nullptr, 0},
      {"Ctrl+X", nullptr, "", 0},
      {"Ctrl+V", nullptr, nullptr, 0},
      {"a", nullptr, nullptr, 1},    // a letter cannot be typed
      {"Ctrl+V", "-2", nullptr, 1},  // nor pasted
      {"Ctrl+A", nullptr, nullptr, 0},
      {"Ctrl+V", "2.5", "2.5", 0},
  };
  for (QLineEdit* box : {prof->txtSide, prof->txtBottom}) gui::PlayBoxKeySteps(box, steps, beeps);
  EXPECT_EQ(t.project().AuxSpillwayRecords[0].SideSlope, "2.5");
  EXPECT_EQ(t.project().AuxSpillwayRecords[0].BottomWidth, "2.5");
}

// A refused slope box left by a click on another box: the click is cancelled and the focus
// stays in the emptied box.
TEST_F(AuxWindowTest, ARefusedSlopeCancelsTheClickThatLeftIt) {
  Open("RavenCreek/RavenCreek.OVC");
  ShowAuxProfile(t, 0, 1);
  auto* prof = t.forms().Get<AuxProfileWindow>("frmAuxSpillwayProfile");
  t.testFrame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.testFrame));
  ASSERT_TRUE(prof->txtBottom->isVisible());
  ASSERT_TRUE(prof->txtElevation->isVisible());
  prof->txtBottom->setFocus();
  prof->txtBottom->setText("-2");  // pasted through the context menu
  QTest::mouseClick(prof->txtElevation, Qt::LeftButton);
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "Bottom Width must be greater than or equal to 0.");
  EXPECT_EQ(prof->txtBottom->text(), "");
  EXPECT_TRUE(prof->txtBottom->hasFocus());
  // Left empty, the box lets the next click through.
  QTest::mouseClick(prof->txtElevation, Qt::LeftButton);
  EXPECT_TRUE(prof->txtElevation->hasFocus());
  EXPECT_EQ(t.messages.shown.size(), 1u);
}

// Enter in the conditions grid, then a slope typed and a click on another box: the clicked box has
// the keys, never the bottom width (the grid's Enter is no Enter in the slope box).
TEST_F(AuxWindowTest, AClickAfterASlopeKeepsTheKeysWhereItLands) {
  Open("RavenCreek/RavenCreek.OVC");
  ShowAuxProfile(t, 0, 0);
  auto* prof = t.forms().Get<AuxProfileWindow>("frmAuxSpillwayProfile");
  t.testFrame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.testFrame));
  ASSERT_TRUE(prof->grdCond->isVisible());
  gui::ClickCell(prof->grdCond, 1, 1);
  QTest::keyClick(prof->grdCond, Qt::Key_Return);
  prof->SSTab1->setCurrentIndex(1);
  const QString bottom = prof->txtBottom->text();
  QTest::mouseClick(prof->txtSide, Qt::LeftButton);
  ASSERT_TRUE(prof->txtSide->hasFocus());
  Type(prof->txtSide, "2");
  QTest::mouseClick(prof->txtElevation, Qt::LeftButton);
  EXPECT_TRUE(prof->txtElevation->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
  EXPECT_EQ(prof->txtBottom->text(), bottom);
}

// The material description takes no more characters than the deck keeps (10).
TEST_F(AuxWindowTest, MaterialDescriptionTakesWhatTheDeckKeeps) {
  Open("RavenCreek/RavenCreek.OVC");
  ShowAuxProfile(t, 0, 2);
  auto* prof = t.forms().Get<AuxProfileWindow>("frmAuxSpillwayProfile");
  prof->cmdInsertMaterial->click();
  ASSERT_TRUE(prof->txtDescript->isEnabled());
  prof->txtDescript->setFocus();
  QTest::keyClicks(prof->txtDescript, "Lean clay CL");
  EXPECT_EQ(prof->txtDescript->text(), "Lean clay ");
}

TEST_F(AuxWindowTest, GeologyPageAndFillTabs) {
  Open("RavenCreek/RavenCreek.OVC");
  ShowAuxProfile(t, 0, 2);
  auto* prof = t.forms().Get<AuxProfileWindow>("frmAuxSpillwayProfile");
  EXPECT_EQ(prof->lblNo->text(), "1");
  EXPECT_EQ(prof->txtDescript->text(), "Lean clay");
  EXPECT_TRUE(prof->grdTable->isVisible());
  // The plasticity index of material 1 is sampled in RavenCreek.
  EXPECT_EQ(prof->propBox[0]->text(), "PDF");
  EXPECT_FALSE(prof->propBox[0]->isEnabled());
  EXPECT_TRUE(prof->propBox[1]->isEnabled());
  EXPECT_FALSE(prof->cmdPreMaterial->isEnabled());
  EXPECT_TRUE(prof->cmdNextMaterial->isEnabled());
  Screenshot(prof, "frmAuxSpillwayProfile_RavenCreek_geology.png");
  prof->cmdNextMaterial->click();
  EXPECT_EQ(prof->lblNo->text(), "2");
  prof->cmdInsertMaterial->click();
  EXPECT_EQ(prof->txtDescript->text(), "");
  EXPECT_EQ(t.project().MaterialCounts[0], 4);
  // The external topsoil fill: tab 4 shows material count + 1.
  prof->SSTab1->setCurrentIndex(3);
  prof->optExternal[0]->click();
  EXPECT_TRUE(prof->SSTab1->isTabEnabled(4));
  prof->SSTab1->setCurrentIndex(4);
  EXPECT_EQ(prof->lblNo->text(), "5");
  Screenshot(prof, "frmAuxSpillwayProfile_RavenCreek_tab4.png");
  prof->SSTab1->setCurrentIndex(3);
  prof->optFillNone[0]->click();
  EXPECT_FALSE(prof->SSTab1->isTabEnabled(4));
}

TEST_F(AuxWindowTest, RatingEditMenu) {
  Open("MapleRun/MapleRun.OVC");
  ShowAuxRating(t, 1);
  auto* rating = t.forms().Get<AuxRatingWindow>("frmAuxRatingTable");
  ASSERT_TRUE(rating->grdTable[1]->isVisible());
  rating->binding(1)->SetCurrent(3, 1);
  rating->mnuInsertRow->trigger();
  const auto& g = t.project().frmAuxRatingTable.grdTable[1];
  EXPECT_EQ(g.Get(3, 1), "");
  EXPECT_EQ(g.Get(4, 1), "625.0");
  EXPECT_TRUE(t.project().InputModified);
  rating->mnuDeleteRow->trigger();
  EXPECT_EQ(g.Get(3, 1), "625.0");
  // Select All and Copy act on the grid in sight.
  QApplication::clipboard()->clear();
  rating->mnuSelectAll->trigger();
  rating->mnuCopy->trigger();
  const QStringList rows = QApplication::clipboard()->text().split("\r\n");
  ASSERT_GT(rows.size(), 3);
  EXPECT_EQ(rows[2].split('\t').value(0), "625.0");
}

// Delete of the Edit menu opened with Alt+E (or the mouse) empties the cell the user clicked
// and nothing else, in every grid of the auxiliary-spillway windows: the menu taking the focus
// for a while is no new entry into the grid. (The conditions grid comes before the profile,
// whose points head its columns.)
TEST_F(AuxWindowTest, EditMenuByAltKeyOrMouseActsOnTheClickedCell) {
  for (const gui::MenuPath path : {gui::MenuPath::AltKey, gui::MenuPath::Mouse}) {
    const auto cases = MapleRunGrids(&AuxRatingWindow::mnuDelete, &AuxProfileWindow::mnuDelete, 2);
    for (const auto& c : cases) {
      const std::string what = std::string(c.name) + " by " + gui::NameOf(path);
      c.show();
      QApplication::processEvents();
      const deck::TextGrid before = c.view->cells();
      ASSERT_FALSE(before.Get(c.row, c.col).empty()) << what;
      gui::ClickCell(c.view, c.row, c.col);
      ASSERT_EQ(c.view->cursor().row, c.row) << what;
      ASSERT_TRUE(gui::RunMenuCommand(t.testFrame, c.view, c.edit, c.action, path)) << what;
      const deck::TextGrid& after = c.view->cells();
      for (int r = 0; r < before.Rows(); ++r)
        for (int col = 0; col < before.Cols(); ++col)
          EXPECT_EQ(after.Get(r, col), r == c.row && col == c.col ? "" : before.Get(r, col))
              << what << " at " << r << "," << col;
    }
  }
}

// Select All, by Ctrl+A or by the Edit menu, keeps the clicked cell current in every grid of
// the auxiliary-spillway windows: a typed digit replaces that cell's text and nothing else.
TEST_F(AuxWindowTest, TypingAfterSelectAllEditsTheClickedCell) {
  enum class Via { CtrlKey, AltKey, Mouse };
  for (const Via via : {Via::CtrlKey, Via::AltKey, Via::Mouse}) {
    const auto cases =
        MapleRunGrids(&AuxRatingWindow::mnuSelectAll, &AuxProfileWindow::mnuSelectAll, 3);
    for (const auto& c : cases) {
      const std::string what = std::string(c.name) + " by " + std::to_string(static_cast<int>(via));
      c.show();
      QApplication::processEvents();
      const deck::TextGrid before = c.view->cells();
      gui::ClickCell(c.view, c.row, c.col);
      ASSERT_EQ(c.view->cursor().row, c.row) << what;
      if (via == Via::CtrlKey)
        QTest::keyClick(c.view, Qt::Key_A, Qt::ControlModifier);
      else
        ASSERT_TRUE(
            gui::RunMenuCommand(t.testFrame, c.view, c.edit, c.action,
                                via == Via::AltKey ? gui::MenuPath::AltKey : gui::MenuPath::Mouse))
            << what;
      EXPECT_GT(c.view->selectionModel()->selectedIndexes().size(), 1) << what;
      QTest::keyClicks(c.view, "7");
      const deck::TextGrid& after = c.view->cells();
      for (int r = 0; r < before.Rows(); ++r)
        for (int col = 0; col < before.Cols(); ++col)
          EXPECT_EQ(after.Get(r, col), r == c.row && col == c.col ? "7" : before.Get(r, col))
              << what << " at " << r << "," << col;
      EXPECT_EQ(c.view->selectionModel()->selectedIndexes(),
                QModelIndexList{c.view->gridModel()->IndexOf(c.row, c.col)})
          << what;
    }
  }
}

// A key the clicked cell refuses after Select All changes nothing, the selection neither: the
// next Copy or Delete still takes every cell; a key the cell takes then edits that cell alone.
TEST_F(AuxWindowTest, ARefusedKeyAfterSelectAllKeepsTheSelection) {
  const auto cases =
      MapleRunGrids(&AuxRatingWindow::mnuSelectAll, &AuxProfileWindow::mnuSelectAll, 3);
  for (const auto& c : cases) {
    c.show();
    QApplication::processEvents();
    const deck::TextGrid before = c.view->cells();
    gui::ClickCell(c.view, c.row, c.col);
    QTest::keyClick(c.view, Qt::Key_A, Qt::ControlModifier);
    const QModelIndexList all = c.view->selectionModel()->selectedIndexes();
    ASSERT_GT(all.size(), 1) << c.name;
    beeps = 0;
    QTest::keyClicks(c.view, "!");  // no cell takes it
    EXPECT_EQ(beeps, 1) << c.name;
    EXPECT_EQ(c.view->selectionModel()->selectedIndexes(), all) << c.name;
    EXPECT_EQ(c.view->cursor().row, c.row) << c.name;
    EXPECT_EQ(c.view->cursor().col, c.col) << c.name;
    EXPECT_TRUE(c.view->cursor().Spans()) << c.name;
    EXPECT_EQ(c.view->cells(), before) << c.name;
    QTest::keyClicks(c.view, "7");
    EXPECT_EQ(c.view->cells().Get(c.row, c.col), "7") << c.name;
    EXPECT_EQ(c.view->selectionModel()->selectedIndexes(),
              QModelIndexList{c.view->gridModel()->IndexOf(c.row, c.col)})
        << c.name;
  }
}

TEST_F(AuxWindowTest, ProfileClipboardReachesTheRecord) {
  Open("MapleRun/MapleRun.OVC");
  ShowAuxProfile(t, 0, 0);
  auto* prof = t.forms().Get<AuxProfileWindow>("frmAuxSpillwayProfile");
  QTableView* v = prof->grdProfile;
  // Points 1 and 2 selected and copied with Ctrl+C, pasted at point 8.
  v->setFocus();
  v->selectionModel()->setCurrentIndex(v->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect);
  v->selectionModel()->select(QItemSelection(v->model()->index(0, 0), v->model()->index(1, 1)),
                              QItemSelectionModel::Select);
  QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "-90.0\t0.0\r\n619.0\t621.0\r\n");
  v->selectionModel()->setCurrentIndex(v->model()->index(0, 7),
                                       QItemSelectionModel::ClearAndSelect);
  QTest::keyClick(v, Qt::Key_V, Qt::ControlModifier);
  const auto& rec = t.project().AuxSpillwayRecords[0];
  EXPECT_EQ(rec.Profile[0][7], "-90.0");
  EXPECT_EQ(rec.Profile[1][8], "621.0");
  EXPECT_TRUE(t.project().InputModified);
  // Select All and Copy take every point, whatever cell was current.
  prof->logic().Grid_Click(2);
  prof->mnuSelectAll->trigger();
  prof->mnuCopy->trigger();
  const QStringList rows = QApplication::clipboard()->text().split("\r\n");
  ASSERT_EQ(rows.size(), 3);  // two rows, each ended by CR LF
  EXPECT_EQ(rows[0].split('\t').size(), 21);
  EXPECT_TRUE(rows[0].startsWith("-90.0\t0.0\t"));
  // In the conditions grid only the rows shown below its two heading rows.
  prof->logic().Grid_Click(1);
  prof->mnuSelectAll->trigger();
  prof->mnuCopy->trigger();
  const int shown = prof->grdCond->model()->rowCount();
  EXPECT_EQ(QApplication::clipboard()->text().count("\r\n"), shown - 2);
  prof->logic().Grid_Click(2);
  // Insert Column at point 2 through the Edit menu.
  v->selectionModel()->setCurrentIndex(v->model()->index(0, 1),
                                       QItemSelectionModel::ClearAndSelect);
  prof->mnuInsertColumn->trigger();
  EXPECT_EQ(rec.Profile[0][1], "");
  EXPECT_EQ(rec.Profile[0][2], "0.0");
}

}  // namespace
}  // namespace orvane::inputspillway
