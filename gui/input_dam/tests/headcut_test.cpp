// The headcut relations page under the offscreen platform: the coefficients frame, the rate
// form caption, Plot, Previous and Next.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "gui/input_dam/bare_pages.h"
#include "gui/input_dam/headcut_page.h"
#include "gui/input_dam/headcut_rules.h"
#include "gui/platform/geometry.h"
#include "gui/platform/testing.h"
#include "gui/platform/testing_keys.h"

namespace orvane::inputdam {
namespace {

using Method = deck::frmHeadcut::Method;

class HeadcutPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gui::EnsureApplication();
    ASSERT_TRUE(BarePagesRegistered());
    t.testFrame->resize(1100, 900);
    t.testFrame->show();
    t.forms().Show("frmHeadcut");
    page = t.forms().Get<HeadcutPage>("frmHeadcut");
    ASSERT_NE(page, nullptr);
  }
  gui::TestPlatform t;
  HeadcutPage* page = nullptr;
};

TEST_F(HeadcutPageTest, MethodAndRateFormDecideWhatTheFrameShows) {
  EXPECT_EQ(page->windowTitle(), "Auxiliary Spillway Erosion Headcut Model Selection");
  EXPECT_TRUE(page->optKELM->isChecked());
  EXPECT_TRUE(page->optSemiLog->isChecked());
  EXPECT_FALSE(page->Frame2->isVisible());
  EXPECT_FALSE(page->Frame2->isEnabled());
  EXPECT_EQ(page->cmdNext->text(), "&Run Simulation");
  EXPECT_EQ(page->cmdPrev->objectName(), "cmdPrevious");

  page->optMORDU->click();
  EXPECT_EQ(t.project().frmHeadcut.method, Method::optMORDU);
  EXPECT_TRUE(page->Frame2->isVisible());
  EXPECT_TRUE(page->Frame2->isEnabled());
  EXPECT_EQ(page->lblExp2->text().toStdString(), kRateConstantCaption);
  const QRect semiLog = page->lblExp2->geometry();
  EXPECT_EQ(semiLog.topLeft(), gui::TwipsRect(3480, 1680, 1455, 495, page).topLeft());
  page->optLogLog->click();
  EXPECT_EQ(page->lblExp2->text(), "Exponent");
  EXPECT_EQ(page->lblExp2->x(), gui::TwipsRect(3400, 1680, 1455, 495, page).x());
  page->optSemiLog->click();
  EXPECT_EQ(page->lblExp2->text().toStdString(), kRateConstantCaption);
  EXPECT_EQ(page->lblExp2->geometry(), semiLog);

  // Typing fills the model; KELM hides the coefficients but keeps them.
  page->txta1->setText("2.5");
  EXPECT_EQ(t.project().frmHeadcut.txta1, "2.5");
  page->optKELM->click();
  EXPECT_FALSE(page->Frame2->isVisible());
  EXPECT_EQ(t.project().frmHeadcut.txta1, "2.5");
}

TEST_F(HeadcutPageTest, PlotTrimsTheBoxesAndAsksForMissingValues) {
  page->optMORDU->click();
  page->txta2->setText(" 0.7 ");
  page->txtb2->setText("1.2  ");
  page->cmdPlot->click();
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "Enter the Required Values");
  EXPECT_EQ(t.messages.shown[0].title, "Insufficient Input");
  EXPECT_EQ(t.messages.shown[0].icon, deck::MsgIcon::None);
  EXPECT_EQ(page->txta2->text(), "0.7");
  EXPECT_EQ(page->txtb2->text(), "1.2");
  EXPECT_FALSE(t.forms().IsVisible("frmHeadcutGraph"));

  page->txtc2->setText("0.05");
  page->cmdPlot->click();
  EXPECT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.project().HeadcutRelationCount, 2);
  EXPECT_EQ(t.project().ErodibilityMethod, 2);
  EXPECT_TRUE(t.forms().IsVisible("frmHeadcutGraph"));
}

