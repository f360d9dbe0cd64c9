/*
 * Checks the in-memory project: the bounds of its text grids, the values a new Project starts
 * with, the separation of projects that begin with shared data, and the return to defaults. Each
 * test builds its own objects, and several compare against a freshly made Project instead of
 * listing the expected fields. A changed default therefore has to be matched in the literal values
 * of the load-time test, while the comparisons follow by themselves.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "deck/grid.h"
#include "deck/models.h"
#include "deck/project.h"
#include "deck/project_reset.h"

namespace orvane::deck {
namespace {

TEST(TextGrid, KeepsHeadingsAndRefusesOutsideWrites) {
  // Three rows and four columns give the indexes 0 to 2 and 0 to 3, so row 3 and column 4 are the
  // first ones refused. A read outside the grid gives an empty string instead of failing.
  TextGrid g(3, 4);
  EXPECT_TRUE(g.Set(0, 0, "head"));
  EXPECT_TRUE(g.Set(2, 3, "x"));
  EXPECT_FALSE(g.Set(3, 0, "y"));
  EXPECT_FALSE(g.Set(0, 4, "y"));
  EXPECT_FALSE(g.Set(-1, 0, "y"));
  EXPECT_EQ(g.Get(0, 0), "head");
  EXPECT_EQ(g.Get(2, 3), "x");
  EXPECT_EQ(g.Get(9, 9), "");
}

TEST(Models, LoadTimeDefaults) {
  Project p;
  EXPECT_EQ(p.frmProjectInformation.rating, frmProjectInformation::Rating::optSimple);
  EXPECT_EQ(p.frmProjectInformation.protection, frmProjectInformation::Protection::optEarth);
  EXPECT_TRUE(p.frmProjectInformation.optBreachAnalysis());
  EXPECT_EQ(p.Properties.optHcModel, 2);
  EXPECT_EQ(p.frmPSType.type, frmPSType::Type::NoneSelected);
  EXPECT_EQ(p.frmPSConduit.pipe, frmPSConduit::Pipe::optBendInPipe);
  EXPECT_EQ(p.frmStructureTable.routingUnit, frmStructureTable::RoutingUnit::optFeet);
  // Row 0 holds the headings, which leaves 50 rows for data, and column 0 carries their numbers up
  // to "50".
  EXPECT_EQ(p.frmStructureTable.grdTable.Rows(), 51);
  EXPECT_EQ(p.frmStructureTable.grdTable.Get(0, 2), "Principal Spillway Discharge, cfs ");
  EXPECT_EQ(p.frmStructureTable.grdTable.Get(50, 0), "50");
  // Column 0 is followed by 101 numbered columns, so the heading of the last one equals its index.
  EXPECT_EQ(p.frmDamSurface.grdTable.Cols(), 102);
  EXPECT_EQ(p.frmDamSurface.grdTable.Get(0, 101), "101");
  EXPECT_EQ(p.frmDamSurface.ReachColumn, 0);
  // One heading row and 5000 rows below it.
  EXPECT_EQ(p.frmHydrographData.grdTable.Rows(), 5001);
  EXPECT_EQ(p.frmHydrographData.varTable.Get(1, 0), "0");
  EXPECT_EQ(p.frmHydrographData.txtDrawdownTime, "240");
  EXPECT_TRUE(p.frmHydrographData.optConst());
  EXPECT_EQ(p.frmHydrographData.drawdownUnit, frmHydrographData::DrawdownUnit::optPercent);
  EXPECT_EQ(p.frmHydrographData.chk10daydrawdown, 0);
  EXPECT_EQ(p.frmHeadcut.method, frmHeadcut::Method::optKELM);
  EXPECT_EQ(p.frmHeadcut.rateForm, frmHeadcut::RateForm::optSemiLog);
  EXPECT_EQ(p.frmAuxSpillways.cmbAuxSpillways, "Select");
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(p.frmAuxSpillways.optProfile(i));
    EXPECT_TRUE(p.frmAuxSpillways.optNone(i));
    EXPECT_EQ(p.frmAuxRatingTable.grdTable[i].Get(0, 2), "Discharge, cfs ");
    EXPECT_EQ(p.MaterialCounts[i], 1);
    // The order starts as the identity, counted from 1: position 0 holds 1 and position 101 holds
    // 102.
    EXPECT_EQ(p.MaterialOrder[i][0], 1);
    EXPECT_EQ(p.MaterialOrder[i][101], 102);
  }
  EXPECT_EQ(p.frmAuxSpillwayProfile.grdCond.Cols(), 21);
  EXPECT_EQ(p.InstanceCount, "1");
  EXPECT_EQ(p.SampleSeed, "1");
  EXPECT_TRUE(p.LhsSampling);
  EXPECT_TRUE(p.LhsPairing);
  EXPECT_EQ(p.AuxSpillwayCount, 0);
  EXPECT_EQ(p.MaterialRecords.size(), 3u);
  EXPECT_TRUE(p.MaterialRecords[2][102].PercentClayGiven);
  EXPECT_TRUE(p.AuxSpillwayRecords[0].FillNone[1]);
}

// The material records and the hydrograph grids start shared by every project: a write reaches
// only its own project, a copy is its own, and clearing or resetting empties them again.
TEST(Models, SharedDefaultsAreOwnedOnWrite) {
  Project a;
  // Reading through a const reference selects the const access, so the checks look at a record
  // without asking for a writable one.
  const Project& view = a;
  EXPECT_EQ(view.MaterialRecords[1][5], MaterialRecord());
  a.MaterialRecords[1][5].Description = "Shale";
  a.MaterialRecords[1][5].BoundaryPoints[1][99] = "120.5";
  // The copy is taken after both writes. Its own write then changes the description alone, and the
  // boundary point "120.5" must still be there, which shows that the rest of the record came
  // along.
  Project copy = a;
  copy.MaterialRecords[1][5].Description = "Clay";
  // Made after the writes to a, this project would show "Shale" if they had reached the shared
  // default.
  Project b;
  const Project& other = b;
  EXPECT_EQ(other.MaterialRecords[1][5], MaterialRecord());
  EXPECT_EQ(view.MaterialRecords[1][5].Description, "Shale");
  EXPECT_EQ(copy.MaterialRecords[1][5].Description, "Clay");
  EXPECT_EQ(copy.MaterialRecords[1][5].BoundaryPoints[1][99], "120.5");
  ClearProjectData(a);
  EXPECT_EQ(view.MaterialRecords[1][5], MaterialRecord());
  // A write after clearing must again get storage of its own, or b would show "Again".
  a.MaterialRecords[1][5].Description = "Again";
  EXPECT_EQ(b.MaterialRecords[1][5], MaterialRecord());
  // The outer index runs from 0 to 2, one for each spillway.
  EXPECT_THROW(view.MaterialRecords[3], std::out_of_range);

  TextGrid& grid = a.frmHydrographData.grdTable;
  // The reference is taken before the write and read after it, so taking ownership must not move
  // or free the heading string.
  const std::string& heading = grid.Get(0, 1);
  grid.Set(3, 1, "12");
  Project c = a;
  // Only the small table of c is written: its large grid must still equal that of a, and a must
  // keep "0" in its own small table.
  c.frmHydrographData.varTable.Set(1, 0, "5");
  EXPECT_EQ(grid.Get(3, 1), "12");
  EXPECT_EQ(heading, " Discharge, cfs");
  EXPECT_EQ(c.frmHydrographData.grdTable, grid);
  EXPECT_EQ(a.frmHydrographData.varTable.Get(1, 0), "0");
  EXPECT_EQ(b.frmHydrographData.grdTable.Get(3, 1), "");
  EXPECT_EQ(Project().frmHydrographData, b.frmHydrographData);
  EXPECT_NE(b.frmHydrographData, a.frmHydrographData);
  a.frmHydrographData.reset();
  EXPECT_EQ(a.frmHydrographData, b.frmHydrographData);
  // Clearing empties the headings of c too, so b would lose " Time, hrs" if the table were still
  // shared.
  c.frmHydrographData.varTable.Clear();
  EXPECT_EQ(b.frmHydrographData.varTable.Get(0, 0), " Time, hrs");
}

TEST(Models, ResetReturnsToDefaults) {
  Project p;
  // The changes cover a text field, two grids and a choice, so a reset that misses one kind of
  // data shows up in the comparisons below.
  p.frmDamSurface.txtCrestWidth = "14";
  p.frmDamSurface.grdTable.Set(1, 1, "0");
  p.frmPSType.type = frmPSType::Type::optHood;
  p.frmHydrographData.grdTable.Set(3, 1, "12");
  p.ResetInputScreens();
  Project fresh;
  EXPECT_EQ(p.frmDamSurface, fresh.frmDamSurface);
  EXPECT_EQ(p.frmPSType, fresh.frmPSType);
  EXPECT_EQ(p.frmHydrographData, fresh.frmHydrographData);
}

}  // namespace
}  // namespace orvane::deck
