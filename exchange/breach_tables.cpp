#include "exchange/breach_tables.h"

#include "deck/cards.h"
#include "deck/vbconv.h"
#include "exchange/text_input.h"
#include "sim/common/text_lines.h"

namespace orvane::exchange {

namespace {

constexpr std::size_t kHeadingLines = 4;

double NumberAt(std::string_view row, std::size_t first, std::size_t last) {
  return deck::VbVal(deck::Columns(row, first, last));
}

}  // namespace

std::optional<std::vector<std::string>> ReadBreachTableLines(const std::string& path) {
  const auto text = ReadTextFile(path);
  if (!text) return std::nullopt;
  if (!text->empty() && text->back() != '\n') return std::nullopt;
  auto lines = simc::splitLines(*text);
  // Every row as wide as the first.
  for (std::size_t r = kHeadingLines + 1; r < lines.size() && !deck::VbTrim(lines[r]).empty();
       ++r) {
    if (lines[r].size() < lines[kHeadingLines].size()) return std::nullopt;
  }
  return lines;
}

std::vector<std::string> BreachTableBody(const std::vector<std::string>& lines) {
  if (lines.size() <= kHeadingLines) return {};
  return {lines.begin() + kHeadingLines, lines.end()};
}

namespace {

// The rows of the body up to its first blank line.
std::vector<std::string> RowsToBlank(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  for (std::string& l : BreachTableBody(lines)) {
    if (deck::VbTrim(l).empty()) break;
    rows.push_back(std::move(l));
  }
  return rows;
}

}  // namespace

std::vector<ProgressionRow> ReadProgression(const std::vector<std::string>& lines) {
  std::vector<ProgressionRow> rows;
  for (const std::string& l : RowsToBlank(lines)) {
    ProgressionRow& r = rows.emplace_back();
    r.time = NumberAt(l, 1, 12);
    r.waterSurface = NumberAt(l, 13, 24);
    r.station = NumberAt(l, 25, 36);
    r.baseElevation = NumberAt(l, 37, 48);
    r.stability = static_cast<int>(NumberAt(l, 49, 56));
    r.tailwater = NumberAt(l, 61, 72);
  }
  return rows;
}

std::vector<ErosionRow> ReadErosion(const std::vector<std::string>& lines) {
  std::vector<ErosionRow> rows;
  for (const std::string& l : RowsToBlank(lines)) {
    ErosionRow& r = rows.emplace_back();
    r.time = NumberAt(l, 1, 12);
    r.lowEdge = NumberAt(l, 13, 24);
    r.highEdge = NumberAt(l, 25, 36);
    r.centre = NumberAt(l, 37, 48);
    r.width = NumberAt(l, 49, 60);
    r.unitDischarge = NumberAt(l, 61, 72);
    r.overtopDischarge = NumberAt(l, 73, 84);
    r.controlElevation = NumberAt(l, 85, 96);
  }
  return rows;
}

}  // namespace orvane::exchange
