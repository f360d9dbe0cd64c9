// The loaders of the input graph windows: each takes its series from an input screen's model
// (grids as typed, converted with SafeVal), sets the titles and names the graph kind. The graph
// kind (its caption) chooses the help topic and the screen that Exit returns to.
#pragma once

#include <array>
#include <string>

#include "deck/models.h"
#include "gui/graphs_input/input_kit.h"

namespace orvane::inputgraphs {

// A graph kind of the input graph windows, by its caption.
struct GraphKindInfo {
  std::string caption;
  std::string helpTopic;
  // The form Exit shows; empty for none.
  std::string previousScreen;
};

inline constexpr const char* kCrestCaption = "Dam Crest Profile";
inline constexpr const char* kTailwaterCaption = "Tailwater Rating Table";
inline constexpr const char* kAuxRatingCaption = "Aux Spillway Rating Table";
inline constexpr const char* kAuxProfileCaption = "Auxiliary Spillway Surface Profile";
inline constexpr const char* kHydrographCaption = "Hydrograph";
inline constexpr const char* kStructureCaption = "Structure Graphs";

// The help topic and previous screen of a caption of the generic window.
GraphKindInfo GenericKindOf(const std::string& caption);

// Loaders of the generic window; each returns the caption of the graph kind.
std::string LoadDamCrestProfileData(InputGraphKit& kit, const deck::frmDamSurface& form);
std::string LoadAuxSpillwayProfileData(InputGraphKit& kit, const deck::frmAuxSpillwayProfile& form);
std::string LoadTailwaterRatingData(InputGraphKit& kit, const deck::frmPSRatingTable& form);
// The rating grid of spillway 0 to 2; another index loads no points.
std::string LoadAuxRatingData(InputGraphKit& kit, const deck::frmAuxRatingTable& form,
                              int spillway);
// The hydrograph up to the first row with a blank time or discharge. The hydrograph window
// adds the start time and reads every grid row; the generic window reads rows 1 to 5000 and
// no start time.
std::string LoadHydrographData(InputGraphKit& kit, const deck::frmHydrographData& form,
                               bool hydrographWindow);

// The structure graph's View menu: items 1 to 3 (index 0 to 2) enabled and checked.
struct StructureMenu {
  std::array<bool, 3> enabled{true, true, true};
  std::array<bool, 3> checked{false, false, false};
};

// The x axis titles of the three structure series.
extern const std::array<const char*, 3> kStructureXTitles;
// The View menu captions of the three structure series.
extern const std::array<const char*, 3> kStructureItems;

// Reads the structure table (rows 1 to 50; columns 2 to 4 against column 1) into three series
// and sets the menu: series with two points or more are enabled; the checked one stays checked
// while it still has two points, else the first enabled series is checked. One series is
// drawn, the checked one, under its x title.
void LoadStructureData(InputGraphKit& kit, const deck::frmStructureTable& form,
                       StructureMenu& menu);
// View item `item` (1 to 3) chosen: it alone is checked and drawn. A disabled item is refused
// (false).
bool SelectStructureSeries(InputGraphKit& kit, StructureMenu& menu, int item);

}  // namespace orvane::inputgraphs
