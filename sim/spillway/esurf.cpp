/*
 * Lowers the existing surface by the eroded channel of one headcut scenario after another and
 * measures the area lost. ESURF holds the running envelope: for a scenario it builds a polyline of
 * face and channel floor, merge keeps the lower of the two lines, and clean thins the result
 * before the next scenario cuts into it. Both lines must run by increasing station because merge
 * walks them side by side. The profile, the areas and the final choice of reported scenarios are
 * written only after the loop ends without a failure code in W[1].
 */
#include "sim/spillway/esurf.h"

#include <cmath>
#include <utility>
#include <vector>

#include "sim/spillway/sim.h"
#include "sim/spillway/xyline.h"

namespace orvane::spillway {

namespace {

// From about 16 upward neighbouring floats lie further apart than this, so at larger stations
// these tests amount to exact equality.
constexpr float kEps = 0.000001f;

struct Pt {
  float x, z;
};
using Line = std::vector<Pt>;

// ESURF stores these values in W[1] unchanged, so 3 and 4 are part of its interface.
enum Status { kOk = 0, kLost = 3, kFull = 4 };

// Appends a point unless the capacity is used up.
bool put(Line& l, float x, float z, std::size_t nmax) {
  if (l.size() >= nmax) return false;
  l.push_back({x, z});
  return true;
}

// Merges polyline p into envelope e (both by increasing station).
Status merge(const Line& e, const Line& p, Line& out, std::size_t nmax) {
  out.clear();
  const std::size_t C = e.size(), Wn = p.size();
  std::size_t c = 0;
  while (c < C && e[c].x < p[0].x) {
    if (!put(out, e[c].x, e[c].z, nmax)) return kFull;
    ++c;
  }
  if (c >= C) return kLost;
  // envAt reads point c - 1, so a polyline starting at or before the first envelope point uses the
  // first segment.
  if (c < 1) c = 1;
  std::size_t w = 0;
  const auto envAt = [&](std::size_t ci, float x) {
    const Pt& a = e[ci - 1];
    const Pt& b = e[ci];
    // Interpolating on a near-vertical step would divide by almost nothing, so its lower end is
    // taken.
    if (b.x - a.x < 0.001f) return a.z < b.z ? a.z : b.z;
    return a.z + (b.z - a.z) * (x - a.x) / (b.x - a.x);
  };
  for (;;) {
    const float ze = envAt(c, p[w].x);
    if (!put(out, p[w].x, ze < p[w].z ? ze : p[w].z, nmax)) return kFull;
    // A station shared by both lines is written once, so the envelope point is used up with the
    // polyline point.
    if (std::fabs(e[c].x - p[w].x) <= kEps) {
      ++c;
      if (c >= C) return kOk;
    }
    ++w;
    if (w >= Wn) break;
    bool polylineDone = false;
    while (e[c].x < p[w].x) {
      const Pt& a = p[w - 1];
      const Pt& b = p[w];
      float run = b.x - a.x;
      if (run < 0.001f) run = 0.001f;
      const float zp = a.z + (b.z - a.z) * (e[c].x - a.x) / run;
      if (!put(out, e[c].x, zp < e[c].z ? zp : e[c].z, nmax)) return kFull;
      const float passed = e[c].x;
      ++c;
      if (c >= C) return kOk;
      if (std::fabs(passed - p[w].x) <= kEps) {
        ++w;
        if (w >= Wn) {
          polylineDone = true;
          break;
        }
      }
    }
    if (polylineDone) break;
  }
  for (; c < C; ++c)
    if (!put(out, e[c].x, e[c].z, nmax)) return kFull;
  return kOk;
}

// Sorts by station, drops near-duplicates and points on a straight run.
void clean(Line& l) {
  // Swapping only on a strictly smaller station keeps points at equal stations in order, such as
  // the top of a face before its foot.
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (std::size_t i = 1; i < l.size(); ++i) {
      if (l[i].x < l[i - 1].x) {
        std::swap(l[i], l[i - 1]);
        swapped = true;
      }
    }
  }
  if (l.empty()) return;
  Line d;
  d.push_back(l[0]);
  for (std::size_t i = 1; i < l.size(); ++i)
    if (std::fabs(l[i].x - l[i - 1].x) > 0.01f || std::fabs(l[i].z - l[i - 1].z) > 0.01f)
      d.push_back(l[i]);
  Line r;
  r.push_back(d[0]);
  for (std::size_t b = 1; b + 1 < d.size(); ++b) {
    const Pt& a = r.back();
    const Pt& c = d[b + 1];
    const Pt& p = d[b];
    // The span runs from the last kept point to the next one. Between (0, 10) and (10, 8) the line
    // gives 9 at station 5, so a point at 9.005 is dropped. Over 0.02 or less the slope means
    // little, and only a peak or trough stays.
    if (c.x - a.x > 0.02f) {
      const float zl = a.z + (c.z - a.z) * (p.x - a.x) / (c.x - a.x);
      if (std::fabs(p.z - zl) <= 0.01f) continue;
      r.push_back(p);
    } else {
      const bool peak = p.z > a.z && p.z > c.z;
      const bool trough = p.z < a.z && p.z < c.z;
      if (peak || trough) r.push_back(p);
    }
  }
  if (d.size() > 1) r.push_back(d.back());
  l.swap(r);
}

}  // namespace

