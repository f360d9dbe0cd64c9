/*
 * Moves hydrographs between files and the screen's two grids, grdTable for a constant time step
 * and varTable for a variable one. An import reads the whole file into lines first, so an
 * unreadable file leaves the grids alone, then fills rows from 1 up and returns the control to
 * focus. Time-of-day tables and tab text go to varTable, ".SHY" blocks and Lumis discharges to
 * grdTable, and the points of a Tarvo hydrograph to both. Exports build their full text in memory
 * before the file is replaced. A failure shows a message, and an import then returns Focus::None.
 */
#include "gui/input_spillway/hydrograph_files.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "deck/cards.h"
#include "deck/control_file.h"
#include "deck/vbconv.h"
#include "exchange/hydrograph_files.h"
#include "exchange/text_input.h"
#include "gui/core/file_io.h"
#include "gui/core/number_keys.h"
#include "sim/common/card_deck.h"
#include "sim/common/replace_file.h"
#include "sim/common/text_lines.h"

namespace orvane::inputspillway {

namespace {

using deck::frmHydrographData;
using deck::LineBreak;
using deck::VbTrim;

void Exclaim(deck::UiPort& ui, const std::string& text, const std::string& title) {
  ui.MessageBox(text, title, deck::MsgIcon::Exclamation);
}

// A file of more points than the table has rows: the first ones are loaded, and the user is
// told that the rest were left out.
void TellPointsLeftOut(deck::UiPort& ui) {
  // Not an error: the import took place.
  ui.MessageBox("The file holds more than " + std::to_string(kHydroDataRows) +
                    " points: the first " + std::to_string(kHydroDataRows) +
                    " were loaded, the rest left out.",
                "Open File", deck::MsgIcon::Information);
}

// error may be null; the caller then learns of a failure from the result alone.
bool WriteFile(const std::string& path, const std::string& text, std::string* error) {
  std::string why;
  if (simc::replaceFileText(path, text, &why)) return true;
  if (error) *error = why;
  return false;
}

// A discharge text of at most 10 characters for a field of the ".SHY" block:
// the text itself, trimmed, or the same number with fewer decimals.
std::optional<std::string> FitField(const std::string& text) {
  // Short texts pass as they stand, surrounding spaces included; trimming is tried only on longer
  // ones, and rewriting the number only when the trimmed text is still too long.
  if (text.size() <= 10) return text;
  std::string t = VbTrim(text);
  if (t.size() <= 10) return t;
  // A long text that is no number gives no value instead of being cut to 10 characters, which
  // would write a different discharge.
  const std::optional<double> v = deck::FortranFieldNumber(t);
  if (!v) return std::nullopt;
  std::string s = deck::CardNumber(*v, 10);
  // A number can be too large for the field even without decimals, so the width is tested again.
  if (s.size() > 10) return std::nullopt;
  return s;
}

void SelectConst(HydrographScreen& screen) {
  screen.form().increment = frmHydrographData::Increment::optConst;
}
void SelectVariable(HydrographScreen& screen) {
  screen.form().increment = frmHydrographData::Increment::optVariable;
}

// Empties the variable grid from row 1 (both columns).
void ClearVariable(HydrographScreen& screen) {
  // The last argument is the first column to clear: 0 takes the times too, while ClearConstant
  // passes 1 to spare them.
  HydrographScreen::ClearCells(screen.form().varTable, 0);
  screen.varCell = {1, 0};
}
// Empties the discharges of the constant grid; its time column stays.
void ClearConstant(HydrographScreen& screen) {
  HydrographScreen::ClearCells(screen.form().grdTable, 1);
  screen.grdCell = {1, 1};
}

// ---- Quarnel and Fendra tables -------------------------------------------

struct TabFormat {
  // Chooses the line reader and the way the first data line is found.
  bool quarnel;
  const char* invalid;  // no data line
  const char* failed;   // any failure while reading
};
const TabFormat kQuarnel{true, "Invalid tab-delimited Quarnel File", "Import Quarnel File Error"};
const TabFormat kFendra{false, "Invalid tab-delimited Fendra File", "Import Fendra File Error"};

using TabPoint = exchange::TimeOfDayPoint;

std::optional<TabPoint> ReadTabPoint(const TabFormat& fmt, const std::string& line) {
  return fmt.quarnel ? exchange::ReadQuarnelPoint(line) : exchange::ReadFendraPoint(line);
}

Focus ImportTabTable(HydrographScreen& screen, const std::string& path, const TabFormat& fmt,
                     deck::UiPort& ui) {
  if (path.empty()) return Focus::None;
  const std::optional<std::vector<std::string>> read = exchange::ReadTextLines(path);
  if (!read) {
    Exclaim(ui, fmt.failed, "Open File");
    return Focus::None;
  }
  const std::vector<std::string>& lines = *read;
  std::string first = lines.empty() ? std::string() : lines[0];
  // SplitTabField cuts the field it returns off its argument, so it works on a copy of the line.
  // The title is at most 40 characters.
  std::string title = deck::SplitTabField(first).substr(0, 40);

  std::size_t idx = lines.size();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    // A Quarnel table begins at the line numbered 1, which is itself the first point. A Fendra
    // table begins on the line after one that starts with ten hyphens.
    if (fmt.quarnel ? (l.size() >= 2 && l[0] == '1' && l[1] == '\t')
                    : l.compare(0, 10, "----------") == 0 && l.size() >= 10) {
      idx = fmt.quarnel ? i : i + 1;
      if (!fmt.quarnel && idx >= lines.size()) {
        // The table ends at its hyphen line: no data line to read.
        Exclaim(ui, fmt.failed, "Open File");
        return Focus::None;
      }
      break;
    }
  }
  if (idx >= lines.size()) {
    Exclaim(ui, fmt.invalid, "File Import Error");
    return Focus::None;
  }
  // The first two points are read before the screen changes.
  std::optional<TabPoint> p1 = ReadTabPoint(fmt, lines[idx]);
  // A table needs two points: with a single one p2 stays empty and the import is refused while the
  // screen is still unchanged.
  std::optional<TabPoint> p2;
  if (p1 && idx + 1 < lines.size()) p2 = ReadTabPoint(fmt, lines[idx + 1]);
  if (!p1 || !p2) {
    Exclaim(ui, fmt.failed, "Open File");
    return Focus::None;
  }

