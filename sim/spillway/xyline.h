#pragma once
// Profile lines in the vertical plane along the spillway: stations (ft,
// increasing downstream) and elevations (ft) in two parallel one-based arrays
// with a point count. A set of lines is held column by column.
//
// The primitives here intersect two straight lines and give the elevation of a
// line at a station. None writes anything or changes its inputs.

#include <cstdint>

#include "sim/spillway/arrays.h"

namespace orvane::spillway {

struct Job;
struct Geometry;

// Intersection (XI, YI) of the straight lines through the segments
// (X1,Y1)-(X2,Y2) and (X3,Y3)-(X4,Y4), computed in a normalised frame.
// ICODE: 0 found; 1 the four points have no extent in station or in
// elevation; 2 the lines are parallel; 3 a vertical segment has no length.
// XI and YI are 0 unless ICODE is 0. Whether the point lies within either
// segment is not tested.
void XYINTS(float X1, float Y1, float X2, float Y2, float X3, float Y3, float X4, float Y4,
            float& XI, float& YI, int32_t& ICODE);

// Elevation at station X of the line XS, YS searched up to entry N (N is
// clipped to the arrays). The line ends at entry N or before the first later
// station of exactly 0.0, whose previous point's elevation is then the result
// whatever X is. Before the first point the first segment is extended, beyond
// the last point searched the last one. A vertical first segment gives the
// first point's elevation for a station before it. One point gives its
// elevation; none 0.
float YELEV(float X, const Vec1<float>& XS, const Vec1<float>& YS, int32_t N);

// Elevation of line M of the set XS, YS (counts NP, lines 1..NMAX in use) at
// station X, or YDEF when M is out of range, the line has fewer than two
// points, or X lies outside the line by more than 1e-6 ft.
float YSP1(int32_t M, float X, const Cols1<float>& XS, const Cols1<float>& YS,
           const Vec1<int32_t>& NP, int32_t NMAX, float YDEF);

// YSP1 on the material lines XMAT, YMAT, NPTMAT of the job.
float YSP2(const Job& job, int32_t M, float X, int32_t NMAX, float YDEF);

// Elevation of layer line M (LAYSTA, LAYELEV, NPTLAY) at station X. The
// tolerance is 1e-6 X, at least 1e-6; a missing line gives YDEF - 1000 times
// that tolerance, strictly below the reference elevation YDEF.
float YMATRL(const Geometry& geo, int32_t M, float X, int32_t NMAX, float YDEF);

}  // namespace orvane::spillway
