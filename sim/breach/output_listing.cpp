/*
 * Prints two parallel columns as numbered lines of up to five pairs, in a format picked by kind,
 * and tells a caller which of two kinds suits a column.
 */
#include "sim/breach/output_listing.h"

#include <algorithm>
#include <vector>

namespace orvane::breach {

void OUTPUT(const Column& x, const Column& y, int n, simc::Channel& out, std::string_view title,
            int kind) {
  out.write("(/,/,' Listing of Tabular Data-',A)", title);
  const char* format = nullptr;
  switch (kind) {
    case 0:
      format = "(1X,I5,1X,5(F8.2,F8.0))";
      break;
    case 1:
      format = "(1X,I5,1X,10F8.2)";
      break;
    case 2:
      format = "(1X,I5,1X,5(F8.2,F8.5))";
      break;
    default:
      return;
  }
  // Index 0 is not listed, so the last usable index is size - 1; empty columns give -1 and print
  // no lines.
  const int rows = std::min<int>(n, static_cast<int>(std::min(x.size(), y.size())) - 1);
  for (int j = 1; j <= rows; j += 5) {
    std::vector<simc::FormatItem> items;
    items.emplace_back(j);
    for (int i = j; i <= std::min(j + 4, rows); ++i) {
      items.emplace_back(x[static_cast<std::size_t>(i)]);
      items.emplace_back(y[static_cast<std::size_t>(i)]);
    }
    out.writeItems(format, items);
  }
}

int OutputKind(const Column& y, int n) {
  // An n outside the column falls back to kind 1 without reading y.
  if (n < 1 || n >= static_cast<int>(y.size())) return 1;
  return y[static_cast<std::size_t>(n)] <= 10000 ? 1 : 0;
}

}  // namespace orvane::breach
