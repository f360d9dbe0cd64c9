/*
 * Drives three linked spillway screens that share one project: choosing a count with labels and
 * kinds, editing a spillway's profile, and editing its rating table. The text, grids and records
 * live in the project, while the objects here hold view state such as the current tab, current
 * cells and captions. On the profile screen a record is copied into the grids and page, edits are
 * written back to it as they happen, and leaving stores everything before blanking the controls.
 * CurrentSpillway links the screens: AuxMove works out the next screen and index, and the handlers
 * then put that index into the project. InputModified is raised by edits that change something, so
 * that the project knows it has unsaved input.
 */
#include "gui/input_spillway/aux_screens.h"

#include <algorithm>

#include "deck/vbconv.h"
#include "gui/core/grid_ops.h"
#include "gui/core/number_keys.h"

namespace orvane::inputspillway {

namespace {

using Kinds = deck::frmAuxSpillways;

// Reach c lies between points c and c + 1, so 21 points give 20 reaches; the two limits must
// change together.
constexpr int kProfileLastCol = 21;  // grdProfile points 1 to 21
constexpr int kCondLastCol = 20;     // grdCond reaches 1 to 20
constexpr int kRatingLastRow = 50;
constexpr int kRatingLastCol = 4;

// Indexed by grdCond row. Rows 0 and 1 hold the two ends of the reach and rows 2 to 5 its
// conditions.
const char* const kCondCaptions[] = {"Reach Stn Beg",  "Reach Stn End", "Retrd Curve Indx",
                                     "Veg Cov Factor", "Maint Code",    "Pot Root Depth"};

// Accepts exactly one character from 0 to 3, so "2" gives 2, while "02", "4", "Select" and an
// empty text give -1. Callers treat -1 as "no count chosen", which is different from a count of 0.
int ListIndex(const std::string& text) {
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '3') return text[0] - '0';
  return -1;
}

}  // namespace

namespace {

// The shared grid operations on a grid whose current cell is `at`.
struct Cursor {
  Cursor(deck::TextGrid& g, CellPos at) : ref{g, cursor, 1, 1} {
    cursor.SetCurrent(at.row, at.col);
  }
  core::GridCursor cursor;
  core::GridRef ref;
};

}  // namespace

// ---------------------------------------------------------------------------
// frmAuxSpillways.

namespace {

// Derives the enabled rows and the Next caption from the count text. A count of 0 leaves no rows
// to fill in, so Next offers to run the simulation instead of another screen.
void RowUpdate(AuxSpillwaysScreen& s, const std::string& text) {
  switch (ListIndex(text)) {
    case 0:
      s.enabledRows = 0;
      s.nextCaption = kRunSimulation;
      break;
    case 1:
    case 2:
      s.enabledRows = ListIndex(text);
      s.nextCaption = kNextScreen;
      break;
    case 3:
      s.enabledRows = 3;
      s.nextCaption = "&NextScreen";
      break;
    default:
      break;  // any other text leaves the rows and the caption
  }
}

}  // namespace

void AuxSpillwaysScreen::Load() {
  // These defaults must come before RowUpdate, which changes nothing when the text is not a count,
  // such as the prompt "Select".
  enabledRows = 0;
  nextCaption = kNextScreen;
  RowUpdate(*this, form().cmbAuxSpillways);
}

// Records the text and its list index even when the text is not a count, but the project's count
// follows valid counts alone. Going from "3" to an empty box stores index -1 and keeps
// AuxSpillwayCount at 3 until another count is chosen.
void AuxSpillwaysScreen::cmbAuxSpillways_Change(const std::string& text) {
  auto& f = form();
  if (f.cmbAuxSpillways != text) p_.InputModified = true;
  f.cmbAuxSpillways = text;
  f.cmbAuxSpillwaysListIndex = static_cast<int16_t>(ListIndex(text));
  // The project has the spillways the box shows, however the page is left: a count lowered and
  // left by Home no longer saves, checks or runs the spillways taken off (Next still asks for
  // the labels of those in use).
  if (const int count = ListIndex(text); count >= 0 && count != p_.AuxSpillwayCount) {
    p_.AuxSpillwayCount = static_cast<int16_t>(count);
    p_.InputModified = true;
  }
  RowUpdate(*this, text);
}

AuxSpillwaysScreen::CountKey AuxSpillwaysScreen::CountBoxKey(int code) {
  if (code >= '0' && code <= '3') return CountKey::Replace;
  if (code == 8) return CountKey::Clear;
  if (code == 13) return CountKey::Pass;
  return CountKey::Refuse;
}

