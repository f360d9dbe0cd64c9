/*
 * Holds the state and rules of the distribution editor without touching a widget. The spillway,
 * the material and CurrentMaterialProperty together select one record of the project; Open sets
 * them and LoadDistribution copies the record and the sampling settings into the view. Key
 * presses, list choices and typed names change only this working copy. cmdOK_Click checks it,
 * first by the rules of the kind and then by what the sampler can run, and only then writes it to
 * the project. Close drops the selection, after which OK stores nothing until the next Open.
 */
#include "gui/uncertainty/distribution_editor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "deck/cards.h"
#include "deck/vbconv.h"

namespace orvane::uncertainty {

namespace {

// One check: fails when `fails` holds; `box` is the box its message is about.
struct Check {
  // Worked out while the list is being built, before First looks at it. A condition therefore
  // cannot count on an earlier check having passed and must be harmless for empty boxes too.
  bool fails;
  const char* message;
  DistBox box;
};

// The earliest failing check wins, so the order of a list is the order in which faults are
// reported. With both boxes of kind 1 empty, the user hears about the mean first and about the
// deviation on the next try.
std::optional<DistFault> First(std::initializer_list<Check> checks) {
  for (const Check& c : checks)
    if (c.fails) return DistFault{c.message, c.box};
  return std::nullopt;
}

constexpr DistBox B1 = DistBox::txtOne, B2 = DistBox::txtTwo, B3 = DistBox::txtThree,
                  B4 = DistBox::txtFour;

// The checks of a kind. A check of the order of two boxes is about the later one.
std::optional<DistFault> KindChecks(int kind, const std::array<std::string, 4>& b) {
  // Emptiness is kept apart from the value, so a blank box can be reported as missing before any
  // range check speaks of a number nobody typed.
  const bool e1 = b[0].empty(), e2 = b[1].empty(), e3 = b[2].empty(), e4 = b[3].empty();
  const double P1 = deck::LeadingNumber(b[0]), P2 = deck::LeadingNumber(b[1]);
  const double P3 = deck::LeadingNumber(b[2]), P4 = deck::LeadingNumber(b[3]);
  constexpr const char* kMean = "Please Enter Value for Mean";
  constexpr const char* kSd = "Please enter Value for Standard Deviation";
  constexpr const char* kEf = "Please enter Value for Error Factor";
  constexpr const char* kLowQ = "Please Enter Value for Lower Quantile";
  constexpr const char* kUpQ = "Please Enter Value for Upper Quantile";
  constexpr const char* kLowB = "Please Enter Value for Lower Bounds";
  constexpr const char* kUpB = "Please Enter Value for Upper Bounds";
  constexpr const char* kMean1 = "Please Enter Value for Mean greater than 1";
  constexpr const char* kEf1 = "Please enter Value for Error Factor greater than 1";
  constexpr const char* kSd0 = "Please enter Value for Standard Deviation greater than 0";
  constexpr const char* kLowB0 = "Please Enter Value for Lower Bounds greater than 0";
  constexpr const char* kUpB0 = "Please Enter Value for Upper Bounds greater than 0";
  constexpr const char* kBOrder = "The Value of Upper Bounds must be greater than Lower Bounds";
  constexpr const char* kLowB01 = "Please Enter Value for Lower Bounds between 0.0 and 1.0";
  constexpr const char* kUpB01 = "Please Enter Value for Upper Bounds between 0.0 and 1.0";
  constexpr const char* kPosSd = "Please enter Positive Value for Standard Deviation";
  constexpr const char* kProb = "Please Enter Value for Failure Probability between 0 and 1";
  constexpr const char* kEntropy =
      "In a Maximum Entropy distribution, the Lower bound must be less than mean and less than "
      "Upper bound";
  switch (kind) {
    case 0:
      return First({{e1, "Please Enter value for Constant Value", B1}});
    case 1:
      return First({{e1, "Please Enter value for Mean", B1},
                    {e2, kSd, B2},
                    {P2 <= 0, "Please enter Positive value for Standard Deviation", B2}});
    case 2:
      // The lower limit of the quantiles is left to SamplerChecks, which refuses a negative one;
      // the two together hold 0 <= P3 < P4 <= 1.
      return First(
          {{e1, "Please Enter value for Mean", B1},
           {e2, kSd, B2},
           {e3, kLowQ, B3},
           {e4, kUpQ, B4},
           {P2 <= 0, kPosSd, B2},
           {P4 > 1, "Please enter value less than 1 for Upper Qunatile", B4},
           {P3 >= P4, "The value of UpperQuantile must be greater than LowerQuantile", B4}});
    case 3:
      return First({{e1, kMean, B1},
                    {e2, kSd, B2},
                    {e3, "Please Enter Value for Lower Point Value", B3},
                    {e4, "Please Enter Value for Upper Point Value", B4},
                    {P2 <= 0, kPosSd, B2},
                    {P3 >= P4,
                     "The Value of Upper Point Value must be greater than Lower Point Value", B4}});
    case 4:
      // Both limits are strict: a mean or an error factor of exactly 1 is refused.
      return First({{e1, kMean, B1}, {e2, kEf, B2}, {P1 <= 1, kMean1, B1}, {P2 <= 1, kEf1, B2}});
    case 5:
      return First({{e1, kMean, B1}, {e2, kSd, B2}, {P2 <= 0, kSd0, B2}});
    case 6:
      // The order check comes last and points at the upper box. With bounds 5 and 2 both pass the
      // tests against 0, then 5 >= 2 fails and the fault goes to box 4.
      return First({{e1, kMean, B1},
                    {e2, kEf, B2},
                    {e3, kLowB, B3},
                    {e4, kUpB, B4},
                    {P1 <= 1, kMean1, B1},
                    {P2 <= 1, kEf1, B2},
                    {P3 <= 0, kLowB0, B3},
                    {P4 <= 0, kUpB0, B4},
                    {P3 >= P4, kBOrder, B4}});
    case 7:
      return First({{e1, kMean, B1},
                    {e2, kSd, B2},
                    {e3, kLowB, B3},
                    {e4, kUpB, B4},
                    {P2 <= 0, kSd0, B2},
                    {P3 <= 0, kLowB0, B3},
                    {P4 <= 0, kUpB0, B4},
                    {P3 >= P4, kBOrder, B4}});
    case 8:
      // Here the quantiles must lie strictly between 0 and 1, whereas kind 2 lets the upper one be
      // 1.
      return First({{e1, kMean, B1},
                    {e2, kEf, B2},
                    {e3, kLowQ, B3},
                    {e4, kUpQ, B4},
                    {P1 <= 1, kMean1, B1},
                    {P2 <= 1, kEf1, B2},
                    {P3 <= 0 || P3 >= 1, kLowB01, B3},
                    {P4 <= 0 || P4 >= 1, kUpB01, B4},
                    {P3 >= P4, kBOrder, B4}});
    case 9:
      return First({{e1, kMean, B1},
                    {e2, kSd, B2},
                    {e3, kLowQ, B3},
                    {e4, kUpQ, B4},
                    {P2 <= 0, kSd0, B2},
                    {P3 <= 0 || P3 >= 1, kLowB01, B3},
                    {P4 <= 0 || P4 >= 1, kUpB01, B4},
                    {P3 >= P4, kBOrder, B4}});
    case 10:
    case 11:
      // Both kinds need the second end point above the first; kind 11 also needs a positive lower
      // one, which SamplerChecks tests.
      return First(
          {{e1, "Please Enter Value for Lower EndPoint", B1},
           {e2, "Please enter Value for Upper EndPoint", B2},
           {P2 <= P1, "The Value of Upper EndPoint must be greater than Lower EndPoint", B2}});
    case 12:
      // The apex may sit on the lower bound: 2, 2, 5 passes, while 3, 2, 5 is refused at box 2.
      return First({{e1, "Please Enter Value for Lower Bound", B1},
                    {e2, "Please enter Value for Apex", B2},
                    {e3, "Please Enter Value for Upper Bound", B3},
                    {P2 < P1,
                     "In a triangular distribution the lower bound must be less than or equal to "
                     "the apex and less than the upper bound",
                     B2},
                    {P3 < P2,
                     "In a triangular distribution the apex must be less than the upper "
                     "bound",
                     B3}});
    case 13: {
      constexpr const char* kP = "Please Enter Value for Shape Factor p greater than 0.001";
      constexpr const char* kQ = "Please Enter Value for Shape Factor q greater than 0.001";
      // The same text serves for an empty shape factor and one that is too small. The limit is
      // excluded: 0.001 fails and 0.002 passes.
      return First({{e1, "Please Enter Value for Lower Bound", B1},
                    {e2, "Please enter Value for Upper Bound", B2},
                    {e3, kP, B3},
                    {e4, kQ, B4},
                    {P1 < 0, "Lower Bound for Beta distribution cannot be negative", B1},
                    {P1 >= P2, "The Value of Upper Bound must be greater than Lower Bound", B2},
                    {P3 <= 0.001, kP, B3},
                    {P4 <= 0.001, kQ, B4}});
    }
    case 14:
      return First({{e1 || P1 <= 0, "Please Enter Value for Mean Frequency greater than 0", B1}});
    case 15:
      return First(
          {{e1 || P1 <= 0 || P1 > 1, "Please Enter Value for Probability between 0 and 1", B1}});
    case 16:
      // A probability of 1 passes here and in the next case; SamplerChecks refuses it for kind 17
      // alone.
      return First({{e1 || P1 <= 0 || P1 > 1, kProb, B1},
                    {e2 || P2 < 1, "In Binomial test you must specify atleast 1 test", B2}});
    case 17:
      return First(
          {{e1 || P1 <= 0 || P1 > 1, kProb, B1},
           {e2 || P2 < 1, "In Negative Binomial test you must specify atleast 1 test", B2}});
    case 18:
      // Only presence and a minimum of 1 are tested here. Whole numbers, and the rule that neither
      // later count exceeds the population, follow in SamplerChecks.
      return First({{e1, "Please Enter Value for Total Population", B1},
                    {e2, "Please enter Value for Defective Items", B2},
                    {e3, "Please Enter Value for Sample Size", B3},
                    {P1 < 1, "Please enter Positive Value for Total Population", B1},
                    {P2 < 1, "Please enter Positive Value for Defective Items", B2},
                    {P3 < 1, "Please enter Positive Value for Sample Size", B3}});
    case 19:
      return First({{e1 || P1 <= 0, "Please Enter Value for Time Constant greater than 0", B1}});
    case 20:
      return First({{e1 || P1 <= 0, "Please Enter Value for Shape Parameter greater than 0", B1},
                    {e2 || P2 <= 0, "Please Enter Value for Scaling Factor greater than 0", B2}});
    case 21:
      return First({{e1 || P1 <= 2, "Please Enter Value for Shape Parameter greater than 2", B1},
                    {e2 || P2 <= 0, "Please Enter Value for Scaling Factor greater than 0", B2}});
    case 22:
      return First({{e1 || P1 <= 0, "Please Enter Value for Alpha greater than 0", B1},
                    {e2 || P2 <= 0, "Please Enter Value for Beta greater than 0", B2}});
    // The boxes run lower bound, mean, upper bound. For 1, 5, 3 the first two order checks pass
    // and 3 <= 5 fails, giving the last message; for 4, 5, 3 the check of box 3 against box 1
    // fails first.
    case 23:
      // One message for any empty box: the keys go to the first empty one.
      return First(
          {{e1, kEntropy, B1},
           {e2, kEntropy, B2},
           {e3, kEntropy, B3},
           {P2 <= P1, kEntropy, B2},
           {P3 <= P1, kEntropy, B3},
           {P3 <= P2, "In a Maximum Entropy distribution, the Mean must be less than Upper bound",
            B3}});
    case 24:
    case 25: {
      constexpr const char* k1 = "Please Enter Value at 0.001 greater than 0";
      constexpr const char* k2 = "Please Enter Value at 0.999 greater than 0";
      return First({{e1, k1, B1},
                    {e2, k2, B2},
                    {P1 <= 0, k1, B1},
                    {P2 <= 0, k2, B2},
                    {P2 <= P1, "Please Enter Value at 0.001 less than Value at 0.999", B2}});
    }
    default:
      return std::nullopt;
  }
}

// The value the sampler reads from a parameter as the sampler input holds it
// (blanks around it dropped, an optional "+", a decimal number read whole);
// nothing when the sampler cannot read it.
std::optional<double> SamplerValue(std::string_view text) {
  return deck::FieldNumber(text);
}

// The sampler takes whole-number parameters up to this size.
constexpr double kMaxWhole = 1e9;

// 12 and 12.0 pass, 12.5 does not, and neither does 1000000001. The sign is not judged here, as
// KindChecks has already required at least 1 wherever this is used.
bool IsWhole(double v) {
  return v == std::floor(v) && std::fabs(v) <= kMaxWhole;
}

// What the sampler refuses beyond the checks above, so that a stored
// distribution is one the sampler runs: every parameter a number it reads as
// the checks read it, and the ranges of the discrete kinds and of Loguniform.
std::optional<DistFault> SamplerChecks(int kind, const std::array<std::string, 4>& b) {
  // Kind 0 has no sampler parameters to test, and the range test keeps KindOf from being asked for
  // a kind outside the table.
  if (kind < 1 || kind >= kDistributionKinds) return std::nullopt;
  const DistributionKind& k = KindOf(kind);
  const auto fault = [](std::string message, int box) {
    return DistFault{std::move(message), static_cast<DistBox>(box)};
  };
  std::array<double, 4> P{};
  // Only the boxes the kind uses are read, so text left in the others cannot cause a refusal.
  for (int i = 0; i < ParameterCount(kind); ++i) {
    const auto v = SamplerValue(b[i]);
    // If the two readings differ, the checks of the kind judged another number than the sampler
    // would run, so the text is refused even when it passed them.
    if (!v || *v != deck::LeadingNumber(b[i]))
      return fault(std::string("Please Enter a plain number for ") + k.captions[i], i);
    P[i] = *v;
  }
  const std::string most = " not greater than 1000000000";
  switch (kind) {
    case 2:
      if (P[2] < 0) return fault("Please Enter Value for Lower Quantile not less than 0", 2);
      break;
    case 11:
      // A logarithm needs a positive argument. As the upper end point is already known to be
      // larger, testing the lower one covers both.
      if (P[0] <= 0) return fault("Please Enter Value for Lower EndPoint greater than 0", 0);
      break;
    case 14:
      if (P[0] > kMaxWhole) return fault("Please Enter Value for Mean Frequency" + most, 0);
      break;
    case 16:
    case 17:
      if (kind == 17 && P[0] == 1)
        return fault("Please Enter Value for Failure Probability less than 1", 0);
      // KindChecks has ensured at least 1 test; this adds that 2.5 tests are refused, and so are
      // more than kMaxWhole.
      if (!IsWhole(P[1])) return fault("Please Enter a whole Number of Tests" + most, 1);
      break;
    case 18:
      for (int i = 0; i < 3; ++i)
        if (!IsWhole(P[i]))
          return fault(std::string("Please Enter a whole number for ") + k.captions[i] + most, i);
      // With a population of 100, 120 defective items are refused at box 2; exactly 100 is
      // allowed, and the sample size below follows the same rule.
      if (P[1] > P[0])
        return fault("Please Enter Value for Defective Items not greater than Total Population", 1);
      if (P[2] > P[0])
        return fault("Please Enter Value for Sample Size not greater than Total Population", 2);
      break;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

// Reports one fault at a time: seed, instances, then the parameters. The empty tests must stay
// ahead of the digit tests, because an empty text contains no wrong character and would count as
// whole.
std::optional<DistFault> ValidateDistributionForm(const DistributionEntries& e) {
  if (e.txtSeed.empty()) return DistFault{"Please enter the Seed Value", DistBox::txtSeed};
  if (e.txtInstance.empty())
    return DistFault{"Please enter the Number of Instances", DistBox::txtInstance};
  // Counts the sampler reads as whole numbers: "12.5" (a paste, a file) would run 12 instances.
  const auto whole = [](const std::string& t) {
    return t.find_first_not_of("0123456789") == std::string::npos;
  };
  if (!whole(e.txtSeed))
    return DistFault{"Please enter a whole number for the Seed Value", DistBox::txtSeed};
  if (!whole(e.txtInstance))
    return DistFault{"Please enter a whole number for the Number of Instances",
                     DistBox::txtInstance};
  // A typed name arrives as a negative kind and is checked as kind 0, which is also how
  // cmdOK_Click stores it.
  const int kind = e.kind < 0 ? 0 : e.kind;
  // The sampler checks come second because they build on the first: they assume the boxes are
  // filled and in order.
  if (auto fault = KindChecks(kind, e.boxes)) return fault;
  return SamplerChecks(kind, e.boxes);
}

// Turns a property number back into its place in the chooser list; -1 means the list does not
// offer that property.
int ChooserEntryOf(int property) {
  for (int i = 0; i < 6; ++i)
    if (kChooserProperty[i] == property) return i;
  return -1;
}

// Properties count from 1, so property 3 gives "PC". Any other number gives an empty text and not
// null, which keeps it fit for building a std::string.
const char* PropertyCode(int property) {
  static const char* const kCodes[] = {"IW", "RD", "PC", "DR", "GD", "KH"};
  return property >= 1 && property <= 6 ? kCodes[property - 1] : "";
}

// Null when any part of the selection is out of range, which is also the sign that the editor is
// closed. The pointer leads into the project itself, so writing through it changes the project.
// Property 1 is Props[0].
deck::DistributionRecord* DistributionEditor::Record() {
  if (spillway_ < 0 || spillway_ >= deck::kSpillways) return nullptr;
  if (material_ < 0 || material_ >= deck::kMaterialRecords) return nullptr;
  if (CurrentMaterialProperty < 1 || CurrentMaterialProperty > 6) return nullptr;
  return &p_.MaterialRecords[spillway_][material_].Props[CurrentMaterialProperty - 1];
}

// Sets the starting state, then reads the record if the chooser offers the property. It ends on
// the layout of kind 0 whatever was read; Open loads the record once more afterwards, which brings
// back the layout of its own kind.
void DistributionEditor::Load() {
  loaded_ = true;
  cmbDistIndex = 0;
  cmbDistText = KindOf(0).listName;
  optLatinHypercube = true;
  combo1Index = ChooserEntryOf(CurrentMaterialProperty);
  if (combo1Index >= 0) LoadDistribution(Record() ? Record()->Kind : 0);
  ShowDistributionKind(view, 0);
}

// The three selectors must be set first, because Load and LoadDistribution find the record through
// them. Entries for a previously opened record that were not confirmed are replaced.
void DistributionEditor::Open(int s, int m, int p) {
  CurrentMaterialProperty = p;
  spillway_ = s;
  material_ = m;
  if (!loaded_) Load();
  combo1Index = ChooserEntryOf(p);
  LoadDistribution(Record() ? Record()->Kind : 0);
}

// The texts are filled in last, after both set-ups of the view, so nothing a set-up does to the
// boxes can undo them. Without a record the view stays as the set-up left it.
void DistributionEditor::LoadKind(int kind) {
  ShowDistributionKind(view, kind);
  cmbDist_Click(KindOf(kind).listName);  // the selection runs the set-up again
  deck::DistributionRecord* r = Record();
  if (!r) return;
  // A constant is read from the material's own field and not from Param1, the counterpart of
  // cmdOK_Click, which copies Param1 into that field.
  if (kind == 0) {
    deck::MaterialRecord& m = p_.MaterialRecords[spillway_][material_];
    if (const std::string* field = deck::MaterialProperty(m, CurrentMaterialProperty))
      view.boxes[0].text = *field;
    return;
  }
  const std::string* params[] = {&r->Param1, &r->Param2, &r->Param3, &r->Param4};
  const int n = ParameterCount(kind);
  for (int i = 0; i < n && i < 4; ++i) view.boxes[i].text = *params[i];
}

// A kind outside the table is reported and shown as kind 0; the record keeps its number until OK.
// The sampling settings belong to the whole project and are read again on each load, replacing
// unconfirmed changes to them.
void DistributionEditor::LoadDistribution(int kind) {
  if (kind >= 0 && kind < kDistributionKinds) {
    LoadKind(kind);
  } else {
    if (message) message(kUnknownKindText, kUnknownKindTitle);
    LoadKind(0);
  }
  optLatinHypercube = p_.LhsSampling;
  txtSeed = p_.SampleSeed;
  txtInstance = p_.InstanceCount;
}

// The kind is found by its name; a name that is not in the table changes nothing.
void DistributionEditor::cmbDist_Click(const std::string& text) {
  const int kind = KindOfListName(text);
  if (kind < 0) return;
  cmbDistIndex = kind;
  cmbDistText = text;
  ShowDistributionKind(view, kind);
}

// The index -1 marks a name that was typed and not picked. The view is not touched, and OK stores
// such an entry as CONSTANT.
void DistributionEditor::cmbDist_Typed(const std::string& text) {
  cmbDistText = text;
  cmbDistIndex = -1;
}

// The property must change before Record is called, or the record of the old property would be
// loaded under the new name.
void DistributionEditor::Combo1_Click(int entry) {
  if (entry < 0 || entry > 5) return;
  combo1Index = entry;
  CurrentMaterialProperty = kChooserProperty[entry];
  LoadDistribution(Record() ? Record()->Kind : 0);
}

// Follows the edited material to its new index and keeps the entries. If material 4 is being
// edited and becomes 3, material_ turns to 3; a negative answer means it is gone, and the caller
// closes the window on false. Moves in another spillway, or with nothing open, need no action.
bool DistributionEditor::MaterialsMoved(int s, const std::function<int(int)>& newIndexOf) {
  if (s != spillway_ || material_ < 0) return true;
  const int to = newIndexOf(material_);
  if (to < 0) return false;
  material_ = to;
  return true;
}

void DistributionEditor::Close() {
  spillway_ = -1;
  material_ = -1;
}

// Reloads only when the property differs from the chooser's entry, so returning to the window does
// not wipe out unconfirmed entries.
void DistributionEditor::Activate() {
  const int entry = ChooserEntryOf(CurrentMaterialProperty);
  if (entry >= 0 && entry != combo1Index) Combo1_Click(entry);
}

// Judges one character code: true lets it in. The beep flag is set only for a character the box
// does not take; Enter and a full box are refused silently. The point is for the four parameter
// boxes, the minus sign for the first two.
bool DistributionEditor::BoxKey(DistBox box, int key, int textLength, int selectedLength,
                                bool* beep) {
  if (beep) *beep = false;
  if (key == 13) return false;  // swallowed without a sound
  const bool digit = key >= '0' && key <= '9';
  bool accepted = digit || key == 8;
  if (key == '.' && box != DistBox::txtSeed && box != DistBox::txtInstance) accepted = true;
  if (key == '-' && (box == DistBox::txtOne || box == DistBox::txtTwo)) accepted = true;
  if (!accepted) {
    if (beep) *beep = true;
    return false;
  }
  // Backspace skips the length limit, since otherwise a full box could not be shortened.
  if (key == 8) return true;
  // An instance box holding 5 characters refuses a sixth because 5 < 5 fails; with 2 of them
  // selected, 3 < 5 holds and the key replaces them.
  const int limit = box == DistBox::txtSeed ? 7 : box == DistBox::txtInstance ? 5 : 10;
  // Typing stops at the limit; the selected text is replaced by the key.
  return textLength - selectedLength < limit;
}

// Tests a text as if typed key by key, and takes all of it or nothing. A seed box with 5
// characters, 2 selected, keeps 3: four digits are tested at lengths 3 to 6 and fit under 7, while
// a fifth at length 7 fails. The selection is already deducted, hence the 0 in each call.
bool DistributionEditor::BoxTakes(DistBox box, std::string_view text, int textLength,
                                  int selectedLength) {
  const int kept = textLength - selectedLength;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!BoxKey(box, static_cast<unsigned char>(text[i]), kept + static_cast<int>(i), 0, nullptr))
      return false;
  return true;
}

// True tells the window it may close, which also holds when nothing is open. On a refusal the
// project is untouched, and refused_ names the box for the caret.
bool DistributionEditor::cmdOK_Click() {
  if (Record() == nullptr) return true;  // closed: nothing here belongs to a record
  DistributionEntries e;
  e.txtSeed = txtSeed;
  e.txtInstance = txtInstance;
  e.kind = cmbDistIndex;
  for (int i = 0; i < 4; ++i) e.boxes[i] = view.boxes[i].text;
  // Cleared before each check, so a box refused earlier is not named again after the entries pass.
  refused_.reset();
  if (const auto fault = ValidateDistributionForm(e)) {
    refused_ = fault->box;
    if (message) message(fault->message, kDistDataCheckTitle);
    return false;
  }
  p_.InputModified = true;
  deck::DistributionRecord* r = Record();
  if (r) {
    // All four texts are stored, even those the kind does not use; LoadKind reads back only as
    // many as the kind has.
    r->Param1 = view.boxes[0].text;
    r->Param2 = view.boxes[1].text;
    r->Param3 = view.boxes[2].text;
    r->Param4 = view.boxes[3].text;
    if (cmbDistIndex < 0) {
      r->Kind = 0;
      r->DistName = "CONSTANT";
    } else {
      r->Kind = static_cast<int16_t>(cmbDistIndex);
      r->DistName = cmbDistText;
    }
  }
  // These three settings go to the project and not to the record, so they hold for all
  // distributions.
  p_.LhsSampling = optLatinHypercube;
  p_.InstanceCount = txtInstance;
  p_.SampleSeed = txtSeed;
  if (r) {
    // Property 2 of material 3 gets the name "RD(3)", with the material index counted from 0 as in
    // the array. A constant instead puts its value straight into the material's field.
    if (r->Kind != 0) {
      r->VarName = std::string(PropertyCode(CurrentMaterialProperty)) + "(" +
                   std::to_string(material_) + ")";
    } else if (std::string* field = deck::MaterialProperty(p_.MaterialRecords[spillway_][material_],
                                                           CurrentMaterialProperty)) {
      *field = r->Param1;
    }
    // Comes last, so that the listener finds the record and the material's field already up to
    // date.
    if (stored) stored(spillway_, material_, CurrentMaterialProperty);
  }
  return true;
}

}  // namespace orvane::uncertainty
