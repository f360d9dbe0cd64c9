// The form registry: the program's windows by form name ("frmDamSurface", "frmOrvane", ...).
//
// Each window's library registers a factory for its form name with a static
// FormRegistration. A form is created on first use: an MDI child goes into the frame's
// QMdiArea inside a QMdiSubWindow that is never deleted on close (closing hides it; a window
// that unloads when closed calls Unload from its closeEvent). A name with no factory gets a
// placeholder child captioned with the name (a developer's aid: no menu of the program may
// reach one; PlaceholdersBuilt counts them).
//
// A loaded MDI child opens at its designed size: the size the window gave itself (else its
// size hint), never below its minimum, at most the area's size; a window that placed itself
// keeps its place, any other opens at the area's top left corner. A window with an activation
// rule implements ActivationAware. A child that is minimised stops being the active child: the
// one in front (shown, not minimised) takes its place with the keys, and with it the menu bar.
//
//   static orvane::gui::FormRegistration reg("frmDamSurface", {
//       .create = [](orvane::gui::Platform& p) -> QWidget* { return new DamSurfacePage(p); },
//       .reset = [](orvane::gui::Platform& p) { p.project().frmDamSurface.reset(); }});
#pragma once

#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "gui/platform/tab_keys.h"

namespace orvane::gui {

class Platform;

struct FormSpec {
  // Creates the window (without parent; the registry places it).
  std::function<QWidget*(Platform&)> create;
  // Returns the form's model to its load-time defaults; run by every Unload, loaded or not.
  std::function<void(Platform&)> reset;
  // False for a top-level window (a dialog): it gets the frame as parent and no sub-window.
  bool mdiChild = true;
};

// Optional interface of a window that must act when it is unloaded (unregister itself from
// the window list, store settings). Called before the widget is deleted.
class UnloadAware {
 public:
  virtual ~UnloadAware() = default;
  virtual void FormUnloading() = 0;
};

// Optional interface of an MDI child with an activation rule. FormActivated runs whenever its
// sub-window becomes the active child of the area (shown, clicked, picked from a Windows menu,
// tiled, cascaded), once, after the handler that activated it has returned.
class ActivationAware {
 public:
  virtual ~ActivationAware() = default;
  virtual void FormActivated() = 0;
};

// A window whose own menus replace the frame's while it is the active child.
class FormMenus {
 public:
  virtual ~FormMenus() = default;
  virtual QList<QMenu*> Menus() const = 0;
};

// The entries a child puts in the frame's menu bar while it is the active child: its own
// menus (FormMenus), else the entries of its menu bar (a main window); none when it has neither.
QList<QAction*> ChildMenuEntries(QWidget* child);

// The arrangements of every Windows menu, by the frame's arrange codes.
enum ArrangeCode { kCascade = 0, kTileHorizontal = 1, kTileVertical = 2 };

// A tiling of children in an area, in pixels: each child's place, and whether every child has
// its least size within the area.
struct TileSize {
  int width = 0, height = 0;
};
struct TileCell {
  int x = 0, y = 0, width = 0, height = 0;
};
struct TilePlan {
  std::vector<TileCell> cells;
  bool fits = true;
};
// Tiles children with least sizes `least` (in order) side by side (sideBySide) or one above the
// other, in one line or in lines (rows of children side by side, or columns one above the
// other) in which every child has its least size, the children split into lines in their order
// or grouped by their sizes where that holds them: of those, the split whose smallest
// child comes nearest its `wanted` size (its designed size), the fewest lines where several give
// every child four fifths of it or more. Along a line each child takes its share of the room in
// proportion to its wanted size (equal shares when `wanted` is empty), a child whose least size is
// more taking that and the others sharing the rest; the lines share the room across them alike. No
// child covers another. When no number of lines holds them, they take the number of lines that
// reaches least past the area, at their least sizes where the room is short (fits false).
TilePlan PlanTiles(bool sideBySide, TileSize room, const std::vector<TileSize>& least,
                   const std::vector<TileSize>& wanted = {});

// Where PlanTiles does not fit: the children tiled inside the area all the same, none over
// another, in the number of lines whose smallest child comes nearest its wanted size (`least`
// when `wanted` is empty). A line whose least sizes fit its room keeps them as PlanTiles does;
// in one whose least sizes do not, each child takes a share of the room in proportion to its
// wanted size, so that the shortage falls on every child alike and none is squeezed to a
// sliver for the others. fits: every child has at least its least size or, where that is more,
// three title bars (`step`) of height and five of width.
TilePlan FairTiles(bool sideBySide, TileSize room, const std::vector<TileSize>& least,
                   const std::vector<TileSize>& wanted, int step);

// Where no tiling holds the children (PlanTiles fits false): the children staggered from the
// area's top-left corner, child k `step` pixels (a title bar) lower and to the right of the one
// before, each the area's size less the stagger of all of them, never below its least size.
// Each child lies inside the area as far as its least size allows; where every least size
// fits its place, the title bar of every child stays in sight above the ones after it.
std::vector<TileCell> StaggerTiles(TileSize room, const std::vector<TileSize>& least, int step);

// A cascade of children with designed sizes `designed` and least sizes `least` (in stacking
// order, the top one last): child k `step` pixels (a title bar, as StaggerTiles) lower and to
// the right of the one before, at its designed size as far as the area holds it at its place,
// never below its least size. Where a child's least size no longer fits at its place, the
// cascade starts again at the top, still a step to the right of the child before, so that the
// left end of every title bar stays in sight (as far as the area's width allows).
std::vector<TileCell> CascadeTiles(TileSize room, const std::vector<TileSize>& designed,
                                   const std::vector<TileSize>& least, int step);

// The places of a tiling that does not fit (PlanTiles fits false), children later in `least`
// lying over earlier ones: each cell moved back inside the area as far as it can, as long as
// every child then keeps at least half of its title bar (its top `step` pixels) in sight;
// otherwise StaggerTiles. `staggered` (when given) tells which.
std::vector<TileCell> TilesThatDoNotFit(TileSize room, const TilePlan& plan,
                                        const std::vector<TileSize>& least, int step,
                                        bool* staggered = nullptr);

// Arranges the shown, not minimised children of the area: cascaded, each at its designed size
// as far as the area holds it at its offset (never below its least size), the active child on
// top; tiled one above the other (kTileHorizontal) or side by side (kTileVertical) by
// PlanTiles, each at least the size that shows all its controls (its minimum size and minimum
// size hint), none over another, the tiles in proportion to the children's designed sizes;
// where no tiling holds them so, tiled all the same by FairTiles; only where that would leave a
// child too small to use are they moved back inside the area or staggered (TilesThatDoNotFit)
// in their stacking order, so that no child is hidden behind another. Maximised children are
// restored first.
void ArrangeChildren(QMdiArea* area, int code);

class FormRegistry {
 public:
  explicit FormRegistry(Platform& platform);
  ~FormRegistry();
  FormRegistry(const FormRegistry&) = delete;
  FormRegistry& operator=(const FormRegistry&) = delete;

