#include "sim/breach/storage.h"

namespace orvane::breach {

namespace {

// Value on the segment (row k-1, row k) at e; a segment without rise gives row k.
double OnSegment(double e, const Column& x, const Column& y, int k) {
  const double d = x[k] - x[k - 1];
  if (d == 0) return y[k];
  return y[k - 1] + (e - x[k - 1]) * (y[k] - y[k - 1]) / d;
}

}  // namespace

void EXPAND(const Column& expElev, const Column& tabElev, const Column& tabVal, int n,
            Column& expVal, int m) {
  if (m < 1 || n < 1) return;
  expVal[1] = tabVal[1];
  int j = 2;
  for (int i = 2; i <= m; ++i) {
    const double e = expElev[i];
    int k = j;
    while (k <= n && tabElev[k] < e) ++k;
    if (k <= n) {
      expVal[i] = OnSegment(e, tabElev, tabVal, k);
      j = k;
    } else if (n >= 2) {
      expVal[i] = OnSegment(e, tabElev, tabVal, n);
      j = n + 1;
    } else {
      expVal[i] = tabVal[1];
      j = n + 1;
    }
  }
}

void AREATOVOLUME(StructureTable& t, double lowElevation) {
  if (t.Count < 1) return;
  if (t.Volume[1] == 0) t.Volume[1] = t.Area[1] / 2 * (t.Elevation[1] - lowElevation);
  for (int i = 2; i <= t.Count; ++i) {
    t.Volume[i] =
        t.Volume[i - 1] + (t.Elevation[i] - t.Elevation[i - 1]) * (t.Area[i] + t.Area[i - 1]) * 0.5;
  }
}

void VOLEXPAND(const Column& expArea, const Column& expElev, Column& expVol, double firstVolume,
               double lowElevation, int m) {
  if (m < 1) return;
  expVol[1] = firstVolume > 0 ? firstVolume : expArea[1] / 2 * (expElev[1] - lowElevation);
  for (int i = 2; i <= m; ++i) {
    expVol[i] = expVol[i - 1] + (expElev[i] - expElev[i - 1]) * (expArea[i] + expArea[i - 1]) / 2;
  }
}

void VOLFROMAREA(const Column& expElev, const Column& expArea, Column& expVol, int m,
                 const Column& tabElev, const Column& tabArea, const Column& tabVol, int n) {
  if (m < 1 || n < 1) return;
  expVol[1] = tabVol[1];
  int k = 1;
  for (int j = 2; j <= n && k < m; ++j) {
    const double e = tabElev[j];
    while (k < m && expElev[k + 1] < e) {
      expVol[k + 1] =
          expVol[k] + (expArea[k + 1] + expArea[k]) * 0.5 * (expElev[k + 1] - expElev[k]);
      ++k;
    }
    if (k >= m) break;
    if (expElev[k + 1] == e) {
      ++k;
      expVol[k] = tabVol[j];
    } else {
      expVol[k + 1] = tabVol[j] + (expArea[k + 1] + tabArea[j]) * 0.5 * (expElev[k + 1] - e);
      ++k;
    }
  }
  for (int i = k + 1; i <= m; ++i) {
    expVol[i] = expVol[i - 1] + (expArea[i] + expArea[i - 1]) * 0.5 * (expElev[i] - expElev[i - 1]);
  }
}

}  // namespace orvane::breach

#include <algorithm>
#include <cmath>

#include "sim/breach/load.h"
#include "sim/common/constants.h"
#include "sim/common/format.h"

