// The one writer of every program: a file is written under a temporary in its own folder and
// renamed over its name when whole.
//
// The temporary is created exclusively (never through a link, never reusing a file that is
// there), every write is checked up to the close, and the rename goes over a regular file only:
// a target that is a link, a folder, a FIFO or a device is refused, and so is a file marked
// read-only where the writer saves the user's own document. A new file gets the usual
// permissions (0666 less the umask), a replaced one keeps its mode.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvane::simc {

// Longest file name (one path component) the folders take.
inline constexpr std::size_t kMaxFileName = 255;

// Whether fileName (one path component) is a temporary of the output named targetName (one path
// component) as ReplacingFile names them.
bool isTemporaryOf(std::string_view fileName, std::string_view targetName);

// Removes every temporary of the output at target from its folder: what a writer killed on the
// way (SIGKILL, a crash) left behind. A link is removed, never followed.
void removeTemporariesOf(const std::filesystem::path& target);

// For a console program, at its start: a write past a file-size limit (ulimit -f) fails as on
// a full disk instead of killing the program (SIGXFSZ ignored), and SIGTERM, SIGINT and SIGHUP
// remove the temporaries open at that moment before the program ends by the signal.
void prepareOutputSignals();

// Installs `handler` (with sigaction `flags`) for SIGTERM, SIGINT and SIGHUP, the three blocked
// while it runs. A signal ignored by whoever started the program (nohup) stays ignored.
void installStopHandler(void (*handler)(int), int flags = 0);

// Whether path names nothing or a regular file (lstat: a link counts as no regular file). A path
// that cannot be looked at counts as nothing: writing it then fails on its own.
bool isRegularOrMissing(const std::filesystem::path& path);

// Renames from over to when to is a regular file or none; false (nothing renamed) otherwise.
bool renameOverRegular(const std::filesystem::path& from, const std::filesystem::path& to);

// What open() does with a target marked read-only: a program's output (a listing, a deck split
// for a run) replaces it, as the folder allows; a document the user saves keeps it and says so.
enum class ReadOnlyTarget { Replace, Keep };

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() { discard(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary of target: the output's name + ".~" and six random characters, created
  // exclusively, so that two runs writing one output never share or remove each other's
  // temporaries. When that file name would be longer than kMaxFileName, the part of the name
  // before its extension is shortened so that it fits (the extension and the suffix stay).
  // false (with error()) when target is there but no regular file, is marked read-only and
  // readOnly is Keep, or the temporary cannot be created.
  bool open(const std::filesystem::path& target, ReadOnlyTarget readOnly = ReadOnlyTarget::Replace);
  bool isOpen() const { return stream_ != nullptr; }

  // The buffered stream on the temporary; a failed write shows in ferror and fails finish().
  std::FILE* stream() const { return stream_; }
  // Writes all of data; false once any write failed.
  bool write(std::string_view data);
  // Marks the file as failed: finish() and commit() then refuse it.
  void fail() { failed_ = true; }

  // Flushes and closes the temporary (on disk first when sync), with the mode of the file it
  // replaces. false (the temporary removed) when any write, the flush or the close failed.
  bool finish(bool sync = false);
  // Renames the finished temporary over the target, a regular file or none. false (the temporary
  // removed, the target untouched) otherwise.
  bool install();
  // finish() and install().
  bool commit(bool sync = false) { return finish(sync) && install(); }
  // Closes and removes the temporary, if any; the target stays as it was.
  void discard();

  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& temporary() const { return temporary_; }
  // Why the last step failed, with the file's path.
  const std::string& error() const { return error_; }

 private:
  bool setError(const std::string& what, int err);

  std::FILE* stream_ = nullptr;
  std::filesystem::path target_, temporary_;
  bool failed_ = false, finished_ = false;
  std::string error_;
};

// Writes text whole to path through a ReplacingFile (on disk before the rename when sync). false,
// with the reason in *error, when it could not; the old file, if any, is then as it was.
bool replaceFileText(const std::filesystem::path& path, std::string_view text,
                     std::string* error = nullptr, bool sync = true);

// Copies a regular file to target as replaceFileText does. false, with the reason in *error,
// when source is no regular file or target cannot be written.
bool copyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target,
                       std::string* error = nullptr);

}  // namespace orvane::simc
