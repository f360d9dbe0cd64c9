#include "deck/control_deck.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "deck/helpers.h"
#include "deck/vbconv.h"

namespace orvane::deck {

namespace {

bool Blank(std::string_view s) {
  return VbTrim(s).empty();
}

// Appends one card and the line break.
void Card(std::string& deck, const std::string& card) {
  deck += card;
  deck += LineBreak;
}

// A constant-increment ordinate: fitted to 10, and with a point in it never
// reaching column 10 (a point in the eighth place drops the point and decimals).
std::string HydOrdinate(std::string_view cell) {
  std::string v = Fit(cell, 10);
  if (v.find('.') == std::string::npos) return v;
  if (v[7] == '.') return v.substr(0, 7) + "   ";
  return v.substr(0, 9) + " ";
}

// Where each table of the deck ends: the first point (row, or column of the crest profile)
// that is not written. The tables stop at their first incomplete point.
int StructureEnd(const TextGrid& g) {
  int r = 1;
  while (r < g.Rows() && !Blank(g.Get(r, 1))) ++r;
  return r;
}

int CrestEnd(const TextGrid& g) {
  int c = 1;
  while (c < g.Cols() && !Blank(g.Get(1, c)) && !Blank(g.Get(2, c))) ++c;
  return c;
}

int TailwaterEnd(const TextGrid& g) {
  int r = 1;
  while (r < g.Rows() && !Blank(g.Get(r, 1)) && !Blank(g.Get(r, 2))) ++r;
  return r;
}

// Points of a hydrograph the deck holds: the screen's table, in either time step.
constexpr int kHydrographPoints = 5000;

// Five ordinates to a card; a card whose first ordinate is blank ends the table.
int ConstHydrographEnd(const TextGrid& g) {
  int r = 1;
  while (r <= kHydrographPoints - 4 && !Blank(HydOrdinate(g.Get(r, 1)))) r += 5;
  return r;
}

// One point to a card, every row of the table: the cards end at the first incomplete row.
int VariableHydrographEnd(const TextGrid& g) {
  int r = 1;
  while (r <= kHydrographPoints && !Blank(Fit(g.Get(r, 0), 10)) && !Blank(Fit(g.Get(r, 1), 10)))
    ++r;
  return r;
}

// A table's points from `end` on, of which the cells `first` to `last` across hold data:
// the gap when any of them is filled.
std::optional<TableGap> GapAfter(const TextGrid& g, bool columns, int end, int first, int last,
                                 const char* table, const char* unit) {
  const int points = columns ? g.Cols() : g.Rows();
  auto filled = [&](int k) {
    for (int f = first; f <= last; ++f)
      if (!Blank(columns ? g.Get(f, k) : g.Get(k, f))) return true;
    return false;
  };
  TableGap gap{table, unit, end, 0, true};
  for (int k = end; k < points; ++k)
    if (filled(k)) gap.last = k;
  if (gap.last == 0) return std::nullopt;
  gap.empty = !filled(end);
  return gap;
}

// The constant-step hydrograph's cards end at `end`; a blank ordinate inside them is written
// as a blank field, which the simulator reads as a discharge of 0. The first blank row that a
// filled row follows (blanks after the last value only end the hydrograph).
std::optional<TableGap> BlankInsideCards(const TextGrid& g, int end) {
  int last = 0;
  for (int r = 1; r < end && r < g.Rows(); ++r)
    if (!Blank(HydOrdinate(g.Get(r, 1)))) last = r;
  for (int r = 1; r < last; ++r)
    if (Blank(HydOrdinate(g.Get(r, 1))))
      return TableGap{"Hydrograph Data Table", "row", r, last, true, true};
  return std::nullopt;
}

// The Surface Profile of auxiliary spillway i, as both decks write it: its points up to the first
// without a Station or an Elevation, the reaches joining the points that have a Station. A point
// with data after that one would be left out, or its reaches joined with their Surface Conditions
// lost; a Station without an Elevation is written with a blank one, which the simulator refuses.
std::optional<TableGap> ProfileGap(const Project& p, int i) {
  const auto& points = p.AuxSpillwayRecords[static_cast<std::size_t>(i)].Profile;
  constexpr int kPoints = 100;
  const auto station = [&](int k) { return !Blank(points[0][static_cast<std::size_t>(k)]); };
  const auto elevation = [&](int k) { return !Blank(points[1][static_cast<std::size_t>(k)]); };
  int end = 0;
  while (end < kPoints && station(end) && elevation(end)) ++end;
  int last = -1;
  for (int k = end; k < kPoints; ++k)
    if (station(k) || elevation(k)) last = k;
  if (last < 0) return std::nullopt;
  const std::string table =
      "Surface Profile of auxiliary spillway " + VbTrim(p.frmAuxSpillways.txtsway[i]);
  const std::string at = "column " + std::to_string(end + 1);
  TableGap gap{table, "column", end + 1, last + 1, !station(end) && !elevation(end)};
  gap.spillway = i;
  gap.tab = 0;
  gap.gridCol = end + 1;
  gap.gridRow = station(end) && !elevation(end) ? 2 : 1;
  if (station(end) && !elevation(end)) {
    gap.text = "The " + table + " has a Station without an Elevation in " + at +
               ": the simulator cannot run on it. Enter its Elevation or delete " + at +
               ", then save again.";
  } else if (elevation(end)) {
    gap.text = "The " + table + " has an Elevation without a Station in " + at +
               ": it would not be saved. Enter its Station or delete " + at + ", then save again.";
  } else {
    gap.inside = true;
    gap.text = "The " + table + " has an empty " + at + " before column " +
               std::to_string(last + 1) +
               ", which holds data: the profile would be saved without it, the reaches beside it "
               "joined or lost with their Surface Conditions. Complete or delete " +
               at + ", then save again.";
  }
  return gap;
}

// Whether the simulator takes `text` as an in-place fill's material number among the spillway's
// n materials: a whole number from 1 to n. A blank or 0 is read as no fill of the spillway's
// own (the default topsoil, material 1 for the general fill), a number past n names no row, and
// two numbers it changes: a topsoil of 99 to 50, a general fill of 50 to 100.
bool InPlaceNumberUsable(std::string_view text, bool generalFill, int n) {
  std::string_view t = text;
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty() || t.size() > 3) return false;
  int m = 0;
  for (const char c : t) {
    if (c < '0' || c > '9') return false;
    m = m * 10 + (c - '0');
  }
  if (m < 1 || m > n) return false;
  return generalFill ? m != 50 : m < 99;
}

// An external fill of an integrity analysis is written as a material row of its own properties:
// without its Representative Dia the simulator refuses the row (a diameter of 0). An in-place
// fill is written as the number of one of the spillway's materials: one the simulator cannot
// take for it names no row, and the pass stops.
std::optional<TableGap> FillGap(const Project& p, int i) {
  if (!p.frmAuxSpillways.optVexa(i)) return std::nullopt;
  const AuxSpillwayRecord& rec = p.AuxSpillwayRecords[static_cast<std::size_t>(i)];
  const int n = p.MaterialCounts[static_cast<std::size_t>(i)];
  if (n < 0 || n + 2 >= kMaterialRecords) return std::nullopt;
  const std::string spillway = VbTrim(p.frmAuxSpillways.txtsway[i]);
  for (int f = 0; f < 2; ++f) {
    const std::string choice = f == 0 ? "Topsoil Fill" : "General Fill";
    const std::string& number = rec.FillMaterial[static_cast<std::size_t>(f)];
    if (rec.FillInPlace[static_cast<std::size_t>(f)] && !InPlaceNumberUsable(number, f == 1, n)) {
      TableGap gap{"Fill Options", "box", 0, 0, true};
      gap.spillway = i;
      gap.tab = 3;
      gap.control = "materNum" + std::to_string(f + 1);
      gap.text =
          "The Fill Options of auxiliary spillway " + spillway + " give " +
          (Blank(number) ? std::string("no Material No.") : "Material No. " + VbTrim(number)) +
          " for the In-Place Material of its " + choice + ": ";
      gap.text += n == 0 ? "the spillway has no materials of its own, and the simulator cannot "
                           "run on it. Choose another " +
                               choice + ", then save again."
                         : "it names none of the spillway's " + std::to_string(n) +
                               " materials that the simulator can take for it, and the simulator "
                               "cannot run on it. Enter a number from 1 to " +
                               std::to_string(n) + ", or choose another " + choice +
                               ", then save again.";
      return gap;
    }
    const MaterialRecord& fill =
        p.MaterialRecords[static_cast<std::size_t>(i)][static_cast<std::size_t>(n + 1 + f)];
    if (!rec.FillExternal[static_cast<std::size_t>(f)] || !Blank(fill.RepresentativeDiameter))
      continue;
    const std::string page = f == 0 ? "Topsoil Material Properties" : "Fill Material Properties";
    TableGap gap{page, "box", 0, 0, true};
    gap.spillway = i;
    gap.tab = 4 + f;
    gap.control = "propBox2";
    gap.text = "The " + page + " of auxiliary spillway " + spillway +
               " have no Representative Dia (in): the External Material of its " + choice +
               " would be saved without it, and the simulator cannot run on it. Enter it, or "
               "choose another " +
               choice + " on Fill Options, then save again.";
    return gap;
  }
  return std::nullopt;
}

std::string HeaderCard(const Project& p) {
  return "ORVANE    01/01/2009" + p.frmProjectInformation.txtWatershedID;
}

std::string HcModelCard(const Project& p) {
  const auto& m = p.Properties;
  const std::string blank10(10, ' ');
  if (m.optHcModel == 1)
    return "HCMODEL   1" + std::string(9, ' ') + blank10 + Fit(m.txtKd, 10) + blank10 +
           Fit(m.txtCriticalShearStress, 10) + m.txtHeadcutIndex;
  return "HCMODEL   2" + std::string(9, ' ') + Fit(m.txtBulkDensity, 10) + Fit(m.txtKd, 10) +
         Fit(m.txtUndrainedShear, 10) + m.txtCriticalShearStress;
}

void StructureBlock(const Project& p, std::string& deck) {
  const auto& s = p.frmStructureTable;
  Card(deck, "STROUTE   " + Fit(s.txtStartRouting, 10) + Fit(s.txtValleyFloor, 10) +
                 (s.routingUnit == frmStructureTable::RoutingUnit::optFeet ? "FEET" : "CFS"));
  Card(deck, "STRUCTURE " + Fit(s.txtStructureID, 10));
  const TextGrid& g = s.grdTable;
  const int end = StructureEnd(g);
  for (int r = 1; r < end; ++r) {
    Card(deck, std::string(20, ' ') + FitTrim(g.Get(r, 1), 10) + FitTrim(g.Get(r, 2), 10) +
                   FitTrim(g.Get(r, 3), 10) + FitTrim(g.Get(r, 4), 10));
  }
  Card(deck, "ENDTABLE");
}

void SurfaceCards(const Project& p, std::string& deck) {
  const auto& d = p.frmDamSurface;
  const auto& info = p.frmProjectInformation;
  Card(deck, "UPSTREAM  " + Fit(d.txtUpSlope, 10) + d.txtUpRCI);
  Card(deck,
       "DAMCREST  " + Fit(d.txtCrestWidth, 10) + Fit(d.txtCrestRCI, 10) + Fit(d.txtCoeff, 10));
  std::string c = "DWNSTREAM " + Fit(d.txtDownSlope, 10);
  using P = frmProjectInformation::Protection;
  if (info.protection == P::optEarth) {
    c += Fit(d.txtDownRCI, 10) + Fit(d.txtDownVCF, 10) + Fit(d.txtDownCode, 10) +
         Fit(d.txtDownPI, 10) + d.txtDownDiameter;
  } else if (info.protection == P::optRipRap) {
    c += Fit(d.txtRiprapU, 10) + Fit(d.txtRiprapD50, 10) + Fit(d.txtRiprapT, 10) +
         Fit(d.txtRiprapP, 10);
  } else {
    c += info.optBreachAnalysis() ? d.txtDownRCI : Fit(d.txtDownRCI, 10);
  }
  Card(deck, c);

  Card(deck, "CRESTPRFL ");
  const TextGrid& g = d.grdTable;
  const int end = CrestEnd(g);
  for (int col = 1; col < end; ++col)
    Card(deck, std::string(10, ' ') + FitTrim(g.Get(1, col), 10) + FitTrim(g.Get(2, col), 10));
  Card(deck, "ENDTABLE");
}

void PrincipalSpillwayCards(const Project& p, std::string& deck) {
  const auto& c = p.frmPSConduit;
  using T = frmPSType::Type;
  const T type = p.frmPSType.type;
  const bool twoStage = type == T::optTwoCir || type == T::optTwoRec;
  std::string inlet = "PSpINLET  " + Fit(c.txtEntranceLossCoefficient, 10) +
                      Fit(c.txtWeirLength, 10) + Fit(c.txtHighStageCrest, 10);
  if (twoStage)
    inlet += Fit(c.txtLowStageCrest, 10) + Fit(c.txtOrificeHeight, 10) + Fit(c.txtOrificeWidth, 10);
  Card(deck, inlet);

  const char* code = type == T::optSingleCir   ? "SC"
                     : type == T::optSingleRec ? "SR"
                     : type == T::optTwoCir    ? "TC"
                     : type == T::optTwoRec    ? "TR"
                                               : "HD";
  Card(deck, "PSpDATA   " + Fit(c.txtNumOfConduit, 5) + Fit(c.txtLengthOfConduit, 5) +
                 Fit(c.txtDiameterOfConduit, 10) + Fit(c.txtHeight, 10) + Fit(c.txtManning, 10) +
                 Fit(c.txtInvertElevAtRiser, 10) + Fit(c.txtInvertElevAtOutlet, 10) + code);

  if (p.frmPSType.optHood()) {
    const bool bend = c.pipe == frmPSConduit::Pipe::optBendInPipe;
    std::string hood = "PSpHOOD   " + Fit(c.txtHorizInToBen, 10);
    hood +=
        bend ? Fit(c.txtHorizBenToOut, 10) + Fit(c.txtElevationAtBend, 10) : std::string(20, ' ');
    // The page's weir box, which PSpCOEFFS carries too: the simulator reads the hood's here.
    hood += Fit(c.txtElevationAtOutlet, 10) + Fit(c.txtHoodWeirInletCoefficient, 10) +
            Fit(c.txtEntranceLossCoefficient, 10) + (bend ? "B" : "S");
    Card(deck, hood);
  }

  Card(deck, "PSpCOEFFS " + Fit(c.txtConduitOrificeDischargeCoefficient, 10) +
                 Fit(c.txtConduitOrificeArea, 10) + Fit(c.txtOrificeLowStageWeirFlow, 10) +
                 Fit(c.txtOrificeLowStageFullFlow, 10) +
                 Fit(p.frmPSType.optHood() ? c.txtHoodWeirInletCoefficient
                                           : c.txtHighStageWeirCoefficient,
                     10) +
                 Fit(c.txtFilletSize, 10));
}

void TailwaterBlock(const Project& p, std::string& deck) {
  Card(deck, "TAILWATER");
  const TextGrid& g = p.frmPSRatingTable.grdTable;
  const int end = TailwaterEnd(g);
  for (int r = 1; r < end; ++r)
    Card(deck, std::string(10, ' ') + FitTrim(g.Get(r, 1), 10) + FitTrim(g.Get(r, 2), 10));
  Card(deck, "ENDTABLE");
}

void AuxSpillwayBlock(const Project& p, int i, std::string& deck) {
  const auto& a = p.frmAuxSpillways;
  const std::string number(1, static_cast<char>('1' + i));
  const char* code = a.optNone(i) ? "0" : a.optVexa(i) ? "1" : "2";
  if (a.optProfile(i)) {
    const AuxSpillwayRecord& rec = p.AuxSpillwayRecords[i];
    Card(deck, "ASSURFACE " + number + Fit(a.txtsway[i], 9) + Fit(rec.SideSlope, 10) +
                   Fit(rec.BottomWidth, 9) + code + Fit(rec.TopsoilDepth, 10) + rec.ExitChannelEnd);
    for (int j = 0; j < 100; ++j) {
      if (Blank(rec.Profile[0][j])) continue;
      Card(deck,
           std::string(10, ' ') + FitTrim(rec.Profile[0][j], 10) + FitTrim(rec.Profile[1][j], 10) +
               FitTrim(rec.Conditions[0][j], 10) + FitTrim(rec.Conditions[1][j], 10) +
               FitTrim(rec.Conditions[2][j], 10) +
               (a.optStability(i) ? std::string(10, ' ') : FitTrim(rec.Conditions[3][j], 10)));
    }
  } else {
    Card(deck, "ASRATING  " + number + Fit(a.txtsway[i], 9) + code);
    const TextGrid& g = p.frmAuxRatingTable.grdTable[i];
    for (int r = 1; r < g.Rows(); ++r) {
      if (Blank(g.Get(r, 1)) || Blank(g.Get(r, 2))) continue;
      Card(deck, std::string(10, ' ') + FitTrim(g.Get(r, 1), 10) + FitTrim(g.Get(r, 2), 10));
    }
  }
  Card(deck, "ENDTABLE");
}

}  // namespace

