// Shared material of the spillway deck tests: a project whose spillway 2 has an
// erosion analysis with three materials shown in the order of records 3, 1, 2,
// an external topsoil fill and distributions; scratch folders; deck text tools.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "deck/project.h"
#include "testsupport/testsupport.h"

namespace orvane::deck::testing {

// Row 0 takes the first value of each pair and row 1 the second, so one point is one column across
// both rows. Entries after the last pair keep what they held, and there is room for at most 100
// pairs.
inline void SetPoints(std::array<std::array<std::string, 100>, 2>& points,
                      const std::vector<std::pair<std::string, std::string>>& values) {
  for (std::size_t k = 0; k < values.size(); ++k) {
    points[0][k] = values[k].first;
    points[1][k] = values[k].second;
  }
}

// The clay argument lands in one of two fields: PercentClay when clayGiven is true, DetachmentRate
// otherwise. The two flags are set as opposites, and the field not chosen keeps its default.
inline MaterialRecord Material(std::string desc, std::string pi, std::string diam, std::string clay,
                               bool clayGiven, std::string density, std::string head) {
  MaterialRecord m;
  m.Description = std::move(desc);
  m.PlasticityIndex = std::move(pi);
  m.RepresentativeDiameter = std::move(diam);
  if (clayGiven) {
    m.PercentClay = std::move(clay);
  } else {
    m.DetachmentRate = std::move(clay);
  }
  m.PercentClayGiven = clayGiven;
  m.DetachmentRateGiven = !clayGiven;
  m.DryDensity = std::move(density);
  m.HeadcutIndex = std::move(head);
  return m;
}

// Spillway index 1 ("Left Aux"), described by a rating table so that the deck
// carries everything the spillway needs, with an erosion analysis.
inline void FillThreeMaterials(Project& p) {
  const int s = 1;
  p.AuxSpillwayCount = 2;
  p.frmAuxSpillways.txtsway[s] = "Left Aux";
  p.frmAuxSpillways.inputType[s] = frmAuxSpillways::InputType::optRating;
  p.frmAuxSpillways.analysis[s] = frmAuxSpillways::Analysis::optVexa;

  AuxSpillwayRecord& rec = p.AuxSpillwayRecords[s];
  rec.ValleyFloorElevation = "950.0";
  rec.TopsoilDepth = "0.5";
  rec.ExitChannelEnd = "400";
  rec.SideSlope = "3";
  rec.BottomWidth = "50";
  SetPoints(rec.Profile,
            {{"0", "1000.0"}, {"50", "1000.0"}, {"100", "998.5"}, {"200", "990"}, {"400", "960"}});
  const char* cond[4][4] = {{"0.035", "0.9", "1", "1.5"},
                            {"0.035", "0.9", "1", "1.5"},
                            {"0.04", "0.8", "2", "1.0"},
                            {"0.04", "0.8", "2", "0.5"}};
  // The table above has one row per reach, while the record is indexed by value first, so the copy
  // transposes it: cond[2][0], "0.04", goes to Conditions[0][2].
  for (int r = 0; r < 4; ++r)
    for (int v = 0; v < 4; ++v) rec.Conditions[v][r] = cond[r][v];
  rec.Barrier = 1;
  rec.BarrierStation = "150";
  rec.CrestBarrier = 1;
  rec.BreachDepth = "2.0";
  // In the fill arrays, index 0 is the topsoil fill and index 1 the general fill. Here the topsoil
  // is external and the general fill uses in-place material 2.
  rec.FillNone = {false, false};
  rec.FillExternal = {true, false};
  rec.FillInPlace = {false, true};
  rec.FillMaterial = {"", "2"};

  auto& mats = p.MaterialRecords[s];
  mats[1] = Material("Clay loam", "15", "0.002", "25", true, "105", "0.05");
  SetPoints(mats[1].BoundaryPoints, {{"0", "995"}, {"400", "955"}});
  // clayGiven is false, so " 2.5 " is a detachment rate. The blanks around it are deliberate
  // input: the round trip expects " 2.5" back.
  mats[2] = Material("Rock", "0", "3", " 2.5 ", false, "140", "10");
  SetPoints(mats[2].BoundaryPoints, {{"0", "990"}, {"400", "950"}});
  mats[3] = Material("Sandy silt", "4", "0.01", "8", true, "98", "0.02");
  SetPoints(mats[3].BoundaryPoints,
            {{"0", "999"}, {"100", "997.5"}, {"200", "989"}, {"400", "959"}});
  mats[3].Props[0].Kind = 5;
  mats[3].Props[0].Param1 = "4";
  mats[3].Props[0].Param2 = "1";
  mats[3].Props[0].Param3 = "0";
  mats[3].Props[0].Param4 = "10";
  // Record 4 is the material count plus one, the place of an external topsoil fill. It is not
  // counted in MaterialCounts and has no place in MaterialOrder.
  mats[4] = Material("", "10", "0.005", "20", true, "100", "0.03");  // external topsoil fill
  p.MaterialCounts[s] = 3;
  // Positions hold record numbers, so record 3 is written as material 1 of the deck, record 1 as
  // material 2 and record 2 as material 3. An order other than 1, 2, 3 lets a test tell position
  // from record number.
  p.MaterialOrder[s][0] = 3;
  p.MaterialOrder[s][1] = 1;
  p.MaterialOrder[s][2] = 2;

  p.frmHeadcut.method = frmHeadcut::Method::optMORDU;
  p.frmHeadcut.rateForm = frmHeadcut::RateForm::optSemiLog;
  p.frmHeadcut.txta1 = "2.0";
  p.frmHeadcut.txtb1 = "0.5";
  p.frmHeadcut.txta2 = "0.3";
  p.frmHeadcut.txtb2 = "1.2";
  p.frmHeadcut.txtc2 = "5";

  p.HydroDists[0].Kind = 2;
  p.HydroDists[0].Param1 = "1000";
  p.HydroDists[0].Param2 = "100";
  p.InstanceCount = "25";
  p.SampleSeed = "1234";
  p.LhsSampling = true;
  p.LhsPairing = false;
}

// The records of every spillway in their cleared state.
inline void ClearRecords(Project& p) {
  // Counts, order, distributions and the headcut form are left alone; a test that needs them
  // cleared must do so itself.
  for (int s = 0; s < kSpillways; ++s) {
    p.AuxSpillwayRecords[s] = AuxSpillwayRecord{};
    for (auto& m : p.MaterialRecords[s]) m = MaterialRecord{};
  }
}

using orvane::testing::ReadFile;
using orvane::testing::SplitLines;
using orvane::testing::WriteFile;

inline std::string Fixture(const std::string& name) {
  return ReadFile(std::filesystem::path(ORVANE_SOURCE_DIR) / "deck/tests/fixtures/spillway" / name);
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// A fresh scratch folder per test; `dir / name` is the path of a file in it, as text.
class ScratchDir : public orvane::testing::TempDir {
 public:
  ScratchDir() : TempDir("orvane_spdeck") {}
  std::string operator/(const std::string& name) const { return (path() / name).string(); }
};

}  // namespace orvane::deck::testing
