#include "sim/breach/run.h"

int main(int argc, char** argv) {
  return orvane::breach::run(argc, argv);
}
