#include "gui/error_table/finding_page.h"

#include <QTabWidget>
#include <QWidget>

#include "gui/platform/forms.h"
#include "gui/platform/input_gate.h"
#include "gui/platform/platform.h"

namespace orvane::gui {

namespace {

// Puts the caret in the finding's box or grid cell on the screen, through the screen's gate;
// false when the finding names none or the screen does not show it.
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
  return false;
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
  // The finding's own box or cell takes the caret, on its tab (the gate's rule); a finding
  // without one leads to its tab.
  if (AimAtField(forms.Find(name), target)) return true;
  if (target.tabFails) return false;
  if (target.tabIndex < 0) return true;
  QWidget* screen = forms.Find(name);
  QTabWidget* tabs = screen ? screen->findChild<QTabWidget*>("SSTab1") : nullptr;
  if (tabs == nullptr && screen != nullptr) tabs = screen->findChild<QTabWidget*>();
  if (tabs == nullptr || target.tabIndex >= tabs->count()) return false;
  tabs->setCurrentIndex(target.tabIndex);
  return true;
}

}  // namespace orvane::gui
