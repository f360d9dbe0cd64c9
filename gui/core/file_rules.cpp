/*
 * Decides where a control file may be saved and brings decks into the project folder. ImportFiles
 * drives the import: for each source it runs CheckSaveName on the destination, asks before
 * replacing a file, lets CopyDeckInto check the header and write the copy, and only then removes
 * the old outputs that FilesToReplace lists. The other functions return their refusals as message
 * texts or a status, so ImportFiles alone talks to the user. No state is kept between calls.
 */
#include "gui/core/file_rules.h"

#include <unistd.h>

#include <optional>

#include "deck/helpers.h"
#include "exchange/text_input.h"
#include "gui/core/file_io.h"
#include "gui/core/paths.h"
#include "gui/core/project_folders.h"
#include "sim/common/card_deck.h"

namespace orvane::core {

namespace fs = std::filesystem;
using deck::MsgButtons;
using deck::MsgIcon;
using deck::MsgResult;

namespace {
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
// Only blanks are dropped, and nothing past column 10 counts: "VE XA" gives "VEXA".
std::string Word(const std::string& line) {
  std::string w;
  for (size_t i = 0; i < line.size() && i < 10; ++i)
    if (line[i] != ' ') w += line[i];
  return w;
}
}  // namespace

std::string MissingProjectFolderMessage(const std::string& projectDirectory) {
  std::error_code ec;
  // An empty name means no project is open, which is not a missing folder; CheckSaveName refuses
  // that case itself.
  if (projectDirectory.empty() || fs::is_directory(projectDirectory, ec)) return "";
  return "The project folder " + projectDirectory +
         " no longer exists: it was moved, renamed or deleted. Create it again, or move it "
         "back, to save the input there.";
}

SaveNameCheck CheckSaveName(const std::string& chosen, const std::string& projectDirectory) {
  SaveNameCheck r;
  if (std::string missing = MissingProjectFolderMessage(projectDirectory); !missing.empty()) {
    r.message = std::move(missing);
    r.title = "Save As...";
    return r;
  }
  const std::string folder = CleanFolder(ParsePathName(chosen));
  std::string name = deck::FileNameOf(chosen);
  if (projectDirectory.empty() || folder != CleanFolder(projectDirectory)) {
    r.message = "Files can only be saved in the current project directory.";
    r.title = "Save As...";
    return r;
  }
  if (name.find('_') != std::string::npos) {
    r.message = "Filenames cannot contain an underscore, _ , please enter a different filename.";
    r.title = "Save As...";
    r.icon = MsgIcon::Critical;
    return r;
  }
  // With two or more points refused here, the first point found below is also the one before the
  // extension.
  const size_t points = static_cast<size_t>(std::count(name.begin(), name.end(), '.'));
  if (points > 1) {
    r.message = "Filenames can contain only one point, please enter a different filename.";
    r.title = "Save As...";
    return r;
  }
  if (points == 0) {
    name += ".OVC";
  } else if (Upper(name.substr(name.find('.'))) != ".OVC" || name.front() == '.') {
    // "dam" becomes "dam.OVC" and "dam.ovc" keeps its spelling, while "dam.txt" is refused, and so
    // is ".OVC", which has no stem.
    r.message = "Illegal FileName. File Name must end with .OVC extension";
    r.title = "Error";
    return r;
  }
  r.ok = true;
  r.path = (fs::path(folder) / name).string();
  return r;
}

bool IsDeckHeader(const std::string& line) {
  const std::string w = Word(line);
  return w == "TARVO" || w == "PELT2" || w == "VEXA" || w == "ORVANE";
}

std::vector<fs::path> FilesToReplace(const fs::path& folder, const std::string& fileName) {
  const size_t dot = fileName.find('.');
  // The prefix keeps its point, so for "dam.OVC" the file "dam.OUT" matches but "dam2.OUT" does
  // not.
  const std::string prefix = dot == std::string::npos ? fileName : fileName.substr(0, dot + 1);
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    // is_regular_file follows links, so links need the second test to be left alone.
    if (!e.is_regular_file(ec) || e.is_symlink(ec)) continue;
    const std::string n = e.path().filename().string();
    if (n.compare(0, prefix.size(), prefix) != 0) continue;
    // Without a point the prefix has no end mark and would also match longer names; only the exact
    // name counts then.
    if (dot == std::string::npos && n != fileName) continue;
    if (n == kMarkerFileName || n == kSummarySelectionFileName) continue;
    if (Upper(e.path().extension().string()) == ".OVC") continue;
    out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string OpenFailureMessage(const std::string& path, const std::string& reason) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (!fs::exists(st)) return "Invalid Filename";
  return std::string(fs::is_regular_file(st) ? "File Open Error" : "Invalid Filename") + "\n\n" +
         reason;
}

std::string UnreadCardsText(const std::string& header, const std::vector<std::string>& lines) {
  if (lines.empty()) return "";
  return deck::ListedLines(header, lines, 20);
}

std::string ControlFileReadFailure(const std::string& path) {
  int error = 0;
  // The text is read in full and dropped: only a whole read shows that the size and the content
  // can be taken.
  if (exchange::ReadTextFile(path, &error)) return "";
  return OpenFailureMessage(path, simc::readFailureReason(path, error));
}

CopyStatus CopyDeckInto(const fs::path& source, const fs::path& dest, std::string* why) {
  // A regular file of at most the input limit: a FIFO or a device is refused unread.
  int error = 0;
  const std::optional<std::string> read = exchange::ReadTextFile(source, &error);
  if (!read) {
    if (why) *why = simc::readFailureReason(source.string(), error);
    return CopyStatus::Failed;
  }
  const std::string& text = *read;
  // Lines as they stand, each with its own ending (LF, CR LF or a lone CR).
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    // The pieces joined again give the text byte for byte: "A\r\nB\rC" splits into "A\r\n", "B\r"
    // and "C".
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos)
      end = text.size();
    else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
      end += 2;
    else
      ++end;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  auto body = [](const std::string& l) {
    std::string b = l;
    // The LF must go before the CR, since in a CR LF ending the CR is last only after that.
    if (!b.empty() && b.back() == '\n') b.pop_back();
    if (!b.empty() && b.back() == '\r') b.pop_back();
    return b;
  };
  std::string first = lines.empty() ? std::string() : body(lines[0]);
  // The UTF-8 mark is removed for the header test only; the first line is copied with it.
  if (first.size() >= 3 && first.compare(0, 3, "\xEF\xBB\xBF") == 0) first.erase(0, 3);
  // Tested before anything is written, so a file already at dest survives a wrong source. An empty
  // source fails here too.
  if (!IsDeckHeader(first)) return CopyStatus::InvalidHeader;
  std::string out;
  const std::string reference = deck::StripExtension(dest.string()) + ".OUT";
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string b = body(lines[i]);
    // The first line is left alone, as "ORVANE" there is the deck header and not a file reference.
    // In later lines the text from column 21 on is replaced: for dest "/p/dam.OVC" it becomes
    // "/p/dam.OUT", and substr(b.size()) puts the line's own ending back.
    if (i > 0 && Word(b) == "ORVANE" && b.size() > 20)
      out += b.substr(0, 20) + reference + lines[i].substr(b.size());
    else
      out += lines[i];
  }
  return ReplaceFile(dest, out, why) ? CopyStatus::Ok : CopyStatus::Failed;
}

