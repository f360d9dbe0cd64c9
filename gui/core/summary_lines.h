// The run summaries as the summary tables and the run list read them: the lines of a spillway
// run's summary and of a dam run's summary (.DIS), each taken only when the file gives it
// whole (exchange::SummaryText), and the one message that names the summaries not read whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "deck/ui_port.h"
#include "exchange/text_input.h"
#include "gui/core/app_state.h"

namespace orvane::core {

// What a summary table shows for a value that its summary file does not give whole.
inline constexpr const char* kNotRead = "not read";
// The lines of a spillway summary that the tables read.
inline constexpr std::size_t kSummaryFileLines = 35;
// The lines of a dam run's summary.
inline constexpr std::size_t kDamSummaryLines = 40;

// Lines of a summary as the tables show them (values[n - 1] for line n), and the first damaged
// line. A line is taken when the file gives it whole (exchange::SummaryText: a number, "N/A" or
// a text; cut, asterisks alone, a tab or blank is not whole); a line the file ends inside or
// before, or that is not whole, shows kNotRead and is noted in `damage` (the file's last line
// when it ends before). keepBlanks: a line taken keeps the blanks around it, as the run list
// holds its values; otherwise it is trimmed.
struct SummaryFileLines {
  SummaryValues values{};
  exchange::Damage damage;
};
// Lines 1 to 35 of a spillway summary. Its line 1, the spillway's name, may be blank. A file
// ended by a line end after its name alone (a run stopped before its values) or after the 31
// lines of a substitute record is whole: the lines it does not have are not read, but no damage.
SummaryFileLines SummaryLinesOf(std::string_view text, bool keepBlanks = false);
// Lines 1 to 40 of a dam run's summary, which always has 40 lines, and those of lines 41 to 43
// that the file has.
SummaryFileLines DamSummaryLinesOf(std::string_view text, bool keepBlanks = false);

// The notices of the damaged summaries (exchange::DamageNotice) told in one message box, at most
// 10 named; nothing when there are none.
void TellDamagedSummaries(deck::UiPort& ui, const std::vector<std::string>& notices);

}  // namespace orvane::core
