// Internals of the loading pass shared by its source files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/breach/load.h"
#include "sim/common/card.h"

namespace orvane::breach {

// Largest number of rows of any table of the control file.
inline constexpr int kMaxTableRows = 1000000;
// Largest number of values of a table sized by two counts of the file (cross-sections by crest
// points and template rows, auxiliary spillways by spillways and rows): 32 MB per column.
inline constexpr std::int64_t kMaxTableValues = 4000000;
// Widest embankment cross-section along the flow (ft): far beyond any embankment's base.
inline constexpr double kMaxSectionWidth = 10000.0;

// Integer part of a value (truncated toward zero, held within 32 bits).
int IntegerPart(double v);

// Sets the run status to 5 ("Required data is missing."); `what` names the data for the
// listing (the first named one is kept).
inline void MissingData(Model& m, std::string_view what) {
  m.Status = 5;
  if (m.MissingWhat.empty()) m.MissingWhat = what;
}

// State of one loading pass.
class Loader {
 public:
  Loader(Model& model, simc::CardDeck& deck, simc::Channel& listing)
      : m(model), deck(deck), out(listing) {}

  void Run();

 private:
  // Reads the next card into `card`; false at the end of the deck.
  bool Read();
  // Reads the next card and echoes it.
  bool ReadEcho();
  void Echo();
  double X(int first, int last) const { return simc::XGET(card.view(), first, last); }
  bool Blank(int first, int last) const;

  // One-card records.
  void Header();
  void Option();
  void Output();
  void StRoute();
  void Downstream();
  void HcModel();
  void PsInlet();
  void PsData();
  void PsCoeffs();
  void PsHood();

  // Table records.
  void ReadStructure();
  void ReadHyd();
  void ReadCrestProfile();
  void ReadTemplate();
  void ReadTailwater();
  void ReadAuxSpillway(bool rating);
  // A profile point whose station lies before the last one's stops the run (status 21), said
  // once, naming the card and the point.
  void StationsInOrder(const char* cardWord, int point, double station, double before);

  // Checks and derived data after "ENDRUN".
  void Checks();
  void BuildSections();
  // The fields the run cannot use outside their bounds (the principal spillway's, the
  // embankment's and the soil's), one rule for all of them: a blank one that has no default is
  // missing data (status 5), a given one outside its bounds stops the run (status 23).
  void FieldBounds();

  Model& m;
  simc::CardDeck& deck;
  simc::Channel& out;
  simc::Card card;
  bool endRunSeen = false;
  std::vector<bool> auxGiven;  // auxiliary spillways whose table was read (1-based)
  // The last cards of the bounded fields read, for the field rule.
  simc::Card psInletCard, psDataCard, psCoeffsCard, psHoodCard;
  simc::Card upstreamCard, damCrestCard, downstreamCard, hcModelCard;
};

}  // namespace orvane::breach
