// The card pass, the card rules, the essential-record check, the cross-record checks and the
// report writer of the control-file checker.
#include "sim/checker/checker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "sim/common/checker_program.h"
#include "sim/common/format.h"
#include "sim/common/hydraulics.h"

namespace orvane::checker {

const std::array<CheckMessage, 92> CHECK_MESSAGES = {{
    {"", 0},
    {"Invalid control word.", 0},
    {"Program date incorrect.", 0},
    {"Spillway ref. numbers do not match.", 0},
    {"Auxiliary Spillway Crest below base of dam.", 1},
    {"Required data is missing.", 0},
    {"Must have two CRESTPRFL records.", 0},
    {"Top of dam less than base of dam.", 1},
    {"Top of dam less than spillway crest.", 2},
    {"Upstream option not recognized.", 0},
    {"Downstream option not recognized.", 0},
    {"D50 is a required entry for RipRap.", 0},
    {"RipRap Thickness is a required entry.", 0},
    {"Riprap Thick. must be at least 2 times d50.", 2},
    {"TEMPLATE: Station for slope not in table.", 2},
    {"Coefficient required for option selected.", 0},
    {"HCMODEL must be either 1 or 2.", 0},
    {"Bot. Width and Side Slope are required.", 0},
    {"Conflicts with OPTION selection.", 0},
    {"Value is less than minimum allowed.", 2},
    {"Value is greater than recommended maximum.", 2},
    {"Value is outside the permitted range.", 3},
    {"ASRATING: Elev. less than lowest Structure value.", 0},
    {"Values must increase.", 2},
    {"Elevation is less than base of dam elevation.", 2},
    {"TEMPLATE used only with DETAILED option.", 0},
    {"Elevation not in range given on CRESTPRFL record.", 3},
    {"Must be at least 3 TEMPLATE records.", 0},
    {"Field may not be blank.", 0},
    {"STROUTE must precede CRESTRFL.", 1},
    {"Elevation is below base of dam.", 2},
    {"Elev. to start routing is less than base of dam.", 2},
    {"This essential record is missing -", 0},
    {"Aux. Spillway Ref. number is missing or greater than 3.", 0},
    {"Prin. Spw. rating: first discharge must be zero", 0},
    {"Hydrograph Delta T is missing or zero.", 0},
    {"STROUTE and CRESTPRFL must precede STRUCTURE.", 0},
    {"STRUCTURE max. elevation less than CRESTPRFL max.", 2},
    {"STRUCTURE must have 2 or more data records.", 0},
    {"STRUCTURE elev. table cannot contain negatives.", 1},
    {"STRUCTURE must have Area and/or Volume entries.", 0},
    {"Elev. to start routing is above Structure table max.", 2},
    {"Structure type must be in col. 71-72 of PSpDATA.", 0},
    {"Structure type (col. 71-72 of PSpDATA) is invalid.", 0},
    {"First TAILWATER outflow should be zero.", 1},
    {"PSpCOEFF required when PSpINLET is used.", 0},
    {"Orifice area is greater than Prin. Spw. conduit.", 2},
    {"Bend elevation less than outlet elevation.", 2},
    {"Outlet elevation equal to or greater than Inlet.", 2},
    {"Bend elevation equal to or greater than Inlet.", 2},
    {"LS Orifice crest is equal to or greater than HS crest.", 2},
    {"Number of conduits must be entered.", 0},
    {"Length of conduit(s) is required.", 0},
    {"Outlet elevation is greater than the riser invert.", 2},
    {"Outlet elev. is equal to or greater than PS crest.", 2},
    {"Riser elev. is greater than the PS crest elev.", 2},
    {"Riser elev. is greater than the orifice crest.", 2},
    {"Conduit width cannot be zero.", 0},
    {"Conduit height cannot be zero.", 0},
    {"Conduit diameter cannot be zero.", 0},
    {"Inlet weir length greater than 5 x conduit diameter.", 2},
    {"Inlet weir length greater than 5 x cond width or height.", 2},
    {"Crest elevation outside limits of structure table.", 3},
    {"ASRATING: Elevation greater than structure max elev.", 3},
    {"ASRATING: First discharge cannot be zero or negative.", 0},
    {"ORVANE must be the first record.", 0},
    {"OPTION: Elevation must be given with \"FEET\" selected.", 0},
    {"OPTION: Percentage must be between 0. and 100.", 0},
    {"DWNSTREAM: Representative Particle Diameter is zero.", 0},
    {"Zero storage elev. is above base of dam or Tailwater.", 3},
    {"OPTION: DD Elev/Pct within 0.01 feet of low Crest.", 0},
    {"Stability Analysis reqires particle diameter.", 0},
    {"Stability Analysis requires Exit Channel Station.", 0},
    {"Value is not a number.", 0},
    {"Inflow hydrograph required unless Drawdown is used.", 0},
    {"Must have Elev. to Start Routing.", 0},
    {"ENDRUN record is missing.", 0},
    {"Hydrograph must have 2 or more points.", 0},
    {"Must be at least 4 TEMPLATE records.", 0},
    {"TEMPLATE: Downstream face is level at slope station.", 0},
    {"PSpDATA required when PSpINLET or PSpHOOD is used.", 0},
    {"Aux. Spillway must have 2 or more data records.", 0},
    {"Embankment cross-section wider than 10000 feet.", 1},
    {"Drawdown reference elevation outside limits.", 3},
    {"A table is larger than the program can hold.", 0},
    {"Structure table spans too many INTER increments.", 0},
    {"Hydrograph has no flow above zero.", 0},
    {"Retardance must be a number; the class letter gives:", 1},
    {"Table ends before its ENDTABLE; rows after it are skipped. Ends at line:", 1},
    {"Table has no ENDTABLE; it ends at the next record, on line:", 1},
    {"Table has no ENDTABLE; it uses up, unread, the record on line:", 1},
    {"ENDRUN ends the deck early; the simulator reads none of the records after it, from line:", 1},
}};

std::string LEFTPACK(std::string_view text, int first, int last, int n) {
  std::string out(static_cast<std::size_t>(std::max(n, 0)), ' ');
  std::size_t placed = 0;
  first = std::max(first, 1);
  last = std::min(last, static_cast<int>(text.size()));
  for (int col = first; col <= last && placed < out.size(); ++col) {
    const char ch = text[static_cast<std::size_t>(col - 1)];
    if (ch != ' ') out[placed++] = ch;
  }
  return out;
}

bool ReadsAsNumber(std::string_view text, int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, static_cast<int>(text.size()));
  if (first > last) return true;
  std::string_view t =
      text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
  const std::size_t a = t.find_first_not_of(' ');
  if (a == std::string_view::npos) return true;
  t = t.substr(a, t.find_last_not_of(' ') - a + 1);
  if (t.front() == '+' || t.front() == '-') t.remove_prefix(1);
  // A thousands separator among the whole digits ("1,250.5") reads as the user meant it; any
  // other comma is not one ("12,5", a decimal comma, would read as 125).
  int digits = 0, points = 0, group = 0;
  bool grouped = false;
  const auto groupEnds = [&] { return grouped ? group == 3 : group <= 3; };
  for (const char ch : t) {
    if (ch >= '0' && ch <= '9') {
      ++digits;
      ++group;
    } else if (ch == '.') {
      if (points == 0 && grouped && group != 3) return false;
      ++points;
    } else if (ch != ',' || digits == 0 || points > 0 || !groupEnds()) {
      return false;
    } else {
      grouped = true;
      group = 0;
    }
  }
  if (points == 0 && grouped && group != 3) return false;
  return digits >= 1 && points <= 1;
}

namespace {

bool isEndRun(const simc::Card& card) {
  return card.cols(1, 5) == "ENDRU";
}
bool isEndTable(const simc::Card& card) {
  return card.cols(1, 5) == "ENDTA";
}
// A row of a table, as the simulator reads one: a card whose columns 1-10 are blank. Any other
// card ends the table: its ENDTABLE card, or the next card with a control word.
bool isRowCard(const simc::Card& card) {
  return simc::ALLBLANK(card.cols(1, 10), 10);
}

}  // namespace

std::size_t mainDeckSize(std::span<const simc::Card> cards) {
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (isEndRun(cards[i])) return i + 1;
  }
  return cards.size();
}

namespace {

// "Not set" for previous table values and crests; the crest profile's initial low point.
constexpr float kUnset = -1.0E20f;
constexpr float kHigh = 1.0E20f;

enum Severity { kError = 1, kWarning = 2 };

// Entry numbers of CONTROL_WORDS.
enum Entry {
  kOrvane = 1,
  kStructure,
  kHyd,
  kAssurface,
  kStroute,
  kAsrating,
  kStar,
  kComment,
  kInter,
  kOutput,
  kUpstream,
  kDamcrest,
  kDwnstream,
  kCrestprfl,
  kOption,
  kTemplate,
  kEndtable,
  kPspinlet,
  kPspdata,
  kPspcoeffs,
  kPsphood,
  kTailwater,
  kHcmodel,
  kBlankWord,
  kEndrun
};

// Essential records, in report order.
enum Essential {
  kMissUpstream = 1,
  kMissDamcrest,
  kMissDwnstream,
  kMissCrest,
  kMissHcmodel,
  kMissStroute
};

// Integer part of a card value, truncated toward zero and held within 16 bits.
int ipart(float v) {
  if (!(v == v)) return 0;
  if (v >= 32767.0f) return 32767;
  if (v <= -32768.0f) return -32768;
  return static_cast<int>(v);
}

float xget(const simc::Card& card, int first, int last) {
  return simc::XGET<float>(card.view(), first, last);
}
// A number as the dam simulator reads it (double).
double dget(const simc::Card& card, int first, int last) {
  return simc::XGET<double>(card.view(), first, last);
}
bool contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}
// Field k: columns 10k+1 to 10k+10.
float field(const simc::Card& card, int k) {
  return xget(card, 10 * k + 1, 10 * k + 10);
}

// The control word of a card as the simulator's main loop finds it (left-justified, upper case).
int wordOf(const simc::Card& card) {
  simc::Card work = card;
  int entry = 0;
  simc::CONTROL(entry, work, CONTROL_WORDS);
  return entry;
}

