// The headcut erodibility relations of the erodibility graphs (the built-in KELM relations and
// the MORDU relations a user enters) and their curve legend. A value is checked, never
// trapped: where a relation is not defined the result carries the error's description.
#pragma once

#include "gui/plot/surface.h"

namespace orvane::plot {

struct CurveValue {
  double value = 0;
  const char* error = nullptr;  // description of why there is no value
  bool ok() const { return error == nullptr; }
};

inline constexpr const char* kInvalidArgument = "Invalid procedure call or argument";
inline constexpr const char* kOverflow = "Overflow";
inline constexpr const char* kDivisionByZero = "Division by zero";

// Built-in threshold energy Kh^0.5 * 189 * exp(-3.2 / ln(101 Kh)); defined for Kh > 1/101.
CurveValue KelmThreshold(double kh);
// Built-in rate coefficient -0.79 ln Kh + 3.04 below Kh = 18.2, else 0.75; Kh > 0.
CurveValue KelmRate(double kh);
// Entered threshold energy a * Kh^b.
CurveValue MorduThreshold(double a, double b, double kh);
// Entered rate coefficient a ln Kh + b (semi-logarithmic) or a * Kh^b, raised to the limit.
CurveValue MorduRate(double a, double b, double limit, bool semiLog, double kh);

// The decades of threshold energy per y tick of a threshold graph drawn from 10^0 up, whose
// plot box holds ticksInBox ticks: the nearest whole decade of the largest value over ten
// ticks, widened to the next tenth of a decade that brings the box's top to the largest value
// when it falls short, so that the whole curve stays within the box.
double ThresholdTickDecades(double maxValue, double ticksInBox);

// DrawCurveLabels: the legend right of the plot box in the scale x -25..1000, y 0..1000 down,
// naming the curves drawn (NamedCurves) by their points: a line in colour and width 5 with
// "KELM", one in 6 with "MORDU".
void DrawCurveLabels(Surface& pic, int kelmPoints, int morduPoints);

}  // namespace orvane::plot
