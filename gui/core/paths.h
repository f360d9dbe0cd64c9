// Path rules of the shell: project folders, the command line, parent folders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvane::core {

// The part of path before its last folder separator ("/" or "\"); empty when it has none.
std::string ParsePathName(std::string_view path);

// Drops one trailing separator, then returns the path up to and including its last
// separator; empty when no separator is left.
std::string SplitParentDirectory(std::string_view path);

// A folder made absolute against base and clean: "." and ".." resolved, no trailing separator
// (the root stays "/"). An empty folder is base.
std::string CleanFolder(std::string_view folder, const std::filesystem::path& base);
// The same against the working folder; a relative folder stays relative when the working
// folder no longer exists (the project folder it was, removed while the program runs).
std::string CleanFolder(std::string_view folder);

// The control file named on the command line (the arguments joined by blanks): empty when
// the text has 2 characters or fewer; a text that begins with a double quote loses its first
// and its last character.
std::string CommandLineControlFile(std::string_view commandLine);

}  // namespace orvane::core
