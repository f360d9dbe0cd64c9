// Scan of a run text in card images: the job card of a spillway job and the
// element cards of a routing job (save-and-move and add-and-move). The scan
// files the card blocks of elements 0 to 2 in the project's spillway deck texts
// and keeps a stack of element numbers that lives from scan to scan.
#pragma once

#include <string_view>
#include <vector>

namespace orvane::core {

struct AppState;

inline constexpr int kMaxElement = 100;
inline constexpr int kMaxStackDepth = 100;

struct TopoGraphState {
  // Element numbers met by the last scan, in order.
  std::vector<int> elements;
  // The number stack; its back is the top.
  std::vector<int> stack;
  int additionCounter = 0;
};

// Pushes value; false (nothing pushed) when the stack already holds 100.
bool Push(TopoGraphState& t, int value);
// Pops the top into value; false, value unchanged, when the stack is empty.
bool Pop(TopoGraphState& t, int& value);

// Scans deckText up to its first blank line. The caller's text is not changed.
// A job card longer than 10 characters gives the project ID its columns 21 to
// 70; a job card sets SpillwayOptionCode to "L" and becomes spillway deck text
// 0. An element number outside 0 to 100 is skipped. When showHome is true the
// scan ends by showing the home screen and hiding the project information
// screen.
void GenerateTopoGraph(AppState& s, std::string_view deckText, bool showHome = true);

}  // namespace orvane::core
