/*
 * Draws loaded series as a graph on a plot surface. DrawGenericGraph drives the work: it fits a
 * degenerate view to the data, has the scaler snap the extents to whole steps, then paints title,
 * box, ticks, labels and series in that order. The steps share the view extents XMin to YMax and
 * the surface's frame, which switches between data units for the plot and 0 to 100 for text.
 * Picture y grows downward, so a data value y lies at YMin + YMax - y on the data frame.
 */
#include "gui/graphs_input/input_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

#include "deck/vbconv.h"
#include "gui/plot/clip.h"
#include "gui/plot/colors.h"
#include "gui/plot/plot_kit.h"

namespace orvane::inputgraphs {

double RoundEven(double v) {
  // nearbyint follows the current rounding mode, by default to nearest even: 2.5 gives 2 and 3.5
  // gives 4.
  return std::nearbyint(v);
}

KitVariant VariantOf(GraphWindowKind kind) {
  KitVariant v;
  switch (kind) {
    case GraphWindowKind::Generic:
      break;
    case GraphWindowKind::Hydrograph:
      v.rightMargin = 0.1;
      v.bottomMargin = 1.2 / 5.0;
      v.doubleLargeXStep = false;
      v.scalingMessage = true;
      v.xTitleTop = 87.5;
      v.capacity = 17001;
      v.readoutColor = 0xFF0000;  // blue
      break;
    case GraphWindowKind::Structure:
      v.rightMargin = 0.1;
      v.doubleLargeXStep = false;
      v.scalingMessage = true;
      v.drawTitle = false;
      v.fixedLabels = true;
      v.capacity = 50;
      break;
  }
  return v;
}

double CutToHundredths(double v) {
  if (!std::isfinite(v)) return 0;
  const double t = v * 100.0;
  const double r = std::round(t);
  // Without this tolerance 0.29 would show as 0.28, because 0.29 * 100 comes out just below 29. A
  // value such as 1.239 gives 123.9, fails the test and is cut to 1.23. Adding 0.0 turns a
  // negative zero, as from -0.004, into plain 0.
  if (std::fabs(t - r) <= 1e-9 * std::max(1.0, std::fabs(t))) return r / 100.0 + 0.0;
  return std::trunc(t) / 100.0 + 0.0;
}

InputGraphKit::InputGraphKit(KitVariant variant) : variant_(variant) {
  // Bounds divided by a step are whole numbers of 64 bits; only a value that is not finite
  // falls back to the last result.
  scaler_.Options.StepCountLimit = std::numeric_limits<int64_t>::max();
  scaler_.Options.XStepDoubleAbove = variant_.doubleLargeXStep ? 100000 : 0;
  scaler_.Options.MinYRange = 0.001;
  // The handler holds this kit's address, so a copied kit's scaler would still report to the
  // original. Message is looked up when a report is made, so the owner may set it after
  // construction.
  scaler_.Message = [this](std::string_view title, std::string_view text) {
    if (variant_.scalingMessage) Report(title, text);
  };
  // One empty, shown series exists before any load, so drawing an unloaded kit ends in the empty
  // notice.
  Series.resize(1);
  Shown.assign(1, true);
}

void ViewKit::Report(std::string_view title, std::string_view text) {
  if (Message) Message(title, text);
}

// The scaler works on its own extents, so the view is copied in and the snapped result copied
// back; the steps fit only the extents returned with them.
void ScaleView(ViewKit& kit, double& xStep, double& yStep) {
  plot::PlotKit& s = kit.Scaler();
  s.XMin = kit.XMin;
  s.XMax = kit.XMax;
  s.YMin = kit.YMin;
  s.YMax = kit.YMax;
  s.Scaling(xStep, yStep);
  kit.XMin = s.XMin;
  kit.XMax = s.XMax;
  kit.YMin = s.YMin;
  kit.YMax = s.YMax;
}

bool InputGraphKit::HasShownPoints() const {
  // Both sizes bound the index because Series and Shown are separate public vectors; a series
  // without a flag counts as hidden.
  for (size_t k = 0; k < Series.size() && k < Shown.size(); ++k)
    if (Shown[k] && Series[k].size() > 0) return true;
  return false;
}

namespace {

// A span of none widened around its value: by a twentieth of it, or by 1 around 0, so the
// axis has whole steps on both sides of a single point.
void WidenFlatSpan(double& lo, double& hi) {
  if (lo != hi) return;
  // The absolute value keeps the widening positive below zero: 100 becomes 95 to 105, -100 becomes
  // -105 to -95, and 0 becomes -1 to 1.
  const double d = lo == 0 ? 1 : std::fabs(lo) / 20;
  lo -= d;
  hi += d;
}

}  // namespace

bool InputGraphKit::FindMinMax() {
  if (!HasShownPoints()) return false;
  bool first = true;
  for (size_t k = 0; k < Series.size(); ++k) {
    const XYSeries& s = Series[k];
    if (k >= Shown.size() || !Shown[k] || s.size() == 0) continue;
    // Seeding from the first shown point keeps the old view, or a 0 that is not in the data, out
    // of the extents.
    if (first) {
      XMin = XMax = s.x[0];
      YMin = YMax = s.y[0];
      first = false;
    }
    for (int i = 0; i < s.size(); ++i) {
      const double x = s.x[i], y = s.y[i];
      if (x < XMin) {
        XMin = x;
      } else if (x > XMax) {
        XMax = x;
      }
      if (y < YMin) {
        YMin = y;
      } else if (y > YMax) {
        YMax = y;
      }
    }
  }
  WidenFlatSpan(XMin, XMax);
  WidenFlatSpan(YMin, YMax);
  return true;
}

void InputGraphKit::Scaling(double& xStep, double& yStep) {
  ScaleView(*this, xStep, yStep);
}

void InputGraphKit::SetPlotScale(plot::Surface& pic) const {
  // The margins leave room for titles and tick values. With the default margins, a view of x 0 to
  // 100 and y 0 to 50 gives a frame from -24 to 120 across and from about -5.3 to 66.7 down.
  const double xr = XMax - XMin, yr = YMax - YMin;
  pic.Scale(XMin - 1.2 * xr / 5, YMin - yr / 9.5, XMax + variant_.rightMargin * xr,
            YMax + variant_.bottomMargin * yr);
}

bool ViewKit::FitDegenerateView(const std::function<bool()>& findMinMax) {
  const double kx0 = XMin, kx1 = XMax, ky0 = YMin, ky1 = YMax;
  if (XMin == XMax || YMin == YMax) {
    if (!findMinMax()) return false;
    // Only the kept x extents tell a reset view from one to put back. For x 0 to 10 and y 3 to 3
    // the fit merely confirms that there is data, and the old extents return; with both x extents
    // 0 the fitted ones stay.
    if (kx0 != 0 || kx1 != 0) {
      XMin = kx0;
      XMax = kx1;
      YMin = ky0;
      YMax = ky1;
    }
  }
  return true;
}

void ViewKit::LogAxes(plot::Surface& pic, double xStep, double yStep) const {
  plot::PlotEvent axes;
  axes.kind = plot::PlotEvent::Axes;
  const double v[6] = {XMin, XMax, YMin, YMax, xStep, yStep};
  std::copy(v, v + 6, axes.v);
  pic.Log(axes);
}

void ViewKit::DrawViewBox(plot::Surface& pic) const {
  pic.Mode = plot::DrawMode::Copy;
  pic.ForeColor = plot::Lists().ColorList[1];
  // Each LineTo goes on from the end of the Line before it, so these calls must stay in pairs. The
  // box is symmetric in y and needs no mirroring.
  pic.Line(XMin, YMin, XMin, YMax);
  pic.LineTo(XMax, YMax);
  pic.Line(XMin, YMin, XMax, YMin);
  pic.LineTo(XMax, YMax);
}

void ViewKit::DrawViewTics(double xStep, double yStep, plot::Surface& pic) {
  // Ticks are laid out from the scaler's own extents, so these must match the view that the steps
  // were computed for.
  scaler_.XMin = XMin;
  scaler_.XMax = XMax;
  scaler_.YMin = YMin;
  scaler_.YMax = YMax;
  scaler_.DrawTic(xStep, yStep, pic);
}

double PercentOfHeight(const plot::Surface& pic, double px) {
  return pic.pixelHeight() > 0 ? 100 * px / pic.pixelHeight() : 100;
}

void PrintGraphTitle(const std::string& title, plot::Surface& pic) {
  pic.Scale(0, 0, 100, 100);
  // The size put back at the end is this rounded one, so 8.25 returns as 8.
  const double size = RoundEven(pic.FontSize);
  const bool bold = pic.FontBold;
  pic.FontSize = 12;
  pic.FontBold = true;
  const std::string line = plot::FitTextWidth(pic, title, 100);  // smaller on a narrow picture
  const double w = pic.TextWidth(line), h = pic.TextHeight(line);
  pic.CurrentX = (100 - w) / 2;
  // The text's foot sits at 6.5 percent of the height: a height of 4 starts at 2.5, while a height
  // of 8 starts at 0.
  pic.CurrentY = std::max(0.0, 6.5 - h);  // whole, from the top edge, on a low picture
  pic.ForeColor = plot::Lists().ColorList[1];
  pic.SetRole(plot::Role::Title);
  pic.Print(line);
  pic.KeepNoticeBottom(pic.PxY(std::max(0.0, 6.5 - h) + h));
  pic.KeepNoticeSpan(pic.PxX((100 - w) / 2), pic.PxX((100 + w) / 2));
  pic.FontSize = size;
  pic.FontBold = bold;
}

void PrintYAxisTitle(const std::string& title, bool unitAfterName, plot::Surface& pic,
                     double bottom) {
  plot::PlotEvent yt;
  yt.kind = plot::PlotEvent::YTitle;
  yt.text = deck::VbTrim(title);
  pic.Log(yt);
  const std::string& t = title;
  // The search starts at the second character, so a title that opens with a parenthesis has no
  // name part. Without a name, n is 0 and the whole title goes into the unit row.
  const size_t paren = t.size() > 1 ? t.find('(', 1) : std::string::npos;
  const std::string name =
      paren == std::string::npos ? std::string() : deck::VbTrim(t.substr(0, paren));
  const size_t n = name.size();
  double spacing = 3.5;
  // The start moves up with the name's length so that the last letter stays at 54.5. The nine
  // letters of "Elevation (ft)" run from 26.5 to 54.5, and "(ft)" follows at 26.5 + 9.7 * 3.5 =
  // 60.45.
  double start = 58 - 3.5 * static_cast<double>(n);
  if (start < 4) {
    start = 4;
    spacing = RoundEven(100.0 / static_cast<double>(n) + 0.5);
  }
  std::vector<double> wanted;
  std::vector<std::string> rows;
  for (size_t i = 1; i <= n; ++i) {
    wanted.push_back(start + spacing * static_cast<double>(i - 1));
    rows.push_back(deck::VbTrim(name.substr(i - 1, 1)));
  }
  const double unitRow = unitAfterName ? static_cast<double>(n) + 0.7 : 9.7;
  wanted.push_back(start + unitRow * spacing);
  rows.push_back(deck::VbTrim(n < t.size() ? t.substr(n) : std::string()));
  // On a picture too low for the letters' spacing, the column rule of the plot kit, above the
  // plot box's foot.
  plot::PrintYTitleColumn(pic, wanted, rows, 3, 3 - static_cast<double>(t.size() - n) / 10.0, 0,
                          bottom);
}

bool InputGraphKit::DrawGenericGraph(plot::Surface& pic) {
  try {
    if (!HasShownPoints()) {
      DrawEmptyNotice(pic);
      Report("Data Check", EmptyNotice);
      return false;
    }
    // Fitting comes before Scaling, which would otherwise be handed a view without width or
    // height.
    if (!FitDegenerateView([this] { return FindMinMax(); })) return false;
    pic.DrawStyle = 0;
    pic.DrawWidth = 1;
    pic.Mode = plot::DrawMode::Copy;
    pic.BackColor = plot::Lists().ColorList[0];
    pic.Cls();
    double xStep = 0, yStep = 0;
    Scaling(xStep, yStep);
    // No usable step (scaling never succeeded): no ticks can be laid out.
    if (!(xStep > 0) || !(yStep > 0)) return false;
    // Logged after Scaling, so the dump holds the snapped extents.
    LogAxes(pic, xStep, yStep);
    if (variant_.drawTitle) DrawGenericTitle(GraphTitle, pic);
    DrawAxis(pic);
    // Ticks go before the labels, because DrawLabel reads FootBottom to keep the x title below the
    // tick values; they go after DrawAxis, which sets the data frame.
    DrawTic(xStep, yStep, pic);
    DrawLabel(pic);
    DrawGraph(pic);
    SetPlotScale(pic);
    return true;
  } catch (const std::exception& e) {
    // An exception from a drawing step becomes a message and a false result; whatever was painted
    // before it stays on the picture.
    Report("Error Message", std::string("Draw Graph Error: ") + e.what());
    return false;
  }
}

void InputGraphKit::DrawEmptyNotice(plot::Surface& pic) {
  pic.DrawStyle = 0;
  pic.DrawWidth = 1;
  pic.Mode = plot::DrawMode::Copy;
  pic.BackColor = plot::Lists().ColorList[0];
  pic.Cls();
  if (variant_.drawTitle) DrawGenericTitle(GraphTitle, pic);
  pic.Scale(0, 0, 100, 100);
  const double size = pic.FontSize;
  pic.FontSize = 10;
  // Word-wrapped to 90 % of the width, the lines centred about the middle of the picture.
  std::vector<std::string> lines;
  std::string word, line;
  // Moves the finished word onto the current line, or starts a new line when it would pass 90.
  // Repeated spaces add nothing, since an empty word returns at once. A single word wider than 90
  // still gets a line, which FitTextWidth handles later.
  const auto place = [&] {
    if (word.empty()) return;
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && pic.TextWidth(longer) > 90) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    word.clear();
  };
  for (const char c : EmptyNotice) {
    if (c == ' ') {
      place();
    } else {
      word += c;
    }
  }
  // The last word has no space after it, so it is placed here.
  place();
  if (!line.empty()) lines.push_back(line);
  double y = 50;
  // Half of the total height is taken off the middle: two lines of height 6 start at 44.
  for (const std::string& l : lines) y -= pic.TextHeight(l) / 2;
  pic.ForeColor = plot::Lists().ColorList[1];
  for (const std::string& l : lines) {
    const std::string shown = plot::FitTextWidth(pic, l, 96);
    pic.CurrentX = (100 - pic.TextWidth(shown)) / 2;
    pic.CurrentY = y;
    pic.SetRole(plot::Role::Notice);
    pic.Print(shown);
    y += pic.TextHeight(shown);
  }
  pic.FontSize = size;
}

