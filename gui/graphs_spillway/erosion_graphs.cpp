/*
 * Reads a spillway run's eroded profiles, summary values and discharge curves, and draws them as
 * two graphs: the erosion cross-section and the discharge hydrograph. Both recipes read each file
 * before they draw, because damage notices and axis extents depend on everything that will be
 * shown. They widen the kit's extents, store them as the starting view, put back a kept zoom, and
 * then draw axes, curves and ticks. The overlays of a sampled run come from the run summary:
 * FindSampleDeck gives a first row, InstanceFile turns the row names into paths, and the ticked
 * instances are drawn in styles 11 to 13. The target's kit and state are shared by all these
 * steps, so changes to margins and extents are undone or stored before a graph returns.
 */
#include "gui/graphs_spillway/erosion_graphs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>
#include <vector>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "exchange/breach_tables.h"
#include "exchange/listing.h"
#include "exchange/result_files.h"
#include "exchange/spillway_results.h"
#include "exchange/text_input.h"
#include "gui/graphs_spillway/legend.h"
#include "gui/plot/clip.h"
#include "gui/plot/colors.h"

namespace orvane::graphs_spillway {

namespace {

// A curve segment clipped to the kit's extents.
void Segment(plot::Surface& pic, double x1, double y1, double x2, double y2,
             const plot::PlotKit& k) {
  // The last argument false asks for a plain line; DrawASProfFill passes true to the same call to
  // get its filling.
  plot::ClipSegment(x1, y1, x2, y2, k.XMin, k.YMin, k.XMax, k.YMax, pic, false);
}

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, so each char goes in as unsigned
  // char; otherwise names with accented letters could break it.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The name before its last underscore ("" without one).
std::string BaseOf(const std::string& name) {
  // The position counts from 1, with 0 for no underscore. For "Dam2_004" it is 5, so the first 4
  // characters, "Dam2", are returned; without an underscore p - 1 would be -1, which max lifts to
  // 0.
  const int p = deck::LastUnderscorePos(name);
  return name.substr(0, static_cast<size_t>(std::max(0, p - 1)));
}

// The margins of a graph for the length of its drawing: wide (a legend panel beside it) or
// the one-series margin.
class Margin {
 public:
  // The old option and series count are saved before either is changed. The kit is held by
  // reference, so it must outlive this object.
  Margin(plot::PlotKit& k, bool wide)
      : k_(k), wide_(k.Options.WideRightAlways), count_(k.SeriesCount) {
    k.Options.WideRightAlways = wide;
    // The count is lowered to 1 only for the narrow margin; the wide one leaves the kit's own
    // count standing.
    if (!wide) k.SeriesCount = 1;
  }
  // Restoring in the destructor covers the early returns of the graphs as well, where nothing
  // could be drawn.
  ~Margin() {
    k_.Options.WideRightAlways = wide_;
    k_.SeriesCount = count_;
  }

