// The distribution editor window under the offscreen platform, opened from
// the geology page of the auxiliary spillway screen.
#include "gui/uncertainty/dist_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "deck/control_parser.h"
#include "gui/input_spillway/aux_windows.h"
#include "gui/platform/beep.h"
#include "gui/platform/testing.h"
#include "gui/platform/testing_keys.h"

namespace orvane::uncertainty {
namespace {

namespace fs = std::filesystem;
using inputspillway::AuxProfileWindow;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

class DistWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gui::EnsureApplication();
    gui::SetBeepHook([this] { ++beeps; });
    t.testFrame->resize(1100, 850);
    t.testFrame->show();
    deck::RecordingUi ui;
    ASSERT_TRUE(deck::OpenControlFile(t.project(),
                                      (kExamples / "RavenCreek" / "RavenCreek.OVC").string(), ui));
    inputspillway::ShowAuxProfile(t, 0, 2);
    page = t.forms().Get<AuxProfileWindow>("frmAuxSpillwayProfile");
    page->cmdNextMaterial->click();  // material 2
  }
  void TearDown() override { gui::SetBeepHook({}); }

  DistWindow* Press(int property) {
    page->propButton[property - 1]->click();
    return t.forms().Get<DistWindow>("frmDist");
  }
  bool Type(QWidget* w, char c) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(w, &press);
    return press.isAccepted();
  }
  void Choose(QComboBox* box, int entry) {
    box->setCurrentIndex(entry);
    emit box->activated(entry);
  }
  QStringList Boxes(DistWindow* w) {
    QStringList out;
    for (QLineEdit* b : w->txtParam) out << b->text();
    return out;
  }
  void Screenshot(QWidget* w, const char* name) {
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      EXPECT_TRUE(w->window()->grab().save(QString(dir) + "/" + name)) << name;
    }
  }
  deck::MaterialRecord& mat() { return t.project().MaterialRecords[0][2]; }

  gui::TestPlatform t;
  AuxProfileWindow* page = nullptr;
  int beeps = 0;
};

TEST_F(DistWindowTest, LoadsStoredKinds) {
  mat().PlasticityIndex = "8";
  DistWindow* w = Press(1);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(t.forms().IsVisible("frmDist"));
  EXPECT_EQ(w->windowTitle(), "Material Property Distributions");
  EXPECT_EQ(w->cmbDist->currentText(), "CONSTANT");
  EXPECT_EQ(Boxes(w), QStringList({"8", "", "", ""}));
  EXPECT_TRUE(w->txtParam[0]->isVisible());
  EXPECT_FALSE(w->txtParam[1]->isVisible());
  EXPECT_EQ(w->lblParam[0]->text(), "Constant Value");

  mat().Props[4] = {2, "GD(2)", "Truncated Normal", "110", "5", ".05", ".95", ""};
  Choose(w->Combo1, 1);  // "Dry Density"
  EXPECT_EQ(w->cmbDist->currentText(), "Truncated Normal");
  EXPECT_EQ(Boxes(w), QStringList({"110", "5", ".05", ".95"}));
  EXPECT_EQ(w->lblParam[3]->text(), "Upper Quantile");
  Screenshot(w, "frmDist_TruncatedNormal.png");

  mat().Props[5] = {14, "KH(2)", "Poisson", "3", "", "", "", ""};
  Choose(w->Combo1, 2);
  EXPECT_EQ(Boxes(w), QStringList({"3", "", "", ""}));
  EXPECT_FALSE(w->txtParam[1]->isVisible());

  for (int16_t bad : {int16_t{26}, int16_t{-1}}) {
    mat().Props[1].Kind = bad;
    mat().RepresentativeDiameter = ".05";
    t.messages.shown.clear();
    Choose(w->Combo1, 5);
    Choose(w->Combo1, 0);
    Choose(w->Combo1, 5);
    ASSERT_FALSE(t.messages.shown.empty());
    EXPECT_EQ(t.messages.shown.back().title, "warning");
    EXPECT_EQ(t.messages.shown.back().text,
              "Type of Distribution not recognized. Hence defaulting to CONSTANT distribution");
    EXPECT_EQ(w->cmbDist->currentText(), "CONSTANT");
    EXPECT_EQ(Boxes(w)[0], ".05");
  }
}

