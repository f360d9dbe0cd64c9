// The window list: the register of open screens (1 home and input screens, 2 summary table,
// 3 result graphs, 4 text viewer, 5 summary graphics, 6 error table) and the Windows menu
// that each screen window carries.
//
// The platform owns the list (Platform::windows()). A screen window makes its menu with
// `new WindowsMenu(platform, n, this)`, adds it to its menus, and calls
// platform.windows().Register(n, this) when it loads, Unregister(n, this) when it closes.
// Element i of the menu raises screen i; the Windows menus' Cascade and Tile call Arrange.
#pragma once

#include <QMenu>
#include <QPointer>
#include <array>
#include <string>
#include <vector>

#include "gui/core/window_menu.h"

namespace orvane::gui {

class Platform;

// The form name of screen n (1 to 6); empty for any other number.
std::string ScreenFormName(int n);

// Gives the keys to the shown window of `form`: the control in it that had them last, else its
// first control that takes them (a grid, a text), so that a typed character goes to the window
// the user now sees. Nothing when the keys are in it already.
void GiveKeys(Platform& platform, const std::string& form);
// Shows the window of `form` in front with the keys (GiveKeys). Every command that brings a
// window to the front (the View and Windows menus, the summary windows' and input pages'
// buttons, the end of a run or check, a project or file opened) goes through it, or shows the
// window, fills or hides others and then gives it the keys.
void ShowWithKeys(Platform& platform, const std::string& form);

class WindowsMenu : public QMenu {
 public:
  // A "&Windows" menu whose elements 0 (separator) to 5 start hidden.
  WindowsMenu(Platform& platform, int ownScreen, QWidget* parent);
  // Element i (0 to 5) of mnuWindowsArray.
  QAction* element(int i) const { return elements_[static_cast<size_t>(i)]; }
  int ownScreen() const { return own_; }
  // Whether the list marks the window's own entry (the spillway summary, standing in for the
  // run table that "Summary Table" names, marks none).
  bool marksOwn() const { return marksOwn_; }
  void SetMarksOwn(bool marks) { marksOwn_ = marks; }

 private:
  int own_;
  bool marksOwn_ = true;
  std::array<QAction*, 6> elements_{};
};

class WindowList {
 public:
  explicit WindowList(Platform& platform);

  void AddData(int n);
  void RemoveData(int n);
  // A screen window's load, once its Windows menu exists: the window stored as screen n,
  // AddData(n), FindFormToBuildItems().
  void Register(int n, QWidget* window);
  // A screen window's close: RemoveData(n), the window's entry cleared when it still refers to
  // window, FindFormToBuildItems(). Screen n stays open while another window registered under
  // the same number is still open (the run table beside the spillway summary table): its entry
  // stays in the menus and it holds the element.
  void Unregister(int n, QWidget* window);
  bool IsAvailable(int n) const;
  // The number of open screens (AddData calls less RemoveData calls).
  int openCount() const { return count_; }
  // Rebuilds the Windows menus of the open screens 1 to 5, of every window registered under
  // their numbers.
  void FindFormToBuildItems();
  // The entries of the Windows menus' list of the open screens (core::WindowMenuEntries over
  // the windows registered under each number).
  std::vector<core::WindowMenuEntry> MenuEntries() const;
  // A pick of an entry of that list: the entry's own window when it names one (loaded when it
  // is not), else RaiseScreen(n).
  void RaiseEntry(int n, const std::string& form);
  // Brings screen n to the front (1: the current input screen, the conduit page, or the home
  // screen when the project has no conduit; 2 to 5: ScreenHolder(n), else the screen's own
  // window, loaded when it is not); other numbers do nothing.
  void RaiseScreen(int n);
  // The window that stands as screen n where several registered under it: of those in sight,
  // the one active last (the spillway summary, not the run table hidden behind it); else the
  // last registered. Null when none is registered.
  QWidget* ScreenHolder(int n) const;
  // After a project opened: shows the home screen unless registered (in front with the keys,
  // once the others closed), closes screens 2 to 6.
  void LoadOrUnload();
  // Arranges the children of the frame's MDI area by an ArrangeCode (ArrangeChildren); nothing
  // while there is no area.
  void Arrange(int code);

  // ScreenForms(n): the window registered as screen n (n 1 to 6); null when none. The summary
  // table and the spillway summary table both register as screen 2: the last one holds it.
  std::array<QPointer<QWidget>, 7> ScreenForms;

 private:
  void BuildWindowMenu(QWidget* window, int k);
  QWidget* ScreenWindow(int n) const;

  Platform& platform_;
  int count_ = 0;
  // The windows registered under each screen number and not yet unregistered.
  std::array<std::vector<QPointer<QWidget>>, 7> holders_;
};

}  // namespace orvane::gui
