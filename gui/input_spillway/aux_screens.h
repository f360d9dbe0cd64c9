// The logic of the auxiliary-spillway screens without a window: the count
// and kinds screen (frmAuxSpillways), the profile screen
// (frmAuxSpillwayProfile: tabs 0, 1 and 3, the tab frame, the record
// transfer, the mode table, the side slope and bottom width checks, the
// Edit menu) and the rating screen (frmAuxRatingTable). The windows bind their
// widgets to these objects and to the project's models; the developer tool
// drives them directly. Every change marks the input modified.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "deck/project.h"
#include "gui/input_spillway/aux_walk.h"
#include "gui/input_spillway/grid_keys.h"
#include "gui/input_spillway/hydrograph_screen.h"
#include "gui/input_spillway/material_page.h"

namespace orvane::inputspillway {

inline constexpr const char* kInputDataTitle = "Input Data";
inline constexpr const char* kInputErrorTitle = "Input Error";
inline constexpr const char* kSelectCount = "Select the number of auxiliary spillways ";
inline constexpr const char* kEnterLabels = "Enter the labels for the spillways ";
inline constexpr const char* kDistinctLabels = "Enter distinct labels for the spillways ";
inline constexpr const char* kEnterLabel = "Enter the label for the spillway ";

// ---------------------------------------------------------------------------
// frmAuxSpillways: number of auxiliary spillways, their labels and kinds.

struct CountNextOutcome {
  std::optional<Notice> notice;  // a failed check: the screen stays
  std::optional<AuxStep> step;   // where the screen hands over
  int label = -1;  // a failed label check: the label box at fault (else the count box's)
};

class AuxSpillwaysScreen {
 public:
  explicit AuxSpillwaysScreen(deck::Project& project) : p_(project) {}

  deck::frmAuxSpillways& form() { return p_.frmAuxSpillways; }
  const deck::frmAuxSpillways& form() const { return p_.frmAuxSpillways; }

  // View state: rows 1 to enabledRows have their caption and label box
  // enabled; the caption of the Next button.
  int enabledRows = 0;
  std::string nextCaption = kNextScreen;

  // Load: every row disabled, then the rows of the count the model holds (a
  // parsed project has chosen its count's list entry).
  void Load();
  // The combo box's text changed or a list entry was chosen.
  void cmbAuxSpillways_Change(const std::string& text);
  // Enter in the combo box: whether label box 1 takes the focus (else Next).
  bool EnterGoesToLabel() const { return enabledRows >= 1; }

  // The count box holds a count of 0 to 3 (one of its list entries), its prompt "Select", or
  // nothing. A key typed into it (its key code): a count replaces the whole text, Backspace
  // empties the box, Enter is the box's own key (Pass); any other character is refused with the
  // beep, as the program's other count boxes refuse it.
  enum class CountKey { Replace, Clear, Pass, Refuse };
  static CountKey CountBoxKey(int code);
  // Whether a text (pasted, or left by an edit) may stand in the count box.
  static bool CountTextAllowed(const std::string& text);
  // The count box's key filter as the paste rule reads it: a count while the box holds nothing
  // (a count typed replaces the box's text, which so holds one character).
  static bool CountKeyTakes(int key, int length);
  // A paste into the count box (its text read as a number field reads it) goes in when typing
  // it would: one count, which then replaces the box's text.
  static bool CountPasteTakes(std::string_view text);

  // Edits of the rows; each change marks the input modified.
  void SetLabel(int i, const std::string& text);
  void SetInputType(int i, deck::frmAuxSpillways::InputType type);
  void SetAnalysis(int i, deck::frmAuxSpillways::Analysis analysis);

  // Next: the count and label checks, then AuxSpillwayCount and, for a count
  // of 1 to 3, CurrentSpillway 0. The step names the screen to show (Run for
  // a count of 0).
  CountNextOutcome cmdNext_Click();
  // Previous: frmPSRatingTable.
  AuxStep cmdPrev_Click() const;

 private:
  deck::Project& p_;
};

// ---------------------------------------------------------------------------
// frmAuxSpillwayProfile.

enum class ProfileMode { Integrity, Stability, None };
enum class FillChoice { None, InPlace, External };
enum class ProfileFocus { None, txtBottom, cmdNext, txtDescript, cmdAddMaterial };

// Controls of tabs 1 and 3 (the grids of tab 0 are the model's).
struct ProfilePage {
  std::string txtSide, txtBottom, txtElevation, txtTopsoil, txtEnd, txtBreachDepth, txtBarrier;
  int16_t chkCrest = 0, chkBarrier = 0;
  std::array<FillChoice, 2> fill = {FillChoice::None, FillChoice::None};
  std::array<std::string, 2> materNum;
  bool operator==(const ProfilePage&) const = default;
};

// What the window shows besides the values.
struct ProfileView {
  std::string caption;
  std::string topsoilCaption = "Topsoil Fill Depth, Feet:";
  int condRows = 6;       // rows of grdCond (3, 5 or 6)
  int condHeight = 1180;  // twips
  int tab = 0;            // current tab of SSTab1
  std::array<bool, 6> tabVisible = {true, true, true, true, true, true};
  std::array<bool, 6> tabEnabled = {true, true, true, true, false, false};
  bool lowerBoxesVisible = true;     // valley floor, topsoil and exit channel
  bool barrierFramesVisible = true;  // crest barrier and barrier frames
  bool materialGridVisible = false;  // grdTable
  std::string nextCaption = kNextScreen;
};

// Text boxes of the side slope and bottom width.
enum class SlopeBox { txtSide, txtBottom };

// Which graph the Plot button opens.
enum class PlotGraph { None, MaterialGraph, ProfileGraph };

class AuxProfileScreen {
 public:
  explicit AuxProfileScreen(deck::Project& project) : p_(project), material(project) {
    material.cellEntryText = &CellEntryText;
    material.gridCell = &tableCell;
  }
  AuxProfileScreen(const AuxProfileScreen&) = delete;
  AuxProfileScreen& operator=(const AuxProfileScreen&) = delete;