std::string FitTrim(std::string_view text, std::size_t width) {
  return Fit(VbTrim(text), width);
}

std::string OptionCard(const Project& p) {
  const auto& info = p.frmProjectInformation;
  const auto& h = p.frmHydrographData;
  using R = frmProjectInformation::Rating;
  using P = frmProjectInformation::Protection;
  std::string c = "OPTION    ";
  c += Fit(info.rating == R::optUser     ? "COEFF"
           : info.rating == R::optSimple ? "SIMPLE"
                                         : "DETAILED",
           10);
  c += Fit(info.protection == P::optEarth    ? "EARTH"
           : info.protection == P::optRipRap ? "RIPRAP"
                                             : "BARESOIL",
           10);
  const bool noPS = p.frmPSType.optNone();
  const bool noBreach = info.optNoBreachAnalysis();
  // A drawdown is computed only without a breach analysis.
  const bool draw = h.chk10daydrawdown == 1 && noBreach;
  const std::string drawdown =
      "DRAWDOWN  " + Fit(h.txtDrawdownElevation, 10) +
      Fit(h.drawdownUnit == frmHydrographData::DrawdownUnit::optPercent ? "PERCENT" : "FEET", 10) +
      h.txtDrawdownTime;
  if (noPS) {
    c += "NOPS      ";
    if (noBreach) c += draw ? drawdown : "NOBREACH";
  } else if (noBreach) {
    c += std::string(10, ' ') + (draw ? drawdown : std::string("NOBREACH"));
  }
  return c;
}

