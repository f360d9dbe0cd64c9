#include "deck/vbconv.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace orvane::deck {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

double VbVal(std::string_view text) {
  // Collect the characters of the number with the blanks removed.
  std::string t;
  t.reserve(text.size());
  for (char c : text)
    if (!IsBlank(c)) t.push_back(c);

  std::size_t i = 0;
  std::string num;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') num.push_back('-');
    ++i;
  }
  bool digits = false;
  while (i < t.size() && IsDigit(t[i])) {
    num.push_back(t[i++]);
    digits = true;
  }
  if (i < t.size() && t[i] == '.') {
    num.push_back('.');
    ++i;
    while (i < t.size() && IsDigit(t[i])) {
      num.push_back(t[i++]);
      digits = true;
    }
  }
  if (!digits) return 0.0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exp = "e";
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) exp.push_back(t[j++]);
    bool expDigits = false;
    while (j < t.size() && IsDigit(t[j])) {
      exp.push_back(t[j++]);
      expDigits = true;
    }
    if (expDigits) num += exp;
  }
  if (num == "-" || num == "-.") return 0.0;
  double v = 0.0;
  // from_chars takes a leading "-" itself; a "+" was dropped above.
  auto res = std::from_chars(num.data(), num.data() + num.size(), v, std::chars_format::general);
  if (res.ec != std::errc()) return 0.0;
  if (!std::isfinite(v)) return 0.0;
  return v;
}

std::optional<int16_t> VbCInt(double value) {
  if (std::isnan(value)) return std::nullopt;
  double r = std::nearbyint(value);  // default rounding mode: ties to even
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<int16_t>(r);
}

std::optional<int16_t> VbValInt(std::string_view text) {
  return VbCInt(VbVal(text));
}

std::string VbNumText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  if (value == 0.0) return "0";
  // Round to 15 significant digits in scientific form: d.dddddddddddddde±x.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string s(buf, res.ptr);
  bool neg = false;
  if (s[0] == '-') {
    neg = true;
    s.erase(0, 1);
  }
  std::size_t epos = s.find('e');
  int exp = std::atoi(s.c_str() + epos + 1);
  std::string digits;
  for (std::size_t k = 0; k < epos; ++k)
    if (IsDigit(s[k])) digits.push_back(s[k]);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out;
  if (exp >= 15 || exp < -4) {
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exp < 0 ? "E-" : "E+";
    int a = exp < 0 ? -exp : exp;
    if (a < 10) out.push_back('0');
    out += std::to_string(a);
  } else if (exp < 0) {
    out = "." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
  } else {
    std::size_t intLen = static_cast<std::size_t>(exp) + 1;
    if (digits.size() <= intLen) {
      out = digits + std::string(intLen - digits.size(), '0');
    } else {
      out = digits.substr(0, intLen) + "." + digits.substr(intLen);
    }
  }
  return neg ? "-" + out : out;
}

std::string VbStr(double value) {
  std::string t = VbNumText(value);
  if (!t.empty() && t[0] == '-') return t;
  return " " + t;
}

std::string VbTrim(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return std::string(text.substr(b, e - b));
}

}  // namespace orvane::deck
