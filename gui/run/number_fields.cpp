#include "gui/run/number_fields.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <span>

#include "deck/helpers.h"
#include "deck/run_cards.h"
#include "gui/core/startup.h"
#include "gui/run/check_reports.h"
#include "gui/run/text_files.h"
#include "sim/checker/checker.h"
#include "sim/common/card_deck.h"

namespace orvane::run {

namespace {

// The caption of a table row's field as its screen grid shows it: the hydrograph's row (five
// discharges to a card of the constant step; one time and discharge to a card of the variable
// step), the crest profile's point (its points are the grid's columns), else the row and column
// of the grid. `header` is the table's card.
std::string RowCaption(const checker::NumberField& f, std::string_view word,
                       const simc::Card* header) {
  const std::string row = std::to_string(f.row);
  if (word == "HYD" && header != nullptr) {
    if ((*header)(42) == 'V' && f.slot <= 2)
      return "row " + row + ", " + (f.slot == 1 ? "Time" : "Discharge");
    if ((*header)(42) != 'V')
      return "row " + std::to_string((f.row - 1) * 5 + f.slot) + ", Discharge";
  }
  if (word == "CREST" && f.slot <= 2)
    return "point " + row + ", " + (f.slot == 1 ? "Station" : "Elevation");
  return "row " + row + ", column " + std::to_string(f.slot);
}

// The caption of a misread field: a table row's by its place in the screen's grid, a card's field
// as its screen names it (the error table's captions), else by its slot.
std::string Caption(const checker::NumberField& f, std::string_view word,
                    std::string_view protection, const simc::Card* header = nullptr) {
  if (f.row > 0) return RowCaption(f, TrimView(word), header);
  const std::string_view caption = ControlFieldCaption(TrimView(word), f.slot, protection);
  if (!caption.empty()) return std::string(caption);
  return "field " + std::to_string(f.slot) + " of the " + std::string(word) + " card";
}

}  // namespace

namespace {

// A field that stops a run, with its place as the error table's finding of it (its screen, tab,
// table row and slot, or its card's word and slot).
struct Stopping {
  MisreadField field;
  CheckerMessage finding;
};

std::optional<Stopping> FirstMisread(std::string_view controlText) {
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
  // The table's card, for a row of the main deck's tables (counted from it).
  const int headerCard = f.card - f.row;
  const simc::Card* header = f.row > 0 && headerCard >= 1 && headerCard <= f.card
                                 ? &cards[static_cast<std::size_t>(headerCard - 1)]
                                 : nullptr;
  Stopping out;
  out.field.screen = core::InputScreenTitle(f.category);
  out.field.field = Caption(f, word, protection, header);
  out.field.text = Trim(card.cols(f.first, f.last));
  // As the checker reports it: located on its card by the error table's rule.
  out.finding.code = static_cast<int16_t>(checker::kMsgNotANumber);
  out.finding.isError = true;
  out.finding.screen = static_cast<int16_t>(f.category);
  out.finding.tab = static_cast<int16_t>(f.tab);
  out.finding.tableRow = static_cast<int16_t>(f.row);
  out.finding.slot = static_cast<int16_t>(f.slot);
  out.finding.value1 = out.field.text;
  return out;
}

std::optional<Stopping> FirstBlank(std::string_view controlText) {
  const simc::CardDeck deck = simc::CardDeck::fromText(controlText);
  const std::span<const simc::Card> all(deck.cards());
  const auto cards = all.first(checker::mainDeckSize(all));
  // The OPTION card's column 41 asks for no breach (N) or a drawdown (D); anything else is a
  // breach analysis, which reads the HCMODEL card's soil properties. Its columns 31-40 may say
  // NOPS: no principal spillway, whose inlet and hood cards are then not read.
  bool breach = false, spillway = true, tableDischarge = false, inStructure = false;
  const simc::Card* hcmodel = nullptr;
  std::map<std::string, const simc::Card*> card;
  for (const simc::Card& c : cards) {
    std::string word(c.cols(1, 5));
    for (char& ch : word) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (word == "OPTIO") {
      breach = c(41) != 'N' && c(41) != 'D';
      std::string ps(c.cols(31, 40));
      for (char& ch : ps) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      spillway = ps.find("NOPS") == std::string::npos;
    }
    if (word == "HCMOD") hcmodel = &c;
    // The structure table's last row giving a discharge: the spillway is rated by the table.
    if (word == "STRUC") inStructure = true;
    if (word == "ENDTA") inStructure = false;
    if (inStructure && word.find_first_not_of(' ') == std::string::npos)
      tableDischarge = simc::XGET(c.view(), 31, 40) > 0;
    if (!word.empty()) card[word] = &c;
  }
  const auto blank = [](int slot, std::string_view word, int screen, int tab = 0,
                        std::string caption = {}) {
    checker::NumberField f;
    f.slot = slot;
    if (caption.empty()) caption = Caption(f, word, "");
    Stopping out{{core::InputScreenTitle(screen), std::move(caption), ""}, {}};
    // A box outside the tables: its card's word and slot name it (and its tab, on a page of
    // tabs).
    out.finding.isError = true;
    out.finding.screen = static_cast<int16_t>(screen);
    out.finding.tab = static_cast<int16_t>(tab);
    out.finding.slot = static_cast<int16_t>(slot);
    out.finding.table = FindingTable::None;
    out.finding.word = std::string(word);
    return out;
  };
  if (breach && hcmodel != nullptr) {
    const deck::HeadcutModelCard model = deck::ReadHeadcutModelCard(hcmodel->view());
    // The fields (slots 1 to 7) of the boxes of each model, in page order.
    const std::vector<int> slots =
        model.Field(1) == "1" ? std::vector<int>{3, 5, 6} : std::vector<int>{2, 3, 4, 5};
    for (const int slot : slots)
      if (model.Field(slot).empty()) return blank(slot, "HCMOD", 2);
  }
  // The other boxes, in page order, each with the run that reads it: {word, slot, columns,
  // screen, tab, read}. The breach erodes the embankment down to the base of the dam (Structure
  // Table page); a riser's crest and a hood's outlet are elevations of the rating (Principal
  // Spillway page, its inlet and hood tabs), and so is a hood's crest, its inlet invert, unless
  // the STROUTE card gives the crest.
  const auto given = [&](const char* word) {
    const auto it = card.find(word);
    return it != card.end() && !simc::ALLBLANK(it->second->cols(11, 80), 70);
  };
  const bool rated = spillway && !tableDischarge;
  const bool hood = rated && given("PSPHO");
  const bool riser = rated && given("PSPIN") && !hood;
  const auto stroute = card.find("STROU");
  const bool strouteCrest =
      stroute != card.end() && simc::XGET(stroute->second->view(), 31, 40) > 0;
  // The inlet tab labels the crest "High Stage Crest Elevation" on a two-stage riser only.
  const auto data = card.find("PSPDA");
  const std::string type = data == card.end() ? std::string() : Trim(data->second->cols(71, 72));
  const bool twoStage = type == "TC" || type == "TR";
  const struct {
    const char* word;
    int slot, first, last, screen, tab;
    bool read;
    const char* caption;  // the page's own, where the checker's differs
  } kRequired[] = {
      {"STROU", 2, 21, 30, 4, 0, breach, ""},
      {"PSPIN", 3, 31, 40, 7, 1, riser || (hood && !strouteCrest),
       twoStage ? "" : "Crest Elevation, Feet"},
      {"PSPHO", 4, 41, 50, 7, 4, hood, ""},
  };
  for (const auto& r : kRequired) {
    const auto it = card.find(r.word);
    if (!r.read || it == card.end()) continue;
    if (Trim(it->second->cols(r.first, r.last)).empty())
      return blank(r.slot, r.word, r.screen, r.tab, r.caption);
  }
  return std::nullopt;
}

}  // namespace

std::optional<MisreadField> FirstMisreadNumber(std::string_view controlText) {
  if (auto s = FirstMisread(controlText)) return std::move(s->field);
  return std::nullopt;
}

namespace {
// "The run was not started: ", the run named by the file when there is one.
std::string NotStarted(const std::string& fileName) {
  return fileName.empty() ? "The run was not started: "
                          : "The run of " + fileName + " was not started: ";
}
}  // namespace

std::string MisreadNumberMessage(const MisreadField& f, const std::string& fileName) {
  return NotStarted(fileName) + "on the screen \"" + f.screen + "\" the field \"" + f.field +
         "\" holds \"" + f.text +
         "\", which the simulator would not read as the number it shows. Correct it, save and "
         "run again.";
}

std::optional<MisreadField> FirstBlankRequired(std::string_view controlText) {
  if (auto s = FirstBlank(controlText)) return std::move(s->field);
  return std::nullopt;
}

std::string BlankRequiredMessage(const MisreadField& f, const std::string& fileName) {
  return NotStarted(fileName) + "on the screen \"" + f.screen + "\" the field \"" + f.field +
         "\" is blank, and the simulator needs its value. Enter its value, save and run again.";
}

std::string RunRefusal(std::string_view controlText, const std::string& fileName) {
  if (const auto f = FirstMisreadNumber(controlText)) return MisreadNumberMessage(*f, fileName);
  if (const auto f = FirstBlankRequired(controlText)) return BlankRequiredMessage(*f, fileName);
  return {};
}

CheckerList RefusedFieldFinding(std::string_view controlText) {
  CheckerList list;
  std::optional<Stopping> s = FirstMisread(controlText);
  const bool misread = s.has_value();
  if (!misread) s = FirstBlank(controlText);
  if (!s) return list;
  list.messages.push_back(std::move(s->finding));
  ErrorTableRow row;
  row[0] = "1";
  row[1] = "Error";
  row[3] = misread ? MisreadNumberMessage(s->field) : BlankRequiredMessage(s->field);
  row[4] = s->field.screen;
  row[6] = s->field.text;
  list.rows.push_back(std::move(row));
  if (misread) LocateControlFindings(controlText, list, 0, 1);
  return list;
}

bool NumberFieldsReadable(RunContext& ctx, const std::string& controlPath, CheckerList* field) {
  std::string text;
  if (!ReadWholeFile(controlPath, text)) return true;
  const std::string refusal = RunRefusal(text, deck::FileNameOf(controlPath));
  if (refusal.empty()) return true;
  ctx.Ui.MessageBox(refusal, "Error", deck::MsgIcon::Critical);
  if (field != nullptr) *field = RefusedFieldFinding(text);
  return false;
}

}  // namespace orvane::run
