// Placeholders of the surface builder: a checked job passes through unchanged
// until the builder is in place.

#include "sim/spillway/sim.h"

namespace orvane::spillway {

void UNTYCK(Sim&) {}

void SURFSUM(Sim&) {}

void GFILEOPEN(Sim&, int, float, float, int, float) {}

}  // namespace orvane::spillway
