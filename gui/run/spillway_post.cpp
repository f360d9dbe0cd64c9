#include "gui/run/spillway_post.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "exchange/listing.h"
#include "exchange/spillway_results.h"
#include "exchange/text_input.h"
#include "gui/run/text_files.h"

namespace orvane::run {

namespace fs = std::filesystem;

namespace {

void WriteOrThrow(const std::string& path, const std::vector<std::string>& lines) {
  std::string error;
  if (!WriteFileAtomically(path, JoinCrLf(lines), &error, /*sync=*/false))
    throw std::runtime_error(error);
}

// base & ext for a deck or output path D: D trimmed without its last three characters.
std::string Sibling(const std::string& path, const char* ext) {
  const std::string d = Trim(path);
  return (d.size() >= 3 ? d.substr(0, d.size() - 3) : std::string()) + ext;
}

// A summary written back: every line ended, except a last line the file read had cut short
// (exchange::SpillwaySummaryFile), which stays cut, so that its readers still find it not whole
// rather than a value made whole by the rewrite. False when it cannot be written.
bool WriteSummaryAsRead(const std::string& path, const exchange::SpillwaySummaryFile& summary,
                        std::string* error) {
  std::string text = JoinCrLf(summary.lines);
  if (summary.lastLineCut && !summary.lines.empty()) text.resize(text.size() - 2);
  return WriteFileAtomically(path, text, error, /*sync=*/false);
}

// Whether line i of the summary is the last line of a file cut short: a rewrite keeps it as it
// is and last.
bool CutLine(const exchange::SpillwaySummaryFile& summary, std::size_t i) {
  return summary.lastLineCut && i + 1 == summary.lines.size();
}

}  // namespace

void WriteStoppedSummary(const std::string& summaryPath, const std::string& name) {
  std::vector<std::string> out(35, "N/A");
  out[0] = Trim(name);
  WriteOrThrow(summaryPath, out);
}

void WriteMissingSummary(const std::string& summaryPath, const std::string& name) {
  const std::optional<exchange::SpillwaySummaryFile> read =
      exchange::ReadSpillwaySummaryFile(FindFileAnyCase(summaryPath));
  if (!read) throw std::runtime_error("cannot read " + summaryPath);
  const std::vector<std::string>& lines = read->lines;
  std::string error;
  if (!WriteSummaryAsRead(summaryPath + "~", *read, &error)) throw std::runtime_error(error);
  exchange::SpillwaySummaryFile out;
  out.lines = {name};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == 4) out.lines.push_back("N/A");
    out.lines.push_back(lines[i]);
  }
  // A file cut short ends inside its last line still.
  out.lastLineCut = read->lastLineCut && !lines.empty();
  if (lines.size() <= 4 && !out.lastLineCut) out.lines.push_back("N/A");
  if (!WriteSummaryAsRead(summaryPath, out, &error)) throw std::runtime_error(error);
}

std::string ExtractSpillwaySummary(const RunContext& ctx, const std::string& name,
                                   const std::string& runFolder, const std::string& summaryPath,
                                   int spillway) {
  std::vector<std::string> v(7, "N/A");  // values 1 to 6
  std::vector<std::string> damaged;      // the notices of the listing's damaged tables
  const int n = spillway;
  const bool rating = n >= 1 && n <= 3 && ctx.SpillwayRatingFlags[n - 1];
  if (!rating && summaryPath.size() >= 5 && n >= 1 && n <= 3) {
    // The dam simulator writes one stress section per spillway analysed for stability, in
    // spillway order.
    int k = 0;
    for (int i = 0; i < n; ++i) k += ctx.SpillwayStabilityFlags[i] ? 1 : 0;
    const std::string spillwayListing = summaryPath.substr(0, summaryPath.size() - 4) + ".OUT";
    const std::string listingPath = FindFileAnyCase(runFolder + ".OUT");
    const std::vector<std::string> listing =
        exchange::ReadTextLines(listingPath).value_or(std::vector<std::string>{});
    const exchange::StressSection section = exchange::ReadStressSection(listing, k);
    if (section.stress) v[2] = *section.stress;
    if (section.secondStress) v[5] = *section.secondStress;
    // The largest stress of a section whose rows were not all read is unknown.
    if (section.largestStress && !section.damage) v[6] = *section.largestStress;
    WriteOrThrow(spillwayListing, section.lines);

    // The flow duration over the spillway from the routing table after the section; a table
    // with a row that cannot be read whole gives none ("N/A"), never a duration that skips it.
    const exchange::RoutingTable table =
        exchange::ReadRoutingTable(listing, section.found ? section.end : 0);
    for (const exchange::Damage& d : {section.damage, table.damage})
      if (d) damaged.push_back(exchange::DamageNotice(listingPath, d.line));
    if (table.unitsFound && !table.damage) {
      double time = 0, outflow = 0, start = 0, end = 0;
      for (const exchange::RoutingRow& row : table.values) {
        if (!row.Reaches(61)) continue;
        time = row.Time().number.value_or(time);
        outflow = row.Spillway(n).number.value_or(outflow);
        if (outflow == 0 && end == 0) {
          start = time;
        } else if (outflow == 0) {
          end = time;
          break;
        } else if (outflow > 0) {
          end = time;
        }
      }
      v[3] = deck::PlainDecimal(deck::ValueAsFormatted(end > start ? end - start : 0, 3));
    }
    // The crest elevation from the dam run summary: line 2 + n, only as the summary gives it
    // whole (never a part of a number); otherwise "N/A" and the summary is named.
    const std::string damPath = FindFileAnyCase(runFolder + ".DIS");
    if (const auto dam = exchange::ReadSpillwaySummaryFile(damPath)) {
      exchange::Damage damage;
      if (auto crest = exchange::SummaryValue(*dam, static_cast<std::size_t>(2 + n), damage))
        v[4] = std::move(*crest);
      else
        damaged.push_back(exchange::DamageNotice(damPath, damage.line));
    }
  }
  v[1] = Trim(name);
  std::vector<std::string> out(v.begin() + 1, v.end());
  out.resize(35, "N/A");
  WriteOrThrow(summaryPath, out);
  // The values left "N/A" for a damaged table are not left without a word.
  if (damaged.empty()) return {};
  std::string cause = damaged.front();
  for (std::size_t i = 1; i < damaged.size(); ++i) cause += "; " + damaged[i];
  return "(" + cause + ")";
}

