/*
 * Gives tests scratch folders, text and card builders, file access and a way to run a program and
 * capture its console output. Fixture edits and WriteFile throw on failure, while ReadFile gives
 * an empty string and RunProgram puts the message in its output. TempDir and ScopedFileSizeLimit
 * undo their effect in their destructors; the size limit holds for the whole process while its
 * object lives.
 */
#include "testsupport/testsupport.h"

#include "gui/run/process.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace orvane::testing {

namespace fs = std::filesystem;

namespace {

// Gives the owner full rights on `dir` and every folder below it (links are not followed).
void MakeWritable(const fs::path& dir) {
  std::error_code ec;
  // The rights come before the listing, which needs them. Errors are dropped, and a folder that
  // cannot be listed is passed over.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (fs::is_directory(it->symlink_status(ec))) MakeWritable(it->path());
  }
}

}  // namespace

TempDir::TempDir(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "_XXXXXX")).string();
  // mkdtemp fills in the X characters in place, so pattern holds the real path afterwards.
  if (!::mkdtemp(pattern.data())) {
    throw std::system_error(errno, std::generic_category(), "cannot create " + pattern);
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  MakeWritable(path_);
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// Cuts from the word to the end of the next ENDTABLE line, line break included. A missing word,
// ENDTABLE or closing line break leaves end at npos and throws.
std::string WithoutTable(std::string text, std::string_view word) {
  const auto at = text.find(word);
  const auto end = at == std::string::npos ? at : text.find('\n', text.find("ENDTABLE", at));
  if (end == std::string::npos) throw std::runtime_error("no table " + std::string(word));
  return text.erase(at, end + 1 - at);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("fixture text not found: " + from);
  return text.replace(at, from.size(), to);
}

// Counts CRLF breaks only: with a, b and c on three lines and n = 2, a and b stay with their
// breaks. Text with fewer than n breaks comes back whole.
std::string ThroughLine(const std::string& text, std::size_t n) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) return text;
    at = end + 2;
  }
  return text.substr(0, at);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer, so a write that fails only then still shows in the check below.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

// An empty field between two tabs is kept, one after the last tab is not: a, tab, tab, b, tab
// gives a, an empty field and b.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream ss(line);
  std::string f;
  while (std::getline(ss, f, '\t')) out.push_back(f);
  return out;
}

std::vector<std::string> ReadLines(const fs::path& path) {
  return SplitLines(ReadFile(path));
}

std::vector<std::string> TemporariesIn(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::size_t mark = name.rfind(".~");
    // The mark takes two characters and exactly six must follow: run.OVC.~a1b2c3 has 15 characters
    // with the mark at 7, and 15 - 7 = 8.
    if (mark != std::string::npos && name.size() - mark == 8) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

ProgramRun RunProgram(const fs::path& program, const std::vector<std::string>& args,
                      const fs::path& workingDir) {
  ProgramRun run;
  // The console output goes to an unnamed scratch file, read back once the program has ended.
  std::string capture = (fs::temp_directory_path() / "orvane_console_XXXXXX").string();
  const int fd = ::mkostemp(capture.data(), O_CLOEXEC);
  if (fd < 0) {
    run.output = "cannot create a capture file: " + std::string(::strerror(errno));
    return run;
  }
  ::unlink(capture.c_str());

  process::SpawnOptions options;
  options.outputFd = fd;
  const process::SpawnResult spawned =
      process::SpawnAndWait(program.string(), args, workingDir.string(), options);
  run.status = spawned.status;
  if (!spawned.error.empty()) {
    ::close(fd);
    run.output = spawned.error;
    return run;
  }
  ::lseek(fd, 0, SEEK_SET);
  char buf[4096];
  // A read interrupted by a signal is repeated; another error ends the loop and keeps the output
  // read so far.
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    run.output.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return run;
}

ScopedFileSizeLimit::ScopedFileSizeLimit(unsigned long long bytes) {
  // By default this signal ends the process; once it is ignored, a write past the limit fails with
  // an error the caller can see.
  oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit {};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  oldSoft_ = limit.rlim_cur;
  limit.rlim_cur = bytes;
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot limit file sizes");
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  struct rlimit limit {};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  // The limit is restored before the old handler, so no write in between meets that handler with
  // the limit still low.
  limit.rlim_cur = oldSoft_;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  ::signal(SIGXFSZ, oldHandler_);
}

std::string CardOf(const std::string& word, std::initializer_list<std::string> fields) {
  std::string c = word;
  c.resize(10, ' ');
  for (const std::string& f : fields) {
    std::string g = f;
    g.resize(10, ' ');
    c += g;
  }
  while (!c.empty() && c.back() == ' ') c.pop_back();
  return c;
}

std::string RoutingRowOf(std::initializer_list<std::string> fields) {
  std::string row, blanks;
  for (const std::string& f : fields) {
    if (f.empty()) {
      // Blanks are held back until a filled field follows, so empty fields at the end add nothing:
      // an empty field, 1.0 and another empty field give 17 blanks and 1.0.
      blanks += std::string(10, ' ');
      continue;
    }
    row += blanks + std::string(f.size() < 10 ? 10 - f.size() : 0, ' ') + f;
    blanks.clear();
  }
  return row;
}

}  // namespace orvane::testing
