#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sim/breach/breach_discharge.h"

namespace orvane::breach {
namespace {

const std::vector<double> kX = {0, 30, 42, 67};
const std::vector<double> kZ = {100, 110, 110, 100};
const std::vector<double> kR = {0.035, 0.04, 0.05};
BreachSection Section() {
  return BreachSection{kX, kZ, 3};
}
constexpr int kJu = 2, kJd = 3;

// Critical flow over a broad crest, q = sqrt(g) (2/3)^1.5 h^1.5 = 3.0876 h^1.5.
double FreeWeir(double h) {
  return std::sqrt(32.174) * std::pow(2.0 / 3.0, 1.5) * std::pow(h, 1.5);
}

BreachFlowMethod Method(int m) {
  BreachFlowMethod bm;
  bm.OvertoppingMethod = m;
  bm.R = kR;
  return bm;
}

TEST(QBreach, WeirLawAtTheControlAfterInitiation) {
  struct Case {
    const char* name;
    double Xh, Zb, E, T, qmax;
  } cases[] = {
      {"at the upstream edge", 30, 104, 112, 95, 0},
      {"within 0.1 ft of it", 30.09, 104, 112, 95, 0},
      {"on the upstream face", 15, 100, 113, 95, 0},
      {"high pool", 10, 100, 120, 101, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int method : {1, 2, 3}) {
      double zctl = -1;
      double q = QBREACH(c.E, c.Xh, c.Zb, c.T, Section(), kJu, kJd, c.qmax, zctl, Method(method));
      // The control is the section surface at the headcut.
      double zs = c.Xh >= 30 ? 110 : 100 + c.Xh / 3;
      EXPECT_NEAR(zctl, zs, 1e-9);
      const double h = c.E - zs;
      EXPECT_NEAR(q, 3.0876 * std::pow(h, 1.5), 1e-4 * q);
      EXPECT_NEAR(q, FreeWeir(h), 1e-6 * q);
    }
  }
}

TEST(QBreach, SubmergedUnderHighTailwater) {
  const double E = 113, zctl0 = 110, h = E - zctl0;
  for (double frac : {0.5, 2.0 / 3.0 - 1e-4, 2.0 / 3.0 + 1e-3, 0.8, 0.95}) {
    SCOPED_TRACE(frac);
    const double T = zctl0 + frac * h;
    double zctl;
    double q = QBREACH(E, 30, 104, T, Section(), kJu, kJd, 0, zctl, Method(1));
    if (frac < 2.0 / 3.0)
      EXPECT_NEAR(q, FreeWeir(h), 1e-6 * q);
    else
      EXPECT_NEAR(q, (T - zctl0) * std::sqrt(2 * 32.174 * (E - T)), 1e-6 * q);
    EXPECT_LE(q, FreeWeir(h) * (1 + 1e-6));
  }
}

TEST(QBreach, NeverBelowTheCrestUnitDischarge) {
  double zctl;
  // A crest unit discharge above the weir flow wins.
  EXPECT_EQ(QBREACH(111, 30, 104, 95, Section(), kJu, kJd, 50.0, zctl, Method(2)), 50.0);
  // No head: tailwater at the pool, or pool at the control.
  EXPECT_EQ(QBREACH(111, 30, 104, 111, Section(), kJu, kJd, 3.0, zctl, Method(1)), 3.0);
  EXPECT_EQ(QBREACH(110, 30, 104, 95, Section(), kJu, kJd, 0.0, zctl, Method(1)), 0.0);
  // Sweep the pool and tailwater: never below qmax, never NaN.
  for (double E = 109; E <= 120; E += 0.5)
    for (double T = 95; T <= 121; T += 1.5)
      for (int method : {1, 2, 3})
        for (double Xh : {10.0, 30.0, 36.0, 42.0, 55.0}) {
          BreachFlowMethod bm = Method(method);
          bm.QBWC = [](std::vector<double>&, std::vector<double>&, std::vector<double>&, double,
                       double) { return 1.0; };
          double q = QBREACH(E, Xh, 103, T, Section(), kJu, kJd, 2.0, zctl, bm);
          ASSERT_TRUE(std::isfinite(q));
          ASSERT_GE(q, 2.0);
        }
}

TEST(QBreach, ControlIsTheDownstreamEdgeUntilTheHeadcutPassesIt) {
  double zctl;
  QBREACH(112, 55, 105, 95, Section(), kJu, kJd, 0, zctl, Method(1));
  EXPECT_EQ(zctl, 110);  // headcut on the downstream face
  QBREACH(112, 36, 105, 95, Section(), kJu, kJd, 0, zctl, Method(1));
  EXPECT_EQ(zctl, 110);  // on the crest: surface at the headcut
  QBREACH(112, 15, 100, 95, Section(), kJu, kJd, 0, zctl, Method(1));
  EXPECT_DOUBLE_EQ(zctl, 105);  // on the upstream face
}

TEST(QBreach, CoeffDrawsTheWeirFlowTowardsTheCrestFlow) {
  const double E = 112, qmax = 2.0, weir = FreeWeir(2.0);
  double zctl;
  EXPECT_DOUBLE_EQ(QBREACH(E, 42, 105, 95, Section(), kJu, kJd, qmax, zctl, Method(1)), qmax);
  double q = QBREACH(E, 36, 105, 95, Section(), kJu, kJd, qmax, zctl, Method(1));
  EXPECT_NEAR(q, weir - (weir - qmax) * (36.0 - 30.0) / 12.0, 1e-6);
  // Coinciding edges: all the way to the crest flow.
  q = QBREACH(E, 36, 105, 95, Section(), 2, 2, qmax, zctl, Method(1));
  EXPECT_DOUBLE_EQ(q, qmax);
}

TEST(QBreach, BroadCrestedWeirOverTheCutSection) {
  struct Captured {
    std::vector<double> X, Z, R;
    double E = 0, T = 0;
    int calls = 0;
  } cap;
  BreachFlowMethod bm = Method(2);
  bm.QBWC = [&cap](std::vector<double>& X, std::vector<double>& Z, std::vector<double>& R, double E,
                   double T) {
    cap.X = X;
    cap.Z = Z;
    cap.R = R;
    cap.E = E;
    cap.T = T;
    ++cap.calls;
    return 7.5;
  };
  double zctl;
  // Headcut on the crest, base at 104: it meets the downstream face at x = 57.
  double q = QBREACH(112, 36, 104, 95, Section(), kJu, kJd, 1.0, zctl, bm);
  EXPECT_EQ(q, 7.5);
  ASSERT_EQ(cap.calls, 1);
  EXPECT_EQ(cap.E, 112);
  EXPECT_EQ(cap.T, 95);
  const double f01 = static_cast<float>(0.1), f002 = static_cast<float>(0.02);
  std::vector<double> X = {0, 30, 36, 36 + f01, 57, 67};
  std::vector<double> Z = {100, 110, 110, 104, 104, 100};
  std::vector<double> R = {0.035, 0.04, f002, f002, 0.05};
  ASSERT_EQ(cap.X.size(), X.size());
  for (size_t i = 0; i < X.size(); ++i) {
    EXPECT_NEAR(cap.X[i], X[i], 1e-9) << i;
    EXPECT_NEAR(cap.Z[i], Z[i], 1e-9) << i;
  }
  EXPECT_EQ(cap.R, R);

  // A base below every point downstream: the section ends with its last point.
  QBREACH(112, 36, 99, 95, Section(), kJu, kJd, 1.0, zctl, bm);
  X = {0, 30, 36, 36 + f01, 67};
  Z = {100, 110, 110, 99, 100};
  ASSERT_EQ(cap.X.size(), X.size());
  for (size_t i = 0; i < X.size(); ++i) {
    EXPECT_NEAR(cap.X[i], X[i], 1e-9) << i;
    EXPECT_NEAR(cap.Z[i], Z[i], 1e-9) << i;
  }
  EXPECT_EQ(cap.R.size(), X.size() - 1);

  // A headcut within 0.01 ft of a section point adds no point of its own.
  QBREACH(112, 42.005, 104, 95, Section(), kJu, kJd, 1.0, zctl, bm);
  X = {0, 30, 42, 42.005 + f01, 57, 67};
  ASSERT_EQ(cap.X.size(), X.size());
  for (size_t i = 0; i < X.size(); ++i) EXPECT_NEAR(cap.X[i], X[i], 1e-9) << i;
  EXPECT_EQ(cap.R, (std::vector<double>{0.035, 0.04, f002, f002, 0.05}));

  // A headcut base 0.2 ft or less below the surface: the crest flow.
  const int before = cap.calls;
  EXPECT_EQ(QBREACH(112, 36, 109.85, 95, Section(), kJu, kJd, 1.25, zctl, bm), 1.25);
  EXPECT_EQ(cap.calls, before);
}

}  // namespace
}  // namespace orvane::breach