std::string CommentCards(std::string_view comment) {
  // The cut follows CR LF line ends; a lone line feed counts as one.
  std::string s;
  s.reserve(comment.size() + 16);
  for (std::size_t k = 0; k < comment.size(); ++k) {
    if (comment[k] == '\n' && (k == 0 || comment[k - 1] != '\r')) s.push_back('\r');
    s.push_back(comment[k]);
  }
  std::string cards;
  std::size_t pos = 0;  // S is s.substr(pos)
  while (pos < s.size()) {
    const std::size_t lf = s.find('\n', pos);
    const std::size_t p = lf == std::string::npos ? 0 : lf - pos + 1;  // 1-based, 0 none
    std::string piece;
    if (p >= 1 && p <= 61) {
      if (p > 2) piece = s.substr(pos, p - 2);
      pos += p;
    } else {
      const std::string P = s.substr(pos, 60);
      const std::size_t blank = P.rfind(' ');
      if (P.size() < 60 || blank == std::string::npos) {
        piece = P;
        pos += P.size();
      } else {
        piece = P.substr(0, blank + 1);
        pos += blank + 1;
      }
      // A line that fills the card's 60 columns ends with it: its line break makes no empty
      // card, which the reader would take for an empty line of its own.
      if (piece.size() == 60 && s.compare(pos, 2, "\r\n") == 0) pos += 2;
    }
    Card(cards, "*         " + piece);
  }
  return cards;
}