void SpillwayErrorMessage(const RunContext& ctx, const std::string& cause) {
  ctx.Ui.MessageBox("Error in auxiliary spillway simulation " + cause, "Error Message",
                    deck::MsgIcon::Critical);
}

void CleanSpillwayListing(const std::string& path) {
  const std::string d = Trim(path);
  if (d.empty()) return;
  const std::string listingPath = Sibling(d, "OUT"), summaryPath = Sibling(d, "DIS");
  const std::optional<std::string> text = exchange::ReadTextFile(FindFileAnyCase(listingPath));
  if (!text) return;
  // The listing's lines, and whether it ends inside its last (as the summary's are taken).
  const exchange::SpillwaySummaryFile listing = exchange::SpillwaySummaryFromText(*text);
  const exchange::SpillwayListingFilter filtered = exchange::FilterSpillwayListing(listing.lines);
  int warnings = filtered.warnings;
  bool noStructure = filtered.noStructure;
  if (filtered.errors > 0) {
    noStructure = false;
    warnings = 0;
  }
  if (noStructure) {
    // A listing cut short stays cut where it ends, when the clean-up keeps its last line.
    exchange::SpillwaySummaryFile out{filtered.lines, false};
    out.lastLineCut = listing.lastLineCut && !out.lines.empty() && !listing.lines.empty() &&
                      out.lines.back() == listing.lines.back();
    if (!WriteSummaryAsRead(listingPath, out, nullptr)) return;
  }
  std::optional<exchange::SpillwaySummaryFile> read =
      exchange::ReadSpillwaySummaryFile(FindFileAnyCase(summaryPath));
  if (!read || read->lines.empty()) return;
  std::vector<std::string>& summary = read->lines;
  for (std::size_t i = 0; i < summary.size(); ++i) {
    if (i == 0 || i == 2 || i >= 30 || CutLine(*read, i)) continue;
    summary[i] = " N/A";
  }
  if (warnings > 0 && summary.size() > 45 && !CutLine(*read, 45)) {
    const auto v = deck::FieldNumber(summary[45]);
    if (!v) return;
    summary[45] = deck::PlainDecimal(std::max(0.0, *v - warnings));
  }
  WriteSummaryAsRead(summaryPath, *read, nullptr);
}

void PadSummaryFile(const std::string& path) {
  const std::string d = Trim(path);
  if (d.empty()) return;
  const std::string summaryPath = Sibling(d, "DIS");
  std::optional<exchange::SpillwaySummaryFile> read =
      exchange::ReadSpillwaySummaryFile(FindFileAnyCase(summaryPath));
  if (!read || read->lines.empty()) return;
  for (std::size_t i = 14; i <= 15 && i < read->lines.size(); ++i) {
    if (!CutLine(*read, i)) read->lines[i] = " N/A";
  }
  WriteSummaryAsRead(summaryPath, *read, nullptr);
}

}  // namespace orvane::run
