/*
 * Helpers for file names, number texts and file times. The path functions accept both slash and
 * backslash as separators. Numbers are read strictly by SafeVal and written by FormatValue, whose
 * text ValueAsFormatted turns back into a number. File times start as 100-nanosecond ticks since
 * 1601 in GetFileTimeStamps, are split into calendar parts by FileTimeToSystemTime, and from there
 * become a day number or a text.
 */
#include "deck/helpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "deck/models.h"
#include "deck/ui_port.h"
#include "deck/vbconv.h"

namespace orvane::deck {

namespace fs = std::filesystem;

namespace {

bool IsSep(char c) {
  return c == '\\' || c == '/';
}

std::size_t LastSep(std::string_view s) {
  // i stays one above the index under test, because an unsigned index counted down to zero could
  // not end the loop by going negative.
  for (std::size_t i = s.size(); i > 0; --i)
    if (IsSep(s[i - 1])) return i - 1;
  return std::string_view::npos;
}

// The name under which entry `name` of folder `folder` is stored: the exact
// spelling when it exists, else the one entry that matches ignoring case.
std::string StoredName(const std::string& folder, const std::string& name) {
  std::error_code ec;
  if (name.empty()) return "";
  // An empty folder stands for the root, as ValidFolderOrDefault passes it for the first component
  // of a path that begins with a separator.
  const fs::path dir(folder.empty() ? std::string("/") : folder);
  // Tried before the scan, so that of two entries differing only in case the exactly spelled one
  // wins. The scan folds just A to Z and takes the first match in directory order.
  if (fs::exists(dir / name, ec)) return name;
  auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  const std::string want = lower(name);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (lower(entry) == want) return entry;
  }
  return "";
}

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kUnixEpochSeconds = 11644473600;  // 1601-01-01 to 1970-01-01

// Days from 1970-01-01 of a civil date, and the reverse.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Counts January and February to the year before, so the year starts in March and a leap day
  // falls at its end.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: the month term gives 0 for March, 31 for April and 61 for May.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 is the distance from 1 March of year 0 to 1970-01-01,
  // which therefore comes out as 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days gathered so far, so that dividing by 365 gives the year within the
  // 400-year block.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February move back to the calendar year they belong to. Day 0 gives year 1969 up
  // to here and 1970 after this step.
  y += m <= 2;
}

