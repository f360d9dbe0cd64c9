// Storage table routines, table lookup, the storage preparation, and OrvaneSim end to end on
// the example and on faulty copies of it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/breach/interp.h"
#include "sim/breach/run.h"
#include "sim/breach/storage.h"
#include "sim/common/format.h"
#include "testsupport/testsupport.h"

namespace orvane::breach {
namespace {

namespace fs = std::filesystem;

// A 1-based column from its values.
Column Col(std::vector<double> v) {
  v.insert(v.begin(), 0.0);
  return v;
}

TEST(Storage, ExpandInterpolatesAndExtends) {
  const Column e = Col({100, 102, 104});
  const Column v = Col({0, 10, 40});
  const Column x = Col({100, 101, 102, 103, 104, 105});
  Column out(7, -1.0);
  EXPAND(x, e, v, 3, out, 6);
  const double want[] = {0, 5, 10, 25, 40, 55};
  for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(out[i], want[i - 1]) << i;
}

TEST(Storage, ExpandAcrossEqualElevationsTakesTheUpperRow) {
  const Column e = Col({100, 102, 102, 104});
  const Column v = Col({0, 10, 30, 50});
  const Column x = Col({100, 101, 102, 103, 104, 106});
  Column out(7, -1.0);
  EXPAND(x, e, v, 4, out, 6);
  const double want[] = {0, 5, 10, 40, 50, 70};
  for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(out[i], want[i - 1]) << i;
  // A table ending in a vertical step extends flat from its last value.
  const Column e2 = Col({100, 102, 102});
  const Column v2 = Col({0, 10, 30});
  EXPAND(x, e2, v2, 3, out, 6);
  EXPECT_DOUBLE_EQ(out[4], 30);
  EXPECT_DOUBLE_EQ(out[6], 30);
}

TEST(Storage, VolumesFromAreas) {
  StructureTable t;
  t.Count = 2;
  t.Elevation = Col({100, 102});
  t.Area = Col({10, 20});
  t.Volume = Col({0, 0});
  AREATOVOLUME(t, 98);
  EXPECT_DOUBLE_EQ(t.Volume[1], 10);  // wedge from zero area at 98
  EXPECT_DOUBLE_EQ(t.Volume[2], 40);

  const Column x = Col({98, 99, 100});
  const Column a = Col({0, 10, 20});
  Column v(4, 0.0);
  VOLEXPAND(a, x, v, 0, 97, 3);
  EXPECT_DOUBLE_EQ(v[1], 0);  // zero area at the first elevation: no wedge volume
  EXPECT_DOUBLE_EQ(v[2], 5);
  EXPECT_DOUBLE_EQ(v[3], 20);
  const Column a2 = Col({4, 10, 20});
  VOLEXPAND(a2, x, v, 0, 97, 3);
  EXPECT_DOUBLE_EQ(v[1], 2);  // 4 / 2 x (98 - 97)
  VOLEXPAND(a2, x, v, 5.0, 97, 3);
  EXPECT_DOUBLE_EQ(v[1], 5);
  EXPECT_DOUBLE_EQ(v[2], 12);
}

TEST(Storage, VolumeFromAreaHeldToTheGivenVolumes) {
  // Table: volumes deliberately off the trapezoid rule so the holding is visible.
  const Column te = Col({100, 101.05, 103});
  const Column ta = Col({10, 20, 30});
  const Column tv = Col({1, 30, 90});
  const Column xe = Col({100, 100.5, 101, 101.5, 102, 102.5, 103, 103.5});
  Column xa(9, 0.0);
  EXPAND(xe, te, ta, 3, xa, 8);
  Column xv(9, 0.0);
  VOLFROMAREA(xe, xa, xv, 8, te, ta, tv, 3);
  EXPECT_DOUBLE_EQ(xv[1], 1);
  EXPECT_DOUBLE_EQ(xv[2], 1 + (xa[2] + xa[1]) * 0.5 * 0.5);
  EXPECT_DOUBLE_EQ(xv[3], xv[2] + (xa[3] + xa[2]) * 0.5 * 0.5);
  // 101.5 lies above the table row 101.05: held to its volume 30.
  EXPECT_DOUBLE_EQ(xv[4], 30 + (xa[4] + 20) * 0.5 * (101.5 - 101.05));
  // 103 equals a table elevation: the table's volume exactly.
  EXPECT_DOUBLE_EQ(xv[7], 90);
  EXPECT_DOUBLE_EQ(xv[8], 90 + (xa[8] + xa[7]) * 0.5 * 0.5);
}

TEST(Interp, LookupCases) {
  const Column x1 = Col({0, 10, 10, 20}), y1 = Col({1, 2, 3, 4});
  EXPECT_DOUBLE_EQ(INTERP(5, x1, y1, 4), 1.5);
  EXPECT_DOUBLE_EQ(INTERP(10, x1, y1, 4), 2);
  EXPECT_DOUBLE_EQ(INTERP(25, x1, y1, 4), 4.5);
  EXPECT_DOUBLE_EQ(INTERP(-1, x1, y1, 4), 1);
  const Column x2 = Col({0, 10, 20, 20}), y2 = Col({1, 2, 3, 4});
  EXPECT_DOUBLE_EQ(INTERP(15, x2, y2, 4), 2.5);
  EXPECT_DOUBLE_EQ(INTERP(25, x2, y2, 4), 4);  // flat top: the last value
  // One-row table: its only value.
  const Column x3 = Col({5}), y3 = Col({7});
  EXPECT_DOUBLE_EQ(INTERP(9, x3, y3, 1), 7);
}

// A model whose storage table is ready for the preparation.
Model StorageModel(std::vector<double> e, std::vector<double> v, std::vector<double> a) {
  Model m;
  StructureTable& t = m.STRUCTURE_TABLE;
  e.insert(e.begin(), e[0]);
  v.insert(v.begin(), v[0]);
  a.insert(a.begin(), a[0]);
  t.Count = static_cast<int>(e.size());
  t.Elevation = Col(e);
  t.Volume = Col(v);
  t.Area = Col(a);
  t.PSDischarge = Column(e.size() + 1, 0.0);
  m.TableVolume = v.back() > 0;
  m.TableArea = a.back() > 0;
  m.StartElevation = 105;
  m.BaseOfDamElevation = 100;
  m.BreachAnalysis = true;
  m.LowestAuxCrest = 100;
  m.PS_PARAMETERS.HighStageCrest = 105;
  return m;
}

std::vector<std::string> Lines(const simc::Channel& c) {
  return orvane::testing::SplitLines(c.captured());
}

TEST(StoragePreparation, FirstRowAtTheLowestWaterSurfaceIsUsedAsTyped) {
  Model m = StorageModel({100, 110, 120}, {0, 100, 300}, {0, 0, 0});
  simc::Channel out = simc::Channel::memory();
  ASSERT_TRUE(PrepareStorage(m, out));
  EXPECT_EQ(m.LowestWaterSurface, 100);
  EXPECT_EQ(m.STRUCTURE_TABLE.Count, 3);
  // Its zero storage lies at the lowest water surface, not above it: nothing to say.
  EXPECT_TRUE(out.captured().empty()) << out.captured();
  // Volumes only: expanded by interpolation, 0.1-ft rows rounded to the hundredth.
  const ExpandedTable& x = m.EXPANDED_TABLE;
  EXPECT_EQ(x.Count, 200 + 52);
  EXPECT_EQ(x.Elevation[2], 100.1);
  EXPECT_EQ(x.Elevation[101], 110);
  EXPECT_NEAR(x.Volume[51], 50, 1e-9);
  EXPECT_NEAR(x.Volume[x.Count], 300 + 5.1 * 20, 1e-6);  // extended above the table
}

TEST(StoragePreparation, FirstRowAboveTheLowestWaterSurfaceGetsAZeroRow) {
  Model m = StorageModel({102, 110}, {0, 0}, {10, 20});
  simc::Channel out = simc::Channel::memory();
  ASSERT_TRUE(PrepareStorage(m, out));
  const StructureTable& t = m.STRUCTURE_TABLE;
  EXPECT_EQ(t.Elevation[1], 100);
  EXPECT_EQ(t.Area[1], 0);
  const auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "^^^^^ Warning -- Entered stage-storage table is not sufficient for the requested "
            "run.");
  EXPECT_EQ(lines[1],
            "                 Volume set to zero at elevation   100.00 (the lowest water surface "
            "of the run) and linear interpolation used.");
  // Areas only: volumes by average end areas, 0 at 100, 10 at 102, 130 at 110.
  const ExpandedTable& x = m.EXPANDED_TABLE;
  EXPECT_NEAR(x.Volume[21], 10, 1e-9);
  EXPECT_NEAR(x.Volume[101], 130, 1e-6);
  EXPECT_NEAR(t.Volume[3], 130, 1e-9);
}

// A first row of zero storage above the lowest water surface: that is said, as is the zero
// row put below it.
TEST(StoragePreparation, ZeroStorageAboveTheLowestWaterSurfaceIsSaid) {
  Model m = StorageModel({102, 110}, {0, 100}, {0, 0});
  simc::Channel out = simc::Channel::memory();
  ASSERT_TRUE(PrepareStorage(m, out));
  const auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], "Warning: Elevation (  102.00) of zero storage (      0.00) is above the ");
  EXPECT_EQ(lines[2], "         lowest possible water surface elevation for this run.");
  EXPECT_EQ(lines[3].rfind("^^^^^ Warning -- Entered stage-storage table is not sufficient", 0),
            0u);
}

