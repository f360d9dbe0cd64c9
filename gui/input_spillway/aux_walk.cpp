/*
 * Works out where Next and Previous lead from a screen, given the kinds of the spillways, their
 * count and the current one. AuxMove bounds count and index, then leaves the choice to a helper
 * for the screen and direction. The result is a plain value and no state is kept. With two rating
 * spillways, the first without analysis and the second with stability, Next goes Rating 0, Rating
 * 1, Profile 1, Run.
 */
#include "gui/input_spillway/aux_walk.h"

#include <algorithm>

namespace orvane::inputspillway {

namespace {

int Clamp(int i) {
  return std::clamp(i, 0, 2);
}

AuxStep Step(AuxScreen screen, int current) {
  return {screen, static_cast<int16_t>(Clamp(current))};
}

// The first screen of spillway k.
AuxStep FirstScreenOf(const deck::frmAuxSpillways& kinds, int k) {
  return Step(IsRating(kinds, k) ? AuxScreen::Rating : AuxScreen::Profile, k);
}

// The last screen of spillway k: the profile screen unless it is a rating
// spillway without analysis.
AuxStep LastScreenOf(const deck::frmAuxSpillways& kinds, int k) {
  const bool ratingOnly = IsRating(kinds, k) && kinds.optNone(Clamp(k));
  return Step(ratingOnly ? AuxScreen::Rating : AuxScreen::Profile, k);
}

AuxStep ProfileNext(const deck::frmAuxSpillways& kinds, int n, int k) {
  if (n > 1 && k < n - 1) return FirstScreenOf(kinds, k + 1);
  return Step(AnyIntegrity(kinds, n) ? AuxScreen::Headcut : AuxScreen::Run, k);
}

AuxStep ProfilePrevious(const deck::frmAuxSpillways& kinds, int n, int k) {
  // A rating spillway's table comes before its own profile, so k stays the same here; other
  // spillways step straight back to spillway k - 1.
  if (IsRating(kinds, k)) return Step(AuxScreen::Rating, k);
  if (n > 1 && k >= 1) return LastScreenOf(kinds, k - 1);
  return Step(AuxScreen::AuxSpillways, k);
}

AuxStep RatingNext(const deck::frmAuxSpillways& kinds, int n, int k) {
  // With an analysis the profile screen of the same spillway is still to come; without one the
  // walk goes on to k + 1.
  if (HasAnalysis(kinds, k)) return Step(AuxScreen::Profile, k);
  if (k < n - 1 && n > 1) return FirstScreenOf(kinds, k + 1);
  return Step(AnyIntegrity(kinds, n) ? AuxScreen::Headcut : AuxScreen::ProjectInformation, k);
}

AuxStep RatingPrevious(const deck::frmAuxSpillways& kinds, int n, int k) {
  if (k >= 1 && n > 1) return LastScreenOf(kinds, k - 1);
  return Step(AuxScreen::AuxSpillways, k);
}

}  // namespace

const char* FormName(AuxScreen screen) {
  switch (screen) {
    case AuxScreen::PSRatingTable:
      return "frmPSRatingTable";
    case AuxScreen::AuxSpillways:
      return "frmAuxSpillways";
    case AuxScreen::Profile:
      return "frmAuxSpillwayProfile";
    case AuxScreen::Rating:
      return "frmAuxRatingTable";
    case AuxScreen::Headcut:
      return "frmHeadcut";
    case AuxScreen::ProjectInformation:
      return "frmProjectInformation";
    case AuxScreen::Run:
      break;
  }
  return "";
}

bool IsRating(const deck::frmAuxSpillways& kinds, int i) {
  return kinds.inputType.at(Clamp(i)) == deck::frmAuxSpillways::InputType::optRating;
}

bool HasAnalysis(const deck::frmAuxSpillways& kinds, int i) {
  return kinds.optVexa(Clamp(i)) || kinds.optStability(Clamp(i));
}

// Reads only the rows below count, so a kind left on an unused row has no effect; a count of 0
// gives false.
bool AnyIntegrity(const deck::frmAuxSpillways& kinds, int count) {
  for (int i = 0; i < std::min(count, 3); ++i)
    if (kinds.optVexa(i)) return true;
  return false;
}

AuxStep AuxMove(AuxScreen from, AuxButton button, const deck::frmAuxSpillways& kinds, int count,
                int current) {
  const int n = std::clamp(count, 0, 3);
  const int k = Clamp(current);
  const bool next = button == AuxButton::Next;
  switch (from) {
    case AuxScreen::AuxSpillways:
      // Previous is settled before the count is looked at, so it also works with 0 spillways.
      if (!next) return Step(AuxScreen::PSRatingTable, k);
      if (n == 0) return Step(AuxScreen::Run, k);
      return FirstScreenOf(kinds, 0);
    case AuxScreen::Profile:
      return next ? ProfileNext(kinds, n, k) : ProfilePrevious(kinds, n, k);
    case AuxScreen::Rating:
      return next ? RatingNext(kinds, n, k) : RatingPrevious(kinds, n, k);
    default:
      break;
  }
  return Step(from, k);
}

// Matches the case in which ProfileNext gives Run: with count 2 and no Integrity analysis,
// spillway 1 gets the run caption and spillway 0 the next-screen one.
const char* ProfileNextCaption(const deck::frmAuxSpillways& kinds, int count, int current) {
  if (current + 1 == count && !AnyIntegrity(kinds, count)) return kRunSimulation;
  return kNextScreen;
}

}  // namespace orvane::inputspillway
