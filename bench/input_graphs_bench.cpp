// Input graph timings: a 17,001-point hydrograph and a 10,000-point rating redrawn through
// the window's image surface (Frame, a zoom-in click, a pan click).
// Run by hand: QT_QPA_PLATFORM=offscreen build/bin/input_graphs_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>

#include "gui/graphs_input/input_view.h"
#include "gui/graphs_input/material_graph.h"
#include "gui/plot/colors.h"
#include "gui/plot/image_surface.h"

namespace {

using namespace orvane;
using inputgraphs::GraphWindowKind;

void Fill(inputgraphs::InputGraphView& v, GraphWindowKind kind, int points) {
  inputgraphs::XYSeries& s = v.kit.Series[0];
  for (int k = 0; k < points; ++k) {
    const double t = k * 0.01;
    if (kind == GraphWindowKind::Hydrograph) {
      s.push(t, 2000 * std::pow(t / 20, 3) * std::exp(3 * (1 - t / 20)) + 5 * std::sin(t * 9));
    } else {
      s.push(3000 * std::pow(t / 100, 1.5), 590 + t / 10);  // a rating: discharge, elevation
    }
  }
  v.kit.GraphTitle = "Bench";
  v.kit.XAxisTitle = "Time (hrs)";
  v.kit.YAxisTitle = "Discharge (cfs)";
}

void Redraws(benchmark::State& state, GraphWindowKind kind, int points) {
  plot::InitColorList(nullptr);
  plot::InitLineLists(nullptr);
  plot::ImageSurface pic(900, 560);
  inputgraphs::InputGraphView v(inputgraphs::VariantOf(kind), pic);
  Fill(v, kind, points);
  int step = 0;
  for (auto _ : state) {
    switch (step++ % 3) {
      case 0:
        v.modes.Frame();
        break;
      case 1: {  // zoom in about the view's centre
        v.modes.ZoomIn();
        const double x = (v.kit.XMin + v.kit.XMax) / 2, y = (v.kit.YMin + v.kit.YMax) / 2;
        v.modes.MouseDown(1, x, y, 0);
        v.modes.MouseUp(1, x, y, 0);
        break;
      }
      default: {  // pan a quarter width to the right
        v.modes.Pan();
        const double x = v.kit.XMin + 0.75 * (v.kit.XMax - v.kit.XMin);
        const double y = (v.kit.YMin + v.kit.YMax) / 2;
        v.modes.MouseDown(1, x, y, 0);
        v.modes.MouseUp(1, x, y, 0);
      }
    }
    benchmark::DoNotOptimize(pic.Image().constBits());
  }
}

void Hydrograph17001(benchmark::State& state) {
  Redraws(state, GraphWindowKind::Hydrograph, 17001);
}
void Rating10000(benchmark::State& state) {
  Redraws(state, GraphWindowKind::Generic, 10000);
}
BENCHMARK(Hydrograph17001)->Unit(benchmark::kMillisecond);

// A material graph of 96 materials of 100 points each under a 21-point surface: the full
// redraw with the surface fill, the 96 filled bands and both legends.
void MaterialGraph96(benchmark::State& state) {
  plot::InitColorList(nullptr);
  plot::InitLineLists(nullptr);
  inputgraphs::MaterialGraph g;
  const int n = 96;
  g.materialCount = n;
  for (int k = 1; k <= n; ++k) {
    inputgraphs::MaterialLine l;
    for (int p = 0; p < 100; ++p) {
      const double x = p * 4.0;
      l.x.push_back(x);
      l.y.push_back(600 - 1.0 * k + 0.5 * std::sin(x * 0.05 + k));
    }
    g.lines.push_back(std::move(l));
    g.legendEntries.push_back(" Material " + std::to_string(k) + " (1.25)");
  }
  inputgraphs::MaterialLine surface;
  for (int p = 0; p <= 20; ++p) {
    surface.x.push_back(p * 19.8);
    surface.y.push_back(605 + 3 * std::sin(p * 0.4));
  }
  g.lines.push_back(surface);
  g.order.assign(104, 0);
  for (int k = 0; k < 104; ++k) g.order[k] = k;
  g.STORDER();
  plot::ImageSurface pic(900, 560), legend(900, 560), panel(170, 1400);
  g.legendPic = &legend;
  g.panelPic = &panel;
  for (auto _ : state) {
    g.ResetView();
    g.DrawGenericGraph(pic);
    benchmark::DoNotOptimize(pic.Image().constBits());
  }
}
BENCHMARK(MaterialGraph96)->Unit(benchmark::kMillisecond);
BENCHMARK(Rating10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
