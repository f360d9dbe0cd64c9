/*
 * Turns spillway decks and simulator graph files into polyline records in a ProfileSet, with
 * single values going to DeckValues. ReadStructureData and the two value readers work on tables
 * already parsed by ReadDeckTables, so one read of the deck can serve them all.
 * ReadSpillwayProfiles passes file blocks to StoreBlocks, whose running record index carries on
 * from the geology file into the existing-profile file. Both paths store points through the
 * ProfileSet setters, which check the indexes, grow the storage and apply the set's precision.
 * ReadStructureData numbers points from 1 and StoreBlocks from 0.
 */
#include "gui/graphs_shared/profiles.h"

#include <algorithm>

#include "deck/cards.h"
#include "deck/control_file.h"
#include "deck/deck_tables.h"
#include "deck/vbconv.h"
#include "exchange/result_files.h"
#include "exchange/spillway_results.h"
#include "exchange/text_input.h"
#include "gui/plot/plot_kit.h"

namespace orvane::graphs_shared {

namespace {

// The round trip through float drops what single precision cannot hold: 0.1 comes back as about
// 0.1000000015.
double Stored(const ProfileOptions& o, double v) {
  return o.singlePrecision ? static_cast<double>(static_cast<float>(v)) : v;
}

// The material number of a field by the leading-number rule, rounded half to even.
std::optional<int> MaterialNumber(const std::string& field) {
  const auto v = deck::VbValInt(field);
  if (!v) return std::nullopt;
  return *v;
}

}  // namespace

bool ProfileSet::Grow(int k, int j) {
  // The limits come from options_, but lines_ is a fixed array, so options_.records must not
  // exceed kProfileRecords.
  if (!ValidRecord(k) || j < 0 || j >= options_.points) return false;
  ProfileLine& l = lines_[k];
  if (j >= static_cast<int>(l.X.size())) {
    // Doubling keeps point-by-point filling cheap: with 4 points held, j = 4 asks for max(5, 8) =
    // 8. The cap still leaves room for j, which was checked to be below options_.points.
    const size_t n = std::min<size_t>(options_.points, std::max<size_t>(j + 1, l.X.size() * 2));
    l.X.resize(n, 0.0);
    l.Y.resize(n, 0.0);
  }
  return true;
}

bool ProfileSet::SetX(int k, int j, double x) {
  if (!Grow(k, j)) return false;
  lines_[k].X[j] = Stored(options_, x);
  return true;
}

bool ProfileSet::SetY(int k, int j, double y) {
  if (!Grow(k, j)) return false;
  lines_[k].Y[j] = Stored(options_, y);
  return true;
}

std::string DeckPathOrDefault(const std::string& spillwayDeckFile,
                              const std::string& projectDirectory,
                              const std::string& selectedEntry) {
  if (!spillwayDeckFile.empty()) return spillwayDeckFile;
  return projectDirectory + "/" + selectedEntry + ".d2d";
}

std::optional<deck::SpillwayDeckTables> ReadDeckTables(const std::string& deckPath) {
  const std::optional<std::string> text = exchange::ReadTextFile(deckPath);
  if (!text) return std::nullopt;
  return deck::ReadSpillwayDeckTables(*text);
}

std::optional<double> HydrographStartOf(const std::optional<deck::SpillwayDeckTables>& deck) {
  if (!deck || !deck->hydrographStart) return std::nullopt;
  if (deck->hydrographStart->empty()) return 0.0;
  return deck::FieldNumber(*deck->hydrographStart);
}

exchange::Hydrograph ReadRunHydrograph(const std::string& deckPath,
                                       const std::filesystem::path& dg4File, int maxOrdinates) {
  const std::optional<double> start = HydrographStartOf(ReadDeckTables(deckPath));
  if (!start) return {};
  exchange::Hydrograph h = exchange::ReadHydrographFile(dg4File, maxOrdinates);
  // The file's times count from zero: a deck start of 2.5 turns 0, 0.5, 1 into 2.5, 3, 3.5.
  for (double& t : h.time) t += *start;
  return h;
}

bool ReadStructureData(const deck::SpillwayDeckTables& deck, ProfileSet& lines, DeckValues& values,
                       int16_t& profileCount, int16_t& erodibilityMethod) {
  const std::vector<std::string>& cards = deck.cards;
  auto join = [&](std::size_t from) {
    std::string text;
    for (std::size_t k = from; k < cards.size(); ++k) text += cards[k] + deck::LineBreak;
    return text;
  };
  // These three outputs are set before any section is read, so a failed read leaves them set too.
  values.DeckWorkText = join(0);
  profileCount = static_cast<int16_t>(deck.coordinateCards);
  erodibilityMethod = 1;

  // The current record carries over from section to section: a card without a material number goes
  // on with the last one named, or with record 0 at the start.
  int m = 0;
  // What is left of the deck after the card that failed.
  auto fail = [&](std::size_t card) {
    values.DeckWorkText = join(card + 1);
    return false;
  };
  // A card that reaches column 11 names the material record of what follows; false (the read
  // failed) when that is no valid record.
  auto takeMaterial = [&](const deck::CardField& field) {
    if (!field) return true;
    const auto n = MaterialNumber(*field);
    if (!n || !lines.ValidRecord(*n)) return false;
    m = *n;
    return true;
  };
  for (const auto& section : deck.sections) {
    if (const auto* t = std::get_if<deck::BoundaryTable>(&section)) {
      if (!takeMaterial(t->material)) return fail(t->card);
      if (t->description) lines[m].MaterialName = *t->description;
      int pc = 0;
      // Only the count is reset; coordinates of an earlier read stay in X and Y beyond it.
      lines[m].PointCount = 0;
      for (const deck::BoundaryTable::Row& row : t->rows) {
        for (std::size_t p = 0; p < 3; ++p) {
          const deck::CardField& xs = row.fields[2 * p];
          if (xs && !xs->empty()) {
            const auto x = deck::FieldNumber(*xs);
            // The count moves on after the store has succeeded, so PointCount never includes a
            // refused station. With fields 1, 2, x, 4 the first point is kept and the count stays
            // 1.
            if (!x || !lines.SetX(m, pc + 1, *x)) return fail(row.card);
            ++pc;
            lines[m].PointCount = static_cast<int16_t>(pc);
          }
          const deck::CardField& ys = row.fields[2 * p + 1];
          if (ys && !ys->empty()) {
            const auto y = deck::FieldNumber(*ys);
            if (!y || !lines.SetY(m, pc, *y)) return fail(row.card);
          }
        }
      }
    } else if (const auto* b = std::get_if<deck::MaterialBlock>(&section)) {
      for (const deck::MaterialBlock::Row& row : b->rows) {
        if (!takeMaterial(row.material)) return fail(row.card);
        if (row.headcutIndex) lines[m].ErodibilityIndexText = *row.headcutIndex;
      }
    } else if (const auto* c = std::get_if<deck::MorduCard>(&section)) {
      erodibilityMethod = 2;
      MorduTexts& t = values.mordu;
      // The order must match that of the card's fields, since the index alone pairs them.
      std::string* texts[6] = {
          &t.ThresholdCoefficientText, &t.ThresholdExponentText, &t.RateCoefficientText,
          &t.RateExponentText,         &t.RateLimitText,         &t.RateFormText};
      // A field the card does not reach keeps the window's present text.
      for (std::size_t i = 0; i < 6; ++i)
        if (c->texts[i]) *texts[i] = *c->texts[i];
    }
  }
  values.DeckWorkText.clear();
  return true;
}

bool ReadSpillwayCoordValue(const deck::SpillwayDeckTables& deck, DeckValues& values) {
  // No such card is no error and leaves the values alone, whereas a blank field on a card that is
  // there resets them.
  if (!deck.barrierStation) return true;
  const std::string& t = *deck.barrierStation;
  if (t.empty()) {
    values.BarrierStation = 0;
    values.HasBarrier = false;
    return true;
  }
  const auto v = deck::FieldNumber(t);
  if (!v) return false;
  values.BarrierStation = *v;
  values.HasBarrier = true;
  return true;
}

bool ReadSpillwayProfileValue(const deck::SpillwayDeckTables& deck, DeckValues& values) {
  if (!deck.profileTopsoilDepth) return true;
  const std::string& t = *deck.profileTopsoilDepth;
  if (t.empty()) {
    values.TopsoilDepth = 0;
    return true;
  }
  const auto v = deck::FieldNumber(t);
  // TopsoilDepth is assigned after the check, so a bad field keeps the earlier depth.
  if (!v) return false;
  values.TopsoilDepth = *v;
  return true;
}

namespace {

// Stores the blocks of a graph file into records k, k + 1, ...; false when the file ended
// inside a block or a block does not fit the records.
bool StoreBlocks(const exchange::GraphFile& file, bool named, ProfileSet& lines,
                 PointCounts& counts, int& k) {
  for (const exchange::GraphBlock& b : file.blocks) {
    // counts and lines are fixed arrays, so the index is checked before each block writes to them.
    if (!lines.ValidRecord(k)) return false;
    counts[k] = b.count;
    ProfileLine& l = lines[k];
    l.PointCount = b.count;
    if (named) {
      l.Name = b.name;
      l.MaterialName = l.Name;
    }
    for (int j = 0; j < static_cast<int>(b.points.size()); ++j)
      if (!lines.Set(k, j, b.points[j].station, b.points[j].elevation)) return false;
    // A short block leaves its announced count in record k, but k does not move on; callers must
    // go by k to know which records are whole.
    if (b.points.size() < static_cast<size_t>(b.count)) return false;
    ++k;
  }
  return file.complete;
}

}  // namespace

GeologyRead ReadSpillwayProfiles(const std::string& deckPath, ProfileSet& lines,
                                 PointCounts& counts, int16_t& lineCount) {
  GeologyRead r;
  auto path = exchange::ResultFilePath(deckPath, "DG1");
  if (!path) path = exchange::ResultFilePath(deckPath, "DG2");
  if (!path) return r;
  const auto geo = exchange::ReadProfileGraphFile(*path, true);
  if (!geo) return r;
  for (int i = 0; i < 4; ++i) r.header[i] = geo->headings[i];
  if (geo->damage) r.damaged.push_back(plot::DamageNotice(*path, geo->damage.line));
  // Headings and the damage notice are already in r here, so an unreadable line count still gets
  // reported while the caller's lineCount stays as it was.
  if (!geo->lineCount) return r;
  lineCount = *geo->lineCount;
  r.geologyRead = true;
  int k = 0;
  const bool whole = StoreBlocks(*geo, true, lines, counts, k);
  r.blocks = k;
  // A count of 3 with 4 blocks stored gives 3 materials; a count of 5 with 2 stored gives 2.
  r.materials = std::clamp<int>(lineCount, 0, k);
  if (!whole) return r;

  const auto dg5 = exchange::ResultFilePath(deckPath, "DG5");
  if (!dg5) return r;
  const auto prof = exchange::ReadProfileGraphFile(*dg5, false);
  if (!prof) return r;
  r.profileRead = true;
  if (prof->stationLimitLow) r.StationLimitLowText = *prof->stationLimitLow;
  if (prof->stationLimitHigh) r.StationLimitHighText = *prof->stationLimitHigh;
  // k is not reset: after 4 geology blocks the existing-profile blocks go to records 4 and 5.
  const bool whole2 = StoreBlocks(*prof, false, lines, counts, k);
  r.blocks = k;
  if (prof->damage) r.damaged.push_back(plot::DamageNotice(*dg5, prof->damage.line));
  if (!whole2) return r;
  // The names go by the announced count, not by k. With a count of 3 and 4 geology blocks, record
  // 3 is renamed although it holds the fourth block.
  if (lines.ValidRecord(lineCount)) lines[lineCount].Name = "Surface";
  if (lines.ValidRecord(lineCount + 1)) lines[lineCount + 1].Name = "AS Prof";
  return r;
}

std::string SplitWords(const std::string& text, int n) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    const size_t s = i;
    while (i < text.size() && text[i] != ' ') ++i;
    words.push_back(text.substr(s, i - s));
  }
  if (words.empty() || n < 1) return {};
  // "one two" with n = 5 gives min(2, 5) - 1 = 1, the last word. The test above keeps this index
  // from wrapping below zero.
  return words[std::min<size_t>(words.size(), n) - 1];
}

std::optional<double> ValleyFloorOf(const std::string& headerLine3) {
  const std::string w = SplitWords(headerLine3, 5);
  if (w.empty()) return std::nullopt;
  return deck::FieldNumber(w);
}

}  // namespace orvane::graphs_shared
