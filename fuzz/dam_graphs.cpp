// Every dam graph of the result graph window drawn from any listing, headcut progression and
// breach erosion file: the input is cut at "~~~~" lines into f.OUT, f.HCT and f.BRE (a part the
// input does not reach makes no file).
#include <string>

#include "fuzz/harness.h"
#include "gui/graphs_dam/dam_graphs.h"
#include "gui/graphs_dam/result_graphs.h"
#include "gui/plot/plot_kit.h"
#include "gui/plot/surface.h"

namespace gd = orvane::graphs_dam;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = orvane::fuzz::Parts(orvane::fuzz::Text(data, size), 3);
  orvane::fuzz::WriteInputs({{"f.OUT", parts[0]}, {"f.HCT", parts[1]}, {"f.BRE", parts[2]}});
  orvane::plot::PlotKit kit;
  orvane::plot::RecordingSurface pic(900, 600);
  gd::DamGraphTarget t{kit, pic, (orvane::fuzz::ScratchDir() / "f.OVC").string(), nullptr};
  gd::DrawHydrographs(t);
  gd::DrawHeadGraph(t, 1, 9, "Time (hr)", "Head (ft)", "Maximum Overtopping Head");
  gd::DrawHydrograph(t, 2, 9, "Time (hr)", "Elevation (ft)", "Reservoir Water Surface");
  gd::DrawHydrograph(t, 20, 10, "Time (hr)", "Elevation (ft)", "Tailwater");
  gd::DrawProfileGraph(t);
  gd::DrawStressGraph(t, 4, "Time (hr)", "Percent");
  gd::DrawStructureGraph(t, 0, 6, 4, "Area (acres)", "Elevation (ft)", "Surface Area");
  gd::DrawStructureGraph(t, 0, 7, 3, "Volume (acre-ft)", "Elevation (ft)", "Storage");
  gd::DrawStructureGraph(t, 1, 7, 3, "Volume (acre-ft)", "Elevation (ft)", "Storage");
  gd::DrawRatingGraph(t, 8, 2, "Discharge (cfs)", "Elevation (ft)", "Principal Spillway");
  gd::DrawAuxRatingGraph(t, 9, "Discharge (cfs)", "Elevation (ft)", "Auxiliary Spillways");
  gd::DrawAllRatingGraph(t, 10, "Discharge (cfs)", "Elevation (ft)", "All Ratings");
  gd::DrawDischargeGraph(t, 11, "Time (hr)", "Unit Discharge", "Unit Discharge");
  gd::DrawHCTgraph(t);
  gd::DrawBREgraph(t);
  gd::DrawRatingGraph(t, 21, 8, "Discharge (cfs)", "Elevation (ft)", "Tailwater Rating");
  return 0;
}