bool AuxSpillwaysScreen::CountTextAllowed(const std::string& text) {
  return text.empty() || text == "Select" || ListIndex(text) >= 0;
}

// The length is the number of characters already in the box. Requiring 0 limits an entry to one
// digit: for "12", the 1 fits at length 0 and the 2 is refused at length 1.
bool AuxSpillwaysScreen::CountKeyTakes(int key, int length) {
  return length == 0 && CountBoxKey(key) == CountKey::Replace;
}

bool AuxSpillwaysScreen::CountPasteTakes(std::string_view text) {
  return !text.empty() && core::TypingTakes(text, 0, &CountKeyTakes);
}

// Setting the value already held is a no-op, so refreshing a box from the model does not mark the
// input modified. The index covers the three spillways, 0 to 2; the two setters below follow the
// same rule.
void AuxSpillwaysScreen::SetLabel(int i, const std::string& text) {
  if (i < 0 || i > 2 || form().txtsway[i] == text) return;
  form().txtsway[i] = text;
  p_.InputModified = true;
}

void AuxSpillwaysScreen::SetInputType(int i, Kinds::InputType type) {
  if (i < 0 || i > 2 || form().inputType[i] == type) return;
  form().inputType[i] = type;
  p_.InputModified = true;
}

void AuxSpillwaysScreen::SetAnalysis(int i, Kinds::Analysis analysis) {
  if (i < 0 || i > 2 || form().analysis[i] == analysis) return;
  form().analysis[i] = analysis;
  p_.InputModified = true;
}

// Checks run in order: a valid count, then no empty label among those in use, then no equal pair.
// The count is stored before the labels are checked, so a failed label check still leaves the new
// count in the project. CurrentSpillway is reset once the checks pass and stays as it was for a
// count of 0.
CountNextOutcome AuxSpillwaysScreen::cmdNext_Click() {
  const auto& f = form();
  // Only the list entries are counts: any other text would index past three
  // spillways or is no number at all.
  const int count = ListIndex(f.cmbAuxSpillways);
  if (count < 0) return {Notice{kSelectCount, kInputDataTitle}, std::nullopt};
  if (p_.AuxSpillwayCount != count) p_.InputModified = true;
  p_.AuxSpillwayCount = static_cast<int16_t>(count);

  const auto& l = f.txtsway;
  // The label box at fault: the first empty one in use, or the later of an equal pair.
  auto fail = [](const char* text, const char* title, int label) {
    return CountNextOutcome{Notice{text, title}, std::nullopt, label};
  };
  for (int i = 0; i < count; ++i)
    if (l[i].empty()) return fail(count == 1 ? kEnterLabel : kEnterLabels, kInputDataTitle, i);
  // Empty labels are already ruled out here, so two blanks are never reported as duplicates. With
  // labels A, B, A the first pair differs, then the third equals the first and box 2 is named.
  if (count >= 2 && l[0] == l[1]) return fail(kDistinctLabels, kInputErrorTitle, 1);
  if (count == 3 && (l[1] == l[2] || l[2] == l[0]))
    return fail(kDistinctLabels, kInputErrorTitle, 2);
  if (count >= 1) p_.CurrentSpillway = 0;
  return {std::nullopt,
          AuxMove(AuxScreen::AuxSpillways, AuxButton::Next, f, count, p_.CurrentSpillway)};
}

AuxStep AuxSpillwaysScreen::cmdPrev_Click() const {
  return AuxMove(AuxScreen::AuxSpillways, AuxButton::Previous, form(), p_.AuxSpillwayCount,
                 p_.CurrentSpillway);
}

// ---------------------------------------------------------------------------
// frmAuxSpillwayProfile.

ProfileMode AuxProfileScreen::mode() const {
  const auto& k = p_.frmAuxSpillways;
  const int s = std::clamp<int>(p_.CurrentSpillway, 0, 2);
  if (k.optVexa(s)) return ProfileMode::Integrity;
  if (k.optStability(s)) return ProfileMode::Stability;
  return ProfileMode::None;
}

// Writes go through shown_, the record the controls were filled from, and not through
// CurrentSpillway, which navigation can change. It is -1 before the first fill and after clearing;
// the null result then turns the stores into no-ops.
deck::AuxSpillwayRecord* AuxProfileScreen::ShownRecord() {
  if (shown_ < 0 || shown_ >= deck::kSpillways) return nullptr;
  return &p_.AuxSpillwayRecords[shown_];
}

