#include "deck/control_parser.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "deck/cards.h"
#include "deck/control_file.h"
#include "deck/project_reset.h"
#include "deck/spillway_deck_parser.h"
#include "deck/vbconv.h"

namespace orvane::deck {

namespace {

// Grid limits of the tables the main deck fills.
constexpr int kCrestPoints = 101;
constexpr int kTemplatePoints = 101;
constexpr int kStructureRows = 50;
constexpr int kTailwaterRows = 50;
constexpr int kHydrographRows = 5000;
constexpr int kProfilePoints = 100;
constexpr int kRatingRows = 50;

// Copies columns first to last, trimmed, into the target when the card reaches them.
void Read(std::string& target, std::string_view card, std::size_t first, std::size_t last) {
  if (auto f = Field(card, first, last)) target = std::move(*f);
}

// The character in column a, or 0 when the card is shorter.
char Column(std::string_view card, std::size_t a) {
  return card.size() >= a ? card[a - 1] : '\0';
}

constexpr std::string_view kTableRunsToTheEnd =
    "the table ends with the file, without its ENDTABLE card; the file may be cut short";

class Parser {
 public:
  Parser(Project& p, UiPort& ui) : p_(p), ui_(ui) {}

  std::vector<std::string> Run() {
    Reset();
    FirstPass();
    SecondPass();
    Close();
    return std::move(diagnostics_);
  }

 private:
  // The cards of the main deck, one at a time, with their line numbers.
  class Cards {
   public:
    explicit Cards(std::string_view text) : cursor_(text) {}
    bool empty() const { return cursor_.empty() && !pending_; }
    std::string Next() {
      if (pending_) {
        ++line_;
        return *std::exchange(pending_, std::nullopt);
      }
      if (cursor_.empty()) {
        pastEnd_ = true;
        return "";  // the end of the deck reads as an empty card
      }
      ++line_;
      return NextDeckLine(cursor_);
    }
    int line() const { return line_; }
    // Whether a card was asked for after the last one.
    bool pastEnd() const { return pastEnd_; }
    // The card just read is read again by the next Next().
    void PutBack(std::string card) {
      pending_ = std::move(card);
      --line_;
    }

   private:
    DeckCursor cursor_;
    std::optional<std::string> pending_;
    int line_ = 0;
    bool pastEnd_ = false;
  };

  void Diagnose(const std::string& text) { DiagnoseLine(cards_->line(), text); }
  void DiagnoseLine(int line, const std::string& text) {
    diagnostics_.push_back("line " + std::to_string(line) + ": " + text);
  }

  void Reset() {
    p_.AuxSpillwayCount = 0;
    for (const char* form : {"frmProjectInformation", "frmAuxSpillways", "frmStructureTable",
                             "Properties", "frmHydrographData"})
      ResetFormView(ui_, form);
    auto& info = p_.frmProjectInformation;
    info.txtComments.clear();
    info.rating = frmProjectInformation::Rating::optSimple;
    info.protection = frmProjectInformation::Protection::optEarth;
    info.breach = frmProjectInformation::Breach::optBreachAnalysis;
    for (auto& a : p_.frmAuxSpillways.analysis) a = frmAuxSpillways::Analysis::optNone;
    inletType_ = "SC";
  }

  // The inlet type of the principal spillway: a hood card anywhere makes it a
  // hood inlet, otherwise the last type a conduit card names counts.
  void FirstPass() {
    Cards cards(p_.ControlDeckText);
    bool hood = false;
    while (!cards.empty()) {
      const std::string card = cards.Next();
      const std::string word = ControlWord(card);
      if (word == "PSpDATA") {
        if (card.size() > 70) {
          const std::string t = VbTrim(card.substr(70, 10));
          if (t == "SC" || t == "TC" || t == "SR" || t == "TR") inletType_ = t;
        }
      } else if (word == "PSpHOOD") {
        hood = true;
      }
    }
    // A hood card wins over a conduit type met before or after it.
    if (hood) {
      inletType_ = "HD";
      p_.frmPSType.type = frmPSType::Type::optHood;
    }
  }

