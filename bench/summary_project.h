// A generated project for the summary benchmarks: runs R0.. each with a dam summary and
// `instances` instance summaries of spillway 1, all in the run list (SUMMARY.IDE).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace orvane::bench {

inline void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string SpillwaySummary(int k) {
  std::string text = "EAST\r\n";
  for (int line = 2; line <= 35; ++line)
    text += (line == 33 ? std::to_string(k % 97) + ".5" : std::to_string(line * 10 + k)) + "\r\n";
  return text;
}

inline std::string DamSummary(int r) {
  std::string text;
  for (int line = 1; line <= 40; ++line) text += std::to_string(r * 100 + line) + "\r\n";
  return text;
}

// The project folder (emptied first) in the temporary folder; with listings, every instance
// also has a short listing.
inline std::filesystem::path MakeSummaryProject(const std::string& name, int runs, int instances,
                                                bool listings) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("orvane_bench_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string ide = "5\r\n0\r\n1\r\n10\r\n11\r\n17\r\n3\r\n0\r\n2\r\n32\r\n";
  for (int r = 0; r < runs; ++r) {
    const std::string run = "R" + std::to_string(r);
    fs::create_directories(dir / run);
    Write(dir / (run + ".DIS"), DamSummary(r));
    ide += "\"" + run + "\"\r\n";
    for (int k = 1; k <= instances; ++k) {
      const std::string entry = run + "1_" + std::to_string(k);
      Write(dir / run / (entry + ".DIS"), SpillwaySummary(k));
      if (listings) Write(dir / run / (entry + ".out"), "listing\r\n");
      ide += "\"" + entry + "\"\r\n";
    }
  }
  Write(dir / "SUMMARY.IDE", ide);
  return dir;
}

}  // namespace orvane::bench
