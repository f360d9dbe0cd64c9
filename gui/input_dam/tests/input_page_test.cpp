// The frame of the input pages under the offscreen platform: the wizard walked end to end,
// the close box, Esc, Home and the activation hook.
#include "gui/pagekit/input_page.h"

#include <QMenuBar>
#include <cstdlib>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "gui/input_dam/bare_pages.h"
#include "gui/input_spillway/hydrograph_window.h"
#include "gui/pagekit/grid_page.h"
#include "gui/platform/geometry.h"
#include "gui/platform/shell_ports.h"
#include "gui/platform/testing.h"

namespace orvane::inputdam {
namespace {

using gui::TestPlatform;

class InputPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gui::EnsureApplication();
    ASSERT_TRUE(BarePagesRegistered());
    t.testFrame->resize(1100, 900);
    t.testFrame->show();
  }

  // The one input page that is shown.
  std::string Visible() {
    std::string shown;
    for (const std::string& name : t.forms().LoadedNames()) {
      if (!t.forms().IsVisible(name)) continue;
      EXPECT_TRUE(shown.empty()) << shown << " and " << name;
      shown = name;
    }
    return shown;
  }
  QPushButton* Button(const std::string& form, const char* name) {
    if (form == "frmHydrographData") {
      auto* h = t.forms().Get<inputspillway::HydrographWindow>(form);
      const std::string n = name;
      return n == "cmdNext" ? h->cmdNext : n == "cmdPrev" ? h->cmdPrev : h->cmdHome;
    }
    return t.forms().Load(form)->findChild<QPushButton*>(name);
  }
  void Click(const std::string& form, const char* name) {
    QPushButton* b = Button(form, name);
    ASSERT_NE(b, nullptr) << form << " " << name;
    b->click();
    QApplication::processEvents();
  }
  // Next or Previous of the page shown.
  void Next() { Click(Visible(), "cmdNext"); }
  void Previous() {
    const std::string page = Visible();
    QPushButton* b = Button(page, "cmdPrev");
    if (b == nullptr) b = Button(page, "cmdPrevious");
    ASSERT_NE(b, nullptr) << page;
    b->click();
    QApplication::processEvents();
  }

  TestPlatform t;
};

TEST_F(InputPageTest, TheWizardWalksFromTheFirstPageToTheEndAndBack) {
  // The hydrograph page is the real one. The auxiliary spillways page is real too: with no
  // auxiliary spillway its Next shows the home screen.
  static_cast<void>(t.forms().Get<inputspillway::HydrographWindow>("frmHydrographData"));
  t.project().frmAuxSpillways.cmbAuxSpillways = "0";
  t.forms().Show("frmProjectInformation");
  const std::vector<std::string> walk = {
      "frmProjectInformation", "Properties", "frmDamSurface", "frmStructureTable",
      "frmHydrographData",     "frmPSType",  "frmPSConduit",  "frmPSRatingTable",
      "frmAuxSpillways",       "frmOrvane"};
  for (std::size_t i = 0; i < walk.size(); ++i) {
    EXPECT_EQ(Visible(), walk[i]);
    if (i + 1 < walk.size()) Next();
  }
  t.forms().Hide("frmOrvane");
  t.forms().Show("frmAuxSpillways");
  for (std::size_t i = walk.size() - 1; i-- > 0;) {
    EXPECT_EQ(Visible(), walk[i]);
    Previous();
  }
  EXPECT_EQ(Visible(), "frmOrvane");
}

TEST_F(InputPageTest, SkipsFollowTheProject) {
  t.project().frmProjectInformation.breach =
      deck::frmProjectInformation::Breach::optNoBreachAnalysis;
  t.project().frmPSType.type = deck::frmPSType::Type::optNone;
  t.forms().Show("frmProjectInformation");
  Next();
  EXPECT_EQ(Visible(), "frmDamSurface");
  Previous();
  EXPECT_EQ(Visible(), "frmProjectInformation");
  t.forms().Hide("frmProjectInformation");
  t.forms().Show("frmPSType");
  Next();
  EXPECT_EQ(Visible(), "frmPSRatingTable");
  Previous();
  EXPECT_EQ(Visible(), "frmPSType");
}

