/*
 * Walks a text through views into the caller's buffer; splitLines drops a leading mark once, then
 * copies out each line nextLine yields.
 */
#include "sim/common/text_lines.h"

namespace orvane::simc {

std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

bool nextLine(std::string_view text, std::size_t& pos, std::string_view& line) {
  if (pos >= text.size()) return false;
  std::size_t end = text.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) end = text.size();
  line = text.substr(pos, end - pos);
  pos = end;
  // A CR takes one LF right after it, so CR LF is one end, while "a\n\rb" still gives an empty
  // middle line.
  if (pos < text.size() && text[pos++] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  return true;
}

std::vector<std::string> splitLines(std::string_view text) {
  text = withoutByteOrderMark(text);
  std::vector<std::string> lines;
  std::size_t pos = 0;
  std::string_view line;
  while (nextLine(text, pos, line)) lines.emplace_back(line);
  return lines;
}

}  // namespace orvane::simc