void ESURF(Sim& sim, int32_t N, int32_t nL, int32_t K, float Zv, int32_t jc, int32_t& kUp,
           int32_t& kHigh, int32_t& kAll, std::array<int32_t, 11>& W, int32_t& tUp,
           int32_t& tHigh) {
  Geometry& geo = sim.geo;
  Analysis& ana = sim.ana;
  const Scenarios& sc = ana.sc;
  const Vec1<float>& X = geo.SURFSTA;
  const Vec1<float>& E = geo.SURFELEV;
  const std::size_t nmax = static_cast<std::size_t>(std::max<int32_t>(sim.run.counts.NCELLS, 1));
  kUp = kHigh = kAll = 0;

  Line env, next, poly;
  for (int32_t i = 1; i <= N + 1; ++i) {
    if (!put(env, X(i), E(i), nmax)) {
      W[1] = kFull;
      return;
    }
  }
  // Starting beyond the end of the surface lets the first headcut found on it win; on a tie the
  // earlier scenario stays.
  float upHigh = X(N + 1) + 10.0f, upAll = upHigh, maxH = 0.0f;
  for (int32_t k = 1; k <= K; ++k) {
    const int32_t S = sc.HCSTATE(k);
    if (S < 0) continue;
    const float XH = sc.HCSTA(k), ZT = sc.HCTOPEL(k), ZB = sc.HCBOTEL(k);
    const float height = ZT - ZB;
    if (XH < upHigh - kEps) {
      if (height > 0.51f) {
        upHigh = XH;
        kUp = k;
      }
      if (XH < upAll - kEps) {
        upAll = XH;
        kAll = k;
      }
    }
    if (height > maxH + kEps && height > 0.51f) {
      maxH = height;
      kHigh = k;
    }

    poly.clear();
    // The face leans by 0.001 so that its foot comes after its top in station order.
    if (!put(poly, XH, ZT, nmax) || !put(poly, XH + 0.001f, ZB, nmax)) {
      W[1] = kFull;
      return;
    }
    bool level = S == 0;
    bool toFloor = S > nL;
    if (S > 0 && S <= nL) {
      const int32_t m = S;
      const int32_t LC = geo.NPTLAY(m);
      const float zm = YMATRL(geo, m, XH, nL, Zv);
      int32_t j = 1;
      bool follow = true;
      // A foot above the layer line runs level until the line rises to it. With line points (100,
      // 20) and (140, 24) and a foot at 21, they meet at 100 + 40 * 1 / 4 = 110.
      if (!(ZB <= zm + 0.0011f)) {
        const float lastX = poly.back().x;
        j = 0;
        for (int32_t jj = 1; jj <= LC; ++jj) {
          if (geo.LAYSTA(jj, m) >= lastX && geo.LAYELEV(jj, m) >= ZB) {
            j = jj;
            break;
          }
        }
        if (j == 0) {
          W[4] = 1;
          follow = false;
          level = true;
        } else if (j > 1) {
          const float x0 = geo.LAYSTA(j - 1, m), z0 = geo.LAYELEV(j - 1, m);
          const float x1 = geo.LAYSTA(j, m), z1 = geo.LAYELEV(j, m);
          if (!(std::fabs(z1 - z0) < kEps)) {
            if (!put(poly, x0 + (x1 - x0) * (ZB - z0) / (z1 - z0), ZB, nmax)) {
              W[1] = kFull;
              return;
            }
          }
        }
      }
      if (follow) {
        level = true;  // the floor goes on level after the line
        const float XL = sc.HCLAYEND(k);
        for (int32_t jj = j; jj <= LC; ++jj) {
          const float lx = geo.LAYSTA(jj, m);
          if (lx < poly.back().x) continue;
          // The line is followed only as far as XL, where an interpolated end point closes it.
          if (lx > XL) {
            if (!put(poly, XL, YMATRL(geo, m, XL, nL, Zv), nmax)) {
              W[1] = kFull;
              return;
            }
            break;
          }
          if (!put(poly, lx, geo.LAYELEV(jj, m), nmax)) {
            W[1] = kFull;
            return;
          }
        }
      }
    }
    if (level) {
      const float x = poly.back().x, z = poly.back().z;
      int32_t i = 2;
      while (i <= N + 1 && !(X(i) >= x)) ++i;
      if (i > N + 1) {
        W[1] = kLost;
        return;
      }
      bool ended = false;
      for (; i <= N + 1; ++i) {
        // The level floor comes out where the surface first drops below it. From (200, 30) to
        // (210, 28), a floor at 29 ends at station 205.
        if (!(E(i) < z)) continue;
        const float dE = E(i) - E(i - 1);
        ended = true;
        if (std::fabs(dE) < kEps) break;
        if (i != sc.HCPOINT(k) + 1) {
          if (!put(poly, X(i - 1) + (X(i) - X(i - 1)) * (z - E(i - 1)) / dE, z, nmax)) {
            W[1] = kFull;
            return;
          }
        } else {
          // Just below the scenario's own surface point the slope is lowered by d, at most 0.5.
          // With the same numbers and d = 0.5 the floor ends at 202.5, then joins the next surface
          // point. A crossing upstream of x is left out to keep the stations in order.
          const float d = std::min(0.5f, geo.SURFROOT(sc.HCPOINT(k)));
          const float xs = X(i - 1) + (X(i) - X(i - 1)) * (z - (E(i - 1) - d)) / dE;
          if ((xs >= x && !put(poly, xs, z, nmax)) || !put(poly, X(i), E(i), nmax)) {
            W[1] = kFull;
            return;
          }
        }
        break;
      }
      // A floor that does not come out falls to the valley floor at the last station, unless it
      // already lies below it.
      if (!ended) {
        if (z < Zv - 0.001f) {
          W[1] = kLost;
          return;
        }
        toFloor = true;
      }
    }
    if (toFloor && !put(poly, X(N + 1), Zv, nmax)) {
      W[1] = kFull;
      return;
    }
    const Status st = merge(env, poly, next, nmax);
    if (st != kOk) {
      W[1] = st;
      return;
    }
    clean(next);
    env.swap(next);
  }

  // Returns above this point leave the stored profile and areas as they were, but kUp, kHigh and
  // kAll have already been reset.
  const int32_t n = static_cast<int32_t>(env.size());
  geo.ERSTA.assign(n);
  geo.ERELEV.assign(n);
  for (int32_t i = 1; i <= n; ++i) {
    geo.ERSTA(i) = env[i - 1].x;
    geo.ERELEV(i) = env[i - 1].z;
  }
  geo.NERODED = n;

  float A0 = 0.0f;
  for (int32_t i = jc + 1; i <= N + 1; ++i)
    A0 += (X(i) - X(i - 1)) * ((E(i) + E(i - 1)) / 2.0f - Zv);
  float A1 = 0.0f;
  const auto trap = [&](int32_t from) {
    for (int32_t p = from; p <= n; ++p)
      A1 += (geo.ERSTA(p) - geo.ERSTA(p - 1)) * ((geo.ERELEV(p) + geo.ERELEV(p - 1)) / 2.0f - Zv);
  };
  if (jc <= n && std::fabs(geo.ERSTA(jc) - X(jc)) <= kEps) {
    trap(jc + 1);
  } else {
    int32_t p = 1;
    while (p <= n && !(geo.ERSTA(p) >= X(jc))) ++p;
    if (p <= n) {
      if (geo.ERSTA(p) - X(jc) > kEps) {
        // Erosion may have removed the point at X(jc), so the first trapezoid starts at an
        // interpolated elevation. Between (90, 40) and (110, 36), station 100 gives 38.
        float z0 = E(jc);
        if (p > 1) {
          const float xa = geo.ERSTA(p - 1), xb = geo.ERSTA(p);
          z0 = geo.ERELEV(p - 1) + (geo.ERELEV(p) - geo.ERELEV(p - 1)) * (X(jc) - xa) / (xb - xa);
        }
        A1 += (geo.ERSTA(p) - X(jc)) * ((geo.ERELEV(p) + z0) / 2.0f - Zv);
      }
      trap(p + 1);
    }
  }
  ana.ORIGAREA = A0;
  ana.ERODEDUNDER = A1;
  ana.ERODEDAREA = A0 - A1;
  ana.ERODEDPCT = A0 > 0.0f ? (A0 - A1) / A0 * 100.0f : 0.0f;

  // Of two headcuts within 0.01 of each other, the higher is reported, provided the upstream one
  // has not reached point jc.
  if (kUp > 0 && kHigh > 0 && kUp != kHigh && sc.HCSTA(kHigh) - sc.HCSTA(kUp) <= 0.01f &&
      sc.HCSTA(kUp) - X(jc) >= kEps)
    kUp = kHigh;
  // Once point jc is reached, the scenario that got there in the fewest steps is reported. tUp
  // changes only when an earlier one is found; otherwise the caller's value stands.
  if (kUp > 0 && sc.HCSTA(kUp) - X(jc) <= kEps) {
    for (int32_t m = 1; m <= K; ++m) {
      if (sc.HCSTA(m) - X(jc) <= kEps && sc.HCENDSTEP(m) < sc.HCENDSTEP(kUp)) {
        kUp = m;
        tUp = sc.HCENDSTEP(m);
      }
    }
    // Equal foot elevations make the highest headcut follow the same scenario, so both summaries
    // agree on the step.
    if (kHigh > 0 && std::fabs(sc.HCBOTEL(kUp) - sc.HCBOTEL(kHigh)) <= kEps) {
      kHigh = kUp;
      tHigh = sc.HCENDSTEP(kUp);
    }
  }
}

}  // namespace orvane::spillway
