/*
 * Keeps the state the subcommands share, a failure flag that main turns into the exit status and
 * the subcommand table, and wraps opening and saving so that failures set the flag.
 */
#include "tools/deckctl_common.h"

#include "deck/control_deck.h"
#include "deck/control_file.h"
#include "deck/control_parser.h"

namespace orvane::deckctl {

namespace {
// Nothing clears it, so one failure decides the exit status.
bool failed = false;
}  // namespace

bool Failed() {
  failed = true;
  return true;
}

bool HasFailed() {
  return failed;
}

bool OpenProject(deck::Project& p, const std::string& path, deck::UiPort& ui) {
  std::vector<std::string> diagnostics;
  std::string error;
  if (!deck::OpenControlFile(p, path, ui, &diagnostics, &error)) {
    std::cerr << "deckctl: " << error << "\n";
    Failed();
    return false;
  }
  // The file did open, so these do not fail the command.
  for (const std::string& d : diagnostics) std::cerr << "deckctl: " << path << ": " << d << "\n";
  return true;
}

bool SaveProject(deck::Project& p, const std::string& path, deck::UiPort& ui) {
  p.CurrentControlFile = path;
  if (!deck::BuildControlDeck(p, path, ui)) {
    std::cerr << "deckctl: the deck could not be built\n";
    Failed();
    return false;
  }
  if (!deck::WriteControlFile(p, path, ui)) {
    Failed();
    return false;
  }
  return true;
}

namespace {
// Built on first use, because other files' static initializers call Register in no fixed order
// relative to this file's.
std::vector<Command>& Table() {
  static std::vector<Command> table;
  return table;
}
}  // namespace

bool Register(const Command& command) {
  Table().push_back(command);
  return true;
}

const std::vector<Command>& Commands() {
  return Table();
}

}  // namespace orvane::deckctl
