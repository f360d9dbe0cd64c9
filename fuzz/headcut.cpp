// The headcut advance (graph 17) played through from any run files: the input is cut at "~~~~"
// lines into the control file f.OVC, the listing f.OUT, the headcut progression f.HCT and the
// breach erosion f.BRE (a part the input does not reach makes no file).
#include <string>
#include <string_view>

#include "fuzz/harness.h"
#include "gui/graphs_spillway/headcut_advance.h"
#include "gui/plot/plot_kit.h"
#include "gui/plot/surface.h"

namespace gs = orvane::graphs_spillway;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = orvane::fuzz::Parts(orvane::fuzz::Text(data, size), 4);
  orvane::fuzz::WriteInputs(
      {{"f.OVC", parts[0]}, {"f.OUT", parts[1]}, {"f.HCT", parts[2]}, {"f.BRE", parts[3]}});
  orvane::plot::PlotKit kit;
  orvane::plot::RecordingSurface upper(900, 300), lower(900, 300);
  gs::HeadcutTarget t{kit,
                      upper,
                      lower,
                      (orvane::fuzz::ScratchDir() / "f.OVC").string(),
                      [](std::string_view, std::string_view) {},
                      [](const std::string&) {}};
  gs::HeadcutAnimation a;
  a.RunAll(t);
  return 0;
}
