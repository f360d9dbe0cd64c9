// The dam simulator's run after a clean load and storage preparation: the routing preparation,
// the routing loop, the warnings, the stability tables, the breach erosion file, the results,
// the routing and rating tables, the tabular listings and "End of Run".
#pragma once

#include <string>

#include "sim/breach/model.h"
#include "sim/common/format.h"

namespace orvane::breach {

// Runs the rest of the simulation on a loaded model whose EXPANDED_TABLE is built. listing is
// unit 6; stem the output stem (the control-file path up to and including its last ".") for
// the breach files. Every early end writes its message; the breach files are closed on return.
// Returns the program's exit status: simc::kExitDone after "End of Run", kExitRunFailed after an
// early end, kExitCannotWrite when a breach file could not be written whole (said on the
// console; the file is then absent).
int RunRouting(Model& model, simc::Channel& listing, const std::string& stem);

}  // namespace orvane::breach
