// 80-column card images and the routines that take them apart: ALLBLANK, UPPERCASE, XGET,
// CONTROL, SETDP and the control-word table of the dam simulator.
//
// Columns are counted from 1, as on the cards. A column range that runs past the end of a text
// reads as blanks there (a card is blank-padded to 80 columns).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace orvane::simc {

inline constexpr int kCardWidth = 80;

// One card image: exactly 80 characters, blank padded. Converts to std::string_view.
class Card {
 public:
  Card() { c_.fill(' '); }
  // The line padded with blanks or cut after column 80.
  explicit Card(std::string_view line) { assign(line); }
  void assign(std::string_view line);

  // Column `col` (1..80). Out of range columns are a programming error (checked in debug).
  char& operator()(int col) { return c_[static_cast<std::size_t>(col - 1)]; }
  char operator()(int col) const { return c_[static_cast<std::size_t>(col - 1)]; }

  // Columns first..last (1-based, inclusive), clamped to 1..80; empty when nothing is left.
  std::string_view cols(int first, int last) const;

  std::string_view view() const { return {c_.data(), c_.size()}; }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  std::span<char> span() { return {c_.data(), c_.size()}; }
  bool operator==(const Card& o) const = default;

 private:
  std::array<char, kCardWidth> c_;
};

// True when the first n characters of text are blanks (characters past the end of text count
// as blanks); true for n <= 0.
bool ALLBLANK(std::string_view text, int n);

// Upper-cases "a" to "z" in columns first..last of text, in place; columns outside the text
// are ignored.
void UPPERCASE(std::span<char> text, int first, int last);
inline void UPPERCASE(Card& card, int first, int last) {
  UPPERCASE(card.span(), first, last);
}
inline void UPPERCASE(std::string& text, int first, int last) {
  UPPERCASE(std::span<char>(text.data(), text.size()), first, last);
}

// The number written in columns first..last of text. Only the characters "0123456789.+-"
// count: digits before a point build the integer part; after a point each digit adds
// digit / divisor with the divisor starting at 10 (a further point restarts it at 10); the last
// sign wins wherever it stands. No digits (a blank field) reads as 0. There is no exponent and
// no error. Real is the working and result type: double in the dam simulator, float in the
// spillway simulator and the checker.
template <class Real = double>
Real XGET(std::string_view text, int first, int last) {
  Real value = 0;
  Real sign = 1;
  Real divisor = 10;
  bool point = false;
  if (first < 1) first = 1;
  if (last > static_cast<int>(text.size())) last = static_cast<int>(text.size());
  for (int col = first; col <= last; ++col) {
    const char ch = text[static_cast<std::size_t>(col - 1)];
    if (ch >= '0' && ch <= '9') {
      const Real d = static_cast<Real>(ch - '0');
      if (!point) {
        value = Real(10) * value + d;
      } else {
        value = value + d / divisor;
        divisor = Real(10) * divisor;
      }
    } else if (ch == '.') {
      point = true;
      divisor = 10;
    } else if (ch == '+') {
      sign = 1;
    } else if (ch == '-') {
      sign = -1;
    }
  }
  return sign * value;
}

// Left-justifies columns first..last of text in place: leading blanks removed, the same number
// of blanks appended within the range.
void LeftJustify(std::span<char> text, int first, int last);

// Control word number of a card: left-justifies and upper-cases columns 1-10 in place (the card
// stays changed), then compares columns 1-5 with the 5-character prefixes of `words` in order.
// number = position (1-based) of the first equal prefix, 0 when none is equal.
void CONTROL(int& number, Card& card, std::span<const std::string_view> words);

// The 24 control-word prefixes of the dam simulator; the position (1-based) is the number.
inline constexpr std::array<std::string_view, 24> CONTROL_WORDS = {
    "ORVAN", "STRUC", "HYD  ", "ASSUR", "STROU", "ASRAT", "*    ", "COMME",
    "INTER", "OUTPU", "UPSTR", "DAMCR", "DWNST", "CREST", "OPTIO", "TEMPL",
    "ENDTA", "PSPIN", "PSPDA", "PSPCO", "PSPHO", "TAILW", "HCMOD", "ENDRU"};

// Number of decimals with which hydrograph times are printed, as a digit character, from the
// time-step field as typed (columns first..last of field), the time step and the number of
// hydrograph points. The digit is kept within "0".."9".
void SETDP(std::string_view field, int first, int last, char& digit, double timeStep,
           int pointCount);

}  // namespace orvane::simc
