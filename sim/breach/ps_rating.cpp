/*
 * Computes the flow through a riser and its conduit as the smallest of what the inlets, the
 * conduit entrance and the full pipe can pass. The component laws work on their arguments alone,
 * while PSDISCHARGE feeds them from PS_PARAMETERS. PrepareConduit must run before PSDISCHARGE,
 * since it derives the rise, area and hydraulic radius used there. PSBUILD tabulates the result
 * over a column of elevations, going through HOOD instead when the model has a hood inlet.
 */
#include "sim/breach/ps_rating.h"

#include <algorithm>
#include <cmath>

#include "sim/common/constants.h"

namespace orvane::breach {

using simc::kTwoG;
using simc::sp;

namespace {

// The submerged weir laws carry 3 sqrt(3) / 2 (riser crest: as the product of two constants), so
// that the free and the submerged laws meet at h2 = 2h/3.
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kSubmergedFactor = 1.8371173070873836;
constexpr double kSubmergedWeirLow = 2.598076211353316;
constexpr double kHalfPi = 1.5707963267948966;

// Wetted fraction of a circular conduit of rise D at depth y (0 < y < D).
double CircularFraction(double D, double y) {
  // The segment area comes from x, the distance of the water surface from the centre divided by
  // the radius. Above mid-depth the dry segment at the top is subtracted from the full circle.
  const double full = sp(3.1416f) * D * D / 4;
  auto segment = [&](double x) {
    const double s = std::sqrt(std::max(0.0, 1 - x * x));
    // This is acos(x) written with atan; s = 0 is handled apart to avoid dividing by zero.
    const double theta = s > 0 ? kHalfPi - std::atan(x / s) : 0.0;
    return D * D * (theta - x * std::sin(theta)) / 4;
  };
  double area;
  if (y <= D / 2) {
    area = segment((D - 2 * y) / D);
  } else {
    area = full - segment((2 * y - D) / D);
  }
  return area / full;
}

}  // namespace

double WEIRDISCHARGE(double E, double crest, double length, double Cw, double T) {
  const double h = E - crest;
  // T above E would put a negative number under the root of the submerged law. T equal to E passes
  // this test and still gives 0 there.
  if (h <= 0 || T > E) return 0;
  if (crest + sp(0.6666667f) * h >= T) return Cw * length * std::pow(h, 1.5);
  const double h2 = T - crest;
  // With h = 3 and h2 = 2 the root is 2, and 2 * 2.598 = 5.196 = 3^1.5, the free-flow value.
  return length * kSqrt2 * kSubmergedFactor * Cw * std::sqrt((h - h2) * h2 * h2);
}

double ORIFICEDISCHARGE(double E, double zlow, double Cd, double Cw, double B, double h, double T) {
  const double head = E - zlow;
  if (h <= sp(0.000001f) || head <= 0 || T >= E) return 0;
  double effective;
  double flowHeight;
  // The head is measured to the middle of the opening, or of the flow when the opening is only
  // partly covered, unless the tailwater stands higher. With zlow = 0, h = 2 and E = 5 it is 4; a
  // tailwater of 1.5 makes it 3.5.
  if (head >= h) {
    effective = head - h / 2;
    flowHeight = h;
    if (zlow + h / 2 < T) effective = E - T;
  } else {
    effective = head / 2;
    flowHeight = head;
    if (zlow + head / 2 < T) effective = E - T;
  }
  const double Qo = std::sqrt(kTwoG * effective) * Cd * B * flowHeight;
  double Qw;
  // The weir law drops out once the tailwater covers the opening or the head exceeds 1.5 h;
  // setting Qw to Qo lets the final minimum return the orifice flow.
  if (zlow + h <= T || E > zlow + sp(1.5f) * h) {
    Qw = Qo;
  } else if (zlow + sp(0.6666667f) * head >= T) {
    Qw = std::pow(head, 1.5) * Cw * B;
  } else {
    const double h2 = T - zlow;
    Qw = Cw * kSubmergedWeirLow * std::sqrt((head - h2) * h2 * h2) * B;
  }
  return std::min(Qo, Qw);
}

double PIPEORIFICEDISCHARGE(double E, double zin, double zout, double D, double Ao, double Co,
                            double T, double Din) {
  if (E <= zin) return 0;
  const double outlet = std::max(zout + D / 2, T);
  if (E >= zin + D) {
    const double head = E - std::max(zin + D / 2, outlet);
    return head > 0 ? std::sqrt(kTwoG * head) * Co * Ao : 0;
  }
  // Here 0 < y < D, as CircularFraction requires. The orifice area shrinks with depth: linearly
  // for a rectangular conduit, by wetted fraction for a circular one.
  const double y = E - zin;
  const double head = E - std::max(zin + y / 2, T);
  if (head <= 0) return 0;
  const double fraction = Din < sp(0.001f) ? y / D : CircularFraction(D, y);
  return std::sqrt(kTwoG * head) * Co * Ao * fraction;
}

double PIPEDISCHARGE(double E, double Ke, double D, double A, double R, double L, double n,
                     double zout, double /*zin*/, double T) {
  // The head is taken to mid-flow at the outlet. When E is below zout this midpoint lies above E,
  // so H is negative and the flow is 0.
  double reference = E >= zout + D ? zout + D / 2 : zout + (E - zout) / 2;
  if (T > reference) reference = T;
  const double H = E - reference;
  if (H <= 0 || A <= 0 || R <= 0) return 0;
  const double Kp = sp(29.16f) * n * n / std::pow(R, sp(1.3333333f));
  const double loss = 1 + Ke + Kp * L;
  // Written as a negation so that a NaN loss also returns 0.
  if (!(loss > 0)) return 0;
  return A * std::sqrt(kTwoG * H / loss);
}

void PIPEGEOPROP(double& D, double Din, double W, double H, int N, double fillet, double& A,
                 double& R) {
  if (Din > sp(0.000001f)) {
    D = Din / 12;
    A = N * sp(3.14159f) * D * D / 4;
    R = D / 4;
    return;
  }
  const double f = fillet / 12;
  // A fillet is cut to half of each side so that opposite corners cannot overlap.
  const double fw = std::min(f, W / 2);
  const double fh = std::min(f, H / 2);
  // Four corner triangles of fw * fh / 2 are removed, and in the perimeter each swaps two legs for
  // its hypotenuse. A 4 x 4 ft box with 12 in fillets has a = 14, P = 13.66 and R = 1.025.
  const double a = W * H - 2 * fw * fh;
  const double P =
      fw > 0 ? 2 * (W + H) + 4 * (std::sqrt(fw * fw + fh * fh) - fw - fh) : 2 * (W + H);
  R = P > 0 ? a / P : 0;
  A = N * a;
  D = H;
}

double WETAREA(double D, double y) {
  if (D <= 0 || y <= 0) return 0;
  const double full = sp(3.1416f) * D * D / 4;
  // Depths beyond the crown count as full, which also keeps the acos argument below within range.
  if (y >= D) return full;
  if (y <= D / 2) {
    const double x = (D - 2 * y) / D;
    const double t = std::acos(x);
    return D * D * (t - x * std::sin(t)) / 4;
  }
  const double x = (2 * y - D) / D;
  const double t = std::acos(x);
  return full - D * D * (t - x * std::sin(t)) / 4;
}

void PrepareConduit(PsParameters& ps) {
  if (ps.OrificeCoefficient == 0) ps.OrificeCoefficient = 1 / std::sqrt(1 + ps.EntranceLoss);
  PIPEGEOPROP(ps.ConduitRise, ps.ConduitDiameter, ps.ConduitWidth, ps.ConduitHeight,
              ps.ConduitCount, ps.FilletSize, ps.ConduitArea, ps.ConduitHydraulicRadius);
}

void PSDISCHARGE(Model& model, double E, double& Q, double T, bool setTailwater) {
  if (setTailwater) model.LastTailwater = T;
  PsParameters& ps = model.PS_PARAMETERS;
  if (OrificeAreaNeedsCorrection(ps)) ps.OrificeArea = ps.ConduitArea;
  const double q1 = ORIFICEDISCHARGE(E, ps.LowStageCrest, ps.LowStageOrificeCoefficient,
                                     ps.LowStageWeirCoefficient, ps.LowStageOrificeWidth,
                                     ps.LowStageOrificeHeight, T);
  const double q2 =
      WEIRDISCHARGE(E, ps.HighStageCrest, ps.WeirLength, ps.HighStageWeirCoefficient, T);
  // The two inlets act side by side, so their flows add; the conduit limits then apply to the sum.
  // An inlet sum of 120 with q3 = 90 and q4 = 75 gives Q = 75.
  const double inlet = q1 + q2;
  const double q3 =
      PIPEORIFICEDISCHARGE(E, ps.InvertAtRiser, ps.InvertAtOutlet, ps.ConduitRise, ps.OrificeArea,
                           ps.OrificeCoefficient, T, ps.ConduitDiameter);
  const double q4 =
      PIPEDISCHARGE(E, ps.EntranceLoss, ps.ConduitRise, ps.ConduitArea, ps.ConduitHydraulicRadius,
                    ps.ConduitLength, ps.ConduitManningN, ps.InvertAtOutlet, ps.InvertAtRiser, T);
  Q = std::min(inlet, std::min(q3, q4));
}

void PSBUILD(Model& model, simc::Channel& out, const Column& ELEV, Column& QPS, int n, Column& TW) {
  model.HoodSetupPending = true;
  model.HoodDetailsAllowed = false;
  const double T = model.TAILWATER_TABLE.Count >= 1 && model.TAILWATER_TABLE.Elevation.size() > 1
                       ? model.TAILWATER_TABLE.Elevation[1]
                       : 0.0;
  const int rows = std::min<int>(n, static_cast<int>(std::min(ELEV.size(), QPS.size())) - 1);
  if (TW.size() < QPS.size()) TW.resize(QPS.size(), 0.0);
  for (int i = 1; i <= rows; ++i) {
    double q = 0;
    if (model.HasHood) {
      HOOD(model, out, ELEV[i], q, T);
    } else {
      PSDISCHARGE(model, ELEV[i], q, T);
    }
    QPS[i] = q;
    // Whichever rating ran has just stored T in LastTailwater, so the column repeats the held
    // tailwater.
    TW[i] = model.LastTailwater;
  }
}

}  // namespace orvane::breach