// Falls back to material 1 when lblNo does not yield a whole number.
int AuxProfileScreen::MaterialNumber() const {
  const auto n = deck::VbValInt(form().lblNo);
  return n ? *n : 1;
}

// The second argument marks m as a fill: it must be numbered beyond the spillway's own materials
// and be shown on one of the fill tabs, 4 or 5. CurrentSpillway must therefore be up to date
// before this is called.
void AuxProfileScreen::ShowMaterialProperties(int m) {
  const int count = p_.MaterialCounts[std::clamp<int>(p_.CurrentSpillway, 0, 2)];
  material.Show(m, (view.tab == 4 || view.tab == 5) && m > count);
  material.UpdateButtons();
}

// The number is ignored because the material page itself knows which material it holds.
void AuxProfileScreen::StoreMaterialProperties(int) {
  material.Store();
}

PlotGraph AuxProfileScreen::cmdPlot_Click() {
  if (view.tab != 0 && view.tab != 2) return PlotGraph::None;
  const PlotGraph graph = view.tab == 2 ? PlotGraph::MaterialGraph : PlotGraph::ProfileGraph;
  // The material page is stored first because getTableValues shows a material again on tab 2, and
  // edits not yet stored would be replaced.
  StoreMaterialProperties(MaterialNumber());
  getTableValues();
  return graph;
}

void AuxProfileScreen::Load() {
  form().ActiveGrid = 1;
  view.caption = "Auxiliary Spillway Properties: " + p_.frmAuxSpillways.txtsway[0];
  setColNum();
  form().lblNo = "1";
  ShowMaterialProperties(1);
}

void AuxProfileScreen::Activate() {
  // The tables are filled before setColNum, which builds the reach headings from the stations in
  // the profile grid.
  setTableValues();
  setColNum();
  NextCaptionRule();
}

void AuxProfileScreen::NextCaptionRule() {
  view.nextCaption =
      ProfileNextCaption(p_.frmAuxSpillways, p_.AuxSpillwayCount, p_.CurrentSpillway);
}

// Loads the current spillway's record into the grids and page and sets what its mode displays. It
// does not store what was there before, so getTableValues must run first when another spillway is
// on the page. With no spillways it returns early and leaves everything as it was.
void AuxProfileScreen::setTableValues() {
  if (p_.AuxSpillwayCount < 1) return;
  const int s = std::clamp<int>(p_.CurrentSpillway, 0, 2);
  view.caption = "Auxiliary Spillway Properties: " + p_.frmAuxSpillways.txtsway[s];

  auto& v = view;
  auto& cond = form().grdCond;
  switch (mode()) {
    case ProfileMode::Integrity:
      v.topsoilCaption = "Topsoil Fill Depth, Feet:";
      v.condRows = 6;
      v.condHeight = 1900;
      v.tabVisible = {true, true, true, true, true, true};
      // The last two entries still reflect the fill choices of the previous page contents; the
      // loop at the end of this method sets them again from the record.
      v.tabEnabled = {true,
                      true,
                      true,
                      true,
                      page.fill[0] == FillChoice::External,
                      page.fill[1] == FillChoice::External};
      v.lowerBoxesVisible = true;
      v.barrierFramesVisible = true;
      v.materialGridVisible = v.tab == 2;
      break;
    case ProfileMode::Stability:
      v.topsoilCaption = "Diameter of Surface Material, In.:";
      v.condRows = 5;
      v.condHeight = 1660;
      v.tabVisible = {true, true, false, false, false, false};
      v.tabEnabled = {true, true, false, false, false, false};
      v.lowerBoxesVisible = true;
      v.barrierFramesVisible = false;
      v.materialGridVisible = v.tab == 2;
      break;
    case ProfileMode::None:
      v.condRows = 3;
      v.condHeight = 1180;
      v.tabVisible = {true, true, false, false, false, false};
      v.tabEnabled = {true, true, false, false, false, false};
      v.materialGridVisible = false;
      break;
  }
  // Row 0 and column 0 hold headings, so the record's zero-based indexes are one less than the
  // grid's in the profile; the condition rows start at 2 and are offset by two.
  for (int r = 3; r <= 5; ++r) cond.Set(r, 0, kCondCaptions[r]);

  const deck::AuxSpillwayRecord& rec = p_.AuxSpillwayRecords[s];
  auto& prof = form().grdProfile;
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= kProfileLastCol; ++c) prof.Set(r, c, rec.Profile[r - 1][c - 1]);
  // Every condition row is filled, so the grid equals the record; the rows the
  // mode hides are neither shown nor stored.
  for (int r = 2; r <= 5; ++r)
    for (int c = 1; c <= kCondLastCol; ++c) cond.Set(r, c, rec.Conditions[r - 2][c - 1]);

  page.txtSide = rec.SideSlope;
  page.txtBottom = rec.BottomWidth;
  page.txtElevation = rec.ValleyFloorElevation;
  page.txtTopsoil = rec.TopsoilDepth;
  page.txtEnd = rec.ExitChannelEnd;
  page.chkCrest = rec.CrestBarrier ? 1 : 0;
  page.txtBreachDepth = rec.BreachDepth;
  page.chkBarrier = rec.Barrier ? 1 : 0;
  page.txtBarrier = rec.BarrierStation;
  // An external fill takes precedence if a record has both flags set. The material number is shown
  // for an in-place fill alone, and the matching fill tab is enabled for an external one.
  for (int i = 0; i < 2; ++i) {
    FillChoice choice = FillChoice::None;
    if (rec.FillExternal[i])
      choice = FillChoice::External;
    else if (rec.FillInPlace[i])
      choice = FillChoice::InPlace;
    page.fill[i] = choice;
    page.materNum[i] = choice == FillChoice::InPlace ? rec.FillMaterial[i] : "";
    v.tabEnabled[4 + i] = choice == FillChoice::External;
  }
  // From here on, edits write through to this record. The values above were put directly into the
  // page and grids, so loading neither stores anything nor marks the input modified.
  shown_ = s;
}

