/*
 * Gates a command on the end of the save it asked for; an end other than Saved or Failed falls
 * through to the warning box.
 */
#include "gui/core/save_rules.h"

namespace orvane::core {

std::string NotSavedMessage(const std::string& command) {
  return "The changes were not saved, so " + command +
         " did not go on: the file on disk does not hold them.";
}

bool SavedForCommand(SaveEnd save, const std::string& command, deck::UiPort& ui) {
  if (save == SaveEnd::Saved) return true;
  if (save == SaveEnd::Failed) return false;
  ui.MessageBox(NotSavedMessage(command), "Warning", deck::MsgIcon::Exclamation);
  return false;
}

}  // namespace orvane::core
