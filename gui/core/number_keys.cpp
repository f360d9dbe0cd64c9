#include "gui/core/number_keys.h"

#include <algorithm>

namespace orvane::core {

int FieldKey(int key, FieldKind kind, char decimalSeparator) {
  if (kind == FieldKind::Number && decimalSeparator == ',' && key == ',') return '.';
  return key;
}

namespace {

// A number whose whole digits are grouped in threes by `group` ('.' or ','), with `point` as its
// decimal point ("1.280,5" with '.' and ','; "1,115.5" or "1,000" with ',' and '.'): the same
// number in the file's form ("1280.5", "1115.5", "1000"), else nothing. `needsPoint`: a text
// without the decimal point is no such number ("1.280" may be 1.28 as well as 1280).
std::string GroupedNumber(std::string_view t, char group, char point, bool needsPoint) {
  std::string out;
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) out += t[i++];
  const auto digits = [&](std::size_t from) {
    std::size_t n = 0;
    while (from + n < t.size() && t[from + n] >= '0' && t[from + n] <= '9') ++n;
    return n;
  };
  std::size_t n = digits(i);
  if (n < 1 || n > 3) return {};
  out += t.substr(i, n);
  i += n;
  bool grouped = false;
  while (i < t.size() && t[i] == group) {
    if (digits(i + 1) != 3) return {};
    out += t.substr(i + 1, 3);
    i += 4;
    grouped = true;
  }
  if (!grouped) return {};
  if (i == t.size()) return needsPoint ? std::string() : out;
  if (t[i] != point) return {};
  n = digits(i + 1);
  if (i + 1 + n != t.size()) return {};
  return out + "." + std::string(t.substr(i + 1, n));
}

}  // namespace

std::string FieldPaste(std::string_view text, FieldKind kind, char decimalSeparator) {
  if (kind != FieldKind::Number) return std::string(text);
  // A copied spreadsheet cell ends with a line break, and may stand between blanks.
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  const std::string_view core =
      first == std::string_view::npos
          ? std::string_view()
          : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  // One cell goes in without its line break; several cells stay as they are, for the box to
  // refuse, and blanks stay for the box's filter.
  std::string_view cell = text;
  while (!cell.empty() && (cell.back() == '\n' || cell.back() == '\r')) cell.remove_suffix(1);
  std::string out(cell.find_first_of("\t\r\n") == std::string_view::npos ? cell : text);
  if (decimalSeparator != ',') {
    // A thousands separator is dropped, as the number filters drop it when it is typed.
    std::string plain = GroupedNumber(core, ',', '.', false);
    return plain.empty() ? out : plain;
  }
  if (std::count(out.begin(), out.end(), ',') == 1 && out.find('.') == std::string::npos)
    out[out.find(',')] = '.';
  else if (std::string grouped = GroupedNumber(core, '.', ',', true); !grouped.empty())
    out = std::move(grouped);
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

bool TypingTakes(std::string_view text, int kept, const NumberKeyFilter& filter) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int key = static_cast<unsigned char>(text[i]);
    // A control character (a line break, a Backspace code) is no typed character.
    if (key < 32 || key == 127 || !filter(key, kept + static_cast<int>(i))) return false;
  }
  return true;
}

NumberBoxKeys NumberBoxKeysOf(const NumberKeyFilter& filter) {
  NumberBoxKeys keys;
  keys.sign = filter('-', 0);
  keys.point = filter('.', 0);
  char least = 0, most = 0;
  for (char d = '0'; d <= '9'; ++d) {
    if (!filter(d, 0)) continue;
    if (least == 0) least = d;
    most = d;
  }
  if (least == 0) return keys;  // no digit: no number box
  keys.leastDigit = least;
  keys.mostDigit = most;
  // The first length at which a digit no longer goes in; a box that still takes one at
  // kNoLimit characters has no limit of its own.
  constexpr int kNoLimit = 256;
  for (int n = 1; n < kNoLimit; ++n)
    if (!filter(least, n)) {
      keys.maxLength = n;
      break;
    }
  return keys;
}

std::string NumberBoxPasteRefused(std::string_view text, const NumberBoxKeys& keys, bool tooLong) {
  const bool allDigits = keys.leastDigit == '0' && keys.mostDigit == '9';
  std::string takes;
  if (!allDigits && keys.maxLength == 1 && !keys.sign && !keys.point) {
    takes = std::string("a whole number from ") + keys.leastDigit + " to " + keys.mostDigit;
  } else {
    const std::string digits =
        allDigits ? "digits"
                  : std::string("the digits ") + keys.leastDigit + " to " + keys.mostDigit;
    if (keys.point && keys.sign)
      takes = "a number, written with " + digits +
              ", \"-\" before a negative one and \".\" as the decimal point";
    else if (keys.point)
      takes = "a number, written with " + digits + " and \".\" as the decimal point";
    else if (keys.sign)
      takes = "a whole number, written with " + digits + " and \"-\" before a negative one";
    else
      takes = "a whole number, written with " + digits + " only";
    if (tooLong && keys.maxLength > 0)
      takes += ", and holds at most " + std::to_string(keys.maxLength) + " characters";
  }
  // The text as one line: a copied cell's line break left out, tabs and line breaks within it as
  // blanks, so that the message does not break inside its quotes.
  std::string_view shown = text;
  while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.remove_suffix(1);
  std::string quoted(shown);
  for (char& c : quoted)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return "Pasted text \"" + quoted + "\" cannot be entered in this box: it takes " + takes +
         ". The box was left as it was.";
}

}  // namespace orvane::core