  auto& f = screen.form();
  SelectVariable(screen);
  ClearVariable(screen);
  screen.MarkModified();
  int days = 0;
  double previous = p1->timeOfDay;
  auto put = [&](int row, const TabPoint& pt) {
    // The file gives times of day, so a time not later than the one before means that midnight has
    // passed. From 23.5 to 0.5, days becomes 1 and the elapsed time is 0.5 - 23.5 + 24 = 1. Two
    // equal times therefore count as a full day apart.
    if (row > 1 && pt.timeOfDay <= previous) ++days;
    previous = pt.timeOfDay;
    f.varTable.Set(row, 0, deck::PlainDecimal(pt.timeOfDay - p1->timeOfDay + 24.0 * days));
    f.varTable.Set(row, 1, pt.discharge);
  };
  put(1, *p1);
  put(2, *p2);
  int n = 2;
  // Stops at the grid's last row or the file's last line. A line that cannot be read ends the
  // import with the rows before it kept, and the title and start time, set after the loop,
  // unchanged.
  for (std::size_t i = idx + 2; n < f.varTable.Rows() - 1 && i < lines.size(); ++i) {
    std::optional<TabPoint> pt = ReadTabPoint(fmt, lines[i]);
    if (!pt) {
      Exclaim(ui, fmt.failed, "Open File");
      return Focus::None;
    }
    put(++n, *pt);
  }
  f.txtTitle = title;
  // The times written are counted from the first point, so the hydrograph starts at zero.
  f.txtStartTime = "0.0";
  f.txtDesired.clear();
  if (idx + static_cast<std::size_t>(n) < lines.size()) TellPointsLeftOut(ui);
  return Focus::txtDesired;
}

// ---- Tarvo ----------------------------------------------------------------

constexpr const char* kTarvoError = "Open Tarvo Hydrograph File Error";
constexpr const char* kLumisError = "Open Lumis Hydrograph File Error";

Focus TarvoError(deck::UiPort& ui) {
  Exclaim(ui, kTarvoError, "Error Message");
  return Focus::None;
}

// A ".SHY" block found in a Tarvo file, from its "HYD" line on.
Focus ImportDataBlock(HydrographScreen& screen, const std::vector<exchange::TarvoLine>& lines,
                      std::size_t hyd, deck::UiPort& ui) {
  screen.ImportText.clear();
  std::size_t i = hyd;
  for (; i < lines.size(); ++i) {
    screen.ImportText += lines[i].text + LineBreak;
    if (lines[i].word == "ENDTABLE") break;
  }
  // The lines ran out before ENDTABLE: the block is refused before the form is touched, though
  // ImportText already holds the partial text.
  if (i >= lines.size()) return TarvoError(ui);
  screen.MarkModified();
  if (!LoadHydrographForms(screen, screen.ImportText)) return TarvoError(ui);
  // Uses the increment the block has just put in txtConst, so it must follow the load.
  screen.setRowNum(deck::LeadingNumber(screen.form().txtConst));
  return Focus::None;
}

}  // namespace

