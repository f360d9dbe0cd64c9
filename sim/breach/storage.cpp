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
    t.Volume[i] = t.Volume[i - 1] + (t.Elevation[i] - t.Elevation[i - 1]) *
                                        (t.Area[i] + t.Area[i - 1]) * 0.5;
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
      expVol[k + 1] = expVol[k] + (expArea[k + 1] + expArea[k]) * 0.5 * (expElev[k + 1] - expElev[k]);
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
