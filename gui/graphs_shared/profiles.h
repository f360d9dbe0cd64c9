// The profile records of the material graphs (spillway geology, dam section, headcut advance)
// and the readers that fill them: the spillway deck (material coordinate tables, material rows,
// the MORDU card, the barrier station and the topsoil depth) and the spillway simulator's
// geology and existing-profile graph files.
// Each result window keeps its own records; the erosion results window keeps its points in
// single precision and fewer records, which the record set's options express.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "deck/deck_tables.h"
#include "exchange/spillway_results.h"

namespace orvane::graphs_shared {

constexpr int kProfileRecords = 103;  // records 0 to 102
constexpr int kRecordPoints = 3002;   // points 0 to 3001

// One polyline with its name and material texts.
struct ProfileLine {
  std::vector<double> X, Y;  // grown on demand; values past PointCount are kept
  int16_t PointCount = 0;
  std::string Name;
  int32_t DrawOrder = 0;
  std::string MaterialName;
  std::string ErodibilityIndexText;

  double PX(int j) const { return j >= 0 && j < static_cast<int>(X.size()) ? X[j] : 0.0; }
  double PY(int j) const { return j >= 0 && j < static_cast<int>(Y.size()) ? Y[j] : 0.0; }
};

// Limits and precision of a window's record set.
struct ProfileOptions {
  int records = kProfileRecords;  // usable record indexes 0 .. records - 1
  int points = kRecordPoints;     // usable point indexes 0 .. points - 1
  bool singlePrecision = false;   // values stored rounded to single precision
};

// The erosion results window's set: series 0 to 101 of 30,001 single-precision points.
inline ProfileOptions ErosionWindowProfiles() {
  return {102, 30001, true};
}

class ProfileSet {
 public:
  explicit ProfileSet(ProfileOptions options = {}) : options_(options) {}
  const ProfileOptions& Options() const { return options_; }
  ProfileLine& operator[](int k) { return lines_[k]; }
  const ProfileLine& operator[](int k) const { return lines_[k]; }
  bool ValidRecord(int k) const { return k >= 0 && k < options_.records; }
  // Stores point j of record k (the station, the elevation, or both); false when either index
  // is beyond the set's limits.
  bool SetX(int k, int j, double x);
  bool SetY(int k, int j, double y);
  bool Set(int k, int j, double x, double y) { return SetX(k, j, x) && SetY(k, j, y); }

 private:
  bool Grow(int k, int j);
  ProfileOptions options_;
  std::array<ProfileLine, kProfileRecords> lines_;
};

// Point counts of the records as a graph-file reader found them.
using PointCounts = std::array<int16_t, kProfileRecords>;

// The six texts of the MORDU card.
struct MorduTexts {
  std::string ThresholdCoefficientText, ThresholdExponentText, RateCoefficientText,
      RateExponentText, RateLimitText, RateFormText;
};

// What the deck readers leave in a window besides the records.
struct DeckValues {
  MorduTexts mordu;
  std::string DeckWorkText;
  double BarrierStation = 0;
  bool HasBarrier = false;
  double TopsoilDepth = 0;
  // The topsoil depth as typed in the deck (the erosion results window's topsoil line).
  std::string TopsoilDepthText;
};

// The deck of a spillway run: SpillwayDeckFile, or ProjectDirectory/SelectedEntry.d2d when it
// is empty.
std::string DeckPathOrDefault(const std::string& spillwayDeckFile,
                              const std::string& projectDirectory,
                              const std::string& selectedEntry);

// The deck of a spillway run read into its tables; nothing when the file cannot be read. A
// drawing reads it once and hands it to the readers below.
std::optional<deck::SpillwayDeckTables> ReadDeckTables(const std::string& deckPath);

// The time of a spillway run's first inflow ordinate: the start on its deck's HYD table, a
// blank start 0, as the spillway simulator reads it. Nothing when the deck cannot be read, has
// no HYD table or its start is not a number.
std::optional<double> HydrographStartOf(const std::optional<deck::SpillwayDeckTables>& deck);

// The hydrograph graph file of a spillway run (.DG4, beside its deck `deckPath`) with ordinate
// k at the deck's start + k x the file's step: the spillway simulator's own times, those of its
// listing and of the dam run's routing table. Without a start from the deck the file is not
// taken (nothing read), so that no curve stands on a made-up time axis.
exchange::Hydrograph ReadRunHydrograph(const std::string& deckPath,
                                       const std::filesystem::path& dg4File,
                                       int maxOrdinates = 5000);

// readStructureData: the coordinate tables into the records at their material numbers
// (points from 1), the material rows' erodibility index texts and the MORDU texts.
// profileCount becomes the number of coordinate tables and erodibilityMethod 1, or 2 with a
// MORDU card. An error (a coordinate that is no number, a material number or point beyond the
// records) ends the reading, keeping what was stored. A table without "ENDTABLE" ends at the
// end of the deck. Returns false on any error.
bool ReadStructureData(const deck::SpillwayDeckTables& deck, ProfileSet& lines, DeckValues& values,
                       int16_t& profileCount, int16_t& erodibilityMethod);

// ReadSpillwayCoordValue: BarrierStation / HasBarrier from columns 41-50 of the first card
// whose first 7 characters are "ASCOORD" or "ESCOORD".
bool ReadSpillwayCoordValue(const deck::SpillwayDeckTables& deck, DeckValues& values);
// ReadSpillwayProfileValue: TopsoilDepth from columns 21-30 of the first "ASSPRFL" card.
bool ReadSpillwayProfileValue(const deck::SpillwayDeckTables& deck, DeckValues& values);

// What ReadSpillwayProfiles found besides the records.
struct GeologyRead {
  bool geologyRead = false;  // the geology file was opened and its headings read
  bool profileRead = false;  // the existing-profile file was opened and its headings read
  int blocks = 0;            // records filled over both files
  int materials = 0;         // material records read whole from the geology file (up to its count)
  std::array<std::string, 4> header;  // GraphFileHeader (lines 1 to 3 of the geology file)
  std::string StationLimitLowText, StationLimitHighText;  // third line of the .DG5
  // The notice of a file with a block that could not be read whole (plot::DamageNotice); the
  // reading stops before that block.
  std::vector<std::string> damaged;
};

// The geology file (.DG1, else .DG2) and the existing-profile file (.DG5) of the run's deck
// into records 0, 1, ...; counts(k) the points of record k; lineCount the geology file's line
// count (kept when the file cannot be read). Record lineCount is named "Surface" and
// lineCount + 1 "AS Prof" once the existing-profile file is read. A line's name is
// characters 5 to 16, trimmed. Blocks beyond the records, points beyond a record or a block
// that cannot be read whole (named in `damaged`) end the reading, keeping what was read.
GeologyRead ReadSpillwayProfiles(const std::string& deckPath, ProfileSet& lines,
                                 PointCounts& counts, int16_t& lineCount);

// SplitWords: word n (from 1) of a text; the last word when it has fewer; "" for an empty
// text or one of blanks only.
std::string SplitWords(const std::string& text, int n);

// The valley floor of a graph file's third heading line (its fifth word); nullopt when the
// word is missing or no number.
std::optional<double> ValleyFloorOf(const std::string& headerLine3);

}  // namespace orvane::graphs_shared
