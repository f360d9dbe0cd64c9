/*
 * Turns the current spillway of a project into a table of lines and paints them as filled bands.
 * Load packs the typed points, puts the materials first and the surface last, and sorts the
 * materials from the top down. Drawing takes the extents from that table, then paints in layers:
 * the fill under the surface, the material bands over it, and axes, ticks and labels on top.
 * Elevations are mirrored within the view, because the picture's scale grows downwards. Line
 * numbers start at 1 while the vectors start at 0, hence the many "- 1" subscripts.
 */
#include "gui/graphs_input/material_graph.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "deck/cards.h"
#include "deck/vbconv.h"
#include "gui/graphs_shared/layers.h"
#include "gui/graphs_spillway/legend.h"
#include "gui/plot/clip.h"
#include "gui/plot/colors.h"

namespace orvane::inputgraphs {

namespace {

// The surface profile grid: columns 1 to 21 with a station and an elevation, packed.
bool SurfaceLine(const deck::TextGrid& g, MaterialLine& out) {
  out = {};
  for (int c = 1; c <= 21 && c < g.Cols(); ++c) {
    const std::string s = deck::VbTrim(g.Get(1, c)), e = deck::VbTrim(g.Get(2, c));
    // A column with either half blank is passed over, not taken as the end: with columns 1 and 3
    // filled, the line has two neighbouring points. Only a column with both halves filled can fail
    // the grid as not numeric.
    if (s.empty() || e.empty()) continue;
    const auto x = deck::FieldNumber(s), y = deck::FieldNumber(e);
    if (!x || !y) return false;
    out.x.push_back(*x);
    out.y.push_back(*y);
  }
  return true;
}

plot::Color Color(int entry) {
  return plot::Lists().ColorList[std::clamp(entry, 0, 109)];
}

// A material as messages name it: "Material Lean clay", or by its number when it has no
// description ("Material 4").
std::string MaterialName(const deck::MaterialRecord& r, int k) {
  // A description of blanks counts as none. The word "Material" is put in front by the caller.
  const std::string d = deck::VbTrim(r.Description);
  return d.empty() ? std::to_string(k) : d;
}

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return out;
}

}  // namespace

LegendPanelLayout LayoutMaterialLegend(int materials, double stretch) {
  LegendPanelLayout l;
  // Without stretching, 10 materials need 575 units and fit the frame of 600. With 11 the list is
  // 625, so scrollMax is -25, the scroll bar shows, and the changes are 25 / 8 and 25 / 16
  // rounded, 3 and 2.
  l.listHeight = graphs_spillway::StretchedUnits(std::max(0, materials) * 50 + 25 + 50, stretch);
  l.scrollMax = 600 - l.listHeight;
  const double a = std::abs(l.scrollMax);
  l.largeChange = static_cast<int>(RoundEven(a / 8));
  l.smallChange = static_cast<int>(RoundEven(a / 16));
  l.scrollShown = 600 < l.listHeight;
  return l;
}

int MaterialColor(int k) {
  // Position 1 gives 14, 96 gives 109 and 97 gives 14 again, so the result stays inside the range
  // Color accepts. A k below 1 is treated as 1.
  return 14 + (std::max(1, k) - 1) % 96;
}

MaterialGraph::MaterialGraph() {
  scaler_.Options.StepCountLimit = std::numeric_limits<int64_t>::max();
  scaler_.Options.MinYRange = 0.01;
  // The callback holds this, so the graph must stay at the same address for as long as the scaler
  // can report.
  scaler_.Message = [this](std::string_view title, std::string_view text) { Report(title, text); };
}

