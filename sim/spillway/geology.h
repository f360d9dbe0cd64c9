#pragma once
// The material lines against each other: backward steps, near-vertical steps,
// the order of the materials from the top down and the existing ground surface
// they form.

#include <cstdint>

#include "sim/spillway/job.h"

namespace orvane::spillway {

// Checks the material lines 1..NCOORD of the job, orders them (MATORDER) and
// builds the existing ground surface (EXSTA, EXELEV, NEXIST). Outcomes:
// STATUS < 0: material -STATUS steps back more than 0.1 ft at point IPT (VAL its station);
// STATUS > 0: the ordering failed, material STATUS above material IPT near station VAL;
// STATUS = 0: accepted; IPT gap segments, VAL the midpoint station of the last gap.
// ITER is the number of reorderings made. NCLEAR leading entries of EXSTA and
// EXELEV are cleared at entry. Station adjustments stay in the material lines.
void GCHEXS(Job& job, int32_t NCOORD, int32_t& STATUS, int32_t& IPT, float& VAL, int32_t& NEXIST,
            int32_t& ITER, int32_t NCLEAR);

// Elevation of material line m at station x: interpolation in the segment that
// holds x (the first segment below the line's start, the last beyond its end).
float lineElevation(const Job& job, int32_t m, float x);

}  // namespace orvane::spillway
