/*
 * Draws the six graph tabs of the erosion results window on a plot surface and names the run files
 * a tab could not get. All state passes through one ErosionWindowData. Tabs 0 to 3 share its
 * profile records and its plot kit, so each drawing notes the kit's view first, reads its files
 * again, collects notices, sorts the records for their extents, draws and then stores its view.
 * Tabs 2 and 3 meet in DrawSeriesTab, tabs 4 and 5 in DrawEquationTab. The equation tabs read no
 * file themselves and depend on LoadDeck having run.
 */
#include "gui/erosion_window/erosion_tabs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "exchange/breach_tables.h"
#include "exchange/listing.h"
#include "exchange/result_files.h"
#include "exchange/spillway_results.h"
#include "exchange/text_input.h"
#include "gui/core/app_state.h"
#include "gui/plot/clip.h"
#include "gui/plot/colors.h"
#include "gui/viewer/viewer_core.h"

namespace orvane::erosion_window {

namespace gs = graphs_spillway;

// Both caption lists are indexed by tab number, as are the drawn lists and the cases of the
// window's Dispatch, so a tab put in between shifts all of them.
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
  // The options and the foot lines are set only here. The window's Load clears the views, the
  // extents and the cache of the kit but leaves these two alone, so they last as long as the data.
  kit.Options = ErosionKitOptions();
  kit.FootLines = 2;  // the caption's two lines, below the x title where printed after the axes
}

namespace {

// All three limits stay below 32767, the largest value of the 16-bit PointCount; a higher limit
// would also need a wider field.
constexpr int kMaxHydrograph = 3000;
constexpr int kMaxRouting = 20000;
constexpr int kMaxRating = 30001;

using gs::KeptView;

using gs::ProfileSeries;
using gs::StoredPoints;

// Appends the notices not in the list already.
void AddNotices(std::vector<std::string>& list, const std::vector<std::string>& notices) {
  for (const std::string& n : notices) exchange::AddNotice(list, n);
}

// The notices not among those drawn already.
std::vector<std::string> NotDrawn(const std::vector<std::string>& drawn,
                                  const std::vector<std::string>& notices) {
  std::vector<std::string> out;
  for (const std::string& n : notices)
    if (std::find(drawn.begin(), drawn.end(), n) == drawn.end()) AddNotices(out, {n});
  // Going through AddNotices also drops a text repeated within the new notices: with A drawn and
  // A, B, B given, the result is B alone.
  return out;
}

// Reads the run summary for the caption of `mode`; returns the notice of the values it shows
// that the summary does not give whole (a file cut short or unreadable).
std::vector<std::string> ReadCaption(ErosionWindowData& d, int mode,
                                     const std::optional<deck::SpillwayDeckTables>& deck) {
  // The mode is the caption's own number, not the tab's: 1 for tab 0, 2 for tab 1 and 3 for both
  // tab 2 and tab 3. The summary held so far goes into the call as well, so the result may depend
  // on an earlier drawing.
  d.summary = gs::ReadErosionSummary(d.SpillwayDeckFile, deck, d.summary);
  return gs::ErosionCaptionNotices(d.summary, mode, false);
}

// The caption block, its notice below the notices drawn before it (and so above the plot box,
// which the axes place below the last notice), after the `first` notices not drawn yet.
void Caption(ErosionWindowData& d, plot::Surface& pic, int mode,
             const std::optional<deck::SpillwayDeckTables>& deck,
             std::vector<std::string> first = {}) {
  // This call has to come before the caption is drawn, because it fills the summary that
  // DrawErosionCaption prints.
  AddNotices(first, ReadCaption(d, mode, deck));
  d.kit.DrawDamageNotices(pic, first);
  gs::DrawErosionCaption(pic, mode, d.SpillwayDeckFile, d.summary, false);
}

// A geology or erosion tab without a drawable geology: the notice on a cleared picture, an
// empty legend and the view as it was.
void NotAvailable(ErosionWindowData& d, plot::Surface& pic, const KeptView& kept,
                  const LegendFn& legend, const char* notice) {
  // The reading and sorting that failed may have changed the kit's extents, so the view noted
  // before them is put back for the next redraw.
  kept.Restore(d.kit);
  plot::ClearGraphPicture(pic, nullptr);
  d.kit.DrawNotAvailable(pic, notice);
  d.kit.DrawDamageNotices(pic, d.spill.damaged);
  // Tabs 2 and 3 pass no legend function, and calling an empty std::function would throw.
  if (legend) legend({});
}

// Series 0 of tabs 2 and 3, clipped to the current extents.
void DrawMainCurve(ErosionWindowData& d, plot::Surface& pic) {
  plot::PlotKit& k = d.kit;
  k.SetAxisScale(pic);
  const plot::ColorLists& L = plot::Lists();
  pic.ForeColor = L.ColorList[4];
  // A listed width of 0 or less is drawn as 1.
  pic.DrawWidth = std::max(1, L.WidthList[4]);
  pic.Mode = plot::DrawMode::Copy;
  const graphs_shared::ProfileLine& l = d.spill.lines[0];
  const int n = StoredPoints(l, l.PointCount);
  // Each step joins point j - 1 to point j, so n points give n - 1 segments, and a series of one
  // point or none draws nothing.
  for (int j = 1; j < n; ++j) {
    plot::ClipSegment(l.X[j - 1], l.Y[j - 1], l.X[j], l.Y[j], k.XMin, k.YMin, k.XMax, k.YMax, pic,
                      false);
  }
}

}  // namespace

