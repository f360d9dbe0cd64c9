#include "sim/common/card_deck.h"

#include <cstdio>
#include <system_error>

namespace orvane::simc {

std::vector<std::string> CardDeck::splitLines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (last) break;
    start = end + 1;
  }
  return lines;
}

CardDeck CardDeck::fromText(std::string_view text) {
  CardDeck deck;
  for (const auto& line : splitLines(text)) deck.cards_.emplace_back(line);
  return deck;
}

bool CardDeck::load(const std::filesystem::path& path) {
  *this = CardDeck();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::string text;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  const bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) return false;
  *this = fromText(text);
  return true;
}

bool CardDeck::next(Card& card) {
  if (pos_ >= cards_.size()) {
    eof_ = true;
    return false;
  }
  card = cards_[pos_++];
  return true;
}

void CardDeck::backspace(std::size_t n) {
  // After the end of the deck was met, the first step back only leaves the end-of-file state
  // (the deck stays after its last card), as a sequential file does.
  if (eof_ && n > 0) {
    eof_ = false;
    --n;
  }
  pos_ = n >= pos_ ? 0 : pos_ - n;
}

void CardDeck::rewind() {
  pos_ = 0;
  eof_ = false;
}

}  // namespace orvane::simc
