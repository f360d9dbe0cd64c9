#pragma once
// Reading numbers from fixed card columns the way the simulator's formatted
// reads take them: blanks anywhere in the field are ignored, a blank field
// reads as 0, a real typed without a decimal point gets the field's implied
// decimals, and an exponent may follow (E or D, or a bare sign). A field that
// holds anything else is not a number.

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvane::spillway {

// A real field (Fw.d): the value, or nothing when the text is not a number or
// does not fit a 32-bit float.
std::optional<float> readReal(std::string_view field, int decimals = 0);

// An integer field (Iw): the value, or nothing when the text is not a whole
// number or does not fit 32 bits.
std::optional<int32_t> readInt(std::string_view field);

}  // namespace orvane::spillway
