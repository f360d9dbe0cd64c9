#include "deck/cards.h"

#include "deck/vbconv.h"

namespace orvane::deck {

std::string_view Columns(std::string_view card, std::size_t first, std::size_t last) {
  if (first < 1 || last < first || first > card.size()) return {};
  return card.substr(first - 1, last - first + 1);
}

std::optional<std::string> Field(std::string_view card, std::size_t first, std::size_t last) {
  if (first < 1 || first > card.size()) return std::nullopt;
  return VbTrim(Columns(card, first, last));
}

std::string ControlWord(std::string_view card) {
  return VbTrim(Columns(card, 1, 10));
}

std::string Fit(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

}  // namespace orvane::deck
