// Loading pass: the reading loop and the one-card records of the control file.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "sim/breach/load_internal.h"
#include "sim/checker/checker.h"
#include "sim/common/constants.h"
#include "sim/common/files.h"

namespace orvane::breach {

using simc::sp;

// Reads the control file card by card and stores its records as fields of the model. LOAD_DATA
// builds a Loader on the model, the deck and the listing; its Run method resets defaults, then
// reads and echoes a card, looks up the control word and calls the handler for that record.
// Handlers take fixed column ranges from the card last read and report trouble through the model's
// Status, where a later problem can replace an earlier one. Card order matters, because DAMCREST
// and DOWNSTREAM are interpreted by what OPTION has already stored. CheckNumberFields is a
// separate pass over the deck that words a message for the first misread number.
const std::string_view ERROR_MESSAGES[19] = {
    "",
    "Invalid control word.",
    "Program date incorrect.",
    "Must have Elev. to Start Routing.",
    "Structure table values decrease.",
    "Required data is missing.",
    "Must have two CRESTPRFL records.",
    "Top of dam less than base of dam.",
    "Top of dam less than spillway crest.",
    "Upstream option not recognized.",
    "Downstream option not recognized.",
    "D50 is a required entry for RipRap.",
    "RipRap Thickness is a required entry.",
    "Riprap Thick. must be at least 2 times d50.",
    "TEMPLATE: Station for slope not in table.",
    "Coefficient required for option selected.",
    "HCMODEL must be either 1 or 2.",
    "Bot. Width and Side Slope are required.",
    "Tailwater table values must increase.",
};

namespace {

constexpr std::string_view kProgramDate = "01/01/2009";
constexpr std::string_view kOlderProgramDate = "01/01/2004";
constexpr std::string_view kVersionDate = "2008.01.01";

// The match is case-sensitive and may start anywhere in the field, so a short form such as "SIMPL"
// also accepts longer spellings and shifted text.
bool Contains(std::string_view field, std::string_view word) {
  return field.find(word) != std::string_view::npos;
}

}  // namespace

// Truncates toward zero (2.9 gives 2, -2.9 gives -2). NaN gives 0 and values beyond the int range
// are clamped, because casting such a double to int is undefined in C++.
int IntegerPart(double v) {
  // Only NaN differs from itself. It must be caught first, since both range tests below are false
  // for it and it would reach the cast.
  if (!(v == v)) return 0;
  const double t = std::trunc(v);
  if (t >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (t <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}

namespace {

// Strips spaces only and returns a view into t, so the result must not outlive the text behind it.
std::string_view Trimmed(std::string_view t) {
  const std::size_t a = t.find_first_not_of(' ');
  // An all-blank field has to leave here: substr throws when its start is npos.
  if (a == std::string_view::npos) return {};
  return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

}  // namespace

// Reports only the first misread field, through MisreadWhat and Status; when there is none, both
// stay as they were.
void CheckNumberFields(Model& model, const simc::CardDeck& deck) {
  const std::span<const simc::Card> all(deck.cards());
  const auto cards = all.first(checker::mainDeckSize(all));
  const std::vector<checker::NumberField> misread =
      checker::MisreadNumberFields(cards, static_cast<int>(cards.size()));
  if (misread.empty()) return;
  const checker::NumberField& f = misread.front();
  const simc::Card& card = cards[static_cast<std::size_t>(f.card - 1)];
  // A row is named by its table's card: the nearest card before it with the table's control
  // word (rows past a comment or a card passed over do not count from it).
  std::string word;
  const std::size_t entry = static_cast<std::size_t>(f.entry);
  // The entry counts from 1. One outside the list gives an empty control word, which the search
  // below treats as matching no table.
  const std::string_view control = entry >= 1 && entry <= checker::CONTROL_WORDS.size()
                                       ? checker::CONTROL_WORDS[entry - 1]
                                       : std::string_view();
  // For a table row the search starts one card earlier and walks back to the table's own card;
  // otherwise it starts at the card itself and takes its first ten columns. A row on card 12 is
  // thus looked up from card 11 upward.
  for (int c = f.row > 0 ? f.card - 1 : f.card; c >= 1 && word.empty(); --c) {
    const simc::Card& at = cards[static_cast<std::size_t>(c - 1)];
    std::string head(at.cols(1, 5));
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& ch : head) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (f.row == 0 || (!control.empty() && head == control))
      word = std::string(Trimmed(at.cols(1, 10)));
  }
  std::string where = "card " + std::to_string(f.card);
  if (f.row > 0)
    where += ", row " + std::to_string(f.row) + " of the " + word + " table";
  else
    where += " (" + word + ")";
  model.MisreadWhat = where + ", columns " + std::to_string(f.first) + "-" +
                      std::to_string(f.last) + ": \"" +
                      std::string(Trimmed(card.cols(f.first, f.last))) + "\"";
  model.Status = kStatusNotANumber;
}

void LOAD_DATA(Model& model, simc::CardDeck& deck, simc::Channel& listing) {
  Loader(model, deck, listing).Run();
}

bool Loader::Read() {
  if (!deck.next(card)) return false;
  return true;
}

void Loader::Echo() {
  simc::LIST_DATA(out, m.ListingLineCount, kProgramDate, kVersionDate, m.ListingTitle, card);
}

bool Loader::ReadEcho() {
  if (!Read()) return false;
  Echo();
  return true;
}

// Lets handlers tell an empty field from a typed 0 where the two mean different things, as in
// PsCoeffs.
bool Loader::Blank(int first, int last) const {
  return simc::ALLBLANK(card.cols(first, last), last - first + 1);
}

// Most Status values do not stop the loop, so the remaining cards are still echoed and parsed.
// Checks is skipped in two cases: the deck ends before ENDRUN, or HCMODEL leaves Status at 16.
void Loader::Run() {
  m.Status = 0;
  card = simc::Card();
  m.PresenceCount = 0;
  m.LowestCrestElevation = sp(1e20f);
  m.OUTPUT_OPTIONS = OutputOptions{};
  m.TableVolume = m.TableArea = m.TablePSDischarge = false;
  m.HasInlet = m.HasHood = m.HasConduit = m.NoPrincipalSpillway = false;
  m.OvertoppingMethod = 0;
  m.Surface = 0;
  // These coefficients stand unless a later PsCoeffs call finds a non-blank field for them.
  m.PS_PARAMETERS.LowStageWeirCoefficient = sp(3.1f);
  m.PS_PARAMETERS.LowStageOrificeCoefficient = sp(0.61f);
  m.PS_PARAMETERS.HighStageWeirCoefficient = sp(3.1f);
  m.PS_PARAMETERS.FilletSize = sp(6.0f);
  m.DrawdownElevation = m.DrawdownFraction = m.DrawdownTime = 0;
  // Header stores columns 21 to 70, which is also 50 characters, so the title keeps one width with
  // or without a header card.
  if (m.ListingTitle.size() != 50) m.ListingTitle.assign(50, ' ');

  // The test looks at the card read in the previous pass, so ENDRUN itself is echoed and goes
  // through the switch before the loop ends.
  while (card.cols(1, 5) != "ENDRU") {
    if (!ReadEcho()) {
      // The deck ended without "ENDRUN".
      MissingData(m, "ENDRUN record.");
      return;
    }
    // A card with no control word is echoed but not counted as invalid.
    if (Blank(1, 10)) continue;
    int number = 0;
    simc::CONTROL(number, card, simc::CONTROL_WORDS);
    switch (number) {
      case 0:
        m.Status = 1;
        out.writeLine("***** The above Control Word is invalid.");
        break;
      case kWordHeader:
        Header();
        break;
      case kWordStructure:
        ReadStructure();
        break;
      case kWordHyd:
        ReadHyd();
        break;
      case kWordAsSurface:
        ReadAuxSpillway(false);
        break;
      case kWordAsRating:
        ReadAuxSpillway(true);
        break;
      case kWordStRoute:
        StRoute();
        break;
      case kWordInter: {
        const double step = X(11, 20);
        // Zero or a negative increment leaves ExpansionStep as it was.
        if (step > 0) {
          // A finer step would make the expanded table needlessly huge.
          if (step < sp(0.01f))
            MissingData(m, "INTER: elevation increment of 0.01 ft or more.");
          else
            m.ExpansionStep = step;
        }
        break;
      }
      case kWordOutput:
        Output();
        break;
      case kWordUpstream:
        upstreamCard = card;
        m.UpstreamSlope = X(11, 20);
        m.UpstreamRetardance = X(21, 30);
        // The count works by decimal digits: this card adds 1, the dam crest card 10 and the
        // downstream card 100. One of each adds 111, and two upstream cards with one crest card
        // add 12.
        m.PresenceCount += 1;
        break;
      case kWordDamCrest:
        damCrestCard = card;
        m.CrestWidth = X(11, 20);
        m.CrestWidthBlank = Blank(11, 20);
        m.CrestRetardance = X(21, 30);
        m.CrestDischargeCoefficient = X(31, 40);
        // The coefficient is kept only if OPTION has already chosen the coefficient method; the
        // method is 0 until then, and the value is dropped.
        if (m.OvertoppingMethod == kMethodCoeff) {
          if (m.CrestDischargeCoefficient == 0) m.Status = 15;
        } else {
          m.CrestDischargeCoefficient = 0;
        }
        m.PresenceCount += 10;
        break;
      case kWordDownstream:
        Downstream();
        break;
      case kWordCrestProfile:
        ReadCrestProfile();
        break;
      case kWordOption:
        Option();
        break;
      case kWordTemplate:
        ReadTemplate();
        break;
      case kWordPsInlet:
        PsInlet();
        break;
      case kWordPsData:
        PsData();
        break;
      case kWordPsCoeffs:
        PsCoeffs();
        break;
      case kWordPsHood:
        PsHood();
        break;
      case kWordTailwater:
        ReadTailwater();
        break;
      case kWordHcModel:
        HcModel();
        if (m.Status == 16) return;
        break;
      default:  // comments, ENDTABLE, ENDRUN
        break;
    }
  }
  Checks();
}

// Either of two dates is accepted. A mismatch sets Status, but the title is still stored.
void Loader::Header() {
  const std::string_view date = card.cols(11, 20);
  if (date != kOlderProgramDate && date != kProgramDate) {
    m.Status = 2;
    out.write("('***** Program date does not match ',A10,' or ',A10)", kOlderProgramDate,
              kProgramDate);
  }
  m.ListingTitle = std::string(card.cols(21, 70));
}

// Sets the method and surface that later cards depend on, then the run mode, whose letter decides
// how columns 51 to 80 are read.
void Loader::Option() {
  const std::string_view method = card.cols(11, 20);
  if (Contains(method, "COEFF")) {
    m.OvertoppingMethod = kMethodCoeff;
  } else if (Contains(method, "SIMPL")) {
    m.OvertoppingMethod = kMethodSimple;
  } else if (Contains(method, "DETAI")) {
    m.OvertoppingMethod = kMethodDetailed;
  } else {
    m.Status = 9;
    m.OvertoppingMethod = 4;
  }
  const std::string_view surface = card.cols(21, 30);
  if (Contains(surface, "EARTH")) {
    m.Surface = kSurfaceEarth;
    m.RiprapSurface = false;
    m.BareSoilSurface = false;
  } else if (Contains(surface, "RIPRA")) {
    m.Surface = kSurfaceRiprap;
    m.RiprapSurface = true;
    m.BareSoilSurface = false;
  } else if (Contains(surface, "BARES")) {
    m.Surface = kSurfaceBareSoil;
    m.RiprapSurface = false;
    m.BareSoilSurface = true;
  } else {
    m.Status = 10;
    m.Surface = 4;
  }
  // Must come before the tests for NOPS, the mode letter and FEET, which compare capitals only.
  simc::UPPERCASE(card, 31, 80);
  if (Contains(card.cols(31, 40), "NOPS")) m.NoPrincipalSpillway = true;
  const char mode = card(41);
  // Any letter but N or D, a blank included, asks for a breach analysis; D selects a drawdown run
  // instead.
  m.BreachAnalysis = mode != 'N' && mode != 'D';
  m.DrawdownRun = mode == 'D';
  if (m.DrawdownRun) {
    const double level = X(51, 60);
    // The level is either an elevation or a fraction, and -1 marks the one not given.
    if (Contains(card.cols(61, 70), "FEET")) {
      m.DrawdownElevation = level;
      m.DrawdownFraction = -1;
    } else {
      // Values above 1 are percentages: 25 becomes 0.25, while 0.25 and 1 stay as they are. Zero
      // takes the default of 0.15.
      m.DrawdownFraction = level > 1 ? level / 100 : level == 0 ? sp(0.15f) : level;
      m.DrawdownElevation = -1;
    }
    m.DrawdownTime = X(71, 80);
    if (m.DrawdownTime <= 0) m.DrawdownTime = 240;
    m.EndFlowFraction = sp(0.001f);
  } else if (Blank(51, 60)) {
    m.EndFlowFraction = sp(0.001f);
  } else {
    const double f = X(51, 60);
    // As with the drawdown level, 5 means 5 percent and becomes 0.05. A typed 0 stays 0; only a
    // blank field gets the default of 0.001.
    m.EndFlowFraction = f > 1 ? f / 100 : f;
  }
}

// Flags are only switched on here, so several cards add up, and the words may stand in any order
// or column from 11 on.
void Loader::Output() {
  simc::UPPERCASE(card, 11, 80);
  const std::string_view words = card.cols(11, 80);
  OutputOptions& o = m.OUTPUT_OPTIONS;
  if (Contains(words, "ALL")) {
    o.VOL = o.ARE = o.AUX = o.PS = o.HYD = o.HOOD = true;
    return;
  }
  if (Contains(words, "VOL")) o.VOL = true;
  if (Contains(words, "ARE")) o.ARE = true;
  if (Contains(words, "AUX")) o.AUX = true;
  if (Contains(words, "PS")) o.PS = true;
  if (Contains(words, "HYD")) o.HYD = true;
  if (Contains(words, "HOOD")) o.HOOD = true;
}

void Loader::StRoute() {
  m.StartElevation = X(11, 20);
  if (m.StartElevation <= 0) m.Status = 3;
  m.BaseOfDamElevation = X(21, 30);
  m.PSCrestCandidate = X(31, 40);
  // The graphical program marks a start value given as an outflow with "CFS";
  // routing cannot start from an outflow.
  std::string unit(card.cols(31, 40));
  // A copy is uppercased, so the card keeps its own text.
  simc::UPPERCASE(unit, 1, static_cast<int>(unit.size()));
  if (Contains(unit, "CFS")) m.Status = 3;
}

// The meaning of the columns from 21 on depends on the surface, so OPTION has to be read first.
void Loader::Downstream() {
  downstreamCard = card;
  m.PresenceCount += 100;
  // With the detailed method the slope on this card is ignored and the field keeps its value.
  if (m.OvertoppingMethod != kMethodDetailed) m.DownstreamSlope = X(11, 20);
  // The slope is horizontal run per unit of fall, so smaller is steeper: 1.5 warns and 3 does not.
  // Zero counts as not given.
  if (m.DownstreamSlope > 0 && m.DownstreamSlope < sp(2.01f)) {
    out.write(
        "('^^^^^ Warning -- Downstream slope is steeper than 2:1.  ','Please check and "
        "verify.')");
  }
  switch (m.Surface) {
    case kSurfaceEarth:
      m.DownstreamRetardance = X(21, 30);
      m.CoverFactor = X(31, 40);
      m.MaintenanceCode = X(41, 50);
      m.PlasticityIndex = X(51, 60);
      m.ParticleDiameter = X(61, 70);
      m.RiprapThickness = 0;
      break;
    case kSurfaceRiprap:
      m.RiprapUniformity = X(21, 30);
      if (m.RiprapUniformity == 0) m.RiprapUniformity = sp(1.7f);
      m.RiprapD50 = X(31, 40);
      m.RiprapThickness = X(41, 50);
      m.RiprapPorosity = X(51, 60);
      if (m.RiprapPorosity == 0) m.RiprapPorosity = sp(0.4f);
      if (m.RiprapD50 == 0) m.Status = 11;
      if (m.RiprapThickness == 0) {
        // Replaces the 11 set just above when the D50 is zero as well.
        m.Status = 12;
      } else if (m.RiprapThickness < 2 * m.RiprapD50) {
        // With a D50 of 1.5 the thickness must reach 3, so 2.5 ends here.
        m.Status = 13;
      }
      if (m.RiprapD50 > 2.0) m.Status = 19;
      break;
    case kSurfaceBareSoil:
      m.DownstreamRetardance = X(21, 30);
      // In a breach analysis a nonzero stress already stored, for instance by HCMODEL, is kept,
      // and this card only fills in a zero.
      if (!m.BreachAnalysis || m.CriticalShearStress == 0) m.CriticalShearStress = X(31, 40);
      break;
    default:
      break;
  }
}

// The model number decides which columns are read. It is truncated, so 1.9 selects model 1; any
// number but 1 or 2 makes Run return at once.
void Loader::HcModel() {
  hcModelCard = card;
  m.HasHeadcutModel = true;
  m.HeadcutModel = IntegerPart(X(11, 20));
  if (m.HeadcutModel == 1) {
    m.DetachmentCoefficient = X(31, 40);
    m.CriticalShearStress = X(51, 60);
    m.HeadcutRateCoefficient = X(61, 70);
  } else if (m.HeadcutModel == 2) {
    m.UnitWeight = X(21, 30);
    m.DetachmentCoefficient = X(31, 40);
    m.UndrainedShearStrength = X(41, 50);
    m.CriticalShearStress = X(51, 60);
    // The stress model divides by the soil's unit weight.
    if (m.UnitWeight <= 0) MissingData(m, "HCMODEL: soil unit weight above zero.");
  } else {
    m.Status = 16;
  }
}

void Loader::PsInlet() {
  psInletCard = card;
  // A blank card withdraws an inlet given earlier, but leaves its parameters in place.
  if (Blank(11, 80)) {
    m.HasInlet = false;
    return;
  }
  m.HasInlet = true;
  PsParameters& p = m.PS_PARAMETERS;
  p.EntranceLoss = X(11, 20);
  p.WeirLength = X(21, 30);
  p.WeirLengthBlank = Blank(21, 30);
  p.HighStageCrest = X(31, 40);
  p.LowStageCrest = X(41, 50);
  p.LowStageOrificeHeight = X(51, 60);
  p.LowStageOrificeWidth = X(61, 70);
}

void Loader::PsData() {
  psDataCard = card;
  if (Blank(11, 70)) {
    m.HasConduit = false;
    return;
  }
  m.HasConduit = true;
  PsParameters& p = m.PS_PARAMETERS;
  p.ConduitCount = IntegerPart(X(11, 15));
  p.ConduitLength = X(16, 20);
  p.ConduitDiameter = X(21, 30);
  p.ConduitHeight = X(31, 40);
  p.ConduitManningN = X(41, 50);
  p.InvertAtRiser = X(51, 60);
  p.InvertAtOutlet = X(61, 70);
  p.ConduitWidth = 0;
  // A height above zero means a rectangular conduit, whose width was entered in the diameter
  // field. Entries of 4 and 3 give width 4, height 3 and diameter 0; without a height the width
  // stays 0.
  if (p.ConduitHeight > 0) {
    p.ConduitWidth = p.ConduitDiameter;
    p.ConduitDiameter = 0;
  }
}

// Tests for blanks, not zeros, so a typed 0 replaces a default. Blank fields from column 31 on
// keep the earlier value, while the first two are set anew by each card.
void Loader::PsCoeffs() {
  m.HasCoeffs = true;
  psCoeffsCard = card;
  PsParameters& p = m.PS_PARAMETERS;
  p.OrificeCoefficient = Blank(11, 20) ? 1.0 : X(11, 20);
  // The huge negative number marks an area that was not entered, which a typed 0 could not do.
  p.OrificeArea = Blank(21, 30) ? -static_cast<double>(1e20f) : X(21, 30);
  if (!Blank(31, 40)) p.LowStageWeirCoefficient = X(31, 40);
  if (!Blank(41, 50)) p.LowStageOrificeCoefficient = X(41, 50);
  if (!Blank(51, 60)) p.HighStageWeirCoefficient = X(51, 60);
  if (!Blank(61, 70)) p.FilletSize = X(61, 70);
}

void Loader::PsHood() {
  psHoodCard = card;
  if (Blank(11, 80)) {
    m.HasHood = false;
    return;
  }
  m.HasHood = true;
  PsParameters& p = m.PS_PARAMETERS;
  p.HoodLengthToBend = X(11, 20);
  p.HoodLengthBendToOutlet = X(21, 30);
  p.HoodBendElevation = X(31, 40);
  p.HoodOutletInvert = X(41, 50);
  // Only a blank takes the 0.6 default; a typed 0 is kept.
  p.HoodWeirCoefficient = Blank(51, 60) ? sp(0.6f) : X(51, 60);
  p.HoodPipeCoefficient = Blank(61, 70) ? sp(0.6f) : X(61, 70);
}

}  // namespace orvane::breach
