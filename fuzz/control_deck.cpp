// The control-deck parser, and the cards a run reads of a control file, on any text as the main
// deck of a control file.
#include "deck/control_parser.h"
#include "deck/run_cards.h"
#include "deck/ui_port.h"
#include "fuzz/harness.h"
#include "sim/common/text_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvane::deck::Project p;
  orvane::deck::RecordingUi ui;
  const std::string_view text = orvane::fuzz::Text(data, size);
  p.ControlDeckText = std::string(text);
  orvane::deck::ParseControlDeck(p, ui);
  orvane::deck::ReadRunControlDeck(orvane::simc::splitLines(text));
  orvane::deck::ReadSpillwayAnalyses(text);
  orvane::deck::ReadHydrographTable(text);
  return 0;
}
