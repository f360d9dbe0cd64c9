// Start values of the shared state, the field titles of the summary tables and
// the table of input screens; and the reset before a project's input is
// replaced.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gui/core/app_state.h"

namespace orvane::core {

inline constexpr const char* kDamTitleFile = "Summary.idt";
inline constexpr const char* kSpillwayTitleFile = "Summary.ids";

// The items of a field-title file in list-input form; nothing when it cannot
// be read.
std::optional<std::vector<std::string>> ReadTitleFile(const std::filesystem::path& path);

// Start-up: child window size, the field titles of "Summary.idt" and
// "Summary.ids" in programFolder, the shown flags cleared, the error table
// headings, the table of input screens, CurrentInputScreen 7, and the project's
// start-up values of the material bookkeeping and sampling settings. A missing
// title file gives one message naming it and no titles for its table; a file
// of more than 41 items gives its first 41 and a message.
void InitializeGlobals(AppState& s, const std::filesystem::path& programFolder);

// The caption of the window of input screen k (1 to 12), as the user finds it on screen;
// empty for any other k. The error table names screens so (InputScreenNames).
std::string InputScreenTitle(int k);

// Fills InputScreenForms, InputScreenNames and InputScreenOrder (1 to 12).
void InitScreenNames(AppState& s);

// Before a project's input is replaced: unloads the project information and
// headcut screens (their models back to the load-time defaults) while
// AppClosing is set, then clears AppClosing, sets the current spillway's
// material count to 1, ProfileCount to 1, SpillwayOptionCode to "L", and
// empties the spillway deck texts and the main deck text.
void UnloadInputForms(AppState& s);

}  // namespace orvane::core
