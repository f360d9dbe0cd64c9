// A whole TarvoSim run on any text as its spillway deck.
#include <string>

#include "fuzz/harness.h"
#include "sim/spillway/driver.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::SilenceStdout();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path =
      orvane::fuzz::WriteInput("f.AS1", orvane::fuzz::Text(data, size)).string();
  // Graph files go to the current folder: the scratch folder, for this run only (the fuzzer
  // reads its corpus by relative paths).
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(orvane::fuzz::ScratchDir());
  const char* argv[] = {"TarvoSim", path.c_str(), nullptr};
  orvane::spillway::VEXA(2, argv);
  std::filesystem::current_path(cwd);
  return 0;
}
