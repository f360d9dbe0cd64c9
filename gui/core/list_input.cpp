/*
 * Walks a text once with a single position, handing out its items in order. NextItem takes an item
 * and steps over the delimiter that closed it, so each call starts at the next one. NextInteger
 * parses what NextItem returns, so an item is used up even when it is no number. The reader holds
 * only a view: the text must outlive it.
 */
#include "gui/core/list_input.h"

#include <charconv>

namespace orvane::core {

namespace {
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
}  // namespace

ListInputReader::ListInputReader(std::string_view text) : text_(text) {
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

void ListInputReader::SkipDelimiter() {
  if (pos_ >= text_.size()) return;
  char c = text_[pos_++];
  // CR LF is one line end; left alone, the LF would read as an extra empty item.
  if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

std::string ListInputReader::NextItem() {
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  if (pos_ >= text_.size()) return "";
  std::string item;
  if (text_[pos_] == '"') {
    std::size_t close = text_.find('"', pos_ + 1);
    if (close == std::string_view::npos) {
      item = text_.substr(pos_ + 1);
      pos_ = text_.size();
      return item;
    }
    item = text_.substr(pos_ + 1, close - pos_ - 1);
    // Whatever stands between the closing quote and the delimiter is dropped.
    pos_ = text_.find_first_of(",\r\n", close + 1);
    if (pos_ == std::string_view::npos) pos_ = text_.size();
  } else {
    std::size_t end = text_.find_first_of(",\r\n", pos_);
    if (end == std::string_view::npos) end = text_.size();
    item = text_.substr(pos_, end - pos_);
    pos_ = end;
  }
  SkipDelimiter();
  return item;
}

std::optional<int16_t> ListInputReader::NextInteger() {
  std::string item = NextItem();
  std::string_view v(item);
  while (!v.empty() && IsBlank(v.back())) v.remove_suffix(1);
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty()) return std::nullopt;
  int16_t value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" must be refused here.
  if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  return value;
}

}  // namespace orvane::core
