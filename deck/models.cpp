/*
 * Builds the screen models with their grids sized and their fixed headings and numbers written,
 * leaving the data cells for later input. reset() assigns a newly constructed model, so whatever
 * these constructors write is also what a reset restores. Grid sizes count the heading row or
 * column as well as the data.
 */
#include "deck/models.h"

#include <string>

namespace orvane::deck {

namespace {

// Row 0 of columns first..last holds the column numbers 1, 2, ...
void NumberColumns(TextGrid& g, int first, int last) {
  // Numbering restarts at 1 wherever the range begins, so column first always reads "1".
  for (int c = first; c <= last; ++c) g.Set(0, c, std::to_string(c - first + 1));
}

// Column 0 of rows first..last holds the row numbers 1, 2, ...
void NumberRows(TextGrid& g, int first, int last) {
  for (int r = first; r <= last; ++r) g.Set(r, 0, std::to_string(r - first + 1));
}

}  // namespace

frmDamSurface::frmDamSurface() : grdTable(3, 102), xcTable(7, 102) {
  NumberColumns(grdTable, 1, 101);
  grdTable.Set(1, 0, "  Station (ft)");
  grdTable.Set(2, 0, "  Elev (ft)");
  NumberColumns(xcTable, 1, 101);
  const char* titles[] = {"  Station (ft)",      "  Elevation (ft)",    "  Downstream Dam Face",
                          "  Reach Station Beg", "  Reach Station End", "  Reach RCI or n"};
  // Row 0 holds the column numbers, so titles[0] goes to row 1 and titles[5] to row 6.
  for (int r = 1; r <= 6; ++r) xcTable.Set(r, 0, titles[r - 1]);
}

frmStructureTable::frmStructureTable() : grdTable(51, 5) {
  grdTable.Set(0, 1, "Elevation, ft");
  grdTable.Set(0, 2, "Principal Spillway Discharge, cfs ");
  grdTable.Set(0, 3, "Reservoir Storage Volume, acre-ft");
  grdTable.Set(0, 4, "Reservoir Surface Area, acres");
  NumberRows(grdTable, 1, 50);
}

frmPSRatingTable::frmPSRatingTable() : grdTable(51, 3) {
  grdTable.Set(0, 1, "Tailwater Elevation, ft");
  grdTable.Set(0, 2, "Reservoir Outflow, cfs");
  NumberRows(grdTable, 1, 50);
}

namespace {

// The two hydrograph grids as loaded, made once: every project starts with copies that share
// their 10,002 cells until written.
TextGrid HydrographGrid(bool variable) {
  TextGrid g(5001, 2);
  g.Set(0, 0, " Time, hrs");
  g.Set(0, 1, " Discharge, cfs");
  // Column 0 is time in the variable table, so its first data row starts at hour 0.
  if (variable) g.Set(1, 0, "0");
  return g;
}

}  // namespace

frmHydrographData::frmHydrographData() {
  // Built on the first construction only; later models just copy these two grids.
  static const TextGrid constant = HydrographGrid(false), variable = HydrographGrid(true);
  grdTable = constant;
  varTable = variable;
}

frmAuxRatingTable::frmAuxRatingTable() {
  for (TextGrid& g : grdTable) {
    // The array's grids start default-constructed, so each gets its size before its cells are set.
    g = TextGrid(51, 5);
    g.Set(0, 1, "Elevation, ft");
    g.Set(0, 2, "Discharge, cfs ");
    NumberRows(g, 1, 50);
  }
}

frmAuxSpillwayProfile::frmAuxSpillwayProfile()
    : grdProfile(3, 22), grdCond(6, 21), grdTable(3, 101) {
  NumberColumns(grdProfile, 1, 21);
  grdProfile.Set(1, 0, "  Station, Ft   ");
  grdProfile.Set(2, 0, "  Elev. Ft   ");
  const char* titles[] = {"Reach Stn Beg",  "Reach Stn End", "Retrd Curve Indx",
                          "Veg Cov Factor", "Maint Code",    "Pot Root Depth"};
  // Here row 0 carries a title instead of column numbers, so six titles fill rows 0 to 5.
  for (int r = 0; r <= 5; ++r) grdCond.Set(r, 0, titles[r]);
  NumberColumns(grdTable, 1, 100);
  grdTable.Set(1, 0, "  Station, Ft.   ");
  grdTable.Set(2, 0, "  Elev., Ft.   ");
}

}  // namespace orvane::deck
