/*
 * Reads the cards of one spillway deck back into the project's records and assigns a control
 * file's decks to spillway slots. SpillwayDeckCards cuts the text into cards, ReadSpillwayDeck
 * settles the slot, and a DeckReader made for that deck then runs Reset, Count and Read in that
 * order. Read dispatches on the control word, and the handlers of tables return the index of the
 * card to go on with. Handlers share the material number last read and the material count, so
 * cards must be taken in file order. Problems that do not stop the reading are gathered as
 * diagnostics or shown through the UiPort.
 */
#include "deck/spillway_deck_parser.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deck/cards.h"
#include "deck/control_file.h"
#include "deck/sampling_row.h"
#include "deck/spillway_deck_builder.h"
#include "deck/vbconv.h"
#include "sim/common/text_lines.h"

namespace orvane::deck {

namespace {

// When Field gives no result, dest keeps its earlier value; a field that is there but empty does
// overwrite it. Many handlers below rely on this difference.
void ReadField(std::string& dest, std::string_view card, std::size_t a, std::size_t b) {
  if (auto f = Field(card, a, b)) dest = *f;
}

// A whole number of a deck field: the leading number, rounded to the nearest
// integer with ties to even, kept wide so that a number beyond 16 bits is
// refused by the range checks rather than wrapped.
long long WholeNumber(std::string_view text) {
  double v = std::nearbyint(VbVal(text));
  // Written as a negated comparison so that a NaN is caught as well. The two limits keep the cast
  // below defined, since converting a double outside the range of long long is undefined
  // behaviour.
  if (!(v >= -1e15)) v = -1e15;
  if (v > 1e15) v = 1e15;
  return static_cast<long long>(v);
}

// The length check refuses longer texts that start with a valid digit: "2" passes, while "02",
// "21" and "4" do not.
bool IsSpillwayDigit(const std::optional<std::string>& f) {
  return f && f->size() == 1 && (*f)[0] >= '1' && (*f)[0] <= '3';
}

// The cards of one table: from the card after its header up to the next "ENDTABLE" card (or
// the end of the deck).
struct Table {
  // Both lists hold indices into the deck's card list, not row numbers within the table.
  std::vector<std::size_t> rows;  // the row cards, comment cards left out
  std::vector<std::size_t> comments;
  std::size_t next;  // the card after the table
};

// Headers of other tables do not end the scan, so without an "ENDTABLE" card the table takes in
// the rest of the deck. With the header at card 4 and "ENDTABLE" at card 8, the rows come from
// cards 5 to 7 and next is 9.
Table TableAfter(const std::vector<std::string>& cards, std::size_t header) {
  Table t;
  std::size_t k = header + 1;
  for (; k < cards.size() && ControlWord(cards[k]) != "ENDTABLE"; ++k)
    (IsCommentCard(cards[k]) ? t.comments : t.rows).push_back(k);
  // At the end of the deck next equals cards.size(), which ends the loop in Read.
  t.next = k < cards.size() ? k + 1 : k;
  return t;
}

// Holds the state of reading one deck. Use a new reader for another deck, because material_ and
// barrierRead_ carry over from card to card and Reset does not restore them.
class DeckReader {
 public:
  // s is the spillway counted from 0. It indexes the records here without a check, so the caller
  // must have tested its range; ReadSpillwayDeck does.
  DeckReader(Project& p, int s, UiPort& ui)
      : p_(p), s_(s), ui_(ui), rec_(p.AuxSpillwayRecords[s]) {}

  // Puts back defaults for things a deck may not mention, so that they do not linger from an
  // earlier deck. Other texts of the material and spillway records are left alone and change only
  // when a card gives them.
  void Reset() {
    // Starts at 1, so record 0 is not touched. The order becomes the identity: entry 0 names
    // material 1, entry 1 material 2, and so on.
    for (int m = 1; m < kMaterialRecords; ++m) {
      p_.MaterialOrder[s_][m - 1] = static_cast<int16_t>(m);
      MaterialRecord& mat = p_.MaterialRecords[s_][m];
      for (auto& d : mat.Props) d.Kind = 0;
      mat.PercentClayGiven = true;
      mat.DetachmentRateGiven = false;
    }
    for (auto& d : p_.HydroDists) {
      d.Kind = 0;
      d.Param1.clear();
      d.Param2.clear();
      d.Param3.clear();
      d.Param4.clear();
      d.PointValue.clear();
    }
    ResetHeadcut();
    p_.MaterialCounts[s_] = 0;
  }

