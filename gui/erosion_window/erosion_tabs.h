// The graphs of the erosion results window, without Qt: the window's data (its plot kit with
// the window's axis variants, the profile records in single precision, the deck values and the
// caption fields), the tab drawings (0 geology, 1 erosion, 2 hydrograph, 3 rating) and the
// readers of the hydrograph and rating tabs. The erosion tab is the result graph window's
// "Spillway Erosion" recipe (graphs_spillway::DrawErosionGraph) with this window's options.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exchange/listing.h"
#include "gui/graphs_spillway/erodibility_graphs.h"
#include "gui/graphs_spillway/erosion_graphs.h"
#include "gui/graphs_spillway/spillway_graphs.h"
#include "gui/plot/graph_dump.h"
#include "gui/plot/plot_kit.h"
#include "gui/plot/surface.h"

namespace orvane::erosion_window {

constexpr int kTabs = 6;

// Tab captions and View-menu entries, tabs 0 to 5.
extern const std::array<const char*, kTabs> kTabCaptions;
extern const std::array<const char*, kTabs> kViewCaptions;

// The kit's variants in this window: the wide right margin always, the y minimum snapped toward
// zero (one step further when negative), y bounds swapped when reversed, the axis pen of entry
// 7 and the y title letters from 30 percent down. Whole-step counts are ordinary integers. The
// title keeps the kit's baseline (7 percent down), clear of the axis box.
plot::KitOptions ErosionKitOptions();

// The layer ordering in single precision, at most 100 layers.
graphs_shared::SortOptions ErosionSortOptions();

// Everything the window keeps between drawings.
struct ErosionWindowData {
  ErosionWindowData();

  plot::PlotKit kit;
  graphs_spillway::SpillwayGraphState spill;
  std::string SpillwayDeckFile;
  std::string ListingFile;
  // The spillway had an erosion run of its own (its deck was run): its deck and graph files are
  // expected, and said when missing. A spillway routed by its rating alone has none of them.
  bool SpillwayAnalysed = true;
  int SpillwayNumber = 1;
  int16_t ErodibilityMethod = 1;
  graphs_spillway::ErosionSummary summary;
  graphs_spillway::OverlayChoice overlays{true, true, true};
  // The fields of the rate and threshold tabs (the read-out converts with them).
  graphs_spillway::ErodibilityFields erod;
  // The series each tab drew last, in drawing order (the graph dump).
  std::array<std::vector<plot::DumpSeries>, kTabs> drawn;
};

// Draws the material legend of tabs 0 and 1 with these names.
using LegendFn = std::function<void(const std::vector<std::string>& names)>;

// readStructureData at the window's load: SpillwayDeckFile, or ProjectDirectory/SelectedEntry
// .d2d when it is empty.
void LoadDeck(ErosionWindowData& d);

// The tab drawings; each stores the tab's view and returns to its data extents. A tab whose
// files give no usable extent prints its notice ("... Graph Not Available") on the cleared
// picture and keeps the view as it was.
void DrawASGeologyGraph(ErosionWindowData& d, plot::Surface& pic, const LegendFn& legend);
// The erosion tab: ClipSegment, black labels, the deck's topsoil line, the box in the axis pen,
// the caption block of the run summary, the instances among the spillway summary's rows.
void DrawASErosionGraph(ErosionWindowData& d, plot::Surface& pic, const LegendFn& legend);
void DrawAuxHydrograph(ErosionWindowData& d, plot::Surface& pic);
void DrawSpillwayRatingGraph(ErosionWindowData& d, plot::Surface& pic);

// Tabs 4 and 5: the rate and threshold relations of the deck read at the load ("Rate
// Equation(s)", "Threshold Equation(s)"), the MORDU relation with the deck's MORDU card. The
// program-wide erodibility method takes the deck's before drawing.
void DrawRateTab(ErosionWindowData& d, plot::Surface& pic);
void DrawThresholdTab(ErosionWindowData& d, plot::Surface& pic);
// The read-out of tabs 4 and 5 at picture point (X, Y).
std::string EquationReadout(const ErosionWindowData& d, int tab, double X, double Y);

// readHydData: series 0 (record 0) from the run's hydrograph file (.DG4, at most 3,000
// ordinates at the times the spillway deck gives them; counts(0) the ordinates), or, without
// that file, the routing table's column of auxiliary spillway n in the listing (at most 20,000
// rows at their own times). Series 0 is named "Inflow". False when nothing was stored, as when
// the deck gives the file no start time.
bool ReadHydData(ErosionWindowData& d, graphs_shared::PointCounts& counts);

// readRatingData: series 0 = (discharge of auxiliary spillway n, elevation) from the rating
// table of the listing, at most 30,001 rows. A table without a column for spillway n counts as
// no table.
enum class RatingRead { NoListing, NoHeading, Read };
RatingRead ReadRatingData(ErosionWindowData& d);

// The files of the run that tab `tab` (0 to 3) draws from and that give it nothing, by the
// viewer's rule (viewer::GapOf), named as the dam result graphs name them: "NAME not found",
// "NAME cannot be read", or for an empty file "NAME Damaged at Line 1". The deck (its
// identifier in the caption) and, from its stem, the run's summary (.DIS: crest and bottom
// width) on every tab; the geology (.DG1, else .DG2) and existing profile (.DG5) on tabs 0 and
// 1, the eroded profiles (.DG6) on tab 1; the hydrograph (.DG4) on tabs 2 and 3 (without it the
// window offers only these two), and the listing where the tab reads it (tab 3, and tab 2
// without a .DG4). Empty when every file is there. A run whose spillway did not flow
// (SpillwayDidNotFlow) lacks no .DG4 or .DG6: its notices (NoFlowNotices) come first instead.
std::vector<std::string> MissingFileNotices(const ErosionWindowData& d, int tab);

// Whether the run of the window's deck had a spillway that did not flow: its own listing holds
// the spillway simulator's stop on an inflow without discharge (exchange::SpillwayRunHadNoInflow).
// It then wrote no hydrograph (.DG4) or eroded profiles (.DG6): there was nothing to erode.
bool SpillwayDidNotFlow(const ErosionWindowData& d);

// What the tabs say for such a run, two lines: "Auxiliary spillway 1 (EAST) did not flow during
// the flood" (number and name from the deck's identifier; "The auxiliary spillway" without a
// number) and "No erosion analysis was made (LISTING)". Empty for any other run.
std::vector<std::string> NoFlowNotices(const ErosionWindowData& d);

// The listing of the window: ListingFile, or the same name in another letter case.
std::optional<std::vector<std::string>> ReadListing(const std::string& listingFile);

// The window's caption after GetGraphToOpen: "Graphics [ Untitled ]" without run entries,
// otherwise "Graphics [ deck ]" (the deck defaulting to ProjectDirectory/SelectedEntry.d2d).
std::string GraphToOpenCaption(std::string& spillwayDeckFile, int summaryEntryCount,
                               const std::string& projectDirectory,
                               const std::string& selectedEntry);

}  // namespace orvane::erosion_window
