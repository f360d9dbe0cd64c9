#include "gui/erosion_window/erosion_tabs.h"

#include <algorithm>
#include <cmath>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "exchange/listing.h"
#include "exchange/result_files.h"
#include "exchange/spillway_results.h"
#include "gui/core/app_state.h"
#include "gui/graphs_shared/dam_files.h"
#include "gui/plot/clip.h"
#include "gui/plot/colors.h"

namespace orvane::erosion_window {

namespace gs = graphs_spillway;

const std::array<const char*, kTabs> kTabCaptions = {"Geology", "Erosion", "Hydrograph",
                                                     "Rating",  "Rate",    "Threshold"};
const std::array<const char*, kTabs> kViewCaptions = {
    "Spillway &Geology", "Spillway &Erosion", "Spillway &Hydrograph",
    "Spillway Rating",   "&Rate Equations",   "&Threshold Equations"};

plot::KitOptions ErosionKitOptions() {
  plot::KitOptions o;
  o.WideRightAlways = true;
  o.YSnapTowardZero = true;
  o.SwapYBounds = true;
  o.AxisPenEntry = 7;
  o.YTitleTop = 30;
  o.YUnitTop = 68.8;
  return o;
}

graphs_shared::SortOptions ErosionSortOptions() {
  graphs_shared::SortOptions o;
  o.order.singlePrecision = true;
  o.maxLayers = 100;
  return o;
}

ErosionWindowData::ErosionWindowData() : spill(graphs_shared::ErosionWindowProfiles()) {
  kit.Options = ErosionKitOptions();
}

namespace {

constexpr int kMaxHydrograph = 3000;
constexpr int kMaxRouting = 20000;
constexpr int kMaxRating = 30001;

using gs::KeptView;

void Prepare(plot::Surface& pic) {
  pic.BackColor = plot::Lists().ColorList[0];
  pic.DrawStyle = 0;
  pic.Mode = plot::DrawMode::Copy;
  pic.DrawWidth = 1;
  pic.Cls();
}

using gs::ProfileSeries;
using gs::StoredPoints;

// The drawn layers of the table, top row first.
void AppendLayers(const gs::SpillwayGraphState& s, std::vector<plot::DumpSeries>& out) {
  for (int k = s.layers.count; k >= 1; --k) {
    const int m = s.layers.order[k];
    if (!s.lines.ValidRecord(m)) continue;
    out.push_back(ProfileSeries(s.lines[m].MaterialName, s.lines[m], s.lines[m].PointCount));
  }
}

void Caption(ErosionWindowData& d, plot::Surface& pic, int mode,
             const std::optional<deck::SpillwayDeckTables>& deck) {
  d.summary = gs::ReadErosionSummary(d.SpillwayDeckFile, deck, d.summary);
  gs::DrawErosionCaption(pic, mode, d.SpillwayDeckFile, d.summary, false);
}

// The axis box again in the axis scale, with the window's axis pen (no new scaling).
void AxisAgain(plot::PlotKit& k, plot::Surface& pic) {
  k.SetAxisScale(pic);
  pic.Mode = plot::DrawMode::Copy;
  k.SetAxisPen(pic);
  pic.Line(k.XMin, k.YMin, k.XMin, k.YMax);
  pic.LineTo(k.XMax, k.YMax);
  pic.Line(k.XMin, k.YMin, k.XMax, k.YMin);
  pic.LineTo(k.XMax, k.YMax);
}

// A geology or erosion tab without a drawable geology: the notice on a cleared picture, an
// empty legend and the view as it was.
void NotAvailable(ErosionWindowData& d, plot::Surface& pic, const KeptView& kept,
                  const LegendFn& legend, const char* notice) {
  kept.Restore(d.kit);
  Prepare(pic);
  d.kit.DrawNotAvailable(pic, notice);
  if (legend) legend({});
}

// Series 0 of tabs 2 and 3, clipped to the current extents.
void DrawMainCurve(ErosionWindowData& d, plot::Surface& pic) {
  plot::PlotKit& k = d.kit;
  k.SetAxisScale(pic);
  const plot::ColorLists& L = plot::Lists();
  pic.ForeColor = L.ColorList[4];
  pic.DrawWidth = std::max(1, L.WidthList[4]);
  pic.Mode = plot::DrawMode::Copy;
  const graphs_shared::ProfileLine& l = d.spill.lines[0];
  const int n = StoredPoints(l, l.PointCount);
  for (int j = 1; j < n; ++j) {
    plot::ClipSegment(l.X[j - 1], l.Y[j - 1], l.X[j], l.Y[j], k.XMin, k.YMin, k.XMax, k.YMax, pic,
                      false);
  }
}

}  // namespace

void LoadDeck(ErosionWindowData& d) {
  const gs::RunSummaryValues run = gs::RunSummary();
  const std::string path =
      graphs_shared::DeckPathOrDefault(d.SpillwayDeckFile, run.ProjectDirectory, run.SelectedEntry);
  if (const auto deck = graphs_shared::ReadDeckTables(path)) {
    graphs_shared::ReadStructureData(*deck, d.spill.lines, d.spill.deck, d.spill.ProfileCount,
                                     d.ErodibilityMethod);
  }
}

void DrawASGeologyGraph(ErosionWindowData& d, plot::Surface& pic, const LegendFn& legend) {
  plot::PlotKit& k = d.kit;
  gs::SpillwayGraphState& s = d.spill;
  const KeptView kept = KeptView::Of(k);
  d.drawn[0].clear();
  if (!gs::ReadSortedProfiles(d.SpillwayDeckFile, s, 0, k, ErosionSortOptions())) {
    NotAvailable(d, pic, kept, legend, "Spillway Geology Graph Not Available");
    return;
  }
  if (kept.usable()) kept.Restore(k);
  Prepare(pic);
  k.DrawNotAvailable(pic, "Spillway Geology");
  Caption(d, pic, 1, graphs_shared::ReadDeckTables(d.SpillwayDeckFile));
  double xs = 0, ys = 0;
  k.DrawAxis(xs, ys, pic);
  k.DrawLabel(pic, "Station (ft)", "Elevation(ft) ");
  graphs_shared::DrawVexaGraph(pic, s.lines, s.layers, k,
                               graphs_shared::ValleyFloorOf(s.geology.header[2]),
                               {.clipEx = false, .blackValley = true});
  AppendLayers(s, d.drawn[0]);
  AxisAgain(k, pic);
  k.DrawTic(xs, ys, pic);
  if (legend) legend(gs::MaterialNames(s));
  k.SetAxisScale(pic);
  k.StoreViewAndRestore(0);
}

void DrawASErosionGraph(ErosionWindowData& d, plot::Surface& pic, const LegendFn& legend) {
  plot::PlotKit& k = d.kit;
  gs::SpillwayGraphState& s = d.spill;
  const KeptView kept = KeptView::Of(k);
  std::vector<plot::DumpSeries>& out = d.drawn[1];
  out.clear();
  // The deck, read once for this drawing: the topsoil depth, the caption and the barrier.
  const auto deck = graphs_shared::ReadDeckTables(d.SpillwayDeckFile);
  if (deck) s.deck.TopsoilDepthText = deck->topsoilDepthText;
  if (!gs::ReadSortedProfiles(d.SpillwayDeckFile, s, 1, k, ErosionSortOptions())) {
    NotAvailable(d, pic, kept, legend, "Spillway Erosion Graph Not Available");
    return;
  }
  const int prof = s.ProfileCount + 1;
  gs::WidenToProfile(k, s.lines, prof);
  if (kept.set()) kept.Restore(k);
  Prepare(pic);
  k.DrawNotAvailable(pic, "Spillway Erosion");
  Caption(d, pic, 2, deck);
  double xs = 0, ys = 0;
  k.DrawAxis(xs, ys, pic);
  k.DrawLabel(pic, "Station (ft)", "Elevation(ft) ");
  const std::string& low = s.geology.StationLimitLowText;
  const std::string& high = s.geology.StationLimitHighText;
  if (s.geology.profileRead && s.lines.ValidRecord(prof)) {
    gs::DrawASProfFill(pic, s.lines, prof, k, 10);
    out.push_back(ProfileSeries("AS Prof", s.lines[prof], s.lines[prof].PointCount));
  }
  auto topsoil = [&] {
    plot::DumpSeries t =
        DrawTopsoilFill(pic, s.lines, s.ProfileCount, k, s.deck.TopsoilDepthText, low, high);
    if (!t.x.empty()) out.push_back(std::move(t));
  };
  topsoil();
  graphs_shared::DrawVexaGraph(pic, s.lines, s.layers, k,
                               graphs_shared::ValleyFloorOf(s.geology.header[2]),
                               {.clipEx = false, .blackValley = true});
  AppendLayers(s, out);
  const std::vector<std::string> names = gs::MaterialNames(s);
  // The box again; its ticks are drawn once, over everything, at the end.
  AxisAgain(k, pic);
  topsoil();
  // The eroded surface with its hatching, barrier and the surface before erosion.
  graphs_shared::PointCounts counts{};
  std::array<std::string, 4> header = s.geology.header;
  const auto dg6 = gs::ErodedProfilePath(d.SpillwayDeckFile);
  if (dg6 && gs::ReadErodedProfilesFile(*dg6, s.lines, counts, header)) {
    if (deck) graphs_shared::ReadSpillwayCoordValue(*deck, s.deck);
    gs::DrawASEGraph(pic, s.lines, counts, k, s.deck, header[2],
                     {.clipEx = false, .topsoilDepth = 0, .blackBarrierLabel = true});
    out.push_back(ProfileSeries("Eroded surface", s.lines[1], counts[1]));
    out.push_back(ProfileSeries("Surface before erosion", s.lines[0], counts[0]));
  }
  // The maximum, mean and minimum instances of a sampled run.
  const gs::RunSummaryValues run = gs::RunSummary();
  const int row =
      gs::FindSampleDeck(run.SelectedEntry, run.SpillwayRowNames, run.DisplayRowCount, true);
  if (row >= 0 && run.DisplayRowCount > 2) {
    gs::SpillwayGraphTarget t{k, pic, s, d.SpillwayDeckFile, std::string(), nullptr, nullptr};
    gs::DrawErosionStatistics(t, d.overlays, run.ProjectDirectory, run.SpillwayRowNames, row, out);
  }
  AxisAgain(k, pic);
  k.DrawTic(xs, ys, pic);
  if (legend) legend(names);
  k.SetAxisScale(pic);
  k.StoreViewAndRestore(1);
}

plot::DumpSeries DrawTopsoilFill(plot::Surface& pic, const graphs_shared::ProfileSet& lines,
                                 int profileCount, const plot::PlotKit& kit,
                                 const std::string& topsoilDepthText,
                                 const std::string& stationLimitLowText,
                                 const std::string& stationLimitHighText) {
  plot::DumpSeries drawn;
  drawn.name = "Topsoil";
  const double t = deck::VbVal(topsoilDepthText);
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
      py = py + (cy - py) * (sLow - px) / (cx - px);
      px = sLow;
      draw = true;
    } else if (px < sHigh && cx > sHigh) {
      cy = py + (cy - py) * (sHigh - px) / (cx - px);
      cx = sHigh;
      draw = true;
    }
    if (draw) {
      plot::ClipSegment(px, py, cx, cy, kit.XMin, kit.YMin, kit.XMax, kit.YMax, pic, false);
      keep(px, py);
      keep(cx, cy);
    }
    px = cx;
    py = cy;
  }
  pic.DrawWidth = 1;
  pic.ForeColor = pic.BackColor;
  pic.DrawStyle = 0;
  return drawn;
}

