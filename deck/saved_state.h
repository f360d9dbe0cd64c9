// What a save needs to know about the control file it replaces and the input it saves: the
// file's identity as this instance last read or wrote it, and whether the input differs from
// what was last opened or saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane::deck {

struct Project;

// A file's identity and signs of its contents: device, inode, size and last-write time in
// nanoseconds. Two stamps of the same unchanged file are equal.
struct FileStamp {
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path (links followed); none when it does not exist or cannot be
// looked at.
std::optional<FileStamp> ReadFileStamp(const std::string& path);

// Whether a save over a file must ask first: the file was read or written here (recorded) and
// is now there with another stamp (another program or instance wrote or replaced it). A file
// that is gone, or was never read here, is no change of this kind.
bool ChangedSinceRecorded(const std::optional<FileStamp>& recorded,
                          const std::optional<FileStamp>& now);

// The input of a project as text: every field that differs from a fresh project's, one
// "key=value" a line, without what the screens keep for their own showing (the spillway shown,
// its material row count, the profile screen's view of the records). Equal texts are equal
// input.
std::string InputFingerprint(const Project& p);

// The input and the control file as they were last opened or saved by this instance.
class SavedState {
 public:
  // The input as saved or opened now, from or to the file at path (empty: none), whose stamp
  // was taken when it was read or written.
  void Record(const Project& p, const std::string& path, std::optional<FileStamp> stamp);
  // Whether the input holds changes that were not saved: it is not the same as when it was
  // last opened or saved, whichever page or path the change was typed on (walking the pages,
  // or setting a value back, is no change). The InputModified flag plays no part.
  bool Unsaved(const Project& p) const;
  // Whether a save over path would replace the recorded control file, changed on disk since.
  bool ChangedOnDisk(const std::string& path) const;

 private:
  std::string input_;  // empty: a fresh project's
  std::string path_;
  std::optional<FileStamp> stamp_;
};

}  // namespace orvane::deck
