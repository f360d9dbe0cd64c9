// Erosion results window timings on an image surface: the Erosion tab of a deck of 20 layers of
// 300 points with its profile, topsoil line and eroded profiles redrawn after a zoom, and the
// Hydrograph tab of 3,000 routing rows (files read included in both).
// Run by hand: QT_QPA_PLATFORM=offscreen build/bin/erosion_window_bench
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "gui/erosion_window/erosion_tabs.h"
#include "gui/plot/colors.h"
#include "gui/plot/image_surface.h"

namespace {

using namespace orvane;
namespace fs = std::filesystem;

// Shared by the writers and the Hydrograph tab's deck name. A folder that already exists is
// accepted, so repeated calls work.
fs::path Dir() {
  const fs::path dir = fs::temp_directory_path() / "erosion_window_bench";
  fs::create_directories(dir);
  return dir;
}

// Writes a count line and then that many x, y pairs: x spread evenly from 0 to 1000, y a sine wave
// of height amp about top. It needs at least two points, since x is divided by points - 1; 300
// points give a step of 1000 / 299, about 3.34.
void Block(std::ofstream& out, const char* name, int points, double top, double amp) {
  char row[80];
  std::snprintf(row, sizeof row, "%4d  %-10s\r\n", points, name);
  out << row;
  for (int j = 0; j < points; ++j) {
    const double x = 1000.0 * j / (points - 1);
    std::snprintf(row, sizeof row, "%10.2f    %10.2f\r\n", x, top + amp * std::sin(x / 90.0));
    out << row;
  }
}

std::string WriteLayeredRun() {
  const fs::path dir = Dir();
  std::ofstream(dir / "Layered.D2D") << "VEXA      01/01/2020          bench\r\n"
                                     << "ASSPRFL   1         2.0\r\n";
  {
    std::ofstream g(dir / "Layered.DG1");
    g << "GRAPH 1\r\n1 bench\r\nN 0.00 0.00 1000.00 1450.00\r\n  20\r\n";
    // Tops step down by 2 from 1500 to 1462 while the wave is the same in all 20 layers, so the
    // lines run parallel and never cross.
    for (int k = 0; k < 20; ++k) {
      const std::string name = "Layer " + std::to_string(k);
      Block(g, name.c_str(), 300, 1500.0 - 2 * k, 4);
    }
  }
  {
    std::ofstream p(dir / "Layered.DG5");
    p << "GRAPH 5\r\n1 bench\r\nN        100.00        200.00        900.00       1500.00\r\n\r\n";
    Block(p, "", 300, 1501, 4);
    Block(p, "", 300, 1501, 4);
  }
  {
    std::ofstream e(dir / "Layered.DG6");
    e << "GRAPH 6\r\n1 bench\r\nN    0.00    0.00    0.00    1510.00\r\n";
    Block(e, "", 300, 1501, 4);
    // Against the block before, the gap is 6 - 2 sin(x / 90), between 4 and 8, so this profile
    // stays below it.
    Block(e, "", 300, 1495, 6);
  }
  std::ofstream(dir / "Layered.DIS") << "  1400.\r\n 24.\r\n 1501.0\r\n 80.0\r\n";
  return (dir / "Layered.D2D").string();
}

std::string WriteRoutingListing(int rows) {
  const fs::path path = Dir() / "Routing.OUT";
  std::ofstream out(path);
  out << " HYD       PMF       0.25      0.0       0C\r\n";
  out << "                                  Hydrograph Routing\r\n\r\n\r\n"
      << "      Time    Inflow       PS       AS1\r\n"
      << "      (hr)     (cfs)     (cfs)     (cfs)\r\n";
  char row[128];
  for (int k = 0; k < rows; ++k) {
    // Time, inflow, principal spillway, spillway 1, overtopping, total, levels: a whole row.
    const double q = 500 + 400 * std::sin(k / 300.0);
    // The empty string padded to 20 holds the place of blank columns, so the later fields stay
    // aligned. The total is 2.0 + q, the two spillway flows together, with q between 100 and 900.
    std::snprintf(row, sizeof row, "%10.2f%10.3f%10.3f%10.3f%20s%10.3f%10.3f%10.2f%10.2f\r\n",
                  0.1 * k, 1.0, 2.0, q, "", 0.0, 2.0 + q, 110.0, 90.0);
    out << row;
  }
  out << "\r\n";
  return path.string();
}

void ErosionTabZoomRedraw(benchmark::State& state) {
  plot::InitColorList(nullptr);
  plot::InitLineLists(nullptr);
  erosion_window::ErosionWindowData d;
  d.SpillwayDeckFile = WriteLayeredRun();
  plot::ImageSurface pic(900, 600);
  for (auto _ : state) {
    // Set on every pass, so a redraw starts from this zoom whatever the last one left in the kit.
    // The x range takes in 90 of a layer's 300 points, j = 90 to 179 (x = 301.0 to 598.7).
    d.kit.XMin = 300;
    d.kit.XMax = 600;
    d.kit.YMin = 1470;
    d.kit.YMax = 1500;
    pic.Cls();
    erosion_window::DrawASErosionGraph(d, pic, nullptr);
    benchmark::DoNotOptimize(pic.Image().constBits());
  }
}
BENCHMARK(ErosionTabZoomRedraw)->Unit(benchmark::kMillisecond);

void HydrographTab3000(benchmark::State& state) {
  plot::InitColorList(nullptr);
  plot::InitLineLists(nullptr);
  erosion_window::ErosionWindowData d;
  // No writer here creates this deck, so the routing rows come from the listing alone.
  d.SpillwayDeckFile = (Dir() / "NoResults.D2D").string();
  d.ListingFile = WriteRoutingListing(3000);
  plot::ImageSurface pic(900, 600);
  for (auto _ : state) {
    d.kit.XMin = d.kit.XMax = d.kit.YMin = d.kit.YMax = 0;
    pic.Cls();
    erosion_window::DrawAuxHydrograph(d, pic);
    benchmark::DoNotOptimize(pic.Image().constBits());
  }
}
BENCHMARK(HydrographTab3000)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out by hand because the Qt application object must exist before text is painted on an
// image.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
