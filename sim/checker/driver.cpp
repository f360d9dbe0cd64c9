// The checker's driver: opens the control file, checks its main deck and writes the report
// beside it.
#include <filesystem>
#include <string>
#include <system_error>

#include "sim/checker/checker.h"
#include "sim/common/card_deck.h"
#include "sim/common/files.h"
#include "sim/common/format.h"

namespace orvane::checker {

namespace fs = std::filesystem;

int OVINTEGCHECK(std::span<const std::string> args) {
  simc::Channel& console = simc::console();
  const auto refuse = [&console] {
    console.writeLine(" Error opening file.  Check spelling.");
    return simc::kExitRunFailed;
  };
  if (args.empty()) return refuse();
  const std::string& path = args[0];
  // The whole control file is read before the report is opened, so even a report that names
  // the control file itself could not truncate it.
  simc::CardDeck deck;
  const simc::ReadStatus read = deck.read(path);
  if (read == simc::ReadStatus::TooLarge) {
    console.writeLine(" " + simc::tooLargeMessage(path));
    return simc::kExitRunFailed;
  }
  if (read != simc::ReadStatus::Ok) return refuse();
  // The report is the path up to and including the last "." of its file name, then "ERR":
  // always in the control file's folder.
  const auto stem = simc::outputStem(path);
  if (!stem) return refuse();
  const fs::path report = *stem + "ERR";
  std::error_code ec;
  if (fs::equivalent(fs::path(path), report, ec)) {
    console.writeLine(" Error opening report file: it is the control file itself.");
    return simc::kExitRunFailed;
  }

  const std::vector<std::string> lines = checkDeck(deck.cards());

  // Written under a temporary name and renamed over the old report only when whole.
  if (!simc::writeLinesReplacing(report, lines)) {
    simc::reportUnwritable(report.string());
    return simc::kExitCannotWrite;
  }
  return simc::kExitDone;
}

}  // namespace orvane::checker
