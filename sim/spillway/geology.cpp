/*
 * GCHEXS works in place on the job's material lines, and each step relies on the one before:
 * stations are checked and spread, the lines are then compared pair by pair through lineElevation
 * to order them, and the surface is merged in that order. STATUS, IPT and VAL change meaning on
 * the way: they hold the last reordering while the ordering runs and are cleared before the gap
 * count, so IPT and VAL can only be read together with STATUS.
 */
#include "sim/spillway/geology.h"

#include <cmath>

namespace orvane::spillway {

namespace {
constexpr float t = 1.0e-6f;  // base tolerance (ft)
}

// Needs a line of at least two points, since the search starts with the segment from point 1 to
// point 2. Outside the line the end segment is extended, so callers that want only real ground
// test the station range first.
float lineElevation(const Job& job, int32_t m, float x) {
  const int32_t n = job.NPTMAT(m);
  int32_t j = 2;
  while (j < n && job.XMAT(j, m) < x) ++j;
  const float x1 = job.XMAT(j - 1, m), x2 = job.XMAT(j, m);
  const float y1 = job.YMAT(j - 1, m), y2 = job.YMAT(j, m);
  if (x2 == x1) return y1;  // a vertical segment: no interpolation possible
  return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

void GCHEXS(Job& job, int32_t NCOORD, int32_t& STATUS, int32_t& IPT, float& VAL, int32_t& NEXIST,
            int32_t& ITER, int32_t NCLEAR) {
  auto X = [&](int32_t i, int32_t m) -> float& { return job.XMAT(i, m); };
  auto Y = [&](int32_t i, int32_t m) -> float& { return job.YMAT(i, m); };
  auto N = [&](int32_t m) { return job.NPTMAT(m); };

  // 1. Entry.
  NEXIST = 0;
  for (int32_t i = 1; i <= NCLEAR && i <= job.EXSTA.size(); ++i) job.EXSTA(i) = 0.0f;
  for (int32_t i = 1; i <= NCLEAR && i <= job.EXELEV.size(); ++i) job.EXELEV(i) = 0.0f;
  STATUS = 0;
  IPT = 0;
  VAL = 0.0f;
  job.MATORDER.ensure(NCOORD);
  for (int32_t p = 1; p <= NCOORD; ++p) job.MATORDER(p) = p;

  // 2. Backward steps of more than 0.1 ft.
  for (int32_t m = 1; m <= NCOORD; ++m) {
    for (int32_t i = 2; i <= N(m); ++i) {
      if (X(i - 1, m) - X(i, m) > 100000.0f * t) {
        STATUS = -m;
        IPT = i;
        VAL = X(i, m);
        return;
      }
    }
  }

  // 3. Near-vertical steps open to 0.01 ft; coincident points of any line move along.
  for (int32_t m = 1; m <= NCOORD; ++m) {
    for (int32_t i = 2; i <= N(m); ++i) {
      if (X(i, m) - X(i - 1, m) < 10000.0f * t) {
        // The old position is kept because points of other lines are matched against it. Each
        // point is compared with its already moved predecessor, so three points at 100.00 end at
        // 100.00, 100.01 and 100.02.
        const float xi = X(i, m), yi = Y(i, m);
        for (int32_t m2 = 1; m2 <= NCOORD; ++m2) {
          for (int32_t j = 1; j <= N(m2); ++j) {
            if (m2 == m && j == i) continue;
            if (std::fabs(X(j, m2) - xi) < 10000.0f * t && std::fabs(Y(j, m2) - yi) <= 1000.0f * t)
              X(j, m2) = X(i - 1, m) + 10000.0f * t;
          }
        }
        X(i, m) = X(i - 1, m) + 10000.0f * t;
      }
    }
  }

  // 4. Order the materials from the top down.
  ITER = 0;
  for (;;) {
    // Lines that cross can swap places without end, so the moves are limited: with 3 materials the
    // loop gives up at the tenth. STATUS, IPT and VAL then still hold the last move, which is how
    // the caller learns of the failure.
    if (ITER > NCOORD * NCOORD) return;
    bool found = false;
    for (int32_t I = 1; I <= NCOORD - 1 && !found; ++I) {
      const int32_t MA = job.MATORDER(I);
      for (int32_t J = I + 1; J <= NCOORD && !found; ++J) {
        const int32_t MB = job.MATORDER(J);
        float where = 0.0f;
        for (int32_t k = 1; k <= N(MA) && !found; ++k) {
          const float x = X(k, MA);
          if (x >= X(1, MB) && x <= X(N(MB), MB) &&
              lineElevation(job, MB, x) - Y(k, MA) > 1000.0f * t) {
            found = true;
            where = x;
          }
        }
        for (int32_t k = 1; k <= N(MB) && !found; ++k) {
          const float x = X(k, MB);
          if (x >= X(1, MA) && x <= X(N(MA), MA) &&
              Y(k, MB) - lineElevation(job, MA, x) > 1000.0f * t) {
            found = true;
            where = x;
          }
        }
        if (found) {
          STATUS = MB;
          IPT = MA;
          VAL = where;
          // MB is put directly above MA and the lines between move down one place: order 1, 2, 3
          // with I = 1 and J = 3 becomes 3, 1, 2. The comparison then restarts from the top, as
          // the move may upset pairs already checked.
          for (int32_t p = J; p > I; --p) job.MATORDER(p) = job.MATORDER(p - 1);
          job.MATORDER(I) = MB;
          ++ITER;
        }
      }
    }
    if (!found) break;
  }

  // 5. The surface: the top line, then the points of lower lines where no higher line exists.
  STATUS = 0;
  IPT = 0;
  VAL = 0.0f;
  if (NCOORD < 1) return;  // no material line: no surface
  int32_t capacity = 0;
  // Each material point enters the surface at most once, so the sum of all points is enough room
  // for the insertions below.
  for (int32_t m = 1; m <= NCOORD; ++m) capacity += N(m);
  job.EXSTA.ensure(capacity);
  job.EXELEV.ensure(capacity);
  const int32_t top = job.MATORDER(1);
  for (int32_t k = 1; k <= N(top); ++k) {
    job.EXSTA(k) = X(k, top);
    job.EXELEV(k) = Y(k, top);
  }
  NEXIST = N(top);
  for (int32_t J = 2; J <= NCOORD; ++J) {
    const int32_t MA = job.MATORDER(J);
    for (int32_t k = 1; k <= N(MA); ++k) {
      const float x = X(k, MA);
      bool hidden = false;
      for (int32_t p = 1; p < J && !hidden; ++p) {
        const int32_t mp = job.MATORDER(p);
        hidden = x >= X(1, mp) && x <= X(N(mp), mp);
      }
      if (hidden) continue;
      int32_t after = 0;  // last surface point whose station is not greater than x
      // A point at an equal station goes behind those already there, which keeps the stations in
      // ascending order.
      for (int32_t i = 1; i <= NEXIST; ++i)
        if (job.EXSTA(i) <= x) after = i;
      for (int32_t i = NEXIST; i > after; --i) {
        job.EXSTA(i + 1) = job.EXSTA(i);
        job.EXELEV(i + 1) = job.EXELEV(i);
      }
      job.EXSTA(after + 1) = x;
      job.EXELEV(after + 1) = Y(k, MA);
      ++NEXIST;
    }
  }

  // 6. Spacing of at least 0.01 ft.
  for (int32_t i = 2; i <= NEXIST; ++i)
    if (job.EXSTA(i) - job.EXSTA(i - 1) < 10000.0f * t)
      job.EXSTA(i) = job.EXSTA(i - 1) + 10000.0f * t;

  // 7. Segments that lie on no material line.
  for (int32_t i = 2; i <= NEXIST; ++i) {
    // The midpoint shows whether a segment follows a material or merely bridges a gap. If one line
    // ends at 100 and the next starts at 120, the station 110 lies in neither range, so IPT goes
    // up by one and VAL becomes 110.
    const float xm = (job.EXSTA(i - 1) + job.EXSTA(i)) / 2.0f;
    const float ym = (job.EXELEV(i - 1) + job.EXELEV(i)) / 2.0f;
    bool covered = false;
    for (int32_t m = 1; m <= NCOORD && !covered; ++m) {
      if (xm >= X(1, m) && xm <= X(N(m), m) &&
          std::fabs(lineElevation(job, m, xm) - ym) <= 1000.0f * t)
        covered = true;
    }
    if (!covered) {
      ++IPT;
      VAL = xm;
    }
  }
}

}  // namespace orvane::spillway
