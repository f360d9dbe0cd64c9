#include "deck/saved_state.h"

#include <sys/stat.h>

#include <string_view>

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
    // What the screens keep for their own showing is no input: the spillway shown, the
    // count of its materials' rows (held in MaterialCounts too), the times of the constant
    // step hydrograph grid (its column 0, labels the page derives from the time increment) and
    // the auxiliary spillway profile screen (its grids and material number show the records of
    // the spillway and material on screen; an edit in them is stored into the records at once).
    if (key == "ProfileCount" || key == "CurrentSpillway") return;
    constexpr std::string_view kProfileScreen = "frmAuxSpillwayProfile.";
    if (key.compare(0, kProfileScreen.size(), kProfileScreen) == 0) return;
    constexpr std::string_view kTimes = "frmHydrographData.grdTable[";
    if (key.compare(0, kTimes.size(), kTimes) == 0 && key.size() > 3 &&
        key.compare(key.size() - 3, 3, "[0]") == 0)
      return;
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
