// The spillway erosion graph (13) and the spillway hydrograph graph (14) of the result graph
// window, with the pieces the erosion results window draws too: the profile shading, the
// topsoil line, the eroded-surface detail (hatching, barrier, surface before erosion), the
// caption block from the run summary, and the overlays of the maximum, mean and minimum
// instances of a sampled run. The "Spillway Erosion" graph is one recipe for both windows.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/graphs_spillway/spillway_graphs.h"

namespace orvane::graphs_spillway {

// ---- Readers ---------------------------------------------------------------------------

// ReadErodedProfiles: the .DG6 of the deck (or the file `path` itself when deckPath is empty):
// headings 1-3 into header, then the blocks into records 0, 1, ... (the third line read at
// block level skipped). False when the file cannot be read. The reading ends before a block
// that cannot be read whole, whose notice (plot::DamageNotice) is added to *damaged.
bool ReadErodedProfilesFile(const std::string& path, graphs_shared::ProfileSet& lines,
                            graphs_shared::PointCounts& counts, std::array<std::string, 4>& header,
                            std::vector<std::string>* damaged = nullptr);
std::optional<std::string> ErodedProfilePath(const std::string& deckPath);

// The run summary (.DIS) in the simulator's layout or as the run manager rewrote it (the
// spillway name first and "N/A" inserted as line 6; told apart by a first line that is no
// number), and the identifier of the deck (the columns 21-70 of its first line).
struct ErosionSummary {
  bool summaryRead = false;
  std::string ErosionCrest, ErosionBW, ErosionBreachTime, ErosionPercentEroded;
  std::string ErosionIdentifier;
  // The summary read, and by value (crest, bottom width, breach time, percent eroded) the line
  // of it that the value could not be read from (0 when read): the file ends before or inside
  // it, or it holds neither a number nor "N/A". Such a value is empty, never an earlier one.
  std::string summaryPath;
  std::array<std::size_t, 4> unreadLine{};
};
// Fields of a missing file (or deck) keep the values of `previous`.
ErosionSummary ReadErosionSummary(const std::string& deckPath,
                                  const std::optional<deck::SpillwayDeckTables>& deckTables,
                                  const ErosionSummary& previous);

// ---- Drawing pieces --------------------------------------------------------------------

// DrawASProfFill: the area below record `record` down to the bottom of the kit's extents in
// colour entry `colorEntry`; the picture's fore colour is its back colour afterwards.
void DrawASProfFill(plot::Surface& pic, const graphs_shared::ProfileSet& lines, int record,
                    const plot::PlotKit& kit, int colorEntry);
// DrawProfileRecord: record 1 with counts(1) points in statistics style which (0 maximum,
// 1 mean, 2 minimum: entries 11, 12, 13).
void DrawProfileRecord(plot::Surface& pic, const graphs_shared::ProfileSet& lines,
                       const graphs_shared::PointCounts& counts, int which,
                       const plot::PlotKit& kit);

// DrawDashedSegment's dash length and gap for a slope of the visible part (mirrored).
struct Dash {
  double dash = 0, gap = 0;
};
Dash DashOfSlope(double m);
// DrawDashedSegment: a clipped segment as filled dashes in statistics colour which.
void DrawDashedSegment(double x1, double y1, double x2, double y2, double xmin, double ymin,
                       double xmax, double ymax, plot::Surface& pic, int which);

// The points of a line that are stored: count limited to 0 and the line's length.
int StoredPoints(const graphs_shared::ProfileLine& l, int count);

// The first count points of a line as a dump series (single precision).
plot::DumpSeries ProfileSeries(const std::string& name, const graphs_shared::ProfileLine& l,
                               int count);

// The elevation of a line (count points) at station x by the hatching walk; nullopt where the
// line does not reach x.
std::optional<double> ElevationAt(const graphs_shared::ProfileLine& line, int count, double x);
// The barrier's foot: the elevation of line 0 at station B, or ymax before its first point,
// beyond its last or where the bracket has no width.
double BarrierFoot(const graphs_shared::ProfileLine& line, int count, double B, double ymax);

struct ErosionDetailOptions {
  // "BARRIER" printed in black instead of the foreground colour.
  bool blackBarrierLabel = false;
};

// DrawASEGraph: eroded surface (record 1), hatching where the surface before erosion
// (record 0) is above it, the barrier with "BARRIER" (marker "barrier"), the surface before
// erosion. Returns the barrier's drawn segment when there is one.
void DrawASEGraph(plot::Surface& pic, const graphs_shared::ProfileSet& lines,
                  const graphs_shared::PointCounts& counts, const plot::PlotKit& kit,
                  const graphs_shared::DeckValues& deck, const std::string& headerLine3,
                  const ErosionDetailOptions& options = {});

// DrawTopsoilFill: the spillway profile (record profileCount + 1) lowered by the deck's topsoil
// depth, between the station limits of the existing-profile file, dotted in colour entry 9.
// Nothing happens for a depth of 0 or less. Returns the points drawn (segment ends in order).
plot::DumpSeries DrawTopsoilFill(plot::Surface& pic, const graphs_shared::ProfileSet& lines,
                                 int profileCount, const plot::PlotKit& kit,
                                 const std::string& topsoilDepthText,
                                 const std::string& stationLimitLowText,
                                 const std::string& stationLimitHighText);

// The notice of the summary's values that the caption of mode 1 to 3 shows and that could not
// be read (DamageNotice, its first such line); empty when there is none.
std::vector<std::string> ErosionCaptionNotices(const ErosionSummary& s, int mode,
                                               bool erosionValues = true);
// DrawErosionCaption: the caption block of modes 1 to 3 (any other mode prints nothing).
// Without erosionValues, mode 2 leaves the percent eroded and the breach time out. A value
// that is not known is printed as "not read", never as an empty text.
void DrawErosionCaption(plot::Surface& pic, int mode, const std::string& deckPath,
                        const ErosionSummary& s, bool erosionValues = true);

// ---- Sample overlays -------------------------------------------------------------------

// FindSampleDeck: the first row whose name before its last underscore equals that of runName
// (without regard to case); -1 without rows, -2 without a match. With wholeRunName the rows
// are those of the spillway summary: a row's name without its spillway digit and without its
// last underscore on is compared with the whole runName.
int FindSampleDeck(const std::string& runName, const std::vector<std::string>& rowNames,
                   int rowCount, bool wholeRunName = false);
// The file of a sampled instance: ProjectDirectory/<name up to its spillway digit>/<name>.ext;
// nullopt for a name without a usable underscore or one that would leave the project.
std::optional<std::string> InstanceFile(const std::string& projectDirectory,
                                        const std::string& name, const std::string& ext);

// Which overlays are ticked (maximum, mean, minimum).
using OverlayChoice = std::array<bool, 3>;

// The eroded profiles of a sampled instance (its .DG6 read into records 0 and 1) and the
// statistics style it is drawn in (0 maximum, 1 mean, 2 minimum).
struct ErosionOverlay {
  int which = 0;
  graphs_shared::ProfileSet lines;
  graphs_shared::PointCounts counts{};
};

// ReadErosionStatistics: the eroded profiles of the ticked instances among rows row .. row + 2
// of rowNames, read before anything is drawn (the notices of damaged files, added to the
// state's, stand above the plot); a missing file is reported and ends the overlays.
std::vector<ErosionOverlay> ReadErosionStatistics(SpillwayGraphTarget& t,
                                                  const OverlayChoice& overlays,
                                                  const std::string& projectDirectory,
                                                  const std::vector<std::string>& rowNames,
                                                  int row);
// DrawErosionStatistics: the overlays in their statistics styles, each appended to `out`.
void DrawErosionStatistics(SpillwayGraphTarget& t, const std::vector<ErosionOverlay>& overlays,
                           std::vector<plot::DumpSeries>& out);

// The extents of the "Spillway Erosion" graph: the kit's (those of the material layers) widened
// to every line the graph draws: the spillway profile (record `profile` of lines), the surface
// before erosion and the eroded surface (records 0 and 1 of eroded, when given, with their
// counts) and the eroded surface of each overlay. The first drawing and every redraw start from
// these, so a surface above the highest material boundary is never cut at the frame.
void WidenToErosionLines(plot::PlotKit& k, const graphs_shared::ProfileSet& lines, int profile,
                         const graphs_shared::ProfileSet* eroded,
                         const graphs_shared::PointCounts& erodedCounts,
                         const std::vector<ErosionOverlay>& overlays);

// ---- Graphs ----------------------------------------------------------------------------

// What the two windows that draw the "Spillway Erosion" graph do differently. The defaults are
// the result graph window's (graph 13); the erosion results window sets its Erosion tab's.
struct ErosionGraphOptions {
  int graph = 13;                   // the kit's view slot
  graphs_shared::SortOptions sort;  // the layer ordering
  std::string elevationTitle = "Elevation (ft)";
  // The colour entry of the spillway profile's shading (entry 10 in the erosion results window).
  int profileFillEntry = 11;
  // The caption block, given the deck read for the drawing; without one, the title block of
  // the control file.
  std::function<void(plot::Surface&, const std::optional<deck::SpillwayDeckTables>&)> caption;
  bool fillStack = true;     // the shading and the layers filled as one stack
  bool blackLabels = false;  // "VALLEY FLOOR" and "BARRIER" in black
  // The deck's topsoil line over the shading and again over the axis box.
  bool topsoilLine = false;
  // The axis box redrawn in the kit's axis pen, and once more before the ticks (otherwise
  // once, in the frame pen).
  bool axisPenBox = false;
  // The sampled instances among the spillway summary's rows (otherwise the run summary's).
  bool spillwayRows = false;
  // The dump lists the layers first (otherwise everything in drawing order).
  bool layersFirst = true;
  // The legend rows logged for the graph dump.
  bool logLegend = true;
};

// The "Spillway Erosion" graph: the spillway profile shaded, the material layers, the eroded
// surface with its detail when the run wrote its eroded profiles and the ticked instances of a
// sampled run; the notice "Spillway Erosion Graph Not Available" without a drawable geology.
// The deck is read once for the drawing. The series drawn go to `out`.
void DrawErosionGraph(SpillwayGraphTarget& t, const OverlayChoice& overlays,
                      const ErosionGraphOptions& options, std::vector<plot::DumpSeries>& out);
// Graph 13 of the result graph window (the default options; the series to the state's list).
void DrawASErosionGraph(SpillwayGraphTarget& t, const OverlayChoice& overlays, int graph = 13);
// Graph 14, "Auxiliary Spillway Hydrograph".
void DrawAuxHydrograph(SpillwayGraphTarget& t, const OverlayChoice& overlays, int graph = 14);

}  // namespace orvane::graphs_spillway
