// The project's summary selection file SUMMARY.IDE read with the summaries of its entries: the
// input is cut at "~~~~" lines into SUMMARY.IDE, the dam summary R.DIS of run R and the
// spillway summaries R/R.DIS and R/R_1.DIS (a part the input does not reach makes no file).
#include <string>

#include "fuzz/harness.h"
#include "gui/core/app_state.h"
#include "gui/core/summary_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = orvane::fuzz::Parts(orvane::fuzz::Text(data, size), 4);
  orvane::fuzz::WriteInputs({{"SUMMARY.IDE", parts[0]},
                             {"R.DIS", parts[1]},
                             {"R/R.DIS", parts[2]},
                             {"R/R_1.DIS", parts[3]}});
  orvane::core::AppState s;
  s.ProjectDirectory = orvane::fuzz::ScratchDir().string();
  orvane::core::LoadSummaryFile(s);
  return 0;
}
