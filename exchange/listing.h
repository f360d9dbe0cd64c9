// The simulators' listings (NAME.OUT) as the programs outside the simulators read them: the dam
// listing's routing table, drawdown sentences, echoed cards, rating and reservoir tables, stress
// sections and the run summary's scan; the spillway listing's cut for an auxiliary spillway; the
// error line of either. The readers take the listing's lines (exchange::ReadTextLines) and return
// plain data; callers do their own presentation.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/text_input.h"

namespace orvane::exchange {

// One field of a routing row: ten columns.
struct RoutingField {
  std::string text;              // the columns as they stand (fewer where the row ends)
  bool blank = true;             // blank, or beyond the end of the row
  std::optional<double> number;  // by the one number rule; nothing when blank or no number
  double Or0() const { return number.value_or(0); }
};

// One row of the routing table, ten fields of ten columns each: the time (hours); the inflow,
// principal spillway, auxiliary spillways 1 to 3, overtopping and total discharges (cfs); the
// reservoir level and the tailwater level (feet).
// The dam simulator writes every row's time, inflow, total discharge (the overtopping one on a
// dam without spillways) and reservoir level, each field whole, and ends the row after its last
// field (90 or 100 characters, then the breach marker on a row after the breach began). Blank
// fields of a whole row: a principal or auxiliary spillway the dam does not have, the
// overtopping of a dam without spillways, and the tailwater of a table-rated principal spillway
// before the breach.
struct RoutingRow {
  static constexpr int kFields = 10;
  // The fields every row holds: time, inflow, total discharge, reservoir level.
  static constexpr int kRequired[] = {1, 2, 8, 9};
  std::size_t width = 0;  // characters of the row
  RoutingField fields[kFields];
  // Field k from 1 (columns 10k - 9 to 10k).
  const RoutingField& Field(int k) const { return fields[k - 1]; }
  const RoutingField& Time() const { return fields[0]; }
  // Auxiliary spillway n (1 to 3): fields 4 to 6.
  static constexpr int SpillwayField(int n) { return n + 3; }
  const RoutingField& Spillway(int n) const { return Field(SpillwayField(n)); }
  const RoutingField& Level() const { return fields[8]; }
  const RoutingField& Tailwater() const { return fields[9]; }
  // Whether the row reaches column c.
  bool Reaches(std::size_t c) const { return width >= c; }
};

// The routing table: the first line at or after `from` whose text is "Hydrograph Routing",
// its units line (the first line of the next eleven that starts with "(hr)", blank lines
// allowed before it) and the rows after the units line, up to the first blank line, a line
// "Spillway and Overtop Discharge Rating" or the end of the file. A table without a units line
// has no rows. Each row is read once into its fields (`values`); only whole rows are taken: a
// number in every field a row always holds (RoutingRow::kRequired), every other field blank or a
// number, the row not ended inside a field's columns, no tab. A row that is not whole (a row cut
// short before its level, a blank time among them), the listing's last line when the rows run to it
// (a listing that ends inside its routing table was cut short) and a blank line that more rows
// follow (NoteRowsAfterEnd) are left out and the first of their lines noted in `damage`. A line
// starting
// "^^^^^ Warning" that is not the listing's last (the hood inlet's set-up writes its warnings right
// after the rows) ends the table as a blank line does; rows after the warning's lines are noted at
// the warning.
struct RoutingTable {
  bool headingFound = false;
  bool unitsFound = false;
  std::size_t heading = 0;   // index of the heading line
  std::size_t end = 0;       // index of the first line after the rows (lines.size() at the end)
  bool endsListing = false;  // the rows run to the listing's last line
  std::vector<RoutingRow> values;
  Damage damage;
};
RoutingTable ReadRoutingTable(const std::vector<std::string>& lines, std::size_t from = 0);

// The drawdown events: start, target reached, final level (time in hours, level in feet).
// An event that is absent or whose numbers cannot be read has time -1 and level 0.
struct DrawdownEvents {
  double time[3] = {-1, -1, -1};
  double level[3] = {0, 0, 0};
};
DrawdownEvents ReadDrawdown(const std::vector<std::string>& lines);

// The lowest crest elevation of the echoed crest-profile table (card columns 21 to 30 of its
// rows; a zero is replaced by the next value); nullopt when the listing echoes no such card.
std::optional<double> LowestCrestElevation(const std::vector<std::string>& lines);

// The listing's discharge rating table and the tables it echoes or lists beside it, as the
// dam graphs and the erosion results window read them. The rating table has four layouts, told
// apart by its title lines and the number of auxiliary spillways the listing echoes (ASSURFACE /
// ASRATING cards).

struct RatingRow {
  double elevation = 0, principal = 0, aux[3] = {0, 0, 0}, overtop = 0, total = 0, tailwater = 0;
};

struct RatingTable {
  bool headingFound = false;
  Damage damage;              // a row not read whole (left out of `rows`)
  bool hasPrincipal = false;  // the run has a principal spillway
  int auxCount = 0;           // auxiliary spillways, 0 to 3
  std::vector<RatingRow> rows;
};

// The number of auxiliary spillways the listing echoes (at most 3).
int EchoedAuxCount(const std::vector<std::string>& lines);

// The rows of "Spillway and Overtop Discharge Rating": the lines after its title lines (those
// before the first line whose characters 1-12 hold a number, three at most) up to the first
// blank line; a row whose fields cannot be read whole, or that is the listing's last line, is
// left out and noted in `damage`, as is a blank line that more rows follow (NoteRowsAfterEnd).
// Columns by layout: a principal spillway and no auxiliary one: 13 PS, 25 overtop, 37 total, 49
// tailwater; neither: 49 overtop (total = overtop), 73 tailwater; n auxiliary spillways: 13 PS, 25
// + 12k spillway k, 61 overtop, 73 total, 85 tailwater.
RatingTable ReadRatingTable(const std::vector<std::string>& lines);

// The tailwater rating echoed from the TAILWATER card: (discharge, elevation) per row, up to
// ENDTABLE; found is false when the listing echoes no such card.
struct TailwaterRating {
  bool found = false;
  std::vector<double> discharge, elevation;
};
TailwaterRating ReadTailwaterRating(const std::vector<std::string>& lines);

// The first echoed CRESTPRFL table: station (characters 12-21) and elevation (22-31) per row,
// up to ENDTABLE; empty when the listing echoes none.
struct CrestProfile {
  std::vector<double> station, elevation;
};
CrestProfile ReadCrestProfile(const std::vector<std::string>& lines);

// The overtopping unit discharge per time: the stress table ("Stress on ...", rows from the
// fourth line after it, rows with a blank discharge skipped; characters 1-12 and 13-24) or, on
// a riprap slope (RIPRAP in characters 22-31 of the echoed OPTION card), the riprap flow table
// ("Flow on Riprapped Embankment"; characters 1-12 and 13-30), each from the fourth line after
// its heading.
// found is false when the table is absent. The rows end at the first blank line or the first
// row that cannot be read whole (its line noted, as is a blank line that more rows follow):
// they are matched to the routing times, and what follows a damaged row is not placed.
struct OvertopFlow {
  bool riprap = false, found = false;
  Damage damage;
  std::vector<double> time, discharge;
};
OvertopFlow ReadOvertopFlow(const std::vector<std::string>& lines);

// The run's options as the listing echoes them (OPTION card): a riprap slope (RIPRAP in
// characters 22-31) and whether a breach is analysed (not NOBREACH, NOBA or DRAWDOWN in 42-51).
struct EchoedOptions {
  bool riprap = false, breach = true;
};
EchoedOptions ReadEchoedOptions(const std::vector<std::string>& lines);

// The stress table's rows: time (1-12), gross stress in percent of allowable (37-48) and the
// time integral of the effective stress in percent of allowable (74-85).
struct StressTable {
  bool found = false;
  Damage damage;  // the first row not read whole, which ends the rows (as in OvertopFlow)
  std::vector<double> time, gross, effective;
};
StressTable ReadStressTable(const std::vector<std::string>& lines);

// The riprap flow table's rows: time (1-12) and discharge in percent of allowable (31-50).
struct RiprapTable {
  bool found = false;
  Damage damage;
  std::vector<double> time, percent;
};
RiprapTable ReadRiprapTable(const std::vector<std::string>& lines);

// Points of the reservoir tables: x the value, y the elevation.
struct ElevationPoints {
  bool found = false;  // the table's heading (or echoed card) is there
  std::vector<double> value, elevation;
  Damage damage;  // a listed table's blank line with rows after it
};
// The echoed STRUCTURE table: the 10 characters from column * 10 + 12 (column 3: the volume,
// column 4: the area) against the elevation in characters 22-31; rows without a value are
// skipped.
ElevationPoints ReadStructureColumn(const std::vector<std::string>& lines, int column);
// A listed volume table ("Listing of Tabular Data-Generated Volume" or "...-Expanded Volume"):
// up to five pairs per row after the count in characters 1-7, elevation in the 8 characters
// from 16k - 8, volume in the 8 from 16k, a pair where the row holds both fields. The rows end
// at the first blank line; one that rows follow is noted in `damage`, as is a row that cannot
// be read whole (a field that is no number, a field cut short, the listing's last line), which
// is left out.
ElevationPoints ReadVolumeTable(const std::vector<std::string>& lines, bool expanded);

// The dam's cross-section as the listing echoes it: every TEMPLATE table (station in
// characters 11-20, elevation in 21-30 of each row reaching character 21, up to ENDTABLE) and
// the cards of the trapezoid: the lowest positive elevation of the last CRESTPRFL table
// (characters 21-30), the DAMCREST width and the UPSTREAM and DWNSTREAM slopes (12-21) and the
// STROUTE valley floor (21-30); a value the listing does not echo is 0.
struct EchoedDamSection {
  struct Point {
    double station = 0, elevation = 0;
  };
  std::vector<std::vector<Point>> templates;
  double crest = 0, width = 0, valley = 0, upstream = 0, downstream = 0;
  std::optional<double> valleyFloor;  // the STROUTE echo, when the listing has one
};
EchoedDamSection ReadEchoedDamSection(const std::vector<std::string>& lines);

// The dam run summary's entries 1 to 40 (entry 0 unused) as the run manager gathers them from
// the listing: the echoed cards, the routing table's peaks, the stress or riprap table's
// maxima, the sentences of the results and the counts of lines naming an error or a warning.
// False when the scan stopped early (a field that is no number, the listing ending inside a
// table); the entries gathered up to then stay. unitDischargeMax is the largest unit discharge
// of the stress or riprap table.
inline constexpr int kDamSummaryEntries = 40;
using DamSummaryEntries = std::array<std::string, kDamSummaryEntries + 1>;
bool ScanListingSummary(const std::vector<std::string>& lines, DamSummaryEntries& entries,
                        double& unitDischargeMax);

// The k-th (from 1) stress section of the auxiliary exit channels, whose heading line, trimmed,
// is "Erosionally Effective Stress for Stability Analysis  of Aux. Exit Channel": its heading,
// three more lines (the fourth of the section holds the stress value in characters 45-52 and
// the second stress value in 76-81, each taken when the line is longer than where the field
// starts), the rows up to a blank line and, when the last row has "*" at character 91, the three
// lines of its footnote. The largest stress is characters 83-90 (trimmed) of the last row that
// is longer than 83 characters and ends in "max.". A section cut short by the end of the listing
// keeps what it has, its last line noted in `damage`; so is the blank line that ends the rows
// when rows of the section (a reach number in characters 12-15) follow it (NoteRowsAfterEnd).
// end is the index of the first line after the section (lines.size() when the section is
// absent).
struct StressSection {
  bool found = false;
  Damage damage;
  std::vector<std::string> lines;  // the section as the listing has it
  std::size_t end = 0;
  std::optional<std::string> stress, secondStress, largestStress;
};
StressSection ReadStressSection(const std::vector<std::string>& lines, int k);

// The error of a simulator's listing, blanks squeezed: the spillway simulator's record
// "***** Error(" with the lines that go on with it (up to an empty line or a line starting
// "*****"), joined by blanks; or the dam simulator's first line starting "Error --" or
// "Drawdown Option:", or "Reason--" behind "Execution terminated. ", or its fatal error ("Fatal
// Error..." or "***** Fatal ...", with the lines that go on with it). Nothing when there is none.
std::optional<std::string> ListingErrorLine(const std::vector<std::string>& lines);

// How the windows that read a run's listing name a listing that holds the simulator's error
// (ListingErrorLine): its run stopped, so the listing is no damaged file and the graph or table
// it would give is no finding. "NAME: the run stopped on an error: ERROR", NAME the listing's
// file name, ERROR the error line (the dam simulator's "Execution terminated. Reason--" left
// out, its reason kept). Nothing when the listing holds no such error.
std::optional<std::string> StoppedRunNotice(const std::filesystem::path& listing,
                                            const std::vector<std::string>& lines);
// The same for the listing read from `listing`; nothing when it is missing or cannot be read.
std::optional<std::string> StoppedRunNotice(const std::filesystem::path& listing);
// The same for the run of the input file (control file or spillway deck) at `inputPath`: its
// listing found by the simulators' name (ResultFilePath, extension "OUT").
std::optional<std::string> RunStoppedNotice(std::string_view inputPath);

// Whether a spillway simulator's error (ListingErrorLine) is its stop on an inflow hydrograph
// without a discharge above zero: the pool never reached the spillway, so it did not flow and
// there was nothing to analyse, a result of the dam run rather than a fault of the deck.
bool IsNoInflowStop(std::string_view errorLine);
// The same for the run of the spillway deck at `deckPath`: its listing found by the simulators'
// name (ResultFilePath, extension "OUT") holds that stop. False without a readable listing.
bool SpillwayRunHadNoInflow(std::string_view deckPath);

// Whether a dam simulator's listing ends as the listing of a finished run does: its last line
// that is not blank is "End of Run" (blanks around it aside). A listing cut short, or of a run
// that stopped, does not.
bool DamListingFinished(const std::vector<std::string>& lines);

// True when the dam listing's result sentences say a breach started ("Final breach width was"
// at the start of a line): the simulator then wrote its breach tables (NAME.HCT and NAME.BRE),
// which a run without a breach does not.
bool DamListingSaysBreachStarted(const std::vector<std::string>& lines);

// Whether the breach table `ext` ("HCT" or "BRE") of the run of the control file at
// `controlPath` is missing while the run's listing says the run wrote it.
bool BreachTableMissing(std::string_view controlPath, std::string_view ext);

// The echoed card of auxiliary spillway n: the first line that, left-trimmed of blanks and tabs,
// has "ASSURFACE n" (on a card longer than 30 characters) or "ASRATING  n" in characters 1-11.
// label is characters 12-20, code characters 31-38 of an ASSURFACE card or "N/A" for an
// ASRATING card, both trimmed; line is the card's index. Without such a card code is "N/F" and
// line is lines.size().
struct EchoedAuxCard {
  std::string label, code = "N/F";
  std::size_t line = 0;
};
EchoedAuxCard FindEchoedAuxCard(const std::vector<std::string>& lines, int n);

// The spillway simulator's listing cut to what concerns the auxiliary spillway. Kept: the lines
// through "80-80 LIST OF INPUT" and on through ENDJOB; then the lines up to "BASIC DATA" but for
// each line holding "NING - A STRUCTURE TABLE E" and the line after it (a warning each); four
// lines of note in place of "BASIC DATA"; the lines from "SUMMARY OF AUXIL" through a line of
// stars; the lines after "SPILLWAY --" through "1TARVO....JOB"; and all after the next line of 23
// stars. Lines holding "***** WARNING" among the dropped ones count as warnings, lines holding
// "***** ERROR" as errors. The filter stops after an error line or, when the echoed input holds
// no "STRUCTURE FALSE     ZERO" (noStructure false), at ENDJOB.
struct SpillwayListingFilter {
  std::vector<std::string> lines;
  int errors = 0, warnings = 0;
  bool noStructure = false;
};
SpillwayListingFilter FilterSpillwayListing(const std::vector<std::string>& listing);

}  // namespace orvane::exchange