  void SecondPass() {
    Cards cards(p_.ControlDeckText);
    cards_ = &cards;
    hoodWeirGiven_ = false;
    while (!cards.empty()) {
      const std::string card = cards.Next();
      const std::string word = ControlWord(card);
      if (word == "ORVANE" || word == "VEXA") {
        Header(card);
      } else if (word == "OPTION") {
        Option(card);
      } else if (IsCommentCard(card)) {
        Comment(card);
      } else if (word == "HCMODEL") {
        HcModel(card);
      } else if (word == "UPSTREAM") {
        Read(p_.frmDamSurface.txtUpSlope, card, 11, 20);
        Read(p_.frmDamSurface.txtUpRCI, card, 21, 30);
      } else if (word == "DAMCREST") {
        Read(p_.frmDamSurface.txtCrestWidth, card, 11, 20);
        Read(p_.frmDamSurface.txtCrestRCI, card, 21, 30);
        Read(p_.frmDamSurface.txtCoeff, card, 31, 40);
      } else if (word == "DWNSTREAM") {
        Downstream(card);
      } else if (word == "CRESTPRFL") {
        CrestProfile();
      } else if (word == "STRUCTURE") {
        Structure(card);
      } else if (word == "STROUTE" || word == "STROUTING") {
        StartRouting(card);
      } else if (word == "HYD" || word == "HYDROGRAPH") {
        Hydrograph(card);
      } else if (word == "TEMPLATE") {
        Template(card);
      } else if (word == "PSpINLET") {
        Inlet(card);
      } else if (word == "PSpDATA") {
        Conduit(card);
      } else if (word == "PSpHOOD") {
        Hood(card);
      } else if (word == "PSpCOEFFS") {
        Coefficients(card);
      } else if (word == "TAILWATER") {
        Tailwater();
      } else if (word == "ASSURFACE") {
        AuxSurface(card);
      } else if (word == "ASRATING") {
        AuxRating(card);
      }
    }
    // The simulator takes a hood's weir coefficient from PSpHOOD; the page's one weir box shows
    // that value (PSpCOEFFS carries the same box, and the simulator does not read it for a hood).
    if (p_.frmPSType.optHood() && hoodWeirGiven_)
      p_.frmPSConduit.txtHoodWeirInletCoefficient = p_.frmPSConduit.txtWeirInletCoefficient;
    cards_ = nullptr;
  }

  // Runs row(card) for each row card of the table after a header: up to an
  // "ENDTABLE" card, an empty card or the end of the deck; the card that ends
  // the table is consumed. A card shorter than minLength ends the table too. A
  // comment card between the rows is a line of the comments, not a row. A card
  // with a word in columns 1-10 ends a table that lacks its ENDTABLE, as the
  // simulator and the checker read it: it is said and read as the next record.
  template <class Row>
  void Rows(Row row, std::size_t minLength = 1) {
    for (;;) {
      std::string card = cards_->Next();
      if (IsCommentCard(card)) {
        Comment(card);
        continue;
      }
      if (cards_->pastEnd()) {
        Diagnose(std::string(kTableRunsToTheEnd));
        return;
      }
      const std::string word = ControlWord(card);
      if (word == "ENDTABLE") return;
      if (card.size() < minLength) {
        // An empty (or too short) line ends the table here. Rows after it, before the table's
        // ENDTABLE, are passed over as unknown cards: said, as the simulator reads on.
        if (!cards_->empty()) {
          const int at = cards_->line();
          std::string next = cards_->Next();
          const bool rowsAfter =
              !IsCommentCard(next) && ControlWord(next).empty() && next.size() >= minLength;
          cards_->PutBack(std::move(next));
          if (rowsAfter)
            DiagnoseLine(at,
                         "the table ends at this line, which is too short to be one of its rows; "
                         "the rows after it, up to the ENDTABLE card, are left out of the input "
                         "pages, while the simulator reads on to the ENDTABLE card");
        }
        return;
      }
      if (EndsTable(card)) {
        Diagnose("the table before this line has no ENDTABLE card; it ends here, at the " + word +
                 " record, which is read as the next record");
        cards_->PutBack(std::move(card));
        return;
      }
      row(card);
    }
  }

  // A table whose header could not be read: its rows are passed over.
  void SkipRows() {
    Rows([](const std::string&) {});
  }

