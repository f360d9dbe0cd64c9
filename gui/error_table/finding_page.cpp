#include "gui/error_table/finding_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include "gui/platform/forms.h"
#include "gui/platform/grid_view.h"
#include "gui/platform/input_gate.h"
#include "gui/platform/platform.h"

namespace orvane::gui {

namespace {

// Puts the caret in the finding's box or grid cell on the screen, through the screen's gate;
// false when the finding names none or the screen does not show it. The finding's material is
// shown on its page even when no box of it is named.
bool AimAtField(QWidget* screen, const run::FindingTarget& target) {
  auto* gate = dynamic_cast<InputGate*>(screen);
  if (gate == nullptr) return false;
  CaretAim aim;
  aim.item = target.material;
  aim.grid = target.grid;
  aim.gridRow = target.gridRow;
  aim.gridCol = target.gridCol;
  if (aim.grid != nullptr) return gate->AimCaret(aim);
  for (const std::string& control : target.controls) {
    aim.control = control;
    if (gate->AimCaret(aim)) return true;
  }
  if (target.controls.empty() && aim.item != 0) gate->AimCaret(aim);
  return false;
}

// Whether what the user types into the control would replace text it holds: a box with text, a
// grid with a filled cell.
bool HoldsText(const QWidget* control) {
  if (const auto* box = qobject_cast<const QLineEdit*>(control)) return !box->text().isEmpty();
  if (const auto* combo = qobject_cast<const QComboBox*>(control))
    return combo->isEditable() && !combo->currentText().isEmpty();
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(control))
    return !text->toPlainText().isEmpty();
  if (const auto* text = qobject_cast<const QTextEdit*>(control))
    return !text->toPlainText().isEmpty();
  if (const auto* view = dynamic_cast<const GridView*>(control)) {
    const deck::TextGrid* grid = view->gridModel()->grid();
    for (int r = 1; r < grid->Rows(); ++r)
      for (int c = 1; c < grid->Cols(); ++c)
        if (!grid->Get(r, c).empty()) return true;
  }
  return false;
}

// The control that takes the keys for a finding without a box of its own: the first control of
// the tab on show (of the screen when it has no tabs), in the tab order, that holds no other
// value's text, so that nothing typed replaces a value; else the tab row.
QWidget* NeutralControl(QWidget* screen, QTabWidget* tabs) {
  QWidget* area = tabs != nullptr ? tabs->currentWidget() : screen;
  if (area == nullptr) return nullptr;
  for (QWidget* w = screen->nextInFocusChain(); w != nullptr && w != screen;
       w = w->nextInFocusChain()) {
    if (!area->isAncestorOf(w) || !w->isVisibleTo(screen) || !w->isEnabled() ||
        (w->focusPolicy() & Qt::TabFocus) == 0 || HoldsText(w))
      continue;
    // A part of a control that takes the focus itself (a grid's scroll bar) is not one of the
    // page's own.
    bool part = w->focusProxy() != nullptr;
    for (QWidget* a = w->parentWidget(); a != nullptr && a != area && !part; a = a->parentWidget())
      part = (a->focusPolicy() & Qt::TabFocus) != 0;
    if (!part) return w;
  }
  if (tabs != nullptr) return tabs->tabBar();
  return screen;
}

// Gives the keys to that control, now and once the page's activation (queued when it was
// shown) has placed its own caret.
void PlaceNeutralCaret(QWidget* screen, QTabWidget* tabs) {
  QWidget* control = NeutralControl(screen, tabs);
  if (control == nullptr) return;
  const auto place = [](QWidget* w) {
    if (TakesTyping(w))
      PlaceCaret(w);
    else
      w->setFocus(Qt::TabFocusReason);
  };
  place(control);
  QPointer<QWidget> keep(control);
  QTimer::singleShot(0, control, [keep, place] {
    if (keep && keep->isVisible() && keep->isEnabled()) place(keep);
  });
}

}  // namespace

run::FindingTarget FindingTargetOf(Platform& platform, const run::CheckerList& list, int row) {
  const core::AppState& s = platform.state();
  // Every screen of this program can be shown: its input lives in the project's models from
  // the moment the project is opened, whether or not its window was built yet.
  const auto hasWindow = [&](int screen) {
    const std::string& name = s.InputScreenForms[static_cast<std::size_t>(screen)];
    return !name.empty() && FormRegistry::IsRegistered(name);
  };
  return run::TargetOfFinding(list, row, s.project, hasWindow);
}

bool ShowFindingPage(Platform& platform, const run::FindingTarget& target) {
  core::AppState& s = platform.state();
  FormRegistry& forms = platform.forms();
  s.project.CurrentSpillway = target.currentSpillway;
  // A box of a page that has no screen number names its window itself.
  const std::string name = target.form.empty()
                               ? s.InputScreenForms[static_cast<std::size_t>(target.screen)]
                               : target.form;
  if (!FormRegistry::IsRegistered(name)) return false;
  forms.Show(name);
  QWidget* screen = forms.Find(name);
  QTabWidget* tabs = screen ? screen->findChild<QTabWidget*>("SSTab1") : nullptr;
  if (tabs == nullptr && screen != nullptr) tabs = screen->findChild<QTabWidget*>();
  // The finding's tab first, then its own box or cell (the gate's rule), which may stand on it
  // only while it is current (the fill properties).
  const bool tabShown = !target.tabFails && target.tabIndex >= 0 && tabs != nullptr &&
                        target.tabIndex < tabs->count();
  if (tabShown) tabs->setCurrentIndex(target.tabIndex);
  if (AimAtField(screen, target)) return true;
  if (target.tabFails) return false;
  if (target.tabIndex >= 0 && !tabShown) return false;
  // No box of its own: the keys go where typing replaces no other value.
  if (screen != nullptr) PlaceNeutralCaret(screen, tabs);
  return true;
}

bool ShowTableGap(Platform& platform, const deck::TableGap& gap) {
  if (gap.spillway < 0 || gap.spillway >= deck::kSpillways) return false;
  constexpr int kProfileScreen = 10;
  run::FindingTarget target;
  target.outcome = run::FindingTarget::Outcome::Show;
  target.screen = kProfileScreen;
  target.currentSpillway = static_cast<int16_t>(gap.spillway);
  target.tabIndex = gap.tab;
  if (gap.gridRow >= 1) {
    target.grid = &platform.state().project.frmAuxSpillwayProfile.grdProfile;
    target.gridRow = gap.gridRow;
    target.gridCol = gap.gridCol;
  }
  if (!gap.control.empty()) target.controls = {gap.control};
  return ShowFindingPage(platform, target);
}

}  // namespace orvane::gui
