#include "gui/run/deck_findings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "gui/run/error_table.h"
#include "sim/common/card_deck.h"

namespace orvane::run {

namespace {

using DeckGrid = CheckerMessage::DeckGrid;

constexpr std::size_t kMessageCell = 3;

// The spillway screen's tabs as the deck checker numbers them.
constexpr int kProfileTab = 1, kParametersTab = 2, kMaterialsTab = 3, kFillTab = 4;
constexpr int kSpillwayScreen = 10;

// The control word of a card: columns 1-10 upper-cased without blanks.
std::string WordOf(const simc::Card& card) {
  std::string word;
  for (const char c : card.cols(1, 10))
    if (c != ' ') word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

bool Starts(const std::string& word, std::string_view prefix) {
  return word.compare(0, prefix.size(), prefix) == 0;
}

// Where a field of a deck line lies on the spillway's screen.
struct Place {
  std::string caption;  // as the screen names it
  int tab = 0;
  std::string control;
  std::string form;  // a window outside the input screens (the headcut page)
  DeckGrid grid = DeckGrid::None;
  int gridRow = 0, gridCol = 0;
  int material = 0;
};

// A field of one of the three-point rows (a profile, a material's boundary line): its point.
void PointPlace(Place& p, int row, int field, DeckGrid grid) {
  const int point = (row - 1) * 3 + (field + 1) / 2;
  p.caption += "point " + std::to_string(point) + (field % 2 == 1 ? ", Station" : ", Elevation");
  if (field >= 1 && field <= 6) {
    p.grid = grid;
    p.gridRow = field % 2 == 1 ? 1 : 2;
    p.gridCol = point;
  }
}

// The place of field `field` of card `line` (from 0) of the deck.
std::optional<Place> PlaceOfField(const std::vector<simc::Card>& cards, std::size_t line,
                                  int field) {
  const std::string word = WordOf(cards[line]);
  Place p;
  if (!word.empty()) {
    // A card outside the tables (or a table's own card): the boxes of the parameters tab.
    p.tab = kParametersTab;
    const auto box = [&](std::string_view caption, std::string_view control) {
      p.caption = caption;
      p.control = control;
    };
    // The single boxes: the card's word, its field, the box's caption and control.
    static constexpr struct {
      std::string_view word;
      int field;
      std::string_view caption, control;
    } kBoxes[] = {{"POOLDATA", 1, "Elevation of Valley Floor, Feet", "txtElevation"},
                  {"ASSPRFL", 2, "Topsoil Fill Depth, Feet", "txtTopsoil"},
                  {"ASSURFACE", 2, "End of Constructed Exit Channel, Feet", "txtEnd"},
                  {"ASDATA", 5, "Side Slope Ratio", "txtSide"},
                  {"BTMWIDTH", 1, "Bottom Width, Feet", "txtBottom"},
                  {"ASCOORD", 2, "Barrier Station, Feet", "txtBarrier"},
                  {"ASCOORD", 3, "Breach Depth, Feet", "txtBreachDepth"}};
    const auto single = std::find_if(std::begin(kBoxes), std::end(kBoxes), [&](const auto& b) {
      return b.field == field && Starts(word, b.word);
    });
    if (single != std::end(kBoxes))
      box(single->caption, single->control);
    else if (Starts(word, "MORDU") && field >= 1 && field <= 6) {
      // The rate method's coefficients, on the headcut page.
      static constexpr std::pair<std::string_view, std::string_view> kMordu[] = {
          {"Threshold Coefficient ( ft^3 / s )", "txta1"},
          {"Threshold Exponent", "txtb1"},
          {"Rate Coefficient (ft/h) / (ft^3 / s)^1/3", "txta2"},
          {"Rate Constant (ft/h) / (ft^3 / s)^1/3", "txtb2"},
          {"Rate Limit (ft/h) / (ft^3 / s)^1/3", "txtc2"},
          {"Rate Equation", "optSemiLog"}};
      const auto& [caption, control] = kMordu[field - 1];
      box(caption, control);
      p.tab = 0;
      p.form = kHeadcutForm;
    } else if (Starts(word, "ASMATERIAL") && (field == 1 || field == 2)) {
      p.tab = kFillTab;
      box(field == 1 ? "Topsoil Fill, Material No." : "General Fill, Material No.",
          field == 1 ? "materNum1" : "materNum2");
    } else {
      return std::nullopt;
    }
    return p;
  }
  // A row of a table: its card is the last one with a word before it.
  std::size_t header = line;
  while (header > 0 && WordOf(cards[header]).empty()) --header;
  const std::string table = WordOf(cards[header]);
  const int row = static_cast<int>(line - header);
  if (row < 1 || field < 1 || field > 6) return std::nullopt;
  if (Starts(table, "ASSPRFL")) {
    p.tab = kProfileTab;
    PointPlace(p, row, field, DeckGrid::Profile);
  } else if (Starts(table, "ASSURFACE")) {
    p.tab = kProfileTab;
    p.caption = "row " + std::to_string(row) + ", " +
                std::string(DeckRowCaption(DeckRowTable::Reach, field));
    if (field >= 3) {
      p.grid = DeckGrid::Conditions;
      p.gridRow = field - 1;
      p.gridCol = row;
    }
  } else if (Starts(table, "ASMATERIAL")) {
    // The material's property box follows from the field (the finding keeps it).
    p.tab = kMaterialsTab;
    p.material = row;
    p.caption = "material " + std::to_string(row) + ", " +
                std::string(DeckRowCaption(DeckRowTable::Material, field));
  } else if (Starts(table, "ASCOORD")) {
    p.tab = kMaterialsTab;
    const auto m = deck::FieldNumber(cards[header].cols(11, 20));
    if (m && *m >= 1 && *m <= 100) {
      p.material = static_cast<int>(*m);
      p.caption = "material " + std::to_string(p.material) + ", ";
    }
    PointPlace(p, row, field, DeckGrid::Boundary);
  } else {
    return std::nullopt;
  }
  return p;
}

// The material of a boundary line's finding on row `row`, field `field` of its table, whose
// station there is `station`: the ASCOORD table that holds it; 0 when none or several do.
int MaterialOfPoint(const std::vector<simc::Card>& cards, int row, int field, double station) {
  int found = 0;
  for (std::size_t c = 0; c < cards.size(); ++c) {
    if (!Starts(WordOf(cards[c]), "ASCOORD")) continue;
    const std::size_t line = c + static_cast<std::size_t>(row);
    if (line >= cards.size() || field < 1 || field > 6) continue;
    bool rows = true;
    for (std::size_t k = c + 1; k <= line; ++k) rows = rows && WordOf(cards[k]).empty();
    if (!rows) continue;
    const int first = 10 * field + 1;
    const auto typed = deck::FieldNumber(deck::TrimField(cards[line].cols(first, first + 9)));
    if (!typed || std::fabs(*typed - station) > 0.0051 + 1e-6 * std::fabs(station)) continue;
    const auto m = deck::FieldNumber(cards[c].cols(11, 20));
    if (!m) continue;
    if (found != 0) return 0;
    found = static_cast<int>(*m);
  }
  return found;
}

// A point of a three-point table as the deck holds it: both its fields numbers, numbered from 1
// in the table's order as the report numbers them.
struct DeckPoint {
  double x = 0, y = 0;
  int n = 0;
};

// The points of the table whose card is `header`.
std::vector<DeckPoint> TablePoints(const std::vector<simc::Card>& cards, std::size_t header) {
  std::vector<DeckPoint> points;
  for (std::size_t line = header + 1; line < cards.size() && WordOf(cards[line]).empty(); ++line) {
    const int row = static_cast<int>(line - header);
    for (int j = 0; j < 3; ++j) {
      const int first = 20 * j + 11;
      const auto x = deck::FieldNumber(cards[line].cols(first, first + 9));
      const auto y = deck::FieldNumber(cards[line].cols(first + 10, first + 19));
      if (x && y) points.push_back({*x, *y, (row - 1) * 3 + j + 1});
    }
  }
  return points;
}

// A material's boundary line: the number its ASCOORD card gives and its points.
struct BoundaryLine {
  int material = 0;
  std::vector<DeckPoint> points;
};

std::vector<BoundaryLine> BoundaryLines(const std::vector<simc::Card>& cards) {
  std::vector<BoundaryLine> lines;
  for (std::size_t c = 0; c < cards.size(); ++c) {
    if (!Starts(WordOf(cards[c]), "ASCOORD")) continue;
    const auto m = deck::FieldNumber(cards[c].cols(11, 20));
    if (m && *m >= 1 && *m <= 100) lines.push_back({static_cast<int>(*m), TablePoints(cards, c)});
  }
  return lines;
}

// The points of the deck's (first) designed profile.
std::vector<DeckPoint> ProfilePoints(const std::vector<simc::Card>& cards) {
  for (std::size_t c = 0; c < cards.size(); ++c)
    if (Starts(WordOf(cards[c]), "ASSPRFL")) return TablePoints(cards, c);
  return {};
}

// Whether a deck value is the one a report shows (two decimals).
bool Shown(double deckValue, const std::optional<double>& reported) {
  return reported && std::fabs(deckValue - *reported) <= 0.0051 + 1e-6 * std::fabs(*reported);
}

// The place of a point's elevation (row 2) or station (row 1) in a grid.
Place PointCell(DeckGrid grid, int tab, int material, const DeckPoint& point, int gridRow) {
  Place p;
  p.tab = tab;
  p.grid = grid;
  p.material = material;
  p.gridRow = gridRow;
  p.gridCol = point.n;
  if (material != 0) p.caption = "material " + std::to_string(material) + ", ";
  p.caption += "point " + std::to_string(point.n) + (gridRow == 1 ? ", Station" : ", Elevation");
  return p;
}

// The place of a finding of the job as a whole (no row of a table, no field of a card): the box
// or cell where the value its message is about is typed, found from the deck and the values the
// report gives; nothing when no single box holds it (the page then opens on its tab).
std::optional<Place> PlaceOfJobFinding(const std::vector<simc::Card>& cards,
                                       const CheckerMessage& m) {
  const auto v1 = deck::FieldNumber(m.value1), v2 = deck::FieldNumber(m.value2),
             v3 = deck::FieldNumber(m.value3);
  const auto box = [&](std::string_view control) {
    Place p;
    p.tab = m.tab;
    p.control = control;
    return p;
  };
  const auto cell = [](DeckGrid grid, int tab, int row, int col) {
    Place p;
    p.tab = tab;
    p.grid = grid;
    p.gridRow = row;
    p.gridCol = col;
    return p;
  };
  switch (m.code) {
    case 30:  // the valley floor missing, or below the spillway surface
    case 54:
    case 82:
      if (m.tab == kParametersTab) return box("txtElevation");
      break;
    case 32:  // the bottom width missing, or one refused after the last width or before it
    case 97:
    case 101:  // a negative bottom width before the last
      if (m.tab == kParametersTab) return box("txtBottom");
      break;
    case 100:  // a negative side slope
      if (m.tab == kParametersTab) return box("txtSide");
      break;
    case 90:  // a negative topsoil fill depth
      if (m.tab == kParametersTab) return box("txtTopsoil");
      break;
    case 59:
      if (m.tab == kParametersTab) return box("txtEnd");
      break;
    case 43:  // no profile the simulator can take: its first station
    case 56:
    case 76:
    case 81:
      return cell(DeckGrid::Profile, kProfileTab, 1, 1);
    case 65:  // no surface conditions: the first reach's retardance index
    case 70:
      return cell(DeckGrid::Conditions, kProfileTab, 2, 1);
    case 68:
      // The surface ends above the valley floor at its last point: on a designed profile its
      // last point; on the existing ground the last point of the line that forms the ground's
      // end (the line reaching farthest, the one ending at the elevation the report gives).
      if (m.tab == kProfileTab) {
        const std::vector<DeckPoint> profile = ProfilePoints(cards);
        if (!profile.empty())
          return PointCell(DeckGrid::Profile, kProfileTab, 0, profile.back(), 2);
      } else if (m.tab == kMaterialsTab) {
        const std::vector<BoundaryLine> lines = BoundaryLines(cards);
        const BoundaryLine* end = nullptr;
        for (const BoundaryLine& l : lines)
          if (!l.points.empty() && Shown(l.points.back().y, v1) &&
              (end == nullptr || l.points.back().x > end->points.back().x))
            end = &l;
        if (end != nullptr)
          return PointCell(DeckGrid::Boundary, kMaterialsTab, end->material, end->points.back(), 2);
      }
      break;
    case 57:
      // The tie-in, the designed profile's crest, outside the ground's stations: its station.
      for (const DeckPoint& point : ProfilePoints(cards))
        if (Shown(point.x, v1)) return PointCell(DeckGrid::Profile, kProfileTab, 0, point, 1);
      break;
    case 83: {
      // The surface rises after the point the report gives: the elevation of the point after it
      // on the profile, or of the ground point at that elevation after it on the boundary lines.
      if (m.tab == kProfileTab) {
        const std::vector<DeckPoint> profile = ProfilePoints(cards);
        for (std::size_t k = 0; k + 1 < profile.size(); ++k)
          if (Shown(profile[k].x, v1) && Shown(profile[k].y, v2))
            return PointCell(DeckGrid::Profile, kProfileTab, 0, profile[k + 1], 2);
      } else if (m.tab == kMaterialsTab) {
        std::optional<Place> best;
        double station = 0;
        for (const BoundaryLine& l : BoundaryLines(cards))
          for (const DeckPoint& point : l.points)
            if (v1 && point.x > *v1 && Shown(point.y, v3) && (!best || point.x < station)) {
              best = PointCell(DeckGrid::Boundary, kMaterialsTab, l.material, point, 2);
              station = point.x;
            }
        if (best) return best;
      }
      break;
    }
    case 35:
      // Stations of a line that go back, found when the ground is formed: the second of them.
      for (const BoundaryLine& l : BoundaryLines(cards))
        for (std::size_t k = 0; k + 1 < l.points.size(); ++k)
          if (Shown(l.points[k].x, v1) && Shown(l.points[k + 1].x, v2))
            return PointCell(DeckGrid::Boundary, kMaterialsTab, l.material, l.points[k + 1], 1);
      break;
    case 77: {
      // Lines that cross: the point of one of them at the station where they were compared.
      const std::vector<BoundaryLine> lines = BoundaryLines(cards);
      for (const std::optional<double>& number : {v1, v2})
        for (const BoundaryLine& l : lines)
          if (number && l.material == *number)
            for (const DeckPoint& point : l.points)
              if (Shown(point.x, v3))
                return PointCell(DeckGrid::Boundary, kMaterialsTab, l.material, point, 2);
      break;
    }
    case 80: {
      // A material without its row of properties: a material line's first property, or the
      // fill's material number that names no row.
      if (!v1) break;
      const std::vector<BoundaryLine> lines = BoundaryLines(cards);
      const int number = static_cast<int>(*v1);
      if (number >= 1 && number <= static_cast<int>(lines.size())) {
        Place p = box("propBox1");
        p.material = number;
        p.caption = "material " + std::to_string(number);
        return p;
      }
      for (std::size_t c = 0; c < cards.size(); ++c) {
        if (!Starts(WordOf(cards[c]), "ASMATERIAL")) continue;
        for (int fill = 0; fill < 2; ++fill) {
          const auto given = deck::FieldNumber(cards[c].cols(11 + 10 * fill, 20 + 10 * fill));
          if (given && static_cast<int>(*given) == number) {
            Place p;
            p.tab = kFillTab;
            p.control = fill == 0 ? "materNum1" : "materNum2";
            p.caption = fill == 0 ? "Topsoil Fill, Material No." : "General Fill, Material No.";
            return p;
          }
        }
        break;
      }
      break;
    }
    default:
      break;
  }
  return std::nullopt;
}

void Apply(CheckerMessage& m, ErrorTableRow& cells, const Place& p, bool replacePlace) {
  m.screen = kSpillwayScreen;
  m.tab = static_cast<int16_t>(p.tab);
  m.control = p.control;
  m.form = p.form;
  m.deckGrid = p.grid;
  m.gridRow = static_cast<int16_t>(p.gridRow);
  m.gridCol = static_cast<int16_t>(p.gridCol);
  m.material = static_cast<int16_t>(p.material);
  if (replacePlace) cells[kMessageCell] = std::string(WarningMessageText(m.code));
  if (!p.caption.empty()) cells[kMessageCell] += " (" + p.caption + ")";
}

}  // namespace

void LocateDeckFindings(std::string_view deckText, CheckerList& list, std::size_t first,
                        std::size_t end) {
  const simc::CardDeck deck = simc::CardDeck::fromText(deckText);
  const std::vector<simc::Card>& cards = deck.cards();
  end = std::min({end, list.messages.size(), list.rows.size()});
  for (std::size_t k = first; k < end; ++k) {
    CheckerMessage& m = list.messages[k];
    ErrorTableRow& cells = list.rows[k];
    if (m.code == 26 && m.tableRow >= 1 && m.field >= 1 &&
        static_cast<std::size_t>(m.tableRow) <= cards.size()) {
      if (const auto p = PlaceOfField(cards, static_cast<std::size_t>(m.tableRow - 1), m.field))
        Apply(m, cells, *p, true);
      continue;
    }
    // A boundary line's table that is empty or out of order: the material its number names
    // (an empty one at its first point, where the entry is missing).
    if (m.screen == kSpillwayScreen && m.tab == kMaterialsTab && (m.code == 34 || m.code == 72) &&
        m.tableRow == 0) {
      const auto number = deck::FieldNumber(m.value1);
      if (!number || *number < 1 || *number > 100) continue;
      Place p;
      p.tab = kMaterialsTab;
      p.material = static_cast<int>(*number);
      p.caption = "material " + std::to_string(p.material);
      if (m.code == 34) {
        p.grid = DeckGrid::Boundary;
        p.gridRow = p.gridCol = 1;
      }
      Apply(m, cells, p, true);
      continue;
    }
    // A finding of the job as a whole: the box or table cell its message is about, so that the
    // keys go where the value is typed, not to the tab's first box.
    if (m.screen == kSpillwayScreen && m.tableRow == 0 && m.control.empty() &&
        m.deckGrid == DeckGrid::None) {
      if (const auto p = PlaceOfJobFinding(cards, m)) Apply(m, cells, *p, false);
      continue;
    }
    // A finding on a row of a material's boundary line: the material its report names (a
    // station without its elevation), else the table whose row holds its station (the second
    // value; a point left out gives its station first).
    if (m.screen == kSpillwayScreen && m.tab == kMaterialsTab && !IsMaterialMessage(m.code) &&
        m.tableRow >= 1 && m.field >= 1) {
      int material = 0;
      if (m.code == 92) {
        const auto named = deck::FieldNumber(m.value1);
        if (named && *named >= 1 && *named <= 100) material = static_cast<int>(*named);
      } else {
        const auto station = deck::FieldNumber(m.code == 93 ? m.value1 : m.value2);
        material = station ? MaterialOfPoint(cards, m.tableRow, m.field, *station) : 0;
      }
      if (material == 0) continue;
      Place p;
      p.tab = kMaterialsTab;
      p.material = material;
      p.caption = "material " + std::to_string(material) + ", ";
      PointPlace(p, m.tableRow, m.field, DeckGrid::Boundary);
      Apply(m, cells, p, true);
    }
  }
}

}  // namespace orvane::run
