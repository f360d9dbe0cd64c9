// What the screen windows of the window list do alike: their Windows menu (the arrangements,
// then the list of the open screens) and their entry in the list, held from the end of their
// load until they close or unload, whichever comes first.
#pragma once

#include <QPointer>
#include <initializer_list>

class QMenu;
class QWidget;

namespace orvane::gui {

class Platform;
class WindowsMenu;

// One arrangement entry of a Windows menu.
struct Arrangement {
  const char* caption;
  const char* name;  // the entry's object name
  int code;          // ArrangeCode
};

// The "&Windows" menu of screen `screen` (1 to 6) of `owner`: the arrangements in order, then,
// for screens 1 to 5, the list of the open screens (the error table, screen 6, lists none).
WindowsMenu* MakeWindowsMenu(Platform& platform, int screen, QWidget* owner,
                             std::initializer_list<Arrangement> arrangements);

// The Windows menu of a window that builds its own menus (the graph windows, which open without
// the program too): its entries "mnuWindowsArray1" to 5 list the open screens each time the menu
// opens (ListWindows, `owner`'s entry marked), and a pick raises its window or screen once the
// box being edited passed the gate. Nothing when `menu` is null.
void ListOpenScreens(Platform& platform, QMenu* menu, QWidget* owner, int ownScreen);

// Fills the list of the open screens in a Windows menu (its entries "mnuWindowsArray1" to 5)
// from WindowList::MenuEntries: the entries of the open screens shown, the others hidden; a
// screen that lists several windows gets one entry more for each after the first, each bringing
// its own window to the front. The entry of `owner` (its window, else its screen `ownScreen`)
// carries the mark.
void ListWindows(Platform& platform, QMenu* menu, QWidget* owner, int ownScreen);

// Adds a graph window's entries of screens 1 to 5 ("mnuWindowsArray1" to 5, Input Interface to
// Summary Graphics) to its Windows menu, shown or hidden until ListOpenScreens shows the open
// ones.
void AddScreenEntries(QMenu* menu, bool visible);

// A window's entry as one screen of the window list.
class ScreenEntry {
 public:
  ScreenEntry(Platform& platform, int screen) : platform_(platform), screen_(screen) {}
  // The end of the load, once the window's Windows menu exists.
  void Register(QWidget* window);
  // The close or the unload: true the first time, when the entry went.
  bool Unregister();
  bool registered() const { return registered_; }

 private:
  Platform& platform_;
  int screen_;
  QPointer<QWidget> window_;
  bool registered_ = false;
};

}  // namespace orvane::gui
