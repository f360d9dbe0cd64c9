/*
 * Keeps the open entry's text and its grid line; line -1 with a text kept means open but off the
 * grid.
 */
#include "gui/core/opened_entry.h"

#include "gui/core/run_names.h"

namespace orvane::core {

bool OpenedEntry::Select(int line, const std::string& entry) {
  const bool other = line != line_ || entry != entry_;
  line_ = line;
  entry_ = entry;
  return other;
}

void OpenedEntry::Rebuilt(std::optional<int> line, bool writing) {
  if (line) {
    line_ = *line;
  } else if (writing) {
    // The text stays, so SameRun can still match the entry.
    line_ = -1;
  } else {
    Clear();
  }
}

bool OpenedEntry::SameRun(std::string_view entry) const {
  return !entry_.empty() && SameRunName(EntryRunName(entry), EntryRunName(entry_));
}

void OpenedEntry::Clear() {
  line_ = -1;
  entry_.clear();
}

}  // namespace orvane::core