// After "Enter the Required Values" the keys go to the box to fill, its text selected: what the
// user types next lands there (they stayed on Plot, where typing went nowhere). The message is
// a window of its own that takes the focus while it is up.
TEST_F(HeadcutPageTest, PlotRefusedGivesTheKeysToTheBoxToFill) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.testFrame));
  std::vector<std::string> shown;
  t.ui().SetMessageHook(gui::FocusTakingMessages(shown));
  page->optMORDU->click();
  struct Case {
    QString a1, b1, a2, b2, c2;
    QLineEdit* HeadcutPage::*atFault;
  };
  const Case cases[] = {
      {"", "", "", "", "", &HeadcutPage::txta1},
      {"2.5", "", "", "", "", &HeadcutPage::txtb1},
      {"", "", "0.7", "1.2", "", &HeadcutPage::txtc2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.a1 + "|" + c.b1 + "|" + c.a2 + "|" + c.b2 + "|" + c.c2).toStdString());
    page->txta1->setText(c.a1);
    page->txtb1->setText(c.b1);
    page->txta2->setText(c.a2);
    page->txtb2->setText(c.b2);
    page->txtc2->setText(c.c2);
    shown.clear();
    QTest::mouseClick(page->cmdPlot, Qt::LeftButton);
    QApplication::setActiveWindow(t.testFrame);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    ASSERT_EQ(shown, std::vector<std::string>{"Enter the Required Values"});
    QLineEdit* box = page->*c.atFault;
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->selectedText(), box->text());
    QTest::keyClick(box, Qt::Key_3);
    EXPECT_EQ(box->text(), "3");
  }
}

TEST_F(HeadcutPageTest, PreviousFollowsTheLastSpillwayAndNextBuilds) {
  deck::Project& p = t.project();
  p.AuxSpillwayCount = 2;
  p.frmAuxSpillways.inputType[1] = deck::frmAuxSpillways::InputType::optRating;
  p.frmAuxSpillways.analysis[1] = deck::frmAuxSpillways::Analysis::optNone;
  page->cmdPrev->click();
  EXPECT_TRUE(t.forms().IsVisible("frmAuxRatingTable"));
  EXPECT_FALSE(t.forms().IsVisible("frmHeadcut"));
  t.forms().Hide("frmAuxRatingTable");

  p.frmAuxSpillways.analysis[1] = deck::frmAuxSpillways::Analysis::optVexa;
  t.forms().Show("frmHeadcut");
  page->cmdPrev->click();
  EXPECT_TRUE(t.forms().IsVisible("frmAuxSpillwayProfile"));
  t.forms().Hide("frmAuxSpillwayProfile");

  // Next: the home screen, then the build from another screen, which always asks.
  t.forms().Show("frmHeadcut");
  // The build checks the input first: the model properties and the dam base a breach analysis
  // reads are given.
  p.Properties.txtKd = "1.0";
  p.Properties.txtCriticalShearStress = "0.1";
  p.Properties.txtHeadcutIndex = "5.0";
  p.Properties.txtBulkDensity = "110";
  p.Properties.txtUndrainedShear = "250";
  p.frmStructureTable.txtValleyFloor = "100";
  p.CurrentControlFile = "/nowhere/Dam1.OVC";
  t.messages.answers = {deck::MsgResult::No};
  page->cmdNext->click();
  EXPECT_FALSE(t.forms().IsVisible("frmHeadcut"));
  EXPECT_TRUE(t.forms().IsVisible("frmOrvane"));
  ASSERT_GE(t.messages.shown.size(), 2u);
  EXPECT_EQ(t.messages.shown[0].text, "Do you want to save changes before building?");
  // The file is not there: the build refuses it, saying so.
  EXPECT_EQ(t.messages.shown[1].text,
            "The control file /nowhere/Dam1.OVC was not found: it was moved, renamed or deleted. "
            "Save the input again.");
}

}  // namespace
}  // namespace orvane::inputdam
