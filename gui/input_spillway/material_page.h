// The geology page of the auxiliary spillway screen (tab 2) and the fields of
// the two external fill materials (tabs 4 and 5), without a window: a working
// copy of one material of one spillway, shown from and stored into its
// record, and the buttons that add, insert, delete and step through the
// geologic materials. The material order is kept the identity: Insert and
// Delete move the records themselves, so material position p always lives in
// record p and the two fill records follow the last geologic material.
#pragma once

#include <functional>

#include <array>
#include <string>

#include "deck/project.h"
#include "gui/input_spillway/hydrograph_screen.h"

namespace orvane::inputspillway {

inline constexpr int kMaxMaterials = 100;
inline constexpr const char* kPdf = "PDF";

// The page's controls besides lblNo and the boundary grid (the model's).
struct MaterialFields {
  std::string txtDescript;
  // Property boxes, element p - 1 for property p: txtPlastic, txtRepresent,
  // txtPercent, txtDetach, txtDry, txtHead.
  std::array<std::string, 6> box;
  std::array<bool, 6> boxEnabled = {true, true, true, true, true, true};
  bool optPercent = true;
  bool optDetach = false;
  bool operator==(const MaterialFields&) const = default;
};

// Enabled states of the page's buttons.
struct MaterialButtons {
  bool cmdPreMaterial = false, cmdNextMaterial = false, cmdAddMaterial = true,
       cmdInsertMaterial = true, cmdDeleteMaterial = true;
  bool properties = true;  // the six property buttons
  bool operator==(const MaterialButtons&) const = default;
};

enum class MaterialFocus { None, txtDescript, cmdAddMaterial };

class MaterialPage {
 public:
  explicit MaterialPage(deck::Project& project) : p_(project) {}

  MaterialFields fields;
  MaterialButtons buttons;
  std::string* cellEntryText = nullptr;  // the screen's CellEntryText
  CellPos* gridCell = nullptr;           // current cell of the boundary grid
  // After Add, Insert or Delete moved the records of spillway s: record i is now record
  // newIndexOf(i), -1 when it is gone.
  std::function<void(int s, const std::function<int(int)>& newIndexOf)> recordsMoved;

  // The record the page holds (spillway, record index); -1 when it holds no
  // material (a spillway without geologic material).
  int spillway() const { return spillway_; }
  int record() const { return record_; }
  // The fields can be edited (the page holds a material).
  bool editable() const { return record_ >= 1; }

  // Shows material m of CurrentSpillway: a geologic material (1 to the
  // count) or, with fill set, an external fill (count + 1, count + 2). Any
  // other number shows the empty page and holds no material.
  void Show(int m, bool fill);
  // Stores the page into the record it was shown from (nothing when it holds
  // no material).
  void Store();
  // Empties the page for a new material (lblNo "1").
  void SetupMaterialGrid();
  // Enabled states after the material operations.
  void UpdateButtons();

  // Edits of the page: each marks the input modified when it changes a value.
  void SetDescription(const std::string& text);
  void SetBox(int property, const std::string& text);
  void SetClayOption(bool percent);
  // An edit of the boundary grid: stored into the material's record at once, as the profile
  // screen's other grids are.
  void GridEdited() {
    p_.InputModified = true;
    Store();
  }

  // The material buttons (on the geology page).
  MaterialFocus cmdAddMaterial_Click();
  MaterialFocus cmdInsertMaterial_Click();
  MaterialFocus cmdDeleteMaterial_Click();
  MaterialFocus cmdNextMaterial_Click();
  MaterialFocus cmdPreMaterial_Click();
  // Tab 2 shown: material 1, and where the focus goes.
  MaterialFocus ShowGeologyTab();

  // The distribution editor stored property p of material m of spillway s:
  // when the page holds that material, its box follows the record.
  void PropertyStored(int s, int m, int p);

  // lblNo as a whole number.
  int Number() const;
  int Count() const;

 private:
  void Moved(int s, const std::function<int(int)>& newIndexOf);
  deck::frmAuxSpillwayProfile& form() { return p_.frmAuxSpillwayProfile; }
  void ClearCellEntry() {
    if (cellEntryText) cellEntryText->clear();
  }
  void ShowRecord(const deck::MaterialRecord& r);
  deck::Project& p_;
  int spillway_ = -1;
  int record_ = -1;
};

// Empties a material record as a new project does.
void ClearMaterial(deck::MaterialRecord& m);

}  // namespace orvane::inputspillway
