#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "sim/breach/breach_discharge.h"
#include "sim/breach/breach_inputs.h"
#include "sim/breach/stress.h"
#include "testsupport/testsupport.h"

namespace orvane::breach {
namespace {

namespace fs = std::filesystem;

using orvane::testing::ReadFile;

TEST(BreachFiles, OpensProgressionAndErosionFilesOnTheStem) {
  const orvane::testing::TempDir dir("orvane_breach_files");
  const std::string stem = (dir / "DAM.").string();
  orvane::testing::WriteFile(stem + "HCT", "an earlier run's rows\n");
  simc::Channel u8, u9;
  EXPECT_TRUE(OpenBreachFiles(stem, u8, u9));
  u8.writeLine("progression");
  u9.writeLine("details");
  u8.close();
  u9.close();
  EXPECT_EQ(ReadFile(stem + "HCT"), "progression\r\n");  // written again from its start
  EXPECT_EQ(ReadFile(stem + "BRE"), "details\r\n");

  // A folder that does not exist: both stay off the console.
  simc::Channel v8, v9;
  EXPECT_FALSE(OpenBreachFiles((dir / "missing" / "DAM.").string(), v8, v9));
  EXPECT_FALSE(v8.isConsole());
  EXPECT_FALSE(v9.isConsole());
  v8.writeLine("dropped");
}

// A model holding what the loading derives for a COEFF dam with a three-point crest profile.
Model CoeffModel() {
  Model m;
  m.OvertoppingMethod = kMethodCoeff;
  m.RiprapSurface = true;
  m.RiprapThickness = 2.0;
  m.HeadcutModel = 2;
  m.DetachmentCoefficient = 0.8;
  m.CriticalShearStress = 0.3;
  m.HeadcutRateCoefficient = 0;
  m.UnitWeight = 118;
  m.UndrainedShearStrength = 90;
  m.CREST_PROFILE.Count = 3;
  m.CREST_PROFILE.Station = {0, 0, 250, 600};
  m.CREST_PROFILE.Elevation = {0, 112, 110, 113};
  m.BreachStation = 2;
  CrestSections& cs = m.CREST_SECTIONS;
  cs.Points = 3;
  cs.Vertices = 4;
  cs.DownstreamStart = 3;
  cs.Station.assign(4, Column(5, 0.0));
  cs.Elevation.assign(4, Column(5, 0.0));
  cs.Station[2] = {0, 0, 30, 42, 67};
  cs.Elevation[2] = {0, 100, 110, 110, 100};
  m.SECTION_ROUGHNESS.resize(2);
  for (int s = 1; s <= 2; ++s) {
    m.SECTION_ROUGHNESS(1, s, 1) = 0.035;
    m.SECTION_ROUGHNESS(2, s, 1) = 5;
    m.SECTION_ROUGHNESS(3, s, 1) = 0.045;
  }
  return m;
}

TEST(BreachInputs, ViewsOfTheLoadedModel) {
  Model m = CoeffModel();
  BreachSection sec = BreachSectionOf(m);
  ASSERT_EQ(sec.m(), 4);
  EXPECT_EQ(sec.js, 3);
  EXPECT_EQ(sec.X[0], 0);
  EXPECT_EQ(sec.X[3], 67);
  EXPECT_EQ(sec.Z[1], 110);
  CrestProfileView crest = CrestProfileOf(m);
  ASSERT_EQ(crest.n(), 3);
  EXPECT_EQ(crest.Xc[2], 600);
  EXPECT_EQ(crest.Zc[1], 110);
  EXPECT_EQ(BreachRoughnessOf(m), (std::vector<double>{0.035, 5, 0.045}));
  HeadcutParams p = HeadcutParamsOf(m);
  EXPECT_EQ(p.model, 2);
  EXPECT_EQ(p.Kd, 0.8);
  EXPECT_EQ(p.tauc, 0.3);
  EXPECT_EQ(p.gamma, 118);
  EXPECT_EQ(p.su, 90);
  EXPECT_EQ(InitialCoverThickness(m), 2.0);

  // The breach starts on the section of the breach station, centred on its low crest point.
  BREACH_STATE st;
  BREACHINITIALIZE(sec, InitialCoverThickness(m), m.BareSoilSurface, crest, st);
  EXPECT_EQ(st.Zb, 108);
  EXPECT_DOUBLE_EQ((st.XL + st.XR) / 2, 250);

  // The run's entry point gives the same state and opens the two files.
  const orvane::testing::TempDir dir("orvane_breach_start");
  BREACH_STATE run;
  simc::Channel u8, u9;
  EXPECT_TRUE(BREACHINITIALIZE(m, (dir / "DAM.").string(), run, u8, u9));
  EXPECT_EQ(run.Zb, st.Zb);
  EXPECT_EQ(run.XL, st.XL);
  // The files take their names when closed whole.
  EXPECT_TRUE(u8.close());
  EXPECT_TRUE(u9.close());
  EXPECT_TRUE(fs::exists(dir / "DAM.HCT"));
  EXPECT_TRUE(fs::exists(dir / "DAM.BRE"));
  BREACHEROSION(m, run, 95, 0, 0.1, 12, 115);
  BREACHEROSION(st, sec, p, crest, 95, 0, 0.1, 12, 115);
  EXPECT_EQ(run.Zb, st.Zb);
  EXPECT_EQ(run.W, st.W);

  // DETAILED: the template's segment values.
  m.OvertoppingMethod = kMethodDetailed;
  m.CREST_SECTIONS.Vertices = 4;
  m.TEMPLATE_TABLE.Count = 4;
  m.TEMPLATE_TABLE.SegmentValue = {0, 0.03, 4, 0.05};
  EXPECT_EQ(BreachRoughnessOf(m), (std::vector<double>{0.03, 4, 0.05}));

  // A breach station outside the sections gives an empty view rather than a crash.
  m.BreachStation = 9;
  BreachSection none = BreachSectionOf(m);
  EXPECT_EQ(none.m(), 0);
  BREACH_STATE untouched;
  BREACHINITIALIZE(none, 0.0, false, crest, untouched);
  BREACHEROSION(untouched, none, p, crest, 95, 0, 0.1, 10, 115);
  EXPECT_EQ(untouched.W, 0);
  double zctl = -1;
  EXPECT_EQ(QBREACH(115, 30, 100, 95, none, 2, 3, 1.5, zctl, BreachFlowMethod{}), 1.5);
}

}  // namespace
}  // namespace orvane::breach

