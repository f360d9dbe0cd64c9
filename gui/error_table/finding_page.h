// The way from a finding to its field: the page of the finding's screen (or of its own window)
// shown, with the caret in the finding's box or grid cell on its tab. The error table follows its
// rows by it; a run refused for a field leads to the field by it too.
#pragma once

#include "deck/control_deck.h"
#include "gui/run/error_table.h"

namespace orvane::gui {

class Platform;

// Where finding `row` (from 1) of `list` leads, every screen with a registered window counting
// as one the program can show.
run::FindingTarget FindingTargetOf(Platform& platform, const run::CheckerList& list, int row);

// Shows the page of a target whose outcome is Show (CurrentSpillway set first) on the target's
// tab and puts the caret in the target's box or grid cell through the page's gate, for its
// material. When the target names none the page shows, the keys go to the first control of the
// tab that holds no other value's text (else to the tab row), so that nothing typed replaces a
// value. False when the page is not registered or the tab asked cannot be selected (the page
// may then be shown).
bool ShowFindingPage(Platform& platform, const run::FindingTarget& target);

// After the message of a table that would not be saved whole: a gap on an auxiliary spillway's
// page shows that page for its spillway, on its tab, with the caret in its cell or box. False
// (nothing shown) for a gap of the main screens' tables.
bool ShowTableGap(Platform& platform, const deck::TableGap& gap);

}  // namespace orvane::gui
