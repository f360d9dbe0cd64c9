/*
 * Turns unit discharges, slopes and material properties into stresses, headcut advance distances
 * and detachment values. P1FAIL and P2STR first get normal depths from Manning's equation, then
 * test whether a steeper approach flow is supercritical and ends in a hydraulic jump, whose stress
 * jumpStress supplies. P3DCST takes the larger of an overfall stress and a downstream flow stress.
 * HDCA joins the rate from ADRCC and the threshold from ADVTH, both chosen by the same
 * HeadcutRelations. Results depend on the arguments alone, and P1FAIL also writes through its last
 * two reference parameters.
 */
#include "sim/spillway/relations.h"

#include <algorithm>
#include <cmath>

#include "sim/common/constants.h"
#include "sim/common/hydraulics.h"
#include "sim/spillway/job.h"

namespace orvane::spillway {

namespace {

// Discharges and slopes at or below this count as zero, which keeps them out of the divisions and
// roots below.
constexpr float kEps = 0.000001f;

// floor(x + 0.5) as a percentage, lowered to cap (a non-finite value gives cap).
int32_t percent(float x, int32_t cap) {
  const float v = std::floor(x + 0.5f);
  // The negated comparison is also true for NaN, so NaN never reaches the integer cast, where it
  // would be undefined. With cap 99, x = 99.6 floors to 100 and returns 99.
  if (!(v < static_cast<float>(cap))) return cap;
  if (v < -32768.0f) return -32768;
  return static_cast<int32_t>(v);
}

// Keeps v when by is NaN, since the comparison is then false.
float raise(float v, float by) {
  return by > v ? by : v;
}

float cman(float q, float ci, float nmin) {
  return simc::CMAN<float>(q, ci, nmin);
}

// Roughness of a material lowered to a Manning's n entered directly.
float soilRoughness(float d, float ci) {
  float ns = grainRoughness(d);
  // A ci of 1 or more is a curve index and is ignored here. For d = 1 the grain value is about
  // 0.0256: ci 0.02 lowers it to 0.02, while ci 0.03 leaves it alone.
  if (ci < 1.0f && ci < ns) ns = ci;
  return ns;
}

// Friction slope of unit discharge q at depth y with roughness n.
float frictionSlope(float n, float q, float y) {
  // Manning's equation solved for the root of the slope, hence the square on return.
  const float s = n * q / (simc::kManningSpillway * std::pow(y, 1.667f));
  return s * s;
}

struct Flow {
  float y, tau, V, Fr;
};

Flow wideFlow(float q, float n, float S) {
  Flow f{};
  // A flat or rising reach has no normal depth. The nominal 1000 ft depth with zero stress and
  // Froude number makes later tests treat it as deep, subcritical flow.
  if (S <= kEps) {
    f.Fr = 0.0f;
    f.tau = 0.0f;
    f.y = 1000.0f;
    f.V = q / 1000.0f;
  } else {
    f.y = normalDepth(n, q, S);
    f.tau = simc::kWaterUnitWeightSpillway * f.y * S;
    f.V = q / f.y;
    f.Fr = f.V / std::sqrt(simc::kGravitySpillway * f.y);
  }
  return f;
}

}  // namespace

HeadcutRelations relationsOf(const Job& job) {
  HeadcutRelations r;
  r.ALTREL = job.ALTREL;
  r.THRCOEF = job.THRCOEF;
  r.THREXP = job.THREXP;
  r.RATECOEF = job.RATECOEF;
  r.RATEB = job.RATEB;
  r.RATEMIN = job.RATEMIN;
  r.SEMILOG = job.SEMILOG;
  return r;
}

float grainRoughness(float d) {
  const float ns = std::pow(d, 0.1667f) / 39.0f;
  // The floor applies below a diameter of roughly 0.05 inch, so d = 0 gives 0.0156.
  return ns < 0.0156f ? 0.0156f : ns;
}

float normalDepth(float n, float q, float S) {
  // Manning's equation for a wide channel solved for depth; 0.6 inverts the 5/3 power. S must be
  // above zero because its root is a divisor.
  return std::pow(n * q / (simc::kManningSpillway * std::sqrt(S)), 0.6f);
}

float sequentDepth(float Fr, float y) {
  // The conjugate depth of a hydraulic jump. Fr = 1 returns y itself, and Fr = 1.732 gives (5 - 1)
  // / 2, or twice y.
  return (std::sqrt(8.0f * Fr * Fr + 1.0f) - 1.0f) * y / 2.0f;
}

// Works back from the depth after the jump to the shallow depth yd before it, then takes the
// stress coefficient from a cubic in the incoming Froude number less 1. At critical flow yd equals
// yj, so the coefficient and the stress are zero.
float jumpStress(float yj, float P) {
  const float Frj = (P / yj) / std::sqrt(simc::kGravitySpillway * yj);
  const float yd = sequentDepth(Frj, yj);
  const float Frd = (P / yd) / std::sqrt(simc::kGravitySpillway * yd);
  const float x = Frd - 1.0f;
  const float c = (2.819f * x + 0.4134f * x * x - 0.0201f * x * x * x) / 100.0f;
  return simc::kWaterUnitWeightSpillway * yj * c;
}

// Each step yields an effective stress TE, summed over time in sigma against the allowable A, and
// a total stress TS held against the limit T. The first limit reached ends the phase. Higher
// maintenance codes can raise these stresses but never lower them, because each candidate passes
// through raise.
P1Result P1FAIL(float CI, float Cf, int32_t code, float D, float PI, float d, float S, float Su,
                float CIu, int32_t N, const Vec0<float>& UNITQ, bool& stepFlag, float& stepMax) {
  P1Result out;
  stepMax = 0.0f;
  const float A = 0.188f * PI + 1.04f;
  const float Dr = D > 10.0f ? 10.0f : D;
  // The root is taken of the absolute value and the sign put back afterwards, since pow of a
  // negative base with this exponent is NaN. D = 2.25 gives u = 1 and T = 14.04; D = 0.5 gives r
  // of about -0.82 and T of about 0.78.
  const float u = std::fabs(2.0f * Dr - 1.5f) / 3.0f;
  float r = std::pow(u, 0.11111f);
  if (2.0f * Dr - 1.5f < 0.0f) r = -r;
  const float T = 6.75f + 7.29f * r;
  const float ns = soilRoughness(d, CI);
  const float nsu = soilRoughness(d, CIu);
  const float dt = UNITQ(0);

  float sigma = 0.0f, Tmax = 0.0f;
  for (int32_t i = 1; i <= N; ++i) {
    const float q = UNITQ(i);
    // A dry step adds no stress but still counts in the step number returned.
    if (q <= kEps) continue;
    const float n = cman(q, CI, ns);
    const Flow p = wideFlow(q, n, S);
    const float nu = cman(q, CIu, nsu);
    const Flow up = wideFlow(q, nu, Su);
    // Share of the stress that acts on the soil grains rather than on the vegetation: ns at half
    // of n leaves a quarter.
    const float rn = (ns / n) * (ns / n);
    const float rnu = (nsu / nu) * (nsu / nu);

    float TS = p.tau;
    float TE = (1.0f - Cf) * p.tau * rn;
    float tauJ = 0.0f;
    if (up.Fr > 1.0f) {
      TE = raise(TE, (1.0f - Cf) * up.tau * rnu);
      const float yc = sequentDepth(up.Fr, up.y);
      if (p.Fr < 1.0f) {
        // The jump cannot be deeper than the flow already standing at this point, so the smaller
        // depth is used.
        const float yj = p.y < yc ? p.y : yc;
        tauJ = jumpStress(yj, up.V * up.y);
        TE = raise(TE, (1.0f - Cf) * tauJ * rn);
        TS = raise(TS, tauJ);
      }
      if (up.V - p.V >= kEps && yc >= p.y) {
        float nx = n;
        // Much rougher cover here than upstream would overstate the stress of the incoming flow,
        // so the roughness is retaken at a unit discharge of 36 and held to twice nu. With nu =
        // 0.03 and n = 0.1, a retaken value of 0.08 becomes 0.06.
        if (2.0f * nu < n && CI >= 1.0f) {
          nx = cman(36.0f, CI, ns);
          if (2.0f * nu < nx) nx = 2.0f * nu;
        }
        const float s = up.V * nx / (simc::kManningSpillway * std::pow(up.y, 0.6667f));
        TS = raise(TS, simc::kWaterUnitWeightSpillway * up.y * (s * s));
      }
    }
    if (code >= 2) {
      float cf2 = 0.0f;
      // The cover protects less in shallow flow: a depth of 4 ft halves Cf, and 2 ft or less, or
      // supercritical flow, removes it.
      if (p.Fr < 1.0f) cf2 = raise((1.0f - 2.0f / p.y) * Cf, 0.0f);
      TE = raise(TE, (1.0f - cf2) * p.tau * rn);
      if (up.Fr > 1.0f) {
        TE = raise(TE, up.tau * rnu);
        TE = raise(TE, tauJ * rn);
      }
    }
    if (code >= 3) {
      float Frg = 0.0f;
      // A flat reach keeps Frg at 0 and so takes the friction slope branch below.
      if (S > kEps) {
        const float Vg = (simc::kManningSpillway / ns) * std::pow(p.y, 0.667f) * std::sqrt(S);
        Frg = Vg / std::sqrt(simc::kGravitySpillway * p.y);
      }
      if (Frg >= 1.0f) {
        TE = raise(TE, p.tau);
      } else {
        TE = raise(TE, simc::kWaterUnitWeightSpillway * p.y * frictionSlope(ns, q, p.y));
      }
      if (Su - S >= kEps) {
        const float Vgu = (simc::kManningSpillway / nsu) * std::pow(up.y, 0.667f) * std::sqrt(Su);
        const float Frgu = Vgu / std::sqrt(simc::kGravitySpillway * up.y);
        if (Frgu > 1.0f) {
          TE = raise(TE, up.tau);
          if (Frg < 1.0f) {
            float yj = sequentDepth(Frgu, up.y);
            if (p.y < yj) yj = p.y;
            const float P = Vgu * up.y;
            // A jump counts only if the flow is subcritical at the chosen depth.
            if ((P / yj) / std::sqrt(simc::kGravitySpillway * yj) <= 1.0f) {
              const float tauJ2 = jumpStress(yj, P);
              TE = raise(TE, tauJ2);
              TS = raise(TS, tauJ2);
            }
          }
        }
      }
    }

    sigma = sigma + TE * dt;
    const float share = std::floor(TE * 100.0f * dt / A);
    stepMax = raise(stepMax, share);
    // The share is already floored, so 50.9 percent becomes 50 and does not set the flag.
    if (code != 3 && share > 50.0f) stepFlag = true;
    Tmax = raise(Tmax, TS);

    // Tested before the stress limit, so a step that reaches both reports the integral at 100.
    if (sigma >= A) {
      out.pctInt = 100;
      out.pctStress = percent(TS * 100.0f / T, 100);
      out.step = i;
      out.damage = D < 0.5f ? D : 0.5f;
      return out;
    }
    if (TS >= T) {
      out.pctStress = 100;
      out.pctInt = percent(sigma * 100.0f / A, 32767);
      out.step = i;
      out.damage = D < 0.5f ? D : 0.5f;
      return out;
    }
  }
  out.step = N;
  out.damage = 0.0f;
  // Capped at 99 so that a surviving cover never shows 100, even when 99.7 rounds up.
  out.pctInt = percent(sigma * 100.0f / A, 99);
  out.pctStress = percent(Tmax * 100.0f / T, 99);
  return out;
}

// Finds the stress on the point's own slope Sa first, then lets a steeper slope Sb raise it,
// through its supercritical flow or the jump where that flow meets slower water.
float P2STR(float q, float h, float CIa, float CIb, float Sa, float Sb, float d, float ds) {
  if (q <= kEps) return 0.0f;
  float ns = soilRoughness(ds, CIa);
  const float na = cman(q, CIa, ns);
  const float nl = grainRoughness(d);
  float tau = 0.0f, Frg = 0.0f;
  if (Sa > kEps) {
    const float ya = normalDepth(na, q, Sa);
    const float Fra = q / std::sqrt(simc::kGravitySpillway * ya * ya * ya);
    const float yh = ya + h;
    const float Vg = (simc::kManningSpillway / nl) * std::pow(yh, 0.667f) * std::sqrt(Sa);
    Frg = Vg / std::sqrt(simc::kGravitySpillway * yh);
    // The friction slope is used only when the flow is subcritical both on the surface and in the
    // channel; otherwise the bed slope sets the stress.
    if (Frg < 1.0f && Fra < 1.0f) {
      tau = simc::kWaterUnitWeightSpillway * yh * frictionSlope(nl, q, yh);
    } else {
      tau = simc::kWaterUnitWeightSpillway * yh * Sa;
    }
  }
  if (Sb - Sa <= kEps) return tau;
  ns = soilRoughness(ds, CIb);
  const float nb = cman(q, CIb, ns);
  const float yb = normalDepth(nb, q, Sb);
  const float ybh = yb + h;
  const float Vgb = (simc::kManningSpillway / nl) * std::pow(ybh, 0.667f) * std::sqrt(Sb);
  const float Frgb = Vgb / std::sqrt(simc::kGravitySpillway * ybh);
  if (Frgb <= 1.0f) return tau;
  tau = raise(tau, simc::kWaterUnitWeightSpillway * ybh * Sb);
  if (Frg >= 1.0f) return tau;
  float yj = sequentDepth(Frgb, ybh);
  // The point's own depth; with a flat point reach it is the large nominal depth.
  const float yah = (Sa > kEps ? normalDepth(na, q, Sa) : 1000.0f) + h;
  if (yah < yj) yj = yah;
  const float P = ybh * Vgb;
  if ((P / yj) / std::sqrt(simc::kGravitySpillway * yj) >= 1.0f) return tau;
  return raise(tau, jumpStress(yj, P));
}

float P3DCST(float H, int32_t p0, float Xs, float Zs, const Vec1<float>& E, int32_t N,
             const Vec1<float>& S, float Xh, float Zb, float d, float q, float yc, int32_t M) {
  float taud = 0.0f;
  // The downstream term is dropped once the horizontal distance exceeds twice the drop, for
  // example more than 20 ft for a 10 ft drop.
  if (!(Xs - Xh > 2.0f * (Zs - Zb))) {
    float h = S(p0);
    if (h > 999.0f) h = S(p0 + 1);
    int32_t j = p0;
    for (;;) {
      ++j;
      if (j > M) break;  // past the last surface point: no downstream term
      // Walks downstream to the first point at or below Zb, with h holding the flattest slope met
      // so far. S(j) is read only after this test fails, so the slope at the stopping point does
      // not count. If no such point is found, taud stays 0.
      if (Zb >= E(j)) {
        if (h > kEps) {
          const float y = normalDepth(grainRoughness(d), q, h);
          taud = simc::kWaterUnitWeightSpillway * y * h / std::cos(std::atan(h));
        }
        break;
      }
      if (j > N + 1) break;
      if (S(j) < h) h = S(j);
    }
  }
  float tauw = 0.0f;
  if (yc > 0.0f) tauw = 0.011f * simc::kWaterUnitWeightSpillway * yc * std::pow(H / yc, 0.582f);
  return tauw > taud ? tauw : taud;
}

float ADRCC(float Kh, const HeadcutRelations& r) {
  float C;
  if (!r.ALTREL) {
    float x = Kh;
    // The limits keep the logarithm finite and C between about 0.75 and 8.5.
    if (Kh < 0.001f) x = 0.001f;
    if (Kh > 18.2f) x = 18.2f;
    C = -0.79f * std::log(x) + 3.04f;
    return C;
  }
  if (Kh <= 0.0f) {
    C = 10000.0f;
  } else if (r.SEMILOG) {
    C = r.RATECOEF * std::log(Kh) + r.RATEB;
  } else {
    C = r.RATECOEF * std::pow(Kh, r.RATEB);
  }
  if (C < r.RATEMIN) C = r.RATEMIN;
  return C;
}

float ADVTH(float Kh, const HeadcutRelations& r) {
  if (!r.ALTREL) {
    // Below 1/101 the logarithm further down turns negative and the exponential would grow without
    // bound instead of fading to zero.
    if (Kh <= 0.01f) return 0.0f;
    float v = 295.5f * std::sqrt(Kh);
    v = 0.64f * v;
    v = v * std::exp(-3.23f / std::log(101.0f * Kh));
    return std::pow(v, 0.333f);
  }
  if (Kh <= 0.0f) return 0.0f;
  return std::pow(r.THRCOEF * std::pow(Kh, r.THREXP), 0.333f);
}

float HDCA(float q, float H, float Kh, float dt, const HeadcutRelations& r) {
  const float qh = q * H;
  if (!(qh > 0.0f)) return 0.0f;
  const float C = ADRCC(Kh, r);
  const float E = std::pow(qh, 0.333f);
  const float T = ADVTH(Kh, r);
  // E and T are both on the 0.333 power scale, so they can be subtracted directly. Below the
  // threshold the difference is negative and the advance becomes 0.
  const float dist = (E - T) * C * dt;
  return dist > 0.0f ? dist : 0.0f;
}

float EROCC(float c, float density) {
  if (c <= -0.00001f) return -c;
  // With zero clay the exponential is 1, so a density of 100 gives 3.531.
  return (353.1f / density) * std::exp(-0.121f * std::pow(c, 0.406f) *
                                       std::pow(density / simc::kWaterUnitWeightSpillway, 3.1f));
}

void SDDT(std::array<float, 58>& s) {
  static constexpr std::array<float, 58> table = {
      0.2433f,  1.638f,   2.123f,   3.349f,   4.744f,   6.358f,   8.073f,   9.919f,   11.24f,
      13.88f,   17.73f,   23.59f,   29.77f,   42.73f,   56.3f,    68.92f,   83.33f,   97.12f,
      112.4f,   129.5f,   151.7f,   197.4f,   241.1f,   296.2f,   376.6f,   463.8f,   699.2f,
      960.4f,   5000.0f,  0.4343f,  0.06825f, 0.05534f, 0.04208f, 0.03647f, 0.03368f, 0.0329f,
      0.0324f,  0.0318f,  0.0318f,  0.03233f, 0.03306f, 0.03408f, 0.03618f, 0.03822f, 0.03992f,
      0.04208f, 0.04317f, 0.04525f, 0.04725f, 0.04888f, 0.05141f, 0.05356f, 0.05508f, 0.05726f,
      0.05896f, 0.05965f, 0.05965f, 0.05965f};
  s = table;
}

float TAUCC(float d) {
  const float D = d / 12.0f;
  const float g = simc::kGravitySpillway;
  const float gw = simc::kWaterUnitWeightSpillway;
  const float rho = gw / g;
  const float nu = simc::kKinematicViscositySpillway;
  const float gs = simc::kSedimentSpecificGravity * gw - gw;
  std::array<float, 58> sh{};
  SDDT(sh);
  // Combines the Reynolds number and Shields parameter of point i to remove the unknown shear
  // velocity, leaving the diameter for which that point holds.
  const auto Dg = [&](int i) {
    return std::pow(std::sqrt(rho) * nu * sh[i - 1] / std::sqrt(gs * sh[29 + i - 1]), 0.6667f);
  };
  const auto tau = [&](int i, float dg) { return gs * sh[29 + i - 1] * dg; };
  float dPrev = Dg(1), tPrev = tau(1, dPrev);
  float dCur = dPrev, tCur = tPrev;
  int i = 1;
  bool found = false;
  // The first pass moves on to point 2, so the two bracketing diameters differ when the slope is
  // taken. A diameter below the first point extends the first segment, and one beyond point 29
  // extends the last.
  while (i < 29 && !found) {
    dPrev = dCur;
    tPrev = tCur;
    ++i;
    dCur = Dg(i);
    tCur = tau(i, dCur);
    if (dCur >= D) found = true;
  }
  return tPrev + (D - dPrev) / (dCur - dPrev) * (tCur - tPrev);
}

}  // namespace orvane::spillway
