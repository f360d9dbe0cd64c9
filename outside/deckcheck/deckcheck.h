// Vettor, the spillway-deck checker: reads one spillway deck and writes a report of numbered
// findings (errors "F" and warnings "W") by input screen, tab, table row and field, in the
// layout the error table reads.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace orvane::deckcheck {

// One finding of a deck.
struct Finding {
  char kind = 'F';             // 'F' error, 'W' warning
  int screen = 0;              // 5 hydrograph, 8 spillway properties, 9 the deck as a whole
  int tab = 0;                 // tab of the properties screen (1 profile, 2 geometry, 3 materials)
  int row = 0;                 // row of the table, or the card's number for messages 25, 26 and 89
  int field = 0;               // the value's place among the numbers of its card, 0 for none
  int message = 0;             // number of the message text
  std::vector<double> values;  // up to three values
  // In place of the values, the text at fault: an invalid line's field (or its control word),
  // a wrong program date.
  std::string text;
};

// Screens and message numbers of the findings.
inline constexpr int kScreenHydrograph = 5;
inline constexpr int kScreenProperties = 8;
inline constexpr int kScreenDeck = 9;
inline constexpr int kTabProfile = 1;
inline constexpr int kTabGeometry = 2;
inline constexpr int kTabMaterials = 3;

