#include "sim/spillway/fmt.h"

#include <algorithm>

#include "sim/common/format.h"

namespace orvane::spillway {

std::string F(int w, int d, double x) {
  return simc::formatF(x, w, d);
}
std::string I(int w, long long n) {
  return simc::formatI(n, w);
}

std::string A(int w, std::string_view text) {
  return simc::formatA(text, w);
}

std::string pad(std::string_view text, int n) {
  // A negative n counts as 0, as it would otherwise convert to a huge size.
  std::string s(text.substr(0, std::min<std::size_t>(text.size(), n > 0 ? n : 0)));
  s.resize(n > 0 ? n : 0, ' ');
  return s;
}

std::string rtrim(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return std::string(text.substr(0, n));
}

}  // namespace orvane::spillway
