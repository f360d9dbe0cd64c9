// The distribution editor (frmDist) without a window: the checks of its
// entries, the loading of a stored distribution, the kinds list and property
// chooser, the key filters of its boxes and the store of OK. It edits one
// DistributionRecord of one material property and the sampling settings; the
// window binds its widgets to this object.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "deck/project.h"
#include "gui/uncertainty/distribution_kinds.h"

namespace orvane::uncertainty {

inline constexpr const char* kDistDataCheckTitle = "Data Check";  // information icon
inline constexpr const char* kUnknownKindText =
    "Type of Distribution not recognized. Hence defaulting to CONSTANT distribution";
inline constexpr const char* kUnknownKindTitle = "warning";  // information icon

// The entries the checks read.
struct DistributionEntries {
  std::string txtSeed, txtInstance;
  int kind = 0;  // selected position of the kinds list; -1 none (checked as CONSTANT)
  std::array<std::string, 4> boxes;  // txtOne .. txtFour
};

enum class DistBox { txtOne, txtTwo, txtThree, txtFour, txtSeed, txtInstance };

// A refused entry: the message and the box it is about, where the window gives
// the keys back (a missing or wrong value's own box; for the order of two
// boxes, the later one, as the Upper EndPoint after a Lower EndPoint above it).
struct DistFault {
  std::string message;
  DistBox box = DistBox::txtOne;
};

// The checks of the entries in their order; the first that fails, or nothing
// when all pass. After the checks of each kind come those that keep a
// distribution the sampler would refuse from being stored: each
// parameter must be a plain decimal number, Loguniform's lower endpoint above
// 0, Truncated Normal's lower quantile not below 0, the number of tests and
// the three numbers of Hypergeometric whole (at most 1000000000), the sample
// size and the defective items not above the population, a negative
// binomial's failure probability below 1.
std::optional<DistFault> ValidateDistributionForm(const DistributionEntries& e);

// Property chooser Combo1: entry texts and the property of each entry.
inline constexpr std::array<const char*, 6> kChooserTexts = {
    "Plasticity Index", "Dry Density",     "Head Cut Index",
    "Percent Clay",     "Detachment Rate", "Representative Diameter"};
inline constexpr std::array<int, 6> kChooserProperty = {1, 5, 6, 3, 4, 2};
// The chooser entry of property 1 to 6; -1 for any other value.
int ChooserEntryOf(int property);
// The variable-name code of property 1 to 6 ("IW", "RD", "PC", "DR", "GD", "KH").
const char* PropertyCode(int property);

class DistributionEditor {
 public:
  explicit DistributionEditor(deck::Project& project) : p_(project) {}

  // Controls.
  DistributionView view;  // parameter labels and boxes, lblDist
  std::string txtSeed, txtInstance;
  bool optLatinHypercube = true;  // else optRandomSample
  int cmbDistIndex = 0;           // -1: text typed, no entry selected
  std::string cmbDistText = "CONSTANT";
  int combo1Index = 0;
  int CurrentMaterialProperty = 1;

  // The record edited: spillway, material (record index) and property it was
  // opened for; spillway and material -1 while the window is closed.
  int spillway() const { return spillway_; }
  int material() const { return material_; }
  bool loaded() const { return loaded_; }
  // The material records of spillway s moved (record i is now newIndexOf(i), -1: gone): the
  // editor keeps editing the record it was opened for, wherever it went. False when that
  // record is gone.
  bool MaterialsMoved(int s, const std::function<int(int)>& newIndexOf);
  // The window closed (OK, Cancel, the close box, its material deleted): it edits no record
  // until the next Open, so no later OK or material move can reach a record through an index
  // that has since passed to another material.
  void Close();

  // Asks the window to show a message box (text, title; information icon).
  std::function<void(const std::string&, const std::string&)> message;
  // After OK stored property p of material m of spillway s.
  std::function<void(int s, int m, int p)> stored;

  // The window's first load.
  void Load();
  // A property button of the geology page: property p of material m of
  // spillway s (the window is loaded first when needed).
  void Open(int s, int m, int p);
  void LoadDistribution(int kind);
  // A kinds-list entry chosen by its text / text typed into the list.
  void cmbDist_Click(const std::string& text);
  void cmbDist_Typed(const std::string& text);
  // A chooser entry chosen.
  void Combo1_Click(int entry);
  // Activation: the chooser shows CurrentMaterialProperty; re-selecting the
  // entry already shown does nothing.
  void Activate();
  void SetSampling(bool latinHypercube) { optLatinHypercube = latinHypercube; }

  // Key filter of a box: whether the key is typed (false: dropped; beep when
  // *beep). Typing stops at the box's limit; a longer text read from a deck
  // is never cut.
  bool BoxKey(DistBox box, int key, int textLength, int selectedLength, bool* beep);
  // Whether a pasted text goes into a box holding textLength characters, selectedLength of them
  // selected: when typing it, key by key, would (the Seed Value and Number of Instances take
  // digits only; every box stops at its length).
  bool BoxTakes(DistBox box, std::string_view text, int textLength, int selectedLength);

  // OK: false (nothing stored, the window stays) when a check failed and its
  // message was shown; refusedBox() then names the box the message is about.
  // With no record open it stores nothing.
  bool cmdOK_Click();
  std::optional<DistBox> refusedBox() const { return refused_; }

  deck::DistributionRecord* Record();

 private:
  void LoadKind(int kind);
  deck::Project& p_;
  bool loaded_ = false;
  int spillway_ = -1, material_ = -1;
  std::optional<DistBox> refused_;
};

}  // namespace orvane::uncertainty
