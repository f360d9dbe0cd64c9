/*
 * Reads two kinds of control cards into named fields. ReadRunText splits a run text into lines,
 * and each card is classified by how it starts, with its project id, marker or element number
 * taken out. ReadDamSectionCards walks lines that are already split and picks single values by
 * control word, running ahead through the rows of a crest table. A field that cannot be read
 * raises no error: an element stays unset, and a missing dam card leaves its value as nullopt.
 */
#include "deck/control_cards.h"

#include <charconv>

#include "deck/cards.h"
#include "deck/control_file.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"

namespace orvane::deck {

namespace {

// The element number field of an element card: blanks taken out, a whole int or nothing.
void ReadElement(RunTextCard& c, std::string_view field) {
  // Blanks inside the field go too, so "1 2" is read as 12.
  std::string text;
  for (char ch : field)
    if (!IsFieldBlank(ch)) text += ch;
  c.elementBlank = text.empty();
  if (c.elementBlank) return;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text such as "+5", "7x" or a number too large for an int leaves element unset while
  // elementBlank is false, so callers can tell a bad number from a missing one.
  if (ec == std::errc() && end == text.data() + text.size()) c.element = value;
}

RunTextCard ReadRunTextCard(std::string line) {
  RunTextCard c;
  const std::string_view card = line;
  using K = RunTextCard::Kind;
  // The tests run from special to general: the "SAVMOV" cards with a fixed number must come before
  // the plain "SAVMOV" test, which would otherwise catch them all. They compare prefixes, so
  // "SAVMOV    310" also counts as a ResetBlock.
  if (card.starts_with("TARVO") || card.starts_with("PELT2") || card.starts_with("VEXA")) {
    c.kind = K::Job;
    if (card.size() > 10) c.projectId = std::string(Columns(card, 21, 70));
  } else if (card.starts_with("SAVMOV    0")) {
    c.kind = K::StartElements;
  } else if (card.starts_with("SAVMOV    31") || card.starts_with("SAVMOV    101")) {
    c.kind = K::ResetBlock;
  } else if (card.starts_with("ORVANE")) {
    c.kind = K::Header;
  } else if (card.starts_with("/*/")) {
    c.kind = K::Comment;
    c.marker = std::string(Columns(card, 5, 7));
  } else if (card.starts_with("SAVMOV")) {
    c.kind = K::SaveMove;
    ReadElement(c, Columns(card, 21, 30));
  } else if (card.starts_with("ADDMOV")) {
    c.kind = K::AddMove;
    ReadElement(c, Columns(card, 11, 20));
  }
  // The move comes last because card is a view of line; every column has to be read before the
  // text is handed over.
  c.text = std::move(line);
  return c;
}

}  // namespace

std::vector<RunTextCard> ReadRunText(std::string_view text) {
  std::vector<RunTextCard> cards;
  DeckCursor cursor(text);
  // Only this first line is trimmed, so leading spaces before the first card do not hide its
  // prefix. An indented later card keeps its spaces and becomes Other.
  std::string line = VbTrim(NextDeckLine(cursor));
  while (!VbTrim(line).empty()) {
    cards.push_back(ReadRunTextCard(std::move(line)));
    line = NextDeckLine(cursor);
  }
  return cards;
}

DamSectionCards ReadDamSectionCards(const std::vector<std::string>& lines) {
  DamSectionCards d;
  auto field = [](const std::string& line, std::size_t first) {
    // Every single field is ten columns wide, so first 11 reads columns 11 to 20.
    return SafeVal(Columns(line, first, first + 9));
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (VbTrim(line).empty()) continue;
    const std::string w = ControlWord(line);
    if (w == "UPSTREAM") {
      // A card too short to hold the field leaves the value of an earlier UPSTREAM card as it is.
      if (line.size() > 10) d.upstreamSlope = field(line, 11);
    } else if (w == "CRESTPRFL") {
      double lowest = 0;
      std::size_t j = i + 1;
      for (; j < lines.size() && !EndsTable(lines[j]); ++j) {
        const double e = VbVal(Columns(lines[j], 21, 30));
        // Zero means that no elevation has been found yet, which works because only positive ones
        // are taken: rows of 1040, 0 and 1035.5 give 1035.5.
        if (e > 0 && (lowest == 0 || e < lowest)) lowest = e;
      }
      // Set even when no row had an elevation, so 0 says that the table was there and nullopt that
      // it was not.
      d.crestElevation = lowest;
      // The ENDTABLE line is consumed; a record that ended the table is read next.
      i = j < lines.size() && ControlWord(lines[j]) == "ENDTABLE" ? j : j - 1;
    } else if (w == "DAMCREST") {
      d.crestWidth = field(line, 11);
    } else if (w == "STROUTE") {
      d.valleyFloor = field(line, 21);
    } else if (w == "DWNSTREAM") {
      d.downstreamSlope = field(line, 11);
    }
  }
  return d;
}

}  // namespace orvane::deck
