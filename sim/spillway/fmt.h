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

}  // namespace orvane::spillway
