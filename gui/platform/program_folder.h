// The program folder: where OrvaneB finds the other programs, help/ and the field-title files.
#pragma once

#include <filesystem>

namespace orvane::gui {

// The folder of the running program, unless one was set.
std::filesystem::path ProgramFolder();
// Sets the program folder (tests and tools); an empty path goes back to the default.
void SetProgramFolder(const std::filesystem::path& folder);

}  // namespace orvane::gui
