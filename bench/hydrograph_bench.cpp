// Times the hydrograph screen's operations on a 5000-ordinate hydrograph: the
// time column, both conversions, the increment change, every import on a
// 5000-point file, and the ".SHY" export and import of 5000 rows.
//
//   build/bin/hydrograph_bench [--benchmark_repetitions=5]

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "deck/project.h"
#include "deck/vbconv.h"
#include "gui/input_spillway/hydrograph_files.h"
#include "gui/input_spillway/hydrograph_screen.h"

namespace fs = std::filesystem;
using namespace orvane;
using inputspillway::HydrographScreen;

namespace {

constexpr int kPoints = 5000;

// A bell curve on a base flow of 3.25: the peak is 1003.25 at i = 1500, and 600 points to either
// side it is down to 1000 / e + 3.25, about 371.13. The base keeps the far ends above zero.
double Flow(int i) {
  return 1000.0 * std::exp(-std::pow((i - 1500.0) / 600.0, 2)) + 3.25;
}

void FillConstant(deck::Project& p) {
  auto& f = p.frmHydrographData;
  f.increment = deck::frmHydrographData::Increment::optConst;
  f.txtConst = "0.1";
  for (int r = 1; r <= kPoints; ++r)
    f.grdTable.Set(r, 1, deck::PlainDecimal(Flow(r)).substr(0, 10));
}

// Unlike FillConstant, this fills the time column too, from 0 in row 1 to 499.9 in row 5000. The
// spacing equals txtDesired and the 0.1 that VariableToConstant passes.
void FillVariable(deck::Project& p) {
  auto& f = p.frmHydrographData;
  f.increment = deck::frmHydrographData::Increment::optVariable;
  f.txtDesired = "0.1";
  for (int r = 1; r <= kPoints; ++r) {
    f.varTable.Set(r, 0, deck::PlainDecimal(0.1 * (r - 1)));
    f.varTable.Set(r, 1, deck::PlainDecimal(Flow(r)).substr(0, 10));
  }
}

void SetRowNum(benchmark::State& state) {
  deck::Project p;
  HydrographScreen s(p);
  for (auto _ : state) s.setRowNum(0.1);
}

void ConstantToVariable(benchmark::State& state) {
  deck::Project p;
  FillConstant(p);
  HydrographScreen s(p);
  for (auto _ : state) {
    // Put back before the conversion, so that a pass starts from the constant option whatever the
    // previous one left.
    p.frmHydrographData.increment = deck::frmHydrographData::Increment::optConst;
    s.convertHydrographTiming(0.1, 1);
  }
}

void VariableToConstant(benchmark::State& state) {
  deck::Project p;
  FillVariable(p);
  HydrographScreen s(p);
  for (auto _ : state) s.convertHydrographTiming(0.1, 2);
}

void IncrementChange(benchmark::State& state) {
  deck::Project p;
  FillConstant(p);
  HydrographScreen s(p);
  s.setRowNum(0.1);
  bool up = true;
  for (auto _ : state) {
    // 0.1 to 0.099 and back: 5000 points each way (the last few cut).
    s.rebuildHydrographGrid(up ? 0.1 : 0.099, up ? 0.099 : 0.1);
    up = !up;
  }
}

// Builds five import files from the same flow curve in one loop and keeps them in a temporary
// folder while the object lives. The destructor deletes the folder with everything in it,
// including the .SHY files that the benchmarks add.
struct Files {
  fs::path dir = fs::temp_directory_path() / "orvane_hydrograph_bench";
  Files() {
    fs::create_directories(dir);
    std::string quarnel = "Title\r\n", fendra = "Title\r\n----------\r\n", tarvo, lumis, tab;
    tarvo = "31\r\n    start  0.0\r\n";
    lumis = "INPUT HYDROGRAPH:\r\nAREA      Big                           0         0.1\r\n";
    char buf[128];
    for (int i = 0; i < kPoints; ++i) {
      // Quarter-hour steps: i = 97 gives 1455 minutes, written as 00:15 because the hour wraps at
      // 24. The tarvo and tab rows give the same spacing as 0.25 * i hours.
      const int minutes = i * 15;
      std::snprintf(buf, sizeof buf, "%d\t01JAN2001 %02d%02d\t1.0\t%.2f\r\n", i + 1,
                    minutes / 60 % 24, minutes % 60, Flow(i));
      quarnel += buf;
      std::snprintf(buf, sizeof buf, "01/01/2001 %02d:%02d\t%.2f\r\n", minutes / 60 % 24,
                    minutes % 60, Flow(i));
      fendra += buf;
      std::snprintf(buf, sizeof buf, "5 %10.2f %10.2f %10.2f %10.2f\r\n", 0.25 * i, Flow(i), 0.0,
                    0.0);
      tarvo += buf;
      std::snprintf(buf, sizeof buf, "%.2f\t%.2f\r\n", 0.25 * i, Flow(i));
      tab += buf;
      // Five values make a line: 20 blanks go before the first and the line ends after the fifth.
      // The last line is complete because kPoints is a multiple of 5.
      if (i % 5 == 0) lumis += std::string(20, ' ');
      std::snprintf(buf, sizeof buf, "%-10.2f", Flow(i));
      lumis += buf;
      if (i % 5 == 4) lumis += "\r\n";
    }
    Write("q.txt", quarnel);
    Write("f.txt", fendra);
    Write("t.DHY", tarvo);
    Write("l.hyd", lumis);
    Write("tab.txt", tab);
  }
  ~Files() { fs::remove_all(dir); }
  // Binary mode keeps the "\r\n" in the texts as it is; text mode on Windows would add a second
  // "\r".
  void Write(const char* name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  std::string operator()(const char* name) const { return (dir / name).string(); }
};

// Built on the first call and shared from then on; the folder is removed when the program exits
// normally.
const Files& TheFiles() {
  static Files files;
  return files;
}

// The screen is reused, so passes after the first import over the result of the one before.
// Messages are collected and looked at once after the loop, outside the timing; a single one marks
// the benchmark as failed, so an import that stops with a message does not count as a fast one.
template <typename F>
void Import(benchmark::State& state, F command) {
  deck::Project p;
  HydrographScreen s(p);
  deck::RecordingUi ui;
  for (auto _ : state) command(s, ui);
  if (!ui.messages.empty()) state.SkipWithError(ui.messages.front().text.c_str());
}

void ImportQuarnel(benchmark::State& state) {
  Import(state, [](HydrographScreen& s, deck::UiPort& ui) {
    inputspillway::mnuImportQuarnel_Click(s, TheFiles()("q.txt"), ui);
  });
}
void ImportFendra(benchmark::State& state) {
  Import(state, [](HydrographScreen& s, deck::UiPort& ui) {
    inputspillway::mnuImportFendra_Click(s, TheFiles()("f.txt"), ui);
  });
}
void ImportTarvo(benchmark::State& state) {
  Import(state, [](HydrographScreen& s, deck::UiPort& ui) {
    // The chooser returns the selection it is offered, like a user who accepts the default.
    inputspillway::mnuImportTarvo_Click(
        s, TheFiles()("t.DHY"), [](const auto&, int sel) { return std::optional<int>(sel); }, ui);
  });
}
void ImportLumis(benchmark::State& state) {
  Import(state, [](HydrographScreen& s, deck::UiPort& ui) {
    // This chooser takes index 0 whatever it is offered; the file has one AREA heading.
    inputspillway::mnuImportLumis_Click(
        s, TheFiles()("l.hyd"), [](const auto&, int) { return std::optional<int>(0); }, ui);
  });
}
void ImportTab(benchmark::State& state) {
  Import(state, [](HydrographScreen& s, deck::UiPort& ui) {
    inputspillway::mnuImportTab_Click(s, TheFiles()("tab.txt"), ui);
  });
}

void ShyExport(benchmark::State& state) {
  deck::Project p;
  FillConstant(p);
  HydrographScreen s(p);
  deck::RecordingUi ui;
  const std::string path = TheFiles()("x.SHY");
  for (auto _ : state) inputspillway::mnuExport_Click(s, path, ui);
}

// The file is saved once, before the timing starts. The project p serves only to make it: Import
// runs the command on a new project of its own.
void ShyImport(benchmark::State& state) {
  deck::Project p;
  FillConstant(p);
  const std::string path = TheFiles()("y.SHY");
  inputspillway::SaveTable(p.frmHydrographData, path);
  Import(state, [&path](HydrographScreen& s, deck::UiPort& ui) {
    inputspillway::mnuImportTarvo_Click(
        s, path, [](const auto&, int sel) { return std::optional<int>(sel); }, ui);
  });
}

}  // namespace

BENCHMARK(SetRowNum)->Unit(benchmark::kMillisecond);
BENCHMARK(ConstantToVariable)->Unit(benchmark::kMillisecond);
BENCHMARK(VariableToConstant)->Unit(benchmark::kMillisecond);
BENCHMARK(IncrementChange)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportQuarnel)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportFendra)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportTarvo)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportLumis)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportTab)->Unit(benchmark::kMillisecond);
BENCHMARK(ShyExport)->Unit(benchmark::kMillisecond);
BENCHMARK(ShyImport)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
