// Spillway graph timings on an image surface: graph 12 of 99 lines of 99 points redrawn after a
// zoom, and one drawing of a geology file of 103 lines of 3,002 points (files read included).
// Run by hand: QT_QPA_PLATFORM=offscreen build/bin/spillway_graphs_bench
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "gui/graphs_spillway/spillway_graphs.h"
#include "gui/plot/colors.h"
#include "gui/plot/image_surface.h"

namespace {

using namespace orvane;

std::string WriteGeology(const char* name, int lines, int points) {
  const auto dir = std::filesystem::temp_directory_path() / "spillway_graphs_bench";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / (std::string(name) + ".D2D")) << "VEXA\r\n";
  std::ofstream out(dir / (std::string(name) + ".DG1"));
  out << "GRAPH 1\r\n1 bench\r\nN 0.00 0.00 1000.00 1450.00\r\n" << lines << "\r\n";
  char row[80];
  for (int k = 0; k < lines; ++k) {
    std::snprintf(row, sizeof row, "%4d  Layer %-4d\r\n", points, k);
    out << row;
    for (int j = 0; j < points; ++j) {
      const double x = 1000.0 * j / (points - 1);
      const double y = 1500.0 - k * 0.5 + 5 * std::sin(x / 80.0);
      std::snprintf(row, sizeof row, "%10.2f    %10.2f\r\n", x, y);
      out << row;
    }
  }
  return (dir / (std::string(name) + ".D2D")).string();
}

void Draw(const std::string& deck, plot::PlotKit& kit, plot::ImageSurface& pic,
          graphs_spillway::SpillwayGraphState& state) {
  graphs_spillway::SpillwayGraphTarget t{kit, pic, state, deck, "", nullptr, nullptr};
  graphs_spillway::DrawASGeologyGraph(t);
}

void Graph12ZoomRedraw99x99(benchmark::State& state) {
  plot::InitColorList(nullptr);
  plot::InitLineLists(nullptr);
  const std::string deck = WriteGeology("zoom", 99, 99);
  plot::PlotKit kit;
  plot::ImageSurface pic(900, 600);
  graphs_spillway::SpillwayGraphState s;
  for (auto _ : state) {
    kit.XMin = 300;
    kit.XMax = 600;
    kit.YMin = 1460;
    kit.YMax = 1490;
    pic.Cls();
    Draw(deck, kit, pic, s);
    benchmark::DoNotOptimize(pic.Image().constBits());
  }
}
BENCHMARK(Graph12ZoomRedraw99x99)->Unit(benchmark::kMillisecond);

void Graph12Draw103x3002(benchmark::State& state) {
  plot::InitColorList(nullptr);
  plot::InitLineLists(nullptr);
  const std::string deck = WriteGeology("big", 103, 3002);
  plot::PlotKit kit;
  plot::ImageSurface pic(900, 600);
  graphs_spillway::SpillwayGraphState s;
  for (auto _ : state) {
    kit.XMin = kit.XMax = kit.YMin = kit.YMax = 0;
    pic.Cls();
    Draw(deck, kit, pic, s);
    benchmark::DoNotOptimize(pic.Image().constBits());
  }
}
BENCHMARK(Graph12Draw103x3002)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
