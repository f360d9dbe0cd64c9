/*
 * Gives the harnesses a scratch folder, a way to cut one input into several files, and a work cap.
 * Input usually passes through Parts, then WriteInputs, which empties the folder before writing; a
 * harness with one file calls WriteInput directly. The folder lives from the first ScratchDir call
 * to normal exit. The skip count is a plain process-wide variable, so WithinWork expects calls
 * from one thread at a time.
 */
#include "fuzz/harness.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace orvane::fuzz {

namespace {

std::filesystem::path MakeScratch() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvane-fuzz-XXXXXX";
  // mkdtemp replaces the X characters in place, so pattern holds the real folder name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  return pattern;
}

struct Scratch {
  std::filesystem::path path = MakeScratch();
  // Runs at normal exit only; an abort leaves the folder behind. The error code keeps remove_all
  // from reporting failure by throwing inside a destructor.
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

const std::filesystem::path& ScratchDir() {
  static const Scratch scratch;
  return scratch.path;
}

namespace {

void ClearScratch() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(ScratchDir(), ec))
    std::filesystem::remove_all(e.path(), ec);
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

std::filesystem::path WriteInput(const std::string& name, std::string_view text) {
  ClearScratch();
  const std::filesystem::path path = ScratchDir() / name;
  WriteFile(path, text);
  return path;
}

std::vector<std::optional<std::string_view>> Parts(std::string_view text, std::size_t n) {
  static constexpr std::string_view kCut = "~~~~\n";
  std::vector<std::optional<std::string_view>> parts(n);
  std::size_t k = 0, start = 0;
  while (k < n) {
    // A line of five tildes is no cut: the match starts at its second character, after a tilde,
    // and the search moves on.
    std::size_t at = text.find(kCut, start);
    // A cut counts at the start of the text or of a line.
    while (at != std::string_view::npos && at > 0 && text[at - 1] != '\n')
      at = text.find(kCut, at + 1);
    // The last part keeps later cut lines: with n 2, parts "a", "b" and "c" between cuts become
    // "a" and the rest from "b" on.
    if (at == std::string_view::npos || k + 1 == n) {
      parts[k] = text.substr(start);
      break;
    }
    parts[k++] = text.substr(start, at - start);
    start = at + kCut.size();
  }
  return parts;
}

void WriteInputs(
    const std::vector<std::pair<std::string, std::optional<std::string_view>>>& files) {
  ClearScratch();
  for (const auto& [name, text] : files)
    if (text) WriteFile(ScratchDir() / name, *text);
}

namespace {
std::size_t skipped = 0;
}  // namespace

bool WithinWork(std::initializer_list<std::int64_t> counts, std::int64_t cap) {
  std::int64_t work = 1;
  for (const std::int64_t c : counts) {
    const std::int64_t f = c < 1 ? 1 : c;
    // Dividing the cap avoids overflow in the product. With cap 4096 and counts 100 and 50, 100
    // exceeds 4096 / 50 = 81, so the input is skipped.
    if (work > cap / f) {
      ++skipped;
      return false;
    }
    work *= f;
  }
  return true;
}

std::size_t SkippedInputs() {
  return skipped;
}

void SilenceStdout() {
  // Text still buffered must go to the old output before the descriptor is replaced.
  std::fflush(stdout);
  const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
  }
}

}  // namespace orvane::fuzz
