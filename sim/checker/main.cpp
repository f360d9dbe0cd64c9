// OrvaneVettor CONTROLFILE: checks a control file and writes its report NAME.ERR beside it.
#include <string>
#include <vector>

#include "sim/checker/checker.h"
#include "sim/common/replace_file.h"

int main(int argc, char** argv) {
  orvane::simc::prepareOutputSignals();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return orvane::checker::OVINTEGCHECK(args);
}
