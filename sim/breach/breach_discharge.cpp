#include "sim/breach/breach_discharge.h"

#include <algorithm>
#include <cmath>

#include "sim/common/constants.h"
#include "sim/common/hydraulics.h"

namespace orvane::breach {

using simc::sp;
namespace {

// Weir flow at the control elevation zctl: free, or submerged under a high tailwater.
double WeirAtControl(double E, double T, double zctl) {
  const double h = E - zctl;
  const double two3 = sp(0.6666667f);
  if (zctl + two3 * h >= T) return std::sqrt(simc::kGravity * std::pow(two3 * h, 3));
  return (T - zctl) * std::sqrt(simc::kTwoG * (E - T));
}

}  // namespace

double QBREACH(double E, double Xh, double Zb, double T, const BreachSection& sec, int ju, int jd,
               double qmax, double& zctl, const BreachFlowMethod& method) {
  const int m = sec.m();
  if (m < 2 || static_cast<int>(sec.Z.size()) < m) return std::max(0.0, qmax);
  ju = std::clamp(ju, 1, m);
  jd = std::clamp(jd, 1, m);
  auto X = [&](int j) { return sec.X[j - 1]; };
  auto Z = [&](int j) { return sec.Z[j - 1]; };
  auto R = [&](int j) { return j - 1 < static_cast<int>(method.R.size()) ? method.R[j - 1] : 0.0; };

  // Surface elevation at the headcut.
  int j = 2;
  while (j < m && Xh > X(j)) ++j;
  double zs;
  if (X(j) == X(j - 1))
    zs = std::abs(Xh - X(j)) < std::abs(Xh - X(j - 1)) ? Z(j) : Z(j - 1);
  else
    zs = Z(j - 1) + (Xh - X(j - 1)) * (Z(j) - Z(j - 1)) / (X(j) - X(j - 1));

  zctl = Xh > X(jd) ? Z(jd) : zs;

  double q = 0;
  if (T >= E || E <= zctl) {
    q = 0;
  } else if (Xh <= X(ju) + sp(0.1f)) {
    q = WeirAtControl(E, T, zctl);
  } else if (method.OvertoppingMethod == 1) {
    q = WeirAtControl(E, T, zctl);
    if (q > qmax) {
      double span = X(jd) - X(ju);
      // Drawn towards the crest flow with the headcut's distance from the upstream edge; all the
      // way when the two edges coincide.
      double f = span > 0 ? (Xh - X(ju)) / span : 1.0;
      q = q - (q - qmax) * f;
    }
  } else if (zs - Zb <= sp(0.2f) || !method.QBWC) {
    q = qmax;
  } else {
    // The section as the headcut has cut it: the surface down to the headcut, the headcut face
    // over 0.1 ft, the base until it meets the section downstream, then the rest of the section.
    std::vector<double> X2, Z2, R2;
    X2.reserve(m + 3);
    Z2.reserve(m + 3);
    R2.reserve(m + 3);
    auto add = [&](double x, double z, double r) {
      X2.push_back(x);
      Z2.push_back(z);
      R2.push_back(r);
    };
    auto addSpaced = [&](double x, double z, double r) {
      if (!X2.empty() && x - X2.back() < sp(0.01f)) return;
      add(x, z, r);
    };
    const double rh = sp(0.02f);
    int k = 1;
    while (k < m && X(k) < Xh) {
      add(X(k), Z(k), R(k));
      ++k;
    }
    if (k > 1 && Xh - X(k - 1) < sp(0.01f))
      R2.back() = rh;
    else
      add(Xh, zs, rh);
    add(Xh + sp(0.1f), Zb, rh);
    while (k <= m && Z(k) > Zb) ++k;
    if (k > m) {
      add(X(m), Z(m), 0.0);
    } else {
      if (k > 1) {
        double dz = Z(k) - Z(k - 1);
        double xi = dz != 0 ? X(k - 1) + (Zb - Z(k - 1)) * (X(k) - X(k - 1)) / dz : X(k);
        addSpaced(xi, Zb, R(k - 1));
      }
      for (; k <= m; ++k) addSpaced(X(k), Z(k), k < m ? R(k) : 0.0);
    }
    R2.pop_back();  // one roughness per segment
    q = method.QBWC(X2, Z2, R2, E, T);
  }
  return std::max(q, qmax);
}

}  // namespace orvane::breach
