// GMFACE: the layers present at a station, from the ground surface down to
// the valley floor.

#include <cmath>

#include "sim/spillway/face.h"
#include "sim/spillway/surface.h"
#include "sim/spillway/xyline.h"

namespace orvane::spillway {

void GMFACE(float X, int32_t NLAYLINE, const Geometry& geo, const Vec1<float>& SURFSTA,
            const Vec1<float>& SURFELEV, int32_t NPT, float ZV, Face& face, int32_t& INTEGWARN5) {
  constexpr float kEps = 0.000001f;
  if (face.FACELINE.size() < NLAYLINE + 1) face.size(NLAYLINE);
  int32_t n = 0;
  for (int32_t m = 1; m <= NLAYLINE; ++m) {
    const float z = YMATRL(geo, m, X, NLAYLINE, ZV);
    if (!(ZV - z < kEps)) continue;
    ++n;
    face.FACELINE(n) = m;
    face.FACETOP(n) = z;
    if (n == 1) {
      const float zs = YELEV(X, SURFSTA, SURFELEV, NPT);
      if (std::fabs(zs - z) > 0.1f) INTEGWARN5 += 1;
      face.FACETOP(1) = zs;
    } else if (face.FACETOP(n) > face.FACETOP(n - 1)) {
      if (face.FACETOP(n) - face.FACETOP(n - 1) > 0.01f) INTEGWARN5 += 10;
      face.FACETOP(n) = face.FACETOP(n - 1);
    }
  }
  face.NFACE = n;
  if (n < 1) {
    // No layer at this station: an empty face whose sentinel stands first.
    INTEGWARN5 += 100;
    face.FACELINE(1) = NLAYLINE + 1;
    face.FACETOP(1) = ZV;
    face.FACETHK(1) = 0.0f;
    return;
  }
  face.FACELINE(n + 1) = NLAYLINE + 1;
  face.FACETOP(n + 1) = ZV;
  for (int32_t k = 1; k <= n; ++k) face.FACETHK(k) = face.FACETOP(k) - face.FACETOP(k + 1);
}

}  // namespace orvane::spillway
