/*
 * Builds the Windows menus, refreshes their list of open screens and holds a window's entry in the
 * window list. ListOpenScreens connects the five fixed entries once, and ListWindows refills them
 * each time the menu opens. The two meet in each action's data, which holds a form name: it is
 * read at the pick, so a lasting connection raises whatever window the entry stands for at that
 * moment.
 */
#include "gui/platform/screen_window.h"

#include <QAction>
#include <QMenu>
#include <array>

#include "gui/core/window_menu.h"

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
    // Copied because the handler outlives the loop and the initializer list.
    const int code = a.code;
    QObject::connect(entry, &QAction::triggered, owner,
                     [&platform, code] { platform.windows().Arrange(code); });
    // Each entry goes in before the same action, so A and B end up as A, B, first.
    menu->insertAction(first, entry);
  }
  // The line between the arrangements and the list, for the screens that list the others.
  first->setVisible(screen >= 1 && screen <= 5);
  return menu;
}

void AddScreenEntries(QMenu* menu, bool visible) {
  for (int n = 1; n <= 5; ++n) {
    QAction* a =
        menu->addAction(QString::fromLatin1(core::kScreenCaptions[static_cast<size_t>(n)]));
    a->setObjectName(QStringLiteral("mnuWindowsArray%1").arg(n));
    a->setVisible(visible);
  }
}

namespace {
constexpr char kMoreEntry[] = "mnuWindowsArrayMore";
}

void ListWindows(Platform& platform, QMenu* menu, QWidget* owner, int ownScreen) {
  if (menu == nullptr) return;
  // Further entries from the last opening go first, or they would pile up. They leave the menu at
  // once, but the objects live on until the event loop deletes them.
  for (QAction* more : menu->findChildren<QAction*>(kMoreEntry)) {
    menu->removeAction(more);
    more->deleteLater();
  }
  // Slot 0 stays null, so screen numbers index the array directly.
  std::array<QAction*, 6> element{};
  for (int n = 1; n <= 5; ++n) {
    element[static_cast<size_t>(n)] =
        menu->findChild<QAction*>(QStringLiteral("mnuWindowsArray%1").arg(n));
    if (QAction* a = element[static_cast<size_t>(n)]) {
      // Hidden also means "not used yet": the loop below takes a visible entry as a sign that its
      // screen already has a window listed.
      a->setVisible(false);
      a->setData(QString());
      a->setText(QString::fromLatin1(core::kScreenCaptions[static_cast<size_t>(n)]));
    }
  }
  const std::string ownForm = owner ? platform.forms().NameOf(owner) : std::string();
  const auto* list = dynamic_cast<const WindowsMenu*>(menu);
  const bool marks = list == nullptr || list->marksOwn();
  QAction* last = nullptr;  // the entry placed last for the screen being listed
  for (const core::WindowMenuEntry& e : platform.windows().MenuEntries()) {
    QAction* a = element[static_cast<size_t>(e.screen)];
    if (a == nullptr) continue;
    // An entry with a form name is matched by form, so of two windows of one screen only the
    // owner's is marked. An entry without one is matched by screen number.
    const bool own = marks && (e.form.empty() ? e.screen == ownScreen : e.form == ownForm);
    if (a->isVisible()) {
      // A further window of the same screen: an entry of its own after the one before.
      auto* more = new QAction(menu);
      more->setObjectName(kMoreEntry);
      const int n = e.screen;
      QObject::connect(more, &QAction::triggered, menu, [&platform, more, n] {
        if (PassInputGate(platform))
          platform.windows().RaiseEntry(n, more->data().toString().toStdString());
      });
      const QList<QAction*> all = menu->actions();
      const qsizetype at = all.indexOf(last);
      // Goes in right after the entry placed last, or at the end when nothing follows. Three
      // windows of screen 2 give 2, more, more, 3. This relies on MenuEntries giving the windows
      // of one screen one after another.
      menu->insertAction(at >= 0 && at + 1 < all.size() ? all[at + 1] : nullptr, more);
      a = more;
    }
    a->setText(QString::fromStdString(e.caption));
    a->setData(QString::fromStdString(e.form));
    a->setCheckable(own);
    a->setChecked(own);
    a->setVisible(true);
    last = a;
  }
}

void ListOpenScreens(Platform& platform, QMenu* menu, QWidget* owner, int ownScreen) {
  if (menu == nullptr) return;
  for (int n = 1; n <= 5; ++n) {
    QAction* a = menu->findChild<QAction*>(QStringLiteral("mnuWindowsArray%1").arg(n));
    if (a == nullptr) continue;
    a->setCheckable(n == ownScreen);
    a->setChecked(n == ownScreen);
    QObject::connect(a, &QAction::triggered, menu, [&platform, a, n] {
      if (PassInputGate(platform))
        platform.windows().RaiseEntry(n, a->data().toString().toStdString());
    });
  }
  // The QPointer turns null if the owner is destroyed before the menu; ListWindows then can match
  // by screen number only.
  QObject::connect(menu, &QMenu::aboutToShow, menu,
                   [&platform, menu, owner = QPointer<QWidget>(owner), ownScreen] {
                     ListWindows(platform, menu, owner, ownScreen);
                   });
}

void ScreenEntry::Register(QWidget* window) {
  if (registered_) return;
  window_ = window;
  registered_ = true;
  platform_.windows().Register(screen_, window);
}

bool ScreenEntry::Unregister() {
  if (!registered_) return false;
  // Cleared before the call, so a nested or second Unregister returns false and the entry is taken
  // out once.
  registered_ = false;
  platform_.windows().Unregister(screen_, window_);
  return true;
}

}  // namespace orvane::gui
