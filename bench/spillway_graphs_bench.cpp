// Spillway graph timings on an image surface: graph 12 of 99 lines of 99 points redrawn after a
// zoom, one drawing of a geology file of 103 lines of 3,002 points, and graph 13 with a shaded
// profile of 3,000 points redrawn (files read included).
// Run by hand: QT_QPA_PLATFORM=offscreen build/bin/spillway_graphs_bench
// With --hash it prints a hash of each case's picture (and of a few more views) instead: a
// speed-up must leave them unchanged.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/image_hash.h"
#include "bench/scratch.h"
#include "gui/graphs_spillway/erosion_graphs.h"
#include "gui/graphs_spillway/spillway_graphs.h"
#include "gui/plot/colors.h"
#include "gui/plot/image_surface.h"

namespace {

using namespace orvane;

// A geology file of `lines` lines of `points` points; rough lines jump about and cross.
std::string WriteGeology(const char* name, int lines, int points, bool rough = false) {
  const auto& dir = bench::ScratchFolder("spillway_graphs_bench");
  std::ofstream(dir / (std::string(name) + ".D2D")) << "VEXA\r\n";
  std::ofstream out(dir / (std::string(name) + ".DG1"));
  out << "GRAPH 1\r\n1 bench\r\nN 0.00 0.00 1000.00 1450.00\r\n" << lines << "\r\n";
  char row[80];
  uint64_t seed = 12345;
  for (int k = 0; k < lines; ++k) {
    std::snprintf(row, sizeof row, "%4d  Layer %-4d\r\n", points, k);
    out << row;
    for (int j = 0; j < points; ++j) {
      const double x = 1000.0 * j / (points - 1);
      double y = 1500.0 - k * 0.5 + 5 * std::sin(x / 80.0);
      if (rough) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        y += static_cast<double>(seed >> 40) / (1 << 24) * 60.0 - 30.0;
      }
      std::snprintf(row, sizeof row, "%10.2f    %10.2f\r\n", x, y);
      out << row;
    }
  }
  return (dir / (std::string(name) + ".D2D")).string();
}

// Graph 13's files: four layers of 30 points, the surface and the existing profile (shaded) of
// `points` points, and the surface before erosion and the eroded surface of `points` points.
std::string WriteErosionRun(const char* name, int points) {
  const auto& dir = bench::ScratchFolder("spillway_graphs_bench");
  const std::string stem = (dir / name).string();
  char row[96];
  auto block = [&](std::ofstream& out, const char* title, int n, double base, double wave) {
    std::snprintf(row, sizeof row, "%4d  %-10s\r\n", n, title);
    out << row;
    for (int j = 0; j < n; ++j) {
      const double x = 700.0 * j / (n - 1);
      const double y = base - 0.02 * x + wave * std::sin(x / 23.0);
      std::snprintf(row, sizeof row, "%10.2f    %10.2f\r\n", x, y);
      out << row;
    }
  };
  std::ofstream(stem + ".AS1") << "ASCOORD   1         Lean Clay N        130.0\r\n";
  {
    std::ofstream out(stem + ".DG1");
    out << "GRAPH 1\r\n1 bench\r\nN 0.00 230.00 700.00 1500.00\r\n 4    bench geology\r\n";
    for (int k = 0; k < 4; ++k)
      block(out, ("Layer " + std::to_string(k)).c_str(), 30, 1530 - 8 * k, 2);
  }
  {
    std::ofstream out(stem + ".DG5");
    out << "GRAPH 5\r\n1 bench\r\nN        130.00        230.00        700.00       1500.00\r\n";
    out << "                              \r\n";
    block(out, "", points, 1534, 1.5);
    block(out, "", points, 1533, 3);
  }
  {
    std::ofstream out(stem + ".DG6");
    out << "GRAPH 6\r\n1 bench\r\nN        130.00        230.00        700.00       1500.00\r\n";
    block(out, "", points, 1533, 3);
    block(out, "", points, 1522, 4);
  }
  return stem + ".AS1";
}

void Draw(const std::string& deck, plot::PlotKit& kit, plot::ImageSurface& pic,
          graphs_spillway::SpillwayGraphState& state) {
  graphs_spillway::SpillwayGraphTarget t{kit, pic, state, deck, "", nullptr, nullptr};
  graphs_spillway::DrawASGeologyGraph(t);
}

void Draw13(const std::string& deck, plot::PlotKit& kit, plot::ImageSurface& pic,
            graphs_spillway::SpillwayGraphState& state) {
  graphs_spillway::SpillwayGraphTarget t{kit, pic, state, deck, "", nullptr, nullptr};
  graphs_spillway::DrawASErosionGraph(t, {true, true, true});
}