TEST_F(DistWindowTest, NewKindEmptiesAndOkStoresWithPdfOnThePage) {
  DistWindow* w = Press(1);
  Choose(w->cmbDist, 2);
  w->txtParam[0]->setText("1");
  Choose(w->cmbDist, 1);  // Normal: the boxes empty again
  EXPECT_EQ(Boxes(w), QStringList({"", "", "", ""}));
  EXPECT_FALSE(w->txtParam[2]->isVisible());
  w->txtParam[0]->setText("15");
  w->txtParam[1]->setText("2");
  w->optRandomSample->click();
  w->cmdOK->click();
  EXPECT_FALSE(t.forms().IsVisible("frmDist"));
  const deck::DistributionRecord& r = mat().Props[0];
  EXPECT_EQ(r.Kind, 1);
  EXPECT_EQ(r.DistName, "Normal");
  EXPECT_EQ(r.Param1, "15");
  EXPECT_EQ(r.Param2, "2");
  EXPECT_EQ(r.Param3, "");
  EXPECT_EQ(r.VarName, "IW(2)");
  EXPECT_FALSE(t.project().LhsSampling);
  EXPECT_EQ(page->propBox[0]->text(), "PDF");
  EXPECT_FALSE(page->propBox[0]->isEnabled());
  // Reopened: Random selected.
  w = Press(1);
  EXPECT_TRUE(w->optRandomSample->isChecked());
}

TEST_F(DistWindowTest, ConstantCancelAndTheCloseBox) {
  DistWindow* w = Press(5);
  w->txtParam[0]->setText("0.35");
  w->txtSeed->setText("99");
  w->cmdCancel->click();
  EXPECT_FALSE(t.forms().IsVisible("frmDist"));
  EXPECT_EQ(t.project().SampleSeed, "7");  // RavenCreek's seed, unchanged
  w = Press(5);
  EXPECT_EQ(w->txtSeed->text(), "7");
  w->txtParam[0]->setText("0.35");
  // The close box stores as OK does.
  t.forms().SubWindow("frmDist")->close();
  EXPECT_FALSE(t.forms().IsVisible("frmDist"));
  EXPECT_EQ(mat().Props[4].Kind, 0);
  EXPECT_EQ(mat().Props[4].DistName, "CONSTANT");
  EXPECT_EQ(mat().DryDensity, "0.35");
  EXPECT_EQ(page->propBox[4]->text(), "0.35");
  EXPECT_TRUE(page->propBox[4]->isEnabled());
  // With an empty seed the close box shows the message and the window stays.
  w = Press(5);
  w->txtSeed->setText("");
  t.forms().SubWindow("frmDist")->close();
  EXPECT_TRUE(t.forms().IsVisible("frmDist"));
  EXPECT_EQ(t.messages.shown.back().text, "Please enter the Seed Value");
  EXPECT_EQ(t.messages.shown.back().icon, deck::MsgIcon::Information);
}

