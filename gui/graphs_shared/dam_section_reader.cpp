#include "gui/graphs_shared/dam_section_reader.h"

#include "deck/cards.h"
#include "deck/vbconv.h"
#include "exchange/result_files.h"
#include "gui/graphs_shared/dam_files.h"

namespace orvane::graphs_dam {

namespace {

std::string Word(const std::string& line, size_t n) {
  return deck::VbTrim(deck::Columns(line, 1, n));
}

double Num(const std::string& line, size_t a, size_t b) {
  return LeadingNumber(deck::Columns(line, a, b));
}

}  // namespace

DamSection ReadDamData(const std::string& controlFilePath, graphs_spillway::ProfileSet& lines) {
  DamSection r;
  if (deck::VbTrim(controlFilePath).empty()) return r;
  const auto path = exchange::ResultFilePath(deck::VbTrim(controlFilePath), "OUT");
  if (!path) return r;
  const auto file = ReadTextLines(*path);
  if (!file) return r;
  r.listingRead = true;
  const auto& L = *file;
  graphs_spillway::ProfileLine& rec = lines[0];
  // First pass: the template table (a later one starts again at point 0).
  for (size_t i = 0; i < L.size(); ++i) {
    if (Word(L[i], 11) != "TEMPLATE") continue;
    int n = 0;
    size_t j = i + 1;
    for (; j < L.size() && Word(L[j], 10) != "ENDTABLE"; ++j) {
      if (L[j].size() < 21) continue;
      if (!lines.Set(0, n, Num(L[j], 11, 20), Num(L[j], 21, 30))) break;  // beyond 3,002 rows
      rec.PointCount = static_cast<int16_t>(++n);
    }
    r.fromTemplate = true;
    i = j;
  }
  double crest = 0, width = 0, valley = 0, up = 0, down = 0;
  for (size_t i = 0; i < L.size(); ++i) {
    const std::string w = Word(L[i], 11);
    if (w == "CRESTPRFL") {
      crest = 0;
      size_t j = i + 1;
      for (; j < L.size() && Word(L[j], 10) != "ENDTABLE"; ++j) {
        const double e = Num(L[j], 21, 30);
        if (e > 0 && (crest == 0 || e < crest)) crest = e;
      }
      i = j;
    } else if (w == "DAMCREST") {
      width = Num(L[i], 12, 21);
    } else if (w == "STROUTE") {
      valley = Num(L[i], 21, 30);
      r.valleyFloor = valley;
    } else if (w == "UPSTREAM") {
      up = Num(L[i], 12, 21);
    } else if (w == "DWNSTREAM") {
      down = Num(L[i], 12, 21);
    }
  }
  if (r.fromTemplate) return r;
  const double H = crest - valley;
  rec.PointCount = 0;
  lines.Set(0, 0, 0, valley);
  if (up <= 0) return r;
  lines.Set(0, 1, H * up, crest);
  lines.Set(0, 2, rec.X[1] + width, crest);
  if (down <= 0) return r;
  lines.Set(0, 3, rec.X[2] + H * down, valley);
  rec.PointCount = 4;
  return r;
}

}  // namespace orvane::graphs_dam
