// Times TarvoSim on every example spillway deck: the whole run (loading,
// surface, every bottom width of the integrity analysis, all output files),
// in a scratch folder of its own.
//
//   build/bin/spillway_bench [--benchmark_repetitions=5]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/spillway/driver.h"

namespace fs = std::filesystem;

namespace {

void runDeck(benchmark::State& state, const fs::path& deck) {
  const fs::path dir = fs::temp_directory_path() / ("orvane_bench_" + deck.stem().string());
  fs::create_directories(dir);
  fs::copy_file(deck, dir / deck.filename(), fs::copy_options::overwrite_existing);
  const fs::path here = fs::current_path();
  fs::current_path(dir);
  const std::string name = deck.filename().string();
  const char* argv[] = {"TarvoSim", name.c_str()};
  for (auto _ : state) orvane::spillway::VEXA(2, argv);
  fs::current_path(here);
  fs::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> decks;
  for (const auto& e :
       fs::directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "examples" / "SpillwayDecks"))
    decks.push_back(e.path());
  std::sort(decks.begin(), decks.end());
  for (const fs::path& d : decks)
    benchmark::RegisterBenchmark(("TarvoSim/" + d.filename().string()).c_str(),
                                 [d](benchmark::State& s) { runDeck(s, d); })
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
