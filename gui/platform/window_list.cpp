#include "gui/platform/window_list.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "deck/helpers.h"
#include "gui/platform/input_gate.h"

#include "gui/platform/platform.h"
#include "gui/platform/project_forms.h"
#include "gui/platform/screen_window.h"

namespace orvane::gui {

std::string ScreenFormName(int n) {
  switch (n) {
    case 1:
      return "frmOrvane";
    case 2:
      return "frmSummaryTable";
    case 3:
      return "frmOutputGraph";
    case 4:
      return "frmEditor";
    case 5:
      return "frmSummaryGraphics";
    case 6:
      return "frmErrorTable";
    default:
      return {};
  }
}

void ShowWithKeys(Platform& platform, const std::string& form) {
  platform.forms().Show(form);
  GiveKeys(platform, form);
}

void GiveKeys(Platform& platform, const std::string& form) {
  QWidget* w = platform.forms().Find(form);
  if (w == nullptr || !w->isVisible()) return;
  // A control the user could click into: shown, enabled, taking the focus by a click (not a
  // tab bar, which the window's activation may have given the focus, and which takes no text).
  auto takes = [w](QWidget* c) {
    return c != nullptr && w->isAncestorOf(c) && c->isVisible() && c->isEnabled() &&
           (c->focusPolicy() & Qt::ClickFocus) != 0;
  };
  if (takes(QApplication::focusWidget())) return;
  QWidget* target = w->focusWidget();
  if (!takes(target)) {
    target = nullptr;
    for (QWidget* c = w->nextInFocusChain(); c != nullptr && c != w; c = c->nextInFocusChain())
      if (takes(c)) {
        target = c;
        break;
      }
  }
  // The window holding it active too: a modal window that just closed may have left none.
  if (QApplication::activeWindow() != w->window()) w->window()->activateWindow();
  (target != nullptr ? target : w)->setFocus(Qt::OtherFocusReason);
}

WindowsMenu::WindowsMenu(Platform& platform, int ownScreen, QWidget* parent)
    : QMenu("&Windows", parent), own_(ownScreen) {
  setObjectName("mnuWindows");
  for (int i = 0; i < 6; ++i) {
    QAction* a = i == 0 ? addSeparator() : addAction(core::kScreenCaptions[static_cast<size_t>(i)]);
    a->setObjectName(QString("mnuWindowsArray%1").arg(i));
    a->setVisible(false);
    if (i > 0) {
      // Only the window's own entry carries a mark; the others show none, not an empty box.
      a->setCheckable(i == own_);
      a->setChecked(false);
      connect(a, &QAction::triggered, this, [&platform, i, a] {
        // A click does not change the check marks: only the own entry carries one.
        a->setChecked(!a->isChecked());
        // Another window is left for: the box being edited passes the gate first.
        if (PassInputGate(platform))
          platform.windows().RaiseEntry(i, a->data().toString().toStdString());
      });
    }
    elements_[static_cast<size_t>(i)] = a;
  }
  // The list is read again as the menu opens: titles change, windows come and go from sight.
  if (own_ >= 1 && own_ <= 5)
    connect(this, &QMenu::aboutToShow, this,
            [this, &platform] { ListWindows(platform, this, parentWidget(), own_); });
}

WindowList::WindowList(Platform& platform) : platform_(platform) {}

void WindowList::AddData(int n) {
  if (n < 1 || n > 6) return;
  platform_.state().ScreenOpen[static_cast<size_t>(n)] = true;
  ++count_;
}

void WindowList::RemoveData(int n) {
  if (n < 1 || n > 6) return;
  platform_.state().ScreenOpen[static_cast<size_t>(n)] = false;
  --count_;
}

void WindowList::Register(int n, QWidget* window) {
  if (n < 1 || n > 6) return;
  // Stored first, so that the rebuild reaches the new window's own menu.
  ScreenForms[static_cast<size_t>(n)] = window;
  holders_[static_cast<size_t>(n)].emplace_back(window);
  AddData(n);
  FindFormToBuildItems();
}

void WindowList::Unregister(int n, QWidget* window) {
  if (n < 1 || n > 6) return;
  RemoveData(n);
  auto& held = holders_[static_cast<size_t>(n)];
  std::erase_if(held, [window](const QPointer<QWidget>& w) { return !w || w == window; });
  auto& form = ScreenForms[static_cast<size_t>(n)];
  if (form == window) form = held.empty() ? nullptr : held.back().data();
  // Another window of the same number still open keeps the screen in the menus.
  if (!held.empty()) platform_.state().ScreenOpen[static_cast<size_t>(n)] = true;
  FindFormToBuildItems();
}

bool WindowList::IsAvailable(int n) const {
  return n >= 1 && n <= 6 && platform_.state().ScreenOpen[static_cast<size_t>(n)];
}

QWidget* WindowList::ScreenWindow(int n) const {
  if (n >= 1 && n <= 6 && ScreenForms[static_cast<size_t>(n)])
    return ScreenForms[static_cast<size_t>(n)];
  return platform_.forms().Find(ScreenFormName(n));
}

void WindowList::BuildWindowMenu(QWidget* window, int k) {
  if (window == nullptr) return;
  if (auto* menu = window->findChild<WindowsMenu*>("mnuWindows"))
    ListWindows(platform_, menu, window, k);
}

std::vector<core::WindowMenuEntry> WindowList::MenuEntries() const {
  std::array<core::ScreenListing, 6> screens{};
  for (int n = 1; n <= 5; ++n) {
    core::ScreenListing& s = screens[static_cast<size_t>(n)];
    s.open = IsAvailable(n);
    for (const QPointer<QWidget>& w : holders_[static_cast<size_t>(n)]) {
      if (!w) continue;
      const std::string form = platform_.forms().NameOf(w);
      const QMdiSubWindow* sub = platform_.forms().SubWindow(form);
      const bool inSight =
          sub != nullptr && sub->widget() == w ? !sub->isHidden() : w->isVisibleTo(w->window());
      s.windows.push_back({form, w->windowTitle().toStdString(), inSight && !form.empty()});
    }
  }
  return core::WindowMenuEntries(screens);
}

void WindowList::RaiseEntry(int n, const std::string& form) {
  if (form.empty()) {
    RaiseScreen(n);
  } else {
    ShowWithKeys(platform_, form);
  }
}

void WindowList::FindFormToBuildItems() {
  for (int n = 1; n <= 5; ++n) {
    if (!IsAvailable(n)) continue;
    QWidget* window = ScreenWindow(n);
    BuildWindowMenu(window, n);
    // Every other window registered under the number keeps its menu up to date too (the run
    // table behind the spillway summary that holds screen 2).
    for (const QPointer<QWidget>& held : holders_[static_cast<size_t>(n)])
      if (held && held != window) BuildWindowMenu(held, n);
  }
}

void WindowList::RaiseScreen(int n) {
  core::AppState& s = platform_.state();
  if (n == 1) {
    const int k = s.CurrentInputScreen;
    std::string form = k >= 1 && k <= 12 ? s.InputScreenForms[static_cast<size_t>(k)] : "";
    if (form.empty()) form = "frmPSConduit";
    // The conduit page stands for the input only where the project's pages lead to it: without
    // a conduit (no principal spillway, or its discharges in the storage table) the input is
    // reached from the home screen.
    const deck::Project& p = platform_.project();
    if (form == "frmPSConduit" &&
        (p.frmPSType.optNone() || deck::HasStructureRows(p.frmStructureTable)))
      form = ScreenFormName(1);
    ShowWithKeys(platform_, form);
  } else if (n >= 2 && n <= 5) {
    const QWidget* holder = ScreenHolder(n);
    const std::string form = holder ? platform_.forms().NameOf(holder) : std::string();
    ShowWithKeys(platform_, form.empty() ? ScreenFormName(n) : form);
  }
}

QWidget* WindowList::ScreenHolder(int n) const {
  if (n < 1 || n > 6) return nullptr;
  const auto& held = holders_[static_cast<size_t>(n)];
  auto holds = [&held](const QWidget* w) {
    return w != nullptr && std::any_of(held.begin(), held.end(),
                                       [w](const QPointer<QWidget>& h) { return h.data() == w; });
  };
  // The one in sight that was active last: the spillway summary rather than the run table it
  // hid, the erosion results or the result graphs, whichever the user had in front last.
  if (QMdiArea* area = platform_.forms().area()) {
    const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      if (!(*it)->isHidden() && holds((*it)->widget())) return (*it)->widget();
  }
  for (auto it = held.rbegin(); it != held.rend(); ++it)
    if (*it && (*it)->isVisibleTo((*it)->window())) return *it;
  return ScreenForms[static_cast<size_t>(n)];
}

void WindowList::LoadOrUnload() {
  const bool showHome = !IsAvailable(1);
  if (showHome) platform_.forms().Show("frmOrvane");
  // Every window that shows the old project's data, whichever screen it holds (the spillway
  // summary stands as screen 2 beside the run table) or none (the erosion results).
  UnloadProjectForms(platform_.forms());
  for (int n = 2; n <= 6; ++n) {
    if (!IsAvailable(n)) continue;
    platform_.forms().Unload(ScreenFormName(n));
    // A window that does not unregister itself (a placeholder) is unregistered here.
    if (IsAvailable(n)) RemoveData(n);
  }
  // After the closings, which may have left the keys nowhere.
  if (showHome) ShowWithKeys(platform_, "frmOrvane");
}

void WindowList::Arrange(int code) {
  if (QMdiArea* area = platform_.forms().area()) ArrangeChildren(area, code);
}

}  // namespace orvane::gui
