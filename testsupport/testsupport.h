// Helpers shared by the test programs: a scratch folder per test, whole-file reads and writes,
// the lines of a text, and running a built program with its console output captured.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::testing {

// A fresh folder under the system's temporary folder, unique across processes (several test
// runs may share the machine), removed with all it holds at the end. Write permission is given
// back to every folder inside before removal, so tests may make folders read-only.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "orvane_test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A card of fields as a deck holds it: the control word in columns 1-10, then each field in ten
// columns, the blanks at the end dropped.
std::string CardOf(const std::string& word, std::initializer_list<std::string> fields);

// A row of the dam listing's routing table as the dam simulator writes it: each field right-aligned
// in ten columns, an empty field ten blanks, the row ended after its last field that is not empty.
std::string RoutingRowOf(std::initializer_list<std::string> fields);

// A control file's text without one of its tables: the first card of that control word to the
// line of the ENDTABLE after it; throws std::runtime_error when the text has no such table.
std::string WithoutTable(std::string text, std::string_view word);

// The text with the first occurrence of `from` replaced by `to`; throws std::runtime_error when
// the text has none, so that a fixture edit never silently does nothing.
std::string Replaced(std::string text, const std::string& from, const std::string& to);

// The text through its line n (from 1) and that line's CR LF: how a fixture cuts a file short
// after a line. The whole text when it has fewer lines.
std::string ThroughLine(const std::string& text, std::size_t n);

// The bytes of a file as stored; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// Writes the bytes as given, replacing the file; throws std::runtime_error on failure.
void WriteFile(const std::filesystem::path& path, std::string_view text);

// The lines of a text ended by LF or CR LF, without their ends; a last line without an end
// counts, an end at the very end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

// The fields of a line separated by TABs (a trailing empty field is dropped, as a stream
// split does).
std::vector<std::string> SplitTabs(const std::string& line);

// The lines of a text file (see SplitLines); none when it cannot be read.
std::vector<std::string> ReadLines(const std::filesystem::path& path);

// The names in a folder that are temporaries of the programs' one writer (NAME.~ and six
// characters), sorted; none when the folder cannot be read.
std::vector<std::string> TemporariesIn(const std::filesystem::path& dir);

struct ProgramRun {
  // The exit status; 128 + the signal number when a signal ended it; -1 when it did not start.
  int status = -1;
  // What it wrote on standard output and standard error, in order (or why it did not start).
  std::string output;
};

// Runs `program` with `args` (no shell: each argument is passed as it stands) in the folder
// `workingDir`, standard input empty, and waits for it to end.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::filesystem::path& workingDir);

// While it lives, no file of this process or of a program it starts can grow past `bytes`: a
// write beyond fails as it does on a full disk (SIGXFSZ is ignored meanwhile). The old limit
// and signal disposition come back at the end of the scope.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(unsigned long long bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  unsigned long long oldSoft_ = 0;
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace orvane::testing