// A firstFilter of 2 opens on the second pair, *.SHY for ExportTarvo; the Tarvo and Lumis imports
// open on all files.
FileDialogSpec DialogFor(HydroFileCommand command) {
  switch (command) {
    case HydroFileCommand::ExportTarvo:
      return {"", "All Files (*.*)|*.*|Hydrograph Data Files (*.SHY)|*.SHY", 2, true};
    case HydroFileCommand::ExportTab:
      return {"Select a file", "All Files (*.*)|*.*|Text Files (*.txt)|*.txt", 2, true};
    case HydroFileCommand::ImportTab:
    case HydroFileCommand::ImportFendra:
    case HydroFileCommand::ImportQuarnel:
      return {"Open File", "All Files (*.*)|*.*| Text Files (*.txt)|*.txt", 2, false};
    case HydroFileCommand::ImportTarvo:
      return {"Open File", "All Files (*.*)|*.*| Hydrograph Files (*.DHY)|*.DHY", 1, false};
    case HydroFileCommand::ImportLumis:
      return {"Open File", "All Files (*.*)|*.*| Hydrograph Files (*.hyd)|*.hyd", 1, false};
  }
  // Reached only by a value that is none of the enumerators.
  return {"", "", 1, false};
}

// Codes must stay one character long, as the Tarvo import looks for code[0] in the codes it
// gathered. Names serve as keys too: SelectedHydrographFor finds the code by the listed text.
const std::array<HydrographKind, 5> kHydrographKinds = {{
    {"1", "PSH Inflow Hydrograph"},
    {"3", "SDH Inflow Hydrograph"},
    {"5", "FBH Inflow Hydrograph"},
    {"7", "Special Event Hydrograph"},
    {"9", "Single Event Hydrograph"},
}};

// The Tarvo list leaves out kinds the file lacks, so a position there does not tell the kind and
// the name is looked up instead. With only codes 1 and 5 listed, selecting position 1 gives "5".
// Names that are no kind, as in a Lumis list, give the position.
std::string SelectedHydrographFor(const std::vector<std::string>& items, int selected) {
  if (selected < 0 || selected >= static_cast<int>(items.size())) return "-1";
  const std::string& text = items[static_cast<std::size_t>(selected)];
  for (const HydrographKind& k : kHydrographKinds)
    if (text == k.name) return k.code;
  return std::to_string(selected);
}

std::optional<std::string> ComposeHydrographDataFile(const frmHydrographData& form,
                                                     std::string* error) {
  // The title starts at column 31, after 3 + 27 characters; the increment and the first discharge
  // of a line start at column 21.
  std::string out = "HYD" + std::string(27, ' ') + form.txtTitle + LineBreak;
  out += std::string(20, ' ') + form.txtConst + LineBreak;
  const auto& g = form.grdTable;
  // r is the first row of each line of five, so the last pass covers rows 4996 to 5000.
  for (int r = 1; r <= 4996; r += 5) {
    // Only the first discharge of a line ends the table. A blank further along is written as ten
    // spaces and keeps the later values in their columns: seven discharges make two lines, the
    // second with rows 6 and 7 filled.
    if (g.Get(r, 1).empty()) break;
    std::string line(20, ' ');
    for (int k = 0; k < 5; ++k) {
      std::optional<std::string> t = FitField(g.Get(r + k, 1));
      if (!t) {
        if (error)
          *error = "The discharge of row " + std::to_string(r + k) + " does not fit 10 columns";
        return std::nullopt;
      }
      line += *t;
      // FitField returns at most 10 characters, so the subtraction cannot go below zero. The fifth
      // field is not padded.
      if (k < 4) line.append(10 - t->size(), ' ');
    }
    out += line + LineBreak;
  }
  out += std::string("ENDTABLE") + LineBreak;
  return out;
}

