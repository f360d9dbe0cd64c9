/*
 * Draws two erodibility relations against Kh and turns picture points back into values.
 * DrawThresholdGraph and DrawRateGraph drive the rest: they load coefficients from the card texts
 * into the shared project, fill the 101-point curves, clear and title the picture, then add
 * curves, box, ticks, titles and tick labels. Intermediate results pass through ErodibilityFields,
 * so the order counts: the curve maximum fixes the tick spacing, and the spacing fixes where
 * curves and labels fall. Helpers return an error description, or nullptr when all went well, and
 * the drawing routines report it.
 */
#include "gui/graphs_spillway/erodibility_graphs.h"

#include <algorithm>
#include <cmath>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "exchange/breach_tables.h"
#include "exchange/listing.h"
#include "exchange/text_input.h"
#include "gui/plot/clip.h"
#include "gui/plot/colors.h"
#include "gui/plot/erodibility.h"

namespace orvane::graphs_spillway {

namespace {

constexpr const char* kTypeMismatch = "Type mismatch";
constexpr const char* kErrorTitle = "Error Message";

const plot::ColorLists& L() {
  return plot::Lists();
}

void Report(ErodibilityTarget& t, const char* prefix, const char* description) {
  // A kit with an empty Message drops the report; the caller still ends its work in the same way.
  if (t.kit.Message) t.kit.Message(kErrorTitle, std::string(prefix) + description);
}

// A coefficient text: blank leaves the value alone; otherwise a number or an error.
const char* Convert(const std::string& text, double& value) {
  // The callers test Blank first, so an empty text does not get this far. On a mismatch value
  // keeps what it held, which is the zero the loaders store beforehand.
  const auto v = deck::FieldNumber(text);
  if (!v) return kTypeMismatch;
  value = *v;
  return nullptr;
}

bool Blank(const std::string& s) {
  return s.empty();
}

double KhOf(const ErodibilityFields& f, int i, double step) {
  // Points count from 1: with start -2 and step 0.06, point 1 is 10^-2, point 11 is 10^-1.4 and
  // point 101 is 10^4.
  return std::pow(10.0, f.KhLogStart + (i - 1) * step);
}

void PrintAt(plot::Surface& pic, double x, double y, const std::string& text, plot::Role role) {
  pic.CurrentX = x;
  pic.CurrentY = y;
  pic.SetRole(role);
  pic.Print(text);
}

void Pen(plot::Surface& pic, int entry) {
  pic.ForeColor = L().ColorList[entry];
  // A listed width below 1 is raised to 1.
  pic.DrawWidth = std::max(1, L().WidthList[entry]);
}

// The decades per tick of the threshold graph: its box holds the ticks from the x axis (900)
// to the top edge (100), the whole curve within it.
double ThresholdStep(double maxValue, double tickHeight) {
  // The second argument is the number of ticks that fit in the box height: 800 / 75, about 10.67,
  // for the usual tick height.
  return plot::ThresholdTickDecades(maxValue, (900 - 100) / tickHeight);
}

bool SemiLog(const graphs_shared::MorduTexts& texts) {
  return texts.RateFormText == "0";
}

}  // namespace

ErodibilityGraphOptions ErosionWindowErodibility() {
  ErodibilityGraphOptions o;
  o.RateTitle = "Rate Equation";
  o.RateTitles = "Rate Equations";
  o.ThresholdTitle = "Threshold Equation";
  o.ThresholdTitles = "Threshold Equations";
  return o;
}

const char* LoadRateCoefficients(deck::Project& shared, const graphs_shared::MorduTexts& texts) {
  // Zeroed before the blank test, so coefficients of an earlier deck cannot linger when this one
  // leaves them out.
  shared.RateCoefficient = shared.RateExponent = shared.RateLimit = 0;
  if (Blank(texts.RateCoefficientText) || Blank(texts.RateExponentText)) return nullptr;
  if (const char* e = Convert(texts.RateCoefficientText, shared.RateCoefficient)) return e;
  if (const char* e = Convert(texts.RateExponentText, shared.RateExponent)) return e;
  // The limit is optional here: when blank it stays 0 and the other two still count.
  if (!Blank(texts.RateLimitText)) return Convert(texts.RateLimitText, shared.RateLimit);
  return nullptr;
}

const char* LoadThresholdCoefficients(deck::Project& shared,
                                      const graphs_shared::MorduTexts& texts) {
  shared.ThresholdCoefficient = shared.ThresholdExponent = 0;
  if (Blank(texts.ThresholdCoefficientText) || Blank(texts.ThresholdExponentText)) return nullptr;
  if (const char* e = Convert(texts.ThresholdCoefficientText, shared.ThresholdCoefficient))
    return e;
  return Convert(texts.ThresholdExponentText, shared.ThresholdExponent);
}

// Unlike LoadRateCoefficients, this needs the limit text too: if any of the three rate texts is
// blank, all three rate values stay 0. The threshold pair is handled on its own, so a blank there
// does not stop the rate values from loading.
const char* LoadEquationCoefficients(deck::Project& shared,
                                     const graphs_shared::MorduTexts& texts) {
  shared.ThresholdCoefficient = shared.ThresholdExponent = 0;
  shared.RateCoefficient = shared.RateExponent = shared.RateLimit = 0;
  if (!Blank(texts.ThresholdCoefficientText) && !Blank(texts.ThresholdExponentText)) {
    if (const char* e = Convert(texts.ThresholdCoefficientText, shared.ThresholdCoefficient))
      return e;
    if (const char* e = Convert(texts.ThresholdExponentText, shared.ThresholdExponent)) return e;
  }
  if (!Blank(texts.RateCoefficientText) && !Blank(texts.RateExponentText) &&
      !Blank(texts.RateLimitText)) {
    if (const char* e = Convert(texts.RateCoefficientText, shared.RateCoefficient)) return e;
    if (const char* e = Convert(texts.RateExponentText, shared.RateExponent)) return e;
    if (const char* e = Convert(texts.RateLimitText, shared.RateLimit)) return e;
  }
  return nullptr;
}

// KhLogStart and ThresholdKhLogStep must be set, and with method 2 the threshold pair loaded,
// before this runs. The first point without a value ends the fill, leaving the later entries as
// they were.
const char* FillThresholdCurve(ErodibilityFields& f, const deck::Project& shared) {
  f.ThresholdMax = 0;
  const bool mordu = shared.ErodibilityMethod == 2;
  for (int i = 1; i <= kEquationPoints; ++i) {
    const double kh = KhOf(f, i, f.ThresholdKhLogStep);
    const plot::CurveValue k = plot::KelmThreshold(kh);
    if (!k.ok()) return k.error;
    f.ThresholdKelm[i] = k.value;
    if (mordu) {
      const plot::CurveValue m =
          plot::MorduThreshold(shared.ThresholdCoefficient, shared.ThresholdExponent, kh);
      if (!m.ok()) return m.error;
      f.ThresholdMordu[i] = m.value;
    }
    // One maximum serves both curves, so they share a y scale. It starts at 0, so it stays 0 if no
    // value is positive, which DrawEquationGraph then refuses.
    if (k.value > f.ThresholdMax) f.ThresholdMax = k.value;
    if (mordu && f.ThresholdMordu[i] > f.ThresholdMax) f.ThresholdMax = f.ThresholdMordu[i];
  }
  return nullptr;
}

const char* FillRateCurve(ErodibilityFields& f, const deck::Project& shared,
                          const graphs_shared::MorduTexts& texts) {
  f.RateMax = 0;
  const bool mordu = shared.ErodibilityMethod == 2;
  for (int i = 1; i <= kEquationPoints; ++i) {
    const double kh = KhOf(f, i, f.RateKhLogStep);
    const plot::CurveValue k = plot::KelmRate(kh);
    if (!k.ok()) return k.error;
    f.RateKelm[i] = k.value;
    if (mordu) {
      const plot::CurveValue m = plot::MorduRate(shared.RateCoefficient, shared.RateExponent,
                                                 shared.RateLimit, SemiLog(texts), kh);
      if (!m.ok()) return m.error;
      f.RateMordu[i] = m.value;
    }
    if (k.value > f.RateMax) f.RateMax = k.value;
    if (mordu && f.RateMordu[i] > f.RateMax) f.RateMax = f.RateMordu[i];
  }
  return nullptr;
}

// The curves come from the arrays filled beforehand; the coefficients loaded here do not change
// them. A mistyped text of either relation still ends the drawing before any curve, so a bad rate
// text also stops the threshold curves.
void DrawEquationGraph(ErodibilityTarget& t, int kind, double xStep, double yStep) {
  constexpr const char* kPrefix = "Draw Equation Graph Error: ";
  ErodibilityFields& f = t.fields;
  plot::Surface& pic = t.pic;
  pic.Scale(-25, 0, 1000, 1000);
  const bool mordu = t.shared.ErodibilityMethod == 2;
  if (mordu) {
    if (const char* e = LoadEquationCoefficients(t.shared, t.texts)) {
      Report(t, kPrefix, e);
      return;
    }
  }
  const bool threshold = kind == 1;
  double step;
  if (threshold) {
    if (!(f.ThresholdMax > 0)) {
      Report(t, kPrefix, plot::kInvalidArgument);
      return;
    }
    step = ThresholdStep(f.ThresholdMax, yStep);
    // Kept for the tick labels and the read-out, which must use the same spacing as the curves.
    f.ThresholdTickDecades = step;
  } else {
    step = f.RateTickStep;
  }
  const double khStep = threshold ? f.ThresholdKhLogStep : f.RateKhLogStep;

  // Yc of a value; the error's description when it has none.
  auto yc = [&](double v, bool firstZeroOnAxis, double& out) -> const char* {
    double q = v;
    if (threshold) {
      // Zero has no logarithm, so a zero at the first point is put on the axis at height 100. This
      // is allowed only for the MORDU threshold curve; a zero at any later point is an error.
      if (firstZeroOnAxis && v == 0) {
        out = 100;
        return nullptr;
      }
      if (!(v > 0)) return plot::kInvalidArgument;
      q = deck::Log10(v);
    }
    // The rate step is a tenth of the maximum, so an all-zero rate curve ends here rather than in
    // a division.
    if (step == 0) return plot::kDivisionByZero;
    // Heights count upward from 100 at the origin value: with a rate step of 0.7, a value of 3.5
    // gives 100 + 5 * 75 = 475. The tick labels count the other way, 900 - 75 i, which is 1000
    // minus this height.
    out = 100 + (q - f.TickOrigin) / step * yStep;
    if (!std::isfinite(out)) return plot::kOverflow;
    return nullptr;
  };
  f.CurvePoints = {0, 0};
  int points = 0;  // of the curve being drawn, up to the first that cannot be
  auto curve = [&](const std::array<double, kEquationPoints + 1>& v, const char* name,
                   double offset, bool firstZero) -> const char* {
    points = 0;
    // The full 101 points are handed over before any height is worked out, so a curve that breaks
    // off is still listed whole, with its plain values and no drawing offset.
    if (t.drawn != nullptr) {
      plot::DumpSeries d;
      d.name = name;
      for (int i = 1; i <= kEquationPoints; ++i) {
        d.x.push_back(static_cast<float>(KhOf(f, i, khStep)));
        d.y.push_back(static_cast<float>(v[i]));
      }
      t.drawn->push_back(std::move(d));
    }
    double y0 = 0;
    if (const char* e = yc(v[1], firstZero, y0)) return e;
    for (int i = 2; i <= kEquationPoints; ++i) {
      double y1 = 0;
      if (const char* e = yc(v[i], false, y1)) return e;
      // With a step of 7.5 the first segment runs from 100 to 107.5 and the last ends at 850, the
      // right edge of the box.
      const double x0 = 100 + (i - 2) * xStep, x1 = 100 + (i - 1) * xStep;
      plot::ClipSegment(x0, y0 + offset, x1, y1 + offset, 100, 100, 900, 900, pic, false);
      y0 = y1;
      // Set only after the segment is drawn, so the count is 0 when the first segment fails and
      // otherwise the number of the last point reached.
      points = i;
    }
    return nullptr;
  };

  pic.DrawStyle = 0;
  Pen(pic, 5);
  const char* e =
      curve(threshold ? f.ThresholdKelm : f.RateKelm, "KELM", threshold ? 0.0 : 3.0, false);
  f.CurvePoints[0] = points;
  // A failed KELM curve skips the MORDU one, whose count then stays 0.
  if (e == nullptr && mordu) {
    Pen(pic, 6);
    pic.DrawStyle = 0;
    e = curve(threshold ? f.ThresholdMordu : f.RateMordu, "MORDU", 0, threshold);
    f.CurvePoints[1] = points;
  }
  if (e != nullptr) Report(t, kPrefix, e);
}

// The two step arguments are not used. DrawTic2 depends on the limits stored here, so this must
// run first. YMin is the larger number, because y grows downward in this frame.
void DrawAxis2(plot::PlotKit& kit, double, double, plot::Surface& pic) {
  Pen(pic, 7);
  pic.Scale(-25, 0, 1000, 1000);
  kit.XMin = 100;
  kit.YMin = 900;
  kit.XMax = 850;
  kit.YMax = 100;
  pic.Line(kit.XMin, kit.YMin, kit.XMin, kit.YMax);
  // Continues from the end of the line before it, so each Line and LineTo pair makes two sides of
  // the box.
  pic.LineTo(kit.XMax, kit.YMax);
  pic.Line(kit.XMin, kit.YMin, kit.XMax, kit.YMin);
  pic.LineTo(kit.XMax, kit.YMax);
}

void DrawTic2(const plot::PlotKit& kit, double xStep, double yStep, plot::Surface& pic) {
  // A step that makes no progress draws no ticks on its axis (the loops have a pass cap).
  constexpr int kCap = 10000;
  // One x tick spans ten curve points, 75 frame units or 0.6 decades of Kh with the usual steps.
  const double dx = 10 * xStep;
  if (dx > 0 && std::isfinite(dx)) {
    int n = 0;
    // The limit is exclusive: ticks fall at 100, 175 and so on to 775, and the right edge at 850
    // gets none. On y they run from 900 up to 150.
    for (double x = kit.XMin; x < kit.XMax && n < kCap; x += dx, ++n)
      pic.Line(x, kit.YMin - 7, x, kit.YMin + 7);
  }
  if (yStep > 0 && std::isfinite(yStep)) {
    int n = 0;
    for (double y = kit.YMin; y > kit.YMax && n < kCap; y -= yStep, ++n)
      pic.Line(kit.XMin - 5, y, kit.XMin + 5, y);
  }
}

void DrawLabel2(int kind, plot::Surface& pic) {
  pic.DrawStyle = 0;
  pic.ForeColor = L().ColorList[1];
  // Switches the picture to percent units; the log axes routines set the frame scale again before
  // they print.
  pic.Scale(0, 0, 100, 100);
  PrintAt(pic, 40, 95, "Kh (Erodibilty Index)", plot::Role::XTitle);
  const std::string title = kind == 4 ? "Threshold Energy" : "Rate Coefficient";
  plot::PlotEvent yt;
  // The title is logged as one text because it is printed below letter by letter.
  yt.kind = plot::PlotEvent::YTitle;
  yt.text = title;
  pic.Log(yt);
  const bool bold = pic.FontBold;  // the letters' weight
  pic.FontBold = false;
  const double unitTop = kind == 4 ? 6 : 5;
  if (kind == 4) {
    PrintAt(pic, 4, unitTop, "[ft^3/s]", plot::Role::Unlogged);
  } else {
    PrintAt(pic, 1, unitTop, "[(ft/h)/(ft^3/s)^1/3 ]", plot::Role::Unlogged);
  }
  // The letters one every 4 % from 20 %, or by the plot kit's column rule between the unit and
  // the foot of the plot box (85 %) on a picture too low for that; no unit row below them.
  std::vector<double> wanted;
  std::vector<std::string> rows;
  for (size_t k = 0; k < title.size(); ++k) {
    wanted.push_back(20 + 4.0 * static_cast<double>(k));
    // A space becomes an empty row, so the gap between the words keeps its place. Both titles have
    // 16 characters, which puts the last letter at 20 + 15 * 4 = 80 percent.
    rows.push_back(title[k] == ' ' ? std::string() : std::string(1, title[k]));
  }
  // Measured before the weight is put back, while the font is still the one the unit was printed
  // in.
  const double belowUnit = unitTop + pic.TextHeight("A");
  pic.FontBold = bold;
  plot::PrintYTitleColumn(pic, wanted, rows, 1.6, 1.6, belowUnit, 85);
  pic.FontBold = false;
}

namespace {

// The x labels of both graphs: eleven exponents of Kh, one per tick.
const char* KhLabels(const ErodibilityFields& f, double khStep, plot::Surface& pic) {
  std::vector<double> at;
  std::vector<std::string> texts;
  for (int i = 1; i <= 11; ++i) {
    // Ten points per label: the exponents run -2, -1.4, -0.8 and so on to 4, the last at the right
    // edge of the box.
    const double v = f.KhLogStart + (i - 1) * 10 * khStep;
    if (!std::isfinite(v)) return plot::kOverflow;
    at.push_back(25 + 75.0 * i);  // its tick at 100 + 75 (i - 1)
    texts.push_back("10^" + deck::FormatValue(v, 1));
  }
  plot::PrintXTickLabels(pic, at, 910, texts);
  return nullptr;
}

// The y labels: value i (origin + i step) centred on its tick at 900 - 75 i, left of the tick
// mark and below the unit printed over the axis at unitTop percent (DrawLabel2; ten frame units
// a percent).
const char* YLabels(double origin, double step, double left, double unitTop,
                    const std::string& prefix, plot::Surface& pic) {
  // The y tick marks begin at 95, five units left of the axis, so labels end half a space short of
  // them.
  const double end = 95 - pic.TextWidth(" ") / 2;
  // The text height must be in frame units to be added here, so LogAxesStart has to set the scale
  // first.
  const double below = 10 * unitTop + pic.TextHeight("[");
  for (int i = 1; i <= 10; ++i) {
    // Starts at i = 1, so the origin value on the x axis gets no label. With a rate maximum of 7
    // the labels run from 0.7 at y 825 to 7 at y 150.
    const double v = origin + i * step;
    if (!std::isfinite(v)) return plot::kOverflow;
    plot::PrintYTickValue(pic, left, 900 - 75.0 * i, prefix + deck::FormatValue(v, 1), end, below);
  }
  return nullptr;
}

void LogAxesStart(plot::Surface& pic) {
  pic.Scale(-25, 0, 1000, 1000);
  pic.CurrentX = 75;
  pic.CurrentY = 910;
  pic.FontBold = false;
}

}  // namespace

const char* DrawThresholdLogAxes(const ErodibilityFields& f, int, plot::Surface& pic) {
  LogAxesStart(pic);
  pic.ForeColor = L().ColorList[1];
  if (const char* e = KhLabels(f, f.ThresholdKhLogStep, pic)) return e;
  if (const char* e = YLabels(f.TickOrigin, f.ThresholdTickDecades, 12, 6, "10^", pic)) return e;
  plot::DrawCurveLabels(pic, f.CurvePoints[0], f.CurvePoints[1]);
  return nullptr;
}

// No colour is set here, unlike in DrawThresholdLogAxes, so printing starts with the one the calls
// before it left on the picture.
const char* DrawRateLogAxes(const ErodibilityFields& f, int, plot::Surface& pic) {
  LogAxesStart(pic);
  if (const char* e = KhLabels(f, f.RateKhLogStep, pic)) return e;
  if (const char* e = YLabels(f.TickOrigin, f.RateTickStep, 52, 5, "", pic)) return e;
  plot::DrawCurveLabels(pic, f.CurvePoints[0], f.CurvePoints[1]);
  return nullptr;
}

namespace {

void Title(ErodibilityTarget& t, bool threshold) {
  // Method 2 adds the MORDU curve to the KELM one, hence the plural titles.
  const bool plural = t.shared.ErodibilityMethod == 2;
  const ErodibilityGraphOptions& o = t.options;
  const std::string& title = threshold ? (plural ? o.ThresholdTitles : o.ThresholdTitle)
                                       : (plural ? o.RateTitles : o.RateTitle);
  if (o.DrawTitle) {
    o.DrawTitle(t.pic, title, threshold ? 4 : 3);
  } else {
    t.kit.DrawNotAvailable(t.pic, title);
  }
}

}  // namespace

void DrawThresholdGraph(ErodibilityTarget& t) {
  constexpr const char* kPrefix = "Draw Threshold Graph Error: ";
  ErodibilityFields& f = t.fields;
  if (t.drawn != nullptr) t.drawn->clear();
  f.EquationXStep = 7.5;
  f.EquationYStep = 75;
  f.KhLogStart = -2;
  f.ThresholdKhLogStep = 0.06;
  f.TickOrigin = 0;
  const char* e = LoadThresholdCoefficients(t.shared, t.texts);
  // The curve is computed before the picture is cleared, so a failure up to here leaves the
  // previous drawing standing. DrawRateGraph clears first, and a failed fill there leaves only the
  // title.
  if (e == nullptr) e = FillThresholdCurve(f, t.shared);
  if (e != nullptr) {
    Report(t, kPrefix, e);
    return;
  }
  plot::ClearGraphPicture(t.pic, t.show);
  Title(t, true);
  DrawEquationGraph(t, 1, 7.5, 75);
  DrawAxis2(t.kit, f.EquationXStep, f.EquationYStep, t.pic);
  DrawTic2(t.kit, f.EquationXStep, f.EquationYStep, t.pic);
  DrawLabel2(4, t.pic);
  // DrawEquationGraph can return before it stores this, for instance on a mistyped rate text;
  // working it out again gives the labels a spacing that fits the current maximum.
  f.ThresholdTickDecades = ThresholdStep(f.ThresholdMax, f.EquationYStep);
  if ((e = DrawThresholdLogAxes(f, t.shared.ErodibilityMethod, t.pic)) != nullptr)
    Report(t, kPrefix, e);
}

void DrawRateGraph(ErodibilityTarget& t) {
  constexpr const char* kPrefix = "Draw Rate Graph Error: ";
  ErodibilityFields& f = t.fields;
  if (t.drawn != nullptr) t.drawn->clear();
  f.EquationXStep = 7.5;
  f.EquationYStep = 75;
  if (const char* e = LoadRateCoefficients(t.shared, t.texts)) {
    Report(t, kPrefix, e);
    return;
  }
  plot::ClearGraphPicture(t.pic, t.show);
  Title(t, false);
  f.KhLogStart = -2;
  f.RateKhLogStep = 0.06;
  f.TickOrigin = 0;
  if (const char* e = FillRateCurve(f, t.shared, t.texts)) {
    Report(t, kPrefix, e);
    return;
  }
  // Must follow the fill and precede the drawing, since DrawEquationGraph divides by it. The
  // maximum then lies ten ticks up, at y 150, below the top edge.
  f.RateTickStep = f.RateMax / 10;
  DrawEquationGraph(t, 2, 7.5, 75);
  DrawAxis2(t.kit, f.EquationXStep, f.EquationYStep, t.pic);
  DrawTic2(t.kit, f.EquationXStep, f.EquationYStep, t.pic);
  DrawLabel2(3, t.pic);
  if (const char* e = DrawRateLogAxes(f, t.shared.ErodibilityMethod, t.pic)) Report(t, kPrefix, e);
}

// Inverts the placing of points and labels, for X and Y in frame units. X = 175 gives -2 + 75 /
// 7.5 * 0.06 = -1.4, and Y = 825 gives one tick step above the origin. The fields must still be
// those of the graph on show. A result that is not finite, as from a zero step, gives an empty
// string.
std::string ErodibilityReadout(const ErodibilityFields& f, bool threshold, double X, double Y) {
  const double khStep = threshold ? f.ThresholdKhLogStep : f.RateKhLogStep;
  const double a = f.KhLogStart + (X - 100) / f.EquationXStep * khStep;
  const double b = f.TickOrigin + (900 - Y) / f.EquationYStep *
                                      (threshold ? f.ThresholdTickDecades : f.RateTickStep);
  if (!std::isfinite(a) || !std::isfinite(b)) return {};
  return "(10^" + deck::FormatValue(a, 2) + " , " + (threshold ? "10^" : "") +
         deck::FormatValue(b, 2) + ")";
}

bool ReadErodibilityDeck(const std::string& deckPath, graphs_shared::MorduTexts& texts,
                         int16_t& erodibilityMethod) {
  texts = graphs_shared::MorduTexts{};
  graphs_shared::DeckValues values;
  graphs_shared::ProfileSet scratch;  // the coordinate tables are not wanted here
  int16_t count = 0;
  // Read into a copy, so the caller's method changes only once the deck has been read.
  int16_t method = erodibilityMethod;
  const auto deck = graphs_shared::ReadDeckTables(deckPath);
  if (!deck) return false;
  graphs_shared::ReadStructureData(*deck, scratch, values, count, method);
  texts = values.mordu;
  erodibilityMethod = method;
  return true;
}

}  // namespace orvane::graphs_spillway
