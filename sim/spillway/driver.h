#pragma once
// The TarvoSim program: files, the job loop, the hydrograph records and the
// bottom-width runs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/spillway/sim.h"

namespace orvane::spillway {

// Length of a path without the extension of its last component.
int32_t IXLC(std::string_view name);

// Takes the deck path, opens and reads the deck, creates the listing, removes
// old graph files, counts the tables (pre-pass), creates the hydrograph file and
// run summary when asked for, sizes the job storage and empties old .DWS/.DSP
// files. Returns false when the run ends here (its console line was printed).
bool FILEOPEN(Sim& sim, int argc, const char* const* argv);

// Pre-pass over the deck lines: the counts and capacities of the run.
Counts countDeck(const std::vector<std::string>& lines);
// Storage sized from the product of two counts of the deck stays within bounds that any real
// spillway keeps far below: a deck beyond them is refused before anything is allocated.
bool fitsStorage(const Counts& c);

// One output step of a job: 11 hydrograph records, 6 the bottom-width runs.
void OUT(Sim& sim, int option);
// Spillway hydrograph and flow duration.
void ROUTE_ESF(Sim& sim);
// Appends the hydrograph records of the job to the hydrograph file.
void SAVHYD(Sim& sim);

// Runs the jobs of a deck held in memory as the program runs them, writing no file, and returns
// the number of bottom-width analyses that ended on Error(111) (0 when the deck stops before).
int32_t AnalysesStopped(const std::vector<std::string>& lines);

// The main program. Returns simc::kExitDone when the run wrote its outputs, kExitRunFailed
// when it ended on an input error, kExitCannotWrite when an output could not be written whole.
int VEXA(int argc, const char* const* argv);

}  // namespace orvane::spillway
