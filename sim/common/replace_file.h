// The one writer of every program: a file is written under a temporary in its own folder and
// renamed over its name when whole.
//
// The temporary is created exclusively (never through a link, never reusing a file that is
// there), every write is checked up to the close, and the rename goes over a regular file only:
// a target that is a link, a folder, a FIFO or a device is refused. A new file gets the usual
// permissions (0666 less the umask), a replaced one keeps its mode.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvane::simc {

// How a temporary is named.
enum class TempName {
  // The output's own name + ".tmp" (see temporaryOf), as the simulators document; a stale file
  // or link of that name is removed first.
  Fixed,
  // The output's name + ".~" and six random characters, a name nobody can plant beforehand.
  Unique,
};

// Longest file name (one path component) the folders take.
inline constexpr std::size_t kMaxFileName = 255;

// The fixed temporary of an output: path + ".tmp"; when that file name would be longer than
// kMaxFileName, the part of the name before its extension is shortened so that it fits (the
// extension and ".tmp" stay).
std::string temporaryOf(std::string_view path);

// Whether path names nothing or a regular file (lstat: a link counts as no regular file). A path
// that cannot be looked at counts as nothing: writing it then fails on its own.
bool isRegularOrMissing(const std::filesystem::path& path);

// A file created afresh for writing at path: a file or link of that name is removed first, and
// the new one is created exclusively, so nothing is written through a link. nullptr on failure.
std::FILE* createFresh(const std::filesystem::path& path);

// Renames from over to when to is a regular file or none; false (nothing renamed) otherwise.
bool renameOverRegular(const std::filesystem::path& from, const std::filesystem::path& to);

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() { discard(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary of target. false (with error()) when target is there but no regular
  // file, or the temporary cannot be created.
  bool open(const std::filesystem::path& target, TempName naming);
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
                     std::string* error = nullptr, TempName naming = TempName::Unique,
                     bool sync = true);

// Copies a regular file to target as replaceFileText does. false, with the reason in *error,
// when source is no regular file or target cannot be written.
bool copyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target,
                       std::string* error = nullptr);

}  // namespace orvane::simc
