// The value limits of a spillway deck, shared by the loader and the deck checker.

#include "sim/spillway/deck_rules.h"

namespace orvane::spillway {

namespace {

// Card columns first..last of the rest of a card (which starts at column 11).
std::string_view restCols(std::string_view rest, int first, int last) {
  // Column 11 is index 0, so columns 41-50 start at index 30. A card that ends before the first
  // column gives an empty view, and one that ends inside the field gives the part present.
  const std::size_t from = static_cast<std::size_t>(first - 11);
  if (from >= rest.size()) return {};
  return rest.substr(from, static_cast<std::size_t>(last - first + 1));
}

}  // namespace

// The text must match exactly, so padding around the date makes it fail.
bool deckDateAccepted(std::string_view date) {
  return date == kDeckDate || date == kDeckDateLater;
}

bool coordBarrierGiven(std::string_view rest) {
  return restCols(rest, kAscoordBarrierStation.first, kAscoordBarrierStation.last)
             .find_first_not_of(' ') != std::string_view::npos;
}

bool coordCrestBarrierGiven(std::string_view rest) {
  // Only a capital N declines the barrier; a card too short to reach column 61 counts as giving
  // it.
  return restCols(rest, 61, 70).find('N') == std::string_view::npos;
}

bool fieldBlank(std::string_view field) {
  return field.find_first_not_of(" \t") == std::string_view::npos;
}

bool pointElevationMissing(std::string_view stationField, std::string_view elevationField) {
  return !fieldBlank(stationField) && fieldBlank(elevationField);
}

bool coordPointLeftOut(float station, float elevation) {
  return station != 0.0f || elevation != 0.0f;
}

bool reachReversed(float begin, float end) {
  // A reach of zero length passes.
  return end < begin;
}

bool reachDetached(float previousEnd, float begin) {
  // Compared without a tolerance: any difference in the values read detaches the reach.
  return begin != previousEnd;
}

bool rootDepthRefused(float depth) {
  return depth < 0.0f;
}

bool bottomWidthRefused(bool blank, float width, int place, int last) {
  // With last = 3, a blank is refused in place 2 but not in place 4, while a written 0 is accepted
  // in place 2 and refused in place 4.
  if (blank) return place < last;
  return place > last ? !(width > 0.0f) : width < 0.0f;
}

bool retardanceLetterRefused(char column13) {
  const bool letter = (column13 >= 'A' && column13 <= 'Z') || (column13 >= 'a' && column13 <= 'z');
  return column13 != ' ' && !letter;
}

bool sideSlopeRefused(float slope) {
  return slope < 0.0f;
}

bool tieInGiven(std::string_view field, float station) {
  return !fieldBlank(field) && station != 0.0f;
}

bool tieInOutsideProfile(float station, float first, float last) {
  // The end stations themselves count as inside.
  return station < first || station > last;
}

bool firstReachLate(float firstBegin, float firstPoint) {
  return firstBegin > firstPoint;
}

bool topsoilRowNamed(int32_t rowNumber, int32_t topsoil) {
  // With topsoil 50, rows 50, 99 and 120 match; with topsoil 7, only row 7.
  return rowNumber == topsoil || (topsoil == 50 && rowNumber >= 99);
}

bool flowLeftBlank(bool blank, bool laterFlow) {
  return blank && laterFlow;
}

bool plasticityIndexRefused(float pi) {
  // 0 is accepted and 1000 is refused.
  return pi < 0.0f || pi >= 1000.0f;
}

bool diameterRefused(float diameter) {
  return diameter <= 0.0f;
}

bool percentClayRefused(float percentClay) {
  // Negative values pass because they stand for a detachment rate, which detachmentRateLarge
  // judges.
  return percentClay > 100.0f;
}

bool densityBelowUsual(float density) {
  return density < 75.0f;
}

bool densityAboveUsual(float density) {
  return density > 350.0f;
}

bool headcutIndexUnusual(float kh) {
  // Both limits count as usual values.
  return kh < 0.001f || kh > 100000.0f;
}

bool diameterLarge(float diameter) {
  return diameter > 120.0f;
}

bool detachmentRateLarge(float percentClayField) {
  // The sign is kept, so -12 is flagged, while -10 and any clay percentage are not.
  return percentClayField < -10.0f;
}

}  // namespace orvane::spillway
