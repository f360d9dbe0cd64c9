#pragma once
// Erosion integration of one bottom width: headcut scenarios registered along
// the spillway surface and integrated through the time steps (deepening by the
// phase 2 and 3 stresses, advance upstream through the layered ground), ending
// with the eroded surface.

#include <array>
#include <cstdint>

#include "sim/spillway/arrays.h"
#include "sim/spillway/face.h"
#include "sim/spillway/relations.h"

namespace orvane::spillway {

struct Sim;
struct Job;
struct Geometry;
struct Analysis;

// The ten integrity outcome codes (element 0 unused).
using IntegWarn = std::array<int32_t, 11>;

// Arguments of one integration.
struct CintegArgs {
  float VALLEYELEV = 0.0f;
  const Vec1<int32_t>* REACHMCODE = nullptr;
  int32_t IEND = 0;      // last surface point examined (reaches 1 .. IEND)
  int32_t NLAYLINE = 0;  // adjusted layer lines
  int32_t NQ = 0;        // time steps
  int32_t ITOP = 0;      // crest point (first point examined)
  int32_t ICRESTUP = 0;  // upstream edge of the level crest
  const Vec1<float>* REACHSLOPE = nullptr;
  int32_t NPT = 0;     // valid surface points for elevation look-ups
  int32_t NCELLS = 0;  // scenario capacity

  // Results.
  Vec1<int32_t> PTHEAD;  // per point: scenario number, -k for the k-th held cover, 0
  Cols1<int32_t> P1PCT;  // P1PCT(k, 1..2) of the k-th held cover
  int32_t kUp = 0, kHigh = 0, kAll = 0;
  int32_t tUp = 0, tHigh = 0;
  bool CBHIT = false;
};

// Runs the integration; scenario records, notes and areas go to sim.ana,
// the eroded surface to sim.geo. INTEGWARN(1) becomes 5 (adverse or zero
// vertical drop) or 4 (too many scenarios or points) or 3 (eroded surface).
void CINTEG(Sim& sim, CintegArgs& a, IntegWarn& INTEGWARN);

namespace detail {

// Outcome of the advance step of one scenario in one time step.
enum class Next { Step, EndScenario, EndCall };

// Work state of one integration, shared by the time stepping and the advance.
struct Integration {
  Sim& sim;
  Job& job;
  Geometry& geo;
  Analysis& ana;
  CintegArgs& a;
  IntegWarn& W;
  HeadcutRelations rel;

  Vec1<float> LAYTC, LAYKD;
  Face face;
  int32_t KBASE = 0;
  float KHFACE = 0.0f;
  Vec1<int32_t> EXCLINE;
  int32_t NEXCL = 0;
  float ZFLOOR = 0.0f;
  bool BARHIT = false;

  Integration(Sim& s, CintegArgs& args, IntegWarn& w);

  float dt() const;
  float unitq(int32_t t) const;
  float yelev(float x) const;
  void buildFace(float x);
  void pmface(float H);
  // First face layer whose line is m, 0 when none.
  int32_t faceLayerOf(int32_t m) const;
  // Registers a new scenario slot; false (code 4) when the capacity is used up.
  bool newScenario(int32_t& h);
  // Registers a new scenario n that starts where scenario h started (its point,
  // start station and step, reaches, surface depth and elevation); false as
  // newScenario.
  bool spawnFrom(int32_t h, int32_t& n);

  // The advance of scenario h in step t with the step's q and yc; H is the
  // current headcut height and is updated.
  Next advance(int32_t h, int32_t t, float q, float yc, float& H);
  Next refresh(int32_t h, float& H);
  Next layeredCheck(int32_t h, int32_t t, float& H);
  bool spawnLineEnd(int32_t h, int32_t m, float XE, int32_t t);
};

}  // namespace detail

}  // namespace orvane::spillway
