// Where a simulator's result file of a control file or deck lies: the output stem (the path up
// to the last "." of its file name), the upper-case extension the simulators write, then any
// letter case in the same folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::deck {

// The existing result file with extension `ext` (given upper-case, e.g. "OUT") of the input
// at `inputPath`; nullopt when the file name holds no "." or no such file exists.
std::optional<std::string> ResultFilePath(std::string_view inputPath, std::string_view ext);

}  // namespace orvane::deck
