// A whole OrvaneSim run on any text as its control file, on one thread: under coverage
// instrumentation the pool's waiting turns a run of a tenth of a second into a minute.
#include <string>
#include <vector>

#include "fuzz/harness.h"
#include "sim/breach/load.h"
#include "sim/breach/run.h"
#include "sim/common/card_deck.h"
#include "sim/common/parallel.h"

namespace {

// The routing works out the flow over every crest point's section (four vertices, or the
// template rows in the detailed method) at every time step: a quarter to one microsecond per
// step, point and vertex in a Release build, some ten times that under the fuzzer's
// instrumentation. A deck beyond this (the input pages hold 101 points) runs for seconds and
// is not fed.
constexpr std::int64_t kWorkCap = 1'000'000;

// The deck sized by the simulator's own table counting pass.
bool Affordable(std::string_view text) {
  orvane::breach::Model model;
  orvane::simc::CardDeck deck = orvane::simc::CardDeck::fromText(text);
  orvane::breach::SET_MAX(model, deck);
  const auto& sections = model.CREST_SECTIONS;
  return orvane::fuzz::WithinWork({model.StepCapacity, sections.Points, sections.Vertices},
                                  kWorkCap);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::SilenceStdout();
  orvane::simc::SetParallelThreads(1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = orvane::fuzz::Text(data, size);
  if (!Affordable(text)) return 0;
  const auto path = orvane::fuzz::WriteInput("f.OVC", text);
  const std::vector<std::string> args = {path.string()};
  orvane::breach::run(args);
  return 0;
}
