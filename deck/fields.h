// Every model field of a project by name, in the form "screen.control",
// "screen.grid[r][c]", "screen.control(i)" for control arrays,
// "AuxSpillwayRecords(s).Field", "MaterialRecords(s,m).Field" and the module
// data by its own name ("AuxSpillwayCount", "MaterialCounts(s)", ...).
// Option buttons take 1 (select it, clearing its group) or 0 (clear it).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "deck/project.h"

namespace orvane::deck {

// Sets one field from its text; false with a reason when the key names no
// field, a grid cell lies outside its grid, or a number is not a whole number
// in range.
bool SetField(Project& p, std::string_view key, std::string_view value, std::string* error);

// Calls back with every field whose value differs from a fresh project's, in a
// fixed order (screens, records, module data).
void ForEachChangedField(const Project& p,
                         const std::function<void(const std::string&, const std::string&)>& out);

// Applies "key=value" lines (blank lines and lines starting with "#" skipped;
// "\n", "\r", "\t" and "\\" in values stand for their characters). Stops at the
// first bad line, with its number and reason in *error.
bool ApplyFieldLines(Project& p, std::string_view text, std::string* error);

// A value with line breaks, tabs and backslashes written as escapes.
std::string EscapeFieldValue(std::string_view value);

}  // namespace orvane::deck
