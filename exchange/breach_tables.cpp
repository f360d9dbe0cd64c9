#include "exchange/breach_tables.h"

#include <algorithm>

#include "deck/cards.h"

namespace orvane::exchange {

namespace {

constexpr std::size_t kHeadingLines = 4;

// Reads the whole rows of a table whose fields are twelve columns each, `fields` of them.
template <class Row, class Fill>
BreachTable<Row> ReadRows(const std::vector<std::string>& lines, BlankLines blanks,
                          std::size_t fields, Fill fill) {
  BreachTable<Row> t;
  for (std::size_t r = kHeadingLines; r < lines.size(); ++r) {
    const std::string_view line = lines[r];
    if (deck::TrimField(line).empty()) {
      if (blanks == BlankLines::PassOver) continue;
      NoteRowsAfterEnd(lines, r, {1, 12}, t.damage);
      break;
    }
    const auto at = [&](std::size_t k) {
      return deck::FieldNumber(deck::Columns(line, 12 * k - 11, 12 * k));
    };
    // Every field of a written row holds a number.
    bool whole = WholeRow(line, {1, 12}, {}, fields * 12);
    for (std::size_t k = 2; whole && k <= fields; ++k) whole = at(k).has_value();
    if (!whole) {
      t.damage.Note(r);
      continue;
    }
    fill(t.rows.emplace_back(), [&](std::size_t k) { return at(k).value_or(0); });
  }
  // The simulator writes the headings with the first row: a table with text but no row (the
  // headings alone, or part of them) was cut short at its first missing line. An empty file is
  // a table without rows (a drawdown run whose breach started writes none).
  if (t.rows.empty() && !t.damage && !lines.empty())
    t.damage.Note(std::min(lines.size(), kHeadingLines));
  return t;
}

}  // namespace

BreachTable<ProgressionRow> ReadProgression(const std::vector<std::string>& lines,
                                            BlankLines blanks) {
  return ReadRows<ProgressionRow>(lines, blanks, 6, [](ProgressionRow& r, auto at) {
    r.time = at(1);
    r.waterSurface = at(2);
    r.station = at(3);
    r.baseElevation = at(4);
    r.stability = deck::ToIntSaturated(at(5));
    r.tailwater = at(6);
  });
}

BreachTable<ErosionRow> ReadErosion(const std::vector<std::string>& lines, BlankLines blanks) {
  return ReadRows<ErosionRow>(lines, blanks, 8, [](ErosionRow& r, auto at) {
    r.time = at(1);
    r.lowEdge = at(2);
    r.highEdge = at(3);
    r.centre = at(4);
    r.width = at(5);
    r.unitDischarge = at(6);
    r.overtopDischarge = at(7);
    r.controlElevation = at(8);
  });
}

std::optional<BreachTable<ProgressionRow>> ReadProgressionFile(const std::filesystem::path& path,
                                                               BlankLines blanks) {
  const auto lines = ReadTextLines(path);
  if (!lines) return std::nullopt;
  return ReadProgression(*lines, blanks);
}

std::optional<BreachTable<ErosionRow>> ReadErosionFile(const std::filesystem::path& path,
                                                       BlankLines blanks) {
  const auto lines = ReadTextLines(path);
  if (!lines) return std::nullopt;
  return ReadErosion(*lines, blanks);
}

}  // namespace orvane::exchange
