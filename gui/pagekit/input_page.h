// InputPage: what every input page of the wizard does alike. A page is an MDI child of
// 8450 x 6600 twips at the top left of the frame with the button row (Next, Previous, Home,
// Help and, on the pages with an input graph, Plot); Next and Previous go where the wizard
// order says (wizard.h); Home goes to the home screen; Help opens the page's topic. Closing
// the page by hand runs Previous unless the program itself is closing it. The activation hook
// runs once each time the page really becomes the active child. A page's own menus replace
// the frame's while it is active.
//
// The page is the gate of its input (gui/platform/input_gate.h): a box put under the gate
// (GateBox) is checked (CheckBox) when the focus leaves it for another control, and at every
// other way out of the page: Next, Previous, Home (click, Alt key, Enter, Esc), the close box,
// the File menu's Exit and every command of the frame, the home screen, the Windows menu and the
// error table (PassInputGate). A refused value keeps the page where it is. Enter on a button
// of the row presses it. Whichever way the page becomes the active child, the focus is on it.
//
// A page of its own derives from InputPage, adds its controls in tab order and overrides
// Activated() and the button handlers it changes. A page that is not built yet is a bare
// InputPage (gui/input_dam/bare_pages.cpp), registered by form name until its own registration
// replaces it.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <string>
#include <utility>

#include "deck/ui_port.h"
#include "gui/pagekit/grid_menu.h"
#include "gui/pagekit/wizard.h"
#include "gui/platform/forms.h"
#include "gui/platform/input_gate.h"

class QMenu;
class QPushButton;

namespace orvane::gui {
class Platform;
}

namespace orvane::pagekit {

struct PageSpec {
  const char* form;           // form name, e.g. "frmStructureTable"
  const char* caption;        // window caption
  const char* helpTopic;      // e.g. "html\\StructureTable.htm"
  bool plot = false;          // the page has P&lot
  bool prevIsCancel = false;  // Esc presses Previous
  bool homeUnloads = true;    // Home also unloads frmHydroGraph and frmEditor
  const char* nextCaption = "&Next Screen";
  const char* homeCaption = "Ho&me Screen";
  const char* plotCaption = "P&lot";
  const char* prevName = "cmdPrev";  // "cmdPrevious" on some pages
};

// Page geometry and the button row, in twips.
inline constexpr double kPageWidth = 8450, kPageHeight = 6600;
inline constexpr double kButtonTop = 5400, kButtonWidth = 1335, kButtonHeight = 375;

class InputPage : public QWidget, public gui::FormMenus, public gui::InputGate {
 public:
  InputPage(gui::Platform& platform, const PageSpec& spec, QWidget* parent = nullptr);
  ~InputPage() override;

  const PageSpec& spec() const { return spec_; }
  gui::Platform& platform() const { return platform_; }
  QList<QMenu*> Menus() const override;
  QSize sizeHint() const override;
  // The controls stand where the page put them: the least size shows them all (Tile keeps it).
  QSize minimumSizeHint() const override;

  QPushButton* cmdNext = nullptr;
  QPushButton* cmdPrev = nullptr;  // named cmdPrevious where the page calls it so
  QPushButton* cmdHome = nullptr;
  QPushButton* cmdHelp = nullptr;
  QPushButton* cmdPlot = nullptr;  // null on pages without a graph

  // The buttons. Next and Previous go where the wizard order says.
  virtual void cmdNext_Click();
  virtual void cmdPrev_Click();
  virtual void cmdHome_Click();
  virtual void cmdHelp_Click();
  virtual void cmdPlot_Click() {}

  // Shows the target page (normal window state) and hides this one.
  void GoTo(const std::string& form);
  // The wizard facts of the open project.
  WizardFacts Facts() const;

  // Checks the box being left (the gated box that had the focus last and has not passed its
  // check since); true when there is none or its value passed.
  bool PassGate() override;
  // Places the caret where a finding aims (AimAt), now and again once the activation that
  // showing the page queued has run.
  bool AimCaret(const gui::CaretAim& aim) override;

  // How many times the activation hook ran (tests).
  int activations() const { return activations_; }

