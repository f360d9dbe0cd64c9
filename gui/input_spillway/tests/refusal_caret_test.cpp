// A refused Next leaves the caret in the box the message is about, on every input page: the
// pages opened the user's way, their message shown as a window of its own that takes the focus
// from the frame, the frame made active again only after the command has returned (as the
// window system does), then a typed character.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>

#include "deck/control_parser.h"
#include "gui/input_dam/conduit_page.h"
#include "gui/input_dam/ps_type_page.h"
#include "gui/input_spillway/aux_windows.h"
#include "gui/input_spillway/hydrograph_window.h"
#include "gui/platform/input_gate.h"
#include "gui/platform/testing.h"
#include "gui/platform/testing_keys.h"

namespace orvane::inputspillway {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

class RefusalCaretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gui::EnsureApplication();
    t.testFrame->resize(1100, 850);
    t.testFrame->show();
    deck::RecordingUi ui;
    ASSERT_TRUE(
        deck::OpenControlFile(t.project(), (kExamples / "RavenCreek/RavenCreek.OVC").string(), ui));
    // The message is a window of its own: it takes the focus while it is up.
    t.ui().SetMessageHook(gui::FocusTakingMessages(shown));
  }
  void TearDown() override { t.ui().SetMessageHook({}); }

  template <class W>
  W* Show(const char* form) {
    t.forms().Show(form);
    auto* w = t.forms().Get<W>(form);
    QApplication::setActiveWindow(t.testFrame);
    QApplication::processEvents();
    return w;
  }
  // The frame active again once the command is done, and its queued events run.
  void BackToTheFrame() {
    QApplication::setActiveWindow(t.testFrame);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  static void Type(QWidget* w, char c) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(w, &press);
  }

  gui::TestPlatform t;
  std::vector<std::string> shown;
};

// Each case: the page, how its box is given bad input (the focus put in it as a click does),
// the message, the box at fault. Next is pressed by its key (the focus stays in the box) and by
// a click (the focus leaves the box for the button first); a box's own check also refuses a
// command of the frame's menus (the input gate), with the same caret.
TEST_F(RefusalCaretTest, ARefusedNextLeavesTheCaretInTheBoxAtFaultOnEveryPage) {
  struct Case {
    const char* page;
    bool boxCheck;                       // the box's own check (else the page's Next)
    std::function<QPushButton*()> open;  // the page shown; its Next button
    std::function<QLineEdit*()> spoil;   // bad input in a box; the box at fault
    std::string message;
  };
  inputdam::ConduitPage* conduit = nullptr;
  HydrographWindow* hydro = nullptr;
  AuxSpillwaysWindow* aux = nullptr;
  AuxProfileWindow* profile = nullptr;
  const Case cases[] = {
      {"frmPSConduit", true,
       [&] {
         // Reached from the type page's Next, which sets the conduit's layout.
         auto* type = Show<inputdam::PSTypePage>("frmPSType");
         type->cmdNext->click();
         BackToTheFrame();
         conduit = t.forms().Get<inputdam::ConduitPage>("frmPSConduit");
         return conduit->cmdNext;
       },
       [&] {
         auto* box = conduit->findChild<QLineEdit*>("txtWeirLength");
         box->setFocus(Qt::MouseFocusReason);
         box->setText("0");
         return box;
       },
       "Weir Length must be greater than 0."},
      {"frmHydrographData", true,
       [&] {
         hydro = Show<HydrographWindow>("frmHydrographData");
         return hydro->cmdNext;
       },
       [&] {
         hydro->txtTitle->setFocus(Qt::MouseFocusReason);
         hydro->txtTitle->setText(QString(41, 'T'));
         return hydro->txtTitle;
       },
       "Title cannot exceed 40 characters."},
      {"frmAuxSpillways", false,
       [&] {
         aux = Show<AuxSpillwaysWindow>("frmAuxSpillways");
         return aux->cmdNext;
       },
       [&] {
         aux->cmbAuxSpillways->setCurrentText("2");
         aux->txtsway[0]->setText("Main");
         aux->txtsway[1]->setFocus(Qt::MouseFocusReason);
         aux->txtsway[1]->setText("");
         return aux->txtsway[1];
       },
       "Enter the labels for the spillways "},
      {"frmAuxSpillwayProfile", true,
       [&] {
         profile = Show<AuxProfileWindow>("frmAuxSpillwayProfile");
         return profile->cmdNext;
       },
       [&] {
         profile->txtSide->setFocus(Qt::MouseFocusReason);
         profile->txtSide->setText("-2");
         return profile->txtSide;
       },
       "Side Slope Ratio must be greater than or equal to 0."},
  };
  enum class Way { NextKey, NextClick, Menu };
  for (const Case& c : cases) {
    for (const Way way : {Way::NextKey, Way::NextClick, Way::Menu}) {
      if (way == Way::Menu && !c.boxCheck) continue;
      SCOPED_TRACE(std::string(c.page) + " way " + std::to_string(static_cast<int>(way)));
      QPushButton* next = c.open();
      ASSERT_NE(next, nullptr);
      QLineEdit* box = c.spoil();
      shown.clear();
      if (way == Way::NextClick) next->setFocus(Qt::MouseFocusReason);  // the press takes it
      if (way == Way::Menu)
        EXPECT_FALSE(gui::PassInputGate(t));
      else if (shown.empty())
        next->click();
      BackToTheFrame();
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0], c.message);
      EXPECT_TRUE(t.forms().IsVisible(c.page));
      EXPECT_EQ(QApplication::focusWidget(), box);
      // What the user types next lands in the box at fault, in place of its text.
      Type(QApplication::focusWidget(), '7');
      EXPECT_EQ(box->text(), "7");
    }
  }
}

// Convert with an empty increment box refuses, and the caret goes to that box, whichever way
// the page converts.
TEST_F(RefusalCaretTest, ARefusedConvertLeavesTheCaretInTheIncrementBox) {
  auto* hydro = Show<HydrographWindow>("frmHydrographData");
  hydro->txtConst->setText("");
  hydro->txtDesired->setText("");
  shown.clear();
  hydro->cmdConvert->setFocus(Qt::MouseFocusReason);  // the press takes it
  hydro->cmdConvert->click();
  BackToTheFrame();
  ASSERT_EQ(shown.size(), 1u);
  QLineEdit* box = shown[0] == "Constant time increment must greater than 0." ? hydro->txtConst
                                                                              : hydro->txtDesired;
  if (box == hydro->txtDesired) {
    EXPECT_EQ(shown[0], "Time increment must greater than 0.");
  }
  EXPECT_EQ(QApplication::focusWidget(), box);
  Type(QApplication::focusWidget(), '7');
  EXPECT_EQ(box->text(), "7");
}

}  // namespace
}  // namespace orvane::inputspillway
