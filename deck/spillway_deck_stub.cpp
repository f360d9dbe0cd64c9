// Placeholder until the spillway deck builder lands: an empty deck.
#include "deck/spillway_deck.h"

namespace orvane::deck {

bool WriteSpillwayDeck(Project& p, int spillway, const std::string&, UiPort&, ListingPlaceholder) {
  if (spillway < 0 || spillway >= kSpillways) return false;
  p.SpillwayDeckTexts[spillway].clear();
  return true;
}

}  // namespace orvane::deck
