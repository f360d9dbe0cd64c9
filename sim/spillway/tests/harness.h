#pragma once
// Helpers of the spillway tests: decks as lines, running TarvoSim in a folder
// of its own, and loading a deck in process.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sim/spillway/sim.h"
#include "testsupport/testsupport.h"

namespace orvane::spillway::test {

namespace fs = std::filesystem;

using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::TempDir;

// Writes the deck lines, each ended by CR LF.
void writeDeck(const fs::path& path, const std::vector<std::string>& lines);

// An example deck of examples/SpillwayDecks as lines.
std::vector<std::string> exampleDeck(const std::string& name);

// Runs TarvoSim in `dir` with the given arguments (each passed as it stands);
// returns what it printed on the console. Throws when it does not exit with 0 (outputs written)
// or 1 (the run ended on an input error).
std::string runTarvo(const fs::path& dir, const std::vector<std::string>& args = {});

// Index of the first occurrence of `block` as consecutive lines of `lines`, or -1.
long findBlock(const std::vector<std::string>& lines, const std::vector<std::string>& block);

// A deck loaded in process: LOAD1 called until a job is ready, the deck ends
// or an input error stops the run (`calls` times a job is taken).
struct Loaded {
  std::unique_ptr<Sim> sim;
  std::vector<std::string> listing;  // the lines written by the loader
};
Loaded loadDeck(const std::vector<std::string>& deck, int jobs = 1);

// Deck edits.
// Replaces columns first.. of the first line starting with `prefix` (the
// line is padded as needed); `nth` picks a later match (0 = first).
void setCols(std::vector<std::string>& deck, const std::string& prefix, int first,
             const std::string& text, int nth = 0);
// The index of the nth line starting with prefix (throws when absent).
std::size_t lineOf(const std::vector<std::string>& deck, const std::string& prefix, int nth = 0);
// Removes a table: its card (nth line starting with prefix), rows and ENDTABLE.
void removeTable(std::vector<std::string>& deck, const std::string& prefix, int nth = 0);
// Sets columns of row `row` (1-based) of the table whose card is the nth line with prefix.
void setRowCols(std::vector<std::string>& deck, const std::string& prefix, int row, int first,
                const std::string& text, int nth = 0);
// Removes row `row` of that table.
void removeRow(std::vector<std::string>& deck, const std::string& prefix, int row, int nth = 0);

}  // namespace orvane::spillway::test