namespace {

// Copies the whole page, so the page must hold this record's values before any single edit is
// stored; otherwise the other fields would be overwritten too. Exactly one of the three fill flags
// ends up set for each fill.
void StorePage(const ProfilePage& page, deck::AuxSpillwayRecord& rec) {
  rec.SideSlope = page.txtSide;
  rec.BottomWidth = page.txtBottom;
  rec.ValleyFloorElevation = page.txtElevation;
  rec.TopsoilDepth = page.txtTopsoil;
  rec.ExitChannelEnd = page.txtEnd;
  rec.CrestBarrier = page.chkCrest;
  rec.BreachDepth = page.txtBreachDepth;
  rec.Barrier = page.chkBarrier;
  rec.BarrierStation = page.txtBarrier;
  for (int i = 0; i < 2; ++i) {
    rec.FillNone[i] = page.fill[i] == FillChoice::None;
    rec.FillExternal[i] = page.fill[i] == FillChoice::External;
    rec.FillInPlace[i] = page.fill[i] == FillChoice::InPlace;
    // The number names the spillway's own material an in-place fill is; an external fill is a
    // material of its own, numbered after them, and no fill has none: a number kept for those
    // would be written nowhere.
    rec.FillMaterial[i] = page.fill[i] == FillChoice::InPlace ? page.materNum[i] : "";
  }
}

}  // namespace

void AuxProfileScreen::StoreGrids() {
  deck::AuxSpillwayRecord* rec = ShownRecord();
  if (!rec) return;
  const auto& prof = form().grdProfile;
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= kProfileLastCol; ++c) rec->Profile[r - 1][c - 1] = prof.Get(r, c);
  const auto& cond = form().grdCond;
  // Stops at the rows the mode shows, so hidden conditions keep their stored values. With condRows
  // at 5, grid rows 2 to 4 go to Conditions 0 to 2 and Conditions 3 is untouched; with 3, just row
  // 2 is stored.
  for (int r = 2; r < std::min(view.condRows, 6); ++r)
    for (int c = 1; c <= kCondLastCol; ++c) rec->Conditions[r - 2][c - 1] = cond.Get(r, c);
}

