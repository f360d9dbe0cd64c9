// The text viewer's rules without Qt: finding and reading a tab's file, the font and colour
// settings of section "Editor", the tab availability on activation, the search, and the
// cutting of a text into printed pages.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/core/settings.h"

namespace orvane::viewer {

inline constexpr int kTabCount = 6;
inline constexpr const char* kSection = "Editor";

// The tab captions and the warnings shown when a key is typed into a tab.
extern const std::array<const char*, kTabCount> kTabCaptions;
extern const std::array<const char*, kTabCount> kTabWarnings;
// The Find dialog's preset words, in their order.
extern const std::array<const char*, 10> kPresetWords;

// Whether a path names no file before its extension ("/x/.LHI", "", "/x/"): OpenFile ignores it.
bool NamesNoFile(const std::string& path);

// A tab's file: found by the name as spelled, else by another letter case in its folder.
// Folders and other non-regular files count as missing.
struct TabFile {
  bool found = false;
  std::optional<std::string> bytes;  // nothing when it could not be read
};
TabFile ReadTabFile(const std::string& path);
// Whether the file exists in the sense above.
bool TabFileExists(const std::string& path);
// What one tab holds after it was given a path: the path and the file's whole text, or nothing
// at all (both empty) when the path is empty or names a file that is missing, unreadable or
// empty. A tab never keeps an earlier file in place of the one it was given.
struct TabContent {
  std::string fileName;
  std::string text;
  bool operator==(const TabContent&) const = default;
};
TabContent ReadTabContent(const std::string& path);

// Why a file gives no text: the one rule of the viewer and of the erosion results window for a
// run's file found as ReadTabFile finds it. Missing: no regular file by that name in any letter
// case; Empty: nothing but blanks; Unreadable: found but not read (too large, no permission).
enum class FileGap { None, Missing, Empty, Unreadable };
FileGap GapOf(const std::string& path);
// The file's name as the user is told it, without its folder: the name found on disk, else the
// name as the simulators write it (upper-case extension, exchange::ResultFileName).
std::string GapFileName(const std::string& path);
// What the viewer says in a tab asked for a file that gives no text: "NAME was not found.",
// "NAME is empty." or "NAME cannot be read."; empty when the path names no file or the file has
// text.
std::string TabNotice(const std::string& path);

// The files of one summary entry, one path a tab (empty: the entry has no file for that tab),
// and the tab shown first. A summary hands the whole set to the viewer, so the tabs show the
// files of one entry only: none of them is left with a file of the entry selected before.
struct EntryFiles {
  std::array<std::string, kTabCount> paths;
  int shown = 3;
  bool operator==(const EntryFiles&) const = default;
};

// The tabs that show a file that is gone (their run was deleted): a file name that no longer
// names an existing file. A tab without a file name is never gone.
std::array<bool, kTabCount> GoneTabs(const std::array<std::string, kTabCount>& fileNames);

// The viewer's font and colours. Colours are RGB numbers: red in the low byte.
struct Look {
  bool bold = false;
  bool italic = false;
  std::string fontName = "Courier New";
  double fontSize = 10;
  uint32_t textColor = 0;
  uint32_t backColor = 0xFFFFFF;
};
// The stored look for a tab; each value that is absent or does not convert takes its default
// (size 9 on tab 5, 10 elsewhere), and the others still apply.
Look ReadLook(const core::SettingsStore& store, int tab);
// Text conversions of the stored values.
std::optional<bool> ParseBool(const std::string& text);
std::optional<double> ParseNumber(const std::string& text);
std::optional<uint32_t> ParseColor(const std::string& text);
std::string BoolText(bool value);  // "True" / "False"
std::string ColorText(int red, int green, int blue);
std::string SizeText(double size);
void StoreFont(core::SettingsStore& store, bool bold, bool italic, const std::string& name,
               double size);

// Tab availability on activation: which tabs are available and which tab becomes current,
// from which texts hold more than spaces and the current tab. The current tab is never left
// unavailable while another tab is available: the first available one with text becomes current,
// else the first available one (the dam listing made current beside a sampler input gives way
// to the spillway listing).
struct Availability {
  std::array<bool, kTabCount> available{};
  int current = 3;
};
Availability Activate(const std::array<bool, kTabCount>& nonEmpty, int current);
// The same walk when a tab shows a notice in place of the file it was asked for (TabNotice):
// that tab stays available, and stays current when it is, so that the notice is what the user
// sees and no other file's text is shown for it.
Availability Activate(const std::array<bool, kTabCount>& nonEmpty, int current,
                      const std::array<bool, kTabCount>& noticed);
// Whether a text holds anything but spaces.
bool NonEmpty(const std::string& text);

// Case-insensitive search (Latin-1 letters) of what in text from start; -1 when not found,
// when what is empty, or when start lies outside the text.
long long FindText(const std::string& text, const std::string& what, long long start);

// The Find command's state: the next start and the last search text, for all tabs together.
struct FindState {
  long long position = 0;
  std::string lastText;
  // One search in text: a match selects and moves the position past it; none leaves -1.
  // A start outside the text (-1 after a search that found nothing, or past the end of this
  // tab's text, left by a longer tab or a file since replaced) searches from the beginning:
  // "Not found" is never said of a text that holds the word.
  long long Search(const std::string& text) {
    const long long start =
        position < 0 || position > static_cast<long long>(text.size()) ? 0 : position;
    const long long at = FindText(text, lastText, start);
    position = at < 0 ? -1 : at + static_cast<long long>(lastText.size());
    return at;
  }
};

// Lines per page from the height of one line in page units (a page is 240 units high, the
// text area 200); 0 when two lines or fewer would fit (nothing is printed then).
int LinesPerPage(double lineHeightUnits);
// The pages of one copy: breaks at each line feed (with or without a carriage return before
// it); a full page ends before the line feed of its last break, the next page starts with it.
std::vector<std::string> Paginate(const std::string& text, int linesPerPage);
// The lines of a page as printed: the carried line feed dropped, CR LF or LF ends a line.
std::vector<std::string> PageLines(const std::string& page, bool continued);

}  // namespace orvane::viewer

namespace orvane::viewer {
// Positions between a tab's bytes and the text box, which shows CR LF as one line end.
long long BoxPosition(const std::string& text, long long bytePos);
long long BytePosition(const std::string& text, long long boxPos);
}  // namespace orvane::viewer
