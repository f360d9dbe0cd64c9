// Times the hydrograph screen's activation with 5000 filled rows: the time
// column relabelled at the increment and the window's view refreshed (the
// grid models answer only for the cells on show).
//
//   QT_QPA_PLATFORM=offscreen build/bin/hydrograph_window_bench

#include <benchmark/benchmark.h>

#include "deck/vbconv.h"
#include "gui/input_spillway/hydrograph_window.h"
#include "gui/platform/testing.h"

namespace {

using namespace orvane;

void Activation(benchmark::State& state) {
  gui::EnsureApplication();
  gui::TestPlatform t;
  t.testFrame->show();
  auto& f = t.project().frmHydrographData;
  f.txtConst = "0.1";
  for (int r = 1; r <= 5000; ++r) f.grdTable.Set(r, 1, deck::PlainDecimal(r * 1.5));
  t.forms().Show("frmHydrographData");
  auto* w = t.forms().Get<inputspillway::HydrographWindow>("frmHydrographData");
  for (auto _ : state) w->Activate();
}

}  // namespace

BENCHMARK(Activation)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
