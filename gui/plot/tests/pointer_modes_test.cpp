// Pointer modes on a fake graph window: zoom, pan, drag, read-out and frame, and the print
// dialog's page numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/plot/pointer_modes.h"
#include "gui/plot/print_pages.h"

namespace orvane::plot {
namespace {

// Drives PointerModes through presses, moves and releases against a host that records redraws,
// read-out texts and bands, then compares the resulting view limits with hand-worked ones. Each
// pointer test sets a graph's view, picks a mode and sends mouse events in picture units, where y
// grows downwards and a data value is S minus the picture y, S being the sum of the view's y
// limits. The host must outlive the PointerModes built on it. The last test checks PrintPages,
// which keeps its four page numbers in order whichever setter runs.
class FakeHost : public GraphViewHost {
 public:
  PlotKit kit;
  std::vector<int> redraws;
  std::vector<std::string> readouts;
  int bands = 0;
  bool bandShown = false;
  PointerShape shape = PointerShape::Default;
  PlotKit& ViewKit() override { return kit; }
  void ReDrawGraph(int index) override { redraws.push_back(index); }
  int GraphOnShow() const override { return 4; }
  void SetPointerShape(PointerShape s) override { shape = s; }
  void ShowReadout(int, bool, double, double, const std::string& text) override {
    readouts.push_back(text);
  }
  void HideReadout(int) override {}
  void ShowBand(int, bool, double, double, double, double) override {
    ++bands;
    bandShown = true;
  }
  void HideBand(int, bool) override { bandShown = false; }
  void SetView(int g, double x0, double x1, double y0, double y1) {
    kit.XMinView[g] = x0;
    kit.XMaxView[g] = x1;
    kit.YMinView[g] = y0;
    kit.YMaxView[g] = y1;
  }
  std::vector<double> View(int g) const {
    return {kit.XMinView[g], kit.XMaxView[g], kit.YMinView[g], kit.YMaxView[g]};
  }
};

// Picture y of data value v in the view 0..100 (S = 100): 100 - v.
TEST(PointerModes, ZoomClicksHalveAndDouble) {
  FakeHost host;
  PointerModes modes(host);
  host.SetView(0, 0, 100, 0, 100);
  modes.ZoomIn();
  EXPECT_EQ(host.shape, PointerShape::ZoomIn);
  // Picture (30, 60) is data (30, 40). The ranges of 100 halve to 50 around it, giving 30 - 25 = 5
  // to 55 and 40 - 25 = 15 to 65.
  modes.MouseDown(1, 30, 100 - 40, 0);
  modes.MouseUp(1, 30, 100 - 40, 0);
  EXPECT_EQ(host.View(0), (std::vector<double>{5, 55, 15, 65}));
  // The mode outlasts the click, so further clicks go on zooming without choosing it again.
  EXPECT_TRUE(modes.ZoomInMode);
  EXPECT_EQ(host.redraws, std::vector<int>{0});

  host.SetView(0, 0, 100, 0, 100);
  modes.ZoomOut();
  modes.MouseDown(1, 30, 60, 0);
  modes.MouseMove(1, 50, 20, 0);
  modes.MouseUp(1, 50, 20, 0);
  // Box 30..50 by data 40..80: centre (40, 60), the view doubles around it.
  EXPECT_EQ(host.View(0), (std::vector<double>{-60, 140, -40, 160}));
}

TEST(PointerModes, ABoxDrawnBackwardsGivesTheSameView) {
  FakeHost a, b;
  PointerModes ma(a), mb(b);
  for (FakeHost* h : {&a, &b}) h->SetView(2, 0, 100, 0, 100);
  ma.ZoomIn();
  mb.ZoomIn();
  ma.MouseDown(1, 10, 20, 2);
  ma.MouseMove(1, 30, 50, 2);
  ma.MouseUp(1, 30, 50, 2);
  mb.MouseDown(1, 30, 50, 2);
  mb.MouseMove(1, 10, 20, 2);
  mb.MouseUp(1, 10, 20, 2);
  EXPECT_EQ(a.View(2), b.View(2));
  // Only x keeps its order: 10..30 stays, while picture y 20..50 turns over into data 100 - 50 =
  // 50 to 100 - 20 = 80.
  EXPECT_EQ(a.View(2), (std::vector<double>{10, 30, 50, 80}));
  EXPECT_FALSE(a.bandShown);
  EXPECT_GE(a.bands, 1);
}

TEST(PointerModes, ABoxOfNoWidthIsAClick) {
  FakeHost host;
  PointerModes modes(host);
  host.SetView(0, 0, 100, 0, 100);
  modes.ZoomIn();
  modes.MouseDown(1, 40, 20, 0);
  // The move is purely vertical, so the box has height but no width, and fitting the view to it
  // would leave an empty x range. The click rule uses the middle of press and release: picture y
  // (20 + 60) / 2 = 40.
  modes.MouseMove(1, 40, 60, 0);
  modes.MouseUp(1, 40, 60, 0);
  // Centre (40, 100 - 40 = 60), halved ranges.
  EXPECT_EQ(host.View(0), (std::vector<double>{15, 65, 35, 85}));
}

TEST(PointerModes, DragMovesTheViewWithThePointer) {
  FakeHost host;
  PointerModes modes(host);
  host.SetView(1, 0, 100, 0, 100);
  modes.Drag();
  modes.MouseDown(1, 10, 20, 1);
  // The pointer goes 5 right and 2 up. The limits shift the opposite way, by -5 and -2, so the
  // data point under the press ends up under the release.
  modes.MouseMove(1, 15, 18, 1);
  EXPECT_EQ(host.bands, 0);  // a drag shows nothing before the release
  modes.MouseUp(1, 15, 18, 1);
  EXPECT_EQ(host.View(1), (std::vector<double>{-5, 95, -2, 98}));
}

TEST(PointerModes, PanCentresOnTheReleasePoint) {
  FakeHost host;
  PointerModes modes(host);
  // The y limits do not start at the same value as x and S is 37, not 100, so mixing up the axes
  // or assuming a fixed S would show in the result.
  host.SetView(0, 3, 43, 0, 37);
  modes.Pan();
  modes.MouseDown(1, 0, 0, 0);
  modes.MouseUp(1, 10, 30, 0);
  // New centre (10, S - 30 = 7): ranges kept.
  EXPECT_EQ(host.View(0), (std::vector<double>{-10, 30, -11.5, 25.5}));
}

TEST(PointerModes, PointerReadsOutOnTheLeftButtonOnly) {
  FakeHost host;
  PointerModes modes(host);
  host.SetView(0, 0, 100, 0, 100);
  modes.Pointer();
  // Button 2 gives no read-out, yet the press and release together still cause one redraw.
  modes.MouseDown(2, 12.349, 50, 0);
  modes.MouseUp(2, 12.349, 50, 0);
  EXPECT_TRUE(host.readouts.empty());
  EXPECT_EQ(host.redraws.size(), 1u);
  modes.MouseDown(1, 12.349, 50, 0);
  modes.MouseUp(1, 12.349, 50, 0);
  // The text cuts decimals instead of rounding them: 12.349 reads 12.34, where rounding would give
  // 12.35. A whole value such as 50 gets no decimals.
  EXPECT_EQ(host.readouts, std::vector<std::string>{"( 12.34 , 50 )"});
  EXPECT_EQ(host.View(0), (std::vector<double>{0, 100, 0, 100}));
}

TEST(PointerModes, AfterFrameAClickOnlyRedraws) {
  FakeHost host;
  PointerModes modes(host);
  // Index 4 is what the host reports as the graph on show, so Frame works on this view without
  // being given an index.
  host.SetView(4, 0, 100, 0, 100);
  host.kit.XMin = 5;
  modes.ZoomIn();
  modes.Frame();
  EXPECT_EQ(host.kit.XMin, 0);
  EXPECT_EQ(host.redraws, std::vector<int>{4});
  // Zoom-in was chosen before Frame. If it were still active, this box would show a band and
  // change the view.
  modes.MouseDown(1, 30, 30, 4);
  modes.MouseMove(1, 60, 60, 4);
  modes.MouseUp(1, 60, 60, 4);
  EXPECT_EQ(host.bands, 0);
  EXPECT_EQ(host.View(4), (std::vector<double>{0, 100, 0, 100}));
  EXPECT_EQ(host.redraws.size(), 2u);
}

TEST(PrintPages, SettersKeepTheOrder) {
  struct Step {
    char which;
    int v;
  };
  // Expected order is min <= from <= to <= max, and the value set last wins by pushing its
  // neighbours. After to = 5, from = 7 lifts to and max to 7; after from = 5, max = 3 pulls from
  // and to down to 3. Negative numbers end at 0, and a from below min lowers min, as in the last
  // case.
  const struct {
    std::vector<Step> steps;
    int min, from, to, max;
  } cases[] = {
      {{{'m', 1}}, 1, 1, 1, 1},
      {{{'t', 5}, {'f', 7}}, 0, 7, 7, 7},
      {{{'f', 5}, {'x', 3}}, 0, 3, 3, 3},
      {{{'m', -4}}, 0, 0, 0, 0},
      {{{'x', 9}, {'m', 4}}, 4, 4, 4, 9},
      {{{'x', 9}, {'t', 6}, {'f', 2}, {'m', 3}}, 3, 3, 6, 9},
      {{{'x', 9}, {'f', 5}, {'t', 2}}, 0, 2, 2, 9},
      {{{'f', 5}, {'m', 2}, {'f', 1}}, 1, 1, 5, 5},
  };
  for (const auto& c : cases) {
    PrintPages p;
    for (const Step& s : c.steps) {
      switch (s.which) {
        case 'm':
          p.SetMin(s.v);
          break;
        case 'f':
          p.SetFromPage(s.v);
          break;
        case 't':
          p.SetToPage(s.v);
          break;
        case 'x':
          p.Setmax(s.v);
          break;
      }
    }
    EXPECT_EQ(p.Min(), c.min);
    EXPECT_EQ(p.FromPage(), c.from);
    EXPECT_EQ(p.ToPage(), c.to);
    EXPECT_EQ(p.max(), c.max);
  }
  PrintPages p;
  EXPECT_EQ(p.Flags, 0);
  EXPECT_FALSE(p.ReportCancel);
  // A cancelled dialog counts as success unless ReportCancel is set; an accepted one is true
  // either way.
  EXPECT_TRUE(p.ResultOf(false));
  p.ReportCancel = true;
  EXPECT_FALSE(p.ResultOf(false));
  EXPECT_TRUE(p.ResultOf(true));
}

}  // namespace
}  // namespace orvane::plot
