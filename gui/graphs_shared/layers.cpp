/*
 * Orders material lines by elevation and draws them as filled layers. SortVexaMaterial takes the
 * extents from the records, lets STORDER order the lines and turns the result into record indices
 * in a LayerTable. STORDER compares lines through YINT, which reads one line's elevation at a
 * station of another. DrawVexaGraph then fills from that table, so a sort that returned true has
 * to come first: it sets both the table and the kit extents that clip the drawing.
 */
#include "gui/graphs_shared/layers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gui/plot/clip.h"
#include "gui/plot/colors.h"

namespace orvane::graphs_shared {

namespace {

template <class T>
double Interpolate(const LayerLine& b, int i, T xA) {
  // Points i and i + 1 (from 1) of b are elements i - 1 and i.
  const T x1 = static_cast<T>(b.x[i - 1]), x2 = static_cast<T>(b.x[i]);
  const T y1 = static_cast<T>(b.y[i - 1]), y2 = static_cast<T>(b.y[i]);
  const T dx = x2 - x1;
  // A vertical step, or a station that runs back, takes the second point's elevation and avoids a
  // division by 0. Otherwise (0, 100) and (50, 98) have slope -0.04 and give 99 at station 25.
  if (dx < static_cast<T>(0.0001)) return static_cast<double>(y2);
  const T slope = (y2 - y1) / dx;
  return static_cast<double>(slope * xA + (y1 - slope * x1));
}

// The same stations and elevations, bit for bit.
bool SameValues(const std::vector<double>& a, const std::vector<double>& b) {
  // Comparing bytes makes a NaN equal to the same NaN, and 0 different from -0. Empty vectors
  // never reach memcmp, as their data pointers may be null.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

bool SameLines(const std::vector<LayerLine>& a, const std::vector<LayerLine>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!SameValues(a[i].x, b[i].x) || !SameValues(a[i].y, b[i].y)) return false;
  }
  return true;
}

bool SameOptions(const OrderOptions& a, const OrderOptions& b) {
  return a.singlePrecision == b.singlePrecision && a.exchangeLimit == b.exchangeLimit &&
         a.singlePass == b.singlePass;
}

}  // namespace

bool LayerLine::Increasing() const {
  // The answer is kept, and copied along with the line, so the points must not change after the
  // first call. Equal neighbouring stations still count as increasing.
  if (increasing_ < 0) increasing_ = std::is_sorted(x.begin(), x.begin() + count()) ? 1 : 0;
  return increasing_ == 1;
}

double YINT(const std::vector<LayerLine>& layers, int lineA, int pointA, int lineB,
            const OrderOptions& options) {
  const int n = static_cast<int>(layers.size());
  if (lineA < 1 || lineA > n || lineB < 1 || lineB > n) return -1;
  const LayerLine& a = layers[lineA - 1];
  const LayerLine& b = layers[lineB - 1];
  if (pointA < 1 || pointA > a.count()) return -1;
  const int nB = b.count();
  if (nB < 1) return -1;
  const double xA = a.x[pointA - 1];
  // The range test uses the same precision as the interpolation, so a station beyond an end by
  // less than a float can tell still counts as inside.
  if (options.singlePrecision) {
    const float xf = static_cast<float>(xA);
    if (xf > static_cast<float>(b.x[nB - 1]) || xf < static_cast<float>(b.x[0])) return -1;
  } else if (xA > b.x[nB - 1] || xA < b.x[0]) {
    return -1;
  }
  if (nB == 1) return b.y[0];
  // The bracket: the first point from the second on whose station is not below xA (the last
  // point when there is none); found by bisection along stations that never decrease.
  int i = 1;
  if (b.Increasing()) {
    // The search stops before the last element, so i is at most nB - 1 and points i and i + 1 both
    // exist. For stations 0, 50, 100, station 70 gives i = 2 and station 50 gives i = 1.
    i = static_cast<int>(std::lower_bound(b.x.begin() + 1, b.x.begin() + nB - 1, xA) - b.x.begin());
  } else {
    while (i + 1 < nB && b.x[i] < xA) ++i;
  }
  if (options.singlePrecision) return Interpolate<float>(b, i, static_cast<float>(xA));
  return Interpolate<double>(b, i, xA);
}

