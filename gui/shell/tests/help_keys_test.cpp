// The help window in the real program under the offscreen platform: however often and from
// whichever windows it was opened, closing it gives the keys back to the window it was last
// opened from.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <functional>

#include "gui/core/project_folders.h"
#include "gui/platform/help.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/testing.h"
#include "gui/shell/frame.h"
#include "gui/shell/home.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;

void Settle() {
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

// The example dam open in the shown, active frame, its Project Information page reached with
// the home screen's Next Screen.
struct HelpKeys : ::testing::Test {
  void SetUp() override {
    SetProgramFolder(ORVANE_BIN_DIR);
    frame = new MainFrame(t);
    ASSERT_TRUE(frame->Startup(""));
    const fs::path project = temp.path() / "Lake";
    fs::create_directories(project);
    testing::WriteFile(project / "owner", core::kMarkerText);
    testing::WriteFile(project / "SUMMARY.IDE", core::InitialSummarySelection(40, 35));
    ASSERT_TRUE(frame->OpenProjectDirectory(project.string()));
    auto* home = dynamic_cast<HomeScreen*>(t.forms().Find("frmOrvane"));
    ASSERT_NE(home, nullptr);
    frame->resize(1300, 950);
    frame->show();
    QApplication::setActiveWindow(frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples/SampleDam/SampleDam.OVC",
                  project / "SampleDam.OVC");
    t.files->Answer((project / "SampleDam.OVC").string());
    home->OpenFile();
    Settle();
    t.forms().Hide("frmProjectInformation");
    t.forms().Show("frmOrvane");
    Settle();
    Click(home->findChild<QPushButton*>("cmdNext"));
    page = t.forms().Find("frmProjectInformation");
    ASSERT_TRUE(t.forms().IsVisible("frmProjectInformation"));
    ASSERT_EQ(QApplication::focusWidget(), page->findChild<QLineEdit*>("txtWatershedID"));
    t.messages.shown.clear();
  }
  void TearDown() override {
    delete HelpWindow();
    t.state().AppClosing = true;
    delete frame;
    fs::current_path(cwd);
    SetProgramFolder({});
  }

  static void Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    Settle();
  }
  // The frame's own Help, Contents (the home screen has one of its own).
  QAction* FrameContents() const {
    return frame->findChild<QMenu*>("mnuHelp", Qt::FindDirectChildrenOnly)
        ->findChild<QAction*>("mnuContents");
  }
  // The help window shown and active (a window stood over the active frame counts as active
  // for qWaitForWindowActive before its own activation arrived).
  static bool HelpInFront() {
    for (int i = 0; i < 50; ++i) {
      Settle();
      if (HelpWindow() != nullptr && QApplication::activeWindow() == HelpWindow()) return true;
      QTest::qWait(10);
    }
    return false;
  }
  // Esc in the help window; the bare window system then activates no window at all.
  void CloseHelpWithEsc() {
    QPointer<QWidget> help = HelpWindow();
    ASSERT_TRUE(help);
    ASSERT_TRUE(HelpInFront());
    QTest::keyClick(help->findChild<QTextBrowser*>(), Qt::Key_Escape);
    QApplication::setActiveWindow(nullptr);
    for (int i = 0; i < 10 && help; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QTest::qWait(10);
    }
    Settle();
    EXPECT_FALSE(help);
  }

  fs::path cwd = fs::current_path();
  testing::TempDir temp{"orvane_help_keys"};
  TestPlatform t;
  MainFrame* frame = nullptr;
  QWidget* page = nullptr;
};

// Help opened a second time while the help window is in front (a click on the window beneath
// is no activation yet, so the keys are still in the help window): Esc gives them back to the
// window help was last opened from, its box that had them, as after a single opening.
TEST_F(HelpKeys, EscGivesTheKeysBackToTheWindowHelpWasLastOpenedFrom) {
  const struct {
    const char* path;
    std::function<void(HelpKeys&)> open;
    const char* form;  // the window that takes the keys back
    const char* box;   // its box that had them (the error table's grid when null)
  } cases[] = {
      {"the page's Help button, once",
       [](HelpKeys& f) { Click(f.page->findChild<QPushButton*>("cmdHelp")); },
       "frmProjectInformation", "cmdHelp"},
      {"the page's Help button, twice",
       [](HelpKeys& f) {
         Click(f.page->findChild<QPushButton*>("cmdHelp"));
         ASSERT_TRUE(HelpInFront());
         Click(f.page->findChild<QPushButton*>("cmdHelp"));
       },
       "frmProjectInformation", "cmdHelp"},
      {"the frame's Help, Contents, twice",
       [](HelpKeys& f) {
         f.FrameContents()->trigger();
         ASSERT_TRUE(HelpInFront());
         f.FrameContents()->trigger();
       },
       "frmProjectInformation", "txtWatershedID"},
      {"the page's Help button, then the error table's Help, Contents",
       [](HelpKeys& f) {
         Click(f.page->findChild<QPushButton*>("cmdHelp"));
         ASSERT_TRUE(HelpInFront());
         // A click into the table brings the frame in front with the table active.
         QWidget* table = f.t.forms().Find("frmErrorTable");
         Click(table->findChild<QTableView*>());
         QApplication::setActiveWindow(f.frame);
         Settle();
         ASSERT_EQ(f.frame->findChild<QMdiArea*>()->activeSubWindow(),
                   f.t.forms().SubWindow("frmErrorTable"));
         table->findChild<QAction*>("mnuHelp")->trigger();
       },
       "frmErrorTable", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The error table stands beside the page, the page in front with the keys in its first box.
    t.forms().Show("frmErrorTable");
    Settle();
    QWidget* table = t.forms().Find("frmErrorTable");
    ASSERT_NE(table, nullptr);
    t.forms().Show("frmProjectInformation");
    page->findChild<QLineEdit*>("txtWatershedID")->setFocus();
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), page->findChild<QLineEdit*>("txtWatershedID"));

    c.open(*this);
    ASSERT_NE(HelpWindow(), nullptr);
    CloseHelpWithEsc();

    EXPECT_EQ(QApplication::activeWindow(), frame);
    QWidget* form = t.forms().Find(c.form);
    QWidget* expected =
        c.box != nullptr ? form->findChild<QWidget*>(c.box) : form->findChild<QTableView*>();
    EXPECT_EQ(QApplication::focusWidget(), expected)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "no widget");
    EXPECT_EQ(frame->findChild<QMdiArea*>()->activeSubWindow(), t.forms().SubWindow(c.form));
    EXPECT_TRUE(t.messages.shown.empty());
  }
}

}  // namespace
}  // namespace orvane::gui
