// Times the error table with 20,000 findings: the rows handed to the window's table model (each
// row taking its listed height) and the resize rule applied once to every row.
//
//   QT_QPA_PLATFORM=offscreen build/bin/error_table_bench

#include <benchmark/benchmark.h>

#include "gui/platform/testing.h"
#include "gui/error_table/error_table_window.h"

namespace {

using namespace orvane;

run::CheckerList Findings(int n) {
  run::CheckerList list;
  list.messages.resize(static_cast<std::size_t>(n));
  list.rows.resize(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    auto& row = list.rows[static_cast<std::size_t>(k)];
    row = {std::to_string(k + 1), k % 3 ? "Warning" : "Error", "7",
           std::string(10 + k % 70, 'x'), "Auxiliary Spillway Properties", "3", "70.00"};
  }
  return list;
}

void FillAndResize(benchmark::State& state) {
  gui::EnsureApplication();
  gui::TestPlatform t;
  t.testFrame->show();
  t.forms().Show("frmErrorTable");
  auto* w = t.forms().Get<gui::ErrorTableWindow>("frmErrorTable");
  const run::CheckerList findings = Findings(20000);
  for (auto _ : state) {
    run::CheckerList copy = findings;
    w->SetFindings(std::move(copy));
    w->FitErrorTableToWindow();
  }
}

}  // namespace

BENCHMARK(FillAndResize)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
