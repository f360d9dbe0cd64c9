// The columns of one row of a spillway deck's sampling group (after its "LHS"
// card): read by the deck parser and by the uncertainty run, each with its own
// checks and messages.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::deck {

// Each field trimmed of blanks; a field is absent when the row does not reach
// its first column.
struct SamplingRowFields {
  std::optional<std::string> quantity;  // columns 1-5: 1 hydrograph, 3 material
  std::optional<std::string> material;  // columns 6-10
  std::optional<std::string> index;     // columns 11-20: 1 peak, 2 duration, or property 1-6
  std::optional<std::string> kind;      // columns 21-30
  std::array<std::optional<std::string>, 4> params;  // columns 41-50, 51-60, 61-70, 71-80
};

SamplingRowFields SplitSamplingRow(std::string_view row);

}  // namespace orvane::deck
