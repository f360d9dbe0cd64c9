#include "exchange/text_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "sim/common/card_deck.h"
#include "sim/common/text_lines.h"

namespace orvane::exchange {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, int* error) {
  if (error) *error = 0;
  std::string text;
  const simc::ReadStatus status = simc::readInputFile(path, text);
  if (status == simc::ReadStatus::Ok) return text;
  if (error) {
    // Why it was not read: missing, a folder, not a plain file, too large or unreadable.
    struct stat st {};
    if (status == simc::ReadStatus::TooLarge)
      *error = EFBIG;
    else if (::stat(path.c_str(), &st) != 0)
      *error = errno;
    else if (S_ISDIR(st.st_mode))
      *error = EISDIR;
    else if (!S_ISREG(st.st_mode))
      *error = EINVAL;
    else
      *error = ::access(path.c_str(), R_OK) != 0 ? errno : EIO;
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path,
                                                      int* error) {
  const std::optional<std::string> text = ReadTextFile(path, error);
  if (!text) return std::nullopt;
  return simc::splitLines(*text);
}

}  // namespace orvane::exchange
