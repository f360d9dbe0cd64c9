#pragma once
// Surface cut, truncation and refinement: the operations that end the lines of
// the spillway at the valley floor and build the spillway surface on which the
// erosion is computed. None writes a message.

#include <cstdint>

#include "sim/spillway/arrays.h"

namespace orvane::spillway {

struct Job;
struct Geometry;

// Cuts the line XS, YS of N points at elevation YCUT, in place: keeps the part
// around its (last) highest point that lies above YCUT and ends it at the
// first crossing of YCUT on either side. IERR 1 when the highest point lies
// below YCUT (the line is left unchanged), else 0.
void VFCUT(Vec1<float>& XS, Vec1<float>& YS, int32_t& N, float YCUT, int32_t& IERR);

// Writes into line MDST of the set XS, YS (counts NP) a copy of line MSRC
// raised to at least YT: where the source dips below, the copy runs flat at YT
// with the crossing points inserted. MDST must differ from MSRC; the column of
// MDST grows as needed (at most twice the source's points).
void VFTRUN(Cols1<float>& XS, Cols1<float>& YS, Vec1<int32_t>& NP, float YT, int32_t MSRC,
            int32_t MDST);

// Builds the spillway surface (geo.SURFSTA, SURFELEV, NSURF) from the existing
// surface (SURFTYPE 'Y') or the ASSPRFL profile: cut at the valley floor, split
// at the reach ends (the reach rows of the job are sorted by their ending
// station in place), straight runs merged; gives each segment its reach's
// conditions and finds the key points.
void SRFRFN(Job& job, Geometry& geo, int32_t NEXIST, int32_t NPRFL, int32_t NREACH, float INLETLEN,
            float EXITEND, char SURFTYPE, float VALLEYELEV, int32_t& NSURF, int32_t& ICREST,
            int32_t& IEXITEND, int32_t& IINLET, int32_t& IHIGHPT);

}  // namespace orvane::spillway
