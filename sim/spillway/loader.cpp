// The job loader: copy and echo of the deck, dispatch of the cards, RECCOUNT
// and the error exit shared by the card readers.

#include "sim/spillway/loader.h"

#include "sim/spillway/fields.h"
#include "sim/spillway/fmt.h"

namespace orvane::spillway {

// The order is the numbering: it must match CardNo. Each entry is padded to the five characters
// CNTRL compares, and the all-blank entry gives a blank control field its own number, 25.
const std::array<const char*, 26> CONTROL_WORDS = {
    "VEXA ", "HYD  ", "POOLD", "BTMWI", "GO,HY", "*    ", "ENDTA", "ENDJO", "ENDRU",
    "GRAPH", "TITLE", "ASCRE", "ASDAT", "ASRAT", "ASINC", "ASFIL", "ASCOO", "ASMAT",
    "ASEXI", "ASSUR", "ASSPR", "ASINL", "ASEXS", "ASINS", "     ", "MORDU"};

// Only the first five squeezed characters count. "GO , HYD" becomes "GO,HYD" and matches "GO,HY",
// number 5, while "HYDRO" matches nothing because the HYD entry needs two blanks after it.
int32_t CNTRL(std::string& field) {
  field.resize(10, ' ');
  int k = 0;
  for (int i = 0; i < 10; ++i) {
    if (field[i] != ' ') {
      // While no blank has been met, k equals i and the character must stay; without this test it
      // would be overwritten with a blank.
      if (k < i) {
        field[k] = field[i];
        field[i] = ' ';
      }
      ++k;
    }
  }
  const std::string_view head(field.data(), 5);
  for (std::size_t n = 0; n < CONTROL_WORDS.size(); ++n)
    if (head == CONTROL_WORDS[n]) return static_cast<int32_t>(n + 1);
  return 0;
}

// --- Messages ---------------------------------------------------------------

void message(Sim& sim, std::initializer_list<std::string> lines) {
  sim.listing.blank();
  for (const auto& l : lines) sim.listing.rec(l);
}

void warning(Sim& sim, bool counted, std::initializer_list<std::string> lines) {
  message(sim, lines);
  if (counted) ++sim.run.NWARN;
}

bool errorExit(Sim& sim) {
  ++sim.run.NERROR;
  sim.run.INPERR = 1;
  sim.run.JOBSTAT = 1;
  return false;
}

bool fatal(Sim& sim, std::initializer_list<std::string> lines) {
  message(sim, lines);
  return errorExit(sim);
}

// --- Card fields ------------------------------------------------------------

float realField(const CardRec& card, int first, int last, const std::string& where) {
  const std::string text = card.cols(first, last);
  auto v = readReal(text);
  // Throwing spares the readers a check after every field: the catch in LOAD1 reports the columns
  // and takes the error exit.
  if (!v) throw BadNumber(where, first, last, text);
  return *v;
}

int32_t intField(const CardRec& card, int first, int last, const std::string& where) {
  const std::string text = card.cols(first, last);
  auto v = readInt(text);
  if (!v) throw BadNumber(where, first, last, text);
  return *v;
}

// --- Scratch file -----------------------------------------------------------

bool nextCard(Sim& sim, CardRec& card) {
  // cardPos is the single read position of the scratch records, shared with RECCOUNT, so whatever
  // one consumes the other no longer sees.
  if (sim.cardPos >= sim.cards.size()) return false;
  card = sim.cards[sim.cardPos++];
  return true;
}

bool RECCOUNT(Sim& sim, int32_t& rows) {
  int32_t k = 0;
  const std::size_t start = sim.cardPos;
  for (;;) {
    // Here cardPos stays at the end, so the next read finds no card and LOAD1 reports the deck as
    // ended.
    if (sim.cardPos >= sim.cards.size()) {
      sim.listing.rec(" *****Error*****  Encountered EOF before finding an 'ENDTABLE' record.");
      rows = 0;
      return false;
    }
    ++k;
    if (sim.cards[sim.cardPos++].num == kENDTABLE) break;
  }
  // k also counted the ENDTABLE card: three rows and ENDTABLE give k = 4 and rows = 3. The
  // position is then put back so that the reader can go through the rows itself.
  rows = k - 1;
  sim.cardPos = start;
  return true;
}

// --- Copy and echo ----------------------------------------------------------

namespace {

void writeHeading(Sim& sim) {
  Listing& l = sim.listing;
  // The leading "1" is the printer control character for a new page; the leading blank of the
  // other records means single spacing.
  l.rec("1" + std::string(79, '*'));
  l.rec(" VEXA Xeq " + A(10, sim.run.RUNDATE) + X(3) + "Spillway Integrity Analysis Program");
  l.rec(X(6) + "Ver " + A(8, Run::VERSION) + X(26) + "Time " + A(8, sim.run.RUNTIME));
  l.blank();
  l.rec(X(1) + std::string(26, '*') + " 80-80 List of Input Data " + std::string(27, '*'));
  l.blank();
}

// Copies the deck into the scratch records, echoing every card. False when a
// card has an unknown control word (the error exit was taken).
bool copyDeck(Sim& sim) {
  sim.cards.clear();
  bool first = true;
  for (const std::string& line : sim.deckLines) {
    // Columns 1-10 become the control field and columns 11-80 the rest; short lines are filled
    // with blanks, so both parts have their full width.
    std::string field = pad(line, 10);
    const std::string rest = pad(line.size() > 10 ? std::string_view(line).substr(10) : "", 70);
    const int32_t num = CNTRL(field);
    if (first) writeHeading(sim);
    first = false;
    // CNTRL has already squeezed the field in place, so the echo shows the control word without
    // its inner blanks.
    sim.listing.rec(" " + field + rest);
    if (num == 0) {
      sim.listing.blank();
      sim.listing.rec(" Error -- The above Control Word is invalid.  Correct and re-submit.");
      sim.listing.blank();
      sim.listing.blank();
      // Drops the cards copied so far, so none of the deck is run. Since sim.copied stays set, a
      // later LOAD1 call does not copy again but finds no card and sets JOBSTAT to 2.
      sim.cards.clear();
      return errorExit(sim);
    }
    sim.cards.push_back(CardRec{num, rest});
  }
  sim.cardPos = 0;
  return true;
}

// Writes the message only; neither NWARN nor NERROR changes, and reading goes on.
void ignoredCard(Sim& sim) {
  Listing& l = sim.listing;
  l.blank();
  l.blank();
  l.rec(" ***** Message - This file contains an invalid control word which has been ignored.");
  l.blank();
  l.blank();
}

void endJob(Sim& sim) {
  Listing& l = sim.listing;
  l.blank();
  l.rec("1VEXA.....Job Complete.");
  l.write("(1X,79('-'),/,/,1X,A50)", sim.run.HDRTEXT);
  sim.run.JOBSTAT = 1;
  // The next job starts from fresh per-job state.
  sim.job = Job{};
  // A fresh Job has empty material arrays, so they must be created again from the pre-pass counts
  // before the next job's cards are read. Values in sim.run, such as HDRTEXT and the error counts,
  // carry over.
  sim.job.size(sim.run.counts);
}

void endRun(Sim& sim) {
  Listing& l = sim.listing;
  for (int i = 0; i < 4; ++i) l.blank();
  l.rec(" VEXA.....Computations Complete.");
  l.blank();
  l.blank();
  sim.run.JOBSTAT = 2;
}

// Hands one card to its reader. Returns true when the call of LOAD1 ends here.
bool dispatch(Sim& sim, const CardRec& card) {
  // The readers return false after an error exit, so their result is negated: true here means stop
  // reading.
  switch (card.num) {
    case kVEXA:
      return !LPELT2(sim, card);
    case kHYD:
      return !LHYD(sim, card);
    case kPOOLDATA:
      return !readPOOLDATA(sim, card);
    case kBTMWIDTH:
      return !readBTMWIDTH(sim, card);
    case kGOHYD:
      if (!readGOHYD(sim, card)) return true;
      // Set before LOADCK, so that an error exit taken during the cross-checks is not overwritten
      // with "ready to run".
      sim.run.JOBSTAT = 0;
      LOADCK(sim);
      return true;
    // These cards need no action at this point, and reading continues with the next one.
    case kCOMMENT:
    case kENDTABLE:
    case kGRAPH:
    case kTITLE:
    case kBLANK:
      return false;
    case kENDJOB:
      endJob(sim);
      return true;
    case kENDRUN:
      endRun(sim);
      return true;
    // These words are known to CNTRL, so they pass the deck copy, but no reader exists for them
    // here; the card is skipped with a message.
    case kASCREST:
    case kASRATING:
    case kASINC:
    case kASFIL:
    case kASEXIT:
    case kASINLET:
    case kASEXSURF:
    case kASINSURF:
      ignoredCard(sim);
      return false;
    case kASDATA:
      return !readASDATA(sim, card);
    case kASCOORD:
      return !readASCOORD(sim, card);
    case kASMATERIAL:
      return !readASMATERIAL(sim, card);
    case kASSURFACE:
      return !readASSURFACE(sim, card);
    case kASSPRFL:
      return !readASSPRFL(sim, card);
    case kMORDU:
      return !readMORDU(sim, card);
    default:
      return false;
  }
}

}  // namespace

// Reads cards until one ends the call: a job ready to run, ENDJOB, ENDRUN, a fatal error or the
// end of the deck. The caller learns which from JOBSTAT, and the next call goes on from cardPos.
void LOAD1(Sim& sim) {
  // The deck is copied once for the whole run; the flag is set before copying, so a failed copy is
  // not tried again.
  if (sim.run.NCW == 0 && !sim.copied) {
    sim.copied = true;
    if (!copyDeck(sim)) return;
  }
  sim.job.coordSeen = false;  // the barrier fields come from the first ASCOORD card of this call
  CardRec card;
  for (;;) {
    // A deck that runs out without ENDRUN gets the same status, 2, but not the closing records of
    // endRun.
    if (!nextCard(sim, card)) {
      sim.run.JOBSTAT = 2;
      return;
    }
    // Stored before dispatch, so NCW names the card even when its reader fails.
    sim.run.NCW = card.num;
    try {
      if (dispatch(sim, card)) return;
    } catch (const BadNumber& e) {
      // A bad number ends the call just as a reader's own fatal error does, with INPERR set and
      // JOBSTAT 1.
      fatal(sim, {" ***** Error - Columns " + std::to_string(e.first) + "-" +
                      std::to_string(e.last) + " of " + e.where + " do not hold a number:",
                  X(19) + "'" + e.text + "'."});
      return;
    }
  }
}

}  // namespace orvane::spillway