 protected:
  // Runs once each time the page becomes the active child after another (or none) was.
  virtual void Activated() {}
  // Places the caret where a finding aims: by default its control or grid cell, shown on the
  // page (gui::PlaceCaretAt). A page that shows one item of a list at a time, or hides boxes by
  // its choices, brings the aimed field on show first.
  virtual bool AimAt(const gui::CaretAim& aim) { return gui::PlaceCaretAt(this, aim); }
  // The first control of the tab order that is shown, enabled and takes the focus by Tab.
  QWidget* FirstControl() const;
  // The first such control that takes typing (a box or a grid, gui::TakesTyping); the first
  // control when the page has none.
  QWidget* FirstBox() const;
  // The menus the page puts into the frame's menu bar while it is active.
  QMenu* AddMenu(const QString& title, const char* name);
  // Adds an item to a page menu; its shortcut works while the focus is on the page.
  QAction* AddItem(QMenu* menu, const char* name, const QString& text,
                   const QKeySequence& shortcut = {});
  // The page's "&Edit" menu of a grid (grid_menu.h) into menu (the page itself, which derives
  // from GridEditMenu), its entries connected to the handlers.
  void AddGridEditMenu(GridEditMenu& menu, const GridMenuSpec& spec,
                       const GridMenuHandlers& handlers);
  // The page's tab order, its own controls first and the buttons after them; the first
  // visible and enabled control of it takes the focus when the page is first shown. Until a
  // page sets it, the order is the button row.
  void SetTabOrder(const QList<QWidget*>& order);
  // Gives the focus to a control the page's logic asked for, when the page is on show and the
  // control is shown and enabled on it; a request while the page is hidden (the parser or an
  // import changing the page) is dropped. A null control asks for nothing.
  void FocusIfShown(QWidget* control);
  // The control of a focus request, from the page's table of (request, control); null for a
  // request that names none.
  template <class Request>
  static QWidget* ControlFor(Request request,
                             std::initializer_list<std::pair<Request, QWidget*>> controls) {
    for (const auto& [r, w] : controls)
      if (r == request) return w;
    return nullptr;
  }

  // Every refusal of the page (its Next, Previous, Home or a menu) or of one of its boxes: the
  // message, then the caret in the control the message is about, on its tab, its text selected,
  // or on the grid cell at fault (gui::PlaceCaretAfterRefusal), so that what the user types next
  // corrects it.
  void Refuse(const std::string& text, const std::string& title, deck::MsgIcon icon,
              QWidget* atFault, int gridRow = -1, int gridCol = -1);

  // Puts a box under the gate: its check runs when the focus leaves it for another control of
  // any window, and at every other way out of the page.
  void GateBox(QWidget* box);
  // The check of a gated box as it is left: false when the value was refused (the page has
  // shown the message and put the focus back in the box).
  virtual bool CheckBox(QWidget* /*box*/) { return true; }

  // The page hides itself for a window it opens (its plot): once shown again it is returned to,
  // not reached, and its control that had the keys takes them back.
  void KeepCaretForReturn() { keepForReturn_ = true; }

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 protected:
  // A button of the row pressed (click, Alt key, Enter, Esc, the close box): the gate first.
  void Press(void (InputPage::*handler)());
  // The page's File > Exit: Previous through the gate.
  void ExitPage() { Press(&InputPage::cmdPrev_Click); }

 private:
  bool OnShow() const;
  // After a refused value in box, left for another control: the page keeps the focus and stays
  // the active child, also when the control left for is in another window.
  void KeepFocusAfterRefusal(QWidget* box);
  void TakeFocus();
  // A page reached without a click: the control the page's activation chose, else its first
  // box, takes the focus as Tab gives it (its text selected).
  void PlaceArrivalCaret(QWidget* chosen);
  void SubWindowActivated(QWidget* sub);
  void RunActivation();

  gui::Platform& platform_;
  PageSpec spec_;
  QList<QMenu*> menus_;
  QList<QWidget*> tabOrder_;
  QList<QWidget*> gated_;
  QPointer<QWidget> pending_;  // the gated box being left
  QPointer<QWidget> owed_;     // a gated box left while hidden: its check is still owed
  bool checking_ = false;
  bool shownOnce_ = false;
  bool active_ = false;
  bool hiddenSinceActive_ = true;
  bool keepForReturn_ = false;
  QPointer<QWidget> lastFocus_;  // the page's control that had the keys last
  int activations_ = 0;
};

}  // namespace orvane::pagekit
