// The program driver both checkers share: read the input whole, name the report beside it, check,
// write the report under a temporary name and rename it over the old one.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/common/card_deck.h"

namespace orvane::simc {

// What sets one checker program apart.
struct CheckerProgram {
  std::string_view reportExtension;  // after the input's stem: "ERR", "ER1"
  std::string_view noExtension;      // console line for an input whose file name has no "."
  std::string_view inputName;        // "control file", "deck": for a report that would be it
};

// A whole number of a report: a heading count, or the table row or deck line of a finding. The
// graphical program reads them as 16-bit numbers and refuses a report holding a larger one, so
// one beyond 32767 is written as 32767 ("32767 or more") and the rest of the report stays
// readable; the checkers still write every finding line.
constexpr int reportNumber(int n) {
  return n < 32767 ? n : 32767;
}

// Runs a checker on args[0] (the command-line arguments without the program name). A missing
// argument or an input that cannot be read gives " Error opening file.  Check spelling." (a
// file that is too large its own line) and no report. The report is the input's path up to and
// including the last "." of its file name followed by the report extension. Returns kExitDone
// when the report was written, kExitRunFailed when there is no input or report name (one
// console line, no report), kExitCannotWrite when the report cannot be written whole (said on
// the console; an earlier report stays).
int runCheckerProgram(std::span<const std::string> args, const CheckerProgram& program,
                      const std::function<std::vector<std::string>(const CardDeck&)>& check);

}  // namespace orvane::simc