bool isTableWord(int entry) {
  switch (entry) {
    case kStructure:
    case kHyd:
    case kAssurface:
    case kAsrating:
    case kCrestprfl:
    case kTemplate:
    case kTailwater:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<TableRead> TablesAsRead(std::span<const simc::Card> cards, int lastCard) {
  lastCard = std::min(lastCard, static_cast<int>(cards.size()));
  const auto at = [cards](int c) -> const simc::Card& {
    return cards[static_cast<std::size_t>(c - 1)];
  };
  const auto blankWord = [&](int c) { return simc::ALLBLANK(at(c).cols(1, 10), 10); };
  // The first card after `card` with something in columns 1-10 (lastCard + 1 at the end).
  const auto sizedEnd = [&](int card) {
    int r = card + 1;
    while (r <= lastCard && blankWord(r)) ++r;
    return r;
  };
  // The sizing pass: the spillway tables it counts and the largest of each kind, which is all
  // the room the loading pass has for a spillway's rows.
  int spillways = 0, profileRoom = 0, ratingRoom = 0;
  for (int c = 1; c <= lastCard; ++c) {
    const int entry = wordOf(at(c));
    if (!isTableWord(entry)) continue;
    const int end = sizedEnd(c);
    if (entry == kAssurface || entry == kAsrating) {
      ++spillways;
      int& room = entry == kAssurface ? profileRoom : ratingRoom;
      room = std::max(room, end - c - 1);
    }
    c = end - 1;
  }
  std::vector<TableRead> tables;
  int method = 0;  // the overtopping method of the last OPTION card, as the loading pass takes it
  for (int c = 1; c <= lastCard; ++c) {
    const int entry = wordOf(at(c));
    if (entry == kOption) {
      const std::string_view m = at(c).cols(11, 20);
      method = contains(m, "COEFF") ? 1 : contains(m, "SIMPL") ? 2 : contains(m, "DETAI") ? 3 : 4;
    }
    if (!isTableWord(entry)) continue;
    TableRead t;
    t.card = c;
    t.entry = entry;
    const int end = sizedEnd(c);
    t.line = end;
    if (entry == kAssurface || entry == kAsrating) {
      // Read to the first card with no blank in columns 1-5, which is used up; rows are the
      // cards with blank columns 1-5 as far as the room goes; other cards are passed over.
      const int k = ipart(xget(at(c), 11, 11));
      const bool numbered = k >= 1 && k <= spillways && k <= 3;
      const int room = entry == kAssurface ? profileRoom : ratingRoom;
      int lost = 0, passed = 0, closing = 0;
      for (int r = c + 1; r <= lastCard && closing == 0; ++r) {
        const simc::Card& card = at(r);
        if (simc::ALLBLANK(card.cols(1, 5), 5)) {
          if (static_cast<int>(t.rows.size()) < room && numbered) {
            t.rows.push_back(r);
          } else if (numbered && lost == 0 && !simc::ALLBLANK(card.view(), 80)) {
            lost = r;
          }
        } else if (card.cols(1, 5).find(' ') == std::string_view::npos) {
          closing = r;
        } else {
          const int w = wordOf(card);
          if (passed == 0 && w != kStar && w != kComment && w != kEndtable) passed = r;
        }
      }
      const int closeWord = closing != 0 ? wordOf(at(closing)) : 0;
      if (passed != 0) {
        t.close = TableClose::RecordUsedUp;
        t.line = passed;
      } else if (closing != 0 && closeWord != kEndtable && closeWord != kEndrun) {
        t.close = TableClose::RecordUsedUp;
        t.line = closing;
      } else if (lost != 0) {
        t.close = TableClose::RowsLost;
      } else if (closing != 0 && (closeWord == kEndrun || closing != end)) {
        t.close = TableClose::NextRecord;
      }
    } else {
      for (int r = c + 1; r < end; ++r) t.rows.push_back(r);
      const int endWord = end <= lastCard ? wordOf(at(end)) : kEndtable;
      if (entry == kTemplate && method != 3) {
        // Not read at all; the card that ends it is used up.
        if (endWord == kStar || endWord == kComment || endWord == kEndrun) {
          t.close = TableClose::NextRecord;
        } else if (endWord != kEndtable) {
          t.close = TableClose::RecordUsedUp;
        }
      } else if (endWord != kEndtable) {
        // Read by count: the card that ends it goes back to the main loop, and any row after
        // it, up to the ENDTABLE or the next table, is skipped there.
        t.close = TableClose::NextRecord;
        for (int r = end + 1; !isTableWord(endWord) && endWord != kEndrun && r <= lastCard; ++r) {
          const int w = wordOf(at(r));
          if (w == kEndtable || w == kEndrun || isTableWord(w)) break;
          if (blankWord(r) && !simc::ALLBLANK(at(r).view(), 80)) {
            t.close = TableClose::RowsLost;
            break;
          }
        }
      }
    }
    tables.push_back(std::move(t));
    // The sizing pass goes on at the card that ends the table.
    c = end - 1;
  }
  return tables;
}

std::vector<NumberField> MisreadNumberFields(std::span<const simc::Card> cards, int lastCard) {
  return MisreadNumberFields(cards, lastCard, TablesAsRead(cards, lastCard));
}

std::vector<NumberField> MisreadNumberFields(std::span<const simc::Card> cards, int lastCard,
                                             std::span<const TableRead> tables) {
  lastCard = std::min(lastCard, static_cast<int>(cards.size()));
  const auto stored = [cards](int card) -> const simc::Card& {
    return cards[static_cast<std::size_t>(card - 1)];
  };
  std::vector<NumberField> misread;
  int word = 0, header = 0;  // the control word of the card being walked and its card number
  struct Range {
    int first = 0, last = -1;
  };
  const auto tens = [](int from, int count) {
    std::vector<Range> r;
    for (int k = 0; k < count; ++k) r.push_back({from + 10 * k, from + 10 * k + 9});
    return r;
  };
  // `row` is the card's row in its table (the default: counted from the table's card).
  const auto check = [&](int card, const std::vector<Range>& fields, int cat, int tab,
                         int row = -1) {
    const simc::Card& c = stored(card);
    for (std::size_t k = 0; k < fields.size() && k < 7; ++k) {
      if (ReadsAsNumber(c.view(), fields[k].first, fields[k].last)) continue;
      misread.push_back({card, static_cast<int>(k) + 1, fields[k].first, fields[k].last, cat, tab,
                         word, row >= 0 ? row : card - header});
    }
  };
  const auto rows = [&](int& i, const std::vector<Range>& fields, int cat, int tab) {
    while (i + 1 <= lastCard && isRowCard(stored(i + 1))) {
      ++i;
      check(i, fields, cat, tab);
    }
  };
  // An auxiliary spillway's table: its rows up to the first other card, then the rows the
  // simulator reads past a comment or another card it passes over; the walk goes on after the
  // last of them.
  const auto spillwayRows = [&](int& i, const std::vector<Range>& fields, int cat, int tab) {
    const int card = i;
    rows(i, fields, cat, tab);
    const auto t = std::find_if(tables.begin(), tables.end(),
                                [card](const TableRead& r) { return r.card == card; });
    if (t == tables.end()) return;
    int row = 0;
    for (const int r : t->rows) {
      ++row;
      if (r <= i) continue;
      check(r, fields, cat, tab, row);
      i = r;
    }
  };
  int surface = 0;  // DWNSTREAM fields read: 6 earth, 5 riprap, 3 bare soil
  for (int i = 1; i <= lastCard; ++i) {
    simc::Card work = stored(i);
    simc::UPPERCASE(work, 1, 80);
    int entry = 0;
    simc::CONTROL(entry, work, CONTROL_WORDS);
    word = entry;
    header = i;
    switch (entry) {
      case kStructure:
        rows(i, tens(21, 4), 4, 0);
        break;
      case kHyd: {
        check(i, {{21, 30}, {31, 40}, {71, 80}}, 5, 0);
        const bool variable = work(42) == 'V';
        rows(i, variable ? tens(11, 3) : tens(21, 5), 5, 0);
        break;
      }
      case kAssurface:
        check(i, {{11, 11}, {21, 30}, {31, 39}, {40, 40}, {41, 50}, {51, 60}}, 9, 0);
        spillwayRows(i, tens(11, 6), 10, 0);
        break;
      case kAsrating:
        check(i, {{11, 11}, {21, 30}}, 9, 0);
        spillwayRows(i, tens(11, 2), 11, 0);
        break;
      case kStroute:
        check(i, tens(11, 2), 4, 0);
        break;
      case kInter:
        check(i, tens(11, 1), 1, 0);
        break;
      case kUpstream:
        check(i, tens(11, 2), 3, 0);
        break;
      case kDamcrest:
        check(i, tens(11, 3), 3, 0);
        break;
      case kDwnstream:
        check(i, tens(11, surface), 3, 0);
        break;
      case kCrestprfl:
        rows(i, tens(11, 2), 3, 0);
        break;
      case kOption: {
        const std::string_view kind = work.cols(21, 25);
        surface = kind == "EARTH" ? 6 : kind == "RIPRA" ? 5 : 3;
        // The drawdown level and time, in the slots of their findings (an empty range is no
        // field).
        if (stored(i)(41) == 'D') check(i, {{}, {}, {}, {}, {51, 60}, {}, {71, 80}}, 1, 0);
        break;
      }
      case kTemplate:
        check(i, tens(11, 1), 3, 0);
        rows(i, tens(11, 3), 3, 0);
        break;
      case kPspinlet:
        check(i, tens(11, 6), 7, 1);
        break;
      case kPspdata:
        check(i, {{11, 15}, {16, 20}, {21, 30}, {31, 40}, {41, 50}, {51, 60}, {61, 70}}, 7, 2);
        break;
      case kPspcoeffs:
        check(i, tens(11, 6), 7, 3);
        break;
      case kPsphood:
        check(i, tens(11, 6), 7, 4);
        break;
      case kTailwater:
        rows(i, tens(11, 2), 8, 0);
        break;
      case kHcmodel:
        check(i, tens(11, 6), 2, 0);
        break;
      default:
        break;
    }
  }
  return misread;
}

namespace {

class ControlFileChecker {
 public:
  // `cards` the main deck; `file` every card of the file, the spillway decks after it too.
  ControlFileChecker(std::span<const simc::Card> cards, std::span<const simc::Card> file)
      : file_(file),
        cards_(cards.begin(), cards.end()),
        ncards_(static_cast<int>(cards_.size())),
        findings_(cards_.size() * 7),
        tables_(TablesAsRead(cards_, ncards_)) {}

  std::vector<std::string> run();
  // When set, the card and slot of each finding line of the full report (ReportPlace).
  std::vector<ReportPlace>* places = nullptr;

 private:
  // --- findings ---
  void record(int card, int slot, int cat, int tab, Severity sev, int msg, float v1 = 0,
              float v2 = 0, float v3 = 0);
  void E(int card, int slot, int cat, int tab, int msg, float v1 = 0, float v2 = 0, float v3 = 0) {
    record(card, slot, cat, tab, kError, msg, v1, v2, v3);
  }
  void W(int card, int slot, int cat, int tab, int msg, float v1 = 0, float v2 = 0, float v3 = 0) {
    record(card, slot, cat, tab, kWarning, msg, v1, v2, v3);
  }
  // The three-band test of a retardance curve index or Manning's n.
  void roughnessBands(float v, int card, int slot, int cat, int tab);

  // Card `card` of the deck (from 1); a card the deck does not have (0 for a record never read)
  // is a blank one, so that a check of a missing record reads blanks, never another card.
  const simc::Card& stored(int card) const {
    static const simc::Card kNone;
    return card >= 1 && static_cast<std::size_t>(card) <= cards_.size()
               ? cards_[static_cast<std::size_t>(card - 1)]
               : kNone;
  }
  // An ENDRUN card (the one the pass ended at) followed by records of the main deck.
  void earlyEndRun(int endRun);
  // Calls row(n) for each row card of table card `card` as the simulator reads them
  // (TablesAsRead); returns the closing card number: the table's ENDTABLE card, or, when the
  // next card with a control word or the end of the deck ends the table, the table's last card.
  template <class F>
  int forRows(int card, F&& row) {
    const auto t = std::find_if(tables_.begin(), tables_.end(),
                                [card](const TableRead& x) { return x.card == card; });
    if (t != tables_.end())
      for (const int r : t->rows) row(r);
    int r = card + 1;
    while (r <= ncards_ && isRowCard(stored(r))) ++r;
    return r <= ncards_ && isEndTable(stored(r)) ? r : r - 1;
  }
  // The findings of the tables that do not end at their own ENDTABLE, each on the last row the
  // simulator reads before the table ends (or the table's card), in a slot left free.
  void tableEnds(int lastCard);

  // --- card handlers (entry numbers of CONTROL_WORDS); table handlers return the closing card
  void orvane(int i, const simc::Card& work);
  int structure(int i);
  int hyd(int i, const simc::Card& work);
  int assurface(int i, const simc::Card& work);
  void stroute(int i, const simc::Card& work);
  int asrating(int i, const simc::Card& work);
  void dwnstream(int i, const simc::Card& work);
  int crestprfl(int i);
  void option(int i, const simc::Card& work);
  int templ(int i, const simc::Card& work);
  int tailwater(int i);
  void zeroStorageTest(int card);

  // --- after the card pass
  bool essentialRecordsMissing(std::vector<std::string>& report);
  void crossChecks(int endCard);
  void principalSpillway();
  void hood();
  // The fields the simulator refuses for either inlet: the count, the diameter or width, the
  // bounds of the coefficients (one table, as the simulator's).
  void conduitFields(bool hood);
  // A riser's inlet card whose crest (columns 31-40) is left blank (a hood's takes the crest
  // the simulator finds without one).
  bool crestBlank() const;
  // A hood's inlet card whose crest (its inlet invert) is left blank, with no STROUTE crest to
  // take instead.
  bool hoodCrestBlank() const;
  void drawdown(int endCard);
  void numberFields(int lastCard);
  bool hydrographOmitted() const;
  bool constantStepGiven() const;  // a hydrograph of constant step with ordinates
  std::int64_t hydrographPoints() const;
  int blankWordRows(int card) const;
  void simulatorStops(int endCard);
  void spillwayNumbers();
  void hoodStops();
  bool variableWithoutFlow() const;
  void sectionWidth(int endCard);
  void tableSizes(int endCard);
  double principalCrest() const;
  double lowestAuxCrest() const;
  std::vector<std::string> writeReport(int lastCard) const;

  std::span<const simc::Card> file_;
  std::vector<simc::Card> cards_;
  int ncards_;
  // The finding of one card and slot, with what it was recorded with: each report line shows
  // the category, tab and values of its own finding, never those of another finding on the card.
  struct SlotFinding {
    int code = 0;  // message number, negated for a warning; 0 for none
    int category = 0, tab = 0;
    std::array<float, 3> values{};
    std::string text;  // a misread field's text
    int line = 0;      // the line a table-end finding names
  };
  SlotFinding& slotAt(int card, int slot) {
    return findings_[static_cast<std::size_t>(card - 1) * 7 + static_cast<std::size_t>(slot - 1)];
  }
  const SlotFinding& slotAt(int card, int slot) const {
    return findings_[static_cast<std::size_t>(card - 1) * 7 + static_cast<std::size_t>(slot - 1)];
  }
  std::vector<SlotFinding> findings_;  // card-major, 7 slots per card
  std::vector<TableRead> tables_;
  std::array<bool, 7> missing_ = {false, true, true, true, true, true, true};
  std::array<bool, 26> seen_{};

  // Values the handlers keep for later cards and for the cross-record checks.
  float baseElev_ = kUnset;
  float startElev_ = 0;
  float tailElev_ = 0;
  float zeroStorageElev_ = 0;
  float structFirstElev_ = 0;
  float structMaxElev_ = 0;
  float structLastQ_ = 0;
  float crestMinElev_ = kHigh;
  float crestMaxElev_ = kUnset;
  std::array<float, 4> spillwayCrest_ = {kUnset, kUnset, kUnset, kUnset};  // 1..3
  int maxSpillwayRef_ = 0;
  int lastSurfaceRef_ = 0;
  float asratingFirstElev_ = 0;
  float asratingLastElev_ = 0;
  int upstreamMethod_ = 0;
  bool earthSurface_ = false;
  bool noPrincipalSpillway_ = false;
  bool breachAnalysis_ = false;
  bool drawdownAsked_ = false;
  // The simulator's own drawdown test: "D" in column 41 of the OPTION card as typed.
  bool drawdownCard_ = false;
  int hydCard_ = 0;
  float drawdownElev_ = 0;
  float drawdownPct_ = 0;
  float hydDeltaT_ = 0;
  int templateRows_ = 0;
  std::string structureType_ = std::string(2, '\0');
  char hoodShape_ = '\0';
  bool structurePending_ = false;
  bool stroutePending_ = false;
  bool tailwaterPending_ = false;
  bool structureHasStorage_ = false;
  int structureCard_ = 0;
  int structRow1Card_ = 0;
  int structureCloseCard_ = 0;
  int structEndCard_ = 0;
  int structRows_ = 0;
  int asratingCard_ = 0;
  int pspinletCard_ = 0;
  int pspdataCard_ = 0;
  int pspcoeffsCard_ = 0;
  int psphoodCard_ = 0;
  int hcmodelCard_ = 0;
  int upstreamCard_ = 0;
  int damcrestCard_ = 0;

  // Kept card fields, index = field number (PSpDATA: 1 conduit count, 2 conduit length).
  std::array<float, 8> u_{}, d_{}, i_{}, p_{}, c_{}, h_{}, m_{};

  // Values as the dam simulator reads them, for the findings of what it refuses to run.
  int optionCard_ = 0;
  int templateCard_ = 0;
  bool riprapSurface_ = false;
  bool simNoPrincipalSpillway_ = false;  // "NOPS" anywhere in columns 31-40
  bool hasInlet_ = false, hasHood_ = false, hasConduit_ = false;
  double psHighCrest_ = 0, psLowCrest_ = 0;
  double startElevD_ = 0, baseElevD_ = 0, strouteCandidate_ = 0;
  int strouteCard_ = 0;
  bool baseBlank_ = false;
  bool crestWidthBlank_ = false;  // DAMCREST columns 11-20
  bool weirLengthBlank_ = false;  // PSpINLET columns 21-30
  double structFirstD_ = 0, structMaxD_ = 0;
  double expansionStep_ = static_cast<double>(0.1f);
  double downstreamSlope_ = 0;
  bool drawdownFeet_ = false, drawdownBlank_ = true;
  double drawdownLevel_ = 0;
  std::vector<double> crestElevations_;
  std::vector<double> templateStations_;
  struct SpillwayCard {
    int card, close, ref, category, rows;
  };
  std::vector<SpillwayCard> spillwayCards_;
};

void ControlFileChecker::record(int card, int slot, int cat, int tab, Severity sev, int msg,
                                float v1, float v2, float v3) {
  // A check whose card the deck does not have (card 0) records nothing.
  if (card < 1 || card > ncards_ || slot < 1 || slot > 7) return;
  // A later finding replaces the earlier one of its slot, whole, but a warning never hides an
  // error: the file would pass the check with a fault the simulator stops on.
  SlotFinding& f = slotAt(card, slot);
  if (sev == kWarning && f.code > 0) return;
  f = SlotFinding{sev == kWarning ? -msg : msg, cat, tab, {v1, v2, v3}, {}, 0};
}

void ControlFileChecker::roughnessBands(float v, int card, int slot, int cat, int tab) {
  if (v < 0.01f || v > 15.0f) {
    E(card, slot, cat, tab, 21, v, 0.01f, 15.0f);
  } else if (v < 0.015f || v > 10.0f) {
    W(card, slot, cat, tab, 21, v, 0.015f, 10.0f);
  } else if (v > 0.1f && v < 2.0f) {
    W(card, slot, cat, tab, 21, v, 0.1f, 2.0f);
  }
}

// ---------------------------------------------------------------------------------------------
// Card handlers

void ControlFileChecker::orvane(int i, const simc::Card& work) {
  if (i != 1) W(i, 1, 12, 0, 65);
  const std::string_view date = work.cols(11, 20);
  if (date != "01/01/2004" && date != "01/01/2009") E(i, 1, 12, 0, 2);
}

int ControlFileChecker::structure(int i) {
  structureCard_ = i;
  structurePending_ = true;
  std::array<float, 5> prev = {kUnset, kUnset, kUnset, kUnset, kUnset};
  std::array<float, 5> last{};
  int rows = 0;
  float e1 = 0, s1 = 0, e2 = 0, s2 = 0, firstQ = 0;
  // Rows whose storage is below the row before: the simulator refuses them when it takes the
  // storage column, that is when the last row gives a storage.
  struct Drop {
    int row;
    float value, previous;
  };
  std::vector<Drop> storageDrops;
  const int close = forRows(i, [&](int r) {
    const simc::Card& row = stored(r);
    if (rows == 0) structFirstD_ = dget(row, 21, 30);
    structMaxD_ = dget(row, 21, 30);
    std::array<float, 5> c{};
    for (int k = 1; k <= 4; ++k) c[k] = xget(row, 10 * k + 11, 10 * k + 20);
    ++rows;
    if (rows == 1) {
      structFirstElev_ = c[1];
      firstQ = c[2];
      structRow1Card_ = r;
      e1 = c[1];
      s1 = c[3];
    } else if (rows == 2) {
      e2 = c[1];
      s2 = c[3];
    }
    if (c[3] != 0 || c[4] != 0) structureHasStorage_ = true;
    for (int k : {1, 2, 4}) {
      if (prev[k] != kUnset && prev[k] > c[k]) E(r, k, 4, 0, 23, c[k], prev[k]);
    }
    if (prev[3] != kUnset && prev[3] > c[3] && c[3] >= 0)
      storageDrops.push_back({r, c[3], prev[3]});
    // A negative value in the slot of its column, in place of its column's decrease.
    for (int k = 1; k <= 4; ++k) {
      if (c[k] < 0) E(r, k, 4, 0, 39, c[k]);
    }
    prev = c;
    last = c;
  });
  if (rows > 0 && last[3] > 0) {
    for (const Drop& d : storageDrops) E(d.row, 3, 4, 0, 23, d.value, d.previous);
  }
  if (rows < 2) E(close, 1, 4, 0, 38);
  // The simulator takes the storage from the last row's storage or area.
  // (A table without rows has the finding above.)
  if (rows > 0 && (!structureHasStorage_ || (last[3] == 0 && last[4] == 0))) E(close, 1, 4, 0, 40);
  structEndCard_ = close;
  structRows_ = rows;
  if (rows > 0) {
    structMaxElev_ = last[1];
    if (last[2] != 0 && firstQ != 0) E(structRow1Card_, 2, 4, 0, 34);
    structLastQ_ = last[2];
  }
  // The elevation where the storage, continued along the line through the first two rows,
  // reaches zero; none when the table does not define it.
  if (rows >= 1 && s1 == 0) {
    zeroStorageElev_ = e1;
  } else if (rows >= 2 && s2 != s1) {
    zeroStorageElev_ = e1 - (e2 - e1) * s1 / (s2 - s1);
  } else {
    zeroStorageElev_ = kUnset;
  }
  structureCloseCard_ = close;
  zeroStorageTest(close);
  return close;
}

void ControlFileChecker::zeroStorageTest(int card) {
  if (!(breachAnalysis_ && tailwaterPending_ && stroutePending_ && structurePending_)) return;
  // Run at the end of the TAILWATER table (the deck builder writes it after the other two), the
  // finding goes where the storage is: the closing card of the STRUCTURE table.
  if (card == 0) card = structureCloseCard_;
  const float x = std::max(baseElev_, tailElev_);
  // A blank base is a finding of its own; read as 0 it would put the zero storage above it.
  if (!baseBlank_ && x < zeroStorageElev_)
    E(card, 3, 4, 0, 69, zeroStorageElev_, baseElev_, tailElev_);
  tailwaterPending_ = stroutePending_ = structurePending_ = false;
}

int ControlFileChecker::hyd(int i, const simc::Card& work) {
  hydCard_ = i;
  hydDeltaT_ = field(work, 2);
  const bool variable = work(42) == 'V';
  // The simulator takes a row's time from columns 11-20, or from columns 21-30 when those of the
  // first row are blank.
  int time = 11;
  if (variable && i < ncards_ && isRowCard(stored(i + 1)) &&
      simc::ALLBLANK(stored(i + 1).cols(11, 20), 10))
    time = 21;
  float prev = kUnset;
  return forRows(i, [&](int r) {
    if (!variable) return;
    const float t = xget(stored(r), time, time + 9);
    if (prev != kUnset && prev > t) E(r, 1, 5, 0, 23, t, prev);
    prev = t;
  });
}

int ControlFileChecker::assurface(int i, const simc::Card& work) {
  const int ref = ipart(xget(work, 11, 11));
  const bool valid = ref >= 1 && ref <= 3;
  if (!valid) E(i, 1, 9, 0, 33);
  maxSpillwayRef_ = std::max(maxSpillwayRef_, ref);
  lastSurfaceRef_ = ref;
  const float w1 = xget(work, 21, 30);
  const float w2 = xget(work, 31, 39);
  const int analysis = ipart(xget(work, 40, 40));
  const float f3 = xget(work, 41, 50);
  const float f4 = xget(work, 51, 60);
  if (w1 <= 0 || w2 <= 0) E(i, 1, 9, 0, 17);
  if (analysis == 2) {
    if (f3 <= 0) E(i, 1, 9, 0, 71);
    if (f4 <= 0) E(i, 1, 9, 0, 72);
  }
  float prev = kUnset;
  // A row's retardance curve index (or Manning's n) is that of the reach to the next row, as
  // on the embankment's faces: the last row has none, so each is checked when the next is met.
  int reachRow = 0;
  const int close = forRows(i, [&](int r) {
    const simc::Card& row = stored(r);
    const float station = field(row, 1);
    if (prev > station) E(r, 1, 10, 0, 23, station, prev);
    prev = station;
    if (reachRow != 0) roughnessBands(field(stored(reachRow), 3), reachRow, 3, 10, 0);
    reachRow = r;
    if (valid) spillwayCrest_[ref] = std::max(spillwayCrest_[ref], field(row, 2));
  });
  if (valid && spillwayCrest_[ref] < baseElev_) {
    E(close, 1, 10, 0, 4, spillwayCrest_[ref], baseElev_);
  }
  spillwayCards_.push_back({i, close, ref, 9, close - i - 1});
  return close;
}

void ControlFileChecker::stroute(int i, const simc::Card& work) {
  missing_[kMissStroute] = false;
  strouteCard_ = i;
  baseBlank_ = simc::ALLBLANK(work.cols(21, 30), 10);
  startElev_ = field(work, 1);
  baseElev_ = field(work, 2);
  startElevD_ = dget(work, 11, 20);
  baseElevD_ = dget(work, 21, 30);
  strouteCandidate_ = dget(work, 31, 40);
  stroutePending_ = true;
  if (startElev_ < baseElev_) E(i, 1, 4, 0, 31, startElev_, baseElev_);
  // Routing starts from an elevation above 0, never from an outflow.
  if (startElevD_ <= 0) E(i, 1, 4, 0, kMsgNoStartElevation);
  if (contains(work.cols(31, 40), "CFS")) E(i, 3, 4, 0, kMsgNoStartElevation);
  zeroStorageTest(i);
}

int ControlFileChecker::asrating(int i, const simc::Card& work) {
  const int ref = ipart(xget(work, 11, 11));
  const bool valid = ref >= 1 && ref <= 3;
  if (!valid) E(i, 1, 11, 0, 33);
  maxSpillwayRef_ = std::max(maxSpillwayRef_, ref);
  asratingCard_ = i;
  // Columns 21-30 carry a crest elevation, or (as the graphical program writes them) the
  // analysis code 0-2 alone in column 21; then, as for a crest of 0, the crest is the first
  // elevation of the rating.
  const float crest = xget(work, 21, 30);
  const char code = work(21);
  const bool crestFromRating =
      crest == 0 || (code >= '0' && code <= '2' && simc::ALLBLANK(work.cols(22, 30), 9));
  if (valid && !crestFromRating) spillwayCrest_[ref] = crest;
  std::array<float, 3> prev = {kUnset, kUnset, kUnset};
  bool first = true;
  float lastElev = 0;
  const int close = forRows(i, [&](int r) {
    const simc::Card& row = stored(r);
    const std::array<float, 3> v = {0, field(row, 1), field(row, 2)};
    for (int k = 1; k <= 2; ++k) {
      if (prev[k] > v[k]) E(r, k, 11, 0, 23, v[k], prev[k]);
      prev[k] = v[k];
    }
    if (first) {
      first = false;
      asratingFirstElev_ = v[1];
      // A rating starts at the spillway crest with no flow.
      if (v[2] != 0) E(r, 2, 11, 0, 64);
      if (valid && crestFromRating) spillwayCrest_[ref] = v[1];
    }
    lastElev = v[1];
  });
  if (!first) asratingLastElev_ = lastElev;
  spillwayCards_.push_back({i, close, ref, 11, close - i - 1});
  return close;
}

void ControlFileChecker::dwnstream(int i, const simc::Card& work) {
  missing_[kMissDwnstream] = false;
  std::array<float, 7> f{};
  for (int k = 1; k <= 6; ++k) f[k] = field(work, k);
  if (upstreamMethod_ < 3) {
    downstreamSlope_ = dget(work, 11, 20);
    if (f[1] < 0) {
      E(i, 1, 3, 0, 19, f[1]);
    } else if (f[1] > 20) {
      W(i, 1, 3, 0, 20, f[1], 20);
    } else if (f[1] == 0) {
      E(i, 1, 3, 0, 28);  // the simulator builds no cross-section without a slope
    }
    roughnessBands(f[2], i, 2, 3, 0);
  }
  // Riprap: D50 in field 3, thickness in field 4.
  if (riprapSurface_) {
    if (f[3] == 0) E(i, 3, 3, 0, 11);
    if (f[4] == 0) {
      E(i, 4, 3, 0, 12);
    } else if (f[4] < 2 * f[3]) {
      E(i, 4, 3, 0, 13, f[4], 2 * f[3]);
    }
    // The allowable discharge through riprap is known up to a D50 of 2 ft.
    if (f[3] > 2) E(i, 3, 3, 0, 20, f[3], 2);
  }
  if (earthSurface_) {
    if (f[3] <= 0 || f[3] > 1) {
      E(i, 3, 3, 0, 21, f[3], 0, 1);
    } else if (f[3] > 0.9f) {
      W(i, 3, 3, 0, 20, f[3], 0.9f);
    }
    const int maintenance = ipart(f[4]);
    if (maintenance < 1 || maintenance > 3) E(i, 4, 3, 0, 21, f[4], 0, 3);
    if (f[5] < 0) {
      W(i, 5, 3, 0, 19, f[5], 0);
    } else if (f[5] > 60) {
      W(i, 5, 3, 0, 20, f[5], 60);
    }
    if (f[6] < 0) {
      E(i, 6, 3, 0, 19, f[6], 0);
    } else if (f[6] > 2) {
      W(i, 6, 3, 0, 20, f[6], 2);
    }
  }
}

int ControlFileChecker::crestprfl(int i) {
  missing_[kMissCrest] = false;
  crestMaxElev_ = kUnset;
  crestMinElev_ = kHigh;
  crestElevations_.clear();
  int rows = 0;
  float prev = kUnset;
  const int close = forRows(i, [&](int r) {
    const simc::Card& row = stored(r);
    const float s = field(row, 1);
    const float e = field(row, 2);
    if (prev > s) E(r, 1, 3, 0, 23, s, prev);
    prev = s;
    if (e < crestMinElev_) crestMinElev_ = e;
    if (e >= crestMaxElev_) crestMaxElev_ = e;
    crestElevations_.push_back(dget(row, 21, 30));
    ++rows;
  });
  if (rows < 2) E(close, 1, 3, 0, 6);
  return close;
}

void ControlFileChecker::option(int i, const simc::Card& work) {
  const std::string_view method = work.cols(11, 15);
  if (method == "COEFF") {
    upstreamMethod_ = 1;
  } else if (method == "SIMPL") {
    upstreamMethod_ = 2;
  } else if (method == "DETAI") {
    upstreamMethod_ = 3;
  } else {
    upstreamMethod_ = 4;
    E(i, 1, 1, 0, 9);
  }
  // The simulator finds its words anywhere in the field, in upper case as typed.
  optionCard_ = i;
  const simc::Card& typed = stored(i);
  if (upstreamMethod_ != 4 && !contains(typed.cols(11, 20), "COEFF") &&
      !contains(typed.cols(11, 20), "SIMPL") && !contains(typed.cols(11, 20), "DETAI"))
    E(i, 1, 1, 0, 9);
  const std::string_view surface = work.cols(21, 25);
  riprapSurface_ = surface == "RIPRA";
  if (surface == "EARTH") {
    earthSurface_ = true;
  } else if (surface == "RIPRA" || surface == "BARES") {
    earthSurface_ = false;
  } else {
    E(i, 2, 1, 0, 10);
  }
  if ((surface == "EARTH" || surface == "RIPRA" || surface == "BARES") &&
      !contains(typed.cols(21, 30), "EARTH") && !contains(typed.cols(21, 30), "RIPRA") &&
      !contains(typed.cols(21, 30), "BARES"))
    E(i, 2, 1, 0, 10);
  if (work.cols(31, 34) == "NOPS") noPrincipalSpillway_ = true;
  if (contains(work.cols(31, 40), "NOPS")) simNoPrincipalSpillway_ = true;
  drawdownCard_ = stored(i)(41) == 'D';
  switch (work(41)) {
    case 'N':
      breachAnalysis_ = drawdownAsked_ = false;
      missing_[kMissHcmodel] = false;
      break;
    case 'D':
      breachAnalysis_ = false;
      drawdownAsked_ = true;
      missing_[kMissHcmodel] = false;
      break;
    default:
      breachAnalysis_ = true;
      drawdownAsked_ = false;
  }
  if (!drawdownAsked_) return;
  // The simulator takes the level as an elevation only with "FEET" in columns 61-70, else as a
  // percentage (a fraction up to 1) that must lie from 0 to 100.
  drawdownFeet_ = contains(work.cols(61, 70), "FEET");
  drawdownBlank_ = simc::ALLBLANK(work.cols(51, 60), 10);
  drawdownLevel_ = dget(work, 51, 60);
  if (!drawdownFeet_ && (drawdownLevel_ < 0 || drawdownLevel_ > 100)) E(i, 5, 1, 0, 67);
  const char unit = LEFTPACK(work.view(), 61, 70, 1)[0];
  const bool blank = simc::ALLBLANK(work.cols(51, 60), 10);
  if (unit == 'F') {
    if (blank) {
      E(i, 5, 1, 0, 66);
    } else {
      drawdownElev_ = xget(work, 51, 60);
    }
  } else if (unit == 'P' && !blank) {
    float p = xget(work, 51, 60);
    if (p < 1) p = p * 100;  // a fraction is a percentage
    if (p < 0 || p > 100) {
      E(i, 5, 1, 0, 67, p);
    } else {
      drawdownPct_ = p;
    }
  }
}

int ControlFileChecker::templ(int i, const simc::Card& work) {
  if (upstreamMethod_ != 3) {
    W(i, 1, 1, 0, 25);
    return forRows(i, [](int) {});
  }
  templateCard_ = i;
  templateStations_.clear();
  std::vector<double> elevations;
  float prev = -1;
  // The segment value of a row describes the segment to the next row: the last row has none,
  // so each row's value is checked when the next row is met.
  int pendingRow = 0;
  float pendingValue = 0;
  const auto checkSegment = [&](int r, float v) {
    if (v < 0.01f) {
      E(r, 3, 3, 0, 19, v, 0.01f);
    } else if (v > 15) {
      E(r, 3, 3, 0, 20, v, 15);
    } else if (v < 0.015f) {
      W(r, 3, 3, 0, 19, v, 0.015f);
    } else if (v > 10) {
      W(r, 3, 3, 0, 20, v, 10);
    } else if (v > 0.1f && v < 2) {
      W(r, 3, 3, 0, 21, v, 0.1f, 2);
    }
  };
  const int close = forRows(i, [&](int r) {
    if (pendingRow != 0) checkSegment(pendingRow, pendingValue);
    const simc::Card& row = stored(r);
    const float s = field(row, 1);
    const float e = field(row, 2);
    templateStations_.push_back(dget(row, 11, 20));
    elevations.push_back(dget(row, 21, 30));
    ++templateRows_;
    if (prev >= 0 && prev > s) E(r, 1, 3, 0, 23, s, prev);
    prev = s;
    if (crestMinElev_ < kHigh) {
      if (e > crestMaxElev_) {
        W(r, 2, 3, 0, 20, e, crestMaxElev_);
      } else if (e < crestMinElev_) {
        W(r, 2, 3, 0, 19, e, crestMinElev_);
      }
    }
    pendingRow = r;
    pendingValue = field(row, 3);
  });
  if (templateRows_ < 3) {
    E(close, 1, 3, 0, 27);
  } else if (templateRows_ == 3) {
    // The crest is the segments between the two faces: the simulator needs one at least.
    E(close, 1, 3, 0, kMsgFourTemplateRows);
  }
  // The downstream face is the segment from the slope station to the next row.
  const double slopeStation = dget(work, 11, 20);
  const auto at = std::find(templateStations_.begin(), templateStations_.end(), slopeStation);
  const std::size_t row = static_cast<std::size_t>(at - templateStations_.begin());
  if (row + 1 >= templateStations_.size()) {
    E(i, 1, 3, 0, 14, static_cast<float>(slopeStation),
      templateStations_.empty() ? 0.0f : static_cast<float>(templateStations_.back()));
  } else if (elevations[row + 1] == elevations[row]) {
    E(i, 1, 3, 0, kMsgLevelTemplateFace);
  }
  return close;
}

int ControlFileChecker::tailwater(int i) {
  tailwaterPending_ = true;
  float prevE = kUnset, prevQ = kUnset;
  bool first = true;
  const int close = forRows(i, [&](int r) {
    const simc::Card& row = stored(r);
    const float e = field(row, 1);
    const float q = field(row, 2);
    if (first) {
      first = false;
      tailElev_ = e;
      if (e < baseElev_) {
        W(r, 1, 8, 0, 30, e, baseElev_);
      } else if (q != 0) {
        W(r, 2, 8, 0, 44, q);
      }
    }
    if (prevE != kUnset && prevE > e) E(r, 1, 8, 0, 23, e, prevE);
    if (prevQ != kUnset && prevQ > q) E(r, 2, 8, 0, 23, q, prevQ);
    prevE = e;
    prevQ = q;
  });
  zeroStorageTest(0);
  return close;
}

// ---------------------------------------------------------------------------------------------

std::vector<std::string> ControlFileChecker::run() {
  int i = 1;
  bool stopped = false;
  bool endRunMet = false;
  while (i <= ncards_) {
    simc::Card work = stored(i);
    simc::UPPERCASE(work, 1, 80);
    int entry = 0;
    simc::CONTROL(entry, work, CONTROL_WORDS);
    if (entry == 0) {
      E(i, 1, 12, 0, 1);
      stopped = true;
      break;
    }
    seen_[static_cast<std::size_t>(entry)] = true;
    switch (entry) {
      case kOrvane:
        orvane(i, work);
        break;
      case kStructure:
        i = structure(i);
        break;
      case kHyd:
        i = hyd(i, work);
        break;
      case kAssurface:
        i = assurface(i, work);
        break;
      case kStroute:
        stroute(i, work);
        break;
      case kAsrating:
        i = asrating(i, work);
        break;
      case kUpstream:
        missing_[kMissUpstream] = false;
        upstreamCard_ = i;
        for (int k = 1; k <= 2; ++k) u_[k] = field(work, k);
        break;
      case kDamcrest:
        missing_[kMissDamcrest] = false;
        damcrestCard_ = i;
        for (int k = 1; k <= 3; ++k) d_[k] = field(work, k);
        crestWidthBlank_ = simc::ALLBLANK(work.cols(11, 20), 10);
        break;
      case kDwnstream:
        dwnstream(i, work);
        break;
      case kCrestprfl:
        i = crestprfl(i);
        break;
      case kOption:
        option(i, work);
        break;
      case kTemplate:
        i = templ(i, work);
        break;
      case kPspinlet:
        pspinletCard_ = i;
        for (int k = 1; k <= 6; ++k) i_[k] = field(work, k);
        // A card blank in columns 11-80 gives the simulator no inlet at all.
        weirLengthBlank_ =
            simc::ALLBLANK(work.cols(21, 30), 10) && !simc::ALLBLANK(work.cols(11, 80), 70);
        // A blank card means no inlet and leaves the crests the simulator read before.
        hasInlet_ = !simc::ALLBLANK(work.cols(11, 80), 70);
        if (hasInlet_) {
          psHighCrest_ = dget(work, 31, 40);
          psLowCrest_ = dget(work, 41, 50);
        }
        break;
      case kInter: {
        // The elevation step of the expanded storage table; a finer one would make it huge.
        const double step = dget(work, 11, 20);
        if (step > 0 && step < static_cast<double>(0.01f)) {
          E(i, 1, 1, 0, 19, static_cast<float>(step), 0.01f);
        } else if (step > 0) {
          expansionStep_ = step;
        }
        break;
      }
      case kPspdata:
        hasConduit_ = !simc::ALLBLANK(work.cols(11, 70), 60);
        pspdataCard_ = i;
        p_[1] = xget(work, 11, 15);
        p_[2] = xget(work, 16, 20);
        for (int k = 3; k <= 7; ++k) p_[k] = xget(work, 10 * k - 9, 10 * k);
        structureType_ = LEFTPACK(work.view(), 71, 80, 2);
        break;
      case kPspcoeffs:
        pspcoeffsCard_ = i;
        for (int k = 1; k <= 6; ++k) c_[k] = field(work, k);
        break;
      case kPsphood:
        psphoodCard_ = i;
        for (int k = 1; k <= 6; ++k) h_[k] = field(work, k);
        hoodShape_ = LEFTPACK(work.view(), 71, 80, 1)[0];
        hasHood_ = !simc::ALLBLANK(work.cols(11, 80), 70);
        break;
      case kTailwater:
        i = tailwater(i);
        break;
      case kHcmodel:
        missing_[kMissHcmodel] = false;
        hcmodelCard_ = i;
        for (int k = 1; k <= 6; ++k) m_[k] = field(work, k);
        break;
      case kEndrun:
        endRunMet = true;
        break;
      default:
        break;  // comments, INTER, OUTPUT, ENDTABLE and blank words: no check
    }
    if (endRunMet) break;
    ++i;
  }
  // The report covers the cards up to the ENDRUN card; without one, up to the last card, and
  // the findings that belong on the ENDRUN card go on the last card.
  const int lastCard = endRunMet ? i : ncards_;
  if (!stopped) {
    std::vector<std::string> missingReport;
    if (essentialRecordsMissing(missingReport)) {
      // The short report lists the file's structure: the missing records, then every table that
      // does not end at its own ENDTABLE; the findings on single cards wait for the full report.
      std::fill(findings_.begin(), findings_.end(), SlotFinding{});
      if (endRunMet) earlyEndRun(lastCard);
      tableEnds(lastCard);
      const int errors = static_cast<int>(std::count_if(
          findings_.begin(), findings_.end(), [](const SlotFinding& f) { return f.code > 0; }));
      const int warnings = static_cast<int>(std::count_if(
          findings_.begin(), findings_.end(), [](const SlotFinding& f) { return f.code < 0; }));
      if (errors + warnings > 0) {
        const int missing =
            static_cast<int>(std::count(missing_.begin() + 1, missing_.end(), true));
        missingReport.front() =
            warnings > 0 ? simc::formatText("(2I5)", simc::reportNumber(missing + errors),
                                            simc::reportNumber(warnings))
                         : simc::formatText("(I5)", simc::reportNumber(missing + errors));
        const std::vector<std::string> ends = writeReport(lastCard);
        missingReport.insert(missingReport.end(), ends.begin() + 1, ends.end());
      }
      if (places) places->clear();
      return missingReport;
    }
    // Without an ENDRUN card the simulator's run ends with the file.
    if (!endRunMet) E(lastCard, 1, 1, 0, kMsgNoEndRun);
    crossChecks(lastCard);
    simulatorStops(lastCard);
    numberFields(lastCard);
    if (endRunMet) earlyEndRun(lastCard);
  }
  tableEnds(lastCard);
  return writeReport(lastCard);
}

void ControlFileChecker::earlyEndRun(int endRun) {
  // The pass's ENDRUN card is card endRun of the file too: the main deck is the file's start.
  const int line = MainDeckCardAfterEndRun(file_, endRun);
  if (line == 0) return;
  // Slot 7: the cross-record findings that go on the ENDRUN card keep theirs.
  E(endRun, 7, 1, 0, kMsgMainDeckAfterEndRun);
  slotAt(endRun, 7).line = line;
}

void ControlFileChecker::tableEnds(int lastCard) {
  for (const TableRead& t : tables_) {
    if (t.card > lastCard || t.close == TableClose::OwnEndTable) continue;
    int place = t.card;
    for (const int r : t.rows)
      if (r < t.line) place = r;
    const bool row = place != t.card;
    int cat = 0;
    switch (t.entry) {
      case kStructure:
        cat = 4;
        break;
      case kHyd:
        cat = 5;
        break;
      case kAssurface:
        cat = row ? 10 : 9;
        break;
      case kAsrating:
        cat = 11;
        break;
      case kTailwater:
        cat = 8;
        break;
      default:
        cat = 3;  // CRESTPRFL, TEMPLATE
    }
    const int msg = t.close == TableClose::RowsLost     ? kMsgTableRowsLost
                    : t.close == TableClose::NextRecord ? kMsgTableEndsAtRecord
                                                        : kMsgTableUsesUpRecord;
    int slot = 1;
    while (slot < 7 && slotAt(place, slot).code != 0) ++slot;
    slotAt(place, slot) =
        SlotFinding{t.close == TableClose::NextRecord ? -msg : msg, cat, 0, {}, {}, t.line};
  }
}

bool ControlFileChecker::essentialRecordsMissing(std::vector<std::string>& report) {
  if (templateRows_ > 0) missing_[kMissUpstream] = missing_[kMissDamcrest] = false;
  const int count = static_cast<int>(std::count(missing_.begin() + 1, missing_.end(), true));
  if (count == 0) return false;
  report.push_back(simc::formatText("(I5)", count));
  static constexpr std::array<int, 7> kCategory = {0, 3, 3, 3, 3, 2, 4};
  for (int k = 1; k <= 6; ++k) {
    if (missing_[static_cast<std::size_t>(k)]) {
      report.push_back(
          simc::formatText("(A1,5I5,2F10.2)", "F", kCategory[k], 0, 0, k, 32, 0.0f, 0.0f));
    }
  }
  return true;
}

void ControlFileChecker::crossChecks(int endCard) {
  // A breach erodes the embankment down to the base of the dam: left blank, it would go down to
  // elevation 0.
  if (breachAnalysis_ && strouteCard_ != 0 && baseBlank_) E(strouteCard_, 2, 4, 0, 28);
  // A. Dam crest. The findings go on the card of the values, so that each names its field.
  if (!missing_[kMissDamcrest]) {
    const int dc = damcrestCard_;
    if (templateRows_ == 0) {
      if (d_[1] < 0) {
        E(dc, 1, 3, 0, 19, d_[1]);
      } else if (d_[1] > 100) {
        W(dc, 1, 3, 0, 20, d_[1], 100);
      }
      roughnessBands(d_[2], dc, 2, 3, 0);
      if (upstreamMethod_ == 1 && (d_[3] <= 0 || d_[3] > 6)) {
        E(dc, 3, 3, 0, 21, d_[3], 0, 6);
      }
    } else if (upstreamMethod_ < 3) {
      W(dc, 1, 3, 0, 18);
    }
    // The simulator builds the cross-sections from the crest's width unless a template gives
    // them: a blank width would be taken as 0.
    if (upstreamMethod_ != 3 && crestWidthBlank_) E(dc, 1, 3, 0, 28);
  }
  // B. Upstream face.
  if (!missing_[kMissUpstream]) {
    const int uc = upstreamCard_;
    if (templateRows_ == 0) {
      if (u_[1] < 2) {
        E(uc, 1, 3, 0, 19, u_[1], 2);
      } else if (u_[1] > 20) {
        W(uc, 1, 3, 0, 20, u_[1], 20);
      }
      roughnessBands(u_[2], uc, 2, 3, 0);
    } else if (upstreamMethod_ < 3) {
      W(uc, 1, 3, 0, 18);
    }
  }
  // C. Headcut model. Without a breach analysis the simulator still reads the card and refuses
  // a model it does not have, and model 2 without the soil's unit weight.
  if (!breachAnalysis_ && hcmodelCard_ != 0) {
    const int model = ipart(m_[1]);
    if (model > 2 || model <= 0) E(hcmodelCard_, 1, 2, 0, 16);
    if (model == 2 && m_[2] <= 0) E(hcmodelCard_, 2, 2, 0, 21, m_[2], 70, 140);
  }
  if (breachAnalysis_) {
    const int hc = hcmodelCard_;
    const int model = ipart(m_[1]);
    if (model > 2 || model <= 0) E(hc, 1, 2, 0, 16);
    if (m_[3] < 0.01f || m_[3] > 100) E(hc, 3, 2, 0, 21, m_[3], 0.01f, 100);
    if (m_[5] < 0 || m_[5] > 1) E(hc, 5, 2, 0, 21, m_[5], 0, 1);
    if (model == 1 && (m_[6] < 0.001f || m_[6] > 50)) E(hc, 6, 2, 0, 21, m_[6], 0.001f, 50);
    if (model == 2 && (m_[2] < 70 || m_[2] > 140)) E(hc, 2, 2, 0, 21, m_[2], 70, 140);
    if (model == 2 && (m_[4] < 100 || m_[4] > 5000)) E(hc, 4, 2, 0, 21, m_[4], 100, 5000);
  }
  // D. Principal spillway.
  if (!noPrincipalSpillway_) principalSpillway();
  // E. Drawdown; without it the simulator refuses a run that has no inflow.
  if (drawdownAsked_) drawdown(endCard);
  if (!drawdownCard_ && hydrographOmitted())
    E(hydCard_ != 0 ? hydCard_ : endCard, 1, 5, 0, kMsgNoHydrograph);
  // The ordinates of a constant-step hydrograph stand a time increment apart: at 0 or less they
  // all fall at the start time and the simulator routes none of them.
  if (constantStepGiven() && !(hydDeltaT_ > 0)) E(hydCard_, 1, 5, 0, 35);
  // F. Structure, routing, crest and spillways.
  if (structFirstElev_ < baseElev_) {
    E(structRow1Card_, 1, 4, 0, 30, structFirstElev_, baseElev_);
  }
  // A table without rows has no top to compare (its finding is that it has no rows).
  if (structRows_ > 0 && startElev_ > structMaxElev_)
    E(structEndCard_, 1, 4, 0, 41, startElev_, structMaxElev_);
  if (structRows_ > 0 && structMaxElev_ < crestMaxElev_) {
    W(structEndCard_, 1, 4, 0, 37, structMaxElev_, crestMaxElev_);
  }
  // The simulator refuses a dam whose top is not above its base, nor above every auxiliary
  // spillway crest.
  if (baseElev_ >= crestMinElev_) E(endCard, 2, 4, 0, 7, crestMinElev_, baseElev_);
  float low = spillwayCrest_[1], high = kUnset;
  for (int r = 1; r <= std::min(maxSpillwayRef_, 3); ++r) {
    low = std::min(low, spillwayCrest_[r]);
    high = std::max(high, spillwayCrest_[r]);
  }
  if (low >= crestMinElev_) {
    E(endCard, 1, 10, 0, 8, crestMinElev_, low);
  } else if (high != kUnset && high >= crestMinElev_) {
    E(endCard, 1, 10, 0, 8, crestMinElev_, high);
  }
  // G. Auxiliary spillway rating.
  if (seen_[kAsrating]) {
    if (asratingFirstElev_ < structFirstElev_) {
      W(asratingCard_, 1, 11, 0, 22, asratingFirstElev_, structFirstElev_);
    } else if (asratingLastElev_ > structMaxElev_) {
      W(asratingCard_, 1, 11, 0, 63, asratingLastElev_, structMaxElev_);
    }
  }
  // H. Structure type.
  if (seen_[kPspdata] && noPrincipalSpillway_ && structLastQ_ > 0) {
    if (structureType_ == "  ") {
      E(structureCard_, 1, 4, 0, 42);
    } else if (structureType_ != "SC" && structureType_ != "SR" && structureType_ != "TC" &&
               structureType_ != "TR" && structureType_ != "HD") {
      E(pspdataCard_, 7, 6, 0, 43);
    }
  }
}

void ControlFileChecker::principalSpillway() {
  const std::string& type = structureType_;
  if (type == "HD") {
    hood();
    return;
  }
  if (!seen_[kPspinlet]) return;
  const int pd = pspdataCard_, pc = pspcoeffsCard_, pi = pspinletCard_;
  // The simulator would take a blank riser weir length as 0 (no high-stage flow) unless the
  // structure table gives the spillway's discharges.
  if (weirLengthBlank_ && !(structLastQ_ > 0)) {
    E(pi, 2, 7, 1, 28);
  } else if (hasInlet_ && !(i_[2] > 0) && !(structLastQ_ > 0)) {
    // A weir of no length passes no high-stage flow either (the page refuses it too).
    E(pi, 2, 7, 1, 19, i_[2], 0);
  }
  // Without a PSpDATA card the conduit is missing as a whole (its own finding): its fields are
  // not read.
  if (pd != 0) conduitFields(false);
  if (p_[2] <= 0) E(pd, 2, 7, 2, 52);
  if (!seen_[kPspcoeffs]) {
    E(pi, 1, 7, 3, 45);
    return;
  }
  const bool circular = type == "SC" || type == "TC";
  const bool rectangular = type == "SR" || type == "TR";
  const bool twoStage = type == "TC" || type == "TR";
  if (c_[2] > 0) {
    float area = 0;
    if (circular) {
      const float radius = p_[3] / 24.0f;  // diameter in inches, radius in feet
      area = 3.1416f * (radius * radius);
    } else if (rectangular) {
      area = p_[3] * p_[4];
    }
    // The simulator takes the entered area as the entrance of all conduits and limits it to
    // their area together: an area larger than that is the fault.
    area *= static_cast<float>(std::max(ipart(p_[1]), 1));
    if (area > 0 && c_[2] > area) E(pc, 2, 7, 3, 46, c_[2], area);
  }
  if (twoStage) {
    if (c_[3] >= 0 && (c_[3] < 2 || c_[3] > 4.5f)) W(pc, 3, 7, 3, 21, c_[3], 2, 4.5f);
    if (c_[4] >= 0 && (c_[4] < 0.2f || c_[4] > 1)) W(pc, 4, 7, 3, 21, c_[4], 0.2f, 1);
    // The low stage orifice crest's findings go on the inlet card, in its field's slot.
    // The orifice passes flow from its crest, which the conduit carries from the riser invert;
    // an orifice without a height or a width is closed, and the simulator reads no crest for it.
    const bool orificeOpen = i_[5] > 0 && i_[6] > 0;
    if (orificeOpen && simc::ALLBLANK(stored(pi).cols(41, 50), 10)) {
      E(pi, 4, 7, 3, 28);
    } else if (orificeOpen && i_[4] < p_[6]) {
      E(pi, 4, 7, 3, 19, i_[4], p_[6]);
    }
    if (i_[3] < structFirstElev_) {
      E(pi, 3, 7, 1, 19, i_[3], structFirstElev_);
    } else if (i_[3] > structMaxElev_) {
      E(pi, 3, 7, 1, 20, i_[3], structMaxElev_);
    }
    if (i_[4] >= i_[3] && !crestBlank()) W(pi, 4, 7, 3, 50, i_[4], i_[3]);
  }
  if (rectangular) {
    if (p_[3] <= 0) E(pd, 3, 7, 2, 57);
    if (p_[4] <= 0) E(pd, 4, 7, 2, 58);
  }
  if (c_[5] > 0 && (c_[5] < 2 || c_[5] > 4.5f)) W(pc, 5, 7, 3, 21, c_[5], 2, 4.5f);
  if (p_[5] > 0 && (p_[5] < 0.01f || p_[5] > 0.1f)) W(pd, 5, 7, 2, 21, p_[5], 0.01f, 0.1f);
  if (p_[7] > p_[6]) W(pd, 5, 7, 2, 53, p_[7], p_[6]);
  // An outlet at or above the inlet crest cannot pass flow. A blank crest is missing (the
  // simulator stops on it): the elevations are not compared with a made-up 0.
  if (crestBlank()) {
    E(pi, 3, 7, 1, 28);
  } else {
    if (p_[7] >= i_[3]) E(pd, 6, 7, 2, 54, p_[7], i_[3]);
    if (rectangular && p_[6] > i_[3]) E(pd, 5, 7, 2, 55, p_[6], i_[3]);
  }
  if (rectangular && i_[4] > 0 && p_[6] > i_[4]) E(pd, 5, 7, 2, 56, p_[6], i_[4]);
}

bool ControlFileChecker::crestBlank() const {
  return hasInlet_ && simc::ALLBLANK(stored(pspinletCard_).cols(31, 40), 10);
}

bool ControlFileChecker::hoodCrestBlank() const {
  return pspinletCard_ != 0 && simc::ALLBLANK(stored(pspinletCard_).cols(31, 40), 10) &&
         !(strouteCandidate_ > 0);
}

void ControlFileChecker::conduitFields(bool hood) {
  const int pd = pspdataCard_;
  const simc::Card& data = stored(pd);
  // The number of conduits: the input page takes 1 or more.
  if (simc::ALLBLANK(data.cols(11, 15), 5)) {
    E(pd, 1, 7, 2, 51);
  } else if (ipart(p_[1]) < 1) {
    E(pd, 1, 7, 2, 19, static_cast<float>(ipart(p_[1])), 1);
  } else if (p_[1] != std::trunc(p_[1])) {
    E(pd, 1, 7, 2, 21, p_[1]);  // a count is whole: the simulator stops on 1.5
  }
  const bool rectangular = !hood && (structureType_ == "SR" || structureType_ == "TR");
  if (!rectangular && p_[3] <= 0) E(pd, 3, 7, 2, 59);
  // Values the simulator refuses below their bound: {card, slot, tab, value, bound, above}.
  struct Bound {
    int card, slot, tab;
    float value, bound;
    bool above;  // above the bound (a given 0 is refused too)
  };
  const int pi = pspinletCard_, pc = pspcoeffsCard_, ph = psphoodCard_;
  const auto given = [this](int card, int slot) {
    return card != 0 && !simc::ALLBLANK(stored(card).cols(10 * slot + 1, 10 * slot + 10), 10);
  };
  std::vector<Bound> bounds;
  if (hood) {
    bounds = {{ph, 5, 4, h_[5], 0, true}, {ph, 6, 4, h_[6], 0, false}};
  } else {
    bounds = {
        {pi, 1, 3, i_[1], 0, false}, {pi, 5, 3, i_[5], 0, false}, {pi, 6, 3, i_[6], 0, false},
        {pc, 1, 3, c_[1], 0, false}, {pc, 2, 3, c_[2], 0, false}, {pc, 3, 3, c_[3], 0, false},
        {pc, 4, 3, c_[4], 0, false}, {pc, 5, 3, c_[5], 0, true},  {pc, 6, 3, c_[6], 0, false}};
    // The conduit's Manning's n, blank or not above 0, is outside the range the warning below
    // names, and the simulator stops on it (a hood's is checked with its stops).
    if (!(p_[5] > 0)) E(pd, 5, 7, 2, 21, p_[5], 0.01f, 0.1f);
  }
  for (const Bound& b : bounds) {
    if (b.card == pd || given(b.card, b.slot)) {
      if (b.above ? !(b.value > b.bound) : !(b.value >= b.bound))
        E(b.card, b.slot, 7, b.tab, 19, b.value, b.bound);
    }
  }
}

void ControlFileChecker::hood() {
  const int pc = pspcoeffsCard_, ph = psphoodCard_;
  if (pspdataCard_ != 0) conduitFields(true);
  if (c_[5] < 0.5f || c_[5] > 1.4f) W(pc, 5, 7, 3, 21, c_[5], 0.5f, 1.4f);
  if (h_[1] < 0) E(ph, 1, 7, 4, 19, h_[1]);
  // The simulator reads the length from the bend whatever the shape (0 for a straight hood).
  if (h_[2] < 0) E(ph, 2, 7, 4, 19, h_[2]);
  // The hood's outlet elevation: blank, the simulator stops on it.
  const bool outlet = ph != 0 && simc::ALLBLANK(stored(ph).cols(41, 50), 10);
  if (outlet) E(ph, 4, 7, 4, 28);
  if (hoodShape_ != 'B') return;
  if (h_[3] < h_[4]) W(ph, 3, 7, 4, 47, h_[3], h_[4]);
  // The bend and outlet against the crest the simulator takes (the STROUTE crest for a blank
  // one); a blank crest without it is missing (hoodStops) and compared with nothing.
  const float crest = static_cast<float>(principalCrest());
  if (h_[3] >= crest && !hoodCrestBlank()) E(ph, 3, 7, 4, 49, h_[3], crest);
  if (h_[4] >= crest && !outlet && !hoodCrestBlank()) E(ph, 4, 7, 4, 48, h_[4], crest);
  if (h_[5] > 0 && (h_[5] < 0.5f || h_[5] > 1.4f)) W(ph, 5, 7, 4, 21, h_[5], 0.5f, 1.4f);
  if (h_[6] >= 0 && (h_[6] < 0.6f || h_[6] > 1.1f)) W(ph, 6, 7, 4, 21, h_[6], 0.6f, 1.1f);
}

void ControlFileChecker::drawdown(int endCard) {
  // On the cards of the values: the time increment of the HYD card, the OPTION card's level.
  if (hydDeltaT_ <= 0 && !constantStepGiven()) W(hydCard_ != 0 ? hydCard_ : endCard, 1, 5, 0, 35);
  if (drawdownElev_ > 0) return;
  const float level =
      drawdownPct_ > 0 ? structMaxElev_ * drawdownPct_ / 100.0f : structMaxElev_ * 0.85f;
  const auto near = [&](float other) {
    if (std::fabs(level - other) <= 0.01f) W(optionCard_, 5, 1, 0, 70, level, other);
  };
  near(startElev_);
  near(crestMinElev_);
  if (!noPrincipalSpillway_) near(std::max(i_[2], i_[3]));
  if (lastSurfaceRef_ >= 1 && lastSurfaceRef_ <= 3) near(spillwayCrest_[lastSurfaceRef_]);
}

// As the simulator sizes its tables: the hydrograph is omitted when the deck has no HYD card or
// when no row of its last HYD table holds a flow above 0 (a table of one time and flow a row
// is read from column 11 when its first row has a time there).
bool ControlFileChecker::constantStepGiven() const {
  return hydCard_ != 0 && stored(hydCard_)(42) != 'V' && !hydrographOmitted();
}

bool ControlFileChecker::hydrographOmitted() const {
  if (hydCard_ == 0) return true;
  const bool variable = stored(hydCard_)(42) == 'V';
  int from = 21;
  if (variable && hydCard_ < ncards_ && simc::ALLBLANK(stored(hydCard_ + 1).cols(1, 10), 10) &&
      !simc::ALLBLANK(stored(hydCard_ + 1).cols(11, 20), 10))
    from = 11;
  for (int r = hydCard_ + 1; r <= ncards_; ++r) {
    const simc::Card& row = stored(r);
    if (!simc::ALLBLANK(row.cols(1, 10), 10)) break;
    for (int k = 0; k < 5; ++k)
      if (xget(row, from + 10 * k, from + 10 * k + 9) > 0) return false;
  }
  return true;
}

// The number of hydrograph points of the last HYD table as the simulator counts them: the rows
// up to the first card with something in columns 1-10, one point a row in a table of one time
// and flow a row, otherwise five a row less the blank fields at the end of the last row.
std::int64_t ControlFileChecker::hydrographPoints() const {
  if (hydCard_ == 0) return 0;
  const int rows = blankWordRows(hydCard_);
  if (stored(hydCard_)(42) == 'V') return rows;
  std::int64_t points = 5 * static_cast<std::int64_t>(rows);
  if (rows > 0) {
    const simc::Card& last = stored(hydCard_ + rows);
    for (int a = 61; a >= 21 && simc::ALLBLANK(last.cols(a, a + 9), 10); a -= 10) --points;
  }
  return points;
}

// The row cards that follow a table card as the simulator sizes its tables: the cards up to the
// first one with something in columns 1-10.
int ControlFileChecker::blankWordRows(int card) const {
  int r = card + 1;
  while (r <= ncards_ && simc::ALLBLANK(stored(r).cols(1, 10), 10)) ++r;
  return r - card - 1;
}

// The principal-spillway crest the simulator takes: the high-stage crest of the inlet card;
// without an inlet (or with a hood) and no crest given, the STROUTE crest value when above 0,
// else the first structure elevation.
double ControlFileChecker::principalCrest() const {
  const bool inlet = hasInlet_ && !hasHood_;
  if (inlet || psHighCrest_ != 0) return psHighCrest_;
  return strouteCandidate_ > 0 ? strouteCandidate_ : structFirstD_;
}

// The lowest auxiliary-spillway crest; the first structure elevation without a spillway.
double ControlFileChecker::lowestAuxCrest() const {
  double low = 0;
  bool any = false;
  for (const SpillwayCard& s : spillwayCards_) {
    if (s.ref < 1 || s.ref > 3 || spillwayCrest_[static_cast<std::size_t>(s.ref)] == kUnset)
      continue;
    const double crest = spillwayCrest_[static_cast<std::size_t>(s.ref)];
    low = any ? std::min(low, crest) : crest;
    any = true;
  }
  return any ? low : structFirstD_;
}

// What the dam simulator refuses to run, beyond the checks of the card rules and the cross-record
// checks: each finding names a reason for which its loading ends the run.
void ControlFileChecker::simulatorStops(int endCard) {
  // Inflow: a table of one point gives no time step to route, nor one whose flows are all 0
  // (a variable-step table, whose times keep it from being taken as omitted).
  if (hydCard_ != 0 && !hydrographOmitted() && hydrographPoints() == 1)
    E(hydCard_, 1, 5, 0, kMsgOnePointHydrograph);
  else if (hydCard_ != 0 && !hydrographOmitted() && variableWithoutFlow())
    E(hydCard_, 1, 5, 0, kMsgNoInflow);
  // Storage.
  if (structureCard_ == 0) E(endCard, 1, 4, 0, 38);
  // The embankment: a template replaces the faces' cross-section, not the cards.
  if (templateRows_ > 0) {
    if (!seen_[kUpstream]) E(endCard, 1, 3, 0, 32);
    if (!seen_[kDamcrest]) E(endCard, 2, 3, 0, 32);
    if (seen_[kUpstream] && u_[1] == 0) E(upstreamCard_, 1, 3, 0, 28);
  }
  if (upstreamMethod_ == 3 && templateRows_ == 0) E(endCard, 1, 3, 0, kMsgFourTemplateRows);
  // A principal spillway computed from its inlet needs its conduit.
  const bool computed = !simNoPrincipalSpillway_ && !(structLastQ_ > 0);
  if (computed && (hasInlet_ || hasHood_) && !hasConduit_)
    E(hasInlet_ ? pspinletCard_ : psphoodCard_, 1, 7, 2, kMsgNoConduit);
  if (computed && hasHood_ && hasConduit_) hoodStops();
  spillwayNumbers();
  sectionWidth(endCard);
  // A drawdown to an elevation: between the lowest spillway crest and the top of the table.
  if (drawdownAsked_ && drawdownFeet_ && !drawdownBlank_) {
    const double low = std::min(principalCrest(), lowestAuxCrest());
    if (!(low <= drawdownLevel_ && drawdownLevel_ <= structMaxD_)) {
      E(optionCard_, 5, 1, 0, kMsgDrawdownElevation, static_cast<float>(drawdownLevel_),
        static_cast<float>(low), static_cast<float>(structMaxD_));
    }
  }
  tableSizes(endCard);
  // The expanded storage table: from the lowest water surface the run can reach to the top of
  // the table in steps of the INTER increment.
  if (structureCard_ != 0 && structRow1Card_ != 0) {
    double low = std::min(startElevD_, lowestAuxCrest());
    if (breachAnalysis_) low = std::min(low, baseElevD_);
    if (!simNoPrincipalSpillway_) {
      low = std::min(low, principalCrest());
      if (psLowCrest_ != 0) low = std::min(low, psLowCrest_);
    }
    const double first = std::min(low, structFirstD_);
    const double span = (structMaxD_ - first) / expansionStep_ + 0.5;
    if (!(span < 2000000 - 52)) E(structEndCard_, 1, 4, 0, kMsgTallStorage);
  }
}

// A hood inlet rated by the simulator (a PSpHOOD card that is not blank, the principal spillway
// computed): the data its set-up stops on ("Hood Inlet data error"). The outlet and the bend are
// compared with the crest the simulator takes (principalCrest).
void ControlFileChecker::hoodStops() {
  const simc::Card& hood = stored(psphoodCard_);
  const double toBend = dget(hood, 11, 20), bendToOutlet = dget(hood, 21, 30);
  const double bend = dget(hood, 31, 40), outlet = dget(hood, 41, 50);
  const double inlet = principalCrest();
  const auto f = [](double v) { return static_cast<float>(v); };
  // The inlet card's crest is the hood's inlet invert: blank (and no STROUTE crest), the
  // simulator stops on it as missing, and the bend and outlet are not compared with the first
  // structure elevation it would otherwise take.
  const bool crestMissing = hoodCrestBlank();
  if (crestMissing) E(pspinletCard_, 3, 7, 1, 28);
  // A later finding in a slot replaces the earlier one: the checks go in the reverse of the
  // simulator's order, so that slot 3 keeps the fault it stops on.
  if (bendToOutlet > 0 && !crestMissing) {
    if (outlet > bend) E(psphoodCard_, 3, 7, 4, 47, f(bend), f(outlet));
    if (bend > inlet) E(psphoodCard_, 3, 7, 4, 49, f(bend), f(inlet));
  }
  if (outlet > inlet && !crestMissing) E(psphoodCard_, 4, 7, 4, 48, f(outlet), f(inlet));
  if (toBend <= static_cast<double>(0.1f)) E(psphoodCard_, 1, 7, 4, 19, f(toBend), 0.1f);
  // The conduit's Manning's n (PSpDATA columns 41-50).
  const simc::Card& data = stored(pspdataCard_);
  const double n = dget(data, 41, 50);
  if (simc::ALLBLANK(data.cols(41, 50), 10)) {
    E(pspdataCard_, 5, 7, 2, 28);
  } else if (n <= 0) {
    E(pspdataCard_, 5, 7, 2, 19, f(n), 0.0f);
  }
}

// A variable-step hydrograph (one time and flow a row) none of whose flows is above 0: the
// simulator keeps one point of it, too few to route.
bool ControlFileChecker::variableWithoutFlow() const {
  if (stored(hydCard_)(42) != 'V') return false;
  const int rows = blankWordRows(hydCard_);
  if (rows < 2) return false;
  const simc::Card& first = stored(hydCard_ + 1);
  const int time = simc::ALLBLANK(first.cols(11, 20), 10) ? 21 : 11;
  for (int r = hydCard_ + 1; r <= hydCard_ + rows; ++r)
    if (dget(stored(r), time + 10, time + 19) > 0) return false;
  return true;
}

// Auxiliary spillways: the simulator numbers them 1 to the number of ASSURFACE and ASRATING
// tables, each with a table of its own of 2 rows at least.
void ControlFileChecker::spillwayNumbers() {
  const int count = static_cast<int>(spillwayCards_.size());
  std::array<bool, 4> given{};
  for (const SpillwayCard& s : spillwayCards_) {
    if (s.ref >= 1 && s.ref <= 3) {
      if (s.ref > count || given[static_cast<std::size_t>(s.ref)]) E(s.card, 1, s.category, 0, 3);
      given[static_cast<std::size_t>(s.ref)] = true;
    }
    if (s.rows < 2) E(s.close, 1, s.category == 9 ? 10 : 11, 0, kMsgShortSpillwayTable);
  }
}

// The embankment's cross-section along the flow at each crest point: the simulator refuses one
// wider than any embankment, where a slope typed as thousands to one would leave it computing the
// overtopping for minutes.
void ControlFileChecker::sectionWidth(int endCard) {
  constexpr double kWidest = 10000;
  double widest = 0;
  if (upstreamMethod_ == 3) {
    for (const double x : templateStations_)
      if (!(std::fabs(x) <= widest)) widest = std::fabs(x);
  } else {
    const double us = u_[1], cw = d_[1];
    for (const double z : crestElevations_) {
      const double h = z - baseElevD_;
      const double x2 = h * us, x3 = x2 + cw, x4 = x3 + h * downstreamSlope_;
      for (const double x : {x2, x3, x4})
        if (!(std::fabs(x) <= widest)) widest = std::fabs(x);
    }
  }
  if (!(widest <= kWidest)) E(endCard, 4, 3, 0, kMsgWideSection, static_cast<float>(widest));
}

// The simulator's limits on the size of its tables: a million rows each, and four million
// values for the cross-sections (crest points by vertices) and the auxiliary spillways.
void ControlFileChecker::tableSizes(int endCard) {
  std::int64_t structure = 0, crest = 0, templateRows = 0, tail = 0, profile = 0, rating = 0,
               spillways = 0;
  bool detailed = false;
  for (int c = 1; c <= endCard; ++c) {
    simc::Card work = stored(c);
    int entry = 0;
    simc::CONTROL(entry, work, simc::CONTROL_WORDS);
    if (entry == 15) detailed = stored(c)(11) == 'D';
    const bool table =
        entry == 2 || entry == 4 || entry == 6 || entry == 14 || entry == 16 || entry == 22;
    if (!table) continue;
    const int rows = blankWordRows(c);
    switch (entry) {
      case 2:
        structure = rows + 1;
        break;
      case 4:
        ++spillways;
        profile = std::max<std::int64_t>(profile, rows);
        break;
      case 6:
        ++spillways;
        rating = std::max<std::int64_t>(rating, rows);
        break;
      case 14:
        crest = rows;
        break;
      case 16:
        templateRows += rows;
        break;
      default:
        tail = rows;
    }
    c += rows;
  }
  constexpr std::int64_t kRows = 1000000, kValues = 4000000;
  const std::int64_t largest =
      std::max({structure, crest, templateRows, tail, profile, rating, hydrographPoints()});
  const std::int64_t vertices = detailed ? templateRows : 4;
  if (largest > kRows || (crest + 1) * (vertices + 1) > kValues ||
      (spillways + 1) * (std::max(profile, rating) + 1) > kValues)
    E(endCard, 5, 1, 0, kMsgTableTooLarge);
}

// Every field that the simulator reads as a number must hold one: its reader skips letters and
// other characters, so "abc12x0" would run as 120 without a word. A finding here takes its
// slot over any other finding of the field (which would only show the misread value); the
// card's other findings keep their own.
void ControlFileChecker::numberFields(int lastCard) {
  // The tables of the card pass reach the same last card, unless the pass met an ENDRUN card
  // (indented or in lower case) before the one that ends the main deck.
  const std::vector<NumberField> misread = lastCard == ncards_
                                               ? MisreadNumberFields(cards_, lastCard, tables_)
                                               : MisreadNumberFields(cards_, lastCard);
  for (const NumberField& f : misread) {
    // A retardance class letter in an auxiliary spillway's reach: the finding names the index
    // the class stands for.
    const std::string_view text = stored(f.card).cols(f.first, f.last);
    const auto a = text.find_first_not_of(' ');
    const bool oneLetter =
        a != std::string_view::npos && text.find_first_not_of(' ', a + 1) == std::string_view::npos;
    const char letter =
        oneLetter ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[a]))) : ' ';
    const float ci = simc::retardanceClassIndex(letter);
    const bool classLetter = f.entry == kAssurface && f.row > 0 && f.slot == 3 && ci > 0;
    SlotFinding& slot = slotAt(f.card, f.slot);
    slot = SlotFinding{classLetter ? kMsgRetardanceLetter : kMsgNotANumber,
                       f.category,
                       f.tab,
                       {classLetter ? ci : 0.0f, 0.0f, 0.0f},
                       {},
                       0};
    // The report shows what the field holds.
    if (!classLetter) {
      const auto b = text.find_last_not_of(' ');
      if (a != std::string_view::npos) slot.text = std::string(text.substr(a, b - a + 1));
    }
  }
}