struct View {
  double xmin, xmax, ymin, ymax;  // all 0: the graph's own extents
};

// The benchmark loop: the graph drawn by `draw` from `deck` in the view v, again and again on
// one picture, as a window redraws it.
template <class DrawGraph>
void Redraw(benchmark::State& state, const std::string& deck, DrawGraph draw, const View& v) {
  plot::PlotKit kit;
  plot::ImageSurface pic(900, 600);
  graphs_spillway::SpillwayGraphState s;
  for (auto _ : state) {
    kit.XMin = v.xmin;
    kit.XMax = v.xmax;
    kit.YMin = v.ymin;
    kit.YMax = v.ymax;
    pic.Cls();
    draw(deck, kit, pic, s);
    benchmark::DoNotOptimize(pic.Image().constBits());
  }
}

void Graph12ZoomRedraw99x99(benchmark::State& state) {
  plot::InitColorList(nullptr);
  plot::InitLineLists(nullptr);
  Redraw(state, WriteGeology("zoom", 99, 99), Draw, {300, 600, 1460, 1490});
}
BENCHMARK(Graph12ZoomRedraw99x99)->Unit(benchmark::kMillisecond);

void Graph12Draw103x3002(benchmark::State& state) {
  plot::InitColorList(nullptr);
  plot::InitLineLists(nullptr);
  Redraw(state, WriteGeology("big", 103, 3002), Draw, {0, 0, 0, 0});
}
BENCHMARK(Graph12Draw103x3002)->Unit(benchmark::kMillisecond)->Iterations(3);

void Graph13Redraw3000(benchmark::State& state) {
  plot::InitColorList(nullptr);
  plot::InitLineLists(nullptr);
  Redraw(state, WriteErosionRun("erosion", 3000), Draw13, {0, 0, 0, 0});
}
BENCHMARK(Graph13Redraw3000)->Unit(benchmark::kMillisecond);

using orvane::bench::HashOf;

// The pictures of the cases and of more views (zoomed across layers, above and below them,
// panned past the ends), each with its hash.
// The hash of a graph drawn by `draw` from `deck` in the view v on a fresh picture.
template <class DrawGraph>
uint64_t HashOfView(const View& v, const std::string& deck, DrawGraph draw) {
  plot::PlotKit kit;
  plot::ImageSurface pic(900, 600);
  graphs_spillway::SpillwayGraphState s;
  kit.XMin = v.xmin;
  kit.XMax = v.xmax;
  kit.YMin = v.ymin;
  kit.YMax = v.ymax;
  draw(deck, kit, pic, s);
  return HashOf(pic);
}

int PrintHashes() {
  plot::InitColorList(nullptr);
  plot::InitLineLists(nullptr);
  const std::vector<View> views = {{0, 0, 0, 0},           {300, 600, 1460, 1490},
                                   {-50, 200, 1440, 1520}, {900, 1100, 1400, 1600},
                                   {400, 420, 1470, 1475}, {0, 1000, 1300, 1600},
                                   {100, 800, 1495, 1510}, {100, 800, 1440, 1452}};
  struct Geology {
    const char* name;
    int lines, points;
  };
  for (const Geology& g :
       {Geology{"zoom", 99, 99}, Geology{"big", 103, 3002}, Geology{"few", 7, 40},
        Geology{"rough", 12, 300}, Geology{"roughdense", 30, 3002}}) {
    const std::string deck =
        WriteGeology(g.name, g.lines, g.points, std::string(g.name).rfind("rough", 0) == 0);
    for (const View& v : views) {
      std::printf("graph12 %s %g %g %g %g %016llx\n", g.name, v.xmin, v.xmax, v.ymin, v.ymax,
                  static_cast<unsigned long long>(HashOfView(v, deck, Draw)));
    }
  }
  const std::string deck = WriteErosionRun("erosion", 3000);
  const std::vector<View> views13 = {
      {0, 0, 0, 0}, {100, 300, 1500, 1540}, {-20, 720, 1480, 1545}, {600, 650, 1510, 1520}};
  for (const View& v : views13) {
    std::printf("graph13 %g %g %g %g %016llx\n", v.xmin, v.xmax, v.ymin, v.ymax,
                static_cast<unsigned long long>(HashOfView(v, deck, Draw13)));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc > 1 && std::string(argv[1]) == "--hash") return PrintHashes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
