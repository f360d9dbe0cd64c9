// The spillway-deck checker: one pass over the cards with the spillway simulator's control
// words, field readers and limits, then the checks on cards that must be present.

#include "outside/deckcheck/deckcheck.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string_view>

#include "sim/common/card.h"
#include "sim/common/card_deck.h"
#include "sim/common/checker_program.h"
#include "sim/common/files.h"
#include "sim/common/format.h"
#include "sim/common/hydraulics.h"
#include "sim/spillway/deck_rules.h"
#include "sim/spillway/driver.h"
#include "sim/spillway/fields.h"
#include "sim/spillway/geology.h"
#include "sim/spillway/job.h"
#include "sim/spillway/loader.h"
#include "sim/spillway/surface.h"
#include "sim/spillway/surfcut.h"

namespace orvane::deckcheck {

namespace sp = orvane::spillway;

namespace {

// Cards the graphical program writes into a deck that the simulator never sees: the link to
// the dam listing, its time stamp and the sampling group (rows up to "ENDTABLE").
constexpr std::string_view kLinkWord = "ORVAN";
constexpr std::string_view kStampWord = "MODIF";
constexpr std::string_view kSamplingWord = "LHS  ";

enum class Table { None, Hyd, Profile, Surface, Material, Coord, Sampling };

// One card: its 80 columns, its control-word number and its squeezed control word.
struct Line {
  simc::Card card;
  int32_t num = 0;
  std::string word;
  sp::CardRec rec() const { return sp::CardRec{num, std::string(card.cols(11, 80))}; }
};

Line makeLine(const std::string& text) {
  Line l;
  l.card = simc::Card(text);
  l.word = std::string(l.card.cols(1, 10));
  l.num = sp::CNTRL(l.word);
  return l;
}

bool isWord(const Line& l, std::string_view prefix) {
  return std::string_view(l.word).substr(0, 5) == prefix;
}

// Reads a field as the simulator reads it: nothing when it holds no number.
std::optional<float> readField(const simc::Card& card, sp::NumField f) {
  const std::string_view text = card.cols(f.first, f.last);
  if (f.integer) {
    const auto v = sp::readInt(text);
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
  }
  return sp::readReal(text);
}

// The values of a card's numeric fields; the 1-based place of the first one that holds no
// number in `bad` (0 when all read).
template <std::size_t N>
std::array<float, N> readFields(const simc::Card& card, const std::array<sp::NumField, N>& fields,
                                int& bad) {
  std::array<float, N> values{};
  bad = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const auto v = readField(card, fields[i]);
    if (!v) {
      bad = static_cast<int>(i) + 1;
      return values;
    }
    values[i] = *v;
  }
  return values;
}

bool blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string trimmed(std::string_view text) {
  const auto a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(text.substr(a, text.find_last_not_of(' ') - a + 1));
}

// The text of the field at 1-based place `bad` (empty for none).
template <std::size_t N>
std::string fieldText(const simc::Card& card, const std::array<sp::NumField, N>& fields, int bad) {
  if (bad < 1 || static_cast<std::size_t>(bad) > N) return {};
  const sp::NumField& f = fields[static_cast<std::size_t>(bad - 1)];
  return trimmed(card.cols(f.first, f.last));
}

// The curve index of a field that holds one retardance class letter A-E (either case) and
// blanks; 0 for any other text.
float retardanceLetter(std::string_view field) {
  const auto a = field.find_first_not_of(' ');
  if (a == std::string_view::npos || field.find_first_not_of(' ', a + 1) != std::string_view::npos)
    return 0.0f;
  const char c = field[a];
  return simc::retardanceClassIndex(c >= 'a' && c <= 'e' ? static_cast<char>(c - 32) : c);
}

// A material's row in the ASMATERIAL table as the simulator keeps it.
struct MaterialRow {
  int row = 0;  // row of the table, 0 for the default topsoil
  float density = 0.0f;
  float clay = 0.0f;
};

// A reach of the ASSURFACE table.
struct Reach {
  float begin = 0.0f, end = 0.0f, ci = 0.0f, cover = 0.0f;
  int row = 0;
};

// What the simulator keeps of one job (the cards up to its ENDJOB) for the checks at GO,HYD.
struct JobState {
  char surfType = 'N';  // 'Y' when the top material line is the existing spillway surface
  int coords = 0;       // ASCOORD tables with a material number in range (taken in order)
  bool coordFlag = false;
  // The material lines as the simulator takes them; cleared when a table does not read.
  std::vector<std::vector<std::pair<float, float>>> materials;
  bool materialsRead = true;
  bool matFlag = false;
  int tsmat = 0, gfmat = 0;
  std::map<int, MaterialRow> props;  // by material, the fills as NMAT + 1 and NMAT + 2
  bool surfFlag = false;
  std::vector<Reach> reaches;
  bool prflFlag = false;
  std::vector<std::pair<float, float>> profile;
  bool tieinGiven = false;  // the ASDATA card gives a tie-in station (not blank, not 0)
  int tsUnnamed = 0;        // a topsoil number past the materials that no row has
  float tiein = 0.0f, classCI = 0.0f, inletRes = 0.0f, exitRes = 0.0f, tsdepth = 0.0f;
  float valley = 0.0f;
  bool valleyRead = false;  // POOLDATA gave a number
  // The simulator stopped reading the job (a refused card or table), or took its error exit
  // and reads on to GO,HYD, where it checks the job and then stops before the run.
  bool stopped = false;
  bool errorExit = false;
};

class Checker {
 public:
  explicit Checker(const std::vector<std::string>& lines) : text_(lines) {
    lines_.reserve(lines.size());
    for (const auto& t : lines) lines_.push_back(makeLine(t));
    counts_ = sp::countDeck(lines);
  }

  std::vector<Finding> run();

 private:
  void add(char kind, int screen, int tab, int row, int field, int message,
           std::vector<double> values = {}) {
    findings_.push_back(Finding{kind, screen, tab, row, field, message, std::move(values), {}});
  }
  // A finding on which the simulator stops reading the job.
  void stop(int screen, int tab, int row, int field, int message, std::vector<double> values = {}) {
    add('F', screen, tab, row, field, message, std::move(values));
    job_.stopped = true;
  }
  // The finding shows what the line holds at fault: the field's text, or (no field) the card's
  // control word.
  void invalid(std::size_t index, int field = 0, std::string text = {}) {
    job_.stopped = true;
    // One such finding a card.
    const int row = static_cast<int>(index) + 1;
    if (!findings_.empty() && findings_.back().message == kMsgInvalidLine &&
        findings_.back().row == row)
      return;
    add('F', kScreenDeck, 0, row, field, kMsgInvalidLine);
    findings_.back().text = field == 0 ? trimmed(lines_[index].card.cols(1, 10)) : std::move(text);
  }
  template <std::size_t N>
  void invalid(std::size_t index, const std::array<sp::NumField, N>& fields, int bad) {
    invalid(index, bad, fieldText(lines_[index].card, fields, bad));
  }

