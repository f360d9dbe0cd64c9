#include "deck/project.h"

namespace orvane::deck {

Project::Project() : MaterialRecords(kSpillways) {
  ResetStartupValues();
}

void Project::ResetInputScreens() {
  frmProjectInformation.reset();
  Properties.reset();
  frmDamSurface.reset();
  frmStructureTable.reset();
  frmPSType.reset();
  frmPSConduit.reset();
  frmPSRatingTable.reset();
  frmHeadcut.reset();
  frmHydrographData.reset();
  frmAuxSpillways.reset();
  frmAuxRatingTable.reset();
  frmAuxSpillwayProfile.reset();
}

void Project::ResetStartupValues() {
  MaterialCounts = {1, 1, 1};
  for (auto& order : MaterialOrder)
    for (int p = 0; p < kMaterialPositions; ++p) order[p] = static_cast<int16_t>(p + 1);
  ProfileCount = 0;
  HydroDists = {};
  InstanceCount = "1";
  SampleSeed = "1";
  LhsSampling = true;
  LhsPairing = true;
}

}  // namespace orvane::deck
