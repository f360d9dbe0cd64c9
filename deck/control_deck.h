// The main deck of the control file, built card by card from the input models.
#pragma once

#include <string>
#include <string_view>

#include "deck/project.h"
#include "deck/spillway_deck.h"
#include "deck/ui_port.h"

namespace orvane::deck {

// Fitted field: the text followed by blanks and cut to width.
std::string Fit(std::string_view text, std::size_t width);
// Fitted field of a table cell: trimmed of blanks first.
std::string FitTrim(std::string_view text, std::size_t width);

// Builds the main deck into ControlDeckText and, for each auxiliary spillway
// below AuxSpillwayCount with an analysis, its deck into SpillwayDeckTexts.
// ControlDeckText changes only when the whole deck is built; false (no
// message) when the hydrograph or a spillway deck cannot be built.
bool BuildControlDeck(Project& p, const std::string& controlPath, UiPort& ui,
                      ListingPlaceholder listing = ListingPlaceholder::Write);

// Builds the "HYD" header, its rows and "ENDTABLE" into HydrographDeckText. On
// a failure it reports "Unable to store hydrograph" ("Error Message"), leaves
// HydrographDeckText unchanged and returns false.
bool WriteHydrographRecords(Project& p, UiPort& ui);

// The comment cards of a project comment, each followed by LineBreak.
std::string CommentCards(std::string_view comment);

// The "OPTION" card (without LineBreak).
std::string OptionCard(const Project& p);

}  // namespace orvane::deck
