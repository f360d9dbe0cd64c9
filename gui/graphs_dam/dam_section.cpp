#include "gui/graphs_dam/dam_section.h"

#include "deck/result_files.h"
#include "deck/vbconv.h"
#include "gui/graphs_dam/dam_files.h"
#include "gui/graphs_dam/graph_common.h"
#include "gui/graphs_spillway/layers.h"
#include "gui/graphs_spillway/spillway_graphs.h"
#include "gui/plot/colors.h"

namespace orvane::graphs_dam {

namespace {

std::string Word(const std::string& line, size_t n) {
  return deck::VbTrim(Field(line, 1, n));
}

double Num(const std::string& line, size_t a, size_t b) {
  return LeadingNumber(Field(line, a, b - a + 1));
}

}  // namespace

DamSection ReadDamData(const std::string& controlFilePath, graphs_spillway::ProfileSet& lines) {
  DamSection r;
  if (deck::VbTrim(controlFilePath).empty()) return r;
  const auto path = deck::ResultFilePath(deck::VbTrim(controlFilePath), "OUT");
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

void DrawDamGraph(DamGraphTarget& t, graphs_spillway::ProfileSet& lines, int graph) {
  plot::PlotKit& k = t.kit;
  k.PlotKind = 1;
  const detail::Remembered r = detail::Remember(k);
  for (int i = 0; i <= 7; ++i) k.Series[i].PointCount = 0;
  if (deck::VbTrim(t.controlFilePath).empty()) return;
  const DamSection sec = ReadDamData(t.controlFilePath, lines);
  k.SeriesCount = 1;
  graphs_spillway::PointCounts counts{};
  counts[0] = lines[0].PointCount;
  graphs_spillway::LayerTable table;
  if (!sec.listingRead ||
      !graphs_spillway::SortVexaMaterial(lines, 1, graph, counts, true, k, table)) {
    detail::Prepare(t);
    k.DrawNotAvailable(t.pic, "Dam Graph Not Available");
    return;
  }
  if (r.set()) detail::Restore(k, r);
  detail::Prepare(t);
  k.DrawNotAvailable(t.pic, "Dam");
  double xs = 0, ys = 0;
  k.DrawAxis(xs, ys, t.pic);
  k.DrawTic(xs, ys, t.pic);
  k.DrawLabel(t.pic, "Station (ft)", "Elevation (ft)");
  graphs_spillway::VexaOptions vo;
  vo.valleyAtBottom = true;
  graphs_spillway::DrawVexaGraph(t.pic, lines, table, k, sec.valleyFloor, vo);
  graphs_spillway::RedrawAxisBox(k, t.pic);
  k.SetAxisScale(t.pic);
  // The ground line at the level of the section's fourth point.
  t.pic.ForeColor = plot::Lists().ColorList[1];
  t.pic.DrawWidth = 1;
  t.pic.DrawStyle = 0;
  const double y3 = lines[0].PY(3);
  const double m = k.YMin + k.YMax - y3;
  t.pic.Line(k.XMin, m, k.XMax, m);
  graphs_spillway::LogMarker(t.pic, "ground", k.XMin, y3, k.XMax, y3);
  k.StoreViewAndRestore(graph);
}

}  // namespace orvane::graphs_dam
