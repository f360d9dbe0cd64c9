// Small text and file helpers of the run manager: whole files, result files in any letter case,
// safe rewrites and the trim of a field (fields and numbers of cards: deck/cards.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::run {

// The bytes of a regular file, whole. False, with errno set and the text empty, when it cannot
// be read: a folder, a FIFO or a device is not read, nor a file over the input limit (EFBIG).
bool ReadWholeFile(const std::string& path, std::string& text);

// The same for the file FindFileAnyCase finds.
bool ReadWholeFileAnyCase(const std::string& path, std::string& text);

// Writes the text to a temporary beside the file and renames it over the file, so the old file
// stays whole when anything fails. With `sync` the data reach the disk before the rename (for
// decks, which must never be lost). False, with the reason in *error, on failure.
bool WriteFileAtomically(const std::string& path, std::string_view text,
                         std::string* error = nullptr, bool sync = true);

// The lines, each followed by CR LF.
std::string JoinCrLf(const std::vector<std::string>& lines);

// The file exchange::FindFileAnyCase finds (the regular file as spelled, else one of its folder
// whose name differs only in letter case); the path as given when there is none.
std::string FindFileAnyCase(const std::string& path);

// Blanks (spaces and tabs: the rule of a field, deck::TrimField) removed at both ends.
std::string Trim(std::string_view text);
std::string_view TrimView(std::string_view text);

}  // namespace orvane::run
