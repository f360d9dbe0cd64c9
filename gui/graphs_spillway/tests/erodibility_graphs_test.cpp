#include "gui/graphs_spillway/erodibility_graphs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gui/plot/colors.h"
#include "gui/plot/erodibility.h"
#include "testsupport/testsupport.h"

namespace orvane::graphs_spillway {
namespace {

// One drawing of an erodibility graph on a recording surface, with its messages.
struct Rig {
  explicit Rig(int width = 1025, int height = 1000) : pic(width, height) {
    plot::InitColorList(nullptr);
    kit.Message = [this](std::string_view title, std::string_view text) {
      EXPECT_EQ(title, "Error Message");
      messages.emplace_back(text);
    };
  }
  ErodibilityTarget Target() {
    ErodibilityTarget t{kit, pic, project, texts, fields, options};
    t.drawn = &drawn;
    return t;
  }
  void Threshold() {
    ErodibilityTarget t = Target();
    DrawThresholdGraph(t);
  }
  void Rate() {
    ErodibilityTarget t = Target();
    DrawRateGraph(t);
  }
  std::vector<std::string> Logged(plot::PlotEvent::Kind kind) const {
    std::vector<std::string> out;
    for (const plot::PlotEvent& e : pic.Events())
      if (e.kind == kind) out.push_back(e.text);
    return out;
  }
  // The lines drawn in the colour of a list entry, in user units of the graph frame.
  std::vector<std::array<double, 4>> Lines(int entry) const {
    std::vector<std::array<double, 4>> out;
    const plot::Color c = plot::Lists().ColorList[entry];
    for (const plot::DrawItem& it : pic.Items()) {
      if (it.kind != plot::DrawItem::Line || it.color != c) continue;
      out.push_back({it.x1 / pic.pixelWidth() * 1025 - 25, it.y1 / pic.pixelHeight() * 1000,
                     it.x2 / pic.pixelWidth() * 1025 - 25, it.y2 / pic.pixelHeight() * 1000});
    }
    return out;
  }
  plot::PlotKit kit;
  plot::RecordingSurface pic;
  deck::Project project;
  graphs_shared::MorduTexts texts;
  ErodibilityFields fields;
  ErodibilityGraphOptions options;
  std::vector<plot::DumpSeries> drawn;
  std::vector<std::string> messages;
};

graphs_shared::MorduTexts Mordu(std::string tc, std::string te, std::string rc, std::string re,
                                std::string rl, std::string rf) {
  return {tc, te, rc, re, rl, rf};
}

TEST(ErodibilityCurves, KelmValuesAndTickSteps) {
  Rig r;
  r.project.ErodibilityMethod = 1;
  r.Threshold();
  const ErodibilityFields& f = r.fields;
  EXPECT_NEAR(f.ThresholdKelm[1] / 4.06e-139, 1, 0.002);
  EXPECT_LT(f.ThresholdKelm[7], 1);
  EXPECT_GT(f.ThresholdKelm[8], 1);  // Kh 0.0263
  EXPECT_NEAR(f.ThresholdKelm[101], 14994.82, 0.01);
  EXPECT_DOUBLE_EQ(f.ThresholdMax, f.ThresholdKelm[101]);
  EXPECT_DOUBLE_EQ(f.ThresholdTickDecades, 0.4);
  r.Rate();
  EXPECT_NEAR(f.RateKelm[1], 6.678, 0.0005);
  EXPECT_NEAR(f.RateKelm[55], -0.79 * std::log(std::pow(10.0, 1.24)) + 3.04, 1e-12);
  EXPECT_GT(f.RateKelm[55], 0.75);
  for (int i = 56; i <= 101; ++i) EXPECT_EQ(f.RateKelm[i], 0.75) << i;
  EXPECT_NEAR(f.RateTickStep, 0.6678, 0.00005);
  EXPECT_TRUE(r.messages.empty());
  EXPECT_EQ(r.Logged(plot::PlotEvent::Title), std::vector<std::string>{"Rate Graph"});
  EXPECT_EQ(r.Logged(plot::PlotEvent::Legend), std::vector<std::string>{"KELM"});
  ASSERT_EQ(r.drawn.size(), 1u);
  EXPECT_EQ(r.drawn[0].name, "KELM");
  EXPECT_FLOAT_EQ(r.drawn[0].x.front(), 0.01f);
  EXPECT_FLOAT_EQ(r.drawn[0].x.back(), 10000.0f);
}

TEST(ErodibilityCurves, TickLabels) {
  Rig r;
  r.project.ErodibilityMethod = 1;
  r.Threshold();
  const std::vector<std::string> x = {"10^-2.0", "10^-1.4", "10^-.8", "10^-.2", "10^.4", "10^1.0",
                                      "10^1.6",  "10^2.2",  "10^2.8", "10^3.4", "10^4.0"};
  EXPECT_EQ(r.Logged(plot::PlotEvent::XLabel), x);
  EXPECT_EQ(r.Logged(plot::PlotEvent::YLabel),
            (std::vector<std::string>{"10^.4", "10^.8", "10^1.2", "10^1.6", "10^2.0", "10^2.4",
                                      "10^2.8", "10^3.2", "10^3.6", "10^4.0"}));
  EXPECT_EQ(r.Logged(plot::PlotEvent::XTitle), std::vector<std::string>{"Kh (Erodibilty Index)"});
  EXPECT_EQ(r.Logged(plot::PlotEvent::YTitle), std::vector<std::string>{"Threshold Energy"});
  EXPECT_EQ(r.Logged(plot::PlotEvent::Title), std::vector<std::string>{"Threshold Graph"});
  r.Rate();
  EXPECT_EQ(r.Logged(plot::PlotEvent::XLabel), x);
  EXPECT_EQ(r.Logged(plot::PlotEvent::YLabel),
            (std::vector<std::string>{".7", "1.3", "2.0", "2.7", "3.3", "4.0", "4.7", "5.3", "6.0",
                                      "6.7"}));
  EXPECT_EQ(r.Logged(plot::PlotEvent::YTitle), std::vector<std::string>{"Rate Coefficient"});
  // The box leaves the kit's bounds; ten x ticks and eleven y ticks in colour 7.
  EXPECT_EQ(r.kit.XMin, 100);
  EXPECT_EQ(r.kit.XMax, 850);
  EXPECT_EQ(r.kit.YMin, 900);
  EXPECT_EQ(r.kit.YMax, 100);
  int xt = 0, yt = 0;
  for (const auto& l : r.Lines(7)) {
    if (std::fabs(l[3] - l[1] - 14) < 0.5) ++xt;
    if (std::fabs(l[2] - l[0] - 10) < 0.5) ++yt;
  }
  EXPECT_EQ(xt, 10);
  EXPECT_EQ(yt, 11);
}

// Value i stands with its middle on its tick at 900 - 75 i and ends left of the tick mark, and
// each curve name is centred on its sample line (150, 200), at every picture size; the top
// value keeps below the unit printed over the axis.
TEST(ErodibilityCurves, YValuesAndCurveNamesAreCentredOnTheirMarks) {
  const struct {
    int width, height;
  } sizes[] = {{900, 600}, {1025, 1000}, {1600, 1000}, {700, 450}, {500, 220}};
  for (const auto& z : sizes) {
    for (const bool threshold : {true, false}) {
      const std::string where = std::to_string(z.width) + "x" + std::to_string(z.height) +
                                (threshold ? " threshold" : " rate");
      Rig r(z.width, z.height);
      r.project.ErodibilityMethod = 2;
      r.texts = Mordu("5", "0.5", "1", "-0.2", "0.1", "1");
      if (threshold) {
        r.Threshold();
      } else {
        r.Rate();
      }
      ASSERT_TRUE(r.messages.empty()) << where;
      const double perUnit = z.height / 1000.0;  // pixels a frame unit, downward
      const double line = plot::RecordingSurface::LineHeightPx(r.pic.FontSize);  // the unit's
      const double unitBottom = (threshold ? 60 : 50) * perUnit + line;
      std::vector<const plot::PlotEvent*> values, names;
      for (const plot::PlotEvent& e : r.pic.Events()) {
        if (e.kind == plot::PlotEvent::YLabel) values.push_back(&e);
        if (e.kind == plot::PlotEvent::Legend) names.push_back(&e);
      }
      ASSERT_EQ(values.size(), 10u) << where;
      for (size_t k = 0; k < values.size(); ++k) {
        const plot::PlotEvent& v = *values[k];
        const double tick = (900 - 75.0 * static_cast<double>(k + 1)) * perUnit;
        EXPECT_NEAR((v.v[1] + v.v[3]) / 2, std::max(tick, unitBottom + (v.v[3] - v.v[1]) / 2), 1e-6)
            << where << " " << v.text;
        EXPECT_LE(v.v[2], (95 + 25) * z.width / 1025.0 + 1e-6) << where << " " << v.text;
      }
      ASSERT_EQ(names.size(), 2u) << where;
      EXPECT_NEAR((names[0]->v[1] + names[0]->v[3]) / 2, 150 * perUnit, 1e-6) << where;
      EXPECT_NEAR((names[1]->v[1] + names[1]->v[3]) / 2, 200 * perUnit, 1e-6) << where;
    }
  }
}

TEST(ErodibilityCurves, MorduThresholdIsAStraightLineInLogLog) {
  Rig r;
  r.project.ErodibilityMethod = 2;
  r.texts = Mordu("5", "0.5", "", "", "", "");
  r.Threshold();
  EXPECT_TRUE(r.messages.empty());
  EXPECT_EQ(r.Logged(plot::PlotEvent::Title), std::vector<std::string>{"Threshold Graphs"});
  EXPECT_EQ(r.Logged(plot::PlotEvent::Legend), (std::vector<std::string>{"KELM", "MORDU"}));
  EXPECT_EQ(r.project.ThresholdCoefficient, 5);
  EXPECT_EQ(r.project.ThresholdExponent, 0.5);
  for (int i = 1; i <= 101; ++i) {
    const double kh = std::pow(10.0, -2 + (i - 1) * 0.06);
    EXPECT_NEAR(r.fields.ThresholdMordu[i], 5 * std::sqrt(kh), 1e-9 * (1 + kh)) << i;
  }
  // Drawn in colour 6: every segment with one slope (0.03 decade per 7.5 units over 0.4
  // decade per 75 units), wherever it lies inside the box.
  const auto lines = r.Lines(6);
  int segments = 0;
  for (const auto& l : lines) {
    if (l[0] < 855 || l[2] < 855) {  // the legend sample lies right of the box
      const double slope = (l[1] - l[3]) / (l[2] - l[0]);
      EXPECT_NEAR(slope, 0.03 / 0.4 * 75 / 7.5, 0.02);
      ++segments;
    }
  }
  EXPECT_GT(segments, 50);
  ASSERT_EQ(r.drawn.size(), 2u);
  EXPECT_EQ(r.drawn[1].name, "MORDU");
}

TEST(ErodibilityCurves, RateFormsAndLimit) {
  struct Case {
    graphs_shared::MorduTexts texts;
    double kh1;  // expected MORDU rate at Kh 0.01
    double khLast;
    double limit;
  };
  const double l1 = std::log(0.01), l2 = std::log(10000.0);
  const Case cases[] = {
      {Mordu("", "", "-0.7", "2.8", "0.01", "0"), -0.7 * l1 + 2.8, 0.01, 0.01},
      {Mordu("", "", "2", "-0.5", "", "1"), 20, 0.02, 0},
      {Mordu("", "", "2", "-0.5", "", ""), 20, 0.02, 0},
      // Negative semi-logarithmic rates with a blank limit are raised to 0.
      {Mordu("", "", "-1", "1", "", "0"), -l1 + 1, 0, 0},
  };
  (void)l2;
  for (const Case& c : cases) {
    Rig r;
    r.project.ErodibilityMethod = 2;
    r.texts = c.texts;
    r.Rate();
    SCOPED_TRACE(c.texts.RateCoefficientText + " " + c.texts.RateFormText);
    EXPECT_EQ(r.project.RateLimit, c.limit);
    EXPECT_NEAR(r.fields.RateMordu[1], c.kh1, 1e-9);
    EXPECT_NEAR(r.fields.RateMordu[101], c.khLast, 1e-9);
    EXPECT_EQ(r.Logged(plot::PlotEvent::Title), std::vector<std::string>{"Rate Graphs"});
  }
}

TEST(ErodibilityCurves, CoefficientLoadingRules) {
  deck::Project p;
  p.RateCoefficient = p.RateExponent = p.RateLimit = 9;
  // The limit alone loads nothing.
  EXPECT_EQ(LoadRateCoefficients(p, Mordu("", "", "", "2", "0.5", "")), nullptr);
  EXPECT_EQ(p.RateCoefficient, 0);
  EXPECT_EQ(p.RateExponent, 0);
  EXPECT_EQ(p.RateLimit, 0);
  EXPECT_EQ(LoadRateCoefficients(p, Mordu("", "", "3", "2", "", "")), nullptr);
  EXPECT_EQ(p.RateCoefficient, 3);
  EXPECT_EQ(p.RateLimit, 0);
  EXPECT_STREQ(LoadRateCoefficients(p, Mordu("", "", "abc", "2", "", "")), "Type mismatch");
  // The equation graph's loading takes the rate three only when all three are there.
  EXPECT_EQ(LoadEquationCoefficients(p, Mordu("4", "0.3", "3", "2", "", "")), nullptr);
  EXPECT_EQ(p.ThresholdCoefficient, 4);
  EXPECT_EQ(p.ThresholdExponent, 0.3);
  EXPECT_EQ(p.RateCoefficient, 0);
  EXPECT_EQ(LoadEquationCoefficients(p, Mordu("4", "", "3", "2", "1", "")), nullptr);
  EXPECT_EQ(p.ThresholdCoefficient, 0);
  EXPECT_EQ(p.RateCoefficient, 3);
  EXPECT_EQ(p.RateLimit, 1);
  EXPECT_EQ(LoadThresholdCoefficients(p, Mordu("4", "", "", "", "", "")), nullptr);
  EXPECT_EQ(p.ThresholdCoefficient, 0);
}

TEST(ErodibilityCurves, Failures) {
  {
    // Letters in the rate coefficient: reported before the picture is cleared.
    Rig r;
    r.project.ErodibilityMethod = 2;
    r.texts = Mordu("", "", "abc", "1", "", "");
    r.Rate();
    EXPECT_EQ(r.messages, std::vector<std::string>{"Draw Rate Graph Error: Type mismatch"});
    EXPECT_TRUE(r.pic.Items().empty());
  }
  {
    // A MORDU threshold coefficient of 0: KELM drawn, the equation error, then axes and labels.
    Rig r;
    r.project.ErodibilityMethod = 2;
    r.texts = Mordu("0", "0.5", "", "", "", "");
    r.Threshold();
    EXPECT_EQ(r.messages, std::vector<std::string>{
                              "Draw Equation Graph Error: Invalid procedure call or argument"});
    EXPECT_FALSE(r.Lines(5).empty());
    EXPECT_EQ(r.Logged(plot::PlotEvent::XLabel).size(), 11u);
    // The legend names the curve drawn only.
    EXPECT_EQ(r.Logged(plot::PlotEvent::Legend), std::vector<std::string>{"KELM"});
  }
}

TEST(ErodibilityCurves, ACurveAboveTheBoxIsCutInBothWindows) {
  // A constant MORDU threshold of 3e5 (10^5.48): the box widens to six tenths a tick (10^6.4)
  // and takes the curve in. Drawn on the box of five decades (step 0.5, to 10^5.33) the curve
  // lies above the box, and neither window lays it along the top edge.
  auto topRuns = [](ErodibilityGraphOptions o, std::vector<std::string>* titles, int* code) {
    Rig r;
    r.options = std::move(o);
    if (code != nullptr) {
      r.options.DrawTitle = [&](plot::Surface& pic, const std::string& title, int c) {
        *code = c;
        pic.SetRole(plot::Role::Title);
        pic.Print(title);
      };
    }
    r.project.ErodibilityMethod = 2;
    r.texts = Mordu("3e5", "0", "", "", "", "");
    r.Threshold();
    EXPECT_DOUBLE_EQ(r.fields.ThresholdTickDecades, 0.6);
    EXPECT_FALSE(r.Lines(6).empty());
    for (const auto& l : r.Lines(6)) EXPECT_GT(l[1], 100 + 1) << "within the box";
    if (titles != nullptr) *titles = r.Logged(plot::PlotEvent::Title);
    Rig cut;
    cut.options = r.options;
    cut.project = r.project;
    cut.texts = r.texts;
    cut.fields = r.fields;
    cut.fields.ThresholdMax = 1e5;
    ErodibilityTarget t = cut.Target();
    DrawEquationGraph(t, 1, 7.5, 75);
    EXPECT_DOUBLE_EQ(cut.fields.ThresholdTickDecades, 0.5);
    int n = 0;
    for (const auto& l : cut.Lines(6)) n += l[0] < 855 && std::fabs(l[1] - 100) < 1;
    return n;
  };
  EXPECT_EQ(topRuns({}, nullptr, nullptr), 0);
  std::vector<std::string> titles;
  int code = 0;
  EXPECT_EQ(topRuns(ErosionWindowErodibility(), &titles, &code), 0);
  EXPECT_EQ(titles, std::vector<std::string>{"Threshold Equations"});
  EXPECT_EQ(code, 4);
}

// The decades per tick of a threshold graph: the nearest whole decade of the largest value
// over ten ticks, widened when the box's ticks would end below that value.
TEST(ErodibilityCurves, ThresholdTicksTakeInTheLargestValue) {
  const double results = 800 / 75.0, input = 10;  // ticks in the two windows' boxes
  const struct {
    double max, ticks, step;
  } cases[] = {
      {14994.82, results, 0.4},  // KELM: 10^4.18 within 10.67 ticks of 0.4 (10^4.27)
      {14994.82, input, 0.5},    // ten ticks of 0.4 end at 10^4.0: widened
      {3e5, results, 0.6},      {1e5, results, 0.5}, {1e7, input, 0.7}, {2, input, 0.1},
  };
  for (const auto& c : cases) {
    const double step = plot::ThresholdTickDecades(c.max, c.ticks);
    EXPECT_NEAR(step, c.step, 1e-12) << c.max << " " << c.ticks;
    EXPECT_LE(std::log10(c.max), step * c.ticks + 1e-9) << c.max << " " << c.ticks;
  }
}

TEST(ErodibilityCurves, Readout) {
  ErodibilityFields f;
  f.ThresholdTickDecades = 0.4;
  f.RateTickStep = 0.6678;
  EXPECT_EQ(ErodibilityReadout(f, true, 100, 900), "(10^-2.00 , 10^.00)");
  EXPECT_EQ(ErodibilityReadout(f, true, 475, 525), "(10^1.00 , 10^2.00)");
  EXPECT_EQ(ErodibilityReadout(f, false, 850, 150), "(10^4.00 , 6.68)");
}

TEST(ErodibilityCurves, ReadErodibilityDeck) {
  orvane::testing::TempDir dir("erodibility");
  const std::string with = (dir.path() / "with.d2d").string();
  const std::string without = (dir.path() / "without.d2d").string();
  orvane::testing::WriteFile(with,
                             "VEXA      1\r\nMORDU     90.0      0.5       -0.7      2.8       "
                             "0.01      0\r\nENDRUN\r\n");
  orvane::testing::WriteFile(without, "VEXA      1\r\nENDRUN\r\n");
  graphs_shared::MorduTexts t;
  int16_t method = 7;
  EXPECT_TRUE(ReadErodibilityDeck(with, t, method));
  EXPECT_EQ(method, 2);
  EXPECT_EQ(t.ThresholdCoefficientText, "90.0");
  EXPECT_EQ(t.RateFormText, "0");
  // A deck without the card leaves no stale texts.
  EXPECT_TRUE(ReadErodibilityDeck(without, t, method));
  EXPECT_EQ(method, 1);
  EXPECT_EQ(t.ThresholdCoefficientText, "");
  method = 2;
  EXPECT_FALSE(ReadErodibilityDeck((dir.path() / "none.d2d").string(), t, method));
  EXPECT_EQ(method, 2);
}

}  // namespace
}  // namespace orvane::graphs_spillway
