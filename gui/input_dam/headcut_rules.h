// The headcut relations page without Qt: what the page shows for its model and what Plot
// sets. Previous goes where the wizard order says.
#pragma once

#include <string>

#include "deck/project.h"

namespace orvane::inputdam {

inline constexpr const char* kRateConstantCaption = "Rate Constant    (ft/h) / (ft^3 / s)^1/3";
inline constexpr const char* kExponentCaption = "Exponent";

// What the page shows: Frame2 (the coefficients) enabled and shown only with MORDU; the
// caption and left edge (twips) of lblExp2 by the rate form.
struct HeadcutView {
  bool frame2 = false;
  std::string lblExp2;
  double lblExp2Left = 3480;
};
HeadcutView HeadcutViewOf(const deck::frmHeadcut& m);

// Plot: with KELM the method becomes 1; with MORDU the five boxes are trimmed of blanks, the
// relation values start at 0 and take the numbers (leading-number rule) of the complete
// relations, and the method becomes 2, unless neither the threshold pair nor the three rate
// values are given: then the graph is not shown and insufficient is set (the page shows
// "Enter the Required Values" under "Insufficient Input"). With insufficient, missing names
// the box the message is about, where the keys go: the first empty box of the rate relation
// when only it was begun, else the first empty box of the threshold pair.
struct HeadcutPlot {
  bool showGraph = false;
  bool insufficient = false;
  std::string missing;  // control name ("txta1", "txtb1", "txta2", "txtb2", "txtc2")
};
HeadcutPlot PlotHeadcut(deck::Project& p);

inline constexpr const char* kRequiredValues = "Enter the Required Values";
inline constexpr const char* kInsufficientInput = "Insufficient Input";

}  // namespace orvane::inputdam