  // Checks the card at `index` outside a table; returns the table it opens.
  Table card(std::size_t index);
  void asdata(std::size_t index);
  // Checks the rows of a table, from `first` to the card before its "ENDTABLE".
  void table(Table kind, std::size_t header, std::size_t first, std::size_t end);
  void hydTable(std::size_t header, std::size_t first, std::size_t end);
  void profileTable(std::size_t first, std::size_t end);
  void surfaceTable(std::size_t first, std::size_t end);
  void coordTable(std::size_t header, std::size_t first, std::size_t end);
  void materialTable(std::size_t header, std::size_t first, std::size_t end);
  template <std::size_t N>
  void rows(std::size_t first, std::size_t end, const std::array<sp::NumField, N>& fields);
  // The checks of a job at its GO,HYD card: the job's cross-checks, then those of the spillway
  // surface, each group as far as the simulator gets.
  void goHyd();
  bool jobChecks(sp::Job& job);
  void surfaceChecks(sp::Job& job);
  // Builds the existing ground from the material lines; false after the finding of a failure.
  bool existingGround(sp::Job& job, int32_t nclear);
  // The first point of a station-elevation table with a station and a blank elevation: its
  // finding (row, elevation field) on `tab` with `values`; false when there is none.
  bool elevationMissing(std::size_t first, std::size_t end, int tab, int message,
                        const std::vector<double>& values);
  // The profile number of an ASSPRFL or ASSURFACE header.
  void checkProfileNumber(std::size_t index, int32_t prof);

  // The deck as the run manager hands it to the simulator: without the link to the dam run, its
  // time stamp and the sampling group.
  std::vector<std::string> simulatorLines() const;

