/*
 * Reads a text file of "x y" lines into series for plotting. A line starting with '#' begins a new
 * series and names it, and the points after it go there. The first bad line ends the reading with
 * a message in the error field; series read up to then stay in the result, so the error has to be
 * looked at first.
 */
#include "gui/plot/xy_file.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "deck/vbconv.h"
#include "exchange/text_input.h"
#include "gui/core/file_io.h"
#include "gui/plot/plot_kit.h"
#include "sim/common/card_deck.h"
#include "sim/common/text_lines.h"

namespace orvane::plot {

namespace {

bool ParseNumber(std::string_view t, float& out) {
  // from_chars takes a leading minus but no plus.
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  if (ec == std::errc::result_out_of_range) {
    out = t.find('-') == 0 ? -INFINITY : INFINITY;
    return true;
  }
  // The whole field must be used up: "1.5x" is refused.
  return ec == std::errc() && p == t.data() + t.size();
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
    // Counted before blank lines are skipped, so messages give the line's place in the file.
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
    // A third field is read only to refuse it; with one field, b stays empty.
    fields >> a >> b >> extra;
    float x = 0, y = 0;
    if (b.empty() || !extra.empty() || !ParseNumber(a, x) || !ParseNumber(b, y)) {
      f.error = path + ":" + std::to_string(lineNo) + ": expected two numbers \"x y\"";
      return f;
    }
    // Points before any '#' line go to an unnamed series, which also keeps back() valid.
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
  // Headers alone do not make a graph.
  if (points == 0) f.error = path + ": no points";
  return f;
}

}  // namespace orvane::plot