// OK, Cancel and the close box give the keys back to the geology page the editor was opened
// from, on the property button pressed (not the page's first box, whose text the next key would
// replace); each opening, the first and the next, gives them to the editor.
TEST_F(DistWindowTest, EachWayOutGivesTheKeysBackToThePage) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.testFrame));
  const auto inside = [](QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return f != nullptr && w->isAncestorOf(f);
  };
  const std::vector<std::function<void(DistWindow*)>> waysOut = {
      [](DistWindow* w) { w->cmdOK->click(); },
      [](DistWindow* w) { w->cmdCancel->click(); },
      [this](DistWindow*) { t.forms().SubWindow("frmDist")->close(); },
  };
  for (std::size_t i = 0; i < waysOut.size(); ++i) {
    SCOPED_TRACE(i);
    // The user's click gives the button the keys before it presses it.
    QTest::mouseClick(page->propButton[4], Qt::LeftButton);
    DistWindow* w = t.forms().Get<DistWindow>("frmDist");
    QApplication::processEvents();
    EXPECT_TRUE(inside(w));
    waysOut[i](w);
    QApplication::processEvents();
    EXPECT_FALSE(t.forms().IsVisible("frmDist"));
    EXPECT_EQ(t.testArea->activeSubWindow(), t.forms().SubWindow("frmAuxSpillwayProfile"));
    ASSERT_TRUE(inside(page));
    EXPECT_EQ(QApplication::focusWidget(), page->propButton[4]);
    // A typed key lands in the page's box that has the keys.
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (box != nullptr) {
      const QString before = box->text();
      Type(box, static_cast<char>('1' + i));
      EXPECT_NE(box->text(), before);
    }
  }
}

// After a refusal of OK, pressed by a click or by its key, the keys go to the box the message
// is about with its text selected: what the user types next replaces it (they stayed on OK,
// where typing went nowhere). The message is a window of its own that takes the focus while it
// is up, and the frame is made active again after the command has returned.
TEST_F(DistWindowTest, ARefusedOkGivesTheKeysToTheBoxAtFault) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.testFrame));
  std::vector<std::string> shown;
  t.ui().SetMessageHook(gui::FocusTakingMessages(shown));
  struct Case {
    int kind;
    std::vector<QString> boxes;  // the parameter boxes typed
    QString seed, instances;
    const char* message;
    int atFault;  // parameter box 0-3; 4 the seed, 5 the number of instances
  };
  const Case cases[] = {
      {10,
       {"20", "10"},
       "7",
       "5",
       "The Value of Upper EndPoint must be greater than Lower EndPoint",
       1},
      {4, {"0.5", "2"}, "7", "5", "Please Enter Value for Mean greater than 1", 0},
      {1, {"5", ""}, "7", "5", "Please enter Value for Standard Deviation", 1},
      {1, {"5", "1"}, "", "5", "Please enter the Seed Value", 4},
      {1, {"5", "1"}, "7", "", "Please enter the Number of Instances", 5},
  };
  for (const Case& c : cases) {
    for (const bool byKey : {false, true}) {
      SCOPED_TRACE(std::string(c.message) + (byKey ? " (key)" : " (click)"));
      QTest::mouseClick(page->propButton[0], Qt::LeftButton);  // the property's Range button
      DistWindow* w = t.forms().Get<DistWindow>("frmDist");
      QApplication::processEvents();
      Choose(w->cmbDist, c.kind);
      for (std::size_t i = 0; i < c.boxes.size(); ++i) w->txtParam[i]->setText(c.boxes[i]);
      w->txtSeed->setText(c.seed);
      w->txtInstance->setText(c.instances);
      shown.clear();
      if (byKey) {
        w->cmdOK->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->cmdOK, Qt::Key_Space);
      } else {
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
      }
      QApplication::setActiveWindow(t.testFrame);
      for (int i = 0; i < 3; ++i) QApplication::processEvents();
      ASSERT_EQ(shown, std::vector<std::string>{c.message});
      ASSERT_TRUE(t.forms().IsVisible("frmDist"));
      QLineEdit* box = c.atFault == 4   ? w->txtSeed
                       : c.atFault == 5 ? w->txtInstance
                                        : w->txtParam[static_cast<std::size_t>(c.atFault)];
      ASSERT_EQ(QApplication::focusWidget(), box);
      EXPECT_EQ(box->selectedText(), box->text());
      Type(box, '3');
      EXPECT_EQ(box->text(), "3");
      w->cmdCancel->click();
    }
  }
}

