// The deck of one auxiliary spillway.
#pragma once

#include <string>

#include "deck/project.h"
#include "deck/ui_port.h"

namespace orvane::deck {

// Whether building a deck may write the dam listing's "Error" placeholder.
// A build that only compares decks in memory leaves the listing alone.
enum class ListingPlaceholder { Write, Skip };

// Builds the deck of auxiliary spillway `spillway` (0 to 2) of the control file
// at controlPath into SpillwayDeckTexts[spillway], replacing its text only when
// the build completes. On a failure it shows "Error" (OK, application title; followed by the
// file and the reason when the listing placeholder could not be written), keeps the previous
// text and returns false.
bool WriteSpillwayDeck(Project& p, int spillway, const std::string& controlPath, UiPort& ui,
                       ListingPlaceholder listing = ListingPlaceholder::Write);

}  // namespace orvane::deck
