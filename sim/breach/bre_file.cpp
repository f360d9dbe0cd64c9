/*
 * Prints the routed series as a fixed-width table through FORTRAN-style formats, building the row
 * format once and holding the heading back until a step qualifies.
 */
#include "sim/breach/bre_file.h"

#include <algorithm>
#include <string>

namespace orvane::breach {

void WriteBreachErosionFile(const Model& m, const RunState& rs, simc::Channel& unit9) {
  const RoutingSeries& r = m.ROUTING_SERIES;
  // The clamp keeps the decimals to one digit: TimeDecimals 2 gives (f12.2,... and -1 gives
  // (f12.0,...
  const std::string row =
      "(f12." + std::to_string(std::clamp(m.TimeDecimals, 0, 9)) + ",4f12.2,2f12.3,f12.2)";
  bool heading = true;
  // Step k indexes the series directly, so element 0 is never printed.
  for (int k = 1; k <= rs.LastStep; ++k) {
    if (r.Time[k] < rs.BreachStartTime) continue;
    if (heading) {
      unit9.write(
          "(41X,'Breach Erosion Details'/17X,'Breach Area Location',31X,'Unit',4X,'Overtop',4X,"
          "'Hydraulic'/7X,'Time',6X,'Low Edge   High Edge  Center Line',5X,'Width   Discharge   "
          "Discharge     Control'/7X,'(hrs)',4(6X,'(feet)'),4X,'(cfs/ft)',5X,'(cfs)',7X,"
          "'(elev)')");
      heading = false;
    }
    unit9.write(row, r.Time[k], r.LowEdge[k], r.HighEdge[k], (r.LowEdge[k] + r.HighEdge[k]) / 2,
                r.BreachWidth[k], r.qD[k], r.QD[k], r.ControlElevation[k]);
  }
}

}  // namespace orvane::breach
