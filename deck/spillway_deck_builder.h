// Building the deck of one auxiliary spillway (WriteSpillwayDeck is declared in
// deck/spillway_deck.h) and the small services around it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "deck/project.h"
#include "deck/spillway_deck.h"

namespace orvane::deck {

// Sets all three spillway deck texts to the header-only deck: "VEXA      01/01/2009"
// followed by the project ID cut and padded to 50 columns.
void WriteVexaHeader(Project& p);

// The points of a profile or a material's boundary line (station row 0, elevation row 1) that a
// deck writes, in order: the indices of those whose station is not blank. A blank point is left
// out, so point n of the deck's rows (from 1) is element n - 1 of this list, not column n of the
// screen's grid.
std::vector<int> FilledPoints(const std::array<std::array<std::string, 100>, 2>& points);

// Whether the deck of the spillway gets a sampling group: a hydrograph
// distribution, or a distribution on any property of materials 1 to N of the
// spillway (taken through MaterialOrder).
bool HasMaterialDistributions(const Project& p, int spillway);

// Name of a sampled quantity: "PK"/"DU" for the hydrograph (quantity 1, index 1
// or 2), "IW(n)", "RD(n)", "PC(n)", "DR(n)", "GD(n)", "KH(n)" for property 1 to 6
// of material n (quantity 3); otherwise "Sample" and the three numbers.
std::string LhsVariableName(int16_t quantity, int16_t index, int16_t material, int16_t unused = 0);

// Path of the dam simulator's listing for a control file: the name the
// simulator itself derives (its output stem followed by "OUT"). No result when
// the control file's name has no ".", which the simulator refuses.
std::optional<std::string> ListingPathOf(const std::string& controlPath);

// Text of a listing's last-write time in local time, at full resolution, as the
// "MODIFIED" card of a spillway deck records it. The run manager compares this
// very text with the card to tell whether the dam simulator has run since the
// deck was built. No result when the file's times cannot be read.
std::optional<std::string> ListingTimeText(const std::string& listingPath);

}  // namespace orvane::deck
