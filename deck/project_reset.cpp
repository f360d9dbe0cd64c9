#include "deck/project_reset.h"

namespace orvane::deck {

void ClearProjectData(Project& p) {
  for (AuxSpillwayRecord& rec : p.AuxSpillwayRecords) rec = AuxSpillwayRecord();
  for (auto& spillway : p.MaterialRecords)
    for (MaterialRecord& m : spillway) m = MaterialRecord();
  p.ResetStartupValues();
  for (std::string& deck : p.SpillwayDeckTexts) deck.clear();
  p.HydrographDeckText.clear();
}

}  // namespace orvane::deck
