/*
 * Readies output signal handling before any work starts, then exits with the driver's result.
 */
#include "sim/common/replace_file.h"
#include "sim/spillway/driver.h"

int main(int argc, char** argv) {
  orvane::simc::prepareOutputSignals();
  return orvane::spillway::VEXA(argc, argv);
}
