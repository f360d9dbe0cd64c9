// Reading the checkers' reports into the rows of the error table.
#include "gui/run/check_reports.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <span>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "exchange/check_reports.h"
#include "gui/run/text_files.h"
#include "sim/checker/checker.h"
#include "sim/common/card_deck.h"

namespace orvane::run {

namespace fs = std::filesystem;

namespace {

// The cells of a row that name a finding's place: the message text and the values.
constexpr std::size_t kMessageCell = 3;
constexpr std::size_t kValuesCell = 6;

// The checker's missing-record finding: the record is named by the finding's slot.
constexpr int kMissingRecordMessage = 32;

// The message texts of the error table, by number.
constexpr std::array<std::string_view, 71> kErrorTexts = {
    "",
    "Invalid control word.",                                                               // 1
    "Program date incorrect.",                                                             // 2
    "Spillway ref. numbers do not match.",                                                 // 3
    "Auxiliary Spillway Crest below base of dam.",                                         // 4
    "Required data is missing.",                                                           // 5
    "Must have two CRESTPRFL records.",                                                    // 6
    "Top of dam less than valley floor.",                                                  // 7
    "Top of dam less than spillway crest.",                                                // 8
    "Upstream option not recognized.",                                                     // 9
    "Downstream option not recognized.",                                                   // 10
    "D50 is a required entry for RipRap.",                                                 // 11
    "RipRap Thickness is a required entry.",                                               // 12
    "Riprap Thick. must be at least 2 times d50.",                                         // 13
    "TEMPLATE: Station for slope not in table.",                                           // 14
    "Coefficient required for option selected.",                                           // 15
    "HCMODEL must be either 1 or 2.",                                                      // 16
    "Bot. Width and Side Slope are required.",                                             // 17
    "Conflicts with OPTION selection.",                                                    // 18
    "Value is below minimum allowed.",                                                     // 19
    "Value is higher than recommended maximum.",                                           // 20
    "Value is outside the permitted range.",                                               // 21
    "Range of 0.015 to 10., 0.1 to 2. or less than 10.",                                   // 22
    "Values must increase.",                                                               // 23
    "Elevation is less than Valley Floor elevation.",                                      // 24
    "TEMPLATE used only with DETAILED option.",                                            // 25
    "Elevation not in range given on CRESTPRFL record.",                                   // 26
    "Must be at least 3 TEMPLATE records.",                                                // 27
    "Field may not be blank.",                                                             // 28
    "STROUTE must precede CRESTRFL.",                                                      // 29
    "Elevation is below Valley Floor.",                                                    // 30
    "Elev. to start routing is less than Valley Floor.",                                   // 31
    "This essential record is missing.",                                                   // 32
    "Aux. Spillway reference number is missing.",                                          // 33
    "Prin. Spw. rating: first discharge must be zero.",                                    // 34
    "Hydrograph Delta T is missing or zero.",                                              // 35
    "STROUTE and CRESTPRFL must precede STRUCTURE.",                                       // 36
    "STRUCTURE max. elevation less than CRESTPRFL max.",                                   // 37
    "STRUCTURE must have 2 or more data records.",                                         // 38
    "STRUCTURE elev. table cannot contain negatives.",                                     // 39
    "STRUCTURE must have Area and/or Volume entries.",                                     // 40
    "Elev. to start routing is above Structure table max.",                                // 41
    "Structure type must be in col. 71-72 of PSpDATA.",                                    // 42
    "Structure type (col. 71-72) of PSpDATA is invalid.",                                  // 43
    "First TAILWATER outflow should be zero.",                                             // 44
    "PSpCOEFF required when PSpINLET is used.",                                            // 45
    "Orifice area is greater than Prin. Spw. conduit.",                                    // 46
    "Bend elevation less than outlet elevation.",                                          // 47
    "Outlet elevation equal to or greater than Inlet.",                                    // 48
    "Bend elevation equal to or greater than Inlet.",                                      // 49
    "LS Orifice crest is equal to or greater than HS crest.",                              // 50
    "Number of conduits must be entered.",                                                 // 51
    "Length of conduit(s is required.",                                                    // 52
    "Outlet elevation is greater than the riser invert.",                                  // 53
    "Outlet elevation is equal to or greater than PS crest.",                              // 54
    "Riser elevation is greater than the PS crest elev.",                                  // 55
    "Riser elevation is greater than the orifice crest.",                                  // 56
    "Conduit width cannot be zero.",                                                       // 57
    "Conduit height cannot be zero.",                                                      // 58
    "Conduit diameter cannot be zero.",                                                    // 59
    "WARNING: Inlet weir length is greater than five times the conduit diameter.",         // 60
    "WARNING: Inlet weir length is greater than five times the conduit width or height.",  // 61
    "Crest elevation outside limits of structure table.",                                  // 62
    "ASRATING: Elevation greater than structure max. elevation.",                          // 63
    "ASRATING: First discharge cannot be zero or negative.",                               // 64
    "ORVANE must be the first record.",                                                    // 65
    "OPTION: Elevation must be given with FEET selected.",                                 // 66
    "OPTION: Percentage must be between 0 and 100.",                                       // 67
    "DWNSTREAM: Representative Particle Diameter is zero.",                                // 68
    "Zero storage elevation is above base of dam or tailwater.",                           // 69
    "WARNING: OPTION: Drawdown elevation within 0.01 feet of low crest.",                  // 70
};
constexpr std::array<std::string_view, kWarningMessageTexts + 1> kWarningTexts = {
    "",
    "Watershed ID should not contain special characters.",       // 1
    "Bottom Width appears to be too small.",                     // 2
    "Permissible Velocity appears to be too small.",             // 3
    "Permissible Velocity appears to be too large.",             // 4
    "Allowable Stress appears to be too large.",                 // 5
    "Effective Stress appears to be too small.",                 // 6
    "Dry Density appears to be too small.",                      // 7
    "Headcut Erodability is outside recommended limits.",        // 8
    "Representative Diameter is greater than 120.",              // 9
    "Erosion Rate Coefficient is less than -10.",                // 10
    "Representative Diameter vs. Dry Bulk seems inconsistent.",  // 11
    "Dry Density vs. Plasticity Index seems inconsistent.",      // 12
    "Dry Density vs. Percent Clay seems inconsistent.",          // 13
    "Representative Diameter vs. Dry Bulk seems inconsistent.",  // 14
    "Rep. Diameter vs. Plasticity Index seems inconsistent.",    // 15
    "Headcut Index vs. Rep. Diameter seems inconsistent.",       // 16
    "Headcut Index vs. Plasticity Index seems inconsistent.",    // 17
    "Headcut Index vs. Percent Clay seems inconsistent.",        // 18
    "Plasticity Index is greater than 100.",                     // 19
    "Vegetal Cover Factor appears excessive.",                   // 20
    "Mannings 'n' for constructed channel appears small.",       // 21
    "Mannings 'n' for constructed channel appears large.",       // 22
    "Veg. Retard. for constructed channel appears small.",       // 23
    "Veg. Retard. for constructed channel appears large.",       // 24
    "Program Date on VEXA record is incorrect.",                 // 25
    "The above line of data is invalid.",                        // 26
    "Detachment Rate must have an entry.",                       // 27
    "Reach Beginning Station must have an entry.",               // 28
    "Reach Ending Station must have an entry.",                  // 29
    "Vally Floor Elevation must be entered.",                    // 30
    "Profile Reference must be in range of 1 through 50.",       // 31
    "Aux. Spillway must have a bottom width value.",             // 32
    "Go, Hyd-requires an entered hydrograph (HYD).",             // 33
    "ASCOORD-table must have at least one entry.",               // 34
    "ASCOORD-stations must increase.",                           // 35
    "ASCOORD-each station requires an elevation.",               // 36
    "Plasticity Index is outside of permitted limits.",          // 37
    "Representative Diameter is zero or negative.",              // 38
    "Percent Clay is outside of permitted limits.",              // 39
    "Headcut Index must have a value.",                          // 40
    "Dry Density must have a value.",                            // 41
    "Percent Clay/Detachment Rate must be given.",               // 42
    "ASSPRFL-must have at least 2 stations .",                   // 43
    "ASSPRFL-requires each station have an elevation.",          // 44
    "Reach Beginning stations must increase.",                   // 45
    "Reach Ending stations must increase.",                      // 46
    "Reach Beginning and Reach Ending stations must match",      // 47
    "Vegetal Cover Factor cannot be negative.",                  // 48
    "Vegetal Retardance Curve Index must have a value.",         // 49
    "Maintenance Code must be entered.",                         // 50
    "Maintenance Code must be a 1, 2, or 3.",                    // 51
    "Rooting Depth cannot be negative.",                         // 52
    "ASCOORD elevation is less than Valley Floor elevation.",    // 53
    "Valley Floor elevation must be entered.",                   // 54
    "ASCOORD requires using ASMATERIAL records also.",           // 55
    "Tie-In station must be given.",                             // 56
    "Tin-In station outside of ASCOORD bounds.",                 // 57
    "No material for Topsoil.",                                  // 58
    "Constructed Exit Channel station must be entered.",         // 59
    "General Fill must have a Material Number.",                 // 60
    "Reach Beg. Sta. must be same as 1st ASSPRFL station.",      // 61
    "Reach End. Sta. must be same as last ASSPRFL station.",     // 62
    "Must have a level crest and exit channel.",                 // 63
    "ASCOORD-no flat surface for level crest entered.",          // 64
    "Options selected require use of ASSURFACE records.",        // 65
    "(Upstream) direct entry requires ASCOORD or ASSPRFL.",      // 66
    "Hydrograph Time Increment must be entered.",                // 67
    "Surface does not reach the Valley Floor elevation.",        // 68
    "ASSPRFL/ASSURFACE Profile Number must be 41 to 50.",        // 69
    "ASSURFACE-table must have at least one reach.",             // 70
    "ASSPRFL-stations must increase.",                           // 71
    "ASCOORD-tables must be numbered 1, 2, 3 in order.",         // 72
    "ASMATERIAL-material number not among ASCOORD tables.",      // 73
    "Vegetal Retardance Curve Index is greater than 15.",        // 74
    "Vegetal Cover Factor is greater than 1.",                   // 75
    "ASSURFACE requires ASSPRFL or an existing surface.",        // 76
    "ASCOORD-materials cannot be ordered top down.",             // 77
    "Spillway surface has fewer than 2 points.",                 // 78
    "Integrity Analysis requires ASCOORD records.",              // 79
    "Material has no row in the ASMATERIAL table.",              // 80
    "Surface requires ASSPRFL or an existing surface.",          // 81
    "Valley Floor elevation is above the spillway surface.",     // 82
    "Adverse slope in the exit channel below the crest.",        // 83
    "Tables too large for the spillway simulator.",              // 84
    "VEXA record is missing: it must be the first record.",      // 85
    "Hydrograph has no flow above zero.",                        // 86
    "Retardance must be a number; the class letter gives:",      // 87
    "No GO,HYD record: no job of the deck is analysed.",         // 88
    "A record inside a table is read as one of its rows.",       // 89
    "Topsoil Fill Depth cannot be negative.",                    // 90
    "Reach Ending station is upstream of its Beginning.",        // 91
    "ASCOORD-requires each station have an elevation.",          // 92
    "ASCOORD-last point needs distance and elevation above 0.",  // 93
    "Vegetal Cover Factor must be entered.",                     // 94
    "ASSPRFL-point after the last point is left out.",           // 95
    "Hydrograph flow left blank before later flows.",            // 96
    "Each Bottom Width given must be greater than zero.",        // 97
    "Tie-In station outside of ASSPRFL stations.",               // 98
    "Tie-In station replaced by the ASSPRFL crest station.",     // 99
    "Side Slope cannot be negative.",                            // 100
    "Bottom Width cannot be negative.",                          // 101
};

// Messages whose text names the field of their slot: the row shows what the field holds when
// the report gives no value.
bool FieldMessage(int code) {
  switch (code) {
    case 2:
    case 3:
    case 9:
    case 10:
    case 16:
    case 33:
    case 35:
    case 51:
    case 52:
    case 57:
    case 58:
    case 59:
    case 66:
    case 67:
    case 75:
    case 79:
      return true;
    default:
      return false;
  }
}

// A finding's place put into words, as a suffix of its message.
void AddPlace(ErrorTableRow& cells, std::string_view where) {
  if (!where.empty()) cells[kMessageCell] += " (" + std::string(where) + ")";
}

// The text a finding's field holds, shown when the report gives no value.
void AddValue(ErrorTableRow& cells, const std::optional<std::string>& text) {
  if (cells[kValuesCell].empty() && text) cells[kValuesCell] = text->empty() ? "blank" : *text;
}

// The place of a deck finding: the line of an invalid line, a table row's row (or profile
// point) and column.
void DescribeDeckFinding(ErrorTableRow& cells, const CheckerMessage& m,
                         const std::string& deckFile) {
  // Findings of a line of the deck as a whole: an invalid line, a profile number out of range.
  // The line is one of the deck's own file, not of the control file that holds the deck too.
  if (m.code == 26 || m.code == 69) {
    std::string where = "line " + std::to_string(m.tableRow);
    if (!deckFile.empty()) where += " of " + deckFile;
    if (m.field >= 1) where += ", field " + std::to_string(m.field);
    AddPlace(cells, where);
    return;
  }
  if (m.screen != 10 || m.field < 1 || m.field > 6) return;
  if (m.tableRow < 1) {
    // The retardance curve indexes of the spillway's inlet and exit (ASDATA).
    if (m.tab == 2 && m.code == 74)
      AddPlace(cells, m.field == 4   ? "Inlet Retardance Curve Index"
                      : m.field == 6 ? "Exit Retardance Curve Index"
                                     : "");
    return;
  }
  const std::string row = "row " + std::to_string(m.tableRow) + ", ";
  if (m.tab == 3 && IsMaterialMessage(m.code)) {
    AddPlace(cells, row + std::string(DeckRowCaption(DeckRowTable::Material, m.field)));
  } else if (m.tab == 1 && IsReachMessage(m.code)) {
    AddPlace(cells, row + std::string(DeckRowCaption(DeckRowTable::Reach, m.field)));
  } else if (m.tab == 1 || m.tab == 3) {
    // Three points a row (a profile, or a material's line): the page lists them one a column.
    const int point = (m.tableRow - 1) * 3 + (m.field + 1) / 2;
    AddPlace(cells,
             "point " + std::to_string(point) + (m.field % 2 == 1 ? ", Station" : ", Elevation"));
  }
}

bool LoadReport(const std::string& path, int& row, CheckerList& list, const ScreenTitles& titles,
                const exchange::ReportLayout& layout, int16_t& errors) {
  const std::optional<exchange::CheckReport> report = exchange::ReadCheckReport(path, layout);
  if (!report) return false;
  errors = report->errors;
  int r = row;
  int16_t spillway = 0;
  std::string deckFile;  // the spillway deck's file, beside its report
  if (layout.deck) {
    const char last = path.empty() ? ' ' : path.back();
    if (last >= '0' && last <= '9') {
      spillway = static_cast<int16_t>(last - '0');
      deckFile = deck::FileNameOf(fs::path(path).replace_extension(".AS").string() + last);
    }
  }
  for (std::size_t k = 0; k < report->findings.size(); ++k) {
    const exchange::ReportFinding& f = report->findings[k];
    ++r;
    CheckerMessage m;
    ErrorTableRow cells;
    cells[0] = std::to_string(r);
    if (!f.blank) {
      m.isError = f.kind == FindingKind::Error;
      cells[1] = m.isError ? "Error" : "Warning";
    }
    m.code = f.code;
    if (f.codeText) cells[2] = *f.codeText;
    const std::string_view text =
        layout.deck ? WarningMessageText(m.code) : ErrorMessageText(m.code);
    cells[3] = std::string(text);
    m.screen = f.screen;
    if (layout.deck && m.screen == 8) m.screen = 10;
    if (m.screen >= 1 && m.screen <= 12) cells[4] = titles[static_cast<std::size_t>(m.screen)];
    m.tab = f.tab;
    cells[5] = std::to_string(m.tab);
    m.tableRow = f.tableRow;
    m.field = f.field;
    m.value1 = f.value1;
    m.value2 = f.value2;
    m.value3 = f.value3;
    cells[6] = m.value1;
    if (f.hasValue2) cells[6] += ", " + m.value2;
    if (f.hasValue3) cells[6] += " to " + m.value3;
    // A record that is not there has no values: the checker's two zeros only fill its line.
    if (!layout.deck && m.code == kMissingRecordMessage) cells[kValuesCell].clear();
    m.spillway = spillway;
    if (!layout.deck) m.slot = f.slot;
    if (layout.deck) DescribeDeckFinding(cells, m, deckFile);
    list.messages.push_back(std::move(m));
    list.rows.push_back(std::move(cells));
  }
  row = r;
  return true;
}

}  // namespace

std::string_view ErrorMessageText(int code) {
  // The checker's own texts where the table's entry belongs to another check or has none.
  if (code == 22 ||
      (code > kErrorMessageTexts && code < static_cast<int>(checker::CHECK_MESSAGES.size())))
    return checker::CHECK_MESSAGES[static_cast<std::size_t>(code)].text;
  if (code < 1 || code > kErrorMessageTexts) return {};
  return kErrorTexts[static_cast<std::size_t>(code)];
}

std::string_view WarningMessageText(int code) {
  if (code < 1 || code > kWarningMessageTexts) return {};
  return kWarningTexts[static_cast<std::size_t>(code)];
}

bool IsReachMessage(int code) {
  switch (code) {
    case 28:
    case 29:
    case 45:
    case 46:
    case 47:
    case 48:
    case 49:
    case 50:
    case 51:
    case 52:
    case 74:
    case 75:
    case 87:
    case 91:
    case 94:
      return true;
    default:
      return false;
  }
}

std::string_view DeckRowCaption(DeckRowTable table, int field) {
  static constexpr std::array<std::string_view, 6> kReach = {
      "Reach Beginning Station", "Reach Ending Station", "Retardance Curve Index",
      "Vegetal Cover Factor",    "Maintenance Code",     "Root Depth"};
  static constexpr std::array<std::string_view, 6> kMaterial = {
      "Material Number", "Plasticity Index", "Representative Diameter",
      "Percent Clay",    "Dry Density",      "Headcut Index"};
  if (field < 1 || field > 6) return {};
  const auto f = static_cast<std::size_t>(field - 1);
  return table == DeckRowTable::Reach ? kReach[f] : kMaterial[f];
}

bool IsMaterialMessage(int code) {
  switch (code) {
    case 7:
    case 8:
    case 9:
    case 10:
    case 37:
    case 38:
    case 39:
    case 41:
    case 42:
    case 73:
      return true;
    default:
      return false;
  }
}

bool IsGeologyFinding(int code) {
  return code == 55 || code == 65 || code == 79;
}

std::vector<std::string> WithoutGeologyFindings(const std::vector<std::string>& lines) {
  if (lines.empty()) return lines;
  std::vector<std::string> kept{lines.front()};
  int errors = 0, warnings = 0;
  bool dropped = false;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    const auto code = exchange::ReportLineCode(line, exchange::kDeckReport);
    if (code && IsGeologyFinding(*code)) {
      dropped = true;
      continue;
    }
    const FindingKind kind = ReportLineKind(line, true);
    if (kind == FindingKind::Error) ++errors;
    if (kind == FindingKind::Warning) ++warnings;
    kept.push_back(line);
  }
  if (!dropped) return lines;
  // The heading as the checker writes it (2I5).
  char head[24];
  std::snprintf(head, sizeof head, "%5d%5d", errors, warnings);
  kept.front() = head;
  return kept;
}

