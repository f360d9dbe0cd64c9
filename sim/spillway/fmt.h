#pragma once
// Edit descriptors of the listing messages: Fw.d, Iw, Aw and nX, each giving
// the text of one field.

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::spillway {

std::string F(int w, int d, double x);        // Fw.d; asterisks when it does not fit
std::string I(int w, long long n);            // Iw; asterisks when it does not fit
std::string A(int w, std::string_view text);  // Aw: first w characters, or right-justified
inline std::string X(int n) {
  return std::string(n > 0 ? n : 0, ' ');
}
// A text padded with blanks or cut to exactly n characters.
std::string pad(std::string_view text, int n);
// A text without its trailing blanks.
std::string rtrim(std::string_view text);

// The integer part of a value, held to the 32-bit range (NaN gives 0): a value from the deck
// may lie beyond any integer, where a plain conversion is undefined.
inline int32_t wholePart(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace orvane::spillway
