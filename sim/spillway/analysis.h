#pragma once
// Entry point of the integrity analysis of one bottom width.

#include "sim/spillway/arrays.h"

namespace orvane::spillway {

struct Sim;

// State of the integrity analysis.
struct Analysis {
  float FLOWDUR = 0.0f;  // flow duration of the spillway hydrograph (hours)
  float HEADCUTDIST =
      0.0f;  // ft from the most upstream headcut to the crest; negative: breach depth
  bool STRESSNOTE = false;  // kept by OUT between the bottom widths
  Vec1<float> STEPPCT;      // work array, NSURF + 1 elements per call
};

// Runs the integrity analysis for one bottom width: writes its summary to the
// listing and its block to the run summary, and sets ana.HEADCUTDIST. Returns
// true when the width was analysed and HEADCUTDIST holds its result; false when
// there is no result to report for this width.
bool UNTSET(Sim& sim, float bottomWidth);

}  // namespace orvane::spillway