TEST_F(DistWindowTest, ChooserOrderAndKeyFilters) {
  DistWindow* w = Press(1);
  QStringList items;
  for (int i = 0; i < w->Combo1->count(); ++i) items << w->Combo1->itemText(i);
  EXPECT_EQ(items, QStringList({"Plasticity Index", "Dry Density", "Head Cut Index", "Percent Clay",
                                "Detachment Rate", "Representative Diameter"}));
  EXPECT_EQ(w->cmbDist->count(), 26);
  EXPECT_EQ(w->cmbDist->itemText(25), "Normal-B");
  Choose(w->cmbDist, 2);
  w->txtParam[0]->clear();
  Type(w->txtParam[0], '-');
  EXPECT_EQ(w->txtParam[0]->text(), "-");
  const int before = beeps;
  Type(w->txtParam[2], '-');
  EXPECT_EQ(beeps, before + 1);
  EXPECT_EQ(w->txtParam[2]->text(), "");
  Type(w->txtSeed, '.');
  EXPECT_EQ(beeps, before + 2);
  w->txtParam[0]->setText("1234567890");
  w->txtParam[0]->end(false);
  Type(w->txtParam[0], '1');
  EXPECT_EQ(w->txtParam[0]->text(), "1234567890");
  w->txtSeed->setText("1234567");
  w->txtSeed->end(false);
  Type(w->txtSeed, '8');
  EXPECT_EQ(w->txtSeed->text(), "1234567");
}

// A paste goes into a box when typing it would: "12.5" pasted into the Number of Instances is
// refused, saying why (it went in, and the sampler ran 12 instances); a count goes in.
TEST_F(DistWindowTest, APasteTheBoxWouldNotTakeIsRefusedAndSaid) {
  DistWindow* w = Press(1);
  const auto paste = [](QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box->selectAll();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(box, &press);
  };
  w->txtInstance->setText("20");
  const int before = beeps;
  t.messages.shown.clear();
  paste(w->txtInstance, "12.5");
  EXPECT_EQ(w->txtInstance->text(), "20");
  EXPECT_EQ(beeps, before + 1);
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown.back().title, "Data Check");
  EXPECT_NE(t.messages.shown.back().text.find("\"12.5\""), std::string::npos);
  EXPECT_NE(t.messages.shown.back().text.find("a whole number"), std::string::npos);
  paste(w->txtInstance, "25");
  EXPECT_EQ(w->txtInstance->text(), "25");
  paste(w->txtParam[0], "-12.5");
  EXPECT_EQ(w->txtParam[0]->text(), "-12.5");
  EXPECT_EQ(t.messages.shown.size(), 1u);
}

// A refused paste says what its box takes, from the box's own filter: the first two parameters
// take a sign, the others none, the seed no decimal point and at most 7 characters.
TEST_F(DistWindowTest, ARefusedPasteSaysWhatItsBoxTakes) {
  DistWindow* w = Press(1);
  struct Case {
    QLineEdit* box;
    const char* text;
    const char* takes;
  };
  const Case cases[] = {
      {w->txtParam[0], "1e5",
       "a number, written with digits, \"-\" before a negative one and \".\" as the decimal point"},
      {w->txtParam[2], "-1", "a number, written with digits and \".\" as the decimal point"},
      {w->txtSeed, "12345678",
       "a whole number, written with digits only, and holds at most 7 characters"},
      {w->txtInstance, "-1", "a whole number, written with digits only"},
  };
  for (const Case& c : cases) {
    c.box->setText("5");
    c.box->selectAll();
    t.messages.shown.clear();
    QGuiApplication::clipboard()->setText(c.text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(c.box, &press);
    EXPECT_EQ(c.box->text(), "5") << c.text;
    ASSERT_EQ(t.messages.shown.size(), 1u) << c.text;
    EXPECT_EQ(t.messages.shown[0].text, std::string("Pasted text \"") + c.text +
                                            "\" cannot be entered in this box: it takes " +
                                            c.takes + ". The box was left as it was.");
  }
}

}  // namespace
}  // namespace orvane::uncertainty
