// The spillway-deck reader on any text as the deck of the first spillway slot.
#include "deck/spillway_deck_parser.h"
#include "deck/ui_port.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvane::deck::Project p;
  orvane::deck::RecordingUi ui;
  orvane::deck::ReadSpillwayDeck(p, std::string(orvane::fuzz::Text(data, size)), 0, ui);
  return 0;
}