  // The row counter of a table with `limit` rows. The rows beyond it are
  // skipped; the first of them is reported.
  bool Within(int k, int limit, const char* table) {
    if (k <= limit) return true;
    if (k == limit + 1)
      Diagnose(std::string("row ") + std::to_string(k) + " of the " + table + " is beyond its " +
               std::to_string(limit) + " rows; it and the rows after it are skipped");
    return false;
  }

  void Header(const std::string& card) {
    if (card.size() > 20) p_.frmProjectInformation.txtWatershedID = card.substr(20, 50);
  }

  void Option(const std::string& card) {
    auto& info = p_.frmProjectInformation;
    auto& hyd = p_.frmHydrographData;
    using R = frmProjectInformation::Rating;
    using P = frmProjectInformation::Protection;
    using B = frmProjectInformation::Breach;
    if (auto m = Field(card, 11, 20)) {
      if (*m == "SIMPLE" || *m == "DETAILED") info.rating = R::optSimple;
      if (*m == "COEFF") info.rating = R::optUser;
    }
    if (auto s = Field(card, 21, 30)) {
      if (*s == "EARTH") info.protection = P::optEarth;
      if (*s == "RIPRAP") info.protection = P::optRipRap;
      if (*s == "BARESOIL") info.protection = P::optBare;
    }
    if (auto ps = Field(card, 31, 40)) {
      if (*ps == "NOPS") p_.frmPSType.type = frmPSType::Type::optNone;
    }
    if (card.size() <= 40) return;
    const std::string s = *Field(card, 41, 50);
    info.breach = s == "NOBA" || s == "NOBREACH" || s == "DRAWDOWN" ? B::optNoBreachAnalysis
                                                                    : B::optBreachAnalysis;
    if (s != "DRAWDOWN") {
      hyd.chk10daydrawdown = 0;
      return;
    }
    hyd.chk10daydrawdown = 1;
    Read(hyd.txtDrawdownElevation, card, 51, 60);
    if (auto unit = Field(card, 61, 70)) {
      hyd.drawdownUnit = *unit == "PERCENT" ? frmHydrographData::DrawdownUnit::optPercent
                                            : frmHydrographData::DrawdownUnit::optFeet;
    }
    if (auto time = Field(card, 71, 80)) {
      hyd.txtDrawdownTime = *time;
    } else {
      hyd.txtDrawdownTime = "240";
    }
  }

  // Every comment card is one line of the comments, an empty card an empty line, so that a blank
  // line of the comments comes back from the file.
  void Comment(const std::string& card) {
    if (card.size() > 10) p_.frmProjectInformation.txtComments += card.substr(10, 60);
    p_.frmProjectInformation.txtComments += LineBreak;
  }

  void HcModel(const std::string& card) {
    int model = 2;
    if (card.size() > 10) {
      const std::string text = *Field(card, 11, 20);
      const std::optional<int16_t> n = VbValInt(text);
      if (!n) {
        Diagnose("headcut model \"" + text + "\" is not a 16-bit number; the card is skipped");
        return;
      }
      model = *n;
    }
    if (model != 1 && model != 2) {
      Diagnose("headcut model " + std::to_string(model) +
               " is neither 1 nor 2; the card is skipped");
      return;
    }
    auto& m = p_.Properties;
    m.optHcModel = static_cast<int16_t>(model);
    if (model == 1) {
      Read(m.txtKd, card, 31, 40);
      Read(m.txtCriticalShearStress, card, 51, 60);
      Read(m.txtHeadcutIndex, card, 61, 70);
    } else {
      Read(m.txtBulkDensity, card, 21, 30);
      Read(m.txtKd, card, 31, 40);
      Read(m.txtUndrainedShear, card, 41, 50);
      Read(m.txtCriticalShearStress, card, 51, 60);
    }
  }