  // Must run before Read: Materials compares the fill numbers with this count, and those can be
  // judged only when the total is known. It counts boundary headers, whatever material numbers
  // they carry.
  void Count(const std::vector<std::string>& cards) {
    int materials = 0;
    for (const auto& card : cards) {
      const std::string word = ControlWord(card);
      if (word == "ASCOORD" || word == "ESCOORD") ++materials;
    }
    // With the count held at 100, the two external fill numbers, count + 1 and count + 2, are at
    // most 101 and 102, and 102 is the highest material number accepted below.
    if (materials > 100) {
      Diagnose("the deck holds " + std::to_string(materials) +
               " material boundary tables; only 100 materials are kept");
      materials = 100;
    }
    p_.MaterialCounts[s_] = static_cast<int16_t>(materials);
    p_.ProfileCount = p_.MaterialCounts[s_];
  }

  // A branch that handles a table sets k to the card after it and continues, skipping the
  // increment at the bottom. Single cards and cards with an unknown word fall through to that
  // increment, so the loop moves on in either case.
  void Read(const std::vector<std::string>& cards) {
    std::size_t k = 0;
    while (k < cards.size()) {
      const std::string& card = cards[k];
      const std::string word = ControlWord(card);
      if (IsCommentCard(card)) {
        Comment(card);
      } else if (word == "POOLDATA") {
        ReadField(rec_.ValleyFloorElevation, card, 61, 70);
      } else if (word == "ASDATA") {
        // The side slope is taken from the deck only when the spillway's input type is the rating
        // option; otherwise the card changes nothing.
        if (Rating()) ReadField(rec_.SideSlope, card, 41, 50);
      } else if (word == "ASSPRFL" || word == "ESSPRFL") {
        k = Profile(cards, k);
        continue;
      } else if (word == "ASSURFACE" || word == "ESSURFACE") {
        k = Surface(cards, k);
        continue;
      } else if (word == "BTMWIDTH") {
        // A missing width counts as empty and clears BottomWidth. TakeOver must come before the
        // next call, whose message quotes the width just stored.
        TakeOver(rec_.BottomWidth, Field(card, 21, 30).value_or(""), "BTMWIDTH", "bottom width");
        DesignValuesDropped(card, "bottom widths", "the first (" + rec_.BottomWidth + ")");
      } else if (word == "ASCREST") {
        DesignValuesDropped(card, "crest elevations", "none of them");
      } else if (word == "ASCOORD" || word == "ESCOORD") {
        k = Boundary(cards, k);
        continue;
      } else if (word == "ASMATERIAL" || word == "ESMATERIAL") {
        k = Materials(cards, k);
        continue;
      } else if (word == "MORDU") {
        Mordu(card);
      } else if (word == "LHS") {
        k = Sampling(cards, k);
        continue;
      }
      ++k;
    }
  }

  std::vector<std::string> diagnostics;

 private:
  // The input type comes from the project and no card read here changes it, so it must be set
  // before the deck is read.
  bool Rating() const {
    return p_.frmAuxSpillways.inputType[s_] == frmAuxSpillways::InputType::optRating;
  }

  // Makes KELM the method for a deck without a "MORDU" card; Mordu overrides it when such a card
  // comes.
  void ResetHeadcut() {
    ui_.ResetFormView("frmHeadcut");
    frmHeadcut& hc = p_.frmHeadcut;
    hc.method = frmHeadcut::Method::optKELM;
    hc.txta1.clear();
    hc.txta2.clear();
    hc.txtb1.clear();
    hc.txtb2.clear();
    hc.txtc2.clear();
  }

  void Diagnose(const std::string& text) { diagnostics.push_back(text); }

