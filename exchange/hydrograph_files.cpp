/*
 * Cuts hydrograph files of several formats into trimmed text fields, by column or by tab.
 * ReadShyBlock walks a text card by card; the Tarvo and Lumis readers load a file and fill the
 * same fields for every line, whatever its kind, leaving the caller to pick those that apply. The
 * Quarnel and Fendra readers take one line and turn its clock time into decimal hours. Discharges
 * stay text throughout.
 */
#include "exchange/hydrograph_files.h"

#include <charconv>

#include "deck/cards.h"
#include "deck/control_file.h"
#include "deck/vbconv.h"
#include "exchange/text_input.h"

namespace orvane::exchange {

namespace {

// Columns first..last, trimmed of blanks.
std::string Trimmed(std::string_view line, std::size_t first, std::size_t last) {
  return deck::VbTrim(deck::Columns(line, first, last));
}

// A text shorter than n comes back whole; the unsigned subtraction would otherwise wrap.
std::string Right(std::string_view text, std::size_t n) {
  return std::string(text.size() <= n ? text : text.substr(text.size() - n));
}

// A whole number written with digits only, blanks around it allowed.
std::optional<int> WholeNumber(std::string_view text) {
  const std::string t = deck::VbTrim(text);
  // Nine digits at most keep the value within an int, so the conversion below cannot overflow.
  if (t.empty() || t.size() > 9) return std::nullopt;
  for (char c : t)
    if (c < '0' || c > '9') return std::nullopt;
  int v = 0;
  std::from_chars(t.data(), t.data() + t.size(), v);
  return v;
}

}  // namespace

ShyBlock ReadShyBlock(std::string_view text) {
  ShyBlock b;
  if (text.empty()) return b;
  deck::DeckCursor cur(text);
  const std::string first = deck::NextDeckLine(cur);
  if (!Trimmed(first, 31, 40).empty()) b.title = Trimmed(first, 31, 70);
  const std::string second = deck::NextDeckLine(cur);
  if (second.size() >= 21) b.increment = Trimmed(second, 21, 30);
  std::string line = deck::NextDeckLine(cur);
  while (deck::ControlWord(line) != "ENDTABLE") {
    for (std::size_t c = 21; c <= 61; c += 10) {
      // Each card adds five entries even when it is short, so an index gives the place: entry 7
      // (from 0) is the second card's columns 41-50. A card of 45 characters ends with two nullopt
      // entries.
      b.discharges.push_back(c > line.size() ? std::nullopt
                                             : std::optional<std::string>(Trimmed(line, c, c + 9)));
    }
    // Tested after the card's fields are stored, so the last card of a text without "ENDTABLE"
    // still counts.
    if (cur.empty()) break;  // a block without its "ENDTABLE" line
    line = deck::NextDeckLine(cur);
  }
  return b;
}

std::optional<std::vector<TarvoLine>> ReadTarvoHydrographFile(const std::filesystem::path& path) {
  const std::optional<std::vector<std::string>> read = ReadTextLines(path);
  if (!read) return std::nullopt;
  std::vector<TarvoLine> lines;
  lines.reserve(read->size());
  for (const std::string& l : *read) {
    TarvoLine t;
    t.text = l;
    t.word = deck::ControlWord(l);
    t.header = !l.empty() && l[0] == '3' && !Trimmed(l, 2, 12).empty();
    t.continued = !l.empty() && l[0] == '5';
    // These column ranges overlap because they belong to different kinds of line; `header` and
    // `continued` help tell which ones hold.
    t.code = Trimmed(l, 2, 5);
    t.startTime = Trimmed(l, 12, 22);
    t.time = Trimmed(l, 2, 12);
    t.discharge = Trimmed(l, 13, 23);
    lines.push_back(std::move(t));
  }
  return lines;
}

std::optional<std::vector<LumisLine>> ReadLumisHydrographFile(const std::filesystem::path& path) {
  const std::optional<std::vector<std::string>> read = ReadTextLines(path);
  if (!read) return std::nullopt;
  std::vector<LumisLine> lines;
  lines.reserve(read->size());
  for (const std::string& l : *read) {
    LumisLine t;
    t.head = Trimmed(l, 1, 20);
    t.name = Trimmed(l, 1, 40);
    t.title = Trimmed(l, 11, 20);
    t.startTime = Trimmed(l, 41, 50);
    t.increment = Trimmed(l, 51, 60);
    // Left unset on a shorter line, which keeps a missing field apart from a blank one.
    if (l.size() > 70) t.added = Trimmed(l, 71, 80);
    for (std::size_t k = 0; k < 5; ++k) t.discharges[k] = Trimmed(l, 21 + 10 * k, 30 + 10 * k);
    lines.push_back(std::move(t));
  }
  return lines;
}

std::optional<TimeOfDayPoint> ReadQuarnelPoint(std::string line) {
  TimeOfDayPoint pt;
  // Each call takes one field off the front of `line`, so the calls whose result is dropped are
  // needed to reach the discharge.
  deck::SplitTabField(line);  // row number
  const std::string when = deck::SplitTabField(line);
  deck::SplitTabField(line);
  pt.discharge = deck::SplitTabField(line);
  const std::optional<int> hhmm = WholeNumber(Right(when, 4));
  if (!hhmm) return std::nullopt;
  // "1430" gives 14 + 30 / 60.0 = 14.5; dividing by 60 as an integer would lose the minutes.
  pt.timeOfDay = *hhmm / 100 + (*hhmm % 100) / 60.0;
  return pt;
}

std::optional<TimeOfDayPoint> ReadFendraPoint(std::string line) {
  TimeOfDayPoint pt;
  const std::string when = deck::SplitTabField(line);
  pt.discharge = deck::SplitTabField(line);
  // WholeNumber trims blanks, so an hour written " 9" reads as 9; hour 14 with minute 45 gives
  // 14.75.
  const std::optional<int> hour = WholeNumber(deck::Columns(when, 12, 13));
  const std::optional<int> minute = WholeNumber(Right(when, 2));
  if (!hour || !minute) return std::nullopt;
  pt.timeOfDay = *hour + *minute / 60.0;
  return pt;
}

}  // namespace orvane::exchange