TEST(StoragePreparation, AreasAndVolumesAgreeingWithinOnePercentGiveVolumesFromAreas) {
  // Trapezoid increments: 150 and 350; given 151 (within 1%) and 350.
  Model m = StorageModel({100, 110, 120}, {0, 151, 501}, {10, 20, 50});
  simc::Channel out = simc::Channel::memory();
  ASSERT_TRUE(PrepareStorage(m, out));
  const ExpandedTable& x = m.EXPANDED_TABLE;
  EXPECT_DOUBLE_EQ(x.Volume[101], 151);   // held to the given volume at 110
  EXPECT_NEAR(x.Volume[51], 62.5, 1e-9);  // from the areas: (10 + 15) / 2 x 5
  // One row off by more than 1%: the given volumes rule (linear between them).
  Model n = StorageModel({100, 110, 120}, {0, 160, 510}, {10, 20, 50});
  ASSERT_TRUE(PrepareStorage(n, out));
  EXPECT_NEAR(n.EXPANDED_TABLE.Volume[51], 80, 1e-9);
}

TEST(StoragePreparation, ExpandedTableBeyondItsLimitEndsWithStatusFive) {
  Model m = StorageModel({100, 30000}, {0, 1e6}, {0, 0});
  m.ExpansionStep = 0.01;
  simc::Channel out = simc::Channel::memory();
  EXPECT_FALSE(PrepareStorage(m, out));
  EXPECT_EQ(m.Status, 5);
}

