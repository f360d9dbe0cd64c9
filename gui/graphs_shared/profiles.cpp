#include "gui/graphs_shared/profiles.h"

#include <charconv>
#include <cmath>

#include "deck/control_file.h"
#include "deck/result_files.h"
#include "deck/vbconv.h"
#include "gui/graphs_shared/dam_files.h"

namespace orvane::graphs_spillway {

namespace {

double Stored(const ProfileOptions& o, double v) {
  return o.singlePrecision ? static_cast<double>(static_cast<float>(v)) : v;
}

// The control word of a card: columns 1 to 10, trimmed.
std::string ControlWord(const std::string& card) {
  return Columns(card, 1, 10);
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

double NumberField(const std::string& line, size_t a, size_t b) {
  const std::string f = a <= line.size() ? line.substr(a - 1, b - a + 1) : std::string();
  return deck::VbVal(f);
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

std::string Columns(const std::string& line, size_t a, size_t b) {
  if (a < 1 || a > line.size() || b < a) return {};
  return deck::VbTrim(std::string_view(line).substr(a - 1, b - a + 1));
}

std::optional<double> StrictNumber(const std::string& text) {
  std::string_view s = text;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string DeckPathOrDefault(const std::string& spillwayDeckFile,
                              const std::string& projectDirectory,
                              const std::string& selectedEntry) {
  if (!spillwayDeckFile.empty()) return spillwayDeckFile;
  return projectDirectory + "/" + selectedEntry + ".d2d";
}

bool ReadStructureData(const std::string& deckPath, ProfileSet& lines, DeckValues& values,
                       int16_t& profileCount, int16_t& erodibilityMethod) {
  const auto file = graphs_dam::ReadTextLines(deckPath);
  if (!file) return false;
  std::string work;
  for (const std::string& l : *file) {
    if (Blank(l)) continue;
    work += l;
    work += deck::LineBreak;
  }
  values.DeckWorkText = work;
  profileCount = 0;
  erodibilityMethod = 1;

  deck::DeckCursor count(work);
  while (!count.empty()) {
    const std::string w = ControlWord(deck::NextDeckLine(count));
    if (w == "ASCOORD" || w == "ESCOORD") ++profileCount;
  }

  deck::DeckCursor cur(work);
  std::string card = deck::NextDeckLine(cur);
  int m = 0;
  bool ok = true;
  auto fail = [&] {
    ok = false;
    values.DeckWorkText = std::string(cur.rest());
  };
  while (!card.empty()) {
    const std::string w = ControlWord(card);
    if (w == "ASCOORD" || w == "ESCOORD") {
      if (card.size() >= 11) {
        const auto n = MaterialNumber(card);
        if (!n || !lines.ValidRecord(*n)) {
          fail();
          return ok;
        }
        m = *n;
      }
      if (card.size() >= 21) lines[m].MaterialName = Columns(card, 21, 30);
      card = deck::NextDeckLine(cur);
      int pc = 0;
      lines[m].PointCount = 0;
      while (!card.empty() && ControlWord(card) != "ENDTABLE") {
        for (size_t c : {11u, 31u, 51u}) {
          if (card.size() >= c) {
            const std::string xs = Columns(card, c, c + 9);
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
            const std::string ys = Columns(card, c + 10, c + 19);
            if (!ys.empty()) {
              const auto y = StrictNumber(ys);
              if (!y || !lines.SetY(m, pc, *y)) {
                fail();
                return ok;
              }
            }
          }
        }
        card = deck::NextDeckLine(cur);
      }
    } else if (w == "ASMATERIAL" || w == "ESMATERIAL") {
      card = deck::NextDeckLine(cur);
      while (!card.empty() && ControlWord(card) != "ENDTABLE") {
        if (card.size() >= 11) {
          const auto n = MaterialNumber(card);
          if (!n || !lines.ValidRecord(*n)) {
            fail();
            return ok;
          }
          m = *n;
        }
        if (card.size() >= 61) lines[m].ErodibilityIndexText = Columns(card, 61, 70);
        card = deck::NextDeckLine(cur);
      }
    } else if (w == "MORDU") {
      erodibilityMethod = 2;
      MorduTexts& t = values.mordu;
      std::string* texts[6] = {
          &t.ThresholdCoefficientText, &t.ThresholdExponentText, &t.RateCoefficientText,
          &t.RateExponentText,         &t.RateLimitText,         &t.RateFormText};
      for (int i = 0; i < 6; ++i) {
        const size_t c = 11 + 10 * i;
        if (card.size() >= c) *texts[i] = Columns(card, c, c + 9);
      }
    }
    if (card.empty()) break;  // a table left open ends with the deck
    card = deck::NextDeckLine(cur);
  }
  values.DeckWorkText.clear();
  return ok;
}

bool ReadSpillwayCoordValue(const std::string& deckPath, DeckValues& values) {
  const auto file = graphs_dam::ReadTextLines(deckPath);
  if (!file) return false;
  for (const std::string& l : *file) {
    const std::string head = l.substr(0, 7);
    if (head != "ASCOORD" && head != "ESCOORD") continue;
    const std::string t = Columns(l, 41, 50);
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
  const auto file = graphs_dam::ReadTextLines(deckPath);
  if (!file) return false;
  for (const std::string& l : *file) {
    if (l.substr(0, 7) != "ASSPRFL") continue;
    const std::string t = Columns(l, 21, 30);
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
  const auto file = graphs_dam::ReadTextLines(deckPath);
  if (!file) return false;
  values.TopsoilDepthText.clear();
  for (const std::string& l : *file) {
    const std::string w = Columns(l, 1, 10);
    if (w == "STRUCTURE") values.TopsoilDepthText.clear();
    if (w == "ASEXIT" && l.size() > 30) values.TopsoilDepthText = Columns(l, 31, 40);
    if (w == "ASSPRFL" && l.size() > 20) values.TopsoilDepthText = Columns(l, 21, 30);
  }
  return true;
}

namespace {

// Reads the blocks of a graph file from line `first` on into records k, k + 1, ...; false
// when the file ends inside a block or a block does not fit the records.
bool ReadBlocks(const std::vector<std::string>& file, size_t first, bool named, ProfileSet& lines,
                PointCounts& counts, int& k) {
  size_t i = first;
  while (i < file.size()) {
    const std::string& head = file[i++];
    const auto n = WholeField(head, 1, 4);
    if (!n || *n < 0 || !lines.ValidRecord(k)) return false;
    counts[k] = static_cast<int16_t>(*n);
    ProfileLine& l = lines[k];
    l.PointCount = static_cast<int16_t>(*n);
    if (named) {
      l.Name = Columns(head, 5, 16);
      l.MaterialName = l.Name;
    }
    for (int j = 0; j < *n; ++j) {
      if (i >= file.size()) return false;
      const std::string& p = file[i++];
      if (!lines.Set(k, j, NumberField(p, 1, 10), NumberField(p, 15, 24))) return false;
    }
    ++k;
  }
  return true;
}

}  // namespace

GeologyRead ReadSpillwayProfiles(const std::string& deckPath, ProfileSet& lines,
                                 PointCounts& counts, int16_t& lineCount) {
  GeologyRead r;
  auto path = deck::ResultFilePath(deckPath, "DG1");
  if (!path) path = deck::ResultFilePath(deckPath, "DG2");
  if (!path) return r;
  const auto geo = graphs_dam::ReadTextLines(*path);
  if (!geo || geo->size() < 4) return r;
  for (int i = 0; i < 3; ++i) r.header[i] = (*geo)[i];
  r.header[3] = (*geo)[3];
  const auto g = WholeField((*geo)[3], 1, 4);
  if (!g) return r;
  lineCount = static_cast<int16_t>(*g);
  r.geologyRead = true;
  int k = 0;
  const bool whole = ReadBlocks(*geo, 4, true, lines, counts, k);
  r.blocks = k;
  if (!whole) return r;

  const auto dg5 = deck::ResultFilePath(deckPath, "DG5");
  if (!dg5) return r;
  const auto prof = graphs_dam::ReadTextLines(*dg5);
  if (!prof || prof->size() < 4) return r;
  r.profileRead = true;
  const std::string& third = (*prof)[2];
  if (third.size() > 5) r.StationLimitLowText = Columns(third, 6, 15);
  if (third.size() > 32) r.StationLimitHighText = Columns(third, 33, 43);
  const bool whole2 = ReadBlocks(*prof, 4, false, lines, counts, k);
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

}  // namespace orvane::graphs_spillway
