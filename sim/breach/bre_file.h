// The breach erosion details file (<base>.BRE): one row per routed step from the breach start
// on, written after routing.
#pragma once

#include "sim/breach/model.h"
#include "sim/breach/timeloop.h"
#include "sim/common/format.h"

namespace orvane::breach {

// Writes the heading and the rows of steps 1..LastStep whose time is not before the breach
// start; nothing at all when no step qualifies.
void WriteBreachErosionFile(const Model& m, const RunState& rs, simc::Channel& unit9);

}  // namespace orvane::breach
