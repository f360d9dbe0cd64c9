// The save that a command asks for before it works on the control file on disk.
#pragma once

#include <optional>
#include <string>

#include "deck/saved_state.h"
#include "deck/ui_port.h"

namespace orvane::core {

// How a save ended. Stopped: the user ended it (a cancelled dialog, a No, a Cancel) and nothing
// was said. Failed: it could not be done, and the one message that says why has been shown.
enum class SaveEnd { Saved, Stopped, Failed };

// The message of a command that did not go on because the save it asked for did not happen.
std::string NotSavedMessage(const std::string& command);

// Whether a command that asked to save first may go on: when the save happened. Otherwise the
// file on disk is the older one, so the command does not go on: after a stop it says so; after
// a failure the failure's own message was the one word, and nothing more is shown.
bool SavedForCommand(SaveEnd save, const std::string& command, deck::UiPort& ui);

// The window that keeps what was last opened or saved (the home screen), so that it asks to
// save only input that changed. Those that open a file for it tell it through this interface.
class SavedInputKeeper {
 public:
  virtual ~SavedInputKeeper() = default;
  virtual void RecordSaved(const std::string& path, std::optional<deck::FileStamp> stamp) = 0;
};

}  // namespace orvane::core
