#include "gui/run/number_fields.h"

#include <algorithm>
#include <array>
#include <span>

#include "deck/run_cards.h"
#include "gui/core/startup.h"
#include "gui/run/text_files.h"
#include "sim/checker/checker.h"
#include "sim/common/card_deck.h"

namespace orvane::run {

namespace {

// The captions of a card's fields by slot (1 to 7), as its screen shows them; an empty caption
// is a field without one of its own.
struct CardCaptions {
  std::string_view word;  // the control word as the checker lists it
  std::array<std::string_view, 7> captions;
};

constexpr std::string_view kSlope = "Slope (H/V)";
constexpr std::string_view kRetardanceOrN = "Retardance Curve Index (or Manning's n)";

constexpr CardCaptions kCaptions[] = {
    {"PSPIN",
     {"Entrance Loss Coefficient, Ke", "Weir Length, Feet", "High Stage Crest Elevation, Feet",
      "Low Stage Orifice Crest Elevation, Feet", "Low Stage Orifice Height, Feet",
      "Low Stage Orifice Width, Feet", ""}},
    {"PSPDA",
     {"Number of Conduits", "Length of Conduits, Feet", "Conduit Diameter, Inches",
      "Conduit Height, Feet", "Conduit Manning's \"n\" Value",
      "Conduit Invert Elevation at Riser, Feet", "Conduit Invert Elevation at Outlet, Feet"}},
    {"PSPCO",
     {"Entrance Orifice Discharge Coefficient", "Entrance (Orifice) Area (sq. ft.)",
      "Weir Coefficient (low stage)", "Orifice Discharge Coefficient", "Weir Coefficient",
      "Rectangular Conduit Fillet (inches)", ""}},
    {"PSPHO",
     {"Horiz. Distance, Inlet to Bend, Feet", "Horiz. Distance, Bend to Outlet, Feet",
      "Elevation at Bend, Feet", "Elevation at Outlet, Feet", "Weir Coefficient",
      "Entrance Loss Coefficient, Ke", ""}},
    {"UPSTR", {"Upstream Slope (H/V)", "Upstream Retardance Curve Index (or Manning's n)"}},
    {"DAMCR",
     {"Dam Crest Width (ft)", "Dam Crest Retardance Curve Index (or Manning's n)",
      "Embankment Discharge Coefficient"}},
    {"STROU", {"Start Routing, ft", "Dam Base Elevation, ft"}},
    {"HCMOD",
     {"Headcut Model", "Total Unit Weight (lb/ft^3)", "Erodibility (Kd)  (ft/h)/(lb/ft^2)",
      "Undrained Shear Strength  (lb/ft^2)", "Critical Shear Stress  (lb/ft^2)",
      "Adv Coef. (ft/h)/(ft/s^1/3)"}},
    {"HYD  ", {"Time Increment (hrs)", "Start Time (hrs)", "Time Increment (hrs)"}},
    {"OPTIO", {"", "", "", "", "Reference Elevation", "", "Reference Time (hrs)"}},
    {"ASSUR",
     {"Spillway Number", "Spillway Station", "Side Slope", "Bottom Width", "Topsoil Depth",
      "Exit Channel End"}},
    {"ASRAT", {"Spillway Number", "Spillway Station"}},
};

// The downstream face's fields follow its protection (earth, riprap or bare soil).
constexpr std::array<std::string_view, 6> kDownstreamEarth = {kSlope,
                                                              kRetardanceOrN,
                                                              "Vegetal Cover Factor",
                                                              "Maintenance Code",
                                                              "Plasticity Index",
                                                              "Particle Diameter (in)"};
constexpr std::array<std::string_view, 5> kDownstreamRiprap = {
    kSlope, "Riprap Uniformity", "Riprap D50 (ft)", "Riprap Thickness (ft)", "Riprap Porosity"};

std::string Caption(const checker::NumberField& f, std::string_view word,
                    std::string_view protection) {
  const auto k = static_cast<std::size_t>(f.slot - 1);
  if (f.row > 0) return "row " + std::to_string(f.row) + ", column " + std::to_string(f.slot);
  if (word == "DWNST") {
    std::string_view c;
    if (protection == "RIPRA" && k < kDownstreamRiprap.size()) c = kDownstreamRiprap[k];
    if (protection != "RIPRA" && k < kDownstreamEarth.size()) c = kDownstreamEarth[k];
    if (!c.empty()) return "Downstream " + std::string(c);
  }
  for (const CardCaptions& cc : kCaptions)
    if (cc.word == word && k < cc.captions.size() && !cc.captions[k].empty())
      return std::string(cc.captions[k]);
  return "field " + std::to_string(f.slot) + " of the " + std::string(word) + " card";
}

}  // namespace

std::optional<MisreadField> FirstMisreadNumber(std::string_view controlText) {
  const simc::CardDeck deck = simc::CardDeck::fromText(controlText);
  const std::span<const simc::Card> all(deck.cards());
  const auto cards = all.first(checker::mainDeckSize(all));
  const std::vector<checker::NumberField> misread =
      checker::MisreadNumberFields(cards, static_cast<int>(cards.size()));
  if (misread.empty()) return std::nullopt;
  const checker::NumberField& f = misread.front();
  // The table's card (or the card itself) names the field; the protection comes from the
  // OPTION card before it.
  const simc::Card& card = cards[static_cast<std::size_t>(f.card - 1)];
  const std::string_view word =
      f.entry >= 1 && f.entry <= static_cast<int>(checker::CONTROL_WORDS.size())
          ? checker::CONTROL_WORDS[static_cast<std::size_t>(f.entry - 1)]
          : std::string_view();
  std::string protection;
  for (const simc::Card& c : cards.first(static_cast<std::size_t>(f.card)))
    if (c.cols(1, 5) == "OPTIO") protection = std::string(c.cols(21, 25));
  MisreadField out;
  out.screen = core::InputScreenTitle(f.category);
  out.field = Caption(f, word, protection);
  out.text = Trim(card.cols(f.first, f.last));
  return out;
}

std::string MisreadNumberMessage(const MisreadField& f) {
  return "The run was not started: on the screen \"" + f.screen + "\" the field \"" + f.field +
         "\" holds \"" + f.text +
         "\", which the simulator would not read as the number it shows. Correct it, save and "
         "run again.";
}

std::optional<MisreadField> FirstBlankRequired(std::string_view controlText) {
  const simc::CardDeck deck = simc::CardDeck::fromText(controlText);
  const std::span<const simc::Card> all(deck.cards());
  const auto cards = all.first(checker::mainDeckSize(all));
  // The OPTION card's column 41 asks for no breach (N) or a drawdown (D); anything else is a
  // breach analysis, which reads the HCMODEL card's soil properties.
  bool breach = false;
  const simc::Card* hcmodel = nullptr;
  for (const simc::Card& c : cards) {
    const std::string_view word = c.cols(1, 5);
    if (word == "OPTIO") breach = c(41) != 'N' && c(41) != 'D';
    if (word == "HCMOD") hcmodel = &c;
  }
  if (!breach || hcmodel == nullptr) return std::nullopt;
  const deck::HeadcutModelCard model = deck::ReadHeadcutModelCard(hcmodel->view());
  // The fields (slots 1 to 7) of the boxes of each model, in page order.
  const std::vector<int> slots =
      model.Field(1) == "1" ? std::vector<int>{3, 5, 6} : std::vector<int>{2, 3, 4, 5};
  for (const int slot : slots) {
    if (!model.Field(slot).empty()) continue;
    checker::NumberField f;
    f.slot = slot;
    return MisreadField{core::InputScreenTitle(2), Caption(f, "HCMOD", ""), ""};
  }
  return std::nullopt;
}

std::string BlankRequiredMessage(const MisreadField& f) {
  return "The run was not started: on the screen \"" + f.screen + "\" the field \"" + f.field +
         "\" is blank, and the simulator would read it as 0. Enter its value, save and run again.";
}

std::string RunRefusal(std::string_view controlText) {
  if (const auto f = FirstMisreadNumber(controlText)) return MisreadNumberMessage(*f);
  if (const auto f = FirstBlankRequired(controlText)) return BlankRequiredMessage(*f);
  return {};
}

bool NumberFieldsReadable(RunContext& ctx, const std::string& controlPath) {
  std::string text;
  if (!ReadWholeFile(controlPath, text)) return true;
  const std::string refusal = RunRefusal(text);
  if (refusal.empty()) return true;
  ctx.Ui.MessageBox(refusal, "Error", deck::MsgIcon::Critical);
  return false;
}

}  // namespace orvane::run
