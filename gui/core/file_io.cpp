/*
 * Joins the shell to the file code it shares with the simulators: searching, reading and replacing
 * are passed on, while letter case and the program's folder are handled here.
 */
#include "gui/core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "exchange/text_input.h"
#include "sim/common/replace_file.h"

namespace orvane::core {

namespace fs = std::filesystem;

ResultFileReader::Result ResultFileReader::Read(const fs::path& path) {
  Result r;
  const std::optional<fs::path> found = finder_.Find(path);
  if (!found) return r;
  r.found = true;
  r.text = exchange::ReadTextFile(*found);  // nothing when there but not readable
  return r;
}

std::string LowerAscii(std::string s) {
  // Bytes outside A to Z stay, so UTF-8 names survive.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool ReplaceFile(const fs::path& path, std::string_view text, std::string* error) {
  return simc::replaceFileText(path, text, error);
}

fs::path OwnProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // current_path reuses ec, so it does not throw either.
  if (ec || exe.empty()) return fs::current_path(ec);
  return exe.parent_path();
}

}  // namespace orvane::core