void InputGraphKit::DrawGenericTitle(const std::string& title, plot::Surface& pic) {
  PrintGraphTitle(title, pic);
}

void InputGraphKit::DrawAxis(plot::Surface& pic) {
  SetPlotScale(pic);
  DrawViewBox(pic);
}

void InputGraphKit::DrawTic(double xStep, double yStep, plot::Surface& pic) {
  pic.Mode = plot::DrawMode::Copy;
  DrawViewTics(xStep, yStep, pic);
}

void InputGraphKit::DrawLabel(plot::Surface& pic) {
  const plot::ColorLists& lists = plot::Lists();
  pic.DrawStyle = 0;
  // The top of the x tick values, a fiftieth of the view below the box, in percent of the
  // picture's height: the y title's column ends above it.
  SetPlotScale(pic);
  // Measured while the data frame is set and kept as a percentage, so it still holds after the
  // switch to the 0 to 100 frame. With the default margins it is about 78.
  const double foot = PercentOfHeight(pic, pic.PxY(YMax + (YMax - YMin) / 50));
  pic.Scale(0, 0, 100, 100);
  if (variant_.fixedLabels) {
    pic.ForeColor = lists.ColorList[1];
    pic.CurrentX = 45;
    pic.CurrentY = 85;
    pic.SetRole(plot::Role::XTitle);
    pic.Print(XAxisTitle);
    const std::string title = "Elevation(ft)";
    plot::PlotEvent yt;
    yt.kind = plot::PlotEvent::YTitle;
    yt.text = title;
    pic.Log(yt);
    std::vector<double> wanted;
    std::vector<std::string> rows;
    // The nine letters of "Elevation" stand at 20 to 52, and the remaining "(ft)" goes in its own
    // row at 58.8.
    for (size_t i = 1; i <= 9; ++i) {
      wanted.push_back(20 + 4.0 * static_cast<double>(i - 1));
      rows.push_back(deck::VbTrim(title.substr(i - 1, 1)));
    }
    wanted.push_back(58.8);
    rows.push_back(title.substr(9, 4));
    plot::PrintYTitleColumn(pic, wanted, rows, 3, 2.3, 0, foot);
    pic.ForeColor = lists.ColorList[3];
    SetPlotScale(pic);
    return;
  }

  const double w = pic.TextWidth(XAxisTitle);
  // Below the x tick values where a low picture has them reach lower.
  pic.CurrentY = std::max(variant_.xTitleTop, PercentOfHeight(pic, pic.FootBottom()));
  pic.CurrentX = (100 - w) / 2 + 1;
  pic.ForeColor = lists.ColorList[1];
  pic.FontSize = 6;
  pic.SetRole(plot::Role::XTitle);
  pic.Print(XAxisTitle);

  PrintYAxisTitle(YAxisTitle, true, pic, foot);
  SetPlotScale(pic);
}

