#pragma once
// The job loader: control words, the copy and echo of the deck, the dispatch of
// each card to its reader, table row counting and the shared error exit.

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "sim/spillway/deck_rules.h"
#include "sim/spillway/sim.h"

namespace orvane::spillway {

// The 26 control-word prefixes; a card's number is its row (1-based).
extern const std::array<const char*, 26> CONTROL_WORDS;

// Control-word numbers used by the dispatch.
enum CardNo : int32_t {
  kVEXA = 1,
  kHYD = 2,
  kPOOLDATA = 3,
  kBTMWIDTH = 4,
  kGOHYD = 5,
  kCOMMENT = 6,
  kENDTABLE = 7,
  kENDJOB = 8,
  kENDRUN = 9,
  kGRAPH = 10,
  kTITLE = 11,
  kASCREST = 12,
  kASDATA = 13,
  kASRATING = 14,
  kASINC = 15,
  kASFIL = 16,
  kASCOORD = 17,
  kASMATERIAL = 18,
  kASEXIT = 19,
  kASSURFACE = 20,
  kASSPRFL = 21,
  kASINLET = 22,
  kASEXSURF = 23,
  kASINSURF = 24,
  kBLANK = 25,
  kMORDU = 26
};

// Squeezes the blanks out of the 10-character control-word field (in place)
// and returns its number, 0 when no prefix matches.
int32_t CNTRL(std::string& field);

// Reads the cards of the next job (see the driver for the protocol).
void LOAD1(Sim& sim);

// Counts the rows of the table after the current card and leaves the scratch
// file at its first row. Returns false (after its message) at end of file.
bool RECCOUNT(Sim& sim, int32_t& rows);

// Reads the next scratch record; false at end of file.
bool nextCard(Sim& sim, CardRec& card);

// --- Messages -------------------------------------------------------------
// Each writes an empty record, then the given records.
void message(Sim& sim, std::initializer_list<std::string> lines);
// A warning; counted in NWARN when `counted`.
void warning(Sim& sim, bool counted, std::initializer_list<std::string> lines);
// The error exit of a fatal input error: one more NERROR, INPERR and JOBSTAT set.
// Always returns false so that readers can `return fatal(...)`.
bool errorExit(Sim& sim);
bool fatal(Sim& sim, std::initializer_list<std::string> lines);

// --- Card fields ----------------------------------------------------------
// A numeric field that holds no number: reported by the loader as a fatal
// input error naming the card.
struct BadNumber : std::runtime_error {
  BadNumber(std::string where, int first, int last, std::string text)
      : std::runtime_error("bad number"),
        where(std::move(where)),
        first(first),
        last(last),
        text(std::move(text)) {}
  std::string where;  // e.g. "the ASDATA record" or "row 3 of the ASCOORD table"
  int first, last;
  std::string text;
};

float realField(const CardRec& card, int first, int last, const std::string& where);
int32_t intField(const CardRec& card, int first, int last, const std::string& where);
inline float realField(const CardRec& card, NumField f, const std::string& where) {
  return realField(card, f.first, f.last, where);
}
inline int32_t intField(const CardRec& card, NumField f, const std::string& where) {
  return intField(card, f.first, f.last, where);
}

// --- Card readers (dispatched by LOAD1) -----------------------------------
// Each returns false after it took the error exit.
bool LPELT2(Sim& sim, const CardRec& card);
bool LHYD(Sim& sim, const CardRec& card);
bool readPOOLDATA(Sim& sim, const CardRec& card);
bool readBTMWIDTH(Sim& sim, const CardRec& card);
bool readASDATA(Sim& sim, const CardRec& card);
bool readMORDU(Sim& sim, const CardRec& card);
// GO,HYD: settles the fill materials, then LGORUN.
bool readGOHYD(Sim& sim, const CardRec& card);
void LGORUN(Sim& sim, const CardRec& card);

bool readASCOORD(Sim& sim, const CardRec& card);
bool readASMATERIAL(Sim& sim, const CardRec& card);
bool readASSURFACE(Sim& sim, const CardRec& card);
bool readASSPRFL(Sim& sim, const CardRec& card);

// Job cross-checks at GO,HYD.
void LOADCK(Sim& sim);
// Reach checks: mode 1 the ASSURFACE reaches, mode 4 the ASDATA inlet and exit values.
void SURFCK(Sim& sim, int mode);

}  // namespace orvane::spillway