  // A value of the spillway that the control file's ASSURFACE card gave before (the dam's routing
  // uses it) and the deck gives again: the deck's is kept. The pages hold one value for both and
  // a save writes it in both places, so a different number is said.
  void TakeOver(std::string& field, std::string deckText, const std::string& word,
                const char* what) {
    // Compares numbers, not text, so "10" against "10.0" raises no message. If either side holds
    // no number there is no message either, but the deck's text still replaces the field, even
    // when it is empty.
    const auto given = FieldNumber(field), taken = FieldNumber(deckText);
    if (given && taken && *given != *taken)
      Diagnose(word + " gives " + what + " " + VbTrim(deckText) +
               " where the control file's ASSURFACE card gives " + VbTrim(field) +
               "; the input pages keep " + VbTrim(deckText) +
               ", and a save writes it in both places");
    field = std::move(deckText);
  }

  // A BTMWIDTH card with several widths or an ASCREST card with several elevations runs the
  // spillway as design alternatives, one per value; the input pages hold one bottom width and no
  // crest list, so a save writes only what they keep. Said when the card gives more than that.
  void DesignValuesDropped(std::string_view card, const std::string& what,
                           const std::string& kept) {
    std::string list;
    int count = 0;
    // Looks at five fields, columns 21-30 to 61-70, and passes over blank ones. Values 50, 60 and
    // 70 are listed as "50, 60, 70"; a single value is no set of alternatives and stays
    // unmentioned.
    for (std::size_t first = 21; first <= 61; first += 10) {
      const std::string v = Field(card, first, first + 9).value_or("");
      if (v.empty()) continue;
      list += (list.empty() ? "" : ", ") + v;
      ++count;
    }
    if (count < 2) return;
    Diagnose(ControlWord(card) + " lists " + what + " for design alternatives (" + list +
             "); the input pages keep " + kept + ", and a save writes only that");
  }

  // A comment card of the deck: its columns 11 to 70, trimmed, are a line of the comments.
  void Comment(std::string_view card) {
    // Appends to what is already there. Reset does not clear the comments, so several decks read
    // in turn add up in one text.
    p_.frmProjectInformation.txtComments += Field(card, 11, 70).value_or("") + LineBreak;
  }

  // The table after a header; the comment cards between its rows are kept as comments.
  Table TableAt(const std::vector<std::string>& cards, std::size_t header) {
    Table t = TableAfter(cards, header);
    for (std::size_t c : t.comments) Comment(cards[c]);
    return t;
  }

  // Three points (station, elevation) of a row card into points[.][first..].
  // Points beyond the 100 of the record are ignored.
  static void PointRow(std::array<std::array<std::string, 100>, 2>& points, int first,
                       std::string_view card, bool fieldRule) {
    for (int j = 0; j < 3; ++j) {
      const int pt = first + j;
      if (pt < 0 || pt >= 100) continue;
      // Station and elevation alternate in fields of 10 columns: the first point is in 11-20 and
      // 21-30, the second in 31-40 and 41-50, the third in 51-60 and 61-70.
      const std::size_t a = 11 + 20 * static_cast<std::size_t>(j);
      // With fieldRule a missing field leaves the stored text as it was; without it a missing
      // field empties that text.
      if (fieldRule) {
        ReadField(points[0][pt], card, a, a + 9);
        ReadField(points[1][pt], card, a + 10, a + 19);
      } else {
        points[0][pt] = Field(card, a, a + 9).value_or("");
        points[1][pt] = Field(card, a + 10, a + 19).value_or("");
      }
    }
  }

  // Row n, counted from 0, fills points 3n to 3n + 2 even where some of its fields are blank, so
  // positions follow the card layout. The 34th row starts at point 99 and can store just that one.
  std::size_t Profile(const std::vector<std::string>& cards, std::size_t header) {
    if (auto f = Field(cards[header], 21, 30))
      TakeOver(rec_.TopsoilDepth, std::move(*f), ControlWord(cards[header]), "topsoil depth");
    const Table t = TableAt(cards, header);
    int point = 0;
    for (std::size_t r : t.rows) {
      PointRow(rec_.Profile, point, cards[r], false);
      point += 3;
    }
    return t.next;
  }

