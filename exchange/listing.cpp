#include "exchange/listing.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "deck/cards.h"
#include "deck/vbconv.h"

namespace orvane::exchange {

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

RoutingTable ReadRoutingTable(const std::vector<std::string>& lines, std::size_t from) {
  RoutingTable t;
  std::size_t i = std::min(from, lines.size());
  while (i < lines.size() && deck::VbTrim(lines[i]) != "Hydrograph Routing") ++i;
  t.heading = t.end = i;
  if (i == lines.size()) return t;
  t.headingFound = true;
  // The units line "(hr) ..." ends the column titles; a blank line between the heading and it
  // is allowed, a table without it has no rows.
  std::size_t u = i + 1;
  const std::size_t limit = std::min(lines.size(), i + 12);
  while (u < limit && deck::VbTrim(lines[u]).rfind("(hr)", 0) != 0) ++u;
  t.end = u;
  if (u >= limit) return t;
  t.unitsFound = true;
  std::size_t r = u + 1;
  for (; r < lines.size(); ++r) {
    const std::string& row = lines[r];
    if (deck::VbTrim(row).empty()) break;
    if (deck::VbTrim(deck::Columns(row, 1, 80)) == "Spillway and Overtop Discharge Rating") break;
    t.rows.push_back(row);
  }
  t.end = r;
  return t;
}

DrawdownEvents ReadDrawdown(const std::vector<std::string>& lines) {
  DrawdownEvents d;
  std::size_t i = 0;
  while (i < lines.size() &&
         deck::VbTrim(lines[i]).compare(0, 27, "Drawdown computations began") != 0) {
    ++i;
  }
  if (i == lines.size()) return d;
  const std::string s1 = deck::VbTrim(lines[i]);
  const auto t1 = WholeNumber(deck::Columns(s1, 31, 41));
  const auto l1 = WholeNumber(deck::Columns(s1, 76, 84));
  if (!t1 || !l1) return d;  // the later events count from the start time
  d.time[0] = *t1;
  d.level[0] = *l1;
  if (i + 2 < lines.size()) {
    const std::string s = deck::VbTrim(lines[i + 2]);
    if (s.compare(0, 8, "Drawdown") == 0) {
      const auto t = WholeNumber(deck::Columns(s, 58, 68));
      const auto l = WholeNumber(deck::Columns(s, 22, 30));
      if (t && l) {
        d.time[1] = *t1 + *t;
        d.level[1] = *l;
      }
    }
  }
  if (i + 4 < lines.size()) {
    const std::string s = deck::VbTrim(lines[i + 4]);
    if (s.compare(0, 9, "Reservoir") == 0) {
      const auto t = WholeNumber(deck::Columns(s, 60, 70));
      const auto l = WholeNumber(deck::Columns(s, 23, 31));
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
  std::size_t i = 0;
  while (i < lines.size() && EchoWord(lines[i]) != "CREST") ++i;
  if (i == lines.size()) return std::nullopt;
  double crest = 0;
  for (std::size_t r = i + 1; r < lines.size(); ++r) {
    if (EchoWord(lines[r]) == "ENDTA") break;
    const double v = deck::VbVal(deck::Columns(lines[r], 22, 31));  // card columns 21-30
    if (crest == 0 || v < crest) crest = v;
  }
  return crest;
}

}  // namespace orvane::exchange
