/*
 * Puts the keyboard focus on the control or grid cell that needs attention, and asks the visible
 * forms whether their input may pass. The placing functions all end in PlaceCaret, which raises
 * the tabs around the control before it focuses it; a grid cell is chosen only afterwards, because
 * the focus arriving can move the grid's cursor. After a refusal the placing is repeated once from
 * the event loop if the focus was lost or went back. PassInputGate is separate and moves no focus
 * itself.
 */
#include "gui/platform/input_gate.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include "gui/platform/grid_view.h"
#include "gui/platform/platform.h"

namespace orvane::gui {

namespace {

// The tab control whose page `w` is, when it is one.
QTabWidget* TabsOfPage(const QWidget* w) {
  // A QTabWidget keeps its pages in an inner QStackedWidget, so the tab control is the page's
  // grandparent. A stack used without tabs, or a missing parent, gives null.
  QWidget* stack = w->parentWidget();
  if (qobject_cast<QStackedWidget*>(stack) == nullptr) return nullptr;
  return qobject_cast<QTabWidget*>(stack->parentWidget());
}

// An option takes the focus as Tab gives it to its group: the selected option of the group, when
// another one than the option is selected.
QWidget* TabStopOf(QWidget* control) {
  auto* option = qobject_cast<QRadioButton*>(control);
  if (option == nullptr || option->isChecked()) return control;
  // An exclusive button group defines the options that belong together; without one,
  // auto-exclusive options are grouped by their common parent. If neither applies the list stays
  // empty and the control itself is returned.
  QList<QAbstractButton*> group;
  if (option->group() != nullptr && option->group()->exclusive())
    group = option->group()->buttons();
  else if (option->autoExclusive() && option->parentWidget() != nullptr)
    group = option->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
  for (QAbstractButton* b : group)
    if (qobject_cast<QRadioButton*>(b) != nullptr && b->isChecked() && b->isVisible() &&
        b->isEnabled())
      return b;
  return control;
}

}  // namespace

void PlaceCaret(QWidget* control) {
  if (control == nullptr) return;
  control = TabStopOf(control);
  // Climbs to the window so that nested tab controls are each switched to the page holding the
  // control; a page that is not current is hidden and cannot show the focus.
  for (QWidget* w = control; w != nullptr && !w->isWindow(); w = w->parentWidget())
    if (QTabWidget* tabs = TabsOfPage(w); tabs != nullptr && tabs->currentWidget() != w)
      tabs->setCurrentWidget(w);
  control->setFocus(Qt::TabFocusReason);
  if (auto* grid = dynamic_cast<GridView*>(control)) {
    // Called even though a focus change ends the typing too: a grid that already had the focus
    // gets no focus event.
    grid->EndEdit();
  } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
    box->selectAll();
  } else if (auto* combo = qobject_cast<QComboBox*>(control);
             combo != nullptr && combo->lineEdit() != nullptr) {
    combo->lineEdit()->selectAll();
  }
}

namespace {

// A negative row or column means no particular cell. Then, or when the row is past the last one
// shown, the grid keeps the cell it had after PlaceCaret.
void PlaceCaretAtCell(QWidget* control, int gridRow, int gridCol) {
  PlaceCaret(control);
  auto* grid = dynamic_cast<GridView*>(control);
  if (grid != nullptr && gridRow >= 0 && gridCol >= 0 && gridRow <= grid->gridModel()->LastRow())
    grid->SetCurrent(gridRow, gridCol);
}

}  // namespace

void PlaceCaretAfterRefusal(QWidget* control, int gridRow, int gridCol) {
  // A control on a tab not shown is still the one at fault: PlaceCaret makes its tab current.
  if (control == nullptr || !control->isEnabled() || !control->window()->isVisible()) return;
  // The control that had the focus when the command was pressed: the one a reactivation would
  // give it back to. A focus moved anywhere else afterwards is the user's and stays.
  QPointer<QWidget> pressed(QApplication::focusWidget());
  // Must come after pressed is read, since this moves the focus.
  PlaceCaretAtCell(control, gridRow, gridCol);
  QPointer<QWidget> keep(control);
  // Runs once control returns to the event loop, when a closing message box or menu may have
  // handed the focus back. Say OK was pressed and a box refused: if OK has the focus again, the
  // box gets it back; if the user has moved to a third control, nothing happens.
  QTimer::singleShot(0, control, [keep, pressed, gridRow, gridCol] {
    if (!keep || !keep->isVisible() || !keep->isEnabled() || keep->hasFocus()) return;
    QWidget* now = QApplication::focusWidget();
    if (now == nullptr || (now == pressed && pressed != keep))
      PlaceCaretAtCell(keep, gridRow, gridCol);
  });
}

bool TakesTyping(const QWidget* control) {
  if (const auto* box = qobject_cast<const QLineEdit*>(control)) return !box->isReadOnly();
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->isEditable();
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(control)) return !text->isReadOnly();
  if (const auto* text = qobject_cast<const QTextEdit*>(control)) return !text->isReadOnly();
  // GridView declares no Q_OBJECT, so qobject_cast cannot tell it from a plain table; hence the
  // dynamic_cast.
  return dynamic_cast<const GridView*>(control) != nullptr;
}

// Tests explicit hiding rather than isVisible(), which would be false for everything on a page not
// yet shown. A tab page that is merely not current still counts, as PlaceCaret can raise it.
bool ShownOnPage(const QWidget* control, const QWidget* page) {
  for (const QWidget* w = control; w != nullptr && w != page; w = w->parentWidget()) {
    if (w->isHidden() && TabsOfPage(w) == nullptr) return false;
    // A window met before the page means the control sits in a separate window, even if the page
    // owns it.
    if (w->isWindow()) return false;
  }
  return true;
}

bool PlaceCaretAt(QWidget* page, const CaretAim& aim) {
  if (page == nullptr) return false;
  // A grid aim takes precedence: if it cannot be met the result is false and the control name is
  // not tried.
  if (aim.grid != nullptr) {
    for (GridView* view : page->findChildren<GridView*>()) {
      if (view->gridModel()->grid() != aim.grid || !ShownOnPage(view, page)) continue;
      // Checked before PlaceCaret, so a row the view does not show leaves the focus and the tabs
      // untouched.
      if (aim.gridRow > view->gridModel()->LastRow()) return false;
      PlaceCaret(view);
      view->SetCurrent(aim.gridRow, aim.gridCol);
      return true;
    }
    return false;
  }
  if (aim.control.empty()) return false;
  // Several widgets may share the name; the first one that is shown and enabled is taken.
  for (QWidget* w : page->findChildren<QWidget*>(QString::fromStdString(aim.control))) {
    if (!ShownOnPage(w, page) || !w->isEnabled()) continue;
    PlaceCaret(w);
    return true;
  }
  return false;
}

// Stops at the first form that refuses, so later forms are not asked. Forms that are not visible
// or have no InputGate do not hold anything up, and with none to ask the result is true.
bool PassInputGate(Platform& platform) {
  FormRegistry& forms = platform.forms();
  for (const std::string& name : forms.LoadedNames()) {
    if (!forms.IsVisible(name)) continue;
    if (auto* gate = dynamic_cast<InputGate*>(forms.Find(name)); gate && !gate->PassGate())
      return false;
  }
  return true;
}

}  // namespace orvane::gui
