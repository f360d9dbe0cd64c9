// Expanded storage table: filling its columns from the storage table.
#pragma once

#include "sim/breach/model.h"

namespace orvane::breach {

// Fills expVal[1..m] by piecewise-linear interpolation of (tabElev, tabVal)[1..n]
// at the ascending elevations expElev[1..m]; above the table the last segment
// is extended. Two equal table elevations give the upper row's value.
void EXPAND(const Column& expElev, const Column& tabElev, const Column& tabVal, int n,
            Column& expVal, int m);

// Volumes of the storage table from its areas by average end areas; a first
// volume of 0 becomes the wedge from zero area at the low elevation.
void AREATOVOLUME(StructureTable& table, double lowElevation);

// Expanded volumes from the expanded areas by average end areas, starting at
// firstVolume when it is above 0, else at the wedge from the low elevation.
void VOLEXPAND(const Column& expArea, const Column& expElev, Column& expVol, double firstVolume,
               double lowElevation, int m);

// Expanded volumes from the expanded areas, held to the given volumes at the
// table's elevations.
void VOLFROMAREA(const Column& expElev, const Column& expArea, Column& expVol, int m,
                 const Column& tabElev, const Column& tabArea, const Column& tabVol, int n);

}  // namespace orvane::breach

namespace orvane::simc {
class Channel;
}

namespace orvane::breach {

// Storage preparation before routing: the lowest water surface, the first row
// of the storage table, and EXPANDED_TABLE with all its columns. Writes the
// storage warnings to the listing. Returns false when the run must end: after
// the fatal "no area and no volume" line, or with model.Status 5 when the
// expanded table would exceed its size limit.
bool PrepareStorage(Model& model, simc::Channel& listing);

}  // namespace orvane::breach
