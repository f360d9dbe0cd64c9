// Small text and file helpers of the run manager: whole files as lines, safe rewrites and the
// number rules of the summaries (the fields of cards: deck/cards.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::run {

// The lines of a text file without their ends (LF or CR LF; a UTF-8 byte-order mark ignored).
// False when the file cannot be read (a folder cannot be read either).
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// The bytes of a regular file, whole. False, with errno set and the text empty, when it cannot
// be read: a folder, a FIFO or a device is not read, nor a file over the input limit (EFBIG).
bool ReadWholeFile(const std::string& path, std::string& text);

// The same for the file FindFileAnyCase finds: the path as given, or when nothing is there a file
// of its folder whose name differs only in letter case.
bool ReadWholeFileAnyCase(const std::string& path, std::string& text);

// Writes the text to a temporary beside the file and renames it over the file, so the old file
// stays whole when anything fails. With `sync` the data reach the disk before the rename (for
// decks, which must never be lost). False, with the reason in *error, on failure.
bool WriteFileAtomically(const std::string& path, std::string_view text,
                         std::string* error = nullptr, bool sync = true);

// The lines, each followed by CR LF.
std::string JoinCrLf(const std::vector<std::string>& lines);

// The path as given when such a file exists, else a file of the same folder whose name differs
// only in letter case; the path as given when there is none.
std::string FindFileAnyCase(const std::string& path);

// Blanks removed at both ends (spaces only).
std::string Trim(std::string_view text);
std::string_view TrimView(std::string_view text);

// The trimmed text as a decimal number (sign, digits, point, exponent); none when it is empty or
// holds anything else.
std::optional<double> ReadNumber(std::string_view text);

}  // namespace orvane::run
