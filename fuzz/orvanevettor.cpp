// A whole OrvaneVettor run on any text as its control file.
#include <string>
#include <vector>

#include "fuzz/harness.h"
#include "sim/checker/checker.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::SilenceStdout();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = orvane::fuzz::WriteInput("f.OVC", orvane::fuzz::Text(data, size));
  const std::vector<std::string> args = {path.string()};
  orvane::checker::OVINTEGCHECK(args);
  return 0;
}
