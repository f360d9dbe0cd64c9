#include "gui/platform/screen_window.h"

#include <QAction>
#include <QMenu>

#include "gui/platform/input_gate.h"
#include "gui/platform/platform.h"
#include "gui/platform/window_list.h"

namespace orvane::gui {

WindowsMenu* MakeWindowsMenu(Platform& platform, int screen, QWidget* owner,
                             std::initializer_list<Arrangement> arrangements) {
  auto* menu = new WindowsMenu(platform, screen, owner);
  QAction* first = menu->element(0);
  for (const Arrangement& a : arrangements) {
    auto* entry = new QAction(a.caption, menu);
    entry->setObjectName(a.name);
    const int code = a.code;
    QObject::connect(entry, &QAction::triggered, owner,
                     [&platform, code] { platform.windows().Arrange(code); });
    menu->insertAction(first, entry);
  }
  // The line between the arrangements and the list, for the screens that list the others.
  first->setVisible(screen >= 1 && screen <= 5);
  return menu;
}

void AddScreenEntries(QMenu* menu, bool visible) {
  int screen = 1;
  for (const char* c :
       {"&Input Interface", "&Summary Table", "&Graphics", "Te&xt Editor", "Su&mmary Graphics"}) {
    QAction* a = menu->addAction(QString::fromLatin1(c));
    a->setObjectName(QStringLiteral("mnuWindowsArray%1").arg(screen++));
    a->setVisible(visible);
  }
}

void ListOpenScreens(Platform& platform, QMenu* menu, int ownScreen) {
  if (menu == nullptr) return;
  for (int n = 1; n <= 5; ++n) {
    QAction* a = menu->findChild<QAction*>(QStringLiteral("mnuWindowsArray%1").arg(n));
    if (a == nullptr) continue;
    a->setCheckable(n == ownScreen);
    a->setChecked(n == ownScreen);
    QObject::connect(a, &QAction::triggered, menu, [&platform, n] {
      if (PassInputGate(platform)) platform.windows().RaiseScreen(n);
    });
    QObject::connect(menu, &QMenu::aboutToShow, a, [&platform, a, n, ownScreen] {
      a->setVisible(platform.windows().IsAvailable(n));
      a->setChecked(n == ownScreen);
    });
  }
}

void ScreenEntry::Register(QWidget* window) {
  if (registered_) return;
  window_ = window;
  registered_ = true;
  platform_.windows().Register(screen_, window);
}

bool ScreenEntry::Unregister() {
  if (!registered_) return false;
  registered_ = false;
  platform_.windows().Unregister(screen_, window_);
  return true;
}

}  // namespace orvane::gui
