// Times the grid operations of the input screens on a 5001 x 2 grid (the hydrograph and
// spillway grids): ClearGrid, a 5000-row paste, Insert Row at row 1 and a reset of the grid
// view's model with the view on show, repainted.
//
//   QT_QPA_PLATFORM=offscreen build/bin/input_grid_bench

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <string>

#include "deck/grid.h"
#include "gui/core/grid_ops.h"
#include "gui/platform/grid_view.h"
#include "gui/platform/testing.h"

namespace {

using namespace orvane;

deck::TextGrid Filled() {
  deck::TextGrid g(5001, 2);
  for (int r = 1; r <= 5000; ++r) {
    g.Set(r, 0, std::to_string(r));
    g.Set(r, 1, std::to_string(r * 1.5));
  }
  return g;
}

void ClearGrid(benchmark::State& state) {
  const deck::TextGrid full = Filled();
  deck::TextGrid g;
  core::GridCursor cursor;
  for (auto _ : state) {
    state.PauseTiming();
    g = full;
    state.ResumeTiming();
    core::ClearGrid({g, cursor, 1, 1});
  }
}

void Paste5000Rows(benchmark::State& state) {
  std::string text;
  for (int r = 1; r <= 5000; ++r) text += std::to_string(r * 2.25) + "\r\n";
  deck::TextGrid g = Filled();
  core::GridCursor cursor;
  for (auto _ : state) {
    cursor.SetCurrent(1, 1);
    core::GridPaste({g, cursor, 1, 1}, text);
  }
}

void InsertRowAtRow1(benchmark::State& state) {
  deck::TextGrid g = Filled();
  core::GridCursor cursor;
  for (auto _ : state) core::GridInsertRows({g, cursor, 1, 1}, 1, 1, 5000, 1);
}

void ModelReset(benchmark::State& state) {
  gui::EnsureApplication();
  deck::TextGrid g = Filled();
  gui::GridView view(&g);
  view.resize(400, 600);
  view.show();
  QCoreApplication::processEvents();
  // The reset and the relayout and repaint it posts.
  for (auto _ : state) {
    view.Refresh();
    view.repaint();
    QCoreApplication::processEvents();
  }
}

}  // namespace

BENCHMARK(ClearGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(Paste5000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(InsertRowAtRow1)->Unit(benchmark::kMillisecond);
BENCHMARK(ModelReset)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
