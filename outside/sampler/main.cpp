// QuintraLHS FILE.lhi: writes the Latin-hypercube samples the sampler input
// file asks for. Faults are reported through the files the input names and
// "LHS.ERR"; the exit status is 0 when the samples were written, 1 on a fault
// of the input and 2 when a file could not be written.
#include <cstdio>
#include <string>

#include "outside/sampler/sampler.h"
#include "sim/common/replace_file.h"

int main(int argc, char** argv) {
  orvane::simc::prepareOutputSignals();
  if (argc < 2) {
    std::fputs("usage: QuintraLHS FILE.lhi\n", stderr);
    return 1;
  }
  std::string path = argv[1];
  // A path handed over in double quotes as one argument.
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
    path = path.substr(1, path.size() - 2);
  return orvane::lhs::RunSamplerProgram(path);
}
