// The grids of the auxiliary-spillway screens: a shared grid view (gui/platform/grid_view.h)
// bound to a screen's logic. Keys typed go through the grid keystroke rules, the current cell
// is kept in the logic, and the Edit menu's clipboard entries run the shared grid operations.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "gui/input_spillway/grid_keys.h"
#include "gui/input_spillway/hydrograph_screen.h"
#include "gui/platform/grid_view.h"

class QWidget;

namespace orvane::gui {
class Platform;
}

namespace orvane::inputspillway {

class GridBinding : public QObject {
  Q_OBJECT
 public:
  struct Spec {
    GridKind kind;
    CellPos* cell;
    std::string* cellEntryText;
    bool* enterPressed = nullptr;
    QWidget* nextButton = nullptr;  // takes the focus from the last cell
  };
  GridBinding(gui::Platform& platform, gui::GridView* view, Spec spec, QObject* parent);

  // A cell changed by typing or by the clipboard entries.
  std::function<void()> edited;
  // Mouse press on the grid, the focus arriving and leaving.
  std::function<void()> clicked, focusIn, focusOut;

  // Stops listening to the view (its window is being destroyed).
  void Detach();

  gui::GridView* view() const { return view_; }
  // Shows the grid's contents again and puts the view's current cell where the logic has it.
  void Sync();
  void SetCurrent(int row, int col);

  // The Edit menu's clipboard entries on the selection / from the current cell.
  void Copy();
  void Cut();
  void Delete();
  void Paste();
  void SelectAll();

 private:
  gui::GridView::KeyUse Key(int code);
  void CurrentChanged();
  bool Selectable(int row, int col) const;
  // After a change of the cells: shown again, reported to the window.
  void Edited();

  gui::Platform& platform_;
  gui::GridView* view_;
  Spec spec_;
  bool moving_ = false;
};

// The character code a key press types: Backspace 8, Enter 13, a printable Latin-1 character
// its code (0 above Latin-1); -1 for a key that types nothing.
int KeyCodeOf(const QKeyEvent* key);

}  // namespace orvane::inputspillway
