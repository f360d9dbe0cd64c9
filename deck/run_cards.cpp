/*
 * Cuts fixed-column cards into named fields for the runs. Columns are counted from 1 and a short
 * card gives empty fields, not errors. Control files and spillway decks are walked line by line,
 * with the control word choosing what a line changes; where cards repeat, the code decides case by
 * case whether the last one wins or flags add up. The hydrograph table is read by one function,
 * which the control deck reader calls once it has gathered the table's lines.
 */
#include "deck/run_cards.h"

#include "deck/cards.h"
#include "deck/control_file.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"

namespace orvane::deck {

namespace {

// Columns first..last trimmed ("" where the card ends earlier).
std::string Trimmed(std::string_view card, std::size_t first, std::size_t last) {
  return Field(card, first, last).value_or(std::string());
}

// The character in column `column`, or 0 when the card is shorter.
char At(std::string_view card, std::size_t column) {
  return card.size() >= column ? card[column - 1] : '\0';
}

// The lines of a table taken one at a time; an empty line past the end.
struct Lines {
  // Held by reference, so the caller's vector must outlive this reader.
  const std::vector<std::string>& lines;
  std::size_t next = 0;
  bool empty() const { return next >= lines.size(); }
  std::string Next() { return empty() ? std::string() : lines[next++]; }
};

// The text from column `first` on, trimmed.
std::string From(std::string_view card, std::size_t first) {
  return card.size() >= first ? std::string(TrimField(card.substr(first - 1))) : std::string();
}

}  // namespace

std::optional<double> FieldNumberWithoutCommas(std::string_view text) {
  return FieldNumber(RemoveChar(text, ","));
}

double LeadingNumberWithoutCommas(std::string_view text) {
  return VbVal(RemoveChar(text, ","));
}

HydrographCard ReadHydrographCard(std::string_view card) {
  HydrographCard c;
  c.text = std::string(card);
  c.settleStep = At(card, 41) == '1';
  c.resample = At(card, 42) == 'V';
  c.evenTable = At(card, 42) == 'C';
  c.titleColumns = std::string(Columns(card, 11, 20));
  c.startColumns = std::string(Columns(card, 31, 40));
  c.stepText = Trimmed(card, 21, 30);
  c.step = FieldNumber(c.stepText);
  c.evenStep = LeadingNumberWithoutCommas(Columns(card, 21, 30));
  c.evenStart = LeadingNumberWithoutCommas(Columns(card, 31, 40));
  return c;
}

HydrographTable ReadHydrographTable(const std::vector<std::string>& lines) {
  HydrographTable t;
  Lines cur{lines};
  t.card = ReadHydrographCard(cur.Next());
  if (t.card.evenTable) {
    while (!cur.empty() && t.flows.size() < kMostHydrographOrdinates) {
      const std::string row = cur.Next();
      if (row.empty() || ControlWord(row) == "ENDTABLE") break;
      for (std::size_t c = 21; c <= 61; c += 10) {
        // A field of blanks and commas is skipped without using up a time step, so the flows close
        // up over gaps.
        const std::string f = RemoveChar(TrimField(Columns(row, c, c + 9)), ",");
        if (f.empty()) continue;
        if (t.flows.size() >= kMostHydrographOrdinates) break;
        // The count of flows before this one is added gives its time, so the time must be pushed
        // first: with start 2 and step 0.5 the third flow falls at 2 + 2 * 0.5 = 3.
        t.times.push_back(t.card.evenStart + static_cast<double>(t.flows.size()) * t.card.evenStep);
        t.flows.push_back(VbVal(f));
      }
    }
    return t;
  }
  for (std::size_t rows = 0; rows < kMostHydrographOrdinates && !cur.empty(); ++rows) {
    const std::string row = cur.Next();
    // A row of 20 characters or fewer has no flow column. It ends the table quietly and is not
    // recorded as a misread.
    if (ControlWord(row) == "ENDTABLE" || row.size() <= 20) break;
    const std::string_view time = Columns(row, 11, 20), flow = Columns(row, 21, 30);
    const std::optional<double> tv = FieldNumberWithoutCommas(time);
    // The flow is converted only after the time succeeds, so when both are bad the time is the
    // field reported.
    const std::optional<double> fv = tv ? FieldNumberWithoutCommas(flow) : std::nullopt;
    if (!tv || !fv) {
      t.misread = HydrographTable::Misread{
          tv.has_value(), std::string(TrimField(RemoveChar(tv ? flow : time, ",")))};
      break;
    }
    t.times.push_back(*tv);
    t.flows.push_back(*fv);
  }
  return t;
}

HydrographTable ReadHydrographTable(std::string_view text) {
  std::vector<std::string> lines;
  DeckCursor cur(text);
  while (!cur.empty()) lines.push_back(NextDeckLine(cur));
  return ReadHydrographTable(lines);
}

RunControlDeck ReadRunControlDeck(const std::vector<std::string>& lines) {
  RunControlDeck d;
  enum { Before, Table, After } where = Before;
  bool mainDeck = true;
  for (const std::string& line : lines) {
    const std::string word = ControlWord(line);
    const bool hydrograph = mainDeck && (word == "HYD" || word == "HYDROGRAPH");
    if (hydrograph) {
      const HydrographCard card = ReadHydrographCard(line);
      // The flags add up over every hydrograph card of the main deck, while only the first card
      // opens the table.
      d.settleStep = d.settleStep || card.settleStep;
      d.resample = d.resample || card.resample;
      // Switching before the line is stored puts the card itself at the head of the table. A
      // second hydrograph card before "ENDTABLE" stays in the table as a plain row.
      if (where == Before) where = Table;
    }
    // Assigned, not added up: a later "OPTION" card without "DRAWDOWN" clears the flag.
    if (mainDeck && word == "OPTION") d.drawdown = Trimmed(line, 41, 50) == "DRAWDOWN";
    if (where == Before) {
      d.before.push_back(line);
    } else if (where == Table) {
      d.table.push_back(line);
      if (word == "ENDTABLE") where = After;
    } else {
      d.after.push_back(line);
    }
    // Tested last, so the "ENDRUN" line is itself still part of the main deck. Later lines are
    // still stored, but their hydrograph and option cards no longer count.
    if (line.size() > 1 && word == "ENDRUN") mainDeck = false;
  }
  // Without a hydrograph card the table is empty, and reading it gives a blank card and no
  // ordinates.
  d.hydrograph = ReadHydrographTable(d.table);
  return d;
}

std::array<SpillwayAnalysis, 3> ReadSpillwayAnalyses(std::string_view controlText) {
  std::array<SpillwayAnalysis, 3> out;
  DeckCursor cur(controlText);
  while (!cur.empty()) {
    const std::string line = NextDeckLine(cur);
    if (line.size() <= 1) continue;
    const std::string word = ControlWord(line);
    if (word == "ENDRUN") break;
    const bool surface = word == "ASSURFACE", rating = word == "ASRATING";
    if (!surface && !rating) continue;
    const char number = At(line, 11);
    if (number < '1' || number > '3') continue;
    const std::size_t analysisColumn = surface ? 40 : 21;
    // Also keeps the index into the line below within the card.
    if (line.size() < analysisColumn) continue;
    SpillwayAnalysis& a = out[static_cast<std::size_t>(number - '1')];
    a.name = Trimmed(line, 12, 20);
    // A card without "2" changes only the name; an earlier stability mark stays. The rating flag
    // follows the last marked card, so a marked ASRATING followed by a marked ASSURFACE ends with
    // rating false.
    if (line[analysisColumn - 1] == '2') {
      a.stability = true;
      a.rating = rating;
    }
  }
  return out;
}

HeadcutModelCard ReadHeadcutModelCard(std::string_view card) {
  HeadcutModelCard c;
  for (std::size_t k = 0; k < c.fields.size(); ++k)
    c.fields[k] = Trimmed(card, 10 * k + 11, 10 * k + 20);
  return c;
}

namespace {

bool IsSavmovMarker(std::string_view line) {
  // Thirteen columns are needed to hold the longer marker, 6 letters, 4 blanks and 3 digits. They
  // also keep "31" followed by another digit from matching.
  const std::string t = Trimmed(line, 1, 13);
  return t == "SAVMOV    31" || t == "SAVMOV    101";
}

// The non-blank fields 21-30 ... 61-70 the card reaches, added while fewer than five are held.
void CollectValues(std::string_view card, std::vector<std::string>& values) {
  for (std::size_t c = 21; c <= 61 && card.size() >= c; c += 10) {
    std::string v = Trimmed(card, c, c + 9);
    if (!v.empty() && values.size() < 5) values.push_back(std::move(v));
  }
}

}  // namespace

SpillwayRunDeck ReadSpillwayRunDeck(const std::vector<std::string>& lines) {
  SpillwayRunDeck d;
  // Stays 0 without a marker, so the second pass then covers the whole deck. Two passes are needed
  // because the last marker is known only once every line has been seen.
  std::size_t firstDesignLine = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (IsSavmovMarker(l)) {
      firstDesignLine = i + 1;
      continue;
    }
    const std::string head = Trimmed(l, 1, 5);
    if (head == "TARVO" || head == "PELT2" || head == "VEXA") {
      d.cleanListing = At(l, 71) == 'L';
      d.padSummary = At(l, 71) == 'F' || At(l, 72) == '8';
    }
    const std::string w = ControlWord(l);
    if (w == "ORVANE" && l.size() > 20) {
      const double number = FieldNumber(Columns(l, 11, 20)).value_or(0);
      // Testing before the conversion sends 0.9, negative numbers and a blank field to 0, which
      // means no spillway.
      d.spillway = number >= 1 ? ToIntSaturated(number) : 0;
      d.listing = From(l, 21);
    } else if (w == "MODIFIED" && l.size() > 10) {
      d.modified = From(l, 11);
    } else if (w == "HYD") {
      d.hydrographLine = i;
    } else if (w == "BTMWIDTH") {
      ++d.widths.cards;
      d.widths.lastLine = i;
    } else if (w == "ASCREST") {
      ++d.crests.cards;
      d.crests.lastLine = i;
    }
  }
  for (std::size_t i = firstDesignLine; i < lines.size(); ++i) {
    const std::string w = ControlWord(lines[i]);
    DesignAlternatives* a = w == "BTMWIDTH" ? &d.widths : w == "ASCREST" ? &d.crests : nullptr;
    if (a == nullptr) continue;
    // The limit of five runs across cards, because they all add to the same list: a card with
    // three values leaves room for two from the next.
    CollectValues(lines[i], a->values);
    // Overwritten by each card, even one that adds no values.
    a->firstField = Trimmed(lines[i], 11, 20);
  }
  return d;
}

}  // namespace orvane::deck