MaterialLoad MaterialGraph::Load(const deck::Project& p) {
  // Cleared first so that every early return leaves it false; profile mode returns before it is
  // set as well.
  GraphReady = false;
  lines.clear();
  order.assign(kMaxMaterialLines + 4, 0);
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  legendEntries.clear();
  materialNames.clear();
  positions.clear();
  materialCount = 0;
  // The clamp keeps s a valid index for the per-spillway arrays read below.
  const int s = std::clamp<int>(p.CurrentSpillway, 0, deck::kSpillways - 1);
  valleyFloor = p.AuxSpillwayRecords[s].ValleyFloorElevation;
  materialMode = p.frmAuxSpillways.optVexa(s);
  XAxisTitle = "Station (ft)";
  YAxisTitle = "Elevation (ft)";
  MaterialLine surface;
  // Read here, but a failure is reported later: in material mode the material rows are checked
  // first, and a bad one ends the load with its own message.
  const bool surfaceOk = SurfaceLine(p.frmAuxSpillwayProfile.grdProfile, surface);

  if (!materialMode) {
    GraphTitle = Caption = "Aux. Spillway Profile Graph";
    if (!surfaceOk) {
      Report("Data Check", "The surface profile contains invalid data.");
      return MaterialLoad::Keep;
    }
    lines.push_back(std::move(surface));
    return MaterialLoad::Draw;
  }

  GraphTitle = Caption = "Material Graph";
  int n = std::max<int>(0, p.MaterialCounts[s]);
  if (n > kMaxMaterialLines) {
    Report("Data Check",
           "Only the first " + std::to_string(kMaxMaterialLines) + " materials can be drawn.");
    n = kMaxMaterialLines;
  }
  std::vector<std::string> empty;  // the materials without coordinates
  for (int k = 1; k <= n; ++k) {
    // k is the place in the list and m the record it points to. A record number or spillway out of
    // range falls back to the default record; kNone is static so that the reference r has a
    // lasting object to bind to.
    const int m = p.MaterialOrder[s][k - 1];
    static const deck::MaterialRecord kNone;
    const deck::MaterialRecord& r =
        m >= 1 && m < deck::kMaterialRecords && s < static_cast<int>(p.MaterialRecords.size())
            ? p.MaterialRecords[s][m]
            : kNone;
    MaterialLine line;
    // Rows with a station are points, packed in row order.
    for (int row = 0; row < 100; ++row) {
      const std::string st = deck::VbTrim(r.BoundaryPoints[0][row]);
      if (st.empty()) continue;
      const auto x = deck::FieldNumber(st), y = deck::FieldNumber(r.BoundaryPoints[1][row]);
      // A row with a station must have a numeric elevation too, or the whole load stops. An
      // elevation without a station was already skipped.
      if (!x || !y) {
        Report("Data Check", "Material " + MaterialName(r, k) + " contains invalid data.");
        return MaterialLoad::Keep;
      }
      line.x.push_back(*x);
      line.y.push_back(*y);
    }
    if (line.count() == 0) {
      empty.push_back(MaterialName(r, k));
      continue;
    }
    materialNames.push_back(r.Description);
    legendEntries.push_back(" " + r.Description + " (" + r.HeadcutIndex.substr(0, 5) + ")");
    positions.push_back(k);
    lines.push_back(std::move(line));
  }
  // Counted before the surface is appended, so the surface is always lines[materialCount] here.
  // FindMinMax and DrawASProfFill rely on that place.
  materialCount = static_cast<int>(lines.size());
  if (!surfaceOk) {
    Report("Data Check", "The surface profile contains invalid data.");
    return MaterialLoad::Keep;
  }
  lines.push_back(std::move(surface));
  if (!empty.empty()) {
    const bool one = empty.size() == 1;
    Report("Data Check", (one ? "Material " : "Materials ") + Listed(empty) +
                             (one ? " contains" : " contain") + " no coordinate information." +
                             (one ? " It is" : " They are") + " not drawn.");
    // Gives up only when the surface has no points either; a surface alone is still drawn.
    if (materialCount == 0 && lines.back().count() == 0) return MaterialLoad::ClearAndHide;
  }
  // SortMaterial: the crossing code is computed and not reported; the lines are ordered.
  (void)CrossCheck();
  STORDER();
  GraphReady = true;
  return MaterialLoad::Draw;
}

// ---- geometry ------------------------------------------------------------------------------

namespace {

graphs_shared::LayerLine ToLayer(const MaterialLine& l) {
  graphs_shared::LayerLine layer;
  layer.x = l.x;
  layer.y = l.y;
  return layer;
}

// This window compares each pair of positions once.
constexpr graphs_shared::OrderOptions kOrderOptions{.singlePass = true};

}  // namespace

int MaterialGraph::LineColor(int L) const {
  // A number outside positions, such as that of the surface line, is used as the position itself.
  const bool known = L >= 1 && L <= static_cast<int>(positions.size());
  return MaterialColor(known ? positions[static_cast<size_t>(L - 1)] : L);
}

