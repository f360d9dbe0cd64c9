/*
 * Gives text access to the fields of a Project. A table of top-level objects holds one visitor
 * function for each, and running a visitor on a Project registers names together with typed
 * pointers into that Project. SetField runs the visitor whose object name starts the key and
 * writes through the pointer of the matching entry. ForEachChangedField runs the visitors on the
 * given project and on a fresh one and compares the two lists entry by entry, so both directions
 * use the same names. ApplyFieldLines feeds SetField from text and undoes the escapes that
 * EscapeFieldValue writes.
 */
#include "deck/fields.h"
#include "sim/common/text_lines.h"

#include <charconv>
#include <functional>
#include <string>
#include <vector>

namespace orvane::deck {

namespace {

// One named field of a model, pointing into it.
struct Field {
  // The kind fixes what ptr really points to: Text a std::string, Int an int16_t, Flag a bool,
  // Option the single byte of an enum, Grid a TextGrid. SetOne and ForEachChangedField cast by
  // kind alone, so a new kind needs a branch in both switches.
  enum class Kind { Text, Int, Flag, Option, Grid, Table };
  Field(Kind k, std::string n, void* p) : kind(k), name(std::move(n)), ptr(p) {}
  Kind kind;
  std::string name;
  // Not owned. It points into the visited Project, so a Field is good only while that Project
  // stays alive and in place; both users build their lists, use them and drop them within one
  // call.
  void* ptr;
  uint8_t button = 0;                          // Option: the group value this button selects
  int rows = 0, cols = 0;                      // Table: a rows x cols array of texts
  std::function<std::string&(int, int)> cell;  // Table: one of its texts
};

// Builds the field list during a visit. Each method accepts one C++ type and stores the kind that
// belongs to it, which is what makes the later casts from void* valid; adding a Field by hand
// would bypass that check.
class Fields {
 public:
  explicit Fields(std::vector<Field>& out) : out_(out) {}
  void Text(std::string name, std::string& v) { Add({Field::Kind::Text, std::move(name), &v}); }
  void Int(std::string name, int16_t& v) { Add({Field::Kind::Int, std::move(name), &v}); }
  void Flag(std::string name, bool& v) { Add({Field::Kind::Flag, std::move(name), &v}); }
  template <class E>
  void Option(std::string name, E& group, E button) {
    // The group is later read and written as one unsigned char. A wider enum would be compared and
    // changed in just one of its bytes, so the build stops here instead.
    static_assert(sizeof(E) == 1);
    Field f{Field::Kind::Option, std::move(name), reinterpret_cast<unsigned char*>(&group)};
    f.button = static_cast<uint8_t>(button);
    Add(std::move(f));
  }
  void Grid(std::string name, TextGrid& g) { Add({Field::Kind::Grid, std::move(name), &g}); }
  template <std::size_t R, std::size_t C>
  void Table(std::string name, std::array<std::array<std::string, C>, R>& t) {
    // Table entries are reached through the cell function and not through ptr, because the array
    // type depends on R and C, which a plain Field cannot carry.
    Field f{Field::Kind::Table, std::move(name), &t};
    f.rows = static_cast<int>(R);
    f.cols = static_cast<int>(C);
    // Captures the array by reference, so it has the same lifetime limit as ptr. It does not check
    // its indexes; callers must keep r below rows and c below cols, neither of them negative.
    f.cell = [&t](int r, int c) -> std::string& {
      return t[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    };
    Add(std::move(f));
  }

 private:
  void Add(Field f) { out_.push_back(std::move(f)); }
  std::vector<Field>& out_;
};

// Writes a control array element as its keys spell it: Idx("txtsway", 2) gives "txtsway(2)".
std::string Idx(const char* name, int i) {
  return std::string(name) + "(" + std::to_string(i) + ")";
}

// Registers one distribution under a caller-supplied prefix, so the same eight names serve nested
// and top-level records. The prefix "Props(3)." yields "Props(3).Kind", while an empty prefix
// leaves "Kind" to be joined to its top name later.
void VisitDist(Fields& f, DistributionRecord& d, const std::string& prefix) {
  f.Int(prefix + "Kind", d.Kind);
  f.Text(prefix + "VarName", d.VarName);
  f.Text(prefix + "DistName", d.DistName);
  f.Text(prefix + "Param1", d.Param1);
  f.Text(prefix + "Param2", d.Param2);
  f.Text(prefix + "Param3", d.Param3);
  f.Text(prefix + "Param4", d.Param4);
  f.Text(prefix + "PointValue", d.PointValue);
}

// The top-level objects, each with its fields.
struct Top {
  std::string name;  // "" for the module data
  std::function<void(Project&, Fields&)> visit;
};

// The push order is the order in which ForEachChangedField reports. The names given here are also
// the keys of saved text, so renaming one makes lines written under the old name fail with "no
// field". Top names must stay distinct, since SetField stops at the first one that fits.
std::vector<Top> MakeTops() {
  std::vector<Top> tops;
  tops.push_back({"frmProjectInformation", [](Project& p, Fields& f) {
                    auto& s = p.frmProjectInformation;
                    using R = frmProjectInformation::Rating;
                    using P = frmProjectInformation::Protection;
                    using B = frmProjectInformation::Breach;
                    f.Text("txtWatershedID", s.txtWatershedID);
                    f.Text("txtComments", s.txtComments);
                    // Buttons of one group are separate entries that share one byte. Here optUser
                    // and optSimple both point at s.rating and differ just in the value they
                    // select, so setting one to 1 makes the other read as 0.
                    f.Option("optUser", s.rating, R::optUser);
                    f.Option("optSimple", s.rating, R::optSimple);
                    f.Option("optEarth", s.protection, P::optEarth);
                    f.Option("optRipRap", s.protection, P::optRipRap);
                    f.Option("optBare", s.protection, P::optBare);
                    f.Option("optBreachAnalysis", s.breach, B::optBreachAnalysis);
                    f.Option("optNoBreachAnalysis", s.breach, B::optNoBreachAnalysis);
                  }});
  tops.push_back({"Properties", [](Project& p, Fields& f) {
                    auto& s = p.Properties;
                    f.Int("optHcModel", s.optHcModel);
                    f.Text("txtKd", s.txtKd);
                    f.Text("txtCriticalShearStress", s.txtCriticalShearStress);
                    f.Text("txtHeadcutIndex", s.txtHeadcutIndex);
                    f.Text("txtBulkDensity", s.txtBulkDensity);
                    f.Text("txtUndrainedShear", s.txtUndrainedShear);
                  }});
  tops.push_back({"frmDamSurface", [](Project& p, Fields& f) {
                    auto& s = p.frmDamSurface;
                    f.Text("txtUpSlope", s.txtUpSlope);
                    f.Text("txtUpRCI", s.txtUpRCI);
                    f.Text("txtCrestWidth", s.txtCrestWidth);
                    f.Text("txtCrestRCI", s.txtCrestRCI);
                    f.Text("txtCoeff", s.txtCoeff);
                    f.Text("txtDownSlope", s.txtDownSlope);
                    f.Text("txtDownRCI", s.txtDownRCI);
                    f.Text("txtDownVCF", s.txtDownVCF);
                    f.Text("txtDownCode", s.txtDownCode);
                    f.Text("txtDownPI", s.txtDownPI);
                    f.Text("txtDownDiameter", s.txtDownDiameter);
                    f.Text("txtRiprapU", s.txtRiprapU);
                    f.Text("txtRiprapD50", s.txtRiprapD50);
                    f.Text("txtRiprapT", s.txtRiprapT);
                    f.Text("txtRiprapP", s.txtRiprapP);
                    f.Text("txtCSS", s.txtCSS);
                    f.Grid("grdTable", s.grdTable);
                    f.Grid("xcTable", s.xcTable);
                    f.Int("ReachColumn", s.ReachColumn);
                  }});
  tops.push_back({"frmStructureTable", [](Project& p, Fields& f) {
                    auto& s = p.frmStructureTable;
                    using U = frmStructureTable::RoutingUnit;
                    f.Text("txtStructureID", s.txtStructureID);
                    f.Text("txtStartRouting", s.txtStartRouting);
                    f.Text("txtValleyFloor", s.txtValleyFloor);
                    // A field name has to be unique only within its own object. optFeet also
                    // occurs under frmHydrographData, and the screen name in front of the key
                    // keeps the two apart.
                    f.Option("optFeet", s.routingUnit, U::optFeet);
                    f.Option("optCFS", s.routingUnit, U::optCFS);
                    f.Grid("grdTable", s.grdTable);
                  }});
  tops.push_back({"frmPSType", [](Project& p, Fields& f) {
                    auto& s = p.frmPSType;
                    using T = frmPSType::Type;
                    f.Option("optSingleCir", s.type, T::optSingleCir);
                    f.Option("optSingleRec", s.type, T::optSingleRec);
                    f.Option("optTwoCir", s.type, T::optTwoCir);
                    f.Option("optTwoRec", s.type, T::optTwoRec);
                    f.Option("optHood", s.type, T::optHood);
                    f.Option("optNone", s.type, T::optNone);
                  }});
  tops.push_back({"frmPSConduit", [](Project& p, Fields& f) {
                    auto& s = p.frmPSConduit;
                    using P = frmPSConduit::Pipe;
                    f.Text("txtEntranceLossCoefficient", s.txtEntranceLossCoefficient);
                    f.Text("txtWeirLength", s.txtWeirLength);
                    f.Text("txtHighStageCrest", s.txtHighStageCrest);
                    f.Text("txtLowStageCrest", s.txtLowStageCrest);
                    f.Text("txtOrificeHeight", s.txtOrificeHeight);
                    f.Text("txtOrificeWidth", s.txtOrificeWidth);
                    f.Text("txtNumOfConduit", s.txtNumOfConduit);
                    f.Text("txtLengthOfConduit", s.txtLengthOfConduit);
                    f.Text("txtDiameterOfConduit", s.txtDiameterOfConduit);
                    f.Text("txtHeight", s.txtHeight);
                    f.Text("txtManning", s.txtManning);
                    f.Text("txtInvertElevAtRiser", s.txtInvertElevAtRiser);
                    f.Text("txtInvertElevAtOutlet", s.txtInvertElevAtOutlet);
                    f.Text("txtHorizInToBen", s.txtHorizInToBen);
                    f.Text("txtHorizBenToOut", s.txtHorizBenToOut);
                    f.Text("txtElevationAtBend", s.txtElevationAtBend);
                    f.Text("txtElevationAtOutlet", s.txtElevationAtOutlet);
                    f.Text("txtWeirInletCoefficient", s.txtWeirInletCoefficient);
                    f.Text("txtHoodWeirInletCoefficient", s.txtHoodWeirInletCoefficient);
                    f.Text("txtHighStageWeirCoefficient", s.txtHighStageWeirCoefficient);
                    f.Text("txtConduitOrificeDischargeCoefficient",
                           s.txtConduitOrificeDischargeCoefficient);
                    f.Text("txtConduitOrificeArea", s.txtConduitOrificeArea);
                    f.Text("txtOrificeLowStageWeirFlow", s.txtOrificeLowStageWeirFlow);
                    f.Text("txtOrificeLowStageFullFlow", s.txtOrificeLowStageFullFlow);
                    f.Text("txtFilletSize", s.txtFilletSize);
                    f.Option("optBendInPipe", s.pipe, P::optBendInPipe);
                    f.Option("optStraightPipe", s.pipe, P::optStraightPipe);
                  }});
  tops.push_back({"frmPSRatingTable",
                  [](Project& p, Fields& f) { f.Grid("grdTable", p.frmPSRatingTable.grdTable); }});
  tops.push_back({"frmHeadcut", [](Project& p, Fields& f) {
                    auto& s = p.frmHeadcut;
                    using M = frmHeadcut::Method;
                    using R = frmHeadcut::RateForm;
                    f.Option("optKELM", s.method, M::optKELM);
                    f.Option("optMORDU", s.method, M::optMORDU);
                    f.Option("optSemiLog", s.rateForm, R::optSemiLog);
                    f.Option("optLogLog", s.rateForm, R::optLogLog);
                    f.Text("txta1", s.txta1);
                    f.Text("txtb1", s.txtb1);
                    f.Text("txta2", s.txta2);
                    f.Text("txtb2", s.txtb2);
                    f.Text("txtc2", s.txtc2);
                  }});
  tops.push_back({"frmHydrographData", [](Project& p, Fields& f) {
                    auto& s = p.frmHydrographData;
                    using I = frmHydrographData::Increment;
                    using U = frmHydrographData::DrawdownUnit;
                    f.Text("txtTitle", s.txtTitle);
                    f.Text("txtConst", s.txtConst);
                    f.Text("txtDesired", s.txtDesired);
                    f.Text("txtStartTime", s.txtStartTime);
                    f.Text("txtDrawdownElevation", s.txtDrawdownElevation);
                    f.Text("txtDrawdownTime", s.txtDrawdownTime);
                    f.Option("optConst", s.increment, I::optConst);
                    f.Option("optVariable", s.increment, I::optVariable);
                    f.Option("optPercent", s.drawdownUnit, U::optPercent);
                    f.Option("optFeet", s.drawdownUnit, U::optFeet);
                    f.Int("chkAdjustTimeIncrement", s.chkAdjustTimeIncrement);
                    f.Int("chk10daydrawdown", s.chk10daydrawdown);
                    f.Grid("grdTable", s.grdTable);
                    f.Grid("varTable", s.varTable);
                  }});
  tops.push_back({"frmAuxSpillways", [](Project& p, Fields& f) {
                    auto& s = p.frmAuxSpillways;
                    using T = frmAuxSpillways::InputType;
                    using A = frmAuxSpillways::Analysis;
                    f.Text("cmbAuxSpillways", s.cmbAuxSpillways);
                    f.Int("cmbAuxSpillwaysListIndex", s.cmbAuxSpillwaysListIndex);
                    // Each spillway has two independent groups: optProfile(i) and optRating(i)
                    // share inputType[i], while optNone(i), optVexa(i) and optStability(i) share
                    // analysis[i]. Choosing optVexa(1) therefore leaves optProfile(1) as it was.
                    for (int i = 0; i < kSpillways; ++i) {
                      f.Text(Idx("txtsway", i), s.txtsway[i]);
                      f.Option(Idx("optProfile", i), s.inputType[i], T::optProfile);
                      f.Option(Idx("optRating", i), s.inputType[i], T::optRating);
                      f.Option(Idx("optNone", i), s.analysis[i], A::optNone);
                      f.Option(Idx("optVexa", i), s.analysis[i], A::optVexa);
                      f.Option(Idx("optStability", i), s.analysis[i], A::optStability);
                    }
                  }});
  tops.push_back({"frmAuxRatingTable", [](Project& p, Fields& f) {
                    for (int i = 0; i < kSpillways; ++i)
                      f.Grid(Idx("grdTable", i), p.frmAuxRatingTable.grdTable[i]);
                  }});
  tops.push_back({"frmAuxSpillwayProfile", [](Project& p, Fields& f) {
                    auto& s = p.frmAuxSpillwayProfile;
                    f.Grid("grdProfile", s.grdProfile);
                    f.Grid("grdCond", s.grdCond);
                    f.Grid("grdTable", s.grdTable);
                    f.Text("lblNo", s.lblNo);
                    f.Int("ActiveGrid", s.ActiveGrid);
                  }});
  for (int sp = 0; sp < kSpillways; ++sp) {
    // The index is captured by value because the function is stored in the table and runs long
    // after this loop has ended; a reference to sp would dangle.
    tops.push_back({Idx("AuxSpillwayRecords", sp), [sp](Project& p, Fields& f) {
                      auto& r = p.AuxSpillwayRecords[sp];
                      f.Table("Profile", r.Profile);
                      f.Table("Conditions", r.Conditions);
                      f.Text("SideSlope", r.SideSlope);
                      f.Text("BottomWidth", r.BottomWidth);
                      f.Text("ValleyFloorElevation", r.ValleyFloorElevation);
                      f.Text("TopsoilDepth", r.TopsoilDepth);
                      f.Text("ExitChannelEnd", r.ExitChannelEnd);
                      f.Int("CrestBarrier", r.CrestBarrier);
                      f.Text("BreachDepth", r.BreachDepth);
                      f.Int("Barrier", r.Barrier);
                      f.Text("BarrierStation", r.BarrierStation);
                      for (int j = 0; j < 2; ++j) {
                        f.Flag(Idx("FillNone", j), r.FillNone[j]);
                        f.Flag(Idx("FillInPlace", j), r.FillInPlace[j]);
                        f.Flag(Idx("FillExternal", j), r.FillExternal[j]);
                        f.Text(Idx("FillMaterial", j), r.FillMaterial[j]);
                      }
                    }});
  }
  for (int sp = 0; sp < kSpillways; ++sp) {
    for (int m = 0; m < kMaterialRecords; ++m) {
      // Idx takes a single index, so the two-index name is put together by hand. Spillway 1,
      // record 4 becomes "MaterialRecords(1,4)", with no space after the comma, and a key must
      // match that exactly.
      tops.push_back({"MaterialRecords(" + std::to_string(sp) + "," + std::to_string(m) + ")",
                      [sp, m](Project& p, Fields& f) {
                        auto& r = p.MaterialRecords[sp][m];
                        f.Text("Description", r.Description);
                        f.Text("PlasticityIndex", r.PlasticityIndex);
                        f.Text("DryDensity", r.DryDensity);
                        f.Text("PercentClay", r.PercentClay);
                        f.Text("DetachmentRate", r.DetachmentRate);
                        f.Text("RepresentativeDiameter", r.RepresentativeDiameter);
                        f.Flag("PercentClayGiven", r.PercentClayGiven);
                        f.Flag("DetachmentRateGiven", r.DetachmentRateGiven);
                        // These names contain a dot of their own. In
                        // "MaterialRecords(0,2).Props(5).Param1" the top name takes the part
                        // before the first dot, and the remaining "Props(5).Param1" is compared as
                        // one name.
                        for (int k = 0; k < 6; ++k) VisitDist(f, r.Props[k], Idx("Props", k) + ".");
                        f.Text("HeadcutIndex", r.HeadcutIndex);
                        f.Table("BoundaryPoints", r.BoundaryPoints);
                      }});
    }
  }
  for (int k = 0; k < 2; ++k) {
    tops.push_back(
        {Idx("HydroDists", k), [k](Project& p, Fields& f) { VisitDist(f, p.HydroDists[k], ""); }});
  }
  // The empty name makes SetField compare the whole key with these names, and makes FullKey leave
  // out the dot, so "ProfileCount" stands alone. The loops run over constant limits and not over
  // the stored counts, which keeps the list the same for any project.
  tops.push_back({"", [](Project& p, Fields& f) {
                    for (int s = 0; s < kSpillways; ++s)
                      f.Int(Idx("MaterialCounts", s), p.MaterialCounts[s]);
                    for (int s = 0; s < kSpillways; ++s)
                      for (int k = 0; k < kMaterialPositions; ++k)
                        f.Int("MaterialOrder(" + std::to_string(s) + "," + std::to_string(k) + ")",
                              p.MaterialOrder[s][k]);
                    f.Int("ProfileCount", p.ProfileCount);
                    f.Text("InstanceCount", p.InstanceCount);
                    f.Text("SampleSeed", p.SampleSeed);
                    f.Flag("LhsSampling", p.LhsSampling);
                    f.Flag("LhsPairing", p.LhsPairing);
                    f.Int("AuxSpillwayCount", p.AuxSpillwayCount);
                    f.Int("CurrentSpillway", p.CurrentSpillway);
                    f.Text("CurrentControlFile", p.CurrentControlFile);
                  }});
  return tops;
}

const std::vector<Top>& Tops() {
  // Built on first use and then shared by later calls. That works for different projects because
  // the visitors keep just their indexes and receive the Project as an argument.
  static const std::vector<Top> tops = MakeTops();
  return tops;
}

// The reverse of the split in SetField: "frmPSType" and "optNone" give "frmPSType.optNone".
std::string FullKey(const std::string& top, const std::string& name) {
  return top.empty() ? name : top + "." + name;
}

// Parses "[r][c]" exactly.
bool ParseCell(std::string_view s, int& r, int& c) {
  // Reads one bracketed number and cuts it off the front of s, so the second call sees the next
  // one. From "[3][12]" the first call takes 3 and leaves "[12]", and the second takes 12 and
  // leaves nothing.
  auto one = [&](int& v) {
    if (s.empty() || s[0] != '[') return false;
    auto close = s.find(']');
    if (close == std::string_view::npos) return false;
    auto res = std::from_chars(s.data() + 1, s.data() + close, v);
    // The number must reach right up to the bracket, so "[3x]" and "[]" are refused. "[-1]" does
    // parse; negative indexes are turned away by the range checks in SetOne and TextGrid::Set.
    if (res.ec != std::errc() || res.ptr != s.data() + close) return false;
    s.remove_prefix(close + 1);
    return true;
  };
  // Evaluation runs left to right, so the row is read before the column, and the final test
  // refuses text after the second bracket. On false, r and c may be unset or half filled and must
  // not be used.
  return one(r) && one(c) && s.empty();
}

bool ParseInt16(std::string_view v, int16_t& out) {
  // Parses into an int so that a value such as 40000 is read whole and then refused by the range
  // test, not wrapped. Empty text, "+5", " 5" and "1.5" fail as well, and out keeps its old value
  // on each failure.
  int x = 0;
  auto res = std::from_chars(v.data(), v.data() + v.size(), x);
  if (res.ec != std::errc() || res.ptr != v.data() + v.size() || x < -32768 || x > 32767)
    return false;
  out = static_cast<int16_t>(x);
  return true;
}

bool ParseBool(std::string_view v, bool& out) {
  // Accepts -1 because Visual Basic stores True as -1. The spellings are exact, so "TRUE" is
  // refused; out is written only on success.
  if (v == "1" || v == "-1" || v == "True" || v == "true") {
    out = true;
    return true;
  }
  if (v == "0" || v == "False" || v == "false") {
    out = false;
    return true;
  }
  return false;
}

// Writes one value into the field f points to. rest is the part of the key after the field name:
// empty for plain fields, the "[r][c]" part for Grid and Table. The value is checked before the
// write, so a false return leaves the field as it was.
bool SetOne(const Field& f, std::string_view rest, std::string_view value, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  switch (f.kind) {
    case Field::Kind::Text:
      *static_cast<std::string*>(f.ptr) = std::string(value);
      return true;
    case Field::Kind::Int:
      if (!ParseInt16(value, *static_cast<int16_t*>(f.ptr))) return fail("not a whole number");
      return true;
    case Field::Kind::Flag:
      if (!ParseBool(value, *static_cast<bool*>(f.ptr))) return fail("not 0 or 1");
      return true;
    case Field::Kind::Option: {
      bool on = false;
      if (!ParseBool(value, on)) return fail("not 0 or 1");
      auto* group = static_cast<unsigned char*>(f.ptr);
      // Switching a button on replaces whatever the group held. Switching it off clears the group
      // only if this button is the selected one, so the lines of a group may come in either order:
      // after "optSingleCir=1", a later "optNone=0" leaves optSingleCir selected.
      if (on)
        *group = f.button;
      else if (*group == f.button)
        *group = 0;  // none selected
      return true;
    }
    case Field::Kind::Grid: {
      int r, c;
      if (!ParseCell(rest, r, c)) return fail("expected [row][column]");
      // Set does the range check itself and detaches shared cells before writing, so other grids
      // copied from the same default keep their text.
      if (!static_cast<TextGrid*>(f.ptr)->Set(r, c, value)) return fail("cell outside the grid");
      return true;
    }
    case Field::Kind::Table: {
      int r, c;
      if (!ParseCell(rest, r, c)) return fail("expected [row][column]");
      // Must come before f.cell, which indexes the array unchecked.
      if (r < 0 || c < 0 || r >= f.rows || c >= f.cols) return fail("cell outside the table");
      f.cell(r, c) = std::string(value);
      return true;
    }
  }
  return false;
}

}  // namespace

// Finds the object first, then the field, and hands the rest of the key to SetOne. The field list
// is built anew on each call, because its pointers belong to the Project passed in.
bool SetField(Project& p, std::string_view key, std::string_view value, std::string* error) {
  for (const Top& top : Tops()) {
    std::string_view name = key;
    if (!top.name.empty()) {
      // The size test comes first so that the character after the top name exists and at least one
      // more follows. For "frmPSType.optNone" the name has 9 characters, key[9] is the dot and
      // "optNone" remains. Requiring the dot keeps a longer name with the same beginning from
      // matching.
      if (key.size() <= top.name.size() + 1 || key.substr(0, top.name.size()) != top.name ||
          key[top.name.size()] != '.')
        continue;
      name = key.substr(top.name.size() + 1);
    }
    std::vector<Field> fields;
    Fields visitor(fields);
    top.visit(p, visitor);
    for (const Field& f : fields) {
      // Grids and tables need a bracket straight after their name, while other kinds must match in
      // full. So "grdTable[1][2]" finds the grid, a bare "grdTable" finds no field, and
      // "txtTitle[0][0]" does not match the text field.
      const bool cells = f.kind == Field::Kind::Grid || f.kind == Field::Kind::Table;
      if (cells ? (name.substr(0, f.name.size()) == f.name && name.size() > f.name.size() &&
                   name[f.name.size()] == '[')
                : name == f.name)
        return SetOne(f, name.substr(f.name.size()), value, error);
    }
    // The object was found but has no such field. Top names are distinct, so no later one could
    // match, and the search ends with the error below.
    if (!top.name.empty()) break;
  }
  if (error) *error = "no field " + std::string(key);
  return false;
}

void ForEachChangedField(const Project& pc,
                         const std::function<void(const std::string&, const std::string&)>& out) {
  Project& p = const_cast<Project&>(pc);  // visited read-only
  // The baseline for the comparison: a default-constructed project, so a field that still has its
  // starting value is not reported.
  Project fresh;
  for (const Top& top : Tops()) {
    std::vector<Field> a, b;
    Fields va(a), vb(b);
    top.visit(p, va);
    top.visit(fresh, vb);
    // Entry k of both lists is the same field because one visitor filled both in the same order. A
    // visitor that registered fields depending on the project's contents would break this pairing
    // and could run past the end of b.
    for (std::size_t k = 0; k < a.size(); ++k) {
      const Field& f = a[k];
      const Field& g = b[k];
      const std::string key = FullKey(top.name, f.name);
      switch (f.kind) {
        case Field::Kind::Text:
          if (*static_cast<std::string*>(f.ptr) != *static_cast<std::string*>(g.ptr))
            out(key, *static_cast<std::string*>(f.ptr));
          break;
        case Field::Kind::Int:
          if (*static_cast<int16_t*>(f.ptr) != *static_cast<int16_t*>(g.ptr))
            out(key, std::to_string(*static_cast<int16_t*>(f.ptr)));
          break;
        case Field::Kind::Flag:
          if (*static_cast<bool*>(f.ptr) != *static_cast<bool*>(g.ptr))
            out(key, *static_cast<bool*>(f.ptr) ? "1" : "0");
          break;
        // Compares button by button, so moving a group from one button to another reports two
        // lines: 0 for the old button and 1 for the new. SetOne accepts the pair in either order.
        // Clearing the group reports just the 0.
        case Field::Kind::Option: {
          const bool on = *static_cast<unsigned char*>(f.ptr) == f.button;
          const bool was = *static_cast<unsigned char*>(g.ptr) == g.button;
          if (on != was) out(key, on ? "1" : "0");
          break;
        }
        case Field::Kind::Grid: {
          const auto& ga = *static_cast<TextGrid*>(f.ptr);
          const auto& gb = *static_cast<TextGrid*>(g.ptr);
          // Walks the size of the project's own grid. Where the fresh grid is smaller, Get returns
          // empty text, so a cell beyond it is reported only if it holds something.
          for (int r = 0; r < ga.Rows(); ++r)
            for (int c = 0; c < ga.Cols(); ++c)
              if (ga.Get(r, c) != gb.Get(r, c))
                out(key + "[" + std::to_string(r) + "][" + std::to_string(c) + "]", ga.Get(r, c));
          break;
        }
        case Field::Kind::Table: {
          // Both sides have the same array type, so the bounds of f also hold for g.
          for (int r = 0; r < f.rows; ++r)
            for (int c = 0; c < f.cols; ++c)
              if (f.cell(r, c) != g.cell(r, c))
                out(key + "[" + std::to_string(r) + "][" + std::to_string(c) + "]", f.cell(r, c));
          break;
        }
      }
    }
  }
}

// Keeps a value on one line so that ApplyFieldLines can read it back. An equals sign needs no
// escape, since lines are split at their first one.
std::string EscapeFieldValue(std::string_view value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      // The backslash must be doubled too. Otherwise a text holding a backslash followed by the
      // letter n would come back as a line break.
      case '\\':
        out += "\\\\";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// Lines take effect one by one as they are read. When a line fails, the ones before it stay
// applied; a caller that wants all or nothing must work on a copy of the project.
bool ApplyFieldLines(Project& p, std::string_view text, std::string* error) {
  // A byte order mark left in place would become part of the first key, or hide a "#" at the start
  // of the first line.
  text = simc::withoutByteOrderMark(text);
  std::size_t pos = 0;
  int lineNo = 0;
  std::string_view line;
  while (simc::nextLine(text, pos, line)) {
    // Counted before the skip below, so reported numbers include blank and comment lines and agree
    // with the text.
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    // Splits at the first equals sign, so a value may contain more of them:
    // "frmHydrographData.txtTitle=a=b" sets "a=b". Nothing is trimmed here, and a space before the
    // sign would belong to the key.
    const std::size_t eq = line.find('=');
    auto fail = [&](const std::string& why) {
      if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    if (eq == std::string_view::npos) return fail("expected key=value");
    std::string value;
    const std::string_view raw = line.substr(eq + 1);
    for (std::size_t k = 0; k < raw.size(); ++k) {
      // Known escapes become one character, and the extra ++k steps over the letter. Other pairs,
      // and a backslash at the very end, are kept as written. A folder "C:\new" must therefore be
      // written "C:\\new", or its "\n" turns into a line break.
      if (raw[k] == '\\' && k + 1 < raw.size()) {
        const char n = raw[k + 1];
        if (n == 'n' || n == 'r' || n == 't' || n == '\\') {
          value.push_back(n == 'n' ? '\n' : n == 'r' ? '\r' : n == 't' ? '\t' : '\\');
          ++k;
          continue;
        }
      }
      value.push_back(raw[k]);
    }
    // SetField's reason goes into a local text first, so that fail can put the line number in
    // front and the caller may still pass a null error.
    std::string why;
    if (!SetField(p, line.substr(0, eq), value, &why)) return fail(why);
  }
  return true;
}

}  // namespace orvane::deck
