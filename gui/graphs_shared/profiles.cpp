#include "gui/graphs_shared/profiles.h"

#include "deck/cards.h"
#include "deck/control_file.h"
#include "deck/spillway_deck_parser.h"
#include "deck/vbconv.h"
#include "exchange/result_files.h"
#include "exchange/spillway_results.h"
#include "exchange/text_input.h"

namespace orvane::graphs_shared {

namespace {

double Stored(const ProfileOptions& o, double v) {
  return o.singlePrecision ? static_cast<double>(static_cast<float>(v)) : v;
}

// The cards of a spillway deck file as the deck's parser reads them; nothing when the file
// cannot be read.
std::optional<std::vector<std::string>> DeckCards(const std::string& path) {
  const std::optional<std::string> text = exchange::ReadTextFile(path);
  if (!text) return std::nullopt;
  return deck::SpillwayDeckCards(*text);
}

bool Blank(const std::string& s) {
  return s.find_first_not_of(' ') == std::string::npos;
}

// Material number of columns 11-20 by the leading-number rule, rounded half to even.
std::optional<int> MaterialNumber(const std::string& card) {
  const auto v = deck::VbValInt(card.size() > 10 ? std::string_view(card).substr(10, 10) : "");
  if (!v) return std::nullopt;
  return *v;
}

// A whole number of a graph-file field: the leading number rounded half to even.
std::optional<int> WholeField(const std::string& line, size_t a, size_t b) {
  const std::string f = a <= line.size() ? line.substr(a - 1, b - a + 1) : std::string();
  return deck::VbValInt(f);
}

}  // namespace

bool ProfileSet::Grow(int k, int j) {
  if (!ValidRecord(k) || j < 0 || j >= options_.points) return false;
  ProfileLine& l = lines_[k];
  if (j >= static_cast<int>(l.X.size())) {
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

std::optional<double> StrictNumber(const std::string& text) {
  return exchange::StrictNumber(text);
}

std::string DeckPathOrDefault(const std::string& spillwayDeckFile,
                              const std::string& projectDirectory,
                              const std::string& selectedEntry) {
  if (!spillwayDeckFile.empty()) return spillwayDeckFile;
  return projectDirectory + "/" + selectedEntry + ".d2d";
}

bool ReadStructureData(const std::string& deckPath, ProfileSet& lines, DeckValues& values,
                       int16_t& profileCount, int16_t& erodibilityMethod) {
  std::optional<std::vector<std::string>> cards = DeckCards(deckPath);
  if (!cards) return false;
  // Lines of blanks are no cards here either.
  std::erase_if(*cards, Blank);
  auto join = [&](std::size_t from) {
    std::string text;
    for (std::size_t k = from; k < cards->size(); ++k) text += (*cards)[k] + deck::LineBreak;
    return text;
  };
  values.DeckWorkText = join(0);
  profileCount = 0;
  erodibilityMethod = 1;

  for (const std::string& c : *cards) {
    const std::string w = deck::ControlWord(c);
    if (w == "ASCOORD" || w == "ESCOORD") ++profileCount;
  }

  std::size_t next = 0;
  auto nextCard = [&] { return next < cards->size() ? (*cards)[next++] : std::string(); };
  std::string card = nextCard();
  int m = 0;
  bool ok = true;
  // What is left of the deck after the card that failed.
  auto fail = [&] {
    ok = false;
    values.DeckWorkText = join(next);
  };
  // A card that reaches column 11 names the material record of what follows; false (the read
  // failed) when that is no valid record.
  auto takeMaterial = [&](const std::string& c) {
    if (c.size() < 11) return true;
    const auto n = MaterialNumber(c);
    if (!n || !lines.ValidRecord(*n)) return false;
    m = *n;
    return true;
  };
  while (!card.empty()) {
    const std::string w = deck::ControlWord(card);
    if (w == "ASCOORD" || w == "ESCOORD") {
      if (!takeMaterial(card)) {
        fail();
        return ok;
      }
      if (card.size() >= 21) lines[m].MaterialName = deck::Field(card, 21, 30).value_or("");
      card = nextCard();
      int pc = 0;
      lines[m].PointCount = 0;
      while (!card.empty() && deck::ControlWord(card) != "ENDTABLE") {
        for (size_t c : {11u, 31u, 51u}) {
          if (card.size() >= c) {
            const std::string xs = deck::Field(card, c, c + 9).value_or("");
            if (!xs.empty()) {
              const auto x = StrictNumber(xs);
              if (!x || !lines.SetX(m, pc + 1, *x)) {
                fail();
                return ok;
              }
              ++pc;
              lines[m].PointCount = static_cast<int16_t>(pc);
            }
          }
          if (card.size() >= c + 10) {
            const std::string ys = deck::Field(card, c + 10, c + 19).value_or("");
            if (!ys.empty()) {
              const auto y = StrictNumber(ys);
              if (!y || !lines.SetY(m, pc, *y)) {
                fail();
                return ok;
              }
            }
          }
        }
        card = nextCard();
      }
    } else if (w == "ASMATERIAL" || w == "ESMATERIAL") {
      card = nextCard();
      while (!card.empty() && deck::ControlWord(card) != "ENDTABLE") {
        if (!takeMaterial(card)) {
          fail();
          return ok;
        }
        if (card.size() >= 61)
          lines[m].ErodibilityIndexText = deck::Field(card, 61, 70).value_or("");
        card = nextCard();
      }
    } else if (w == "MORDU") {
      erodibilityMethod = 2;
      MorduTexts& t = values.mordu;
      std::string* texts[6] = {
          &t.ThresholdCoefficientText, &t.ThresholdExponentText, &t.RateCoefficientText,
          &t.RateExponentText,         &t.RateLimitText,         &t.RateFormText};
      for (int i = 0; i < 6; ++i) {
        const size_t c = 11 + 10 * i;
        if (card.size() >= c) *texts[i] = deck::Field(card, c, c + 9).value_or("");
      }
    }
    if (card.empty()) break;  // a table left open ends with the deck
    card = nextCard();
  }
  values.DeckWorkText.clear();
  return ok;
}

bool ReadSpillwayCoordValue(const std::string& deckPath, DeckValues& values) {
  const auto file = DeckCards(deckPath);
  if (!file) return false;
  for (const std::string& l : *file) {
    const std::string head = l.substr(0, 7);
    if (head != "ASCOORD" && head != "ESCOORD") continue;
    const std::string t = deck::Field(l, 41, 50).value_or("");
    if (t.empty()) {
      values.BarrierStation = 0;
      values.HasBarrier = false;
      return true;
    }
    const auto v = StrictNumber(t);
    if (!v) return false;
    values.BarrierStation = *v;
    values.HasBarrier = true;
    return true;
  }
  return true;
}

bool ReadSpillwayProfileValue(const std::string& deckPath, DeckValues& values) {
  const auto file = DeckCards(deckPath);
  if (!file) return false;
  for (const std::string& l : *file) {
    if (l.substr(0, 7) != "ASSPRFL") continue;
    const std::string t = deck::Field(l, 21, 30).value_or("");
    if (t.empty()) {
      values.TopsoilDepth = 0;
      return true;
    }
    const auto v = StrictNumber(t);
    if (!v) return false;
    values.TopsoilDepth = *v;
    return true;
  }
  return true;
}

bool ReadTopsoilDepthText(const std::string& deckPath, DeckValues& values) {
  const auto file = DeckCards(deckPath);
  if (!file) return false;
  values.TopsoilDepthText.clear();
  for (const std::string& l : *file) {
    const std::string w = deck::Field(l, 1, 10).value_or("");
    if (w == "STRUCTURE") values.TopsoilDepthText.clear();
    if (w == "ASEXIT" && l.size() > 30)
      values.TopsoilDepthText = deck::Field(l, 31, 40).value_or("");
    if (w == "ASSPRFL" && l.size() > 20)
      values.TopsoilDepthText = deck::Field(l, 21, 30).value_or("");
  }
  return true;
}

namespace {

// Stores the blocks of a graph file into records k, k + 1, ...; false when the file ended
// inside a block or a block does not fit the records.
bool StoreBlocks(const exchange::GraphFile& file, bool named, ProfileSet& lines,
                 PointCounts& counts, int& k) {
  for (const exchange::GraphBlock& b : file.blocks) {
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
  const auto geo = exchange::ReadProfileGraphFile(*path);
  if (!geo) return r;
  for (int i = 0; i < 4; ++i) r.header[i] = geo->headings[i];
  const auto g = WholeField(geo->headings[3], 1, 4);
  if (!g) return r;
  lineCount = static_cast<int16_t>(*g);
  r.geologyRead = true;
  int k = 0;
  const bool whole = StoreBlocks(*geo, true, lines, counts, k);
  r.blocks = k;
  if (!whole) return r;

  const auto dg5 = exchange::ResultFilePath(deckPath, "DG5");
  if (!dg5) return r;
  const auto prof = exchange::ReadProfileGraphFile(*dg5);
  if (!prof) return r;
  r.profileRead = true;
  const std::string& third = prof->headings[2];
  if (third.size() > 5) r.StationLimitLowText = deck::Field(third, 6, 15).value_or("");
  if (third.size() > 32) r.StationLimitHighText = deck::Field(third, 33, 43).value_or("");
  const bool whole2 = StoreBlocks(*prof, false, lines, counts, k);
  r.blocks = k;
  if (!whole2) return r;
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
  return words[std::min<size_t>(words.size(), n) - 1];
}

std::optional<double> ValleyFloorOf(const std::string& headerLine3) {
  const std::string w = SplitWords(headerLine3, 5);
  if (w.empty()) return std::nullopt;
  return StrictNumber(w);
}

}  // namespace orvane::graphs_shared
