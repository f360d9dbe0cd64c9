// File helpers of the shell: whole-file reads, replacing a file through a
// temporary in its own folder, result files read whatever their letter case,
// and the program's own folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/result_files.h"

namespace orvane::core {

// Reads result files by the name the simulators give them, or by another
// spelling of that name in the same folder (exchange::FileFinder: each folder
// is listed once per reader, so keep a reader for one pass over many files
// only).
class ResultFileReader {
 public:
  struct Result {
    bool found = false;               // a file of that name exists
    std::optional<std::string> text;  // its bytes; nothing when unreadable
  };
  Result Read(const std::filesystem::path& path);

 private:
  exchange::FileFinder finder_;
};

// The text with A to Z in lower case.
std::string LowerAscii(std::string s);

// Writes text to a temporary in the folder of path and renames it over path
// once it is complete and on disk, so a failure leaves the old file as it was
// (simc::replaceFileText: a link or no regular file at path is refused).
// False with the reason in *error on failure.
bool ReplaceFile(const std::filesystem::path& path, std::string_view text,
                 std::string* error = nullptr);

// Folder of the running program (where the other programs, "Summary.idt" and
// "Summary.ids" lie); the current folder when it cannot be found.
std::filesystem::path OwnProgramFolder();

}  // namespace orvane::core
