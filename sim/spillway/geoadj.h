#pragma once
// Geology adjustment: the layer lines on which the erosion is computed, from
// the spillway surface, the constructed topsoil and the material lines.

#include <cstdint>

namespace orvane::spillway {

struct Job;
struct Geometry;

// Builds the layer lines geo.LAYSTA, LAYELEV, NPTLAY, LAYMAT (lines 1 ..
// NLAYLINE, top layer first) and their material properties LAYPI, LAYDIAM,
// LAYCLAY, LAYDENS, LAYKH from surface points 1 .. IEND+1 (geo.SURFSTA,
// SURFELEV), the topsoil depth TSDEPTH between the inlet and exit points
// (IINLET, IEXITEND), the material lines 1 .. NCOORD of the job in the order
// job.MATORDER, raised everywhere to VALLEYELEV. Sets geo.NLAYLINE and NLAYLINE.
// INTEGWARN2 (element 2 of the integrity warnings) becomes 2 or 1 when a
// crossing of the topsoil bottom with a material line cannot be computed (2
// when the topsoil bottom became the lower line, 1 when the material did);
// otherwise it is left alone. NMAT is the number of materials of the run
// (NMAT+1 the topsoil fill, NMAT+2 the general fill); MAXPTS, MAXLINEPTS and
// MAXNPT (the largest NPTMAT) are the capacities of the run; the work storage
// grows beyond them when needed.
void GEOADJ(const Job& job, Geometry& geo, int32_t NCOORD, int32_t IEND, float TSDEPTH,
            int32_t IINLET, int32_t IEXITEND, float VALLEYELEV, int32_t& NLAYLINE,
            int32_t& INTEGWARN2, int32_t NMAT, int32_t MAXPTS, int32_t MAXLINEPTS, int32_t MAXNPT);

}  // namespace orvane::spillway