bool SaveTable(const frmHydrographData& form, const std::string& path, std::string* error) {
  std::optional<std::string> text = ComposeHydrographDataFile(form, error);
  // A discharge that does not fit ends the save here, before any file at path is replaced.
  if (!text) return false;
  return WriteFile(path, *text, error);
}

bool LoadHydrographForms(HydrographScreen& screen, std::string_view text) {
  auto& f = screen.form();
  f.txtConst.clear();
  ClearConstant(screen);
  screen.MarkModified();
  // Empty text is a valid empty block: the increment and discharges are cleared, the title stays.
  if (text.empty()) return true;
  const exchange::ShyBlock block = exchange::ReadShyBlock(text);
  if (block.title) f.txtTitle = *block.title;
  if (block.increment) f.txtConst = *block.increment;
  int row = 1;
  for (const std::optional<std::string>& q : block.discharges) {
    // A missing discharge still uses up its row, which keeps the later ones at their own time: 10,
    // none, 30 fill rows 1 and 3. Missing entries past the grid's last row do no harm, as the row
    // is checked only when there is a value to write.
    if (q) {
      if (row >= f.grdTable.Rows()) return false;
      f.grdTable.Set(row, 1, *q);
    }
    ++row;
  }
  return true;
}

std::string ComposeTabText(const deck::TextGrid& grid) {
  std::string out;
  for (int r = 1; r <= kHydroDataRows && r < grid.Rows(); ++r) {
    const std::string t = VbTrim(grid.Get(r, 0));
    const std::string q = VbTrim(grid.Get(r, 1));
    if (t.empty() || q.empty()) break;
    out += t + "\t" + q + LineBreak;
  }
  return out;
}

bool RefuseExportOfVariableStep(const HydrographScreen& screen, deck::UiPort& ui) {
  if (screen.constMode()) return false;
  Exclaim(ui, kExportTarvoVariable, "Save File");
  return true;
}

void mnuExport_Click(HydrographScreen& screen, const std::string& path, deck::UiPort& ui) {
  // The path is tested first, so a cancelled dialog does not bring up the refusal message.
  if (path.empty() || RefuseExportOfVariableStep(screen, ui)) return;
  if (!SaveTable(screen.form(), path)) Exclaim(ui, "Save File Error", "Error Message");
}

void mnuExportTab_Click(HydrographScreen& screen, const std::string& path, deck::UiPort& ui) {
  if (path.empty()) return;
  const auto& f = screen.form();
  std::string error;
  // Writes the grid of the time step mode now selected.
  if (!WriteFile(path, ComposeTabText(f.optConst() ? f.grdTable : f.varTable), &error)) {
    Exclaim(ui, "Export File Error", "Save File");
    ui.MessageBox(error, deck::kAppTitle, deck::MsgIcon::None);
  }
}

Focus mnuImportTab_Click(HydrographScreen& screen, const std::string& path, deck::UiPort& ui,
                         char decimalSeparator) {
  if (path.empty()) return Focus::None;
  const std::optional<std::vector<std::string>> read = exchange::ReadTextLines(path);
  if (!read) {
    Exclaim(ui, "Import Tab-delimited Text File Error", "Open File");
    return Focus::None;
  }
  const std::vector<std::string>& lines = *read;
  auto& f = screen.form();
  // The mode changes and the old points go only once the file has been read.
  SelectVariable(screen);
  ClearVariable(screen);
  int n = 0;
  for (std::size_t i = 0; i < lines.size() && n < kHydroDataRows && n + 1 < f.varTable.Rows();
       ++i) {
    ++n;
    std::string line = lines[i];
    // Each SplitTabField call removes the field it returns from line, so the first pass gets the
    // time and the second the discharge.
    for (int c = 0; c < 2; ++c)
      f.varTable.Set(
          n, c,
          core::FieldPaste(deck::SplitTabField(line), core::FieldKind::Number, decimalSeparator));
  }
  screen.varCell = {1, 0};
  f.txtTitle.clear();
  screen.MarkModified();
  // One row was filled for each line read, so more lines than n means that some were left out.
  if (lines.size() > static_cast<std::size_t>(n)) TellPointsLeftOut(ui);
  return Focus::txtDesired;
}

Focus mnuImportQuarnel_Click(HydrographScreen& screen, const std::string& path, deck::UiPort& ui) {
  return ImportTabTable(screen, path, kQuarnel, ui);
}

