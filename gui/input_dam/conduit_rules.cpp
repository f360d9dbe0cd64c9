/*
 * Turns an inlet type, a box name or a typed text into plain data that the page can act on, with
 * no state kept between calls. Two tables drive it: one pairs each label index with its box, the
 * other lists the boxes of the entry family with their checks. ConduitLayoutFor builds a new
 * control map on each call. ConduitLeaveBox looks the box up, runs its check and, for a pending
 * Enter, lets EnterMove choose a target through the caller's visibility test. The only thing
 * changed outside the results is the caller's enterPending flag.
 */
#include "gui/input_dam/conduit_rules.h"

#include <array>
#include <utility>

#include "deck/vbconv.h"

namespace orvane::inputdam {

namespace {

// Label index and box, as the page creates them.
const std::array<std::pair<int, const char*>, 24> kLabels = {{
    {1, "txtHighStageCrest"},
    {2, "txtWeirLength"},
    {3, "txtLowStageCrest"},
    {4, "txtOrificeHeight"},
    {5, "txtOrificeWidth"},
    {6, "txtNumOfConduit"},
    {7, "txtLengthOfConduit"},
    {8, "txtDiameterOfConduit"},
    {9, "txtHeight"},
    {10, "txtManning"},
    {11, "txtInvertElevAtRiser"},
    {12, "txtInvertElevAtOutlet"},
    {13, "txtHorizInToBen"},
    {14, "txtHorizBenToOut"},
    {15, "txtElevationAtBend"},
    {16, "txtElevationAtOutlet"},
    {0, "txtEntranceLossCoefficient"},
    {17, "txtHoodWeirInletCoefficient"},
    {19, "txtHighStageWeirCoefficient"},
    {21, "txtOrificeLowStageWeirFlow"},
    {22, "txtOrificeLowStageFullFlow"},
    {23, "txtConduitOrificeDischargeCoefficient"},
    {20, "txtConduitOrificeArea"},
    {24, "txtFilletSize"},
}};

std::string LabelName(int i) {
  return "Label" + std::to_string(i);
}

}  // namespace

// Searches by text, since a position in kLabels is not a label index: index 0 stands after 16, 20
// after 23, and 18 is not used.
int ConduitLabelOf(const std::string& box) {
  for (const auto& [i, b] : kLabels)
    if (box == b) return i;
  return -1;
}

// Index 0 (txtEntranceLossCoefficient) and the -1 of a box without a label both miss the two
// ranges, so they end up on the Coefficients tab with the indexes from 17 up.
ConduitTab ConduitTabOf(const std::string& box) {
  const int label = ConduitLabelOf(box);
  if (label >= 1 && label <= 5) return ConduitTab::Inlet;
  if (label >= 6 && label <= 16) return ConduitTab::Conduit;
  return ConduitTab::Coefficients;
}

ConduitLayout ConduitLayoutFor(int type, bool straight) {
  ConduitLayout l;
  auto& c = l.controls;
  // A box and its label take the same row and visibility.
  auto set = [&c](const std::string& box, bool visible, int row = 0) {
    // Replaces the whole entry, caption included. A caption for a label must therefore be assigned
    // after the set call of its box, or it would be lost.
    c[box] = {visible, row, std::nullopt};
    const int label = ConduitLabelOf(box);
    // The test is >= 0 and not > 0 because Label0 is a real label.
    if (label >= 0) c[LabelName(label)] = {visible, row, std::nullopt};
  };
  // Type 4 is both two-stage and rectangular, so the two flags are tested separately; type 5 is
  // neither.
  const bool hood = type == 5;
  const bool twoStage = type == 3 || type == 4;
  const bool rectangular = type == 2 || type == 4;

  // Inlet tab rows never move.
  set("txtHighStageCrest", true, 2);
  set("txtWeirLength", !hood, 3);
  set("txtLowStageCrest", twoStage, 4);
  set("txtOrificeHeight", twoStage, 5);
  set("txtOrificeWidth", twoStage, 6);
  c[LabelName(1)].caption =
      twoStage ? "High Stage Crest Elevation, Feet:" : "Crest Elevation, Feet:";

  // Conduit tab.
  set("txtNumOfConduit", true, hood ? 1 : 2);
  set("txtDiameterOfConduit", true, hood ? 2 : 3);
  // For type 1 the diameter is in row 3, the length in 4, the two inverts in 5 and 6 and Manning
  // in 7. For type 2 the height takes row 4, and shift = 1 moves the others to 5, 6, 7 and 8.
  c[LabelName(8)].caption = rectangular ? "Conduit Width, Feet:" : "Conduit Diameter, Inches:";
  // Rectangular conduits add the height and push the rest down one row.
  const int shift = rectangular ? 1 : 0;
  set("txtHeight", !hood && rectangular, 4);
  set("txtLengthOfConduit", !hood, 4 + shift);
  set("txtInvertElevAtRiser", !hood, 5 + shift);
  set("txtInvertElevAtOutlet", !hood, 6 + shift);
  set("txtManning", true, hood ? 9 : 7 + shift);
  // The hood's rows never move; the bend rule hides two of them for a straight pipe.
  const bool bend = hood && !straight;
  set("txtHorizInToBen", hood, 5);
  set("txtHorizBenToOut", bend, 6);
  set("txtElevationAtBend", bend, 7);
  set("txtElevationAtOutlet", hood, 8);
  // A straight pipe leaves rows 6 and 7 empty, while the outlet elevation stays in row 8 and
  // Manning in row 9. The one distance left then covers the whole run, hence the other caption.
  c[LabelName(13)].caption = hood && straight ? "Horiz. Distance, Inlet to Outlet, Feet:"
                                              : "Horiz. Distance, Inlet to Bend, Feet:";
  c["Frame3"] = {hood, 0, std::nullopt};
  c["optBendInPipe"] = {hood, 0, std::nullopt};
  c["optStraightPipe"] = {hood, 0, std::nullopt};

  // Coefficients tab.
  set("txtEntranceLossCoefficient", true, 1);
  set("txtHoodWeirInletCoefficient", hood);
  // Hidden for every type, but still entered so that the layout covers it.
  c["txtWeirInletCoefficient"] = {false, 0, std::nullopt};
  // The same caption is also given out as frame4aCaption below; a change to one must be made to
  // both.
  c["Frame4a"] = {!hood, 0, twoStage ? "High Stage Inlet" : "Inlet"};
  c["Frame4b"] = {twoStage, 0, std::nullopt};
  c["Frame4c"] = {!hood, 0, std::nullopt};
  set("txtHighStageWeirCoefficient", !hood);
  set("txtOrificeLowStageWeirFlow", twoStage);
  set("txtOrificeLowStageFullFlow", twoStage);
  set("txtConduitOrificeDischargeCoefficient", !hood);
  set("txtConduitOrificeArea", !hood);
  set("txtFilletSize", !hood && rectangular);

  static const char* const kCaptions[] = {
      "Principal Spillway: Single Stage Inlet, Circular Conduit",
      "Principal Spillway: Single Stage Inlet, Rectangular Conduit",
      "Principal Spillway: Two Stage Inlet, Circular Conduit",
      "Principal Spillway: Two Stage Inlet, Rectangular Conduit", "Principal Spillway: Hood Inlet"};
  // The list follows the type order, so type 3 reads index 2. A type outside 1 to 5 reads the last
  // entry, which keeps the index inside the array.
  l.windowCaption = kCaptions[(type >= 1 && type <= 5 ? type : 5) - 1];
  l.frame4aCaption = twoStage ? "High Stage Inlet" : "Inlet";
  return l;
}

namespace {

struct FamilyMember {
  const char* box;
  // The check: fails when the value is not above (or at least) the bound.
  enum class Check { None, AboveZero, AtLeastOne } check;
  const char* message;
};

// Being listed here is what makes a box a family member, even with Check::None.
// txtInvertElevAtOutlet is not listed, so ConduitLeaveBox returns an empty result for it.
const FamilyMember kFamily[] = {
    {"txtHighStageCrest", FamilyMember::Check::None, ""},
    {"txtWeirLength", FamilyMember::Check::AboveZero, "Weir Length must be greater than 0."},
    {"txtLowStageCrest", FamilyMember::Check::None, ""},
    {"txtOrificeHeight", FamilyMember::Check::None, ""},
    {"txtOrificeWidth", FamilyMember::Check::None, ""},
    {"txtNumOfConduit", FamilyMember::Check::AtLeastOne, "Minimum Number Of Conduits is 1."},
    {"txtLengthOfConduit", FamilyMember::Check::AboveZero,
     "Length Of Conduit must be greater than 0."},
    {"txtDiameterOfConduit", FamilyMember::Check::None, ""},
    {"txtHeight", FamilyMember::Check::None, ""},
    {"txtManning", FamilyMember::Check::AboveZero, "Manning's n value must be greater than 0."},
    {"txtInvertElevAtRiser", FamilyMember::Check::None, ""},
    {"txtHorizInToBen", FamilyMember::Check::None, ""},
    {"txtHorizBenToOut", FamilyMember::Check::None, ""},
    {"txtElevationAtBend", FamilyMember::Check::None, ""},
    {"txtElevationAtOutlet", FamilyMember::Check::None, ""},
    {"txtEntranceLossCoefficient", FamilyMember::Check::None, ""},
};

// The pointer refers to a static table entry, so it stays valid and must not be deleted; null
// means that the box is outside the family.
const FamilyMember* Member(const std::string& box) {
  for (const FamilyMember& m : kFamily)
    if (box == m.box) return &m;
  return nullptr;
}

// The Enter move of a box: the focus target and the tab selected first.
void EnterMove(const std::string& box, const std::function<bool(const std::string&)>& visible,
               ConduitLeave& out) {
  // Sets the focus and the tab together, so a move without a tab leaves none selected.
  auto to = [&out](const char* target, std::optional<ConduitTab> tab = std::nullopt) {
    out.focus = target;
    out.tab = tab;
  };
  // Takes the first target that is shown. cmdNext is accepted unasked because the layout has no
  // entry for it and would report it as hidden. With no match, out is unchanged and the focus
  // stays.
  auto firstVisible = [&](std::initializer_list<const char*> targets) {
    for (const char* t : targets) {
      if (std::string(t) == "cmdNext" || visible(t)) {
        to(t);
        return;
      }
    }
  };
  if (box == "txtHighStageCrest") {
    if (visible("txtWeirLength")) to("txtWeirLength");
  } else if (box == "txtWeirLength" || box == "txtEntranceLossCoefficient") {
    to("txtNumOfConduit", ConduitTab::Conduit);
  } else if (box == "txtLowStageCrest") {
    to("txtHighStageCrest");
  } else if (box == "txtOrificeHeight") {
    to("txtOrificeWidth");
  } else if (box == "txtOrificeWidth") {
    to("txtInvertElevAtRiser", ConduitTab::Conduit);
  } else if (box == "txtNumOfConduit") {
    // The hood inlet hides the conduit length, so Enter goes on to txtHorizInToBen there.
    firstVisible({"txtLengthOfConduit", "txtHorizInToBen"});
  } else if (box == "txtLengthOfConduit") {
    firstVisible({"txtDiameterOfConduit", "cmdNext"});
  } else if (box == "txtDiameterOfConduit" || box == "txtHeight" || box == "txtElevationAtOutlet") {
    to("txtManning");
  } else if (box == "txtInvertElevAtRiser") {
    if (visible("txtInvertElevAtOutlet")) to("txtInvertElevAtOutlet");
  } else if (box == "txtHorizInToBen") {
    // With a bend the path is txtElevationAtBend, txtHorizBenToOut, txtElevationAtOutlet,
    // txtManning. A straight pipe hides the first two, so it goes directly to the outlet
    // elevation.
    firstVisible({"txtElevationAtBend", "txtElevationAtOutlet", "cmdNext"});
  } else if (box == "txtHorizBenToOut") {
    to("txtElevationAtOutlet");
  } else if (box == "txtElevationAtBend") {
    to("txtHorizBenToOut");
  }
  // txtManning: Enter only clears EnterPending.
  // A target is used only while it is visible.
  if (out.focus && *out.focus != "cmdNext" && !visible(*out.focus)) {
    // The tab is dropped with the focus; otherwise the page would change tabs with no box to go
    // to.
    out.focus.reset();
    out.tab.reset();
  }
}

}  // namespace

bool IsConduitFamilyBox(const std::string& box) {
  return Member(box) != nullptr;
}

FamilyKey ConduitFamilyKey(int code) {
  if (code == 13) return FamilyKey::Enter;
  if ((code >= '0' && code <= '9') || code == '.' || code == 8) return FamilyKey::Accept;
  return FamilyKey::Refuse;
}

// Empty text passes, as the loop finds nothing to refuse. Codes 8 and 13 have a meaning only as
// keys, so a pasted line break is refused.
bool ConduitFamilyTakes(std::string_view text) {
  for (char c : text)
    if ((c < '0' || c > '9') && c != '.') return false;
  return true;
}

ConduitLeave ConduitLeaveBox(const std::string& box, const std::string& text, bool& enterPending,
                             const std::function<bool(const std::string&)>& visible) {
  ConduitLeave out;
  const FamilyMember* m = Member(box);
  if (m == nullptr) return out;
  bool failed = false;
  // An empty box passes every check, so a value may be left blank.
  if (m->check != FamilyMember::Check::None && !text.empty()) {
    const double v = deck::LeadingNumber(text);
    // For txtNumOfConduit "0.5" fails and "1" passes; for txtWeirLength "0" fails and "0.5"
    // passes. The negated comparisons also make a NaN fail.
    failed = m->check == FamilyMember::Check::AboveZero ? !(v > 0) : !(v >= 1);
    if (failed) {
      out.message = m->message;
      out.emptyBox = true;
    }
  }
  // Leaving without Enter gets the check only, with no focus target. The flag is cleared even when
  // EnterMove finds no target, so an old Enter cannot act on a later leave.
  if (enterPending && !failed) {
    enterPending = false;
    EnterMove(box, visible, out);
  }
  return out;
}

// Type 5 and any value outside 1 to 4 share the hood topic.
std::string ConduitHelpTopic(int inletType) {
  switch (inletType) {
    case 1:
      return "html\\SingleStageInletCircularConduit.htm";
    case 2:
      return "html\\SingleStageInletRectangularConduit.htm";
    case 3:
      return "html\\TwoStageInletCircularConduit.htm";
    case 4:
      return "html\\TwoStageInletRectangularConduit.htm";
    default:
      return "html\\HoodInletCircularConduit.htm";
  }
}

}  // namespace orvane::inputdam
