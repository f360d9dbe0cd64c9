// The recent-project list: up to ten project folders, most recent first, kept in the
// settings section "ProjectHistory" ("n", "Project1" ... "Project10").
#pragma once

#include <string>
#include <vector>

#include "gui/shell/core/settings.h"

namespace orvane::shell {

class RecentProjects {
 public:
  static constexpr int kMaxEntries = 10;

  // The folders of the entries in use, entry 1 first. An entry may hold an empty folder
  // (a value missing from the settings); it shows its prefix only and is not saved.
  const std::vector<std::string>& entries() const { return entries_; }
  // Whether the separator above the list shows.
  bool separatorVisible() const { return separator_; }

  // Puts the folder first (exact comparison): the entries above its old place move down;
  // a new folder pushes the tenth entry out.
  void Update(const std::string& folder);
  // Takes the folder out; the entries below move up. The separator stays only while
  // another folder remains.
  void Remove(const std::string& folder);

  // Fills the list from the settings: "n" from 1 to 10 reads Project1..Projectn; any other
  // value, or one that is no number, loads nothing.
  void Load(const SettingsStore& settings);
  // Writes "n" and the non-empty folders as Project1, Project2, ...; other values stay.
  void Save(SettingsStore& settings) const;

  // The menu caption of entry n: "&n folder", an "&" of the folder doubled so it shows.
  static std::string Caption(int n, const std::string& folder);

 private:
  std::vector<std::string> entries_;
  bool separator_ = false;
};

}  // namespace orvane::shell
