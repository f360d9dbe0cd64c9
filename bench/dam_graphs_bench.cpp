// Dam graph timings: the stress graph (graph 4) on a routing table of 30,001 rows with a stress
// row for every step, reading the listing included.
// Run by hand: build/bin/dam_graphs_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "gui/graphs_dam/result_graphs.h"
#include "gui/plot/colors.h"

namespace {

using namespace orvane;

std::string WriteListing() {
  const auto dir = std::filesystem::temp_directory_path() / "dam_graphs_bench";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "big.OVC") << "ORVANE    01/01/2009Bench\r\n";
  std::ofstream out(dir / "big.OUT");
  out << " OPTION    SIMPLE    EARTH               NOBREACH\n";
  out << "                Hydrograph Routing\n\n\n  x\n  x\n      (hr)\n";
  char row[160];
  constexpr int kRows = 30001;
  for (int i = 0; i < kRows; ++i) {
    // Time, inflow, principal spillway, overtopping, total, levels: a whole row.
    std::snprintf(row, sizeof row, "%10.2f%10.3f%10.3f%30s%10.3f%10.3f%10.2f%10.2f\n", i * 0.01,
                  100.0, 1.0, "", 0.0, 1.0, 110.0, 90.0);
    out << row;
  }
  out << "\n   Stress on Vegetated Embankment Slope (3.00H:1V)\n  a\n  b\n  c\n";
  for (int i = 0; i < kRows; ++i) {
    std::snprintf(row, sizeof row, "%12.2f%12.2f%12.4f%12.1f%12.4f%12.4f%13.1f \n", i * 0.01, 1.0,
                  1.0, 50.0 + (i % 40), 1.0, 1.0, i * 0.001);
    out << row;
  }
  out << "\n";
  return (dir / "big.OVC").string();
}

void StressGraph30001(benchmark::State& state) {
  plot::InitColorList(nullptr);
  plot::InitLineLists(nullptr);
  const std::string control = WriteListing();
  plot::PlotKit kit;
  plot::RecordingSurface pic(900, 600);
  for (auto _ : state) {
    kit.FirstDraw = true;
    kit.XMin = kit.XMax = kit.YMin = kit.YMax = 0;
    pic.Cls();
    graphs_dam::DamGraphTarget t{kit, pic, control, nullptr};
    graphs_dam::DrawStressGraph(t, 4, "Time (hr)", "% of Allowable");
    benchmark::DoNotOptimize(kit.Series[1].PointCount);
  }
}
BENCHMARK(StressGraph30001)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
