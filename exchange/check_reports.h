// The checkers' reports as the graphical program reads them: the control-file checker's report
// (NAME.ERR, kept as NAME.ERR0) and the spillway-deck checker's (NAME.ER1, kept as NAME.ERR1 to
// NAME.ERR3). A heading line with the counts of errors and warnings (2I5), then one line a
// finding. Plain data; the error table turns the numbers into texts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::exchange {

// Kind of a finding line: a control-file report takes it from column 1; a deck report from
// column 1 when that is "F" or "W", otherwise from its first five characters trimmed.
enum class FindingKind { Error, Warning, Other };
FindingKind ReportLineKind(std::string_view line, bool deckReport);

// A trimmed field as a 16-bit integer: blank reads 0; anything else that is not a whole number
// in range is nothing.
std::optional<int16_t> ReportInteger(std::string_view field);

// The columns of a report's fields, by the kind of report.
struct ReportLayout {
  bool deck;
  std::size_t code, field, value1, value2, value3;
};
inline constexpr ReportLayout kControlReport{false, 22, 0, 27, 37, 47};
inline constexpr ReportLayout kDeckReport{true, 27, 22, 32, 42, 52};

// One finding line. Numbers a line does not reach read 0.
struct ReportFinding {
  bool blank = false;  // an empty line (no kind)
  FindingKind kind = FindingKind::Other;
  std::optional<std::string> codeText;  // the message number's field trimmed, when reached
  int16_t code = 0, screen = 0, tab = 0, tableRow = 0, field = 0;
  // A control-file report's field slot (columns 17-21); one that is no whole number reads 0.
  int16_t slot = 0;
  std::string value1, value2, value3;  // trimmed
  bool hasValue2 = false, hasValue3 = false;
};

// The message number of a finding line, when the line reaches it and it is a whole number.
std::optional<int16_t> ReportLineCode(std::string_view line, const ReportLayout& layout);

struct CheckReport {
  int16_t errors = 0, warnings = 0;  // the heading's counts
  std::vector<ReportFinding> findings;
};

// The lines of a report (heading first); nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadCheckReportLines(const std::filesystem::path& path);

// A report's heading and findings. A deck report lists its findings only when its heading
// counts any. Nothing when the report cannot be read or a numeric field is no whole number.
std::optional<CheckReport> ReadCheckReport(const std::filesystem::path& path,
                                           const ReportLayout& layout);

}  // namespace orvane::exchange
