// The dam cross-section read from the dam listing: its TEMPLATE table, or the trapezoid of the
// echoed cards, as record 0 of a profile set. The dam graphs draw it (graph 5); the headcut
// advance draws the breach over it.
#pragma once

#include <optional>
#include <string>

#include "gui/graphs_shared/profiles.h"

namespace orvane::graphs_shared {

// What readDamData found: the section is in record 0 of the set.
struct DamSection {
  bool listingRead = false;
  bool fromTemplate = false;
  std::optional<double> valleyFloor;  // the STROUTE echo, when the listing has one
};

// readDamData: the TEMPLATE rows (up to 3,002) or the four points of the trapezoid (no points
// when a slope is 0 or less) into record 0.
DamSection ReadDamData(const std::string& controlFilePath, graphs_shared::ProfileSet& lines);

}  // namespace orvane::graphs_shared
