// The spillway-deck checker: one pass over the cards with the spillway simulator's control
// words, field readers and limits, then the checks on cards that must be present.

#include "outside/deckcheck/deckcheck.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

#include "sim/common/card.h"
#include "sim/common/card_deck.h"
#include "sim/common/files.h"
#include "sim/common/format.h"
#include "sim/spillway/deck_rules.h"
#include "sim/spillway/fields.h"
#include "sim/spillway/geology.h"
#include "sim/spillway/job.h"
#include "sim/spillway/loader.h"
#include "sim/spillway/surfcut.h"

namespace orvane::deckcheck {

namespace fs = std::filesystem;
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

class Checker {
 public:
  explicit Checker(const std::vector<std::string>& lines) {
    lines_.reserve(lines.size());
    for (const auto& t : lines) lines_.push_back(makeLine(t));
  }

  std::vector<Finding> run();

 private:
  void add(char kind, int screen, int tab, int row, int field, int message,
           std::vector<double> values = {}) {
    findings_.push_back(Finding{kind, screen, tab, row, field, message, std::move(values)});
  }
  void invalid(std::size_t index, int field = 0) {
    // One such finding a card.
    const int row = static_cast<int>(index) + 1;
    if (!findings_.empty() && findings_.back().message == kMsgInvalidLine &&
        findings_.back().row == row)
      return;
    add('F', kScreenDeck, 0, row, field, kMsgInvalidLine);
  }

  // Checks the card at `index` outside a table; returns the table it opens.
  Table card(std::size_t index);
  // Checks the rows of a table, from `first` to the card before its "ENDTABLE".
  void table(Table kind, std::size_t header, std::size_t first, std::size_t end);
  void hydTable(std::size_t header, std::size_t first, std::size_t end);
  void profileTable(std::size_t first, std::size_t end);
  void coordTable(std::size_t header, std::size_t first, std::size_t end);
  void materialTable(std::size_t first, std::size_t end);
  template <std::size_t N>
  void rows(std::size_t first, std::size_t end, const std::array<sp::NumField, N>& fields);
  void surfaceEnd();

  std::vector<Line> lines_;
  // The material lines of the ASCOORD tables as the simulator takes them (the tables in their
  // numbered order); cleared when a table is out of order or does not read.
  std::vector<std::vector<std::pair<float, float>>> materials_;
  bool materialsRead_ = true;
  std::optional<float> valley_;
  std::vector<Finding> findings_;
  bool hydSeen_ = false;
  bool coordSeen_ = false;
  bool poolSeen_ = false;
  bool valleyGiven_ = false;
  bool widthSeen_ = false;
  bool widthGiven_ = false;
};

std::vector<Finding> Checker::run() {
  std::size_t i = 0;
  if (!lines_.empty()) {
    const Line& first = lines_[0];
    if (first.num != sp::kVEXA || !sp::deckDateAccepted(first.card.cols(11, 20)))
      add('F', kScreenDeck, 0, 1, 0, kMsgDeckDate);
  }
  while (i < lines_.size()) {
    const Line& l = lines_[i];
    if (l.num == sp::kENDRUN) break;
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
  surfaceEnd();
  if (!widthSeen_ || !widthGiven_) add('F', kScreenProperties, kTabGeometry, 0, 0, kMsgBottomWidth);
  return findings_;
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
      valley_.reset();
      if (!bad && valleyGiven_) valley_ = v[0];
      break;
    }
    case sp::kBTMWIDTH: {
      widthSeen_ = true;
      for (const sp::NumField& f : sp::kBtmwidthFields) {
        const auto v = readField(l.card, f);
        if (v && *v > 0.0f) widthGiven_ = true;
      }
      readFields(l.card, sp::kBtmwidthFields, bad);
      break;
    }
    case sp::kASDATA:
      readFields(l.card, sp::kAsdataFields, bad);
      break;
    case sp::kMORDU:
      readFields(l.card, sp::kMorduFields, bad);
      break;
    case sp::kGOHYD:
      if (!hydSeen_) add('F', kScreenHydrograph, 0, 0, 0, kMsgNoHydrograph);
      readFields(l.card, sp::kGohydFields, bad);
      break;
    case sp::kASSPRFL:
      readFields(l.card, sp::kAssprflFields, bad);
      if (bad) invalid(index, bad);
      return Table::Profile;
    case sp::kASSURFACE:
      readFields(l.card, sp::kAssurfaceFields, bad);
      if (bad) invalid(index, bad);
      return Table::Surface;
    case sp::kASMATERIAL:
      readFields(l.card, sp::kAsmaterialFields, bad);
      if (bad) invalid(index, bad);
      return Table::Material;
    case sp::kASCOORD: {
      readFields(l.card, sp::kAscoordFields, bad);
      // Only the first header of a job gives the barrier fields.
      if (!bad && !coordSeen_) {
        const std::string rest(l.card.cols(11, 80));
        if (sp::coordBarrierGiven(rest) && !readField(l.card, sp::kAscoordBarrierStation))
          bad = 2;
        else if (sp::coordCrestBarrierGiven(rest) && !readField(l.card, sp::kAscoordBreachDepth))
          bad = 3;
      }
      coordSeen_ = true;
      if (bad) invalid(index, bad);
      return Table::Coord;
    }
    default:
      break;
  }
  if (bad) invalid(index, bad);
  return Table::None;
}