std::optional<std::vector<std::string>> ReadListing(const std::string& listingFile) {
  if (deck::VbTrim(listingFile).empty()) return std::nullopt;
  if (auto lines = exchange::ReadTextLines(listingFile)) return lines;
  // The same name in another letter case (the simulators write upper-case extensions).
  const std::string name = deck::FileNameOf(listingFile);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (const auto found = exchange::ResultFilePath(listingFile, ext)) {
    return exchange::ReadTextLines(*found);
  }
  return std::nullopt;
}

bool ReadHydData(ErosionWindowData& d, graphs_shared::PointCounts& counts) {
  graphs_shared::ProfileLine& series = d.spill.lines[0];
  series.Name = "Inflow";
  const auto listing = ReadListing(d.ListingFile);
  // Without the listing the hydrograph file still starts at 0.
  double t0 = 0;
  if (listing) {
    const auto start = HydrographStart(*listing);
    if (!start) return false;
    t0 = *start;
  }
  if (const auto dg4 = exchange::ResultFilePath(d.SpillwayDeckFile, "DG4")) {
    const exchange::Hydrograph h = exchange::ReadHydrographFile(*dg4, kMaxHydrograph);
    if (!h.read) return false;
    const int n = static_cast<int>(h.discharge.size());
    for (int k = 0; k < n; ++k) {
      d.spill.lines.Set(0, k, t0 + k * h.step, h.discharge[k]);
      ++counts[0];
    }
    series.PointCount = static_cast<int16_t>(std::min(n, 32767));
    return n > 0;
  }
  if (!listing) return false;
  const exchange::RoutingTable table = exchange::ReadRoutingTable(*listing);
  if (!table.headingFound) return false;
  const int n = std::clamp(d.SpillwayNumber, 1, 3);
  const size_t col = static_cast<size_t>(n + 2) * 10 + 1;
  const int rows = std::min<int>(kMaxRouting, static_cast<int>(table.rows.size()));
  for (int k = 0; k < rows; ++k) {
    const std::string& row = table.rows[static_cast<size_t>(k)];
    d.spill.lines.Set(0, k, graphs_shared::LeadingNumber(deck::Columns(row, 1, 10)),
                      graphs_shared::LeadingNumber(deck::Columns(row, col, col + 9)));
  }
  series.PointCount = static_cast<int16_t>(rows);
  return rows > 0;
}

