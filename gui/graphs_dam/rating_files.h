// Readers of the listing's discharge rating table and of the tailwater rating it echoes.
// The rating table has four layouts, told apart by its title lines and the number of
// auxiliary spillways the listing echoes (ASSURFACE / ASRATING cards).
#pragma once

#include <string>
#include <vector>

namespace orvane::graphs_dam {

struct RatingRow {
  double elevation = 0, principal = 0, aux[3] = {0, 0, 0}, overtop = 0, total = 0, tailwater = 0;
};

struct RatingTable {
  bool headingFound = false;
  bool hasPrincipal = false;  // the run has a principal spillway
  int auxCount = 0;           // auxiliary spillways, 0 to 3
  std::vector<RatingRow> rows;
};

// The number of auxiliary spillways the listing echoes (at most 3).
int EchoedAuxCount(const std::vector<std::string>& lines);

// The rows of "Spillway and Overtop Discharge Rating": the lines after the heading whose
// characters 1-12 hold a number, up to the first blank line after a row. Columns by layout:
// a principal spillway and no auxiliary one: 13 PS, 25 overtop, 37 total, 49 tailwater;
// neither: 49 overtop (total = overtop), 73 tailwater; n auxiliary spillways: 13 PS,
// 25 + 12k spillway k, 61 overtop, 73 total, 85 tailwater.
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
// ("Flow on Riprapped Embankment", lines from the second after it; characters 1-12 and 13-30).
// found is false when the table is absent.
struct OvertopFlow {
  bool riprap = false, found = false;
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
  std::vector<double> time, gross, effective;
};
StressTable ReadStressTable(const std::vector<std::string>& lines);

// The riprap flow table's rows: time (1-12) and discharge in percent of allowable (31-50).
struct RiprapTable {
  bool found = false;
  std::vector<double> time, percent;
};
RiprapTable ReadRiprapTable(const std::vector<std::string>& lines);

// Points of the reservoir tables: x the value, y the elevation.
struct ElevationPoints {
  bool found = false;  // the table's heading (or echoed card) is there
  std::vector<double> value, elevation;
};
// The echoed STRUCTURE table: the 10 characters from column * 10 + 12 (column 3: the volume,
// column 4: the area) against the elevation in characters 22-31; rows without a value are
// skipped.
ElevationPoints ReadStructureColumn(const std::vector<std::string>& lines, int column);
// A listed volume table ("Listing of Tabular Data-Generated Volume" or "...-Expanded Volume"):
// up to five pairs per row, elevation in the 8 characters from 16k - 8, volume from 16k, a
// pair only where the row is at least 16k characters long.
ElevationPoints ReadVolumeTable(const std::vector<std::string>& lines, bool expanded);

}  // namespace orvane::graphs_dam
