// Single-precision literals widened to double, and the named physical constants of the
// simulators.
#pragma once

namespace orvane::simc {

// A decimal constant written as a single-precision literal and used in double arithmetic:
// sp(0.1f) is 0.10000000149011612.
constexpr double sp(float v) {
  return static_cast<double>(v);
}

// Gravitational acceleration (ft/s^2) and twice its value, as used in every flow law.
inline constexpr double kGravity = sp(32.174f);
inline constexpr double kTwoG = sp(64.348f);
// 2g of the hood inlet's pipe coefficient.
inline constexpr double kTwoGHood = sp(64.32f);
// Unit weight of water (lb/ft^3).
inline constexpr double kWaterUnitWeight = sp(62.4f);
// Manning constant in foot units, and the one of the hood's friction factor.
inline constexpr double kManning = sp(1.49f);
inline constexpr double kManningHood = sp(1.486f);
// Storage change per cfs-hour (acre-ft).
inline constexpr double kAcreFtPerCfsHour = sp(0.08264f);

// Constants of the spillway simulator and the checker (32-bit floats).
inline constexpr float kGravitySpillway = 32.2f;
inline constexpr float kManningSpillway = 1.486f;
inline constexpr float kWaterUnitWeightSpillway = 62.4f;
// Kinematic viscosity of water (ft^2/s) and specific gravity of the sediment grains, of the
// spillway simulator's critical shear stress.
inline constexpr float kKinematicViscositySpillway = 0.00001f;
inline constexpr float kSedimentSpecificGravity = 2.65f;

}  // namespace orvane::simc