// Stores the grids and the page into the shown record, then refreshes the material part of the
// current tab. Edits on the material page are not stored here, so callers store them beforehand.
void AuxProfileScreen::getTableValues() {
  StoreGrids();
  if (deck::AuxSpillwayRecord* rec = ShownRecord()) StorePage(page, *rec);
  // The current tab is refreshed as if coming from tab 1.
  const int tab = view.tab;
  view.materialGridVisible = false;
  if (tab == 2 && mode() != ProfileMode::None) view.materialGridVisible = true;
  if (tab == 2) {
    // The page stays on the material it holds (a plot or a departure must not move it, or
    // Delete would take another material); the first when it holds none of this spillway.
    const int s = std::clamp<int>(p_.CurrentSpillway, 0, 2);
    const int m = material.spillway() == s && material.record() >= 1 &&
                          material.record() <= p_.MaterialCounts[s]
                      ? material.record()
                      : 1;
    form().lblNo = std::to_string(m);
    ShowMaterialProperties(m);
  } else if (tab == 4 || tab == 5) {
    // Fills are numbered after the spillway's own materials: with 3 materials, tab 4 shows number
    // 3 + 4 - 3 = 4 and tab 5 shows number 5.
    ShowMaterialProperties(p_.MaterialCounts[std::clamp<int>(p_.CurrentSpillway, 0, 2)] + tab - 3);
  }
}

// Blanks the controls without touching the record, so the values must have been stored first. The
// column numbers in row 0 of the profile grid stay, while the reach headings in grdCond are
// cleared.
void AuxProfileScreen::clearTableValues() {
  auto& prof = form().grdProfile;
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c < prof.Cols(); ++c) prof.Set(r, c, "");
  auto& cond = form().grdCond;
  for (int r = 0; r < cond.Rows(); ++r)
    for (int c = 1; c < cond.Cols(); ++c) cond.Set(r, c, "");
  page = ProfilePage();
  view.tabEnabled[4] = view.tabEnabled[5] = false;
  // Detaches the page from its record, so that a later store cannot write these blanks over the
  // spillway's data.
  shown_ = -1;
}

// Numbers the points and rebuilds the reach headings from the stations in profile row 1. Stations
// 0, 50 and 120 give reach 1 from 0 to 50 and reach 2 from 50 to 120; reach 3 has no end point and
// stays blank.
void AuxProfileScreen::setColNum() {
  auto& prof = form().grdProfile;
  auto& cond = form().grdCond;
  for (int c = 1; c < prof.Cols(); ++c) prof.Set(0, c, std::to_string(c));
  // Old headings are cleared first because the loop below skips reaches without an end, which
  // would otherwise keep a removed station.
  for (int r = 0; r <= 1; ++r)
    for (int c = 1; c < cond.Cols(); ++c) cond.Set(r, c, "");
  for (int c = 1; c < cond.Cols(); ++c) {
    const std::string end = deck::VbTrim(prof.Get(1, c + 1));
    if (end.empty()) continue;
    cond.Set(0, c, prof.Get(1, c));
    cond.Set(1, c, end);
  }
}

// Switches tabs, saving the material page when leaving a tab that shows it, and returns where the
// focus should go. Tabs outside 0 to 5 are ignored.
ProfileFocus AuxProfileScreen::SetTab(int tab) {
  if (tab < 0 || tab > 5) return ProfileFocus::None;
  const int previous = view.tab;
  view.tab = tab;
  view.materialGridVisible = false;
  // Storing has to come before the branches below, which load another material into the same page.
  if ((previous == 2 || previous == 4 || previous == 5) && windowVisible)
    StoreMaterialProperties(MaterialNumber());
  const int s = std::clamp<int>(p_.CurrentSpillway, 0, 2);
  if (tab == 2) {
    view.materialGridVisible = mode() != ProfileMode::None;
    const MaterialFocus to = material.ShowGeologyTab();
    return to == MaterialFocus::cmdAddMaterial ? ProfileFocus::cmdAddMaterial
                                               : ProfileFocus::txtDescript;
  }
  if (tab == 4 || tab == 5) {
    const int m = p_.MaterialCounts[s] + tab - 3;
    // lblNo is kept in step with the material shown because MaterialNumber reads it back.
    form().lblNo = std::to_string(m);
    ShowMaterialProperties(m);
  }
  return ProfileFocus::None;
}

// Choosing anything but an in-place fill discards the material number, so returning to in-place
// starts with an empty box. The tab state and the record are brought up to date even when the same
// choice is clicked again.
void AuxProfileScreen::FillOption_Click(int fill, FillChoice choice) {
  if (fill < 0 || fill > 1) return;
  if (page.fill[fill] != choice) p_.InputModified = true;
  page.fill[fill] = choice;
  if (choice != FillChoice::InPlace) page.materNum[fill].clear();
  view.tabEnabled[4 + fill] = choice == FillChoice::External;
  if (deck::AuxSpillwayRecord* rec = ShownRecord()) StorePage(page, *rec);
}

