// Stress of overflow on the downstream embankment face, allowable unit discharge of a riprapped
// face, and the erosional stability of an auxiliary spillway's exit channel.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "sim/breach/model.h"
#include "sim/common/format.h"

namespace orvane::breach {

// The downstream face as the stress evaluation sees it.
struct EmbankmentFace {
  double DownstreamSlope = 0;  // horizontal per vertical
  double Retardance = 0;       // retardance curve index, or Manning's n below 1
  double CoverFactor = 0;
  double MaintenanceCode = 0;
  double GrainRoughness = 0;  // Manning's n of the soil grains
  bool BareSoilSurface = false;
};

// The face of the model: with the DETAILED method the retardance of the last template segment.
EmbankmentFace EmbankmentFaceOf(const Model& model);

// Gross (tau) and effective (taue) stress of unit discharge q on the face; taumax keeps the
// largest gross stress and integral the time integral of the effective stress over DT hours.
void EMBSTRESSEVAL(double q, const EmbankmentFace& face, double DT, double& taumax,
                   double& integral, double& tau, double& taue);

// Allowable unit discharge qa (cfs/ft) of a riprapped face of slope Z (H per V).
void RRALLOW(double D50, double Z, double Cu, double T, double P, double& qa);

// Normal depth in a trapezoidal channel: Q, B, Z, scale, slope, CI, q0, nmin.
using NormalDepthFn = std::function<double(double Q, double B, double Z, double scale, double S,
                                           double CI, double q0, double nmin)>;

// One reach of the exit-channel stability table.
struct StabilityRow {
  int Reach = 0;
  double From = 0, To = 0;
  double SlopePercent = 0;
  double n = 0;
  double Cover = 0;  // the point's cover factor as printed
  int Code = 0;      // maintenance code, truncated
  double Velocity = 0;
  double Stress = 0;           // gross
  double EffectiveStress = 0;  // erosionally effective
  bool Marked = false;         // soil grain roughness above the total roughness
  bool Max = false;            // reach of the largest effective stress
};

struct StabilityTable {
  double PeakDischarge = 0;
  std::vector<StabilityRow> Rows;
};

// Stability of the exit channel of spillway sp at the peak of its discharges Q; D is the grain
// size of the channel soil in inches.
StabilityTable ExitChannelStability(const AuxSpillway& sp, std::span<const double> Q, double D,
                                    const NormalDepthFn& DNORM);

// Writes the stability table of the listing for a spillway with its label and bottom width.
void WriteStabilityTable(const StabilityTable& tab, const std::string& label, double bottomWidth,
                         simc::Channel& unit6);

// The exit-channel stability table of auxiliary spillway i (1-based) at the peak of its
// discharges Q (steps 1..LastStep), written into the listing. The channel soil's grain size is
// taken as the embankment's particle diameter (inches), the only grain size of the run's data.
void COMPUTESTABILITY(const Model& model, std::span<const double> Q, int i, simc::Channel& unit6,
                      const NormalDepthFn& DNORM);

// The same with the simulator's normal-depth routine.
void COMPUTESTABILITY(const Model& model, std::span<const double> Q, int i, simc::Channel& unit6);

}  // namespace orvane::breach
