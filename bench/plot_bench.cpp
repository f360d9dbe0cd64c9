// Plot kit timings: curves and legend onto an image, and a zoom or pan with its redraw.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bin/plot_bench
// With --hash it prints a hash of each legend case's picture (and of a few more views)
// instead: a speed-up must leave them unchanged.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <string>
#include <vector>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include "bench/image_hash.h"
#include "gui/graphs_dam/dam_graphs.h"
#include "gui/plot/colors.h"
#include "gui/plot/image_surface.h"
#include "gui/plot/plot_kit.h"
#include "gui/plot/xy_graph_window.h"

namespace {

using namespace orvane::plot;

// Spreads the points evenly from x = 0 to just short of 100: four points land at 0, 25, 50 and 75.
// The two sines keep y between 5 and 95, so whole curves fit the 0 to 100 view set at the end.
// Adding i to the phase shifts each curve against the others.
void Fill(PlotKit& kit, int series, int points) {
  kit.SeriesCount = series;
  for (int i = 0; i < series; ++i) {
    SeriesEntry& s = kit.Series[i];
    s.Name = "S" + std::to_string(i);
    s.PointCount = points;
    for (int k = 0; k < points; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(points) * 100.0f;
      s.Set(k, t, 50.0f + 40.0f * std::sin(t * 0.3f + i) + 5.0f * std::sin(t * 7.1f));
    }
  }
  kit.XMin = 0;
  kit.XMax = 100;
  kit.YMin = 0;
  kit.YMax = 100;
}

void DrawLegendOnImage(benchmark::State& state) {
  InitColorList(nullptr);
  InitLineLists(nullptr);
  PlotKit kit;
  Fill(kit, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  ImageSurface pic(1000, 640);
  for (auto _ : state) {
    // Clearing is part of the timed work, and it keeps one pass from drawing over the last.
    pic.Cls();
    kit.DrawLegend(pic);
    benchmark::DoNotOptimize(pic.Image().constBits());
  }
}
BENCHMARK(DrawLegendOnImage)->Args({102, 30001})->Args({7, 20000})->Unit(benchmark::kMillisecond);

std::vector<DumpSeries> SevenSeries() {
  std::vector<DumpSeries> out(7);
  for (int i = 0; i < 7; ++i) {
    out[i].name = "S" + std::to_string(i);
    for (int k = 0; k < 20000; ++k) {
      // The 20,000 steps of 0.005 end at x = 99.995.
      const float t = k * 0.005f;
      out[i].x.push_back(t);
      out[i].y.push_back(50.0f + 40.0f * std::sin(t * 0.3f + i));
    }
  }
  return out;
}

// One zoom-in click and one pan click on the host window, read-out shown, graph redrawn.
void ZoomAndPan(benchmark::State& state) {
  InitColorList(nullptr);
  InitLineLists(nullptr);
  XyGraphWindow w(SevenSeries(), "bench");
  w.resize(1000, 700);
  w.Open();
  const PlotKit& k = w.ViewKit();
  bool zoom = true;
  for (auto _ : state) {
    // The centre is worked out again in each pass because the clicks may have moved or scaled the
    // view; limits of 20 and 30 give 25.
    const double cx = (k.XMinView[0] + k.XMaxView[0]) / 2;
    const double cy = (k.YMinView[0] + k.YMaxView[0]) / 2;
    if (zoom) {
      w.Modes().ZoomOut();
    } else {
      w.Modes().Pan();
    }
    w.Modes().MouseDown(1, cx, cy, 0);
    w.Modes().MouseUp(1, cx, cy, 0);
    // The second click, at the same spot, is made in pointer mode.
    w.Modes().Pointer();
    w.Modes().MouseDown(1, cx, cy, 0);
    w.Modes().MouseUp(1, cx, cy, 0);
    // A pass does either the zoom or the pan, so the reported time is an average over both kinds.
    zoom = !zoom;
  }
}
BENCHMARK(ZoomAndPan)->Unit(benchmark::kMillisecond);

// Graph 0 drawn from a listing of 20,000 routing rows, the reading included.
void HydrographsFromListing(benchmark::State& state) {
  InitColorList(nullptr);
  InitLineLists(nullptr);
  const auto folder = std::filesystem::temp_directory_path() / "orvane_plot_bench";
  std::filesystem::create_directories(folder);
  {
    // Both streams belong to this inner block; leaving it closes them, so the files are complete
    // before the timed loop starts.
    std::ofstream out(folder / "big.OUT", std::ios::binary);
    out << "                Hydrograph Routing\r\n\r\n\r\n  Time\r\n  x\r\n      (hr)\r\n";
    // Ten columns of 10 characters, the line end and the terminating null need 103 bytes.
    char row[128];
    for (int i = 0; i < 20000; ++i) {
      // Time runs to 999.95 in steps of 0.05, while q swings between 100 and 900, so the values
      // fit their columns.
      const double t = i * 0.05, q = 500 + 400 * std::sin(t * 0.01);
      std::snprintf(row, sizeof row,
                    "%10.2f%10.3f%10.3f%10.3f%10.3f%10.3f%10.3f%10.3f%10.2f%10.2f\r\n", t, q,
                    q * 0.3, q * 0.2, q * 0.1, 0.0, q * 0.05, q * 0.65, 100 + q / 100, 90.0);
      out << row;
    }
    out << "\r\n";
    std::ofstream control(folder / "big.OVC", std::ios::binary);
    control << "ORVANE    01/01/2009Benchmark listing\r\n";
  }
  PlotKit kit;
  ImageSurface pic(1000, 640);
  orvane::graphs_dam::DamGraphTarget target{kit, pic, (folder / "big.OVC").string(), nullptr};
  for (auto _ : state) {
    // Zeroing the limits gives each pass the same start, whatever limits the previous drawing left
    // in the kit.
    kit.XMin = kit.XMax = kit.YMin = kit.YMax = 0;
    orvane::graphs_dam::DrawHydrographs(target);
    benchmark::DoNotOptimize(pic.Image().constBits());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(HydrographsFromListing)->Unit(benchmark::kMillisecond);

using orvane::bench::HashOf;

int PrintHashes() {
  InitColorList(nullptr);
  InitLineLists(nullptr);
  struct Case {
    int series, points;
    double xmin, xmax, ymin, ymax;
  };
  // The views cover the full range, zooms inside it and one reaching past the data on the left and
  // at the top. The last shows 1% of the x range, about 300 of the 30,001 points of each curve.
  for (const Case& c : {Case{102, 30001, 0, 100, 0, 100}, Case{7, 20000, 0, 100, 0, 100},
                        Case{7, 20000, 20, 30, 40, 60}, Case{7, 20000, -10, 50, 55, 200},
                        Case{12, 500, 0, 100, 0, 100}, Case{3, 40, 10, 90, 30, 70},
                        Case{102, 30001, 49.5, 50.5, 0, 100}}) {
    PlotKit kit;
    Fill(kit, c.series, c.points);
    // These must follow Fill, which sets all four limits to the 0 to 100 view.
    kit.XMin = c.xmin;
    kit.XMax = c.xmax;
    kit.YMin = c.ymin;
    kit.YMax = c.ymax;
    ImageSurface pic(1000, 640);
    pic.Cls();
    kit.DrawLegend(pic);
    std::printf("legend %d %d %g %g %g %g %016llx\n", c.series, c.points, c.xmin, c.xmax, c.ymin,
                c.ymax, static_cast<unsigned long long>(HashOf(pic)));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The switch counts only as the first argument, and is tested before the benchmark library
  // parses the command line.
  if (argc > 1 && std::string(argv[1]) == "--hash") return PrintHashes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