std::vector<std::string> ControlFileChecker::writeReport(int lastCard) const {
  std::vector<std::string> report;
  // The counts are those of the lines that follow: a finding that a later one replaced in its
  // card and slot is not reported, so it is not counted either.
  int errors = 0, warnings = 0;
  for (int card = 1; card <= lastCard; ++card) {
    for (int slot = 1; slot <= 7; ++slot) {
      const int f = slotAt(card, slot).code;
      if (f > 0) ++errors;
      if (f < 0) ++warnings;
    }
  }
  if (lastCard >= 1)
    report.push_back(
        simc::formatText("(2I5)", simc::reportNumber(errors), simc::reportNumber(warnings)));
  // A row the simulator reads past a card it passes over (an auxiliary spillway's table) keeps
  // its place among the table's rows.
  std::vector<int> rowOf(cards_.size(), 0);
  for (const TableRead& t : tables_)
    for (std::size_t k = 0; k < t.rows.size(); ++k)
      rowOf[static_cast<std::size_t>(t.rows[k] - 1)] = static_cast<int>(k) + 1;
  // The header card of each card: itself, or for a row card (blank columns 1-5) the first card
  // above it that is not one, never before the first card. Found in one pass, so that a table
  // with a finding on every row is not walked back once a finding.
  std::vector<int> headerOf(static_cast<std::size_t>(std::max(lastCard, 0)) + 1, 1);
  for (int h = 2; h <= lastCard; ++h)
    headerOf[static_cast<std::size_t>(h)] =
        simc::ALLBLANK(stored(h).cols(1, 5), 5) ? headerOf[static_cast<std::size_t>(h - 1)] : h;
  if (places) places->clear();
  for (int card = 1; card <= lastCard; ++card) {
    const auto c = static_cast<std::size_t>(card - 1);
    for (int slot = 1; slot <= 7; ++slot) {
      const SlotFinding& finding = slotAt(card, slot);
      const int f = finding.code;
      if (f == 0) continue;
      if (places) places->push_back({card, slot});
      const int msg = std::abs(f);
      // The row within a table: counted from the table's header card (that of the card before
      // an ENDTABLE card).
      const int header =
          headerOf[static_cast<std::size_t>(isEndTable(stored(card)) ? card - 1 : card)];
      const int row = rowOf[c] > 0 ? rowOf[c] : card - header;
      auto items = simc::makeItems(f > 0 ? "F" : "W", finding.category, finding.tab,
                                   simc::reportNumber(row), slot, msg);
      // A table that ends before its ENDTABLE names the line where it ends; an ENDRUN card that
      // ends the deck early, the line of the first record after it.
      if (IsTableEndMessage(msg) || msg == kMsgMainDeckAfterEndRun) {
        items.emplace_back(finding.line);
        const auto records = simc::formatRecords("(A1,5I5,I10)", items);
        report.push_back(records.records.empty() ? std::string() : records.records.front());
        continue;
      }
      // A field that reads as no number shows its text (up to ten characters) as its value.
      const std::string& text = finding.text;
      const bool shown = msg == kMsgNotANumber && !text.empty();
      if (shown) items.emplace_back(std::string_view(text).substr(0, 10));
      for (int v = 0; !shown && v < CHECK_MESSAGES[static_cast<std::size_t>(msg)].values; ++v) {
        items.emplace_back(finding.values[static_cast<std::size_t>(v)]);
      }
      const auto records = simc::formatRecords(shown ? "(A1,5I5,A10)" : "(A1,5I5,3F10.2)", items);
      report.push_back(records.records.empty() ? std::string() : records.records.front());
    }
  }
  return report;
}

}  // namespace

