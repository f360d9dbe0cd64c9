// The walk through the auxiliary spillways: where Next and Previous lead from
// the count screen, the profile screen and the rating screen, and which
// spillway (CurrentSpillway) the per-spillway screens then show. One pure
// function serves the three windows and the developer tool.
#pragma once

#include <cstdint>
#include <string>

#include "deck/models.h"

namespace orvane::inputspillway {

enum class AuxScreen {
  PSRatingTable,       // frmPSRatingTable, the screen before the count screen
  AuxSpillways,        // frmAuxSpillways, the count and kinds
  Profile,             // frmAuxSpillwayProfile
  Rating,              // frmAuxRatingTable
  Headcut,             // frmHeadcut
  ProjectInformation,  // frmProjectInformation (the rating screen's end of the walk)
  Run,                 // home screen shown and the build started
};

enum class AuxButton { Next, Previous };

struct AuxStep {
  AuxScreen screen = AuxScreen::AuxSpillways;
  int16_t current = 0;  // CurrentSpillway after the move
  bool operator==(const AuxStep&) const = default;
};

// Form name of a screen; "" for Run.
const char* FormName(AuxScreen screen);

// Spillway i is described by a rating table / has an analysis (Integrity or
// stability) / has the Integrity analysis.
bool IsRating(const deck::frmAuxSpillways& kinds, int i);
bool HasAnalysis(const deck::frmAuxSpillways& kinds, int i);
// Some spillway 0 to count - 1 has the Integrity analysis.
bool AnyIntegrity(const deck::frmAuxSpillways& kinds, int count);

// The move of a button on a screen, given the spillways' kinds, their count
// (1 to 3 on the per-spillway screens; Next on the count screen also takes 0)
// and CurrentSpillway. The count screen's checks come before.
AuxStep AuxMove(AuxScreen from, AuxButton button, const deck::frmAuxSpillways& kinds, int count,
                int current);

// Caption of the profile screen's Next button on spillway current.
const char* ProfileNextCaption(const deck::frmAuxSpillways& kinds, int count, int current);

inline constexpr const char* kNextScreen = "&Next Screen";
inline constexpr const char* kRunSimulation = "&Run Simulation";

}  // namespace orvane::inputspillway
