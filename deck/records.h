// Project records of the auxiliary spillways, their materials and the
// distributions of uncertain quantities. Every text holds what was typed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orvane::deck {

struct DistributionRecord {
  int16_t Kind = 0;  // 0 constant (not sampled), 1 to 25 a distribution
  std::string VarName;
  std::string DistName;
  std::string Param1, Param2, Param3, Param4;
  std::string PointValue;

  bool operator==(const DistributionRecord&) const = default;
};

struct MaterialRecord {
  std::string Description;
  std::string PlasticityIndex;         // property 1
  std::string DryDensity;              // property 5
  std::string PercentClay;             // property 3
  std::string DetachmentRate;          // property 4
  std::string RepresentativeDiameter;  // property 2
  bool PercentClayGiven = true;
  bool DetachmentRateGiven = false;
  std::array<DistributionRecord, 6> Props;  // element p-1 for property p
  std::string HeadcutIndex;                 // property 6
  // (0, j) station and (1, j) elevation of boundary point j+1.
  std::array<std::array<std::string, 100>, 2> BoundaryPoints;

  bool operator==(const MaterialRecord&) const = default;
};

// The material's own field of property 1 to 6; null for any other value.
inline std::string* MaterialProperty(MaterialRecord& m, int property) {
  switch (property) {
    case 1:
      return &m.PlasticityIndex;
    case 2:
      return &m.RepresentativeDiameter;
    case 3:
      return &m.PercentClay;
    case 4:
      return &m.DetachmentRate;
    case 5:
      return &m.DryDensity;
    case 6:
      return &m.HeadcutIndex;
    default:
      return nullptr;
  }
}

struct AuxSpillwayRecord {
  // (0, k) station and (1, k) elevation of profile point k+1.
  std::array<std::array<std::string, 100>, 2> Profile;
  // (0..3, k): retardance curve index, vegetal cover factor, maintenance code
  // and potential root depth of reach k+1.
  std::array<std::array<std::string, 100>, 4> Conditions;
  std::string SideSlope;
  std::string BottomWidth;
  std::string ValleyFloorElevation;
  std::string TopsoilDepth;
  std::string ExitChannelEnd;
  int16_t CrestBarrier = 0;  // 1 when the spillway has a crest barrier
  std::string BreachDepth;
  int16_t Barrier = 0;  // 1 when the spillway has a barrier
  std::string BarrierStation;
  // Fill 0 topsoil, 1 general: exactly one of the three choices is set.
  std::array<bool, 2> FillNone = {true, true};
  std::array<bool, 2> FillInPlace = {false, false};
  std::array<bool, 2> FillExternal = {false, false};
  std::array<std::string, 2> FillMaterial;

  bool operator==(const AuxSpillwayRecord&) const = default;
};

}  // namespace orvane::deck
