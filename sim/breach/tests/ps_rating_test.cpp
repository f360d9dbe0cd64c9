// Principal spillway: component laws against the weir, orifice and pipe-flow formulas, ratings of
// the five inlet and conduit types, and the hood inlet with its checks and listing sections.
#include "sim/breach/ps_rating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sim/breach/load.h"
#include "sim/breach/ps_hood.h"

namespace orvane::breach {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double k2g = 64.348;

// Circular segment area of a pipe of diameter D at depth y (textbook form).
double Segment(double D, double y) {
  const double r = D / 2;
  return r * r * std::acos((r - y) / r) - (r - y) * std::sqrt(2 * r * y - y * y);
}

TEST(PsWeir, FreeFlowIsCLH15) {
  // C 3.1, L 8 ft at 1 ft of head: 24.80 cfs.
  EXPECT_NEAR(WEIRDISCHARGE(101.0, 100.0, 8.0, 3.1, 90.0), 24.80, 1e-5);
  for (double h : {0.1, 0.5, 2.0, 3.7}) {
    EXPECT_NEAR(WEIRDISCHARGE(100.0 + h, 100.0, 8.0, 3.1, 90.0), 3.1 * 8.0 * std::pow(h, 1.5), 1e-9)
        << h;
  }
  EXPECT_EQ(WEIRDISCHARGE(100.0, 100.0, 8.0, 3.1, 90.0), 0.0);
  EXPECT_EQ(WEIRDISCHARGE(99.0, 100.0, 8.0, 3.1, 90.0), 0.0);
  EXPECT_EQ(WEIRDISCHARGE(101.0, 100.0, 8.0, 3.1, 101.5), 0.0);  // tailwater above the pool
}

TEST(PsWeir, SubmergedLawMeetsFreeLawAtTwoThirds) {
  const double C = 3.1, L = 8.0, h = 3.0, crest = 100.0, E = crest + h;
  const double free = C * L * std::pow(h, 1.5);
  // At h2 = 2h/3 both laws give the same discharge.
  EXPECT_NEAR(WEIRDISCHARGE(E, crest, L, C, crest + 2 * h / 3), free, 1e-6);
  EXPECT_NEAR(WEIRDISCHARGE(E, crest, L, C, crest + 2 * h / 3 + 1e-7), free, 1e-4);
  // Submerged: Q = (3 sqrt 3 / 2) C L h2 sqrt(h - h2), falling to 0 as the tailwater reaches E.
  double previous = free;
  for (double h2 : {2.1, 2.4, 2.7, 2.9, 2.99}) {
    const double expected = 1.5 * std::sqrt(3.0) * C * L * h2 * std::sqrt(h - h2);
    const double q = WEIRDISCHARGE(E, crest, L, C, crest + h2);
    EXPECT_NEAR(q, expected, 1e-9 * expected) << h2;
    EXPECT_LT(q, previous);
    previous = q;
  }
  EXPECT_NEAR(WEIRDISCHARGE(E, crest, L, C, E), 0.0, 1e-12);
}

TEST(PsOrifice, OrificeAndWeirLaws) {
  const double zl = 100.0, Cd = 0.61, Cw = 3.1, B = 2.0, ho = 1.0;
  // High head: orifice flow with the head measured to the opening's centre.
  for (double E : {102.0, 105.0, 110.0}) {
    const double expected = Cd * B * ho * std::sqrt(k2g * (E - zl - ho / 2));
    EXPECT_NEAR(ORIFICEDISCHARGE(E, zl, Cd, Cw, B, ho, 90.0), expected, 1e-4 * expected) << E;
  }
  // Low head (opening not full): the smaller of the weir and the orifice through depth h.
  for (double h : {0.2, 0.6, 0.9}) {
    const double weir = Cw * B * std::pow(h, 1.5);
    const double orifice = Cd * B * h * std::sqrt(k2g * h / 2);
    EXPECT_NEAR(ORIFICEDISCHARGE(zl + h, zl, Cd, Cw, B, ho, 90.0), std::min(weir, orifice),
                1e-4 * weir)
        << h;
  }
  // Tailwater above the opening's centre: the head is pool minus tailwater.
  const double expected = Cd * B * ho * std::sqrt(k2g * (105.0 - 100.8));
  EXPECT_NEAR(ORIFICEDISCHARGE(105.0, zl, Cd, Cw, B, ho, 100.8), expected, 1e-4 * expected);
  EXPECT_EQ(ORIFICEDISCHARGE(105.0, zl, Cd, Cw, B, 0.0, 90.0), 0.0);  // no low stage
  EXPECT_EQ(ORIFICEDISCHARGE(100.0, zl, Cd, Cw, B, ho, 90.0), 0.0);
  EXPECT_EQ(ORIFICEDISCHARGE(105.0, zl, Cd, Cw, B, ho, 105.0), 0.0);
}

TEST(PsConduit, GeometryFromSectionShape) {
  double D, A, R;
  PIPEGEOPROP(D, 24.0, 0, 0, 2, 6.0, A, R);  // two 24-in pipes
  EXPECT_DOUBLE_EQ(D, 2.0);
  EXPECT_NEAR(A, 2 * kPi, 1e-4);
  EXPECT_DOUBLE_EQ(R, 0.5);
  PIPEGEOPROP(D, 0, 4.0, 3.0, 1, 0.0, A, R);  // box without fillets
  EXPECT_DOUBLE_EQ(A, 12.0);
  EXPECT_DOUBLE_EQ(R, 12.0 / 14.0);
  EXPECT_DOUBLE_EQ(D, 3.0);
  // 6-in fillets: four corner triangles of 0.5 x 0.5 ft cut off, their legs replaced by the
  // hypotenuse in the wetted perimeter.
  PIPEGEOPROP(D, 0, 4.0, 3.0, 3, 6.0, A, R);
  const double a = 12.0 - 4 * 0.5 * 0.5 * 0.5;
  const double P = 14.0 - 4 * 1.0 + 4 * std::sqrt(0.5);
  EXPECT_NEAR(A, 3 * a, 1e-9);
  EXPECT_NEAR(R, a / P, 1e-9);
  // A fillet larger than half the box is cut to half of each side.
  PIPEGEOPROP(D, 0, 2.0, 1.0, 1, 24.0, A, R);
  EXPECT_NEAR(A, 2.0 - 2 * 1.0 * 0.5, 1e-9);
}

TEST(PsConduit, WetAreaIsCircularSegment) {
  const double D = 3.0;
  for (double y : {0.1, 0.75, 1.5, 2.2, 2.9}) {
    EXPECT_NEAR(WETAREA(D, y), Segment(D, y), 2e-4 * D * D) << y;
  }
  EXPECT_NEAR(WETAREA(D, 3.5), 3.1416 * D * D / 4, 1e-6);
  EXPECT_EQ(WETAREA(D, 0.0), 0.0);
  EXPECT_EQ(WETAREA(D, -1.0), 0.0);
  EXPECT_EQ(WETAREA(0.0, 1.0), 0.0);
}

TEST(PsConduit, FullPipeFlowFormula) {
  // Q = A sqrt(2g H / (1 + Ke + Kp L)), Kp = 29.16 n^2 / R^(4/3), H to the outlet's centre.
  const double D = 2.0, A = kPi, R = 0.5, L = 120.0, n = 0.013, Ke = 0.5;
  const double Kp = 29.16 * n * n / std::pow(R, 4.0 / 3.0);
  for (double E : {105.0, 112.0}) {
    const double H = E - (95.0 + D / 2);
    const double expected = A * std::sqrt(k2g * H / (1 + Ke + Kp * L));
    EXPECT_NEAR(PIPEDISCHARGE(E, Ke, D, A, R, L, n, 95.0, 100.0, 80.0), expected, 2e-4 * expected);
  }
  // Tailwater above the outlet's centre sets the head.
  const double expected = A * std::sqrt(k2g * (110.0 - 97.5) / (1 + Ke + Kp * L));
  EXPECT_NEAR(PIPEDISCHARGE(110.0, Ke, D, A, R, L, n, 95.0, 100.0, 97.5), expected,
              2e-4 * expected);
  // A conduit with no geometry passes nothing (no division by zero).
  EXPECT_EQ(PIPEDISCHARGE(110.0, Ke, 0, 0, 0, L, 0, 95.0, 100.0, 80.0), 0.0);
}

TEST(PsConduit, EntranceOrificeFormula) {
  const double D = 2.0, Ao = 3.0, Co = 0.8;
  // Full entrance: head to the larger of the entrance's and the outlet's centre.
  EXPECT_NEAR(PIPEORIFICEDISCHARGE(110.0, 100.0, 95.0, D, Ao, Co, 80.0, 24.0),
              Co * Ao * std::sqrt(k2g * 9.0), 1e-6);
  // Partly full circular entrance: the area shrinks to the wetted segment.
  const double y = 0.5;
  const double frac = Segment(D, y) / (kPi * D * D / 4);
  EXPECT_NEAR(PIPEORIFICEDISCHARGE(100.0 + y, 100.0, 95.0, D, Ao, Co, 80.0, 24.0),
              Co * Ao * frac * std::sqrt(k2g * y / 2), 2e-4);
  // Partly full rectangular entrance: the fraction is y / D.
  EXPECT_NEAR(PIPEORIFICEDISCHARGE(100.0 + y, 100.0, 95.0, D, Ao, Co, 80.0, 0.0),
              Co * Ao * (y / D) * std::sqrt(k2g * y / 2), 1e-7);
  EXPECT_EQ(PIPEORIFICEDISCHARGE(100.0, 100.0, 95.0, D, Ao, Co, 80.0, 24.0), 0.0);
}

// A dam with a principal spillway of the given kind: single or two stage, circular or box
// conduit. Conduit 100 ft long from invert 100 to 98, n 0.013, Ke 0.5; riser crest 104.
Model Riser(bool twoStage, bool box) {
  Model m;
  PsParameters& p = m.PS_PARAMETERS;
  p.EntranceLoss = 0.5;
  p.WeirLength = 10.0;
  p.HighStageCrest = 104.0;
  if (twoStage) {
    p.LowStageCrest = 101.0;
    p.LowStageOrificeHeight = 0.5;
    p.LowStageOrificeWidth = 1.0;
  }
  p.ConduitCount = 1;
  p.ConduitLength = 100.0;
  if (box) {
    p.ConduitWidth = 2.0;
    p.ConduitHeight = 2.0;
  } else {
    p.ConduitDiameter = 24.0;
  }
  p.ConduitManningN = 0.013;
  p.InvertAtRiser = 100.0;
  p.InvertAtOutlet = 98.0;
  p.LowStageWeirCoefficient = 3.1;
  p.LowStageOrificeCoefficient = 0.61;
  p.HighStageWeirCoefficient = 3.1;
  p.FilletSize = 6.0;
  m.HasInlet = true;
  m.HasConduit = true;
  m.TAILWATER_TABLE.Count = 1;
  m.TAILWATER_TABLE.Elevation = {0, 97.0};
  m.TAILWATER_TABLE.Discharge = {0, 0};
  PrepareConduit(p);
  return m;
}

Model Hood(double din = 24.0) {
  Model m;
  PsParameters& p = m.PS_PARAMETERS;
  p.HighStageCrest = 100.0;  // hood inlet invert
  p.ConduitCount = 1;
  p.ConduitDiameter = din;
  p.ConduitManningN = 0.013;
  p.InvertAtRiser = 100.0;
  p.InvertAtOutlet = 92.0;
  p.HoodLengthToBend = 40.0;
  p.HoodLengthBendToOutlet = 80.0;
  p.HoodBendElevation = 98.0;
  p.HoodOutletInvert = 92.0;
  p.HoodWeirCoefficient = 0.6;
  p.HoodPipeCoefficient = 0.6;
  m.HasHood = true;
  m.HoodSetupPending = true;
  m.TAILWATER_TABLE.Count = 1;
  m.TAILWATER_TABLE.Elevation = {0, 90.0};
  m.TAILWATER_TABLE.Discharge = {0, 0};
  return m;
}

TEST(PsRating, SingleStageIsSmallestOfWeirOrificeAndPipe) {
  Model m = Riser(false, false);
  const PsParameters& p = m.PS_PARAMETERS;
  const double A = 3.14159, R = 0.5;
  const double Co = 1 / std::sqrt(1.5);
  const double Kp = 29.16 * 0.013 * 0.013 / std::pow(R, 4.0 / 3.0);
  for (double E : {104.3, 105.0, 106.0, 110.0, 120.0}) {
    double Q = -1;
    PSDISCHARGE(m, E, Q, 90.0);
    const double weir = 3.1 * 10.0 * std::pow(E - 104.0, 1.5);
    const double orifice = Co * A * std::sqrt(k2g * (E - 101.0));
    const double pipe = A * std::sqrt(k2g * (E - 99.0) / (1.5 + Kp * 100.0));
    EXPECT_NEAR(Q, std::min(weir, std::min(orifice, pipe)), 2e-4 * Q + 1e-6) << E;
  }
  // Without a PSpCOEFFS card the orifice area becomes the conduit area and stays so.
  EXPECT_DOUBLE_EQ(p.OrificeArea, p.ConduitArea);
  EXPECT_EQ(m.LastTailwater, 90.0);
}

TEST(PsRating, BlankOrificeAreaBecomesConduitArea) {
  Model m = Riser(false, false);
  m.PS_PARAMETERS.OrificeArea = -1.0e20;
  double Q;
  PSDISCHARGE(m, 110.0, Q, 90.0);
  EXPECT_DOUBLE_EQ(m.PS_PARAMETERS.OrificeArea, m.PS_PARAMETERS.ConduitArea);
}

// An entered orifice area is the entrance of all conduits together, as a blank one becomes the
// area of all of them: two conduits pass what its area passes when it controls. Co = 1/sqrt(1.5),
// Ao 2 ft2, head E - (100 + 1) at 106: Q = Co * 2 * sqrt(2g * 5) = 29.3 cfs, below the pipes' 80.
TEST(PsRating, EnteredOrificeAreaIsTheWholeEntrance) {
  Model m = Riser(false, false);
  PsParameters& p = m.PS_PARAMETERS;
  p.ConduitCount = 2;
  p.OrificeArea = 2.0;
  p.WeirLength = 1000.0;  // the weir never controls
  PrepareConduit(p);
  EXPECT_DOUBLE_EQ(p.OrificeArea, 2.0);
  double Q = 0;
  PSDISCHARGE(m, 106.0, Q, 90.0);
  const double Co = 1 / std::sqrt(1.5);
  EXPECT_NEAR(Q, Co * 2.0 * std::sqrt(k2g * 5.0), 1e-4 * Q);
}

// Every rating, sampled every 0.01 ft from below the lowest invert to far above the crest, is
// non-decreasing, 0 below the inlet and positive above it.
void ExpectMonotone(Model& m, bool hood, double from, double to, double inlet) {
  simc::Channel out = simc::Channel::memory();
  double previous = 0;
  for (double E = from; E <= to; E += 0.01) {
    double Q = 0;
    if (hood) {
      HOOD(m, out, E, Q, 90.0);
    } else {
      PSDISCHARGE(m, E, Q, 90.0);
    }
    ASSERT_TRUE(std::isfinite(Q)) << E;
    if (E <= inlet) {
      EXPECT_EQ(Q, 0.0) << E;
    } else if (E > inlet + 0.05) {
      EXPECT_GT(Q, 0.0) << E;
    }
    EXPECT_GE(Q, previous - 1e-9 * previous) << E;
    previous = Q;
  }
}

TEST(PsRating, AllFiveTypesAreNonDecreasing) {
  struct Case {
    const char* name;
    bool twoStage, box;
    double inlet;
  };
  for (const Case& c : {Case{"SC", false, false, 104.0}, Case{"SR", false, true, 104.0},
                        Case{"TC", true, false, 101.0}, Case{"TR", true, true, 101.0}}) {
    SCOPED_TRACE(c.name);
    Model m = Riser(c.twoStage, c.box);
    ExpectMonotone(m, false, 95.0, 125.0, c.inlet);
  }
  SCOPED_TRACE("HD");
  Model m = Hood();
  ExpectMonotone(m, true, 95.0, 125.0, 100.0);
}

TEST(PsHood, WeirSlugAndPipeBranches) {
  Model m = Hood();
  simc::Channel out = simc::Channel::memory();
  double Q;
  HOOD(m, out, 101.0, Q, 90.0);  // set-up
  const HoodState& h = m.Hood;
  const double D = 2.0;
  const double A1 = 3.14159 * D * D / 4;
  // Pipe coefficient from the pipe's losses: entrance, miter bend and Darcy friction over the
  // actual length, f = 8 g n^2 / (1.486^2 R^(1/3)) with R = D/4. Pure pipe flow at 2 D of head
  // and above.
  const double n = 0.013;
  const double f = 8 * 32.174 * n * n / (1.486 * 1.486 * std::cbrt(D / 4));
  const double Lp = std::hypot(40.0, 2.0) + std::hypot(80.0, 6.0);
  const double Kb = (std::atan(2.0 / 40.0) - std::atan(6.0 / 80.0)) * n / 3.0;
  const double Cp = std::sqrt(64.32 / (Kb + 0.6 + 1.0 + f * Lp / D)) * A1;
  EXPECT_NEAR(h.Lp, Lp, 1e-9);
  EXPECT_NEAR(h.Kb, Kb, 1e-9);
  EXPECT_NEAR(h.Cp, Cp, 1e-3 * Cp);
  for (double E : {104.0, 106.0, 115.0}) {
    HOOD(m, out, E, Q, 90.0);
    EXPECT_NEAR(Q, std::sqrt(E - (92.0 + D / 2)) * Cp, 1e-3 * Q) << E;
  }
  // Below D of head: the weir law through the wetted area, capped by pipe flow.
  HOOD(m, out, 100.5, Q, 90.0);
  const double weir = WETAREA(D, 0.5) * (h.K2 * 0.5 + h.K1) * std::sqrt(0.5);
  EXPECT_NEAR(Q, weir, 1e-9);
  // Between D and 2D: the larger of the weir and slug laws, capped by pipe flow.
  HOOD(m, out, 103.0, Q, 90.0);
  const double slug = std::pow(D, 1.5) / 0.025 * 3.0 - h.Cs * std::pow(D, 2.5) / 0.025;
  const double weir3 = WETAREA(D, 3.0) * (h.K2 * 3.0 + h.K1) * std::sqrt(3.0);
  const double pipe = std::sqrt(103.0 - 93.0) * h.Cp;
  EXPECT_NEAR(Q, std::min(std::max(weir3, slug), pipe), 1e-4);
}

TEST(PsHood, StraightPipeAndConduitCount) {
  Model m = Hood();
  m.PS_PARAMETERS.HoodLengthBendToOutlet = 0;  // straight: no bend loss
  m.PS_PARAMETERS.ConduitCount = 0;            // rates as one conduit
  simc::Channel out = simc::Channel::memory();
  double Q0;
  HOOD(m, out, 110.0, Q0, 90.0);
  EXPECT_EQ(m.Hood.Kb, 0.0);
  EXPECT_NEAR(m.Hood.Lp, std::hypot(40.0, 8.0), 1e-12);
  EXPECT_EQ(m.PS_PARAMETERS.ConduitCount, 1);
  Model two = Hood();
  two.PS_PARAMETERS.HoodLengthBendToOutlet = 0;
  two.PS_PARAMETERS.ConduitCount = 2;
  double Q2;
  HOOD(two, out, 110.0, Q2, 90.0);
  EXPECT_NEAR(Q2, 2 * Q0, 1e-9 * Q2);
}

TEST(PsHood, FatalDataErrorsStopWithTheirMessage) {
  struct Case {
    void (*edit)(PsParameters&);
    const char* line;
  };
  const Case cases[] = {
      {[](PsParameters& p) { p.HoodLengthToBend = 0.1; },
       "      Horizontal pipe length of     0.1 not adequate."},
      {[](PsParameters& p) { p.HoodOutletInvert = 101.0; },
       "      Pipe outlet elevation of     101.0 is greater than inlet,    100.0."},
      {[](PsParameters& p) { p.HoodBendElevation = 100.5; },
       "      Pipe bend elevation of     100.5 is greater than inlet,    100.0."},
      {[](PsParameters& p) { p.HoodOutletInvert = 98.5; },
       "      Pipe outlet elevation of      98.5 is greater than bend,     98.0."},
      {[](PsParameters& p) { p.ConduitManningN = 0; },
       "      Pipe Manning's \"n\" value of  0.000 is not appropriate."},
  };
  for (const Case& c : cases) {
    Model m = Hood();
    c.edit(m.PS_PARAMETERS);
    simc::Channel out = simc::Channel::memory();
    double Q = 0;
    EXPECT_THROW(HOOD(m, out, 105.0, Q, 90.0), HoodDataFatal) << c.line;
    EXPECT_EQ(out.captured(),
              "\r\nFatal Error - Hood Inlet data error.\r\n" + std::string(c.line) + "\r\n");
  }
}

TEST(PsHood, WarningsAndDetailsSection) {
  Model m = Hood();
  m.PS_PARAMETERS.ConduitManningN = 0.004;  // small n: warning, run goes on
  m.PS_PARAMETERS.HoodOutletInvert = 99.5;  // top of pipe at the outlet above the inlet
  m.PS_PARAMETERS.HoodLengthBendToOutlet = 0;
  m.OUTPUT_OPTIONS.HOOD = m.OUTPUT_OPTIONS.PS = true;
  simc::Channel out = simc::Channel::memory();
  double Q;
  HOOD(m, out, 105.0, Q, 90.0);
  const std::string text = out.captured();
  EXPECT_NE(text.find("^^^^^ Warning -- Principal Spillway pipe Manning's \"n\" of 0.004\r\n"
                      "                 is less than 0.005.  Verification suggested.\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("^^^^^ Warning -- Hood Inlet data outside normal range:.\r\n"
                      "                 Mid pipe elevation at outlet of     100.5 is greater "
                      "than inlet invert,    100.0.\r\n\r\n"
                      "  Hood Inlet Rating approximate for conditions less than full pipe flow."),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\r\n\r\n     Hood Inlet Details\r\n\r\n"
                      " Conduit Diameter.....  =    24.00 inches\r\n"
                      " Mannings n value ....  =     0.0040\r\n"
                      " Crest of PS .........  =   100.00 feet  \r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" Cs - Slug Coeff......  =  1.05000\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" Darce Fric. Coeff....  = "), std::string::npos);