void LoadDeck(ErosionWindowData& d) {
  const gs::RunSummaryValues run = gs::RunSummary();
  // The default path is used for this reading only. SpillwayDeckFile itself stays empty until
  // GraphToOpenCaption fills it in.
  const std::string path =
      graphs_shared::DeckPathOrDefault(d.SpillwayDeckFile, run.ProjectDirectory, run.SelectedEntry);
  // When the deck cannot be read, the values of an earlier load stay, or the starting ones, such
  // as erodibility method 1.
  if (const auto deck = graphs_shared::ReadDeckTables(path)) {
    graphs_shared::ReadStructureData(*deck, d.spill.lines, d.spill.deck, d.spill.ProfileCount,
                                     d.ErodibilityMethod);
  }
}

void DrawASGeologyGraph(ErosionWindowData& d, plot::Surface& pic, const LegendFn& legend) {
  plot::PlotKit& k = d.kit;
  gs::SpillwayGraphState& s = d.spill;
  // The view must be noted before the reading, because the kit is handed to the sorting, which
  // works out new extents in it.
  const KeptView kept = KeptView::Of(k);
  d.drawn[0].clear();
  const bool sorted = gs::ReadSortedProfiles(d.SpillwayDeckFile, s, 0, k, ErosionSortOptions());
  // These follow the reading, so that they stand below the damage found by the reader, and
  // AddNotices drops those already named.
  AddNotices(s.damaged, MissingFileNotices(d, 0));
  if (!sorted) {
    NotAvailable(d, pic, kept, legend, "Spillway Geology Graph Not Available");
    return;
  }
  // A usable earlier view, such as a zoom, replaces the extents just found; without one the graph
  // opens on the full extents of its data.
  if (kept.usable()) kept.Restore(k);
  plot::ClearGraphPicture(pic, nullptr);
  // DrawNotAvailable prints whatever text it is given, so it serves for the graph's title as well
  // as for the notice of an empty tab.
  k.DrawNotAvailable(pic, "Spillway Geology");
  k.DrawDamageNotices(pic, s.damaged);
  Caption(d, pic, 1, graphs_shared::ReadDeckTables(d.SpillwayDeckFile));
  // DrawAxis works out these two steps, and DrawTic needs the same ones for its marks to agree
  // with the axes.
  double xs = 0, ys = 0;
  k.DrawAxis(xs, ys, pic);
  k.DrawLabel(pic, "Station (ft)", "Elevation(ft) ");
  graphs_shared::DrawVexaGraph(pic, s.lines, s.layers, k,
                               graphs_shared::ValleyFloorOf(s.geology.header[2]),
                               {.blackValley = true});
  gs::AppendDrawnLayers(s, d.drawn[0]);
  // The layer fills can run over the box lines, so the box is drawn again on top of them.
  graphs_shared::RedrawAxisBox(k, pic, true);
  k.DrawTic(xs, ys, pic);
  if (legend) legend(gs::MaterialNames(s));
  // The picture takes its scale while the kit still holds the view just drawn, since the next call
  // returns the kit to the data extents. In the other order the picture would be scaled to the
  // full data after a zoom.
  k.SetAxisScale(pic);
  k.StoreViewAndRestore(0);
}

