// The geology page on a spillway of 100 materials: Insert and Delete at
// material 1 (the records move behind it), and showing and storing a material
// of 100 boundary points.
#include <benchmark/benchmark.h>

#include <string>

#include "deck/project.h"
#include "gui/input_spillway/aux_screens.h"

namespace {

using namespace orvane;

// Spillway 1 with `count` materials of 100 boundary points each and the two fills.
void Fill(deck::Project& p, int count) {
  p.AuxSpillwayCount = 1;
  p.CurrentSpillway = 0;
  p.frmAuxSpillways.analysis[0] = deck::frmAuxSpillways::Analysis::optVexa;
  p.MaterialCounts[0] = static_cast<int16_t>(count);
  for (int m = 1; m <= count + 2; ++m) {
    deck::MaterialRecord& r = p.MaterialRecords[0][m];
    r.Description = "Material " + std::to_string(m);
    r.PlasticityIndex = "12";
    for (int j = 0; j < 100; ++j) {
      r.BoundaryPoints[0][j] = std::to_string(j * 10);
      r.BoundaryPoints[1][j] = std::to_string(600 - j);
    }
  }
}

void BM_InsertDeleteAtMaterial1(benchmark::State& state) {
  deck::Project p;
  Fill(p, 99);
  inputspillway::AuxProfileScreen s(p);
  s.Load();
  s.windowVisible = true;
  s.Activate();
  s.SetTab(2);
  for (auto _ : state) {
    s.material.cmdInsertMaterial_Click();  // 100 materials
    s.material.cmdDeleteMaterial_Click();  // 99 again
    benchmark::DoNotOptimize(p.MaterialRecords[0][1].Description);
  }
}
BENCHMARK(BM_InsertDeleteAtMaterial1)->Unit(benchmark::kMicrosecond);

void BM_ShowAndStoreMaterial(benchmark::State& state) {
  deck::Project p;
  Fill(p, 100);
  inputspillway::AuxProfileScreen s(p);
  s.Load();
  s.windowVisible = true;
  s.Activate();
  s.SetTab(2);
  for (auto _ : state) {
    s.material.Show(50, false);
    s.material.Store();
    benchmark::DoNotOptimize(p.MaterialRecords[0][50].BoundaryPoints[0][99]);
  }
}
BENCHMARK(BM_ShowAndStoreMaterial)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