RatingRead ReadRatingData(ErosionWindowData& d) {
  graphs_shared::ProfileLine& series = d.spill.lines[0];
  series.Name = "Inflow";
  const auto listing = ReadListing(d.ListingFile);
  if (!listing) return RatingRead::NoListing;
  const exchange::RatingTable table = exchange::ReadRatingTable(*listing);
  const int n = std::clamp(d.SpillwayNumber, 1, 3);
  if (!table.headingFound || table.auxCount < n) return RatingRead::NoHeading;
  const int rows = std::min<int>(kMaxRating, static_cast<int>(table.rows.size()));
  for (int k = 0; k < rows; ++k) {
    const exchange::RatingRow& r = table.rows[static_cast<size_t>(k)];
    d.spill.lines.Set(0, k, r.aux[n - 1], r.elevation);
    series.PointCount = static_cast<int16_t>(std::min(k + 1, 32767));
  }
  return RatingRead::Read;
}

namespace {

// The common steps of tabs 2 and 3 once series 0 is read.
void DrawSeriesTab(ErosionWindowData& d, plot::Surface& pic, int tab, const KeptView& kept,
                   const graphs_shared::PointCounts& counts, const char* title, const char* xTitle,
                   const char* yTitle, const char* notice) {
  plot::PlotKit& k = d.kit;
  gs::SpillwayGraphState& s = d.spill;
  if (!graphs_shared::SortVexaMaterial(s.lines, 1, tab, counts, true, k, s.layers,
                                       ErosionSortOptions())) {
    NotAvailable(d, pic, kept, nullptr, notice);
    return;
  }
  if (kept.set()) kept.Restore(k);
  Prepare(pic);
  k.DrawNotAvailable(pic, title);
  double xs = 0, ys = 0;
  k.DrawAxis(xs, ys, pic);
  k.DrawLabel(pic, xTitle, yTitle);
  DrawMainCurve(d, pic);
  d.drawn[tab].push_back(ProfileSeries(s.lines[0].Name, s.lines[0], s.lines[0].PointCount));
  AxisAgain(k, pic);
  k.DrawTic(xs, ys, pic);
  Caption(d, pic, 3, graphs_shared::ReadDeckTables(d.SpillwayDeckFile));
  k.SetAxisScale(pic);
  k.StoreViewAndRestore(tab);
}

}  // namespace

