#include "gui/plot/xy_file.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "deck/cards.h"
#include "deck/vbconv.h"
#include "exchange/text_input.h"
#include "gui/core/file_io.h"
#include "gui/plot/plot_kit.h"
#include "sim/common/card_deck.h"
#include "sim/common/text_lines.h"

namespace orvane::plot {

namespace {

// A number by the one rule of a field; beyond the range of a float it is an infinity (never a
// conversion out of range), below it a zero.
bool ParseNumber(std::string_view t, float& out) {
  const std::optional<double> v = deck::FieldNumber(t);
  if (!v) return false;
  if (std::fabs(*v) > static_cast<double>(FLT_MAX))
    out = *v < 0 ? -INFINITY : INFINITY;
  else
    out = static_cast<float>(*v);
  return true;
}

}  // namespace

XyFile ReadXyFile(const std::string& path) {
  XyFile f;
  // Regular files only, up to the input limit: a FIFO or a device is refused unread.
  int reason = 0;
  const std::optional<std::string> text = exchange::ReadTextFile(path, &reason);
  if (!text) {
    f.error = reason == EFBIG ? simc::tooLargeMessage(path) : "cannot read " + path;
    return f;
  }
  int lineNo = 0;
  for (const std::string& line : simc::splitLines(*text)) {
    ++lineNo;
    std::string t = deck::VbTrim(line);
    while (!t.empty() && t.back() == '\t') t.pop_back();
    if (t.empty()) continue;
    if (t[0] == '#') {
      if (static_cast<int>(f.series.size()) >= kMaxSeries) {
        f.error = path + ":" + std::to_string(lineNo) + ": more than 102 series";
        return f;
      }
      DumpSeries s;
      s.name = deck::VbTrim(t.substr(1));
      f.series.push_back(std::move(s));
      continue;
    }
    std::istringstream fields(t);
    std::string a, b, extra;
    fields >> a >> b >> extra;
    float x = 0, y = 0;
    if (b.empty() || !extra.empty() || !ParseNumber(a, x) || !ParseNumber(b, y)) {
      f.error = path + ":" + std::to_string(lineNo) + ": expected two numbers \"x y\"";
      return f;
    }
    if (f.series.empty()) f.series.push_back(DumpSeries{});
    DumpSeries& s = f.series.back();
    if (static_cast<int>(s.x.size()) >= kMaxPoints) {
      f.error = path + ":" + std::to_string(lineNo) + ": more than 30001 points in a series";
      return f;
    }
    s.x.push_back(x);
    s.y.push_back(y);
  }
  size_t points = 0;
  for (const DumpSeries& s : f.series) points += s.x.size();
  if (points == 0) f.error = path + ": no points";
  return f;
}

}  // namespace orvane::plot