TEST_F(InputPageTest, TheCloseBoxIsPreviousUnlessTheProgramCloses) {
  t.forms().Show("frmDamSurface");
  QMdiSubWindow* sub = t.forms().SubWindow("frmDamSurface");
  ASSERT_NE(sub, nullptr);
  sub->close();
  QApplication::processEvents();
  EXPECT_EQ(Visible(), "Properties");
  EXPECT_TRUE(t.forms().IsLoaded("frmDamSurface"));
  // The first page's close box goes home.
  t.forms().Hide("Properties");
  t.forms().Show("frmProjectInformation");
  t.forms().SubWindow("frmProjectInformation")->close();
  QApplication::processEvents();
  EXPECT_EQ(Visible(), "frmOrvane");
  // While the program closes its windows the close goes ahead.
  t.state().AppClosing = true;
  QCloseEvent close;
  QApplication::sendEvent(t.forms().Load("Properties"), &close);
  EXPECT_TRUE(close.isAccepted());
  t.state().AppClosing = false;
}

TEST_F(InputPageTest, EscIsPreviousWherePreviousIsTheCancelButton) {
  t.forms().Show("frmPSType");
  QApplication::setActiveWindow(t.testFrame);
  Button("frmPSType", "cmdNext")->setFocus();
  QTest::keyClick(Button("frmPSType", "cmdNext"), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(Visible(), "frmHydrographData");
  // On the storage page Esc does nothing.
  t.forms().Hide("frmHydrographData");
  t.forms().Show("frmStructureTable");
  Button("frmStructureTable", "cmdNext")->setFocus();
  QTest::keyClick(Button("frmStructureTable", "cmdNext"), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(Visible(), "frmStructureTable");
}

TEST_F(InputPageTest, HomeUnloadsTheHydrographGraphAndViewerExceptFromProperties) {
  for (const auto& [page, unloads] : std::vector<std::pair<std::string, bool>>{
           {"frmStructureTable", true}, {"Properties", false}, {"frmProjectInformation", true}}) {
    t.forms().Load("frmHydroGraph");
    t.forms().Load("frmEditor");
    t.forms().Show(page);
    Click(page, "cmdHome");
    EXPECT_EQ(Visible(), "frmOrvane") << page;
    EXPECT_EQ(t.forms().IsLoaded("frmHydroGraph"), !unloads) << page;
    EXPECT_EQ(t.forms().IsLoaded("frmEditor"), !unloads) << page;
    t.forms().Hide("frmOrvane");
  }
}

TEST_F(InputPageTest, ActivationRunsOncePerRealChangeOfTheActiveChild) {
  t.forms().Show("Properties");
  auto* page = t.forms().Get<pagekit::InputPage>("Properties");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->activations(), 1);
  // The program losing and regaining the focus is no change of the active child.
  QMdiArea* area = t.testArea;
  emit area->subWindowActivated(nullptr);
  emit area->subWindowActivated(t.forms().SubWindow("Properties"));
  EXPECT_EQ(page->activations(), 1);
  // Another page shown over it, then this one again.
  t.forms().Show("frmDamSurface");
  t.forms().Show("Properties");
  EXPECT_EQ(page->activations(), 2);
  t.forms().Hide("frmDamSurface");
  EXPECT_EQ(page->activations(), 2);
  // Hidden and shown: a new activation.
  Next();
  Previous();
  EXPECT_EQ(Visible(), "Properties");
  EXPECT_EQ(page->activations(), 3);
}

TEST_F(InputPageTest, FrameGeometryAndTheFirstFocus) {
  // The auxiliary spillways page: the first control of its tab order, the count box, takes
  // the focus.
  t.forms().Show("frmAuxSpillways");
  auto* bare = t.forms().Get<pagekit::InputPage>("frmAuxSpillways");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->windowTitle(), "Auxiliary Spillways");
  EXPECT_EQ(t.forms().SubWindow("frmAuxSpillways")->pos(), QPoint(0, 0));
  ASSERT_NE(bare->findChild<QComboBox*>(), nullptr);
  EXPECT_TRUE(bare->focusWidget() == bare->findChild<QComboBox*>() ||
              bare->focusWidget() == bare->findChild<QComboBox*>()->lineEdit());
  EXPECT_EQ(bare->cmdPlot, nullptr);
  t.forms().Hide("frmAuxSpillways");
  t.forms().Show("frmStructureTable");
  auto* page = t.forms().Get<pagekit::InputPage>("frmStructureTable");
  ASSERT_NE(page->cmdPlot, nullptr);
  EXPECT_EQ(page->cmdPlot->text(), "P&lot");
  EXPECT_EQ(page->cmdHome->text(), "Ho&me Screen");
  auto* props = t.forms().Get<pagekit::InputPage>("Properties");
  EXPECT_EQ(props->cmdPlot, nullptr);
  EXPECT_EQ(props->cmdHome->text(), "&Home Screen");
  EXPECT_EQ(t.forms().Get<pagekit::InputPage>("frmHeadcut")->cmdNext->text(), "&Run Simulation");
  // Buttons in one row at 5400 twips, 1335 x 375, from 360 in steps of 1560.
  const QList<QPushButton*> row = {page->cmdNext, page->cmdPrev, page->cmdHome, page->cmdHelp,
                                   page->cmdPlot};
  for (int i = 0; i < row.size(); ++i) {
    EXPECT_EQ(row[i]->geometry(), gui::TwipsRect(360 + 1560 * i, 5400, 1335, 375, page)) << i;
  }
}

}  // namespace
}  // namespace orvane::inputdam