std::vector<int> STORDER(const std::vector<LayerLine>& layers, const OrderOptions& options) {
  const int P = static_cast<int>(layers.size());
  std::vector<int> order(P + 3);
  for (int i = 0; i < P + 3; ++i) order[i] = i;
  if (P < 2) return order;
  const int limit = options.exchangeLimit > 0 ? options.exchangeLimit : 2 * P + 2;
  auto elev = [&](int layer, int p) {
    const double y = layers[layer - 1].y[p - 1];
    return options.singlePrecision ? static_cast<double>(static_cast<float>(y)) : y;
  };
  // Whether layer b must come above layer a depends on the pair alone: each pair is compared
  // once (0 not yet known, 1 no, 2 yes).
  std::vector<unsigned char> known(static_cast<size_t>(P + 1) * (P + 1), 0);
  // YINT of the points of layer a in turn on layer b: where both lines run with increasing
  // stations the bracket only moves forward, so it is carried from one point to the next.
  auto yint = [&](int a, int p, int b, int& hint) {
    const LayerLine& A = layers[a - 1];
    const LayerLine& B = layers[b - 1];
    if (options.singlePrecision || !A.Increasing() || !B.Increasing()) {
      return YINT(layers, a, p, b, options);
    }
    const int nB = B.count();
    const double xA = A.x[p - 1];
    if (nB < 1 || xA > B.x[nB - 1] || xA < B.x[0]) return -1.0;
    if (nB == 1) return B.y[0];
    if (hint < 1) hint = 1;
    while (hint < nB - 1 && B.x[hint] < xA) ++hint;
    return Interpolate<double>(B, hint, xA);
  };
  // True when lj must come above li: lj passes more than 0.0001 over a point of li, or a point of
  // lj, its last one apart, lies that much over li. One such point is enough.
  auto rises = [&](int li, int lj) {
    unsigned char& k = known[static_cast<size_t>(li) * (P + 1) + lj];
    if (k != 0) return k == 2;
    bool found = false;
    const int ni = layers[li - 1].count();
    int hint = 1;
    for (int p = 1; p <= ni; ++p) {
      const double e = yint(li, p, lj, hint);
      if (e - 0.0001 > elev(li, p)) {
        found = true;
        break;
      }
    }
    if (!found) {
      const int nj = layers[lj - 1].count();
      hint = 1;
      for (int p = 1; p <= nj - 1; ++p) {
        const double e = yint(lj, p, li, hint);
        // The first test amounts to e > 0 and passes over the -1 that stands for a station outside
        // li.
        if (e + 0.0001 > 0.0001 && elev(lj, p) > e + 0.0001) {
          found = true;
          break;
        }
      }
    }
    k = found ? 2 : 1;
    return found;
  };
  if (options.singlePass) {
    for (int i = 1; i < P; ++i)
      for (int j = i + 1; j <= P; ++j)
        if (rises(order[i], order[j])) std::swap(order[i], order[j]);
    return order;
  }
  int i = 1;
  int exchanges = 0;  // at position i
  // After an exchange the new line at position i is compared again from i + 1 on. Level lines at
  // 10, 20 and 30 go from 1 2 3 to 2 1 3, then 3 1 2, and position 2 makes it 3 2 1. The limit
  // ends the exchanges at a position where crossing lines would keep changing places.
  while (i < P) {
    bool found = false;
    for (int j = i + 1; j <= P && !found; ++j) {
      found = rises(order[i], order[j]);
      if (found) std::swap(order[i], order[j]);
    }
    if (found && ++exchanges < limit) continue;
    ++i;
    exchanges = 0;
  }
  return order;
}