  // The downstream face, read by the surface selected when the card is met.
  void Downstream(const std::string& card) {
    auto& d = p_.frmDamSurface;
    using P = frmProjectInformation::Protection;
    Read(d.txtDownSlope, card, 11, 20);
    switch (p_.frmProjectInformation.protection) {
      case P::optEarth:
        Read(d.txtDownRCI, card, 21, 30);
        Read(d.txtDownVCF, card, 31, 40);
        Read(d.txtDownCode, card, 41, 50);
        Read(d.txtDownPI, card, 51, 60);
        Read(d.txtDownDiameter, card, 61, 70);
        break;
      case P::optRipRap:
        Read(d.txtRiprapU, card, 21, 30);
        Read(d.txtRiprapD50, card, 31, 40);
        Read(d.txtRiprapT, card, 41, 50);
        Read(d.txtRiprapP, card, 51, 60);
        break;
      default:
        Read(d.txtDownRCI, card, 21, 30);
        break;
    }
  }

  // One point per row card: station and elevation in grid column k; a card of
  // 20 characters or fewer writes nothing but still uses up its column.
  void CrestProfile() {
    int k = 0;
    TextGrid& g = p_.frmDamSurface.grdTable;
    Rows([&](const std::string& card) {
      if (!Within(++k, kCrestPoints, "crest profile")) return;
      if (card.size() > 20) {
        g.Set(1, k, *Field(card, 11, 20));
        g.Set(2, k, *Field(card, 21, 30));
      }
    });
  }

  // The downstream reach template: one point per column of the cross-section
  // grid; the point at the template's reach station is the dam face.
  void Template(const std::string& header) {
    auto& d = p_.frmDamSurface;
    TextGrid& g = d.xcTable;
    // Without a reach station no point is the dam face.
    const std::optional<std::string> reach = Field(header, 11, 20);
    int k = 0;
    Rows([&](const std::string& card) {
      if (!Within(++k, kTemplatePoints, "template")) return;
      if (auto s = Field(card, 11, 20)) {
        g.Set(1, k, *s);
        g.Set(4, k, *s);
        if (k > 1) g.Set(5, k - 1, *s);
        // The marked column is the one the screen shows in yellow.
        if (reach && !reach->empty() && *s == *reach) {
          d.ReachColumn = static_cast<int16_t>(k);
          g.Set(3, k, "         X");
        }
      }
      if (auto e = Field(card, 21, 30)) g.Set(2, k, *e);
      if (auto n = Field(card, 31, 40)) g.Set(6, k, *n);
    });
  }

  void Structure(const std::string& header) {
    Read(p_.frmStructureTable.txtStructureID, header, 11, 20);
    TextGrid& g = p_.frmStructureTable.grdTable;
    int k = 0;
    Rows([&](const std::string& card) {
      if (!Within(++k, kStructureRows, "storage table")) return;
      for (int j = 1; j <= 4; ++j)
        if (auto v = Field(card, static_cast<std::size_t>(10 * j + 11),
                           static_cast<std::size_t>(10 * j + 20)))
          g.Set(k, j, *v);
    });
  }

  void StartRouting(const std::string& card) {
    auto& s = p_.frmStructureTable;
    Read(s.txtStartRouting, card, 11, 20);
    Read(s.txtValleyFloor, card, 21, 30);
    const std::optional<std::string> unit = Field(card, 31, 40);
    s.routingUnit = unit && *unit == "CFS" ? frmStructureTable::RoutingUnit::optCFS
                                           : frmStructureTable::RoutingUnit::optFeet;
  }

  void Inlet(const std::string& card) {
    auto& c = p_.frmPSConduit;
    Read(c.txtEntranceLossCoefficient, card, 11, 20);
    Read(c.txtWeirLength, card, 21, 30);
    Read(c.txtHighStageCrest, card, 31, 40);
    Read(c.txtLowStageCrest, card, 41, 50);
    Read(c.txtOrificeHeight, card, 51, 60);
    Read(c.txtOrificeWidth, card, 61, 70);
  }

  // The conduit, read by the inlet type of the first pass.
  void Conduit(const std::string& card) {
    auto& c = p_.frmPSConduit;
    using T = frmPSType::Type;
    const std::string& t = inletType_;
    p_.frmPSType.type = t == "SR"   ? T::optSingleRec
                        : t == "TC" ? T::optTwoCir
                        : t == "TR" ? T::optTwoRec
                        : t == "HD" ? T::optHood
                                    : T::optSingleCir;
    Read(c.txtNumOfConduit, card, 11, 15);
    if (t != "HD") Read(c.txtLengthOfConduit, card, 16, 20);
    Read(c.txtDiameterOfConduit, card, 21, 30);
    if (t == "SR" || t == "TR") Read(c.txtHeight, card, 31, 40);
    Read(c.txtManning, card, 41, 50);
    Read(c.txtInvertElevAtRiser, card, 51, 60);
    Read(c.txtInvertElevAtOutlet, card, 61, 70);
  }

