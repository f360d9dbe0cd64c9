#include "gui/plot/plot_kit.h"

#include <filesystem>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "exchange/text_input.h"
#include "gui/core/file_io.h"
#include "gui/plot/clip.h"
#include "gui/plot/colors.h"
#include "sim/common/text_lines.h"

namespace orvane::plot {

namespace {

// Rounds halves to the even whole number.
double RoundEven(double v) {
  return std::nearbyint(v);
}

// Fix(v * 100) / 100 where a product within a tiny relative distance of a whole number counts
// as that whole number (1.7999999999999998 * 100 is 180, not 179).
double Hundredths(double v) {
  const double t = v * 100.0;
  const double r = std::round(t);
  if (std::fabs(t - r) <= 1e-9 * std::max(1.0, std::fabs(t))) return r / 100.0;
  return std::trunc(t) / 100.0;
}

bool Finite4(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

}  // namespace

bool SeriesEntry::Set(int k, float x, float y) {
  if (k < 0 || k >= kMaxPoints) return false;
  if (k >= static_cast<int>(X.size())) {
    const size_t n = std::min<size_t>(kMaxPoints, std::max<size_t>(k + 1, X.size() * 2));
    X.resize(n, 0.0f);
    Y.resize(n, 0.0f);
  }
  X[k] = x;
  Y[k] = y;
  return true;
}

PlotKit::PlotKit() : Series(kMaxSeries) {}

bool PlotKit::SortMaterial(int graph) {
  if (SeriesCount <= 0) return false;
  const int count = std::min(SeriesCount, kMaxSeries);
  XMin = XMax = Series[0].PlotX(0);
  YMin = YMax = Series[0].PlotY(0);
  for (int i = 0; i < count; ++i) {
    const SeriesEntry& s = Series[i];
    const int n = std::min<int>(s.PointCount, static_cast<int>(s.X.size()));
    for (int k = 0; k < n; ++k) {
      const double x = s.X[k], y = s.Y[k];
      if (x > XMax) XMax = x;
      if (x < XMin) XMin = x;
      if (y > YMax) YMax = y;
      if (y < YMin) YMin = y;
    }
  }
  if (XMax < XMin + 0.1) {
    XMax += 0.1;
    XMin -= 0.1;
  }
  if (YMax < YMin + 0.1) {
    YMax += 0.1;
    YMin -= 0.1;
  }
  if (XMax <= XMin || YMax < YMin) return false;
  if (PageVisible) PageVisible(graph);
  if (!FirstDraw) return false;
  FirstDraw = false;
  if (PageCurrent) PageCurrent(graph);
  if (graph >= 0 && graph < kGraphSlots) {
    XMaxInit[graph] = XMax;
    XMinInit[graph] = XMin;
    YMaxInit[graph] = YMax;
    YMinInit[graph] = YMin;
  }
  return true;
}

void PlotKit::Fail(double& xStep, double& yStep) {
  if (Message) Message("Warning", "Scaling error, unable to draw graph.");
  xStep = Cache.XStep;
  yStep = Cache.YStep;
  XMin = Cache.XMin;
  XMax = Cache.XMax;
  YMin = Cache.YMin;
  YMax = Cache.YMax;
}

void PlotKit::Scaling(double& xStep, double& yStep) {
  if (Options.SwapYBounds && YMin > YMax) std::swap(YMin, YMax);
  double xr = XMax - XMin;
  double yr = YMax - YMin;
  if (yr == Cache.YRange && xr == Cache.XRange && xr >= 0.001 && yr >= 0.001) {
    xStep = Cache.XStep;
    yStep = Cache.YStep;
    return;
  }
  if (!Finite4(XMin, XMax, YMin, YMax) || !std::isfinite(xr) || !std::isfinite(yr)) {
    Fail(xStep, yStep);
    return;
  }
  double xmin = XMin, xmax = XMax, ymin = YMin, ymax = YMax;
  if (xr < 0.001) {
    xmax = xmin + 0.001;
    xr = 0.001;
  }
  if (!(yr >= Options.MinYRange)) {
    ymax = ymin + Options.MinYRange;
    yr = Options.MinYRange;
  }
  auto stepOf = [](double range) {
    const double k = range == 0 ? 0.0 : std::trunc(std::log(range) / std::log(10.0));
    const double p = std::pow(10.0, k);
    const double m = std::trunc(range / p - 0.001) + 1;
    if (m > 10) return 2 * p;
    if (m > 5) return p;
    if (m > 2) return p / 2;
    return p / 5;
  };
  const double limit = static_cast<double>(Options.StepCountLimit);
  auto fits = [&](double v) { return std::isfinite(v) && std::fabs(v) <= limit; };

  double xs = stepOf(xr);
  if (Options.XStepDoubleAbove > 0 && xs > Options.XStepDoubleAbove) xs *= 2;
  const double ax = std::floor(xmin / xs);
  if (!fits(ax)) return Fail(xStep, yStep);
  xmin = ax * xs;
  const double cx = std::trunc((xmax - xmin) / xs - 0.0001) + 1;
  if (!fits(cx)) return Fail(xStep, yStep);
  xmax = xmin + cx * xs;

  const double ys = stepOf(yr);
  double ay;
  if (Options.YSnapTowardZero) {
    ay = std::trunc(ymin / ys);
    if (ymin < 0) ay -= 1;
  } else {
    ay = std::floor(ymin / ys);
  }
  if (!fits(ay)) return Fail(xStep, yStep);
  ymin = ay * ys;
  const double cy = std::trunc((ymax - ymin) / ys - 0.0001) + 1;
  if (!fits(cy)) return Fail(xStep, yStep);
  ymax = ymin + cy * ys;
  if (!Finite4(xmin, xmax, ymin, ymax) || !(xs > 0) || !(ys > 0)) return Fail(xStep, yStep);

  XMin = xmin;
  XMax = xmax;
  YMin = ymin;
  YMax = ymax;
  xStep = xs;
  yStep = ys;
  Cache = {xs, ys, xmin, xmax, ymin, ymax, xmax - xmin, ymax - ymin};
}

void PlotKit::SetAxisScale(Surface& pic) const {
  const double xr = XMax - XMin, yr = YMax - YMin;
  const double right =
      (Options.WideRightAlways || SeriesCount >= 2) ? XMax + xr / 5 : XMax + xr / 10;
  double bottom = YMax + 1.8 * yr / 5;
  double top = YMin - yr / 9.5;
  // The plot box (its top at picture y = YMin) starts below the notices printed over the top
  // of the picture, so that no notice covers the plotted data: the top margin grows to that
  // share of the picture's height (at most half of it) and the box gives up the room, its
  // bottom and what stands below it (tick values, axis title, title block) staying in place.
  const double h = pic.pixelHeight();
  if (pic.NoticeBottom() > 0 && h > 0 && bottom > top && yr > 0) {
    const double f = std::min(pic.NoticeBottom() / h, 0.5);
    const double below = (bottom - YMax) / (bottom - top);  // the bottom margin's share
    if ((YMin - top) / (bottom - top) < f) {
      const double total = yr / (1 - f - below);
      top = YMin - f * total;
      bottom = YMax + below * total;
    }
  }
  pic.Scale(XMin - 1.2 * xr / 5, top, right, bottom);
}

void PlotKit::DrawAxis(double& xStep, double& yStep, Surface& pic) {
  Scaling(xStep, yStep);
  SetAxisScale(pic);
  PlotEvent axes;
  axes.kind = PlotEvent::Axes;
  const double v[6] = {XMin, XMax, YMin, YMax, xStep, yStep};
  std::copy(v, v + 6, axes.v);
  pic.Log(axes);
  pic.Mode = DrawMode::Copy;
  SetAxisPen(pic);
  pic.Line(XMin, YMin, XMin, YMax);
  pic.LineTo(XMax, YMax);
  pic.Line(XMin, YMin, XMax, YMin);
  pic.LineTo(XMax, YMax);
}

void PlotKit::SetAxisPen(Surface& pic) const {
  const ColorLists& L = Lists();
  const int e = Options.AxisPenEntry;
  if (e > 0 && e < 110) {
    pic.ForeColor = L.ColorList[e];
    pic.DrawWidth = e <= 13 ? std::max(1, L.WidthList[e]) : 1;
  } else {
    pic.ForeColor = L.ColorList[1];
    pic.DrawWidth = 1;
  }
}

void PrintTickLabel(Surface& pic, double x, double y, std::string_view text) {
  size_t lead = text.find_first_not_of(' ');
  if (lead == std::string_view::npos) lead = text.size();
  const double blank = pic.TextWidth(text.substr(0, lead));
  const double visible = pic.TextWidth(text.substr(lead));
  pic.CurrentX = x - blank - visible / 2;
  pic.CurrentY = y;
  pic.Print(text);
}

namespace {

// The width of a tick label as PrintTickLabel centres it: without its leading blanks.
double VisibleWidth(Surface& pic, std::string_view text) {
  const size_t lead = text.find_first_not_of(' ');
  return lead == std::string_view::npos ? 0.0 : pic.TextWidth(text.substr(lead));
}

}  // namespace

int TickLabelStride(Surface& pic, const std::vector<double>& x,
                    const std::vector<std::string>& texts) {
  const size_t n = std::min(x.size(), texts.size());
  std::vector<double> half(n);
  for (size_t k = 0; k < n; ++k) half[k] = std::fabs(VisibleWidth(pic, texts[k])) / 2;
  const double gap = std::fabs(pic.TextWidth(" "));
  for (size_t stride = 1; stride < n; ++stride) {
    bool apart = true;
    for (size_t k = 0; apart && k + stride < n; k += stride)
      apart = std::fabs(x[k + stride] - x[k]) >= half[k] + half[k + stride] + gap;
    if (apart) return static_cast<int>(stride);
  }
  return std::max<int>(1, static_cast<int>(n));
}

void PrintXTickLabels(Surface& pic, const std::vector<double>& x, double y,
                      const std::vector<std::string>& texts) {
  const size_t n = std::min(x.size(), texts.size());
  const size_t stride = static_cast<size_t>(TickLabelStride(pic, x, texts));
  for (size_t k = 0; k < n; k += stride) {
    pic.SetRole(Role::XLabel);
    PrintTickLabel(pic, x[k], y, texts[k]);
  }
}

void PlotKit::DrawTic(double xStep, double yStep, Surface& pic) {
  const double xr = XMax - XMin, yr = YMax - YMin;
  pic.DrawStyle = 0;
  if (Options.AxisPenEntry > 0) {
    SetAxisPen(pic);
  } else {
    pic.ForeColor = Lists().ColorList[1];
  }
  const Color tickColor = pic.ForeColor;
  constexpr int kMaxTicks = 10000;  // a step far below the range's precision ends here
  if (std::isfinite(yStep) && yStep > 0 && std::isfinite(YMin) && std::isfinite(YMax)) {
    int n = 0;
    // From the bottom up, a value that would overlap the one printed below it is left out (a
    // picture too low for its ticks), its tick still drawn.
    double clearAbove = 0;
    for (double y = YMin; y <= YMax && n < kMaxTicks; y += yStep, ++n) {
      const double m = YMax + YMin - y;
      pic.Line(XMin - xr / 100, m, XMin + xr / 100, m);
      const std::string text = TickText(y);
      const double top = m - yr / 50;
      if (n == 0 || top + pic.TextHeight(text) <= clearAbove) {
        pic.CurrentX = XMin - xr / 8;
        pic.CurrentY = top;
        pic.SetRole(Role::YLabel);
        pic.Print(text);
        clearAbove = top;
      }
      if (y + yStep == y) break;
    }
  }
  if (std::isfinite(xStep) && xStep > 0 && std::isfinite(XMin) && std::isfinite(XMax)) {
    std::vector<double> at;
    std::vector<std::string> texts;
    int n = 0;
    for (double x = XMin; x <= XMax && n < kMaxTicks; x += xStep, ++n) {
      pic.Line(x, YMax - yr / 100, x, YMax + yr / 100);
      at.push_back(x);
      texts.push_back(TickText(x));
      if (x + xStep == x) break;
    }
    pic.ForeColor = tickColor;
    PrintXTickLabels(pic, at, YMax + yr / 50, texts);
  }
}

void PlotKit::DrawLabel(Surface& pic, std::string_view xTitle, std::string_view yTitle) {
  pic.DrawStyle = 0;
  const double L = pic.ScaleLeft(), T = pic.ScaleTop(), H = pic.ScaleHeight();
  double W = RoundEven(pic.ScaleWidth());
  if (W == 0) W = pic.ScaleWidth();  // a narrow scale keeps the titles off the left edge
  pic.CurrentX = L + 0.45 * W;
  pic.CurrentY = T + 0.815 * H;
  pic.ForeColor = Lists().ColorList[1];
  pic.SetRole(Role::XTitle);
  pic.Print(xTitle);

  PlotEvent yt;
  yt.kind = PlotEvent::YTitle;
  yt.text = deck::VbTrim(yTitle);
  pic.Log(yt);
  pic.ForeColor = Lists().ColorList[1];
  const size_t paren = yTitle.rfind('(');
  const size_t p = paren == std::string_view::npos ? yTitle.size() + 1 : paren + 1;
  const double unitTop =
      Options.YUnitTop >= 0 ? Options.YUnitTop : Options.YTitleTop + 4.0 * static_cast<double>(p);
  double first = T + H * Options.YTitleTop / 100.0, step = 0.04 * H;
  double unitY = T + H * unitTop / 100.0;
  const double letter = pic.TextHeight("D");
  if (letter > step) {
    // A picture too low for a letter every 4 %: a letter a line, the column moved up as far
    // as it needs to end, with its unit, within the picture.
    step = letter;
    first = std::max(T, std::min(first, T + H - static_cast<double>(p) * step));
    unitY = first + static_cast<double>(p - 1) * step;
  }
  for (size_t i = 1; i < p; ++i) {
    pic.CurrentX = L + 0.02 * W;
    pic.CurrentY = first + step * static_cast<double>(i - 1);
    pic.SetRole(Role::Unlogged);
    pic.Print(deck::VbTrim(yTitle.substr(i - 1, 1)));
  }
  pic.CurrentX = L + 0.013 * W;
  pic.CurrentY = unitY;
  pic.SetRole(Role::Unlogged);
  pic.Print(p <= yTitle.size() ? deck::VbTrim(yTitle.substr(p - 1)) : std::string());
  pic.ForeColor = Lists().ColorList[3];
}

void PlotKit::DrawNotAvailable(Surface& pic, std::string_view text) {
  const bool headcut = text == "Headcut Advance Graph Not Available" || text == "No Headcut Formed";
  pic.Scale(0, 0, 100, headcut ? 50 : 100);
  pic.ForeColor = Lists().ColorList[0];
  const double size = RoundEven(pic.FontSize);
  const bool bold = pic.FontBold;
  pic.FontSize = 16;
  pic.FontBold = false;
  const double w = pic.TextWidth(text), h = pic.TextHeight(text);
  // The line ends at 7 % of the scale height; on a picture too low for that it starts at the
  // top edge instead, whole, and the plot box keeps below it.
  const double top = std::max(0.0, 7 - h);
  pic.PSet((100 - w) / 2, top, pic.ForeColor);
  pic.ForeColor = Lists().ColorList[1];
  const std::string_view suffix = " Graph Not Available";
  const bool notice =
      (text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix) ||
      text == "No Headcut Formed";
  pic.SetRole(notice ? Role::Notice : Role::Title);
  pic.Print(text);
  pic.KeepNoticeBottom(pic.PxY(top + h));  // the line's foot, where the notices below it start
  pic.FontSize = size;
  pic.FontBold = bold;
}

void PlotKit::DrawDamageNotices(Surface& pic, const std::vector<std::string>& notices) {
  if (notices.empty()) return;
  pic.Scale(0, 0, 100, 100);
  const double size = RoundEven(pic.FontSize);
  const bool bold = pic.FontBold;
  const Color fore = pic.ForeColor;
  pic.FontSize = 16;
  pic.FontBold = false;
  pic.ForeColor = Lists().ColorList[1];
  // Below the title line (which ends at 7, or at the line printed last across the top), one
  // after the other; the plot box is kept below the last (SetAxisScale). A notice wider than
  // the middle 70 % of the picture (clear of the legends beside the plot) is printed smaller.
  double y = std::max(7.0, pic.UserY(pic.NoticeBottom())) + 1;
  constexpr double kWidest = 70;
  for (const std::string& text : notices) {
    pic.FontSize = 16;
    const double full = pic.TextWidth(text);
    if (full > kWidest) pic.FontSize = std::max(6.0, 16 * kWidest / full);
    const double w = pic.TextWidth(text), h = pic.TextHeight(text);
    pic.CurrentX = (100 - w) / 2;
    pic.CurrentY = y;
    pic.SetRole(Role::Notice);  // a role holds for one print
    pic.Print(text);
    y += h;
  }
  pic.KeepNoticeBottom(pic.PxY(y + 1));
  pic.FontSize = size;
  pic.FontBold = bold;
  pic.ForeColor = fore;
}

std::string DamageNotice(const std::string& path, std::size_t line) {
  return exchange::DamageNotice(path, line);
}

void PlotKit::DrawLegend(Surface& pic) {
  const double xmin = XMin, xmax = XMax, ymin = YMin, ymax = YMax;
  const double xr = xmax - xmin, yr = ymax - ymin;
  SetAxisScale(pic);
  const float dx = static_cast<float>(xr / 100), dy = static_cast<float>(yr / 100);
  pic.Mode = DrawMode::Copy;
  pic.DrawWidth = 1;
  const ColorLists& lists = Lists();
  const double s = ymax + ymin;
  const int count = std::min(SeriesCount, kMaxSeries);
  for (int i = 0; i < count; ++i) {
    const SeriesEntry& se = Series[i];
    const int e = i + 2;
    pic.ForeColor = e < 110 ? lists.ColorList[e] : lists.ColorList[1];
    // Entries past the 13 of the line lists draw solid, one pixel wide.
    pic.DrawWidth = e <= 13 ? std::max(1, lists.WidthList[e]) : 1;
    pic.DrawStyle = e <= 13 ? lists.ComboList[e] : 0;
    pic.CurrentX = WidenViaText(se.PlotX(0));
    pic.CurrentY = s - WidenViaText(se.PlotY(0));
    const int n = std::min<int>(se.PointCount, static_cast<int>(se.X.size()));
    if (n == 1) pic.Circle(pic.CurrentX, pic.CurrentY, 0.0006, pic.ForeColor);
    // Runs of points within the box are drawn as they stand, as one polyline; a segment with
    // an end outside the box goes through the clipping.
    auto clip = [&](int k) {
      ClipSegment(se.X[k - 1], se.Y[k - 1], se.X[k], se.Y[k], xmin, ymin, xmax, ymax, pic, false);
    };
    for (int a = 0; a < n;) {
      const int o = a + static_cast<int>(pic.PolylineMirroredInBox(&se.X[a], &se.Y[a], n - a, s,
                                                                   xmin, ymin, xmax, ymax));
      if (o >= n) break;
      if (o > a) clip(o);  // into the point outside
      if (o + 1 < n) clip(o + 1);
      a = o + 1;
    }
    if (SeriesCount >= 2) {
      // An entry every 6 % of the y range, or every line of text when the picture is too low
      // for that, so that the names never overlap.
      const double line = pic.TextHeight("A");
      const double lx = xmax + dx;
      const double ly = ymin + yr / 10 + (line > 6.0 * dy ? i * line : 6.0 * i * dy);
      pic.Line(lx, ly, lx + 5 * dx, ly);
      pic.CurrentX = lx + 6 * dx;
      pic.CurrentY = ly - std::max(3.0 * dy, line / 2);
      pic.SetRole(Role::Legend);
      pic.Print(se.Name);
    }
  }
}

void PlotKit::DrawTitleBlock(Surface& pic, const std::string& controlFilePath, bool ratingNote) {
  const std::string f = "FILE = " + deck::FileNameOf(controlFilePath);
  if (deck::VbTrim(controlFilePath).empty()) return;
  const auto text = exchange::ReadTextFile(controlFilePath);
  if (!text) return;
  // The last line read: the ORVANE card, or the file's last line when there is none.
  std::string last;
  for (const std::string& line : simc::splitLines(*text)) {
    last = line;
    if (deck::VbTrim(std::string_view(last).substr(0, std::min<size_t>(6, last.size()))) ==
        "ORVANE") {
      break;
    }
  }
  std::string id;
  if (last.size() > 20) {
    id = "PROJECT ID = " + deck::VbTrim(std::string_view(last).substr(20, 50));
  } else {
    id = "NO PROJECT ID";
  }
  pic.Scale(0, 0, 100, 200);
  pic.ForeColor = Lists().ColorList[1];
  // On a picture too narrow for a line where it stands, the line is moved left as far as it
  // needs to end within the picture, and printed smaller when it is wider than the picture.
  const double size = pic.FontSize;
  auto printWhole = [&pic, size](double x, double y, const std::string& line) {
    pic.FontSize = size;
    if (const double w = pic.TextWidth(line); w > 100) pic.FontSize = std::max(6.0, size * 100 / w);
    pic.CurrentX = std::max(0.0, std::min(x, 100 - pic.TextWidth(line)));
    pic.CurrentY = y;
    pic.Print(line);
  };
  printWhole(40 - (static_cast<double>(id.size()) - 13) / 2, 177, f + ",  " + id);
  if (ratingNote) {
    pic.ForeColor = Lists().ColorList[1];
    printWhole(39, 188, "* Note: Plot assumes low tailwater.");
  }
  pic.FontSize = size;
}

void PlotKit::StoreViewAndRestore(int g) {
  if (g < 0 || g >= kGraphSlots) return;
  XMinView[g] = XMin;
  XMaxView[g] = XMax;
  YMinView[g] = YMin;
  YMaxView[g] = YMax;
  XMin = XMinInit[g];
  XMax = XMaxInit[g];
  YMin = YMinInit[g];
  YMax = YMaxInit[g];
}

std::string TickText(double v) {
  if (!std::isfinite(v)) return " 0";
  return deck::VbStr(Hundredths(v));
}

std::string GeneralText(double v, int digits) {
  if (!std::isfinite(v)) return "0";
  if (v == 0) return "0";
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
  if (ec != std::errc()) return "0";
  std::string s(buf, p);
  // Exponent as "E+05" / "E-05".
  const size_t e = s.find('e');
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e);
    std::string ex = s.substr(e + 1);
    char sign = '+';
    if (!ex.empty() && (ex[0] == '+' || ex[0] == '-')) {
      sign = ex[0];
      ex.erase(0, 1);
    }
    while (ex.size() < 2) ex.insert(ex.begin(), '0');
    s = mant + "E" + sign + ex;
  }
  return s;
}

std::string ReadoutText(double X, double Y, double yMinView, double yMaxView) {
  const float x = static_cast<float>(std::trunc(X * 100) / 100);
  const double y = std::trunc((yMinView + yMaxView - Y) * 100) / 100;
  return "( " + GeneralText(static_cast<double>(x) + 0.0, 7) + " , " + GeneralText(y + 0.0, 15) +
         " )";
}

std::string ShortestText(float v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

std::string ShortestText(double v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

double WidenViaText(float v) {
  if (!std::isfinite(v)) return static_cast<double>(v);
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  double d = v;
  if (ec == std::errc()) std::from_chars(buf, p, d);
  return d;
}

void ClearGraphPicture(Surface& pic, const std::function<void()>& show) {
  pic.BackColor = Lists().ColorList[0];
  pic.DrawStyle = 0;
  pic.Mode = DrawMode::Copy;
  pic.DrawWidth = 1;
  pic.Cls();
  if (show) show();
}

}  // namespace orvane::plot
