/*
 * Finds the discharge of an auxiliary spillway for a given reservoir elevation by trial. WSPVRT
 * derives bed slopes and the crest point, then tries discharges; QHEAD answers each trial by
 * marching up the channel and returning the energy elevation at point 1. AuxSpillwayDischarge
 * serves single queries, from a rating table where there is one, and AUXSPWCOMPUTE prints a table.
 * The failure flag is handed down by reference and ends the search as soon as it is set, so a
 * fresh computation needs it at 0.
 */
#include "sim/breach/auxspw_rating.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "sim/breach/channel.h"
#include "sim/breach/interp.h"
#include "sim/common/constants.h"
#include "sim/common/hydraulics.h"

namespace orvane::breach {

using simc::kGravity;
using simc::kTwoG;
using simc::sp;

namespace {

// Stored double values of the tolerances of the rating search.
constexpr double kSpacing = 0.0009999999974752427;     // 0.001 ft
constexpr double kElevTol = 0.0049999999873762135;     // 0.005 ft
constexpr double kStallTol = 0.0004999999987376214;    // 0.0005
constexpr double kLowFlow = 0.19999999494757503;       // 0.2 cfs/ft
constexpr double kMinIncrement = 0.09999999747378752;  // 0.1 ft
constexpr int kSearchPasses = 100;
// Smallest trial depth: keeps areas, velocities and friction slopes finite.
constexpr double kDepthFloor = 1.0e-4;
// Pass cap of the sub-steps of one segment; a finite computation never reaches it.
constexpr int kSubStepCap = 100000;
// The final step gets six secant updates and nine halvings; a sixteenth residual still out of
// tolerance is the failure.
constexpr int kFinalStepFail = 16;

// One trapezoidal section at depth y carrying Q.
struct Section {
  double y = 0, A = 0, R = 0, V = 0, Sf = 0;
};

class Trapezoid {
 public:
  Trapezoid(double Q, double B, double Z, double nmin)
      : Q_(Q), B_(B), Z_(Z), nmin_(nmin), side_(2 * std::sqrt(Z * Z + 1)) {}

  // The returned y can exceed the requested one because of the depth floor. Roughness depends on V
  // * R and the curve index, so one depth can have different friction slopes in different
  // segments. With B = 100, Z = 3, y = 2: A = 106 * 2 = 212 and R = 212 / 112.65 = 1.88.
  Section at(double y, double ci) const {
    Section s;
    s.y = std::max(y, kDepthFloor);
    s.A = (B_ + Z_ * s.y) * s.y;
    s.R = s.A / (B_ + s.y * side_);
    s.V = Q_ / s.A;
    const double n = simc::CMAN(s.V * s.R, ci, nmin_);
    s.Sf = slope(n, s.A, s.R);
    return s;
  }
  double slope(double n, double A, double R) const {
    const double f = n * Q_ / (simc::kManningHood * A * std::pow(R, sp(0.667f)));
    return f * f;
  }

