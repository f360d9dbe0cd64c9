#pragma once
// The final eroded surface of one bottom width: the lower envelope of the
// existing surface and the eroded channel of every headcut scenario, the
// eroded area, and the scenarios the summaries report.

#include <array>
#include <cstdint>

namespace orvane::spillway {

struct Sim;

// Builds the eroded profile (geo.ERSTA, ERELEV, NERODED) from surface points
// 1 .. N+1 and scenarios 1 .. K with layer lines 1 .. nL over the valley floor
// Zv, and the areas from point jc downstream (ana.ORIGAREA, ERODEDUNDER,
// ERODEDAREA, ERODEDPCT). kUp: most upstream headcut above 0.51 ft; kHigh:
// highest; kAll: most upstream of all; tUp, tHigh their steps when they
// reached the crest point. INTEGWARN[1] becomes 3 or 4 when the profile cannot
// be built (outputs then unchanged); INTEGWARN[4] 1 for an unresolved layer floor.
void ESURF(Sim& sim, int32_t N, int32_t nL, int32_t K, float Zv, int32_t jc, int32_t& kUp,
           int32_t& kHigh, int32_t& kAll, std::array<int32_t, 11>& INTEGWARN, int32_t& tUp,
           int32_t& tHigh);

}  // namespace orvane::spillway