TEST(StoragePreparation, NoAreaAndNoVolumeIsFatal) {
  Model m = StorageModel({100, 110}, {0, 0}, {0, 0});
  simc::Channel out = simc::Channel::memory();
  EXPECT_FALSE(PrepareStorage(m, out));
  EXPECT_EQ(Lines(out).at(0), " Fatal Error--must have either Area or Volume.");
}

TEST(EarlyEnd, ReasonAndDrawdownTexts) {
  Model m;
  m.Status = 14;
  simc::Channel out = simc::Channel::memory();
  WriteEarlyEnd(m, out);
  auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], " Execution terminated.");
  EXPECT_EQ(lines[3], " Reason--TEMPLATE: Station for slope not in table.         ");
  m.Status = -1;
  m.DrawdownRun = true;
  simc::Channel out2 = simc::Channel::memory();
  WriteEarlyEnd(m, out2);
  lines = Lines(out2);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Drawdown Option: Values are not in permitted range.");
}

// ---- OrvaneSim end to end ---------------------------------------------------------------

std::string RTrim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

class Sim : public ::testing::Test {
 protected:
  void SetUp() override {
    deck_ = orvane::testing::ReadLines(fs::path(ORVANE_SOURCE_DIR) /
                                       "examples/SampleDam/SampleDam.OVC");
  }

  // Runs OrvaneSim on the deck; returns the listing lines. A run that ends early (its listing
  // says why) ends with status 1, a whole run with 0.
  std::vector<std::string> Run(const std::vector<std::string>& deck, int status = 0) {
    std::string text;
    for (const auto& l : deck) text += l + "\r\n";
    orvane::testing::WriteFile(dir_ / "DAM.OVC", text);
    const auto run = orvane::testing::RunProgram(fs::path(ORVANE_BIN_DIR) / "OrvaneSim",
                                                 {"DAM.OVC"}, dir_.path());
    EXPECT_EQ(run.status, status) << run.output;
    return orvane::testing::ReadLines(dir_ / "DAM.OUT");
  }

  size_t Index(const std::vector<std::string>& deck, const std::string& word) {
    for (size_t i = 0; i < deck.size(); ++i)
      if (deck[i].rfind(word, 0) == 0) return i;
    ADD_FAILURE() << word;
    return 0;
  }

  const orvane::testing::TempDir dir_{"orvane_sim"};
  std::vector<std::string> deck_;
};

