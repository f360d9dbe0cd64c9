#include "gui/core/topo_graph.h"

#include <charconv>

#include "deck/cards.h"
#include "deck/control_file.h"
#include "deck/vbconv.h"
#include "gui/core/app_state.h"

namespace orvane::core {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// The element number of a card field: digits only, 0 to 100; nothing otherwise.
std::optional<int> ElementNumber(const std::string& field) {
  int value = -1;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
  if (value < 0 || value > kMaxElement) return std::nullopt;
  return value;
}

// Files the block of element x: the project keeps the decks of elements 0 to 2.
void StoreBlock(AppState& s, int x, std::string& block) {
  if (x < deck::kSpillways) s.project.SpillwayDeckTexts[x] = block;
  block.clear();
}

}  // namespace

bool Push(TopoGraphState& t, int value) {
  if (static_cast<int>(t.stack.size()) >= kMaxStackDepth) return false;
  t.stack.push_back(value);
  return true;
}

bool Pop(TopoGraphState& t, int& value) {
  if (t.stack.empty()) return false;
  value = t.stack.back();
  t.stack.pop_back();
  return true;
}

void GenerateTopoGraph(AppState& s, std::string_view deckText, bool showHome) {
  TopoGraphState& t = s.topoGraph;
  t.elements.clear();
  std::string block;
  deck::DeckCursor cursor(deckText);
  std::string line = deck::VbTrim(deck::NextDeckLine(cursor));
  while (!deck::VbTrim(line).empty()) {
    const std::string_view card = line;
    if (StartsWith(card, "TARVO") || StartsWith(card, "PELT2") || StartsWith(card, "VEXA")) {
      if (card.size() > 10)
        s.project.frmProjectInformation.txtWatershedID = deck::Columns(card, 21, 70);
      s.SpillwayOptionCode = "L";
      s.project.SpillwayDeckTexts[0] = line;
    } else if (StartsWith(card, "SAVMOV    0")) {
      Push(t, 0);
    } else if (StartsWith(card, "SAVMOV    31") || StartsWith(card, "SAVMOV    101")) {
      block.clear();
    } else if (StartsWith(card, "ORVANE")) {
      // The header card belongs to no block.
    } else if (StartsWith(card, "STRUCTURE") || StartsWith(card, "WSDATA") ||
               StartsWith(card, "GO,REACH")) {
      block += line;
      block += deck::LineBreak;
    } else if (StartsWith(card, "/*/")) {
      const std::string_view marker = deck::Columns(card, 5, 7);
      if (marker == "STR" || marker == "WSD" || marker == "RCH") {
        block += line;
        block += deck::LineBreak;
      }
    } else if (StartsWith(card, "SAVMOV")) {
      const std::string field = WithoutBlanks(deck::Columns(card, 21, 30));
      if (!field.empty()) {
        if (std::optional<int> x = ElementNumber(field)) {
          t.elements.push_back(*x);
          StoreBlock(s, *x, block);
        } else {
          block.clear();
        }
      }
      t.additionCounter = 1;
    } else if (StartsWith(card, "ADDMOV")) {
      const std::string field = WithoutBlanks(deck::Columns(card, 11, 20));
      if (field.empty()) {
        ++t.additionCounter;
      } else if (std::optional<int> x = ElementNumber(field)) {
        ++t.additionCounter;
        t.elements.push_back(*x);
        StoreBlock(s, *x, block);
        int popped = 0;
        for (int i = 0; i < t.additionCounter; ++i) Pop(t, popped);
        t.additionCounter = 1;
        Push(t, *x);
      } else {
        block.clear();
      }
    } else {
      block += line;
      block += deck::LineBreak;
    }
    line = deck::NextDeckLine(cursor);
  }
  int popped = 0;
  Pop(t, popped);
  if (showHome) {
    s.ui->ShowHome();
    s.ui->HideForm("frmProjectInformation");
  }
}

}  // namespace orvane::core
