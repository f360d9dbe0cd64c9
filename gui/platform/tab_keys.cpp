#include "gui/platform/tab_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>

namespace orvane::gui {

int NextEnabledTab(const std::vector<bool>& enabled, int current, int step) {
  const int n = static_cast<int>(enabled.size());
  if (n == 0 || (step != 1 && step != -1)) return -1;
  int t = current < 0 || current >= n ? (step > 0 ? -1 : n) : current;
  for (int pass = 0; pass < n; ++pass) {
    t = (t + step + n) % n;
    if (t == current) return -1;
    if (enabled[static_cast<size_t>(t)]) return t;
  }
  return -1;
}

namespace {

// +1 or -1 for the tab keys, 0 for any other key.
int TabStep(const QKeyEvent& k) {
  const Qt::KeyboardModifiers mods = k.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier |
                                                      Qt::AltModifier | Qt::MetaModifier);
  switch (k.key()) {
    case Qt::Key_Tab:
      if (mods == Qt::ControlModifier) return 1;
      if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) return -1;
      return 0;
    case Qt::Key_Backtab:
      return mods == (Qt::ControlModifier | Qt::ShiftModifier) ? -1 : 0;
    case Qt::Key_PageDown:
      return mods == Qt::ControlModifier ? 1 : 0;
    case Qt::Key_PageUp:
      return mods == Qt::ControlModifier ? -1 : 0;
    default:
      return 0;
  }
}

bool Usable(const QTabBar* bar) {
  return bar != nullptr && bar->isVisible() && bar->isEnabled() && bar->count() > 0;
}

// The window `w` is in: its MDI child, else its top-level window.
QWidget* WindowOf(QWidget* w) {
  for (QWidget* p = w; p != nullptr; p = p->parentWidget())
    if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p)) return p;
  return nullptr;
}

// The tab bar of the tab control holding the keys at `w`, else of the only tab control of its
// window (the MDI child or the top-level window); null when there is none.
QTabBar* TabsWithTheKeys(QWidget* w) {
  QWidget* root = WindowOf(w);
  for (QWidget* p = w; p != nullptr && p != root; p = p->parentWidget()) {
    if (auto* bar = qobject_cast<QTabBar*>(p); Usable(bar)) return bar;
    if (auto* tabs = qobject_cast<QTabWidget*>(p); tabs && Usable(tabs->tabBar()))
      return tabs->tabBar();
  }
  if (root == nullptr) return nullptr;
  QTabBar* only = nullptr;
  for (QTabBar* bar : root->findChildren<QTabBar*>()) {
    // Tabs of the window itself, not of a child window inside it.
    if (!Usable(bar) || WindowOf(bar) != root) continue;
    if (only != nullptr) return nullptr;
    only = bar;
  }
  return only;
}

}  // namespace

TabKeyGuard::~TabKeyGuard() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void TabKeyGuard::Install() {
  // Installed again, the filter moves in front of those installed since.
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool TabKeyGuard::eventFilter(QObject* watched, QEvent* e) {
  const bool press = e->type() == QEvent::KeyPress;
  if (!press && e->type() != QEvent::ShortcutOverride) return false;
  if (!watched->isWidgetType()) return false;
  const int step = TabStep(*static_cast<QKeyEvent*>(e));
  if (step == 0) return false;
  QTabBar* bar = TabsWithTheKeys(static_cast<QWidget*>(watched));
  if (bar == nullptr) return false;
  e->accept();
  // A shortcut of the same keys gives way: the key press comes here.
  if (!press) return true;
  std::vector<bool> enabled(static_cast<size_t>(bar->count()));
  for (int t = 0; t < bar->count(); ++t)
    enabled[static_cast<size_t>(t)] = bar->isTabEnabled(t) && bar->isTabVisible(t);
  const int next = NextEnabledTab(enabled, bar->currentIndex(), step);
  if (next >= 0) bar->setCurrentIndex(next);
  return true;
}

}  // namespace orvane::gui
