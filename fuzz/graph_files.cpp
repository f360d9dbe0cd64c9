// The spillway graphs drawn from any graph files of a run: the input is cut at "~~~~" lines
// into the spillway deck f.AS1 and its graph files f.DG1, f.DG2, f.DG4, f.DG5, f.DG6 and
// summary f.DIS (a part the input does not reach makes no file).
#include <string>

#include "exchange/spillway_results.h"
#include "fuzz/harness.h"
#include "gui/graphs_spillway/erosion_graphs.h"
#include "gui/graphs_spillway/spillway_graphs.h"
#include "gui/plot/plot_kit.h"
#include "gui/plot/surface.h"

namespace gs = orvane::graphs_spillway;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = orvane::fuzz::Parts(orvane::fuzz::Text(data, size), 7);
  orvane::fuzz::WriteInputs({{"f.AS1", parts[0]},
                             {"f.DG1", parts[1]},
                             {"f.DG2", parts[2]},
                             {"f.DG4", parts[3]},
                             {"f.DG5", parts[4]},
                             {"f.DG6", parts[5]},
                             {"f.DIS", parts[6]}});
  const std::string dir = orvane::fuzz::ScratchDir().string();
  const std::string deck = dir + "/f.AS1";
  orvane::plot::PlotKit kit;
  orvane::plot::RecordingSurface pic(900, 600);
  gs::SpillwayGraphState state;
  gs::SpillwayGraphTarget t{kit, pic, state, deck, dir + "/f.OVC", nullptr, nullptr};
  gs::DrawASGeologyGraph(t, 12);
  const gs::OverlayChoice overlays = {true, true, true};
  gs::DrawASErosionGraph(t, overlays, 13);
  gs::DrawAuxHydrograph(t, overlays, 14);
  gs::ReadErosionSummary(deck, orvane::graphs_shared::ReadDeckTables(deck), {});
  namespace ex = orvane::exchange;
  for (const char* name : {"/f.DG1", "/f.DG2"}) ex::ReadProfileGraphFile(dir + name, true);
  ex::ReadProfileGraphFile(dir + "/f.DG5", false);
  ex::ReadErodedProfileFile(dir + "/f.DG6");
  ex::ReadHydrographFile(dir + "/f.DG4");
  return 0;
}
