// What windows ask of windows of other libraries. Each interface is implemented by the window
// of the form named beside it; callers reach it through the form registry
// (dynamic_cast<Interface*>(forms.Find(name)) or forms.Get<Interface>(name)), so neither side
// links the other and a renamed method fails to compile instead of doing nothing.
#pragma once

#include <functional>

namespace orvane::core {

// The input graph windows (STRfrmGraph, STRfrmStructureGraph, frmHydroGraph): each load draws
// one input table of the project.
class InputGraphLoads {
 public:
  virtual ~InputGraphLoads() = default;
  virtual void LoadDamCrestProfileData() = 0;
  virtual void LoadAuxSpillwayProfileData() = 0;
  virtual void LoadTailwaterRatingData() = 0;
  virtual void LoadAuxRatingData(int spillway) = 0;
  virtual void LoadHydrographData() = 0;
  virtual void LoadStructureData() = 0;
  // The Frame command: the whole graph in view.
  virtual void mnuFrame_Click() = 0;
};

// The material graph window (frmMaterialGraph).
class MaterialGraphLoad {
 public:
  virtual ~MaterialGraphLoad() = default;
  virtual void LoadMaterialGraphData() = 0;
};

// The distribution editor (frmDist): property p of material m of spillway s.
class DistributionOpen {
 public:
  virtual ~DistributionOpen() = default;
  virtual void Open(int s, int m, int p) = 0;
  // The material records of spillway s moved: record i is now record newIndexOf(i), -1 when
  // it is gone. The editor follows its record, or closes without storing when it is gone.
  virtual void MaterialsMoved(int s, const std::function<int(int)>& newIndexOf) = 0;
};

// The auxiliary-spillway profile page (frmAuxSpillwayProfile): the distribution editor stored
// property p of material m of spillway s.
class PropertyStoredSink {
 public:
  virtual ~PropertyStoredSink() = default;
  virtual void PropertyStored(int s, int m, int p) = 0;
};

// The erosion results window (frmGraph): its graph tabs.
class GraphTabs {
 public:
  virtual ~GraphTabs() = default;
  // Whether tab `index` is enabled.
  virtual bool TabAvailable(int index) const = 0;
  // Tab `index` becomes current and is drawn.
  virtual void mnuGraph_Click(int index) = 0;
};

}  // namespace orvane::core
