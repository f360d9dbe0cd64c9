#pragma once
// The spillway surface and layer builder. The builder turns a checked job into
// the existing ground surface (job.EXSTA, EXELEV, NEXIST), the spillway surface
// with its segment conditions and key points, and writes the geology and
// profile graph blocks. The layer lines of the geology adjustment and the
// eroded surface of the analysis live here too, so that the graph files can
// draw them.

#include <cstdint>

#include "sim/spillway/arrays.h"

namespace orvane::spillway {

struct Sim;

// Geometry of the current job. Arrays are one-based and grow as needed.
//
// The key points ICREST (downstream end of the crest, last highest point) and
// IEXITEND (surface point at the end of the exit channel) are kept in the job
// (job.ICREST, job.IEXITEND); the surface builder replaces the values the
// table readers left there with indices of the spillway surface below.
struct Geometry {
  // --- Spillway surface (SRFRFN) -----------------------------------------
  Vec1<float> SURFSTA;   // stations (ft), points 1 .. NSURF
  Vec1<float> SURFELEV;  // elevations (ft)
  int32_t NSURF = 0;     // points of the spillway surface
  // Conditions of the segment from point i to point i+1, i = 1 .. NSURF-1.
  Vec1<float> SURFCI;       // retardance curve index; Manning's n when below 1
  Vec1<float> SURFCOVER;    // vegetal cover factor
  Vec1<int32_t> SURFMAINT;  // maintenance code 1 to 3
  Vec1<float> SURFROOT;     // rooting depth (ft); 0.499 marks the default depth
  int32_t IHIGHPT = 0;      // upstream end of the crest (first highest point)
  int32_t IINLET = 0;       // upstream end of the inlet channel (1 when unknown)

  // --- Per-reach result tables of the integrity analysis ------------------
  // Created by the surface builder (all 0) with NSURF entries; filled by the
  // integrity analysis.
  Vec1<int32_t> REACHFAIL;     // time step at which the reach's cover failed
  Cols1<int32_t> REACHSTRESS;  // REACHSTRESS(k, 1..2): percentages of allowable stress

  // --- Layer lines (GEOADJ) ---------------------------------------------
  // Line m is the top of the layer of material LAYMAT(m); the layer reaches
  // down to the next layer line below it, or to the valley floor.
  Cols1<float> LAYSTA;   // LAYSTA(j, m): station of point j of layer line m (ft)
  Cols1<float> LAYELEV;  // LAYELEV(j, m): elevation (ft)
  Vec1<int32_t> NPTLAY;  // points of each layer line
  Vec1<int32_t> LAYMAT;  // material of each layer line
  int32_t NLAYLINE = 0;  // layer lines made
  Vec1<float> LAYPI;     // PINDEX of the line's material
  Vec1<float> LAYDIAM;   // DIAM of the line's material
  Vec1<float> LAYCLAY;   // PCLAY of the line's material
  Vec1<float> LAYDENS;   // DENSITY of the line's material
  Vec1<float> LAYKH;     // KH of the line's material (the integration may change it)

  // --- Final eroded surface (set by the erosion analysis) ------------------
  Vec1<float> ERSTA;    // stations (ft), points 1 .. NERODED
  Vec1<float> ERELEV;   // elevations (ft)
  int32_t NERODED = 0;  // points of the eroded surface
};

// Builds the surfaces of the current job (run once per job after LOAD1 returned
// it ready). Sets run.INPERR and run.JOBSTAT on a fatal input error.
void UNTYCK(Sim& sim);

// On a profile of N elevations Y(1..N): IDOWN the last point where the ground
// falls before its first highest point, IUP the last point where it rises after
// its last highest point (0 when none).
void ADVSLCK(const Vec1<float>& Y, int32_t N, int32_t& IDOWN, int32_t& IUP);

// Writes the table of surface conditions of the built surface to the listing.
void SURFSUM(Sim& sim);

// Appends one block to the graph file of the given kind (1, 2, 4, 5 or 6).
void GFILEOPEN(Sim& sim, int kind, float a, float b, int c, float d);

}  // namespace orvane::spillway
