#include "gui/run/run_summary.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "exchange/breach_tables.h"
#include "exchange/listing.h"
#include "exchange/text_input.h"
#include "gui/run/text_files.h"
#include "sim/common/card_deck.h"
#include "sim/common/files.h"

namespace orvane::run {

namespace {

// A file of the run named like `path`: the simulators' output stem (the path through the last
// "." of its file name) followed by ext; without such a "." the last three characters of the
// path give way to ext.
std::string WithLastThree(const std::string& path, const char* ext) {
  if (const auto stem = simc::outputStem(path)) return *stem + ext;
  return (path.size() >= 3 ? path.substr(0, path.size() - 3) : std::string()) + ext;
}

// Step 5: the largest unit discharge of the breach erosion details. Details that are there but
// cannot be read, or hold a row that cannot be read whole (cut short, a field that is no number),
// leave the entry unknown; the returned notice names them (empty when they are read whole or
// there are none: no breach ran).
std::string ScanBreachErosion(const std::string& path, double& unitDischargeMax,
                              std::string& entry20) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return {};
  int why = 0;
  const std::optional<std::vector<std::string>> lines = exchange::ReadTextLines(path, &why);
  if (!lines) {
    entry20.clear();
    return simc::readFailureReason(std::filesystem::path(path).filename().string(), why);
  }
  const exchange::BreachTable<exchange::ErosionRow> table = exchange::ReadErosion(*lines);
  if (table.damage) {
    entry20.clear();
    return exchange::DamageNotice(path, table.damage.line);
  }
  for (const exchange::ErosionRow& row : table.rows) {
    unitDischargeMax = std::max(unitDischargeMax, row.unitDischarge);
  }
  entry20 = deck::PlainDecimal(deck::RoundTo(unitDischargeMax, 1));
  return {};
}

}  // namespace

std::string DamSummaryFile(const std::string& path) {
  return WithLastThree(path, "DIS");
}

bool BuildRunSummary(RunContext& ctx, const std::string& path, std::string* error,
                     bool* listingRead, std::string* damaged) {
  RunSummaryEntries& e = ctx.RunSummary;
  e = RunSummaryEntries{};
  if (listingRead) *listingRead = false;
  if (damaged) damaged->clear();
  if (path.empty()) return true;
  const std::optional<std::vector<std::string>> file =
      exchange::ReadTextLines(FindFileAnyCase(WithLastThree(path, "OUT")));
  const bool read = file.has_value();
  const std::vector<std::string> listing = file.value_or(std::vector<std::string>{});
  if (listingRead) *listingRead = read;
  if (read) {
    double unitDischargeMax = 0;
    if (exchange::ScanListingSummary(listing, e, unitDischargeMax)) {
      const std::string notice =
          ScanBreachErosion(FindFileAnyCase(WithLastThree(path, "BRE")), unitDischargeMax, e[20]);
      if (damaged) *damaged = notice;
    }
  }
  std::string text;
  for (int i = 1; i <= kRunSummaryEntries; ++i) {
    text += Trim(e[i]).empty() ? std::string("N/A") : e[i].substr(0, 10);
    text += "\r\n";
  }
  return WriteFileAtomically(DamSummaryFile(path), text, error, /*sync=*/false);
}

std::string BreachDetailsNotice(const std::string& damaged) {
  return "The breach erosion details were not read whole (" + damaged +
         "): the run summary leaves the largest unit discharge N/A.";
}

}  // namespace orvane::run
