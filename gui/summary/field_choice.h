// The summary field choice of both summary tables (the field dialog's logic):
// per table an available list in title-file order and a chosen list in the
// user's order, each entry a title with its field number; Insert, Remove and
// Remove All; selection files read and written; OK copying the choice into the
// shared state. The dialog mirrors these lists in its list boxes.
//
// The chooser of the summary graph's two fields is here too.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui/core/app_state.h"

namespace orvane::summary {

// One list box: titles, their field numbers, which are highlighted, and the
// current entry (-1: none).
struct FieldList {
  std::vector<std::string> titles;
  std::vector<int16_t> numbers;
  std::vector<bool> highlighted;
  int current = -1;

  int count() const { return static_cast<int>(titles.size()); }
  void Clear();
  void InsertAt(int pos, std::string title, int16_t number);
  void RemoveAt(int pos);
  // Highlights only entry p (and makes it current).
  void HighlightOnly(int p);
  bool Has(int16_t number) const;
};

struct FieldTable {
  FieldList available, selected;
  bool transferEnabled = false, deleteEnabled = false, clearEnabled = false;
};

// Entries offered by the spillway table (table 1).
inline constexpr int kSpillwayFieldTitles = 35;

class FieldChoice {
 public:
  // The titles come from programFolder/"Summary.idt" and "Summary.ids".
  FieldChoice(core::AppState& s, std::filesystem::path programFolder);

  std::array<FieldTable, core::kSummaryTables> tables;
  bool okEnabled = false, saveAsEnabled = false;

  // Opening: both available lists, then the project's "SUMMARY.IDE" (missing:
  // empty chosen lists; damaged: the fields the run table lists, as the project's
  // opening set them, without a second message).
  void Open();
  // Fills the available list of table t from its title file. A missing or
  // short file is named in one message; what it holds is offered.
  void LoadAvailableFields(int t);
  // Both tables from a selection file: SummaryOrder from the settings, then the
  // chosen fields of table 0 and 1, read by the run table's rule
  // (core::ReadSummarySelection). False when the file cannot be read or is
  // damaged (what is wrong in *damage); nothing is chosen then.
  bool LoadSummaryFields(const std::filesystem::path& path, std::string* damage = nullptr);

  // Moves `fields` of table t, in their order, from the available list to the
  // end of the chosen one.
  void SelectFields(int t, const std::vector<int16_t>& fields);

  void Insert(int t);
  void Remove(int t);
  void RemoveAll(int t);
  // "1" By Column, "2" By Row.
  void SetOrder(const std::string& order);

  // File > Open of a chosen file: empties the four lists and loads it; "Open
  // IDE File Error" (with what is wrong in a damaged file) when it cannot be
  // taken, the lists then as they were.
  void OpenFile(const std::filesystem::path& path);
  // Writes the choice and the run names; the settings' summary order. False
  // with the reason in *error.
  bool SaveSummaryFields(const std::filesystem::path& path, std::string* error = nullptr);
  // Copies the choice into the shared state; rebuild() runs for each changed
  // table while the run table window is open.
  void ApplySummaryFields(const std::function<void()>& rebuild);
  // OK: apply, then the project's "SUMMARY.IDE" from the shared state, then rebuild() as
  // ApplySummaryFields runs it. False after a message when that file cannot be written; the
  // shared state's field choice is then as it was, and nothing is rebuilt.
  bool Ok(const std::function<void()>& rebuild);
  // Cancel (or any close but OK): the summary order as it was when the dialog opened.
  void Cancel();

  // The project's selection file.
  std::filesystem::path ProjectFile() const;
  // Number of entries offered by table t.
  int Offered(int t) const;

 private:
  void UpdateTableEnabling(int t);
  core::AppState& s_;
  std::filesystem::path programFolder_;
  // The shared state's summary order when the dialog opened.
  std::string orderAtOpen_;
};

// The graph-field chooser's state: the picks of "Choose ==>", the fields and
// kind last applied by View, the two boxes and the View button.
struct GraphChooser {
  int PickedXField = 0, PickedYField = 0;
  int AppliedXField = -1, AppliedYField = -1;
  bool AppliedScatter = true;
  std::string txtX, txtY;
  bool viewEnabled = false;
  bool scatterSelected = true;

  // Choose for X (axis 0) or Y (axis 1) of list position pos (-1: none).
  void Choose(int axis, int pos, const std::vector<std::string>& titles);
  // Activation: the boxes show the applied fields and the kind the applied
  // kind; the picks and the View button keep what the last choices gave them,
  // so View after a Cancel plots the cancelled picks.
  void Activate(const std::vector<std::string>& titles);
  // View: the picks and kind become the applied ones.
  void View(bool scatter);
};

}  // namespace orvane::summary