  std::vector<std::string> text_;
  std::vector<Line> lines_;
  sp::Counts counts_;
  JobState job_;
  std::vector<Finding> findings_;
  bool hydSeen_ = false;
  bool goHydSeen_ = false;
  bool coordSeen_ = false;
  bool poolSeen_ = false;
  bool valleyGiven_ = false;
  bool widthSeen_ = false;
  bool widthGiven_ = false;
  // The deck is linked to its dam run (its ORVANE card names the spillway, its MODIFIED card the
  // listing's time): the run manager writes its hydrograph from the dam run before the run.
  bool hydFromDamRun_ = false;
};

std::vector<Finding> Checker::run() {
  std::size_t i = 0;
  if (!sp::fitsStorage(counts_)) add('F', kScreenDeck, 0, 0, 0, kMsgTooLarge);
  bool link = false, stamp = false;
  for (const Line& l : lines_) {
    if (isWord(l, kLinkWord))
      link = l.num == 0 && sp::readReal(l.card.cols(11, 20)).value_or(0) >= 1;
    if (isWord(l, kStampWord) && l.num == 0) stamp = true;
  }
  hydFromDamRun_ = link && stamp;
  // The simulator checks the date of a VEXA card wherever it stands and runs a deck without
  // one: a header missing or out of its place is a warning, a wrong date an error.
  const auto vexa =
      std::find_if(lines_.begin(), lines_.end(), [](const Line& l) { return l.num == sp::kVEXA; });
  if (vexa != lines_.begin()) add('W', kScreenDeck, 0, 1, 0, kMsgNoVexa);
  if (vexa != lines_.end() && !sp::deckDateAccepted(vexa->card.cols(11, 20))) {
    add('F', kScreenDeck, 0, 1, 0, kMsgDeckDate);
    findings_.back().text = trimmed(vexa->card.cols(11, 20));
  }
  while (i < lines_.size()) {
    const Line& l = lines_[i];
    if (l.num == sp::kENDRUN) {
      // The simulator reads the whole deck first and refuses an unknown word after ENDRUN too.
      for (std::size_t k = i + 1; k < lines_.size(); ++k) {
        const Line& after = lines_[k];
        if (after.num == 0 && !isWord(after, kLinkWord) && !isWord(after, kStampWord) &&
            !isWord(after, kSamplingWord))
          invalid(k);
      }
      break;
    }
    // An unknown word on the first card is already its finding.
    const Table kind = card(i);
    if (kind == Table::None) {
      ++i;
      continue;
    }
    // A table's rows are the cards up to its "ENDTABLE", whatever they hold.
    std::size_t end = i + 1;
    while (end < lines_.size() && lines_[end].num != sp::kENDTABLE) ++end;
    if (end == lines_.size()) {
      invalid(i);  // the simulator refuses a table that never ends
      break;
    }
    table(kind, i, i + 1, end);
    i = end + 1;
  }
  if (!poolSeen_ || !valleyGiven_) add('F', kScreenProperties, kTabGeometry, 0, 0, kMsgValleyFloor);
  // A deck without a positive bottom width has nothing to analyse: the simulator says so and
  // stops without results.
  if (!widthSeen_ || !widthGiven_) add('F', kScreenProperties, kTabGeometry, 0, 0, kMsgBottomWidth);
  if (!goHydSeen_) add('F', kScreenDeck, 0, 0, 0, kMsgNoGoHyd);
  return findings_;
}

void Checker::checkProfileNumber(std::size_t index, int32_t prof) {
  if (prof < 41 || prof > 50)
    stop(kScreenDeck, 0, static_cast<int>(index) + 1, 1, kMsgProfileNumber, {double(prof)});
}

Table Checker::card(std::size_t index) {
  const Line& l = lines_[index];
  int bad = 0;
  switch (l.num) {
    case 0:
      if (isWord(l, kSamplingWord)) return Table::Sampling;
      if (!isWord(l, kLinkWord) && !isWord(l, kStampWord) && index > 0) invalid(index);
      return Table::None;
    case sp::kHYD:
      hydSeen_ = true;
      return Table::Hyd;
    case sp::kPOOLDATA: {
      poolSeen_ = true;
      valleyGiven_ = !blank(l.card.cols(sp::kPooldataFields[0].first, sp::kPooldataFields[0].last));
      const auto v = readFields(l.card, sp::kPooldataFields, bad);
      job_.valleyRead = !bad;
      job_.valley = bad ? 0.0f : v[0];
      break;
    }
    case sp::kBTMWIDTH: {
      widthSeen_ = true;
      for (const sp::NumField& f : sp::kBtmwidthFields) {
        const auto v = readField(l.card, f);
        if (v && *v > 0.0f) widthGiven_ = true;
      }
      const auto w = readFields(l.card, sp::kBtmwidthFields, bad);
      if (!bad) {
        // With a width to run, a value after the last one or a blank before it stops the
        // simulator.
        int last = 0;
        for (int i = 1; i <= 5; ++i)
          if (w[static_cast<std::size_t>(i - 1)] > 0.0f) last = i;
        for (int i = 1; last > 0 && i <= 5; ++i) {
          const sp::NumField f = sp::kBtmwidthFields[static_cast<std::size_t>(i - 1)];
          const bool empty = sp::fieldBlank(l.card.cols(f.first, f.last));
          const float width = w[static_cast<std::size_t>(i - 1)];
          if (sp::bottomWidthRefused(empty, width, i, last)) {
            // Before the last width only a negative one is refused.
            const int message =
                !empty && i < last ? kMsgBottomWidthNegative : kMsgBottomWidthRefused;
            stop(kScreenProperties, kTabGeometry, 0, i, message,
                 empty ? std::vector<double>{} : std::vector<double>{double(width)});
            break;
          }
        }
      }
      break;
    }
    case sp::kASDATA:
      asdata(index);
      return Table::None;
    case sp::kMORDU:
      readFields(l.card, sp::kMorduFields, bad);
      break;
    case sp::kGOHYD:
      goHydSeen_ = true;
      if (!hydSeen_) add('F', kScreenHydrograph, 0, 0, 0, kMsgNoHydrograph);
      readFields(l.card, sp::kGohydFields, bad);
      if (bad) {
        invalid(index, sp::kGohydFields, bad);
        return Table::None;
      }
      goHyd();
      return Table::None;
    case sp::kENDJOB: {
      // The next job starts from fresh state; the simulator runs no job after a stop.
      const bool stopped = job_.stopped || job_.errorExit;
      job_ = JobState{};
      job_.stopped = stopped;
      return Table::None;
    }
    case sp::kASSPRFL: {
      const auto v = readFields(l.card, sp::kAssprflFields, bad);
      if (bad) {
        invalid(index, sp::kAssprflFields, bad);
      } else {
        checkProfileNumber(index, static_cast<int32_t>(v[0]));
        job_.tsdepth = v[1];
        if (v[1] < 0.0f)
          stop(kScreenProperties, kTabGeometry, 0, 0, kMsgTopsoilNegative, {double(v[1])});
      }
      return Table::Profile;
    }
    case sp::kASSURFACE: {
      const auto v = readFields(l.card, sp::kAssurfaceFields, bad);
      if (bad)
        invalid(index, sp::kAssurfaceFields, bad);
      else
        checkProfileNumber(index, static_cast<int32_t>(v[0]));
      return Table::Surface;
    }
    case sp::kASMATERIAL:
      readFields(l.card, sp::kAsmaterialFields, bad);
      if (bad) invalid(index, sp::kAsmaterialFields, bad);
      return Table::Material;
    case sp::kASCOORD: {
      readFields(l.card, sp::kAscoordFields, bad);
      std::string text = fieldText(l.card, sp::kAscoordFields, bad);
      // Only the first header of a job gives the barrier fields.
      if (!bad && !coordSeen_) {
        const std::string rest(l.card.cols(11, 80));
        const sp::NumField station = sp::kAscoordBarrierStation, depth = sp::kAscoordBreachDepth;
        if (sp::coordBarrierGiven(rest) && !readField(l.card, station)) {
          bad = 2;
          text = trimmed(l.card.cols(station.first, station.last));
        } else if (sp::coordCrestBarrierGiven(rest) && !readField(l.card, depth)) {
          bad = 3;
          text = trimmed(l.card.cols(depth.first, depth.last));
        }
      }
      coordSeen_ = true;
      if (bad) invalid(index, bad, text);
      return Table::Coord;
    }
    default:
      break;
  }
  if (bad) {
    const std::string text = l.num == sp::kPOOLDATA   ? fieldText(l.card, sp::kPooldataFields, bad)
                             : l.num == sp::kBTMWIDTH ? fieldText(l.card, sp::kBtmwidthFields, bad)
                                                      : fieldText(l.card, sp::kMorduFields, bad);
    invalid(index, bad, text);
  }
  return Table::None;
}

// Retardance curve indexes above this stop the simulator.
constexpr float kMaxCurveIndex = 15.0f;
constexpr float kTol = 1.0e-6f;

void Checker::asdata(std::size_t index) {
  const Line& l = lines_[index];
  int bad = 0;
  const auto v = readFields(l.card, sp::kAsdataFields, bad);
  if (bad) {
    invalid(index, sp::kAsdataFields, bad);
    return;
  }
  const auto profno = static_cast<int32_t>(v[0]);
  job_.tiein = v[1];
  const sp::NumField tie = sp::kAsdataFields[1];
  job_.tieinGiven = sp::tieInGiven(l.card.cols(tie.first, tie.last), v[1]);
  if (profno < 1 || profno > 50) {
    stop(kScreenProperties, kTabGeometry, 0, 1, kMsgProfileReference, {double(profno)});
    return;
  }
  // Column 13 takes a retardance class letter or a blank: the text of columns 13-20 shows what
  // it holds.
  if (sp::retardanceLetterRefused(l.card.cols(13, 13)[0])) {
    invalid(index, 2, trimmed(l.card.cols(13, 20)));
    return;
  }
  if (sp::sideSlopeRefused(v[4])) {
    stop(kScreenProperties, kTabGeometry, 0, 5, kMsgSideSlopeNegative, {double(v[4])});
    return;
  }
  if (const float ci = sp::classCurveIndex(l.card.cols(13, 13)[0]); ci > 0.0f) job_.classCI = ci;
  const float inletRes = v[3], exitRes = v[5];
  if (inletRes > 0.0f) job_.inletRes = inletRes;
  if (exitRes > 0.0f) job_.exitRes = exitRes;
  // The inlet and exit resistances the card leaves, as the simulator checks them.
  if (inletRes > 0.0f || exitRes > 0.0f) {
    const float in = job_.inletRes >= kTol ? job_.inletRes : job_.classCI;
    const float out = job_.exitRes >= kTol ? job_.exitRes : job_.classCI;
    if (in > kMaxCurveIndex) {
      add('F', kScreenProperties, kTabGeometry, 0, 4, kMsgRetardanceLarge, {double(in)});
      job_.errorExit = true;
    }
    if (out > kMaxCurveIndex) {
      add('F', kScreenProperties, kTabGeometry, 0, 6, kMsgRetardanceLarge, {double(out)});
      job_.errorExit = true;
    }
    // The simulator keeps them, a small or missing one raised to its minimum or default n.
    const auto kept = [](float x) { return x >= 0.01f ? x : x > 0.0f ? 0.01f : 0.04f; };
    job_.inletRes = kept(in);
    job_.exitRes = kept(out);
  }
}

template <std::size_t N>
void Checker::rows(std::size_t first, std::size_t end, const std::array<sp::NumField, N>& fields) {
  for (std::size_t i = first; i < end; ++i) {
    int bad = 0;
    readFields(lines_[i].card, fields, bad);
    if (bad) invalid(i, fields, bad);
  }
}

void Checker::table(Table kind, std::size_t header, std::size_t first, std::size_t end) {
  // Rows carry a blank control word; any other word in a table is refused by the simulator.
  if (kind != Table::Sampling)
    for (std::size_t i = first; i < end; ++i)
      if (lines_[i].num == 0) invalid(i);
  const std::size_t before = findings_.size();
  switch (kind) {
    case Table::Hyd:
      hydTable(header, first, end);
      break;
    case Table::Profile:
      profileTable(first, end);
      break;
    case Table::Surface:
      surfaceTable(first, end);
      break;
    case Table::Material:
      materialTable(header, first, end);
      break;
    case Table::Coord:
      coordTable(header, first, end);
      break;
    case Table::Sampling:
    case Table::None:
      break;
  }
  // A card with a control word of its own inside the table (a comment, say) is one of its rows
  // to the simulator: its values, blanks read as 0, enter the table. Said unless the card is
  // already refused as holding no number.
  if (kind == Table::Sampling) return;
  for (std::size_t i = first; i < end; ++i) {
    if (lines_[i].num == 0 || lines_[i].num == sp::kBLANK) continue;
    const int row = static_cast<int>(i) + 1;
    const bool refused = std::any_of(
        findings_.begin() + static_cast<long>(before), findings_.end(),
        [row](const Finding& f) { return f.message == kMsgInvalidLine && f.row == row; });
    if (!refused) {
      add('W', kScreenDeck, 0, row, 0, kMsgCardInTable);
      findings_.back().text = trimmed(lines_[i].card.cols(1, 10));
    }
  }
}

void Checker::hydTable(std::size_t header, std::size_t first, std::size_t end) {
  if (first == end) {
    invalid(header);  // no time-step row: the simulator refuses the table
    return;
  }
  int bad = 0;
  const auto head = readFields(lines_[first].card, sp::kHydFirstRowFields, bad);
  if (bad) invalid(first, sp::kHydFirstRowFields, bad);
  bool flows = false, rowsRead = true;
  for (std::size_t i = first + 1; i < end; ++i) {
    int rowBad = 0;
    const auto q = readFields(lines_[i].card, sp::kHydFlowRowFields, rowBad);
    if (rowBad) {
      invalid(i, sp::kHydFlowRowFields, rowBad);
      rowsRead = false;
      continue;
    }
    for (float v : q)
      if (v > 0.0f) flows = true;
  }
  // A flow left blank before a later flow above 0: the simulator reads 0 and warns (once it
  // has read every row).
  bool laterFlow = false;
  std::vector<Finding> blanks;
  for (std::size_t i = end; rowsRead && i-- > first + 1;)
    for (std::size_t j = 5; j-- > 0;) {
      const sp::NumField f = sp::kHydFlowRowFields[j];
      const int row = static_cast<int>(i - first) + 1, place = static_cast<int>(j) + 1;
      const bool empty = sp::fieldBlank(lines_[i].card.cols(f.first, f.last));
      // A card with a control word of its own read as a row has its finding (89) below.
      if (lines_[i].num == sp::kBLANK && sp::flowLeftBlank(empty, laterFlow))
        blanks.push_back(Finding{'W', kScreenHydrograph, 0, row, place, kMsgFlowBlank, {}, {}});
      if (const auto q = readField(lines_[i].card, f); q && *q > 0.0f) laterFlow = true;
    }
  findings_.insert(findings_.end(), blanks.rbegin(), blanks.rend());
  // The simulator refuses a hydrograph with flow whose time increment is not above 0.
  if (!bad && flows && !(head[0] > 0.0f)) add('F', kScreenHydrograph, 0, 1, 1, kMsgTimeStep);
  // Without a flow above 0 the simulator gives the job up ("Cannot continue"); a deck whose
  // hydrograph the run manager writes from the dam run carries a placeholder here.
  if (!bad && !flows && !hydFromDamRun_) add('F', kScreenHydrograph, 0, 1, 0, kMsgNoInflow);
}

// The points of a table of station-elevation pairs, three a row; a row that does not read
// leaves its points at 0. `row` and `field` place each point.
struct Point {
  float x, y;
  int row, field;
};

std::vector<Point> tablePoints(const std::vector<Line>& lines, std::size_t first, std::size_t end,
                               bool& read) {
  std::vector<Point> points;
  read = true;
  for (std::size_t i = first; i < end; ++i) {
    int rowBad = 0;
    const auto v = readFields(lines[i].card, sp::kPointRowFields, rowBad);
    if (rowBad) read = false;
    for (int j = 0; j < 3; ++j) {
      const float x = rowBad ? 0.0f : v[2 * j], y = rowBad ? 0.0f : v[2 * j + 1];
      points.push_back({x, y, static_cast<int>(i - first) + 1, 2 * j + 1});
    }
  }
  return points;
}

void Checker::profileTable(std::size_t first, std::size_t end) {
  rows(first, end, sp::kPointRowFields);
  // Stations entered: the points whose station field is not blank.
  int stations = 0;
  for (std::size_t i = first; i < end; ++i)
    for (std::size_t j = 0; j < 3; ++j) {
      const sp::NumField f = sp::kPointRowFields[2 * j];
      if (!blank(lines_[i].card.cols(f.first, f.last))) ++stations;
    }
  // A station without its elevation stops the simulator as it reads the rows.
  if (elevationMissing(first, end, kTabProfile, kMsgProfileElevation, {})) return;
  // The points as the simulator takes them: up to the last one with a station or an elevation
  // above 0.
  bool read = true;
  const std::vector<Point> points = tablePoints(lines_, first, end, read);
  std::size_t n = 0;
  for (std::size_t k = points.size(); k >= 1; --k)
    if (points[k - 1].x > 0.0f || points[k - 1].y > 0.0f) {
      n = k;
      break;
    }
  if (stations < 2 || (read && n < 2)) {
    stop(kScreenProperties, kTabProfile, 0, 0, kMsgProfileStations,
         {double(stations < 2 ? static_cast<std::size_t>(stations) : n)});
    return;
  }
  if (!read) return;
  // A point after the last one taken that still holds a value stops the simulator.
  for (std::size_t k = n; k < points.size(); ++k)
    if (sp::coordPointLeftOut(points[k].x, points[k].y)) {
      stop(kScreenProperties, kTabProfile, points[k].row, points[k].field, kMsgProfilePointLeftOut,
           {double(points[k].x), double(points[k].y)});
      return;
    }
  for (std::size_t k = 1; k < n; ++k)
    if (points[k].x < points[k - 1].x) {
      stop(kScreenProperties, kTabProfile, points[k].row, points[k].field, kMsgProfileStationsOrder,
           {double(points[k - 1].x), double(points[k].x)});
      return;
    }
  job_.profile.clear();
  for (std::size_t k = 0; k < n; ++k) job_.profile.emplace_back(points[k].x, points[k].y);
  job_.prflFlag = true;
}

bool Checker::elevationMissing(std::size_t first, std::size_t end, int tab, int message,
                               const std::vector<double>& values) {
  for (std::size_t i = first; i < end; ++i)
    for (int j = 0; j < 3; ++j) {
      const sp::NumField sta = sp::kPointRowFields[static_cast<std::size_t>(2 * j)];
      const sp::NumField elev = sp::kPointRowFields[static_cast<std::size_t>(2 * j + 1)];
      const simc::Card& c = lines_[i].card;
      if (sp::pointElevationMissing(c.cols(sta.first, sta.last), c.cols(elev.first, elev.last))) {
        stop(kScreenProperties, tab, static_cast<int>(i - first) + 1, 2 * j + 2, message, values);
        return true;
      }
    }
  return false;
}

void Checker::surfaceTable(std::size_t first, std::size_t end) {
  if (first == end) {
    stop(kScreenProperties, kTabProfile, 0, 0, kMsgSurfaceEmpty);
    return;
  }
  std::vector<Reach> reaches;
  bool read = true;
  for (std::size_t i = first; i < end; ++i) {
    int bad = 0;
    const auto v = readFields(lines_[i].card, sp::kAssurfaceRowFields, bad);
    const sp::NumField cover = sp::kAssurfaceRowFields[sp::kAssurfaceCoverField - 1];
    if (!bad && sp::fieldBlank(lines_[i].card.cols(cover.first, cover.last)))
      add('W', kScreenProperties, kTabProfile, static_cast<int>(i - first) + 1,
          sp::kAssurfaceCoverField, kMsgCoverBlank);
    const std::string text = fieldText(lines_[i].card, sp::kAssurfaceRowFields, bad);
    // A retardance class letter where the curve index goes: the simulator reads no letter
    // there; the finding gives the index the class stands for.
    if (const float ci = retardanceLetter(lines_[i].card.cols(31, 40)); bad == 3 && ci > 0.0f) {
      stop(kScreenProperties, kTabProfile, static_cast<int>(i - first) + 1, 3, kMsgRetardanceLetter,
           {double(ci)});
      read = false;
      continue;
    }
    if (bad) {
      invalid(i, bad, text);
      read = false;
      continue;
    }
    const int row = static_cast<int>(i - first) + 1;
    // A code out of 1-3 (a blank reads 0) the simulator warns of and replaces by 3; a negative
    // rooting depth stops it.
    const sp::NumField maint = sp::kAssurfaceRowFields[4];
    if (sp::fieldBlank(lines_[i].card.cols(maint.first, maint.last)))
      add('W', kScreenProperties, kTabProfile, row, 5, kMsgMaintenanceBlank);
    else if (const float code = v[4]; !(code >= 1.0f && code < 4.0f))
      add('W', kScreenProperties, kTabProfile, row, 5, kMsgMaintenanceCode, {double(code)});
    if (sp::rootDepthRefused(v[5])) {
      stop(kScreenProperties, kTabProfile, row, 6, kMsgRootNegative, {double(v[5])});
      return;
    }
    reaches.push_back(Reach{v[0], v[1], v[2], v[3], row});
  }
  if (!read) return;
  // Reaches follow one another downstream: a station that goes back makes the simulator give
  // the channel below it the conditions of the wrong rows.
  for (std::size_t k = 1; k < reaches.size(); ++k) {
    const Reach &a = reaches[k - 1], &b = reaches[k];
    if (b.begin < a.begin) {
      stop(kScreenProperties, kTabProfile, b.row, 1, kMsgReachBeginOrder,
           {double(a.begin), double(b.begin)});
      return;
    }
    if (b.end < a.end) {
      stop(kScreenProperties, kTabProfile, b.row, 2, kMsgReachEndOrder,
           {double(a.end), double(b.end)});
      return;
    }
  }
  // Each reach runs downstream: the simulator stops on one that ends above its beginning.
  for (const Reach& r : reaches)
    if (sp::reachReversed(r.begin, r.end)) {
      stop(kScreenProperties, kTabProfile, r.row, 2, kMsgReachReversed,
           {double(r.begin), double(r.end)});
      return;
    }
  // Each reach begins where the one before it ends: the simulator stops on a gap or an overlap.
  for (std::size_t k = 1; k < reaches.size(); ++k) {
    const Reach &a = reaches[k - 1], &b = reaches[k];
    if (sp::reachDetached(a.end, b.begin)) {
      stop(kScreenProperties, kTabProfile, b.row, 1, kMsgReachesJoin,
           {double(a.end), double(b.begin)});
      return;
    }
  }
  job_.reaches = std::move(reaches);
  job_.surfFlag = true;
}

void Checker::coordTable(std::size_t header, std::size_t first, std::size_t end) {
  int bad = 0;
  const auto head = readFields(lines_[header].card, sp::kAscoordFields, bad);
  const std::vector<double> material =
      bad ? std::vector<double>{} : std::vector<double>{double(head[0])};
  const auto m = bad ? 0 : static_cast<int32_t>(head[0]);
  // A material number out of range names no material line: the simulator stops on it.
  if (!bad && (m < 1 || m > counts_.NMAT)) {
    job_.materialsRead = false;
    stop(kScreenProperties, kTabMaterials, 0, 1, kMsgCoordOrder, material);
    return;
  }
  if (!bad) {
    ++job_.coords;
    if (m != job_.coords) {
      // A table out of order (or repeated) leaves a material without its line.
      job_.materialsRead = false;
      stop(kScreenProperties, kTabMaterials, 0, 0, kMsgCoordOrder, material);
      return;
    }
    if (m == 1) {
      const std::string_view type = lines_[header].card.cols(31, 40);
      const auto p = type.find_first_not_of(' ');
      const char c = p == std::string_view::npos ? ' ' : type[p];
      job_.surfType = c == 'Y' || c == 'y' ? 'Y' : 'N';
    }
  }
  if (first == end) {
    job_.materialsRead = false;
    stop(kScreenProperties, kTabMaterials, 0, 0, kMsgCoordEmpty, material);
    return;
  }
  rows(first, end, sp::kPointRowFields);
  // The points as the simulator takes them: up to the last one with a distance and an
  // elevation above 0.
  bool rowsRead = true;
  const std::vector<Point> points = tablePoints(lines_, first, end, rowsRead);
  std::size_t n = 0;
  for (std::size_t k = points.size(); k >= 1; --k)
    if (points[k - 1].x > 0.0f && points[k - 1].y > 0.0f) {
      n = k;
      break;
    }
  if (bad || !rowsRead) {
    job_.materialsRead = false;
    return;
  }
  if (elevationMissing(first, end, kTabMaterials, kMsgCoordElevation, material)) {
    job_.materialsRead = false;
    return;
  }
  // A point after the last one taken that still holds a value stops the simulator.
  for (std::size_t k = n; n >= 2 && k < points.size(); ++k)
    if (sp::coordPointLeftOut(points[k].x, points[k].y)) {
      job_.materialsRead = false;
      stop(kScreenProperties, kTabMaterials, points[k].row, points[k].field, kMsgCoordPointLeftOut,
           {double(points[k].x), double(points[k].y)});
      return;
    }
  if (n < 2) {
    job_.materialsRead = false;
    stop(kScreenProperties, kTabMaterials, 0, 0, kMsgCoordEmpty, material);
    return;
  }
  for (std::size_t k = 1; k < n; ++k)
    if (points[k].x < points[k - 1].x) {
      job_.materialsRead = false;
      stop(kScreenProperties, kTabMaterials, points[k].row, points[k].field, kMsgCoordStations,
           {double(points[k - 1].x), double(points[k].x)});
      return;
    }
  std::vector<std::pair<float, float>> line;
  for (std::size_t k = 0; k < n; ++k) line.emplace_back(points[k].x, points[k].y);
  job_.materials.push_back(std::move(line));
  job_.coordFlag = true;
}

void Checker::materialTable(std::size_t header, std::size_t first, std::size_t end) {
  const int32_t nmat = counts_.NMAT;
  int headBad = 0;
  const auto head = readFields(lines_[header].card, sp::kAsmaterialFields, headBad);
  if (!headBad) {
    job_.tsmat = static_cast<int32_t>(head[0]);
    job_.gfmat = static_cast<int32_t>(head[1]);
    if (job_.gfmat == 0) job_.gfmat = 1;
    if (job_.gfmat == 50) job_.gfmat = 100;
    if (job_.gfmat > 99 || job_.gfmat < 1) job_.gfmat = 99;
  }
  bool numbersAgree = true, topsoilNamed = false;
  for (std::size_t i = first; i < end; ++i) {
    int bad = 0;
    const auto v = readFields(lines_[i].card, sp::kAsmaterialRowFields, bad);
    if (bad) {
      invalid(i, sp::kAsmaterialRowFields, bad);
      continue;
    }
    if (sp::topsoilRowNamed(static_cast<int32_t>(v[0]), job_.tsmat)) topsoilNamed = true;
    const int row = static_cast<int>(i - first) + 1;
    const float pi = v[1], diam = v[2], clay = v[3], dens = v[4], kh = v[5];
    const sp::NumField clayField = sp::kAsmaterialRowFields[sp::kAsmaterialClayField - 1];
    if (sp::fieldBlank(lines_[i].card.cols(clayField.first, clayField.last)))
      add('W', kScreenProperties, kTabMaterials, row, sp::kAsmaterialClayField,
          kMsgPercentClayBlank);
    const auto error = [&](int field, int msg, float value) {
      stop(kScreenProperties, kTabMaterials, row, field, msg, {double(value)});
    };
    const auto warn = [&](int field, int msg, float value) {
      add('W', kScreenProperties, kTabMaterials, row, field, msg, {double(value)});
    };
    // The material the row describes: a material line, or the topsoil or general fill.
    const auto given = static_cast<int32_t>(v[0]);
    int32_t m = given;
    const int32_t limit = job_.coords > 0 ? job_.coords : nmat;
    if (m > limit) {
      if (m == job_.tsmat) m = nmat + 1;
      if (m == job_.gfmat) m = nmat + 2;
      if (m > 99 && job_.tsmat == 50) m = nmat + 1;
      if (m == 99 && job_.tsmat == 50) m = nmat + 1;
      if (m > 99 && job_.gfmat == 99) m = nmat + 2;
      if (m == 50 && job_.gfmat == 99) m = nmat + 2;
    }
    if (numbersAgree && !headBad && (m < 1 || (m > limit && m != nmat + 1 && m != nmat + 2))) {
      error(1, kMsgMaterialNumber, float(given));
      numbersAgree = false;
    }
    if (sp::plasticityIndexRefused(pi)) error(2, kMsgPlasticityIndex, pi);
    if (sp::diameterRefused(diam)) error(3, kMsgDiameter, diam);
    if (sp::percentClayRefused(clay)) error(4, kMsgPercentClay, clay);
    if (sp::densityBelowUsual(dens)) warn(5, kMsgDensitySmall, dens);
    if (sp::headcutIndexUnusual(kh)) warn(6, kMsgHeadcutIndex, kh);
    if (sp::diameterLarge(diam)) warn(3, kMsgDiameterLarge, diam);
    if (sp::detachmentRateLarge(clay)) warn(4, kMsgDetachmentLarge, clay);
    const MaterialRow props{row, dens, clay};
    job_.props[m] = props;
    if (m <= limit) {
      if (job_.tsmat == m) job_.props[nmat + 1] = props;
      if (job_.gfmat == m) job_.props[nmat + 2] = props;
    }
  }
  // A topsoil number past the materials must name a row (the simulator stops on it).
  const int32_t limit = job_.coords > 0 ? job_.coords : nmat;
  job_.tsUnnamed = !headBad && job_.tsmat > limit && !topsoilNamed ? job_.tsmat : 0;
  job_.matFlag = true;
}

void Checker::goHyd() {
  JobState& j = job_;
  if (j.stopped) return;
  const int32_t nmat = counts_.NMAT;
  if (j.surfType == 'Y' && j.tsmat == 0) j.tsmat = 1;
  if (j.tsmat >= 99) j.tsmat = 50;
  if (j.tsmat == 0) {
    // The default topsoil fill.
    j.props[nmat + 1] = MaterialRow{0, 100.0f, 0.0f};
    j.tsmat = nmat + 1;
  }
  // The material lines as the simulator holds them.
  sp::Job job;
  if (j.materialsRead) {
    const auto ncoord = static_cast<int32_t>(j.materials.size());
    job.NPTMAT.assign(ncoord);
    for (int32_t m = 1; m <= ncoord; ++m) {
      const auto& line = j.materials[static_cast<std::size_t>(m - 1)];
      const auto n = static_cast<int32_t>(line.size());
      job.XMAT.assignColumn(m, n);
      job.YMAT.assignColumn(m, n);
      for (int32_t k = 1; k <= n; ++k) {
        job.XMAT(k, m) = line[static_cast<std::size_t>(k - 1)].first;
        job.YMAT(k, m) = line[static_cast<std::size_t>(k - 1)].second;
      }
      job.NPTMAT(m) = n;
    }
  }
  if (!jobChecks(job) || j.errorExit) return;
  surfaceChecks(job);
}

bool Checker::existingGround(sp::Job& job, int32_t nclear) {
  int32_t status = 0, ipt = 0, nexist = 0, iter = 0;
  float val = 0.0f;
  sp::GCHEXS(job, static_cast<int32_t>(job_.materials.size()), status, ipt, val, nexist, iter,
             nclear);
  job.NEXIST = nexist;
  if (status > 0) {
    add('F', kScreenProperties, kTabMaterials, 0, 0, kMsgMaterialOrder,
        {double(status), double(ipt), double(val)});
    return false;
  }
  if (status < 0) {
    const int32_t m = -status;
    add('F', kScreenProperties, kTabMaterials, 0, 0, kMsgCoordStations,
        {double(job.XMAT(ipt - 1, m)), double(job.XMAT(ipt, m))});
    return false;
  }
  if (nexist < 2) {
    add('F', kScreenProperties, kTabMaterials, 0, 0, kMsgSurfacePoints, {double(nexist)});
    return false;
  }
  return true;
}

// The simulator's cross-checks of a job at GO,HYD, up to the first that stops it; false then.
bool Checker::jobChecks(sp::Job& job) {
  JobState& j = job_;
  const int32_t nmat = counts_.NMAT;
  const auto nreach = static_cast<int32_t>(j.reaches.size());
  if (!j.prflFlag && !(j.tiein > 0.0f) && j.surfType == 'N') {
    add('F', kScreenProperties, kTabGeometry, 0, 0, kMsgTieIn);
    return false;
  }
  if (j.surfFlag && j.surfType != 'Y' && !j.prflFlag) {
    add('F', kScreenProperties, kTabProfile, 0, 0, kMsgSurfaceTableUnused);
    return false;
  }
  if (j.surfType == 'Y' || j.prflFlag) {
    // The crest: the last point of the highest level reach from upstream.
    float crest = 0.0f;
    if (j.surfType == 'Y') {
      if (!j.materialsRead || j.materials.empty()) return false;
      if (!existingGround(job, nreach)) return false;
      int32_t ic = 1;
      for (int32_t k = 2; k <= job.NEXIST; ++k)
        if (job.EXELEV(ic) - job.EXELEV(k) <= 1000.0f * kTol) ic = k;
      crest = job.EXSTA(ic);
    } else {
      std::size_t ic = 0;
      for (std::size_t k = 1; k < j.profile.size(); ++k)
        if (j.profile[ic].second - j.profile[k].second <= 0.001f) ic = k;
      crest = j.profile[ic].first;
      const float first = j.profile.front().first, last = j.profile.back().first;
      // A tie-in given with the profile must name a point of it, and the first reach must
      // begin at its first point.
      if (j.tieinGiven && sp::tieInOutsideProfile(j.tiein, first, last)) {
        add('F', kScreenProperties, kTabGeometry, 0, 2, kMsgTieInOutsideProfile,
            {double(j.tiein), double(first), double(last)});
        return false;
      }
      if (j.surfFlag && !j.reaches.empty() && sp::firstReachLate(j.reaches.front().begin, first)) {
        add('F', kScreenProperties, kTabProfile, j.reaches.front().row, 1, kMsgReachBeginFirst,
            {double(j.reaches.front().begin), double(first)});
        return false;
      }
      // One inside it but not at the crest: the simulator warns and takes the crest station.
      if (j.tieinGiven && j.tiein != crest)
        add('W', kScreenProperties, kTabGeometry, 0, 2, kMsgTieInReplaced,
            {double(j.tiein), double(crest)});
    }
    // The reaches' curve indexes, defaulted from ASDATA, then held to at least 0.01.
    for (const Reach& r : j.reaches) {
      float ci = r.ci;
      if (ci < kTol) {
        ci = j.classCI;
        if (r.begin > crest - 2.0f) {
          if (j.exitRes >= kTol) ci = j.exitRes;
        } else if (j.inletRes >= kTol) {
          ci = j.inletRes;
        }
      }
      if (ci > kMaxCurveIndex) {
        add('F', kScreenProperties, kTabProfile, r.row, 3, kMsgRetardanceLarge, {double(ci)});
        j.errorExit = true;
      }
      if (r.cover < 0.0f) {
        add('F', kScreenProperties, kTabProfile, r.row, 4, kMsgCoverNegative, {double(r.cover)});
        j.errorExit = true;
      } else if (r.cover > 1.0f) {
        add('F', kScreenProperties, kTabProfile, r.row, 4, kMsgCoverLarge, {double(r.cover)});
        j.errorExit = true;
      }
    }
    j.tiein = crest;
  }
  if (!(j.valley > 0.0f)) {
    // A POOLDATA card without a valley floor is found with the cards that must be present.
    if (poolSeen_ && valleyGiven_ && j.valleyRead)
      add('F', kScreenProperties, kTabGeometry, 0, 0, kMsgValleyFloor, {double(j.valley)});
    return false;
  }
  if (!j.coordFlag) {
    add('F', kScreenProperties, kTabMaterials, 0, 0, kMsgNoCoord);
    return false;
  }
  if (!j.matFlag) {
    add('F', kScreenProperties, kTabMaterials, 0, 0, kMsgNoMaterialTable);
    return false;
  }
  if (j.surfType == 'Y') {
    if (!j.surfFlag) {
      add('F', kScreenProperties, kTabProfile, 0, 0, kMsgSurfaceTableRequired);
      return false;
    }
    j.tsdepth = 0.0f;  // the existing site has no constructed topsoil
  } else if (j.prflFlag && !j.surfFlag) {
    add('F', kScreenProperties, kTabProfile, 0, 0, kMsgSurfaceTableRequired);
    return false;
  }
  // The materials the analysis uses need their properties.
  std::vector<std::pair<int32_t, int32_t>> used;  // material, the number the deck gives it
  for (int32_t m = 1; m <= j.coords; ++m) used.emplace_back(m, m);
  if (j.tsdepth > 0.0f) used.emplace_back(nmat + 1, j.tsmat);
  used.emplace_back(nmat + 2, j.gfmat);
  for (const auto& [m, number] : used) {
    if (m == nmat + 1 && j.tsUnnamed != 0) {
      add('F', kScreenProperties, kTabMaterials, 0, 1, kMsgTopsoilNoRow, {double(j.tsUnnamed)});
      return false;
    }
    const auto it = j.props.find(m);
    if (it == j.props.end()) {
      add('F', kScreenProperties, kTabMaterials, 0, 0, kMsgNoMaterialRow, {double(number)});
      return false;
    }
    if (it->second.clay > -0.00001f && it->second.density <= 0.0f) {
      add('F', kScreenProperties, kTabMaterials, it->second.row, 5, kMsgDensityValue,
          {double(it->second.density)});
      return false;
    }
  }
  return true;
}

// The simulator's checks of the spillway surface against the material lines and the valley
// floor, before its run, up to the first that stops it.
void Checker::surfaceChecks(sp::Job& job) {
  JobState& j = job_;
  if (j.surfType != 'Y' && !j.prflFlag) {
    add('F', kScreenProperties, kTabProfile, 0, 0, kMsgNoSurface);
    return;
  }
  if (!j.materialsRead || j.materials.empty()) return;
  if (!existingGround(job, static_cast<int32_t>(j.reaches.size()))) return;
  float top = job.EXELEV(1);
  for (int32_t i = 2; i <= job.NEXIST; ++i) top = std::max(top, job.EXELEV(i));
  // The existing ground is cut at the valley floor: its last point must reach the floor.
  int32_t ierr = 0, nexist = job.NEXIST;
  sp::VFCUT(job.EXSTA, job.EXELEV, nexist, j.valley, ierr);
  if (ierr >= 1) {
    add('F', kScreenProperties, kTabGeometry, 0, 0, kMsgValleyAboveSurface,
        {double(j.valley), double(top)});
    return;
  }
  if (nexist < 1) return;
  job.NEXIST = nexist;
  const float last = job.EXELEV(nexist);
  if (last > j.valley + 0.005f) {
    add('F', kScreenProperties, kTabMaterials, 0, 0, kMsgSurfaceAboveValley,
        {double(last), double(j.valley)});
    return;
  }
  if (j.tiein != 0.0f && (j.tiein < job.EXSTA(1) || j.tiein > job.EXSTA(nexist))) {
    add('F', kScreenProperties, kTabGeometry, 0, 0, kMsgTieInOutside,
        {double(j.tiein), double(job.EXSTA(1)), double(job.EXSTA(nexist))});
    return;
  }
  // A crest (the designed profile's highest point, else the ground's) at or within 0.1 ft of
  // the valley floor leaves no spillway: the simulator's analysis stops on it.
  float crest = top;
  if (j.surfType != 'Y' && !j.profile.empty()) {
    crest = j.profile.front().second;
    for (const auto& [x, y] : j.profile) crest = std::max(crest, y);
  }
  if (crest - j.valley <= 0.1f) {
    add('F', kScreenProperties, kTabGeometry, 0, 0, kMsgValleyAboveSurface,
        {double(j.valley), double(crest)});
    return;
  }
  // The spillway surface rises to its crest, then only falls.
  sp::Vec1<float> xs, ys;
  int32_t n = 0;
  if (j.surfType == 'Y') {
    xs = job.EXSTA;
    ys = job.EXELEV;
    n = nexist;
  } else {
    n = static_cast<int32_t>(j.profile.size());
    xs.assign(n);
    ys.assign(n);
    for (int32_t k = 1; k <= n; ++k) {
      xs(k) = j.profile[static_cast<std::size_t>(k - 1)].first;
      ys(k) = j.profile[static_cast<std::size_t>(k - 1)].second;
    }
  }
  int32_t down = 0, up = 0;
  sp::ADVSLCK(ys, std::min({n, xs.size(), ys.size()}), down, up);
  if (up > 0) {
    add('F', kScreenProperties, j.surfType == 'Y' ? kTabMaterials : kTabProfile, 0, 0,
        kMsgAdverseSlope, {double(xs(up)), double(ys(up)), double(ys(up + 1))});
    return;
  }
  // A designed profile without an exit channel (no point below its crest after it) that ends
  // above the valley floor: the simulator puts a vertical drop to the floor after the crest and
  // warns. Whether its analysis then finds the eroded surface depends on the flow and the
  // ground, so the deck is run as the simulator runs it; the finding stands where an analysis
  // stops. A deck whose hydrograph the run manager writes from the dam run cannot be run here:
  // a warning says what the run may meet. A profile that comes down below its crest and stops
  // short of the floor runs.
  if (j.surfType != 'Y' && !j.profile.empty()) {
    const auto& p = j.profile;
    std::size_t crest = 0;
    for (std::size_t k = 1; k < p.size(); ++k)
      if (p[crest].second - p[k].second <= 1.0e-6f) crest = k;
    const bool exitChannel = crest + 1 < p.size() && p[crest + 1].first - p[crest].first >= 1.0e-6f;
    if (!exitChannel && p.back().second > j.valley + 0.005f) {
      const char kind = hydFromDamRun_                              ? 'W'
                        : sp::AnalysesStopped(simulatorLines()) > 0 ? 'F'
                                                                    : ' ';
      if (kind != ' ')
        add(kind, kScreenProperties, kTabProfile, 0, 0, kMsgSurfaceAboveValley,
            {double(p.back().second), double(j.valley)});
    }
  }
}

std::vector<std::string> Checker::simulatorLines() const {
  std::vector<std::string> out;
  bool sampling = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    if (l.num == 0 && isWord(l, kSamplingWord)) sampling = true;
    const bool skip = sampling || (l.num == 0 && (isWord(l, kLinkWord) || isWord(l, kStampWord)));
    if (sampling && l.num == sp::kENDTABLE) sampling = false;
    if (!skip) out.push_back(text_[i]);
  }
  return out;
}

}  // namespace

