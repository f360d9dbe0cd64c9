/*
 * Turns text lines into fixed 80-column cards and edits or inspects them by 1-based column. Ranges
 * are clamped to the text before indexing, so a reversed or outside range does nothing.
 * Control-word lookup first normalizes the card in place, then matches its head against a table.
 */
#include "sim/common/card.h"

#include <algorithm>

namespace orvane::simc {

void Card::assign(std::string_view line) {
  c_.fill(' ');
  const std::size_t n = std::min(line.size(), c_.size());
  std::copy_n(line.begin(), n, c_.begin());
}

// The view points into this card's own storage, so it is valid only while the card lives and shows
// later edits.
std::string_view Card::cols(int first, int last) const {
  first = std::max(first, 1);
  last = std::min(last, kCardWidth);
  if (last < first) return {};
  return view().substr(static_cast<std::size_t>(first - 1),
                       static_cast<std::size_t>(last - first + 1));
}

bool ALLBLANK(std::string_view text, int n) {
  const int len = std::min(n, static_cast<int>(text.size()));
  for (int i = 0; i < len; ++i) {
    if (text[static_cast<std::size_t>(i)] != ' ') return false;
  }
  return true;
}

void UPPERCASE(std::span<char> text, int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, static_cast<int>(text.size()));
  for (int col = first; col <= last; ++col) {
    char& ch = text[static_cast<std::size_t>(col - 1)];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  }
}

void LeftJustify(std::span<char> text, int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, static_cast<int>(text.size()));
  if (last < first) return;
  auto begin = text.begin() + (first - 1);
  auto end = text.begin() + last;
  auto nonBlank = std::find_if(begin, end, [](char ch) { return ch != ' '; });
  const auto lead = nonBlank - begin;
  if (lead == 0) return;
  // A forward copy is correct despite the overlap because the target starts before the source. "
  // AB " becomes "AB   "; an all-blank range copies nothing and is refilled with blanks.
  std::copy(nonBlank, end, begin);
  std::fill(end - lead, end, ' ');
}

void CONTROL(int& number, Card& card, std::span<const std::string_view> words) {
  LeftJustify(card.span(), 1, 10);
  UPPERCASE(card, 1, 10);
  const std::string_view head = card.cols(1, 5);
  number = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Equality covers all five columns, so shorter words need blank padding in the table to match.
    if (words[i] == head) {
      number = static_cast<int>(i) + 1;
      return;
    }
  }
}

void SETDP(std::string_view field, int first, int last, char& digit, double timeStep,
           int pointCount) {
  first = std::max(first, 1);
  last = std::min(last, static_cast<int>(field.size()));
  int pointCol = 0;
  for (int col = first; col <= last; ++col) {
    if (field[static_cast<std::size_t>(col - 1)] == '.') {
      pointCol = col;
      break;
    }
  }
  if (pointCol == 0) {
    digit = '2';
    return;
  }
  const int p = pointCol + 1;
  int n = 0;
  for (int col = p; col <= last && field[static_cast<std::size_t>(col - 1)] != ' '; ++col) ++n;
  int value;
  if (n <= 4) {
    value = n;
  } else {
    // With the point in column 2, p is 3. For 100 points at step 0.00417, t starts at 1.251,
    // passes once, then drops to 0.1251, so k is 1 and the digit is 6.
    double t = static_cast<double>(3LL * pointCount) * timeStep;
    double divisor = 1;
    int k = 0;
    // The divisions accumulate; the cap only matters for non-finite times.
    for (int pass = 0; pass < 400; ++pass) {
      t = t / divisor;
      if (t < 1) break;
      divisor = 10 * divisor;
      k = k + 1;
    }
    value = 10 - (k + p);
  }
  // The digit sets the decimals of a time edit: keep it a digit.
  value = std::clamp(value, 0, 9);
  digit = static_cast<char>('0' + value);
}

}  // namespace orvane::simc
