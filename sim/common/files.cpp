/*
 * Names, clears and opens the outputs of a run, and writes the head of its listing. FILE_OPEN
 * reads the whole control file, derives the stem, removes earlier outputs and only then opens the
 * listing, so a refused input leaves old outputs untouched. Its caller tests status, which must
 * hold a value outside 1 to 4 beforehand because success does not set it. LIST_DATA then echoes
 * cards to the unit it is given, with lineCount as the state shared with its caller.
 */
#include "sim/common/files.h"

#include <ctime>

namespace orvane::simc {

std::optional<std::string> outputStem(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  // A dot before nameStart belongs to a folder: for "runs.v2/deck" the dot is at 4 and the name
  // starts at 8, so there is no stem.
  if (dot == std::string_view::npos || dot < nameStart) return std::nullopt;
  return std::string(path.substr(0, dot + 1));
}

bool writeLinesReplacing(const std::filesystem::path& file, std::span<const std::string> lines) {
  Channel out;
  if (!out.openReplacing(file)) return false;
  for (const std::string& line : lines) out.writeLine(line);
  return out.close();
}

bool removeOutput(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // symlink_status looks at the link itself, so a link to a folder is not taken for a folder and a
  // dangling link still counts as present.
  const fs::file_type type = fs::symlink_status(path, ec).type();
  if (type == fs::file_type::not_found) return true;
  if (type == fs::file_type::directory) return false;
  return fs::remove(path, ec) && !ec;
}

void removeOutputs(std::string_view stem, std::span<const std::string_view> extensions) {
  for (std::string_view ext : extensions) removeOutput(std::string(stem) + std::string(ext));
}

void reportUnwritable(std::string_view path) {
  console().writeLine(" Error--cannot write file " + std::string(path) + ".");
  console().flush();
}

void FILE_OPEN(int& status, std::span<const std::string> args, SimFiles& files) {
  if (args.empty()) {
    status = 1;
    return;
  }
  files.inputFileName = args[0];
  const ReadStatus read = files.unit5.read(files.inputFileName);
  if (read != ReadStatus::Ok) {
    status = read == ReadStatus::TooLarge ? 4 : 2;
    return;
  }
  const auto stem = outputStem(files.inputFileName);
  if (!stem) {
    status = 3;
    return;
  }
  files.stem = *stem;
  static constexpr std::string_view kOutputs[] = {"OUT", "HCT", "BRE"};
  removeOutputs(files.stem, kOutputs);
  // The listing then stays on the console; saying so keeps an old listing from passing as
  // this run's.
  if (!files.unit6.openReplacing(files.stem + "OUT")) reportUnwritable(files.stem + "OUT");
}

void writeBanner(Channel& unit, std::string_view executionDate, std::string_view programDate,
                 std::string_view versionDate, std::string_view time, std::string_view title) {
  unit.write(
      "('Orvane Analysis Program',20X,'Execution Date-',A10,/,' Program Date-',A10,13X,"
      "'Version Date-',A10,12X,'Time-',A8,/,/,' Listing of Input Data-',A60)",
      executionDate, programDate, versionDate, time, title);
}

void LIST_DATA(Channel& unit, int& lineCount, std::string_view programDate,
               std::string_view versionDate, std::string& title, const Card& card) {
  // Kept between calls so that a repeated banner shows the same date and time as the first.
  static std::string executionDate;
  static std::string timeOfDay;
  // Only -100 takes the time and title. Any other count below 1 repeats the banner with the kept
  // values; nothing here counts down, so 55 stands until the caller changes it.
  if (lineCount == -100) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm_mon counts from 0 and tm_year from 1900: month 0, day 5, year 100 gives "01/05/2000".
    executionDate = formatI(tm.tm_mon + 1, 2, 2) + "/" + formatI(tm.tm_mday, 2, 2) + "/" +
                    formatI(tm.tm_year + 1900, 4, 4);
    timeOfDay =
        formatI(tm.tm_hour, 2, 2) + ":" + formatI(tm.tm_min, 2, 2) + ":" + formatI(tm.tm_sec, 2, 2);
    lineCount = 0;
    title = std::string(card.cols(21, 70));
  }
  if (lineCount < 1) {
    writeBanner(unit, executionDate, programDate, versionDate, timeOfDay, title);
    lineCount = 55;
  }
  unit.write("(1X,A80)", card.view());
}

}  // namespace orvane::simc
