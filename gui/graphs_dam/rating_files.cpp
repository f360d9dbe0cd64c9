/*
 * Picks tables out of a listing already split into lines. Each reader searches from the top for
 * its own heading or control word, then cuts fixed, 1-based inclusive column ranges from the lines
 * below until a blank line, an ENDTABLE or a row without a leading number ends the table. The
 * readers share no state and can be called in any order. Only the rating table depends on another
 * result, the count of echoed auxiliary spillway cards, which selects its column layout.
 */
#include "gui/graphs_dam/rating_files.h"

#include <algorithm>
#include <cctype>

#include "deck/cards.h"
#include "deck/vbconv.h"
#include "gui/graphs_shared/dam_files.h"

namespace orvane::graphs_dam {

namespace {

// Serves two searches: it marks where the rating table starts and where the counting of echoed
// cards stops. The trimmed text of columns 1-80 must equal it exactly.
constexpr const char* kRatingHeading = "Spillway and Overtop Discharge Rating";

std::string UpperWord(std::string_view line) {
  // An echoed card is " " + the card image; its control word is the card's first columns.
  if (line.size() < 2 || line[0] != ' ' || line[1] == ' ') return {};
  // Nine characters are just enough for ASSURFACE; a shorter word keeps what follows it, which is
  // why the caller compares prefixes.
  std::string w(line.substr(1, 9));
  std::transform(w.begin(), w.end(), w.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return w;
}

// Rating fields are 12 columns wide, so a start of 13 reads columns 13-24.
double At(std::string_view line, size_t start) {
  return LeadingNumber(deck::Columns(line, start, start + 11));
}

}  // namespace

int EchoedAuxCount(const std::vector<std::string>& lines) {
  int n = 0;
  for (const std::string& l : lines) {
    if (deck::VbTrim(deck::Columns(l, 1, 80)) == kRatingHeading) break;  // the echo ends before
    const std::string w = UpperWord(l);
    if (w.rfind("ASSURFACE", 0) == 0 || w.rfind("ASRATING", 0) == 0) ++n;
  }
  // The cap keeps the auxiliary fields, which start at columns 25, 37 and 49, clear of the overtop
  // field at 61.
  return std::min(n, 3);
}

RatingTable ReadRatingTable(const std::vector<std::string>& lines) {
  RatingTable t;
  size_t i = 0;
  while (i < lines.size() && deck::VbTrim(deck::Columns(lines[i], 1, 80)) != kRatingHeading) ++i;
  if (i == lines.size()) return t;
  t.headingFound = true;
  // Must be known before any row is read, because the same columns hold different quantities in
  // the three layouts below.
  t.auxCount = EchoedAuxCount(lines);
  bool twoLineTitle = false;
  size_t r = i + 1;
  // Title lines: everything up to the first row, at most three lines.
  for (; r < lines.size() && r < i + 4; ++r) {
    // The first line whose columns 1-12 pass WholeNumber is a row already, so r stays on it for
    // the loop below. Blank title lines still count towards the three.
    if (WholeNumber(deck::Columns(lines[r], 1, 12))) break;
    if (deck::VbTrim(lines[r]).empty()) continue;
    if (lines[r].find("Prin") != std::string::npos) t.hasPrincipal = true;
    if (lines[r].find("Prin Spw") != std::string::npos) twoLineTitle = true;
  }
  // The compact layout needs both signs: the "Prin Spw" title and no auxiliary card in the echo.
  // Its fields then follow one another without gaps, from 13 to 49.
  const bool psOnly = twoLineTitle && t.auxCount == 0;
  for (; r < lines.size(); ++r) {
    const std::string& l = lines[r];
    if (!WholeNumber(deck::Columns(l, 1, 12))) break;
    RatingRow row;
    row.elevation = At(l, 1);
    if (psOnly) {
      row.principal = At(l, 13);
      row.overtop = At(l, 25);
      row.total = At(l, 37);
      row.tailwater = At(l, 49);
    } else if (t.auxCount == 0) {
      row.overtop = At(l, 49);
      row.total = row.overtop;
      row.tailwater = At(l, 73);
      if (t.hasPrincipal) row.principal = At(l, 13);
    } else {
      row.principal = At(l, 13);
      // With two auxiliary spillways the fields start at 25 and 37; the third slot is not read,
      // and overtop stays at 61 whatever the count.
      for (int k = 0; k < t.auxCount; ++k) row.aux[k] = At(l, 25 + 12 * k);
      row.overtop = At(l, 61);
      row.total = At(l, 73);
      row.tailwater = At(l, 85);
    }
    t.rows.push_back(row);
  }
  return t;
}

TailwaterRating ReadTailwaterRating(const std::vector<std::string>& lines) {
  TailwaterRating t;
  size_t i = 0;
  while (i < lines.size() && deck::VbTrim(deck::Columns(lines[i], 1, 11)) != "TAILWATER") ++i;
  if (i == lines.size()) return t;
  t.found = true;
  for (size_t r = i + 1; r < lines.size(); ++r) {
    if (deck::VbTrim(lines[r]) == "ENDTABLE") break;
    // Elevation comes first on the card, in columns 12-21, and discharge second. The crest profile
    // has its elevation in the second field instead.
    t.discharge.push_back(LeadingNumber(deck::Columns(lines[r], 22, 31)));
    t.elevation.push_back(LeadingNumber(deck::Columns(lines[r], 12, 21)));
  }
  return t;
}

CrestProfile ReadCrestProfile(const std::vector<std::string>& lines) {
  CrestProfile c;
  size_t i = 0;
  while (i < lines.size() && deck::VbTrim(deck::Columns(lines[i], 1, 11)) != "CRESTPRFL") ++i;
  // When the control word is not found, i equals the line count and this loop never runs, so the
  // profile comes back empty.
  for (size_t r = i + 1; r < lines.size(); ++r) {
    if (deck::VbTrim(lines[r]) == "ENDTABLE") break;
    c.station.push_back(LeadingNumber(deck::Columns(lines[r], 12, 21)));
    c.elevation.push_back(LeadingNumber(deck::Columns(lines[r], 22, 31)));
  }
  return c;
}

OvertopFlow ReadOvertopFlow(const std::vector<std::string>& lines) {
  OvertopFlow f;
  for (const std::string& l : lines) {
    if (deck::VbTrim(deck::Columns(l, 1, 11)) != "OPTION") continue;
    // The length test makes sure column 22 exists before it is cut. The first OPTION line alone
    // decides.
    f.riprap = l.size() > 21 && deck::VbTrim(deck::Columns(l, 22, 31)) == "RIPRAP";
    break;
  }
  // A prefix is compared, not the whole line, so text after these words does not prevent a match.
  const std::string_view heading = f.riprap ? "Flow on Riprapped Embankment" : "Stress on";
  size_t i = 0;
  while (i < lines.size() &&
         deck::VbTrim(deck::Columns(lines[i], 1, 80)).compare(0, heading.size(), heading) != 0) {
    ++i;
  }
  if (i == lines.size()) return f;
  f.found = true;
  // Data starts two lines below the riprap heading but four below the stress heading.
  for (size_t r = i + (f.riprap ? 2 : 4); r < lines.size(); ++r) {
    const std::string& l = lines[r];
    if (deck::VbTrim(l).empty()) break;
    // A stress row with no discharge is passed over whole, which keeps time and discharge the same
    // length and paired by index.
    if (!f.riprap && deck::VbTrim(deck::Columns(l, 13, 24)).empty()) continue;
    f.time.push_back(LeadingNumber(deck::Columns(l, 1, 12)));
    f.discharge.push_back(LeadingNumber(deck::Columns(l, 13, f.riprap ? 30 : 24)));
  }
  return f;
}

EchoedOptions ReadEchoedOptions(const std::vector<std::string>& lines) {
  EchoedOptions o;
  for (const std::string& l : lines) {
    if (deck::VbTrim(deck::Columns(l, 1, 11)) != "OPTION") continue;
    o.riprap = l.size() > 21 && deck::VbTrim(deck::Columns(l, 22, 31)) == "RIPRAP";
    // On a line too short to reach column 42 the default of breach stands. On a longer one,
    // anything but the three listed words, a blank field included, sets it to true.
    if (l.size() > 41) {
      const std::string w = deck::VbTrim(deck::Columns(l, 42, 51));
      o.breach = !(w == "NOBREACH" || w == "NOBA" || w == "DRAWDOWN");
    }
    break;
  }
  return o;
}

namespace {

// The index of the first line whose characters 1-80, trimmed, begin with `heading`.
size_t FindHeading(const std::vector<std::string>& lines, std::string_view heading) {
  size_t i = 0;
  while (i < lines.size() &&
         deck::VbTrim(deck::Columns(lines[i], 1, 80)).compare(0, heading.size(), heading) != 0) {
    ++i;
  }
  return i;
}

}  // namespace

// Reads the same block as ReadOvertopFlow but keeps rows whose discharge is blank, so the two
// results may differ in length and should be matched by time, not by index.
StressTable ReadStressTable(const std::vector<std::string>& lines) {
  StressTable t;
  const size_t i = FindHeading(lines, "Stress on");
  if (i == lines.size()) return t;
  t.found = true;
  for (size_t r = i + 4; r < lines.size(); ++r) {
    const std::string& l = lines[r];
    if (deck::VbTrim(l).empty()) break;
    t.time.push_back(LeadingNumber(deck::Columns(l, 1, 12)));
    t.gross.push_back(LeadingNumber(deck::Columns(l, 37, 48)));
    t.effective.push_back(LeadingNumber(deck::Columns(l, 74, 85)));
  }
  return t;
}

RiprapTable ReadRiprapTable(const std::vector<std::string>& lines) {
  RiprapTable t;
  const size_t i = FindHeading(lines, "Flow on Riprapped Embankment");
  if (i == lines.size()) return t;
  t.found = true;
  for (size_t r = i + 2; r < lines.size(); ++r) {
    const std::string& l = lines[r];
    if (deck::VbTrim(l).empty()) break;
    t.time.push_back(LeadingNumber(deck::Columns(l, 1, 12)));
    // The percentage lies directly after the discharge field, columns 13-30, that ReadOvertopFlow
    // takes from this table.
    t.percent.push_back(LeadingNumber(deck::Columns(l, 31, 50)));
  }
  return t;
}

ElevationPoints ReadStructureColumn(const std::vector<std::string>& lines, int column) {
  ElevationPoints p;
  size_t i = 0;
  while (i < lines.size() && deck::ControlWord(lines[i]) != "STRUCTURE") ++i;
  if (i == lines.size()) return p;
  // Set once the control word is seen, so a table whose column is blank throughout is found yet
  // has no values.
  p.found = true;
  for (size_t r = i + 1; r < lines.size(); ++r) {
    const std::string& l = lines[r];
    if (deck::VbTrim(l) == "ENDTABLE") break;
    // Fields are ten columns wide and numbered from 0 at column 12: column 1 is the elevation
    // field itself, 22-31, and column 4 is 52-61.
    const std::string_view f = deck::Columns(l, static_cast<size_t>(column) * 10 + 12,
                                             static_cast<size_t>(column) * 10 + 21);
    // Skipping before either push keeps value and elevation paired.
    if (deck::VbTrim(f).empty()) continue;
    p.value.push_back(LeadingNumber(f));
    p.elevation.push_back(LeadingNumber(deck::Columns(l, 22, 31)));
  }
  return p;
}

ElevationPoints ReadVolumeTable(const std::vector<std::string>& lines, bool expanded) {
  ElevationPoints p;
  const std::string_view heading = expanded ? "Listing of Tabular Data-Expanded Volume"
                                            : "Listing of Tabular Data-Generated Volume";
  // The widths leave room for the title of 39 or 40 characters after a leading blank, and text
  // further right is ignored.
  const size_t width = expanded ? 40 : 42;
  size_t i = 0;
  while (i < lines.size() && deck::VbTrim(deck::Columns(lines[i], 1, width)) != heading) ++i;
  if (i == lines.size()) return p;
  for (size_t r = i + 1; r < lines.size(); ++r) {
    const std::string& l = lines[r];
    if (deck::VbTrim(l).empty()) break;
    for (size_t k = 1; k <= 5; ++k) {
      // A pair is taken only if the line reaches the first column of its value field. Pair 2 has
      // its elevation in 24-31 and its value in 32-39, so it needs at least 32 characters.
      if (l.size() < 16 * k) break;
      p.elevation.push_back(LeadingNumber(deck::Columns(l, 16 * k - 8, 16 * k - 1)));
      p.value.push_back(LeadingNumber(deck::Columns(l, 16 * k, 16 * k + 7)));
    }
    p.found = true;  // a row was read
  }
  return p;
}

}  // namespace orvane::graphs_dam