TEST_F(Sim, ExampleEchoesEveryCardAndLoadsWithoutError) {
  const auto out = Run(deck_);
  ASSERT_GE(out.size(), 4 + deck_.size());
  EXPECT_EQ(out[0].rfind("Orvane Analysis Program", 0), 0u);
  for (size_t i = 0; i < deck_.size(); ++i) {
    EXPECT_EQ(RTrim(out[4 + i]), RTrim(" " + deck_[i])) << i;
    EXPECT_EQ(out[4 + i].size(), 81u);  // one blank and 80 columns
  }
  for (const auto& l : out) {
    EXPECT_EQ(l.find("Execution terminated"), std::string::npos);
    EXPECT_EQ(l.find("*****"), std::string::npos) << l;
  }
}

TEST_F(Sim, StructureRowOutOfOrderEndsWithReasonFour) {
  auto deck = deck_;
  const size_t s = Index(deck, "STRUCTURE");
  const std::string bad = "                    104.0               30.0      10.0      ";
  deck[s + 4] = bad;  // 104 after 110
  const auto out = Run(deck, 1);
  size_t row = 0;
  for (size_t i = 0; i < out.size(); ++i)
    if (RTrim(out[i]) == RTrim(" " + bad)) row = i;
  ASSERT_GT(row, 0u);
  EXPECT_EQ(out.at(row + 1), "***** Values decrease between last two records.");
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ(out[out.size() - 4], "");
  EXPECT_EQ(out[out.size() - 3], "");
  EXPECT_EQ(out[out.size() - 2], " Execution terminated.");
  std::string reason = "Structure table values decrease.";
  reason.resize(50, ' ');
  EXPECT_EQ(out[out.size() - 1], " Reason--" + reason);
  EXPECT_EQ(RTrim(out[out.size() - 5]), " ENDRUN");  // every card echoed first
}

TEST_F(Sim, HeadcutModelThreeEndsWithItsReason) {
  auto deck = deck_;
  deck[Index(deck, "HCMODEL")] = "HCMODEL   3                   1.0                 0.1       5.0";
  const auto out = Run(deck, 1);
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(RTrim(out.back()), " Reason--HCMODEL must be either 1 or 2.");
  EXPECT_EQ(out[out.size() - 2], " Execution terminated.");
  EXPECT_EQ(RTrim(out[out.size() - 5]), RTrim(" " + deck[Index(deck, "HCMODEL")]));
}

TEST_F(Sim, MissingDataIsNamedUnderTheReason) {
  // A variable-step hydrograph whose flows are all 0 leaves no time step of inflow.
  auto deck = deck_;
  const size_t h = Index(deck, "HYD");
  size_t end = h + 1;
  while (deck[end].rfind("ENDTABLE", 0) != 0) ++end;
  deck.erase(deck.begin() + static_cast<long>(h), deck.begin() + static_cast<long>(end) + 1);
  deck.insert(deck.begin() + static_cast<long>(h),
              {"HYD       ZEROS     0.5       0.0        V", "          0.0       0",
               "          0.5       0", "          1.0       0", "ENDTABLE"});
  const auto out = Run(deck, 1);
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(RTrim(out[out.size() - 2]), " Reason--Required data is missing.");
  EXPECT_EQ(out.back(), " Data----HYD: 2 or more points, with a flow above zero.");
}

TEST_F(Sim, EarlyEndTexts) {
  // Zero hydrograph outside a drawdown run: status 99, nothing echoed; the table given, of no
  // flow, is named. Without a HYD card the sentence stands alone.
  auto deck = deck_;
  const size_t h = Index(deck, "HYD");
  for (size_t i = h + 1; deck[i].rfind("ENDTABLE", 0) != 0; ++i)
    deck[i] = "                    0.0";
  auto out = Run(deck, 1);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2],
            "     Error -- Only with the Drawdown option can the hydrograph be omitted. The HYD "
            "table holds no flow above zero.");
  deck = deck_;
  std::size_t end = h;
  while (deck[end].rfind("ENDTABLE", 0) != 0) ++end;
  deck.erase(deck.begin() + static_cast<long>(h), deck.begin() + static_cast<long>(end) + 1);
  out = Run(deck, 1);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2], "     Error -- Only with the Drawdown option can the hydrograph be omitted.");

  // Riprap D50 above two feet: its two lines alone.
  deck = deck_;
  deck[Index(deck, "OPTION")] = "OPTION    SIMPLE    RIPRAP    ";
  deck[Index(deck, "DWNSTREAM")] = "DWNSTREAM 3.0                 2.5       6.0";
  out = Run(deck, 1);
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out[out.size() - 2],
            "A riprap D50 of greater than two feet is outside of the primary data ");
  EXPECT_EQ(out.back(), "base for the relations used to compute allowable discharge.");
}

}  // namespace
}  // namespace orvane::breach
