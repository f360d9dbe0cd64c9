// Vettor DECK: checks a spillway deck and writes its report NAME.ER1 beside it.
#include <string>
#include <vector>

#include "outside/deckcheck/deckcheck.h"
#include "sim/common/replace_file.h"

int main(int argc, char** argv) {
  orvane::simc::prepareOutputSignals();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return orvane::deckcheck::runVettor(args);
}