Focus mnuImportFendra_Click(HydrographScreen& screen, const std::string& path, deck::UiPort& ui) {
  return ImportTabTable(screen, path, kFendra, ui);
}

Focus mnuImportTarvo_Click(HydrographScreen& screen, const std::string& path,
                           const HydrographChooser& choose, deck::UiPort& ui) {
  if (path.empty()) return Focus::None;
  const std::optional<std::vector<exchange::TarvoLine>> read =
      exchange::ReadTarvoHydrographFile(path);
  if (!read) return TarvoError(ui);
  const std::vector<exchange::TarvoLine>& lines = *read;

  std::string codes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A "HYD" line anywhere in the file makes it a ".SHY" block, even after headers have been
    // gathered.
    if (lines[i].word == "HYD") return ImportDataBlock(screen, lines, i, ui);
    if (lines[i].header) codes += " " + lines[i].code;
  }
  if (codes.empty()) return Focus::None;

  std::vector<std::string> items;
  const char* lastCode = nullptr;
  // The list follows the order of kHydrographKinds, not that of the file.
  for (const HydrographKind& k : kHydrographKinds) {
    if (codes.find(k.code[0]) != std::string::npos) {
      items.push_back(k.name);
      lastCode = k.code;
    }
  }
  // Codes are joined with spaces, so one single-character code trims to length 1 and needs no
  // question, while " 1 5" trims to length 3 and opens the selection window with the first item
  // selected.
  if (VbTrim(codes).size() > 1) {
    std::optional<int> chosen = choose(items, items.empty() ? -1 : 0);
    if (!chosen) return Focus::None;  // closed without OK: no import
    screen.SelectedHydrograph = SelectedHydrographFor(items, *chosen);
  } else if (lastCode) {
    screen.SelectedHydrograph = lastCode;
  }
  const std::string choice = screen.SelectedHydrograph;

  std::size_t i = 0;
  while (i < lines.size() && !(lines[i].header && lines[i].code == choice)) ++i;
  if (i >= lines.size()) return Focus::None;
  // The line after the header carries the start time, and the one after that the first point; a
  // file that ends before either is an error.
  if (++i >= lines.size()) return TarvoError(ui);
  auto& f = screen.form();
  f.txtStartTime = lines[i].startTime;
  screen.MarkModified();
  const std::optional<double> start = deck::FortranFieldNumber(f.txtStartTime);
  if (!start || ++i >= lines.size()) return TarvoError(ui);

  screen.ImportText.clear();
  SelectConst(screen);
  ClearVariable(screen);
  ClearConstant(screen);
  int n = 0;
  // Below zero, so that a first point at time 0 passes the test for rising times.
  double previous = -1;
  while (n < f.varTable.Rows() - 1) {
    const exchange::TarvoLine& line = lines[i];
    const std::optional<double> t = deck::FortranFieldNumber(line.time);
    if (!t) return TarvoError(ui);
    // A time that does not rise ends the hydrograph without an error; the points before it are
    // kept.
    if (!(*t > previous)) break;
    ++n;
    // Times in the grids count from the hydrograph's start: with a start of 2, a file time of 2.5
    // becomes 0.5.
    const std::string time = deck::PlainDecimal(*t - *start);
    const std::string& q = line.discharge;
    f.varTable.Set(n, 0, time);
    f.grdTable.Set(n, 0, time);
    f.varTable.Set(n, 1, q);
    f.grdTable.Set(n, 1, q);
    previous = *t;
    // The hydrograph goes on only while the next line is marked as continued.
    if (++i >= lines.size() || !lines[i].continued) break;
  }
  screen.trimHydrographTable();
  const std::optional<double> t1 = deck::FortranFieldNumber(f.varTable.Get(1, 0));
  const std::optional<double> t2 = deck::FortranFieldNumber(f.varTable.Get(2, 0));
  if (!t1 || !t2) return TarvoError(ui);  // a single point gives no step
  screen.varCell = {1, 0};
  // The constant step is the gap between the first two points: times 0 and 0.25 give 0.25. Later
  // gaps are not compared with it.
  f.txtConst = f.txtDesired = deck::PlainDecimal(*t2 - *t1);
  f.txtTitle.clear();
  screen.PreviousIncrementText = f.txtConst;
  return Focus::txtConst;
}

