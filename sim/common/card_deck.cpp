/*
 * Loads a whole input file into memory and serves it as a deck of cards with a sequential read
 * position. Text is split into lines, each becoming one card; pos_ and eof_ then act together like
 * a tape position, moved by next, backspace and rewind.
 */
#include "sim/common/card_deck.h"
#include "sim/common/text_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace orvane::simc {

std::string tooLargeMessage(std::string_view path) {
  return std::string(path) + " is larger than 64 MB, far beyond any deck: it is not read.";
}

std::string readFailureReason(std::string_view path, int error) {
  switch (error) {
    case EFBIG:
      return tooLargeMessage(path);
    case EISDIR:
      return std::string(path) + " is a folder";
    case EINVAL:
      return std::string(path) + " is not a regular file";
    default:
      return "cannot open " + std::string(path) + ": " + std::generic_category().message(error);
  }
}

// The text is empty after any failure, since it is filled only once the whole file has been read.
// The error code is written only on failure.
ReadStatus readInputFile(const std::filesystem::path& path, std::string& text, int* error) {
  text.clear();
  const auto fail = [error](ReadStatus status, int why) {
    if (error) *error = why;
    return status;
  };
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO, which the
  // regular-file check then rejects.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd < 0) return fail(ReadStatus::CannotRead, errno);
  if (::fstat(fd, &st) != 0) {
    // Saved first because close may overwrite errno.
    const int why = errno;
    ::close(fd);
    return fail(ReadStatus::CannotRead, why);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(ReadStatus::CannotRead, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  }
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxInputFileBytes) {
    ::close(fd);
    return fail(ReadStatus::TooLarge, EFBIG);
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  ReadStatus status = ReadStatus::Ok;
  int why = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      status = ReadStatus::CannotRead;
      why = errno;
      break;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    // Checked again while reading, as the file can grow after fstat reported its size.
    if (out.size() > kMaxInputFileBytes) {
      status = ReadStatus::TooLarge;
      why = EFBIG;
      break;
    }
  }
  ::close(fd);
  if (status != ReadStatus::Ok) return fail(status, why);
  text = std::move(out);
  return status;
}

std::vector<std::string> CardDeck::splitLines(std::string_view text) {
  return simc::splitLines(text);
}

CardDeck CardDeck::fromText(std::string_view text) {
  CardDeck deck;
  for (const auto& line : splitLines(text)) deck.cards_.emplace_back(line);
  return deck;
}

// The deck is emptied first, so a failed read leaves no old cards behind.
ReadStatus CardDeck::read(const std::filesystem::path& path) {
  *this = CardDeck();
  std::string text;
  const ReadStatus status = readInputFile(path, text);
  if (status == ReadStatus::Ok) *this = fromText(text);
  return status;
}

// Reading the last card does not set eof_; only the next attempt does, and it leaves the card
// untouched.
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
  // Stops at the first card instead of wrapping below zero. With three cards and the end met,
  // backspace(2) spends one step on eof_ and moves pos_ from 3 to 2, so the third card is read
  // again.
  pos_ = n >= pos_ ? 0 : pos_ - n;
}

void CardDeck::rewind() {
  pos_ = 0;
  eof_ = false;
}

}  // namespace orvane::simc
