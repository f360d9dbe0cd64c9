// The recent-project list: up to ten project folders, most recent first, kept in the
// settings section "ProjectHistory" ("n", "Project1" ... "Project10").
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "gui/core/settings.h"

namespace orvane::core {

class RecentProjects {
 public:
  static constexpr int kMaxEntries = 10;

  // The folders of the entries in use, entry 1 first. An entry may hold an empty folder
  // (a value missing from the settings); it shows its prefix only and is not saved.
  const std::vector<std::string>& entries() const { return entries_; }
  // Whether the separator above the list shows.
  bool separatorVisible() const { return separator_; }

  // Puts the folder first: the entries above its old place move down; a new folder pushes
  // the tenth entry out. Folders are compared made absolute and clean (CleanFolder), in
  // their letter case, so one folder is never listed twice.
  void Update(const std::string& folder);
  // Takes the folder out (compared as by Update); the entries below move up. The separator
  // stays only while another folder remains.
  void Remove(const std::string& folder);

  // Fills the list from the settings: "n" from 1 to 10 reads Project1..Projectn; any other
  // value, or one that is no number, loads nothing. Repeated folders are listed once.
  void Load(const SettingsStore& settings);
  // Writes the list: the stored list is read again first (another instance of the program
  // may have written it since this one loaded it) and this instance's updates and removals
  // since its Load or last Save are applied to it in their order; the result becomes this
  // list. Writes "n" and the non-empty folders as Project1, Project2, ...; other values
  // stay.
  void Save(SettingsStore& settings);

  // The menu caption of entry n: "&n folder", an "&" of the folder doubled so it shows.
  static std::string Caption(int n, const std::string& folder);

 private:
  void Apply(bool update, const std::string& folder);
  void Record(bool update, const std::string& folder);

  std::vector<std::string> entries_;
  bool separator_ = false;
  // This instance's changes not yet saved: (true: update, false: removal, folder), oldest
  // first; only the last change of each folder is kept, it alone decides that folder.
  std::vector<std::pair<bool, std::string>> changes_;
};

}  // namespace orvane::core
