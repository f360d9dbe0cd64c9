// Placeholder of the integrity analysis: no bottom width is analysed until the
// analysis is in place, so no result is reported.

#include "sim/spillway/sim.h"

namespace orvane::spillway {

bool UNTSET(Sim&, float) {
  return false;
}

}  // namespace orvane::spillway
