/*
 * Both readers first squeeze the blanks out of the field, then scan it from left to right with one
 * index and give up at the first character that does not fit. readReal collects digits and
 * exponent separately and rebuilds them as a plain decimal text for from_chars, while readInt sums
 * the digits itself.
 */
#include "sim/spillway/fields.h"

#include <charconv>
#include <string>
#include <system_error>

namespace orvane::spillway {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The field without its blanks (tabs count as blanks too).
std::string squeeze(std::string_view field) {
  std::string s;
  for (char c : field)
    if (c != ' ' && c != '\t') s.push_back(c);
  return s;
}

}  // namespace

std::optional<float> readReal(std::string_view field, int decimals) {
  const std::string s = squeeze(field);
  std::size_t p = 0;
  bool negative = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
  if (p == s.size()) return 0.0f;  // blank field, or a sign alone

  std::string intDigits, fracDigits;
  bool point = false;
  while (p < s.size() && isDigit(s[p])) intDigits.push_back(s[p++]);
  if (p < s.size() && s[p] == '.') {
    point = true;
    ++p;
    while (p < s.size() && isDigit(s[p])) fracDigits.push_back(s[p++]);
  }
  if (intDigits.empty() && fracDigits.empty()) return std::nullopt;

  long long exponent = 0;
  // Whatever follows the digits must be a complete exponent: 1.5-3 reads as 0.0015, while 12X
  // finds no exponent digits and gives nothing.
  if (p < s.size()) {
    char c = s[p];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      ++p;
      if (p == s.size()) return std::nullopt;
      c = s[p];
    }
    bool expNegative = false;
    if (c == '+' || c == '-') {
      expNegative = c == '-';
      ++p;
    }
    if (p == s.size()) return std::nullopt;
    std::string expDigits;
    while (p < s.size() && isDigit(s[p])) expDigits.push_back(s[p++]);
    // At most six digits are let through, so stoll cannot overflow.
    if (expDigits.empty() || p != s.size() || expDigits.size() > 6) return std::nullopt;
    exponent = std::stoll(expDigits);
    if (expNegative) exponent = -exponent;
  }
  // Implied decimals shift the exponent only when no point was typed: with decimals = 2, 1234
  // reads as 12.34 and 12E3 as 120, but 12.E3 stays 12000.
  if (!point) exponent -= decimals;

  std::string text;
  if (negative) text += '-';
  text += intDigits.empty() ? std::string("0") : intDigits;
  text += '.';
  text += fracDigits.empty() ? std::string("0") : fracDigits;
  text += 'e';
  text += std::to_string(exponent);
  float v = 0.0f;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is no number we can hold.
    double d = 0.0;
    // The wider range of a double tells the two cases apart: 1e-50 lies between -1 and 1 and
    // becomes a zero with its sign, 1e50 gives nothing.
    auto rd = std::from_chars(text.data(), text.data() + text.size(), d);
    if (rd.ec == std::errc() && d > -1.0 && d < 1.0) return negative ? -0.0f : 0.0f;
    return std::nullopt;
  }
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<int32_t> readInt(std::string_view field) {
  const std::string s = squeeze(field);
  std::size_t p = 0;
  bool negative = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
  if (p == s.size()) return 0;
  long long v = 0;
  for (; p < s.size(); ++p) {
    if (!isDigit(s[p])) return std::nullopt;
    v = v * 10 + (s[p] - '0');
    // Checking after each digit keeps v far from overflow. 2147483648 still passes here because it
    // is valid with a minus sign; the test after the sign is applied refuses it as a positive
    // value.
    if (v > 2147483648LL) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > 2147483647LL || v < -2147483648LL) return std::nullopt;
  return static_cast<int32_t>(v);
}

}  // namespace orvane::spillway
