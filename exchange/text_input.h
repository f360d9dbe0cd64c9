// The text input of the files the programs exchange: whole regular files, capped at the input
// limit, split into lines by the one line-end rule (simc::splitLines: LF, CR LF or a lone CR,
// a byte-order mark dropped).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::exchange {

// The bytes of a regular file; nothing when it is missing, is not a regular file (a FIFO or a
// device is refused before a byte is read), is larger than the input limit (EFBIG) or cannot
// be read (the reason, an errno value, in *error).
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, int* error = nullptr);

// The lines of a file read as ReadTextFile does, without their ends.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path,
                                                      int* error = nullptr);

}  // namespace orvane::exchange
