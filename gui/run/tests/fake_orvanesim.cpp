// A stand-in for the dam simulator in the run tests. It reads its deck, echoes its cards into a
// listing named like the deck (".OUT") behind one blank, and prints a routing table whose peak
// pool level depends on the deck's "HYD" time step, as a comment card "*FAKE MODE" asks:
//   settle  peak 110 + 4 x step (settles as the step halves);
//   never   peak 110 + 5 x the number of ".D2D" files in the folder (never settles);
//   low     peak 90 (below every crest);
//   full    writes nothing and ends with status 2, as the simulator does on a full disk;
//   stale   writes its listing and then ends with status 2, as the simulator does when an
//           earlier listing it cannot remove stays in place;
//   killed  starts its outputs under their temporary names and is killed (SIGKILL) part way.
//   slow    starts its outputs under their temporary names, writes its process number into
//           "child.pid" and waits a minute before it goes on.
// It also writes ".BRE" and ".HCT" files, and appends "STEP FILE" to "passes.log".
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 2) return 0;
  const std::string input = argv[1];
  std::ifstream in(input, std::ios::binary);
  std::vector<std::string> cards;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    cards.push_back(l);
  }
  double step = 0;
  std::string mode = "settle";
  for (const auto& c : cards) {
    if (c.rfind("HYD", 0) == 0 && c.size() > 20) step = std::atof(c.substr(20, 10).c_str());
    if (c.rfind("*FAKE ", 0) == 0) mode = c.substr(6, c.find(' ', 6) - 6);
    if (c.rfind("ENDRUN", 0) == 0) break;
  }
  double peak = 110 + 4 * step;
  if (mode == "low") peak = 90;
  if (mode == "never") {
    int decks = 0;
    for (const auto& e : fs::directory_iterator(fs::current_path()))
      decks += e.path().extension() == ".D2D";
    peak = 110 + 5 * decks;
  }
  if (mode == "full") return 2;
  const std::string stem = input.substr(0, input.rfind('.') + 1);
  if (mode == "slow") {
    for (const char* ext : {"OUT", "HCT", "BRE"})
      std::ofstream(stem + ext + ".~Part01", std::ios::binary) << "part of a run\r\n";
    std::ofstream("child.pid") << ::getpid() << "\n";
    std::this_thread::sleep_for(std::chrono::minutes(1));
  }
  if (mode == "killed") {
    for (const char* ext : {"OUT", "HCT", "BRE"})
      std::ofstream(stem + ext + ".~Part01", std::ios::binary) << "part of a run\r\n";
    std::raise(SIGKILL);
  }
  {
    std::ofstream out(stem + "OUT", std::ios::binary);
    for (const auto& c : cards) out << " " << c << "\r\n";
    out << "                                  Hydrograph Routing\r\n   heading\r\n   heading\r\n"
        << "      (hr)     (cfs)\r\n";
    const double levels[] = {peak - 3, peak - 1, peak, peak - 2};
    for (int k = 0; k < 4; ++k) {
      // The fields every row holds: time, inflow, total discharge, level (no spillway fields).
      std::string row = std::to_string(k * 50) + ".00";
      row = std::string(10 - row.size(), ' ') + row + "    10.000" + std::string(50, ' ') +
            "     5.000";
      std::string level = std::to_string(levels[k]);
      row += std::string(10 - std::min<std::size_t>(10, level.size()), ' ') + level.substr(0, 10);
      out << row << "\r\n";
    }
    out << "\r\nEnd of Run\r\n";
  }
  if (mode == "stale") return 2;
  // The breach tables: their four heading lines and one whole row each, as the simulator writes
  // them.
  std::ofstream(stem + "BRE") << "breach " << input << "\n\n\n\n"
                              << "        4.00      299.65      300.35      300.00        0.70"
                                 "      15.339    6778.485      125.00\n";
  std::ofstream(stem + "HCT") << "headcut " << input << "\n\n\n\n"
                              << "        4.00      125.00       89.00      120.00       0"
                                 "            0.00\n";
  std::ofstream("passes.log", std::ios::app)
      << step << " " << fs::path(input).filename().string() << "\n";
  return 0;
}
