// Times the run manager's file work: the dam run summary of a listing with a 17,000-row
// routing table (the longest a resampled run gives), and the hydrograph resampling from 5000
// ordinates to 17,000 points, and the registration of 20,000 runs in the run list.
//
//   build/bin/run_bench [--benchmark_repetitions=5]

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "deck/ui_port.h"
#include "gui/run/dam_run.h"
#include "gui/run/run_summary.h"
#include "gui/run/spillway_run.h"

namespace fs = std::filesystem;

namespace {

std::string Field(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%10.*f", decimals, v);
  return buf;
}

// A listing of the dam simulator's shape: echoed cards, the routing table, the sentences.
void WriteListing(const fs::path& path, int rows) {
  std::ofstream out(path, std::ios::binary);
  out << " ORVANE    01/01/2009Bench dam\r\n OPTION    SIMPLE    EARTH\r\n"
      << " CRESTPRFL \r\n           0.0       634.0\r\n           70.0      628.0\r\n ENDTABLE\r\n"
      << " ASSURFACE 1EAST     3.0       60.0     21.0       280.0\r\n"
      << "           0.0       621.0\r\n ENDTABLE\r\n"
      << "Outflow peaked at      10.00 hours with  1193.6715 cfs at an elevation of     624.24 "
         "feet.\r\nMaximum pool elevation was     624.24 feet.\r\n"
      << "                                  Hydrograph Routing\r\n heading\r\n heading\r\n"
      << "      (hr)     (cfs)     (cfs)     (cfs)     (cfs)               (cfs)\r\n";
  for (int k = 0; k < rows; ++k) {
    const double t = k * 0.002;
    out << Field(t, 2) << Field(1000 + k % 97, 4) << Field(50 + k % 13, 4) << Field(k % 31, 4)
        << Field(0, 4) << "          " << Field(0, 4) << Field(1050, 4) << Field(620 + t, 2)
        << Field(590, 2) << "\r\n";
  }
  out << "\r\nEnd of Run\r\n";
}

void BM_BuildRunSummary(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "orvane_run_bench";
  fs::create_directories(dir);
  WriteListing(dir / "Bench.OUT", 17000);
  orvane::deck::RecordingUi ui;
  orvane::run::RunContext ctx(ui);
  const std::string control = (dir / "Bench.OVC").string();
  for (auto _ : state) orvane::run::BuildRunSummary(ctx, control);
  fs::remove_all(dir);
}
BENCHMARK(BM_BuildRunSummary)->Unit(benchmark::kMillisecond);

// 5000 irregular ordinates resampled to 17,000 points.
void BM_ResampleHydrograph(benchmark::State& state) {
  std::vector<double> times, flows, out;
  double t = 0;
  for (int k = 0; k < 5000; ++k) {
    times.push_back(t);
    flows.push_back(1000 + 900 * std::sin(k * 0.01));
    t += 0.01 + 0.02 * (k % 3);
  }
  for (auto _ : state) {
    double step = 0.001, newStep = 0;
    orvane::run::ResampleHydrograph(step, times, flows, newStep, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ResampleHydrograph)->Unit(benchmark::kMicrosecond);

// 20,000 runs registered one after the other, each with a summary file of 40 lines.
void BM_FindOrAddRunName(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "orvane_run_bench_names";
  fs::create_directories(dir);
  {
    std::ofstream out(dir / "R.DIS", std::ios::binary);
    for (int i = 0; i < 40; ++i) out << "value " << i << "\r\n";
  }
  const std::string summary = (dir / "R.DIS").string();
  for (auto _ : state) {
    orvane::core::AppState app;
    app.SummaryFieldNameCounts[0] = 40;
    orvane::run::RunListIndex index;
    for (int k = 0; k < 20000; ++k)
      orvane::run::FindOrAddRunName(app, index, 25, summary, "Run1_" + std::to_string(k) + "\\a");
    benchmark::DoNotOptimize(app.SummaryEntryCount);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_FindOrAddRunName)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