int64_t FloorDiv(int64_t a, int64_t b) {
  // Plain division rounds toward zero. Rounding down keeps the remainder at zero or above for
  // times before 1601: FloorDiv(-1, 86400) is -1, not 0.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

FileTime FromTimespec(const struct timespec& ts) {
  return (static_cast<int64_t>(ts.tv_sec) + kUnixEpochSeconds) * kTicksPerSecond + ts.tv_nsec / 100;
}

FileTime ToLocal(FileTime t) {
  time_t secs = static_cast<time_t>(FloorDiv(t, kTicksPerSecond) - kUnixEpochSeconds);
  struct tm tmv {};
  if (localtime_r(&secs, &tmv) == nullptr) return t;
  // The offset is the one in force at time t, daylight saving included, not today's. If the
  // conversion fails, t is returned unshifted.
  return t + static_cast<int64_t>(tmv.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace

std::string FileNameOf(std::string_view path) {
  std::size_t p = LastSep(path);
  if (p == std::string_view::npos) return std::string(path);
  return std::string(path.substr(p + 1));
}

std::string StripExtension(std::string_view path) {
  std::string t = VbTrim(path);
  std::size_t dot = t.rfind('.');
  if (dot == std::string::npos) return t;
  std::size_t sep = LastSep(t);
  // A dot before the last separator belongs to a folder, so "runs.v2/case" stays whole, while
  // "a.b.c" becomes "a.b".
  if (sep != std::string::npos && sep > dot) return t;
  return t.substr(0, dot);
}

std::string OutFileName(std::string_view path) {
  std::string name = FileNameOf(VbTrim(path));
  // A dot anywhere in the name counts as an extension; "case" becomes "case.OUT", but "case." is
  // kept.
  if (name.find('.') != std::string::npos) return name;
  return name + ".OUT";
}

std::string ValidFolderOrDefault(std::string_view pathView, UiPort& ui) {
  if (pathView.empty()) {
    ui.MessageBox("The entered File is not in valid Path", "Warning", MsgIcon::Critical);
    return "";
  }
  const std::string path(pathView);
  // The first separator is the root: "C:\..." keeps "C:" in front, "/..." nothing.
  std::size_t root = 0;
  while (root < path.size() && !IsSep(path[root])) ++root;
  if (root >= path.size()) return path.size() >= 2 ? path.substr(0, 2) : path;
  std::string result = path.substr(0, root);
  std::size_t start = root + 1;  // first character of the current component
  // Replaces each folder name by its stored spelling. The text after the last separator is never
  // looked up and is dropped: "/Data/run.txt" gives "/data" if the folder is stored as "data".
  for (std::size_t p = root + 1; p < path.size(); ++p) {
    if (!IsSep(path[p])) continue;
    std::string stored = StoredName(result, path.substr(start, p - start));
    result.push_back(path[p]);
    result += stored;
    // A folder that does not exist ends the walk; the result is then the part found so far, with a
    // separator at its end.
    if (stored.empty()) break;
    start = p + 1;
  }
  if (result.empty()) result = path.substr(0, 1);  // a file in the root folder
  return result;
}

int16_t LastUnderscorePos(std::string_view name) {
  // The position counts from 1 and is capped at the int16_t limit: "run_07" gives 4. A name
  // without an underscore gives 1, the same as one that starts with it.
  for (std::size_t i = name.size(); i > 0; --i)
    if (name[i - 1] == '_') return static_cast<int16_t>(i > 32767 ? 32767 : i);
  return 1;
}

std::string RemoveChar(std::string_view text, std::string_view ch) {
  // Text of any length other than one character removes nothing.
  if (ch.size() != 1) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ch[0]) out.push_back(c);
  return out;
}

std::string ListedLines(std::string header, const std::vector<std::string>& items,
                        std::size_t shown) {
  // With five items and shown at 3, the header is followed by three lines and "... and 2 more."
  for (std::size_t i = 0; i < items.size() && i < shown; ++i) header += "\n" + items[i];
  if (items.size() > shown)
    header += "\n... and " + std::to_string(items.size() - shown) + " more.";
  return header;
}

double SafeVal(std::string_view text) {
  std::string t;
  std::size_t b = 0, e = text.size();
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (b < e && blank(text[b])) ++b;
  while (e > b && blank(text[e - 1])) --e;
  bool seenPoint = false, seenExp = false;
  for (std::size_t i = b; i < e; ++i) {
    char c = text[i];
    if (c == '.') seenPoint = true;
    if (c == 'e' || c == 'E') seenExp = true;
    if (c == ',') {
      // Group separators belong between digits of the whole-number part.
      if (seenPoint || seenExp || t.empty() || i + 1 >= e) return 0.0;
      continue;
    }
    t.push_back(c);
  }
  if (t.empty()) return 0.0;
  std::size_t start = (t[0] == '+') ? 1 : 0;
  // from_chars accepts a minus but no plus, so a plus is skipped by hand; without this test "+-5"
  // would then read as -5.
  if (start < t.size() && (t[start] == '+' || t[start] == '-') && start == 1) return 0.0;
  double v = 0.0;
  auto res = std::from_chars(t.data() + start, t.data() + t.size(), v, std::chars_format::general);
  // The number must use up the whole text, so "12 ft" gives 0, as does an overflow such as
  // "1e999". The next test is needed because from_chars also reads "inf" and "nan".
  if (res.ec != std::errc() || res.ptr != t.data() + t.size()) return 0.0;
  if (!std::isfinite(v)) return 0.0;
  return v;
}

double RoundTo(double value, int16_t decimals) {
  // In the default rounding mode nearbyint takes ties to the even neighbour, so 2.5 becomes 2.
  // Negative decimals act like 0.
  if (decimals <= 0) return std::nearbyint(value);
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  // Scaling can overflow for huge values; they are returned unrounded.
  if (!std::isfinite(scaled)) return value;
  return std::nearbyint(scaled) / scale;
}

std::string FormatValue(double value, int16_t decimals) {
  // Negative values are formatted as their magnitude with a "-" in front, so
  // rounding is symmetric about zero.
  if (value < 0) {
    std::string t = FormatValue(-value, decimals);
    if (t.find_first_of("123456789") == std::string::npos) return t;  // rounds to zero
    return "-" + t;
  }
  int n = decimals;
  double h;
  if (n < 1) {
    h = 0.5;
    n = 0;
  } else {
    // Half a unit of the last kept digit, 0.005 for two decimals. Adding it and then cutting the
    // text rounds halves up.
    h = 0.5 * std::exp(-n * std::log(10.0));
  }
  const double x = value + h;
  // The small extra lifts sums that binary rounding left just under the next digit. With two
  // decimals, 2.345 becomes 2.350005, which is cut to 2.35.
  const double y = RoundTo(x + 0.000005, 8);
  const std::string t = VbNumText(y);
  const std::size_t d = t.rfind('.');
  // Cuts after n decimals and does not pad: a text with fewer digits is returned as it is. With n
  // at 0 the decimal point itself stays.
  if (d != std::string::npos && d + 1 + static_cast<std::size_t>(n) <= t.size())
    return t.substr(0, d + 1 + static_cast<std::size_t>(n));
  return t;
}

double ValueAsFormatted(double value, int16_t decimals) {
  return VbVal(FormatValue(value, decimals));
}

double Log10(double x) {
  return std::log(x) / std::log(10.0);
}

bool HasStructureRows(const frmStructureTable& screen) {
  // Row 0 holds headings. Get returns empty text outside the grid, so a grid with fewer rows is no
  // problem.
  for (int r = 1; r <= 50; ++r)
    if (!VbTrim(screen.grdTable.Get(r, 2)).empty()) return true;
  return false;
}

bool GetFileTimeStamps(const std::string& path, FileTime& created, FileTime& accessed,
                       FileTime& written, bool local) {
  struct statx sx {};
  FileTime c, a, w;
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0) {
    if (!S_ISREG(sx.stx_mode) && !S_ISDIR(sx.stx_mode)) return false;
    auto conv = [](const struct statx_timestamp& ts) {
      struct timespec t {
        static_cast<time_t>(ts.tv_sec), static_cast<long>(ts.tv_nsec)
      };
      return FromTimespec(t);
    };
    a = conv(sx.stx_atime);
    w = conv(sx.stx_mtime);
    // Not every file system records a creation time. The mask tells whether it was supplied; if
    // not, the time of the last status change is used.
    c = (sx.stx_mask & STATX_BTIME) ? conv(sx.stx_btime) : conv(sx.stx_ctime);
  } else {
    return false;
  }
  if (local) {
    c = ToLocal(c);
    a = ToLocal(a);
    w = ToLocal(w);
  }
  // Assigned only at the end, so a failed call leaves the caller's variables unchanged.
  created = c;
  accessed = a;
  written = w;
  return true;
}

bool GetFileTimes(const std::string& path, double& created, double& accessed, double& written,
                  bool local) {
  FileTime c, a, w;
  if (!GetFileTimeStamps(path, c, a, w, local)) return false;
  created = FileTimeToDate(c);
  accessed = FileTimeToDate(a);
  written = FileTimeToDate(w);
  return true;
}

SystemTime FileTimeToSystemTime(FileTime t) {
  const int64_t secs = FloorDiv(t, kTicksPerSecond);
  // Rounding down above puts this between 0 and 9999999, also for negative t.
  const int64_t ticks = t - secs * kTicksPerSecond;
  const int64_t days = FloorDiv(secs, 86400);
  const int64_t sod = secs - days * 86400;
  int64_t y;
  unsigned m, d;
  // Moves the day count from 1601 to the 1970 base that CivilFromDays expects; the difference is
  // exactly 134774 days.
  CivilFromDays(days - kUnixEpochSeconds / 86400, y, m, d);
  SystemTime st;
  st.wYear = static_cast<uint16_t>(y);
  st.wMonth = static_cast<uint16_t>(m);
  st.wDay = static_cast<uint16_t>(d);
  // 1 January 1601 was a Monday.
  st.wDayOfWeek = static_cast<uint16_t>((days % 7 + 7 + 1) % 7);
  st.wHour = static_cast<uint16_t>(sod / 3600);
  st.wMinute = static_cast<uint16_t>(sod % 3600 / 60);
  st.wSecond = static_cast<uint16_t>(sod % 60);
  st.wMilliseconds = static_cast<uint16_t>(ticks / 10000);
  return st;
}

double SystemTimeToDate(const SystemTime& st) {
  static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before it indexes kDays. Invalid input gives 0.0, which is also the
  // number for midnight of 30 December 1899.
  if (st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 || st.wYear < 100 || st.wYear > 9999)
    return 0.0;
  const bool leap = (st.wYear % 4 == 0 && st.wYear % 100 != 0) || st.wYear % 400 == 0;
  const unsigned dim = kDays[st.wMonth - 1] + ((st.wMonth == 2 && leap) ? 1 : 0);
  if (st.wDay > dim || st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59) return 0.0;
  // Day 0 is 30 December 1899, as in Visual Basic dates, so noon on 1 January 1970 is 25569.5.
  // Milliseconds are not included.
  const int64_t days = DaysFromCivil(st.wYear, st.wMonth, st.wDay) - DaysFromCivil(1899, 12, 30);
  const double frac = (st.wHour * 3600.0 + st.wMinute * 60.0 + st.wSecond) / 86400.0;
  return static_cast<double>(days) + frac;
}

double FileTimeToDate(FileTime t) {
  return SystemTimeToDate(FileTimeToSystemTime(t));
}

std::string FileTimeText(FileTime t) {
  const SystemTime st = FileTimeToSystemTime(t);
  // Taken from t again, because SystemTime keeps only whole milliseconds and the text shows all
  // seven digits.
  const int64_t ticks = t - FloorDiv(t, kTicksPerSecond) * kTicksPerSecond;
  auto two = [](unsigned v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  std::string frac = std::to_string(ticks);
  // Leading zeros keep the digits in place: 1200 ticks become "0001200". The count never exceeds
  // seven digits, so the subtraction cannot wrap.
  frac.insert(0, 7 - frac.size(), '0');
  return std::to_string(st.wMonth) + "/" + std::to_string(st.wDay) + "/" +
         std::to_string(st.wYear) + " " + std::to_string(st.wHour) + ":" + two(st.wMinute) + ":" +
         two(st.wSecond) + "." + frac;
}

}  // namespace orvane::deck
