// The guard of a run against numbers the dam simulator would misread: every field of the
// control file's main deck that it reads as a number must read as one, by the checker's own
// rule (its not-a-number finding). A field that fails is named by its screen and field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gui/run/check_reports.h"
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

// The message of a run refused for that field; with the control file's name, the run is named
// by it (Simulate All Files refuses the runs of several files in turn).
std::string MisreadNumberMessage(const MisreadField& f, const std::string& fileName = "");

// The first box of a control file's text that a run needs and that is left blank, named as the
// user knows it (its text empty): the headcut model's soil properties of a breach analysis
// (Model Properties: model 1 the erodibility, the critical shear stress and the advance
// coefficient; model 2 the total unit weight, the erodibility, the undrained shear strength and
// the critical shear stress), then the Dam Base Elevation of the Structure Table page, down to
// which the breach erodes; and of a principal spillway the run rates (not NOPS, nor rated by the
// structure table), a riser's High Stage Crest Elevation or a hood's Elevation at Outlet. The
// simulator would read a blank as 0.
std::optional<MisreadField> FirstBlankRequired(std::string_view controlText);

// The message of a run refused for that box, named as MisreadNumberMessage names it.
std::string BlankRequiredMessage(const MisreadField& f, const std::string& fileName = "");

// The message of the first field of the text that stops a run (a misread number first, then a
// blank required box), the run named by fileName when given; empty when none does.
std::string RunRefusal(std::string_view controlText, const std::string& fileName = "");

// The field of the text that stops a run (RunRefusal's) as the one finding of an error table's
// list, placed as the checker's report would place it, so that its page, tab and box open by the
// error table's rule (TargetOfFinding); an empty list when no field stops the run.
CheckerList RefusedFieldFinding(std::string_view controlText);

// Reads the control file and, when a field stops the run (RunRefusal, named by the file's name),
// says which (title "Error") and returns false, with the field's finding (RefusedFieldFinding) in
// *field when given. A file that cannot be read passes: the run reports that in its own words.
bool NumberFieldsReadable(RunContext& ctx, const std::string& controlPath,
                          CheckerList* field = nullptr);

}  // namespace orvane::run