  // The rating rebuild runs the checks again but writes the details only once.
  Column elev = {0, 99.0, 101.0, 103.0}, qps(4, 0.0), tw(4, 0.0);
  simc::Channel again = simc::Channel::memory();
  PSBUILD(m, again, elev, qps, 3, tw);
  EXPECT_NE(again.captured().find("is less than 0.005"), std::string::npos);
  EXPECT_EQ(again.captured().find("Hood Inlet Details"), std::string::npos);
  EXPECT_EQ(qps[1], 0.0);
  EXPECT_GT(qps[3], qps[2]);
  EXPECT_EQ(tw[2], 90.0);
}

TEST(PsHood, TinyConduitRatesZeroWithoutInfinities) {
  Model m = Hood(0.1);
  m.OUTPUT_OPTIONS.HOOD = m.OUTPUT_OPTIONS.PS = true;
  simc::Channel out = simc::Channel::memory();
  for (double E : {99.0, 100.5, 102.0, 130.0}) {
    double Q = -1;
    HOOD(m, out, E, Q, 90.0);
    EXPECT_EQ(Q, 0.0) << E;
  }
  const std::string text = out.captured();
  EXPECT_NE(text.find("^^^^^ Warning -- Principal Spillway pipe diameter of   0.1 inches\r\n"
                      "                 is negligibly small.  Discharge is rated at 0.0.\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Hood Inlet Details"), std::string::npos);
  EXPECT_EQ(text.find('*'), std::string::npos) << text;
  EXPECT_EQ(text.find("nf"), std::string::npos) << text;
  EXPECT_NE(text.find(" Darce Fric. Coeff....  =  0.00000(Kp =  0.00000)"), std::string::npos)
      << text;
  // The rating table's set-up says it no second time (it said a diameter of 0.0 before).
  Column elev = {0, 99.0, 102.0}, qps(3, -1.0), tw(3, 0.0);
  simc::Channel again = simc::Channel::memory();
  PSBUILD(m, again, elev, qps, 2, tw);
  EXPECT_EQ(again.captured().find("diameter of"), std::string::npos) << again.captured();
  EXPECT_EQ(qps[2], 0.0);
}

