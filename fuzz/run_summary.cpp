// The dam run summary built from any listing and breach erosion file: the input is cut at
// "~~~~" lines into f.OUT and f.BRE (a part the input does not reach makes no file); the
// summary f.DIS is written beside them.
#include <string>

#include "deck/ui_port.h"
#include "fuzz/harness.h"
#include "gui/run/run_context.h"
#include "gui/run/run_summary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = orvane::fuzz::Parts(orvane::fuzz::Text(data, size), 2);
  orvane::fuzz::WriteInputs({{"f.OUT", parts[0]}, {"f.BRE", parts[1]}});
  orvane::deck::RecordingUi ui;
  orvane::run::RunContext ctx(ui);
  ctx.ProjectDirectory = orvane::fuzz::ScratchDir().string();
  orvane::run::BuildRunSummary(ctx, (orvane::fuzz::ScratchDir() / "f.OVC").string());
  return 0;
}
