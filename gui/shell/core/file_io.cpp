/*
 * Reads whole files, cuts text into lines, replaces files, and finds files and the program's own
 * folder on disk. The functions keep no state between calls; a failed read or lookup gives
 * nullopt, a failed replacement false with the reason in `error`. A replacement is written to a
 * temporary neighbour and renamed over the target, so a failed write leaves the old file as it
 * was.
 */
#include "gui/shell/core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace orvane::shell {

namespace fs = std::filesystem;

// An empty file gives an empty string, so nullopt means no regular file or a failed read.
std::optional<std::string> ReadTextFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

// Lines end at CR, LF or CR LF, which may be mixed. A final line end adds no empty line:
// "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitTextLines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(pos));
      break;
    }
    lines.emplace_back(text.substr(pos, end - pos));
    pos = end + 1;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return lines;
}

bool ReplaceFile(const fs::path& path, std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  // The temporary file sits in the target's folder because rename cannot cross file systems.
  std::string tmpl = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0)
    return fail("cannot create a file in " + folder.string() + ": " + std::strerror(errno));
  const std::string tmp(name.data());
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  // mkstemp creates the file readable by its owner only, so the mode is widened; the data is
  // flushed before the rename puts it in place.
  ok = ok && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail("cannot write " + path.string() + ": " + why);
  }
  return true;
}

std::optional<fs::path> FindFileAnyCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  fs::path exact = folder / name;
  if (fs::exists(exact, ec)) return exact;
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
      return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return s;
  };
  const std::string want = lower(name);
  std::optional<fs::path> best;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (lower(entry) != want) continue;
    // Directory order is unspecified, so the smallest name in byte order wins: "A.OVC" before
    // "a.ovc".
    if (!best || entry < best->filename().string()) best = it->path();
  }
  return best;
}

fs::path OwnProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return fs::current_path(ec);
  return exe.parent_path();
}

}  // namespace orvane::shell
