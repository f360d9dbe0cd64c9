/*
 * Turns decks held as vectors of lines into files, console runs or an in-process Sim, and edits
 * such decks by card prefix. End-to-end tests go through writeDeck and runTarvo; loadDeck skips
 * the program and feeds the cards straight to LOAD1. The edit helpers find their card through
 * lineOf, so a prefix that matches nothing throws instead of leaving the deck unchanged.
 */
#include "sim/spillway/tests/harness.h"

#include <stdexcept>

#include "sim/spillway/driver.h"
#include "sim/spillway/loader.h"

namespace orvane::spillway::test {

void writeDeck(const fs::path& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  orvane::testing::WriteFile(path, text);
}

std::vector<std::string> exampleDeck(const std::string& name) {
  return ReadLines(fs::path(ORVANE_SOURCE_DIR) / "examples" / "SpillwayDecks" / name);
}

std::string runTarvo(const fs::path& dir, const std::vector<std::string>& args) {
  const auto run = orvane::testing::RunProgram(fs::path(ORVANE_BIN_DIR) / "TarvoSim", args, dir);
  // 0: the run wrote its outputs; 1: it ended on an input error (its message written).
  if (run.status != 0 && run.status != 1) {
    throw std::runtime_error("TarvoSim exited with " + std::to_string(run.status) + ": " +
                             run.output);
  }
  return run.output;
}

long findBlock(const std::vector<std::string>& lines, const std::vector<std::string>& block) {
  // An empty block counts as not found, not as a match at index 0.
  if (block.empty() || block.size() > lines.size()) return -1;
  for (std::size_t i = 0; i + block.size() <= lines.size(); ++i) {
    bool same = true;
    for (std::size_t j = 0; j < block.size() && same; ++j) same = lines[i + j] == block[j];
    if (same) return static_cast<long>(i);
  }
  return -1;
}

Loaded loadDeck(const std::vector<std::string>& deck, int jobs) {
  Loaded r;
  r.sim = std::make_unique<Sim>();
  Sim& sim = *r.sim;
  for (const auto& l : deck) {
    // Cards are cut or padded to exactly 80 characters, so the loader gets full-width cards even
    // from short deck lines.
    std::string card = l.substr(0, 80);
    card.resize(80, ' ');
    sim.deckLines.push_back(card);
  }
  // The counts size the job's arrays, so both steps come before the first LOAD1.
  sim.run.counts = countDeck(sim.deckLines);
  sim.job.size(sim.run.counts);
  const TempDir tmp("spillway_loader");
  const fs::path out = tmp / "loader.OUT";
  sim.listing.create(out.string());
  for (int taken = 0; taken < jobs;) {
    LOAD1(sim);
    if (sim.run.INPERR > 0 || sim.run.JOBSTAT == 2) break;
    // Only JOBSTAT 0 counts as a job taken; other values below 2 just lead to the next call.
    if (sim.run.JOBSTAT == 0) ++taken;
  }
  sim.listing.close();
  r.listing = ReadLines(out);
  return r;
}

std::size_t lineOf(const std::vector<std::string>& deck, const std::string& prefix, int nth) {
  // The && reaches nth-- only on a matching line: with nth = 1 the first match lowers it to 0 and
  // the second is returned.
  for (std::size_t i = 0; i < deck.size(); ++i)
    if (deck[i].compare(0, prefix.size(), prefix) == 0 && nth-- == 0) return i;
  throw std::runtime_error("no deck line starting with " + prefix);
}

static void setAt(std::string& line, int first, const std::string& text) {
  // Columns count from 1: seven characters at column 14 need a line of 14 - 1 + 7 = 20.
  if (line.size() < first - 1 + text.size()) line.resize(first - 1 + text.size(), ' ');
  line.replace(first - 1, text.size(), text);
}

void setCols(std::vector<std::string>& deck, const std::string& prefix, int first,
             const std::string& text, int nth) {
  setAt(deck[lineOf(deck, prefix, nth)], first, text);
}

void removeTable(std::vector<std::string>& deck, const std::string& prefix, int nth) {
  std::size_t i = lineOf(deck, prefix, nth);
  std::size_t e = i + 1;
  while (e < deck.size() && deck[e].compare(0, 8, "ENDTABLE") != 0) ++e;
  deck.erase(deck.begin() + static_cast<long>(i), deck.begin() + static_cast<long>(e + 1));
}

void setRowCols(std::vector<std::string>& deck, const std::string& prefix, int row, int first,
                const std::string& text, int nth) {
  // Row 1 is the line right after the card, so the row number is added to the card's index as it
  // is.
  setAt(deck[lineOf(deck, prefix, nth) + static_cast<std::size_t>(row)], first, text);
}

void removeRow(std::vector<std::string>& deck, const std::string& prefix, int row, int nth) {
  deck.erase(deck.begin() + static_cast<long>(lineOf(deck, prefix, nth) + row));
}

}  // namespace orvane::spillway::test