namespace orvane::breach {
namespace {

TEST(BreachInputs, DischargeThroughTheCutSectionWithTheCrestFlowRoutine) {
  Model m = CoeffModel();
  const std::vector<double> R = BreachRoughnessOf(m);
  BREACH_STATE st;
  BREACHINITIALIZE(BreachSectionOf(m), 0.0, false, CrestProfileOf(m), st);
  const double E = 112.5, T = 95, qmax = 0.5;
  // Headcut 6 ft into the crest with its base 6 ft down: broad-crested weir over the cut
  // section, bounded by critical flow over the crest above it.
  st.Xh = 36;
  st.Zb = 104;
  const double critical = std::sqrt(32.174) * std::pow(2.0 / 3.0, 1.5) * std::pow(E - 110, 1.5);
  for (int method : {kMethodSimple, kMethodDetailed}) {
    m.OvertoppingMethod = method;
    if (method == kMethodDetailed) {
      m.TEMPLATE_TABLE.Count = 4;
      m.TEMPLATE_TABLE.SegmentValue = {0, 0.035, 0.03, 0.045};
    }
    double zctl = 0;
    const double q = QBREACH(m, st, BreachRoughnessOf(m), E, T, qmax, zctl);
    EXPECT_EQ(zctl, 110);
    EXPECT_GT(q, qmax);
    EXPECT_LE(q, critical * 1.001);
    EXPECT_GT(q, 0.5 * critical);
  }
  // After initiation every method gives the weir law at the control.
  st.Xh = 30;
  for (int method : {kMethodCoeff, kMethodSimple, kMethodDetailed}) {
    m.OvertoppingMethod = method;
    double zctl = 0;
    EXPECT_NEAR(QBREACH(m, st, R, E, T, qmax, zctl), critical, 1e-6 * critical);
  }
}

TEST(BreachInputs, StressOnTheRunsFace) {
  Model m = CoeffModel();
  m.RiprapSurface = false;
  m.DownstreamSlope = 2.5;
  m.DownstreamRetardance = 0.04;
  m.CoverFactor = 0.6;
  m.MaintenanceCode = 1;
  m.GrainRoughness = 0.0156;
  m.HydrographTimeStep = 0.5;
  double taumax = 0, integral = 0, tau = 0, taue = 0;
  EMBSTRESSEVAL(6.0, EmbankmentFaceOf(m), m.HydrographTimeStep, taumax, integral, tau, taue);
  const double sinth = 1 / std::sqrt(1 + 2.5 * 2.5);
  const double y = std::pow(0.04 * 6.0 / (1.49 * std::sqrt(sinth)), 0.6);
  EXPECT_NEAR(tau, 62.4 * y * sinth, 1e-6 * tau);
  EXPECT_NEAR(taue, tau * std::pow(0.0156 / 0.04, 2) * 0.4, 1e-9);
  EXPECT_NEAR(integral, 0.5 * taue, 1e-12);
  // DETAILED: the retardance of the last template segment.
  m.OvertoppingMethod = kMethodDetailed;
  m.TEMPLATE_TABLE.Count = 4;
  m.TEMPLATE_TABLE.SegmentValue = {0, 0.035, 0.03, 0.05};
  EMBSTRESSEVAL(6.0, EmbankmentFaceOf(m), m.HydrographTimeStep, taumax, integral, tau, taue);
  const double y2 = std::pow(0.05 * 6.0 / (1.49 * std::sqrt(sinth)), 0.6);
  EXPECT_NEAR(tau, 62.4 * y2 * sinth, 1e-6 * tau);
}

}  // namespace
}  // namespace orvane::breach
