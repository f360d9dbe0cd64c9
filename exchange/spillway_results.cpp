#include "exchange/spillway_results.h"

#include <algorithm>

#include "deck/cards.h"
#include "deck/vbconv.h"
#include "exchange/text_input.h"
#include "sim/common/text_lines.h"

namespace orvane::exchange {

namespace {

// The elevation of a point line: columns 15-24, or its last ten characters.
enum class Elevation { Columns15To24, LastTen };

std::optional<double> ElevationOf(std::string_view line, Elevation rule) {
  if (rule == Elevation::Columns15To24) return deck::FieldNumber(deck::Columns(line, 15, 24));
  return deck::FieldNumber(line.size() > 10 ? line.substr(line.size() - 10) : line);
}

// The blocks from line `first` on; the head read as the `skippedHead`-th (from 0) is skipped
// when it is not negative.
void ReadBlocks(const std::vector<std::string>& lines, std::size_t first, int skippedHead,
                Elevation rule, GraphFile& out) {
  std::size_t i = first;
  int heads = 0;
  while (i < lines.size()) {
    const std::size_t headLine = i;
    const std::string& head = lines[i++];
    if (heads++ == skippedHead) continue;
    const std::string_view countField = deck::Columns(head, 1, 4);
    const std::optional<int16_t> n =
        deck::FieldNumber(countField) ? deck::VbValInt(countField) : std::optional<int16_t>();
    if (!n || *n < 0) {
      // A head that is no count ends the blocks (a file may go on with a section of another
      // kind); one that overflowed its field or holds a tab is damaged.
      out.complete = false;
      if (head.find_first_of("*\t") != std::string::npos) out.damage.Note(headLine);
      return;
    }
    GraphBlock b;
    b.count = *n;
    b.name = deck::Field(head, 5, 16).value_or("");
    for (int j = 0; j < *n; ++j) {
      if (i >= lines.size()) {
        // The file ends inside the block: its last line may be cut too.
        out.complete = false;
        out.damage.Note(lines.size() - 1);
        return;
      }
      const std::string& p = lines[i++];
      const std::optional<double> elevation = ElevationOf(p, rule);
      if (!elevation || !WholeRow(p, {1, 10}, {})) {
        out.complete = false;
        out.damage.Note(i - 1);
        return;
      }
      b.points.push_back({*deck::FieldNumber(deck::Columns(p, 1, 10)), *elevation});
    }
    out.blocks.push_back(std::move(b));
  }
}

}  // namespace

std::optional<std::vector<std::string>> ReadSpillwaySummary(const std::filesystem::path& path) {
  return ReadTextLines(path);
}

bool SummaryRewritten(const std::vector<std::string>& lines) {
  return !lines.empty() && !deck::FieldNumber(lines[0]).has_value();
}

SpillwaySummaryFile SpillwaySummaryFromText(std::string_view text) {
  SpillwaySummaryFile f;
  f.lines = simc::splitLines(text);
  f.lastLineCut = !text.empty() && text.back() != '\n' && text.back() != '\r';
  return f;
}

std::optional<SpillwaySummaryFile> ReadSpillwaySummaryFile(const std::filesystem::path& path) {
  const std::optional<std::string> text = ReadTextFile(path);
  if (!text) return std::nullopt;
  return SpillwaySummaryFromText(*text);
}

std::optional<std::string> SummaryValue(const SpillwaySummaryFile& summary, std::size_t n,
                                        Damage& damage) {
  const std::size_t count = summary.lines.size();
  if (n == 0) return std::nullopt;
  if (n > count) {
    damage.Note(count > 0 ? count - 1 : 0);
    return std::nullopt;
  }
  const std::string& line = summary.lines[n - 1];
  const std::string value = deck::VbTrim(line);
  const bool whole =
      !(n == count && summary.lastLineCut) && std::none_of(line.begin(), line.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
      });
  if (whole && (value == "N/A" || deck::FieldNumber(value))) return value;
  damage.Note(n - 1);
  return std::nullopt;
}

