// Timing of whole OrvaneSim runs: each example project, and heavy variants of the sample dam
// (a 101-point crest profile, the SIMPLE or the DETAILED overtopping method and a 5000-ordinate
// hydrograph that keeps the dam overtopped for most of its length).
//
//   build-rel/bin/orvanesim_bench            (Release build)
//   build-rel/bin/orvanesim_bench --write-heavy N FILE      writes the heavy deck of N ordinates
//   build-rel/bin/orvanesim_bench --write-detailed N FILE   the same with the DETAILED method
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/scratch.h"
#include "sim/breach/run.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const fs::path& ScratchFolder() {
  return orvane::bench::ScratchFolder("orvanesim_bench");
}

std::string Field(std::string text) {
  text.resize(10, ' ');
  return text;
}

std::string Number(double v, int decimals) {
  std::ostringstream s;  // bench only: the text goes into a deck we write ourselves
  s.setf(std::ios::fixed);
  s.precision(decimals);
  s << v;
  return s.str();
}

// The sample dam with a 101-point crest profile, the SIMPLE method, no breach (so the dam stays
// overtopped) and a long flood of `ordinates` values at 0.05 h (5000: above the crest from the
// second hour to near the end). `detailed` takes the DETAILED method instead, with a six-point
// template: the sample dam's faces and crest plus a 10-ft berm on the downstream face.
std::string HeavyDeck(int ordinates, bool detailed = false) {
  const std::string base = Slurp(fs::path(ORVANE_SOURCE_DIR) / "examples/SampleDam/SampleDam.OVC");
  std::vector<std::string> lines;
  {
    std::string cur;
    for (char c : base) {
      if (c == '\n') {
        if (!cur.empty() && cur.back() == '\r') cur.pop_back();
        lines.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
  }
  std::string out;
  bool skip = false;
  for (const std::string& l : lines) {
    if (skip) {
      if (l.rfind("ENDTABLE", 0) == 0) {
        skip = false;
        out += l + "\r\n";
      }
      continue;
    }
    if (l.rfind("OPTION", 0) == 0) {
      out += detailed ? "OPTION    DETAILED  EARTH               NOBREACH\r\n"
                      : "OPTION    SIMPLE    EARTH               NOBREACH\r\n";
    } else if (l.rfind("HCMODEL", 0) == 0) {
      continue;
    } else if (l.rfind("HYD", 0) == 0) {
      out += "HYD       LONGFLOOD 0.05      0.0       0C        \r\n";
      const int n = ordinates;
      for (int i = 0; i < n; i += 5) {
        std::string card(20, ' ');
        for (int j = i; j < i + 5; ++j) {
          const double t = j * 0.05;
          double q = 4000.0 * (1 - std::exp(-t / 1.5));
          if (t > 240) q = 4000.0 * std::exp(-(t - 240) / 2.0);
          card += Field(Number(std::max(q, 20.0), 1));
        }
        out += card + "\r\n";
      }
      skip = true;
    } else if (detailed && l.rfind("DWNSTREAM", 0) == 0) {
      out += l + "\r\n";
      // Station, elevation, retardance or Manning's n of the segment that starts there.
      out += "TEMPLATE  89.0\r\n";
      const char* rows[][3] = {{"0.0", "100.0", "0.035"}, {"75.0", "125.0", "5.0"},
                               {"89.0", "125.0", "5.0"},  {"119.0", "115.0", "4.0"},
                               {"129.0", "115.0", "5.0"}, {"174.0", "100.0", ""}};
      for (const auto& r : rows) {
        out += std::string(10, ' ') + Field(r[0]) + Field(r[1]) + Field(r[2]) + "\r\n";
      }
      out += "ENDTABLE\r\n";
    } else if (l.rfind("CRESTPRFL", 0) == 0) {
      out += l + "\r\n";
      for (int i = 0; i <= 100; ++i) {
        const double x = 6.0 * i;
        const double d = std::abs(x - 300.0) / 300.0;  // 0 in the middle, 1 at the ends
        const double z = 125.0 + 6.0 * std::pow(d, 3) + 0.05 * std::sin(i);
        out += std::string(10, ' ') + Field(Number(x, 1)) + Field(Number(z, 2)) + "\r\n";
      }
      skip = true;
    } else {
      out += l + "\r\n";
    }
  }
  return out;
}

void RunOn(benchmark::State& state, const std::string& name, const std::string& deck) {
  const fs::path file = ScratchFolder() / (name + ".OVC");
  std::ofstream(file, std::ios::binary) << deck;
  const std::vector<std::string> args = {file.string()};
  for (auto _ : state) orvane::breach::run(args);
  const std::string listing = Slurp(ScratchFolder() / (name + ".OUT"));
  if (listing.find("End of Run") == std::string::npos) state.SkipWithError("run did not end");
}

void Example(benchmark::State& state, const char* name) {
  RunOn(state, name,
        Slurp(fs::path(ORVANE_SOURCE_DIR) / "examples" / name / (std::string(name) + ".OVC")));
}

void Heavy(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RunOn(state, "Heavy" + std::to_string(n), HeavyDeck(n));
}

void HeavyDetailed(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RunOn(state, "HeavyDetailed" + std::to_string(n), HeavyDeck(n, true));
}

BENCHMARK_CAPTURE(Example, SampleDam, "SampleDam")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Example, MapleRun, "MapleRun")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Example, HeronLake, "HeronLake")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Example, GravelPit, "GravelPit")->Unit(benchmark::kMillisecond);
// The full 5000-ordinate flood, and a 500-ordinate one for quicker profiling.
BENCHMARK(Heavy)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(HeavyDetailed)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 &&
      (std::string(argv[1]) == "--write-heavy" || std::string(argv[1]) == "--write-detailed")) {
    std::ofstream(argv[3], std::ios::binary)
        << HeavyDeck(std::stoi(argv[2]), std::string(argv[1]) == "--write-detailed");
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
