#include "sim/common/checker_program.h"

#include <filesystem>
#include <system_error>

#include "sim/common/files.h"
#include "sim/common/format.h"

namespace orvane::simc {

namespace fs = std::filesystem;

int runCheckerProgram(std::span<const std::string> args, const CheckerProgram& program,
                      const std::function<std::vector<std::string>(const CardDeck&)>& check) {
  Channel& out = console();
  const auto refuse = [&out](std::string_view line) {
    out.writeLine(line);
    return kExitRunFailed;
  };
  constexpr std::string_view kCannotOpen = " Error opening file.  Check spelling.";
  if (args.empty()) return refuse(kCannotOpen);
  const std::string& path = args[0];
  // The whole input is read before the report is opened, so even a report that names the input
  // itself could not truncate it.
  CardDeck deck;
  const ReadStatus read = deck.read(path);
  if (read == ReadStatus::TooLarge) return refuse(" " + tooLargeMessage(path));
  if (read != ReadStatus::Ok) return refuse(kCannotOpen);
  const auto stem = outputStem(path);
  if (!stem) return refuse(program.noExtension);
  const fs::path report = *stem + std::string(program.reportExtension);
  std::error_code ec;
  if (fs::equivalent(fs::path(path), report, ec))
    return refuse(" Error opening report file: it is the " + std::string(program.inputName) +
                  " itself.");

  const std::vector<std::string> lines = check(deck);

  // Written under a temporary name and renamed over the old report only when whole.
  if (!writeLinesReplacing(report, lines)) {
    reportUnwritable(report.string());
    return kExitCannotWrite;
  }
  return kExitDone;
}

}  // namespace orvane::simc