  // The factories, filled by static registration before main() runs.
  static void Register(const std::string& name, FormSpec spec);
  static bool IsRegistered(const std::string& name);
  // The names that have a factory, in order.
  static std::vector<std::string> RegisteredNames();
  // How many placeholders Load has built in this process.
  static int PlaceholdersBuilt();

  // The MDI area that receives the children (the frame's). The tab keys of tabbed children
  // (tab_keys.h) go to their tabs before the area's window cycling.
  void SetArea(QMdiArea* area);
  QMdiArea* area() const { return area_; }

  // The window of the form, created (hidden) when it is not loaded.
  QWidget* Load(const std::string& name);
  template <class T>
  T* Get(const std::string& name) {
    return dynamic_cast<T*>(Load(name));
  }
  // The window when it is loaded, else null; creates nothing.
  QWidget* Find(const std::string& name) const;
  bool IsLoaded(const std::string& name) const { return Find(name) != nullptr; }
  // Whether the form is loaded and shown (not hidden; the frame itself may be hidden).
  bool IsVisible(const std::string& name) const;
  // The sub-window of a loaded MDI child, else null.
  QMdiSubWindow* SubWindow(const std::string& name) const;
  // The names of the loaded forms.
  std::vector<std::string> LoadedNames() const;

  // Loads when needed, returns to the normal window state, shows and activates.
  void Show(const std::string& name);
  // Hides a loaded form; its window and model stay. A child that was the active one leaves
  // that place, with the keys, to the most recently active child in sight (not minimised),
  // unless the caller shows another window before its handler returns.
  void Hide(const std::string& name);
  // Hides a loaded form and returns it to the normal window state (the active child as Hide).
  void ResetView(const std::string& name);
  // Returns the form's model to its load-time defaults and deletes its window (the deletion
  // is deferred, so a window may unload itself from its own handlers). Nothing else happens
  // when it is not loaded.
  void Unload(const std::string& name);
  // Unloads every loaded form.
  void UnloadAll();

  // The form name of a window created by the registry (empty for any other widget).
  std::string NameOf(const QWidget* widget) const;

 private:
  struct Entry {
    QPointer<QWidget> widget;
    QPointer<QMdiSubWindow> sub;
    bool shown = false;  // shown once already
  };
  Entry* Live(const std::string& name);
  const Entry* Live(const std::string& name) const;

  // Hides a child; see Hide.
  void HideChild(QMdiSubWindow* sub);
  // After `sub` was minimised: the child in front (shown, not minimised) becomes the active one
  // with the keys, else none is active; once the current handler has returned.
  void LeaveMinimised(QMdiSubWindow* sub);
  // Runs the activation rule of the child in `sub`, once the current handler has returned.
  void Activated(QMdiSubWindow* sub);

  Platform& platform_;
  QPointer<QMdiArea> area_;
  // Context of the connections to the area: they end with the registry.
  std::unique_ptr<QObject> context_;
  std::unique_ptr<TabKeyGuard> tabKeys_;
  std::map<std::string, Entry> loaded_;
};

// After a build wrote a run's outputs again: every loaded window showing a run's outputs
// (core::RunOutputsWindow) reads them again in place.
void ReadRunOutputsAgain(const FormRegistry& forms);

// Registers a factory at static-initialisation time.
struct FormRegistration {
  FormRegistration(const std::string& name, FormSpec spec) {
    FormRegistry::Register(name, std::move(spec));
  }
};

}  // namespace orvane::gui
