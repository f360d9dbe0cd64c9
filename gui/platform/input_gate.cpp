#include "gui/platform/input_gate.h"

#include <QWidget>

#include "gui/platform/platform.h"

namespace orvane::gui {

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
