/*
 * Turns the text of a run summary into display values and reports damaged summaries to the user.
 * Both readers split the text, then decide how many lines are due and whether an early end is
 * damage; one shared loop fills the values. Reading shows no message itself.
 */
#include "gui/core/summary_lines.h"

#include <algorithm>

#include "exchange/spillway_results.h"

namespace orvane::core {

namespace {

// Lines 1 to `lines` of the file; a line past the file's end is told as damage unless the file
// is `wholeShort`.
SummaryFileLines LinesOf(const exchange::SpillwaySummaryFile& file, std::size_t lines,
                         bool wholeShort, bool blankFirst, bool keepBlanks) {
  SummaryFileLines out;
  const std::size_t count = file.lines.size();
  for (std::size_t n = 1; n <= lines && n <= out.values.size(); ++n) {
    std::string& value = out.values[n - 1];
    exchange::Damage damage;
    std::optional<std::string> text;
    // Skipping the call leaves `damage` unset, so the line reads kNotRead without being noted.
    if (n <= count || !wholeShort)
      text = exchange::SummaryText(file, n, damage, n == 1 && blankFirst);
    if (!text) {
      value = kNotRead;
      if (damage) out.damage.Note(damage.line - 1);
      continue;
    }
    // The index holds because SummaryText gives no text past the file's end.
    value = keepBlanks ? file.lines[n - 1] : std::move(*text);
  }
  return out;
}

}  // namespace

SummaryFileLines SummaryLinesOf(std::string_view text, bool keepBlanks) {
  const exchange::SpillwaySummaryFile file = exchange::SpillwaySummaryFromText(text);
  const std::size_t count = file.lines.size();
  // With 31 ended lines, 32 to 35 are unread without damage; with 30, or a cut 31st, damage is
  // noted.
  const bool wholeShort = !file.lastLineCut && (count == 1 || count == 31);
  return LinesOf(file, kSummaryFileLines, wholeShort, true, keepBlanks);
}

SummaryFileLines DamSummaryLinesOf(std::string_view text, bool keepBlanks) {
  const exchange::SpillwaySummaryFile file = exchange::SpillwaySummaryFromText(text);
  const std::size_t lines =
      std::clamp<std::size_t>(file.lines.size(), kDamSummaryLines, kSummaryEntryFields);
  return LinesOf(file, lines, false, false, keepBlanks);
}

void TellDamagedSummaries(deck::UiPort& ui, const std::vector<std::string>& notices) {
  if (notices.empty()) return;
  constexpr std::size_t kNamed = 10;
  std::string text = "Summary File not read whole:";
  for (std::size_t k = 0; k < notices.size() && k < kNamed; ++k) text += "\r\n" + notices[k];
  // Twelve notices list ten, then "(and 2 more)".
  if (notices.size() > kNamed)
    text += "\r\n(and " + std::to_string(notices.size() - kNamed) + " more)";
  ui.MessageBox(text, "Error Message", deck::MsgIcon::Exclamation);
}

}  // namespace orvane::core
