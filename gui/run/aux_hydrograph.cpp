/*
 * Turns the routing tables of a run's listing into hydrograph card text for one spillway. The
 * listing is read whole, then each table is checked, its time step worked out from its first and
 * last times, and its flow fields laid out on cards. Failures inside the try block are thrown as
 * exceptions and end in one message box and an empty string.
 */
#include "gui/run/aux_hydrograph.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "exchange/listing.h"
#include "exchange/text_input.h"
#include "gui/run/text_files.h"

namespace orvane::run {

namespace {

// Rows past this count are left out without an error.
constexpr int kMaxRows = 5000;

std::string Field10(const std::string& t) {
  return deck::Fit(t, 10);
}

double TimeOf(const exchange::RoutingRow& row) {
  if (!row.Time().number) throw std::runtime_error("time");
  return *row.Time().number;
}

}  // namespace

std::string BuildAuxHydrograph(RunContext& ctx, const std::string& listingPath, int spillway) {
  const std::string listing =
      (std::filesystem::path(ctx.ProjectDirectory) / deck::OutFileName(listingPath)).string();
  try {
    // A spillway number out of range ends the same way as an unreadable listing.
    if (spillway < 1 || spillway > 3) throw std::runtime_error("listing");
    const std::optional<std::vector<std::string>> file =
        exchange::ReadTextLines(FindFileAnyCase(listing));
    if (!file) throw std::runtime_error("listing");
    const std::vector<std::string>& lines = *file;
    std::string result, flowCards;
    // Every routing table of the listing in turn; the last one makes the hydrograph.
    std::size_t k = 0;
    for (;;) {
      const exchange::RoutingTable table = exchange::ReadRoutingTable(lines, k);
      if (!table.headingFound) break;
      k = table.end;
      // A row that cannot be read whole; the listing's last line, where the rows run to it, is
      // left out as before.
      if (table.damage && table.damage.line != lines.size()) throw std::runtime_error("rows");
      double first = 0, last = 0;
      if (!table.values.empty() && !table.values[0].Time().blank) first = TimeOf(table.values[0]);
      int count = 0;
      std::string card;
      for (std::size_t r = 0; r < table.values.size(); ++r) {
        const exchange::RoutingRow& row = table.values[r];
        // A blank time ends the table, so a blank first row gives a count of 0 and fails the
        // two-row test below.
        if (count >= kMaxRows || row.Time().blank) break;
        ++count;
        last = TimeOf(row);
        if (card.empty()) card = std::string(20, ' ');
        card += Field10(row.Spillway(spillway).text);
        // Five flows fill a card; a shorter last one is written after the loop.
        if (count % 5 == 0) {
          flowCards += card + "\r\n";
          card.clear();
        }
      }
      if (!card.empty()) flowCards += card + "\r\n";
      if (count < 2) throw std::runtime_error("rows");
      // The mean step, not the first interval: 21 rows from 0 to 2 give 2 / 20 = 0.1. The two-row
      // minimum keeps the divisor above zero.
      const double step = (last - first) / (count - 1);
      result = "HYD       9                   C         Aux Hyd\r\n" + std::string(20, ' ') +
               Field10(deck::CardNumber(deck::ValueAsFormatted(step, 3))) +
               deck::CardNumber(deck::ValueAsFormatted(first, 3)) + "\r\n" + flowCards +
               "ENDTABLE\r\n";
    }
    // Still empty, with no message shown, when no table heading was found.
    return result;
  } catch (const std::exception&) {
    ctx.Ui.MessageBox("Open Orvane Hydrograph File Error", "Error Message",
                      deck::MsgIcon::Exclamation);
    return "";
  }
}

}  // namespace orvane::run