  std::size_t Surface(const std::vector<std::string>& cards, std::size_t header) {
    if (auto f = Field(cards[header], 21, 30))
      TakeOver(rec_.ExitChannelEnd, std::move(*f), ControlWord(cards[header]), "exit channel end");
    const Table t = TableAt(cards, header);
    // Without the rating option the rows are passed over, yet the exit channel end and the table's
    // comments have already been taken.
    if (Rating()) {
      int reach = -1;
      for (std::size_t r : t.rows) {
        // reach is raised before the test, so the first row is reach 0 and rows after the
        // hundredth are ignored. The four conditions stand in columns 31-40 to 61-70.
        if (++reach >= 100) continue;
        for (int v = 0; v < 4; ++v) {
          const std::size_t a = 31 + 10 * static_cast<std::size_t>(v);
          ReadField(rec_.Conditions[v][reach], cards[r], a, a + 9);
        }
      }
    }
    return t.next;
  }

  std::size_t Boundary(const std::vector<std::string>& cards, std::size_t header) {
    const std::string& card = cards[header];
    const Table t = TableAt(cards, header);
    // The barrier and crest barrier belong to the spillway; like the spillway
    // simulator, only the first boundary header of the deck sets them.
    if (!barrierRead_) {
      // Set before the material number is checked, so the first header counts even if its table is
      // then skipped.
      barrierRead_ = true;
      if (auto station = Field(card, 41, 50)) {
        // A blank station means no barrier, whereas a blank breach depth below keeps the earlier
        // depth. For the crest barrier, "N" gives 0 and any other text that Field returns gives 1.
        rec_.Barrier = station->empty() ? 0 : 1;
        rec_.BarrierStation = *station;
      }
      if (auto depth = Field(card, 51, 60); depth && !depth->empty()) rec_.BreachDepth = *depth;
      if (auto crest = Field(card, 61, 61)) rec_.CrestBarrier = *crest == "N" ? 0 : 1;
    }
    if (auto f = Field(card, 11, 20)) {
      const long long m = WholeNumber(*f);
      // The wide number matters here: 65537 cut to 16 bits would become 1 and overwrite that
      // material. On refusal material_ keeps its former value. A header without a number goes to
      // the material last read.
      if (m < 0 || m >= kMaterialRecords) {
        Diagnose("material " + std::to_string(m) +
                 " of a boundary table is outside 0 to 102; the table is skipped");
        return t.next;
      }
      material_ = static_cast<int>(m);
    }
    MaterialRecord& mat = p_.MaterialRecords[s_][material_];
    ReadField(mat.Description, card, 21, 30);
    // The rows are read with the field rule, which leaves missing fields untouched, so old points
    // must be cleared first or they would mix with the new ones.
    for (auto& row : mat.BoundaryPoints)
      for (auto& v : row) v.clear();
    int point = 0;
    for (std::size_t r : t.rows) {
      PointRow(mat.BoundaryPoints, point, cards[r], true);
      point += 3;
    }
    return t.next;
  }

  // external is the number that stands for external material in this fill. In a deck of 4
  // materials it is 5 for fill 0 and 6 for fill 1, so "5" in fill 0 means external, "2" means
  // material 2 in place, and a blank means none. FillMaterial changes only for the in-place
  // choice.
  void Fill(int fill, std::string_view card, std::size_t a, int external) {
    const std::optional<std::string> f = Field(card, a, a + 9);
    int choice = 0;  // none
    if (f && !f->empty()) choice = VbVal(*f) == external ? 2 : 1;
    rec_.FillNone[fill] = choice == 0;
    rec_.FillInPlace[fill] = choice == 1;
    rec_.FillExternal[fill] = choice == 2;
    if (choice == 1) rec_.FillMaterial[fill] = *f;
  }