std::optional<TableGap> FindTableGap(const Project& p) {
  const TextGrid& storage = p.frmStructureTable.grdTable;
  const TextGrid& crest = p.frmDamSurface.grdTable;
  const TextGrid& tailwater = p.frmPSRatingTable.grdTable;
  const auto& h = p.frmHydrographData;
  // The hydrograph comes first in the deck. In the constant grid a card of five ordinates
  // is written or not as a whole, so the table ends at the row its card starts at.
  std::optional<TableGap> gap =
      h.optConst() ? BlankInsideCards(h.grdTable, ConstHydrographEnd(h.grdTable)) : std::nullopt;
  if (!gap)
    gap = h.optConst() ? GapAfter(h.grdTable, false, ConstHydrographEnd(h.grdTable), 1, 1,
                                  "Hydrograph Data Table", "row")
                       : GapAfter(h.varTable, false, VariableHydrographEnd(h.varTable), 0, 1,
                                  "Hydrograph Data Table", "row");
  if (!gap) gap = GapAfter(storage, false, StructureEnd(storage), 1, 4, "Structure Table", "row");
  if (!gap) gap = GapAfter(crest, true, CrestEnd(crest), 1, 2, "Dam Crest Profile", "point");
  if (!gap)
    gap =
        GapAfter(tailwater, false, TailwaterEnd(tailwater), 1, 2, "Tailwater Rating Table", "row");
  // Then each spillway's page, in the spillways' order.
  const int count = std::clamp<int>(p.AuxSpillwayCount, 0, kSpillways);
  const auto& kinds = p.frmAuxSpillways;
  for (int i = 0; i < count && !gap; ++i) {
    if (kinds.optProfile(i) || kinds.optVexa(i) || kinds.optStability(i)) gap = ProfileGap(p, i);
    if (!gap) gap = FillGap(p, i);
  }
  return gap;
}

