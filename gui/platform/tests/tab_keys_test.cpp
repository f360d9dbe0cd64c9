// The tab keys of tabbed windows in the MDI frame: Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and
// Ctrl+PageUp step through the enabled tabs of the window that has the keys; in a window without
// tabs Ctrl+Tab still goes to another window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "gui/platform/tab_keys.h"
#include "gui/platform/testing.h"
#include "gui/platform/window_list.h"

namespace orvane::gui {
namespace {

TEST(TabKeys, NextEnabledTabSkipsDisabledTabsAndWraps) {
  struct Case {
    std::vector<bool> enabled;
    int current, step, next;
  };
  const Case cases[] = {
      {{true, false, true, true}, 0, 1, 2}, {{true, false, true, true}, 2, -1, 0},
      {{true, false, true, true}, 3, 1, 0}, {{true, false, true, true}, 0, -1, 3},
      {{false, true, false}, 1, 1, -1},     {{false, false}, 0, 1, -1},
      {{true, true, true}, -1, 1, 0},       {{true, true, true}, -1, -1, 2},
      {{false, false, true}, 0, 1, 2},      {{}, 0, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "current " << c.current << " step " << c.step);
    EXPECT_EQ(NextEnabledTab(c.enabled, c.current, c.step), c.next);
  }
}

// A tabbed window of the tests: four pages with a box each, the second page's tab disabled, and
// a box below the tabs.
class TabbedWindow : public QWidget {
 public:
  TabbedWindow() {
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    for (int i = 0; i < 4; ++i) {
      boxes[i] = new QLineEdit;
      tabs->addTab(boxes[i], QString("Page %1").arg(i));
    }
    tabs->setTabEnabled(1, false);
    below = new QLineEdit(this);
    layout->addWidget(tabs);
    layout->addWidget(below);
  }
  QTabWidget* tabs;
  QLineEdit* boxes[4];
  QLineEdit* below;
};
class PlainWindow : public QWidget {
 public:
  PlainWindow() : box(new QLineEdit(this)) {}
  QLineEdit* box;
};
template <class W>
FormSpec SpecOf() {
  FormSpec spec;
  spec.create = [](Platform&) -> QWidget* { return new W; };
  return spec;
}
FormRegistration tabbedReg("frmTestTabbed", SpecOf<TabbedWindow>());
FormRegistration plainReg("frmTestPlain", SpecOf<PlainWindow>());

// The key with Ctrl held, as a keyboard gives it: Ctrl down, the key, Ctrl up, at the focus.
void CtrlKey(Qt::Key key, Qt::KeyboardModifiers more = {}) {
  QTest::keyPress(QApplication::focusWidget(), Qt::Key_Control, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier | more);
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control, Qt::NoModifier);
  QApplication::processEvents();
}

TEST(TabKeys, CtrlTabAndCtrlPageKeysStepThroughTheEnabledTabsOfTheWindow) {
  TestPlatform t;
  t.testFrame->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.testFrame));
  ShowWithKeys(t, "frmTestPlain");
  ShowWithKeys(t, "frmTestTabbed");
  auto* w = dynamic_cast<TabbedWindow*>(t.forms().Find("frmTestTabbed"));
  ASSERT_NE(w, nullptr);
  QMdiSubWindow* sub = t.forms().SubWindow("frmTestTabbed");
  enum Focus { kPage, kBar, kBelow };
  struct Case {
    int from;
    Focus focus;
    Qt::Key key;
    Qt::KeyboardModifiers more;
    int to;
  };
  const Case cases[] = {
      {0, kPage, Qt::Key_Tab, {}, 2},
      {2, kBar, Qt::Key_Tab, {}, 3},
      {3, kPage, Qt::Key_Tab, {}, 0},
      {2, kPage, Qt::Key_Backtab, Qt::ShiftModifier, 0},
      {0, kBar, Qt::Key_Tab, Qt::ShiftModifier, 3},
      {0, kBar, Qt::Key_PageDown, {}, 2},
      {2, kPage, Qt::Key_PageUp, {}, 0},
      {0, kBelow, Qt::Key_PageUp, {}, 3},
      {3, kBelow, Qt::Key_Tab, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "from " << c.from << " focus " << c.focus << " key "
                 << QKeySequence(QKeyCombination(Qt::ControlModifier | c.more, c.key))
                        .toString()
                        .toStdString());
    w->tabs->setCurrentIndex(c.from);
    QWidget* focus = c.focus == kPage  ? static_cast<QWidget*>(w->boxes[c.from])
                     : c.focus == kBar ? static_cast<QWidget*>(w->tabs->tabBar())
                                       : static_cast<QWidget*>(w->below);
    focus->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), focus);
    CtrlKey(c.key, c.more);
    EXPECT_EQ(w->tabs->currentIndex(), c.to);
    EXPECT_EQ(t.testArea->activeSubWindow(), sub);
    // The keys stay in the window: on the bar, below the tabs, or in the page now shown.
    QWidget* expected = c.focus == kPage ? static_cast<QWidget*>(w->boxes[c.to]) : focus;
    EXPECT_EQ(QApplication::focusWidget(), expected);
  }
  // A window without tabs: Ctrl+Tab goes on to the other window, and back.
  ShowWithKeys(t, "frmTestPlain");
  ASSERT_EQ(t.testArea->activeSubWindow(), t.forms().SubWindow("frmTestPlain"));
  CtrlKey(Qt::Key_Tab);
  EXPECT_EQ(t.testArea->activeSubWindow(), sub);
  t.forms().UnloadAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  t.testFrame->hide();
}

}  // namespace
}  // namespace orvane::gui
