#pragma once
// The single data area of a TarvoSim run: run-wide values, the current job,
// the card scratch records, the output files, and the state of the surface
// builder and of the integrity analysis. Every routine of the simulator takes
// it by reference.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/common/replace_file.h"
#include "sim/spillway/analysis.h"
#include "sim/spillway/job.h"
#include "sim/spillway/listing.h"
#include "sim/spillway/surface.h"

namespace orvane::spillway {

// One record of the card scratch file: the control-word number and columns
// 11-80 of the card (70 characters).
struct CardRec {
  int32_t num = 0;
  std::string rest;  // 70 characters

  // Columns first..last (card columns 11..80) as text.
  std::string cols(int first, int last) const { return rest.substr(first - 11, last - first + 1); }
};

// Paths derived from the deck path (FILEOPEN).
struct Files {
  std::string deck;       // the deck path as given
  std::string base;       // deck path up to the extension of its file name
  std::string graphName;  // file name of the base without its folder ("G" when empty)
  std::string dhy;        // <base>.DHY when the deck asks for graphics, else empty
  std::string dis;        // <base>.DIS when the deck asks for graphics, else empty
};

struct Sim {
  Run run;
  Job job;
  Files files;
  Listing listing;  // <base>.OUT
  Listing dhy;      // <base>.DHY (closed when the deck has no GRAPH card)
  Listing dis;      // <base>.DIS (closed when the deck has no GRAPH card)
  // Graph files written so far, by name: each written to a temporary of its own and renamed
  // over its name at the run's end (closeOutputs).
  std::map<std::string, simc::ReplacingFile> graphFiles;
  std::string unwritable;   // the first output a record of which could not be written
  bool writeGraphs = true;  // false: graph blocks are not written (a run that keeps no files)

  std::vector<CardRec> cards;          // the card scratch file
  std::size_t cardPos = 0;             // next record to read
  bool copied = false;                 // the deck was copied and echoed (first LOAD1 call)
  std::vector<std::string> deckLines;  // the deck as read by FILEOPEN (80 columns each)

  Geometry geo;  // spillway surface and layers (surface builder)
  Analysis ana;  // integrity analysis per bottom width
};

}  // namespace orvane::spillway
