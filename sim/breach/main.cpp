/*
 * Program entry: prepares output signals, then returns run's result as exit code.
 */
#include "sim/breach/run.h"
#include "sim/common/replace_file.h"

int main(int argc, char** argv) {
  orvane::simc::prepareOutputSignals();
  return orvane::breach::run(argc, argv);
}
