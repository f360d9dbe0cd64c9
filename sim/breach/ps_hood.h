// Hood inlet of the principal spillway: data checks, set-up of its constants, and its discharge
// (weir, slug and pipe flow).
#pragma once

#include <stdexcept>

#include "sim/breach/model.h"
#include "sim/common/format.h"

namespace orvane::breach {

// Thrown after a fatal hood data error has been written to the listing: the run stops at once.
class HoodDataFatal : public std::runtime_error {
 public:
  HoodDataFatal() : std::runtime_error("Fatal Error - Hood Inlet data error.") {}
};

// Checks the hood data in PS_PARAMETERS and writes the messages to the listing. Fatal cases
// throw HoodDataFatal after their message. Returns the slug coefficient Cs; a conduit diameter
// under 0.2 in is set to 0 (the hood then passes nothing) and a conduit count of 0 or less to 1.
double HOODINTEG(Model& model, simc::Channel& out);

// Discharge of the hood inlet at reservoir elevation E and tailwater T (Q out). When
// HoodSetupPending is set, it is cleared, HOODINTEG runs and the constants of model.Hood are
// computed (and the conduit area replaced by the area of one conduit); the details section is
// written when the OUTPUT words HOOD and PS are on and HoodDetailsAllowed is set. Sets
// LastTailwater to T unless setTailwater is false (then calls after the set-up only read the
// model). May throw HoodDataFatal on its set-up call.
void HOOD(Model& model, simc::Channel& out, double E, double& Q, double T,
          bool setTailwater = true);

}  // namespace orvane::breach
