// The error table's layout rules and the target of a double click.
#include "gui/run/error_table.h"

#include <algorithm>

#include "deck/spillway_deck_builder.h"
#include "deck/vbconv.h"
#include "sim/checker/checker.h"

namespace orvane::run {

int ListedRowHeight(std::size_t textLength) {
  return static_cast<int>(textLength / 26 + 1) * kErrorTableLineHeight;
}

int FittedRowHeight(std::size_t textLength, int messageColumnWidth) {
  const long long lines =
      static_cast<long long>(textLength) * 100 / (static_cast<long long>(messageColumnWidth) + 1);
  return static_cast<int>(lines + 1) * kErrorTableLineHeight;
}

namespace {

// What the wrapped columns other than the message need.
int OtherColumnsHeight(const ErrorTableRow& cells,
                       const std::array<int, kErrorTableColumns>& widths) {
  int h = 0;
  for (const std::size_t c : {std::size_t{4}, std::size_t{6}})
    h = std::max(h, FittedRowHeight(cells[c].size(), widths[c]));
  return h;
}

}  // namespace

int RowHeightListed(const ErrorTableRow& cells) {
  return std::max(ListedRowHeight(cells[kErrorTableMessageColumn].size()),
                  OtherColumnsHeight(cells, kErrorTableColumnWidths));
}

int RowHeightFitted(const ErrorTableRow& cells, const std::array<int, kErrorTableColumns>& widths) {
  return std::max(
      FittedRowHeight(cells[kErrorTableMessageColumn].size(), widths[kErrorTableMessageColumn]),
      OtherColumnsHeight(cells, widths));
}

std::array<int, kErrorTableColumns> ErrorTableColumnWidths(int windowWidth) {
  std::array<int, kErrorTableColumns> widths = kErrorTableColumnWidths;
  if (windowWidth > kErrorTableWideWindow)
    widths[kErrorTableMessageColumn] = windowWidth - kErrorTableOtherColumns;
  return widths;
}

ErrorTableFit FitErrorTable(int windowWidth, int windowHeight, WindowState state) {
  ErrorTableFit fit{windowWidth, windowHeight, false, 0, 0};
  if (state == WindowState::Normal) {
    if (fit.windowHeight < kErrorTableMinHeight) fit.windowHeight = kErrorTableMinHeight;
    if (fit.windowWidth < kErrorTableMinWidth) fit.windowWidth = kErrorTableMinWidth;
  }
  if (state != WindowState::Minimized && fit.windowWidth > kErrorTableMinWidth &&
      fit.windowHeight > kErrorTableMinHeight) {
    fit.resizeGrid = true;
    fit.gridWidth = fit.windowWidth - 360;
    fit.gridHeight = fit.windowHeight - 720;
  }
  return fit;
}

bool ScreenHasTabs(int screen) {
  return screen == 7 || screen == 10;
}

namespace {

// The boxes of the fields of the cards outside the tables, by control word and slot (the
// slots of kCardFields in check_reports.cpp); two names where the screen's choices show one
// box or the other. No page holds the header card's program date (the builder writes it) or a
// spillway card's number (its place in the list): their findings lead to their page. Nor does
// any page hold the INTER card's step (this program never writes one): its findings open no page.
struct CardControl {
  std::string_view word;
  int slot;
  std::string_view control, other;
};
constexpr CardControl kCardControls[] = {
    // An option group by its first option: the caret goes to the group's selected option.
    {"OPTIO", 1, "optUser", ""},
    {"OPTIO", 2, "optEarth", ""},
    {"OPTIO", 5, "txtDrawdownElevation", ""},
    {"OPTIO", 7, "txtDrawdownTime", ""},
    // The template stands for the cross section of the simple rating option.
    {"TEMPL", 1, "optSimple", ""},
    {"HCMOD", 1, "optHcModel1", ""},
    {"HCMOD", 2, "txtBulkDensity", ""},
    {"HCMOD", 3, "txtKd", ""},
    {"HCMOD", 4, "txtUndrainedShear", ""},
    {"HCMOD", 5, "txtCriticalShearStress", ""},
    {"HCMOD", 6, "txtHeadcutIndex", ""},
    {"HYD", 1, "txtConst", ""},
    {"HYD", 2, "txtStartTime", ""},
    {"HYD", 3, "txtDesired", ""},
    {"STROU", 1, "txtStartRouting", ""},
    {"STROU", 2, "txtValleyFloor", ""},
    {"STROU", 3, "optFeet", ""},
    {"UPSTR", 1, "txtUpSlope", ""},
    {"UPSTR", 2, "txtUpRCI", ""},
    {"DAMCR", 1, "txtCrestWidth", ""},
    {"DAMCR", 2, "txtCrestRCI", ""},
    {"DAMCR", 3, "txtCoeff", ""},
    {"PSPIN", 1, "txtEntranceLossCoefficient", ""},
    {"PSPIN", 2, "txtWeirLength", ""},
    {"PSPIN", 3, "txtHighStageCrest", ""},
    {"PSPIN", 4, "txtLowStageCrest", ""},
    {"PSPIN", 5, "txtOrificeHeight", ""},
    {"PSPIN", 6, "txtOrificeWidth", ""},
    {"PSPDA", 1, "txtNumOfConduit", ""},
    {"PSPDA", 2, "txtLengthOfConduit", ""},
    {"PSPDA", 3, "txtDiameterOfConduit", ""},
    {"PSPDA", 4, "txtHeight", ""},
    {"PSPDA", 5, "txtManning", ""},
    {"PSPDA", 6, "txtInvertElevAtRiser", ""},
    {"PSPDA", 7, "txtInvertElevAtOutlet", ""},
    {"PSPCO", 1, "txtConduitOrificeDischargeCoefficient", ""},
    {"PSPCO", 2, "txtConduitOrificeArea", ""},
    {"PSPCO", 3, "txtOrificeLowStageWeirFlow", ""},
    {"PSPCO", 4, "txtOrificeLowStageFullFlow", ""},
    {"PSPCO", 5, "txtHighStageWeirCoefficient", "txtHoodWeirInletCoefficient"},
    {"PSPCO", 6, "txtFilletSize", ""},
    {"PSPHO", 1, "txtHorizInToBen", ""},
    {"PSPHO", 2, "txtHorizBenToOut", ""},
    {"PSPHO", 3, "txtElevationAtBend", ""},
    {"PSPHO", 4, "txtElevationAtOutlet", ""},
    {"PSPHO", 5, "txtHoodWeirInletCoefficient", ""},
    {"PSPHO", 6, "txtEntranceLossCoefficient", ""},
    {"ASSUR", 2, "txtSide", ""},
    {"ASSUR", 3, "txtBottom", ""},
    {"ASSUR", 5, "txtTopsoil", ""},
    {"ASSUR", 6, "txtEnd", ""},
    {"DWNST", 1, "txtDownSlope", ""},
    {"DWNST", 2, "txtDownRCI", ""},
    {"DWNST", 3, "txtDownVCF", ""},
    {"DWNST", 4, "txtDownCode", ""},
    {"DWNST", 5, "txtDownPI", ""},
    {"DWNST", 6, "txtDownDiameter", ""},
    {"RIPRA", 1, "txtDownSlope", ""},
    {"RIPRA", 2, "txtRiprapU", ""},
    {"RIPRA", 3, "txtRiprapD50", ""},
    {"RIPRA", 4, "txtRiprapT", ""},
    {"RIPRA", 5, "txtRiprapP", ""},
    {"BARES", 1, "txtDownSlope", ""},
    {"BARES", 2, "txtDownRCI", ""},
};

// The cards outside the tables whose boxes stand on another screen than the one the report
// names: the drawdown of the OPTION card on the hydrograph page, the template on the project
// information's rating option.
struct CardScreen {
  std::string_view word;
  int slot, screen;
};
constexpr CardScreen kCardScreens[] = {{"OPTIO", 5, 5}, {"OPTIO", 7, 5}, {"TEMPL", 1, 1}};

// The findings of the whole deck (the checker files them on its last card) whose box their
// message names, as the field of a card: the top of the dam against the valley floor, the dam's
// base elevation (the routing card's second field, the slot the finding carries).
struct DeckFinding {
  int code;
  std::string_view word;
  int slot;
};
constexpr DeckFinding kDeckFindings[] = {{7, "STROU", 2}};

// The boxes of the records a missing-record finding names by its slot (message 32): UPSTREAM,
// DAMCREST, DWNSTREAM, (CRESTPRFL: the crest grid), HCMODEL, STROUTE.
constexpr std::array<std::string_view, 7> kRecordControls = {
    "", "txtUpSlope", "txtCrestWidth", "txtDownSlope", "", "", "txtStartRouting"};

// The material page's property boxes by the field of an ASMATERIAL row (the material number
// first): plasticity index, diameter, percent clay (or detachment rate), density, headcut index.
std::vector<std::string> MaterialControls(int field) {
  static constexpr std::array<std::string_view, 7> kBoxes = {
      "", "", "propBox1", "propBox2", "propBox3", "propBox5", "propBox6"};
  if (field < 2 || field > 6) return {};
  std::vector<std::string> names{std::string(kBoxes[static_cast<std::size_t>(field)])};
  if (field == 4) names.emplace_back("propBox4");  // a detachment rate
  return names;
}

}  // namespace

std::vector<std::string> ControlsOfCardField(std::string_view word, int slot) {
  for (const CardControl& c : kCardControls) {
    if (c.word != word || c.slot != slot) continue;
    std::vector<std::string> names{std::string(c.control)};
    if (!c.other.empty()) names.emplace_back(c.other);
    return names;
  }
  return {};
}

namespace {

// Tabs of the spillway properties screen: the profile and surface conditions, the dimensions.
constexpr int kProfileTab = 0;
constexpr int kDimensionsTab = 1;

void SelectCell(FindingTarget& t, const deck::TextGrid& grid, int row, int col) {
  if (row < 1 || row >= grid.Rows() || col < 0 || col >= grid.Cols()) return;
  t.grid = &grid;
  t.gridRow = row;
  t.gridCol = col;
}

// The files hold the filled points and rows only, in order: a blank point or row on the screen
// is left out, so the n-th of the file is not the n-th of the screen's grid. Each gives the
// grid's column or row (from 1), or n itself when the screen holds fewer (a file changed since).
using Points = std::array<std::array<std::string, 100>, 2>;

// Point n of a profile or a boundary line.
int ColumnOfPoint(const Points& points, int n) {
  const std::vector<int> filled = deck::FilledPoints(points);
  return n >= 1 && n <= static_cast<int>(filled.size())
             ? filled[static_cast<std::size_t>(n - 1)] + 1
             : n;
}

// Reach n of a spillway deck's surface table: a reach ends at a filled point with a filled
// point before it.
int ColumnOfReach(const Points& profile, int n) {
  bool from = !deck::VbTrim(profile[0][0]).empty();
  for (int c = 1, k = 0; c < 100; ++c) {
    const bool filled = !deck::VbTrim(profile[0][static_cast<std::size_t>(c)]).empty();
    if (filled && from && ++k == n) return c;
    from = from || filled;
  }
  return n;
}

// Row n of a rating table: a row with both its elevation and its discharge.
int RowOfRating(const deck::TextGrid& grid, int n) {
  for (int r = 1, k = 0; r < grid.Rows(); ++r)
    if (!deck::VbTrim(grid.Get(r, 1)).empty() && !deck::VbTrim(grid.Get(r, 2)).empty() && ++k == n)
      return r;
  return n;
}

// The spillway's record, for s from 0.
const deck::AuxSpillwayRecord& RecordOf(const deck::Project& p, int s) {
  return p.AuxSpillwayRecords[static_cast<std::size_t>(std::clamp(s, 0, deck::kSpillways - 1))];
}

// Material m (from 1, as the deck numbers them) of spillway s.
const deck::MaterialRecord* MaterialOf(const deck::Project& p, int s, int m) {
  if (s < 0 || s >= deck::kSpillways || m < 1 || m > deck::kMaterialPositions) return nullptr;
  const int r = p.MaterialOrder[static_cast<std::size_t>(s)][static_cast<std::size_t>(m - 1)];
  if (r < 0 || r >= deck::kMaterialRecords) return nullptr;
  return &p.MaterialRecords[static_cast<std::size_t>(s)][static_cast<std::size_t>(r)];
}

// A control-file finding on the table of spillway s (0 to 2): its page, tab and cell.
void SpillwayTableTarget(FindingTarget& t, const CheckerMessage& m, const deck::Project& p,
                         const std::function<bool(int)>& hasWindow) {
  const int s = m.tableSpillway - 1;
  const int row = m.tableRow, slot = m.slot;
  int screen = 9, tab = -1;
  if (m.table == FindingTable::SpillwaySurface) {
    if (row >= 1) {
      // Row k is profile point k (station, elevation) and its surface conditions.
      screen = 10;
      tab = kProfileTab;
      const int col = ColumnOfPoint(RecordOf(p, s).Profile, row);
      if (slot == 1 || slot == 2) SelectCell(t, p.frmAuxSpillwayProfile.grdProfile, slot, col);
      if (slot >= 3 && slot <= 6) SelectCell(t, p.frmAuxSpillwayProfile.grdCond, slot - 1, col);
    } else if (slot == 2 || slot == 3 || slot == 5 || slot == 6 || m.code == 17 || m.code == 71 ||
               m.code == 72) {
      // The side slope, bottom width, topsoil depth (or surface diameter) and exit channel end;
      // the messages of a missing value name the box by their text.
      screen = 10;
      tab = kDimensionsTab;
      int field = slot;
      if (m.code == 17)
        field = deck::LeadingNumber(RecordOf(p, s).SideSlope) <= 0 ? 2 : 3;
      else if (m.code == 71)
        field = 5;
      else if (m.code == 72)
        field = 6;
      t.controls = ControlsOfCardField("ASSUR", field);
    }
  } else {
    if (row >= 1 || m.screen == 11) screen = 11;
    if (row >= 1 && (slot == 1 || slot == 2)) {
      const deck::TextGrid& grid = p.frmAuxRatingTable.grdTable[static_cast<std::size_t>(s)];
      SelectCell(t, grid, RowOfRating(grid, row), slot);
    }
  }
  t.currentSpillway = static_cast<int16_t>(s);
  if (screen != 9 && hasWindow(screen)) {
    t.screen = screen;
    t.tabIndex = tab;
  } else {
    t.screen = 9;
    t.grid = nullptr;
    t.controls.clear();
  }
}

// A control-file finding on a row of one of the dam's tables: its cell.
void DamTableCell(FindingTarget& t, const CheckerMessage& m, const deck::Project& p) {
  const int row = m.tableRow, slot = m.slot;
  const auto on = [&](FindingTable table, int screen) {
    return m.table == table && m.screen == screen;
  };
  if (on(FindingTable::CrestProfile, 3)) {
    // One point a column: station in row 1, elevation in row 2.
    if (slot == 1 || slot == 2) SelectCell(t, p.frmDamSurface.grdTable, slot, row);
  } else if (on(FindingTable::Structure, 4)) {
    // A finding on the table's closing card (the zero storage against the base of the dam)
    // goes to the table's last row, not to the empty row after it.
    const deck::TextGrid& g = p.frmStructureTable.grdTable;
    int last = 0;
    while (last + 1 < g.Rows() && !deck::VbTrim(g.Get(last + 1, 1)).empty()) ++last;
    if (slot >= 1 && slot <= 4) SelectCell(t, g, last >= 1 ? std::min(row, last) : row, slot);
  } else if (on(FindingTable::Hydrograph, 5)) {
    // Five discharges a row at a constant increment, one time and discharge a row otherwise.
    if (p.frmHydrographData.optConst()) {
      if (slot >= 1 && slot <= 5)
        SelectCell(t, p.frmHydrographData.grdTable, (row - 1) * 5 + slot, 1);
    } else if (slot == 1 || slot == 2) {
      SelectCell(t, p.frmHydrographData.varTable, row, slot - 1);
    }
  } else if (on(FindingTable::Tailwater, 8)) {
    if (slot == 1 || slot == 2) SelectCell(t, p.frmPSRatingTable.grdTable, row, slot);
  }
}

// A deck finding on a row of the spillway's profile (three points a row) or surface table (one
// reach a row, its conditions from field 3 on).
void DeckTableCell(FindingTarget& t, const CheckerMessage& m, const deck::Project& p) {
  // A finding the deck's text placed (LocateDeckFindings) names its cell itself.
  if (m.code == 26 || m.material != 0 || m.deckGrid != CheckerMessage::DeckGrid::None) return;
  if (t.screen != 10 || m.tab != 1 || m.tableRow < 1 || m.field < 1) return;
  const Points& profile = RecordOf(p, t.currentSpillway).Profile;
  if (IsReachMessage(m.code)) {
    const int reach = ColumnOfReach(profile, m.tableRow);
    if (m.field >= 3 && m.field <= 6)
      SelectCell(t, p.frmAuxSpillwayProfile.grdCond, m.field - 1, reach);
    // A reach's stations are the profile's: it ends at the point of its column and begins at the
    // filled point before it (the page has no box of their own).
    if (m.field == 1 || m.field == 2) {
      int point = reach;
      if (m.field == 1) do
          --point;
        while (point > 0 && deck::VbTrim(profile[0][static_cast<std::size_t>(point)]).empty());
      if (point >= 0 && point < 100)
        SelectCell(t, p.frmAuxSpillwayProfile.grdProfile, 1, point + 1);
    }
    return;
  }
  const int point = (m.tableRow - 1) * 3 + (m.field + 1) / 2;
  SelectCell(t, p.frmAuxSpillwayProfile.grdProfile, m.field % 2 == 1 ? 1 : 2,
             ColumnOfPoint(profile, point));
}

// A row of the material table after the material lines is an external fill's (the topsoil's
// first when both are written): its properties stand on the fill's own tab, not on a material
// of the materials tab.
void FillRowTarget(FindingTarget& t, const deck::Project& p) {
  constexpr int kTopsoilTab = 4, kFillTab = 5;
  const int s = t.currentSpillway;
  if (t.material < 1 || s < 0 || s >= deck::kSpillways) return;
  const int extra = t.material - p.MaterialCounts[static_cast<std::size_t>(s)];
  if (extra < 1 || t.grid != nullptr) return;
  const deck::AuxSpillwayRecord& rec = RecordOf(p, s);
  const bool topsoil = extra == 1 && rec.FillExternal[0];
  const bool fill = !topsoil && rec.FillExternal[1] && extra == (rec.FillExternal[0] ? 2 : 1);
  if (!topsoil && !fill) return;
  t.material = 0;
  t.tabIndex = topsoil ? kTopsoilTab : kFillTab;
}

// The box of a finding that names one: a field of a card outside the tables, the first box of a
// missing record (the crest profile's first cell), a material's property.
void FieldOfFinding(FindingTarget& t, const CheckerMessage& m, const deck::Project& p) {
  if (t.grid != nullptr || t.tabFails) return;
  if (m.spillway == 0) {
    if (m.code == 32 && m.slot >= 1 && m.slot <= 6) {
      if (m.slot == 4 && t.screen == 3) SelectCell(t, p.frmDamSurface.grdTable, 1, 1);
      const std::string_view box = kRecordControls[static_cast<std::size_t>(m.slot)];
      if (!box.empty()) t.controls = {std::string(box)};
      return;
    }
    for (const DeckFinding& d : kDeckFindings) {
      if (d.code == m.code && d.slot == m.slot) {
        t.controls = ControlsOfCardField(d.word, d.slot);
        return;
      }
    }
    if (m.word.empty()) return;
    const int outlet = OutletFindingSlot(m.code);
    t.controls = outlet != 0 && m.word == "PSPDA" ? ControlsOfCardField("PSPDA", outlet)
                                                  : ControlsOfCardField(m.word, m.slot);
    for (const CardScreen& c : kCardScreens)
      if (c.word == m.word && c.slot == m.slot) t.screen = c.screen;
    return;
  }
  if (t.screen == 10 &&
      (m.deckGrid != CheckerMessage::DeckGrid::None || !m.control.empty() || m.material != 0)) {
    const deck::frmAuxSpillwayProfile& f = p.frmAuxSpillwayProfile;
    using DeckGrid = CheckerMessage::DeckGrid;
    if (m.deckGrid != DeckGrid::None) {
      // A point of the profile or of a material's boundary line, a reach: its column on the
      // screen.
      int col = m.gridCol;
      if (m.deckGrid == DeckGrid::Profile) {
        col = ColumnOfPoint(RecordOf(p, t.currentSpillway).Profile, col);
      } else if (m.deckGrid == DeckGrid::Conditions) {
        col = ColumnOfReach(RecordOf(p, t.currentSpillway).Profile, col);
      } else if (m.deckGrid == DeckGrid::Boundary) {
        if (const deck::MaterialRecord* r = MaterialOf(p, t.currentSpillway, m.material))
          col = ColumnOfPoint(r->BoundaryPoints, col);
      }
      SelectCell(t,
                 m.deckGrid == DeckGrid::Profile      ? f.grdProfile
                 : m.deckGrid == DeckGrid::Conditions ? f.grdCond
                                                      : f.grdTable,
                 m.gridRow, col);
    }
    if (!m.control.empty()) t.controls = {m.control};
    if (m.material != 0) t.material = m.material;
    // A material's row: the property of its field.
    if (m.material != 0 && m.control.empty() && m.deckGrid == DeckGrid::None)
      t.controls = MaterialControls(m.field);
    FillRowTarget(t, p);
    return;
  }
  // A deck's material row: the material, then its property.
  if (t.screen == 10 && m.tab == 3 && m.tableRow >= 1 && IsMaterialMessage(m.code)) {
    t.material = m.tableRow;
    t.controls = MaterialControls(m.field);
    FillRowTarget(t, p);
  }
}

}  // namespace

namespace {
FindingTarget TargetOfFindingRow(const CheckerList& list, int row, const deck::Project& project,
                                 const std::function<bool(int screen)>& hasWindow);
}  // namespace

FindingTarget TargetOfFinding(const CheckerList& list, int row, const deck::Project& project,
                              const std::function<bool(int screen)>& hasWindow) {
  FindingTarget t = TargetOfFindingRow(list, row, project, hasWindow);
  // A row written as 32767 means "32767 or more": the page opens, no cell is chosen.
  if (row >= 1 && row <= static_cast<int>(list.messages.size()) &&
      list.messages[static_cast<std::size_t>(row - 1)].tableRow >= 32767) {
    t.grid = nullptr;
    t.gridRow = t.gridCol = 0;
  }
  return t;
}

namespace {
FindingTarget TargetOfFindingRow(const CheckerList& list, int row, const deck::Project& project,
                                 const std::function<bool(int screen)>& hasWindow) {
  FindingTarget t;
  if (row < 1 || row > static_cast<int>(list.messages.size())) return t;
  CheckerMessage m = list.messages[static_cast<std::size_t>(row - 1)];
  // A table that does not end at its own ENDTABLE names the row it ends after: the row's first
  // cell, whichever slot of the card the report put the finding in.
  if (checker::IsTableEndMessage(m.code)) m.slot = 1;
  if (m.screen < 1 || m.screen > 12 || m.spillway < 0 || m.spillway > 3) return t;
  // This program never writes an INTER card and no page holds its step: the finding is mended
  // in the file, and no page is opened where a typed correction would replace another value.
  if (m.spillway == 0 && m.word == "INTER") return t;
  // An ENDRUN card that ends the deck early is mended in the file too: no page holds it.
  if (m.spillway == 0 && m.code == checker::kMsgMainDeckAfterEndRun) return t;
  if (!hasWindow(m.screen)) {
    t.outcome = FindingTarget::Outcome::NotLoaded;
    return t;
  }
  t.outcome = FindingTarget::Outcome::Show;
  t.screen = m.screen;
  if (m.spillway == 0) {
    t.currentSpillway = 0;
    if (m.screen >= 9 && m.screen <= 11 &&
        (m.table == FindingTable::SpillwaySurface || m.table == FindingTable::SpillwayRating) &&
        m.tableSpillway >= 1 && m.tableSpillway <= 3) {
      SpillwayTableTarget(t, m, project, hasWindow);
      return t;
    }
    if (t.screen == 10 || t.screen == 11) t.screen = 9;
    DamTableCell(t, m, project);
  } else {
    t.currentSpillway = static_cast<int16_t>(m.spillway - 1);
    if (t.screen == 9 && hasWindow(10)) t.screen = 10;
  }
  if (m.tab >= 1) {
    if (ScreenHasTabs(t.screen)) {
      t.tabIndex = m.tab - 1;
    } else {
      t.tabFails = true;
      t.grid = nullptr;
    }
  }
  if (m.spillway != 0) DeckTableCell(t, m, project);
  FieldOfFinding(t, m, project);
  // A box of a page outside the input screens (the headcut page), which has no tabs.
  if (!m.form.empty() && !m.control.empty()) {
    t.form = m.form;
    t.controls = {m.control};
    t.tabIndex = -1;
    t.grid = nullptr;
  }
  return t;
}
}  // namespace

void NameOpenedScreens(CheckerList& list, const deck::Project& project,
                       const ScreenTitles& titles) {
  const auto every = [](int) { return true; };
  const std::size_t n = std::min(list.messages.size(), list.rows.size());
  for (std::size_t k = 0; k < n; ++k) {
    const FindingTarget t = TargetOfFinding(list, static_cast<int>(k) + 1, project, every);
    if (t.outcome != FindingTarget::Outcome::Show) continue;
    if (t.form == kHeadcutForm)
      list.rows[k][4] = kHeadcutTitle;
    else if (t.screen >= 1 && t.screen <= 12)
      list.rows[k][4] = titles[static_cast<std::size_t>(t.screen)];
    // The tab it opens (from 1), where the report's may differ: a spillway table's finding on
    // its page's first tab, an external fill's row on the fill's own tab.
    if (t.tabIndex >= 0 && !t.tabFails)
      list.rows[k][5] = std::to_string(t.tabIndex + 1);
    else if (!t.form.empty())
      list.rows[k][5] = "0";
  }
}

}  // namespace orvane::run
