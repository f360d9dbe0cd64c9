// Headcut advance (graph 17) timings on image surfaces of the window's size: one animation
// step drawn on both pictures, and a run that plays 5,000 steps (its files read once).
// Run by hand: QT_QPA_PLATFORM=offscreen build/bin/headcut_advance_bench
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "gui/graphs_spillway/headcut_advance.h"
#include "gui/plot/colors.h"
#include "gui/plot/image_surface.h"

namespace {

using namespace orvane;

// A dam of 200 template points and 5,000 steps of progression, erosion and routing.
std::string WriteRun() {
  const auto dir = std::filesystem::temp_directory_path() / "headcut_advance_bench";
  std::filesystem::create_directories(dir);
  // The step count is the animation's own limit, so the files hold a row for the last step that a
  // run up to kMaxHeadcutSteps asks for.
  const int steps = graphs_spillway::kMaxHeadcutSteps;
  char row[200];
  {
    std::ofstream c(dir / "Bench.OVC");
    c << "ORVANE\r\nDWNSTREAM 3.0\r\nENDRUN\r\n";
  }
  {
    std::ofstream o(dir / "Bench.OUT");
    o << " TEMPLATE\r\n";
    for (int j = 0; j < 200; ++j) {
      const double x = j * 1.5;
      // Half a sine wave: the dam rises from 100 to about 130 near the middle and is back at about
      // 100 at the last point, x = 298.5.
      const double y = 100 + 30 * std::sin(3.14159 * j / 199.0);
      std::snprintf(row, sizeof row, "          %-9.2f %-9.2f\r\n", x, y);
      o << row;
    }
    o << " ENDTABLE\r\n\r\n                Hydrograph Routing\r\n\r\n  (hr)\r\n";
    for (int k = 0; k < steps; ++k) {
      // Time, inflow, no spillway, total discharge, level: a whole row.
      std::snprintf(row, sizeof row, "%10.3f%10.3f%50s%10.3f%10.2f\r\n", k * 0.01, 100.0, "", 50.0,
                    110 + 25 * std::sin(k / 900.0));
      o << row;
    }
    o << "\r\n";
  }
  std::ofstream h(dir / "Bench.HCT"), b(dir / "Bench.BRE");
  h << "h\r\nh\r\nh\r\nh\r\n";
  b << "b\r\nb\r\nb\r\nb\r\n";
  // Counting starts at 1 here but at 0 in the routing rows, so these times run from 0.01 to 50.00
  // against 0.00 to 49.99 there.
  for (int k = 1; k <= steps; ++k) {
    const double t = k * 0.01;
    // Falls from 289.94 at row 1 to 50.06 at row 3999, then is 0 from row 4000 on.
    const double station = k < 4000 ? 290 - 0.06 * k : 0;
    std::snprintf(row, sizeof row, "%12.2f%12.2f%12.2f%12.2f%8d    %12.2f\r\n", t, 120.0, station,
                  125 - 0.004 * k, k % 2, 101.0);
    h << row;
    // The fifth value is the distance between the second and the third: at k = 5000 these are 250
    // and 350, and 0.02 * k is 100.
    std::snprintf(row, sizeof row, "%12.2f%12.2f%12.2f%12.2f%12.2f%12.2f%12.2f%12.2f\r\n", t,
                  300 - 0.01 * k, 300 + 0.01 * k, 300.0, 0.02 * k, 1.0, 1.0, 100.0);
    b << row;
  }
  return (dir / "Bench.OVC").string();
}

struct Rig {
  Rig() : upper(900, 300), lower(900, 300) {
    plot::InitColorList(nullptr);
    plot::InitLineLists(nullptr);
  }
  graphs_spillway::HeadcutTarget Target(const std::string& control) {
    return graphs_spillway::HeadcutTarget{kit, upper, lower, control};
  }
  plot::PlotKit kit;
  plot::ImageSurface upper, lower;
  graphs_spillway::HeadcutAnimation anim;
};

void OneStepBothPictures(benchmark::State& state) {
  const std::string control = WriteRun();
  Rig r;
  graphs_spillway::HeadcutTarget t = r.Target(control);
  auto start = [&] {
    r.anim.AnimFrom = 1;
    r.anim.AnimTo = graphs_spillway::kMaxHeadcutSteps;
    r.anim.ResetRunFlags();
    r.anim.StartRun(t);
  };
  start();
  for (auto _ : state) {
    // The framework may ask for more passes than a run has steps. The restart happens with the
    // timer paused, so its cost stays out of the time per step.
    if (!r.anim.Running()) {
      state.PauseTiming();
      start();
      state.ResumeTiming();
    }
    r.anim.NextStep(t);
    benchmark::DoNotOptimize(r.upper.Image());
    benchmark::DoNotOptimize(r.lower.Image());
  }
  // These counters show what was loaded, to compare with what WriteRun puts out: 200 template
  // points and kMaxHeadcutSteps routing rows.
  state.counters["template_points"] = r.anim.lines[0].PointCount;
  state.counters["routing_rows"] = static_cast<double>(r.anim.routing.time.size());
}
BENCHMARK(OneStepBothPictures)->Unit(benchmark::kMillisecond);

void Play5000Steps(benchmark::State& state) {
  const std::string control = WriteRun();
  Rig r;
  graphs_spillway::HeadcutTarget t = r.Target(control);
  int reads = 0, drawn = 0;
  for (auto _ : state) {
    // The count is taken before the run and subtracted after it, so reads from earlier runs on the
    // same rig are left out.
    const int before = r.anim.FileReads;
    r.anim.AnimFrom = 1;
    r.anim.AnimTo = graphs_spillway::kMaxHeadcutSteps;
    r.anim.ResetRunFlags();
    r.anim.RunAll(t);
    reads = r.anim.FileReads - before;
    drawn = r.anim.AnimLastStep;
  }
  state.counters["file_reads_per_run"] = reads;
  state.counters["last_step"] = drawn;
}
// One pass already plays the whole range, so the counters describe that single run.
BENCHMARK(Play5000Steps)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
