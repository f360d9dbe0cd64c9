// Loading pass: the table records of the control file.
#include <algorithm>
#include <cmath>

#include "sim/breach/load_internal.h"
#include "sim/common/constants.h"

namespace orvane::breach {

using simc::sp;

void Loader::ReadStructure() {
  StructureTable& t = m.STRUCTURE_TABLE;
  t.Identifier = std::string(card.cols(11, 20));
  const int n = t.Count;
  // The row cards are read first and echoed afterwards, so that the decrease
  // line can follow the echo of the first row that decreases: which columns are
  // checked depends on the last row.
  std::vector<simc::Card> rows;
  for (int i = 2; i <= n; ++i) {
    if (!Read()) break;
    rows.push_back(card);
    t.Elevation[i] = X(21, 30);
    t.PSDischarge[i] = X(31, 40);
    t.Volume[i] = X(41, 50);
    t.Area[i] = X(51, 60);
  }
  if (static_cast<int>(rows.size()) < n - 1) MissingData(m, "STRUCTURE: data records.");
  const int last = static_cast<int>(rows.size()) + 1;
  if (last >= 2) {
    m.TablePSDischarge = t.PSDischarge[last] > 0;
    m.TableArea = t.Area[last] > 0;
    m.TableVolume = t.Volume[last] > 0;
    t.Elevation[1] = t.Elevation[2];
    t.PSDischarge[1] = t.PSDischarge[2];
    t.Volume[1] = t.Volume[2];
    t.Area[1] = t.Area[2];
  }
  bool reported = false;
  for (int i = 2; i <= last; ++i) {
    card = rows[static_cast<size_t>(i - 2)];
    Echo();
    const bool decrease = t.Elevation[i] < t.Elevation[i - 1] ||
                          t.PSDischarge[i] < t.PSDischarge[i - 1] ||
                          (m.TableArea && t.Area[i] < t.Area[i - 1]) ||
                          (m.TableVolume && t.Volume[i] < t.Volume[i - 1]);
    if (decrease && !reported) {
      out.writeLine("***** Values decrease between last two records.");
      m.Status = 4;
      reported = true;
    }
  }
}

void Loader::ReadHyd() {
  InflowHydrograph& h = m.INFLOW_HYDROGRAPH;
  m.HydrographTitle = std::string(card.cols(11, 20));
  m.HydrographTimeStep = X(21, 30);
  const std::string stepField(card.cols(21, 30));
  m.HydrographStartTime = X(31, 40);
  m.EndFlowThreshold = Blank(71, 80) ? -1 : X(71, 80);
  m.PeakInflow = 0;
  m.NominalTimeStep = m.HydrographTimeStep;

  int count = m.HydrographCount;
  const int perCard = m.ValuesPerCard;
  const int cards = perCard > 0 ? (count + perCard - 1) / perCard : 0;
  int k = 1;
  for (int c = 1; c <= cards; ++c) {
    if (m.HydrographOmitted) {
      // Only a row card is used up here; any other card stays for the main loop.
      if (deck.position() < deck.size() && simc::ALLBLANK(deck[deck.position()].view(), 10)) {
        ReadEcho();
      }
      break;
    }
    if (!ReadEcho()) {
      MissingData(m, "HYD: data records.");
      break;
    }
    if (perCard == 5) {
      for (int a = 21; a <= 61 && k <= count; a += 10, ++k) {
        h.Time[k] = (k - 1) * m.HydrographTimeStep + m.HydrographStartTime;
        h.Flow[k] = X(a, a + 9);
        if (h.Flow[k] >= m.PeakInflow) {
          m.PeakInflow = h.Flow[k];
          m.PeakInflowTime = h.Time[k];
        }
      }
    } else if (k <= count) {
      const int a = m.FirstValueColumn;
      h.Time[k] = X(a, a + 9);
      h.Flow[k] = X(a + 10, a + 19);
      if (h.Flow[k] >= m.PeakInflow) {
        m.PeakInflow = h.Flow[k];
        m.PeakInflowTime = h.Time[k];
      }
      ++k;
    }
  }

  if (!m.HydrographOmitted && count >= 1) {
    m.LastInflow = h.Flow[count];
    // Trailing zeros: one point that is not above 0 stays at the end.
    if (m.LastInflow <= 0) {
      int j = count;
      while (j >= 1 && !(h.Flow[j] > 0)) --j;
      if (j < count) count = j + 1;
    }
    // Leading zeros: one point that is not above 0 stays in front. Every later point moves
    // along, the closing zero of the trailing-zero rule included: the routing beyond the last
    // point takes its flow, which must be the LastInflow the listing shows.
    int i = 1;
    while (i <= count && !(h.Flow[i] > 0)) ++i;
    if (i > 2 && i <= count) {
      const int s = i - 1;
      const int moved = count - s + 1;
      for (int p = 1; p <= moved; ++p) {
        h.Time[p] = h.Time[p + s - 1];
        h.Flow[p] = h.Flow[p + s - 1];
      }
      for (int p = moved + 1; p <= count; ++p) h.Time[p] = h.Flow[p] = 0;
      count = moved;
      if (count >= 2) m.HydrographStartTime += (s - 1) * (h.Time[2] - h.Time[1]);
    }
    m.HydrographCount = count;
    // Ordinates a constant step apart: at 0 or less every one would fall at the start time and
    // none would be routed.
    if (perCard == 5 && !(m.HydrographTimeStep > 0))
      MissingData(m, "HYD: a time increment above zero (columns 21-30).");
    // Routing needs at least one time step of inflow.
    if (count < 2) MissingData(m, "HYD: 2 or more points, with a flow above zero.");
  }

  char digit = '2';
  simc::SETDP(stepField, 1, 10, digit, m.HydrographTimeStep, m.HydrographCount);
  m.TimeDecimals = digit - '0';
}

void Loader::StationsInOrder(const char* cardWord, int point, double station, double before) {
  if (!(station < before) || m.Status == kStatusStationsDecrease) return;
  out.write(
      "(6X,A,' stations out of order: point ',I5,' at ',F10.2,' ft after ',F10.2,"
      "' ft. The stations must increase.')",
      cardWord, point, station, before);
  m.Status = kStatusStationsDecrease;
  m.StationsCard = cardWord;
}

void Loader::ReadCrestProfile() {
  auto& p = m.CREST_PROFILE;
  for (int i = 1; i <= p.Count; ++i) {
    if (!ReadEcho()) {
      MissingData(m, "CRESTPRFL: data records.");
      break;
    }
    p.Station[i] = X(11, 20);
    p.Elevation[i] = X(21, 30);
    if (i > 1) StationsInOrder("CRESTPRFL", i, p.Station[i], p.Station[i - 1]);
    if (p.Elevation[i] < m.LowestCrestElevation) {
      m.LowestCrestElevation = p.Elevation[i];
      m.BreachStation = i;
    }
  }
  m.PresenceCount += 1000;
}

void Loader::ReadTemplate() {
  if (m.OvertoppingMethod != kMethodDetailed) {
    out.writeLine("^^^^^ Warning -- TEMPLATE records not required for this run.");
    while (Read()) {
      if (!Blank(1, 10)) break;
    }
    return;
  }
  TemplateTable& t = m.TEMPLATE_TABLE;
  t.SlopeStation = X(11, 20);
  t.LargestElevation = 0;
  for (int i = 1; i <= t.Count; ++i) {
    if (!ReadEcho()) {
      MissingData(m, "TEMPLATE: data records.");
      break;
    }
    t.Station[i] = X(11, 20);
    t.Elevation[i] = X(21, 30);
    if (i < t.Count) t.SegmentValue[i] = X(31, 40);
    t.LargestElevation = std::max(t.LargestElevation, t.Elevation[i]);
  }
  int row = 0;
  for (int i = 1; i <= t.Count; ++i) {
    if (t.Station[i] == t.SlopeStation) {
      row = i;
      break;
    }
  }
  // The downstream face needs a segment after the slope station.
  if (row == 0 || row >= t.Count) {
    m.Status = 14;
    return;
  }
  const double rise = t.Elevation[row + 1] - t.Elevation[row];
  m.DownstreamSlope = rise != 0 ? std::fabs((t.Station[row + 1] - t.Station[row]) / rise) : 0;
  t.SlopeRow = row;
}

void Loader::ReadTailwater() {
  TailwaterTable& t = m.TAILWATER_TABLE;
  m.TailwaterTableExceeded = false;
  m.LastTailwaterBeyondTable = false;
  t.Given = false;
  bool decrease = false;
  for (int r = 1; r <= t.RowCards; ++r) {
    if (!ReadEcho()) {
      MissingData(m, "TAILWATER: data records.");
      break;
    }
    if (!Blank(11, 20)) {
      t.Given = true;
      t.Elevation[r] = X(11, 20);
      t.Discharge[r] = X(21, 30);
      if (r > 1 && (t.Elevation[r] < t.Elevation[r - 1] || t.Discharge[r] < t.Discharge[r - 1]))
        decrease = true;
    }
    if (decrease) {
      out.writeLine("Tailwater elevation and/or discharge must increase.");
      m.Status = 18;
    }
  }
}

void Loader::ReadAuxSpillway(bool rating) {
  AuxSpillwayData& aux = m.AUX_SPILLWAY_DATA;
  const int k = IntegerPart(X(11, 11));
  // Only the spillways the deck announces have room in the tables.
  const bool valid = k >= 1 && k <= aux.Count && k <= 3;
  if (!valid)
    MissingData(m, "ASSURFACE or ASRATING: spillway number from 1 to the number of spillways.");
  AuxSpillway scratch;
  AuxSpillway& s = valid ? aux.Spillway[static_cast<size_t>(k)] : scratch;
  if (valid) {
    if (auxGiven.size() <= static_cast<size_t>(aux.Count)) auxGiven.resize(aux.Count + 1, false);
    auxGiven[static_cast<size_t>(k)] = true;
  }
  s.Rating = rating;
  s.Number = k;
  // Label: columns 12-20 right-justified.
  std::string label(card.cols(12, 20));
  const size_t end = label.find_last_not_of(' ');
  label = end == std::string::npos ? std::string(9, ' ')
                                   : std::string(8 - end, ' ') + label.substr(0, end + 1);
  s.Label = label;
  bool crestFromRating = false;
  if (!rating) {
    s.SideSlope = X(21, 30);
    s.BottomWidth = X(31, 39);
    // A width or slope of 0 or below has no channel: a negative width ran the spillway's flow
    // back into the reservoir.
    if (!(s.SideSlope > 0) || !(s.BottomWidth > 0)) m.Status = 17;
    s.AnalysisCode = IntegerPart(X(40, 40));
    s.FillDepth = X(41, 50);
    s.ExitChannelEnd = X(51, 60);
  } else {
    // The graphical program writes the spillway's analysis code in column 21.
    const char c21 = card(21);
    if (Blank(22, 30) && c21 >= '0' && c21 <= '2') {
      s.AnalysisCode = c21 - '0';
      crestFromRating = true;
    } else {
      s.CrestElevation = X(21, 30);
      crestFromRating = s.CrestElevation == 0;
    }
  }
  const int capacity = rating ? aux.RatingRows : aux.ProfileRows;
  int r = 0;
  while (ReadEcho()) {
    if (simc::ALLBLANK(card.cols(1, 5), 5)) {
      if (r >= capacity || !valid) continue;  // no room: the sizing pass ended the table earlier
      ++r;
      if (rating) {
        s.RatingElevation[r] = X(11, 20);
        s.RatingDischarge[r] = X(21, 30);
      } else {
        s.Station[r] = X(11, 20);
        if (r > 1) StationsInOrder("ASSURFACE", r, s.Station[r], s.Station[r - 1]);
        s.BedElevation[r] = X(21, 30);
        s.Retardance[r] = X(31, 40);
        s.CoverFactor[r] = X(41, 50);
        s.MaintenanceCode[r] = X(51, 60);
        s.RootDepth[r] = X(61, 70);
        s.ProfileFillDepth[r] = s.FillDepth;
      }
    } else if (card.cols(1, 5).find(' ') == std::string_view::npos) {
      break;  // ends the table and is used up
    }
  }
  if (rating) {
    s.RatingCount = r;
    if (crestFromRating && r >= 1) s.CrestElevation = s.RatingElevation[1];
  } else {
    s.ProfileCount = r;
  }
}

}  // namespace orvane::breach
