/*
 * Computes the threshold or rate curve of a headcut against Kh and draws it in a box with ticks,
 * labels and legend. RelationsOf takes the entered relations from the project, Load picks the
 * view, and ViewCommand resets the visible range, computes and draws. Computing must come before
 * drawing, as it fills the point arrays and the maximum that sets the value step. The mouse
 * handlers change the same range (KhLogStart, YAxisMin and the steps), and MouseUp then recomputes
 * and redraws through DrawGenericGraph.
 */
#include "gui/graphs_input/headcut_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "gui/plot/clip.h"
#include "gui/plot/colors.h"
#include "gui/plot/erodibility.h"
#include "gui/plot/plot_kit.h"

namespace orvane::inputgraphs {

namespace {

const plot::ColorLists& L() {
  return plot::Lists();
}

// A text the picture prints at its current position.
void PrintAt(plot::Surface& pic, double x, double y, const std::string& text,
             plot::Role role = plot::Role::Unlogged) {
  pic.CurrentX = x;
  pic.CurrentY = y;
  pic.SetRole(role);
  pic.Print(text);
}

}  // namespace

namespace {

// A threshold relation that gives no value above 0 (a coefficient of 0, say) has no place on the
// threshold graph's logarithmic value axis: said in place of the drawing failure, and its curve
// left out.
std::string NotOnTheAxis(double kh) {
  // Six significant digits with sign and exponent fit well within 32 characters.
  char at[32];
  std::snprintf(at, sizeof at, "%g", kh);
  return std::string("The MORDU threshold relation gives no value above 0 at Kh = ") + at +
         ", which the graph's logarithmic axis cannot show: its curve is left out.";
}

}  // namespace

HeadcutRelations RelationsOf(const deck::Project& p) {
  HeadcutRelations r;
  r.ErodibilityMethod = p.ErodibilityMethod;
  r.HeadcutRelationCount = p.HeadcutRelationCount;
  r.ThresholdCoefficient = p.ThresholdCoefficient;
  r.ThresholdExponent = p.ThresholdExponent;
  r.RateCoefficient = p.RateCoefficient;
  r.RateExponent = p.RateExponent;
  r.RateLimit = p.RateLimit;
  r.semiLog = p.frmHeadcut.rateForm == deck::frmHeadcut::RateForm::optSemiLog;
  // Only method 2 draws an entered relation, so with the others both faults stay empty and the
  // boxes are not looked at.
  if (r.ErodibilityMethod != 2) return r;
  // The boxes of a relation the page took (its boxes filled), named as the page labels them.
  const deck::frmHeadcut& m = p.frmHeadcut;
  // Gives the first filled box that is not a number, or an empty string. With "0.5" and "abc" in
  // the threshold boxes it returns "Threshold Exponent is not a number: abc." A blank box is no
  // fault here.
  auto fault = [](std::initializer_list<std::pair<const char*, const std::string*>> boxes) {
    for (const auto& [name, text] : boxes) {
      const std::string t = deck::VbTrim(*text);
      if (!t.empty() && !deck::FieldNumber(t))
        return std::string(name) + " is not a number: " + t + ".";
    }
    return std::string();
  };
  // With either box blank the relation was not taken, so no fault is raised for it.
  if (!deck::VbTrim(m.txta1).empty() && !deck::VbTrim(m.txtb1).empty())
    r.thresholdFault =
        fault({{"Threshold Coefficient", &m.txta1}, {"Threshold Exponent", &m.txtb1}});
  // The limit box does not decide whether the relation is checked, but its text must be a number
  // if there is one.
  if (!deck::VbTrim(m.txta2).empty() && !deck::VbTrim(m.txtb2).empty())
    r.rateFault = fault({{"Rate Coefficient", &m.txta2},
                         {r.semiLog ? "Rate Constant" : "Rate Exponent", &m.txtb2},
                         {"Rate Limit", &m.txtc2}});
  return r;
}

// Asked again at drawing time, because ComputeThresholdCurve may set thresholdFault after the
// relation was loaded.
bool HeadcutGraph::MorduDrawn(int curve) const {
  if (rel.ErodibilityMethod != 2) return false;
  return (curve == kThresholdView ? rel.thresholdFault : rel.rateFault).empty();
}

// The frame for axes, curves and mouse positions. The graph box runs from 100 to 850 both ways,
// with y growing downwards, so 850 is the bottom edge.
void HeadcutScale(plot::Surface& pic) {
  pic.Scale(-25, 0, 1000, 1000);
}

// Points are counted from 1 and index 0 is unused, so 151 entries hold the 150 points that
// PointCount is clamped to.
HeadcutGraph::HeadcutGraph()
    : ThresholdCurveKh(151),
      ThresholdCurveValue(151),
      UserThresholdKh(151),
      UserThresholdValue(151),
      RateCurveKh(151),
      RateCurveValue(151),
      UserRateKh(151),
      UserRateValue(151) {}

void HeadcutGraph::Fail(const char* prefix, const char* description) {
  failed = true;
  if (Message) Message("Error Message", std::string(prefix) + description);
}

// A relation count of 1 leaves only the threshold view enabled and 2 only the rate view; other
// counts allow both and start with the threshold. The relations are copied, and the graph is drawn
// before this returns.
void HeadcutGraph::Load(const HeadcutRelations& relations, plot::Surface& pic) {
  rel = relations;
  PointCount = 101;
  enabled = {true, true};
  if (rel.HeadcutRelationCount == 2) {
    view = kRateView;
    enabled[0] = false;
  } else {
    view = kThresholdView;
    if (rel.HeadcutRelationCount == 1) enabled[1] = false;
  }
  ViewCommand(view, pic);
}

// Shows a view at its starting range; a v other than kRateView means the threshold. KhLogStart and
// YAxisMin serve both views, so they are reset here, or the zoom of one view would carry over to
// the other.
bool HeadcutGraph::ViewCommand(int v, plot::Surface& pic) {
  failed = false;
  KhLogStart = -2;
  YAxisMin = 0;
  const char* error = nullptr;
  view = v == kRateView ? kRateView : kThresholdView;
  bool ok;
  if (view == kThresholdView) {
    ThresholdKhStep = 0.06;
    ok = ComputeThresholdCurve(&error);
  } else {
    RateKhStep = 0.06;
    ok = ComputeRateCurve(&error);
  }
  if (!ok) {
    // Clears the picture so that the previous graph does not stay under the error.
    Prepare(pic);
    Fail("Draw Graph Error: ", error);
    return false;
  }
  // A relation whose box is not a number is said, naming the box; its curve is left out.
  const std::string& fault = view == kThresholdView ? rel.thresholdFault : rel.rateFault;
  if (rel.ErodibilityMethod == 2 && !fault.empty() && Message) Message("Error Message", fault);
  return view == kThresholdView ? DrawThresholdGraph(pic) : DrawRateGraph(pic);
}

bool HeadcutGraph::ComputeThresholdCurve(const char** error) {
  ThresholdYMax = 0;
  const int n = std::clamp(PointCount, 0, 150);
  // Read once before the loop; the fault found by the loop is stored only after it.
  const bool mordu = MorduDrawn(kThresholdView);
  double notAboveZeroAt = -1;  // the first Kh where the entered relation gives 0 or less
  for (int i = 1; i <= n; ++i) {
    // Equal steps of the exponent give equal distances on the axis. From -2 with a step of 0.06,
    // point 1 is Kh 0.01 and point 101 is 10^4.
    const double kh = std::pow(10.0, KhLogStart + (i - 1) * ThresholdKhStep);
    const plot::CurveValue b = plot::KelmThreshold(kh);
    if (!b.ok()) {
      *error = b.error;
      return false;
    }
    ThresholdCurveKh[i] = kh;
    ThresholdCurveValue[i] = b.value;
    ThresholdYMax = std::max(ThresholdYMax, b.value);
    if (mordu) {
      const plot::CurveValue u =
          plot::MorduThreshold(rel.ThresholdCoefficient, rel.ThresholdExponent, kh);
      if (!u.ok()) {
        *error = u.error;
        return false;
      }
      // Written as a negation so that a NaN is caught as well. The point's old array entry stays,
      // which does not matter because the fault below keeps the whole curve from being drawn.
      if (!(u.value > 0)) {
        if (notAboveZeroAt < 0) notAboveZeroAt = kh;
        continue;
      }
      UserThresholdKh[i] = kh;
      UserThresholdValue[i] = u.value;
      ThresholdYMax = std::max(ThresholdYMax, u.value);
    }
  }
  // A single such point drops the entered curve. The fault stays in rel until the next Load, so a
  // later zoom leaves the curve out too, and ViewCommand, which looks at it after computing,
  // reports it.
  if (notAboveZeroAt >= 0) rel.thresholdFault = NotOnTheAxis(notAboveZeroAt);
  return true;
}

// Like the threshold pass, but values of 0 or less are kept, since this value axis is linear.
bool HeadcutGraph::ComputeRateCurve(const char** error) {
  RateYMax = 0;
  const int n = std::clamp(PointCount, 0, 150);
  for (int i = 1; i <= n; ++i) {
    const double kh = std::pow(10.0, KhLogStart + (i - 1) * RateKhStep);
    const plot::CurveValue b = plot::KelmRate(kh);
    if (!b.ok()) {
      *error = b.error;
      return false;
    }
    RateCurveKh[i] = kh;
    RateCurveValue[i] = b.value;
    RateYMax = std::max(RateYMax, b.value);
    if (MorduDrawn(kRateView)) {
      const plot::CurveValue u =
          plot::MorduRate(rel.RateCoefficient, rel.RateExponent, rel.RateLimit, rel.semiLog, kh);
      if (!u.ok()) {
        *error = u.error;
        return false;
      }
      UserRateKh[i] = kh;
      UserRateValue[i] = u.value;
      // The maximum covers both curves, so the axis has room for the higher one.
      RateYMax = std::max(RateYMax, u.value);
    }
  }
  return true;
}

bool HeadcutGraph::Prepare(plot::Surface& pic) {
  pic.DrawStyle = 0;
  pic.DrawWidth = 1;
  pic.Mode = plot::DrawMode::Copy;
  pic.BackColor = L().ColorList[0];
  pic.Cls();
  return true;
}

bool HeadcutGraph::DrawThresholdGraph(plot::Surface& pic) {
  failed = false;
  // 100 intervals of 7.5 and ten divisions of 75 each make 750, the width and height of the box.
  PointSpacing = 7.5;
  DivisionHeight = 75;
  Prepare(pic);
  DrawGraphTitle(rel.ErodibilityMethod == 2 ? "Threshold Graphs" : "Threshold Graph", pic);
  DrawAxis(pic);
  DrawTic(PointSpacing, DivisionHeight, pic);
  DrawLabel(pic);
  // The axis shows logarithms, so a maximum of 0 cannot be scaled. The frame and titles are
  // already on the picture by then.
  if (!(ThresholdYMax > 0)) {
    Fail("Draw Graph Error: ", plot::kInvalidArgument);
    return false;
  }
  // The box holds the ticks from the axis to its top edge; the whole curve within it.
  ThresholdYStep = plot::ThresholdTickDecades(ThresholdYMax, (850 - 100) / DivisionHeight);
  return DrawBody(pic, "Draw Graph Error: ");
}

bool HeadcutGraph::DrawRateGraph(plot::Surface& pic) {
  failed = false;
  PointSpacing = 7.5;
  DivisionHeight = 75;
  Prepare(pic);
  DrawGraphTitle(rel.ErodibilityMethod == 2 ? "Rate Graphs" : "Rate Graph", pic);
  DrawAxis(pic);
  DrawTic(PointSpacing, DivisionHeight, pic);
  DrawLabel(pic);
  // Puts the maximum on the top edge: a maximum of 20 gives a step of 2, and the tenth tick reads
  // 20.
  RateYStep = RateYMax / 10;
  return DrawBody(pic, "Draw Graph Error: ");
}

bool HeadcutGraph::DrawBody(plot::Surface& pic, const char* prefix) {
  // Labels come first because they also check that range and step are finite; with a failure here
  // no curve or legend is drawn.
  if (!DrawTicLabels(pic)) {
    Fail(prefix, plot::kOverflow);
    return false;
  }
  const char* error = nullptr;
  const bool drawn = DrawGraph(view, PointSpacing, DivisionHeight, pic, &error);
  // The legend after the curves: it names those drawn.
  plot::DrawCurveLabels(pic, drawnPoints[0], drawnPoints[1]);
  // Reported only after the legend, which then lists just the curves finished before the failure.
  if (!drawn) {
    Fail(prefix, error);
    return false;
  }
  return true;
}

// Redraws at the range the mouse has set, where ViewCommand would reset it. The curve is computed
// anew because the Kh of each point depends on the start and the step.
bool HeadcutGraph::DrawGenericGraph(plot::Surface& pic) {
  failed = false;
  Prepare(pic);
  const bool threshold = view == kThresholdView;
  DrawGraphTitle(threshold ? "Threshold Graphs" : "Rate Graphs", pic);
  const char* error = nullptr;
  if (!(threshold ? ComputeThresholdCurve(&error) : ComputeRateCurve(&error))) {
    Fail("Draw Generic Graph Error: ", error);
    return false;
  }
  DrawAxis(pic);
  DrawTic(PointSpacing, DivisionHeight, pic);
  DrawLabel(pic);
  return DrawBody(pic, "Draw Generic Graph Error: ");
}

void HeadcutGraph::DrawGraphTitle(const std::string& title, plot::Surface& pic) {
  pic.Scale(0, 0, 100, 100);
  pic.FontSize = 8;
  pic.FontBold = true;
  pic.ForeColor = L().ColorList[1];
  // Measured after the scale and the bold font are set, as both affect the result. A title 20 wide
  // starts at 40; one 3 high starts at 3.5, so its foot is at 6.5 percent.
  const double w = pic.TextWidth(title), h = pic.TextHeight(title);
  PrintAt(pic, (100 - w) / 2, std::max(0.0, 6.5 - h), title, plot::Role::Title);  // whole
  pic.Scale(0, 0, 1000, 1000);
}

void HeadcutGraph::DrawAxis(plot::Surface& pic) {
  pic.ForeColor = L().ColorList[1];
  pic.DrawWidth = std::max(1, L().WidthList[1]);
  HeadcutScale(pic);
  // LineTo carries on from the end of the line before, so the left and top edges are one stroke
  // and the bottom and right edges another.
  pic.Line(100, 850, 100, 100);
  pic.LineTo(850, 100);
  pic.Line(100, 850, 850, 850);
  pic.LineTo(850, 100);
}

void HeadcutGraph::DrawTic(double spacing, double division, plot::Surface& pic) {
  pic.ForeColor = L().ColorList[1];
  pic.DrawWidth = std::max(1, L().WidthList[1]);
  HeadcutScale(pic);
  // One tick for every ten points: with a spacing of 7.5 they stand at 100, 175 and so on to 775.
  // The tests for a positive step keep the loops from running forever.
  const double dx = 10 * spacing;
  if (dx > 0)
    for (double x = 100; x < 850; x += dx) pic.Line(x, 843, x, 857);
  if (division > 0)
    for (double y = 850; y > 100; y -= division) pic.Line(95, y, 105, y);
}

void HeadcutGraph::DrawLabel(plot::Surface& pic) {
  pic.DrawStyle = 0;
  pic.ForeColor = L().ColorList[1];
  pic.Scale(0, 0, 100, 100);
  PrintAt(pic, 40, 90, "Kh (Erodibilty Index)", plot::Role::XTitle);
  const std::string title = view == kThresholdView ? "Threshold Energy" : "Rate Coefficient";
  // The title is printed below one letter at a time, so it is logged here once as a whole.
  plot::PlotEvent yt;
  yt.kind = plot::PlotEvent::YTitle;
  yt.text = title;
  pic.Log(yt);
  for (size_t i = 0; i < title.size(); ++i) {
    if (title[i] == ' ') continue;
    // Letters go down the left side 4 percent apart; the 16 characters of "Threshold Energy" run
    // from 20 to 80.
    PrintAt(pic, 1, 20 + 4.0 * static_cast<double>(i), std::string(1, title[i]));
  }
  pic.FontBold = false;
  if (view == kThresholdView) {
    PrintAt(pic, 4, 6, "[ft^3/s]");
  } else {
    PrintAt(pic, 1, 5, "[(ft/h)/(ft^3/s)^1/3 ]");
  }
}

bool HeadcutGraph::DrawTicLabels(plot::Surface& pic) {
  HeadcutScale(pic);
  pic.FontBold = false;
  pic.ForeColor = L().ColorList[1];
  const bool threshold = view == kThresholdView;
  const double khStep = threshold ? ThresholdKhStep : RateKhStep;
  const double yStep = threshold ? ThresholdYStep : RateYStep;
  // DrawBody reports this as an overflow.
  if (!std::isfinite(KhLogStart) || !std::isfinite(khStep) || !std::isfinite(YAxisMin) ||
      !std::isfinite(yStep))
    return false;
  // Each x label centred on its tick at 100 + 75 (i - 1).
  std::vector<double> at;
  std::vector<std::string> texts;
  for (int i = 1; i <= 11; ++i) {
    at.push_back(25 + 75.0 * i);
    // Ticks are ten points apart, so the exponent grows by ten steps a tick: from -2 with 0.06 it
    // reads -2, -1.4 and so on to 4 at the right edge.
    texts.push_back("10^" + deck::FormatValue(KhLogStart + 10 * (i - 1) * khStep, 1));
  }
  plot::PrintXTickLabels(pic, at, 860, texts);
  // Value i centred on its tick at 850 - 75 i (the last on the box's top edge), left of the
  // tick mark and below the unit printed over the axis (DrawLabel, 10 frame units a percent).
  const double end = 95 - pic.TextWidth(" ") / 2;
  const double below = 10.0 * (threshold ? 6 : 5) + pic.TextHeight("[");
  for (int i = 1; i <= 10; ++i) {
    const std::string v = deck::FormatValue(YAxisMin + i * yStep, 1);
    plot::PrintYTickValue(pic, threshold ? 12 : 52, 850 - 75.0 * i, threshold ? "10^" + v : v, end,
                          below);
  }
  return true;
}

bool HeadcutGraph::DrawGraph(int curve, double spacing, double division, plot::Surface& pic,
                             const char** error) {
  HeadcutScale(pic);
  // Cleared first, so after a failure the legend does not name curves of an earlier drawing.
  drawnPoints = {0, 0};
  const bool threshold = curve == kThresholdView;
  const double yStep = threshold ? ThresholdYStep : RateYStep;
  const int n = std::clamp(PointCount, 0, 150);
  // Heights above the bottom edge; every value is checked first.
  auto heights = [&](const std::vector<double>& v, std::vector<double>& h) {
    // Fills h for points 1 to n, or stops at the first value that cannot be placed, so no part of
    // a faulty curve is drawn. A threshold of 1000 with minimum 0 and step 0.5 has logarithm 3 and
    // height 75 * 3 / 0.5 = 450.
    h.assign(n + 1, 0);
    for (int i = 1; i <= n; ++i) {
      double q = v[i];
      if (threshold) {
        if (!(q > 0)) {
          *error = plot::kInvalidArgument;
          return false;
        }
        q = std::log10(q);
      }
      if (yStep == 0) {
        if (!threshold && i == 1) continue;  // the first rate point then lies on the edge
        *error = plot::kDivisionByZero;
        return false;
      }
      h[i] = division * (q - YAxisMin) / yStep;
      if (!std::isfinite(h[i])) {
        *error = plot::kOverflow;
        return false;
      }
    }
    return true;
  };
  auto x = [&](int i) { return 100 + spacing * (i - 1); };
  // ClipSegment is given heights counted up from 100 at the bottom edge, unlike the ticks and the
  // mouse, which count down from 850.
  auto draw = [&](const std::vector<double>& h, double lower) {
    for (int i = 2; i <= n; ++i)
      plot::ClipSegment(x(i - 1), 100 + h[i - 1] - lower, x(i), 100 + h[i] - lower, 100, 100, 850,
                        850, pic, false);
  };
  const plot::ColorLists& lists = L();
  std::vector<double> h;
  pic.ForeColor = lists.ColorList[5];
  pic.DrawWidth = std::max(1, lists.WidthList[5]);
  pic.DrawStyle = lists.ComboList[5];
  if (!heights(threshold ? ThresholdCurveValue : RateCurveValue, h)) return false;
  draw(h, 0);
  drawnPoints[0] = n;
  if (MorduDrawn(curve)) {
    pic.ForeColor = lists.ColorList[6];
    pic.DrawWidth = std::max(1, lists.WidthList[6]);
    if (threshold) {
      pic.DrawStyle = lists.ComboList[6];
      if (!heights(UserThresholdValue, h)) return false;
      draw(h, 0);
    } else {
      pic.DrawStyle = 0;
      if (!heights(UserRateValue, h)) return false;
      // The height of the rate limit, on the same scale as the points.
      const double hl = division * (rel.RateLimit - YAxisMin) / yStep;
      for (int i = 2; i <= n; ++i) {
        const double v0 = UserRateValue[i - 1], v1 = UserRateValue[i];
        // The entered rate curve is drawn only from the limit upwards; a segment that ends below
        // it is left out whole.
        if (v1 < rel.RateLimit) continue;
        if (v0 >= rel.RateLimit) {
          plot::ClipSegment(x(i - 1), 100 + h[i - 1] - 3, x(i), 100 + h[i] - 3, 100, 100, 850, 850,
                            pic, false);
        } else {
          // The segment crosses the limit, so it starts where the line reaches it. From (100, 60)
          // to (107.5, 75) with the limit at 66 the slope is 2, and xs is 107.5 - 9 / 2 = 103. A
          // slope of 0 has no crossing to divide for.
          const double s = (h[i] - h[i - 1]) / (x(i) - x(i - 1));
          if (s == 0 || !std::isfinite(hl)) continue;
          const double xs = x(i) - (h[i] - hl) / s;
          plot::ClipSegment(xs, 100 + hl - 1, x(i), 100 + h[i] - 1, 100, 100, 850, 850, pic, false);
        }
      }
    }
    drawnPoints[1] = n;
  }
  pic.DrawStyle = 0;
  pic.DrawWidth = 1;
  return true;
}

// ---- pointer modes -------------------------------------------------------------------------

void HeadcutGraph::ZoomIn() {
  // Arms the zoom for the next press. BoxState is 0 with no box, 1 once pressed and 2 once moved.
  ZoomArmed = true;
  ZoomOutMode = BoxState = DragMode = PointerMode = 0;
}

void HeadcutGraph::ZoomOut() {
  // Uses the same press, move and release as zooming in; only MouseUp tells the two apart.
  ZoomArmed = true;
  ZoomOutMode = 1;
  BoxState = DragMode = PointerMode = 0;
}

void HeadcutGraph::Drag() {
  // ZoomOutMode may stay set: it is read only after an armed press, and both zoom commands set it
  // anew.
  ZoomArmed = false;
  BoxState = 0;
  DragMode = 1;
  PointerMode = 0;
}

void HeadcutGraph::Pointer() {
  ZoomArmed = false;
  ZoomOutMode = BoxState = DragMode = 0;
  PointerMode = 1;
}

void HeadcutGraph::Frame(plot::Surface& pic) {
  ZoomArmed = false;
  BoxState = DragMode = PointerMode = 0;
  ViewCommand(view, pic);
}

std::string HeadcutGraph::ReadoutText(double X, double Y) const {
  const bool threshold = view == kThresholdView;
  const double khStep = threshold ? ThresholdKhStep : RateKhStep;
  const double yStep = threshold ? ThresholdYStep : RateYStep;
  // The inverse of the drawing: X 475 is 50 intervals from the left edge, so from -2 with a step
  // of 0.06 the exponent is 1. The position must be in the frame of HeadcutScale.
  const double xe = KhLogStart + (X - 100) / PointSpacing * khStep;
  const double ye = YAxisMin + (850 - Y) / DivisionHeight * yStep;
  if (threshold)
    return "(10^" + deck::FormatValue(xe, 2) + " , 10^" + deck::FormatValue(ye, 2) + ")";
  return "(10^" + deck::FormatValue(xe, 2) + " , " + deck::FormatValue(ye, 2) + ")";
}

void HeadcutGraph::MouseDown(int button, double X, double Y) {
  // Disarmed during the stroke, since MouseMove ignores moves while the zoom is armed; MouseUp
  // arms it again.
  if (ZoomArmed) {
    ZoomArmed = false;
    BoxState = 1;
    DownX = X;
    DownY = Y;
  }
  if (DragMode == 1) {
    DragStartX = X;
    DragStartY = Y;
  }
  if (button == 1 && PointerMode == 1) {
    const std::string text = ReadoutText(X, Y);
    // Kept even when no read-out hook is set.
    readouts.push_back(text);
    if (onReadout) onReadout(X, Y, text);
  }
}

void HeadcutGraph::MouseMove(int, double X, double Y) {
  if (ZoomArmed) return;
  if (BoxState == 1) BoxState = 2;
  if (BoxState == 2) {
    BandX = X;
    BandY = Y;
    if (onBand) onBand(DownX, DownY, X, Y);
  }
}

void HeadcutGraph::MouseUp(int, double X, double Y, plot::Surface& pic) {
  UpX = X;
  UpY = Y;
  // Copied before the swaps below, which may exchange the release point with an earlier press
  // point; a drag needs its true direction.
  const double dragEndX = X, dragEndY = Y;
  if (PointerMode == 1 && onHideReadout) onHideReadout();
  // Puts the corners in order, so the box may be pulled in any direction: Down becomes the upper
  // left and Up the lower right.
  if (DownX > UpX) std::swap(DownX, UpX);
  if (DownY > UpY) std::swap(DownY, UpY);
  if (BoxState == 2 && onHideBand) onHideBand();
  const bool threshold = view == kThresholdView;
  // References, so the changes below go to the steps of the view on show and leave the other
  // view's alone.
  double& khStep = threshold ? ThresholdKhStep : RateKhStep;
  double& yStep = threshold ? ThresholdYStep : RateYStep;
  if (BoxState < 1) {
    if (DragMode == 1) {
      // The curve follows the mouse: 75 units to the right at a step of 0.06 lower the start by
      // 0.6. The start is held at -2 or above, while the value axis has no such bound.
      KhLogStart -= (dragEndX - DragStartX) / PointSpacing * khStep;
      YAxisMin -= (DragStartY - dragEndY) / DivisionHeight * yStep;
      if (KhLogStart < -2) KhLogStart = -2;
    }
  } else {
    // The zoom stays on for further strokes until another command is chosen.
    ZoomArmed = true;
    BoxState = 0;
    if (ZoomOutMode != 0) {
      // Zooming out ignores the box, so a plain click is enough. The cap of 0.1 limits the range
      // to ten decades: a start of 0 with 0.06 would end at 10, so the end is set to 8 and the
      // start to -2.
      khStep *= 2;
      if (khStep > 0.1) khStep = 0.1;
      KhLogEnd = KhLogStart + 100 * khStep;
      if (KhLogEnd > 8) {
        KhLogEnd = 8;
        KhLogStart = 8 - 100 * khStep;
      }
      YAxisMin /= 2;
      if (YAxisMin < 1) YAxisMin = 0;
      // The top tick goes to 50 times the maximum on the threshold graph and to the maximum itself
      // on the rate graph. The maximum is that of the range shown before, and 1e-300 keeps the
      // logarithm finite if it is 0.
      yStep = threshold ? (std::log10(50 * std::max(ThresholdYMax, 1e-300)) - YAxisMin) / 10
                        : (RateYMax - YAxisMin) / 10;
    } else {
      if (DownX == UpX || DownY == UpY) return;  // a click: nothing changes, nothing redrawn
      // Both ends are worked out from the old range, so it is saved before being overwritten. A
      // box from X 250 to 550 at start -2 and step 0.06 gives -0.8 to 1.6 and a new step of 0.024.
      const double start = KhLogStart, bottom = YAxisMin;
      KhLogEnd = start + (UpX - 100) / PointSpacing * khStep;
      KhLogStart = start + (DownX - 100) / PointSpacing * khStep;
      khStep = (KhLogEnd - KhLogStart) / 100;
      // Y grows downwards, so the smaller DownY gives the upper limit.
      YAxisMax = bottom + (850 - DownY) / DivisionHeight * yStep;
      YAxisMin = bottom + (850 - UpY) / DivisionHeight * yStep;
      yStep = (YAxisMax - YAxisMin) / 10;
    }
  }
  // In pointer mode the range has not changed, so hiding the read-out is enough.
  if (PointerMode != 1) DrawGenericGraph(pic);
}

}  // namespace orvane::inputgraphs