bool SortVexaMaterial(const ProfileSet& lines, int count, int graph, const PointCounts& counts,
                      bool keepOrder, plot::PlotKit& kit, LayerTable& table,
                      const SortOptions& options) {
  if (count < 1) return false;
  const int records = lines.Options().records;
  count = std::min({count, records, options.maxLayers});
  // The points that can really be read: a negative PointCount gives 0, and one larger than the
  // storage is cut to it.
  auto stored = [&](int i) {
    const ProfileLine& l = lines[i];
    return std::max(0, std::min<int>(l.PointCount, static_cast<int>(l.X.size())));
  };
  kit.XMin = kit.XMax = lines[0].PX(0);
  kit.YMin = kit.YMax = lines[0].PY(0);
  std::vector<LayerLine> layers(count);
  for (int i = 0; i < count; ++i) {
    const ProfileLine& l = lines[i];
    const int n = stored(i);
    for (int j = 0; j < n; ++j) {
      const double x = l.X[j], y = l.Y[j];
      if (x > kit.XMax) kit.XMax = x;
      if (x < kit.XMin) kit.XMin = x;
      if (y > kit.YMax) kit.YMax = y;
      if (y < kit.YMin) kit.YMin = y;
    }
    // The ordering compares the points the reader announced, as far as they are stored.
    const int c = std::clamp<int>(counts[i], 0, static_cast<int>(l.X.size()));
    layers[i].x.assign(l.X.begin(), l.X.begin() + c);
    layers[i].y.assign(l.Y.begin(), l.Y.begin() + c);
  }
  // Written with negated comparisons so that a NaN extent counts as flat too.
  auto flat = [&] { return !(kit.XMax > kit.XMin) || !(kit.YMax > kit.YMin); };
  // One level line at 96 has no height; a frame record running from 98 to 100 widens the
  // elevations to 96 .. 100.
  if (flat() && options.frameRecord >= 0 && lines.ValidRecord(options.frameRecord)) {
    const ProfileLine& f = lines[options.frameRecord];
    for (int j = 0; j < stored(options.frameRecord); ++j) {
      kit.XMin = std::min(kit.XMin, f.X[j]);
      kit.XMax = std::max(kit.XMax, f.X[j]);
      kit.YMin = std::min(kit.YMin, f.Y[j]);
      kit.YMax = std::max(kit.YMax, f.Y[j]);
    }
  }
  if (flat()) return false;
  // Reached only with usable extents. A false return leaves the graph's initial extents and the
  // table as they were, though the kit's current extents may already have changed.
  kit.StoreInitialExtents(graph);
  std::vector<int> order;
  if (count > 1 && !keepOrder) {
    LayerTable::OrderCache& cache = table.orderCache;
    // Both the lines and the options must match, since the options alone can change the order.
    if (cache.valid && SameLines(cache.lines, layers) &&
        SameOptions(cache.options, options.order)) {
      order = cache.order;
    } else {
      order = STORDER(layers, options.order);
      // The lines are moved only after STORDER has used them; from here on only order and counts
      // are read.
      cache.lines = std::move(layers);
      cache.options = options.order;
      cache.order = order;
      cache.valid = true;
    }
  } else {
    order.resize(count + 3);
    for (int i = 0; i < count + 3; ++i) order[i] = i;
  }
  // order holds layer numbers 1 .. count from top to bottom; with keepOrder, 0 .. count - 1
  // stand for themselves (the record index is order - 1 for the ordered case only when the
  // layers were numbered from 1).
  table.count = count;
  table.order.assign(count + 1, 0);
  table.pointCounts.assign(count, 0);
  for (int k = 1; k <= count; ++k) {
    // Turns the list over, because row 1 is the lowest layer. An order of 3, 2, 1 gives rows 1 to
    // 3 the records 0, 1, 2; a kept order gives them 2, 1, 0, so record 0 is on top.
    const int i = count + 1 - k;
    const int rec = std::clamp(order[i] - 1, 0, count - 1);
    table.order[k] = rec;
    table.pointCounts[k - 1] = counts[rec];
  }
  return true;
}