bool IsMainDeckOnlyWord(std::string_view card) {
  switch (wordOf(simc::Card(card))) {
    case kOrvane:  // a spillway deck's link to its dam run
    case kHyd:
    case kAssurface:
    case kAsrating:
    case kStar:
    case kEndtable:
    case kBlankWord:
    case kEndrun:
    case 0:
      return false;
    default:
      return true;
  }
}

int MainDeckRestCard(std::span<const simc::Card> segment) {
  int first = 0;
  for (int c = 1; c <= static_cast<int>(segment.size()); ++c) {
    const simc::Card& card = segment[static_cast<std::size_t>(c - 1)];
    if (wordOf(card) == kEndrun) break;
    // A deck with its VEXA card is a spillway deck: its stray cards are the spillway checker's.
    std::string_view text = card.view();
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.size() >= 4 && std::toupper(static_cast<unsigned char>(text[0])) == 'V' &&
        std::toupper(static_cast<unsigned char>(text[1])) == 'E' &&
        std::toupper(static_cast<unsigned char>(text[2])) == 'X' &&
        std::toupper(static_cast<unsigned char>(text[3])) == 'A')
      return 0;
    if (first == 0 && IsMainDeckOnlyWord(card.view())) first = c;
  }
  return first;
}

bool IsMainDeckRest(std::span<const simc::Card> segment) {
  return MainDeckRestCard(segment) != 0;
}

int MainDeckCardAfterEndRun(std::span<const simc::Card> cards, int endRun) {
  const std::size_t from =
      static_cast<std::size_t>(std::min<int>(std::max(endRun, 0), static_cast<int>(cards.size())));
  const int c = MainDeckRestCard(cards.subspan(from));
  return c == 0 ? 0 : static_cast<int>(from) + c;
}

std::vector<std::string> checkDeck(std::span<const simc::Card> cards) {
  return checkDeck(cards, nullptr);
}

std::vector<std::string> checkDeck(std::span<const simc::Card> cards,
                                   std::vector<ReportPlace>* places) {
  ControlFileChecker checker(cards.first(mainDeckSize(cards)), cards);
  checker.places = places;
  return checker.run();
}

int OVINTEGCHECK(std::span<const std::string> args) {
  static constexpr simc::CheckerProgram kProgram{"ERR", " Error opening file.  Check spelling.",
                                                 "control file"};
  return simc::runCheckerProgram(
      args, kProgram, [](const simc::CardDeck& deck) { return checkDeck(deck.cards()); });
}

}  // namespace orvane::checker
