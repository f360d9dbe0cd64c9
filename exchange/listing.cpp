#include "exchange/listing.h"

#include <algorithm>
#include <cctype>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "exchange/result_files.h"
#include "exchange/spillway_results.h"
#include "exchange/text_input.h"

namespace orvane::exchange {

namespace {

// The listing repeats each card of the deck behind one blank: whether the line's card ends the
// table before it (deck::EndsTable).
bool EchoEndsTable(std::string_view line) {
  return !line.empty() && deck::EndsTable(line.substr(1));
}

// Every field and line of the listing is trimmed by the one rule of a field (spaces and tabs).
std::string Trim(std::string_view text) {
  return std::string(deck::TrimField(text));
}

// Whether row r of a listed table, keyed by its time in characters 1-12, can be read whole; the
// listing's last line is not (a listing that ends inside a table was cut short).
bool WholeTableRow(const std::vector<std::string>& lines, std::size_t r,
                   std::initializer_list<Span> fields) {
  return r + 1 < lines.size() && WholeRow(lines[r], {1, 12}, fields);
}

// The simulator's warnings start their first line with this mark and indent the lines that go
// on with them by 17 blanks.
constexpr std::string_view kWarningMark = "^^^^^ Warning";

// The index of the last line of the warning whose first line is lines[first].
std::size_t WarningEnd(const std::vector<std::string>& lines, std::size_t first) {
  std::size_t last = first;
  while (last + 1 < lines.size() && lines[last + 1].size() > 17 &&
         lines[last + 1].find_first_not_of(' ') == 17)
    ++last;
  return last;
}

// Whether a routing row, read into v, is whole: no tab, a number in every field the simulator
// always writes, every other field blank or a number, and no field cut inside its columns (the
// simulator ends a row after a whole field: what a row cut short leaves of a field is no value,
// nor is the blank it leaves of one).
bool WholeRoutingRow(std::string_view row, const RoutingRow& v) {
  if (!WholeRow(row, {1, 10}, {})) return false;
  if (v.width < 10 * RoutingRow::kFields && v.width % 10 != 0) return false;
  for (const int k : RoutingRow::kRequired)
    if (!v.Field(k).number) return false;
  return std::all_of(std::begin(v.fields), std::end(v.fields),
                     [](const RoutingField& f) { return f.blank || f.number; });
}

}  // namespace

RoutingTable ReadRoutingTable(const std::vector<std::string>& lines, std::size_t from) {
  RoutingTable t;
  std::size_t i = std::min(from, lines.size());
  while (i < lines.size() && Trim(lines[i]) != "Hydrograph Routing") ++i;
  t.heading = t.end = i;
  if (i == lines.size()) return t;
  t.headingFound = true;
  // The units line "(hr) ..." ends the column titles; a blank line between the heading and it
  // is allowed, a table without it has no rows.
  std::size_t u = i + 1;
  const std::size_t limit = std::min(lines.size(), i + 12);
  while (u < limit && Trim(lines[u]).rfind("(hr)", 0) != 0) ++u;
  t.end = u;
  if (u >= limit) return t;
  t.unitsFound = true;
  std::size_t r = u + 1;
  for (; r < lines.size(); ++r) {
    const std::string& row = lines[r];
    if (Trim(row).empty()) {
      NoteRowsAfterEnd(lines, r, {1, 10}, t.damage);
      break;
    }
    if (Trim(deck::Columns(row, 1, 80)) == "Spillway and Overtop Discharge Rating") break;
    if (row.starts_with(kWarningMark) && r + 1 < lines.size()) {
      // The hood inlet's set-up, done again for the rating table, writes its warnings right
      // after the rows: a warning ends the table as a blank line does, and rows of the table
      // after its lines are named.
      Damage after;
      NoteRowsAfterEnd(lines, WarningEnd(lines, r), {1, 10}, after);
      if (after) t.damage.Note(r);
      break;
    }
    RoutingRow v;
    v.width = row.size();
    for (int k = 0; k < RoutingRow::kFields; ++k) {
      RoutingField& f = v.fields[k];
      f.text = deck::Columns(row, 10 * k + 1, 10 * k + 10);
      f.blank = deck::TrimField(f.text).empty();
      if (!f.blank) f.number = deck::FieldNumber(f.text);
    }
    const bool whole = r + 1 < lines.size() && WholeRoutingRow(row, v);
    if (whole)
      t.values.push_back(std::move(v));
    else
      t.damage.Note(r);
  }
  t.end = r;
  t.endsListing = r == lines.size();
  return t;
}

DrawdownEvents ReadDrawdown(const std::vector<std::string>& lines) {
  DrawdownEvents d;
  std::size_t i = 0;
  while (i < lines.size() && Trim(lines[i]).compare(0, 27, "Drawdown computations began") != 0) {
    ++i;
  }
  if (i == lines.size()) return d;
  const std::string s1 = Trim(lines[i]);
  const auto t1 = deck::FieldNumber(deck::Columns(s1, 31, 41));
  const auto l1 = deck::FieldNumber(deck::Columns(s1, 76, 84));
  if (!t1 || !l1) return d;  // the later events count from the start time
  d.time[0] = *t1;
  d.level[0] = *l1;
  if (i + 2 < lines.size()) {
    const std::string s = Trim(lines[i + 2]);
    if (s.compare(0, 8, "Drawdown") == 0) {
      const auto t = deck::FieldNumber(deck::Columns(s, 58, 68));
      const auto l = deck::FieldNumber(deck::Columns(s, 22, 30));
      if (t && l) {
        d.time[1] = *t1 + *t;
        d.level[1] = *l;
      }
    }
  }
  if (i + 4 < lines.size()) {
    const std::string s = Trim(lines[i + 4]);
    if (s.compare(0, 9, "Reservoir") == 0) {
      const auto t = deck::FieldNumber(deck::Columns(s, 60, 70));
      const auto l = deck::FieldNumber(deck::Columns(s, 23, 31));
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

namespace {

constexpr const char* kRatingHeading = "Spillway and Overtop Discharge Rating";

std::string UpperWord(std::string_view line) {
  // An echoed card is " " + the card image; its control word is the card's first columns.
  if (line.size() < 2 || line[0] != ' ' || line[1] == ' ') return {};
  std::string w(line.substr(1, 9));
  std::transform(w.begin(), w.end(), w.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return w;
}

double At(std::string_view line, std::size_t start) {
  return deck::VbVal(deck::Columns(line, start, start + 11));
}

}  // namespace

int EchoedAuxCount(const std::vector<std::string>& lines) {
  int n = 0;
  for (const std::string& l : lines) {
    if (Trim(deck::Columns(l, 1, 80)) == kRatingHeading) break;  // the echo ends before
    const std::string w = UpperWord(l);
    if (w.rfind("ASSURFACE", 0) == 0 || w.rfind("ASRATING", 0) == 0) ++n;
  }
  return std::min(n, 3);
}

RatingTable ReadRatingTable(const std::vector<std::string>& lines) {
  RatingTable t;
  std::size_t i = 0;
  while (i < lines.size() && Trim(deck::Columns(lines[i], 1, 80)) != kRatingHeading) ++i;
  if (i == lines.size()) return t;
  t.headingFound = true;
  t.auxCount = EchoedAuxCount(lines);
  bool twoLineTitle = false;
  std::size_t r = i + 1;
  // Title lines: everything up to the first row, at most three lines.
  for (; r < lines.size() && r < i + 4; ++r) {
    if (deck::FieldNumber(deck::Columns(lines[r], 1, 12))) break;
    if (Trim(lines[r]).empty()) continue;
    if (lines[r].find("Prin") != std::string::npos) t.hasPrincipal = true;
    if (lines[r].find("Prin Spw") != std::string::npos) twoLineTitle = true;
  }
  const bool psOnly = twoLineTitle && t.auxCount == 0;
  for (; r < lines.size(); ++r) {
    const std::string& l = lines[r];
    if (Trim(l).empty()) {
      NoteRowsAfterEnd(lines, r, {1, 12}, t.damage);
      break;
    }
    RatingRow row;
    row.elevation = At(l, 1);
    bool whole = false;
    if (psOnly) {
      whole = WholeTableRow(lines, r, {{13, 24}, {25, 36}, {37, 48}, {49, 60}});
      row.principal = At(l, 13);
      row.overtop = At(l, 25);
      row.total = At(l, 37);
      row.tailwater = At(l, 49);
    } else if (t.auxCount == 0) {
      whole = WholeTableRow(lines, r, {{13, 24}, {49, 60}, {73, 84}});
      row.overtop = At(l, 49);
      row.total = row.overtop;
      row.tailwater = At(l, 73);
      if (t.hasPrincipal) row.principal = At(l, 13);
    } else {
      whole = WholeTableRow(lines, r,
                            {{13, 24}, {25, 36}, {37, 48}, {49, 60}, {61, 72}, {73, 84}, {85, 96}});
      row.principal = At(l, 13);
      for (int k = 0; k < t.auxCount; ++k) row.aux[k] = At(l, 25 + 12 * k);
      row.overtop = At(l, 61);
      row.total = At(l, 73);
      row.tailwater = At(l, 85);
    }
    if (whole)
      t.rows.push_back(row);
    else
      t.damage.Note(r);
  }
  return t;
}

TailwaterRating ReadTailwaterRating(const std::vector<std::string>& lines) {
  TailwaterRating t;
  std::size_t i = 0;
  while (i < lines.size() && Trim(deck::Columns(lines[i], 1, 11)) != "TAILWATER") ++i;
  if (i == lines.size()) return t;
  t.found = true;
  for (std::size_t r = i + 1; r < lines.size(); ++r) {
    if (EchoEndsTable(lines[r])) break;
    t.discharge.push_back(deck::VbVal(deck::Columns(lines[r], 22, 31)));
    t.elevation.push_back(deck::VbVal(deck::Columns(lines[r], 12, 21)));
  }
  return t;
}

CrestProfile ReadCrestProfile(const std::vector<std::string>& lines) {
  CrestProfile c;
  std::size_t i = 0;
  while (i < lines.size() && Trim(deck::Columns(lines[i], 1, 11)) != "CRESTPRFL") ++i;
  for (std::size_t r = i + 1; r < lines.size(); ++r) {
    if (EchoEndsTable(lines[r])) break;
    c.station.push_back(deck::VbVal(deck::Columns(lines[r], 12, 21)));
    c.elevation.push_back(deck::VbVal(deck::Columns(lines[r], 22, 31)));
  }
  return c;
}

OvertopFlow ReadOvertopFlow(const std::vector<std::string>& lines) {
  OvertopFlow f;
  for (const std::string& l : lines) {
    if (Trim(deck::Columns(l, 1, 11)) != "OPTION") continue;
    f.riprap = l.size() > 21 && Trim(deck::Columns(l, 22, 31)) == "RIPRAP";
    break;
  }
  const std::string_view heading = f.riprap ? "Flow on Riprapped Embankment" : "Stress on";
  std::size_t i = 0;
  while (i < lines.size() &&
         Trim(deck::Columns(lines[i], 1, 80)).compare(0, heading.size(), heading) != 0) {
    ++i;
  }
  if (i == lines.size()) return f;
  f.found = true;
  // Both tables have three title lines after their heading; the rows start after them.
  for (std::size_t r = i + 4; r < lines.size(); ++r) {
    const std::string& l = lines[r];
    if (Trim(l).empty()) {
      NoteRowsAfterEnd(lines, r, {1, 12}, f.damage);
      break;
    }
    if (!WholeTableRow(lines, r,
                       f.riprap ? std::initializer_list<Span>{{13, 30}, {31, 50}}
                                : std::initializer_list<Span>{{13, 24}})) {
      f.damage.Note(r);
      break;
    }
    if (!f.riprap && Trim(deck::Columns(l, 13, 24)).empty()) continue;
    f.time.push_back(deck::VbVal(deck::Columns(l, 1, 12)));
    f.discharge.push_back(deck::VbVal(deck::Columns(l, 13, f.riprap ? 30 : 24)));
  }
  return f;
}

EchoedOptions ReadEchoedOptions(const std::vector<std::string>& lines) {
  EchoedOptions o;
  for (const std::string& l : lines) {
    if (Trim(deck::Columns(l, 1, 11)) != "OPTION") continue;
    o.riprap = l.size() > 21 && Trim(deck::Columns(l, 22, 31)) == "RIPRAP";
    if (l.size() > 41) {
      const std::string w = Trim(deck::Columns(l, 42, 51));
      o.breach = !(w == "NOBREACH" || w == "NOBA" || w == "DRAWDOWN");
    }
    break;
  }
  return o;
}

namespace {

// The index of the first line whose characters 1-80, trimmed, begin with `heading`.
size_t FindHeading(const std::vector<std::string>& lines, std::string_view heading) {
  std::size_t i = 0;
  while (i < lines.size() &&
         Trim(deck::Columns(lines[i], 1, 80)).compare(0, heading.size(), heading) != 0) {
    ++i;
  }
  return i;
}

}  // namespace

StressTable ReadStressTable(const std::vector<std::string>& lines) {
  StressTable t;
  const std::size_t i = FindHeading(lines, "Stress on");
  if (i == lines.size()) return t;
  t.found = true;
  for (std::size_t r = i + 4; r < lines.size(); ++r) {
    const std::string& l = lines[r];
    if (Trim(l).empty()) {
      NoteRowsAfterEnd(lines, r, {1, 12}, t.damage);
      break;
    }
    if (!WholeTableRow(lines, r, {{37, 48}, {74, 85}})) {
      t.damage.Note(r);
      break;
    }
    t.time.push_back(deck::VbVal(deck::Columns(l, 1, 12)));
    t.gross.push_back(deck::VbVal(deck::Columns(l, 37, 48)));
    t.effective.push_back(deck::VbVal(deck::Columns(l, 74, 85)));
  }
  return t;
}

RiprapTable ReadRiprapTable(const std::vector<std::string>& lines) {
  RiprapTable t;
  const std::size_t i = FindHeading(lines, "Flow on Riprapped Embankment");
  if (i == lines.size()) return t;
  t.found = true;
  for (std::size_t r = i + 4; r < lines.size(); ++r) {  // after the three title lines
    const std::string& l = lines[r];
    if (Trim(l).empty()) {
      NoteRowsAfterEnd(lines, r, {1, 12}, t.damage);
      break;
    }
    if (!WholeTableRow(lines, r, {{31, 50}})) {
      t.damage.Note(r);
      break;
    }
    t.time.push_back(deck::VbVal(deck::Columns(l, 1, 12)));
    t.percent.push_back(deck::VbVal(deck::Columns(l, 31, 50)));
  }
  return t;
}

ElevationPoints ReadStructureColumn(const std::vector<std::string>& lines, int column) {
  ElevationPoints p;
  std::size_t i = 0;
  while (i < lines.size() && deck::ControlWord(lines[i]) != "STRUCTURE") ++i;
  if (i == lines.size()) return p;
  p.found = true;
  for (std::size_t r = i + 1; r < lines.size(); ++r) {
    const std::string& l = lines[r];
    if (EchoEndsTable(l)) break;
    const std::string_view f = deck::Columns(l, static_cast<std::size_t>(column) * 10 + 12,
                                             static_cast<std::size_t>(column) * 10 + 21);
    if (Trim(f).empty()) continue;
    p.value.push_back(deck::VbVal(f));
    p.elevation.push_back(deck::VbVal(deck::Columns(l, 22, 31)));
  }
  return p;
}

ElevationPoints ReadVolumeTable(const std::vector<std::string>& lines, bool expanded) {
  ElevationPoints p;
  const std::string_view heading = expanded ? "Listing of Tabular Data-Expanded Volume"
                                            : "Listing of Tabular Data-Generated Volume";
  const std::size_t width = expanded ? 40 : 42;
  std::size_t i = 0;
  while (i < lines.size() && Trim(deck::Columns(lines[i], 1, width)) != heading) ++i;
  if (i == lines.size()) return p;
  for (std::size_t r = i + 1; r < lines.size(); ++r) {
    const std::string& l = lines[r];
    if (Trim(l).empty()) {
      NoteRowsAfterEnd(lines, r, {1, 7}, p.damage);
      break;
    }
    p.found = true;  // a row was read
    // The pairs the row holds whole (eight characters a field after the seven of the count),
    // each field a number, nothing after the last one and the row not the listing's last line.
    // A row that is not whole is left out and named; its fields are never taken as 0.
    const std::size_t pairs = std::min<std::size_t>(5, l.size() < 7 ? 0 : (l.size() - 7) / 16);
    const std::size_t end = 16 * pairs + 7;
    bool whole = pairs > 0 && r + 1 < lines.size() && WholeRow(l, {1, 7}, {}) &&
                 deck::TrimField(deck::Columns(l, end + 1, l.size())).empty();
    std::vector<double> elevation, value;
    for (std::size_t k = 1; whole && k <= pairs; ++k) {
      const auto e = deck::FieldNumber(deck::Columns(l, 16 * k - 8, 16 * k - 1));
      const auto v = deck::FieldNumber(deck::Columns(l, 16 * k, 16 * k + 7));
      whole = e && v;
      if (whole) {
        elevation.push_back(*e);
        value.push_back(*v);
      }
    }
    if (!whole) {
      p.damage.Note(r);
      continue;
    }
    p.elevation.insert(p.elevation.end(), elevation.begin(), elevation.end());
    p.value.insert(p.value.end(), value.begin(), value.end());
  }
  return p;
}

EchoedDamSection ReadEchoedDamSection(const std::vector<std::string>& L) {
  const auto word = [&](const std::string& line, std::size_t n) {
    return Trim(deck::Columns(line, 1, n));
  };
  const auto num = [](const std::string& line, std::size_t a, std::size_t b) {
    return deck::VbVal(deck::Columns(line, a, b));
  };
  EchoedDamSection d;
  for (std::size_t i = 0; i < L.size(); ++i) {
    if (word(L[i], 11) != "TEMPLATE") continue;
    std::vector<EchoedDamSection::Point>& table = d.templates.emplace_back();
    std::size_t j = i + 1;
    for (; j < L.size() && !EchoEndsTable(L[j]); ++j) {
      if (L[j].size() < 21) continue;
      table.push_back({num(L[j], 11, 20), num(L[j], 21, 30)});
    }
    i = j < L.size() && word(L[j], 10) == "ENDTABLE" ? j : j - 1;
  }
  for (std::size_t i = 0; i < L.size(); ++i) {
    const std::string w = word(L[i], 11);
    if (w == "CRESTPRFL") {
      d.crest = 0;
      std::size_t j = i + 1;
      for (; j < L.size() && !EchoEndsTable(L[j]); ++j) {
        const double e = num(L[j], 21, 30);
        if (e > 0 && (d.crest == 0 || e < d.crest)) d.crest = e;
      }
      i = j < L.size() && word(L[j], 10) == "ENDTABLE" ? j : j - 1;
    } else if (w == "DAMCREST") {
      d.width = num(L[i], 12, 21);
    } else if (w == "STROUTE") {
      d.valley = num(L[i], 21, 30);
      d.valleyFloor = d.valley;
    } else if (w == "UPSTREAM") {
      d.upstream = num(L[i], 12, 21);
    } else if (w == "DWNSTREAM") {
      d.downstream = num(L[i], 12, 21);
    }
  }
  return d;
}

namespace {

// A failure of the scan: the steps still to come are skipped and the file is written from what
// was gathered.
struct ScanFailure {};

double Number(std::string_view text) {
  const auto v = deck::FieldNumber(text);
  if (!v) throw ScanFailure{};
  return *v;
}

std::string Rounded(double value, int decimals) {
  return deck::PlainDecimal(deck::RoundTo(value, static_cast<int16_t>(decimals)));
}

bool Contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

// Positions from..to of the line equal the text (the line must reach them all).
bool At(std::string_view line, std::size_t from, std::string_view text) {
  return line.size() >= from - 1 + text.size() && line.substr(from - 1, text.size()) == text;
}

class SummaryScan {
 public:
  SummaryScan(const std::vector<std::string>& lines, DamSummaryEntries& e) : lines_(lines), e_(e) {}

  // Steps 2 to 4 over the listing; throws ScanFailure.
  void Run() {
    while (next_ < lines_.size()) {
      line_ = &lines_[next_++];
      const std::string& line = *line_;
      std::string key;
      if (line.size() > 1) {
        key = line.substr(0, 11);
        if (Contains(line, "ERROR") || Contains(line, "Error")) ++errors_;
        if (Contains(line, "WARNING") || Contains(line, "Warning")) ++warnings_;
        if (errors_ > 32767 || warnings_ > 32767) throw ScanFailure{};
      }
      CardRules(key);
      TextRules();
    }
    // Step 3. An entry 6 of "N/A" (a crest profile without rows) gives no depth over the crest,
    // yet the spillway peaks are still taken.
    if (!Trim(e_[11]).empty() && !Trim(e_[6]).empty()) {
      if (e_[6] != "N/A") e_[18] = Rounded(Number(e_[11]) - Number(e_[6]), 2);
      for (int n = 1; n <= 3; ++n)
        e_[13 + n] = spillway_[n - 1] ? Rounded(routeMax_[3 + n], 2) : "N/A";
    }
    e_[39] = std::to_string(errors_);
    e_[40] = std::to_string(warnings_);
  }

  double unitDischargeMax = 0;

 private:
  // The card columns of the current line: the listing repeats a card behind one blank.
  std::string Card(std::size_t from, std::size_t to) const {
    return std::string(deck::Columns(*line_, from + 1, to + 1));
  }
  bool Reaches(std::size_t cardColumn) const { return line_->size() >= cardColumn + 1; }
  std::string CardTrim(std::size_t from, std::size_t to) const { return Trim(Card(from, to)); }

  // Reads the next line; the end of the listing is a failure.
  void Consume() {
    if (next_ >= lines_.size()) throw ScanFailure{};
    line_ = &lines_[next_++];
  }
  bool HasMore() const { return next_ < lines_.size(); }
  std::string Trimmed() const { return Trim(*line_); }

  // A table's maxima are never taken from the rows before a blank line that more rows follow.
  void RowsAfterEnd() const {
    Damage damage;
    if (Trimmed().empty()) NoteRowsAfterEnd(lines_, next_ - 1, {1, 12}, damage);
    if (damage) throw ScanFailure{};
  }

  void ConsumeToEndTable() {
    do Consume();
    while (TableGoesOn());
  }

  // Whether the line just read is a row of the table being read. The table's ENDTABLE is not;
  // nor is a record that ends a table without its ENDTABLE: that one is read again as the next
  // line, and the current line goes back to the one before it.
  bool TableGoesOn() {
    if (!EchoEndsTable(*line_)) return true;
    if (Trimmed() != "ENDTABLE") {
      --next_;
      line_ = &lines_[next_ - 1];
    }
    return false;
  }

  int SpillwayNumber() const {
    const auto v = deck::FieldNumber(Card(11, 11));
    if (!v || (*v != 1 && *v != 2 && *v != 3)) throw ScanFailure{};
    return static_cast<int>(*v);
  }

  void CardRules(const std::string& key) {
    // R1
    if (Contains(key, "ORVANE") && e_[1].empty() && Reaches(21)) e_[1] = CardTrim(21, 70);
    // R2
    if (Contains(key, "OPTION") && Reaches(21) && Card(21, 26) == "RIPRAP") riprap_ = true;
    // R3
    if (Contains(key, "HCMODEL") && Reaches(11)) {
      const char model = (*line_)[11];
      auto take = [&](int entry, std::size_t from) {
        if (Reaches(from)) e_[entry] = CardTrim(from, from + 9);
      };
      if (model == '1') {
        e_[30] = "Tessar/Halvik";
        take(32, 31);
        take(34, 51);
        take(35, 61);
      } else if (model == '2') {
        e_[30] = "Halvik/Rovanek";
        take(31, 21);
        take(32, 31);
        take(33, 41);
        take(34, 51);
      }
    }
    // R4
    if (Contains(key, "DWNSTREAM")) {
      auto take = [&](int entry, std::size_t from) {
        if (Reaches(from)) e_[entry] = CardTrim(from, from + 9);
      };
      if (riprap_) {
        take(24, 31);
      } else {
        take(21, 21);
        take(22, 31);
        take(23, 41);
      }
    }
    // R5
    if (Contains(key, "HYD") && e_[8].empty()) {
      if (Reaches(11)) e_[8] = CardTrim(11, 20);
      double peak = 0;
      for (Consume(); TableGoesOn(); Consume()) {
        for (std::size_t c = 21; c <= 61; c += 10) {
          const std::string f = Trim(deck::Columns(*line_, c + 1, c + 10));
          if (!f.empty()) peak = std::max(peak, Number(f));
        }
      }
      e_[9] = Rounded(peak, 1);
    }
    // R6
    if (Contains(key, "STROUTE") && e_[10].empty() && Reaches(11)) e_[10] = CardTrim(11, 20);
    // R7
    if (Contains(key, "STRUCTURE")) ConsumeToEndTable();
    // R8
    if (Contains(key, "CRESTPRFL") && e_[6].empty()) {
      e_[6] = "N/A";
      double first = 0, last = 0, lowest = 0;
      Consume();
      if (TableGoesOn()) {
        if (Reaches(21)) {
          first = last = Number(Card(11, 20));
          lowest = Number(Card(21, 30));
          e_[6] = Rounded(lowest, 2);
        }
        for (Consume(); TableGoesOn(); Consume()) {
          if (!Reaches(21)) continue;
          last = Number(Card(11, 20));
          lowest = std::min(lowest, Number(Card(21, 30)));
        }
      }
      if (e_[6] != "N/A") {
        e_[6] = Rounded(lowest, 2);
        if (e_[6].find('.') == std::string::npos) e_[6] += ".0";
      }
      e_[7] = deck::PlainDecimal(last - first).substr(0, 10);
    }
    // R9
    // A blank crest (a hood's, which takes the structure's) is no crest to list: the entry stays
    // N/A and the scan goes on (it stopped, leaving every result after it N/A).
    if (Contains(key, "PSpINLET") && Reaches(31) && !CardTrim(31, 40).empty()) {
      Number(Card(31, 40));
      e_[2] = CardTrim(31, 40);
    }
    // R10
    if (Contains(key, "ASSURFACE")) {
      const int n = SpillwayNumber();
      spillway_[n - 1] = true;
      double highest = 0;
      for (Consume(); TableGoesOn(); Consume())
        if (Reaches(21)) highest = std::max(highest, Number(Card(21, 30)));
      e_[n + 2] = deck::PlainDecimal(highest);
    }
    // R11
    if (Contains(key, "ASRATING")) {
      const int n = SpillwayNumber();
      spillway_[n - 1] = true;
      for (Consume(); TableGoesOn(); Consume()) {
        if (!Reaches(21) || Number(Card(21, 30)) != 0) continue;
        Number(Card(11, 20));
        e_[n + 2] = CardTrim(11, 20);
      }
    }
  }

  void TextRules() {
    // R12
    if (line_->starts_with("Outflow peaked at") && e_[12].empty()) {
      const std::string& l = *line_;
      const std::size_t with = l.find("with");
      if (with != std::string::npos) {
        const std::size_t p = with + 4;
        const std::size_t cfs = l.find("cfs");
        if (cfs != std::string::npos && cfs > p) e_[12] = Trim(l.substr(p, cfs - p));
      }
      if (l.size() < 16) throw ScanFailure{};
      e_[11] = Trim(l.substr(l.size() - 16, 10));
      Number(e_[11]);
    }
    // R13
    if (line_->starts_with("Maximum pool elevation was")) {
      const std::size_t f = line_->find("feet");
      if (f != std::string::npos && f + 1 > 27) e_[11] = Trim(line_->substr(26, f - 26));
    }
    // R14
    if (Trimmed() == "Hydrograph Routing") {
      const RoutingTable table = ReadRoutingTable(lines_, next_ - 1);
      if (table.damage) throw ScanFailure{};
      routeMax_[3] = routeMax_[7] = 0;
      for (const RoutingRow& row : table.values) {
        for (int f = 3; f <= 7; ++f) {
          const RoutingField& field = row.Field(f);
          if (field.blank) continue;
          if (!field.number) throw ScanFailure{};
          routeMax_[f] = std::max(routeMax_[f], *field.number);
        }
      }
      // On at the line that ends the table, which is scanned as every line is (a warning that
      // ends it counts); a listing that ends inside the table is cut short.
      next_ = table.end;
      if (!HasMore()) throw ScanFailure{};
      e_[13] = Rounded(routeMax_[3], 1);
      e_[17] = routeMax_[7] == 0 ? "0.0" : Rounded(routeMax_[7], 1);
    }
    // R15
    if (At(*line_, 20, "Stress on Vegetated Embankment Slope")) {
      for (int i = 0; i < 4; ++i) Consume();
      while (!Trimmed().empty() && HasMore()) {
        auto keep = [&](double& max, std::size_t from, std::size_t to) {
          const std::string t = Trim(deck::Columns(*line_, from, to));
          if (!t.empty()) max = std::max(max, Number(t));
        };
        keep(unitDischargeMax, 13, 24);
        keep(grossMax_, 25, 36);
        keep(grossPctMax_, 37, 48);
        keep(effectivePctMax_, 74, 85);
        Consume();
      }
      RowsAfterEnd();
      e_[20] = Rounded(unitDischargeMax, 1);
      e_[25] = Rounded(grossMax_, 2);
      e_[26] = Rounded(grossPctMax_, 1);
      e_[27] = Rounded(effectivePctMax_, 2);
    }
    // R16
    if (At(*line_, 10, "Flow on Riprapped Embankment Slope")) {
      for (int i = 0; i < 4; ++i) Consume();
      while (!Trimmed().empty()) {
        unitDischargeMax = std::max(unitDischargeMax, Number(deck::Columns(*line_, 13, 30)));
        riprapPctMax_ = std::max(riprapPctMax_, Number(deck::Columns(*line_, 31, 50)));
        Consume();
      }
      RowsAfterEnd();
      e_[20] = Rounded(unitDischargeMax, 1);
      e_[28] = deck::PlainDecimal(riprapPctMax_).substr(0, 10);
    }
    // R17 to R21
    if (At(*line_, 1, "Total duration of flow over top of dam:"))
      e_[19] = Trim(deck::Columns(*line_, 40, 49));
    if (At(*line_, 1, "Embankment slope stress or discharge exceeded 100% of allowable at"))
      e_[29] = Trim(deck::Columns(*line_, 67, 76));
    if (At(*line_, 1, "Embankment breach initiated at"))
      e_[36] = Trim(deck::Columns(*line_, 32, 41));
    if (At(*line_, 1, "Embankment breach completed at"))
      e_[37] = Trim(deck::Columns(*line_, 32, 41));
    if (At(*line_, 1, "Final breach width was")) e_[38] = Trim(deck::Columns(*line_, 24, 31));
  }

  const std::vector<std::string>& lines_;
  DamSummaryEntries& e_;
  std::size_t next_ = 0;
  const std::string* line_ = nullptr;
  int errors_ = 0, warnings_ = 0;
  bool riprap_ = false;
  bool spillway_[3] = {false, false, false};
  double routeMax_[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  double grossMax_ = 0, grossPctMax_ = 0, effectivePctMax_ = 0, riprapPctMax_ = 0;
};

}  // namespace

bool ScanListingSummary(const std::vector<std::string>& lines, DamSummaryEntries& entries,
                        double& unitDischargeMax) {
  SummaryScan scan(lines, entries);
  bool scanned = true;
  try {
    scan.Run();
  } catch (const ScanFailure&) {
    scanned = false;
  }
  unitDischargeMax = scan.unitDischargeMax;
  return scanned;
}

StressSection ReadStressSection(const std::vector<std::string>& listing, int k) {
  static constexpr std::string_view kHeading =
      "Erosionally Effective Stress for Stability Analysis  of Aux. Exit Channel";
  StressSection s;
  std::size_t i = 0;
  int seen = 0;
  for (; i < listing.size(); ++i) {
    if (Trim(listing[i]) == kHeading && ++seen == k) {
      s.found = true;
      break;
    }
  }
  s.end = i;
  if (!s.found) return s;
  auto take = [&]() -> const std::string* {
    if (i >= listing.size()) return nullptr;
    s.lines.push_back(listing[i]);
    return &listing[i++];
  };
  take();
  take();
  take();
  if (const std::string* stress = take()) {
    if (stress->size() > 45) s.stress = std::string(deck::Columns(*stress, 45, 52));
    if (stress->size() > 76) s.secondStress = std::string(deck::Columns(*stress, 76, 81));
  }
  take();
  const std::string* last = nullptr;
  while (i < listing.size() && !Trim(listing[i]).empty()) {
    last = take();
    if (last->size() > 83 && last->size() >= 4 && last->compare(last->size() - 4, 4, "max.") == 0)
      s.largestStress = Trim(deck::Columns(*last, 83, 90));
  }
  // The rows end at a blank line; one that rows of the section (a reach number in characters
  // 12-15) follow is named, as is a section that the end of the listing cuts short.
  if (i < listing.size())
    NoteRowsAfterEnd(listing, i, {12, 15}, s.damage);
  else
    s.damage.Note(listing.size() - 1);
  if (last && last->size() > 90 && (*last)[90] == '*') {
    take();
    take();
    take();
  }
  s.end = i;
  return s;
}

namespace {

// The text trimmed, each run of blanks squeezed to one.
std::string Squeezed(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(ch);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

bool DamListingFinished(const std::vector<std::string>& lines) {
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    const std::string line = Trim(*it);
    if (!line.empty()) return line == "End of Run";
  }
  return false;
}

bool DamListingSaysBreachStarted(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("Final breach width was", 0) == 0;
  });
}

bool BreachTableMissing(std::string_view controlPath, std::string_view ext) {
  if (ResultFilePath(controlPath, ext)) return false;
  const auto listing = ResultFilePath(controlPath, "OUT");
  const auto lines = listing ? ReadTextLines(*listing) : std::nullopt;
  return lines && DamListingSaysBreachStarted(*lines);
}

std::optional<std::string> ListingErrorLine(const std::vector<std::string>& lines) {
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string line = Squeezed(lines[k]);
    // The spillway simulator: the error record, numbered or not, and the lines that go on with it
    // up to the next empty line.
    if (line.starts_with("***** Error(") || line.starts_with("***** Error -")) {
      std::string error = line;
      for (std::size_t j = k + 1; j < lines.size(); ++j) {
        const std::string more = Squeezed(lines[j]);
        if (more.empty() || more.starts_with("*****")) break;
        error += " " + more;
      }
      return error;
    }
    // The dam simulator's early end.
    if (line.starts_with("Error --") || line.starts_with("Drawdown Option:")) return line;
    // Its fatal errors: the hood inlet's data ("Fatal Error - Hood Inlet data error." with the
    // value at fault on the lines after it), a storage table without areas or volumes, the
    // routing that does not converge (with the hydrograph point that goes back, when it names
    // one).
    if (line.starts_with("Fatal Error") || line.starts_with("***** Fatal")) {
      std::string error = line;
      for (std::size_t j = k + 1; j < lines.size(); ++j) {
        const std::string more = Squeezed(lines[j]);
        if (more.empty() || more.starts_with("*****") || more.starts_with("^^^^^")) break;
        error += " " + more;
      }
      return error;
    }
    if (line.starts_with("A riprap D50 of greater than two feet")) {
      // Its sentence goes on on the next line.
      const std::string more = k + 1 < lines.size() ? Squeezed(lines[k + 1]) : std::string();
      return more.empty() ? line : line + " " + more;
    }
    if (line.starts_with("Reason--")) {
      // "Required data is missing." names its data on the next line.
      std::string reason = "Execution terminated. " + line;
      if (k + 1 < lines.size()) {
        const std::string data = Squeezed(lines[k + 1]);
        if (data.starts_with("Data----") && data.size() > 8) reason += " " + data.substr(8);
      }
      return reason;
    }
  }
  return std::nullopt;
}

std::optional<std::string> StoppedRunNotice(const std::filesystem::path& listing,
                                            const std::vector<std::string>& lines) {
  std::optional<std::string> error = ListingErrorLine(lines);
  if (!error) return std::nullopt;
  constexpr std::string_view kTerminated = "Execution terminated. Reason--";
  if (error->starts_with(kTerminated)) error->erase(0, kTerminated.size());
  return listing.filename().string() + ": the run stopped on an error: " + *error;
}

std::optional<std::string> StoppedRunNotice(const std::filesystem::path& listing) {
  const auto lines = ReadTextLines(listing);
  return lines ? StoppedRunNotice(listing, *lines) : std::nullopt;
}

std::optional<std::string> RunStoppedNotice(std::string_view inputPath) {
  const auto listing = ResultFilePath(inputPath, "OUT");
  return listing ? StoppedRunNotice(*listing) : std::nullopt;
}

bool IsNoInflowStop(std::string_view errorLine) {
  return errorLine.starts_with(
      "***** Error - Hydrograph does not contain values greater than zero.");
}

bool SpillwayRunHadNoInflow(std::string_view deckPath) {
  const auto listing = ResultFilePath(deckPath, "OUT");
  const auto lines = listing ? ReadTextLines(*listing) : std::nullopt;
  const auto error = lines ? ListingErrorLine(*lines) : std::nullopt;
  return error && IsNoInflowStop(*error);
}

EchoedAuxCard FindEchoedAuxCard(const std::vector<std::string>& lines, int n) {
  const std::string digit = std::to_string(n);
  EchoedAuxCard c;
  std::size_t i = 0;
  for (; i < lines.size() && c.code == "N/F"; ++i) {
    std::string_view card = lines[i];
    while (!card.empty() && (card.front() == ' ' || card.front() == '\t')) card.remove_prefix(1);
    const std::string word = Trim(deck::Columns(card, 1, 11));
    if (word == "ASSURFACE " + digit && card.size() > 30) {
      c.code = Trim(deck::Columns(card, 31, 38));
      c.label = Trim(deck::Columns(card, 12, 20));
    } else if (word == "ASRATING  " + digit) {
      c.code = "N/A";
      c.label = Trim(deck::Columns(card, 12, 20));
    }
  }
  if (c.code != "N/F" && i > 0) --i;
  c.line = i;
  return c;
}

namespace {

bool Holds(const std::string& line, const char* text) {
  return line.find(text) != std::string::npos;
}

}  // namespace

SpillwayListingFilter FilterSpillwayListing(const std::vector<std::string>& listing) {
  SpillwayListingFilter f;
  std::vector<std::string>& out = f.lines;
  int state = 0;
  int &errors = f.errors, &warnings = f.warnings;
  bool& noStructure = f.noStructure;
  for (std::size_t i = 0; i < listing.size(); ++i) {
    const std::string& l = listing[i];
    const bool error = Holds(l, "***** ERROR");
    if (error) ++errors;
    bool stop = false;
    switch (state) {
      case 0:
        out.push_back(l);
        if (Holds(l, "80-80 LIST OF INPUT")) state = 1;
        break;
      case 1:
        out.push_back(l);
        if (Holds(l, "STRUCTURE FALSE     ZERO")) noStructure = true;
        if (Holds(l, "ENDJOB")) {
          state = 2;
          stop = !noStructure;
        }
        break;
      case 2:
        if (Holds(l, "NING - A STRUCTURE TABLE E")) {
          ++i;  // the line after it goes too
          ++warnings;
        } else if (Holds(l, "BASIC DATA")) {
          for (const char* t :
               {"  USER ENTERED AUXILIARY SPILLWAY OUTFLOW", "  AUXILIARY SPILLWAY ANALYSIS ONLY",
                " ", "  FALSE STRUCTURE RELATED DATA REMOVED", " "})
            out.push_back(t);
          state = 3;
        } else {
          out.push_back(l);
        }
        break;
      case 3:
        if (Holds(l, "***** WARNING")) ++warnings;
        if (Holds(l, "SUMMARY OF AUXIL")) {
          out.push_back(l);
          state = 4;
        }
        break;
      case 4:
        out.push_back(l);
        if (Holds(l, "***********")) state = 5;
        break;
      case 5:
        if (Holds(l, "***** WARNING")) ++warnings;
        if (Holds(l, "SPILLWAY --")) state = 6;
        break;
      case 6:
        out.push_back(l);
        if (Holds(l, "1TARVO....JOB")) state = 7;
        break;
      case 7:
        if (Holds(l, "***** WARNING")) ++warnings;
        if (Holds(l, "***********************")) state = 8;
        break;
      default:
        out.push_back(l);
    }
    if (stop || error) break;
  }
  return f;
}

}  // namespace orvane::exchange
