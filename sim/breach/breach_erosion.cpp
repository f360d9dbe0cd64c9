#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/breach/breach_state.h"
#include "sim/common/constants.h"
#include "sim/common/hydraulics.h"

namespace orvane::breach {

using simc::sp;
namespace {

// Passes of the overfall-depth halving: a sound depth needs well under 100.
constexpr int kDepthPassCap = 200;

// Slope dz/dx of a section segment; a vertical segment gives an infinite slope of its sign.
double SegmentSlope(double dz, double dx) {
  if (dx != 0) return dz / dx;
  if (dz > 0) return std::numeric_limits<double>::infinity();
  if (dz < 0) return -std::numeric_limits<double>::infinity();
  return 0;
}

// Linear interpolation from (x0, y0) towards (x1, y1) at x; equal abscissas take the end point
// nearer to x (the first one on a tie).
double Lerp(double x, double x0, double y0, double x1, double y1) {
  double dx = x1 - x0;
  if (dx == 0) return std::abs(x - x1) < std::abs(x - x0) ? y1 : y0;
  return y0 + (x - x0) * (y1 - y0) / dx;
}

// Friction slope of the breach flow of unit discharge q at depth y (Manning's n 0.02).
double FrictionSlope(double q, double y) {
  double r = sp(0.02f) * q / (simc::kManning * std::pow(y, sp(1.6666667f)));
  return r * r;
}

}  // namespace

double CRESTE(double x, const CrestProfileView& crest) {
  const int n = crest.n();
  if (n < 1) return 0;
  auto Xc = [&](int i) { return crest.Xc[i - 1]; };
  auto Zc = [&](int i) { return crest.Zc[i - 1]; };
  if (x <= Xc(1)) return Zc(1);
  if (x >= Xc(n)) return Zc(n);
  int i = 1;
  while (i < n && Xc(i + 1) < x) ++i;
  return Lerp(x, Xc(i), Zc(i), Xc(i + 1), Zc(i + 1));
}

void BREACHINITIALIZE(const BreachSection& sec, double d0, bool BareSoilSurface,
                      const CrestProfileView& crest, BREACH_STATE& st) {
  const int m = sec.m();
  if (m < 2 || static_cast<int>(sec.Z.size()) < m || crest.n() < 1) return;
  auto X = [&](int j) { return sec.X[j - 1]; };
  auto Z = [&](int j) { return sec.Z[j - 1]; };
  // The start point needs a segment downstream of it.
  const int js = std::clamp(sec.js, 1, m - 1);

  st.HeadcutStable = false;
  st.Xh = X(js);
  st.Zf = Z(js);
  if (BareSoilSurface) {
    st.Zb = st.Zf;
  } else {
    st.Zb = d0 >= sp(0.5f) ? st.Zf - d0 : st.Zf - sp(0.5f);
    if (st.Zb < Z(1)) st.Zb = Z(1);
  }
  st.sinTheta = std::sin(std::atan(SegmentSlope(Z(js) - Z(js + 1), X(js + 1) - X(js))));

  // Walk upstream from js over the downstream face and the crest to the upstream crest edge.
  int ju = js, jd = js;
  double s = SegmentSlope(Z(js + 1) - Z(js), X(js + 1) - X(js));
  while (s < sp(0.1f) && ju > 2) {
    if (Z(ju) > Z(ju + 1)) jd = ju;
    s = SegmentSlope(Z(ju) - Z(ju - 1), X(ju) - X(ju - 1));
    if (s < sp(0.1f)) --ju;
  }
  st.ju = ju;
  st.jd = jd;

  // Centre: the station of the low part of the crest nearest the middle of the profile.
  const int n = crest.n();
  auto Xc = [&](int i) { return crest.Xc[i - 1]; };
  auto Zc = [&](int i) { return crest.Zc[i - 1]; };
  const double zlow = Z(jd);
  const double tol = sp(0.001f);
  const double mid = (Xc(1) + Xc(n)) / 2;
  double best = (Xc(n) - Xc(1)) / 2 + 1;
  double centre = mid;
  int i = 1;
  while (i <= n) {
    if (Zc(i) - tol > zlow) {
      ++i;
      continue;
    }
    double cand;
    bool last = false;
    if (Xc(i) >= mid) {
      cand = Xc(i);
      ++i;
    } else {
      // The low run starts here; it always holds at least this station, so the scan moves on.
      ++i;
      while (i <= n && Zc(i) - tol < zlow) ++i;
      if (Xc(i - 1) < mid) {
        cand = Xc(i - 1);
      } else {
        cand = mid;
        last = true;
      }
    }
    if (std::abs(mid - cand) < best) {
      centre = cand;
      best = std::abs(mid - cand);
    }
    if (last) break;
  }

  st.W = BareSoilSurface ? 0.0 : sp(1.4f) * (st.Zf - st.Zb);
  st.XL = centre - st.W / 2;
  if (st.XL < Xc(1)) st.XL = Xc(1);
  st.XR = st.XL + st.W;
  if (st.XR > Xc(n)) {
    st.XR = Xc(n);
    st.XL = st.XR - st.W;
  }
  st.ControlElevation = Z(jd);
  st.LargeErosionStep = false;
}

void BREACHEROSION(BREACH_STATE& st, const BreachSection& sec, const HeadcutParams& p,
                   const CrestProfileView& crest, double T, double t, double dt, double q,
                   double E) {
  st.HeadcutStable = false;
  if (q <= 0) return;

  const int m = sec.m();
  if (m < 2 || static_cast<int>(sec.Z.size()) < m || crest.n() < 1) return;
  auto X = [&](int j) { return sec.X[j - 1]; };
  auto Z = [&](int j) { return sec.Z[j - 1]; };
  const int js = std::clamp(sec.js, 1, m - 1);
  const int ju = std::clamp(st.ju, 1, m), jd = std::clamp(st.jd, 1, m);
  const double Xh = st.Xh, Zf = st.Zf, Zb = st.Zb, XL = st.XL, XR = st.XR;
  const double g = simc::kGravity;
  const double gw = simc::kWaterUnitWeight;

  // Segment holding the headcut (its upstream point), kept below m for the interpolations.
  int k0 = 1;
  for (int k = 1; k <= m; ++k)
    if (X(k) <= Xh) k0 = k;
  k0 = std::min(k0, m - 1);

  const double Hd = Zf - Zb;
  const double yc = std::pow(q * q / g, sp(0.3333333f));
  const double Sc = FrictionSlope(q, yc);
  double y1 = yc, S1 = Sc;

  // Depth below the overfall once the headcut has left its start point.
  if (Xh < X(js) - sp(0.001f) && sp(0.9f) * Hd < yc) {
    // No trial when yc is tiny: the critical depth serves. The pass cap ends the halving where
    // neighbouring doubles lie further apart than the tolerance (a runaway pool level).
    double lo = 0, hi = yc, y = yc;
    for (int pass = 0; hi - lo > sp(0.0001f) && pass < kDepthPassCap; ++pass) {
      y = (hi + lo) / 2;
      double F = q * q + simc::kTwoG * y * y * y - 2 * g * (1.5 * yc + Hd) * y * y;
      if (F > 0)
        lo = y;
      else
        hi = y;
    }
    y1 = std::max(sp(0.9f) * Hd, y);
    S1 = FrictionSlope(q, y1);
  }

  // Stress of the flow below the headcut.
  double tauf = 0;
  if (T < Zb && st.sinTheta > 0) {
    double yn = std::pow(sp(0.02f) * q / (simc::kManning * std::sqrt(st.sinTheta)), sp(0.6f));
    tauf = gw * yn * st.sinTheta;
  }
  {
    double yb = y1, S = S1;
    if (!(y1 + Zb > T)) {
      yb = T - Zb;
      S = FrictionSlope(q, yb);
    }
    tauf = std::max(tauf, gw * yb * S);
  }

  const bool drowned = T > Zf || y1 + Zb > Zf;

  // Plunge-pool stress.
  double taup = 0;
  if (!drowned) {
    double Yt = std::max(T - Zb, y1);
    if (Yt > sp(0.9f) * Hd) Yt = sp(0.9f) * Hd;
    double taua =
        gw * sp(0.032f) * yc * std::pow(Hd / yc, sp(0.852f)) * std::pow(yc / Yt, sp(1.8f));
    double taub =
        gw * sp(0.011f) * yc * std::pow(Hd / yc, sp(0.582f)) * std::pow(yc / Yt, sp(0.114f));
    taup = std::min(taua, taub);
  }

  // Deepening rate.
  const double tau = std::max(taup, tauf);
  const double e = tau > p.tauc ? (tau - p.tauc) * p.Kd : 0.0;

  // Advance rate.
  double a = 0;
  if (!drowned) {
    const double Yt = std::max(T - Zb, y1);
    if (p.model == 2) {
      double rel = (Hd - Yt) / Hd;
      double E1 = std::exp(-sp(6.1f) * rel);
      double A = sp(27.5f) * rel * std::pow(yc / Hd, sp(0.852f)) * E1 + sp(0.146f);
      double yx = yc * std::pow((sp(0.823f) - (Yt - Hd) / yc) / sp(0.483f), 1 / (A + sp(1.6f)));
      double B = -sp(0.483f) * (A + sp(1.6f)) * std::pow(yx / yc, A + sp(0.6f));
      double L = yx - Yt / B - sp(0.411f) * yc;
      double tauh = (simc::kWaterUnitWeight * sp(0.025f)) * yc * std::pow(Hd / yc, sp(0.026f)) *
                    std::pow(yc / L, sp(1.06f)) * std::pow(Yt / yc, sp(0.221f));
      // Depth of the soil block that fails over the scour hole.
      double a2 = p.gamma / 2;
      double b = gw * y1 - p.gamma * Hd / 2 - 2 * p.su;
      double c =
          Hd * p.su + sp(31.2f) * y1 * y1 - sp(0.375f) * p.gamma * Hd * Hd - sp(31.2f) * yc * Hd;
      double D = std::max(b * b - 4 * a2 * c, 0.0);
      double d = a2 > 0 ? -(std::sqrt(D) + b) / (2 * a2) : 0.0;
      if (d <= 0) {
        a = 1000000.0;
      } else {
        d = std::min(d, Hd / 2);
        a = tauh > p.tauc ? (Hd / 2) * (tauh - p.tauc) * p.Kd / d : 0.0;
      }
      // The face of the headcut (2 vertical on 1 horizontal) cannot retreat faster than its
      // own stress erodes it.
      const double s2 = sp(0.8944272f);
      double yf = std::pow(sp(0.02f) * q / (simc::kManning * std::sqrt(s2)), sp(0.6f));
      double taus = gw * yf * s2;
      double rf = taus > p.tauc ? (taus - p.tauc) * p.Kd / s2 : 0.0;
      if (rf < a) {
        a = rf;
        st.HeadcutStable = true;
      }
    } else {
      a = p.C * std::pow(Hd * q, sp(0.3333333f));
    }
  }

  // Floor stress and the floor lowering once the headcut has reached the upstream edge.
  double tauc2;
  {
    double yb2 = yc, S = Sc;
    if (!(yc + Zf > T)) {
      yb2 = T - Zf;
      S = FrictionSlope(q, yb2);
    }
    tauc2 = gw * yb2 * S;
  }
  double Vl = 0;
  if (tauc2 > p.tauc && Xh <= X(ju) && dt > 0) {
    double Zl = Zf - (tauc2 - p.tauc) * p.Kd * dt;
    int k = k0;
    while (k > 1 && Z(k) > Zl) --k;
    double Xi =
        Z(k + 1) > Z(k) ? X(k + 1) - (Z(k + 1) - Zl) * (X(k + 1) - X(k)) / (Z(k + 1) - Z(k)) : X(k);
    Vl = (Xh - Xi) / dt;
  }

  // New headcut.
  double Zb2 = Zb - e * dt;
  double Xh2 = Xh - std::max(Vl, a) * dt;
  double Zf2;
  if (Xh2 <= X(1)) {
    Xh2 = X(1);
    Zf2 = Z(1);
  } else {
    int k = k0;
    while (k > 1 && X(k) > Xh2) --k;
    Zf2 = Lerp(Xh2, X(k), Z(k), X(k + 1), Z(k + 1));
  }
  if (Zf2 - Zb2 < Hd) Zb2 = Zf2 - Hd;  // the headcut never loses height
  if (Zb2 < Z(1)) Zb2 = Z(1);

  // Widening along the dam axis.
  const double w1 = tauc2 > p.tauc ? sp(1.4f) * (tauc2 - p.tauc) * p.Kd * dt : 0.0;
  const double w2 = tauf > p.tauc ? sp(1.4f) * (tauf - p.tauc) * p.Kd * dt : 0.0;
  const double w3 = a * dt;
  double dw;
  if (drowned)
    dw = w2 > w1 ? w2 : w1;
  else if (w3 > w1)
    dw = w3;
  else if (w2 > w1)
    dw = w2;
  else
    dw = w1;
  const int n = crest.n();
  double XL2 = XL - dw / 2, XR2 = XR + dw / 2;
  if (XL2 < crest.Xc[0]) XL2 = crest.Xc[0];
  if (XR2 > crest.Xc[n - 1]) XR2 = crest.Xc[n - 1];
  if (Xh > X(ju)) {
    // Before the headcut reaches the upstream edge, a side whose crest is above the pool stays.
    if (E < CRESTE(XR, crest)) XR2 = XR;
    if (E < CRESTE(XL, crest)) XL2 = XL;
  }

  st.Xh = Xh2;
  st.Zf = Zf2;
  st.Zb = Zb2;
  st.XL = XL2;
  st.XR = XR2;
  st.W = XR2 - XL2;

  if (st.BreachInitiationTime == 0 && Xh2 <= X(ju) && X(ju) < Xh) st.BreachInitiationTime = t + dt;
  if (st.BreachCompletionTime == 0 && Xh2 <= X(1) && X(1) < Xh) st.BreachCompletionTime = t + dt;
  if (Zb - Zb2 > sp(0.1f) * (Z(jd) - Z(1))) st.LargeErosionStep = true;
}

}  // namespace orvane::breach
