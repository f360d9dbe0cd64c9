#pragma once
// Graph files of the spillway simulator (GFILEOPEN is declared in surface.h).

#include <cstdint>
#include <string>

namespace orvane::spillway {

struct Sim;

// A count in a field of w columns followed by `blanks` blanks. A count too
// wide for w columns takes as many of the following blanks as it needs, so
// every later field keeps its column; one that fits is written as Iw.
std::string countField(long long n, int w, int blanks);

// Number of hydrograph ordinates a hydrograph block writes: two after the last
// fall of more than 0.1 cfs between neighbours (0 when there is none).
int32_t graphOrdinates(const float* q, int32_t nhydpt);

// Ends the run's output: closes the listing, the hydrograph file and the run summary, and
// renames the graph files' temporaries over their names. false when an output could not be
// written whole (sim.unwritable names the first): then no output of the run is kept.
bool closeOutputs(Sim& sim);

}  // namespace orvane::spillway
