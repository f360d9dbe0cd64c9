/*
 * Keeps one working copy of a material in fields while the records stay in the project, and moves
 * data between the two with Show and Store. Show remembers which spillway and record it loaded,
 * and Store writes back only there, so Store has to run before the page turns to another record or
 * the records shift. Add, Insert and Delete move the records themselves, report the new indexes
 * through recordsMoved, and then point the page at a record again. The material number in lblNo is
 * shared state: the button handlers read their position from it.
 */
#include "gui/input_spillway/material_page.h"

#include <algorithm>

#include "deck/vbconv.h"

namespace orvane::inputspillway {

namespace {

constexpr int kBoundaryColumns = 100;

}  // namespace

void ClearMaterial(deck::MaterialRecord& m) {
  m = deck::MaterialRecord();
}

// The position comes from the label text, with 1 as the fallback when no number can be read.
int MaterialPage::Number() const {
  const auto n = deck::VbValInt(p_.frmAuxSpillwayProfile.lblNo);
  return n ? *n : 1;
}

int MaterialPage::Count() const {
  return p_.MaterialCounts[std::clamp<int>(p_.CurrentSpillway, 0, 2)];
}

void MaterialPage::ShowRecord(const deck::MaterialRecord& r) {
  fields.txtDescript = r.Description;
  for (int p = 1; p <= 6; ++p) {
    const bool pdf = r.Props[p - 1].Kind != 0;
    // MaterialProperty takes a non-const record, hence the cast; the value is only read here.
    fields.box[p - 1] =
        pdf ? kPdf : *deck::MaterialProperty(const_cast<deck::MaterialRecord&>(r), p);
    fields.boxEnabled[p - 1] = !pdf;
  }
  fields.optPercent = r.PercentClayGiven;
  fields.optDetach = r.DetachmentRateGiven;
  auto& g = form().grdTable;
  for (int row = 1; row <= 2; ++row)
    for (int c = 1; c <= kBoundaryColumns; ++c) g.Set(row, c, r.BoundaryPoints[row - 1][c - 1]);
  if (gridCell) *gridCell = {1, 1};
}

void MaterialPage::Show(int m, bool fill) {
  const int s = std::clamp<int>(p_.CurrentSpillway, 0, 2);
  const int count = Count();
  // With 3 geologic materials, fill accepts 4 and 5, and otherwise 1 to 3 are accepted.
  const bool valid = fill ? (m == count + 1 || m == count + 2) : (m >= 1 && m <= count);
  if (!valid || m >= deck::kMaterialRecords) {
    SetupMaterialGrid();
    // Must follow SetupMaterialGrid, which sets the label to "1".
    form().lblNo = std::to_string(m);
    spillway_ = -1;
    // With no record held, Store returns early and editable() is false.
    record_ = -1;
    fields.boxEnabled.fill(false);
    UpdateButtons();
    return;
  }
  form().lblNo = std::to_string(m);
  spillway_ = s;
  record_ = m;
  ShowRecord(p_.MaterialRecords[s][m]);
}

void MaterialPage::Store() {
  // The indexes saved at load time are used, not CurrentSpillway, so a change of spillway in
  // between cannot send the page into the wrong record.
  if (record_ < 1 || spillway_ < 0) return;
  deck::MaterialRecord& r = p_.MaterialRecords[spillway_][record_];
  r.Description = fields.txtDescript;
  r.PercentClayGiven = fields.optPercent;
  r.DetachmentRateGiven = fields.optDetach;
  for (int p = 1; p <= 6; ++p) {
    if (r.Props[p - 1].Kind != 0) continue;  // its box shows "PDF"
    // Properties 3 and 4 are alternatives: the one not chosen keeps its old value in the record,
    // whatever its box shows.
    if (p == 3 && !r.PercentClayGiven) continue;
    if (p == 4 && !r.DetachmentRateGiven) continue;
    *deck::MaterialProperty(r, p) = fields.box[p - 1];
  }
  const auto& g = form().grdTable;
  for (int row = 1; row <= 2; ++row)
    for (int c = 1; c <= kBoundaryColumns; ++c) r.BoundaryPoints[row - 1][c - 1] = g.Get(row, c);
}

// Insert and Delete call this while MaterialCounts still holds the old count, Add after raising
// it.
void MaterialPage::Moved(int s, const std::function<int(int)>& newIndexOf) {
  if (recordsMoved) recordsMoved(s, newIndexOf);
}

void MaterialPage::SetupMaterialGrid() {
  form().lblNo = "1";
  fields = MaterialFields();
  auto& g = form().grdTable;
  for (int row = 1; row <= 2; ++row)
    for (int c = 1; c <= kBoundaryColumns; ++c) g.Set(row, c, "");
  if (gridCell) *gridCell = {1, 1};
}

void MaterialPage::UpdateButtons() {
  const int k = Number();
  const int count = Count();
  buttons.cmdPreMaterial = k > 1;
  buttons.cmdNextMaterial = k < count;
  buttons.cmdAddMaterial = buttons.cmdInsertMaterial = count < kMaxMaterials;
  buttons.cmdDeleteMaterial = count >= 1;
  buttons.properties = count >= 1 && editable();
}

void MaterialPage::SetDescription(const std::string& text) {
  // Setting the same text again does not mark the input modified. The record itself changes only
  // at the next Store.
  if (!editable() || fields.txtDescript == text) return;
  fields.txtDescript = text;
  p_.InputModified = true;
}

void MaterialPage::SetBox(int property, const std::string& text) {
  if (!editable() || property < 1 || property > 6 || fields.box[property - 1] == text) return;
  fields.box[property - 1] = text;
  p_.InputModified = true;
}

void MaterialPage::SetClayOption(bool percent) {
  if (!editable() || fields.optPercent == percent) return;
  fields.optPercent = percent;
  fields.optDetach = !percent;
  p_.InputModified = true;
}

MaterialFocus MaterialPage::cmdAddMaterial_Click() {
  Store();
  const int s = std::clamp<int>(p_.CurrentSpillway, 0, 2);
  const int count = Count();
  if (count < kMaxMaterials) {
    auto& recs = p_.MaterialRecords[s];
    const int n = count + 1;
    p_.MaterialCounts[s] = static_cast<int16_t>(n);
    p_.ProfileCount = static_cast<int16_t>(n);
    // The two fill records move up behind the new material.
    recs[n + 2] = std::move(recs[n + 1]);
    // Runs after the higher fill has moved, or that fill would be overwritten. With 3 materials,
    // record 5 goes to 6, then 4 to 5, and 4 is the new material.
    recs[n + 1] = std::move(recs[n]);
    ClearMaterial(recs[n]);
    Moved(s, [n](int i) { return i >= n && i <= n + 1 ? i + 1 : i; });
    SetupMaterialGrid();
    form().lblNo = std::to_string(n);
    spillway_ = s;
    record_ = n;
    p_.InputModified = true;
  }
  ClearCellEntry();
  UpdateButtons();
  return MaterialFocus::txtDescript;
}

MaterialFocus MaterialPage::cmdInsertMaterial_Click() {
  Store();
  const int s = std::clamp<int>(p_.CurrentSpillway, 0, 2);
  const int count = Count();
  if (count < kMaxMaterials) {
    // The new material takes the place of the one shown; on an empty page this gives 1.
    const int k = std::clamp(Number(), 1, count + 1);
    auto& recs = p_.MaterialRecords[s];
    // Records k to count + 2 (the materials from k on and the two fills)
    // move up by one; the free record after them becomes record k, the new
    // empty material.
    std::rotate(recs.begin() + k, recs.begin() + count + 3, recs.begin() + count + 4);
    ClearMaterial(recs[k]);
    // With 3 materials and k = 2, records 2 to 5 become 3 to 6.
    Moved(s, [k, count](int i) { return i >= k && i <= count + 2 ? i + 1 : i; });
    p_.MaterialCounts[s] = static_cast<int16_t>(count + 1);
    p_.ProfileCount = static_cast<int16_t>(count + 1);
    SetupMaterialGrid();
    form().lblNo = std::to_string(k);
    spillway_ = s;
    record_ = k;
    p_.InputModified = true;
  }
  ClearCellEntry();
  UpdateButtons();
  return MaterialFocus::txtDescript;
}

// Nothing is stored first: unsaved edits on the page go with the deleted record.
MaterialFocus MaterialPage::cmdDeleteMaterial_Click() {
  const int s = std::clamp<int>(p_.CurrentSpillway, 0, 2);
  const int count = Count();
  int k = Number();
  if (count < 1 || k < 1 || k > count) {
    UpdateButtons();
    return MaterialFocus::None;
  }
  auto& recs = p_.MaterialRecords[s];
  // The later materials and the two fills move down by one; the freed
  // record, emptied, lies after the fills.
  std::rotate(recs.begin() + k, recs.begin() + k + 1, recs.begin() + count + 3);
  ClearMaterial(recs[count + 2]);
  // With 3 materials and k = 2, record 2 maps to -1 and 3, 4 and 5 map to 2, 3 and 4.
  Moved(s, [k, count](int i) { return i == k ? -1 : i > k && i <= count + 2 ? i - 1 : i; });
  const int left = count - 1;
  // The count has to drop before Show, which checks the number against it.
  p_.MaterialCounts[s] = static_cast<int16_t>(left);
  p_.ProfileCount = static_cast<int16_t>(left);
  p_.InputModified = true;
  if (left == 0) {
    Show(1, false);  // the empty page, holding no material
  } else {
    // After deleting the last of several materials, the new last one is shown.
    if (k > left) k = left;
    Show(k, false);
  }
  ClearCellEntry();
  UpdateButtons();
  return left > 0 ? MaterialFocus::txtDescript : MaterialFocus::cmdAddMaterial;
}

MaterialFocus MaterialPage::cmdNextMaterial_Click() {
  Store();
  const int k = Number();
  if (k >= Count()) return MaterialFocus::None;
  Show(k + 1, false);
  ClearCellEntry();
  UpdateButtons();
  return MaterialFocus::txtDescript;
}

MaterialFocus MaterialPage::cmdPreMaterial_Click() {
  Store();
  const int k = Number();
  if (k <= 1) return MaterialFocus::None;
  // A number above the count, as a fill has, falls back to the last geologic material: 5 with 3
  // materials gives 3.
  Show(std::min(k - 1, std::max(Count(), 1)), false);
  ClearCellEntry();
  UpdateButtons();
  return MaterialFocus::txtDescript;
}

MaterialFocus MaterialPage::ShowGeologyTab() {
  // Show overwrites the fields without storing them, so edits still on the page must be stored
  // before this call.
  Show(1, false);
  form().lblNo = "1";
  UpdateButtons();
  return Count() == 0 ? MaterialFocus::cmdAddMaterial : MaterialFocus::txtDescript;
}

// Refreshes just this one box, leaving unsaved edits in the others intact.
void MaterialPage::PropertyStored(int s, int m, int p) {
  if (s != spillway_ || m != record_ || p < 1 || p > 6) return;
  deck::MaterialRecord& r = p_.MaterialRecords[s][m];
  const bool pdf = r.Props[p - 1].Kind != 0;
  fields.box[p - 1] = pdf ? kPdf : *deck::MaterialProperty(r, p);
  fields.boxEnabled[p - 1] = !pdf;
}

}  // namespace orvane::inputspillway
