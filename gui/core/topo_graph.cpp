/*
 * Reads the cards of a run text in order and updates the application state as it goes. Cards
 * gather in a local block until a save-and-move or add-and-move card with a valid number files it,
 * or a reset card or a bad number empties it. The element list starts afresh with each scan, while
 * the stack and the addition counter carry over.
 */
#include "gui/core/topo_graph.h"

#include "deck/control_cards.h"
#include "deck/control_file.h"
#include "gui/core/app_state.h"

namespace orvane::core {

namespace {

// The element number of a card: 0 to 100; nothing otherwise.
std::optional<int> ElementNumber(const deck::RunTextCard& c) {
  if (!c.element || *c.element < 0 || *c.element > kMaxElement) return std::nullopt;
  return c.element;
}

// Files the block of element x: the project keeps the decks of elements 0 to 2.
void StoreBlock(AppState& s, int x, std::string& block) {
  if (x < deck::kSpillways) s.project.SpillwayDeckTexts[x] = block;
  // Cleared even when x is too high to be stored, or its cards would end up in the next element's
  // text.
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
  auto keep = [&block](const std::string& card) {
    block += card;
    block += deck::LineBreak;
  };
  using K = deck::RunTextCard::Kind;
  for (const deck::RunTextCard& c : deck::ReadRunText(deckText)) {
    switch (c.kind) {
      case K::Job:
        if (c.projectId) s.project.frmProjectInformation.txtWatershedID = *c.projectId;
        s.SpillwayOptionCode = "L";
        // A block filed later for element 0 replaces this text.
        s.project.SpillwayDeckTexts[0] = c.text;
        break;
      case K::StartElements:
        Push(t, 0);
        break;
      case K::ResetBlock:
        block.clear();
        break;
      case K::Header:
        break;  // the header card belongs to no block
      case K::Comment:
        if (c.marker == "STR" || c.marker == "WSD" || c.marker == "RCH") keep(c.text);
        break;
      case K::SaveMove:
        if (!c.elementBlank) {
          if (std::optional<int> x = ElementNumber(c)) {
            t.elements.push_back(*x);
            StoreBlock(s, *x, block);
          } else {
            block.clear();
          }
        }
        t.additionCounter = 1;
        break;
      case K::AddMove:
        if (c.elementBlank) {
          // A blank number only raises the count; the pops wait for the next numbered card. After
          // a save-and-move, two blank cards and a numbered one make 1 + 2 + 1 = 4 pops.
          ++t.additionCounter;
        } else if (std::optional<int> x = ElementNumber(c)) {
          ++t.additionCounter;
          t.elements.push_back(*x);
          StoreBlock(s, *x, block);
          int popped = 0;
          // A count above the stack's depth just empties it, as Pop then changes nothing.
          for (int i = 0; i < t.additionCounter; ++i) Pop(t, popped);
          t.additionCounter = 1;
          Push(t, *x);
        } else {
          block.clear();
        }
        break;
      case K::Other:
        keep(c.text);
        break;
    }
  }
  int popped = 0;
  Pop(t, popped);
  if (showHome) {
    s.ui->ShowHome();
    s.ui->HideForm("frmProjectInformation");
  }
}

}  // namespace orvane::core