void InputGraphKit::DrawGraph(plot::Surface& pic) {
  SetPlotScale(pic);
  pic.ForeColor = plot::Lists().ColorList[1];
  pic.DrawStyle = 0;
  pic.Mode = plot::DrawMode::Copy;
  for (size_t k = 0; k < Series.size(); ++k) {
    const XYSeries& s = Series[k];
    if (k >= Shown.size() || !Shown[k] || s.size() == 0) continue;
    if (s.size() == 1) {
      // A lone point: a square of 5 pixels, when it lies in the view.
      const double x = s.x[0], y = YMin + YMax - s.y[0];
      if (x < XMin || x > XMax || y < YMin || y > YMax) continue;
      // The 2.5 pixel offset is converted back to data units, so the square keeps its size on
      // screen whatever the view's span.
      const double dx = pic.UserX(pic.PxX(x) + 2.5) - x, dy = pic.UserY(pic.PxY(y) + 2.5) - y;
      pic.Box(x - dx, y - dy, x + dx, y + dy, true);
      plot::LogMarker(pic, "point", s.x[0], s.y[0], s.x[0], s.y[0]);
      continue;
    }
    // The first point passes through the picture's single-precision position.
    pic.CurrentX = static_cast<float>(s.x[0]);
    pic.CurrentY = static_cast<float>(s.y[0]);
    double px = pic.CurrentX, py = pic.CurrentY;
    for (int i = 1; i < s.size(); ++i) {
      // Each segment starts at the previous data point even when that lies outside the view, so a
      // line crossing the edge is drawn up to it.
      plot::ClipSegment(px, py, s.x[i], s.y[i], XMin, YMin, XMax, YMax, pic, false);
      px = s.x[i];
      py = s.y[i];
    }
  }
}

std::string ViewKit::ReadoutText(double X, double Y) const {
  // Undoes the y mirroring: in a view of y 0 to 50, picture point (12.349, 10) reads as 12.34 and
  // 40.
  return "( " + plot::ShortestText(CutToHundredths(X)) + " , " +
         plot::ShortestText(CutToHundredths(YMin + YMax - Y)) + " )";
}

}  // namespace orvane::inputgraphs
