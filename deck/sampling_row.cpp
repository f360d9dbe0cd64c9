#include "deck/sampling_row.h"

#include "deck/vbconv.h"

namespace orvane::deck {

namespace {

std::optional<std::string> Field(std::string_view row, std::size_t a, std::size_t b) {
  if (row.size() < a) return std::nullopt;
  return VbTrim(row.substr(a - 1, b - a + 1));
}

}  // namespace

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