void DrawASErosionGraph(ErosionWindowData& d, plot::Surface& pic, const LegendFn& legend) {
  gs::SpillwayGraphTarget t{d.kit,         pic,     d.spill, d.SpillwayDeckFile,
                            std::string(), nullptr, legend};
  gs::ErosionGraphOptions o;
  o.graph = 1;
  o.sort = ErosionSortOptions();
  o.elevationTitle = "Elevation(ft) ";
  o.profileFillEntry = 10;
  // The files the tab lacks are named below the others, on the graph or on its notice.
  const std::vector<std::string> missing = MissingFileNotices(d, 1);
  bool captioned = false;
  // The function captures locals by reference, which holds because DrawErosionGraph is called
  // within this scope. It compares with the damage list only when it runs, after the reading, so a
  // notice the reader added is not drawn twice.
  o.caption = [&](plot::Surface& p, const std::optional<deck::SpillwayDeckTables>& deck) {
    Caption(d, p, 2, deck, NotDrawn(d.spill.damaged, missing));
    captioned = true;
  };
  o.fillStack = false;
  o.blackLabels = true;
  o.topsoilLine = true;
  o.axisPenBox = true;
  o.spillwayRows = true;
  o.layersFirst = false;
  o.logLegend = false;
  // A spillway that did not flow has no eroded instances to lay over its profile.
  const bool flowed = !SpillwayDidNotFlow(d);
  gs::DrawErosionGraph(t, flowed ? d.overlays : gs::OverlayChoice{false, false, false}, o,
                       d.drawn[1]);
  if (!captioned) {
    // The tab's notice was drawn without the caption: the lacking files below it.
    d.kit.DrawDamageNotices(pic, NotDrawn(d.spill.damaged, missing));
  }
}

