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

// Lowers the font from its size until fits() holds, not below kMinFontSize (a size already
// below it stays): in proportion to the misfit first (texts grow with the size), then in
// quarter points.
template <class Fits, class Misfit>
void LowerFontUntil(Surface& pic, Fits fits, Misfit misfit) {
  if (fits()) return;
  const double least = std::min(pic.FontSize, kMinFontSize);
  const double share = misfit();
  if (share > 0 && std::isfinite(share)) pic.FontSize = std::max(least, pic.FontSize * share);
  while (!fits() && pic.FontSize > least) pic.FontSize = std::max(least, pic.FontSize - 0.25);
}

// The height of a line of text in pixels at the current font.
double LineHeightPx(Surface& pic) {
  const double sh = pic.ScaleHeight();
  return sh != 0 ? std::fabs(pic.TextHeight("0") * pic.pixelHeight() / sh) : 0.0;
}

// Whether a box in pixels (left, top, right, bottom) lies under the notices across the top.
bool UnderNotices(const Surface& pic, double left, double top, double right) {
  return top < pic.NoticeBottom() && right > pic.NoticeLeft() && left < pic.NoticeRight();
}

}  // namespace

std::string FitTextWidth(Surface& pic, std::string_view text, double width) {
  auto fits = [&] { return pic.TextWidth(text) <= width; };
  LowerFontUntil(pic, fits, [&] { return width / pic.TextWidth(text); });
  if (fits()) return std::string(text);
  // The longest beginning that fits with the mark after it, without blanks or commas at its end.
  auto shortened = [&](size_t n) {
    std::string_view head = text.substr(0, n);
    while (!head.empty() && (head.back() == ' ' || head.back() == ',')) head.remove_suffix(1);
    return std::string(head) + std::string(kEllipsis);
  };
  size_t lo = 0, hi = text.size();  // shortened(lo) fits, or lo is 0
  while (lo < hi) {
    const size_t mid = (lo + hi + 1) / 2;
    if (pic.TextWidth(shortened(mid)) <= width) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  const std::string out = shortened(lo);
  return pic.TextWidth(out) <= width ? out : std::string();
}

std::vector<StackRow> FitTextStack(Surface& pic, const std::vector<double>& wanted, int keepLast,
                                   double top, double bottom, bool* asWanted) {
  std::vector<StackRow> rows;
  if (asWanted) *asWanted = false;
  const int n = static_cast<int>(wanted.size());
  if (n == 0) return rows;
  const double tol = 1e-9 * std::max(1.0, std::fabs(bottom - top));
  double line = pic.TextHeight("A");
  bool as = true;
  for (int i = 0; as && i < n; ++i) {
    as = wanted[i] >= top - tol && wanted[i] + line <= bottom + tol &&
         (i == 0 || wanted[i] >= wanted[i - 1] + line - tol);
  }
  if (as) {
    for (int i = 0; i < n; ++i) rows.push_back({i, wanted[i]});
    if (asWanted) *asWanted = true;
    return rows;
  }
  const double room = bottom - top;
  LowerFontUntil(
      pic, [&] { return n * pic.TextHeight("A") <= room + tol; },
      [&] { return room / (n * pic.TextHeight("A")); });
  line = pic.TextHeight("A");
  if (n * line <= room + tol) {
    const double first = std::max(top, std::min(wanted[0], bottom - n * line));
    for (int i = 0; i < n; ++i) rows.push_back({i, first + i * line});
    return rows;
  }
  const int fit = line > 0 && room > 0 ? static_cast<int>(std::floor((room + tol) / line)) : 0;
  const int last = std::clamp(keepLast, 0, std::min(fit, n));
  if (fit > last) {
    for (int i = 0; i < fit - last - 1; ++i) rows.push_back({i, 0});
    rows.push_back({-1, 0});
  }
  for (int i = n - last; i < n; ++i) rows.push_back({i, 0});
  for (size_t r = 0; r < rows.size(); ++r) rows[r].top = top + static_cast<double>(r) * line;
  return rows;
}

void PrintYTitleColumn(Surface& pic, std::vector<double> wanted, std::vector<std::string> rows,
                       double letterX, double unitX, double top, double bottom, double right,
                       double wantedBottom) {
  if (rows.empty() || wanted.size() != rows.size()) return;
  // A title without a unit has no row to keep below its letters.
  const bool hasUnit = !rows.back().empty();
  if (!hasUnit) {
    rows.pop_back();
    wanted.pop_back();
    if (rows.empty()) return;
  }
  const double reach = std::max(letterX + pic.TextWidth("W"), unitX + pic.TextWidth(rows.back()));
  if (pic.NoticeRight() > pic.PxX(unitX) && pic.NoticeLeft() < pic.PxX(reach))
    top = std::max(top, pic.UserY(pic.NoticeBottom()));
  const double size = pic.FontSize;
  const int unit = static_cast<int>(rows.size()) - (hasUnit ? 1 : 0);  // no row's index without one
  const int keep = hasUnit ? 1 : 0;
  // The rows keep their own places wherever those lie within [top, wantedBottom]; only a
  // column that does not is laid out again within [top, bottom].
  bool asWanted = false;
  std::vector<StackRow> laid =
      FitTextStack(pic, wanted, keep, top, std::max(bottom, wantedBottom), &asWanted);
  if (!asWanted) {
    pic.FontSize = size;
    laid = FitTextStack(pic, wanted, keep, top, bottom);
  }
  const double stacked = pic.FontSize;
  // The y tick values printed already, in pixels: a row keeps clear of those beside it (a
  // blank's width apart); before they are printed, of `right`.
  std::vector<const PlotEvent*> values;
  for (const PlotEvent& e : pic.Events())
    if (e.kind == PlotEvent::YLabel) values.push_back(&e);
  const double gap = pic.TextWidth(" ");
  auto limitAt = [&](double rowTop, double rowBottom) {  // user units
    double limit = right;
    for (const PlotEvent* v : values)
      if (v->v[1] < pic.PxY(rowBottom) && v->v[3] > pic.PxY(rowTop))
        limit = std::min(limit, pic.UserX(v->v[0]) - gap);
    return limit;
  };
  auto textOf = [&](int index) { return index < 0 ? std::string(kEllipsis) : rows[index]; };
  // Whether a row prints whole at (x, rowTop), clear of the tick values beside it, as the loop
  // below prints it (moved left, then smaller, down to the least size).
  auto whole = [&](const std::string& text, double x, double rowTop) {
    pic.FontSize = stacked;
    const double limit = limitAt(rowTop, rowTop + pic.TextHeight(text));
    bool fits = x + pic.TextWidth(text) <= limit;
    if (!fits) fits = FitTextWidth(pic, text, limit - std::min(x, pic.ScaleLeft())) == text;
    pic.FontSize = stacked;
    return fits;
  };
  // A letter that cannot clear the tick values beside its row is not left out unmarked: from
  // there on the letters take the next rows that are clear of them, above the unit; where they
  // run out, the last letter printed gives way to the ellipsis.
  {
    std::vector<StackRow> letters;
    std::vector<StackRow> unitRow;
    for (const StackRow& r : laid) (r.index == unit ? unitRow : letters).push_back(r);
    size_t blocked = 0;
    while (blocked < letters.size() &&
           whole(textOf(letters[blocked].index), letterX, letters[blocked].top))
      ++blocked;
    if (blocked < letters.size()) {
      pic.FontSize = stacked;
      const double line = pic.TextHeight("A");
      const double end = unitRow.empty() ? bottom : unitRow.front().top;
      const double tol = 1e-9 * std::max(1.0, std::fabs(bottom - top));
      std::vector<StackRow> placed(letters.begin(), letters.begin() + blocked);
      size_t next = blocked;
      for (double at = letters[blocked].top;
           line > 0 && next < letters.size() && at + line <= end + tol; at += line) {
        if (whole(textOf(letters[next].index), letterX, at))
          placed.push_back({letters[next++].index, at});
      }
      if (next < letters.size()) {
        while (!placed.empty() && !whole(std::string(kEllipsis), letterX, placed.back().top))
          placed.pop_back();
        if (!placed.empty()) placed.back().index = -1;
      }
      placed.insert(placed.end(), unitRow.begin(), unitRow.end());
      laid = std::move(placed);
    }
  }
  double lettersEnd = top;
  for (StackRow r : laid) {
    std::string text = textOf(r.index);
    double x = r.index == unit ? unitX : letterX;
    pic.FontSize = stacked;
    const double h = pic.TextHeight(text);
    // The unit, wider than a letter, takes the nearest place below the letters that is clear
    // of the tick values beside it, when its own is not: at its size where one is, else
    // printed smaller, else shortened, so that it is never left out where a place holds it.
    if (r.index == unit && !values.empty() && x + pic.TextWidth(text) > limitAt(r.top, r.top + h)) {
      const double step = std::fabs(pic.UserY(1) - pic.UserY(0));
      auto nearest = [&](auto clear) {
        for (double d = step; step > 0 && d <= bottom - top; d += step) {
          if (const double down = r.top + d; down + h <= bottom && clear(down)) return down;
          if (const double up = r.top - d; up >= lettersEnd && clear(up)) return up;
          if (r.top + d + h > bottom && r.top - d < lettersEnd) break;
        }
        return r.top;
      };
      const double own = r.top;
      r.top = nearest([&](double at) { return x + pic.TextWidth(text) <= limitAt(at, at + h); });
      if (r.top == own && !whole(text, x, own)) {
        r.top = nearest([&](double at) { return whole(text, x, at); });
        // No place holds it whole: the nearest one clear of the values, where it is shortened.
        if (r.top == own && !whole(text, x, own))
          r.top = nearest([&](double at) { return limitAt(at, at + h) >= right; });
        pic.FontSize = stacked;
      }
    }
    if (r.index != unit) lettersEnd = r.top + h;
    const double limit = limitAt(r.top, r.top + h);
    // A row that would reach the tick values moves left, then is printed smaller and shortened.
    if (x + pic.TextWidth(text) > limit) {
      const double left = std::min(x, pic.ScaleLeft());
      text = FitTextWidth(pic, text, limit - left);
      x = std::max(left, limit - pic.TextWidth(text));
    }
    pic.CurrentX = x;
    pic.CurrentY = r.top;
    pic.SetRole(Role::Unlogged);
    pic.Print(text);
  }
  pic.FontSize = size;
}

void PrintWithinWidth(Surface& pic, double x, double y, std::string_view text) {
  const double size = pic.FontSize;
  const double left = pic.ScaleLeft(), right = left + pic.ScaleWidth();
  const std::string fitted = FitTextWidth(pic, text, right - left);
  pic.CurrentX = std::max(left, std::min(x, right - pic.TextWidth(fitted)));
  pic.CurrentY = y;
  pic.Print(fitted);
  pic.FontSize = size;
}

void PrintFootBlock(Surface& pic, const std::vector<std::pair<double, double>>& at,
                    const std::vector<std::string>& lines) {
  const size_t n = std::min(at.size(), lines.size());
  if (n == 0) return;
  const double edge = pic.ScaleTop(), foot = edge + pic.ScaleHeight();
  const double tol = 1e-9 * std::max(1.0, std::fabs(pic.ScaleHeight()));
  const bool afterAxes = pic.FootBottom() > 0;
  const double line = pic.TextHeight("A");
  std::vector<double> tops(n);
  double below = afterAxes ? pic.UserY(pic.FootBottom()) : edge;
  for (size_t k = 0; k < n; ++k) {
    tops[k] = std::max(at[k].second, below);
    below = tops[k] + line;
  }
  if (!afterAxes) {
    const double over = std::min(below - foot, tops[0] - edge);
    if (over > 0)
      for (double& t : tops) t -= over;
  }
  double printedTop = -1, printedBottom = -1;
  for (size_t k = 0; k < n; ++k) {
    if (tops[k] + line > foot + tol) continue;  // no room left at the foot
    PrintWithinWidth(pic, at[k].first, tops[k], lines[k]);
    if (printedTop < 0) printedTop = pic.PxY(tops[k]);
    printedBottom = pic.PxY(tops[k] + line);
  }
  if (printedTop < 0) return;
  if (afterAxes) {
    pic.KeepFootBottom(printedBottom);
  } else {
    pic.KeepFootTop(printedTop);
  }
}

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
  StoreInitialExtents(graph);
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
  // Below the box stand the x tick values (a fiftieth of the box below it), the x title and the
  // lines the graph prints after its axes (FootLines), a line of text each, all above the block
  // printed at the foot before the axes (FootTop) or else the picture's foot. On a picture too
  // low for them at the layout's shares the box's bottom rises to leave them the room, the box
  // keeping a fifth of the picture at least; its top stays.
  if (h > 0 && bottom > top && yr > 0) {
    pic.Scale(0, 0, 1, h);  // the text height in pixels
    const double line = LineHeightPx(pic);
    const double total = bottom - top;
    const double boxTop = (YMin - top) / total * h, box = yr / total * h;
    const double limit = pic.FootTop() > 0 ? pic.FootTop() : h;
    const double rows = 2.0 + (pic.FootTop() > 0 ? 0 : std::max(0, FootLines));
    if (boxTop + box * 51 / 50 + rows * line > limit) {
      const double least = std::min(box, 0.2 * h);
      const double fitted = std::max(least, (limit - rows * line - boxTop) * 50 / 51);
      const double grown = yr * h / fitted;
      top = YMin - boxTop / h * grown;
      bottom = top + grown;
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

double CentredTextTop(Surface& pic, double y, std::string_view text) {
  return y - pic.TextHeight(text) / 2;
}

void PrintYTickValue(Surface& pic, double x, double y, std::string_view text, double end,
                     double top) {
  const double size = pic.FontSize;
  LowerFontUntil(
      pic, [&] { return x + pic.TextWidth(text) <= end; },
      [&] { return (end - x) / pic.TextWidth(text); });
  pic.CurrentX = x;
  pic.CurrentY = std::max(top, CentredTextTop(pic, y, text));
  pic.SetRole(Role::YLabel);
  pic.Print(text);
  pic.FontSize = size;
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
  // A row that would reach into the block printed at the foot (or past the picture) is left
  // out: a picture too low for its layout.
  const double bottom = pic.PxY(y + pic.TextHeight("0"));
  if (bottom > (pic.FootTop() > 0 ? pic.FootTop() : pic.pixelHeight()) + 0.5) return;
  const size_t stride = static_cast<size_t>(TickLabelStride(pic, x, texts));
  // A label that would reach past the picture's right edge, or under a panel laid over it, is
  // moved left to end there, a blank's width from the label before it; else it is left out.
  const double edge = pic.UserX(pic.PanelLeftAt(pic.PxY(y), bottom));
  const double gap = pic.TextWidth(" ");
  double before = -1e300;  // the right end of the label printed last
  for (size_t k = 0; k < n; k += stride) {
    const double half = VisibleWidth(pic, texts[k]) / 2;
    double at = x[k];
    if (at + half > edge) {
      at = edge - half;
      if (at - half < before + gap) continue;
    }
    pic.SetRole(Role::XLabel);
    PrintTickLabel(pic, at, y, texts[k]);
    before = at + half;
  }
  if (n > 0) pic.KeepFootBottom(bottom);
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
  std::vector<double> lowestValue;  // the box of the lowest y value printed: left top right bottom
  constexpr int kMaxTicks = 10000;  // a step far below the range's precision ends here
  if (std::isfinite(yStep) && yStep > 0 && std::isfinite(YMin) && std::isfinite(YMax)) {
    int n = 0;
    // From the bottom up, a value that would overlap the one printed below it or the notices
    // across the top is left out (a picture too low for its ticks), its tick still drawn.
    double clearAbove = 0;
    lowestValue.clear();
    for (double y = YMin; y <= YMax && n < kMaxTicks; y += yStep, ++n) {
      const double m = YMax + YMin - y;
      pic.Line(XMin - xr / 100, m, XMin + xr / 100, m);
      const std::string text = TickText(y);
      // A value that would reach its tick mark (a narrow picture) ends a blank's width before
      // it, printed smaller as far as the picture's left edge needs; one that still does not
      // fit is left out.
      const double size = pic.FontSize;
      double left = XMin - xr / 8;
      const double end = XMin - xr / 100 - pic.TextWidth(" ") / 2;
      bool fits = true;
      if (left + pic.TextWidth(text) > end) {
        const double edge = pic.ScaleLeft();
        LowerFontUntil(
            pic, [&] { return edge + pic.TextWidth(text) <= end; },
            [&] { return (end - edge) / pic.TextWidth(text); });
        left = std::max(edge, std::min(left, end - pic.TextWidth(text)));
        fits = left + pic.TextWidth(text) <= end + 1e-9 * std::fabs(xr);
      }
      // Its middle on the tick, at the size it is printed.
      const double top = CentredTextTop(pic, m, text);
      const bool covered =
          UnderNotices(pic, pic.PxX(left), pic.PxY(top), pic.PxX(left + pic.TextWidth(text)));
      if (fits && (n == 0 || (top + pic.TextHeight(text) <= clearAbove && !covered))) {
        if (n == 0)
          lowestValue = {left, top, left + pic.TextWidth(text), top + pic.TextHeight(text)};
        PrintYTickValue(pic, left, m, text);
        clearAbove = top;
      }
      pic.FontSize = size;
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
    // On a picture too small for both, the first x value gives way to the lowest y value.
    if (lowestValue.size() == 4 && !at.empty()) {
      // Its ink: the leading blank that stands for the sign is not drawn.
      const double left = at.front() - VisibleWidth(pic, texts.front()) / 2;
      if (left < lowestValue[2] && lowestValue[3] > YMax + yr / 50) {
        at.erase(at.begin());
        texts.erase(texts.begin());
      }
    }
    PrintXTickLabels(pic, at, YMax + yr / 50, texts);
  }
}

void PlotKit::DrawLabel(Surface& pic, std::string_view xTitle, std::string_view yTitle) {
  pic.DrawStyle = 0;
  const double L = pic.ScaleLeft(), T = pic.ScaleTop(), H = pic.ScaleHeight();
  double W = RoundEven(pic.ScaleWidth());
  if (W == 0) W = pic.ScaleWidth();  // a narrow scale keeps the titles off the left edge
  const double tol = 1e-9 * std::max(1.0, std::fabs(H));
  // The top of the x tick values, when the scale is the axis scale of the kit's extents.
  const double yr = YMax - YMin, ticksTop = YMax + yr / 50;
  const bool axes = yr > 0 && ticksTop > T && ticksTop < T + H;
  // The x title at its share of the height, or right below the x tick values where they reach
  // lower; left out when the foot has no room left for it.
  double xTop = T + 0.815 * H;
  if (axes) xTop = std::max(xTop, ticksTop + pic.TextHeight("0"));
  const double foot = pic.FootTop() > 0 ? pic.UserY(pic.FootTop()) : T + H;
  pic.ForeColor = Lists().ColorList[1];
  if (const double h = pic.TextHeight(xTitle); xTop + h <= foot + tol) {
    pic.SetRole(Role::XTitle);
    PrintWithinWidth(pic, L + 0.45 * W, xTop, xTitle);
    pic.KeepFootBottom(pic.PxY(xTop + h));
  }

  PlotEvent yt;
  yt.kind = PlotEvent::YTitle;
  yt.text = deck::VbTrim(yTitle);
  pic.Log(yt);
  pic.ForeColor = Lists().ColorList[1];
  const size_t paren = yTitle.rfind('(');
  const size_t p = paren == std::string_view::npos ? yTitle.size() + 1 : paren + 1;
  const double unitTop =
      Options.YUnitTop >= 0 ? Options.YUnitTop : Options.YTitleTop + 4.0 * static_cast<double>(p);
  // The letters one every 4 % of the height from YTitleTop, the unit at its own share; on a
  // picture too low for that, the column of FitTextStack between the notices across the top
  // (where they reach over it) and the x tick values.
  std::vector<double> wanted;
  std::vector<std::string> rows;
  for (size_t i = 1; i < p; ++i) {
    wanted.push_back(T + H * (Options.YTitleTop + 4.0 * static_cast<double>(i - 1)) / 100.0);
    rows.push_back(deck::VbTrim(yTitle.substr(i - 1, 1)));
  }
  wanted.push_back(T + H * unitTop / 100.0);
  rows.push_back(p <= yTitle.size() ? deck::VbTrim(yTitle.substr(p - 1)) : std::string());
  // The column keeps left of the y tick values printed beside it, and of the plot box; before
  // the values are printed, left of where they start.
  const double xr = XMax - XMin;
  bool valuesPrinted = false;
  for (const PlotEvent& e : pic.Events())
    valuesPrinted = valuesPrinted || e.kind == PlotEvent::YLabel;
  const double right = !(axes && xr > 0) ? L + W
                       : valuesPrinted   ? XMin - xr / 100 - pic.TextWidth(" ") / 2
                                         : XMin - xr / 8 - pic.TextWidth(" ") / 2;
  PrintYTitleColumn(pic, wanted, rows, L + 0.02 * W, L + 0.013 * W, T,
                    axes ? std::min(ticksTop, T + H) : T + H, right, T + H);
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
  // A line wider than the picture is printed smaller and, at the least size, shortened.
  const std::string line = FitTextWidth(pic, text, 100);
  const double w = pic.TextWidth(line), h = pic.TextHeight(line);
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
  pic.Print(line);
  pic.KeepNoticeBottom(pic.PxY(top + h));  // the line's foot, where the notices below it start
  pic.KeepNoticeSpan(pic.PxX((100 - w) / 2), pic.PxX((100 + w) / 2));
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
  // the middle 70 % of the picture (clear of the legends beside the plot) is printed smaller
  // and, at the least size, shortened.
  double y = std::max(7.0, pic.UserY(pic.NoticeBottom())) + 1;
  constexpr double kWidest = 70;
  for (std::size_t i = 0; i < notices.size(); ++i) {
    const std::string& text = notices[i];
    // A file read twice (a sampled run's own file is also one of its overlays) is named once.
    if (std::find(notices.begin(), notices.begin() + static_cast<std::ptrdiff_t>(i), text) !=
        notices.begin() + static_cast<std::ptrdiff_t>(i))
      continue;
    pic.FontSize = 16;
    const std::string line = FitTextWidth(pic, text, kWidest);
    const double w = pic.TextWidth(line), h = pic.TextHeight(line);
    pic.CurrentX = (100 - w) / 2;
    pic.CurrentY = y;
    pic.SetRole(Role::Notice);  // a role holds for one print
    pic.Print(line);
    pic.KeepNoticeSpan(pic.PxX((100 - w) / 2), pic.PxX((100 + w) / 2));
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

std::vector<int> NamedCurves(const std::vector<int>& pointsDrawn) {
  std::vector<int> named;
  for (size_t i = 0; i < pointsDrawn.size(); ++i)
    if (pointsDrawn[i] > 0) named.push_back(static_cast<int>(i));
  return named;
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
  // The legend (two series or more): an entry every 6 % of the y range from a tenth below the
  // box's top, or every line of text when the picture is too low for that, a short line and
  // the series' name right of the box. Where the rows would reach past the x tick values (or
  // under the notices across the top), the column of FitTextStack; names too wide for the room
  // right of the box are printed smaller and, at the least size, shortened.
  const double size = pic.FontSize;
  const double lx = xmax + dx;
  std::vector<int> rowOf(count, -1);
  std::vector<StackRow> rows;
  std::vector<std::string> names(count);
  double nameSize = size;
  double rowLine = 0;  // the height of a row at the font the column was laid out with
  std::vector<int> points;
  for (int i = 0; i < count; ++i) points.push_back(Series[i].PointCount);
  const std::vector<int> listed = NamedCurves(points);
  if (SeriesCount >= 2 && !listed.empty()) {
    const double line = pic.TextHeight("A");
    std::vector<double> wanted;
    for (size_t k = 0; k < listed.size(); ++k) {
      const double ly =
          ymin + yr / 10 +
          (line > 6.0 * dy ? static_cast<double>(k) * line : 6.0 * static_cast<double>(k) * dy);
      wanted.push_back(ly - line / 2);
    }
    const double right = pic.ScaleLeft() + pic.ScaleWidth();
    double top = pic.ScaleTop();
    if (pic.NoticeRight() > pic.PxX(lx) && pic.NoticeLeft() < pic.PxX(right))
      top = std::max(top, pic.UserY(pic.NoticeBottom()));
    rows = FitTextStack(pic, wanted, 0, top, ymax + yr / 50);
    const double stacked = pic.FontSize;
    rowLine = pic.TextHeight("A");
    const double room = right - (lx + 6 * dx);
    for (int i = 0; i < count; ++i) {
      pic.FontSize = stacked;
      FitTextWidth(pic, Series[i].Name, room);
      nameSize = std::min(nameSize, pic.FontSize);
    }
    nameSize = std::min(nameSize, stacked);
    for (int i = 0; i < count; ++i) {
      pic.FontSize = nameSize;
      names[i] = FitTextWidth(pic, Series[i].Name, room);
    }
    for (size_t r = 0; r < rows.size(); ++r)
      if (rows[r].index >= 0) rowOf[listed[rows[r].index]] = static_cast<int>(r);
    pic.FontSize = size;
  }
  // The sample line through the middle of its row, the name centred on it.
  auto printEntry = [&](const StackRow& row, const std::string& name, bool withLine) {
    const double ly = row.top + rowLine / 2;
    if (withLine) pic.Line(lx, ly, lx + 5 * dx, ly);
    pic.FontSize = nameSize;
    pic.CurrentX = withLine ? lx + 6 * dx : lx;
    pic.CurrentY = CentredTextTop(pic, ly, name);
    pic.SetRole(Role::Legend);
    pic.Print(name);
    pic.FontSize = size;
  };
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
    if (rowOf[i] >= 0) printEntry(rows[rowOf[i]], names[i], true);
  }
  // The mark that stands for the entries left out.
  for (const StackRow& row : rows) {
    if (row.index >= 0) continue;
    pic.ForeColor = lists.ColorList[1];
    printEntry(row, std::string(kEllipsis), false);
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
  // At 177 and 188 of 200, or below the rows under the plot box on a low picture; a line too
  // wide for the picture where it stands is moved left, then printed smaller (PrintFootBlock).
  std::vector<std::pair<double, double>> at = {
      {40 - (static_cast<double>(id.size()) - 13) / 2, 177}};
  std::vector<std::string> lines = {f + ",  " + id};
  if (ratingNote) {
    at.push_back({39, 188});
    lines.push_back("* Note: Plot assumes low tailwater.");
  }
  PrintFootBlock(pic, at, lines);
}

void PlotKit::StoreInitialExtents(int g) {
  if (g < 0 || g >= kGraphSlots) return;
  XMinInit[g] = XMin;
  XMaxInit[g] = XMax;
  YMinInit[g] = YMin;
  YMaxInit[g] = YMax;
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
