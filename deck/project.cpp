/*
 * Stores each spillway's material records on the heap only once they are reached for writing, and
 * restores a project's screens and start-up values. Reads through a const table fall back to one
 * shared empty set. Project's constructor runs ResetStartupValues, so a new project and a cleared
 * one get the same material order.
 */
#include "deck/project.h"

namespace orvane::deck {

namespace {

// The records of a spillway no one has written to.
const MaterialRecordTable::Records& EmptyRecords() {
  static const MaterialRecordTable::Records empty{};
  return empty;
}

}  // namespace

MaterialRecordTable& MaterialRecordTable::operator=(const MaterialRecordTable& other) {
  if (this == &other) return *this;
  for (std::size_t s = 0; s < made_.size(); ++s)
    made_[s] = other.made_[s] ? std::make_unique<Records>(*other.made_[s]) : nullptr;
  return *this;
}

// Any call on a non-const table makes the records, even if the caller only reads; at() throws when
// s is 3 or more.
MaterialRecordTable::Records& MaterialRecordTable::operator[](std::size_t s) {
  std::unique_ptr<Records>& records = made_.at(s);
  if (!records) records = std::make_unique<Records>(EmptyRecords());
  return *records;
}

const MaterialRecordTable::Records& MaterialRecordTable::operator[](std::size_t s) const {
  const std::unique_ptr<Records>& records = made_.at(s);
  return records ? *records : EmptyRecords();
}

bool MaterialRecordTable::operator==(const MaterialRecordTable& other) const {
  // Both sides are const here, so comparing makes no records.
  for (std::size_t s = 0; s < made_.size(); ++s)
    if ((*this)[s] != other[s]) return false;
  return true;
}

void MaterialRecordTable::Clear() {
  // References obtained earlier to made records dangle after this.
  for (auto& records : made_) records.reset();
}

Project::Project() {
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
  // Position index 0 maps to record 1 and index 101 to record 102, skipping unused record 0.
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