std::string TableGapMessage(const TableGap& gap) {
  if (!gap.text.empty()) return gap.text;
  const std::string at = gap.unit + " " + std::to_string(gap.point);
  if (gap.inside)
    return "The " + gap.table + " has an empty " + at + " before " + gap.unit + " " +
           std::to_string(gap.last) + ", which holds data: it would be saved as 0. Complete or " +
           "delete " + at + ", then save again.";
  std::string text = "The " + gap.table + " ends at " + at + ", which is " +
                     (gap.empty ? "empty" : "incomplete") + ": ";
  text += gap.last == gap.point
              ? "it"
              : gap.unit + "s " + std::to_string(gap.point) + " to " + std::to_string(gap.last);
  text += " would not be saved. Complete or delete " + at + ", then save again.";
  return text;
}

bool CheckTablesWhole(const Project& p, UiPort& ui) {
  const std::optional<TableGap> gap = FindTableGap(p);
  if (!gap) return true;
  ui.MessageBox(TableGapMessage(*gap), "Data Check", MsgIcon::Exclamation);
  return false;
}

bool WriteHydrographRecords(Project& p, UiPort& ui) {
  try {
    const auto& h = p.frmHydrographData;
    std::string text;
    Card(text, "HYD       " + Fit(h.txtTitle, 10) +
                   Fit(h.optConst() ? h.txtConst : h.txtDesired, 10) + Fit(h.txtStartTime, 10) +
                   (h.chkAdjustTimeIncrement == 1 ? "1" : "0") + (h.optConst() ? "C" : "V") +
                   std::string(8, ' '));
    if (h.optConst()) {
      const int end = ConstHydrographEnd(h.grdTable);
      for (int r = 1; r < end; r += 5) {
        std::string values;
        for (int k = 0; k < 5; ++k) values += HydOrdinate(h.grdTable.Get(r + k, 1));
        Card(text, std::string(20, ' ') + values);
      }
    } else {
      const int end = VariableHydrographEnd(h.varTable);
      for (int r = 1; r < end; ++r)
        Card(text,
             std::string(10, ' ') + Fit(h.varTable.Get(r, 0), 10) + Fit(h.varTable.Get(r, 1), 10));
    }
    Card(text, "ENDTABLE");
    p.HydrographDeckText = std::move(text);
    return true;
  } catch (const std::exception&) {
    ui.MessageBox("Unable to store hydrograph", "Error Message", MsgIcon::Exclamation);
    return false;
  }
}

