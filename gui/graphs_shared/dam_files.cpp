#include "gui/graphs_shared/dam_files.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "deck/vbconv.h"
#include "exchange/text_input.h"
#include "gui/core/file_io.h"

namespace orvane::graphs_dam {

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  const auto text = exchange::ReadTextFile(path);
  if (!text) return std::nullopt;
  return shell::SplitTextLines(*text);
}

std::optional<std::vector<std::string>> ReadBreachTableLines(const std::string& path) {
  const auto text = exchange::ReadTextFile(path);
  if (!text) return std::nullopt;
  if (!text->empty() && text->back() != '\n') return std::nullopt;
  auto lines = shell::SplitTextLines(*text);
  // Rows start after the four heading lines and end at the first blank line.
  for (size_t r = 5; r < lines.size() && !deck::VbTrim(lines[r]).empty(); ++r) {
    if (lines[r].size() < lines[4].size()) return std::nullopt;
  }
  return lines;
}

std::string_view Field(std::string_view line, size_t start, size_t width) {
  if (start < 1 || start > line.size()) return {};
  return line.substr(start - 1, width);
}

double LeadingNumber(std::string_view field) {
  return deck::VbVal(field);
}

std::optional<double> WholeNumber(std::string_view field) {
  const std::string t = deck::VbTrim(field);
  std::string_view s = t;
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

RoutingTable ReadRoutingTable(const std::vector<std::string>& lines) {
  RoutingTable t;
  size_t i = 0;
  while (i < lines.size() && deck::VbTrim(lines[i]) != "Hydrograph Routing") ++i;
  if (i == lines.size()) return t;
  t.headingFound = true;
  // The units line "(hr) ..." ends the column titles; a blank line between the heading and it
  // is allowed, a table without it has no rows.
  size_t u = i + 1;
  const size_t limit = std::min(lines.size(), i + 12);
  while (u < limit && deck::VbTrim(lines[u]).rfind("(hr)", 0) != 0) ++u;
  if (u >= limit) return t;
  for (size_t r = u + 1; r < lines.size(); ++r) {
    const std::string& row = lines[r];
    if (deck::VbTrim(row).empty()) break;
    if (deck::VbTrim(Field(row, 1, 80)) == "Spillway and Overtop Discharge Rating") break;
    t.rows.push_back(row);
  }
  return t;
}

DrawdownEvents ReadDrawdown(const std::vector<std::string>& lines) {
  DrawdownEvents d;
  size_t i = 0;
  while (i < lines.size() &&
         deck::VbTrim(lines[i]).compare(0, 27, "Drawdown computations began") != 0) {
    ++i;
  }
  if (i == lines.size()) return d;
  const std::string s1 = deck::VbTrim(lines[i]);
  const auto t1 = WholeNumber(Field(s1, 31, 11));
  const auto l1 = WholeNumber(Field(s1, 76, 9));
  if (!t1 || !l1) return d;  // the later events count from the start time
  d.time[0] = *t1;
  d.level[0] = *l1;
  if (i + 2 < lines.size()) {
    const std::string s = deck::VbTrim(lines[i + 2]);
    if (s.compare(0, 8, "Drawdown") == 0) {
      const auto t = WholeNumber(Field(s, 58, 11));
      const auto l = WholeNumber(Field(s, 22, 9));
      if (t && l) {
        d.time[1] = *t1 + *t;
        d.level[1] = *l;
      }
    }
  }
  if (i + 4 < lines.size()) {
    const std::string s = deck::VbTrim(lines[i + 4]);
    if (s.compare(0, 9, "Reservoir") == 0) {
      const auto t = WholeNumber(Field(s, 60, 11));
      const auto l = WholeNumber(Field(s, 23, 9));
      if (t && l) {
        d.time[2] = *t1 + *t;
        d.level[2] = *l;
      }
    }
  }
  return d;
}

namespace {

// The control word of an echoed card (" " + card image) as the simulator reads it: the card's
// first five columns, any letter case.
std::string EchoWord(std::string_view line) {
  if (line.size() < 2 || line[0] != ' ' || line[1] == ' ') return {};
  std::string w(line.substr(1, 5));
  std::transform(w.begin(), w.end(), w.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return w;
}

}  // namespace

std::optional<double> LowestCrestElevation(const std::vector<std::string>& lines) {
  size_t i = 0;
  while (i < lines.size() && EchoWord(lines[i]) != "CREST") ++i;
  if (i == lines.size()) return std::nullopt;
  double crest = 0;
  for (size_t r = i + 1; r < lines.size(); ++r) {
    if (EchoWord(lines[r]) == "ENDTA") break;
    const double v = LeadingNumber(Field(lines[r], 22, 10));  // card columns 21-30
    if (crest == 0 || v < crest) crest = v;
  }
  return crest;
}

namespace {

template <class Row, class Fill>
std::vector<Row> RowsAfterHeading(const std::vector<std::string>& lines, Fill fill) {
  std::vector<Row> rows;
  for (size_t r = 4; r < lines.size(); ++r) {
    if (deck::VbTrim(lines[r]).empty()) break;
    Row row;
    fill(lines[r], row);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

std::vector<ProgressionRow> ReadProgression(const std::vector<std::string>& lines) {
  return RowsAfterHeading<ProgressionRow>(lines, [](std::string_view l, ProgressionRow& r) {
    r.time = LeadingNumber(Field(l, 1, 12));
    r.waterSurface = LeadingNumber(Field(l, 13, 12));
    r.station = LeadingNumber(Field(l, 25, 12));
    r.baseElevation = LeadingNumber(Field(l, 37, 12));
    r.stability = static_cast<int>(LeadingNumber(Field(l, 49, 8)));
    r.tailwater = LeadingNumber(Field(l, 61, 12));
  });
}

std::vector<ErosionRow> ReadErosion(const std::vector<std::string>& lines) {
  return RowsAfterHeading<ErosionRow>(lines, [](std::string_view l, ErosionRow& r) {
    r.time = LeadingNumber(Field(l, 1, 12));
    r.lowEdge = LeadingNumber(Field(l, 13, 12));
    r.highEdge = LeadingNumber(Field(l, 25, 12));
    r.centre = LeadingNumber(Field(l, 37, 12));
    r.width = LeadingNumber(Field(l, 49, 12));
    r.unitDischarge = LeadingNumber(Field(l, 61, 12));
    r.overtopDischarge = LeadingNumber(Field(l, 73, 12));
    r.controlElevation = LeadingNumber(Field(l, 85, 12));
  });
}

}  // namespace orvane::graphs_dam
