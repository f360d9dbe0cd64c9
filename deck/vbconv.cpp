/*
 * Converts text to doubles and 16-bit integers, and doubles back to text in several layouts. The
 * two readers first filter their input into a string std::from_chars accepts, and give 0 when it
 * holds no digits or overflows. VbNumText, PlainDecimal and TimeText deal with zero and non-finite
 * values themselves, then let Round15 split the rest into sign, digits and exponent for layout.
 * CardNumber formats on its own, as its precision depends on the field width.
 */
#include "deck/vbconv.h"

#include <algorithm>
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
  // Set by digits on either side of the point, so "5." and ".5" are numbers but "." alone is not.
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
  // The exponent is built aside and joined only once it has a digit, so "1e" stays 1. D is
  // rewritten as e, the letter from_chars knows: "1D2" gives 100.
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
  // NaN compares false with both limits below, so without this test it would reach the cast.
  if (std::isnan(value)) return std::nullopt;
  double r = std::nearbyint(value);  // default rounding mode: ties to even
  // The limits apply to the rounded value: 32767.4 passes as 32767, 32767.5 becomes 32768 and is
  // refused. Casting an out-of-range double would be undefined behaviour.
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<int16_t>(r);
}

std::optional<int16_t> VbValInt(std::string_view text) {
  return VbCInt(VbVal(text));
}

namespace {

// A finite, non-zero value rounded to 15 significant digits: its sign, its
// digits without trailing zeros and the decimal exponent of the first digit.
struct Digits15 {
  bool neg = false;
  std::string digits;
  int exp = 0;
};

// Needs a finite value, since the search for 'e' relies on scientific text. One digit plus 14
// decimals make the 15, so 0.1 + 0.2 prints as 3.00000000000000e-01 and leaves digits "3" with exp
// -1.
Digits15 Round15(double value) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string s(buf, res.ptr);
  Digits15 d;
  if (s[0] == '-') {
    d.neg = true;
    s.erase(0, 1);
  }
  std::size_t epos = s.find('e');
  d.exp = std::atoi(s.c_str() + epos + 1);
  for (std::size_t k = 0; k < epos; ++k)
    if (IsDigit(s[k])) d.digits.push_back(s[k]);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// The digits written out without an exponent; values below 1 get "0." or ".".
std::string Positional(const Digits15& d, bool zeroBeforePoint) {
  std::string out;
  if (d.exp < 0) {
    out = zeroBeforePoint ? "0." : ".";
    out += std::string(static_cast<std::size_t>(-d.exp - 1), '0') + d.digits;
  } else {
    std::size_t intLen = static_cast<std::size_t>(d.exp) + 1;
    if (d.digits.size() <= intLen) {
      // Puts back the zeros Round15 stripped: 1200 arrives as "12" with exp 3 and regains two.
      out = d.digits + std::string(intLen - d.digits.size(), '0');
    } else {
      out = d.digits.substr(0, intLen) + "." + d.digits.substr(intLen);
    }
  }
  return d.neg ? "-" + out : out;
}

const char* NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Inf" : "Inf";
}

}  // namespace

std::string VbNumText(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  // Also true for -0.0, which would otherwise print as "-0".
  if (value == 0.0) return "0";
  Digits15 d = Round15(value);
  // Judged on the rounded exponent: 0.0001 (exp -4) is written out, 0.00001 becomes 1E-05.
  if (d.exp >= 15 || d.exp < -4) {
    std::string out = d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    out += d.exp < 0 ? "E-" : "E+";
    int a = d.exp < 0 ? -d.exp : d.exp;
    if (a < 10) out.push_back('0');
    out += std::to_string(a);
    return d.neg ? "-" + out : out;
  }
  return Positional(d, false);
}

// Scans the text in place, so a blank after the sign ends the number: "- 1" gives 0 where VbVal
// gives -1.
double LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string num;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') num.push_back('-');
    ++i;
  }
  bool digits = false;
  while (i < text.size() && IsDigit(text[i])) {
    num.push_back(text[i++]);
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    num.push_back('.');
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      num.push_back(text[i++]);
      digits = true;
    }
  }
  if (!digits) return 0.0;
  double v = 0.0;
  auto res = std::from_chars(num.data(), num.data() + num.size(), v, std::chars_format::fixed);
  if (res.ec != std::errc() || !std::isfinite(v)) return 0.0;
  return v;
}

std::string PlainDecimal(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0.0) return "0";
  return Positional(Round15(value), true);
}

std::string TimeText(double value) {
  std::string t;
  if (!std::isfinite(value)) {
    t = NonFiniteText(value);
  } else if (value == 0.0) {
    t = "0";
  } else {
    t = Positional(Round15(value), false);
  }
  // The blank takes one of the ten columns, and the cut drops digits without rounding, so 1/3 ends
  // as .33333333.
  if (t[0] != '-') t.insert(t.begin(), ' ');
  if (t.size() > 10) t.resize(10);
  return VbTrim(t);
}

std::string VbStr(double value) {
  std::string t = VbNumText(value);
  if (!t.empty() && t[0] == '-') return t;
  return " " + t;
}

std::string CardNumber(double value, int width) {
  if (!std::isfinite(value) || value == 0.0) return "0";
  const int sign = value < 0 ? 1 : 0;
  const double mag = std::fabs(value);
  const int wholeDigits = mag < 1 ? 1 : static_cast<int>(std::floor(std::log10(mag))) + 1;
  // Decimals: what the field leaves after the sign, the whole part and the point, and no more
  // than 15 significant digits in all.
  int decimals = std::min(width - sign - wholeDigits - 1, 15 - (mag < 1 ? 0 : wholeDigits));
  if (mag < 1)
    decimals = std::min(decimals, 15 - static_cast<int>(std::floor(std::log10(mag))) - 1);
  char buf[400];
  for (;; --decimals) {
    // A whole part that fills the field makes the count negative. At 0 the text is returned
    // whatever its width, which ends the loop.
    if (decimals < 0) decimals = 0;
    const auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string t(buf, res.ptr);
    // Zeros are stripped only behind a point; a whole number printed without one must keep its
    // own.
    if (t.find('.') != std::string::npos) {
      while (t.back() == '0') t.pop_back();
      if (t.back() == '.') t.pop_back();
    }
    // A value too small for the decimals has become zero by now, and a negative one still carries
    // its sign: -1e-12 gives "-0" at width 10.
    if (t == "-0" || t == "0") return "0";
    // Rounding up may add a whole digit (9.99999999 gives 10): take one decimal less.
    if (static_cast<int>(t.size()) <= width || decimals == 0) return t;
  }
}

std::string VbTrim(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  // With blanks only, b has met e and the result is empty.
  return std::string(text.substr(b, e - b));
}

}  // namespace orvane::deck
