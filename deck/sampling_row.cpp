/*
 * Splits a sampling row by column without judging the contents, skipping columns 31 to 40, which
 * DistributionRow in the deck builder leaves blank.
 */
#include "deck/sampling_row.h"

#include "deck/cards.h"
#include "deck/vbconv.h"

namespace orvane::deck {

SamplingRowFields SplitSamplingRow(std::string_view row) {
  SamplingRowFields f;
  f.quantity = Field(row, 1, 5);
  f.material = Field(row, 6, 10);
  f.index = Field(row, 11, 20);
  f.kind = Field(row, 21, 30);
  for (std::size_t k = 0; k < 4; ++k) f.params[k] = Field(row, 41 + 10 * k, 50 + 10 * k);
  return f;
}

}  // namespace orvane::deck