bool BuildControlDeck(Project& p, const std::string& controlPath, UiPort& ui,
                      ListingPlaceholder listing) {
  if (p.AuxSpillwayCount < 0 || p.AuxSpillwayCount > kSpillways) return false;
  try {
    std::string deck;
    Card(deck, HeaderCard(p));
    Card(deck, OptionCard(p));
    deck += CommentCards(p.frmProjectInformation.txtComments);
    if (!p.frmProjectInformation.optNoBreachAnalysis()) Card(deck, HcModelCard(p));
    if (!WriteHydrographRecords(p, ui)) return false;
    deck += p.HydrographDeckText;
    deck += LineBreak;
    StructureBlock(p, deck);
    SurfaceCards(p, deck);
    if (!p.frmPSType.optNone() && !HasStructureRows(p.frmStructureTable))
      PrincipalSpillwayCards(p, deck);
    TailwaterBlock(p, deck);
    for (int i = 0; i < p.AuxSpillwayCount; ++i) {
      AuxSpillwayBlock(p, i, deck);
      if (p.frmAuxSpillways.optVexa(i) || p.frmAuxSpillways.optStability(i)) {
        if (!WriteSpillwayDeck(p, i, controlPath, ui, listing)) return false;
      }
    }
    Card(deck, "OUTPUT    ALL");
    Card(deck, "ENDRUN");
    p.ControlDeckText = std::move(deck);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace orvane::deck
