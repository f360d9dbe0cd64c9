#include "sim/spillway/driver.h"

int main(int argc, char** argv) {
  return orvane::spillway::VEXA(argc, argv);
}
