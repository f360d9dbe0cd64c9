// Reading a spillway deck back into the project, and matching the decks of a
// control file to their spillways.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "deck/project.h"
#include "deck/ui_port.h"

namespace orvane::deck {

// The spillway number (1 to 3) a deck carries: the number of its "VEXA" header
// (columns 21-30), else that of its "ORVANE" card (columns 11-20); 0 when
// neither holds exactly one of the digits 1 to 3.
int SpillwayNumberOfDeck(std::string_view deckText);

// The cards of a deck text as ReadSpillwayDeck reads them: its lines (LF, CR LF
// or a lone CR), a leading UTF-8 byte-order mark dropped, empty lines left out.
std::vector<std::string> SpillwayDeckCards(std::string_view deckText);

// Whether a deck text holds any card but ENDRUN (a text of empty lines, or a stray ENDRUN card
// left by a control file that ends twice, holds none).
bool DeckHasCards(std::string_view deckText);

// Places the spillway decks of a control file, given in file order, into the
// slots of SpillwayDeckTexts: a deck by its spillway number, a deck without one
// by its position among the decks with cards (or the first free slot). A deck
// without cards is left out; a deck whose spillway already has a deck, or that
// finds no free slot, is left out with a diagnostic.
std::array<std::string, kSpillways> PlaceSpillwayDecks(const std::vector<std::string>& decks,
                                                       std::vector<std::string>* diagnostics);

// Reads one spillway deck into the records of its spillway: the spillway its
// deck names (SpillwayNumberOfDeck), else `spillway` (the deck's slot). Fills
// AuxSpillwayRecords, MaterialRecords, MaterialCounts, MaterialOrder,
// ProfileCount, the headcut screen, the comments, the distributions and the
// sampling settings. Empty lines are skipped. Rows whose numbers index no
// record are skipped; the returned diagnostics tell which.
std::vector<std::string> ReadSpillwayDeck(Project& p, const std::string& deckText, int spillway,
                                          UiPort& ui);

}  // namespace orvane::deck