 private:
  double Q_, B_, Z_, nmin_, side_;
};

double Velocity2g(const Section& s) {
  return s.V * s.V / kTwoG;
}

}  // namespace

double QHEAD(double Q, const Column& X, const Column& Zb, int N, const Column& CI, const Column& S,
             double nmin, double B, double Z, int c, double TW, int& fail, simc::Channel* debug) {
  const double crestZ = Zb[c + 1];
  const double width = B + Z;
  // Written as a negation so that NaN also returns here, before the division by width.
  if (!(width > 0)) return crestZ;
  int debugCount = 0;
  bool bisectionMarked = false;
  bool stallMarked = false;

  // Low and zero flow.
  const double u = Q / width;
  const double Qs = Q;
  bool scaled = false;
  if (u < kLowFlow) {
    if (u <= sp(0.00001f)) return crestZ;
    // Very small flows are computed at the threshold and the head above the crest is scaled back
    // at the end. With width 103 and Q = 5.15, the profile runs at about 20.6, and a head of 0.4
    // ft becomes 0.1 ft.
    Q = kLowFlow * width;
    scaled = true;
    debugCount += 1;
  }

  const Trapezoid ch(Q, B, Z, nmin);
  // Critical section.
  const double yc = simc::DCRIT(Q, B, Z, 1.0, simc::kDcritDam, &fail);
  if (fail > 0) return crestZ;
  // The curve index 0.0 affects just the friction slope of this section, which is not read; A, R
  // and V do not depend on it.
  const Section crit = ch.at(yc, 0.0);
  const double VRc = crit.V * crit.R;

  // Start point: the first steep segment from the crest point down.
  int j = c + 1;
  for (; j <= N; ++j) {
    const double n = simc::CMAN(VRc, CI[j], nmin);
    // Friction at critical depth no greater than the bed slope means the segment can carry
    // critical flow, so its upper point is the control. If no segment qualifies, the last point is
    // used.
    if (ch.slope(n, crit.A, crit.R) <= S[j]) break;
  }
  if (j > N) j = N + 1;

  // The higher water level governs: with bed 100, yc = 2 and TW = 103 the start depth is 3. When j
  // is 1 the march below is skipped and H already belongs to point 1.
  Section cur = ch.at(Zb[j] + yc > TW ? yc : TW - Zb[j], CI[std::max(j - 1, 1)]);
  double H = Velocity2g(cur) + cur.y + Zb[j];
  double x = X[j];

  for (int k = j - 1; k >= 1; --k) {
    cur = ch.at(cur.y, CI[k]);
    double yn = 0;
    double dy;
    if (S[k] > 0) {
      const double n = simc::CMAN(cur.V * cur.R, CI[k], nmin);
      yn = DNORM(Q, B, Z, 1.0, S[k], CI[k], VRc, n);
      dy = (yn - cur.y) / 10;
    } else {
      // S[k] is zero or negative here, so the step is positive: a velocity head of 0.5 and a slope
      // of -0.01 give (0.5 + 1) / 10 = 0.15.
      dy = (Velocity2g(cur) - 100 * S[k]) / 10;
    }
    if (std::fabs(dy) > 2 * yc) dy = std::copysign(2 * yc, dy);
    // Applied after the upper limit, so 0.1 ft wins when 2 * yc is smaller.
    if (std::fabs(dy) < kMinIncrement) dy = dy < 0 ? -kMinIncrement : kMinIncrement;

    Section next;
    bool accepted = false;
    bool finalStep = false;
    for (int pass = 0;; ++pass) {
      if (pass >= kSubStepCap) {
        fail = kFailProfile;
        return H;
      }
      double yp = cur.y + dy;
      // The trial depth must not cross normal depth, which the profile approaches but does not
      // pass.
      if (S[k] > 0) yp = dy > 0 ? std::min(yp, yn) : std::max(yp, yn);
      next = ch.at(yp, CI[k]);
      // The upstream end weighs 1.5 against 1: slopes of 0.002 and 0.001 average to 0.0014.
      const double D = S[k] - (sp(1.0f) * cur.Sf + sp(1.5f) * next.Sf) / sp(2.5f);
      // Nearly uniform flow: dividing by D would give a huge length, so this depth is carried to
      // point k.
      if (std::fabs(D) < sp(0.0001f)) {
        accepted = true;
        break;
      }
      const double dx = (Velocity2g(cur) - Velocity2g(next) + cur.y - next.y) / D;
      if (std::fabs(dx) <= sp(0.00001f)) {
        accepted = true;
        // Arriving at normal depth also gives a vanishing length and is not counted as a stall.
        if (!stallMarked && !(S[k] > 0 && std::fabs(cur.y + next.y - 2 * yn) <= sp(0.001f))) {
          debugCount += 1000;
          stallMarked = true;
        }
        break;
      }
      if (x - dx > X[k]) {
        x = x - dx;
        cur = next;
        continue;
      }
      // The step would reach or pass point k, so its depth becomes the first guess for a solve
      // over the exact remaining length.
      finalStep = true;
      break;
    }

    if (finalStep) {
      // Final step to point k over the remaining length.
      const double L = x - X[k];
      const double Zx = Zb[k] - L * S[k];
      const double Hc = Velocity2g(cur) + cur.y + Zx;
      const auto hf = [&](const Section& s) {
        return (sp(1.0f) * cur.Sf + sp(1.5f) * s.Sf) / sp(2.5f) * L;
      };
      const auto residual = [&](const Section& s) {
        return Hc + hf(s) - (Velocity2g(s) + s.y + Zb[k]);
      };
      // Starting residual for depth cur.y: velocity head and depth cancel, leaving the friction
      // loss, estimated with next, and the bed difference.
      double rp = hf(next) + Zx - Zb[k];
      double yprev = cur.y;
      double P, M;
      // P holds the depth on the positive-residual side and M the other; the halvings below keep
      // these roles.
      if (rp > 0) {
        P = cur.y;
        M = next.y;
      } else {
        M = cur.y;
        P = next.y;
      }
      double r = residual(next);
      for (int pass = 0;; ++pass) {
        if (std::fabs(r) <= sp(0.01f)) {
          accepted = true;
          break;
        }
        if (pass + 1 >= kFinalStepFail) {
          fail = kFailProfile;
          return H;
        }
        double ynew;
        if (pass + 1 <= 6) {
          ynew = next.y - r * (next.y - yprev) / (r - rp);
          if (!std::isfinite(ynew)) ynew = (M + P) / 2;  // flat secant: halve the bracket
          yprev = next.y;
          rp = r;
        } else {
          if (r <= 0) {
            M = next.y;
          } else {
            P = next.y;
          }
          ynew = (M + P) / 2;
          if (!bisectionMarked) {
            debugCount += 10;
            bisectionMarked = true;
          }
        }
        next = ch.at(ynew, CI[k]);
        r = residual(next);
      }
    }

    if (accepted) {
      cur = next;
      x = X[k];
      H = Velocity2g(next) + next.y + Zb[k];
    }
  }

  if (scaled) H = crestZ + (H - crestZ) * Qs / Q;
  // The count reaches 100 only through the stall mark of 1000; low flow (1) and halving (10)
  // merely add digits to it.
  if (debugCount >= 100 && debug) {
    debug->writeLine(" DEBUG: QHead error " + std::to_string(debugCount));
  }
  return H;
}

void WSPVRT(double nmin, Column& X, const Column& Zb, const Column& CI, int M, double B, double Z,
            double& q, double E, double crest, double TW, int& code, int& fail,
            simc::Channel* debug) {
  code = 0;
  // A profile needs two points, all of them held by its columns.
  if (M < 2 || X.size() <= static_cast<std::size_t>(M) ||
      Zb.size() <= static_cast<std::size_t>(M) || CI.size() <= static_cast<std::size_t>(M)) {
    code += 1;
    q = 0;
    return;
  }
  const int N = M - 1;
  Column S(static_cast<std::size_t>(M) + 1, 0.0);
  int c = 0;
  for (int i = 1; i <= N; ++i) {
    double dx = X[i + 1] - X[i];
    if (dx < kSpacing) {
      dx = kSpacing;
      X[i + 1] = X[i] + kSpacing;
    }
    S[i] = (Zb[i] - Zb[i + 1]) / dx;
    // Ties within 0.001 ft move the crest downstream: beds 98, 100, 100, 95 give c = 2, crest
    // point 3.
    if (Zb[i + 1] + kSpacing >= Zb[c + 1]) c = i;
  }
  const double control = Zb[c + 1];
  if (std::fabs(control - crest) > kSpacing) code += 10;
  // Head is measured from the higher of the two crests. A mismatch alone does not stop the search,
  // but both callers discard its q.
  const double h = crest <= control ? E - control : E - crest;
  if (h <= sp(0.000001f)) {
    code += 1;
    q = 0;
    return;
  }
  const double Hc = sp(0.667f) * (E - control);
  if (Hc <= kSpacing) {
    q = 0;
    return;
  }

  const auto head = [&](double Q) {
    return QHEAD(Q, X, Zb, N, CI, S, nmin, B, Z, c, TW, fail, debug);
  };
  // Critical flow at two thirds of the head, without friction losses, is the first trial and the
  // upper end of the bracket.
  double Qhi = (Hc * Z + B) * Hc * std::sqrt(Hc * kGravity);
  double Qlo = 0;
  double Q = Qhi;
  double Qp = 0;
  // The secant's other point is zero flow at the control elevation. With control 100, E = 103 and
  // Ec = 104 at Q = 1700, the next trial is 3 * 1700 / 4 = 1275.
  double Ep = control;
  double Ec = Ep;
  for (int pass = 0; pass < kSearchPasses; ++pass) {
    Ec = head(Q);
    if (fail > 0) return;
    if (std::fabs(Ec - E) <= kElevTol) break;
    if (Ec < E) {
      Qlo = std::max(Qlo, Q);
    } else {
      Qhi = std::min(Qhi, Q);
    }
    // Equal energies would make the secant divide by almost zero; the halving below takes over
    // from the bracket gathered so far.
    if (std::fabs(Ec - Ep) <= kStallTol) break;
    double Qn = (E - Ep) * (Q - Qp) / (Ec - Ep) + Qp;
    if (Qn < 0) Qn = 0;
    Qp = Q;
    Ep = Ec;
    Q = Qn;
  }
  if (std::fabs(Ec - E) > kElevTol) {
    for (int pass = 0; pass < kSearchPasses; ++pass) {
      Q = (Qhi + Qlo) / 2;
      Ec = head(Q);
      if (fail > 0) return;
      if (Ec < E) {
        Qlo = Q;
      } else {
        Qhi = Q;
      }
      // A collapsed bracket also ends the search, so q can be returned without E being matched to
      // tolerance.
      if (std::fabs(Ec - E) <= kElevTol || std::fabs(Qhi - Qlo) < kStallTol) break;
    }
  }
  q = Q;
}

double AuxSpillwayDischarge(Model& model, int k, double E, double TW, int& fail, bool crestTest,
                            simc::Channel* debug) {
  AuxSpillwayData& data = model.AUX_SPILLWAY_DATA;
  if (k < 1 || k >= static_cast<int>(data.Spillway.size())) return 0;
  AuxSpillway& spw = data.Spillway[static_cast<std::size_t>(k)];
  if (crestTest && E <= spw.CrestElevation) return 0;
  if (spw.Rating) {
    return INTERP(E, spw.RatingElevation, spw.RatingDischarge, spw.RatingCount);
  }
  double q = 0;
  int code = 0;
  WSPVRT(sp(0.02f), spw.Station, spw.BedElevation, spw.Retardance, spw.ProfileCount,
         spw.BottomWidth, spw.SideSlope, q, E, spw.CrestElevation, TW, code, fail, debug);
  if (code > 0 || fail > 0) return 0;
  return q;
}

void AUXSPWCOMPUTE(Model& model, simc::Channel& out, double Etop) {
  AuxSpillwayData& data = model.AUX_SPILLWAY_DATA;
  const double step = model.AuxRatingIncrement;
  int fail = 0;  // the listing's own failure flag: once set, later rows show 0.00
  for (int k = 1; k <= data.Count && k < static_cast<int>(data.Spillway.size()); ++k) {
    AuxSpillway& spw = data.Spillway[static_cast<std::size_t>(k)];
    if (spw.Rating) continue;
    const double crest = spw.CrestElevation;
    // Row count: the truncated count of steps, taken as a 16-bit integer, plus 1.
    const double steps = std::trunc((Etop - crest) / step + sp(0.5f));
    // With crest 100 and step 0.5, Etop 103.2 gives 6 + 1 = 7 rows, up to 103. Etop well below the
    // crest gives none. Clamping first keeps the cast in range.
    const int m = static_cast<int>(std::clamp(steps, -32768.0, 32767.0)) + 1;
    // Rows are collected before printing because WSPVRT may write debug lines to the same channel,
    // which would otherwise split the table.
    std::vector<double> elev, disch;
    for (int r = 1; r <= m; ++r) {
      // Multiplying from the crest avoids the rounding drift of repeated addition.
      const double Ek = crest + (r - 1) * step;
      double q = 0;
      int code = 0;
      WSPVRT(sp(0.02f), spw.Station, spw.BedElevation, spw.Retardance, spw.ProfileCount,
             spw.BottomWidth, spw.SideSlope, q, Ek, crest, model.BaseOfDamElevation, code, fail,
             &out);
      if (code > 0 || fail > 0) q = 0;
      elev.push_back(Ek);
      disch.push_back(q);
    }
    out.write(
        "(/,/,/,'  Aux. Spillway Discharge (WspVrt)',/,'Spillway Reference - ',I2,', ID - ',A9,/,"
        "5X,'Elevation      Discharge')",
        spw.Number, spw.Label);
    for (std::size_t r = 0; r < elev.size(); ++r) out.write("(4X,F9.2,F14.2)", elev[r], disch[r]);
  }
}

}  // namespace orvane::breach
