// Opening the dam simulator's files (FILE_OPEN), the listing banner and card echo (LIST_DATA),
// and the output-name rule every simulator shares.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sim/common/card.h"
#include "sim/common/card_deck.h"
#include "sim/common/format.h"

namespace orvane::simc {

// The output stem of an input path: the path up to and including the last "." of its file name
// (the part after the last "/"). Points in folder names never count. No "." in the file name
// (or no file name): nullopt. "a/run1.OVC" gives "a/run1.".
std::optional<std::string> outputStem(std::string_view path);

// Writes lines (CR LF record ends) under a temporary name in the file's folder and renames it over
// the file, so a reader never sees half a file. false when the file cannot be written whole (the
// old file, if any, stays).
bool writeLinesReplacing(const std::filesystem::path& file, std::span<const std::string> lines);

// Removes an output; a link is removed, never followed, and a folder of that name is never
// removed: it is not an output. The temporaries of its name stay: they may be another run's,
// still writing. false when something of that name is left (a folder, or a file that cannot be
// removed).
bool removeOutput(const std::string& path);

// Removes the outputs stem + extension that a run may write, so that no file of an earlier run
// is left beside this run's. A link is removed, never followed.
void removeOutputs(std::string_view stem, std::span<const std::string_view> extensions);

// Tells on the console that an output file cannot be written (its old contents, if any, are not
// this run's).
void reportUnwritable(std::string_view path);

// Exit statuses of the console programs: the run produced its outputs; the run ended without
// them (bad input, a refused deck); an output file could not be written (a full disk, a
// folder that cannot be written).
inline constexpr int kExitDone = 0;
inline constexpr int kExitRunFailed = 1;
inline constexpr int kExitCannotWrite = 2;

// The files of one dam simulator run: unit 5 (control file, read whole), unit 6 (listing).
struct SimFiles {
  std::string inputFileName;  // the first command-line argument, as given
  std::string stem;           // output stem (see outputStem), empty until known
  CardDeck unit5;
  Channel unit6;  // the console until the listing is open
};

// Status messages of FILE_OPEN, indexed by status 1..4 (index 0 is empty).
inline constexpr std::string_view kFileOpenMessages[5] = {
    "", " Fatal Error--file name not given on command line.",
    " Fatal Error--file name given does not exist.",
    " Fatal Error--must have complete file name, including extention.",
    " Fatal Error--file given is larger than 64 MB."};
inline constexpr std::string_view kExecutionTerminated = " Execution terminated.";

// Opens the run's files from the command-line arguments (args excludes the program name).
// status is left unchanged on success, otherwise: 1 no argument, 2 the control file cannot be
// read, 3 its file name holds no "." (no file is created then), 4 the control file is larger
// than kMaxInputFileBytes. On success the outputs of an earlier run (stem + "OUT", "HCT",
// "BRE") are removed, unit5 holds the control file and unit6 is open on stem + "OUT", written
// whole or not at all (see Channel::openReplacing). When the listing cannot be created unit6
// stays on the console.
void FILE_OPEN(int& status, std::span<const std::string> args, SimFiles& files);

// Writes, at the first call (lineCount -100), the banner: execution date and time taken now,
// programDate, versionDate and title = columns 21-70 of this first card; then, at every call,
// the echo line " " + the 80 columns of the card. lineCount is set to 55 once the banner is out.
void LIST_DATA(Channel& unit, int& lineCount, std::string_view programDate,
               std::string_view versionDate, std::string& title, const Card& card);

// The banner lines for a given execution date ("MM/DD/YYYY") and time ("hh:mm:ss").
void writeBanner(Channel& unit, std::string_view executionDate, std::string_view programDate,
                 std::string_view versionDate, std::string_view time, std::string_view title);

}  // namespace orvane::simc
