// File helpers of the shell: whole-file reads, replacing a file through a
// temporary in its own folder, result files found whatever their letter case,
// and the program's own folder.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::shell {

// Reads result files by the name the simulators give them, or by another
// spelling of that name in the same folder (each folder is listed once per
// reader, so keep a reader for one pass over many files only).
class ResultFileReader {
 public:
  struct Result {
    bool found = false;               // a file of that name exists
    std::optional<std::string> text;  // its bytes; nothing when unreadable
  };
  Result Read(const std::filesystem::path& path);

 private:
  std::map<std::filesystem::path, std::map<std::string, std::string>> folders_;
};

// The text with A to Z in lower case.
std::string LowerAscii(std::string s);

// The lines of a text ended by LF, CR LF or a lone CR, without their ends; a
// UTF-8 byte-order mark at the start is dropped. A last line without an end
// counts; an end at the very end adds no empty line.
std::vector<std::string> SplitTextLines(std::string_view text);

// Writes text to a temporary in the folder of path and renames it over path
// once it is complete and on disk, so a failure leaves the old file as it was
// (simc::replaceFileText: a link or no regular file at path is refused).
// False with the reason in *error on failure.
bool ReplaceFile(const std::filesystem::path& path, std::string_view text,
                 std::string* error = nullptr);

// The file folder/name as spelled; else the one entry of folder whose name
// matches name ignoring letter case (the first by name when several do);
// nothing when there is none.
std::optional<std::filesystem::path> FindFileAnyCase(const std::filesystem::path& folder,
                                                     const std::string& name);

// Folder of the running program (where the other programs, "Summary.idt" and
// "Summary.ids" lie); the current folder when it cannot be found.
std::filesystem::path OwnProgramFolder();

}  // namespace orvane::shell
