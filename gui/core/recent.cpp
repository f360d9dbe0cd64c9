#include "gui/core/recent.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "gui/core/paths.h"

namespace orvane::core {

namespace {
// The folder as the list compares and keeps it: absolute and clean. An empty folder (a
// value missing from the settings) stays empty.
std::string ListFolder(const std::string& folder) {
  return folder.empty() ? folder : CleanFolder(folder);
}

// The folder with its links resolved, as far as it exists.
std::filesystem::path Resolved(const std::string& folder) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(folder, ec);
  return ec ? std::filesystem::path(folder) : p;
}

// Whether two list folders are one: the same text, or the same folder once links are
// resolved (a project opened through a link to its folder).
bool SameFolder(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (a.empty() || b.empty()) return false;
  return Resolved(a) == Resolved(b);
}
}  // namespace

void RecentProjects::Apply(bool update, const std::string& folder) {
  if (update) {
    separator_ = true;
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const std::string& e) { return SameFolder(e, folder); });
    if (it != entries_.end()) entries_.erase(it);
    entries_.insert(entries_.begin(), folder);
    if (entries_.size() > static_cast<size_t>(kMaxEntries)) entries_.resize(kMaxEntries);
    return;
  }
  separator_ = false;
  int p = -1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!SameFolder(entries_[i], folder))
      separator_ = true;
    else
      p = static_cast<int>(i);
  }
  if (p >= 0) entries_.erase(entries_.begin() + p);
}

void RecentProjects::Record(bool update, const std::string& folder) {
  std::erase_if(changes_, [&](const auto& c) { return SameFolder(c.second, folder); });
  changes_.emplace_back(update, folder);
}

void RecentProjects::Update(const std::string& folder) {
  const std::string f = ListFolder(folder);
  Apply(true, f);
  Record(true, f);
}

void RecentProjects::Remove(const std::string& folder) {
  const std::string f = ListFolder(folder);
  Apply(false, f);
  Record(false, f);
}

void RecentProjects::Load(const SettingsStore& settings) {
  entries_.clear();
  separator_ = false;
  changes_.clear();
  const std::string n = settings.Get("ProjectHistory", "n", "0");
  // A whole integer between blanks; a text that is no number reads 0.
  const size_t start = n.find_first_not_of(' ');
  const size_t end = n.find_last_not_of(' ');
  int count = 0;
  if (start != std::string::npos) {
    const char* last = n.data() + end + 1;
    auto [ptr, ec] = std::from_chars(n.data() + start, last, count);
    if (ec != std::errc() || ptr != last) count = 0;
  }
  if (count < 1 || count > kMaxEntries) return;
  std::vector<std::string> folders;
  for (int i = 1; i <= count; ++i)
    folders.push_back(settings.Get("ProjectHistory", "Project" + std::to_string(i)));
  for (int i = count; i >= 1; --i) Apply(true, ListFolder(folders[static_cast<size_t>(i - 1)]));
}

void RecentProjects::Save(SettingsStore& settings) {
  // The list as stored now, with this instance's changes on top.
  settings.Sync();
  const std::vector<std::pair<bool, std::string>> changes = changes_;
  Load(settings);
  for (const auto& [update, folder] : changes) Apply(update, folder);
  int count = 0;
  for (const std::string& f : entries_) {
    if (f.empty()) continue;
    ++count;
    settings.SetValue("ProjectHistory", "Project" + std::to_string(count), f);
  }
  settings.SetValue("ProjectHistory", "n", std::to_string(count));
  settings.Sync();
}

std::string RecentProjects::Caption(int n, const std::string& folder) {
  std::string caption = "&" + std::to_string(n) + " ";
  for (char c : folder) {
    if (c == '&') caption += '&';
    caption += c;
  }
  return caption;
}

}  // namespace orvane::core
