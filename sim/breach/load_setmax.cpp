// Table sizing pass: counts the rows of every table and sizes the Model.
#include <algorithm>
#include <cstdint>

#include "sim/breach/load_internal.h"

namespace orvane::breach {

namespace {

using simc::ALLBLANK;
using simc::Card;
using simc::CardDeck;

bool BlankWord(const Card& c) {
  return ALLBLANK(c.view(), 10);
}

// Reads the row cards that follow a table header (cards whose columns 1-10 are
// blank) and steps back over the card that ends the table, which the main loop
// then reads again. Returns the number of row cards.
int CountRows(CardDeck& deck) {
  int rows = 0;
  Card c;
  while (deck.next(c)) {
    if (!BlankWord(c)) {
      deck.backspace();
      break;
    }
    ++rows;
  }
  return rows;
}

// Column of `ch` at `col` of the card.
bool At(const Card& c, int col, char ch) {
  return c(col) == ch;
}

// Element 0 is allocated but unused, so a table of n rows gets n + 1 elements and column[n] is
// valid; a count of zero or below still yields one element.
Column Zeros(int n) {
  return Column(static_cast<size_t>(std::max(n, 0)) + 1, 0.0);
}

}  // namespace

// Works in two phases: one walk through the deck only counts, then the totals are checked and the
// Model's columns are created from them. The Loader's table readers index these columns without
// growing them, so counts and readers must agree on what a row is. An early return leaves a
// nonzero Status and the remaining tables unsized.
void SET_MAX(Model& m, CardDeck& deck) {
  int structureRows = 0;
  int crestPoints = 0;
  int templateRows = 0;
  int tailwaterRows = 0;
  int auxCards = 0;
  int profileRows = 0;
  int ratingRows = 0;
  std::int64_t hydCount = 0;
  bool hydSeen = false;
  bool omitted = true;
  int valuesPerCard = 5;
  int firstValueColumn = 21;
  int method = 0;
  bool drawdown = false;

  deck.rewind();
  Card card;
  while (card.cols(1, 5) != "ENDRU") {
    if (!deck.next(card)) break;
    int number = 0;
    simc::CONTROL(number, card, simc::CONTROL_WORDS);
    switch (number) {
      case kWordStructure:
        // One more than the cards, because ReadStructure fills rows 2 to Count and copies row 2
        // into row 1: 3 cards give 4 rows.
        structureRows = CountRows(deck) + 1;
        break;
      case kWordHyd: {
        hydSeen = true;
        const bool variable = At(card, 42, 'V');
        valuesPerCard = variable ? 1 : 5;
        firstValueColumn = 21;
        int examineFrom = 21;
        if (variable) {
          Card first;
          // Peeks at the first row and steps back, so the counting loop below still meets it.
          // Filled columns 11-20 mean that the times start there, with flows in 21-30; otherwise
          // the pairs start at column 21.
          if (deck.next(first)) {
            deck.backspace();
            if (!ALLBLANK(first.cols(11, 20), 10)) {
              examineFrom = 11;
              firstValueColumn = 11;
            }
          }
        }
        // Restarting the count makes a later HYD card replace an earlier one, whereas TEMPLATE
        // rows add up over cards.
        hydCount = 0;
        omitted = true;
        bool positive = false;
        Card row, previous;
        while (deck.next(row)) {
          if (!BlankWord(row)) {
            deck.backspace();
            break;
          }
          previous = row;
          hydCount += valuesPerCard;
          if (!positive) {
            for (int f = 0; f < 5; ++f) {
              const int a = examineFrom + 10 * f;
              if (simc::XGET(row.view(), a, a + 9) > 0) positive = true;
            }
          }
        }
        omitted = !positive;
        // Each card was counted as five values, so the blank fields that end the last card are
        // taken off, from the right up to the first filled one: 3 cards with two values on the
        // last give 15 - 3 = 12. A blank before a filled field still counts.
        if (!variable && hydCount > 0) {
          for (int a = 61; a >= 21; a -= 10) {
            if (!ALLBLANK(previous.cols(a, a + 9), 10)) break;
            --hydCount;
          }
        }
        break;
      }
      case kWordAsSurface:
      case kWordAsRating: {
        ++auxCards;
        const int rows = CountRows(deck);
        // Every spillway gets columns of the same length, so only the largest table of each kind
        // matters.
        int& largest = number == kWordAsSurface ? profileRows : ratingRows;
        largest = std::max(largest, rows);
        break;
      }
      case kWordCrestProfile:
        crestPoints = CountRows(deck);
        break;
      case kWordOption:
        method = At(card, 11, 'C') ? 1 : At(card, 11, 'S') ? 2 : At(card, 11, 'D') ? 3 : 0;
        drawdown = At(card, 41, 'D');
        break;
      case kWordTemplate:
        templateRows += CountRows(deck);
        break;
      case kWordTailwater:
        tailwaterRows = CountRows(deck);
        break;
      default:
        break;
    }
  }
  deck.rewind();

  // Every size is checked before anything is created from it.
  const std::int64_t largestTable = std::max(
      {std::int64_t{structureRows}, std::int64_t{crestPoints}, std::int64_t{templateRows},
       std::int64_t{tailwaterRows}, std::int64_t{profileRows}, std::int64_t{ratingRows}, hydCount});
  if (largestTable > kMaxTableRows) {
    m.Status = kStatusTablesTooLarge;
    return;
  }
  // Tables sized by the product of two counts: the sections of every crest point, and the
  // columns of every auxiliary spillway.
  const std::int64_t vertices = method == 3 ? templateRows : 4;
  const std::int64_t auxRows = std::max(profileRows, ratingRows);
  // The + 1 covers the unused element 0 of both dimensions. Each count can pass the row limit
  // while the product does not: 3000 crest points by 1500 template rows give 3001 * 1501 =
  // 4504501, which is refused. The 64-bit product cannot overflow here.
  if ((std::int64_t{crestPoints} + 1) * (vertices + 1) > kMaxTableValues ||
      (std::int64_t{auxCards} + 1) * (auxRows + 1) > kMaxTableValues) {
    m.Status = kStatusTablesTooLarge;
    return;
  }

  m.ValuesPerCard = valuesPerCard;
  m.FirstValueColumn = firstValueColumn;
  m.HydrographVariable = valuesPerCard == 1;
  m.HydrographOmitted = omitted;

  // Roughness belongs to the stretches between crest points, so fewer than two points leave no
  // segment and stop the run.
  const int segments = crestPoints - 1;
  if (segments < 1) {
    m.Status = 6;
    return;
  }
  m.SECTION_ROUGHNESS.resize(segments);
  m.TAILWATER_TABLE.RowCards = tailwaterRows;
  // Kept at 1 or more so that row 1 exists without a TAILWATER card; RowCards holds the true
  // number for the reader.
  m.TAILWATER_TABLE.Count = std::max(tailwaterRows, 1);
  m.TAILWATER_TABLE.Elevation = Zeros(m.TAILWATER_TABLE.Count);
  m.TAILWATER_TABLE.Discharge = Zeros(m.TAILWATER_TABLE.Count);

  if (omitted) {
    if (!drawdown) {
      m.Status = 99;
      // A table was given, of flows none above zero: the message says so.
      m.HydrographWithoutFlow = hydSeen && hydCount > 0;
      return;
    }
    // Without a "HYD" card the drawdown is routed on zero inflow at the default time step.
    hydCount = std::max(hydSeen ? valuesPerCard : 0, 2);
    m.LastStep = 5000;
  }
  m.HydrographCount = static_cast<int>(hydCount);
  const std::int64_t capacity = 10 * hydCount;
  // Ten steps per hydrograph point, within limits: 60 points give 600 steps, 10 points or fewer
  // give 5000, and 20000 points are held at 100000.
  m.StepCapacity = capacity <= 100 ? 5000 : capacity > 100000 ? 100000 : static_cast<int>(capacity);

  m.INFLOW_HYDROGRAPH.Flow = Zeros(m.HydrographCount);
  // Without inflow the time column is sized for the 5000 steps of LastStep, not for the few
  // hydrograph points.
  m.INFLOW_HYDROGRAPH.Time = Zeros(omitted ? 5000 : m.HydrographCount);
  RoutingSeries& r = m.ROUTING_SERIES;
  for (Column* c : {&r.Time, &r.Outflow, &r.Elevation, &r.ControlElevation, &r.GrossStress,
                    &r.EffectiveStress, &r.StressIntegral}) {
    *c = Zeros(m.StepCapacity);
  }
  StructureTable& s = m.STRUCTURE_TABLE;
  s.Count = structureRows;
  s.Elevation = s.PSDischarge = s.Volume = s.Area = Zeros(structureRows);
  m.CREST_PROFILE.Count = crestPoints;
  m.CREST_PROFILE.Station = m.CREST_PROFILE.Elevation = Zeros(crestPoints);
  CrestSections& cs = m.CREST_SECTIONS;
  cs.Points = crestPoints;
  // Only DETAILED stores the template rows; for the other methods ReadTemplate skips them, and a
  // section has 4 vertices.
  if (method == 3) {
    TemplateTable& t = m.TEMPLATE_TABLE;
    t.Count = templateRows;
    t.Station = t.Elevation = t.SegmentValue = Zeros(templateRows);
    cs.Vertices = templateRows;
  } else {
    cs.Vertices = 4;
  }
  cs.Station.assign(static_cast<size_t>(crestPoints) + 1, Zeros(cs.Vertices));
  cs.Elevation.assign(static_cast<size_t>(crestPoints) + 1, Zeros(cs.Vertices));
  AuxSpillwayData& aux = m.AUX_SPILLWAY_DATA;
  aux.Cards = auxCards;
  aux.Count = auxCards;
  aux.ProfileRows = profileRows;
  aux.RatingRows = ratingRows;
  aux.Spillway.assign(static_cast<size_t>(auxCards) + 1, AuxSpillway{});
  // Both sets of columns are sized for every spillway, since the number that ties a card to its
  // entry is read only later, in ReadAuxSpillway.
  for (AuxSpillway& sp : aux.Spillway) {
    sp.Station = sp.BedElevation = sp.Retardance = sp.CoverFactor = sp.MaintenanceCode =
        sp.RootDepth = sp.ProfileFillDepth = Zeros(profileRows);
    sp.RatingElevation = sp.RatingDischarge = Zeros(ratingRows);
  }
}

}  // namespace orvane::breach