Focus mnuImportLumis_Click(HydrographScreen& screen, const std::string& path,
                           const HydrographChooser& choose, deck::UiPort& ui) {
  if (path.empty()) return Focus::None;
  const std::optional<std::vector<exchange::LumisLine>> read =
      exchange::ReadLumisHydrographFile(path);
  if (!read) {
    Exclaim(ui, kLumisError, "Error Message");
    return Focus::None;
  }
  const std::vector<exchange::LumisLine>& lines = *read;
  // Without the marker line, marker ends at lines.size(): the item list stays empty and the import
  // ends quietly after the selection window.
  std::size_t marker = 0;
  while (marker < lines.size() && lines[marker].head != "INPUT HYDROGRAPH:") ++marker;
  std::vector<std::string> items;
  // After the marker, a line with a head opens a hydrograph, and lines with an empty head carry
  // its discharges.
  for (std::size_t i = marker + 1; i < lines.size(); ++i)
    if (!lines[i].head.empty()) items.push_back(lines[i].name);

  screen.SelectedHydrograph = "0";
  std::optional<int> chosen = choose(items, -1);
  if (!chosen) return Focus::None;  // closed without OK: no import
  screen.SelectedHydrograph = SelectedHydrographFor(items, *chosen);
  if (marker >= lines.size()) return Focus::None;

  auto fail = [&ui]() {
    Exclaim(ui, kLumisError, "Error Message");
    return Focus::None;
  };
  const int k = deck::VbValInt(screen.SelectedHydrograph).value_or(0);
  std::size_t i = marker + 1;
  if (i >= lines.size()) return fail();
  for (int j = 0; j < k; ++j) {
    if (++i >= lines.size()) return fail();
    while (i + 1 < lines.size() && lines[i].head.empty()) ++i;
  }
  const exchange::LumisLine& header = lines[i];
  auto& f = screen.form();
  f.txtTitle = header.title;
  f.txtStartTime = header.startTime;
  f.txtConst = header.increment;
  screen.MarkModified();
  double added = 0;
  // An amount in the header is added to each discharge, so 50 turns a discharge of 120 into 170;
  // an absent or empty field adds nothing.
  if (header.added && !header.added->empty()) {
    const std::optional<double> a = deck::FortranFieldNumber(*header.added);
    if (!a) return fail();
    added = *a;
  }
  // Steps to the first discharge line. A header on the file's last line keeps i where it is, and
  // its head then stops the loop below before it reads anything.
  if (i + 1 < lines.size()) ++i;

  SelectConst(screen);
  ClearConstant(screen);
  f.grdTable.Set(0, 0, " Time, hrs");
  f.grdTable.Set(0, 1, " Discharge, cfs");
  int n = 0;
  bool leftOut = false;
  while (i < lines.size() && lines[i].head.empty()) {
    // A blank field before a later value of its line is a missing discharge: skipped, it would
    // move every later value a time step early.
    const auto& fields = lines[i].discharges;
    // Blanks at the end of a line are allowed: 10, 20, blank gives two discharges, while 10,
    // blank, 30 is refused. Writing a + 1 < size also copes with a line of no fields, where size -
    // 1 would wrap round.
    for (std::size_t a = 0; a + 1 < fields.size(); ++a) {
      if (!fields[a].empty()) continue;
      for (std::size_t b = a + 1; b < fields.size(); ++b) {
        if (fields[b].empty()) continue;
        Exclaim(ui,
                std::string(kLumisError) + "\n\nLine " + std::to_string(i + 1) +
                    " has a blank discharge before a later one: the discharges after it would "
                    "fall a time step early. Fill in the missing discharge.",
                "Error Message");
        return Focus::None;
      }
    }
    for (const std::string& field : fields) {
      if (field.empty()) continue;
      const std::optional<double> q = deck::FortranFieldNumber(field);
      if (!q) return fail();
      // n advances only when a row is written. Once the grid is full the remaining fields are
      // still read, so a bad number there still fails the import.
      if (n < kHydroDataRows && n + 1 < f.grdTable.Rows())
        f.grdTable.Set(++n, 1, deck::PlainDecimal(*q + added));
      else
        leftOut = true;
    }
    ++i;
  }
  if (!f.txtConst.empty()) screen.setRowNum(deck::LeadingNumber(f.txtConst));
  screen.grdCell = {1, 1};
  if (leftOut) TellPointsLeftOut(ui);
  return Focus::txtConst;
}

}  // namespace orvane::inputspillway
