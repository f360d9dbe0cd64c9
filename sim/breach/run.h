// Entry point of the dam breach simulator OrvaneSim.
#pragma once

#include <span>
#include <string>

#include "sim/breach/model.h"
#include "sim/common/format.h"

namespace orvane::breach {

// One run on the command-line arguments (program name excluded). Returns the exit status of the
// program: simc::kExitDone when the run wrote its outputs, kExitRunFailed when it ended without
// them (no control file, an input error), kExitCannotWrite when an output could not be written
// whole (said on the console).
int run(std::span<const std::string> args);

// The same from main's arguments.
int run(int argc, char** argv);

// The closing lines of a run that ends on a non-zero status after the files are open.
void WriteEarlyEnd(const Model& model, simc::Channel& listing);

// Creates the per-step series of the routing: StepCapacity elements each, all 0 (QA with one
// series per auxiliary spillway).
void AllocateRoutingSeries(Model& model);

}  // namespace orvane::breach
