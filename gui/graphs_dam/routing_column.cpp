/*
 * Splits one routing field into plottable points and a tally of blank rows in a single pass, then
 * words that tally as a notice.
 */
#include "gui/graphs_dam/routing_column.h"

#include <algorithm>

#include "deck/cards.h"

namespace orvane::graphs_dam {

RoutingColumn ReadRoutingColumn(const exchange::RoutingTable& table, int field,
                                std::size_t maxRows) {
  RoutingColumn c;
  // The default column has no blank rows, so its notice is empty too.
  if (field < 1 || field > exchange::RoutingRow::kFields) return c;
  c.rows = std::min(table.values.size(), maxRows);
  if (c.rows == 0) return c;
  c.firstTime = static_cast<float>(table.values.front().Time().Or0());
  c.lastTime = static_cast<float>(table.values[c.rows - 1].Time().Or0());
  for (std::size_t i = 0; i < c.rows; ++i) {
    const exchange::RoutingRow& row = table.values[i];
    const exchange::RoutingField& f = row.Field(field);
    const std::string time(deck::TrimField(row.Time().text));
    // The table's reader takes only whole rows: a field that is not blank holds a number.
    if (f.blank || !f.number) {
      if (c.blank == 0) c.firstBlankTime = time;
      c.lastBlankTime = time;
      ++c.blank;
      // Counts only until the first value is stored; later gaps raise blank alone.
      if (c.time.empty()) ++c.leadingBlank;
      continue;
    }
    if (c.time.empty()) c.firstGivenTime = time;
    c.time.push_back(static_cast<float>(row.Time().Or0()));
    c.value.push_back(static_cast<float>(*f.number));
  }
  return c;
}

std::string BlankRowsNotice(const std::string& file, const std::string& what,
                            const RoutingColumn& column) {
  if (column.blank == 0) return {};
  const std::string head = file + " gives no " + what;
  // Must come first: an all-blank column also has blank equal to leadingBlank, but no
  // firstGivenTime.
  if (column.time.empty()) return head;
  // Blanks at 0.00 and 0.50 with values from 1.00 on make both counts 2, giving "before 1.00 h".
  if (column.blank == column.leadingBlank) return head + " before " + column.firstGivenTime + " h";
  return head + " at " + std::to_string(column.blank) + " times from " + column.firstBlankTime +
         " h to " + column.lastBlankTime + " h";
}

}  // namespace orvane::graphs_dam
