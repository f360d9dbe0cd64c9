// Items of a text in list-input form: items are separated by commas or line
// ends, leading blanks of an item are skipped, and an item that starts with a
// double quote runs to the closing quote (commas and line ends included) and
// is taken without its quotes. Used for the field-title files and the summary
// selection file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::core {

class ListInputReader {
 public:
  // A UTF-8 byte-order mark at the start is skipped.
  explicit ListInputReader(std::string_view text);

  bool AtEnd() const { return pos_ >= text_.size(); }
  // The next item (empty at the end of the text).
  std::string NextItem();
  // The next item read as a whole number: blanks around it skipped, an
  // optional sign and digits only; nothing when it is not such a number or
  // lies outside the 16-bit range.
  std::optional<int16_t> NextInteger();

 private:
  // Skips past the comma or line end that closes an item.
  void SkipDelimiter();

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace orvane::core