void ImportFiles(const std::vector<std::string>& sources, const std::string& projectDirectory,
                 deck::UiPort& ui) {
  for (const std::string& source : sources) {
    const std::string name = deck::FileNameOf(source);
    const fs::path dest = fs::path(projectDirectory) / name;
    // A name the save rules refuse would make a file that cannot be saved again.
    const SaveNameCheck check = CheckSaveName(dest.string(), projectDirectory);
    // A name without extension passes the check but comes back with ".OVC" added, so the paths
    // differ: "dam" is refused here rather than imported under another name.
    if (!check.ok || check.path != dest.string()) {
      ui.MessageBox(
          check.ok ? "Illegal FileName. File Name must end with .OVC extension" : check.message,
          check.ok ? "Error" : check.title, check.ok ? MsgIcon::Exclamation : check.icon);
      continue;
    }
    std::error_code ec;
    bool replace = false;
    if (fs::exists(dest, ec)) {
      // Catches a source picked from the project folder itself, also through a link, which the
      // copy would otherwise overwrite with its own changed text.
      if (fs::equivalent(fs::path(source), dest, ec)) {
        ui.MessageBox(
            "The selected file cannot be imported. The source file is the same as the "
            "destination file.",
            "Import Error", MsgIcon::Exclamation);
        continue;
      }
      if (ui.MessageBox("The file " + name + " already exists. Do you want to replace it?",
                        "Import Files", MsgIcon::Exclamation, MsgButtons::YesNo) != MsgResult::Yes)
        continue;
      replace = true;
    }
    std::string why;
    const CopyStatus status = CopyDeckInto(source, dest, &why);
    // A bad header or a failed copy ends the whole import, whereas a refused name, the same file
    // or a "No" skips just that one source.
    if (status == CopyStatus::InvalidHeader) {
      ui.MessageBox("Invalid Import File", "Error Message", MsgIcon::Exclamation);
      return;
    }
    if (status == CopyStatus::Failed) {
      ui.MessageBox("File Import Error\n\n" + why, "Error Message", MsgIcon::Exclamation);
      return;
    }
    // The old file's run outputs go once the new file is in place.
    if (replace)
      for (const fs::path& f : FilesToReplace(projectDirectory, name)) fs::remove(f, ec);
  }
}

}  // namespace orvane::core
