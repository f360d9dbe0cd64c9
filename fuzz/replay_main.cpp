// Replays corpus files through a harness where libFuzzer is not available (GCC builds): every
// file argument, and every file of a folder argument in name order, is read and passed to
// LLVMFuzzerTestOneInput once. Options starting with "-" (libFuzzer's) are ignored, except
// -only_skipped=1: every input must be one the harness skips as beyond its work cap (the replay
// of the slow inputs that show the cap holds).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<std::filesystem::path> files;
  bool onlySkipped = false;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path arg = argv[i];
    if (std::string_view(argv[i]) == "-only_skipped=1") onlySkipped = true;
    if (argv[i][0] == '-') continue;
    if (std::filesystem::is_directory(arg)) {
      std::vector<std::filesystem::path> in;
      for (const auto& e : std::filesystem::directory_iterator(arg))
        if (e.is_regular_file()) in.push_back(e.path());
      std::sort(in.begin(), in.end());
      files.insert(files.end(), in.begin(), in.end());
    } else {
      files.push_back(arg);
    }
  }
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", f.c_str());
      return 1;
    }
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "Running: %s\n", f.c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
  }
  const std::size_t skipped = orvane::fuzz::SkippedInputs();
  std::fprintf(stderr, "Replayed %zu inputs, %zu skipped beyond the work cap\n", files.size(),
               skipped);
  if (onlySkipped && skipped != files.size()) return 1;
  return files.empty() ? 1 : 0;
}
