// The guard of a run against numbers the dam simulator would misread: every field of the
// control file's main deck that it reads as a number must read as one, by the checker's own
// rule (its not-a-number finding). A field that fails is named by its screen and field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gui/run/run_context.h"

namespace orvane::run {

// The first misread field of a control file's text, as the user knows it: the screen's title,
// the field's caption (or its row and column in a table) and the text it holds.
struct MisreadField {
  std::string screen;
  std::string field;
  std::string text;
};
std::optional<MisreadField> FirstMisreadNumber(std::string_view controlText);

// The message of a run refused for that field.
std::string MisreadNumberMessage(const MisreadField& f);

// Reads the control file and, when a field would be misread, says which (title "Error") and
// returns false. A file that cannot be read passes: the run reports that in its own words.
bool NumberFieldsReadable(RunContext& ctx, const std::string& controlPath);

}  // namespace orvane::run
