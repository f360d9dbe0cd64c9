/*
 * Turns flow over the dam face or down an exit channel into stress on the soil. EmbankmentFaceOf
 * gathers the face data for EMBSTRESSEVAL, which handles one step and accumulates through its
 * taumax and integral arguments, so the caller must keep those two from step to step. RRALLOW
 * stands apart and gives the limiting unit discharge of a riprap face. For exit channels,
 * COMPUTESTABILITY picks the spillway, ExitChannelStability works out the reaches at the peak
 * discharge, and WriteStabilityTable prints them. The normal-depth routine is passed in as a
 * function, so the reach computation does not depend on a particular one.
 */
#include "sim/breach/stress.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/breach/channel.h"
#include "sim/common/constants.h"
#include "sim/common/hydraulics.h"

namespace orvane::breach {

using simc::sp;

namespace {

// A maintenance code read as a real, truncated to an integer within the int range.
int TruncatedCode(double v) {
  // Only NaN differs from itself; it becomes 0, a code without stress reduction. The two limits
  // come before the cast because converting an out-of-range double to int is undefined. A code of
  // 3.9 gives 3.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

}  // namespace

EmbankmentFace EmbankmentFaceOf(const Model& model) {
  EmbankmentFace f;
  f.DownstreamSlope = model.DownstreamSlope;
  f.Retardance = model.DownstreamRetardance;
  const TemplateTable& tt = model.TEMPLATE_TABLE;
  // Count template points bound Count - 1 segments, so five points put the last segment at index
  // 4. The model's general retardance stays in use when the table is too short.
  if (model.OvertoppingMethod == kMethodDetailed && tt.Count >= 2 &&
      static_cast<int>(tt.SegmentValue.size()) > tt.Count - 1)
    f.Retardance = tt.SegmentValue[tt.Count - 1];
  f.CoverFactor = model.CoverFactor;
  f.MaintenanceCode = model.MaintenanceCode;
  f.GrainRoughness = model.GrainRoughness;
  f.BareSoilSurface = model.BareSoilSurface;
  return f;
}

void EMBSTRESSEVAL(double q, const EmbankmentFace& face, double DT, double& taumax,
                   double& integral, double& tau, double& taue) {
  // Without flow the stresses are zero, while taumax and integral keep what earlier steps gave
  // them.
  if (q <= 0) {
    tau = taue = 0;
    return;
  }
  const double Z = face.DownstreamSlope;
  // Sine of the face angle from its horizontal run per unit of drop: 3 gives atan(1/3), about 18.4
  // degrees, and a sine of 0.316. A run of 0 is a vertical face, taken as sine 1 to avoid the
  // division.
  const double sinth = Z == 0 ? 1.0 : std::sin(std::atan(1 / Z));
  if (sinth <= 0) {
    // No face to flow down: no stress, rather than the previous step's values.
    tau = taue = 0;
    return;
  }
  double n = simc::CMAN(q, face.Retardance, sp(0.02f));
  // Total roughness is never less than that of the grains, which keeps the grain share used below
  // from exceeding 1.
  if (n < face.GrainRoughness) n = face.GrainRoughness;
  // Manning's equation for a wide sheet of flow, where the hydraulic radius equals the depth,
  // solved for depth; the exponent 0.6 is the inverse of 5/3.
  const double y = std::pow(n * q / (simc::kManning * std::sqrt(sinth)), sp(0.6f));
  tau = simc::kWaterUnitWeight * y * sinth;
  // On a bare soil surface, taue and integral keep the values passed in; tau and taumax are still
  // updated.
  if (!face.BareSoilSurface) {
    taue = tau;
    // Codes below 3 count the grains' share of the roughness, squared, and codes below 2 also take
    // off the cover. With a gross stress of 8, a share of 0.5 leaves 2, and a cover factor of 0.5
    // then leaves 1. Codes of 3 and above leave the gross stress whole.
    if (face.MaintenanceCode < sp(3.0f)) {
      const double r = n > 0 ? face.GrainRoughness / n : 1.0;
      taue = taue * r * r;
      if (face.MaintenanceCode < sp(2.0f)) taue = taue * (1 - face.CoverFactor);
    }
  }
  if (tau > taumax) taumax = tau;
  if (!face.BareSoilSurface) integral = integral + DT * taue;
}

void RRALLOW(double D50, double Z, double Cu, double T, double P, double& qa) {
  const double S = 1 / Z;
  const double qs = sp(3.262f) * std::pow(D50, sp(1.786f)) / std::pow(S, sp(0.768f));
  const double qf = sp(4.3f) * std::pow(D50, sp(1.89f)) / std::pow(S, sp(0.58f));
  if (S < sp(0.1f)) {
    qa = qs;
  } else if (S < sp(0.17f)) {
    // Blends linearly from the flat-slope formula to the steep one, so the result has no jump at
    // either limit. A slope of 0.135 lies halfway and gives their mean.
    qa = qs + (qf - qs) * (S - sp(0.1f)) / sp(0.07f);
  } else if (S <= sp(0.4f)) {
    qa = qf;
  } else {
    // On faces steeper than 0.4 (less than 2.5 horizontal per vertical), the thickness and
    // porosity of the riprap layer can set a lower limit than the stone size does.
    double qt = sp(2.48f) * std::sqrt(simc::kGravity * D50) * std::pow(S, sp(0.58f)) /
                std::pow(Cu, sp(2.22f)) * P * T;
    qa = std::min(qf, qt);
  }
}

StabilityTable ExitChannelStability(const AuxSpillway& spw, std::span<const double> Q, double D,
                                    const NormalDepthFn& DNORM) {
  StabilityTable tab;
  // A tiny positive floor keeps the peak above zero when Q is empty or holds no flow.
  double Qp = sp(1.0E-20f);
  for (double v : Q)
    if (v > Qp) Qp = v;
  tab.PeakDischarge = Qp;

  const double B = spw.BottomWidth, Zs = spw.SideSlope;
  // Roughness of the soil grains from their size in inches: 1 inch gives 1/39, or 0.0256. Sizes
  // below about 0.05 inch fall to the floor of 0.0156.
  const double nsc = std::max(std::pow(D, sp(0.16666667f)) / sp(39.0f), sp(0.0156f));
  const int M = spw.ProfileCount;
  // A column shorter than the profile reads as 0 at its missing points.
  auto col = [](const Column& c, int k) {
    return k >= 0 && k < static_cast<int>(c.size()) ? c[k] : 0.0;
  };
  double maxTaue = -1;
  int maxRow = -1;
  for (int k = 1; k <= M - 1; ++k) {
    const double X1 = col(spw.Station, k), X2 = col(spw.Station, k + 1);
    const double Z1 = col(spw.BedElevation, k), Z2 = col(spw.BedElevation, k + 1);
    // The profile's points are taken in order of station, so the first reach starting at or past
    // the channel end closes the table.
    if (X1 >= spw.ExitChannelEnd) break;
    // A level or rising reach gets no row. Row.Reach is the profile index, so the printed numbers
    // can have gaps.
    if (Z1 <= Z2) continue;
    const double dx = X2 - X1;
    const double sinth = dx > 0 ? std::sin(std::atan((Z1 - Z2) / dx)) : 1.0;
    const double CI = col(spw.Retardance, k);
    // A triangular channel has no bottom width to divide by, so its whole discharge serves as the
    // unit discharge.
    const double yn = DNORM(Qp, B, Zs, 1.0, sinth, CI, B != 0 ? Qp / B : Qp, sp(0.02f));
    const double A = (B + Zs * yn) * yn;
    const double P = B + 2 * yn * std::sqrt(Zs * Zs + 1);
    const double R = P > 0 ? A / P : 0.0;
    const double V = A > 0 ? Qp / A : 0.0;
    // Roughness is taken again at the velocity and hydraulic radius of the depth found, so the
    // printed n belongs to that flow.
    const double n = simc::CMAN(R * V, CI, sp(0.02f));

    StabilityRow row;
    row.Reach = k;
    row.From = X1;
    row.To = X2;
    row.n = n;
    row.Cover = col(spw.CoverFactor, k);
    row.Code = TruncatedCode(col(spw.MaintenanceCode, k));
    row.Velocity = V;
    double c = 0, r = 1;  // codes other than 1 to 3: no reduction
    switch (row.Code) {
      case 1:
        c = row.Cover;
        r = nsc / n;
        break;
      case 2:
        r = nsc / n;
        break;
      case 3:
        // For code 3, roughness above 0.02 earns no further reduction. Grains of 0.0156 in a
        // channel of n 0.05 give 0.0156 / 0.02 = 0.78, not 0.31, and grains of 0.02 or more give
        // 1.
        if (n <= sp(0.02f))
          r = nsc / n;
        else if (nsc < sp(0.02f))
          r = nsc / sp(0.02f);
        else
          r = 1;
        break;
      default:
        break;
    }
    // Grains cannot account for more than the total roughness. The ratio is held at 1 and the row
    // gets an asterisk, explained below the table.
    if (r > 1) {
      r = 1;
      row.Marked = true;
    }
    row.Stress = simc::kWaterUnitWeight * yn * sinth;
    row.EffectiveStress = (1 - c) * row.Stress * r * r;
    // The start value of -1 lets a first row of zero stress count, and on a tie the earlier reach
    // stays. The index is the row's place in the table, which skipped reaches make differ from the
    // reach number.
    if (row.EffectiveStress > maxTaue) {
      maxTaue = row.EffectiveStress;
      maxRow = static_cast<int>(tab.Rows.size());
    }
    row.SlopePercent =
        dx > 0 ? (Z1 - Z2) / dx * sp(100.0f) : std::numeric_limits<double>::infinity();
    tab.Rows.push_back(row);
  }
  if (maxRow >= 0) tab.Rows[maxRow].Max = true;
  return tab;
}

void WriteStabilityTable(const StabilityTable& tab, const std::string& label, double bottomWidth,
                         simc::Channel& unit6) {
  unit6.write(
      "(/,10X,'Erosionally Effective Stress for Stability Analysis','  of Aux. Exit Channel',/,"
      "10X,'(Refer to Tech. Manual 215, Chapt. 3, for allowable stresses.)',/,32X,"
      "'Auxilliary Spillway',/,15X,'ID = ',A9,';  Discharge = ',F8.0,' cfs;',"
      "'   Bottom Width = ',F6.0,' ft',/,/,76X,'Total Effective',/,11X,"
      "' Reach   From    To    Slope  Manning''s   Cover  Maint Velocity  Stress  Stress',/,"
      "11X,'  No.    Sta     Sta     %        n      Factor   Code   ft/s   lb/ft^2 lb/ft^2')",
      label, tab.PeakDischarge, bottomWidth);
  bool anyMarked = false;
  for (const StabilityRow& r : tab.Rows) {
    std::string line = simc::formatText("(11X,I4,1X,2F8.0,F7.2,F8.3,F10.3,I7,F8.2,F10.5,F8.5)",
                                        r.Reach, r.From, r.To, r.SlopePercent, r.n, r.Cover, r.Code,
                                        r.Velocity, r.Stress, r.EffectiveStress);
    if (r.Marked) line += '*';
    line += r.Max ? " max." : "     ";
    unit6.writeLine(line);
    anyMarked = anyMarked || r.Marked;
  }
  if (anyMarked)
    unit6.write(
        "(/,'* -- Warning -- Computed value of soil grain roughness greater than ','specified',/,"
        "11X,'value of total roughness: check inputs.')");
}

void COMPUTESTABILITY(const Model& model, std::span<const double> Q, int i, simc::Channel& unit6,
                      const NormalDepthFn& DNORM) {
  const AuxSpillwayData& ad = model.AUX_SPILLWAY_DATA;
  if (i < 1 || i >= static_cast<int>(ad.Spillway.size())) return;
  const AuxSpillway& spw = ad.Spillway[i];
  // The grain size of the exit channel's soil: the spillway's own "Diameter of Surface Material"
  // (inches), which a stability spillway's ASSURFACE card gives where an erosion spillway gives
  // its topsoil fill depth; not the dam face's particle diameter.
  const StabilityTable tab = ExitChannelStability(spw, Q, spw.FillDepth, DNORM);
  WriteStabilityTable(tab, spw.Label, spw.BottomWidth, unit6);
}

void COMPUTESTABILITY(const Model& model, std::span<const double> Q, int i, simc::Channel& unit6) {
  // Inside this lambda DNORM is the simulator's own routine, not the parameter of the same name in
  // the overload above.
  COMPUTESTABILITY(model, Q, i, unit6,
                   [](double Q, double B, double Z, double scale, double S, double CI, double q0,
                      double nmin) { return DNORM(Q, B, Z, scale, S, CI, q0, nmin); });
}

}  // namespace orvane::breach