  std::size_t Materials(const std::vector<std::string>& cards, std::size_t header) {
    const int n = p_.MaterialCounts[s_];
    Fill(0, cards[header], 11, n + 1);
    Fill(1, cards[header], 21, n + 2);
    const Table t = TableAt(cards, header);
    for (std::size_t r : t.rows) {
      const std::string& card = cards[r];
      if (auto f = Field(card, 11, 20)) {
        const long long m = WholeNumber(*f);
        if (m < 0 || m >= kMaterialRecords) {
          Diagnose("material " + std::to_string(m) +
                   " of a material row is outside 0 to 102; the row is skipped");
          // Drops this row alone; material_ stays, so a following row without a number still
          // belongs to the last accepted material.
          continue;
        }
        material_ = static_cast<int>(m);
      }
      MaterialRecord& mat = p_.MaterialRecords[s_][material_];
      ReadField(mat.PlasticityIndex, card, 21, 30);
      ReadField(mat.RepresentativeDiameter, card, 31, 40);
      ReadField(mat.DryDensity, card, 51, 60);
      ReadField(mat.HeadcutIndex, card, 61, 70);
      if (auto clay = Field(card, 41, 50)) {
        // A minus sign in column 41 marks a detachment rate instead of a percent clay. The rate is
        // stored without the sign, so -0.5 becomes 0.5, and the two flags are set opposite to each
        // other.
        if (card[40] != '-') {
          mat.PercentClay = *clay;
          mat.PercentClayGiven = true;
          mat.DetachmentRateGiven = false;
        } else {
          mat.DetachmentRateGiven = true;
          mat.PercentClayGiven = false;
          mat.DetachmentRate = VbStr(-VbVal(*clay));
        }
      }
    }
    return t.next;
  }

  // The form is reset first, so a second "MORDU" card replaces the first rather than blending with
  // it.
  void Mordu(std::string_view card) {
    ui_.ResetFormView("frmHeadcut");
    frmHeadcut& hc = p_.frmHeadcut;
    hc.method = frmHeadcut::Method::optMORDU;
    ReadField(hc.txta1, card, 11, 20);
    ReadField(hc.txtb1, card, 21, 30);
    ReadField(hc.txta2, card, 31, 40);
    ReadField(hc.txtb2, card, 41, 50);
    ReadField(hc.txtc2, card, 51, 60);
    // The length test guards the access to column 61. On a shorter card rateForm stays as the form
    // reset left it.
    if (card.size() >= 61)
      hc.rateForm =
          card[60] == '0' ? frmHeadcut::RateForm::optSemiLog : frmHeadcut::RateForm::optLogLog;
  }

  // Rounds before testing, so 0.4 counts as zero, and so does 0.5 because ties go to even.
  static bool NonZero(std::string_view text) { return WholeNumber(text) != 0; }

  std::size_t Sampling(const std::vector<std::string>& cards, std::size_t header) {
    const std::string& card = cards[header];
    if (auto f = Field(card, 11, 20)) {
      const double v = VbVal(*f);
      p_.InstanceCount = VbNumText(v);
      // A count of zero is replaced by 1 after a message, and the seed below is treated likewise.
      // A field without a result leaves the project's setting as it is.
      if (v == 0) {
        ui_.MessageBox("Using default value for totalInstances", "Warning", MsgIcon::Information);
        p_.InstanceCount = "1";
      }
    }
    if (auto f = Field(card, 21, 30)) {
      p_.SampleSeed = *f;
      if (VbVal(*f) == 0) {
        ui_.MessageBox("Using default value for Seed", "Warning", MsgIcon::Information);
        p_.SampleSeed = "1";
      }
    }
    if (auto f = Field(card, 31, 40)) p_.LhsSampling = NonZero(*f);
    if (auto f = Field(card, 41, 50)) p_.LhsPairing = NonZero(*f);

    const Table t = TableAt(cards, header);
    for (std::size_t r : t.rows) SamplingRow(cards[r]);
    return t.next;
  }

