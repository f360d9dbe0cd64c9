#include "sim/spillway/fmt.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace orvane::spillway {

std::string F(int w, int d, double x) {
  if (w <= 0) return {};
  if (!std::isfinite(x)) return std::string(w, '*');
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, d);
  if (r.ec != std::errc()) return std::string(w, '*');
  std::string s(buf, r.ptr);
  // A value that rounds to zero carries no minus sign.
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  // The leading zero of a fraction is dropped when the field has no room for it.
  if (static_cast<int>(s.size()) > w) {
    if (s.compare(0, 2, "0.") == 0) s.erase(0, 1);
    else if (s.compare(0, 3, "-0.") == 0) s.erase(1, 1);
  }
  if (static_cast<int>(s.size()) > w) return std::string(w, '*');
  return std::string(w - s.size(), ' ') + s;
}

std::string I(int w, long long n) {
  if (w <= 0) return {};
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) > w) return std::string(w, '*');
  return std::string(w - s.size(), ' ') + s;
}

std::string A(int w, std::string_view text) {
  if (w <= 0) return {};
  if (static_cast<int>(text.size()) >= w) return std::string(text.substr(0, w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

std::string pad(std::string_view text, int n) {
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
