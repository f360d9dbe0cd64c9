/*
 * Cuts ground lines at an elevation, raises them to a floor, and builds the spillway surface with
 * its reach conditions and key points. SRFRFN copies one of two source lines into geo, shortens it
 * with VFCUT, sorts the job's reach rows, then walks points and reaches side by side, inserting
 * and removing points as it goes. NSURF changes during that walk, so the key points are picked
 * last. VFTRUN stands apart and shares the tolerance and the crossing routine XYINTS with VFCUT.
 */
#include "sim/spillway/surfcut.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sim/spillway/job.h"
#include "sim/spillway/surface.h"
#include "sim/spillway/xyline.h"

namespace orvane::spillway {

namespace {
// Floats of 16 and above are spaced wider than this, so there a test against t comes down to
// equality.
constexpr float t = 1.0e-6f;  // base tolerance (ft)
}

void VFCUT(Vec1<float>& XS, Vec1<float>& YS, int32_t& N, float YCUT, int32_t& IERR) {
  IERR = 0;
  N = std::min({N, XS.size(), YS.size()});
  if (N < 1) {
    IERR = 1;
    return;
  }
  auto X = [&](int32_t i) -> float& { return XS(i); };
  auto Y = [&](int32_t i) -> float& { return YS(i); };

  // The last point that is not lower than the running highest by more than t.
  int32_t k = 1;
  // A level top yields its last point: elevations 5, 8, 8, 6 give k = 3.
  for (int32_t i = 2; i <= N; ++i)
    if (Y(k) - Y(i) <= t) k = i;
  if (Y(k) < YCUT) {
    IERR = 1;
    return;
  }

  // Upstream: the first point below the cut, going from the top towards point 1.
  int32_t shift = 0;
  int32_t j = 0;
  for (int32_t p = k; p >= 1; --p) {
    if (YCUT - Y(p) >= t) {
      j = p;
      break;
    }
  }
  // Point k is not below the cut, so j is less than k and point j + 1 exists.
  if (j > 0) {
    float XI, YI;
    int32_t code;
    XYINTS(X(j), YCUT, X(j + 1), YCUT, X(j), Y(j), X(j + 1), Y(j + 1), XI, YI, code);
    if (code != 0) {
      XI = X(j);
      YI = YCUT;
    }
    X(1) = XI;
    Y(1) = YI;
    if (X(j + 1) - XI <= 0.01f) ++j;  // the next point is too close to the crossing
    // The target index is never past the source, so no point is overwritten before it is read.
    // With N = 6 and j = 2, points 3 to 6 move to 2 to 5 and N becomes 5.
    for (int32_t p = j + 1; p <= N; ++p) {
      X(p - j + 1) = X(p);
      Y(p - j + 1) = Y(p);
    }
    N = N - j + 1;
    shift = j - 1;
  }

  // Downstream: the first point below the cut, going from the top towards point N.
  j = 0;
  // k still counts in the old numbering; taking off shift finds the top again after the move.
  for (int32_t p = std::max(k - shift, 1); p <= N; ++p) {
    if (YCUT - Y(p) >= t) {
      j = p;
      break;
    }
  }
  if (j > 1) {
    float XI, YI;
    int32_t code;
    XYINTS(X(j - 1), YCUT, X(j), YCUT, X(j - 1), Y(j - 1), X(j), Y(j), XI, YI, code);
    if (code != 0) {
      XI = X(j);
      YI = YCUT;
    }
    if (XI - X(j - 1) <= 0.01f) --j;  // the crossing replaces the point before it
    X(j) = XI;
    Y(j) = YI;
    N = j;
  }
}

void VFTRUN(Cols1<float>& XS, Cols1<float>& YS, Vec1<int32_t>& NP, float YT, int32_t MSRC,
            int32_t MDST) {
  // The source, read once (the destination column may grow).
  int32_t n = std::min({NP(MSRC), XS.rows(MSRC), YS.rows(MSRC)});
  std::vector<float> x(static_cast<std::size_t>(std::max(n, 0)) + 1),
      y(static_cast<std::size_t>(std::max(n, 0)) + 1);
  for (int32_t i = 1; i <= n; ++i) {
    x[i] = XS(i, MSRC);
    y[i] = YS(i, MSRC);
  }
  std::vector<float> ox, oy;
  enum Class { kBelow, kOn, kAbove };
  auto classOf = [&](float v) { return YT - v >= t ? kBelow : v - YT >= t ? kAbove : kOn; };
  const float gap = 100.0f * t;
  // Puts the crossing at least 1e-4 ft past the last point written, then at least 1e-4 ft short of
  // x[i]; where both cannot hold, the second wins. ox is not empty here, because point 1 is
  // written before the loop.
  auto crossing = [&](int32_t i) {
    float XI, YI;
    int32_t code;
    XYINTS(x[i - 1], YT, x[i], YT, x[i - 1], y[i - 1], x[i], y[i], XI, YI, code);
    if (code != 0) XI = (x[i - 1] + x[i]) / 2.0f;
    if (XI - ox.back() < gap) XI = ox.back() + gap;
    if (x[i] - XI < gap) XI = x[i] - gap;
    ox.push_back(XI);
    oy.push_back(YT);
  };
  if (n >= 1) {
    Class state = classOf(y[1]);
    ox.push_back(x[1]);
    oy.push_back(state == kAbove ? y[1] : YT);
    for (int32_t i = 2; i <= n; ++i) {
      const Class c = classOf(y[i]);
      if (c == kBelow) {
        if (state == kAbove) crossing(i);
        // Points below YT inside the line are dropped, as the crossings already bound the flat;
        // the last one keeps the line's end station. With YT 100 and elevations 104, 98, 97, 102
        // at 0, 10, 20, 30, the copy is (0, 104), (6.67, 100), (26, 100), (30, 102).
        if (i == n) {
          ox.push_back(x[i]);
          oy.push_back(YT);
        }
      } else if (c == kOn) {
        ox.push_back(x[i]);
        oy.push_back(YT);
      } else {
        if (state != kAbove) crossing(i);
        ox.push_back(x[i]);
        oy.push_back(y[i]);
      }
      state = c;
    }
  }
  const int32_t m = static_cast<int32_t>(ox.size());
  XS.ensureRows(MDST, m);
  YS.ensureRows(MDST, m);
  NP.ensure(MDST);
  for (int32_t i = 1; i <= m; ++i) {
    XS(i, MDST) = ox[static_cast<std::size_t>(i - 1)];
    YS(i, MDST) = oy[static_cast<std::size_t>(i - 1)];
  }
  NP(MDST) = m;
}

void SRFRFN(Job& job, Geometry& geo, int32_t NEXIST, int32_t NPRFL, int32_t NREACH, float INLETLEN,
            float EXITEND, char SURFTYPE, float VALLEYELEV, int32_t& NSURF, int32_t& ICREST,
            int32_t& IEXITEND, int32_t& IINLET, int32_t& IHIGHPT) {
  Vec1<float>& X = geo.SURFSTA;
  Vec1<float>& Y = geo.SURFELEV;

  // 1. Source line.
  if (SURFTYPE == 'Y') {
    NSURF = std::min({NEXIST, job.EXSTA.size(), job.EXELEV.size()});
    X.ensure(NSURF);
    Y.ensure(NSURF);
    for (int32_t i = 1; i <= NSURF; ++i) {
      X(i) = job.EXSTA(i);
      Y(i) = job.EXELEV(i);
    }
  } else {
    NSURF = std::min({NPRFL, job.PRFLSTA.size(), job.PRFLELEV.size()});
    X.ensure(NSURF);
    Y.ensure(NSURF);
    for (int32_t i = 1; i <= NSURF; ++i) {
      X(i) = job.PRFLSTA(i);
      Y(i) = job.PRFLELEV(i);
    }
    // Stations 10, 10, 10 become 10, 10.01, 10.02, so the slopes computed below have a run to
    // divide by.
    for (int32_t i = 2; i <= NSURF; ++i)
      if (X(i) - X(i - 1) < 10000.0f * t) X(i) = X(i - 1) + 10000.0f * t;
  }
  NSURF = std::max(NSURF, 0);

  // 2. Cut at the valley floor (a surface wholly below it stays uncut).
  int32_t ierr = 0;
  VFCUT(X, Y, NSURF, VALLEYELEV, ierr);

  // 3. Reach rows by ending station (a stable insertion sort; rows move whole).
  NREACH = std::min({NREACH, job.RCHBEG.size(), job.RCHEND.size(), job.RCHCI.size(),
                     job.RCHCOVER.size(), job.RCHMAINT.size(), job.RCHROOT.size()});
  for (int32_t i = 2; i <= NREACH; ++i) {
    if (!(job.RCHEND(i) < job.RCHEND(i - 1))) continue;
    const float beg = job.RCHBEG(i), end = job.RCHEND(i), ci = job.RCHCI(i),
                cover = job.RCHCOVER(i), root = job.RCHROOT(i);
    const int32_t maint = job.RCHMAINT(i);
    int32_t p = i;
    while (p > 1 && job.RCHEND(p - 1) > end) {
      job.RCHBEG(p) = job.RCHBEG(p - 1);
      job.RCHEND(p) = job.RCHEND(p - 1);
      job.RCHCI(p) = job.RCHCI(p - 1);
      job.RCHCOVER(p) = job.RCHCOVER(p - 1);
      job.RCHMAINT(p) = job.RCHMAINT(p - 1);
      job.RCHROOT(p) = job.RCHROOT(p - 1);
      --p;
    }
    job.RCHBEG(p) = beg;
    job.RCHEND(p) = end;
    job.RCHCI(p) = ci;
    job.RCHCOVER(p) = cover;
    job.RCHMAINT(p) = maint;
    job.RCHROOT(p) = root;
  }

  // 4. Walk the surface and the reaches together.
  auto takeReach = [&](int32_t i, int32_t k) {
    geo.SURFCI.ensure(i);
    geo.SURFCOVER.ensure(i);
    geo.SURFMAINT.ensure(i);
    geo.SURFROOT.ensure(i);
    geo.SURFCI(i) = job.RCHCI(k);
    geo.SURFCOVER(i) = job.RCHCOVER(k);
    geo.SURFMAINT(i) = job.RCHMAINT(k);
    geo.SURFROOT(i) = job.RCHROOT(k);
  };
  if (NSURF >= 2 && NREACH >= 1) {
    int32_t i = 1, k = 1;
    // kA gives segment i (points i to i + 1) the conditions of reach k; kB compares the reach end
    // with point i + 1; kC moves to the next segment within the same reach; kD moves to the next
    // segment and the next reach.
    enum Step { kA, kB, kC, kD, kDone } step = kA;
    while (step != kDone) {
      switch (step) {
        case kA:
          takeReach(i, k);
          step = kB;
          break;
        case kB: {
          // The last reach covers the rest of the surface, wherever its end lies.
          if (k >= NREACH) {
            step = kC;
            break;
          }
          const float E = job.RCHEND(k);
          if (std::fabs(E - X(i + 1)) <= t) {
            step = kD;
          } else if (E > X(i + 1)) {
            step = kC;
          } else if (X(i + 1) - E <= 2.0f) {
            step = kD;
          } else {
            // On a segment from 100 to 200, an end at 150 splits it, one at 199 counts as 200, and
            // one at 101 leaves the segment to the next reach. More than 2 ft on both sides also
            // keeps the divisor above 4.
            if (E - X(i) > 2.0f) {
              // A new point at the reach end on segment i to i+1.
              const float yE = Y(i) + (E - X(i)) * (Y(i + 1) - Y(i)) / (X(i + 1) - X(i));
              X.ensure(NSURF + 1);
              Y.ensure(NSURF + 1);
              for (int32_t p = NSURF; p >= i + 1; --p) {
                X(p + 1) = X(p);
                Y(p + 1) = Y(p);
              }
              X(i + 1) = E;
              Y(i + 1) = yE;
              ++NSURF;
              ++i;
            }
            ++k;
            step = kA;
          }
          break;
        }
        case kC: {
          if (i >= NSURF - 1) {
            step = kDone;
            break;
          }
          ++i;
          const float before = (Y(i - 1) - Y(i)) / (X(i) - X(i - 1));
          const float after = (Y(i) - Y(i + 1)) / (X(i + 1) - X(i));
          if (std::fabs(before - after) > t) {
            step = kA;
            break;
          }
          // Point i lies on a straight run.
          for (int32_t p = i; p <= NSURF - 1; ++p) {
            X(p) = X(p + 1);
            Y(p) = Y(p + 1);
          }
          --NSURF;
          --i;
          // The merged segment ends further downstream, so the reach end must be compared again.
          step = kB;
          break;
        }
        case kD:
          if (i >= NSURF - 1) {
            step = kDone;
            break;
          }
          ++i;
          ++k;
          step = kA;
          break;
        case kDone:
          break;
      }
    }
  }

  // 5. Key points.
  IEXITEND = 1;
  if (NSURF >= 1) {
    float best = std::fabs(X(1) - EXITEND);
    for (int32_t i = 2; i <= NSURF; ++i) {
      const float d = std::fabs(X(i) - EXITEND);
      if (d < best) {
        best = d;
        IEXITEND = i;
      }
    }
    // With points at 100 and 200 and EXITEND 120, the nearest is 100, but it lies 20 ft short, so
    // the point at 200 is taken.
    if (EXITEND - X(IEXITEND) > 10.0f) IEXITEND = std::min(IEXITEND + 1, NSURF);
  }
  ICREST = 1;
  for (int32_t i = 1; i <= NSURF; ++i)
    if (Y(ICREST) - Y(i) <= t) ICREST = i;
  IHIGHPT = 1;
  // Takes the first of equally high points, where ICREST takes the last: on a level crest from
  // point 3 to 5, IHIGHPT is 3 and ICREST is 5.
  for (int32_t i = 2; i <= NSURF; ++i)
    if (Y(i) - Y(IHIGHPT) > t) IHIGHPT = i;
  IINLET = 1;
  if (INLETLEN > 0.0f && NSURF >= 1) {
    const float target = X(ICREST) - INLETLEN;
    float best = X(NSURF) - X(1);
    // Looks no further than the first high point, so the inlet is not set on a level crest past
    // it.
    for (int32_t i = 1; i <= IHIGHPT; ++i) {
      const float d = std::fabs(X(i) - target);
      if (d < best) {
        best = d;
        IINLET = i;
      }
    }
  }
}

}  // namespace orvane::spillway
