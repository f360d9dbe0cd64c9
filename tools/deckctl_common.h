// What the deckctl subcommands share: message boxes on the standard error,
// opening a project as the Open command does, saving it, and the table of
// subcommands that live in files of their own.
#pragma once

#include <iostream>
#include <string>
#include <vector>

#include "deck/project.h"
#include "deck/ui_port.h"

namespace orvane::deckctl {

// Shows every message box on the standard error as "deckctl: [title] text".
class ConsoleUi : public deck::RecordingUi {
 public:
  deck::MsgResult MessageBox(const std::string& text, const std::string& title, deck::MsgIcon icon,
                             deck::MsgButtons buttons) override {
    std::cerr << "deckctl: [" << title << "] " << text << "\n";
    return RecordingUi::MessageBox(text, title, icon, buttons);
  }
};

// Marks the command as failed: deckctl then exits with status 1. Returns true, so
// that a subcommand that fits its usage but could not do its work ends with
// `return deckctl::Failed();`.
bool Failed();
bool HasFailed();

// Opens a control file as the Open command does; the parser's diagnostics go
// to the standard error. False (and the command failed) when the file cannot be
// read.
bool OpenProject(deck::Project& p, const std::string& path, deck::UiPort& ui);

// Builds the deck and writes the control file (and spillway decks) to path;
// false (and the command failed) when they are not written.
bool SaveProject(deck::Project& p, const std::string& path, deck::UiPort& ui);

// A subcommand in a file of its own: it gets the arguments after its name and
// returns false when they do not fit its usage.
using Handler = bool (*)(const std::vector<std::string>& args);
struct Command {
  const char* name;
  const char* usage;  // usage lines, each starting with "deckctl "
  Handler run;
};
// Registers a subcommand (from a static initializer of its file).
bool Register(const Command& command);
const std::vector<Command>& Commands();

}  // namespace orvane::deckctl
