#include "deck/saved_state.h"

#include <sys/stat.h>

#include "deck/fields.h"
#include "deck/project.h"

namespace orvane::deck {

std::optional<FileStamp> ReadFileStamp(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  FileStamp s;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::int64_t>(st.st_size);
  s.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  s.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  return s;
}

bool ChangedSinceRecorded(const std::optional<FileStamp>& recorded,
                          const std::optional<FileStamp>& now) {
  return recorded && now && *recorded != *now;
}

std::string InputFingerprint(const Project& p) {
  std::string text;
  ForEachChangedField(p, [&text](const std::string& key, const std::string& value) {
    // What the screens keep for their own showing is no input: the spillway shown and the
    // count of its materials' rows (held in MaterialCounts too).
    if (key == "ProfileCount" || key == "CurrentSpillway") return;
    text += key;
    text += '=';
    text += EscapeFieldValue(value);
    text += '\n';
  });
  return text;
}

void SavedState::Record(const Project& p, const std::string& path, std::optional<FileStamp> stamp) {
  input_ = InputFingerprint(p);
  path_ = path;
  stamp_ = path.empty() ? std::nullopt : stamp;
}

bool SavedState::Unsaved(const Project& p) const {
  return InputFingerprint(p) != input_;
}

bool SavedState::ChangedOnDisk(const std::string& path) const {
  if (path.empty() || path != path_) return false;
  return ChangedSinceRecorded(stamp_, ReadFileStamp(path));
}

}  // namespace orvane::deck