int MaterialColorEntry(int m) {
  // A negative record takes the first colour; record 95 takes entry 109 and record 96 is back at
  // 14.
  if (m < 0) m = 0;
  return 14 + m % 96;
}

void DrawVexaGraph(plot::Surface& pic, ProfileSet& lines, const LayerTable& table,
                   const plot::PlotKit& kit, std::optional<double> valleyFloor,
                   const VexaOptions& options) {
  const plot::ColorLists& L = plot::Lists();
  const double xmin = kit.XMin, xmax = kit.XMax, ymin = kit.YMin, ymax = kit.YMax;
  // Each layer fills down to the bottom over the layers above it.
  pic.BeginFillStack();
  for (int k = table.count; k >= 1; --k) {
    const int m = table.order[k];
    if (!lines.ValidRecord(m)) continue;
    ProfileLine& l = lines[m];
    // Set before the test for points, so an empty record gets its number as well.
    l.DrawOrder = m + 1;
    pic.ForeColor = L.ColorList[MaterialColorEntry(m)];
    pic.DrawStyle = 0;
    const int n = std::max(0, std::min<int>(l.PointCount, static_cast<int>(l.X.size())));
    if (n == 0) continue;
    double px = l.X[0], py = l.Y[0];
    // Only the starting point is rounded to single precision; the points after it keep their full
    // values.
    if (options.singleStart) {
      px = static_cast<float>(px);
      py = static_cast<float>(py);
    }
    pic.CurrentX = px;
    pic.CurrentY = py;
    for (int j = 1; j < n; ++j) {
      // Each segment is clipped by itself, so px and py must move on to the unclipped point, not
      // to where the clipped line ended.
      plot::ClipSegment(px, py, l.X[j], l.Y[j], xmin, ymin, xmax, ymax, pic, true);
      px = l.X[j];
      py = l.Y[j];
    }
  }
  pic.EndFillStack();
  pic.DrawStyle = 0;
  pic.DrawWidth = 1;
  const double xr = xmax - xmin, yr = ymax - ymin;
  kit.SetAxisScale(pic);
  if (!valleyFloor || !std::isfinite(*valleyFloor)) return;
  const double vf = *valleyFloor;
  pic.ForeColor = options.blackValley ? 0 : L.ColorList[1];
  // The elevation is mirrored within the extents for the axis scale: between 90 and 100 a floor at
  // 92 is drawn at 98. A floor at ymin gives exactly ymax, which passes only with valleyAtBottom.
  const double m = ymin + ymax - vf;
  if (!(m < ymax) && !(options.valleyAtBottom && m <= ymax)) return;
  pic.Line(xmin + 0.1 * xr, m, xmin + 0.9 * xr, m);
  pic.CurrentX = xmin + 0.2 * xr;
  pic.CurrentY = m - 0.066 * yr;
  pic.SetRole(plot::Role::Unlogged);
  pic.Print("VALLEY FLOOR");
  // The marker logs the elevation itself, not the mirrored height used for drawing.
  plot::LogMarker(pic, "valley", xmin + 0.1 * xr, vf, xmin + 0.9 * xr, vf);
}

void RedrawAxisBox(plot::PlotKit& k, plot::Surface& pic, bool axisPen) {
  k.SetAxisScale(pic);
  // Set first so that the box is painted over the picture whatever mode the surface was left in.
  pic.Mode = plot::DrawMode::Copy;
  if (axisPen) {
    k.SetAxisPen(pic);
  } else {
    pic.DrawWidth = 1;
    pic.DrawStyle = 0;
    pic.ForeColor = plot::Lists().ColorList[1];
  }
  // Two strokes from the corner (XMin, YMin) meet at the opposite one. LineTo goes on from the end
  // of the Line before it, so the calls must stay in pairs.
  pic.Line(k.XMin, k.YMin, k.XMin, k.YMax);
  pic.LineTo(k.XMax, k.YMax);
  pic.Line(k.XMin, k.YMin, k.XMax, k.YMin);
  pic.LineTo(k.XMax, k.YMax);
}

}  // namespace orvane::graphs_shared