// The member pointer lets one setter serve all the text boxes of the page. Comparing first keeps
// an unchanged box from marking the input modified.
void AuxProfileScreen::SetText(std::string ProfilePage::*box, const std::string& text) {
  if (page.*box == text) return;
  page.*box = text;
  p_.InputModified = true;
  if (deck::AuxSpillwayRecord* rec = ShownRecord()) StorePage(page, *rec);
}

void AuxProfileScreen::SetCheck(int16_t ProfilePage::*box, bool checked) {
  const int16_t value = checked ? 1 : 0;
  if (page.*box == value) return;
  page.*box = value;
  p_.InputModified = true;
  if (deck::AuxSpillwayRecord* rec = ShownRecord()) StorePage(page, *rec);
}

void AuxProfileScreen::SetMaterNum(int fill, const std::string& text) {
  if (fill < 0 || fill > 1 || page.materNum[fill] == text) return;
  page.materNum[fill] = text;
  p_.InputModified = true;
  if (deck::AuxSpillwayRecord* rec = ShownRecord()) StorePage(page, *rec);
}

// Grid 3 belongs to the material page, which handles its own edit; the other two grids are stored
// together, since a change to the profile can also move the conditions.
void AuxProfileScreen::GridEdited(int grid) {
  p_.InputModified = true;
  // Every grid of the screen shows records: an edit reaches its record at once.
  if (grid == 3)
    material.GridEdited();
  else
    StoreGrids();
}

void AuxProfileScreen::Grid_Click(int grid) {
  CellEntryText.clear();
  if (grid >= 1 && grid <= 3) form().ActiveGrid = static_cast<int16_t>(grid);
}

void AuxProfileScreen::Grid_GotFocus(int grid) {
  // Starts on the first data cell: rows 0 and 1 of grdCond are reach headings, whereas the profile
  // has a single heading row.
  if (grid == 1) condCell = {2, 1};
  if (grid == 2) profileCell = {1, 1};
}

deck::TextGrid* AuxProfileScreen::ActiveTable() {
  switch (form().ActiveGrid) {
    case 1:
      return &form().grdCond;
    case 2:
      return &form().grdProfile;
    case 3:
      return &form().grdTable;
    default:
      return nullptr;
  }
}

// Must use the same grid numbers as ActiveTable, because ShiftActiveGrid pairs the two results and
// dereferences both.
CellPos* AuxProfileScreen::ActiveCell() {
  switch (form().ActiveGrid) {
    case 1:
      return &condCell;
    case 2:
      return &profileCell;
    case 3:
      return &tableCell;
    default:
      return nullptr;
  }
}

// Works on the profile and material grids. The conditions grid is excluded because its columns
// follow the profile points. Heading cells are refused, but a whole-column shift ignores the
// current row because it applies to every data row.
void AuxProfileScreen::ShiftActiveGrid(bool wholeColumns, bool insert) {
  if (form().ActiveGrid != 2 && form().ActiveGrid != 3) return;
  deck::TextGrid& g = *ActiveTable();
  const CellPos at = *ActiveCell();
  if (at.col < 1 || (!wholeColumns && at.row < 1)) return;
  Cursor c(g, at);
  if (wholeColumns) {
    const auto shift = insert ? &core::GridInsertColumns : &core::GridDeleteColumns;
    for (int r = 1; r < g.Rows(); ++r) shift(c.ref, r, at.col, g.Rows() - 1, g.Cols() - 1);
    if (form().ActiveGrid == 2) {
      // The surface conditions of the reaches after the point go with their reaches: a point
      // inserted at column c splits reach c - 1, and its new reach c starts empty; a point
      // deleted merges reach c into reach c - 1. (Left in place, each reach after the point
      // would take its neighbour's conditions and the last one none.)
      deck::TextGrid& cond = form().grdCond;
      CellPos condAt{2, at.col};
      Cursor k(cond, condAt);
      // Starts at row 2 because the headings in rows 0 and 1 are rebuilt from the shifted stations
      // by setColNum below.
      for (int r = 2; r < cond.Rows(); ++r)
        shift(k.ref, r, at.col, cond.Rows() - 1, cond.Cols() - 1);
    }
  } else {
    (insert ? &core::GridInsertCells : &core::GridDeleteCells)(c.ref);
  }
  if (form().ActiveGrid == 2) setColNum();
  // Comes last, so that the record receives the grids after all shifts are complete.
  GridEdited(form().ActiveGrid);
}

