// Reading a sample file and writing the sampled decks:
//  - 1000 samples and their 1000 decks for a deck of 10 materials, 30 sampled
//    quantities and a 1000-flow sampled hydrograph (target: under 1 s);
//  - one deck of 100 materials with every property sampled (target: under 50 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "deck/ui_port.h"
#include "gui/uncertainty/sampling_run.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane::uncertainty;

// Sets the exact width: "1500" at width 10 gains six blanks, while a longer text is cut to w
// characters.
std::string Pad(std::string s, size_t w) {
  s.resize(w, ' ');
  return s;
}

// Builds one fixed-column line: the word and each field take 10 characters, and an empty field
// keeps its column blank, so later fields stay in place.
std::string Card(const std::string& word, std::initializer_list<std::string> fields) {
  std::string c = Pad(word, 10);
  for (const auto& f : fields) c += Pad(f, 10);
  return c + "\r\n";
}

// A deck of `materials` materials; the sampling group samples the peak, the
// duration and `props` properties of each material (1, 2, 5, 6, then 3).
std::string Deck(int materials, int props, int flows, int instances) {
  std::string d = Card("VEXA", {"02/09/2002", "1", "Bench"});
  d += Card("HYD", {"", "", "Bench", "", "1500", "24"});
  d += Card("", {"", "1.0", "0.0"});
  // Five flows go on a row after 20 blanks, so 1000 flows make 200 rows; the inner test on j
  // allows a shorter last row.
  for (int k = 0; k < flows; k += 5) {
    std::string row = Pad("", 20);
    for (int j = k; j < k + 5 && j < flows; ++j)
      row += Pad(std::to_string((j * 37) % 900 + 10), 10);
    d += row + "\r\n";
  }
  d += "ENDTABLE\r\nASMATERIAL\r\n";
  for (int m = 1; m <= materials; ++m)
    d += Card("", {std::to_string(m), "12", "0.01", "20", "100", "0.5"});
  d += "ENDTABLE\r\n";
  for (int m = 1; m <= materials; ++m)
    d += Card("ASCOORD", {std::to_string(m), "M"}) + Card("", {"0.0", "100.0"}) + "ENDTABLE\r\n";
  d += "GO,HYD    L                             1\r\n";
  d += Card("LHS", {std::to_string(instances), "1", "1", "1"});
  d += "1         1         1                   1500      200\r\n";
  d += "1         2         1                   24        2\r\n";
  // The first `props` entries are used, so 3 picks properties 1, 2 and 5; props must not exceed 6,
  // the length of this array.
  const int order[] = {1, 2, 5, 6, 3, 4};
  for (int m = 1; m <= materials; ++m)
    for (int k = 0; k < props; ++k)
      d += Pad("3", 5) + Pad(std::to_string(m), 5) + Pad(std::to_string(order[k]), 10) +
           Pad("1", 10) + Pad("", 10) + Pad("10", 10) + "1\r\n";
  return d + "ENDTABLE\r\nENDJOB\r\nENDRUN\r\n";
}

// A sample file of `count` samples of `values` values in the sampler's layout.
void WriteSamples(const fs::path& path, int count, int values) {
  std::string t = "Bench\r\n@SAMPLEDATA\r\n";
  char buf[64];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(buf, sizeof buf, "%12d%12d  ", i, values);
    t += buf;
    for (int j = 0; j < values; ++j) {
      // The first line holds three values and the following ones four: breaks come before j = 3,
      // 7, 11 and so on.
      if (j >= 3 && (j - 3) % 4 == 0)
        t += "\r\n   ";
      else if (j > 0)
        t += "  ";
      // The first two values stand for the peak and the duration, and grow with the sample number;
      // the rest repeat every seven samples, between 10 and about 10.74.
      std::snprintf(buf, sizeof buf, "%22.14E", j < 2 ? 1000.0 + i : 10.0 + (i % 7) * 0.123456789);
      t += buf;
    }
    t += "\r\n";
  }
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // function returns.
  std::ofstream(path, std::ios::binary) << t;
}

void Run(benchmark::State& state, int materials, int props, int flows, int instances) {
  // The material count in the name keeps the two benchmarks in separate folders.
  const fs::path dir = fs::temp_directory_path() / ("orvane_bench_" + std::to_string(materials));
  fs::create_directories(dir / "run");
  const std::string deckText = Deck(materials, props, flows, instances);
  // The 2 covers the peak and duration lines that Deck writes ahead of the material ones: 10
  // materials with 3 properties give 32 values. ExpectedValues below must use the same sum.
  WriteSamples(dir / "Bench1.LSP", instances, 2 + materials * props);
  orvane::deck::RecordingUi ui;
  for (auto _ : state) {
    // A new plan in each pass means that parsing the deck text is timed along with reading samples
    // and writing decks.
    SamplingPlan plan;
    plan.SamplingDeckText = deckText;
    ScanHydrographCard(plan, plan.SamplingDeckText);
    ParseLhsSection(plan, 0, ui);
    plan.ExpectedValues = 2 + materials * props;
    bool with = true, ok = true;
    CheckHydrographDistribution(plan, with, ok);
    // A true result is treated as failure here, as it is for the deck writer below.
    if (ReadLhsSamples(plan, "Bench1", dir.string(), ui)) state.SkipWithError("samples");
    if (WriteSampledDecks(plan, (dir / "run" / "Bench1").string(), true, ok, with, 0, ui))
      state.SkipWithError("decks");
  }
  fs::remove_all(dir);
}

void ThousandDecks(benchmark::State& state) {
  Run(state, 10, 3, 1000, 1000);
}
void HundredMaterials(benchmark::State& state) {
  Run(state, 100, 6, 25, 1);
}

}  // namespace

// The fixed count limits the file work: three passes already write 3000 decks.
BENCHMARK(ThousandDecks)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(HundredMaterials)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_MAIN();
