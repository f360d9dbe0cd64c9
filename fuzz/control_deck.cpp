// The control-deck parser on any text as the main deck of a control file.
#include "deck/control_parser.h"
#include "deck/ui_port.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvane::deck::Project p;
  orvane::deck::RecordingUi ui;
  p.ControlDeckText = std::string(orvane::fuzz::Text(data, size));
  orvane::deck::ParseControlDeck(p, ui);
  return 0;
}