double MaterialGraph::YINT(int i1, int j1, int i2) const {
  const int nl = static_cast<int>(lines.size());
  if (i1 < 1 || i1 > nl || i2 < 1 || i2 > nl) return -1;
  const std::vector<graphs_shared::LayerLine> pair = {ToLayer(lines[i1 - 1]),
                                                      ToLayer(lines[i2 - 1])};
  return graphs_shared::YINT(pair, 1, j1, 2, kOrderOptions);
}

void MaterialGraph::STORDER() {
  const int n = materialCount;
  // Starts from the identity, which is already the answer for one line or none. The surface is
  // left out of the sort.
  for (int k = 1; k <= std::min(100, static_cast<int>(order.size()) - 1); ++k) order[k] = k;
  if (n <= 1) return;
  std::vector<graphs_shared::LayerLine> layers;
  layers.reserve(n);
  for (int k = 0; k < n; ++k) layers.push_back(ToLayer(lines[k]));
  const std::vector<int> sorted = graphs_shared::STORDER(layers, kOrderOptions);
  for (int k = 1; k <= n; ++k) order[k] = sorted[k];
}

int MaterialGraph::LCRCK(int i1, int i2, const double seg[2][2][2]) {
  const double x11 = seg[0][0][0], y11 = seg[0][0][1], x12 = seg[0][1][0], y12 = seg[0][1][1];
  const double x21 = seg[1][0][0], y21 = seg[1][0][1], x22 = seg[1][1][0], y22 = seg[1][1][1];
  // Segments that share an end point do not cross; the first pair with equal stations decides.
  const double ends[4][4] = {
      {x11, y11, x21, y21}, {x11, y11, x22, y22}, {x12, y12, x21, y21}, {x12, y12, x22, y22}};
  for (const auto& e : ends) {
    // With equal stations and different elevations the search stops, and the crossing point is
    // worked out below.
    if (e[0] == e[2]) {
      if (e[1] == e[3]) return 0;
      break;
    }
  }
  double X = 0, Y = -1;
  if (x11 == x12) {
    X = x12;
    if (x21 == x22) {
      Y = -1;
    } else {
      const double m2 = (y22 - y21) / (x22 - x21);
      Y = m2 * X + (y21 - m2 * x21);
    }
  } else if (x21 == x22) {
    X = x21;
    const double m1 = (y12 - y11) / (x12 - x11);
    Y = m1 * X + (y11 - m1 * x11);
  } else {
    const double m1 = (y12 - y11) / (x12 - x11), m2 = (y22 - y21) / (x22 - x21);
    const double b1 = y11 - m1 * x11, b2 = y21 - m2 * x21;
    // Nearly equal slopes are kept away from the division by m1 - m2.
    if (std::fabs(m1 - m2) < 0.000001) {
      X = 0;
      Y = -1;
    } else {
      X = (b2 - b1) / (m1 - m2);
      Y = m1 * X + b1;
    }
  }
  // The station test expects each segment to run from left to right, as its ends are not sorted;
  // the elevations may rise or fall.
  const bool inX = std::max(x11, x21) <= X && X <= std::min(x12, x22);
  const bool inY = std::max(std::min(y11, y12), std::min(y21, y22)) <= Y &&
                   Y <= std::min(std::max(y11, y12), std::max(y21, y22));
  if (!inX || !inY) return 0;
  // A meeting point this close to an end of either segment counts as touching, not crossing.
  for (const auto& e : ends) {
    for (int q = 0; q < 2; ++q) {
      const double ex = e[2 * q], ey = e[2 * q + 1];
      if (std::fabs(X - ex) <= 0.001 && std::fabs(Y - ey) <= 0.0001) return 0;
    }
  }
  // The two numbers can be read back because i2 stays below 100, given the limit of 99 material
  // lines.
  return 100 * i1 + i2;
}

int MaterialGraph::CrossCheck() const {
  const int n = materialCount;
  const int nl = static_cast<int>(lines.size());
  auto point = [&](int line, int p, int c) {
    const MaterialLine& l = lines[line - 1];
    if (p < 1 || p > l.count()) return 0.0;
    return c == 0 ? l.x[p - 1] : l.y[p - 1];
  };
  for (int i = 1; i <= std::max(1, n - 1); ++i) {
    for (int i2 = i + 1; i2 <= std::max(n, 2) && i2 <= nl; ++i2) {
      int j = 1;
      do {
        int jj = 1;
        do {
          // With rising stations, the later segments of line i2 lie further right still, so none
          // can overlap segment j. The next test skips segments that end at or before its start.
          if (point(i2, jj, 0) >= point(i, j + 1, 0)) break;
          if (point(i2, jj + 1, 0) > point(i, j, 0)) {
            double seg[2][2][2];
            for (int e = 0; e < 2; ++e) {
              seg[0][e][0] = point(i, j + e, 0);
              seg[0][e][1] = point(i, j + e, 1);
              seg[1][e][0] = point(i2, jj + e, 0);
              seg[1][e][1] = point(i2, jj + e, 1);
            }
            const int code = LCRCK(i, i2, seg);
            if (code > 0) return code;
          }
          ++jj;
        } while (jj < lines[i2 - 1].count());
        ++j;
      } while (j < lines[i - 1].count());
    }
  }
  return 0;
}

