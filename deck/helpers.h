// Small stateless helpers of the graphical program: paths, text, numbers and
// file times. Paths accept "\" and "/" as folder separators.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::deck {

class UiPort;
struct frmStructureTable;

// The text after the last folder separator (the whole text when there is none).
std::string FileNameOf(std::string_view path);

// The trimmed path without the extension of its file-name part. A "." that
// belongs to a folder is kept.
std::string StripExtension(std::string_view path);

// The file-name part of the trimmed path, with ".OUT" appended when it has no
// extension of its own.
std::string OutFileName(std::string_view path);

// The folder part of a full path, each existing folder spelled as the file
// system stores it; a missing folder ends the result with a separator. An empty
// path shows the warning "The entered File is not in valid Path" and gives "".
std::string ValidFolderOrDefault(std::string_view path, UiPort& ui);

// Position (from 1) of the last "_" of the name; 1 when there is none.
int16_t LastUnderscorePos(std::string_view name);

// The text without any occurrence of ch; ch must be exactly one character,
// otherwise the text comes back unchanged.
std::string RemoveChar(std::string_view text, std::string_view ch);

// A message listing items: the header, then the first `shown` items each on a line of its own,
// then "... and N more." for the rest.
std::string ListedLines(std::string header, const std::vector<std::string>& items,
                        std::size_t shown);

// The number the whole text denotes (blanks around it, "," group separators and
// an exponent accepted, "." as decimal separator); 0 when it denotes none.
double SafeVal(std::string_view text);

// The value rounded to that many decimals, exact ties to the even digit.
double RoundTo(double value, int16_t decimals);

// The value rounded half away from zero and written with exactly that many
// decimals (".5", "2.00", "-1.4").
std::string FormatValue(double value, int16_t decimals);

// The number FormatValue writes for the value, read back (VbVal): the value rounded as its
// written text shows it, so a value and its text agree.
double ValueAsFormatted(double value, int16_t decimals);

// Base-10 logarithm (ln x / ln 10).
double Log10(double x);

// Whether any of rows 1 to 50 of the principal-spillway discharge column
// (column 2) of the storage table holds a non-blank text.
bool HasStructureRows(const frmStructureTable& screen);

// A point in time as a 64-bit count of 100-nanosecond intervals since
// 1 January 1601 (UTC, or local time after conversion).
using FileTime = int64_t;

// The calendar fields of a point in time.
struct SystemTime {
  uint16_t wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0;
  uint16_t wHour = 0, wMinute = 0, wSecond = 0, wMilliseconds = 0;
};

// Creation (birth time when the file system keeps it, else status-change
// time), last-access and last-write times of an existing file, optionally in
// local time. False, with the outputs unchanged, when the file cannot be read.
bool GetFileTimeStamps(const std::string& path, FileTime& created, FileTime& accessed,
                       FileTime& written, bool local);

// As GetFileTimeStamps, as date values (days since 30 December 1899).
bool GetFileTimes(const std::string& path, double& created, double& accessed, double& written,
                  bool local);

// The time as a date value, to the second.
double FileTimeToDate(FileTime t);

// The calendar fields of a file time.
SystemTime FileTimeToSystemTime(FileTime t);

// The time as a date value, to the second; 0 when the fields are no valid date.
double SystemTimeToDate(const SystemTime& st);

// General date text of a file time at full resolution:
// "M/D/YYYY H:MM:SS.fffffff" (month, day and hour without leading zeros).
std::string FileTimeText(FileTime t);

}  // namespace orvane::deck
