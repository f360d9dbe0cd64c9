// A whole OrvaneSim run on any text as its control file, on one thread: under coverage
// instrumentation the pool's waiting turns a run of a tenth of a second into a minute.
#include <string>
#include <vector>

#include "fuzz/harness.h"
#include "sim/breach/run.h"
#include "sim/common/parallel.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::SilenceStdout();
  orvane::simc::SetParallelThreads(1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = orvane::fuzz::WriteInput("f.OVC", orvane::fuzz::Text(data, size));
  const std::vector<std::string> args = {path.string()};
  orvane::breach::run(args);
  return 0;
}