// ---- drawing -------------------------------------------------------------------------------

bool MaterialGraph::FindMinMax() {
  const int nl = std::min<int>(materialCount + 1, static_cast<int>(lines.size()));
  if (nl < 1 || lines[0].count() == 0) return false;
  XMin = XMax = lines[0].x[0];
  YMin = YMax = lines[0].y[0];
  for (int L = 1; L <= nl; ++L) {
    const MaterialLine& l = lines[L - 1];
    // One line without points, the surface included, fails the whole search. XMin to YMax may have
    // changed by then.
    if (l.count() == 0) return false;
    for (int p = 0; p < l.count(); ++p) {
      if (l.x[p] < XMin) {
        XMin = l.x[p];
      } else if (l.x[p] > XMax) {
        XMax = l.x[p];
      }
      if (l.y[p] < YMin) {
        YMin = l.y[p];
      } else if (l.y[p] > YMax) {
        YMax = l.y[p];
      }
    }
  }
  return true;
}

void MaterialGraph::SetPlotScale(plot::Surface& pic) const {
  const double xr = XMax - XMin, yr = YMax - YMin;
  // The margins leave room for titles and tick values. A view of 0 to 100 by 0 to 50 gives a scale
  // from -20 to 132 across and from -5 at the top to 62 at the bottom.
  pic.Scale(XMin - 0.2 * xr, YMin - 0.1 * yr, XMax + 0.32 * xr, YMax + 0.24 * yr);
}

bool MaterialGraph::DrawGenericGraph(plot::Surface& pic) {
  if (!FitDegenerateView([this] { return FindMinMax(); })) return false;
  pic.DrawStyle = 0;
  pic.DrawWidth = 1;
  pic.Mode = plot::DrawMode::Copy;
  // ArrangeGraphControls: the backgrounds, which clears the pictures.
  for (plot::Surface* s : {&pic, legendPic, panelPic}) {
    if (s == nullptr) continue;
    s->BackColor = Color(0);
    s->Cls();
  }
  double xStep = 0, yStep = 0;
  Scaling(xStep, yStep);
  // No usable step (scaling never succeeded): no ticks can be laid out.
  if (!(xStep > 0) || !(yStep > 0)) return false;
  const int n = materialCount;
  if (n > 0) {
    DrawLegend(legendPic, panelPic);
    // Has to follow DrawLegend, which clears the picture.
    if (legendPic != nullptr) DrawGraphTitle("Legend", *legendPic);
    GraphTitle = "Material Graph";
    // The legend entries, for the graph dump.
    for (const std::string& e : legendEntries) {
      plot::PlotEvent ev;
      ev.kind = plot::PlotEvent::Legend;
      ev.text = e;
      pic.Log(ev);
    }
    plot::PlotEvent fill;
    fill.kind = plot::PlotEvent::Legend;
    fill.text = " Fill";
    pic.Log(fill);
  } else {
    // Replaces the title set by Load; Caption keeps the longer text.
    GraphTitle = "AS Profile Graph";
  }
  DrawGraphTitle(GraphTitle, pic);
  SetPlotScale(pic);
  // Painted before the bands, which cover it where they lie. DrawGraph leaves a 0 to 100 scale
  // behind, and DrawAxis sets the plot scale again.
  DrawASProfFill(pic);
  if (n > 0) DrawGraph(pic);
  LogAxes(pic, xStep, yStep);
  DrawAxis(pic);
  DrawTic(xStep, yStep, pic);
  DrawLabel(pic);
  SetPlotScale(pic);
  return true;
}