void AuxProfileScreen::mnuInsertCell_Click() {
  ShiftActiveGrid(false, true);
}

void AuxProfileScreen::mnuDeleteCell_Click() {
  ShiftActiveGrid(false, false);
}

void AuxProfileScreen::mnuInsertColumn_Click() {
  ShiftActiveGrid(true, true);
}

void AuxProfileScreen::mnuDeleteColumn_Click() {
  ShiftActiveGrid(true, false);
}

// Enter yields neither accepted nor beep and runs the leaving check directly. Digits, the point
// and Backspace are accepted; other keys, including the minus sign, beep.
AuxProfileScreen::BoxKey AuxProfileScreen::SlopeKey(SlopeBox box, int key) {
  BoxKey out;
  if (key == kKeyEnter) {
    // Set before the leaving check, which moves the focus on only when Enter caused it.
    EnterPressed = true;
    if (box == SlopeBox::txtSide) CellEntryText.clear();
    const BoxLeave leave = Slope_Leave(box);
    if (box == SlopeBox::txtBottom) CellEntryText.clear();
    out.notice = leave.notice;
    out.focus = leave.focus;
    return out;
  }
  if ((key >= '0' && key <= '9') || key == '.' || key == kKeyBackspace) {
    out.accepted = true;
    p_.InputModified = true;
    return out;
  }
  out.beep = true;
  return out;
}

// Tests characters, not the number as a whole: "1.5" passes, "-1.5" and "1,5" do not, and an empty
// text passes.
bool AuxProfileScreen::SlopeBoxTakes(std::string_view text) {
  for (char c : text)
    if ((c < '0' || c > '9') && c != '.') return false;
  return true;
}

// Rejects a negative value by emptying the box, which also updates the record, and returns a
// notice with no focus move. For other values, including an empty box, an Enter moves from the
// side slope to the bottom width, and from there to Next.
AuxProfileScreen::BoxLeave AuxProfileScreen::Slope_Leave(SlopeBox box) {
  BoxLeave out;
  const bool side = box == SlopeBox::txtSide;
  std::string ProfilePage::*field = side ? &ProfilePage::txtSide : &ProfilePage::txtBottom;
  const std::string& text = page.*field;
  if (!text.empty() && deck::LeadingNumber(text) < 0) {
    out.notice = DataCheck(side ? "Side Slope Ratio must be greater than or equal to 0."
                                : "Bottom Width must be greater than or equal to 0.");
    SetText(field, "");
    // The Enter that ran this check is spent: a later departure of the
    // focus must not move it on.
    EnterPressed = false;
    return out;
  }
  if (EnterPressed) {
    // Used up once, so that leaving the box later by other means does not move the focus again.
    EnterPressed = false;
    out.focus = side ? ProfileFocus::txtBottom : ProfileFocus::cmdNext;
  }
  return out;
}

// The order is essential: store the material, store the grids and page, then clear. Clearing first
// would detach the record and lose the edits that were still in the controls.
void AuxProfileScreen::LeaveSpillway() {
  StoreMaterialProperties(MaterialNumber());
  getTableValues();
  clearTableValues();
}

// Stores under the old index before asking where to go. When the move reaches another spillway,
// the index changes first because the material page and the tables are loaded from it. A move to
// the rating screen leaves the profile tables empty, as they are filled again on activation.
AuxStep AuxProfileScreen::cmdNext_Click() {
  LeaveSpillway();
  const AuxStep step = AuxMove(AuxScreen::Profile, AuxButton::Next, p_.frmAuxSpillways,
                               p_.AuxSpillwayCount, p_.CurrentSpillway);
  const bool later = (step.screen == AuxScreen::Profile || step.screen == AuxScreen::Rating) &&
                     step.current != p_.CurrentSpillway;
  if (later) {
    p_.CurrentSpillway = step.current;
    form().lblNo = "1";
    ShowMaterialProperties(1);
    SetTab(0);
    if (step.screen == AuxScreen::Profile) {
      setTableValues();
      setColNum();
    }
    // Reaching the last spillway can change what Next leads to; with a count of 3 this holds at
    // index 2.
    if (p_.CurrentSpillway + 1 == p_.AuxSpillwayCount) NextCaptionRule();
  }
  return step;
}

