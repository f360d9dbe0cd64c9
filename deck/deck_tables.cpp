/*
 * Turns the text of one spillway deck into tables in two passes over the same list of non-blank
 * cards. The first pass picks up single values from cards wherever they stand, even inside a
 * table; the second walks the list table by table and stores the sections in deck order. Card
 * indexes count positions in that list, so blanks must be removed before either pass.
 */
#include "deck/deck_tables.h"

#include "deck/cards.h"
#include "deck/spillway_deck_parser.h"
#include "sim/common/text_lines.h"

namespace orvane::deck {

namespace {

// True for an empty string too; a tab counts as content.
bool Blank(const std::string& s) {
  return s.find_first_not_of(' ') == std::string::npos;
}

bool IsCoordinateWord(const std::string& w) {
  return w == "ASCOORD" || w == "ESCOORD";
}

}  // namespace

SpillwayDeckTables ReadSpillwayDeckTables(std::string_view text) {
  SpillwayDeckTables d;
  {
    const std::string_view body = simc::withoutByteOrderMark(text);
    std::size_t pos = 0;
    std::string_view first;
    // Read from the raw text, since a blank first line is no longer among the cards.
    if (simc::nextLine(body, pos, first))
      d.identifier = first.size() <= 20 ? std::string() : Field(first, 21, 70).value_or("");
  }
  d.cards = SpillwayDeckCards(text);
  std::erase_if(d.cards, Blank);
  const std::vector<std::string>& cards = d.cards;

  for (std::size_t i = 0; i < cards.size(); ++i) {
    const std::string& c = cards[i];
    const std::string w = ControlWord(c);
    if (!d.hydrographStart && w == "HYD" && i + 1 < cards.size())
      d.hydrographStart = Field(cards[i + 1], 31, 40).value_or("");
    if (IsCoordinateWord(w)) ++d.coordinateCards;
    if (w == "STRUCTURE") d.topsoilDepthText.clear();
    // A card too short to reach the field keeps the earlier depth, while a blank field replaces
    // it.
    if (w == "ASEXIT" && c.size() > 30) d.topsoilDepthText = Field(c, 31, 40).value_or("");
    if (w == "ASSPRFL" && c.size() > 20) d.topsoilDepthText = Field(c, 21, 30).value_or("");
    if (!d.barrierStation && (c.starts_with("ASCOORD") || c.starts_with("ESCOORD")))
      d.barrierStation = Field(c, 41, 50).value_or("");
    if (!d.profileTopsoilDepth && c.starts_with("ASSPRFL"))
      d.profileTopsoilDepth = Field(c, 21, 30).value_or("");
  }

  // The card walk: a table takes the cards up to its "ENDTABLE"; any other card is passed over.
  std::size_t k = 0;
  // The bounds test comes first, so a table without "ENDTABLE" stops at the end of the deck.
  auto tableEnd = [&](std::size_t i) {
    return i >= cards.size() || ControlWord(cards[i]) == "ENDTABLE";
  };
  while (k < cards.size()) {
    const std::string& card = cards[k];
    const std::string w = ControlWord(card);
    if (IsCoordinateWord(w)) {
      BoundaryTable t;
      t.card = k;
      t.material = Field(card, 11, 20);
      t.description = Field(card, 21, 30);
      // A coordinate header before "ENDTABLE" becomes a row here, so coordinateCards can exceed
      // the number of boundary tables.
      for (++k; !tableEnd(k); ++k) {
        BoundaryTable::Row& r = t.rows.emplace_back();
        r.card = k;
        // For example, f = 2 reads columns 31-40.
        for (std::size_t f = 0; f < 6; ++f) r.fields[f] = Field(cards[k], 11 + 10 * f, 20 + 10 * f);
      }
      d.sections.emplace_back(std::move(t));
    } else if (w == "ASMATERIAL" || w == "ESMATERIAL") {
      MaterialBlock b;
      for (++k; !tableEnd(k); ++k) {
        b.rows.push_back({k, Field(cards[k], 11, 20), Field(cards[k], 61, 70)});
      }
      d.sections.emplace_back(std::move(b));
    } else if (w == "MORDU") {
      MorduCard m;
      for (std::size_t f = 0; f < 6; ++f) m.texts[f] = Field(card, 11 + 10 * f, 20 + 10 * f);
      d.sections.emplace_back(std::move(m));
    }
    // With a header at 4 and "ENDTABLE" at 7, rows are 5 and 6 and the walk resumes at 8.
    ++k;  // past the card, or past the table's "ENDTABLE"
  }
  return d;
}

}  // namespace orvane::deck