std::vector<Finding> checkDeck(const std::vector<std::string>& lines) {
  return Checker(lines).run();
}

std::vector<std::string> reportLines(const std::vector<Finding>& findings) {
  int errors = 0, warnings = 0;
  for (const Finding& f : findings) (f.kind == 'F' ? errors : warnings) += 1;
  std::vector<std::string> out;
  out.push_back(
      simc::formatText("(2I5)", simc::reportNumber(errors), simc::reportNumber(warnings)));
  for (const Finding& f : findings) {
    // The items refer to their texts: the kind lives as long as they do.
    const std::string kind(1, f.kind);
    auto items =
        simc::makeItems(kind, f.screen, f.tab, simc::reportNumber(f.row), 0, f.field, f.message);
    const bool text = !f.text.empty();
    if (text) items.emplace_back(std::string_view(f.text).substr(0, 10));
    for (std::size_t k = 0; !text && k < f.values.size() && k < 3; ++k)
      items.emplace_back(f.values[k]);
    // The record ends with the last value given.
    const auto r = simc::formatRecords(text ? "(A1,6I5,A10)" : "(A1,6I5,3F10.2)", items);
    out.push_back(r.records.empty() ? std::string() : r.records.front());
  }
  return out;
}

int runVettor(std::span<const std::string> args) {
  static constexpr simc::CheckerProgram kProgram{
      "ER1", " Fatal Error--must have complete file name, including extention.", "deck"};
  return simc::runCheckerProgram(args, kProgram, [](const simc::CardDeck& deck) {
    std::vector<std::string> lines;
    lines.reserve(deck.size());
    for (const simc::Card& c : deck.cards()) lines.push_back(c.str());
    return reportLines(checkDeck(lines));
  });
}

}  // namespace orvane::deckcheck
