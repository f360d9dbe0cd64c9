// The breach routines' views of the loaded run data, and the two breach files.
#pragma once

#include <string>
#include <vector>

#include "sim/breach/breach_discharge.h"
#include "sim/breach/breach_state.h"
#include "sim/breach/model.h"
#include "sim/common/format.h"

namespace orvane::breach {

// The section of CREST_SECTIONS at the breach station (a live view: points moved by the crest
// flow computation are seen). The headcut starts at the section's downstream-face vertex.
BreachSection BreachSectionOf(const Model& model);

// The crest profile along the dam axis.
CrestProfileView CrestProfileOf(const Model& model);

// The HCMODEL parameters.
HeadcutParams HeadcutParamsOf(const Model& model);

// Roughness of the breach section's segments 1..m-1 (element j-1 for segment j): the TEMPLATE
// segment values with the DETAILED method, else the face values of SECTION_ROUGHNESS.
std::vector<double> BreachRoughnessOf(const Model& model);

// Riprap thickness under the initial headcut (0 on a vegetated face).
inline double InitialCoverThickness(const Model& model) {
  return model.RiprapSurface ? model.RiprapThickness : 0.0;
}

// Opens unit 8 on stem + "HCT" (breach progression) and unit 9 on stem + "BRE" (breach erosion
// details), created or emptied. A file that cannot be opened leaves its channel writing into
// memory, so that nothing reaches the console; the result tells whether both files are open.
bool OpenBreachFiles(const std::string& stem, simc::Channel& unit8, simc::Channel& unit9);

// The routing loop's entry points on the run's data.
//
// Breach start: the state at the breach station of the crest profile (see the geometric
// BREACHINITIALIZE) and the two breach files opened on the output stem. Returns whether both
// files are open.
bool BREACHINITIALIZE(const Model& model, const std::string& stem, BREACH_STATE& st,
                      simc::Channel& unit8, simc::Channel& unit9);

// One erosion step of the breach with the run's HCMODEL parameters.
void BREACHEROSION(const Model& model, BREACH_STATE& st, double T, double t, double dt, double q,
                   double E);

// Breach unit discharge at reservoir E and tailwater T for the breach as st holds it, by the
// run's overtopping method; R is the section roughness from BreachRoughnessOf, qmax the largest
// crest unit discharge at E and T. zctl receives the hydraulic control elevation.
double QBREACH(const Model& model, const BREACH_STATE& st, std::span<const double> R, double E,
               double T, double qmax, double& zctl);

}  // namespace orvane::breach
