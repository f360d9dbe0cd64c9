/*
 * Turns the tables of the input forms into series, axis titles and an empty-table notice on an
 * InputGraphKit; nothing is drawn here. The profile and rating loaders share LoadGrid, which skips
 * incomplete lines, while the hydrograph loader stops at the first one. The structure loader fills
 * three series over one elevation column and shows the one picked through StructureMenu. Only that
 * loader resets the view, so after the others a caller who wants the new data fitted must reset
 * it.
 */
#include "gui/graphs_input/input_loaders.h"

#include "deck/helpers.h"
#include "deck/vbconv.h"

namespace orvane::inputgraphs {

namespace {

// One grid read point by point along rows or columns: the first cell decides whether the line
// holds a point, the second completes it; x comes from the first or the second cell.
void LoadGrid(InputGraphKit& kit, const deck::TextGrid& g, bool alongColumns, int first, int second,
              bool firstIsX) {
  kit.Series.assign(1, XYSeries{});
  kit.Shown.assign(1, true);
  XYSeries& s = kit.Series[0];
  // Index 0 is not read as data; a count of 0 or less loads nothing and leaves one empty series.
  const int count = alongColumns ? g.Cols() - 1 : g.Rows() - 1;
  for (int i = 1; i <= count; ++i) {
    // Capacity counts points held, not lines read, so blank lines do not use it up.
    if (s.size() >= kit.Variant().capacity) break;
    const std::string a = deck::VbTrim(alongColumns ? g.Get(first, i) : g.Get(i, first));
    // A gap is skipped and does not end the series: the points on either side become neighbours
    // and are joined by the line.
    if (a.empty()) continue;
    const std::string b = deck::VbTrim(alongColumns ? g.Get(second, i) : g.Get(i, second));
    if (b.empty()) continue;
    const double va = deck::SafeVal(a), vb = deck::SafeVal(b);
    if (firstIsX) {
      s.push(va, vb);
    } else {
      // A tailwater row with elevation 100 and discharge 25 becomes the point (25, 100).
      s.push(vb, va);
    }
  }
}

void Titles(InputGraphKit& kit, const char* x, const char* y, const std::string& title) {
  kit.XAxisTitle = x;
  kit.YAxisTitle = y;
  kit.GraphTitle = title;
}

}  // namespace

// Captions are matched by their whole text against the constants that the loaders return, so a
// reworded literal elsewhere would fall through to the last line, which has no previous screen.
GraphKindInfo GenericKindOf(const std::string& caption) {
  if (caption == kCrestCaption)
    return {caption, "html\\DamSurfaceDescription.htm", "frmDamSurface"};
  if (caption == kTailwaterCaption)
    return {caption, "html\\TailwaterRatingTable.htm", "frmPSRatingTable"};
  if (caption == kAuxRatingCaption)
    return {caption, "html\\AuxiliarySpillway.htm", "frmAuxRatingTable"};
  if (caption == kAuxProfileCaption)
    return {caption, "html\\AuxiliarySpillway.htm", "frmAuxSpillwayProfile"};
  return {caption, "html\\AuxiliarySpillway.htm", ""};
}

std::string LoadDamCrestProfileData(InputGraphKit& kit, const deck::frmDamSurface& form) {
  // The table runs sideways: row 1 holds the stations, row 2 the elevations, and each column from
  // 1 on is a point.
  LoadGrid(kit, form.grdTable, true, 1, 2, true);
  Titles(kit, "Station Feet", "Elevation (ft)", kCrestCaption);
  kit.EmptyNotice = "Nothing to plot: the crest profile has no station with an elevation.";
  return kCrestCaption;
}

std::string LoadAuxSpillwayProfileData(InputGraphKit& kit,
                                       const deck::frmAuxSpillwayProfile& form) {
  LoadGrid(kit, form.grdProfile, true, 1, 2, true);
  Titles(kit, "Station Feet", "Elevation (ft)", kAuxProfileCaption);
  kit.EmptyNotice = "Nothing to plot: the surface profile has no station with an elevation.";
  return kAuxProfileCaption;
}

std::string LoadTailwaterRatingData(InputGraphKit& kit, const deck::frmPSRatingTable& form) {
  // The grid lists the elevation first; the graph plots the outflow across.
  LoadGrid(kit, form.grdTable, false, 1, 2, false);
  Titles(kit, "Discharge (cfs)", "Elevation (ft)", kTailwaterCaption);
  kit.EmptyNotice =
      "Nothing to plot: the tailwater rating table has no elevation with a discharge.";
  return kTailwaterCaption;
}

std::string LoadAuxRatingData(InputGraphKit& kit, const deck::frmAuxRatingTable& form,
                              int spillway) {
  static const deck::TextGrid kNone;
  // An index outside the form's tables reads the empty grid, so the kit still loses its old points
  // and gets the right titles and notice.
  const deck::TextGrid& g = spillway >= 0 && spillway < static_cast<int>(form.grdTable.size())
                                ? form.grdTable[spillway]
                                : kNone;
  // Here the elevation goes across and the discharge up, the reverse of the tailwater graph.
  LoadGrid(kit, g, false, 1, 2, true);
  Titles(kit, "Elevation (ft)", "Discharge (cfs)", kAuxRatingCaption);
  kit.EmptyNotice = "Nothing to plot: the rating table has no elevation with a discharge.";
  return kAuxRatingCaption;
}

std::string LoadHydrographData(InputGraphKit& kit, const deck::frmHydrographData& form,
                               bool hydrographWindow) {
  kit.Series.assign(1, XYSeries{});
  kit.Shown.assign(1, true);
  XYSeries& s = kit.Series[0];
  double start = 0;
  // The start time shifts the whole curve: with a start of 2, a row at 0.5 hours is plotted at
  // 2.5. Outside the hydrograph window the times stay as entered.
  if (hydrographWindow && !deck::VbTrim(form.txtStartTime).empty())
    start = deck::SafeVal(form.txtStartTime);
  const deck::TextGrid& g = form.optConst() ? form.grdTable : form.varTable;
  // The row limit of 5000 applies outside the hydrograph window; the variant's capacity bounds the
  // points in both cases.
  const int last = hydrographWindow ? g.Rows() - 1 : std::min(g.Rows() - 1, 5000);
  for (int row = 1; row <= last; ++row) {
    const std::string& t = g.Get(row, 0);
    const std::string& q = g.Get(row, 1);
    // The first row with a blank time or discharge ends the hydrograph.
    if (deck::VbTrim(t).empty() || deck::VbTrim(q).empty()) break;
    if (s.size() >= kit.Variant().capacity) break;
    s.push(deck::SafeVal(t) + start, deck::SafeVal(q));
  }
  Titles(kit, "Time (hrs)", "Discharge (cfs)", form.txtTitle);
  // The first row without both values ends the hydrograph.
  kit.EmptyNotice =
      "Nothing to plot: the hydrograph's first row does not have both a time and a discharge.";
  return kHydrographCaption;
}

// Entry k here, series k, menu item k + 1 and table column k + 2 belong together; reordering one
// means reordering the others.
const std::array<const char*, 3> kStructureXTitles = {
    "PS Discharge (cfs)", "Storage Volume (acre ft)", "Surface Area (acres)"};
const std::array<const char*, 3> kStructureItems = {"&PS Discharge", "Storage &Volume",
                                                    "Surface &Area"};

namespace {

void ApplyStructureMenu(InputGraphKit& kit, const StructureMenu& menu) {
  kit.Shown.assign(3, false);
  kit.XAxisTitle.clear();
  for (int k = 0; k < 3; ++k) {
    // The first checked item wins. With none checked every series stays hidden, so drawing shows
    // the empty notice.
    if (!menu.checked[k]) continue;
    kit.Shown[k] = true;
    kit.XAxisTitle = kStructureXTitles[k];
    break;
  }
  kit.YAxisTitle = "Elevation(ft)";
  kit.GraphTitle.clear();
  kit.EmptyNotice =
      "Nothing to plot: the structure table needs two rows or more with an elevation and a PS "
      "discharge, storage volume or surface area.";
}

}  // namespace

void LoadStructureData(InputGraphKit& kit, const deck::frmStructureTable& form,
                       StructureMenu& menu) {
  kit.ResetView();
  kit.Series.assign(3, XYSeries{});
  const deck::TextGrid& g = form.grdTable;
  // Values start at column 2, after the elevation in column 1. A grid of four columns fills two
  // series and leaves the third empty.
  const int cols = std::min(g.Cols() - 2, 3);
  const int rows = std::min(g.Rows() - 1, 50);
  for (int k = 1; k <= cols; ++k) {
    XYSeries& s = kit.Series[k - 1];
    for (int row = 1; row <= rows; ++row) {
      // Blanks are judged column by column, so the three series can differ in length and their
      // indexes do not name the same table row.
      const std::string v = deck::VbTrim(g.Get(row, k + 1));
      if (v.empty()) continue;
      const std::string e = deck::VbTrim(g.Get(row, 1));
      if (e.empty()) continue;
      s.push(deck::SafeVal(v), deck::SafeVal(e));
    }
  }
  int keep = -1;
  // The user's choice survives a reload while its series still has two points. Otherwise the first
  // series with two takes over: if PS discharge was checked but now has one value and storage
  // volume has six, storage volume is shown.
  for (int k = 0; k < 3; ++k)
    if (menu.checked[k] && kit.Series[k].size() >= 2) keep = k;
  if (keep < 0) {
    for (int k = 0; k < 3 && keep < 0; ++k)
      if (kit.Series[k].size() >= 2) keep = k;
  }
  for (int k = 0; k < 3; ++k) {
    // Fewer than two points make no line, so the item is disabled. When no series qualifies, keep
    // stays -1 and nothing is checked.
    menu.enabled[k] = kit.Series[k].size() >= 2;
    menu.checked[k] = k == keep;
  }
  ApplyStructureMenu(kit, menu);
}

bool SelectStructureSeries(InputGraphKit& kit, StructureMenu& menu, int item) {
  // The range test must come first, as it guards the index. A refused item leaves menu and kit
  // unchanged.
  if (item < 1 || item > 3 || !menu.enabled[item - 1]) return false;
  menu.checked = {false, false, false};
  menu.checked[item - 1] = true;
  // The view extents stay those of the previous series, whose x values are another quantity, so
  // refitting and redrawing are left to the caller.
  ApplyStructureMenu(kit, menu);
  return true;
}

}  // namespace orvane::inputgraphs