template <std::size_t N>
void Checker::rows(std::size_t first, std::size_t end, const std::array<sp::NumField, N>& fields) {
  for (std::size_t i = first; i < end; ++i) {
    int bad = 0;
    readFields(lines_[i].card, fields, bad);
    if (bad) invalid(i, bad);
  }
}

void Checker::table(Table kind, std::size_t header, std::size_t first, std::size_t end) {
  // Rows carry a blank control word; any other word in a table is refused by the simulator.
  if (kind != Table::Sampling)
    for (std::size_t i = first; i < end; ++i)
      if (lines_[i].num == 0) invalid(i);
  switch (kind) {
    case Table::Hyd:
      hydTable(header, first, end);
      break;
    case Table::Profile:
      profileTable(first, end);
      break;
    case Table::Surface:
      rows(first, end, sp::kAssurfaceRowFields);
      break;
    case Table::Material:
      materialTable(first, end);
      break;
    case Table::Coord:
      coordTable(header, first, end);
      break;
    case Table::Sampling:
    case Table::None:
      break;
  }
}

void Checker::hydTable(std::size_t header, std::size_t first, std::size_t end) {
  if (first == end) {
    invalid(header);  // no time-step row: the simulator refuses the table
    return;
  }
  int bad = 0;
  const auto head = readFields(lines_[first].card, sp::kHydFirstRowFields, bad);
  if (bad) invalid(first, bad);
  bool flows = false;
  for (std::size_t i = first + 1; i < end; ++i) {
    int rowBad = 0;
    const auto q = readFields(lines_[i].card, sp::kHydFlowRowFields, rowBad);
    if (rowBad) {
      invalid(i, rowBad);
      continue;
    }
    for (float v : q)
      if (v > 0.0f) flows = true;
  }
  if (!bad && flows && head[0] == 0.0f) add('F', kScreenHydrograph, 0, 1, 1, kMsgTimeStep);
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
  if (stations < 2)
    add('F', kScreenProperties, kTabProfile, 0, 0, kMsgProfileStations, {double(stations)});
}

