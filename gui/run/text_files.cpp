/*
 * Reads, writes and trims text for the run manager by handing each job to a shared routine in
 * exchange, simc or deck. A failed read or write comes back as false, with the reason in errno or
 * in an error string.
 */
#include "gui/run/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "deck/cards.h"
#include "exchange/result_files.h"
#include "exchange/text_input.h"
#include "gui/core/file_io.h"
#include "sim/common/replace_file.h"

namespace orvane::run {

namespace fs = std::filesystem;

bool ReadWholeFile(const std::string& path, std::string& text) {
  // Cleared before the checks, so that a failed read cannot leave the contents of an earlier file.
  text.clear();
  if (path.empty()) {
    // No system call has run for an empty path, so errno is set here as for a missing file.
    errno = ENOENT;
    return false;
  }
  // Regular files only, up to the input limit: a FIFO or a device is refused unread.
  int error = 0;
  std::optional<std::string> read = exchange::ReadTextFile(path, &error);
  if (!read) {
    errno = error;
    return false;
  }
  text = std::move(*read);
  return true;
}

bool ReadWholeFileAnyCase(const std::string& path, std::string& text) {
  // With no match the path as given is tried, so errno then speaks of that name.
  return ReadWholeFile(FindFileAnyCase(path), text);
}

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string* error,
                         bool sync) {
  return simc::replaceFileText(path, text, error, sync);
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  // "a" and "b" give "a\r\nb\r\n"; an empty list gives an empty text.
  for (const std::string& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

std::string FindFileAnyCase(const std::string& path) {
  const std::optional<fs::path> found = exchange::FindFileAnyCase(path);
  return found ? found->string() : path;
}

std::string_view TrimView(std::string_view text) {
  return deck::TrimField(text);
}

std::string Trim(std::string_view text) {
  return std::string(TrimView(text));
}

}  // namespace orvane::run
