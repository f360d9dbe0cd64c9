/*
 * Evaluates the threshold and rate relations of the graphs and draws their curve legend. Arguments
 * are tested before the logarithm or power is taken, and results pass through Checked, so a caller
 * must test ok() before using value.
 */
#include "gui/plot/erodibility.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gui/plot/colors.h"
#include "gui/plot/plot_kit.h"

namespace orvane::plot {

namespace {

CurveValue Checked(double v) {
  if (!std::isfinite(v)) return {0, kOverflow};
  return {v};
}

// Kh^b for Kh > 0.
CurveValue Power(double kh, double b) {
  // Written as a negation so that a NaN is refused too.
  if (!(kh > 0)) return {0, kInvalidArgument};
  return Checked(std::pow(kh, b));
}

}  // namespace

CurveValue KelmThreshold(double kh) {
  if (!std::isfinite(kh) || !(101 * kh > 1)) return {0, kInvalidArgument};
  const double l = std::log(101 * kh);
  if (l == 0) return {0, kDivisionByZero};
  return Checked(std::sqrt(kh) * 189 * std::exp(-3.2 / l));
}

CurveValue KelmRate(double kh) {
  if (!std::isfinite(kh) || !(kh > 0)) return {0, kInvalidArgument};
  // The branches nearly meet: at 18.2 the logarithm gives about 0.748, beside the constant 0.75.
  return Checked(kh < 18.2 ? -0.79 * std::log(kh) + 3.04 : 0.75);
}

CurveValue MorduThreshold(double a, double b, double kh) {
  const CurveValue p = Power(kh, b);
  if (!p.ok()) return p;
  return Checked(a * p.value);
}

CurveValue MorduRate(double a, double b, double limit, bool semiLog, double kh) {
  CurveValue r;
  if (semiLog) {
    if (!std::isfinite(kh) || !(kh > 0)) return {0, kInvalidArgument};
    r = Checked(a * std::log(kh) + b);
  } else {
    const CurveValue p = Power(kh, b);
    if (!p.ok()) return p;
    r = Checked(a * p.value);
  }
  // The limit is a floor for valid results; an error passes through untouched.
  if (r.ok() && r.value < limit) r.value = limit;
  return r;
}

double ThresholdTickDecades(double maxValue, double ticksInBox) {
  const double top = std::log10(maxValue);
  // For a largest value of 3000, top is about 3.48 and the step 0.3. Ten ticks would reach 3
  // decades, so the step widens to 0.4 and the box ends at 10^4.
  double step = std::nearbyint(top) / 10;
  // A tolerance, so that a top the box reaches exactly is not taken for one past it.
  if (top > 0 && ticksInBox > 0 && step * ticksInBox < top - 1e-9)
    step = std::ceil(top / ticksInBox * 10 - 1e-9) / 10;
  return step;
}

void DrawCurveLabels(Surface& pic, int kelmPoints, int morduPoints) {
  const ColorLists& L = Lists();
  pic.Scale(-25, 0, 1000, 1000);
  pic.FontBold = false;
  pic.DrawStyle = 0;
  auto entry = [&](int e, double y, const char* name) {
    pic.ForeColor = L.ColorList[e];
    pic.DrawWidth = std::max(1, L.WidthList[e]);
    pic.Line(860, y, 910, y);
    pic.CurrentX = 915;
    pic.CurrentY = CentredTextTop(pic, y, name);  // the name's middle on its sample line
    pic.SetRole(Role::Legend);
    pic.Print(name);
  };
  static constexpr struct {
    int entry;
    const char* name;
  } kCurves[] = {{5, "KELM"}, {6, "MORDU"}};
  // The points go in the order of kCurves because the returned numbers index it. Rows are placed
  // by k, so a lone curve takes the first place, at 150, whichever it is.
  const std::vector<int> named = NamedCurves({kelmPoints, morduPoints});
  for (size_t k = 0; k < named.size(); ++k)
    entry(kCurves[named[k]].entry, 150 + 50.0 * static_cast<double>(k), kCurves[named[k]].name);
  pic.DrawWidth = 1;
}

}  // namespace orvane::plot
