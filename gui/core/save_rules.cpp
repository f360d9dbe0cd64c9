#include "gui/core/save_rules.h"

namespace orvane::core {

std::string NotSavedMessage(const std::string& command) {
  return "The changes were not saved, so " + command +
         " did not go on: the file on disk does not hold them.";
}

bool SavedForCommand(bool saved, const std::string& command, deck::UiPort& ui) {
  if (saved) return true;
  ui.MessageBox(NotSavedMessage(command), "Warning", deck::MsgIcon::Exclamation);
  return false;
}

}  // namespace orvane::core
