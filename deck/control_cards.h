// Typed readers of control-file cards that windows read outside the control parser: the cards
// of a run text (the job card of a spillway job and the element cards of a routing job) and the
// cards of the dam section (the headcut advance draws the dam from them). Each reader knows its
// cards' columns and number rules; callers get named fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::deck {

// ---- Run text cards --------------------------------------------------------------------

struct RunTextCard {
  enum class Kind {
    Job,            // starts "TARVO", "PELT2" or "VEXA": the job card of a spillway job
    StartElements,  // starts "SAVMOV    0"
    ResetBlock,     // starts "SAVMOV    31" or "SAVMOV    101"
    Header,         // starts "ORVANE"
    Comment,        // starts "/*/"
    SaveMove,       // any other "SAVMOV" card
    AddMove,        // starts "ADDMOV"
    Other,          // every other card (data of the current element)
  };
  Kind kind = Kind::Other;
  std::string text;  // the card as it stands
  // Job: columns 21-70 of a card longer than 10 characters.
  std::optional<std::string> projectId;
  // Comment: columns 5-7.
  std::string marker;
  // SaveMove (columns 21-30) and AddMove (columns 11-20): the element number field with every
  // blank (space or tab) taken out. elementBlank when nothing is left; element when what is
  // left is a whole int (an optional "-" and digits only).
  bool elementBlank = true;
  std::optional<int> element;
};

// The cards of a run text up to its first blank line (spaces only) or its end; lines end at
// LF, CR LF or a lone CR. The first line is taken with its leading and trailing spaces removed,
// the others as they stand.
std::vector<RunTextCard> ReadRunText(std::string_view text);

// ---- Dam section cards -----------------------------------------------------------------

// The dam section as the control file's cards give it; a value is nullopt when its card is
// absent (the last card of a kind counts). Single fields are read by the deck's whole-text rule
// (deck::SafeVal: blanks around it, "," group separators and an exponent taken, 0 for no
// number); the crest profile's rows by the leading-number rule (deck::VbVal).
struct DamSectionCards {
  // UPSTREAM columns 11-20, on a card longer than 10 characters.
  std::optional<double> upstreamSlope;
  // The lowest positive elevation (columns 21-30) of the rows of a CRESTPRFL table, up to its
  // ENDTABLE; 0 when no row has one.
  std::optional<double> crestElevation;
  std::optional<double> crestWidth;       // DAMCREST columns 11-20
  std::optional<double> valleyFloor;      // STROUTE columns 21-30
  std::optional<double> downstreamSlope;  // DWNSTREAM columns 11-20
};
// Cards are told by their control word (columns 1-10, trimmed); blank lines are passed over.
DamSectionCards ReadDamSectionCards(const std::vector<std::string>& lines);

}  // namespace orvane::deck