void Checker::coordTable(std::size_t header, std::size_t first, std::size_t end) {
  int bad = 0;
  const auto head = readFields(lines_[header].card, sp::kAscoordFields, bad);
  const std::vector<double> material =
      bad ? std::vector<double>{} : std::vector<double>{double(head[0])};
  if (first == end) {
    materialsRead_ = false;
    add('F', kScreenProperties, kTabMaterials, 0, 0, kMsgCoordEmpty, material);
    return;
  }
  rows(first, end, sp::kPointRowFields);
  // The points as the simulator takes them: up to the last one with a distance and an
  // elevation above 0; rows that do not read leave their points at 0.
  struct Point {
    float x, y;
    int row, field;
  };
  std::vector<Point> points;
  for (std::size_t i = first; i < end; ++i) {
    int rowBad = 0;
    const auto v = readFields(lines_[i].card, sp::kPointRowFields, rowBad);
    for (int j = 0; j < 3; ++j) {
      const float x = rowBad ? 0.0f : v[2 * j], y = rowBad ? 0.0f : v[2 * j + 1];
      points.push_back({x, y, static_cast<int>(i - first) + 1, 2 * j + 1});
    }
  }
  std::size_t n = 0;
  for (std::size_t k = points.size(); k >= 1; --k)
    if (points[k - 1].x > 0.0f && points[k - 1].y > 0.0f) {
      n = k;
      break;
    }
  // The line of material m, kept while the tables come in the order 1, 2, 3 ...
  bool rowsRead = true;
  for (std::size_t i = first; i < end; ++i) {
    int rowBad = 0;
    readFields(lines_[i].card, sp::kPointRowFields, rowBad);
    if (rowBad) rowsRead = false;
  }
  if (bad || !rowsRead || head[0] != float(materials_.size() + 1) || n < 2) {
    materialsRead_ = false;
  } else {
    std::vector<std::pair<float, float>> line;
    for (std::size_t k = 0; k < n; ++k) line.emplace_back(points[k].x, points[k].y);
    materials_.push_back(std::move(line));
  }
  for (std::size_t k = 1; k < n; ++k)
    if (points[k].x < points[k - 1].x) {
      add('F', kScreenProperties, kTabMaterials, points[k].row, points[k].field, kMsgCoordStations,
          {double(points[k - 1].x), double(points[k].x)});
      break;
    }
}

// The existing ground that the material lines form, cut at the valley floor as the simulator
// cuts it: its last point must reach the valley floor, or the simulator stops the pass with its
// Error(105). Decks whose lines the simulator refuses for another reason are left to that.
void Checker::surfaceEnd() {
  if (!materialsRead_ || materials_.empty() || !valley_) return;
  sp::Job job;
  const auto ncoord = static_cast<int32_t>(materials_.size());
  job.NPTMAT.assign(ncoord);
  for (int32_t m = 1; m <= ncoord; ++m) {
    const auto& line = materials_[static_cast<std::size_t>(m - 1)];
    const auto n = static_cast<int32_t>(line.size());
    for (int32_t k = 2; k <= n; ++k)
      if (line[static_cast<std::size_t>(k - 1)].first < line[static_cast<std::size_t>(k - 2)].first)
        return;
    job.XMAT.assignColumn(m, n);
    job.YMAT.assignColumn(m, n);
    for (int32_t k = 1; k <= n; ++k) {
      job.XMAT(k, m) = line[static_cast<std::size_t>(k - 1)].first;
      job.YMAT(k, m) = line[static_cast<std::size_t>(k - 1)].second;
    }
    job.NPTMAT(m) = n;
  }
  int32_t status = 0, ipt = 0, nexist = 0, iter = 0;
  float val = 0.0f;
  sp::GCHEXS(job, ncoord, status, ipt, val, nexist, iter, 0);
  if (status != 0 || nexist < 2) return;
  int32_t ierr = 0;
  sp::VFCUT(job.EXSTA, job.EXELEV, nexist, *valley_, ierr);
  if (ierr != 0 || nexist < 1) return;
  const float last = job.EXELEV(nexist);
  if (last > *valley_ + 0.005f)
    add('F', kScreenProperties, kTabMaterials, 0, 0, kMsgSurfaceAboveValley,
        {double(last), double(*valley_)});
}

