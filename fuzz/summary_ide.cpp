// The project's summary selection file SUMMARY.IDE read with the summaries of its entries: the
// input is cut at "~~~~" lines into SUMMARY.IDE, the dam summary R.DIS of run R and the
// spillway summaries R/R.DIS and R/R_1.DIS (a part the input does not reach makes no file); then
// saved over a SUMMARY.IDE that another instance rewrote; then the summary table's Delete of the
// first entry and Delete All of the rest, with the run manager's clean-up of their files.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include "deck/ui_port.h"
#include "fuzz/harness.h"
#include "gui/core/app_state.h"
#include "gui/core/summary_file.h"
#include "gui/run/deck_split.h"
#include "gui/run/run_context.h"
#include "gui/summary/run_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = orvane::fuzz::Parts(orvane::fuzz::Text(data, size), 4);
  orvane::fuzz::WriteInputs({{"SUMMARY.IDE", parts[0]},
                             {"R.DIS", parts[1]},
                             {"R/R.DIS", parts[2]},
                             {"R/R_1.DIS", parts[3]}});
  orvane::core::AppState s;
  s.ProjectDirectory = orvane::fuzz::ScratchDir().string();
  orvane::core::LoadSummaryFile(s);
  // A save after another instance wrote the file: the dam summary's text stands for what it
  // wrote, merged with the list as loaded and one run registered here.
  s.SummaryEntryNames.resize(static_cast<std::size_t>(std::max<int>(s.SummaryEntryCount, 0)));
  s.SummaryEntryValues.resize(s.SummaryEntryNames.size());
  if (s.SummaryEntryNames.size() < 32767) {
    s.SummaryEntryNames.push_back("R_1");
    s.SummaryEntryValues.emplace_back();
  }
  s.SummaryEntryCount = static_cast<std::int16_t>(s.SummaryEntryNames.size());
  if (parts[1])
    std::ofstream(orvane::fuzz::ScratchDir() / "SUMMARY.IDE", std::ios::binary | std::ios::trunc)
        << *parts[1];
  orvane::core::SaveSummaryOrder(s, orvane::core::SummarySelectionPath(s));

  orvane::deck::RecordingUi ui;
  orvane::run::RunContext ctx(ui);
  ctx.ProjectDirectory = s.ProjectDirectory;
  const auto deleteEntries = [&](const std::vector<std::string>& names) {
    const orvane::summary::EntryDeletion done = orvane::summary::DeleteRunEntries(
        s, names, [&](const std::string& name) { orvane::run::DeleteRunOutputs(ctx, name); });
    // The notice the table would show, from what the deletion did.
    (void)orvane::summary::DeletionNotice(done);
  };
  if (s.SummaryEntryCount > 0)
    deleteEntries(orvane::summary::EntriesDeletedWith(s, s.SummaryEntryNames.front()));
  const auto count = static_cast<std::size_t>(
      std::clamp<int>(s.SummaryEntryCount, 0, static_cast<int>(s.SummaryEntryNames.size())));
  if (count > 0)
    deleteEntries(std::vector<std::string>(s.SummaryEntryNames.begin(),
                                           s.SummaryEntryNames.begin() + static_cast<long>(count)));
  return 0;
}
