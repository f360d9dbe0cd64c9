// The program's windows on a small screen with large scaling (1024 by 768 at 150 %, set by the
// test's environment): every window opened the way its user opens it stands whole inside the
// frame's area, or inside the screen for a window of its own, its frame included.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <set>

#include "gui/platform/testing.h"
#include "gui/shell/tests/project_frame.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

struct SmallScreen : ::testing::Test {
  void SetUp() override {
    project = temp.path() / "Raven";
    fs::create_directories(project);
    for (const auto& f : fs::directory_iterator(kExamples / "RavenCreek"))
      if (f.is_regular_file()) fs::copy_file(f.path(), project / f.path().filename());
    opened.Open(t, project, project / "RavenCreek.OVC");
    ASSERT_FALSE(HasFatalFailure());
    opened.frame->show();
    Settle();
  }
  void TearDown() override { opened.Close(); }

  orvane::testing::TempDir temp{"orvane_small_screen"};
  TestPlatform t;
  ProjectFrame opened;
  fs::path project;
};

// The frame, each window of the area opened through the form registry and each window of its
// own stand whole on the small screen (1024 by 768 at 150 %: 683 by 512), their frames
// included: the frame inside the screen's free area, a child inside the frame's area with its
// window inside its sub-window. The frame's inside once took the whole free area, its own
// frame running past the screen's edges.
TEST_F(SmallScreen, EveryWindowStandsWholeOnTheScreen) {
  QScreen* screen = QApplication::primaryScreen();
  ASSERT_LE(screen->size().width(), 700) << "not the small screen of the test's environment";
  const QRect free = screen->availableGeometry();
  EXPECT_TRUE(free.contains(opened.frame->frameGeometry()))
      << opened.frame->frameGeometry().width() << "x" << opened.frame->frameGeometry().height();
  QMdiArea* area = t.forms().area();
  ASSERT_NE(area, nullptr);
  const QRect room = area->viewport()->rect();
  int children = 0, ownWindows = 0;
  for (const std::string& name : FormRegistry::RegisteredNames()) {
    t.forms().Show(name);
    // A modal dialog is cancelled as soon as events run (ProjectFrame): a window of its own is
    // measured as it shows, and again once events have run if it is still there.
    if (QWidget* shown = t.forms().Find(name);
        shown != nullptr && shown->isVisible() && t.forms().SubWindow(name) == nullptr) {
      ++ownWindows;
      EXPECT_TRUE(free.contains(shown->frameGeometry()))
          << name << " " << shown->frameGeometry().width() << "x"
          << shown->frameGeometry().height();
    }
    Settle();
    QWidget* w = t.forms().Find(name);
    if (w != nullptr && !w->isHidden()) {
      if (QMdiSubWindow* sub = t.forms().SubWindow(name)) {
        ++children;
        EXPECT_TRUE(room.contains(sub->geometry())) << name;
        EXPECT_TRUE(sub->contentsRect().contains(w->geometry())) << name;
      } else {
        EXPECT_TRUE(free.contains(w->frameGeometry())) << name;
      }
    }
    if (name != "frmOrvane" && t.forms().IsLoaded(name)) t.forms().Unload(name);
    Settle();
  }
  EXPECT_GT(children, 10);
  EXPECT_GE(ownWindows, 2);  // the summary fields and summary selections dialogs at least
}

// The summary fields dialog, higher than the small screen, keeps every control within reach:
// walking its Tab order either way, each control that takes the focus is scrolled whole into
// sight on the screen, every enabled button among them and one of the order options (the
// arrow keys reach the other). Its lower controls once stood below the screen's edge.
TEST_F(SmallScreen, SummaryFieldsScrollsTheFocusIntoSight) {
  opened.closer->stop();  // the dialog stays while the keys walk it
  t.forms().Show("frmSummaryFields");
  Settle();
  QWidget* dialog = t.forms().Find("frmSummaryFields");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->isVisible());
  QApplication::setActiveWindow(dialog);
  const QRect free = QApplication::primaryScreen()->availableGeometry();
  // Whole inside each of its parents (the scroll area's viewport among them) and the screen.
  auto inSight = [&](QWidget* w) {
    if (!w->isVisible()) return false;
    const QRect global(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
      if (!QRect(p->mapToGlobal(QPoint(0, 0)), p->size()).contains(global)) return false;
    return free.contains(global);
  };
  auto* first = dialog->findChild<QWidget*>("lstAvailable0");
  ASSERT_NE(first, nullptr);
  auto* column = dialog->findChild<QRadioButton*>("optColumn");
  auto* row = dialog->findChild<QRadioButton*>("optRow");
  ASSERT_TRUE(column != nullptr && row != nullptr);
  std::set<QWidget*> wanted;
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->isEnabled()) wanted.insert(b);
  ASSERT_GE(wanted.size(), 2u);  // OK and Cancel at least
  struct Case {
    const char* name;
    Qt::Key key;
  } cases[] = {{"Tab", Qt::Key_Tab}, {"Backtab", Qt::Key_Backtab}};
  QRadioButton* option = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    first->setFocus(Qt::OtherFocusReason);
    Settle();
    std::set<QWidget*> reached;
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, first);
    for (int step = 0; step < 40; ++step) {
      QTest::keyClick(focus, c.key);
      Settle();
      focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      ASSERT_TRUE(dialog->isAncestorOf(focus)) << focus->objectName().toStdString();
      EXPECT_TRUE(inSight(focus)) << focus->objectName().toStdString();
      reached.insert(focus);
      if (focus == first) break;
    }
    EXPECT_EQ(focus, first) << "the Tab order does not come round";
    for (QWidget* w : wanted) EXPECT_EQ(reached.count(w), 1u) << w->objectName().toStdString();
    // One of the order options is a stop of the Tab order.
    EXPECT_EQ(reached.count(column) + reached.count(row), 1u);
    option = reached.count(column) != 0 ? column : row;
  }
  // The other order option, by the arrow keys from the one the Tab order reaches.
  QRadioButton* other = option == column ? row : column;
  option->setFocus(Qt::TabFocusReason);
  Settle();
  QTest::keyClick(option, option == column ? Qt::Key_Down : Qt::Key_Up);
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), other);
  EXPECT_TRUE(inSight(other));
  t.forms().Unload("frmSummaryFields");
  Settle();
}

}  // namespace
}  // namespace orvane::gui
