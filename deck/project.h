// The open project of the graphical program: every input screen's model, the
// project records, the sampling settings and the deck texts. The deck code
// reads and writes only this.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "deck/models.h"
#include "deck/records.h"

namespace orvane::deck {

// Separator of the lines of every deck text.
inline constexpr const char* LineBreak = "\r\n";

inline constexpr int kSpillways = 3;
inline constexpr int kMaterialRecords = 103;  // record indices 0 to 102; 0 unused
inline constexpr int kMaterialPositions = 102;

// The material records of the three spillways, MaterialRecords[s][r]. A spillway's records
// are made when they are first reached for writing; until then they read as the empty records
// every project shares, so a project that never touches them costs nothing to make.
class MaterialRecordTable {
 public:
  using Records = std::array<MaterialRecord, kMaterialRecords>;

  MaterialRecordTable() = default;
  MaterialRecordTable(const MaterialRecordTable& other) { *this = other; }
  MaterialRecordTable& operator=(const MaterialRecordTable& other);
  MaterialRecordTable(MaterialRecordTable&&) noexcept = default;
  MaterialRecordTable& operator=(MaterialRecordTable&&) noexcept = default;

  Records& operator[](std::size_t s);
  const Records& operator[](std::size_t s) const;
  static constexpr std::size_t size() { return kSpillways; }

  // Every record back to empty.
  void Clear();

  // The same records, whether made or still the shared empty ones.
  bool operator==(const MaterialRecordTable& other) const;

  // Walks the spillways in order (the non-const walk makes their records).
  template <class Table, class Item>
  class Iter {
   public:
    Iter(Table* t, std::size_t s) : t_(t), s_(s) {}
    Item& operator*() const { return (*t_)[s_]; }
    Iter& operator++() {
      ++s_;
      return *this;
    }
    bool operator!=(const Iter& o) const { return s_ != o.s_; }

   private:
    Table* t_;
    std::size_t s_;
  };
  Iter<MaterialRecordTable, Records> begin() { return {this, 0}; }
  Iter<MaterialRecordTable, Records> end() { return {this, size()}; }
  Iter<const MaterialRecordTable, const Records> begin() const { return {this, 0}; }
  Iter<const MaterialRecordTable, const Records> end() const { return {this, size()}; }

 private:
  std::array<std::unique_ptr<Records>, kSpillways> made_;
};

struct Project {
  Project();

  // Input screens.
  deck::frmProjectInformation frmProjectInformation;
  deck::Properties Properties;
  deck::frmDamSurface frmDamSurface;
  deck::frmStructureTable frmStructureTable;
  deck::frmPSType frmPSType;
  deck::frmPSConduit frmPSConduit;
  deck::frmPSRatingTable frmPSRatingTable;
  deck::frmHeadcut frmHeadcut;
  deck::frmHydrographData frmHydrographData;
  deck::frmAuxSpillways frmAuxSpillways;
  deck::frmAuxRatingTable frmAuxRatingTable;
  deck::frmAuxSpillwayProfile frmAuxSpillwayProfile;

  // Records of the auxiliary spillways (index 0 to 2 = spillway 1 to 3).
  std::array<AuxSpillwayRecord, kSpillways> AuxSpillwayRecords;
  // MaterialRecords[s][r]: record r (1 to 102) of spillway s; held on the heap.
  MaterialRecordTable MaterialRecords;
  // Number of geologic materials of each spillway (0 to 100).
  std::array<int16_t, kSpillways> MaterialCounts = {1, 1, 1};
  // MaterialOrder[s][p-1]: the record index holding material position p.
  std::array<std::array<int16_t, kMaterialPositions>, kSpillways> MaterialOrder;
  int16_t ProfileCount = 0;
  // Hydrograph peak (0) and duration (1).
  std::array<DistributionRecord, 2> HydroDists;
  std::string InstanceCount = "1";
  std::string SampleSeed = "1";
  bool LhsSampling = true;
  bool LhsPairing = true;
  // The headcut relations as the headcut page's Plot (or a result graph
  // window) last set them; the headcut relations graph draws from them.
  // ErodibilityMethod: 1 the built-in relations only, 2 also the user's.
  // HeadcutRelationCount: 0 none, 1 the threshold relation, 2 the rate
  // relation, 3 both. Threshold energy = ThresholdCoefficient *
  // Kh^ThresholdExponent; rate coefficient = RateCoefficient * ln(Kh) +
  // RateExponent (semi-log) or RateCoefficient * Kh^RateExponent (log-log),
  // raised to RateLimit where lower.
  int16_t ErodibilityMethod = 0;
  int16_t HeadcutRelationCount = 0;
  double ThresholdCoefficient = 0;
  double ThresholdExponent = 0;
  double RateCoefficient = 0;
  double RateExponent = 0;
  double RateLimit = 0;

  int16_t AuxSpillwayCount = 0;  // 0 to 3
  int16_t CurrentSpillway = 0;   // spillway shown by the per-spillway screens

  // Deck texts, lines separated by LineBreak.
  std::string ControlDeckText;
  std::array<std::string, kSpillways> SpillwayDeckTexts;
  std::string HydrographDeckText;

  std::string CurrentControlFile;
  bool InputModified = false;

  // Returns every input screen to its load-time defaults (unloading the screens).
  void ResetInputScreens();
  // Start-up values of the material bookkeeping and sampling settings.
  void ResetStartupValues();
};

}  // namespace orvane::deck
