#include "gui/graphs_spillway/headcut_advance.h"

#include <gtest/gtest.h>

#include <climits>

#include "gui/graphs_spillway/generic_graph.h"
#include "gui/plot/colors.h"
#include "testsupport/testsupport.h"

namespace orvane::graphs_spillway {
namespace {

using orvane::testing::TempDir;
using orvane::testing::WriteFile;

// Fields of 12 columns, right-aligned.
std::string Row(std::initializer_list<std::string> fields) {
  std::string out;
  for (const std::string& f : fields)
    out += std::string(f.size() < 12 ? 12 - f.size() : 0, ' ') + f;
  return out;
}

// A progression line: time, water surface, station, base, stability (8 columns and 4 blanks),
// tailwater.
std::string Hct(const std::string& t, const std::string& h, const std::string& base,
                const std::string& code) {
  std::string s = std::string(8 - code.size(), ' ') + code + "    ";
  return Row({t, "120.0", h, base}) + s + Row({"101.0"});
}

std::string Bre(const std::string& t, const std::string& lo, const std::string& hi) {
  return Row({t, lo, hi, "0.0", "1.0", "1.0", "1.0", "100.0"});
}

const char* kHeadings = "h1\nh2\nh3\nh4\n";

TEST(ReadHeadcutFiles, PairsRowsByPosition) {
  TempDir dir;
  const std::string control = (dir / "Dam.OVC").string();
  // Row k of one table with row k of the other; the erosion table is one row longer and its
  // last row is never read.
  WriteFile(dir / "Dam.HCT", std::string(kHeadings) + Hct("1.0", "90.0", "110.0", "1") + "\n" +
                                 Hct("2.0", "80.0", "108.0", "0") + "\n");
  WriteFile(dir / "Dam.BRE", std::string(kHeadings) + Bre("1.0", "10.0", "20.0") + "\n" +
                                 Bre("2.0", "9.0", "25.0") + "\n" + Bre("3.0", "1.0", "99.0") +
                                 "\n");
  HeadcutData d;
  ASSERT_TRUE(ReadHeadcutFiles(control, d));
  ASSERT_EQ(d.HeadcutStepCount, 2);
  EXPECT_EQ(d.HeadcutTime[2], 2.0);
  EXPECT_EQ(d.HeadcutStation[1], 90.0);
  EXPECT_EQ(d.HeadcutBaseElevation[2], 108.0);
  EXPECT_EQ(d.HeadcutStability[1], 1);
  EXPECT_EQ(d.HeadcutStability[2], 0);
  EXPECT_EQ(d.HeadcutTailwater[1], 101.0);
  EXPECT_EQ(d.BreachLowEdge[1], 10.0);
  EXPECT_EQ(d.BreachHighEdge[1], 20.0);
  EXPECT_EQ(d.BreachLowEdge[2], 9.0);
  EXPECT_EQ(d.MinLowEdge, 9.0);
  EXPECT_EQ(d.MaxHighEdge, 25.0);

  // A blank line ends a table's rows, as for every reader of the breach tables; with a row
  // after it, the blank line is named.
  WriteFile(dir / "Dam.HCT", std::string(kHeadings) + Hct("1.0", "90.0", "110.0", "1") + "\n" +
                                 "  \t\n" + Hct("2.0", "80.0", "108.0", "0") + "\n");
  ASSERT_TRUE(ReadHeadcutFiles(control, d));
  EXPECT_EQ(d.HeadcutStepCount, 1);
  EXPECT_EQ(d.damaged, std::vector<std::string>{"Dam.HCT Damaged at Line 6"});
  // A blank line with nothing after it is where the table ends: no notice.
  WriteFile(dir / "Dam.HCT", std::string(kHeadings) + Hct("1.0", "90.0", "110.0", "1") + "\n" +
                                 Hct("2.0", "80.0", "108.0", "0") + "\n\n");
  ASSERT_TRUE(ReadHeadcutFiles(control, d));
  EXPECT_EQ(d.HeadcutStepCount, 2);
  EXPECT_TRUE(d.damaged.empty());

  // The shorter erosion file ends the reading.
  WriteFile(dir / "Dam.BRE", std::string(kHeadings) + Bre("1.0", "10.0", "20.0") + "\n");
  ASSERT_TRUE(ReadHeadcutFiles(control, d));
  EXPECT_EQ(d.HeadcutStepCount, 1);

  // A stability code beyond any integer is kept within range (no undefined conversion).
  WriteFile(dir / "Dam.HCT",
            std::string(kHeadings) + Hct("1.0", "90.0", "110.0", "1.0E+38") + "\n");
  ASSERT_TRUE(ReadHeadcutFiles(control, d));
  EXPECT_EQ(d.HeadcutStability[1], INT_MAX);
  // A progression field that is no number, a table cut short in a row: the steps before that
  // row, and the file and line named.
  WriteFile(dir / "Dam.HCT", std::string(kHeadings) + Hct("1.0", "90.0", "110.0", "x") + "\n");
  ASSERT_TRUE(ReadHeadcutFiles(control, d));
  EXPECT_EQ(d.HeadcutStepCount, 0);
  EXPECT_EQ(d.damaged, std::vector<std::string>{"Dam.HCT Damaged at Line 5"});
  WriteFile(dir / "Dam.BRE", std::string(kHeadings) + Bre("1.0", "10.0", "20.0") + "\n" +
                                 Bre("2.0", "9.0", "25.0") + "\n");
  WriteFile(dir / "Dam.HCT", std::string(kHeadings) + Hct("1.0", "90.0", "110.0", "1") + "\n" +
                                 Hct("2.0", "80.0", "108.0", "0").substr(0, 30));
  ASSERT_TRUE(ReadHeadcutFiles(control, d));
  EXPECT_EQ(d.HeadcutStepCount, 1);
  EXPECT_EQ(d.damaged, std::vector<std::string>{"Dam.HCT Damaged at Line 6"});
  // Missing files and blank paths.
  EXPECT_FALSE(ReadHeadcutFiles((dir / "None.OVC").string(), d));
  EXPECT_FALSE(ReadHeadcutFiles("  ", d));
}

TEST(ReadHeadcutFiles, AtMost5000Steps) {
  TempDir dir;
  std::string h = kHeadings, b = kHeadings;
  for (int i = 1; i <= 5003; ++i) {
    h += Hct(std::to_string(i), "50.0", "100.0", "0") + "\n";
    b += Bre(std::to_string(i), "10.0", std::to_string(20 + i)) + "\n";
  }
  WriteFile(dir / "Big.HCT", h);
  WriteFile(dir / "Big.BRE", b);
  HeadcutData d;
  ASSERT_TRUE(ReadHeadcutFiles((dir / "Big.OVC").string(), d));
  EXPECT_EQ(d.HeadcutStepCount, 5000);
  EXPECT_EQ(d.HeadcutTime[5000], 5000);
  // Later erosion rows keep overwriting step 5000.
  EXPECT_EQ(d.BreachHighEdge[5000], 20 + 5003);
  EXPECT_EQ(d.MaxHighEdge, 20 + 5003);
}

TEST(InterpolateProfile, Walks) {
  graphs_shared::ProfileSet s;
  const double pts[][2] = {{0, 100}, {10, 100}, {40, 120}, {50, 120}, {110, 100}};
  for (int j = 0; j < 5; ++j) s.Set(0, j, pts[j][0], pts[j][1]);
  s[0].PointCount = 5;
  EXPECT_DOUBLE_EQ(InterpolateProfile(s[0], 110, 1), 25);
  EXPECT_DOUBLE_EQ(InterpolateProfile(s[0], 110, 2), 80);
  EXPECT_DOUBLE_EQ(InterpolateProfile(s[0], 130, 1), 0);  // never reached
  // A level stretch: the first point of the pair in walking order.
  EXPECT_DOUBLE_EQ(InterpolateProfile(s[0], 100, 1), 0);
  EXPECT_DOUBLE_EQ(InterpolateProfile(s[0], 120, 2), 50);
  EXPECT_DOUBLE_EQ(InterpolateProfile(s[0], 120, 1), 40);
}

// A step stays on screen long enough to be seen: 100 ms a step; a long run about six seconds
// in all, never under 20 ms a step.
TEST(HeadcutTransport, PlayIsPacedForTheEye) {
  const struct {
    int steps, pauseMs;
  } cases[] = {{1, 100}, {2, 100}, {60, 100}, {66, 90}, {200, 30}, {5000, 20}};
  for (const auto& c : cases) {
    EXPECT_EQ(HeadcutAnimation::StepPauseMs(c.steps), c.pauseMs) << c.steps;
    const int total = c.steps * HeadcutAnimation::StepPauseMs(c.steps);
    if (c.steps >= 60 && c.steps <= 300) {
      EXPECT_GE(total, 5000) << c.steps;
      EXPECT_LE(total, 6000) << c.steps;
    }
  }
}

TEST(HeadcutTransport, JumpSizesAndCommands) {
  struct Case {
    int max, jump, stride;
  };
  for (const Case c : {Case{10, 2, 1}, Case{12, 2, 1}, Case{60, 12, 1}, Case{150, 30, 3}}) {
    EXPECT_EQ(HeadcutAnimation::JumpSize(c.max), c.jump) << c.max;
    EXPECT_EQ(HeadcutAnimation::JumpStride(c.jump), c.stride) << c.max;
  }
  HeadcutAnimation a;
  a.slider.maximum = 150;
  a.slider.value = 40;
  ASSERT_TRUE(a.StepHeadcutAnimation(3));  // Jump Forward
  EXPECT_EQ(a.AnimFrom, 40);
  EXPECT_EQ(a.AnimTo, 70);
  EXPECT_EQ(a.AnimStride, 3);
  ASSERT_TRUE(a.StepHeadcutAnimation(1));  // Jump Back
  EXPECT_EQ(a.AnimFrom, 10);
  EXPECT_EQ(a.AnimTo, 10);
  EXPECT_EQ(a.slider.value, 10);
  EXPECT_EQ(a.AnimStride, 1);
  ASSERT_TRUE(a.StepHeadcutAnimation(1));  // below J: back to 0
  EXPECT_EQ(a.slider.value, 0);
  EXPECT_EQ(a.AnimTo, 0);
  ASSERT_TRUE(a.StepHeadcutAnimation(2));  // Step Back at 0 stays at 0
  EXPECT_EQ(a.AnimFrom, 0);
  a.slider.value = 5;
  ASSERT_TRUE(a.StepHeadcutAnimation(4));  // Step Forward draws 5 again, then 6
  EXPECT_EQ(a.AnimFrom, 5);
  EXPECT_EQ(a.AnimTo, 6);
  ASSERT_TRUE(a.StepHeadcutAnimation(5));  // Play
  EXPECT_EQ(a.AnimTo, 150);
  EXPECT_FALSE(a.StepHeadcutAnimation(6));  // Pause starts no run
  EXPECT_TRUE(a.AnimStop);
  EXPECT_FALSE(a.StepHeadcutAnimation(7));
  ASSERT_TRUE(a.StepHeadcutAnimation(0));  // Rewind
  EXPECT_FALSE(a.AnimStop);
  EXPECT_EQ(a.AnimFrom, 0);
  EXPECT_EQ(a.slider.value, 0);
  a.SliderScroll(1);
  EXPECT_EQ(a.AnimFrom, 1);
  EXPECT_EQ(a.AnimTo, 1);
  a.SliderScroll(9);
  EXPECT_EQ(a.AnimFrom, 8);
  EXPECT_EQ(a.AnimTo, 9);
}

// An animation with the trapezoid (0,100) (30,120) (40,120) (100,100), downstream slope 3.
class Rebuild : public ::testing::Test {
 protected:
  void SetUp() override {
    const double pts[][2] = {{0, 100}, {30, 120}, {40, 120}, {100, 100}};
    for (int j = 0; j < 4; ++j) a.lines.Set(0, j, pts[j][0], pts[j][1]);
    a.lines[0].PointCount = 4;
    a.lines.Set(1, 1, 0, 100);
    a.dam.DownstreamSlope = 3;
    for (int s = 1; s <= 5; ++s) {
      a.data.BreachLowEdge[s] = 10;
      a.data.BreachHighEdge[s] = 20;
    }
    a.data.HeadcutStepCount = 5;
  }
  void Step(int s, double station, double base, int code) {
    a.data.HeadcutStation[s] = station;
    a.data.HeadcutBaseElevation[s] = base;
    a.data.HeadcutStability[s] = static_cast<int16_t>(code);
    a.lines[3].PointCount = 0;
    a.RebuildProfile(s);
  }
  std::vector<std::pair<double, double>> Points(int k) const {
    std::vector<std::pair<double, double>> out;
    for (int j = 1; j <= a.lines[k].PointCount; ++j)
      out.push_back({a.lines[k].PX(j), a.lines[k].PY(j)});
    return out;
  }
  using Pts = std::vector<std::pair<double, double>>;
  HeadcutAnimation a;
};

TEST_F(Rebuild, BreachPhaseAndCutBeyondTheFace) {
  Step(1, 0, 0, 0);  // steps 0 and 1 with no headcut: the template, no outline
  EXPECT_EQ(Points(1), (Pts{{0, 100}, {30, 120}, {40, 120}, {100, 100}}));
  EXPECT_EQ(a.lines[3].PointCount, 0);
  Step(2, 0, 0, 0);  // breach phase from step 2: the two ends and the outline to station 0
  EXPECT_EQ(Points(1), (Pts{{0, 100}, {100, 100}}));
  EXPECT_EQ(Points(3), (Pts{{100, 10}, {0, 10}, {0, 20}, {100, 20}}));
  // A station beyond the second-to-last point: the template, the outline ending there.
  Step(3, 70, 105, 0);
  EXPECT_EQ(Points(1), (Pts{{0, 100}, {30, 120}, {40, 120}, {100, 100}}));
  EXPECT_EQ(Points(3), (Pts{{40, 10}, {70, 10}, {70, 20}, {40, 20}}));
}

TEST_F(Rebuild, VerticalAndInclinedFaces) {
  Step(2, 35, 105, 0);
  // Cut on the crest, vertical face to the base, base out to the downstream face at 85.
  EXPECT_EQ(Points(1), (Pts{{0, 100}, {30, 120}, {35, 120}, {35, 105}, {85, 105}, {100, 100}}));
  EXPECT_EQ(Points(3), (Pts{{85, 10}, {35, 10}, {35, 20}, {85, 20}}));
  // Inclined: the toe at 35 + 15 / 3 = 40.
  a.AnimLastStep = 0;
  Step(3, 35, 105, 1);
  EXPECT_DOUBLE_EQ(a.lines[1].PX(4), 40);
  // Consecutive playback: a toe that would move downstream (to 41) stays at 40 ...
  a.AnimLastStep = 3;
  Step(4, 36, 105, 1);
  EXPECT_DOUBLE_EQ(a.lines[1].PX(4), 40);
  // ... drawn out of sequence it takes the computed toe.
  a.AnimLastStep = 1;
  Step(4, 36, 105, 1);
  EXPECT_DOUBLE_EQ(a.lines[1].PX(4), 41);
  // A zero downstream slope becomes 3 and stays.
  a.dam.DownstreamSlope = 0;
  Step(5, 35, 105, 1);
  EXPECT_EQ(a.dam.DownstreamSlope, 3);
  EXPECT_DOUBLE_EQ(a.lines[1].PX(4), 40);
}

TEST_F(Rebuild, WaterLine) {
  a.routing.time = {0, 1, 2, 3};
  a.routing.level = {100, 110, 125, 115};
  a.data.HeadcutTime[2] = 2;
  Step(2, 35, 105, 0);
  a.BuildWaterLine(2);
  // 5 ft above the crest (30,120): d = 10/3; the line runs to the raised crest, then follows
  // the profile shifted by d.
  const double d = 10.0 / 3;
  const Pts w = Points(2);
  ASSERT_EQ(w.size(), 7u);
  EXPECT_EQ(w[0], (std::pair<double, double>{0, 125}));
  EXPECT_NEAR(w[1].second, 120 + d, 1e-12);
  EXPECT_NEAR(w[2].first, 30 + d / 2, 1e-12);
  EXPECT_NEAR(w[2].second, 120 + 0.667 * d, 1e-12);
  EXPECT_NEAR(w[6].first, 100 + d, 1e-12);
  EXPECT_NEAR(w[6].second, 100 + d, 1e-12);
  EXPECT_EQ(a.LastOverflowCrest, 120);

  // At or below the crest: a horizontal line of two points, to the crest line scaled by the
  // earlier overflow crest: x = (110 - 100) / (120 - 100) * 30.
  a.data.HeadcutTime[3] = 0.5;
  Step(3, 35, 105, 0);
  a.BuildWaterLine(3);
  EXPECT_EQ(Points(2), (Pts{{0, 110}, {15, 110}}));
  // Times all before the step: the level of the step before stays.
  a.data.HeadcutTime[4] = 9;
  Step(4, 35, 105, 0);
  a.BuildWaterLine(4);
  EXPECT_EQ(Points(2), (Pts{{0, 110}, {15, 110}}));
  a.BuildWaterLine(0);
  EXPECT_EQ(a.lines[2].PointCount, 0);
}

TEST_F(Rebuild, LevelFirstSegmentEndsTheWaterAtTheUpstreamFace) {
  const double pts[][2] = {{0, 100}, {10, 100}, {40, 120}, {50, 120}, {110, 100}};
  for (int j = 0; j < 5; ++j) a.lines.Set(0, j, pts[j][0], pts[j][1]);
  a.lines[0].PointCount = 5;
  a.routing.time = {0};
  a.routing.level = {110};
  Step(1, 0, 0, 0);
  a.BuildWaterLine(1);
  EXPECT_EQ(Points(2), (Pts{{0, 110}, {25, 110}}));
}

// The frames take in every line they draw over all steps of the files: the water line 8 ft above
// the crest (128 ft at step 2, its foot at station 100 + 16/3) lies above and past the template
// (stations 0 to 100, 100 to 120 ft), and the axes are the same at every step. The lower picture
// keeps the upper picture's stations.
TEST_F(Rebuild, TheFramesTakeInTheWaterLineOfEveryStep) {
  plot::InitColorList(nullptr);
  plot::InitLineLists(nullptr);
  a.routing.time = {0, 1, 2, 3};
  a.routing.level = {100, 110, 128, 115};
  a.data.HeadcutStepCount = 3;
  for (int s = 1; s <= 3; ++s) {
    a.data.HeadcutTime[s] = s;
    a.data.HeadcutStation[s] = 35;
    a.data.HeadcutBaseElevation[s] = 105;
    a.data.HeadcutStability[s] = 0;
  }
  a.ComputeRunExtents();
  plot::PlotKit kit;
  plot::RecordingSurface upper{900, 300}, lower{900, 300};
  HeadcutTarget t{kit, upper, lower, ""};
  struct Axes {
    double xmin, xmax, ymin, ymax;
  };
  std::vector<Axes> upperAxes, lowerAxes;
  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE(s);
    a.lines[3].PointCount = 0;
    a.RebuildProfile(s);
    a.BuildWaterLine(s);
    a.DrawHeadcutAdvanceGraph(t);
    lowerAxes.push_back({kit.XMin, kit.XMax, kit.YMin, kit.YMax});
    a.DrawHeadcutAdvanceGraphA(t);
    upperAxes.push_back({kit.XMin, kit.XMax, kit.YMin, kit.YMax});
    a.AnimLastStep = s;
    EXPECT_LE(kit.XMin, 0);
    EXPECT_GE(kit.XMax, 100 + 16.0 / 3);
    EXPECT_LE(kit.YMin, 100);
    EXPECT_GE(kit.YMax, 128);
    EXPECT_EQ(lowerAxes.back().xmin, kit.XMin);
    EXPECT_EQ(lowerAxes.back().xmax, kit.XMax);
  }
  for (int s = 1; s < 3; ++s) {
    EXPECT_EQ(upperAxes[s].xmax, upperAxes[0].xmax) << s + 1;
    EXPECT_EQ(upperAxes[s].ymax, upperAxes[0].ymax) << s + 1;
    EXPECT_EQ(upperAxes[s].ymin, upperAxes[0].ymin) << s + 1;
  }
  // The steps drawn keep their own state: the overflow crest of step 2, the last step drawn.
  EXPECT_EQ(a.LastOverflowCrest, 120);
  EXPECT_EQ(a.AnimLastStep, 3);
}

TEST(GenericGraph, ExtentsFromTheirRows) {
  GenericGraph g;
  for (int r = 1; r <= 5000; ++r) g.GenericPoints[r] = {static_cast<double>(r), -r * 2.0};
  plot::PlotKit k;
  g.FindArrayExtents(k);
  EXPECT_EQ(k.XMin, 1);
  EXPECT_EQ(k.XMax, 5);
  EXPECT_EQ(k.YMin, -10);
  EXPECT_EQ(k.YMax, -2);
  EXPECT_TRUE(g.FindMinMax(k));
  EXPECT_EQ(k.XMax, 101);
  EXPECT_EQ(k.YMin, -202);
  EXPECT_TRUE(g.FindMinMax(k, true, 0));
  EXPECT_EQ(k.XMin, -9);
  EXPECT_EQ(k.XMax, 111);

  // Degenerate extents not both zero in x: drawn with new extents, then put back.
  plot::InitColorList(nullptr);
  plot::RecordingSurface pic;
  k.XMin = k.XMax = 3;
  k.YMin = 0;
  k.YMax = 1;
  std::vector<std::string> messages;
  g.DrawGenericGraph(k, pic,
                     [&](std::string_view, std::string_view m) { messages.emplace_back(m); });
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(pic.Drawn());
}

}  // namespace
}  // namespace orvane::graphs_spillway