namespace {

// A card of the main deck as the report places a finding on it: the table it belongs to, the
// spillway that table names and the row within it (0 for a card that is no table row), and the
// table's card (or the card itself).
struct CardPlace {
  FindingTable table = FindingTable::None;
  int16_t spillway = 0;
  int row = 0;
  int header = 0;
  // The card's own control word (upper case, blanks left out, five characters at most), whether
  // the checker knows it, and whether the card ends the deck (ENDRUN, or the last card), where
  // the findings of the whole deck go.
  std::string word;
  bool known = true, last = false;
  // The downstream face's protection (columns 21-25 of the OPTION card before, upper case).
  std::string protection;
};

// The control word of a card: columns 1-10 upper-cased without blanks, five characters at most.
std::string WordOf(const simc::Card& card) {
  std::string word;
  for (const char c : card.cols(1, 10))
    if (c != ' ' && word.size() < 5)
      word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

FindingTable TableOfWord(std::string_view card) {
  std::string word;
  for (const char c : card.substr(0, 10))
    if (c != ' ') word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  word.resize(std::min<std::size_t>(word.size(), 5));
  if (word == "ASSUR") return FindingTable::SpillwaySurface;
  if (word == "ASRAT") return FindingTable::SpillwayRating;
  if (word == "CREST") return FindingTable::CrestProfile;
  if (word == "TEMPL") return FindingTable::Template;
  if (word == "STRUC") return FindingTable::Structure;
  if (word == "HYD") return FindingTable::Hydrograph;
  if (word == "TAILW") return FindingTable::Tailwater;
  return FindingTable::None;
}

// The places of cards 1 to n (index 0 unused), by the report's row rule: the table's card is
// found by walking back over row cards (blank columns 1-5), from the card before a closing
// ENDTABLE card.
std::vector<CardPlace> CardPlaces(std::span<const simc::Card> cards) {
  const auto blankWord = [&](int c) {
    return simc::ALLBLANK(cards[static_cast<std::size_t>(c - 1)].cols(1, 5), 5);
  };
  const int n = static_cast<int>(cards.size());
  std::vector<CardPlace> places(cards.size() + 1);
  std::string protection;
  for (int c = 1; c <= n; ++c) {
    int header = cards[static_cast<std::size_t>(c - 1)].cols(1, 5) == "ENDTA" ? c - 1 : c;
    while (header > 1 && blankWord(header)) --header;
    header = std::max(header, 1);
    CardPlace& p = places[static_cast<std::size_t>(c)];
    p.row = c - header;
    p.header = header;
    simc::Card work = cards[static_cast<std::size_t>(c - 1)];
    simc::UPPERCASE(work, 1, 80);
    int entry = 0;
    simc::CONTROL(entry, work, checker::CONTROL_WORDS);
    p.known = entry != 0;
    p.word = WordOf(work);
    p.last = c == n || p.word == "ENDRU";
    if (p.word == "OPTIO") protection = std::string(work.cols(21, 25));
    p.protection = protection;
    const simc::Card& head = cards[static_cast<std::size_t>(header - 1)];
    p.table = TableOfWord(head.view());
    if (p.table == FindingTable::SpillwaySurface || p.table == FindingTable::SpillwayRating) {
      const char digit = head.cols(11, 11).front();
      if (digit >= '1' && digit <= '3') p.spillway = static_cast<int16_t>(digit - '0');
    }
  }
  return places;
}

// Whether a finding of this screen can lie on a card outside the tables (or a table's card) of
// this control word: the cards whose findings the checker files under the screen.
bool WordAgrees(const CheckerMessage& m, const CardPlace& p) {
  if (m.code == 1) return !p.known;  // the card with a word the checker does not know
  if (p.last) return true;
  const auto any = [&p](std::initializer_list<std::string_view> words) {
    for (const std::string_view w : words)
      if (p.word == w) return true;
    return false;
  };
  switch (m.screen) {
    case 1:
      return any({"OPTIO", "INTER"});
    case 2:
      return any({"HCMOD"});
    case 3:
      return any({"UPSTR", "DAMCR", "DWNST", "TEMPL", "CREST"});
    case 4:
      return any({"STROU", "STRUC"});
    case 5:
      return any({"HYD"});
    case 6:
      return any({"PSPDA"});
    case 7:
      return any({"PSPIN", "PSPDA", "PSPCO", "PSPHO"});
    case 9:
    case 10:
    case 11:
      return any({"ASSUR", "ASRAT"});
    case 12:
      return any({"ORVAN"});
    default:
      return true;
  }
}

// Whether a finding of this screen (the report's category) and row can lie on the card.
bool Agrees(const CheckerMessage& m, const CardPlace& p) {
  if (p.row != m.tableRow) return false;
  if (p.row == 0 && !WordAgrees(m, p)) return false;
  const bool spillwayTable =
      p.table == FindingTable::SpillwaySurface || p.table == FindingTable::SpillwayRating;
  switch (m.screen) {
    case 9:
    case 10:
      return spillwayTable;
    case 11:
      return p.table == FindingTable::SpillwayRating;
    case 3:
      return p.row == 0 || p.table == FindingTable::CrestProfile ||
             p.table == FindingTable::Template;
    case 4:
      return p.row == 0 || p.table == FindingTable::Structure;
    case 5:
      return p.row == 0 || p.table == FindingTable::Hydrograph;
    case 8:
      return p.row == 0 || p.table == FindingTable::Tailwater;
    default:
      // The screens without a table of the control file.
      return p.row == 0;
  }
}

// The records of the missing-record findings (message 32), by the slot that numbers them.
constexpr std::array<std::string_view, 7> kEssentialRecords = {
    "", "UPSTREAM", "DAMCREST", "DWNSTREAM", "CRESTPRFL", "HCMODEL", "STROUTE"};

// The columns of a table's rows by slot, as their screens name them.
std::string_view RowColumn(FindingTable table, int slot, bool variableHydrograph) {
  static constexpr std::array<std::string_view, 2> kProfile = {"Station", "Elevation"};
  static constexpr std::array<std::string_view, 3> kTemplate = {"Station", "Elevation",
                                                                "Retardance Curve Index"};
  static constexpr std::array<std::string_view, 4> kStructure = {"Elevation", "Discharge",
                                                                 "Storage", "Area"};
  static constexpr std::array<std::string_view, 2> kVariable = {"Time", "Discharge"};
  static constexpr std::array<std::string_view, 2> kTailwater = {"Tailwater Elevation",
                                                                 "Reservoir Outflow"};
  static constexpr std::array<std::string_view, 6> kSurface = {
      "Station",          "Elevation", "Retardance Curve Index", "Vegetal Cover Factor",
      "Maintenance Code", "Root Depth"};
  static constexpr std::array<std::string_view, 2> kRating = {"Elevation", "Discharge"};
  const auto pick = [slot](std::span<const std::string_view> names) {
    return slot >= 1 && slot <= static_cast<int>(names.size())
               ? names[static_cast<std::size_t>(slot - 1)]
               : std::string_view();
  };
  switch (table) {
    case FindingTable::CrestProfile:
      return pick(kProfile);
    case FindingTable::Template:
      return pick(kTemplate);
    case FindingTable::Structure:
      return pick(kStructure);
    case FindingTable::Hydrograph:
      return variableHydrograph ? pick(kVariable) : slot >= 1 && slot <= 5 ? "Discharge" : "";
    case FindingTable::Tailwater:
      return pick(kTailwater);
    case FindingTable::SpillwaySurface:
      return pick(kSurface);
    case FindingTable::SpillwayRating:
      return pick(kRating);
    default:
      return {};
  }
}

// The fields of the cards outside the tables by control word (the downstream face's riprap
// layout as "RIPRA") and slot (the slots of the checker's not-a-number scan), with their
// columns, as their screens name them.
struct SlotField {
  std::string_view word;
  int slot, first, last;
  std::string_view name;
};
constexpr SlotField kCardFields[] = {
    {"ORVAN", 1, 11, 20, "Program Date"},
    {"OPTIO", 1, 11, 20, "Overtopping Rating Method"},
    {"OPTIO", 2, 21, 30, "Downstream Slope Protection"},
    {"OPTIO", 5, 51, 60, "Reference Elevation"},
    {"OPTIO", 7, 71, 80, "Reference Time (hrs)"},
    {"HCMOD", 1, 11, 20, "Headcut Model"},
    {"HCMOD", 2, 21, 30, "Total Unit Weight (lb/ft^3)"},
    {"HCMOD", 3, 31, 40, "Erodibility (Kd)  (ft/h)/(lb/ft^2)"},
    {"HCMOD", 4, 41, 50, "Undrained Shear Strength  (lb/ft^2)"},
    {"HCMOD", 5, 51, 60, "Critical Shear Stress  (lb/ft^2)"},
    {"HCMOD", 6, 61, 70, "Adv Coef. (ft/h)/(ft/s^1/3)"},
    {"HYD", 1, 21, 30, "Time Increment (hrs)"},
    {"HYD", 2, 31, 40, "Start Time (hrs)"},
    {"HYD", 3, 71, 80, "Time Increment (hrs)"},
    {"STROU", 1, 11, 20, "Start Routing, ft"},
    {"STROU", 2, 21, 30, "Dam Base Elevation, ft"},
    {"STROU", 3, 31, 40, "Start Routing Unit"},
    {"INTER", 1, 11, 20, "Elevation Increment"},
    {"UPSTR", 1, 11, 20, "Upstream Slope (H/V)"},
    {"UPSTR", 2, 21, 30, "Upstream Retardance Curve Index (or Manning's n)"},
    {"DAMCR", 1, 11, 20, "Dam Crest Width (ft)"},
    {"DAMCR", 2, 21, 30, "Dam Crest Retardance Curve Index (or Manning's n)"},
    {"DAMCR", 3, 31, 40, "Embankment Discharge Coefficient"},
    {"TEMPL", 1, 11, 20, "Slope Station"},
    {"PSPIN", 1, 11, 20, "Entrance Loss Coefficient, Ke"},
    {"PSPIN", 2, 21, 30, "Weir Length, Feet"},
    {"PSPIN", 3, 31, 40, "High Stage Crest Elevation, Feet"},
    {"PSPIN", 4, 41, 50, "Low Stage Orifice Crest Elevation, Feet"},
    {"PSPIN", 5, 51, 60, "Low Stage Orifice Height, Feet"},
    {"PSPIN", 6, 61, 70, "Low Stage Orifice Width, Feet"},
    {"PSPDA", 1, 11, 15, "Number of Conduits"},
    {"PSPDA", 2, 16, 20, "Length of Conduits, Feet"},
    {"PSPDA", 3, 21, 30, "Conduit Diameter, Inches"},
    {"PSPDA", 4, 31, 40, "Conduit Height, Feet"},
    {"PSPDA", 5, 41, 50, "Conduit Manning's \"n\" Value"},
    {"PSPDA", 6, 51, 60, "Conduit Invert Elevation at Riser, Feet"},
    {"PSPDA", 7, 61, 70, "Conduit Invert Elevation at Outlet, Feet"},
    {"PSPCO", 1, 11, 20, "Entrance Orifice Discharge Coefficient"},
    {"PSPCO", 2, 21, 30, "Entrance (Orifice) Area (sq. ft.)"},
    {"PSPCO", 3, 31, 40, "Weir Coefficient (low stage)"},
    {"PSPCO", 4, 41, 50, "Orifice Discharge Coefficient"},
    {"PSPCO", 5, 51, 60, "Weir Coefficient"},
    {"PSPCO", 6, 61, 70, "Rectangular Conduit Fillet (inches)"},
    {"PSPHO", 1, 11, 20, "Horiz. Distance, Inlet to Bend, Feet"},
    {"PSPHO", 2, 21, 30, "Horiz. Distance, Bend to Outlet, Feet"},
    {"PSPHO", 3, 31, 40, "Elevation at Bend, Feet"},
    {"PSPHO", 4, 41, 50, "Elevation at Outlet, Feet"},
    {"PSPHO", 5, 51, 60, "Weir Coefficient"},
    {"PSPHO", 6, 61, 70, "Entrance Loss Coefficient, Ke"},
    {"ASSUR", 1, 11, 11, "Spillway Number"},
    {"ASSUR", 2, 21, 30, "Side Slope"},
    {"ASSUR", 3, 31, 39, "Bottom Width"},
    {"ASSUR", 5, 41, 50, "Topsoil Depth"},
    {"ASSUR", 6, 51, 60, "Exit Channel End"},
    {"ASRAT", 1, 11, 11, "Spillway Number"},
    {"DWNST", 1, 11, 20, "Downstream Slope (H/V)"},
    {"DWNST", 2, 21, 30, "Downstream Retardance Curve Index (or Manning's n)"},
    {"DWNST", 3, 31, 40, "Downstream Vegetal Cover Factor"},
    {"DWNST", 4, 41, 50, "Downstream Maintenance Code"},
    {"DWNST", 5, 51, 60, "Downstream Plasticity Index"},
    {"DWNST", 6, 61, 70, "Downstream Particle Diameter (in)"},
    {"RIPRA", 1, 11, 20, "Downstream Slope (H/V)"},
    {"RIPRA", 2, 21, 30, "Downstream Riprap Uniformity"},
    {"RIPRA", 3, 31, 40, "Downstream Riprap D50 (ft)"},
    {"RIPRA", 4, 41, 50, "Downstream Riprap Thickness (ft)"},
    {"RIPRA", 5, 51, 60, "Downstream Riprap Porosity"},
};

const SlotField* CardField(std::string_view word, int slot) {
  // Bare soil has the earth layout's first two fields.
  if (word == "BARES") {
    if (slot > 2) return nullptr;
    word = "DWNST";
  }
  for (const SlotField& f : kCardFields)
    if (f.word == word && f.slot == slot) return &f;
  return nullptr;
}

}  // namespace

int OutletFindingSlot(int code) {
  switch (code) {
    case 53:
    case 54:
      return 7;  // the invert elevation at the outlet
    case 55:
    case 56:
      return 6;  // the invert elevation at the riser
    default:
      return 0;
  }
}

namespace {

// Messages whose text names no field of its own: a finding of a card outside the tables names
// the field of its slot.
bool GenericMessage(int code) {
  switch (code) {
    case 19:
    case 20:
    case 21:
    case 28:
    case checker::kMsgNotANumber:
    case checker::kMsgRetardanceLetter:
      return true;
    default:
      return false;
  }
}

// The word that names a card's fields: the downstream face's card by its protection.
std::string_view EffectiveWord(const CardPlace& p) {
  if (p.word == "DWNST" && (p.protection == "RIPRA" || p.protection == "BARES"))
    return p.protection;
  return p.word;
}

// The field of a card outside the tables by its word and slot (the downstream face's by its
// protection).
const SlotField* FieldOfCard(const CardPlace& p, int slot) {
  return CardField(EffectiveWord(p), slot);
}

// Whether the field of a card outside the tables holds what a finding says of it: a value out of
// its range (19 to 21) is the field's own number as the report rounds it, a blank field (28) is
// blank. Several cards share a screen; this tells them apart.
bool FieldAgrees(const CheckerMessage& m, const simc::Card& card, const CardPlace& p) {
  if (p.row != 0 || p.last) return true;
  // The conduit's invert elevations compared with the crests lie on the conduit card.
  if (OutletFindingSlot(m.code) != 0) return p.word == "PSPDA";
  const bool range = m.code == 19 || m.code == 20 || m.code == 21;
  if (!range && m.code != 28) return true;
  // The principal spillway's conduit card is the one its screen's conduit tab reports on.
  if (m.screen == 7 && (m.tab == 2) != (p.word == "PSPDA")) return false;
  const SlotField* f = FieldOfCard(p, m.slot);
  if (f == nullptr) return true;
  if (m.code == 28) return simc::ALLBLANK(card.cols(f->first, f->last), f->last - f->first + 1);
  const auto reported = deck::FieldNumber(m.value1);
  if (!reported) return true;  // asterisks: no number to compare
  const double typed = simc::XGET<double>(card.view(), f->first, f->last);
  return std::fabs(typed - *reported) <= 0.0051 + 1e-6 * std::fabs(typed);
}

// The principal spillway's type as its conduit card gives it (columns 71-72, upper case).
std::string StructureType(std::span<const simc::Card> cards) {
  for (const simc::Card& card : cards) {
    if (WordOf(card) != "PSPDA") continue;
    std::string type(deck::TrimField(card.cols(71, 72)));
    for (char& ch : type) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return type;
  }
  return {};
}

// The principal spillway's fields that only some types show, with the choice that shows them;
// empty when the type shows the field (or the field is always shown).
std::string_view ShownOnlyFor(std::string_view word, int slot, std::string_view type) {
  const bool hood = type == "HD";
  const bool rectangular = type == "SR" || type == "TR";
  const bool twoStage = type == "TC" || type == "TR";
  if (type.empty()) return {};
  if (word == "PSPHO" && !hood) return "a hood inlet";
  if (((word == "PSPIN" && slot >= 4 && slot <= 6) ||
       (word == "PSPCO" && (slot == 3 || slot == 4))) &&
      !twoStage)
    return "a two stage inlet";
  if (((word == "PSPDA" && slot == 4) || (word == "PSPCO" && slot == 6)) && !rectangular)
    return "a rectangular conduit";
  return {};
}

// The place of a control-file finding matched to card `c`: a table row's row and column, or the
// field of a card outside the tables.
void DescribeControlFinding(ErrorTableRow& cells, const CheckerMessage& m,
                            std::span<const simc::Card> cards, const CardPlace& p, int c) {
  const simc::Card& card = cards[static_cast<std::size_t>(c - 1)];
  const auto fieldText = [&](int first, int last) {
    return std::string(deck::TrimField(card.cols(first, last)));
  };
  const bool rowCard = p.row >= 1 && p.table != FindingTable::None && WordOf(card).empty();
  // A table that does not end at its own ENDTABLE: the table, its last row read, the line.
  if (checker::IsTableEndMessage(m.code)) {
    const simc::Card& head = cards[static_cast<std::size_t>(p.header - 1)];
    std::string where(deck::TrimField(head.cols(1, 10)));
    if (p.table == FindingTable::SpillwaySurface || p.table == FindingTable::SpillwayRating)
      where += " " + std::string(deck::TrimField(head.cols(11, 11)));
    if (rowCard) where += ", after row " + std::to_string(p.row);
    AddPlace(cells, where);
    if (!m.value1.empty()) cells[kValuesCell] = "line " + m.value1;
    return;
  }
  if (rowCard) {
    const simc::Card& head = cards[static_cast<std::size_t>(p.header - 1)];
    const bool variable = head(42) == 'V';
    const std::string_view column = RowColumn(p.table, m.slot, variable);
    if (column.empty()) return;
    int row = p.row, first = 10 * m.slot + 1;
    if (p.table == FindingTable::Structure) first = 10 * m.slot + 11;
    if (p.table == FindingTable::Hydrograph && !variable) {
      // Five discharges a row: the grid lists them one a row.
      row = (p.row - 1) * 5 + m.slot;
      first = 10 * m.slot + 11;
    }
    AddPlace(cells, "row " + std::to_string(row) + ", " + std::string(column));
    AddValue(cells, fieldText(first, first + 9));
    return;
  }
  if (p.row != 0) return;
  // Findings whose slot is no field of the card: what they are about.
  switch (m.code) {
    case 1:  // the control word itself
      AddValue(cells, fieldText(1, 10));
      return;
    case 17:  // the side slope and the bottom width
      AddValue(cells, fieldText(21, 30) + ", " + fieldText(31, 39));
      return;
    case 18:  // a card the template replaces
      AddPlace(cells, fieldText(1, 10));
      return;
    case 43:  // the structure type
      AddValue(cells, fieldText(71, 80));
      return;
    case 71:  // the particle diameter of a stability analysis
      AddValue(cells, fieldText(41, 50));
      return;
    case 72:  // its exit channel station
      AddValue(cells, fieldText(51, 60));
      return;
    default:
      break;
  }
  const SlotField* f = nullptr;
  if (const int outletSlot = OutletFindingSlot(m.code); outletSlot != 0 && p.word == "PSPDA") {
    // The conduit's invert elevations compared with the crests: the field they are about.
    f = CardField("PSPDA", outletSlot);
    AddPlace(cells, f->name);
  } else {
    if (!GenericMessage(m.code) && !FieldMessage(m.code)) return;
    f = FieldOfCard(p, m.slot);
    if (f == nullptr) return;
    if (GenericMessage(m.code)) {
      // A field the principal spillway's type hides says which type shows it.
      const std::string_view shownFor = ShownOnlyFor(f->word, m.slot, StructureType(cards));
      AddPlace(cells, shownFor.empty() ? std::string(f->name)
                                       : std::string(f->name) + ", shown for " +
                                             std::string(shownFor) + " (Principal Spillway Type)");
    }
  }
  AddValue(cells, fieldText(f->first, f->last));
}

}  // namespace

std::string_view ControlFieldCaption(std::string_view word, int slot, std::string_view protection) {
  CardPlace p;
  p.word = std::string(word);
  p.protection = std::string(protection);
  const SlotField* f = FieldOfCard(p, slot);
  return f != nullptr ? f->name : std::string_view();
}

void LocateControlFindings(std::string_view controlText, CheckerList& list, std::size_t first,
                           std::size_t end) {
  const simc::CardDeck deck = simc::CardDeck::fromText(controlText);
  const std::span<const simc::Card> all(deck.cards());
  const auto cards = all.first(checker::mainDeckSize(all));
  const std::vector<CardPlace> places = CardPlaces(cards);
  std::set<std::pair<int, int>> misread;
  for (const checker::NumberField& f :
       checker::MisreadNumberFields(cards, static_cast<int>(cards.size())))
    misread.insert({f.card, f.slot});
  const int n = static_cast<int>(cards.size());
  int card = 1, slot = 0;  // the place of the previous finding
  end = std::min({end, list.messages.size(), list.rows.size()});
  // The checker run here on the same text tells each line's card and slot: several cards of
  // one screen (the spillways' surface tables) are told apart by it. A report that is not the
  // one this text gives (its lines and slots differ) is placed by the walk below.
  std::vector<checker::ReportPlace> exact;
  checker::checkDeck(all, &exact);
  bool aligned = exact.size() == end - first;
  for (std::size_t k = first; aligned && k < end; ++k) {
    const checker::ReportPlace& e = exact[k - first];
    aligned = e.slot == list.messages[k].slot && e.card >= 1 && e.card <= n;
  }
  for (std::size_t k = first; k < end; ++k) {
    CheckerMessage& m = list.messages[k];
    // A missing record is named by its slot; it lies on no card of its own.
    if (m.code == kMissingRecordMessage) {
      if (m.slot >= 1 && m.slot <= 6)
        list.rows[k][kMessageCell] +=
            " (" + std::string(kEssentialRecords[static_cast<std::size_t>(m.slot)]) + ")";
      continue;
    }
    // An ENDRUN card that ends the deck early: the line of the first record it leaves unread.
    if (m.code == checker::kMsgMainDeckAfterEndRun) {
      if (!m.value1.empty()) list.rows[k][kValuesCell] = "line " + m.value1;
      continue;
    }
    // Lines without a slot name no card.
    if (m.slot < 1 || m.slot > 7) continue;
    if (aligned) {
      const int c = exact[k - first].card;
      const CardPlace& p = places[static_cast<std::size_t>(c)];
      m.table = p.table;
      m.tableSpillway = p.spillway;
      if (p.row == 0) m.word = EffectiveWord(p);
      DescribeControlFinding(list.rows[k], m, cards, p, c);
      continue;
    }
    for (int c = card; c <= n; ++c) {
      if (c == card && m.slot <= slot) continue;
      const CardPlace& p = places[static_cast<std::size_t>(c)];
      if (!Agrees(m, p)) continue;
      // A field that reads as no number (a class letter among them) is one the scan found.
      if ((m.code == checker::kMsgNotANumber || m.code == checker::kMsgRetardanceLetter) &&
          misread.count({c, m.slot}) == 0)
        continue;
      if (!FieldAgrees(m, cards[static_cast<std::size_t>(c - 1)], p)) continue;
      m.table = p.table;
      m.tableSpillway = p.spillway;
      if (p.row == 0) m.word = EffectiveWord(p);
      DescribeControlFinding(list.rows[k], m, cards, p, c);
      card = c;
      slot = m.slot;
      break;
    }
  }
}

int16_t LoadCheckErrors(const std::string& path, int& row, CheckerList& list,
                        const ScreenTitles& titles, deck::UiPort& ui, bool* failed) {
  int16_t errors = 0;
  if (LoadReport(path, row, list, titles, exchange::kControlReport, errors)) return errors;
  ui.MessageBox("Unable to load Error File", "Error Message", deck::MsgIcon::Exclamation);
  if (failed != nullptr) *failed = true;
  return 0;
}

int16_t LoadCheckWarnings(const std::string& path, int& row, CheckerList& list,
                          const ScreenTitles& titles, deck::UiPort& ui, bool* failed) {
  int16_t errors = 0;
  if (LoadReport(path, row, list, titles, exchange::kDeckReport, errors)) return errors;
  ui.MessageBox("Unable to load Tarvo Error File", "Error Message", deck::MsgIcon::Exclamation);
  if (failed != nullptr) *failed = true;
  return 0;
}

}  // namespace orvane::run
