// The main deck of the control file, built card by card from the input models.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "deck/cards.h"
#include "deck/project.h"
#include "deck/spillway_deck.h"
#include "deck/ui_port.h"

namespace orvane::deck {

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

// A table that the deck ends at its first incomplete point (a row, or a column of the crest
// profile) while that point or a later one holds data: those points would not be written.
struct TableGap {
  std::string table;  // the table's name on its screen
  std::string unit;   // what one point is called there: "point" or "row"
  int point = 0;      // the point the table ends at (1-based)
  int last = 0;       // the last point holding data
  bool empty = true;  // the point the table ends at holds no data itself
  // The table goes on past `point`, which is blank and would be written as a value of 0 (a
  // blank ordinate inside a card of the constant-step hydrograph); `last` holds data.
  bool inside = false;
  // A gap on an auxiliary spillway's page (its spillway from 0; -1 for the main screens' tables):
  // the tab, and the cell of its Surface Profile grid (row 1 Station, 2 Elevation; the column is
  // the point) or the box by its control's name, where the caret goes after the message.
  int spillway = -1;
  int tab = -1;
  int gridRow = 0, gridCol = 0;
  std::string control = {};
  // The message in the page's own words, when the table's general words do not fit.
  std::string text = {};
};

// The first such table of the main deck, in deck order, then of each auxiliary spillway's page:
// its Surface Profile (a point without its Station or Elevation while a later point holds data,
// a Station without an Elevation anywhere) and, for an integrity analysis, an external fill
// without its Representative Dia or an in-place fill whose Material No. the simulator cannot
// take for one of the spillway's materials (blank, 0, past their count). None when every point
// shown is written as shown.
std::optional<TableGap> FindTableGap(const Project& p);

// The message that names the table and its point.
std::string TableGapMessage(const TableGap& gap);

// Before a save: when a table would be written shorter than it is shown, tells the user which
// table and point (a "Data Check" box) and returns false, so that nothing is saved.
bool CheckTablesWhole(const Project& p, UiPort& ui);

// The comment cards of a project comment, each followed by LineBreak.
std::string CommentCards(std::string_view comment);

// The "OPTION" card (without LineBreak).
std::string OptionCard(const Project& p);

}  // namespace orvane::deck