void MaterialGraph::DrawGraphTitle(const std::string& title, plot::Surface& pic) {
  // The scale is saved and put back, so printing the title cannot disturb the caller's
  // coordinates.
  const double l = pic.ScaleLeft(), t = pic.ScaleTop(), w = pic.ScaleWidth(), h = pic.ScaleHeight();
  PrintGraphTitle(title, pic);
  pic.Scale(l, t, l + w, t + h);
}

void MaterialGraph::DrawAxis(plot::Surface& pic) {
  SetPlotScale(pic);
  DrawViewBox(pic);
}

void MaterialGraph::DrawTic(double xStep, double yStep, plot::Surface& pic) {
  DrawViewTics(xStep, yStep, pic);
}

void MaterialGraph::DrawLabel(plot::Surface& pic) {
  pic.DrawStyle = 0;
  // The top of the x tick values in percent of the height (the y title ends above it); the x
  // title below them where a low picture has them reach lower.
  SetPlotScale(pic);
  const double foot = PercentOfHeight(pic, pic.PxY(YMax + (YMax - YMin) / 50));
  pic.Scale(0, 0, 100, 100);
  const double w = pic.TextWidth(XAxisTitle);
  pic.CurrentY = std::max(87.5, PercentOfHeight(pic, pic.FootBottom()));
  pic.CurrentX = (100 - w) / 2 + 1;
  pic.ForeColor = Color(1);
  pic.SetRole(plot::Role::XTitle);
  pic.Print(XAxisTitle);

  // The unit stays at letter row 9.7, whatever the length of the name.
  PrintYAxisTitle(YAxisTitle, false, pic, foot);
  SetPlotScale(pic);

  // The valley floor: across the middle 80 % of the view, when above the bottom of the view.
  const std::optional<double> e = deck::FieldNumber(valleyFloor);
  if (e) {
    const double xr = XMax - XMin, yr = YMax - YMin;
    pic.DrawStyle = 0;
    pic.DrawWidth = 1;
    pic.ForeColor = Color(1);
    // Mirrors the elevation: in a view from 100 to 200 a floor at 120 is drawn at 180, while one
    // at 90 gives 210, below the view, and is left out. Text that is not a number draws nothing.
    const double Y = YMin + YMax - *e;
    if (static_cast<float>(Y) < YMax) {
      pic.Line(XMin + 0.1 * xr, Y, XMin + 0.9 * xr, Y);
      pic.CurrentX = XMin + 0.2 * xr;
      pic.CurrentY = Y - 0.066 * yr;
      pic.SetRole(plot::Role::Unlogged);
      pic.Print("VALLEY FLOOR");
      // The log takes the real elevation, not the mirrored Y.
      plot::LogMarker(pic, "valley", XMin + 0.1 * xr, *e, XMin + 0.9 * xr, *e);
    }
  }
  SetPlotScale(pic);
}

void MaterialGraph::DrawASProfFill(plot::Surface& pic) {
  const int P = materialCount + 1;
  if (P > static_cast<int>(lines.size())) return;
  const MaterialLine& s = lines[P - 1];
  if (s.count() == 0) return;
  pic.DrawStyle = 0;
  pic.DrawWidth = 1;
  pic.ForeColor = Color(109);
  // Starting on the first point makes the first segment one of zero length, so a surface with a
  // single point still makes one call.
  double px = s.x[0], py = s.y[0];
  for (int k = 0; k < s.count(); ++k) {
    plot::ClipSegment(px, py, s.x[k], s.y[k], XMin, YMin, XMax, YMax, pic, true);
    px = s.x[k];
    py = s.y[k];
  }
  pic.DrawWidth = 1;
  pic.ForeColor = pic.BackColor;
}

void MaterialGraph::DrawGraph(plot::Surface& pic) {
  // Goes from the top line down, so each lower band paints over the one above, which stays visible
  // only between its own line and the next.
  for (int k = 1; k <= materialCount; ++k) {
    const int L = order[k];
    if (L < 1 || L > static_cast<int>(lines.size())) continue;
    const MaterialLine& l = lines[L - 1];
    pic.ForeColor = Color(LineColor(L));
    pic.DrawStyle = 0;
    for (int p = 1; p < l.count(); ++p)
      plot::ClipSegment(l.x[p - 1], l.y[p - 1], l.x[p], l.y[p], XMin, YMin, XMax, YMax, pic, true);
  }
  pic.DrawStyle = 0;
  pic.DrawWidth = 1;
  pic.Scale(0, 100, 100, 0);
}

