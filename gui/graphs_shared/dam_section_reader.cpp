/*
 * Finds the listing that belongs to a control file and puts the dam's section into record 0 of the
 * caller's set. Template tables win; the trapezoid is built only when there are none.
 */
#include "gui/graphs_shared/dam_section_reader.h"

#include "deck/cards.h"
#include "deck/vbconv.h"
#include "exchange/breach_tables.h"
#include "exchange/listing.h"
#include "exchange/result_files.h"
#include "exchange/text_input.h"

namespace orvane::graphs_shared {

DamSection ReadDamData(const std::string& controlFilePath, graphs_shared::ProfileSet& lines) {
  DamSection r;
  if (deck::VbTrim(controlFilePath).empty()) return r;
  const auto path = exchange::ResultFilePath(deck::VbTrim(controlFilePath), "OUT");
  if (!path) return r;
  const auto file = exchange::ReadTextLines(*path);
  if (!file) return r;
  r.listingRead = true;
  const exchange::EchoedDamSection s = exchange::ReadEchoedDamSection(*file);
  graphs_shared::ProfileLine& rec = lines[0];
  // The template tables (a later one starts again at point 0).
  for (const auto& table : s.templates) {
    int n = 0;
    for (const auto& p : table) {
      if (!lines.Set(0, n, p.station, p.elevation)) break;  // beyond 3,002 rows
      rec.PointCount = static_cast<int16_t>(++n);
    }
    r.fromTemplate = true;
  }
  r.valleyFloor = s.valleyFloor;
  if (r.fromTemplate) return r;
  const double crest = s.crest, width = s.width, valley = s.valley, up = s.upstream,
               down = s.downstream;
  const double H = crest - valley;
  // The count stays 0 until all four points are stored, so an early return leaves no section. With
  // crest 110, valley 100, slopes 3 and 2 and width 20, the stations are 0, 30, 50 and 70.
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

}  // namespace orvane::graphs_shared