  void Hood(const std::string& card) {
    auto& c = p_.frmPSConduit;
    const char pipe = Column(card, 71);
    if (pipe == 'B') c.pipe = frmPSConduit::Pipe::optBendInPipe;
    if (pipe == 'S') c.pipe = frmPSConduit::Pipe::optStraightPipe;
    Read(c.txtHorizInToBen, card, 11, 20);
    Read(c.txtHorizBenToOut, card, 21, 30);
    Read(c.txtElevationAtBend, card, 31, 40);
    Read(c.txtElevationAtOutlet, card, 41, 50);
    Read(c.txtWeirInletCoefficient, card, 51, 60);
    Read(c.txtEntranceLossCoefficient, card, 61, 70);
    hoodWeirGiven_ = Field(card, 51, 60).has_value() && !c.txtWeirInletCoefficient.empty();
  }

  void Coefficients(const std::string& card) {
    auto& c = p_.frmPSConduit;
    Read(c.txtConduitOrificeDischargeCoefficient, card, 11, 20);
    Read(c.txtConduitOrificeArea, card, 21, 30);
    Read(c.txtOrificeLowStageWeirFlow, card, 31, 40);
    Read(c.txtOrificeLowStageFullFlow, card, 41, 50);
    Read(p_.frmPSType.optHood() ? c.txtHoodWeirInletCoefficient : c.txtHighStageWeirCoefficient,
         card, 51, 60);
    Read(c.txtFilletSize, card, 61, 70);
  }

  void Tailwater() {
    TextGrid& g = p_.frmPSRatingTable.grdTable;
    int k = 0;
    Rows([&](const std::string& card) {
      if (!Within(++k, kTailwaterRows, "tailwater rating")) return;
      if (card.size() > 20) {
        g.Set(k, 1, *Field(card, 11, 20));
        g.Set(k, 2, *Field(card, 21, 30));
      }
    });
  }

  void Hydrograph(const std::string& card) {
    auto& h = p_.frmHydrographData;
    using I = frmHydrographData::Increment;
    if (card.size() > 41) {
      if (card[41] == 'V') {
        h.increment = I::optVariable;
        Read(h.txtDesired, card, 21, 30);
      } else {
        h.increment = I::optConst;
        Read(h.txtConst, card, 21, 30);
      }
    }
    Read(h.txtTitle, card, 11, 20);
    Read(h.txtStartTime, card, 31, 40);
    h.increment = I::optConst;
    h.chkAdjustTimeIncrement = Column(card, 41) == '1' ? 1 : 0;
    if (Column(card, 42) == 'V') h.increment = I::optVariable;

    int k = 0;
    if (h.increment == I::optVariable) {
      // One time and discharge per card; a card of 20 characters or fewer
      // ends the table, a blank time is skipped.
      Rows(
          [&](const std::string& row) {
            const std::string t = *Field(row, 11, 20);
            if (t.empty()) return;
            if (!Within(++k, kHydrographRows, "hydrograph")) return;
            h.varTable.Set(k, 0, t);
            h.varTable.Set(k, 1, *Field(row, 21, 30));
          },
          21);
      return;
    }
    // Up to five discharges per card at columns 21 to 61; blanks are skipped. Blanks before a
    // later discharge are said, once, at the line of the first: the simulator reads each as a
    // discharge of 0 at its time, so the page's discharges after them stand earlier.
    bool reported = false;
    int pending = 0, skipped = 0, firstLine = 0, pendingLine = 0;
    Rows([&](const std::string& row) {
      for (int j = 1; j <= 5; ++j) {
        const std::optional<std::string> v = Field(row, static_cast<std::size_t>(10 * j + 11),
                                                   static_cast<std::size_t>(10 * j + 20));
        if (!v || v->empty()) {
          if (pending++ == 0) pendingLine = cards_->line();
          continue;
        }
        if (pending > 0 && firstLine == 0) firstLine = pendingLine;
        skipped += pending;
        pending = 0;
        if (k < kHydrographRows) {
          h.grdTable.Set(++k, 1, *v);
        } else if (!reported) {
          Diagnose("hydrograph ordinates beyond " + std::to_string(kHydrographRows) +
                   " are skipped, from this card on");
          reported = true;
        }
      }
    });
    if (skipped > 0)
      DiagnoseLine(firstLine,
                   std::to_string(skipped) + " discharge field" + (skipped > 1 ? "s" : "") +
                       " of the hydrograph " + (skipped > 1 ? "are" : "is") +
                       " left blank before later discharges, from this card on; the hydrograph "
                       "page takes the discharges one after the other without " +
                       (skipped > 1 ? "them" : "it") +
                       ", so those after a blank stand earlier than the simulator reads them (it "
                       "reads a blank field as a discharge of 0 at its time)");
  }