std::vector<std::string> MissingFileNotices(const ErosionWindowData& d, int tab) {
  const std::string deckPath = deck::VbTrim(d.SpillwayDeckFile);
  std::vector<std::string> paths;
  // The run's file with that extension beside its deck, by the simulators' name.
  auto result = [&](const char* ext) {
    return (std::filesystem::path(deckPath).parent_path() / exchange::ResultFileName(deckPath, ext))
        .string();
  };
  // A spillway routed by its rating alone, or a blank deck name, leaves this false; then the
  // listing is the only file that can be named.
  const bool hasDeck = d.SpillwayAnalysed && !deckPath.empty() && !viewer::NamesNoFile(deckPath);
  // A spillway that did not flow has no hydrograph or erosion of its own: said once, as such.
  std::vector<std::string> notices = NoFlowNotices(d);
  // This is also true for a run without a deck or an analysis, so the tests below that rely on it
  // stand together with hasDeck.
  const bool flowed = notices.empty();
  if (hasDeck) {
    paths.push_back(deckPath);
    paths.push_back(result("DIS"));
    if (tab == 0 || tab == 1) {
      // The geology file the reader takes: the .DG1, else the .DG2.
      const bool dg2 =
          !exchange::ResultFilePath(deckPath, "DG1") && exchange::ResultFilePath(deckPath, "DG2");
      // When neither geology file exists, dg2 is false and the notice names the .DG1.
      paths.push_back(result(dg2 ? "DG2" : "DG1"));
      paths.push_back(result("DG5"));
    }
    if (tab == 1 && flowed) paths.push_back(result("DG6"));
    if ((tab == 2 || tab == 3) && flowed) paths.push_back(result("DG4"));
  }
  // The condition follows ReadHydData: tab 2 turns to the listing only when no .DG4 is found. An
  // expected .DG4 that is absent can thus be named together with an absent listing.
  const bool listing =
      tab == 3 || (tab == 2 && (!hasDeck || !exchange::ResultFilePath(deckPath, "DG4")));
  if (listing && !deck::VbTrim(d.ListingFile).empty()) paths.push_back(d.ListingFile);
  // Notices come out in the order the paths were added, below any no-flow lines.
  for (const std::string& path : paths) {
    std::string notice;
    switch (viewer::GapOf(path)) {
      case viewer::FileGap::Missing:
        notice = exchange::MissingNotice(viewer::GapFileName(path));
        break;
      case viewer::FileGap::Unreadable:
        notice = viewer::GapFileName(path) + " cannot be read";
        break;
      case viewer::FileGap::Empty:
        notice = exchange::DamageNotice(viewer::GapFileName(path), 1);
        break;
      case viewer::FileGap::None:
        break;
    }
    if (!notice.empty()) AddNotices(notices, {notice});
  }
  return notices;
}

bool SpillwayDidNotFlow(const ErosionWindowData& d) {
  const std::string deckPath = deck::VbTrim(d.SpillwayDeckFile);
  return d.SpillwayAnalysed && !deckPath.empty() && exchange::SpillwayRunHadNoInflow(deckPath);
}

std::vector<std::string> NoFlowNotices(const ErosionWindowData& d) {
  if (!SpillwayDidNotFlow(d)) return {};
  const std::string deckPath = deck::VbTrim(d.SpillwayDeckFile);
  // The identifier: the spillway's number, then its name.
  std::string spillway = "The auxiliary spillway";
  if (const auto deck = graphs_shared::ReadDeckTables(deckPath); deck && deck->identifier) {
    const std::string id = deck::VbTrim(*deck->identifier);
    // The identifier is split at its first blank. "1  EAST" gives number "1" and name "EAST",
    // hence "Auxiliary spillway 1 (EAST)"; "1" alone gives no brackets. "EAST" has no blank, so
    // the whole word is tried as the number, and as it is none the general wording stays.
    const std::size_t gap = id.find(' ');
    const std::string number = id.substr(0, gap);
    const std::string name = gap == std::string::npos ? "" : deck::VbTrim(id.substr(gap));
    if (deck::FieldNumber(number))
      spillway = "Auxiliary spillway " + number + (name.empty() ? "" : " (" + name + ")");
  }
  return {spillway + " did not flow during the flood",
          "No erosion analysis was made (" + exchange::ResultFileName(deckPath, "OUT") + ")"};
}

std::optional<std::vector<std::string>> ReadListing(const std::string& listingFile) {
  if (deck::VbTrim(listingFile).empty()) return std::nullopt;
  if (auto lines = exchange::ReadTextLines(listingFile)) return lines;
  // The same name in another letter case (the simulators write upper-case extensions).
  const std::string name = deck::FileNameOf(listingFile);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string ext = name.substr(dot + 1);
  // The cast to unsigned char is required: toupper is undefined for a negative char, which a
  // letter outside ASCII can be.
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // For "run.out" the search is made with the extension "OUT". A name without a dot has already
  // returned with no listing.
  if (const auto found = exchange::ResultFilePath(listingFile, ext)) {
    return exchange::ReadTextLines(*found);
  }
  return std::nullopt;
}

