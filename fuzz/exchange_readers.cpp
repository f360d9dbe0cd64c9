// Every reader of exchange/ over one input, read as a file (each reader's own file input) and
// as lines; the one number rule of a field over each of its lines.
#include <filesystem>
#include <string>

#include "deck/cards.h"
#include "exchange/breach_tables.h"
#include "exchange/check_reports.h"
#include "exchange/listing.h"
#include "exchange/sampler_files.h"
#include "exchange/spillway_results.h"
#include "exchange/text_input.h"
#include "fuzz/harness.h"

namespace ex = orvane::exchange;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path p = orvane::fuzz::WriteInput("f.TXT", orvane::fuzz::Text(data, size));
  const auto lines = ex::ReadTextLines(p);
  // Input that ReadTextFile refuses, such as a file over the size limit, stops here, before any
  // reader sees it.
  if (!lines) return 0;
  const auto& L = *lines;
  // Results are dropped here and in most calls below: a reader is exercised on odd text, and its
  // values are not compared with anything.
  for (const std::string& l : L) orvane::deck::FieldNumber(l);
  ex::ReadRoutingTable(L);
  ex::ReadDrawdown(L);
  ex::LowestCrestElevation(L);
  ex::EchoedAuxCount(L);
  ex::ReadRatingTable(L);
  ex::ReadTailwaterRating(L);
  ex::ReadCrestProfile(L);
  ex::ReadOvertopFlow(L);
  ex::ReadEchoedOptions(L);
  ex::ReadStressTable(L);
  ex::ReadRiprapTable(L);
  for (int c = 1; c <= 8; ++c) ex::ReadStructureColumn(L, c);
  ex::ReadVolumeTable(L, false);
  ex::ReadVolumeTable(L, true);
  ex::ReadEchoedDamSection(L);
  ex::DamSummaryEntries e;
  double m = 0;
  ex::ScanListingSummary(L, e, m);
  for (int k = 1; k <= 3; ++k) {
    ex::ReadStressSection(L, k);
    ex::FindEchoedAuxCard(L, k);
  }
  ex::ListingErrorLine(L);
  ex::FilterSpillwayListing(L);
  ex::ReadProgression(L);
  ex::ReadErosion(L, ex::BlankLines::PassOver);
  // From here on most readers take the path instead of L, so the file must stay in the scratch
  // folder until the last one returns.
  ex::ReadProgressionFile(p);
  ex::ReadErosionFile(p);
  ex::ReadCheckReport(p, ex::kControlReport);
  ex::ReadCheckReport(p, ex::kDeckReport);
  ex::ReadSamplerOutput(p);
  if (const auto s = ex::ReadSpillwaySummary(p)) ex::SummaryRewritten(*s);
  if (const auto s = ex::ReadSpillwaySummaryFile(p)) {
    ex::Damage damage;
    // The range overshoots on purpose: with 3 lines n runs from 0 to 4, so an index outside the
    // summary is tried whether lines count from 0 or from 1. An empty summary still gets 0 and 1.
    for (std::size_t n = 0; n <= s->lines.size() + 1; ++n) {
      ex::SummaryValue(*s, n, damage);
      ex::SummaryText(*s, n, damage, n == 1);
    }
  }
  // The same file goes through both settings of the flag, whichever one its content suits.
  ex::ReadProfileGraphFile(p, true);
  ex::ReadProfileGraphFile(p, false);
  ex::ReadErodedProfileFile(p);
  ex::ReadHydrographFile(p);
  return 0;
}