  // The spillway number in column 11 of a spillway card: 1 to 3, or none with
  // a diagnostic. A surface card maps a digit outside 1 to 3 to spillway 1.
  std::optional<int> SpillwayNumber(const std::string& card, bool mapToFirst) {
    const char c = Column(card, 11);
    if (card.size() <= 10) {
      Diagnose("the spillway card carries no spillway number; the card and its rows are skipped");
      return std::nullopt;
    }
    if (c < '0' || c > '9') {
      Diagnose(std::string("spillway number \"") + c +
               "\" is not a digit; the card and its rows are skipped");
      return std::nullopt;
    }
    const int n = c - '0';
    if (n >= 1 && n <= 3) return n;
    if (mapToFirst) {
      Diagnose("spillway number " + std::to_string(n) +
               " is outside 1 to 3; the card is read as spillway 1");
      return 1;
    }
    Diagnose("spillway number " + std::to_string(n) +
             " is outside 1 to 3; the card and its rows are skipped");
    return std::nullopt;
  }

  // Analysis code of a spillway card: "1" erosion, "2" stability, else none.
  void Analysis(int i, char code) {
    using A = frmAuxSpillways::Analysis;
    p_.frmAuxSpillways.analysis[i] = code == '1'   ? A::optVexa
                                     : code == '2' ? A::optStability
                                                   : A::optNone;
  }

  void AuxSurface(const std::string& card) {
    const std::optional<int> n = SpillwayNumber(card, true);
    if (!n) {
      SkipRows();
      return;
    }
    const int i = *n - 1;
    auto& a = p_.frmAuxSpillways;
    AuxSpillwayRecord& rec = p_.AuxSpillwayRecords[i];
    a.inputType[i] = frmAuxSpillways::InputType::optProfile;
    if (*n > p_.AuxSpillwayCount) p_.AuxSpillwayCount = static_cast<int16_t>(*n);
    Read(a.txtsway[i], card, 12, 20);
    Read(rec.SideSlope, card, 21, 30);
    Read(rec.BottomWidth, card, 31, 39);
    if (card.size() >= 40) Analysis(i, card[39]);
    Read(rec.TopsoilDepth, card, 41, 50);
    Read(rec.ExitChannelEnd, card, 51, 60);
    int k = 0;
    Rows([&](const std::string& row) {
      if (!Within(++k, kProfilePoints, "spillway profile")) return;
      const auto j = static_cast<std::size_t>(k - 1);
      Read(rec.Profile[0][j], row, 11, 20);
      Read(rec.Profile[1][j], row, 21, 30);
      for (std::size_t v = 0; v < 4; ++v) Read(rec.Conditions[v][j], row, 31 + 10 * v, 40 + 10 * v);
    });
  }