void MaterialGraph::DrawLegend(plot::Surface* legend, plot::Surface* panel) {
  const int n = materialCount;
  for (plot::Surface* s : {legend, panel}) {
    if (s == nullptr) continue;
    s->DrawStyle = 0;
    s->Cls();
    s->DrawWidth = 1;
  }
  double fontKept = 0;
  if (legend != nullptr) {
    legend->ForeColor = Color(1);
    legend->Scale(0, 0, 120, 125);
    fontKept = legend->FontSize;
  }
  if (panel != nullptr) {
    // The height fits the rows exactly: they start at 7, are 5 apart and 4 high. With 3 materials
    // the fill row starts at 22 and ends at 26, which is 5 * 3 + 11.
    panel->Scale(0, 0, 120, 5.0 * n + 11);
    panel->CurrentX = 12;
    panel->CurrentY = 1;
    panel->FontSize = kMaterialLegendHeadingFont;
    panel->FontBold = true;
    panel->ForeColor = Color(1);
    panel->SetRole(plot::Role::Unlogged);
    panel->Print(" Legend");
    panel->FontSize = kMaterialLegendRowFont;  // legible on screen (the list rows are tall enough)
    panel->FontBold = false;
  }
  // The full legend: columns of 20 entries 5 units apart, 23 units wide. On a picture too low
  // for a line of text every 5 units the entries are a line apart and a column holds fewer;
  // a name that would run into the next column is shortened, and when the columns run out
  // the last place shows an ellipsis for the entries left out.
  const int entries = n + 1;  // the materials and the fill
  double step = 5;
  int perColumn = 20;
  int places = entries;
  if (legend != nullptr) {
    // The font must be set before the text height is measured, since the row step depends on it.
    // The caller's size is restored at the end.
    legend->FontSize = 6;
    step = std::max(5.0, legend->TextHeight("A"));
    // At a step of 8 a column holds 113 / 8, cut to 14, and five columns hold 70 entries. At the
    // normal step they hold 100, enough for 99 materials and the fill.
    if (step > 5) perColumn = std::clamp(static_cast<int>((125 - 12) / step), 1, 20);
    constexpr int columns = 5;  // 23 units each from 3, within the 120 units
    places = std::min(entries, perColumn * columns);
  }
  auto place = [&](int i) {  // entry i from 0: its swatch's top-left corner
    return std::pair<double, double>{3 + 23.0 * (i / perColumn), 12 + step * (i % perColumn)};
  };
  double py = 7;
  auto entry = [&](int i, int colour, const std::string& text) {
    if (legend != nullptr && i < places) {
      const auto [lx, ly] = place(i);
      // With 80 entries and 70 places, entry 69 shows the ellipsis without a swatch, and entries
      // 70 to 79 are dropped here; the panel still lists them.
      const bool mark = i == places - 1 && places < entries;
      legend->FontSize = 6;
      if (!mark) {
        legend->ForeColor = Color(colour);
        legend->Box(lx, ly, lx + 2, ly + 4, true);
      }
      // A name is held to 21 units only when an entry stands beside it in the next column;
      // otherwise it may run to the right edge at 120.
      const bool nextColumn = i + perColumn < places;
      const double room = (nextColumn ? lx + 23 : 120.0) - (lx + 2);
      legend->CurrentX = lx + 2;
      legend->CurrentY = ly + 2 - 1.5;
      legend->ForeColor = Color(1);
      legend->SetRole(plot::Role::Unlogged);
      legend->Print(mark ? std::string(plot::kEllipsis) : plot::FitTextWidth(*legend, text, room));
    }
    if (panel != nullptr) {
      panel->ForeColor = Color(colour);
      panel->Box(4, py, 12, py + 4, true);
      panel->CurrentX = 12;
      panel->CurrentY = py + 2 - 1.5;
      panel->ForeColor = Color(1);
      panel->SetRole(plot::Role::Unlogged);
      panel->Print(text);
    }
    py += 5;
  };
  for (int k = 1; k <= n; ++k) {
    // Rows follow the line numbers, not the drawing order; LineColor gives them the same colours
    // as the bands.
    entry(k - 1, LineColor(k),
          k <= static_cast<int>(legendEntries.size()) ? legendEntries[k - 1] : "");
  }
  entry(n, 109, " Fill");
  if (legend != nullptr) legend->FontSize = fontKept;
}

}  // namespace orvane::inputgraphs
