// OrvaneVettor CONTROLFILE: checks a control file and writes its report NAME.ERR beside it.
#include <string>
#include <vector>

#include "sim/checker/checker.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return orvane::checker::OVINTEGCHECK(args);
}
