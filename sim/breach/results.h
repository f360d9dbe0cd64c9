// Run results of the listing: the drawdown, peak, pool, overtopping and breach sentences, and
// the embankment slope table (stress on a vegetated face, flow on a riprapped one).
#pragma once

#include "sim/breach/model.h"
#include "sim/breach/timeloop.h"
#include "sim/common/format.h"

namespace orvane::breach {

// The flow-decimals digit: from the largest element of qOT, QPS, QD and QOT (all steps), the
// peak outflow and the peak inflow.
int FlowDecimals(const Model& m, const RunState& rs);

// Target elevation of a drawdown run.
double DrawdownTarget(const Model& m, const RunState& rs);

// The result sentences (drawdown sentences first in a drawdown run).
void WriteResultSentences(const Model& m, const RunState& rs, simc::Channel& out);

// The embankment slope table; nothing on bare soil.
void WriteSlopeTable(const Model& m, const RunState& rs, simc::Channel& out);

}  // namespace orvane::breach
