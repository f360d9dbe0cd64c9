// Breach of the embankment: the state carried from step to step, its start on the crest and its
// erosion by a headcut that deepens, advances upstream and widens along the dam axis.
#pragma once

#include <span>

namespace orvane::breach {

// The embankment section at the breach station, along the flow (X increasing downstream).
// Point numbers (js, ju, jd) are 1-based: point 1 is the upstream toe.
struct BreachSection {
  std::span<const double> X;
  std::span<const double> Z;
  int js = 3;  // headcut start point: the downstream crest edge
  int m() const { return static_cast<int>(X.size()); }
};

// Crest profile along the dam axis.
struct CrestProfileView {
  std::span<const double> Xc;
  std::span<const double> Zc;
  int n() const { return static_cast<int>(Xc.size()); }
};

// Headcut model parameters (HCMODEL card).
struct HeadcutParams {
  int model = 1;     // 1 energy model, 2 stress model
  double Kd = 0;     // detachment coefficient, ft/h per lb/ft^2
  double tauc = 0;   // critical shear stress, lb/ft^2
  double C = 0;      // headcut advance rate coefficient (model 1)
  double gamma = 0;  // total unit weight of the soil, lb/ft^3 (model 2)
  double su = 0;     // undrained shear strength, lb/ft^2 (model 2)
};

// The breach, undefined until the breach starts (Model::BreachStarted). Lengths in ft, times in h.
struct BREACH_STATE {
  double Xh = 0;                    // headcut station in the breach section
  double Zf = 0;                    // breach floor: top of the headcut
  double Zb = 0;                    // headcut base
  double W = 0;                     // breach width, XR - XL
  double XL = 0;                    // low edge on the crest profile
  double XR = 0;                    // high edge on the crest profile
  double sinTheta = 0;              // sine of the face slope leaving js downstream
  int ju = 0;                       // upstream edge point (1-based)
  int jd = 0;                       // downstream edge point (1-based)
  bool HeadcutStable = false;       // last model-2 advance was limited by the face rate
  bool LargeErosionStep = false;    // some step lowered the base by more than 10% of the height
  double BreachInitiationTime = 0;  // 0 until the headcut passes the upstream edge point
  double BreachCompletionTime = 0;  // 0 until the headcut reaches the upstream toe
  double ControlElevation = 0;      // hydraulic control elevation of the start step
};

// Sets up the breach at the downstream crest edge of the section, centred on the low part of the
// crest nearest its middle. d0 is the riprap thickness (0 on a vegetated face).
void BREACHINITIALIZE(const BreachSection& sec, double d0, bool BareSoilSurface,
                      const CrestProfileView& crest, BREACH_STATE& st);

// One erosion step from the state at the start of the step. T tailwater elevation, t start time
// of the step, dt its length, q unit discharge over the embankment, E reservoir elevation.
void BREACHEROSION(BREACH_STATE& st, const BreachSection& sec, const HeadcutParams& p,
                   const CrestProfileView& crest, double T, double t, double dt, double q,
                   double E);

// Crest elevation at station x of the dam axis.
double CRESTE(double x, const CrestProfileView& crest);

}  // namespace orvane::breach
