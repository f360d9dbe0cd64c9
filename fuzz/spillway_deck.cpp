// The spillway-deck reader, and the cards a run reads of a deck, on any text as the deck of the
// first spillway slot.
#include "deck/run_cards.h"
#include "deck/spillway_deck_parser.h"
#include "deck/ui_port.h"
#include "fuzz/harness.h"
#include "sim/common/text_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvane::deck::Project p;
  orvane::deck::RecordingUi ui;
  const std::string_view text = orvane::fuzz::Text(data, size);
  orvane::deck::ReadSpillwayDeck(p, std::string(text), 0, ui);
  orvane::deck::ReadSpillwayRunDeck(orvane::simc::splitLines(text));
  return 0;
}
