// The logic of the reservoir inflow hydrograph screen, without a window: its
// window variables, load and activation, the mode buttons, the leaving checks
// of its boxes, the time-step conversions and the key filters of its boxes.
// The window binds its widgets to the project's frmHydrographData model and
// calls these operations; the developer tool drives them directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deck/grid.h"
#include "deck/project.h"
#include "deck/ui_port.h"

namespace orvane::inputspillway {

// A message box the caller shows: text, title and icon (OK button).
struct Notice {
  std::string text;
  std::string title;
  deck::MsgIcon icon = deck::MsgIcon::Exclamation;
  bool operator==(const Notice&) const = default;
};

// Where an operation asks the keyboard focus to go (a hidden control takes
// nothing: the window ignores the request).
enum class Focus { None, txtTitle, txtConst, txtDesired, grdTable, varTable };

struct CellPos {
  int row = 1;
  int col = 1;
  bool operator==(const CellPos&) const = default;
};

// Outcome of a leaving check or a command: at most one message and a focus request.
struct ScreenOutcome {
  std::optional<Notice> notice;
  Focus focus = Focus::None;
  bool refused = false;  // the notice refuses the command; focus is the box at fault
};

inline constexpr const char* kConvertToVariable = "Convert from Constant Time to Variable Time";
inline constexpr const char* kConvertToConstant = "Convert from Variable Time to Constant Time";
inline constexpr int kHydroDataRows = 5000;

class HydrographScreen {
 public:
  explicit HydrographScreen(deck::Project& project) : p_(project) {}

  deck::Project& project() { return p_; }
  deck::frmHydrographData& form() { return p_.frmHydrographData; }
  const deck::frmHydrographData& form() const { return p_.frmHydrographData; }

  // Window variables.
  std::string PreviousIncrementText;  // increment of the time column last written
  bool EnterPressed = false;
  std::string CellEntryText;       // typed into the current grid cell
  std::string SelectedHydrograph;  // choice of the selection window
  std::string ImportText;          // a hydrograph block collected by the Tarvo import
  CellPos grdCell{1, 1};           // current cell of grdTable
  CellPos varCell{1, 0};           // current cell of varTable

  // View state derived from the model.
  bool constMode() const { return form().optConst(); }
  const char* convertCaption() const {
    return constMode() ? kConvertToVariable : kConvertToConstant;
  }
  bool drawdownVisible() const;        // frame of the drawdown controls
  bool drawdownFieldsEnabled() const;  // its four fields

  // First display: a project with breach analysis has no drawdown.
  void Load();
  // Every activation: relabels the constant grid's times at its increment and
  // clears the drawdown of a project with breach analysis. Asks for the focus
  // in txtTitle.
  Focus Activate();

  // The mode buttons: switch the visible grid and boxes; no data is converted.
  Focus optConst_Click();
  Focus optVariable_Click();
  void chk10daydrawdown_Click(bool checked);

  // Leaving checks, also run at once by Enter in the box (EnterPressed set).
  ScreenOutcome txtConst_Leave();
  ScreenOutcome txtDesired_Leave();
  ScreenOutcome txtTitle_Leave();

  // Key filters of the boxes. Returns false for a key dropped with a beep.
  // Enter sets EnterPressed and is dropped; the caller then runs the box's
  // leaving check. Accepted keys mark the input modified.
  bool IncrementBoxKey(int key);  // txtConst, txtDesired: digits, ".", Backspace
  // Whether a paste of the text into an increment box passes its key filter.
  static bool IncrementBoxTakes(std::string_view text);
  // txtTitle: typing stops at 10 characters (selected text is replaced).
  bool TitleKey(int key, int textLength, int selectedLength);

  // Time-step operations.
  void setRowNum(double step);
  // Complete rows of a grid from row 1, up to the first blank time or discharge. A time or
  // discharge that is not a number (deck::FieldNumber), with timesRise a time not later than
  // the one before, or a blank that discharges follow (in its row or below), ends the reading
  // there and is said in *fault (else row 0), naming its row.
  struct RowFault {
    int row = 0;
    std::string text;
  };
  static int loadTiQiArrays(std::vector<double>& Ti, std::vector<double>& Qi,
                            const deck::TextGrid& grid, bool timesRise = false,
                            RowFault* fault = nullptr);
  // Mode 1: constant to variable; mode 2: variable to constant; others nothing.
  std::optional<Notice> convertHydrographTiming(double step, int mode);
  std::optional<Notice> rebuildHydrographGrid(double oldStep, double newStep);
  void trimHydrographTable();
  ScreenOutcome cmdConvert_Click();
  // Before the plot: a row that ends the hydrograph with discharges after it, or a time or
  // discharge that is not a number, refuses it (the plot would leave out or draw 0).
  ScreenOutcome cmdPlot_Check();

  // The row and cell entries of the Edit menu, on the visible grid at its
  // current cell. Cells shift between the current row and the next-to-last
  // row; the last data row neither moves nor is cleared.
  void mnuInsertRow_Click();
  void mnuInsertCell_Click();
  void mnuDeleteRow_Click();
  void mnuDeleteCell_Click();

  void MarkModified() { p_.InputModified = true; }

  // Empties every cell of a grid from row 1 and from firstCol on.
  static void ClearCells(deck::TextGrid& grid, int firstCol);

 private:
  // Writes m resampled discharges into the constant grid at the step used.
  std::optional<Notice> FillConstantGrid(double step, std::vector<double>& T,
                                         std::vector<double>& Q);
  deck::Project& p_;
};

// The "Data Check" notice of a box or cell.
Notice DataCheck(const std::string& text);

}  // namespace orvane::inputspillway