bool ReadHydData(ErosionWindowData& d, graphs_shared::PointCounts& counts) {
  graphs_shared::ProfileLine& series = d.spill.lines[0];
  series.Name = "Inflow";
  // The spillway simulator's hydrograph, at the times its deck gives it.
  if (const auto dg4 = exchange::ResultFilePath(d.SpillwayDeckFile, "DG4")) {
    // Once a .DG4 is found it alone decides. If it cannot be used the result is false, and the
    // routing table is not tried instead.
    const exchange::Hydrograph h =
        graphs_shared::ReadRunHydrograph(d.SpillwayDeckFile, *dg4, kMaxHydrograph);
    // Damage is noted before the test of h.read, so that it is reported even when the file gives
    // no curve.
    if (h.damage) d.spill.damaged.push_back(plot::DamageNotice(*dg4, h.damage.line));
    if (!h.read) return false;
    const int n = static_cast<int>(h.discharge.size());
    for (int k = 0; k < n; ++k) {
      d.spill.lines.Set(0, k, h.time[static_cast<size_t>(k)], h.discharge[static_cast<size_t>(k)]);
      ++counts[0];
    }
    series.PointCount = static_cast<int16_t>(std::min(n, 32767));
    return n > 0;
  }
  // Without one, the spillway's column of the dam run's routing table.
  const auto listing = ReadListing(d.ListingFile);
  if (!listing) return false;
  const exchange::RoutingTable table = exchange::ReadRoutingTable(*listing);
  if (table.damage) d.spill.damaged.push_back(plot::DamageNotice(d.ListingFile, table.damage.line));
  if (!table.headingFound) return false;
  // Spillways are numbered 1 to 3 here, and a number outside is brought to the nearer end, 0 to 1
  // and 5 to 3.
  const int n = std::clamp(d.SpillwayNumber, 1, 3);
  const int rows = std::min<int>(kMaxRouting, static_cast<int>(table.values.size()));
  for (int k = 0; k < rows; ++k) {
    const exchange::RoutingRow& row = table.values[static_cast<size_t>(k)];
    // A value the table does not give counts as 0, so the row keeps its place in the series.
    d.spill.lines.Set(0, k, row.Time().Or0(), row.Spillway(n).Or0());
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
  if (table.damage) d.spill.damaged.push_back(plot::DamageNotice(d.ListingFile, table.damage.line));
  const int n = std::clamp(d.SpillwayNumber, 1, 3);
  // With two auxiliary columns in the table, spillway 3 is answered like a table without a
  // heading. The test also keeps the index n - 1 below within the columns read.
  if (!table.headingFound || table.auxCount < n) return RatingRead::NoHeading;
  const int rows = std::min<int>(kMaxRating, static_cast<int>(table.rows.size()));
  for (int k = 0; k < rows; ++k) {
    const exchange::RatingRow& r = table.rows[static_cast<size_t>(k)];
    // Discharge is the x value and elevation the y value; the columns count from 0, so spillway 1
    // is aux[0].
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
  // A series without a usable extent ends here with the notice, which is how an unread file shows
  // on tabs 2 and 3.
  if (!graphs_shared::SortVexaMaterial(s.lines, 1, tab, counts, true, k, s.layers,
                                       ErosionSortOptions())) {
    NotAvailable(d, pic, kept, nullptr, notice);
    return;
  }
  if (kept.set()) kept.Restore(k);
  // The summary is read before the drawing, so that its notice stands above the plot.
  std::vector<std::string> notices = s.damaged;
  for (std::string& n : ReadCaption(d, 3, graphs_shared::ReadDeckTables(d.SpillwayDeckFile)))
    notices.push_back(std::move(n));
  plot::ClearGraphPicture(pic, nullptr);
  k.DrawNotAvailable(pic, title);
  k.DrawDamageNotices(pic, notices);
  double xs = 0, ys = 0;
  k.DrawAxis(xs, ys, pic);
  k.DrawLabel(pic, xTitle, yTitle);
  DrawMainCurve(d, pic);
  d.drawn[tab].push_back(ProfileSeries(s.lines[0].Name, s.lines[0], s.lines[0].PointCount));
  graphs_shared::RedrawAxisBox(k, pic, true);
  k.DrawTic(xs, ys, pic);
  // The caption is printed after the axes on these tabs, in the two foot lines reserved below the
  // x title.
  gs::DrawErosionCaption(pic, 3, d.SpillwayDeckFile, d.summary, false);
  k.SetAxisScale(pic);
  k.StoreViewAndRestore(tab);
}

}  // namespace

void DrawAuxHydrograph(ErosionWindowData& d, plot::Surface& pic) {
  const KeptView kept = KeptView::Of(d.kit);
  d.drawn[2].clear();
  // The records are shared with the geology and erosion tabs, whose layers would otherwise be
  // sorted together with this curve.
  gs::ClearProfiles(d.spill);
  graphs_shared::PointCounts counts{};
  ReadHydData(d, counts);
  AddNotices(d.spill.damaged, MissingFileNotices(d, 2));
  DrawSeriesTab(d, pic, 2, kept, counts, "Spillway Hydrograph", "Time (hrs)", "Discharge(cfs)",
                "Spillway Hydrograph Graph Not Available");
}

void DrawSpillwayRatingGraph(ErosionWindowData& d, plot::Surface& pic) {
  const KeptView kept = KeptView::Of(d.kit);
  d.drawn[3].clear();
  gs::ClearProfiles(d.spill);
  graphs_shared::PointCounts counts{};
  // The result is not needed: without a table the records stay cleared, and the sorting in
  // DrawSeriesTab then leads to the notice.
  ReadRatingData(d);
  AddNotices(d.spill.damaged, MissingFileNotices(d, 3));
  DrawSeriesTab(d, pic, 3, kept, counts, "Auxiliary Spillway Rating", "Discharge (cfs)",
                "Elevation(ft) ", "Aux. Spillway Rating Graph Not Available");
}

namespace {

void DrawEquationTab(ErosionWindowData& d, plot::Surface& pic, int tab) {
  d.drawn[tab].clear();
  // This is a reference to the program's one project, so the method set below remains in force
  // after the drawing.
  deck::Project& shared = core::App().project;
  shared.ErodibilityMethod = d.ErodibilityMethod;
  gs::ErodibilityGraphOptions o = gs::ErosionWindowErodibility();
  plot::PlotKit& k = d.kit;
  // The window's own title printer (the code 3 or 4 is not used by it).
  o.DrawTitle = [&k](plot::Surface& p, const std::string& title, int) {
    k.DrawNotAvailable(p, title);
  };
  gs::ErodibilityTarget t{k, pic, shared, d.spill.deck.mordu, d.erod, o};
  // The drawing records its series straight into this tab's list, which was emptied above.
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
  // The fields belong to the equation tab drawn last, so the tab asked for must be the one on
  // show.
  return gs::ErodibilityReadout(d.erod, tab == 5, X, Y);
}

std::string GraphToOpenCaption(std::string& spillwayDeckFile, int summaryEntryCount,
                               const std::string& projectDirectory,
                               const std::string& selectedEntry) {
  // Without run entries the function returns before the default is formed, and the deck name is
  // left untouched.
  if (summaryEntryCount == 0) return "Graphics [ Untitled ]";
  if (spillwayDeckFile.empty()) {
    // The default is written back to the caller's string: directory "runs" and entry "EAST" store
    // "runs/EAST.d2d". Later calls then keep that deck even if another entry is selected.
    spillwayDeckFile = projectDirectory + "/" + selectedEntry + ".d2d";
  }
  return "Graphics [ " + spillwayDeckFile + " ]";
}

}  // namespace orvane::erosion_window
