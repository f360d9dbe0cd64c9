// The error table's double click on the real input pages: the conduit page opens on the tab of
// the finding (after its own activation), and a page without tabs takes the failure path.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>

#include "deck/control_parser.h"
#include "gui/core/startup.h"
#include "gui/error_table/error_table_window.h"
#include "gui/input_dam/bare_pages.h"
#include "gui/pagekit/input_page.h"
#include "gui/platform/testing.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

run::CheckerList OneFinding(int screen, int tab, int spillway) {
  run::CheckerList l;
  run::CheckerMessage m;
  m.screen = static_cast<int16_t>(screen);
  m.tab = static_cast<int16_t>(tab);
  m.spillway = static_cast<int16_t>(spillway);
  l.messages.push_back(m);
  l.rows.emplace_back();
  return l;
}

TEST(ErrorTablePages, DoubleClickOnTheRealPages) {
  EnsureApplication();
  ASSERT_TRUE(inputdam::BarePagesRegistered());
  TestPlatform t;
  core::InitScreenNames(t.state());
  t.testFrame->resize(1100, 900);
  t.testFrame->show();
  QApplication::setActiveWindow(t.testFrame);
  deck::RecordingUi ui;
  ASSERT_TRUE(
      deck::OpenControlFile(t.project(), (kExamples / "MapleRun" / "MapleRun.OVC").string(), ui));
  // The pages as the wizard leaves them: loaded and hidden.
  for (const char* form : {"frmPSConduit", "frmAuxSpillways", "frmAuxSpillwayProfile"}) {
    t.forms().Show(form);
    QApplication::processEvents();
    t.forms().Hide(form);
  }
  auto* table = t.forms().Get<ErrorTableWindow>("frmErrorTable");
  table->SetFindings(OneFinding(7, 2, 0));
  t.forms().Show("frmErrorTable");
  QApplication::processEvents();
  table->Element(1);
  QApplication::processEvents();
  EXPECT_TRUE(t.messages.shown.empty());
  EXPECT_TRUE(t.forms().IsVisible("frmPSConduit"));
  EXPECT_FALSE(t.forms().IsVisible("frmErrorTable"));
  EXPECT_EQ(t.forms().Find("frmPSConduit")->findChild<QTabWidget*>("SSTab1")->currentIndex(), 1);

  // A deck finding on the spillway list with a tab: the properties page of spillway 2 is shown,
  // and a page without a tab control gives the message while the table stays.
  table->SetFindings(OneFinding(9, 2, 2));
  t.forms().Show("frmErrorTable");
  QApplication::processEvents();
  const bool profileHasTabs =
      t.forms().Find("frmAuxSpillwayProfile")->findChild<QTabWidget*>() != nullptr;
  table->Element(1);
  QApplication::processEvents();
  EXPECT_TRUE(t.forms().IsVisible("frmAuxSpillwayProfile"));
  EXPECT_EQ(t.project().CurrentSpillway, 1);
  if (profileHasTabs) {
    EXPECT_TRUE(t.messages.shown.empty());
  } else {
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].text, "Screen Not Loaded -- Check Input File.");
    EXPECT_TRUE(t.forms().IsVisible("frmErrorTable"));
  }
}

}  // namespace
}  // namespace orvane::gui