void DrawAuxHydrograph(ErosionWindowData& d, plot::Surface& pic) {
  const KeptView kept = KeptView::Of(d.kit);
  d.drawn[2].clear();
  gs::ClearProfiles(d.spill);
  graphs_shared::PointCounts counts{};
  ReadHydData(d, counts);
  DrawSeriesTab(d, pic, 2, kept, counts, "Spillway Hydrograph", "Time (hrs)", "Discharge(cfs)",
                "Spillway Hydrograph Graph Not Available");
}

void DrawSpillwayRatingGraph(ErosionWindowData& d, plot::Surface& pic) {
  const KeptView kept = KeptView::Of(d.kit);
  d.drawn[3].clear();
  gs::ClearProfiles(d.spill);
  graphs_shared::PointCounts counts{};
  ReadRatingData(d);
  DrawSeriesTab(d, pic, 3, kept, counts, "Auxiliary Spillway Rating", "Discharge (cfs)",
                "Elevation(ft) ", "Aux. Spillway Rating Graph Not Available");
}

namespace {

void DrawEquationTab(ErosionWindowData& d, plot::Surface& pic, int tab) {
  d.drawn[tab].clear();
  deck::Project& shared = core::App().project;
  shared.ErodibilityMethod = d.ErodibilityMethod;
  gs::ErodibilityGraphOptions o = gs::ErosionWindowErodibility();
  plot::PlotKit& k = d.kit;
  // The window's own title printer (the code 3 or 4 is not used by it).
  o.DrawTitle = [&k](plot::Surface& p, const std::string& title, int) {
    k.DrawNotAvailable(p, title);
  };
  gs::ErodibilityTarget t{k, pic, shared, d.spill.deck.mordu, d.erod, o};
  t.drawn = &d.drawn[tab];
  if (tab == 4) {
    gs::DrawRateGraph(t);
  } else {
    gs::DrawThresholdGraph(t);
  }
}

}  // namespace

void DrawRateTab(ErosionWindowData& d, plot::Surface& pic) {
  DrawEquationTab(d, pic, 4);
}

void DrawThresholdTab(ErosionWindowData& d, plot::Surface& pic) {
  DrawEquationTab(d, pic, 5);
}

std::string EquationReadout(const ErosionWindowData& d, int tab, double X, double Y) {
  return gs::ErodibilityReadout(d.erod, tab == 5, X, Y);
}

std::string GraphToOpenCaption(std::string& spillwayDeckFile, int summaryEntryCount,
                               const std::string& projectDirectory,
                               const std::string& selectedEntry) {
  if (summaryEntryCount == 0) return "Graphics [ Untitled ]";
  if (spillwayDeckFile.empty()) {
    spillwayDeckFile = projectDirectory + "/" + selectedEntry + ".d2d";
  }
  return "Graphics [ " + spillwayDeckFile + " ]";
}

}  // namespace orvane::erosion_window