TEST(PsBuild, RatingTableAtFirstTailwater) {
  Model m = Riser(true, false);
  m.TAILWATER_TABLE.Count = 2;
  m.TAILWATER_TABLE.Elevation = {0, 97.0, 99.0};
  m.TAILWATER_TABLE.Discharge = {0, 0.0, 100.0};
  Column elev = {0, 100.0, 102.0, 105.0}, qps(4, -1.0), tw(4, 0.0);
  simc::Channel out = simc::Channel::memory();
  PSBUILD(m, out, elev, qps, 3, tw);
  for (int i = 1; i <= 3; ++i) {
    double Q;
    Model fresh = Riser(true, false);
    PSDISCHARGE(fresh, elev[i], Q, 97.0);
    EXPECT_DOUBLE_EQ(qps[i], Q);
    EXPECT_EQ(tw[i], 97.0);
  }
  EXPECT_TRUE(out.captured().empty());
}

TEST(PsRating, ExampleDeckRatingFollowsTheFlowLaws) {
  // The example project: riser crest 115 ft, 8 ft of weir, one 30-in conduit 120 ft long from
  // 100.5 to 99.0, n 0.013, Ke 0.5, orifice coefficient 0.6; first tailwater 99.0.
  simc::CardDeck deck;
  ASSERT_TRUE(deck.load(std::string(ORVANE_SOURCE_DIR) + "/examples/SampleDam/SampleDam.OVC"));
  Model m;
  simc::Channel listing = simc::Channel::memory();
  SET_MAX(m, deck);
  ASSERT_EQ(m.Status, 0);
  LOAD_DATA(m, deck, listing);
  ASSERT_EQ(m.Status, 0);
  ASSERT_TRUE(m.HasInlet);
  PrepareConduit(m.PS_PARAMETERS);

  const int n = 351;
  Column elev(n + 1, 0.0), qps(n + 1, 0.0), tw(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) elev[i] = 100.0 + (i - 1) * 0.1;
  simc::Channel out = simc::Channel::memory();
  PSBUILD(m, out, elev, qps, n, tw);

  const double D = 2.5, A = kPi * D * D / 4, R = D / 4, T = 99.0;
  const double Kp = 29.16 * 0.013 * 0.013 / std::pow(R, 4.0 / 3.0);
  for (int i = 1; i <= n; ++i) {
    const double E = elev[i];
    EXPECT_EQ(tw[i], T);
    if (i > 1) {
      EXPECT_GE(qps[i], qps[i - 1]) << E;
    }
    if (E <= 115.0) {
      EXPECT_EQ(qps[i], 0.0) << E;
      continue;
    }
    const double weir = 3.1 * 8.0 * std::pow(E - 115.0, 1.5);
    const double orifice = 0.6 * A * std::sqrt(k2g * (E - (100.5 + D / 2)));
    const double pipe = A * std::sqrt(k2g * (E - (99.0 + D / 2)) / (1 + 0.5 + Kp * 120.0));
    EXPECT_NEAR(qps[i], std::min(weir, std::min(orifice, pipe)), 3e-4 * qps[i]) << E;
  }
  // The weir controls just above the crest, the conduit (here full-pipe flow) high above it.
  EXPECT_NEAR(qps[161], 3.1 * 8.0 * std::pow(1.0, 1.5), 1e-4);
  EXPECT_LT(qps[n], 3.1 * 8.0 * std::pow(20.0, 1.5));
}

}  // namespace
}  // namespace orvane::breach