namespace orvane::breach {

bool PrepareStorage(Model& m, simc::Channel& out) {
  StructureTable& t = m.STRUCTURE_TABLE;
  int n = t.Count;
  if (n < 2) {
    m.Status = 5;
    return false;
  }
  // 1. The table must give areas or volumes.
  if (t.Area[n] == 0 && t.Volume[n] == 0) {
    out.writeLine(" Fatal Error--must have either Area or Volume.");
    return false;
  }
  // 2. Lowest water surface the run can reach.
  const PsParameters& ps = m.PS_PARAMETERS;
  double low = std::min(m.StartElevation, m.LowestAuxCrest);
  if (m.BreachAnalysis) low = std::min(low, m.BaseOfDamElevation);
  if (!m.NoPrincipalSpillway) {
    low = std::min(low, ps.HighStageCrest);
    if (ps.LowStageCrest != 0) low = std::min(low, ps.LowStageCrest);
  }
  m.LowestWaterSurface = low;
  // 3. Row 1: the first card row, or a point of zero storage below it.
  if (t.Elevation[2] <= low) {
    // The table reaches the lowest water surface: nothing to say (its first row, of zero
    // storage or not, lies at or below it).
    for (Column* c : {&t.Elevation, &t.PSDischarge, &t.Volume, &t.Area}) {
      std::copy(c->begin() + 2, c->begin() + n + 1, c->begin() + 1);
      (*c)[static_cast<size_t>(n)] = 0;
    }
    t.Count = --n;
  } else {
    // A first row of zero storage above the lowest water surface: the pool can fall below the
    // table's zero.
    if (t.Volume[2] == 0 && !(m.TableArea && !m.TableVolume)) {
      out.write(
          "(/,'Warning: Elevation (',F8.2,') of zero storage (',F10.2,') is above the ',/,9X,"
          "'lowest possible water surface elevation for this run.')",
          t.Elevation[2], t.Volume[2]);
    }
    t.Elevation[1] = low;
    t.PSDischarge[1] = t.Volume[1] = t.Area[1] = 0;
    out.write(
        "('^^^^^ Warning -- Entered stage-storage table is not sufficient for the requested "
        "run.',/,17X,'Volume set to zero at elevation ',F8.2,' (the lowest water surface of the "
        "run) and linear interpolation used.')",
        low);
  }

  // Expanded table: evenly spaced elevations rounded to the hundredth of a foot.
  const double first = std::min(low, t.Elevation[1]);
  const double span = (t.Elevation[n] - first) / m.ExpansionStep + 0.5;
  if (!(span < kMaxExpandedRows - 52)) {
    m.Status = 5;
    return false;
  }
  const int rows = static_cast<int>(std::trunc(span)) + 52;
  ExpandedTable& x = m.EXPANDED_TABLE;
  x.Count = rows;
  x.Elevation.assign(static_cast<size_t>(rows) + 1, 0.0);
  x.PSDischarge = x.Area = x.Volume = x.Elevation;
  x.Elevation[1] = first;
  for (int j = 2; j <= rows; ++j) {
    x.Elevation[j] = std::trunc((x.Elevation[j - 1] + m.ExpansionStep) * 100 + 0.5) / 100;
  }
  if (m.TablePSDischarge) EXPAND(x.Elevation, t.Elevation, t.PSDischarge, n, x.PSDischarge, rows);
  if (m.TableArea) EXPAND(x.Elevation, t.Elevation, t.Area, n, x.Area, rows);
  if (m.TableArea && !m.TableVolume) {
    AREATOVOLUME(t, low);
    VOLEXPAND(x.Area, x.Elevation, x.Volume, t.Volume[1], low, rows);
  } else if (m.TableVolume && !m.TableArea) {
    EXPAND(x.Elevation, t.Elevation, t.Volume, n, x.Volume, rows);
  } else {
    // Both given: the areas rule when they reproduce every volume increment within 1%.
    bool agree = true;
    for (int j = 2; j <= n && agree; ++j) {
      const double dv = t.Volume[j] - t.Volume[j - 1];
      const double trapezoid =
          (t.Area[j] + t.Area[j - 1]) * (t.Elevation[j] - t.Elevation[j - 1]) / 2;
      if (dv == 0) {
        agree = trapezoid == 0;
      } else {
        agree = !(std::fabs((dv - trapezoid) / dv) > simc::sp(0.01f));
      }
    }
    if (agree) {
      VOLFROMAREA(x.Elevation, x.Area, x.Volume, rows, t.Elevation, t.Area, t.Volume, n);
    } else {
      EXPAND(x.Elevation, t.Elevation, t.Volume, n, x.Volume, rows);
    }
  }
  return true;
}

}  // namespace orvane::breach