  // The checks on quantity, material and index come before anything is stored, so a refused row
  // changes no record. They also keep the indices used further down within their arrays.
  void SamplingRow(std::string_view card) {
    static const char kBadFormat[] =
        "Invalid File Format with improper Probability Distribution Information";
    static const char kNotRecognized[] =
        " given for data generation for Probalbity distribution not recognized";
    const SamplingRowFields row = SplitSamplingRow(card);
    const long long q = WholeNumber(row.quantity.value_or(""));
    if (q != 1 && q != 2 && q != 3) {
      ui_.MessageBox(kBadFormat, "Error", MsgIcon::Critical);
      return;
    }
    long long n = 0;
    if (q == 3) {
      n = WholeNumber(row.material.value_or(""));
      // Material 0 is refused here, unlike in the boundary and material tables, which accept it.
      if (n < 1 || n > 102) {
        ui_.MessageBox("Material " + std::to_string(n) + kNotRecognized, "warning",
                       MsgIcon::Information);
        return;
      }
    }
    const long long i = WholeNumber(row.index.value_or(""));
    if (q == 3 && (i < 1 || i > 6)) {
      ui_.MessageBox("Property Index " + std::to_string(i) + "for material " + std::to_string(n) +
                         kNotRecognized,
                     "warning", MsgIcon::Information);
      return;
    }
    if (q == 1 && i != 1 && i != 2) {
      ui_.MessageBox(kBadFormat, "Error", MsgIcon::Critical);
      return;
    }
    // An unknown kind does not refuse the row: it becomes 0 after a message, and the parameters
    // are still stored.
    long long kind = WholeNumber(row.kind.value_or(""));
    if (q != 2 && (kind < 0 || kind > 25)) {
      ui_.MessageBox(
          q == 3 ? "Using default value for distribution for material number " + std::to_string(n)
                 : std::string("Using default value for distribution for Hydrograph "
                               "Data "),
          "warning", MsgIcon::Information);
      kind = 0;
    }
    if (q == 2) return;  // accepted, stored nowhere
    // Indices on the card count from 1 and the arrays from 0. Quantity 3, material 4, index 2 goes
    // to Props[1] of material 4 and gets the name "RD(4)" below.
    DistributionRecord& d = q == 3 ? p_.MaterialRecords[s_][n].Props[i - 1] : p_.HydroDists[i - 1];
    d.Kind = static_cast<int16_t>(kind);
    std::string* params[] = {&d.Param1, &d.Param2, &d.Param3, &d.Param4};
    // Missing parameters keep their stored text. For the hydrograph Reset has emptied these; for
    // materials it resets just the kind, so earlier texts can remain.
    for (int k = 0; k < 4; ++k)
      if (row.params[k]) *params[k] = *row.params[k];
    d.VarName = LhsVariableName(static_cast<int16_t>(q), static_cast<int16_t>(i),
                                static_cast<int16_t>(n), 0);
  }

