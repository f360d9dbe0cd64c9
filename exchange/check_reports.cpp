/*
 * Turns a checker's report into heading counts and findings. ReadCheckReport takes the counts from
 * the first line, then makes one finding of each later line, blank ones included. The layout
 * passed in gives the columns and the deck flag that changes several rules. Numbers go through
 * ReportInteger, and one bad number gives up the whole report, except a control-file report's
 * slot, which falls back to 0.
 */
#include "exchange/check_reports.h"

#include <charconv>

#include "deck/cards.h"
#include "deck/vbconv.h"
#include "exchange/text_input.h"

namespace orvane::exchange {

namespace {

// A whole-number field into `out` when the line reaches it; false when it is no number.
bool IntegerAt(std::string_view line, std::size_t from, std::size_t to, int16_t& out) {
  const auto f = deck::Field(line, from, to);
  // A line too short for the field is no failure: `out` keeps the 0 its finding was created with.
  if (!f) return true;
  const auto v = ReportInteger(*f);
  if (!v) return false;
  out = *v;
  return true;
}

}  // namespace

FindingKind ReportLineKind(std::string_view line, bool deckReport) {
  const auto of = [](std::string_view k) {
    return k == "F" ? FindingKind::Error : k == "W" ? FindingKind::Warning : FindingKind::Other;
  };
  if (line.empty()) return FindingKind::Other;
  const FindingKind first = of(line.substr(0, 1));
  // A line starting "    W" is a Warning in a deck report but Other in a control-file report,
  // which looks at column 1 alone.
  if (!deckReport || first != FindingKind::Other) return first;
  return of(deck::TrimField(line.substr(0, 5)));
}

std::optional<int16_t> ReportInteger(std::string_view field) {
  const std::string_view t = deck::TrimField(field);
  if (t.empty()) return int16_t{0};
  std::string_view digits = t;
  // from_chars takes a minus sign but no plus, so a plus is dropped first; a lone "+" then leaves
  // nothing to parse and fails.
  if (digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end pointer must be checked too: "12a" parses as 12 without an error and stops at the "a".
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
  // 40000 fits an int but would wrap in the cast to 16 bits, so it is refused here.
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<int16_t>(value);
}

std::optional<int16_t> ReportLineCode(std::string_view line, const ReportLayout& layout) {
  const auto code = deck::Field(line, layout.code, layout.code + 4);
  return code ? ReportInteger(*code) : std::nullopt;
}

std::optional<std::vector<std::string>> ReadCheckReportLines(const std::filesystem::path& path) {
  return ReadTextLines(path);
}

std::optional<CheckReport> ReadCheckReport(const std::filesystem::path& path,
                                           const ReportLayout& layout) {
  const auto lines = ReadCheckReportLines(path);
  if (!lines) return std::nullopt;
  CheckReport report;
  std::size_t next = 0;
  if (!lines->empty()) {
    const std::string& head = (*lines)[next++];
    // A deck heading of "    2    1" trims to six characters and is read as 2 and 1; one of five
    // or fewer leaves both counts 0.
    const bool counted = layout.deck ? deck::TrimField(head).size() > 5 : !head.empty();
    if (counted) {
      const auto e = ReportInteger(deck::Columns(head, 1, 5));
      if (!e) return std::nullopt;
      report.errors = *e;
      if (head.size() > 5) {
        const auto w = ReportInteger(deck::Columns(head, 6, 10));
        if (!w) return std::nullopt;
        report.warnings = *w;
      }
    }
    // Moving `next` to the end skips the loop below, so the report comes back without findings. A
    // control-file report lists its lines whatever its counts.
    if (layout.deck && report.errors + report.warnings <= 0) next = lines->size();
  }
  for (; next < lines->size(); ++next) {
    const std::string_view line = (*lines)[next];
    ReportFinding& f = report.findings.emplace_back();
    f.blank = line.empty();
    f.kind = ReportLineKind(line, layout.deck);
    // A blank field gives code 0 with an empty codeText, while a line that ends before the field
    // leaves codeText unset.
    if (const auto code = deck::Field(line, layout.code, layout.code + 4)) {
      const auto v = ReportInteger(*code);
      if (!v) return std::nullopt;
      f.code = *v;
      f.codeText = *code;
    }
    if (!IntegerAt(line, 2, 6, f.screen) || !IntegerAt(line, 7, 11, f.tab) ||
        !IntegerAt(line, 12, 16, f.tableRow))
      return std::nullopt;
    if (layout.deck && !IntegerAt(line, layout.field, layout.field + 4, f.field))
      return std::nullopt;
    if (!layout.deck)
      if (const auto slot = deck::Field(line, 17, 21)) f.slot = ReportInteger(*slot).value_or(0);
    // Value 1 when the line goes past the message number, values 2 and 3 when it reaches them.
    const auto v1 = deck::Field(line, layout.value1, layout.value1 + 9);
    const auto v2 = deck::Field(line, layout.value2, layout.value2 + 9);
    const auto v3 = deck::Field(line, layout.value3, layout.value3 + 9);
    if (v1) f.value1 = *v1;
    f.hasValue2 = v2.has_value();
    f.hasValue3 = v3.has_value();
    if (v2) f.value2 = *v2;
    if (v3) f.value3 = *v3;
  }
  return report;
}

}  // namespace orvane::exchange