inline constexpr int kMsgDensitySmall = 7;
inline constexpr int kMsgHeadcutIndex = 8;
inline constexpr int kMsgDiameterLarge = 9;
inline constexpr int kMsgDetachmentLarge = 10;
inline constexpr int kMsgDeckDate = 25;
inline constexpr int kMsgInvalidLine = 26;
inline constexpr int kMsgBottomWidth = 32;
inline constexpr int kMsgNoHydrograph = 33;
inline constexpr int kMsgCoordEmpty = 34;
inline constexpr int kMsgCoordStations = 35;
inline constexpr int kMsgPlasticityIndex = 37;
inline constexpr int kMsgDiameter = 38;
inline constexpr int kMsgPercentClay = 39;
inline constexpr int kMsgPercentClayBlank = 42;
inline constexpr int kMsgProfileStations = 43;
inline constexpr int kMsgProfileElevation = 44;
inline constexpr int kMsgReachBeginOrder = 45;
inline constexpr int kMsgReachEndOrder = 46;
inline constexpr int kMsgReachesJoin = 47;
inline constexpr int kMsgMaintenanceBlank = 50;
inline constexpr int kMsgMaintenanceCode = 51;
inline constexpr int kMsgRootNegative = 52;
inline constexpr int kMsgValleyFloor = 54;
inline constexpr int kMsgTimeStep = 67;
inline constexpr int kMsgProfileReference = 31;
inline constexpr int kMsgDensityValue = 41;
inline constexpr int kMsgCoverNegative = 48;
inline constexpr int kMsgNoMaterialTable = 55;
inline constexpr int kMsgTieIn = 56;
inline constexpr int kMsgTieInOutside = 57;
// A topsoil fill number past the materials that names no ASMATERIAL row: the simulator stops
// on it when the topsoil is used.
inline constexpr int kMsgTopsoilNoRow = 58;
// The first ASSURFACE reach beginning downstream of the first ASSPRFL station: the simulator
// stops on it.
inline constexpr int kMsgReachBeginFirst = 61;
inline constexpr int kMsgSurfaceTableRequired = 65;
// Numbers after the 67 of the error table's own list.
inline constexpr int kMsgSurfaceAboveValley = 68;
inline constexpr int kMsgProfileNumber = 69;
inline constexpr int kMsgSurfaceEmpty = 70;
inline constexpr int kMsgProfileStationsOrder = 71;
inline constexpr int kMsgCoordOrder = 72;
inline constexpr int kMsgMaterialNumber = 73;
inline constexpr int kMsgRetardanceLarge = 74;
inline constexpr int kMsgCoverLarge = 75;
inline constexpr int kMsgSurfaceTableUnused = 76;
inline constexpr int kMsgMaterialOrder = 77;
inline constexpr int kMsgSurfacePoints = 78;
inline constexpr int kMsgNoCoord = 79;
inline constexpr int kMsgNoMaterialRow = 80;
inline constexpr int kMsgNoSurface = 81;
inline constexpr int kMsgValleyAboveSurface = 82;
inline constexpr int kMsgAdverseSlope = 83;
inline constexpr int kMsgTooLarge = 84;
inline constexpr int kMsgNoVexa = 85;
inline constexpr int kMsgNoInflow = 86;
inline constexpr int kMsgRetardanceLetter = 87;
// A deck without a GO,HYD record: the simulator analyses no job.
inline constexpr int kMsgNoGoHyd = 88;
// A card with a control word (a comment among them) inside a table: the simulator reads it as
// one of the table's rows.
inline constexpr int kMsgCardInTable = 89;
// A negative constructed topsoil fill depth on the ASSPRFL header: the simulator stops on it.
inline constexpr int kMsgTopsoilNegative = 90;
// An ASSURFACE reach that ends upstream of its beginning: the simulator stops on it.
inline constexpr int kMsgReachReversed = 91;
// An ASCOORD point with a distance and a blank elevation: the simulator stops on it.
inline constexpr int kMsgCoordElevation = 92;
// An ASCOORD point after the table's last point with a distance and an elevation above 0 that
// holds a value: the simulator stops rather than leave it out.
inline constexpr int kMsgCoordPointLeftOut = 93;
// A blank vegetal cover factor: the simulator reads 0 and warns.
inline constexpr int kMsgCoverBlank = 94;
// An ASSPRFL point after the table's last point with a station or an elevation above 0 that
// holds a value: the simulator stops rather than leave it out.
inline constexpr int kMsgProfilePointLeftOut = 95;
// A HYD flow left blank before a later flow: the simulator reads 0 and warns.
inline constexpr int kMsgFlowBlank = 96;
// A BTMWIDTH value at or below 0 after the last width above 0, or a blank before it: the
// simulator stops on it.
inline constexpr int kMsgBottomWidthRefused = 97;
// An ASDATA tie-in station given with an ASSPRFL profile outside the profile's stations: the
// simulator stops on it.
inline constexpr int kMsgTieInOutsideProfile = 98;
// An ASDATA tie-in station given with an ASSPRFL profile inside it but not at its crest: the
// simulator warns and takes the crest station.
inline constexpr int kMsgTieInReplaced = 99;
// A negative ASDATA side slope: the simulator stops on it.
inline constexpr int kMsgSideSlopeNegative = 100;
// A negative BTMWIDTH value before the last width above 0: the simulator stops on it.
inline constexpr int kMsgBottomWidthNegative = 101;

// Checks the lines of a deck (without line ends) and returns its findings in deck order, the
// findings about missing cards last. Each job is also judged as a whole at its GO,HYD card, as
// the spillway simulator judges it before its run: the tables it requires, the materials it
// uses, the spillway surface the tables form against the valley floor.
std::vector<Finding> checkDeck(const std::vector<std::string>& lines);

// The report: the counts of errors and warnings (2I5), then one line per finding
// (A1,6I5,3F10.2): kind, screen, tab, row, 0, field, message, values; a finding with a text
// shows it in the first value's ten columns (A10) instead.
std::vector<std::string> reportLines(const std::vector<Finding>& findings);

// The console program: args are the command-line arguments without the program name. Writes
// the report as the deck path up to the last "." of its file name followed by "ER1". With no
// argument or a deck it cannot read it prints one console line and writes no report. Returns the
// exit status of simc::runCheckerProgram: 0 report written, 1 no deck or report name, 2 the
// report could not be written whole.
int runVettor(std::span<const std::string> args);

}  // namespace orvane::deckcheck
