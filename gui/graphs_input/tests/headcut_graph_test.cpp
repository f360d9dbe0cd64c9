// The headcut relations graphs without Qt: curves, titles, View items, the checked failures,
// and the pointer modes in exponents.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gui/graphs_input/headcut_graph.h"
#include "gui/plot/colors.h"

namespace {

using namespace orvane;
using inputgraphs::HeadcutGraph;
using inputgraphs::HeadcutRelations;

// The built-in relations only, with a relation count.
HeadcutRelations Kelm(int count) {
  HeadcutRelations r;
  r.ErodibilityMethod = 1;
  r.HeadcutRelationCount = count;
  return r;
}

struct Graph {
  HeadcutGraph g;
  plot::RecordingSurface pic;
  std::vector<std::string> messages;
  explicit Graph(HeadcutRelations r = Kelm(0), int width = 1000, int height = 1000)
      : pic(width, height) {
    g.Message = [this](std::string_view t, std::string_view m) {
      messages.push_back(std::string(t) + "|" + std::string(m));
    };
    g.Load(r, pic);
  }
  std::string Title() const {
    for (const auto& e : pic.Events())
      if (e.kind == plot::PlotEvent::Title) return e.text;
    return "";
  }
  std::vector<std::string> Labels(plot::PlotEvent::Kind k) const {
    std::vector<std::string> out;
    for (const auto& e : pic.Events())
      if (e.kind == k) out.push_back(e.text);
    return out;
  }
  // No point of a drawn line is not a number.
  bool Finite() const {
    for (const auto& it : pic.Items())
      if (!std::isfinite(it.x1) || !std::isfinite(it.y1) || !std::isfinite(it.x2) ||
          !std::isfinite(it.y2))
        return false;
    return true;
  }
};

HeadcutRelations Mordu(int count, double ta, double tb, double ra, double rb, double rl,
                       bool semiLog = true) {
  HeadcutRelations r;
  r.ErodibilityMethod = 2;
  r.HeadcutRelationCount = count;
  r.ThresholdCoefficient = ta;
  r.ThresholdExponent = tb;
  r.RateCoefficient = ra;
  r.RateExponent = rb;
  r.RateLimit = rl;
  r.semiLog = semiLog;
  return r;
}

TEST(HeadcutCurves, BuiltInThresholdAndRate) {
  Graph t;
  EXPECT_NEAR(t.g.ThresholdYMax, 189 * 100 * std::exp(-3.2 / std::log(1.01e6)), 1e-6);
  EXPECT_NEAR(t.g.ThresholdYMax, 14995, 1);
  // 10^4.18 at Kh 10^4: ten ticks of 0.4 decades would end the box below it.
  EXPECT_DOUBLE_EQ(t.g.ThresholdYStep, 0.5);
  EXPECT_EQ(t.Title(), "Threshold Graph");
  const auto yl = t.Labels(plot::PlotEvent::YLabel);
  ASSERT_EQ(yl.size(), 10u);
  EXPECT_EQ(yl.front(), "10^.5");  // the shared FormatValue
  EXPECT_EQ(yl.back(), "10^5.0");
  const auto xl = t.Labels(plot::PlotEvent::XLabel);
  EXPECT_EQ(xl.front(), "10^-2.0");
  EXPECT_EQ(xl.back(), "10^4.0");
  EXPECT_EQ(t.Labels(plot::PlotEvent::Legend), (std::vector<std::string>{"KELM"}));
  EXPECT_TRUE(t.messages.empty());

  Graph r(Kelm(2));
  EXPECT_EQ(r.g.view, inputgraphs::kRateView);
  EXPECT_FALSE(r.g.enabled[0]);
  EXPECT_NEAR(r.g.RateYMax, -0.79 * std::log(0.01) + 3.04, 1e-12);
  EXPECT_NEAR(r.g.RateYStep, 0.6678, 1e-3);
  EXPECT_EQ(r.Title(), "Rate Graph");
  // Flat at 0.75 from Kh 18.2 on.
  for (int i = 1; i <= 101; ++i) {
    if (r.g.RateCurveKh[i] >= 18.2) {
      EXPECT_EQ(r.g.RateCurveValue[i], 0.75);
    }
  }
}

// The whole built-in threshold curve lies within the plot box (its top edge at 100, the axis at
// 850): no point of it is cut at the top, and its last point stands near the top.
TEST(HeadcutCurves, TheThresholdCurveStaysWithinTheBox) {
  Graph t;
  const double perUnit = 1.0;  // pixels a frame unit down, on a 1000 by 1000 picture
  double top = 1e300;
  int drawn = 0;
  for (const plot::DrawItem& it : t.pic.Items()) {
    if (it.kind != plot::DrawItem::Line || it.color != plot::Lists().ColorList[5]) continue;
    if (it.x1 > (850 + 25) * 1000 / 1025.0 + 1) continue;  // the legend's sample line
    ++drawn;
    top = std::min({top, it.y1, it.y2});
  }
  ASSERT_GT(drawn, 50);
  EXPECT_GE(top, 100 * perUnit - 1e-6);
  EXPECT_LT(top, 250 * perUnit);  // the curve uses the box, not a corner of it
  // Drawn at 850 - 75 log10(value) / step: the largest value within the ten ticks.
  EXPECT_LE(std::log10(t.g.ThresholdYMax), 10 * t.g.ThresholdYStep);
}

// A box of an entered relation that does not read as a number is named; the relation's curve
// is not drawn, and the legend names only the curves drawn.
TEST(HeadcutCurves, ABoxThatIsNotANumberIsNamedAndItsCurveLeftOut) {
  struct Case {
    const char *a1, *b1, *a2, *b2, *c2;
    bool semiLog;
    const char *threshold, *rate;
  } cases[] = {
      {"z3", "0.5", "", "", "", true, "Threshold Coefficient is not a number: z3.", ""},
      {"2000", " 1.5x ", "", "", "", true, "Threshold Exponent is not a number: 1.5x.", ""},
      {"2000", "0.5", "-0.5", "3", "0.5", true, "", ""},
      {"2000", "0.5", "a", "3", "0.5", true, "", "Rate Coefficient is not a number: a."},
      {"", "", "-0.5", "3,5", "", true, "", "Rate Constant is not a number: 3,5."},
      {"", "", "-0.5", "3,5", "", false, "", "Rate Exponent is not a number: 3,5."},
      {"", "", "-0.5", "3", "lim", true, "", "Rate Limit is not a number: lim."},
      {"z3", "", "", "", "", true, "", ""},  // not taken: the page asks for the other box
  };
  for (const Case& c : cases) {
    deck::Project p;
    p.ErodibilityMethod = 2;
    p.frmHeadcut.txta1 = c.a1;
    p.frmHeadcut.txtb1 = c.b1;
    p.frmHeadcut.txta2 = c.a2;
    p.frmHeadcut.txtb2 = c.b2;
    p.frmHeadcut.txtc2 = c.c2;
    p.frmHeadcut.rateForm =
        c.semiLog ? deck::frmHeadcut::RateForm::optSemiLog : deck::frmHeadcut::RateForm::optLogLog;
    const HeadcutRelations r = inputgraphs::RelationsOf(p);
    EXPECT_EQ(r.thresholdFault, c.threshold) << c.a1 << " " << c.b1;
    EXPECT_EQ(r.rateFault, c.rate) << c.a2 << " " << c.b2 << " " << c.c2;
    // With KELM only, nothing is checked.
    p.ErodibilityMethod = 1;
    EXPECT_TRUE(inputgraphs::RelationsOf(p).thresholdFault.empty());
  }

  // The page's Plot with "z3" in Threshold Coefficient (read as 0) and 0.5 in Exponent.
  HeadcutRelations bad = Mordu(3, 0, 0.5, -0.5, 3, 0.5);
  bad.thresholdFault = "Threshold Coefficient is not a number: z3.";
  Graph g(bad);
  EXPECT_EQ(g.messages,
            std::vector<std::string>{"Error Message|Threshold Coefficient is not a number: z3."});
  EXPECT_FALSE(g.g.failed);
  EXPECT_EQ(g.Labels(plot::PlotEvent::Legend), std::vector<std::string>{"KELM"});
  EXPECT_EQ(g.g.drawnPoints[1], 0);
  for (const plot::DrawItem& it : g.pic.Items())
    EXPECT_NE(it.color, plot::Lists().ColorList[6]) << "a MORDU line";
  // The rate relation reads: its graph draws and names both curves.
  g.messages.clear();
  g.g.ViewCommand(inputgraphs::kRateView, g.pic);
  EXPECT_TRUE(g.messages.empty());
  EXPECT_EQ(g.Labels(plot::PlotEvent::Legend), (std::vector<std::string>{"KELM", "MORDU"}));
}

TEST(HeadcutCurves, TitlesAndViewItemsByTheRelations) {
  struct Case {
    int count;
    int view;
    bool threshold, rate;
  } cases[] = {{1, 1, true, false}, {2, 2, false, true}, {3, 1, true, true}, {0, 1, true, true}};
  for (const Case& c : cases) {
    Graph g(Mordu(c.count, 2000, 0.5, 0.5, 1, 0.1));
    EXPECT_EQ(g.g.view, c.view) << c.count;
    EXPECT_EQ(g.g.enabled[0], c.threshold) << c.count;
    EXPECT_EQ(g.g.enabled[1], c.rate) << c.count;
    EXPECT_EQ(g.Title(), c.view == 1 ? "Threshold Graphs" : "Rate Graphs");
    EXPECT_EQ(g.Labels(plot::PlotEvent::Legend), (std::vector<std::string>{"KELM", "MORDU"}));
  }
}

// Value i stands with its middle on its tick at 850 - 75 i (the tenth on the box's top edge),
// where the curves put that value, and ends left of the tick mark, at every picture size; the
// top value keeps below the unit printed over the axis.
TEST(HeadcutCurves, YValuesStandOnTheirTicks) {
  const struct {
    int width, height;
  } sizes[] = {{1000, 1000}, {900, 600}, {1600, 1000}, {600, 400}, {450, 300}};
  for (const auto& z : sizes) {
    for (const int count : {1, 2}) {
      const std::string where = std::to_string(z.width) + "x" + std::to_string(z.height) +
                                (count == 1 ? " threshold" : " rate");
      Graph t(Kelm(count), z.width, z.height);
      ASSERT_TRUE(t.messages.empty()) << where;
      const double perUnit = z.height / 1000.0;
      const double unitBottom =
          (count == 1 ? 60 : 50) * perUnit + plot::RecordingSurface::LineHeightPx(t.pic.FontSize);
      std::vector<const plot::PlotEvent*> values;
      for (const plot::PlotEvent& e : t.pic.Events())
        if (e.kind == plot::PlotEvent::YLabel) values.push_back(&e);
      ASSERT_EQ(values.size(), 10u) << where;
      for (size_t k = 0; k < values.size(); ++k) {
        const plot::PlotEvent& v = *values[k];
        const double tick = (850 - 75.0 * static_cast<double>(k + 1)) * perUnit;
        EXPECT_NEAR((v.v[1] + v.v[3]) / 2, std::max(tick, unitBottom + (v.v[3] - v.v[1]) / 2), 1e-6)
            << where << " " << v.text;
        EXPECT_LE(v.v[2], (95 + 25) * z.width / 1025.0 + 1e-6) << where << " " << v.text;
      }
    }
  }
}

TEST(HeadcutCurves, FailuresAreCheckedAndReported) {
  // A threshold coefficient of 0 or below gives no threshold the logarithmic axis can show: the
  // built-in curve is drawn, and the message says why the other is not, in plain words.
  for (const double a : {0.0, -5.0}) {
    Graph zero(Mordu(1, a, 0.5, 0, 0, 0));
    ASSERT_EQ(zero.messages.size(), 1u);
    EXPECT_EQ(zero.messages[0],
              "Error Message|The MORDU threshold relation gives no value above 0 at Kh = 0.01, "
              "which the graph's logarithmic axis cannot show: its curve is left out.");
    EXPECT_FALSE(zero.g.failed);
    EXPECT_TRUE(zero.Finite());
    // The legend names the curve drawn only.
    EXPECT_EQ(zero.Labels(plot::PlotEvent::Legend), std::vector<std::string>{"KELM"});
  }
  // An entered relation that overflows is reported at the View command.
  Graph over(Mordu(1, 1, 400, 0, 0, 0));
  ASSERT_EQ(over.messages.size(), 1u);
  EXPECT_EQ(over.messages[0], "Error Message|Draw Graph Error: Overflow");
  // A zoom box that starts left of the plot box reaches Kh below 1/101.
  Graph left;
  left.g.ZoomIn();
  left.g.MouseDown(1, 50, 800);
  left.g.MouseMove(1, 300, 500);
  left.g.MouseUp(1, 300, 500, left.pic);
  ASSERT_EQ(left.messages.size(), 1u);
  EXPECT_EQ(left.messages[0].rfind("Error Message|Draw Generic Graph Error: ", 0), 0u);
  EXPECT_TRUE(left.Finite());
  // The window stays usable: Frame draws again.
  left.messages.clear();
  left.g.Frame(left.pic);
  EXPECT_TRUE(left.messages.empty());
  EXPECT_FALSE(left.g.failed);
}

TEST(HeadcutPointer, ZoomBoxZoomOutDragClickAndReadout) {
  Graph g;
  const double s0 = g.g.ThresholdYStep;  // decades a tick of the initial range (0.5)
  ASSERT_DOUBLE_EQ(s0, 0.5);
  g.g.ZoomIn();
  g.g.MouseDown(1, 175, 775);
  g.g.MouseMove(1, 200, 750);
  g.g.MouseUp(1, 250, 700, g.pic);
  EXPECT_NEAR(g.g.KhLogStart, -1.4, 1e-12);
  EXPECT_NEAR(g.g.KhLogEnd, -0.8, 1e-12);
  EXPECT_NEAR(g.g.ThresholdKhStep, 0.006, 1e-12);
  EXPECT_NEAR(g.g.YAxisMin, s0, 1e-12);  // one tick up to two
  EXPECT_NEAR(g.g.YAxisMax, 2 * s0, 1e-12);
  EXPECT_NEAR(g.g.ThresholdYStep, s0 / 10, 1e-12);
  EXPECT_EQ(g.Title(), "Threshold Graphs");  // after a zoom, whatever the method
  EXPECT_TRUE(g.g.ZoomArmed);

  // A click in zoom-in mode changes nothing and draws nothing.
  g.pic.Cls();
  g.g.MouseDown(1, 300, 300);
  g.g.MouseUp(1, 300, 300, g.pic);
  EXPECT_FALSE(g.pic.Drawn());
  EXPECT_NEAR(g.g.KhLogStart, -1.4, 1e-12);

  // Zoom out: the step doubles up to 0.1, the right edge stays at 10^8 or below.
  g.g.ZoomOut();
  for (int i = 0; i < 8; ++i) {
    g.g.MouseDown(1, 500, 500);
    g.g.MouseUp(1, 500, 500, g.pic);
    EXPECT_LE(g.g.ThresholdKhStep, 0.1);
    EXPECT_LE(g.g.KhLogStart + 100 * g.g.ThresholdKhStep, 8 + 1e-12);
  }
  EXPECT_DOUBLE_EQ(g.g.ThresholdKhStep, 0.1);
  EXPECT_EQ(g.g.YAxisMin, 0);  // below 2 it becomes 0

  // Drag right from the initial range: the left edge stays at Kh = 0.01.
  g.g.Frame(g.pic);
  g.g.Drag();
  g.g.MouseDown(1, 300, 500);
  g.g.MouseUp(1, 600, 400, g.pic);
  EXPECT_EQ(g.g.KhLogStart, -2);
  EXPECT_NEAR(g.g.YAxisMin, -100.0 / 75 * s0, 1e-12);  // dragging up lowers the bottom

  // Read-out: shown for the left button, no redraw at the release.
  g.g.Frame(g.pic);
  g.g.Pointer();
  g.pic.Cls();
  g.g.MouseDown(1, 250, 700);
  g.g.MouseDown(2, 300, 700);
  g.g.MouseUp(1, 250, 700, g.pic);
  EXPECT_EQ(g.g.readouts, (std::vector<std::string>{"(10^-.80 , 10^1.00)"}));  // two ticks up
  EXPECT_FALSE(g.pic.Drawn());
}

}  // namespace