void Checker::materialTable(std::size_t first, std::size_t end) {
  for (std::size_t i = first; i < end; ++i) {
    int bad = 0;
    const auto v = readFields(lines_[i].card, sp::kAsmaterialRowFields, bad);
    if (bad) {
      invalid(i, bad);
      continue;
    }
    const int row = static_cast<int>(i - first) + 1;
    const float pi = v[1], diam = v[2], clay = v[3], dens = v[4], kh = v[5];
    const auto error = [&](int field, int msg, float value) {
      add('F', kScreenProperties, kTabMaterials, row, field, msg, {double(value)});
    };
    const auto warn = [&](int field, int msg, float value) {
      add('W', kScreenProperties, kTabMaterials, row, field, msg, {double(value)});
    };
    if (sp::plasticityIndexRefused(pi)) error(2, kMsgPlasticityIndex, pi);
    if (sp::diameterRefused(diam)) error(3, kMsgDiameter, diam);
    if (sp::percentClayRefused(clay)) error(4, kMsgPercentClay, clay);
    if (sp::densityBelowUsual(dens)) warn(5, kMsgDensitySmall, dens);
    if (sp::headcutIndexUnusual(kh)) warn(6, kMsgHeadcutIndex, kh);
    if (sp::diameterLarge(diam)) warn(3, kMsgDiameterLarge, diam);
    if (sp::detachmentRateLarge(clay)) warn(4, kMsgDetachmentLarge, clay);
  }
}

}  // namespace

std::vector<Finding> checkDeck(const std::vector<std::string>& lines) {
  return Checker(lines).run();
}

std::vector<std::string> reportLines(const std::vector<Finding>& findings) {
  int errors = 0, warnings = 0;
  for (const Finding& f : findings) (f.kind == 'F' ? errors : warnings) += 1;
  std::vector<std::string> out;
  out.push_back(simc::formatText("(2I5)", errors, warnings));
  for (const Finding& f : findings) {
    // The items refer to their texts: the kind lives as long as they do.
    const std::string kind(1, f.kind);
    auto items = simc::makeItems(kind, f.screen, f.tab, f.row, 0, f.field, f.message);
    for (std::size_t k = 0; k < f.values.size() && k < 3; ++k) items.emplace_back(f.values[k]);
    // The record ends with the last value given.
    const auto r = simc::formatRecords("(A1,6I5,3F10.2)", items);
    out.push_back(r.records.empty() ? std::string() : r.records.front());
  }
  return out;
}

int runVettor(std::span<const std::string> args) {
  simc::Channel& console = simc::console();
  const auto refuse = [&console] {
    console.writeLine(" Error opening file.  Check spelling.");
    return simc::kExitRunFailed;
  };
  if (args.empty()) return refuse();
  const std::string& path = args[0];
  // The deck is read whole before the report is opened.
  simc::CardDeck deck;
  const simc::ReadStatus read = deck.read(path);
  if (read == simc::ReadStatus::TooLarge) {
    console.writeLine(" " + simc::tooLargeMessage(path));
    return simc::kExitRunFailed;
  }
  if (read != simc::ReadStatus::Ok) return refuse();
  const auto stem = simc::outputStem(path);
  if (!stem) {
    console.writeLine(" Fatal Error--must have complete file name, including extention.");
    return simc::kExitRunFailed;
  }
  const fs::path report = *stem + "ER1";
  std::error_code ec;
  if (fs::equivalent(fs::path(path), report, ec)) {
    console.writeLine(" Error opening report file: it is the deck itself.");
    return simc::kExitRunFailed;
  }
  std::vector<std::string> lines;
  lines.reserve(deck.size());
  for (const simc::Card& c : deck.cards()) lines.push_back(c.str());
  const std::vector<std::string> out = reportLines(checkDeck(lines));

  // Written under a temporary name and renamed over the old report only when whole.
  if (!simc::writeLinesReplacing(report, out)) {
    simc::reportUnwritable(report.string());
    return simc::kExitCannotWrite;
  }
  return simc::kExitDone;
}

}  // namespace orvane::deckcheck
