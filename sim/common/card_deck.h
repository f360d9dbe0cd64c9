// A deck of card images read once from a file: the simulators' input unit.
//
// The whole file is read at once; a UTF-8 byte-order mark is ignored, a line ends at LF, CR LF
// or a lone CR (see text_lines.h), and each line becomes an 80-column card (padded with
// blanks or cut after column 80). A last line without a line end is a card too; a file that
// ends with a line end has no extra empty card. The deck is read card by card with next(), and
// can step back (backspace) and start again (rewind) as the table sizing pass needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sim/common/card.h"

namespace orvane::simc {

// Largest input file read: far above any real deck, small enough to hold in memory.
inline constexpr std::uintmax_t kMaxInputFileBytes = 64 * 1024 * 1024;

enum class ReadStatus { Ok, CannotRead, TooLarge };

// Reads a regular file whole into text. Anything else (a folder, a FIFO, a device) is refused
// before a byte is read, and a file over kMaxInputFileBytes (also one that grows past it while
// it is read) is refused as TooLarge. On a refusal *error, when given, says why as an errno
// value: EFBIG too large, EISDIR a folder, EINVAL another kind of file, else the system's.
ReadStatus readInputFile(const std::filesystem::path& path, std::string& text,
                         int* error = nullptr);

// Why a file could not be read, from such an errno value: the tooLargeMessage for EFBIG,
// "<path> is a folder" / "<path> is not a regular file", else "cannot open <path>: <reason>".
std::string readFailureReason(std::string_view path, int error);

// The message for a file refused as too large: "<path> is larger than 64 MB ...".
std::string tooLargeMessage(std::string_view path);

class CardDeck {
 public:
  CardDeck() = default;

  // Reads the file; false (and an empty deck) when it is not a regular file, cannot be read or
  // is larger than kMaxInputFileBytes (read() tells which).
  bool load(const std::filesystem::path& path) { return read(path) == ReadStatus::Ok; }
  ReadStatus read(const std::filesystem::path& path);
  // The deck of a text held in memory (same line rules as load).
  static CardDeck fromText(std::string_view text);

  // The next card; false at the end of the deck (then endOfFile() is true and card unchanged).
  bool next(Card& card);
  // Steps back n cards (not before the first one). After the end of the deck was met, the first
  // step only clears the end-of-file state (the next read meets the end again), as a sequential
  // file does.
  void backspace(std::size_t n = 1);
  // Back to the first card; clears the end-of-file state.
  void rewind();

  // True after next() has met the end of the deck.
  bool endOfFile() const { return eof_; }
  // Number of cards, index of the card the next call of next() returns (0-based).
  std::size_t size() const { return cards_.size(); }
  std::size_t position() const { return pos_; }
  const Card& operator[](std::size_t i) const { return cards_[i]; }
  const std::vector<Card>& cards() const { return cards_; }

  // The lines of a text (simc::splitLines: BOM dropped, LF, CR LF or a lone CR; no padding).
  static std::vector<std::string> splitLines(std::string_view text);

 private:
  std::vector<Card> cards_;
  std::size_t pos_ = 0;
  bool eof_ = false;
};

}  // namespace orvane::simc
