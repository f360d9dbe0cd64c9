#include "exchange/breach_tables.h"

#include "deck/cards.h"
#include "exchange/text_input.h"
#include "sim/common/text_lines.h"

namespace orvane::exchange {

namespace {

constexpr std::size_t kHeadingLines = 4;

bool IsBlankLine(std::string_view line) {
  return deck::TrimField(line).empty();
}

// The rows of the body up to its first blank line.
std::vector<std::string_view> Rows(const std::vector<std::string>& lines) {
  std::vector<std::string_view> rows;
  for (std::size_t r = kHeadingLines; r < lines.size() && !IsBlankLine(lines[r]); ++r)
    rows.push_back(lines[r]);
  return rows;
}

// Reads the fields of one row in turn, noting a field that is no number.
class RowFields {
 public:
  explicit RowFields(std::string_view row) : row_(row) {}
  double At(std::size_t first, std::size_t last) {
    const std::string_view f = deck::Columns(row_, first, last);
    if (deck::TrimField(f).empty()) return 0;
    const std::optional<double> v = deck::FieldNumber(f);
    if (!v) numeric = false;
    return v.value_or(0);
  }
  bool numeric = true;

 private:
  std::string_view row_;
};

}  // namespace

std::optional<std::vector<std::string>> ReadBreachTableLines(const std::filesystem::path& path,
                                                             std::size_t rowWidth) {
  const auto text = ReadTextFile(path);
  if (!text) return std::nullopt;
  std::vector<std::string> lines = simc::splitLines(*text);
  const std::vector<std::string_view> rows = Rows(lines);
  for (const std::string_view row : rows)
    if (row.size() < rows.front().size()) return std::nullopt;
  const bool ended = text->empty() || text->back() == '\n' || text->back() == '\r';
  if (!ended && !lines.empty()) {
    // Only a last row that is whole may lack its line end.
    const bool lastIsRow = !rows.empty() && rows.back().data() == lines.back().data();
    if (!lastIsRow || lines.back().size() < rowWidth) return std::nullopt;
  }
  return lines;
}

std::vector<std::string> BreachTableBody(const std::vector<std::string>& lines) {
  if (lines.size() <= kHeadingLines) return {};
  return {lines.begin() + kHeadingLines, lines.end()};
}

std::vector<ProgressionRow> ReadProgression(const std::vector<std::string>& lines) {
  std::vector<ProgressionRow> rows;
  for (const std::string_view l : Rows(lines)) {
    RowFields f(l);
    ProgressionRow& r = rows.emplace_back();
    r.time = f.At(1, 12);
    r.waterSurface = f.At(13, 24);
    r.station = f.At(25, 36);
    r.baseElevation = f.At(37, 48);
    r.stability = deck::ToIntSaturated(f.At(49, 60));
    r.tailwater = f.At(61, 72);
    r.numeric = f.numeric;
  }
  return rows;
}

std::optional<std::vector<ProgressionRow>> ReadProgressionFile(const std::filesystem::path& path) {
  const auto lines = ReadBreachTableLines(path, kProgressionRowWidth);
  if (!lines) return std::nullopt;
  return ReadProgression(*lines);
}

std::vector<ErosionRow> ReadErosion(const std::vector<std::string>& lines) {
  std::vector<ErosionRow> rows;
  for (const std::string_view l : Rows(lines)) {
    RowFields f(l);
    ErosionRow& r = rows.emplace_back();
    r.time = f.At(1, 12);
    r.lowEdge = f.At(13, 24);
    r.highEdge = f.At(25, 36);
    r.centre = f.At(37, 48);
    r.width = f.At(49, 60);
    r.unitDischarge = f.At(61, 72);
    r.overtopDischarge = f.At(73, 84);
    r.controlElevation = f.At(85, 96);
    r.numeric = f.numeric;
  }
  return rows;
}

std::optional<std::vector<ErosionRow>> ReadErosionFile(const std::filesystem::path& path) {
  const auto lines = ReadBreachTableLines(path, kErosionRowWidth);
  if (!lines) return std::nullopt;
  return ReadErosion(*lines);
}

}  // namespace orvane::exchange