  void AuxRating(const std::string& card) {
    const std::optional<int> n = SpillwayNumber(card, false);
    if (!n) {
      SkipRows();
      return;
    }
    const int i = *n - 1;
    auto& a = p_.frmAuxSpillways;
    a.inputType[i] = frmAuxSpillways::InputType::optRating;
    if (*n > p_.AuxSpillwayCount) p_.AuxSpillwayCount = static_cast<int16_t>(*n);
    Read(a.txtsway[i], card, 12, 20);
    if (card.size() >= 21) Analysis(i, card[20]);
    TextGrid& g = p_.frmAuxRatingTable.grdTable[static_cast<std::size_t>(i)];
    int k = 0;
    Rows([&](const std::string& row) {
      if (!Within(++k, kRatingRows, "spillway rating")) return;
      // One character stricter than the field rule: a one-character elevation
      // in column 11 is not stored.
      if (row.size() > 11) g.Set(k, 1, *Field(row, 11, 20));
      if (row.size() > 21) g.Set(k, 2, *Field(row, 21, 30));
    });
  }

  void Close() {
    auto& a = p_.frmAuxSpillways;
    a.cmbAuxSpillwaysListIndex = p_.AuxSpillwayCount;
    a.cmbAuxSpillways = std::to_string(p_.AuxSpillwayCount);
    for (int i = 0; i < kSpillways; ++i) {
      const std::string& deck = p_.SpillwayDeckTexts[static_cast<std::size_t>(i)];
      if (deck.empty()) continue;
      for (const std::string& d : ReadSpillwayDeck(p_, deck, i, ui_))
        diagnostics_.push_back("spillway deck " + std::to_string(i + 1) + ": " + d);
    }
    ui_.HideForm("frmProjectInformation");
    ui_.HideForm("Properties");
    ui_.ShowHome();
  }

  Project& p_;
  UiPort& ui_;
  std::string inletType_ = "SC";
  bool hoodWeirGiven_ = false;  // a PSpHOOD card gave its weir coefficient
  Cards* cards_ = nullptr;
  std::vector<std::string> diagnostics_;
};

}  // namespace

std::vector<std::string> ParseControlDeck(Project& p, UiPort& ui) {
  return Parser(p, ui).Run();
}

bool ReadControlFile(Project& p, const std::string& path, UiPort& ui,
                     std::vector<std::string>* diagnostics, std::string* error) {
  int restLine = 0, cutLine = 0;
  if (!ReadControlFile(p, path, error, &restLine, &cutLine)) return false;
  std::vector<std::string> found = ParseControlDeck(p, ui);
  if (cutLine > 0)
    found.push_back("line " + std::to_string(cutLine) +
                    ": the file ends inside this line, without its line end: "
                    "the line is not read");
  // The records after an early ENDRUN card are read into no screen: said, not dropped silently.
  // The line is the ENDRUN card's, the last of the main deck as read.
  if (restLine > 0) {
    const auto endRun = std::count(p.ControlDeckText.begin(), p.ControlDeckText.end(), '\n');
    found.push_back("line " + std::to_string(endRun) +
                    ": ENDRUN ends the deck early; the simulator reads none of the records after "
                    "it (from line " +
                    std::to_string(restLine) + "), and neither do the input screens");
  }
  // A file whose main deck does not end at its ENDRUN card has lost its end, or never had one;
  // said once, where a table already ran to the end of the file.
  const bool tableRanToTheEnd = std::any_of(found.begin(), found.end(), [](const std::string& d) {
    return d.find(kTableRunsToTheEnd) != std::string::npos;
  });
  DeckCursor cursor(p.ControlDeckText);
  int lines = 0, lastLine = 0;
  std::string last;
  while (!cursor.empty()) {
    std::string line = NextDeckLine(cursor);
    ++lines;
    if (IsBlankLine(line)) continue;
    last = std::move(line);
    lastLine = lines;
  }
  if (lastLine == 0)
    found.push_back("line 1: the file holds no cards; the input screens show a new file's values");
  else if (!tableRanToTheEnd && !EndsAtEndRun(last))
    found.push_back("line " + std::to_string(lastLine) +
                    ": the main deck ends without its ENDRUN card; the file may be cut short");
  if (diagnostics) *diagnostics = std::move(found);
  return true;
}

bool OpenControlFile(Project& p, const std::string& path, UiPort& ui,
                     std::vector<std::string>* diagnostics, std::string* error) {
  ResetProjectForms(p, ui);
  return ReadControlFile(p, path, ui, diagnostics, error);
}

}  // namespace orvane::deck
