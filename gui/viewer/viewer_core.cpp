/*
 * Turns file paths, stored settings and text into what a six-tab, read-only viewer shows, without
 * touching any window. Paths go through one lookup, whose result feeds the content, the notice and
 * the check for files that are gone. Which tabs can be picked and which is in front follow from
 * the tabs that hold text, then from those with a notice. Searching works on byte offsets, which
 * two converters map to and from positions where CR LF counts once. For printing, the line height
 * gives the lines per page, the text is cut into pages, and each page is split into lines.
 */
#include "gui/viewer/viewer_core.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "exchange/result_files.h"
#include "exchange/text_input.h"
#include "gui/core/file_io.h"

namespace orvane::viewer {

namespace fs = std::filesystem;

// Indexed by tab number, in the same order as kTabWarnings. Activate and ReadLook use the numbers
// directly, so moving an entry means changing them as well.
const std::array<const char*, kTabCount> kTabCaptions = {"Spillway Output",    "LHI Input",
                                                         "LSP Samples",        "Orvane Output",
                                                         "Breach Progression", "Breach Details"};
const std::array<const char*, kTabCount> kTabWarnings = {
    "Warning! You cannot change the Vexa .out files",
    "Warning! You cannot change the Vexa .lhi files",
    "Warning! You cannot change the Vexa .lsp files",
    "Warning! You cannot change the Orvane .out files",
    "Warning! You cannot change the Orvane .HCT files",
    "Warning! You cannot change the Orvane .BRE files"};
const std::array<const char*, 10> kPresetWords = {"Error",
                                                  "Discharge Rating",
                                                  "Gross Stress",
                                                  "Effective Stress",
                                                  "Flow on Riprapped Embankment",
                                                  "Expanded Area",
                                                  "Expanded Volume",
                                                  "Inflow Peak",
                                                  "Outflow Peak",
                                                  "Hydrograph Routing"};

// Looks only at the last path component and never at the disk: "/proj/.LHI" loses its extension
// and leaves nothing, as does "/proj/".
bool NamesNoFile(const std::string& path) {
  return deck::StripExtension(deck::FileNameOf(path)).empty();
}

namespace {

// Tries the exact spelling first, so that file wins over one differing in letter case. File system
// errors count as not found, and a bare name is looked up in the current directory.
std::optional<fs::path> Locate(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const fs::path p(path);
  std::error_code ec;
  if (fs::is_regular_file(p, ec)) return p;
  if (!p.has_filename()) return std::nullopt;
  return exchange::FindFileAnyCase(p.parent_path().empty() ? fs::path(".") / p : p);
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Folds ASCII and the Latin-1 capitals, 0xC4 to 0xE4 for example; 0xD7 is the multiplication sign
// and has no lower case. One byte always gives one byte, so match offsets hold for the unfolded
// text.
unsigned char Lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  return c;
}

}  // namespace

// A file that is found but yields no bytes stays distinct from a missing one; GapOf reports it as
// Unreadable.
TabFile ReadTabFile(const std::string& path) {
  TabFile out;
  const auto p = Locate(path);
  if (!p) return out;
  out.found = true;
  out.bytes = exchange::ReadTextFile(*p);
  return out;
}

bool TabFileExists(const std::string& path) {
  return Locate(path).has_value();
}

// Name and text are filled together or both left empty. A file holding only spaces still counts as
// content here, although GapOf calls it Empty.
TabContent ReadTabContent(const std::string& path) {
  TabContent c;
  if (path.empty() || NamesNoFile(path)) return c;
  auto file = ReadTabFile(path);
  if (!file.found || !file.bytes || file.bytes->empty()) return c;
  c.fileName = path;
  c.text = std::move(*file.bytes);
  return c;
}

FileGap GapOf(const std::string& path) {
  const TabFile file = ReadTabFile(path);
  if (!file.found) return FileGap::Missing;
  if (!file.bytes) return FileGap::Unreadable;
  return NonEmpty(*file.bytes) ? FileGap::None : FileGap::Empty;
}

// A file on disk gives its real spelling. Otherwise the extension is put in capitals: a missing
// "R1_4.out" is reported as "R1_4.OUT".
std::string GapFileName(const std::string& path) {
  if (const auto found = Locate(path)) return found->filename().string();
  const std::string name = deck::FileNameOf(path);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return name;
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return exchange::ResultFileName(name, ext);
}

std::string TabNotice(const std::string& path) {
  if (path.empty() || NamesNoFile(path)) return {};
  switch (GapOf(path)) {
    case FileGap::Missing:
      return GapFileName(path) + " was not found.";
    case FileGap::Empty:
      return GapFileName(path) + " is empty.";
    case FileGap::Unreadable:
      return GapFileName(path) + " cannot be read.";
    case FileGap::None:
      break;
  }
  return {};
}

// A tab without a file name is not gone, but one whose path now leads to a folder is.
std::array<bool, kTabCount> GoneTabs(const std::array<std::string, kTabCount>& fileNames) {
  std::array<bool, kTabCount> gone{};
  for (size_t t = 0; t < fileNames.size(); ++t)
    gone[t] = !fileNames[t].empty() && !TabFileExists(fileNames[t]);
  return gone;
}

std::optional<bool> ParseBool(const std::string& text) {
  const std::string t = core::LowerAscii(Trim(text));
  if (t == "true") return true;
  if (t == "false") return false;
  if (auto n = ParseNumber(t)) return *n != 0;
  return std::nullopt;
}

std::optional<double> ParseNumber(const std::string& text) {
  return deck::FieldNumber(Trim(text));
}

// Accepts decimal or &H hexadecimal and demands that the whole text is used, so "12x" fails.
// Masking keeps the low 24 bits, which turns "-1" into 0xFFFFFF.
std::optional<uint32_t> ParseColor(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  long long v = 0;
  if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h'))
    v = std::strtoll(t.c_str() + 2, &end, 16);
  else
    v = std::strtoll(t.c_str(), &end, 10);
  if (end != t.c_str() + t.size() || v < INT32_MIN || v > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(v) & 0xFFFFFFu;
}

std::string BoolText(bool value) {
  return value ? "True" : "False";
}

// Red sits in the low byte and blue in the high one: (0, 128, 0) gives 128 * 256 = 32768.
std::string ColorText(int red, int green, int blue) {
  return std::to_string((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

std::string SizeText(double size) {
  if (size == std::floor(size)) return std::to_string(static_cast<long long>(size));
  // Six decimals are written and the zeros cut, 10.500000 to 10.5. Whole sizes returned earlier,
  // as they would end in a bare point.
  std::string s = std::to_string(size);
  while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}

// Each key is read on its own, so one that is absent or does not convert leaves just its own
// default. Stored values apply to every tab; only the default size depends on the tab.
Look ReadLook(const core::SettingsStore& store, int tab) {
  Look look;
  if (tab == 5) look.fontSize = 9;
  auto get = [&](const char* key) { return store.Value(kSection, key); };
  if (auto v = get("FontBold"))
    if (auto b = ParseBool(*v)) look.bold = *b;
  if (auto v = get("FontItalic"))
    if (auto b = ParseBool(*v)) look.italic = *b;
  if (auto v = get("FontName"); v && !Trim(*v).empty()) look.fontName = *v;
  if (auto v = get("FontSize"))
    if (auto n = ParseNumber(*v); n && *n > 0 && *n < 2048) look.fontSize = *n;
  if (auto v = get("SelColor"))
    if (auto c = ParseColor(*v)) look.textColor = *c;
  if (auto v = get("BackColor"))
    if (auto c = ParseColor(*v)) look.backColor = *c;
  return look;
}

void StoreFont(core::SettingsStore& store, bool bold, bool italic, const std::string& name,
               double size) {
  store.SetValue(kSection, "FontBold", BoolText(bold));
  store.SetValue(kSection, "FontItalic", BoolText(italic));
  store.SetValue(kSection, "FontName", name);
  store.SetValue(kSection, "FontSize", SizeText(size));
}

bool NonEmpty(const std::string& text) {
  return text.find_first_not_of(' ') != std::string::npos;
}

// The steps run in tab order because each may hand the current tab to the next: from an empty tab
// 0 to 1, then 2, then 3 if that is available.
Availability Activate(const std::array<bool, kTabCount>& ne, int current) {
  Availability a;
  auto& av = a.available;
  int cur = current;
  av[3] = ne[3] && !ne[1];
  av[0] = ne[0];
  if (!ne[0] && cur == 0) cur = 1;
  av[1] = ne[1];
  if (!ne[1] && cur == 1) cur = 2;
  av[4] = ne[4];
  av[5] = ne[5];
  if (ne[2]) {
    av[2] = true;
  } else {
    if (cur == 0 && av[1]) cur = 1;
    av[2] = false;
    if (cur == 2) {
      if (av[3])
        cur = 3;
      else
        av[3] = true;
    }
  }
  // A current tab left unavailable gives way to the first available tab
  // with text, else to the first available one.
  if (cur < 0 || cur >= kTabCount || !av[static_cast<size_t>(cur)]) {
    int first = -1, withText = -1;
    // Counting down leaves the lowest matching tab in both variables.
    for (int t = kTabCount - 1; t >= 0; --t) {
      if (!av[static_cast<size_t>(t)]) continue;
      first = t;
      if (ne[static_cast<size_t>(t)]) withText = t;
    }
    if (withText >= 0)
      cur = withText;
    else if (first >= 0)
      cur = first;
  }
  a.current = cur;
  return a;
}

Availability Activate(const std::array<bool, kTabCount>& nonEmpty, int current,
                      const std::array<bool, kTabCount>& noticed) {
  Availability a = Activate(nonEmpty, current);
  for (size_t t = 0; t < kTabCount; ++t) a.available[t] = a.available[t] || noticed[t];
  // Tests the tab that was current on entry, since the walk may have moved on: an empty tab 0 with
  // a notice is put back in front even if tab 1 has text.
  if (current >= 0 && current < kTabCount && noticed[static_cast<size_t>(current)])
    a.current = current;
  return a;
}

// Returns a byte offset, or -1 for no match, an empty search text or a start outside the text.
long long FindText(const std::string& text, const std::string& what, long long start) {
  const auto n = static_cast<long long>(text.size());
  const auto m = static_cast<long long>(what.size());
  if (m == 0 || start < 0 || start > n) return -1;
  for (long long i = start; i + m <= n; ++i) {
    long long k = 0;
    while (k < m && Lower(static_cast<unsigned char>(text[static_cast<size_t>(i + k)])) ==
                        Lower(static_cast<unsigned char>(what[static_cast<size_t>(k)])))
      ++k;
    if (k == m) return i;
  }
  return -1;
}

// Two lines are kept free: height 10 gives 20 - 2 = 18, while 66.7 fits two and gives 0. The cap
// comes before the cast because a tiny height would overflow an int.
int LinesPerPage(double lineHeightUnits) {
  if (!(lineHeightUnits > 0)) return 0;
  const double raw = std::trunc(200.0 / lineHeightUnits);
  if (raw <= 2) return 0;
  return static_cast<int>(std::min(raw, 1e6)) - 2;
}

std::vector<std::string> Paginate(const std::string& text, int linesPerPage) {
  std::vector<std::string> pages;
  if (text.empty() || linesPerPage <= 0) return pages;
  size_t start = 0;
  int lines = 0;
  std::string page;
  for (;;) {
    // The character at start is the carried line feed of the last break (except at 0).
    const size_t from = start == 0 ? 0 : start + 1;
    const size_t lf = from <= text.size() ? text.find('\n', from) : std::string::npos;
    if (lf == std::string::npos) {
      // The rest becomes a page even if it is just the carried line feed, so three lines ending in
      // a break make two pages at three per page.
      page.append(text, start, std::string::npos);
      pages.push_back(std::move(page));
      return pages;
    }
    page.append(text, start, lf - start);
    // The line feed stays unread and opens the next piece: "a\nb" at one line per page gives "a"
    // and "\nb", which join back to the text.
    start = lf;
    if (++lines == linesPerPage) {
      pages.push_back(std::move(page));
      page.clear();
      lines = 0;
    }
  }
}

// Pass true for continued on pages after the first; otherwise the carried line feed would show as
// a blank line. The CR left at the end of a line is dropped.
std::vector<std::string> PageLines(const std::string& page, bool continued) {
  std::string_view v(page);
  if (continued && !v.empty() && v.front() == '\n') v.remove_prefix(1);
  std::vector<std::string> lines;
  size_t s = 0;
  for (;;) {
    const size_t lf = v.find('\n', s);
    std::string line(v.substr(s, lf == std::string_view::npos ? std::string_view::npos : lf - s));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (lf == std::string_view::npos) break;
    s = lf + 1;
  }
  return lines;
}

}  // namespace orvane::viewer

namespace orvane::viewer {

// In "ab\r\ncd" byte 4 becomes 3, as the CR of a pair is not counted. An offset past the end is
// cut to the text's length.
long long BoxPosition(const std::string& text, long long bytePos) {
  long long box = 0;
  const long long n = std::min<long long>(bytePos, static_cast<long long>(text.size()));
  for (long long i = 0; i < n; ++i)
    if (!(text[static_cast<size_t>(i)] == '\r' && i + 1 < static_cast<long long>(text.size()) &&
          text[static_cast<size_t>(i + 1)] == '\n'))
      ++box;
  return box;
}

// Steps over a CR LF pair as one, so the result never falls between the two bytes; a position past
// the end gives the text's size.
long long BytePosition(const std::string& text, long long boxPos) {
  long long box = 0;
  size_t i = 0;
  while (i < text.size() && box < boxPos) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    ++i;
    ++box;
  }
  return static_cast<long long>(i);
}

}  // namespace orvane::viewer
