// Times the run summary tables on generated projects: the spillway table of
// 1000 instance summaries of one spillway (load, group, all-instances rows),
// and a run list of 3000 entries (load, group, build the group grid).
//
//   build/bin/summary_bench [--benchmark_repetitions=5]

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/summary_project.h"
#include "gui/core/app_state.h"
#include "gui/core/startup.h"
#include "gui/core/summary_file.h"
#include "gui/summary/grid_model.h"
#include "gui/summary/grouping.h"
#include "gui/summary/spillway_table.h"
#include "gui/summary/summary_graph.h"

namespace fs = std::filesystem;
using namespace orvane;

namespace {

fs::path MakeProject(const std::string& name, int runs, int instances) {
  return bench::MakeSummaryProject(name, runs, instances, false);
}

void SpillwayTable1000(benchmark::State& state) {
  const fs::path dir = MakeProject("spillway", 1, 1000);
  for (auto _ : state) {
    core::AppState s;
    s.ProjectDirectory = dir.string();
    s.SelectedEntry = "R0";
    summary::ComputeAuxTableValues(s, 1);
    summary::LoadAuxSumDISFiles(s);
    summary::ComputeSpillwayTableValues(s);
    summary::ComputeSpillwaySumTableValues(s);
    benchmark::DoNotOptimize(s.auxTable.SpillwayInstanceRows.count);
  }
  fs::remove_all(dir);
}
BENCHMARK(SpillwayTable1000)->Unit(benchmark::kMillisecond);

void RunList3000(benchmark::State& state) {
  // 750 runs of three instances: 3000 entries.
  const fs::path dir = MakeProject("runlist", 750, 3);
  for (auto _ : state) {
    core::AppState s;
    s.ProjectDirectory = dir.string();
    s.SummaryFieldNameCounts = {40, 35};
    core::LoadSummaryFile(s);
    summary::ComputeRunTableValues(s);
    summary::GridModel g = summary::BuildTable(s, true, true, summary::ApproximateTextWidth);
    benchmark::DoNotOptimize(g.rows);
  }
  fs::remove_all(dir);
}
BENCHMARK(RunList3000)->Unit(benchmark::kMillisecond);

}  // namespace

// The summary graph over 3000 run entries, both kinds: points, order, axes and the
// drawing onto a recording surface of a window-sized picture (target: under 50 ms).
void SummaryGraph3000(benchmark::State& state) {
  core::AppState s;
  for (int e = 0; e < 3000; ++e) {
    s.SummaryEntryNames.push_back("R" + std::to_string(e / 10) + "_" + std::to_string(e % 10));
    core::SummaryValues v;
    v.fill("N/A");
    v[8] = std::to_string((e * 7919) % 3001) + ".25";
    v[11] = std::to_string((e * 104729) % 5003);
    s.SummaryEntryValues.push_back(v);
  }
  s.SummaryEntryCount = 3000;
  const summary::GraphEntries entries{s.SummaryEntryNames, s.SummaryEntryValues, 3000};
  bool scatter = true;
  for (auto _ : state) {
    plot::RecordingSurface pic(1100, 800);
    summary::SummaryGraphState g;
    summary::DrawSummaryGraph(pic, entries, s, {8, 11, scatter}, {0xFF, 0}, g);
    benchmark::DoNotOptimize(pic.Items().size());
    scatter = !scatter;
  }
}
BENCHMARK(SummaryGraph3000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