AuxStep AuxProfileScreen::cmdPrevious_Click() {
  LeaveSpillway();
  // Going back from the last spillway means more follow, so the plain Next caption is restored.
  if (p_.AuxSpillwayCount > 1) view.nextCaption = kNextScreen;
  const AuxStep step = AuxMove(AuxScreen::Profile, AuxButton::Previous, p_.frmAuxSpillways,
                               p_.AuxSpillwayCount, p_.CurrentSpillway);
  // The new index is taken whichever screen comes next, but the controls are reloaded just when
  // this screen stays in view.
  if (step.current != p_.CurrentSpillway) {
    p_.CurrentSpillway = step.current;
    if (step.screen == AuxScreen::Profile) {
      form().lblNo = "1";
      ShowMaterialProperties(1);
      SetTab(0);
      setTableValues();
      setColNum();
    }
  }
  return step;
}

void AuxProfileScreen::cmdHome_Click() {
  LeaveSpillway();
}

void AuxProfileScreen::HandOver() {
  form().lblNo = "1";
  ShowMaterialProperties(1);
  SetTab(0);
}

// ---------------------------------------------------------------------------
// frmAuxRatingTable.

void AuxRatingScreen::Load() {
  caption = "Auxiliary Spillway: " + p_.frmAuxSpillways.txtsway[0];
  visibleGrid = -1;
}

// With no spillways no grid is visible, which also makes the Edit menu entries do nothing.
void AuxRatingScreen::Activate() {
  visibleGrid = -1;
  if (p_.AuxSpillwayCount >= 1) ShowSpillway(p_.CurrentSpillway);
}

// The index is clamped to the three grids and labels. Pending cell text is dropped so that typing
// begun in one grid does not carry on in the next.
void AuxRatingScreen::ShowSpillway(int k) {
  k = std::clamp(k, 0, 2);
  visibleGrid = k;
  caption = "Auxiliary Spillway Rating Table: " + p_.frmAuxSpillways.txtsway[k];
  CellEntryText.clear();
}

// No storing step is needed before the move, since each spillway has its own grid in the project
// and edits are made there directly.
AuxStep AuxRatingScreen::cmdNext_Click() {
  const AuxStep step = AuxMove(AuxScreen::Rating, AuxButton::Next, p_.frmAuxSpillways,
                               p_.AuxSpillwayCount, p_.CurrentSpillway);
  p_.CurrentSpillway = step.current;
  if (step.screen == AuxScreen::Rating) ShowSpillway(step.current);
  return step;
}

AuxStep AuxRatingScreen::cmdPrevious_Click() {
  const AuxStep step = AuxMove(AuxScreen::Rating, AuxButton::Previous, p_.frmAuxSpillways,
                               p_.AuxSpillwayCount, p_.CurrentSpillway);
  p_.CurrentSpillway = step.current;
  if (step.screen == AuxScreen::Rating) ShowSpillway(step.current);
  return step;
}

void AuxRatingScreen::ShiftRows(bool wholeRow, bool insert) {
  if (visibleGrid < 0) return;
  const CellPos at = cell[visibleGrid];
  // A whole-row shift needs a data row from 1 to 50 and ignores the column; a cell shift needs
  // both a data row and a data column.
  if (wholeRow ? at.row < 1 || at.row > kRatingLastRow : at.col < 1 || at.row < 1) return;
  Cursor cur(form().grdTable[visibleGrid], at);
  const auto shift = insert ? &core::GridInsertRows : &core::GridDeleteRows;
  if (wholeRow) {
    // Repeats the shift for each of the four columns so that the values of a row stay together.
    for (int c = 1; c <= kRatingLastCol; ++c)
      shift(cur.ref, at.row, c, kRatingLastRow, kRatingLastCol);
  } else {
    // Passing the current column as the last one confines the shift to it: at row 3, column 2,
    // rows 3 to 50 of column 2 move and the other columns stay.
    shift(cur.ref, at.row, at.col, kRatingLastRow, at.col);
  }
  GridEdited();
}

void AuxRatingScreen::mnuInsertRow_Click() {
  ShiftRows(true, true);
}

void AuxRatingScreen::mnuDeleteRow_Click() {
  ShiftRows(true, false);
}

void AuxRatingScreen::mnuInsertCell_Click() {
  ShiftRows(false, true);
}

void AuxRatingScreen::mnuDeleteCell_Click() {
  ShiftRows(false, false);
}

}  // namespace orvane::inputspillway
