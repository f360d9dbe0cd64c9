#include "gui/core/number_keys.h"

#include <algorithm>

namespace orvane::core {

int FieldKey(int key, FieldKind kind, char decimalSeparator) {
  if (kind == FieldKind::Number && decimalSeparator == ',' && key == ',') return '.';
  return key;
}

std::string FieldPaste(std::string_view text, FieldKind kind, char decimalSeparator) {
  std::string out(text);
  if (kind != FieldKind::Number || decimalSeparator != ',') return out;
  if (std::count(out.begin(), out.end(), ',') == 1 && out.find('.') == std::string::npos)
    out[out.find(',')] = '.';
  return out;
}

std::string NumberGridPaste(std::string_view text, char decimalSeparator) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find_first_of("\t\r\n", start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    out += FieldPaste(text.substr(start, stop - start), FieldKind::Number, decimalSeparator);
    if (end == std::string_view::npos) break;
    out += text[end];
    start = end + 1;
  }
  return out;
}

std::string NumberBoxPasteRefused(std::string_view text) {
  return "Pasted text \"" + std::string(text) +
         "\" cannot be entered in this box: it takes a number, written with digits and \".\" "
         "as the decimal point. The box was left as it was.";
}

}  // namespace orvane::core