namespace orvane::inputdam {
namespace {

// The pages inside the program's own frame: their menus take the frame's menu bar while they
// are active, and their shortcuts work from there.
TEST(InputPageInFrame, MenusAndShortcutsInTheFramesMenuBar) {
  gui::EnsureApplication();
  gui::TestPlatform t;
  ASSERT_TRUE(BarePagesRegistered());
  QMainWindow* frame = gui::MakeFrame(t);
  frame->resize(1000, 800);
  frame->show();
  QApplication::setActiveWindow(frame);
  t.forms().Show("frmStructureTable");
  QApplication::processEvents();
  auto* page = t.forms().Get<pagekit::GridPage>("frmStructureTable");
  ASSERT_NE(page, nullptr);
  QStringList bar;
  for (QAction* a : frame->menuBar()->actions())
    if (a->isVisible()) bar << a->text();
  EXPECT_EQ(bar, QStringList({"&File", "&Edit"}));
  auto& g = t.project().frmStructureTable.grdTable;
  g.Set(5, 1, "105");
  page->grdTable->Refresh();
  page->grdTable->setFocus();
  page->grdTable->SetCurrent(5, 1);
  QTest::keySequence(page->grdTable, QKeySequence("Ctrl+I"));
  EXPECT_EQ(g.Get(6, 1), "105");
  EXPECT_EQ(g.Get(5, 1), "");
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    EXPECT_TRUE(frame->grab().save(QString(dir) + "/frame_storage.png"));
  }
  // A page without menus of its own shows the frame's.
  page->cmdNext->click();
  t.forms().Hide("frmHydrographData");
  t.forms().Show("frmAuxSpillways");
  QApplication::processEvents();
  bar.clear();
  for (QAction* a : frame->menuBar()->actions())
    if (a->isVisible()) bar << a->text();
  EXPECT_EQ(bar, QStringList({"&File", "&Help"}));
  delete frame;
}

}  // namespace
}  // namespace orvane::inputdam
