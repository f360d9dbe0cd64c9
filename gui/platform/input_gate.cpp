#include "gui/platform/input_gate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include "gui/platform/grid_view.h"
#include "gui/platform/platform.h"

namespace orvane::gui {

namespace {

// The tab control whose page `w` is, when it is one.
QTabWidget* TabsOfPage(const QWidget* w) {
  QWidget* stack = w->parentWidget();
  if (qobject_cast<QStackedWidget*>(stack) == nullptr) return nullptr;
  return qobject_cast<QTabWidget*>(stack->parentWidget());
}

}  // namespace

void PlaceCaret(QWidget* control) {
  if (control == nullptr) return;
  for (QWidget* w = control; w != nullptr && !w->isWindow(); w = w->parentWidget())
    if (QTabWidget* tabs = TabsOfPage(w); tabs != nullptr && tabs->currentWidget() != w)
      tabs->setCurrentWidget(w);
  control->setFocus(Qt::TabFocusReason);
  if (auto* box = qobject_cast<QLineEdit*>(control)) {
    box->selectAll();
  } else if (auto* combo = qobject_cast<QComboBox*>(control);
             combo != nullptr && combo->lineEdit() != nullptr) {
    combo->lineEdit()->selectAll();
  }
}

bool ShownOnPage(const QWidget* control, const QWidget* page) {
  for (const QWidget* w = control; w != nullptr && w != page; w = w->parentWidget()) {
    if (w->isHidden() && TabsOfPage(w) == nullptr) return false;
    if (w->isWindow()) return false;
  }
  return true;
}

bool PlaceCaretAt(QWidget* page, const CaretAim& aim) {
  if (page == nullptr) return false;
  if (aim.grid != nullptr) {
    for (GridView* view : page->findChildren<GridView*>()) {
      if (view->gridModel()->grid() != aim.grid || !ShownOnPage(view, page)) continue;
      if (aim.gridRow > view->gridModel()->LastRow()) return false;
      PlaceCaret(view);
      view->SetCurrent(aim.gridRow, aim.gridCol);
      return true;
    }
    return false;
  }
  if (aim.control.empty()) return false;
  for (QWidget* w : page->findChildren<QWidget*>(QString::fromStdString(aim.control))) {
    if (!ShownOnPage(w, page) || !w->isEnabled()) continue;
    PlaceCaret(w);
    return true;
  }
  return false;
}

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