std::optional<std::string> SummaryText(const SpillwaySummaryFile& summary, std::size_t n,
                                       Damage& damage, bool blankTaken) {
  if (n == 0) return std::nullopt;
  Damage valueDamage;
  if (auto v = SummaryValue(summary, n, valueDamage)) return v;
  const std::size_t count = summary.lines.size();
  if (n > count || (n == count && summary.lastLineCut)) {
    damage.Note(valueDamage.line - 1);
    return std::nullopt;
  }
  const std::string& line = summary.lines[n - 1];
  std::string text = deck::VbTrim(line);
  const bool control = std::any_of(line.begin(), line.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  const bool overflowed = !text.empty() && text.find_first_not_of('*') == std::string::npos;
  if (!control && !overflowed && (blankTaken || !text.empty())) return text;
  damage.Note(n - 1);
  return std::nullopt;
}

std::optional<GraphFile> ReadProfileGraphFile(const std::filesystem::path& path, bool geology) {
  const auto lines = ReadTextLines(path);
  if (!lines || lines->size() < 4) return std::nullopt;
  GraphFile f;
  f.headings.assign(lines->begin(), lines->begin() + 4);
  const std::string_view count = deck::Columns(f.headings[3], 1, 4);
  if (deck::TrimField(count).empty() || deck::FieldNumber(count)) {
    f.lineCount = deck::VbValInt(count);
  } else if (geology) {
    // The geology file's line count that is not a number is no count of 0: none, and its line
    // is named. The existing-profile file's line 4 holds the first material's name instead.
    f.damage.Note(3);
  }
  const std::string& third = f.headings[2];
  if (third.size() > 5) f.stationLimitLow = deck::Field(third, 6, 15);
  if (third.size() > 32) f.stationLimitHigh = deck::Field(third, 33, 43);
  ReadBlocks(*lines, 4, -1, Elevation::Columns15To24, f);
  return f;
}

std::optional<GraphFile> ReadErodedProfileFile(const std::filesystem::path& path) {
  const auto lines = ReadTextLines(path);
  if (!lines) return std::nullopt;
  GraphFile f;
  f.headings.assign(lines->begin(), lines->begin() + std::min<std::size_t>(3, lines->size()));
  ReadBlocks(*lines, 3, 2, Elevation::LastTen, f);
  // The simulator writes the headings and both surfaces (before erosion and eroded) at once: a
  // file without them whole was cut short, inside its headings or before a surface's head. The
  // line where the surfaces stop is named, or the file's last line when it ends before it.
  if (f.blocks.size() < 2 && !f.damage) {
    std::size_t next = 3;
    for (const GraphBlock& b : f.blocks) next += 1 + b.points.size();
    f.complete = false;
    f.damage.Note(std::min(next, lines->empty() ? 0 : lines->size() - 1));
  }
  return f;
}

Hydrograph ReadHydrographFile(const std::filesystem::path& path, int maxOrdinates) {
  Hydrograph h;
  const auto file = ReadTextLines(path);
  if (!file) return h;
  // The simulator writes the headings and line 5 at once: a file that ends before line 5 was cut
  // short, and its last line (line 1 when empty) is named.
  if (file->size() < 5) {
    h.damage.Note(file->empty() ? 0 : file->size() - 1);
    return h;
  }
  h.read = true;
  // Line 5: the step in characters 1-8, four blanks, the count from character 13 (three
  // characters, more where the simulator widened it for a count of 1000 or more). A line of
  // another form reads no ordinate and is named rather than the hydrograph taken as empty.
  const std::string_view l5 = (*file)[4];
  const auto step = l5.size() >= 15 ? deck::FieldNumber(l5.substr(0, 8)) : std::nullopt;
  const auto count = l5.size() >= 15 && deck::TrimField(l5.substr(8, 4)).empty()
                         ? deck::FieldNumber(l5.substr(12))
                         : std::nullopt;
  if (!step || !count) {
    h.damage.Note(4);
    return h;
  }
  h.step = *step;
  int n = std::max(0, deck::ToIntSaturated(*count));
  n = std::min(n, maxOrdinates);
  for (int k = 0; k < n; ++k) {
    const std::size_t i = 5 + static_cast<std::size_t>(k);
    if (i >= file->size()) {
      // Fewer ordinates than the file announces: it was cut, its last line perhaps inside a
      // number.
      if (!h.time.empty()) {
        h.time.pop_back();
        h.discharge.pop_back();
      }
      h.damage.Note(file->size() - 1);
      break;
    }
    const std::string& line = (*file)[i];
    if (deck::TrimField(line).empty()) {
      // The blank fragment of a line the file was cut in is no end of the ordinates, nor is a
      // blank line that more ordinates follow.
      if (i + 1 == file->size()) h.damage.Note(i);
      NoteRowsAfterEnd(*file, i, {1, 10}, h.damage);
      break;
    }
    if (!WholeRow(line, {1, 10}, {})) {
      h.damage.Note(i);
      break;
    }
    h.time.push_back(k * h.step);
    h.discharge.push_back(*deck::FieldNumber(deck::Columns(line, 1, 10)));
  }
  return h;
}

}  // namespace orvane::exchange
