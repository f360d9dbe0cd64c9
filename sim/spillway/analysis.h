#pragma once
// The integrity analysis of one bottom width: preparation of the surface,
// erosion integration, result selection and the reports (listing summaries,
// final eroded profile graph block, run summary block).

#include <array>
#include <cstdint>

#include "sim/spillway/arrays.h"

namespace orvane::spillway {

struct Sim;

// Headcut scenario records: one slot per headcut followed from the step at
// which it formed. The event steps hold kNever until the event happens.
struct Scenarios {
  static constexpr int32_t kNever = 100000;
  int32_t NHC = 0;
  Vec1<int32_t> HCPOINT;      // surface point where the scenario began
  Vec1<float> HCSTA0;         // station where it began (moves for a line-end scenario)
  Vec1<float> HCEL0;          // surface elevation at HCSTA0
  Vec1<int32_t> HCSTARTSTEP;  // time step at which it began
  Vec1<int32_t> HCSTATE;      // 0 ordinary, -m line-end, +m layer-held, NLAYLINE+1 on the floor
  Vec1<int32_t> HCREACH1;     // reaches giving resistance and slope to the channel stress
  Vec1<int32_t> HCREACH2;
  Vec1<float> HCDSURF;      // diameter of the surface material (in)
  Vec1<float> HCSTA;        // present station of the brink
  Vec1<float> HCTOPEL;      // elevation of the brink
  Vec1<float> HCBOTEL;      // elevation of the base
  Vec1<int32_t> HCENDSTEP;  // step after which integration starts; crest edge reached
  Vec1<float> HCLAYEND;     // parent's brink station at spawning
  Vec1<int32_t> HCCBSTEP, HCCBXSTEP, HCBARSTEP;
  Vec1<float> HCCBHT, HCBARHTA, HCBARHT;

  // Clears every slot (event steps back to kNever) for a capacity of n.
  void reset(int32_t n);
  int32_t capacity() const { return HCPOINT.size(); }
};

// The spillway surface as the builder made it; every bottom width starts from it.
struct SavedSurface {
  bool valid = false;
  int32_t NSURF = 0;
  Vec1<float> SURFSTA, SURFELEV, SURFCI, SURFCOVER, SURFROOT;
  Vec1<int32_t> SURFMAINT;
  float CBDEPTH = 0.0f;
  bool CBFLAG = false;
};

// State of the integrity analysis.
struct Analysis {
  float FLOWDUR = 0.0f;  // flow duration of the spillway hydrograph (hours)
  float HEADCUTDIST =
      0.0f;  // ft from the most upstream headcut to the crest; negative: breach depth
  bool STRESSNOTE = false;  // kept by OUT between the bottom widths
  Vec1<float> STEPPCT;      // per point: largest single-step share of the allowable integral

  int32_t NQ = 0;                       // ordinates handed to the analysis
  std::array<int32_t, 11> INTEGWARN{};  // elements 1..10
  float CRESTEL = 0.0f;
  int32_t RS1 = 0, ICRESTUP = 0;
  float UPHCSTA0 = 0.0f, UPHCSTA = 0.0f, UPHCHT = 0.0f;
  float DEEPHCSTA0 = 0.0f, DEEPHCSTA = 0.0f, DEEPHCHT = 0.0f;
  int32_t BREACHSTEP = 0;
  float DAMAGESTA = 0.0f;
  float ORIGAREA = 0.0f, ERODEDAREA = 0.0f, ERODEDPCT = 0.0f, ERODEDUNDER = 0.0f;
  float MAXADV = 0.0f, MAXDROP = 0.0f;
  bool ADVNOTE = false, DROPNOTE = false;
  float CBSTA = 0.0f;
  int32_t IEND = 0;  // reaches of the analysis (the surface may hold an added exit point)
  Scenarios sc;
  SavedSurface saved;
};

// Keeps the surface of the current job for the bottom-width runs (called once
// before the first width of a job).
void saveSurface(Sim& sim);

// Runs the integrity analysis for one bottom width: writes its summary to the
// listing and its block to the run summary, and sets ana.HEADCUTDIST. Returns
// true when the width was analysed and HEADCUTDIST holds its result; false when
// the width was skipped or failed (no result to report).
bool UNTSET(Sim& sim, float bottomWidth);

// Prepares the surface, runs the integration and selects the results of one
// bottom width (hydrograph in job.QSCEN(0..NQ)). INTEGWARN(1) holds the error
// code; 0 when the results are complete.
void D2INTEG(Sim& sim, float bottomWidth);

// Unit discharges job.UNITQ(1..n) of the ordinates job.QSCEN(1..n) in a
// trapezoidal section (B, Z); element 0 takes the time step.
void QUNIT(Sim& sim, int32_t n, float B, float Z);

}  // namespace orvane::spillway
