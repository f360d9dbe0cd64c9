// Small helpers shared by the dam graphs: the remembered frame of a graph and the cleared picture.
#pragma once

#include "gui/graphs_dam/dam_graphs.h"
#include "gui/plot/colors.h"

namespace orvane::graphs_dam::detail {

struct Remembered {
  double xmin, xmax, ymin, ymax;
  bool set() const { return xmin != 0 || xmax != 0; }
};

inline Remembered Remember(const plot::PlotKit& k) {
  return {k.XMin, k.XMax, k.YMin, k.YMax};
}

inline void Restore(plot::PlotKit& k, const Remembered& r) {
  k.XMin = r.xmin;
  k.XMax = r.xmax;
  k.YMin = r.ymin;
  k.YMax = r.ymax;
}

// A cleared, visible picture with solid lines in the graph background.
inline void Prepare(DamGraphTarget& t) {
  t.pic.BackColor = plot::Lists().ColorList[0];
  t.pic.DrawStyle = 0;
  t.pic.Mode = plot::DrawMode::Copy;
  t.pic.DrawWidth = 1;
  t.pic.Cls();
  if (t.show) t.show();
}

}  // namespace orvane::graphs_dam::detail
