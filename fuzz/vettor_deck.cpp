// A whole Vettor run on any text as its spillway deck (the report is written beside it).
#include <string>
#include <vector>

#include "fuzz/harness.h"
#include "outside/deckcheck/deckcheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::SilenceStdout();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = orvane::fuzz::WriteInput("f.AS1", orvane::fuzz::Text(data, size));
  const std::vector<std::string> args = {path.string()};
  orvane::deckcheck::runVettor(args);
  return 0;
}
