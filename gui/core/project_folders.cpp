/*
 * Recognises project folders by a marker file, creates new ones, and prepares paths and state
 * around them. The Check functions only look at the disk and return a verdict. CreateProjectFolder
 * writes the marker they look for: opening asks only that it exists, deleting also that its
 * content matches. Paths are compared with the open project as text, so both must be spelled
 * alike.
 */
#include "gui/core/project_folders.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "deck/project_reset.h"
#include "gui/core/paths.h"
#include "sim/common/card_deck.h"
#include "sim/common/replace_file.h"
#include "sim/common/text_lines.h"

namespace orvane::core {

namespace fs = std::filesystem;

// The marker may be a link to a file; a dangling link or a failed lookup counts as no marker.
bool HasProjectMarker(const fs::path& folder) {
  std::error_code ec;
  const fs::path marker = folder / kMarkerFileName;
  return fs::exists(marker, ec) && !fs::is_directory(marker, ec);
}

bool MarkerNamesOwner(const fs::path& folder) {
  if (!HasProjectMarker(folder)) return false;
  // A regular file of at most the input limit: a FIFO or a device is refused unread.
  std::string text;
  if (simc::readInputFile(folder / kMarkerFileName, text) != simc::ReadStatus::Ok) return false;
  // Items are separated by commas and line ends; leading blanks are skipped.
  std::vector<std::string> items;
  for (const std::string& line : simc::splitLines(text)) {
    std::istringstream parts(line);
    std::string item;
    while (std::getline(parts, item, ',')) {
      const size_t start = item.find_first_not_of(' ');
      items.push_back(start == std::string::npos ? std::string() : item.substr(start));
    }
  }
  // Position matters: "a, b, TARVO" passes, "TARVO" alone does not.
  return items.size() >= 3 && items[2] == "TARVO";
}

// The second list leaves out the fields f1 - 5 to f1 - 3. For f0 = 2 and f1 = 8 the lines hold 2,
// 0, 1, then 5, 0, 1, 2, 6, 7: each count stands before its field numbers.
std::string InitialSummarySelection(int f0, int f1) {
  auto num = [](int n) { return " " + std::to_string(n) + " \r\n"; };
  std::string text = num(f0);
  for (int i = 0; i < f0; ++i) text += num(i);
  std::vector<int> second;
  for (int i = 0; i <= f1 - 6; ++i) second.push_back(i);
  if (f1 - 2 >= 0) second.push_back(f1 - 2);
  if (f1 - 1 >= 0) second.push_back(f1 - 1);
  text += num(static_cast<int>(second.size()));
  for (int f : second) text += num(f);
  return text;
}

NewProjectCheck CheckNewProject(const std::string& typedPath) {
  const std::string parent = SplitParentDirectory(typedPath);
  if (parent.empty() || typedPath == "/") return NewProjectCheck::InvalidName;
  std::error_code ec;
  const fs::path marker = fs::path(parent) / kMarkerFileName;
  // symlink_status does not follow links, so even a dangling link counts as present, here and in
  // the test below.
  if (fs::exists(fs::symlink_status(marker, ec)) && !fs::is_directory(marker, ec))
    return NewProjectCheck::Nested;
  if (fs::exists(fs::symlink_status(fs::path(typedPath), ec))) return NewProjectCheck::Exists;
  return NewProjectCheck::Ok;
}

namespace {
bool WriteWhole(const fs::path& path, const std::string& text) {
  return simc::replaceFileText(path, text);
}
}  // namespace

bool CreateProjectFolder(const std::string& folder, const AppState& state) {
  const fs::path dir(folder);
  std::error_code ec;
  // create_directory gives false for a folder that already exists, so the cleanup below can only
  // touch a folder made here.
  if (!fs::create_directory(dir, ec) || ec) return false;
  const fs::path summary = dir / kSummarySelectionFileName;
  const fs::path marker = dir / kMarkerFileName;
  // The marker comes last, so a folder gets one only after its selection file is written.
  const bool ok = WriteWhole(summary, InitialSummarySelection(state.SummaryFieldNameCounts[0],
                                                              state.SummaryFieldNameCounts[1])) &&
                  WriteWhole(marker, kMarkerText) && ::chmod(marker.c_str(), 0444) == 0;
  if (!ok) {
    // The files go first, because remove takes only an empty folder.
    fs::remove(marker, ec);
    fs::remove(summary, ec);
    fs::remove(dir, ec);
  }
  return ok;
}

OpenProjectCheck CheckOpenProject(const std::string& folder, const std::string& openProject) {
  if (!HasProjectMarker(folder)) return OpenProjectCheck::NoMarker;
  if (folder == openProject) return OpenProjectCheck::AlreadyOpen;
  return OpenProjectCheck::Ok;
}

DeleteProjectCheck CheckDeleteProject(const std::string& folder, const std::string& openProject) {
  if (folder.empty() || folder == "/" || !MarkerNamesOwner(folder))
    return DeleteProjectCheck::NotAProject;
  if (folder == openProject) return DeleteProjectCheck::IsOpen;
  return DeleteProjectCheck::Ask;
}

std::string ProjectDialogStartFolder(const std::string& openProject,
                                     const std::string& currentFolder, const std::string& home) {
  std::string folder;
  // CleanFolder drops a trailing separator; with it, parent_path of "/a/b/" would be "/a/b"
  // instead of "/a".
  if (!openProject.empty())
    folder = fs::path(CleanFolder(openProject)).parent_path().string();
  else if (!currentFolder.empty() && HasProjectMarker(currentFolder))
    folder = fs::path(CleanFolder(currentFolder)).parent_path().string();
  else if (!home.empty())
    folder = CleanFolder(home);
  if (folder.empty()) return "/";
  std::error_code ec;
  // Climbs to the nearest folder that exists: "/u/gone/x" becomes "/u" when "gone" is missing.
  while (folder.size() > 1 && !fs::is_directory(folder, ec))
    folder = fs::path(folder).parent_path().string();
  return folder;
}

// Other characters are dropped: "C:\new proj" becomes "C/newproj".
std::string FilterProjectNameInput(const std::string& typed) {
  std::string out;
  for (char c : typed) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/')
      out += c;
    else if (c == '\\')
      out += '/';
  }
  return out;
}

std::string DeleteQuestion(const std::string& folder) {
  return "Do you really want to remove the Vexa project " + folder + " ?";
}

std::string MakeRunFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(folder, ec))) {
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot make the folder " + folder.string() + ": " + ec.message();
  }
  // A link is refused even when it leads to a folder, since symlink_status looks at the link
  // itself.
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, ec)))
    return folder.string() + " is not a folder";
  return "";
}

void ResetForProjectSwitch(AppState& state) {
  // state.ui is dereferenced, so it must be set before a switch.
  deck::ResetProjectForms(state.project, *state.ui);
  state.project.CurrentControlFile.clear();
  state.project.InputModified = false;
  state.FileHasName = false;
  state.IsNewFile = false;
  state.SummaryFileNoticesTold.clear();
}

}  // namespace orvane::core
