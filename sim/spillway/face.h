#pragma once
// The layered ground a headcut cuts into, at one station: the face (layers
// from the ground surface down to the valley floor), its representative
// headcut erodibility over a depth, and the depth eroded at a headcut base in
// one time step.

#include <array>
#include <cstdint>

#include "sim/spillway/arrays.h"

namespace orvane::spillway {

struct Geometry;

// The face at a station. Entries 1 .. NFACE are the layers from the top down;
// entry NFACE+1 is the sentinel: line NLAYLINE+1 with the valley floor as its
// top. The arrays hold NLAYLINE+1 entries.
struct Face {
  int32_t NFACE = 0;
  Vec1<int32_t> FACELINE;
  Vec1<float> FACETOP;
  Vec1<float> FACETHK;

  void size(int32_t nlayline) {
    FACELINE.assign(nlayline + 1);
    FACETOP.assign(nlayline + 1);
    FACETHK.assign(nlayline + 1);
  }
};

// Builds the face at station X from the layer lines of geo (lines 1 ..
// NLAYLINE) and the surface (SURFSTA, SURFELEV, NPT points for YELEV), with
// ZV the valley floor. Counts in INTEGWARN5: 1 per face top more than 0.1 ft
// from the surface, 10 per layer top clamped by more than 0.01 ft, 100 when
// the station has no layer (NFACE = 0; the sentinel then stands in entry 1).
void GMFACE(float X, int32_t NLAYLINE, const Geometry& geo, const Vec1<float>& SURFSTA,
            const Vec1<float>& SURFELEV, int32_t NPT, float ZV, Face& face, int32_t& INTEGWARN5);

// Representative headcut erodibility over depth D below the face top (a
// thickness-weighted geometric mean, leaving out the top D/3, at most 1 ft,
// unless the top layer's index is above 1): KBASE the face layer the depth
// reaches, KHFACE the index. INTEGWARN6 gets 10 for an empty face (KBASE 0),
// 1 for a depth of 0.
void PMFACE(float D, int32_t NLAYLINE, const Vec1<float>& LAYKH, const Face& face, int32_t& KBASE,
            float& KHFACE, int32_t& INTEGWARN6);

// Depth dZ eroded in one step of dt hours at a headcut base at Z0 under stress
// tau, layer after layer (rate LAYKD * (tau - LAYTC) per layer); KBASE is set
// to the layer the base starts in, KEND to the one it ends in.
void DCMCK(float tau, const Vec1<float>& LAYTC, const Vec1<float>& LAYKD, float dt, int32_t& KBASE,
           float Z0, const Face& face, float& dZ, int32_t& KEND);

}  // namespace orvane::spillway