 private:
  plot::PlotKit& k_;
  bool wide_;
  int count_;
};

// These four tables share one index: 0 maximum, 1 mean, 2 minimum. It is also the index of
// OverlayChoice and the value of ErosionOverlay::which, so their order must change together.
constexpr const char* kErosionNames[3] = {"Max Erosion", "Mean Erosion", "Min Erosion"};
constexpr const char* kErosionMissing[3] = {" pertaining to Max. Erosion is not present",
                                            " pertaining to Mean is not present",
                                            " pertaining to Min. Erosion is not present"};
constexpr const char* kHydroNames[3] = {"Max Hydrograph", "Mean Hydrograph", "Min Hydrograph"};
constexpr const char* kHydroMissing[3] = {" pertaining to Maximum Percent Eroded is not present",
                                          " pertaining to Mean Percent Eroded is not present",
                                          " pertaining to Minimum Percent Eroded is not present"};

// The kit's message callback may be unset, and the text is then dropped.
void Message(plot::PlotKit& k, const std::string& text) {
  if (k.Message) k.Message("Error", text);
}

}  // namespace

// ---- Readers -----------------------------------------------------------------------------

std::optional<std::string> ErodedProfilePath(const std::string& deckPath) {
  return exchange::ResultFilePath(deckPath, "DG6");
}

bool ReadErodedProfilesFile(const std::string& path, graphs_shared::ProfileSet& lines,
                            graphs_shared::PointCounts& counts, std::array<std::string, 4>& header,
                            std::vector<std::string>* damaged) {
  // Only the first count is cleared before the file is tried. The callers here pass counts that
  // start at zero, so records the file does not reach have no points.
  counts[0] = 0;
  const auto file = exchange::ReadErodedProfileFile(path);
  if (!file) return false;
  // Damage does not fail the read: the blocks before it are still stored and drawn, and the notice
  // tells the user that the file is incomplete.
  if (file->damage && damaged) damaged->push_back(plot::DamageNotice(path, file->damage.line));
  for (size_t i = 0; i < file->headings.size(); ++i) header[i] = file->headings[i];
  int k = 0;
  for (const exchange::GraphBlock& b : file->blocks) {
    // Blocks beyond the records the set can hold are left out, and what was stored so far still
    // counts as a successful read.
    if (!lines.ValidRecord(k)) return true;
    counts[k] = b.count;
    // The count announced by the block is stored before its points arrive, so it can exceed the
    // points held. Code that walks a line therefore limits it with StoredPoints.
    lines[k].PointCount = b.count;
    for (int j = 0; j < static_cast<int>(b.points.size()); ++j)
      if (!lines.Set(k, j, b.points[j].station, b.points[j].elevation)) return true;
    // A block with fewer points than it announces keeps those it has and ends the reading, so no
    // later block can take the wrong record.
    if (b.points.size() < static_cast<size_t>(b.count)) return true;
    ++k;
  }
  return true;
}

ErosionSummary ReadErosionSummary(const std::string& deckPath,
                                  const std::optional<deck::SpillwayDeckTables>& deckTables,
                                  const ErosionSummary& previous) {
  // Starting from the previous summary keeps its fields when no file is found. Its unreadLine
  // entries are kept too, so summaryRead is reset to stop ErosionCaptionNotices from reporting
  // them for a file not read this time.
  ErosionSummary s = previous;
  s.summaryRead = false;
  if (const auto path = exchange::ResultFilePath(deckPath, "DIS")) {
    if (const auto file = exchange::ReadSpillwaySummaryFile(*path)) {
      s.summaryRead = true;
      s.summaryPath = *path;
      // The run manager's rewritten summary starts with the spillway's name.
      const bool rewritten = exchange::SummaryRewritten(file->lines);
      const std::size_t shift3 = rewritten ? 1 : 0, shift5 = rewritten ? 2 : 0;
      // A value the file does not give whole is not known: neither a part of it nor the value
      // of an earlier file.
      auto line = [&](std::size_t n, std::string& field, std::size_t& unread) {
        exchange::Damage damage;
        field = exchange::SummaryValue(*file, n, damage).value_or("");
        unread = damage.line;
      };
      line(3 + shift3, s.ErosionCrest, s.unreadLine[0]);
      line(4 + shift3, s.ErosionBW, s.unreadLine[1]);
      line(7 + shift5, s.ErosionBreachTime, s.unreadLine[2]);
      line(31 + shift5, s.ErosionPercentEroded, s.unreadLine[3]);
    }
  }
  // The identifier comes from the deck and not from the summary, so it is updated even when the
  // summary could not be read.
  if (deckTables && deckTables->identifier) s.ErosionIdentifier = *deckTables->identifier;
  return s;
}

// ---- Drawing pieces ----------------------------------------------------------------------

void DrawASProfFill(plot::Surface& pic, const graphs_shared::ProfileSet& lines, int record,
                    const plot::PlotKit& kit, int colorEntry) {
  pic.DrawStyle = 0;
  pic.DrawWidth = 1;
  pic.ForeColor = plot::Lists().ColorList[colorEntry];
  if (lines.ValidRecord(record)) {
    const graphs_shared::ProfileLine& l = lines[record];
    const int n = StoredPoints(l, l.PointCount);
    if (n > 0) {
      double px = static_cast<float>(l.X[0]), py = static_cast<float>(l.Y[0]);
      pic.CurrentX = px;
      pic.CurrentY = py;
      for (int i = 1; i < n; ++i) {
        // Each edge of the profile is filled on its own. The start point moves on afterwards
        // whether or not the edge was visible, so a profile that leaves the view and returns stays
        // connected.
        plot::ClipSegment(px, py, l.X[i], l.Y[i], kit.XMin, kit.YMin, kit.XMax, kit.YMax, pic,
                          true);
        px = l.X[i];
        py = l.Y[i];
      }
    }
  }
  pic.DrawWidth = 1;
  // Whatever is drawn next has to set its own fore colour, or it would be invisible against the
  // background.
  pic.ForeColor = pic.BackColor;
}

void DrawProfileRecord(plot::Surface& pic, const graphs_shared::ProfileSet& lines,
                       const graphs_shared::PointCounts& counts, int which,
                       const plot::PlotKit& kit) {
  const int k = which + 11;
  const plot::ColorLists& L = plot::Lists();
  pic.ForeColor = L.ColorList[k];
  // A width entry of 0 is raised to 1 so that the curve still has a valid pen. The pen is not put
  // back afterwards, so the next drawing step sets its own.
  pic.DrawWidth = std::max(1, L.WidthList[k]);
  pic.DrawStyle = L.ComboList[k];
  const graphs_shared::ProfileLine& l = lines[1];
  const int n = StoredPoints(l, counts[1]);
  for (int j = 1; j < n; ++j) Segment(pic, l.X[j - 1], l.Y[j - 1], l.X[j], l.Y[j], kit);
}

// The slope is measured after the vertical mirroring in DrawDashedSegment, so its sign is opposite
// to that of the data. A line rising by 5 per unit arrives as -5 and gets dashes of 100 with gaps
// of 50; one falling by 0.1 arrives as 0.1 and gets 5 and 4. The lengths are measured along x.
Dash DashOfSlope(double m) {
  if (m > 0 && m <= 0.2679) return {5, 4};
  if (m < -3.73) return {100, 50};
  return {10, 5};
}

void DrawDashedSegment(double x1, double y1, double x2, double y2, double xmin, double ymin,
                       double xmax, double ymax, plot::Surface& pic, int which) {
  // The loops below step towards larger x, so the ends are put in that order first. Equal stations
  // are not swapped, which is why the vertical case works out its own direction.
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // A style outside 0 to 2 falls back to colour entry 0 instead of indexing past the statistics
  // entries.
  const int k = which >= 0 && which <= 2 ? which + 11 : 0;
  const int width = pic.DrawWidth, style = pic.DrawStyle;
  const plot::Color color = pic.ForeColor;
  pic.DrawWidth = 2;
  pic.ForeColor = plot::Lists().ColorList[k];
  pic.DrawStyle = 2;
  const plot::ClipPieces r = plot::ClipPiecesOf(x1, y1, x2, y2, xmin, ymin, xmax, ymax, false);
  // Subtracting an elevation from this sum mirrors it about the middle of the view: with extents
  // 100 to 300, an elevation of 120 becomes 280. The slope, the dash choice and the boxes all use
  // the mirrored values.
  const double s = ymin + ymax;
  auto dashes = [&](plot::ClipPoint a, plot::ClipPoint b) {
    const double ax = a.x, ay = s - a.y, bx = b.x, by = s - b.y;
    constexpr int kMaxDashes = 100000;
    // The guard bounds each loop even when the coordinates are so large that adding a step no
    // longer changes them.
    int guard = 0;
    if (ax == bx) {
      const double dir = by >= ay ? 1 : -1;  // towards the second end either way
      // A dash of 2.5 is drawn every 4 units while it fits whole. A length of 10 gets two, at 0
      // and 4; the one at 8 would end at 10.5 and is left out.
      for (double y = ay; dir * (by - (y + dir * 2.5)) >= 0 && guard < kMaxDashes;
           y += dir * 4, ++guard) {
        pic.Box(ax, y, ax, y + dir * 2.5, true);
      }
    } else if (ay == by) {
      // Level pieces use dashes of 300 every 450 along x, again only whole ones. A piece of 1000
      // gets them at 0 and 450, and one shorter than 300 gets none.
      for (double x = ax; x + 300 <= bx && guard < kMaxDashes; x += 450, ++guard) {
        pic.Box(x, ay, x + 300, ay, true);
      }
    } else {
      // Both ends of a dash are computed from the line equation instead of being added up step by
      // step, so rounding does not let the dashes drift off the line.
      const double m = (by - ay) / (bx - ax), b0 = ay - m * ax;
      const Dash d = DashOfSlope(m);
      for (double x = ax; x + d.dash <= bx && guard < kMaxDashes; x += d.dash + d.gap, ++guard) {
        pic.Box(x, m * x + b0, x + d.dash, m * (x + d.dash) + b0, true);
      }
    }
  };
  // Clipping can leave nothing to draw, one piece, or a second piece that runs on from the end of
  // the first to q.
  if (r.draw) {
    dashes(r.p1, r.p2);
    if (r.topFound) dashes(r.p2, r.q);
  }
  // The pen is put back, so a caller can mix dashed segments with its own drawing.
  pic.DrawWidth = width;
  pic.DrawStyle = style;
  pic.ForeColor = color;
}

std::optional<double> ElevationAt(const graphs_shared::ProfileLine& line, int count, double x) {
  const int n = StoredPoints(line, count);
  if (n < 1) return std::nullopt;
  double xa = line.X[0], ya = line.Y[0];
  // The line starts to the right of x, so there is nothing to interpolate from. The walk relies on
  // stations that do not decrease.
  if (xa > x) return std::nullopt;
  for (int k = 1; k < n; ++k) {
    const double xb = line.X[k], yb = line.Y[k];
    if (xb >= x) {
      // The walk passes a point only while its station is below x, so this happens only when the
      // first two points both lie at x. Returning the second elevation avoids a division by zero.
      if (xb == xa) return yb;  // two points at one station
      // Between (100, 50) and (110, 40), station 104 gives 50 + 4 * (-10) / 10 = 46.
      return ya + (x - xa) * (yb - ya) / (xb - xa);
    }
    xa = xb;
    ya = yb;
  }
  return std::nullopt;
}

double BarrierFoot(const graphs_shared::ProfileLine& line, int count, double B, double ymax) {
  const int n = StoredPoints(line, count);
  if (n < 1) return ymax;
  double xa = line.X[0], ya = line.Y[0];
  // Unlike ElevationAt, a station exactly at the first point counts as outside the line, because
  // the foot is taken only from a bracket that starts before B.
  if (xa >= B) return ymax;
  int k = 1;
  // The walk stops at the first point at or beyond B, leaving (xa, ya) as the last point before
  // it.
  while (k <= n - 1 && line.X[k] < B) {
    xa = line.X[k];
    ya = line.Y[k];
    ++k;
  }
  if (k > n - 1) return ymax;
  const double xb = line.X[k], yb = line.Y[k];
  // A bracket no wider than 0.01 is treated as a vertical step, since dividing by so small a width
  // would make the foot unreliable.
  if (xb <= xa + 0.01) return ymax;
  // Between (200, 1010) and (220, 1000), a barrier at 205 has its foot at 1010 + 5 * (-10) / 20 =
  // 1007.5.
  return ya + (B - xa) * (yb - ya) / (xb - xa);
}

void DrawASEGraph(plot::Surface& pic, const graphs_shared::ProfileSet& lines,
                  const graphs_shared::PointCounts& counts, const plot::PlotKit& kit,
                  const graphs_shared::DeckValues& deck, const std::string& headerLine3,
                  const ErosionDetailOptions& options) {
  const plot::ColorLists& L = plot::Lists();
  // Final eroded surface.
  pic.ForeColor = L.ColorList[3];
  pic.DrawStyle = 0;
  pic.DrawWidth = std::max(1, L.WidthList[3]);
  const graphs_shared::ProfileLine& before = lines[0];
  const graphs_shared::ProfileLine& eroded = lines[1];
  const int n1 = StoredPoints(eroded, counts[1]);
  for (int j = 1; j < n1; ++j) {
    Segment(pic, eroded.X[j - 1], eroded.Y[j - 1], eroded.X[j], eroded.Y[j], kit);
  }
  // Hatching of the eroded material, 100 lines across the view.
  pic.ForeColor = L.ColorList[3];
  pic.DrawWidth = 1;
  // The spacing follows the current view, so zooming in keeps the number of lines and brings them
  // closer together. For a view from 0 to 500 they stand at 5, 10 and so on up to 500.
  const double step = (kit.XMax - kit.XMin) / 100;
  for (int i = 1; i <= 100; ++i) {
    const double x = kit.XMin + i * step;
    const auto y0 = ElevationAt(before, counts[0], x);
    const auto y1 = ElevationAt(eroded, counts[1], x);
    // Both surfaces must reach the station, and the one before erosion must be higher. Places
    // where the eroded surface is level with it or above it stay unhatched.
    if (y0 && y1 && *y0 > *y1) Segment(pic, x, *y0, x, *y1, kit);
  }
  // Barrier.
  pic.ForeColor = L.ColorList[8];
  pic.DrawStyle = L.ComboList[8];
  pic.DrawWidth = std::max(1, L.WidthList[8]);
  // The top of the barrier is read from the file's third heading. If no number is found there, the
  // barrier and its label are left out even when the deck has one.
  const auto top = deck::FieldNumber(graphs_shared::SplitWords(headerLine3, 5));
  if (deck.HasBarrier && top) {
    const double B = deck.BarrierStation, T = *top;
    const double yB = BarrierFoot(before, counts[0], B, kit.YMax);
    const int W = L.WidthList[8];
    if (L.ComboList[8] > 0) {
      // With a style above 0, the thickness is built from strokes of width 1 set side by side,
      // each a 600th of the view apart.
      const double dx = (kit.XMax - kit.XMin) / 600;
      pic.DrawWidth = 1;
      const int h = static_cast<int>(std::nearbyint(W / 2.0));
      // The range holds exactly W strokes placed around B. A width of 4 gives h = 2 and offsets -1
      // to 2; a width of 5 gives 2.5, rounded to the even 2, and offsets -2 to 2.
      for (int k = h - W + 1; k <= h; ++k) {
        Segment(pic, B + k * dx, T, B + k * dx, yB, kit);
      }
    } else {
      pic.DrawWidth = std::max(1, W);
      Segment(pic, B, T, B, yB, kit);
    }
    plot::LogMarker(pic, "barrier", B, T, B, yB);
    pic.ForeColor = options.blackBarrierLabel ? 0 : L.ColorList[1];
    // The label starts 15 percent of the view's width left of the barrier, but never outside the
    // left edge. Its height is 70 percent of the way from the barrier's top to the upper edge, so
    // a top of 1000 under an edge of 1020 puts it at 1014.
    pic.CurrentX = std::max(B - 0.15 * (kit.XMax - kit.XMin), kit.XMin);
    pic.CurrentY = T + 0.7 * (kit.YMax - T);
    pic.SetRole(plot::Role::Unlogged);
    pic.Print("BARRIER");
  }
  const int n0 = StoredPoints(before, counts[0]);
  // Surface before erosion, over everything else.
  pic.ForeColor = L.ColorList[2];
  pic.DrawStyle = L.ComboList[2];
  pic.DrawWidth = std::max(1, L.WidthList[2]);
  for (int j = 1; j < n0; ++j) {
    Segment(pic, before.X[j - 1], before.Y[j - 1], before.X[j], before.Y[j], kit);
  }
}

plot::DumpSeries DrawTopsoilFill(plot::Surface& pic, const graphs_shared::ProfileSet& lines,
                                 int profileCount, const plot::PlotKit& kit,
                                 const std::string& topsoilDepthText,
                                 const std::string& stationLimitLowText,
                                 const std::string& stationLimitHighText) {
  plot::DumpSeries drawn;
  drawn.name = "Topsoil";
  const double t = deck::VbVal(topsoilDepthText);
  // Written this way, the test also turns away a depth that is not a number, which a plain
  // comparison with t <= 0 would let through.
  if (!(t > 0)) return drawn;
  const double sLow = deck::VbVal(stationLimitLowText);
  const double sHigh = deck::VbVal(stationLimitHighText);
  pic.DrawStyle = 2;
  pic.DrawWidth = 1;
  pic.ForeColor = plot::Lists().ColorList[9];
  const int r = profileCount + 1;
  if (!lines.ValidRecord(r)) return drawn;
  const graphs_shared::ProfileLine& l = lines[r];
  const int n = StoredPoints(l, l.PointCount);
  if (n < 1) return drawn;
  double px = l.X[0], py = l.Y[0] - t;
  pic.CurrentX = px;
  pic.CurrentY = py;
  // Neighbouring segments share an end, so a point equal to the last one in single precision is
  // not stored again. The points are kept as limited by the stations, not as clipped to the view.
  auto keep = [&](double x, double y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (!drawn.x.empty() && drawn.x.back() == fx && drawn.y.back() == fy) return;
    drawn.x.push_back(fx);
    drawn.y.push_back(fy);
  };
  for (int i = 1; i < n; ++i) {
    double cx = l.X[i], cy = l.Y[i] - t;
    bool draw = false;
    if (px >= sLow && cx <= sHigh) {
      draw = true;
    } else if (px < sLow && cx > sLow) {
      // The elevation is worked out before px moves, because the division needs the original
      // width. From (90, 50) to (110, 40) with a low limit of 100, the segment starts at (100,
      // 45).
      py = py + (cy - py) * (sLow - px) / (cx - px);
      px = sLow;
      draw = true;
    } else if (px < sHigh && cx > sHigh) {
      // The same order holds at the high limit: cy first, then cx. From (290, 45) to (310, 35)
      // with a limit of 300, the segment ends at (300, 40).
      cy = py + (cy - py) * (sHigh - px) / (cx - px);
      cx = sHigh;
      draw = true;
    }
    if (draw) {
      plot::ClipSegment(px, py, cx, cy, kit.XMin, kit.YMin, kit.XMax, kit.YMax, pic, false);
      keep(px, py);
      keep(cx, cy);
    }
    // After a cut at the high limit the next segment starts exactly there, so one that goes
    // further right passes none of the three tests and the line ends.
    px = cx;
    py = cy;
  }
  pic.DrawWidth = 1;
  pic.ForeColor = pic.BackColor;
  pic.DrawStyle = 0;
  return drawn;
}

std::vector<std::string> ErosionCaptionNotices(const ErosionSummary& s, int mode,
                                               bool erosionValues) {
  if (mode < 2 || mode > 3 || !s.summaryRead) return {};
  std::size_t first = 0;
  for (std::size_t k = 0; k < s.unreadLine.size(); ++k) {
    const bool shown = k < 2 || (mode == 2 && erosionValues);
    const std::size_t line = s.unreadLine[k];
    if (shown && line != 0 && (first == 0 || line < first)) first = line;
  }
  if (first == 0) return {};
  return {plot::DamageNotice(s.summaryPath, first)};
}

void DrawErosionCaption(plot::Surface& pic, int mode, const std::string& deckPath,
                        const ErosionSummary& s, bool erosionValues) {
  if (mode < 1 || mode > 3) return;
  const std::string name = deck::StripExtension(deck::FileNameOf(deckPath));
  const auto value = [](const std::string& v) { return v.empty() ? std::string("not read") : v; };
  std::string l1, l2;
  double x = 20;
  if (mode == 1) {
    l1 = "FILE = " + name;
    l2 = "Identifier = " + s.ErosionIdentifier;
  } else {
    l1 = "Crest = " + value(s.ErosionCrest) + ",   BW = " + value(s.ErosionBW) +
         ",   FILE = " + name;
    l2 = "Identifier = " + s.ErosionIdentifier;
    if (mode == 2) x = 15;
    if (mode == 2 && erosionValues) {
      l2 += ",   Percent Eroded = " + value(s.ErosionPercentEroded) +
            ",   Breach Time = " + value(s.ErosionBreachTime);
    }
  }
  // The text positions below are in these units, so the scale must be set before the block is
  // printed. It replaces the caller's scale, which is why DrawErosionGraph prints the caption
  // before the axes.
  pic.Scale(0, 0, 100, 200);
  pic.ForeColor = plot::Lists().ColorList[1];
  // Lines at 177 and 186, kept apart and within the picture by the foot block's rule.
  plot::PrintFootBlock(pic, {{x, 177}, {x, 186}}, {l1, l2});
}

// ---- Sample overlays ---------------------------------------------------------------------

int FindSampleDeck(const std::string& runName, const std::vector<std::string>& rowNames,
                   int rowCount, bool wholeRunName) {
  if (rowCount <= 0) return -1;
  const std::string base = Lower(wholeRunName ? runName : BaseOf(runName));
  // The stated row count may be larger than the list of names, so the smaller of the two limits
  // the search.
  const int n = std::min<int>(rowCount, static_cast<int>(rowNames.size()));
  for (int i = 0; i < n; ++i) {
    std::string row = BaseOf(rowNames[i]);
    if (wholeRunName) {
      // Without its spillway digit; a name too short for one matches nothing.
      if (row.empty()) continue;
      // For the row "Dam2_004" the base is "Dam2"; without its last character it is "Dam", which
      // is compared with the whole run name.
      row.pop_back();
    }
    if (Lower(row) == base) return i;
  }
  return -2;
}

std::optional<std::string> InstanceFile(const std::string& projectDirectory,
                                        const std::string& name, const std::string& ext) {
  const int p = deck::LastUnderscorePos(name);
  // The position counts from 1, so at least two characters must stand before the underscore: one
  // for the folder name and one for the digit dropped from it. "Dam2_004" gives the folder "Dam"
  // and the stem "Dam/Dam2_004".
  if (p < 3 || name[p - 1] != '_') return std::nullopt;
  // The name becomes part of a path twice, as folder and as file, so path separators, drive colons
  // and parent steps are refused before it is joined.
  for (const char* bad : {"/", "\\", "..", ":"}) {
    if (name.find(bad) != std::string::npos) return std::nullopt;
  }
  const std::string folder = projectDirectory + "/" + name.substr(0, p - 2);
  const std::string stem = folder + "/" + name;
  // ResultFilePath works from a deck path, so the deck's extension is added to the stem for the
  // lookup. When it finds nothing, the plain path is still returned, so the caller's read fails
  // and its message can name the file.
  if (const auto found = exchange::ResultFilePath(stem + ".D2D", ext)) return *found;
  return stem + "." + ext;
}

// ---- Graphs ------------------------------------------------------------------------------

std::vector<ErosionOverlay> ReadErosionStatistics(SpillwayGraphTarget& t,
                                                  const OverlayChoice& overlays,
                                                  const std::string& projectDirectory,
                                                  const std::vector<std::string>& rowNames,
                                                  int row) {
  std::vector<ErosionOverlay> read;
  for (int k = 0; k < 3; ++k) {
    if (!overlays[k]) continue;
    // The instances stand in consecutive rows: the maximum at row, the mean one below and the
    // minimum two below. Once one row lies past the end the later ones do too, hence the break.
    const size_t r = static_cast<size_t>(row + k);
    if (r >= rowNames.size()) break;
    const auto path = InstanceFile(projectDirectory, rowNames[r], "DG6");
    if (!path) continue;  // a name that makes no path: no overlay
    ErosionOverlay o{k, graphs_shared::ProfileSet(t.state.lines.Options()), {}};
    std::array<std::string, 4> header;
    if (!ReadErodedProfilesFile(*path, o.lines, o.counts, header, &t.state.damaged)) {
      Message(t.kit, *path + kErosionMissing[k]);
      // The overlays read before the missing file are kept and still drawn.
      break;
    }
    read.push_back(std::move(o));
  }
  return read;
}

void DrawErosionStatistics(SpillwayGraphTarget& t, const std::vector<ErosionOverlay>& overlays,
                           std::vector<plot::DumpSeries>& out) {
  for (const ErosionOverlay& o : overlays) {
    DrawProfileRecord(t.pic, o.lines, o.counts, o.which, t.kit);
    out.push_back(ProfileSeries(kErosionNames[o.which], o.lines[1], o.counts[1]));
  }
}

void WidenToErosionLines(plot::PlotKit& k, const graphs_shared::ProfileSet& lines, int profile,
                         const graphs_shared::ProfileSet* eroded,
                         const graphs_shared::PointCounts& erodedCounts,
                         const std::vector<ErosionOverlay>& overlays) {
  // The extents only grow here, so the material layers already covered stay in view. The loop is
  // limited to stored points, and an empty line changes nothing.
  auto widen = [&k](const graphs_shared::ProfileLine& l, int count) {
    for (int j = 0; j < StoredPoints(l, count); ++j) {
      k.XMin = std::min(k.XMin, l.X[j]);
      k.XMax = std::max(k.XMax, l.X[j]);
      k.YMin = std::min(k.YMin, l.Y[j]);
      k.YMax = std::max(k.YMax, l.Y[j]);
    }
  };
  if (lines.ValidRecord(profile)) widen(lines[profile], lines[profile].PointCount);
  if (eroded) {
    for (int r = 0; r < 2; ++r)
      if (eroded->ValidRecord(r)) widen((*eroded)[r], erodedCounts[r]);
  }
  for (const ErosionOverlay& o : overlays)
    if (o.lines.ValidRecord(1)) widen(o.lines[1], o.counts[1]);
}

void DrawErosionGraph(SpillwayGraphTarget& t, const OverlayChoice& overlays,
                      const ErosionGraphOptions& o, std::vector<plot::DumpSeries>& out) {
  plot::PlotKit& k = t.kit;
  SpillwayGraphState& s = t.state;
  const Margin margin(k, true);
  // The current view is captured before the geology is read, because the reading and widening
  // below replace the kit's extents.
  const KeptView kept = KeptView::Of(k);
  out.clear();
  auto legend = [&t, &o](const std::vector<std::string>& names) {
    if (o.logLegend) {
      DrawLegendPanel(t, names);
    } else if (t.legend) {
      t.legend(names);
    }
  };
  // The deck, read once for this drawing: the topsoil depth, the caption and the barrier.
  const auto deck = graphs_shared::ReadDeckTables(t.spillwayDeckFile);
  if (o.topsoilLine && deck) s.deck.TopsoilDepthText = deck->topsoilDepthText;
  // Without a drawable geology the picture is cleared and the notices are shown. The kept view is
  // then put back and the legend is emptied, so no names from an earlier drawing remain.
  if (!ReadSortedProfiles(t.spillwayDeckFile, s, o.graph, k, o.sort)) {
    plot::ClearGraphPicture(t.pic, t.show);
    k.DrawNotAvailable(t.pic, "Spillway Erosion Graph Not Available");
    k.DrawDamageNotices(t.pic, s.damaged);
    kept.Restore(k);
    legend({});
    return;
  }
  // The spillway's own profile is stored in the record after the ProfileCount layers.
  const int prof = s.ProfileCount + 1;
  // Every file is read before the drawing, so that the notices of damaged ones stand above the
  // plot and the extents take in every line drawn: the eroded surface (only when the run wrote
  // its eroded profiles) and the maximum, mean and minimum instances of a sampled run.
  graphs_shared::ProfileSet eroded(s.lines.Options());
  graphs_shared::PointCounts erodedCounts{};
  std::array<std::string, 4> header = s.geology.header;
  const auto dg6 = ErodedProfilePath(t.spillwayDeckFile);
  const bool erodedRead =
      dg6 && ReadErodedProfilesFile(*dg6, eroded, erodedCounts, header, &s.damaged);
  const RunSummaryValues run = RunSummary();
  const std::vector<std::string>& rows =
      o.spillwayRows ? run.SpillwayRowNames : run.SummaryRowNames;
  const int row =
      FindSampleDeck(run.SelectedEntry, rows,
                     o.spillwayRows ? run.DisplayRowCount : run.SummaryRowCount, o.spillwayRows);
  // Overlays need both a matching row and at least three displayed rows; a result of -1 or -2 from
  // the search leaves the list empty.
  const std::vector<ErosionOverlay> statistics =
      row >= 0 && run.DisplayRowCount >= 3
          ? ReadErosionStatistics(t, overlays, run.ProjectDirectory, rows, row)
          : std::vector<ErosionOverlay>{};
  // The graph's extents, kept as those a redraw starts from; a zoomed or panned view stays.
  WidenToErosionLines(k, s.lines, prof, erodedRead ? &eroded : nullptr, erodedCounts, statistics);
  // The full extents are stored before a kept view is put back. In the other order, the zoomed
  // view would become the one that a reset returns to.
  k.StoreInitialExtents(o.graph);
  if (kept.set()) kept.Restore(k);
  plot::ClearGraphPicture(t.pic, t.show);
  k.DrawNotAvailable(t.pic, "Spillway Erosion");
  k.DrawDamageNotices(t.pic, s.damaged);
  if (o.caption) {
    o.caption(t.pic, deck);
  } else {
    k.DrawTitleBlock(t.pic, t.controlFilePath, false);
  }
  double xs = 0, ys = 0;
  k.DrawAxis(xs, ys, t.pic);
  k.DrawLabel(t.pic, "Station (ft)", o.elevationTitle);
  // The series in drawing order; the layers go first in `out` when the options say so.
  std::vector<plot::DumpSeries> drawn;
  // This runs twice, because the layers and the axis box drawn in between can cover the line. Each
  // run that draws something adds its own series to the dump.
  auto topsoil = [&] {
    if (!o.topsoilLine) return;
    plot::DumpSeries line =
        DrawTopsoilFill(t.pic, s.lines, s.ProfileCount, k, s.deck.TopsoilDepthText,
                        s.geology.StationLimitLowText, s.geology.StationLimitHighText);
    if (!line.x.empty()) drawn.push_back(std::move(line));
  };
  if (o.fillStack) t.pic.BeginFillStack();  // the layers fill over the shading
  if (s.geology.profileRead && s.lines.ValidRecord(prof)) {
    DrawASProfFill(t.pic, s.lines, prof, k, o.profileFillEntry);
    drawn.push_back(ProfileSeries("AS Prof", s.lines[prof], s.lines[prof].PointCount));
  }
  topsoil();
  graphs_shared::DrawVexaGraph(t.pic, s.lines, s.layers, k,
                               graphs_shared::ValleyFloorOf(s.geology.header[2]),
                               {.blackValley = o.blackLabels});
  if (o.fillStack) t.pic.EndFillStack();
  // Series written straight to out come before those collected in drawn, which are appended only
  // at the end; this is how the layers get to the front of the dump.
  AppendDrawnLayers(s, o.layersFirst ? out : drawn);
  const std::vector<std::string> names = MaterialNames(s);
  graphs_shared::RedrawAxisBox(k, t.pic, o.axisPenBox);
  topsoil();
  // The eroded surface and what goes with it.
  if (erodedRead) {
    if (deck) graphs_shared::ReadSpillwayCoordValue(*deck, s.deck);
    DrawASEGraph(t.pic, eroded, erodedCounts, k, s.deck, header[2],
                 {.blackBarrierLabel = o.blackLabels});
    drawn.push_back(ProfileSeries("Eroded surface", eroded[1], erodedCounts[1]));
    drawn.push_back(ProfileSeries("Surface before erosion", eroded[0], erodedCounts[0]));
  }
  DrawErosionStatistics(t, statistics, drawn);
  if (o.axisPenBox) graphs_shared::RedrawAxisBox(k, t.pic, true);
  // The tick values keep clear of the legend panel laid over the picture.
  if (t.legend) KeepLegendPanelArea(t.pic);
  k.DrawTic(xs, ys, t.pic);
  legend(names);
  for (plot::DumpSeries& d : drawn) out.push_back(std::move(d));
  k.SetAxisScale(t.pic);
  k.StoreViewAndRestore(o.graph);
}

void DrawASErosionGraph(SpillwayGraphTarget& t, const OverlayChoice& overlays, int graph) {
  ErosionGraphOptions o;
  o.graph = graph;
  DrawErosionGraph(t, overlays, o, t.state.drawn);
}

void DrawAuxHydrograph(SpillwayGraphTarget& t, const OverlayChoice& overlays, int graph) {
  plot::PlotKit& k = t.kit;
  SpillwayGraphState& s = t.state;
  const Margin margin(k, false);
  const KeptView kept = KeptView::Of(k);
  s.drawn.clear();
  s.damaged.clear();
  const auto dg4 = exchange::ResultFilePath(t.spillwayDeckFile, "DG4");
  const exchange::Hydrograph h =
      dg4 ? graphs_shared::ReadRunHydrograph(t.spillwayDeckFile, *dg4) : exchange::Hydrograph{};
  if (h.damage) s.damaged.push_back(plot::DamageNotice(*dg4, h.damage.line));
  bool ok = !h.time.empty();
  if (ok) {
    k.XMin = k.XMax = h.time[0];
    k.YMin = k.YMax = h.discharge[0];
    for (size_t j = 0; j < h.time.size(); ++j) {
      k.XMin = std::min(k.XMin, h.time[j]);
      k.XMax = std::max(k.XMax, h.time[j]);
      k.YMin = std::min(k.YMin, h.discharge[j]);
      k.YMax = std::max(k.YMax, h.discharge[j]);
    }
    // A curve with a single point, or with constant discharge, has no height or width to scale an
    // axis by, so it is treated as not available.
    ok = k.XMax > k.XMin && k.YMax > k.YMin;
  }
  if (!ok) {
    plot::ClearGraphPicture(t.pic, t.show);
    k.DrawNotAvailable(t.pic, "Auxiliary Spillway Hydrograph Graph Not Available");
    k.DrawDamageNotices(t.pic, s.damaged);
    kept.Restore(k);
    return;
  }
  // The hydrographs of the maximum, mean and minimum instances of a sampled run, read before
  // the drawing so that the notices of damaged files stand above the plot; a missing file is
  // reported and ends them.
  std::vector<std::pair<int, exchange::Hydrograph>> instances;
  const RunSummaryValues run = RunSummary();
  const int row = FindSampleDeck(run.SelectedEntry, run.SummaryRowNames, run.SummaryRowCount);
  for (int q = 0; row >= 0 && q < 3; ++q) {
    if (!overlays[q]) continue;
    const size_t r = static_cast<size_t>(row + q);
    if (r >= run.SummaryRowNames.size()) break;
    const auto path = InstanceFile(run.ProjectDirectory, run.SummaryRowNames[r], "DG4");
    // The instance's deck is needed along with its result file, because ReadRunHydrograph takes
    // both paths.
    const auto deck = InstanceFile(run.ProjectDirectory, run.SummaryRowNames[r], "D2D");
    if (!path || !deck) continue;
    exchange::Hydrograph o = graphs_shared::ReadRunHydrograph(*deck, *path);
    if (o.damage) s.damaged.push_back(plot::DamageNotice(*path, o.damage.line));
    // Damage and a failed read are separate cases: a damaged file adds a notice and its curve is
    // still used, while one that was not read ends the overlays.
    if (!o.read) {
      Message(k, *path + kHydroMissing[q]);
      break;
    }
    instances.emplace_back(q, std::move(o));
  }
  // The axes take in the instances' hydrographs too (a peak above the run's own is not cut).
  for (const auto& [q, o] : instances) {
    for (size_t j = 0; j < o.time.size() && j < o.discharge.size(); ++j) {
      k.XMin = std::min(k.XMin, o.time[j]);
      k.XMax = std::max(k.XMax, o.time[j]);
      k.YMin = std::min(k.YMin, o.discharge[j]);
      k.YMax = std::max(k.YMax, o.discharge[j]);
    }
  }
  // As in the erosion graph, the full extents are stored first and a kept zoom is put back
  // afterwards.
  k.StoreInitialExtents(graph);
  if (kept.set()) kept.Restore(k);
  plot::ClearGraphPicture(t.pic, t.show);
  k.DrawNotAvailable(t.pic, "Auxiliary Spillway Hydrograph");
  k.DrawDamageNotices(t.pic, s.damaged);
  // This has to be set before DrawAxis so that the axes are laid out with room for the block.
  k.FootLines = 1;  // the title block, printed after the axes
  double xs = 0, ys = 0;
  k.DrawAxis(xs, ys, t.pic);
  k.DrawLabel(t.pic, "Time (hrs)", "Discharge (cfs)");
  const plot::ColorLists& L = plot::Lists();
  t.pic.Mode = plot::DrawMode::Copy;
  t.pic.ForeColor = L.ColorList[4];
  t.pic.DrawWidth = std::max(1, L.WidthList[4]);
  auto curve = [&](const exchange::Hydrograph& c) {
    for (size_t j = 1; j < c.time.size(); ++j) {
      Segment(t.pic, c.time[j - 1], c.discharge[j - 1], c.time[j], c.discharge[j], k);
    }
  };
  auto series = [](const char* name, const exchange::Hydrograph& c) {
    plot::DumpSeries d;
    d.name = name;
    for (size_t j = 0; j < c.time.size(); ++j) {
      d.x.push_back(static_cast<float>(c.time[j]));
      d.y.push_back(static_cast<float>(c.discharge[j]));
    }
    return d;
  };
  curve(h);
  s.drawn.push_back(series("Inflow", h));
  for (const auto& [q, o] : instances) {
    t.pic.ForeColor = L.ColorList[11 + q];
    t.pic.DrawWidth = std::max(1, L.WidthList[11 + q]);
    t.pic.DrawStyle = L.ComboList[11 + q];
    curve(o);
    s.drawn.push_back(series(kHydroNames[q], o));
  }
  // The curves can run over the frame, so the box is drawn again on top of them before the tick
  // values.
  graphs_shared::RedrawAxisBox(k, t.pic);
  k.DrawTic(xs, ys, t.pic);
  k.DrawTitleBlock(t.pic, t.controlFilePath, false);
  k.SetAxisScale(t.pic);
  k.StoreViewAndRestore(graph);
}

int StoredPoints(const graphs_shared::ProfileLine& l, int count) {
  // An announced count of 120 with 80 points stored gives 80, and a negative count gives 0. The
  // shorter of X and Y decides, so both can be indexed up to the result.
  return std::clamp(count, 0, static_cast<int>(std::min(l.X.size(), l.Y.size())));
}

plot::DumpSeries ProfileSeries(const std::string& name, const graphs_shared::ProfileLine& l,
                               int count) {
  plot::DumpSeries d;
  d.name = name;
  const int n = StoredPoints(l, count);
  for (int j = 0; j < n; ++j) {
    d.x.push_back(static_cast<float>(l.X[j]));
    d.y.push_back(static_cast<float>(l.Y[j]));
  }
  return d;
}

}  // namespace orvane::graphs_spillway