  deck::Project& project() { return p_; }
  deck::frmAuxSpillwayProfile& form() { return p_.frmAuxSpillwayProfile; }
  const deck::frmAuxSpillwayProfile& form() const { return p_.frmAuxSpillwayProfile; }

  ProfilePage page;
  ProfileView view;
  std::string CellEntryText;
  bool EnterPressed = false;
  // Current cells of grdProfile, grdCond and the material grid grdTable.
  CellPos profileCell{1, 1}, condCell{2, 1}, tableCell{1, 1};
  // The window is shown (the tab switching stores the material page only then).
  bool windowVisible = false;

  ProfileMode mode() const;

  void Load();
  // Every activation: setTableValues, setColNum, the caption rule of Next.
  void Activate();
  void setTableValues();
  void getTableValues();
  void clearTableValues();
  void setColNum();
  // Caption rule of cmdNext.
  void NextCaptionRule();

  // Tab switching (a click, or a tab set by a program); where the focus goes.
  ProfileFocus SetTab(int tab);
  // A click on a fill option.
  void FillOption_Click(int fill, FillChoice choice);

  // Edits of the page; each writes through to the spillway's record at once
  // and marks the input modified when the value changed.
  void SetText(std::string ProfilePage::*box, const std::string& text);
  void SetCheck(int16_t ProfilePage::*box, bool checked);
  void SetMaterNum(int fill, const std::string& text);
  // A grid of tab 0 (or the material grid) changed through typing or the Edit
  // menu: the grids reach the record and the input is marked modified.
  void GridEdited(int grid);

  // Grid handlers: a click (ActiveGrid 1 grdCond, 2 grdProfile, 3 grdTable),
  // a change of selection, the focus arriving, grdProfile losing the focus.
  void Grid_Click(int grid);
  void Grid_SelChange() { CellEntryText.clear(); }
  void Grid_GotFocus(int grid);
  void grdProfile_LostFocus() { setColNum(); }

  // Edit menu entries acting on ActiveGrid at its current cell.
  void mnuInsertCell_Click();
  void mnuDeleteCell_Click();
  void mnuInsertColumn_Click();
  void mnuDeleteColumn_Click();

  // Side slope and bottom width: the key filter (Enter is dropped without a
  // beep and runs the leaving check at once) and the leaving check.
  struct BoxKey {
    bool accepted = false;
    bool beep = false;
    std::optional<Notice> notice;  // of the leaving check run by Enter
    ProfileFocus focus = ProfileFocus::None;
  };
  struct BoxLeave {
    std::optional<Notice> notice;
    ProfileFocus focus = ProfileFocus::None;
  };
  BoxKey SlopeKey(SlopeBox box, int key);
  // Whether a paste of the text passes the key filter: every character one that typing
  // passes (digits and "."); a paste that does not is refused with a message saying why.
  static bool SlopeBoxTakes(std::string_view text);
  BoxLeave Slope_Leave(SlopeBox box);

  // Navigation: the leaving steps, then the move. The returned step names
  // the screen to show; Profile means this window shows that spillway.
  AuxStep cmdNext_Click();
  AuxStep cmdPrevious_Click();
  void cmdHome_Click();
  // The hand-over from another screen: material 1 on the geology page, tab 0.
  void HandOver();

  // The geology page: material m shown (a fill on tabs 4 and 5), the page
  // stored into the material it holds.
  void ShowMaterialProperties(int m);
  void StoreMaterialProperties(int m);
  int MaterialNumber() const;  // lblNo as a whole number

  // Plot: stores the page and the record; the graph to open.
  PlotGraph cmdPlot_Click();

 protected:
  deck::AuxSpillwayRecord* ShownRecord();
  void LeaveSpillway();
  deck::TextGrid* ActiveTable();
  CellPos* ActiveCell();
  void StoreGrids();
  // The cell and column entries of the Edit menu: cells shift along the current row or column
  // (wholeColumns: every row shifts at the current column).
  void ShiftActiveGrid(bool wholeColumns, bool insert);

  deck::Project& p_;
  int shown_ = -1;

 public:
  MaterialPage material;
};

// ---------------------------------------------------------------------------
// frmAuxRatingTable.

class AuxRatingScreen {
 public:
  explicit AuxRatingScreen(deck::Project& project) : p_(project) {}

  deck::frmAuxRatingTable& form() { return p_.frmAuxRatingTable; }

  std::string CellEntryText;
  std::array<CellPos, 3> cell{};
  std::string caption;
  int visibleGrid = -1;  // the grid shown, -1 none

  void Load();
  void Activate();
  // Shows spillway k's grid and its caption.
  void ShowSpillway(int k);

  AuxStep cmdNext_Click();
  AuxStep cmdPrevious_Click();

  // Edit menu on the visible grid at its current cell.
  void mnuInsertRow_Click();
  void mnuDeleteRow_Click();
  void mnuInsertCell_Click();
  void mnuDeleteCell_Click();
  // A grid changed through typing or the clipboard entries.
  void GridEdited() { p_.InputModified = true; }

 private:
  // The row and cell entries of the Edit menu: rows 1 to the last rating row shift at the
  // current cell's column (wholeRow: at every column).
  void ShiftRows(bool wholeRow, bool insert);

  deck::Project& p_;
};

}  // namespace orvane::inputspillway
