// The hydrograph files the hydrograph screen imports, read into typed lines: the ".SHY" block
// (a "HYD" card, the time step and the discharges five a card), the spillway simulator's
// ".DHY" file (and other Tarvo hydrograph files), the Lumis ".hyd" file and the tab-delimited
// Quarnel and Fendra tables. Fields are trimmed texts as they stand in their columns; the
// screen converts and checks them.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::exchange {

// ---- The ".SHY" block ------------------------------------------------------------------

struct ShyBlock {
  // Columns 31-70 of the first card, when its columns 31-40 are not blank.
  std::optional<std::string> title;
  // Columns 21-30 of the second card, when it reaches column 21.
  std::optional<std::string> increment;
  // The discharge fields (21-30 ... 61-70) of the cards up to "ENDTABLE" (or the end of the
  // text), five a card in order: a field the card reaches (blank or not), or nullopt.
  std::vector<std::optional<std::string>> discharges;
};
// An empty text gives an empty block.
ShyBlock ReadShyBlock(std::string_view text);

// ---- Tarvo hydrograph files (".DHY") ---------------------------------------------------

struct TarvoLine {
  std::string text;        // the line as it stands
  std::string word;        // columns 1-10, trimmed (the control word of a ".SHY" block)
  bool header = false;     // "3" in column 1 and columns 2-12 not blank: a hydrograph begins
  bool continued = false;  // "5" in column 1: a further ordinate of the hydrograph
  std::string code;        // columns 2-5 (a header's kind code)
  std::string startTime;   // columns 12-22 (the line after a header)
  std::string time;        // columns 2-12 (an ordinate line)
  std::string discharge;   // columns 13-23 (an ordinate line)
};
// The lines of the file; nothing when it cannot be read.
std::optional<std::vector<TarvoLine>> ReadTarvoHydrographFile(const std::filesystem::path& path);

// ---- Lumis hydrograph files (".hyd") ---------------------------------------------------

struct LumisLine {
  std::string head;       // columns 1-20 ("INPUT HYDROGRAPH:", a hydrograph's head; blank on
                          // discharge lines)
  std::string name;       // columns 1-40 (the name listed for the choice)
  std::string title;      // columns 11-20
  std::string startTime;  // columns 41-50
  std::string increment;  // columns 51-60
  // Columns 71-80 when the line is longer than 70 characters (the flow added to every ordinate).
  std::optional<std::string> added;
  std::array<std::string, 5> discharges;  // columns 21-30 ... 61-70
};
std::optional<std::vector<LumisLine>> ReadLumisHydrographFile(const std::filesystem::path& path);

// ---- Quarnel and Fendra tables ---------------------------------------------------------

// A point of a table: the time of day in hours and the discharge as written.
struct TimeOfDayPoint {
  double timeOfDay = 0;
  std::string discharge;
};
// A Quarnel line: row number, date and time ("...HHMM" in its last four characters), a field
// passed over, the discharge, tab-delimited. A Fendra line: date and time (hour in its
// characters 12-13, minute in its last two), the discharge. Nothing when the time is not
// written with digits only.
std::optional<TimeOfDayPoint> ReadQuarnelPoint(std::string line);
std::optional<TimeOfDayPoint> ReadFendraPoint(std::string line);

}  // namespace orvane::exchange
