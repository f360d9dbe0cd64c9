/*
 * Cuts fields out of card images and turns them into text or numbers. Columns does the cutting and
 * the bounds checks, TrimField takes off the blanks, and the control word and table tests are
 * built on these two. Numbers pass a strict grammar check before conversion, so a partly numeric
 * field gives nothing instead of its leading digits. Nothing here keeps state, but the functions
 * that return a view point into the caller's text, which must outlive the result.
 */
#include "deck/cards.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace orvane::deck {

std::string_view Columns(std::string_view card, std::size_t first, std::size_t last) {
  // substr throws when its start lies past the end, so that case is caught here. A range that only
  // ends too far is cut: columns 4 to 10 of "ABCDE" give "DE".
  if (first < 1 || last < first || first > card.size()) return {};
  return card.substr(first - 1, last - first + 1);
}

std::string_view TrimField(std::string_view text) {
  while (!text.empty() && IsFieldBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsFieldBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::string> Field(std::string_view card, std::size_t first, std::size_t last) {
  // Separates a card too short to have the field (nullopt) from a field that is there but blank
  // (an empty string).
  if (first < 1 || first > card.size()) return std::nullopt;
  return std::string(TrimField(Columns(card, first, last)));
}

std::string ControlWord(std::string_view card) {
  return std::string(TrimField(Columns(card, 1, 10)));
}

bool IsCommentCard(std::string_view card) {
  const std::string_view word = TrimField(Columns(card, 1, 10));
  // The whole ten-column word must match, so a comment's text has to start at column 11: "* note"
  // has the word "* note" and is not a comment card.
  return word == "*" || word == "COMMENT";
}

bool EndsTable(std::string_view card) {
  return !TrimField(Columns(card, 1, 10)).empty() && !IsCommentCard(card);
}

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether the text is sign, digits with at most one ".", and an optional exponent.
bool IsNumberText(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      ++digits;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
  // "+" fail.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t first = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == first) return false;
  }
  return i == s.size();
}

}  // namespace

std::optional<double> FieldNumber(std::string_view text) {
  std::string_view s = TrimField(text);
  // The check comes first because from_chars alone would accept "inf" and "nan" and would stop
  // quietly at the "x" of "1.5x". It also ensures that s is not empty for front() below.
  if (!IsNumberText(s)) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);  // from_chars takes no "+"
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> FortranFieldNumber(std::string_view text) {
  std::string s(text);
  const std::size_t d = s.find_first_of("Dd");
  // Only the first letter is changed: "1.5D+02" becomes "1.5E+02" and reads as 150, while a second
  // "D" still makes the text fail.
  if (d != std::string::npos) s[d] = 'E';
  return FieldNumber(s);
}

int ToIntSaturated(double value) {
  if (std::isnan(value)) return 0;
  // Both ends are tested before the cast, because casting a double outside the int range is
  // undefined behaviour.
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

std::string Fit(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

}  // namespace orvane::deck