  Project& p_;
  int s_;
  UiPort& ui_;
  AuxSpillwayRecord& rec_;
  // Shared by the boundary and material tables. Starting at 1 sends a table or row that comes
  // before any number to material 1.
  int material_ = 1;  // material number last read in this deck
  bool barrierRead_ = false;
};

}  // namespace

// The cards are copies, so they stay valid after the deck text is gone. A line of blanks is not
// empty and remains a card.
std::vector<std::string> SpillwayDeckCards(std::string_view deckText) {
  deckText = simc::withoutByteOrderMark(deckText);
  std::vector<std::string> cards;
  std::size_t pos = 0;
  std::string_view line;
  while (simc::nextLine(deckText, pos, line))
    if (!line.empty()) cards.emplace_back(line);
  return cards;
}

// The break stops at the first "VEXA" card even if its number is unusable, and the search then
// turns to the first "ORVANE" card. A later card of the same word is not consulted.
int SpillwayNumberOfDeck(std::string_view deckText) {
  const std::vector<std::string> cards = SpillwayDeckCards(deckText);
  for (const auto& card : cards) {
    if (ControlWord(card) != "VEXA") continue;
    const auto f = Field(card, 21, 30);
    if (IsSpillwayDigit(f)) return (*f)[0] - '0';
    break;
  }
  for (const auto& card : cards) {
    if (ControlWord(card) != "ORVANE") continue;
    const auto f = Field(card, 11, 20);
    if (IsSpillwayDigit(f)) return (*f)[0] - '0';
    break;
  }
  return 0;
}

bool DeckHasCards(std::string_view deckText) {
  // A stray ENDRUN card (a control file that ends twice) is no deck.
  for (const std::string& card : SpillwayDeckCards(deckText))
    if (card.find_first_not_of(" \t") != std::string::npos && ControlWord(card) != "ENDRUN")
      return true;
  return false;
}

// Works in two passes: decks that name a spillway are placed first, so a deck without a number
// cannot take a slot that a later deck names. If the first deck has no number and the second names
// spillway 1, the second gets slot 0 and the first moves to slot 1.
std::array<std::string, kSpillways> PlaceSpillwayDecks(const std::vector<std::string>& decks,
                                                       std::vector<std::string>* diagnostics) {
  std::array<std::string, kSpillways> slots;
  std::array<bool, kSpillways> taken = {false, false, false};
  std::vector<std::size_t> unplaced;
  std::size_t position = 0;  // among the decks that have cards
  std::vector<std::size_t> positions(decks.size(), 0);
  for (std::size_t k = 0; k < decks.size(); ++k) {
    if (!DeckHasCards(decks[k])) continue;
    // Numbered decks count too, so a deck without a number is matched by its place among all decks
    // with cards.
    positions[k] = position++;
    const int n = SpillwayNumberOfDeck(decks[k]);
    if (n == 0) {
      unplaced.push_back(k);
    } else if (taken[n - 1]) {
      if (diagnostics)
        diagnostics->push_back("spillway deck " + std::to_string(k + 1) + " names spillway " +
                               std::to_string(n) + ", which already has a deck; it is not read");
    } else {
      slots[n - 1] = decks[k];
      taken[n - 1] = true;
    }
  }
  for (std::size_t k : unplaced) {
    const std::size_t at = positions[k];
    int slot = at < kSpillways && !taken[at] ? static_cast<int>(at) : -1;
    // The loop ends as soon as a slot is found, so the lowest free one is used when the deck's own
    // position is taken or past the last spillway.
    for (int j = 0; slot < 0 && j < kSpillways; ++j)
      if (!taken[j]) slot = j;
    if (slot < 0) {
      if (diagnostics)
        diagnostics->push_back("spillway deck " + std::to_string(k + 1) +
                               " finds no spillway without a deck; it is not read");
      continue;
    }
    slots[slot] = decks[k];
    taken[slot] = true;
  }
  // A slot that got no deck holds an empty string.
  return slots;
}

std::vector<std::string> ReadSpillwayDeck(Project& p, const std::string& deckText, int spillway,
                                          UiPort& ui) {
  const int n = SpillwayNumberOfDeck(deckText);
  // The deck's number counts from 1 and the slot from 0. The number wins over the argument, so a
  // deck naming spillway 3 goes to slot 2 whatever slot was passed.
  const int s = n > 0 ? n - 1 : spillway;
  if (s < 0 || s >= kSpillways)
    return {"spillway deck for spillway " + std::to_string(spillway + 1) + " is not read"};
  const std::vector<std::string> cards = SpillwayDeckCards(deckText);
  DeckReader reader(p, s, ui);
  // Nothing in the project has changed up to here, so a refused slot leaves it as it was. Reset
  // sets the material count to 0 and Count then sets it anew; swapped, the count would be lost
  // before Read uses it.
  reader.Reset();
  reader.Count(cards);
  const int lines = static_cast<int>(cards.size());
  // A deck without cards gets a range of 1 that is shown as complete at once, which avoids a range
  // of zero.
  ui.ProgressShow(lines > 0 ? lines : 1);
  ui.ProgressSet(lines > 0 ? 0 : 1);
  reader.Read(cards);
  ui.ProgressClose();
  // A deck that does not end at its ENDRUN card has lost its end (a table's rows may have run
  // to the end of the file).
  std::size_t last = cards.size();
  while (last > 0 && IsBlankLine(cards[last - 1])) --last;
  // This adds a message and undoes nothing: what was read stays in the project. Trailing blank
  // cards are ignored, and a deck with nothing but blank cards gets no message.
  if (last > 0 && !EndsAtEndRun(cards[last - 1]))
    reader.diagnostics.push_back(
        "the deck ends without its ENDRUN card; the file may be cut short");
  return reader.diagnostics;
}

}  // namespace orvane::deck
