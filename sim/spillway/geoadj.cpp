#include "sim/spillway/geoadj.h"

#include "sim/spillway/job.h"
#include "sim/spillway/surface.h"

namespace orvane::spillway {

void GEOADJ(const Job&, Geometry& geo, int32_t, int32_t, float, int32_t, int32_t, float,
            int32_t& NLAYLINE, int32_t&, int32_t, int32_t, int32_t, int32_t) {
  geo.NLAYLINE = 0;
  NLAYLINE = 0;
}

}  // namespace orvane::spillway
