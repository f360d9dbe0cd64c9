// CINTEG: registration of the headcut scenarios and their integration through
// the time steps; the advance step lives in headcut.cpp.

#include "sim/spillway/cinteg.h"

#include <algorithm>
#include <cmath>

#include "sim/common/constants.h"
#include "sim/spillway/esurf.h"
#include "sim/spillway/sim.h"
#include "sim/spillway/xyline.h"

namespace orvane::spillway {

namespace {
// One tolerance for several near-zero tests: unit flow, excess stress, headcut index, and a
// surface station that coincides with a line end.
constexpr float kEps = 0.000001f;
}

namespace detail {

Integration::Integration(Sim& s, CintegArgs& args, IntegWarn& w)
    : sim(s), job(s.job), geo(s.geo), ana(s.ana), a(args), W(w), rel(relationsOf(s.job)) {
  // At least one element even with no layer lines, so the arrays and the face can be sized for
  // NLAYLINE = 0.
  const int32_t n = std::max<int32_t>(a.NLAYLINE, 1);
  LAYTC.assign(n);
  LAYKD.assign(n);
  face.size(n);
  EXCLINE.assign(n + 1);
}

// Element 0 of UNITQ holds the time step; the unit flows of steps 1 to NQ follow it.
float Integration::dt() const {
  return job.UNITQ(0);
}
float Integration::unitq(int32_t t) const {
  return job.UNITQ(t);
}
float Integration::yelev(float x) const {
  return YELEV(x, geo.SURFSTA, geo.SURFELEV, a.NPT);
}
// Overwrites the one face shared by all scenarios. KBASE and KHFACE still describe the previous
// face until pmface runs.
void Integration::buildFace(float x) {
  GMFACE(x, a.NLAYLINE, geo, geo.SURFSTA, geo.SURFELEV, a.NPT, a.VALLEYELEV, face, W[5]);
}
void Integration::pmface(float H) {
  PMFACE(H, a.NLAYLINE, geo.LAYKH, face, KBASE, KHFACE, W[6]);
}
int32_t Integration::faceLayerOf(int32_t m) const {
  for (int32_t k = 1; k <= face.NFACE; ++k)
    if (face.FACELINE(k) == m) return k;
  return 0;
}
bool Integration::newScenario(int32_t& h) {
  Scenarios& sc = ana.sc;
  // Both limits must leave room for one more: with NCELLS = 100 and 100 scenarios registered, 101
  // > 100 fails. On failure h and NHC stay unchanged.
  if (sc.NHC + 1 > a.NCELLS || sc.NHC + 1 > sc.capacity()) {
    W[1] = 4;
    return false;
  }
  h = ++sc.NHC;
  return true;
}
bool Integration::spawnFrom(int32_t h, int32_t& n) {
  // Only the starting values are copied below. The current station, top, base, state and end step
  // of n remain for the caller to set.
  if (!newScenario(n)) return false;
  Scenarios& sc = ana.sc;
  sc.HCPOINT(n) = sc.HCPOINT(h);
  sc.HCSTA0(n) = sc.HCSTA0(h);
  sc.HCSTARTSTEP(n) = sc.HCSTARTSTEP(h);
  sc.HCREACH1(n) = sc.HCREACH1(h);
  sc.HCREACH2(n) = sc.HCREACH2(h);
  sc.HCDSURF(n) = sc.HCDSURF(h);
  sc.HCEL0(n) = sc.HCEL0(h);
  return true;
}

}  // namespace detail

namespace {

using detail::Integration;
using detail::Next;

// Diameter of the top layer of the face, capped at 12 inches under a vegetal
// cover (the capped points counted in INTEGWARN(9), the last one in (8)). A
// station without a layer takes the lowest line's material.
float surfaceDiameter(Integration& in, int32_t i) {
  const int32_t top = in.face.NFACE >= 1 ? in.face.FACELINE(1) : in.a.NLAYLINE;
  float d = in.geo.LAYDIAM(top);
  if (d > 12.0f && in.geo.SURFCI(i) > 1.0f) {
    d = 12.0f;
    if (in.W[9] == 0) {
      in.W[9] = 1;
      in.W[8] = i;
    } else if (i != in.W[8]) {
      // Only a repeat of the last counted point is skipped, since W[8] remembers just one: capped
      // points 3, 3, 5 give a count of 2.
      in.W[9] += 1;
      in.W[8] = i;
    }
  }
  return d;
}

int32_t topLine(const Integration& in) {
  return in.face.NFACE >= 1 ? in.face.FACELINE(1) : in.a.NLAYLINE;
}

// Registers a scenario at surface point i.
bool registerAt(Integration& in, int32_t i, int32_t s, float d, float ds, int32_t r1, int32_t r2) {
  int32_t h = 0;
  if (!in.newScenario(h)) return false;
  Scenarios& sc = in.ana.sc;
  // A positive entry links the point to its scenario; the line-end pass depends on it to find the
  // start step and depth.
  in.a.PTHEAD(i) = h;
  sc.HCPOINT(h) = i;
  sc.HCSTA0(h) = sc.HCSTA(h) = in.geo.SURFSTA(i);
  sc.HCEL0(h) = sc.HCTOPEL(h) = in.geo.SURFELEV(i);
  sc.HCSTARTSTEP(h) = sc.HCENDSTEP(h) = s;
  sc.HCSTATE(h) = 0;
  sc.HCREACH1(h) = r1;
  sc.HCREACH2(h) = r2;
  sc.HCDSURF(h) = ds;
  // The base starts a hair deeper than the damage depth: elevation 100 with d = 0.5 gives 99.499.
  sc.HCBOTEL(h) = in.geo.SURFELEV(i) - d - 0.001f;
  sc.HCLAYEND(h) = 0.0f;
  return true;
}

// The point pass: false when the integration ends (code 4 or 5).
bool pointPass(Integration& in) {
  const CintegArgs& a = in.a;
  const Geometry& geo = in.geo;
  const Vec1<float>& S = *a.REACHSLOPE;
  const Vec1<int32_t>& code = *a.REACHMCODE;
  Scenarios& sc = in.ana.sc;
  int32_t held = 0;
  for (int32_t i = a.ITOP; i <= a.IEND; ++i) {
    bool registered = false;
    int32_t pctInt = 0, pctStress = 0;
    // A slope of 50 or more marks the reach as a vertical drop, which starts a headcut without any
    // test of the surface.
    if (S(i) >= 50.0f) {
      const float d = geo.SURFELEV(i) - geo.SURFELEV(i + 1);
      if (d <= 0.1f) {
        in.sim.listing.writeFree(
            "INAPPROPRIATE INPUT:  Adverse or zero drop vertical downstream of crest.");
        in.sim.listing.writeFree("Execution terminated");
        in.W[1] = 5;
        return false;
      }
      // Step 0 lets the integration begin with step 1. The surface diameter of 0.05 holds until
      // the next point, if it is the toe, puts its own in.
      if (!registerAt(in, i, 0, d, 0.05f, i + 1, i - 1)) return false;
      registered = true;
    } else {
      // Looks just downstream of the point, so the face belongs to reach i.
      in.buildFace(geo.SURFSTA(i) + 0.002f);
      const float dsurf = surfaceDiameter(in, i);
      if (S(i - 1) < 50.0f) {
        float stepMax = 0.0f;
        const P1Result r = P1FAIL(geo.SURFCI(i), geo.SURFCOVER(i), code(i), geo.SURFROOT(i),
                                  geo.LAYPI(topLine(in)), dsurf, S(i), S(i - 1), geo.SURFCI(i - 1),
                                  a.NQ, in.job.UNITQ, in.ana.STRESSNOTE, stepMax);
        in.ana.STEPPCT(i) = stepMax;
        pctInt = r.pctInt;
        pctStress = r.pctStress;
        // Integration starts in the step after the failure, so a failure in step NQ would leave
        // nothing to integrate.
        if (r.step < a.NQ) {
          if (!registerAt(in, i, r.step, r.damage, dsurf, i, i - 1)) return false;
          registered = true;
        }
      } else {
        // Toe of a vertical drop: the drop's base rests on the toe's damage depth.
        const float d = std::min(0.5f, geo.SURFROOT(i));
        // The newest scenario is the drop registered at the point above. None exists when the
        // crest itself follows a steep reach. Example: a base of 89.999 with root depth 0.3 rises
        // to 90.299.
        if (sc.NHC >= 1) {
          sc.HCBOTEL(sc.NHC) += d;
          sc.HCDSURF(sc.NHC) = dsurf;
        }
        // The toe needs no surface failure: its headcut starts in the first step with flow above
        // 0.001. Without such a step the point counts as held.
        for (int32_t s = 1; s <= a.NQ; ++s) {
          if (in.unitq(s) > 0.001f) {
            if (!registerAt(in, i, s, d, dsurf, i, i - 1)) return false;
            registered = true;
            break;
          }
        }
      }
    }
    if (!registered) {
      ++held;
      // The negative entry is the row in P1PCT: the second held point gets -2 and its percentages
      // go to row 2.
      in.a.PTHEAD(i) = -held;
      in.a.P1PCT.ensureRows(1, held);
      in.a.P1PCT.ensureRows(2, held);
      in.a.P1PCT(held, 1) = pctInt;
      in.a.P1PCT(held, 2) = pctStress;
    }
  }
  return true;
}

// The line-end pass: scenarios where a layer line ends in a reach below a
// point at which a headcut began.
bool lineEndPass(Integration& in) {
  const CintegArgs& a = in.a;
  const Geometry& geo = in.geo;
  const Vec1<float>& S = *a.REACHSLOPE;
  const Vec1<int32_t>& code = *a.REACHMCODE;
  Scenarios& sc = in.ana.sc;
  for (int32_t m = 1; m <= a.NLAYLINE; ++m) {
    const int32_t np = geo.NPTLAY(m);
    if (np < 1) continue;
    const float XE = geo.LAYSTA(np, m);
    // Finds the first surface point beyond the line end; the point before it starts the reach.
    // Stations 0, 50, 100 and XE = 70 give j = 3, i = 2, and an end at exactly 50 also gives i =
    // 2.
    int32_t j = 2;
    while (j <= a.IEND + 1 && !(geo.SURFSTA(j) > XE + kEps)) ++j;
    if (j > a.IEND + 1) continue;
    const int32_t i = j - 1;
    if (!(i >= a.ITOP && in.a.PTHEAD(i) >= 1)) continue;
    // A line end within 2 of the next point is dropped, except when the crest is the last point
    // examined and the surface there stands at least 0.5 above the valley floor.
    if (geo.SURFSTA(i + 1) - XE < 2.0f &&
        !(in.yelev(XE) - a.VALLEYELEV >= 0.5f && a.ITOP >= a.IEND))
      continue;
    in.buildFace(XE + 0.002f);
    const float dsurf = surfaceDiameter(in, i);
    int32_t s = 0;
    float d = 0.0f;
    // Far enough from the point, the surface is tested on its own, with reach i's slope and cover
    // on both sides because there is no break here. Nearer, the start step and depth of the
    // point's scenario are reused.
    if (XE - geo.SURFSTA(i) >= 2.0f) {
      float stepMax = 0.0f;
      const P1Result r =
          P1FAIL(geo.SURFCI(i), geo.SURFCOVER(i), code(i), geo.SURFROOT(i), geo.LAYPI(topLine(in)),
                 dsurf, S(i), S(i), geo.SURFCI(i), a.NQ, in.job.UNITQ, in.ana.STRESSNOTE, stepMax);
      in.ana.STEPPCT(i) = stepMax;
      if (r.step >= a.NQ) continue;
      s = r.step;
      d = r.damage;
    } else {
      const int32_t k = in.a.PTHEAD(i);
      s = sc.HCSTARTSTEP(k);
      d = sc.HCEL0(k) - sc.HCBOTEL(k);
    }
    int32_t h = 0;
    if (!in.newScenario(h)) return false;
    sc.HCPOINT(h) = i;
    sc.HCSTA0(h) = sc.HCSTA(h) = XE + 0.002f;
    sc.HCEL0(h) = sc.HCTOPEL(h) = in.yelev(XE + 0.002f);
    sc.HCSTARTSTEP(h) = sc.HCENDSTEP(h) = s;
    // State -m marks a headcut waiting at the end of line m. PTHEAD is left alone, so the point
    // keeps its own scenario.
    sc.HCSTATE(h) = -m;
    sc.HCREACH1(h) = i;
    sc.HCREACH2(h) = i;
    sc.HCDSURF(h) = dsurf;
    sc.HCBOTEL(h) = sc.HCEL0(h) - d;
    sc.HCLAYEND(h) = 0.0f;
  }
  return true;
}

// Sets the base of a line-end scenario whose base cut through line m's layer:
// just above a harder layer below (or the floor), else just into it.
void baseThroughLayer(Integration& in, int32_t h, int32_t m) {
  Scenarios& sc = in.ana.sc;
  const Geometry& geo = in.geo;
  const int32_t k = in.faceLayerOf(m);
  if (k == 0) {
    // The line is not in the face here: the base stays where it is.
    in.W[7] += 10;
    return;
  }
  // The test for the last layer comes first because no layer k + 1 exists then; FACETOP(k + 1) is
  // the floor. With the next top at 80, a harder layer sets the base to 80.001, any other to
  // 79.999.
  if (k == in.face.NFACE || geo.LAYKH(in.face.FACELINE(k + 1)) > geo.LAYKH(in.face.FACELINE(k))) {
    sc.HCBOTEL(h) = in.face.FACETOP(k + 1) + 0.001f;
  } else {
    sc.HCBOTEL(h) = in.face.FACETOP(k + 1) - 0.001f;
  }
}

// Integrates scenario h; false when the whole integration ends.
bool integrate(Integration& in, int32_t h) {
  CintegArgs& a = in.a;
  Geometry& geo = in.geo;
  Scenarios& sc = in.ana.sc;
  // These fields are shared by all scenarios and must be reset, or the previous scenario's floor
  // and barrier state would carry over.
  in.ZFLOOR = a.VALLEYELEV;
  in.NEXCL = 0;
  in.BARHIT = false;
  a.CBHIT = false;
  if (sc.HCSTATE(h) < 0) {
    const int32_t m = -sc.HCSTATE(h);
    in.NEXCL = 1;
    in.EXCLINE(1) = m;
    // Looks just upstream of the line end, where line m should still be in the face, to find the
    // bottom of its layer.
    in.buildFace(geo.LAYSTA(geo.NPTLAY(m), m) - 0.004f);
    const int32_t k = in.faceLayerOf(m);
    if (k > 0) {
      in.ZFLOOR = in.face.FACETOP(k + 1);
    } else {
      in.W[7] += 1;
      in.ZFLOOR = geo.LAYELEV(geo.NPTLAY(m), m);
    }
    // A base already below that layer has nothing to wait for: it becomes an ordinary headcut and
    // crosses the line end, for example from 70.002 to 69.998 for an end at 70.
    if (sc.HCBOTEL(h) < in.ZFLOOR) {
      sc.HCSTATE(h) = 0;
      sc.HCSTA(h) -= 0.004f;
    }
  }
  if (sc.HCBOTEL(h) <= a.VALLEYELEV) sc.HCBOTEL(h) = a.VALLEYELEV;
  int32_t t = sc.HCENDSTEP(h);
  float H = sc.HCTOPEL(h) - sc.HCBOTEL(h);
  in.buildFace(sc.HCSTA(h));
  in.pmface(H);

  const Vec1<float>& S = *a.REACHSLOPE;
  for (;;) {
    // Incremented before use, so the step in which the surface failed is not integrated again.
    ++t;
    if (t > a.NQ) {
      sc.HCBARHT(h) = H;
      return true;
    }
    const float q = in.unitq(t);
    if (q <= kEps) continue;
    // Critical depth of the unit flow, the cube root of q squared over g. It decides below which
    // stress relation applies.
    const float yc = std::pow(q * q / simc::kGravitySpillway, 0.3333f);
    // A station without any layer: nothing to erode and nothing to advance into.
    if (in.face.NFACE < 1 || in.KBASE < 1) continue;
    // State 0 deepens freely, -m waits at the end of line m, 1 to NLAYLINE holds the base at or
    // above that layer's top, and anything higher no longer deepens. With four lines, state 5 can
    // only advance.
    const int32_t state = sc.HCSTATE(h);
    bool deepen = true;
    float tau = 0.0f;
    const int32_t baseLine = in.face.FACELINE(in.KBASE);
    if (H > yc) {
      if (state > a.NLAYLINE) {
        deepen = false;
      } else {
        tau = P3DCST(H, sc.HCPOINT(h), sc.HCSTA0(h), sc.HCEL0(h), geo.SURFELEV, a.IEND, S,
                     sc.HCSTA(h), sc.HCBOTEL(h), geo.LAYDIAM(baseLine), q, yc, a.NPT);
      }
    } else {
      if (state > a.NLAYLINE) continue;
      const int32_t r1 = sc.HCREACH1(h), r2 = sc.HCREACH2(h);
      tau = P2STR(q, H, geo.SURFCI(r1), geo.SURFCI(r2), S(r1), S(r2), geo.LAYDIAM(baseLine),
                  sc.HCDSURF(h));
      // Without excess stress the step ends here, so the headcut neither deepens nor advances.
      if (tau - in.LAYTC(baseLine) < kEps) continue;
    }
    if (deepen) {
      float dZ = 0.0f;
      int32_t kend = 0;
      DCMCK(tau, in.LAYTC, in.LAYKD, in.dt(), in.KBASE, sc.HCBOTEL(h), in.face, dZ, kend);
      sc.HCBOTEL(h) -= dZ;
      H = sc.HCTOPEL(h) - sc.HCBOTEL(h);
      if (state == 0) {
        in.ana.MAXDROP = std::max(in.ana.MAXDROP, dZ);
        if (dZ > 3.0f) in.ana.DROPNOTE = true;
      } else if (state < 0) {
        const int32_t m = -state;
        // Once the base reaches the bottom of layer m, the headcut crosses the line end. Its top
        // and face must be taken anew at the shifted station before the base is set.
        if (!(sc.HCBOTEL(h) > in.ZFLOOR)) {
          sc.HCSTA(h) -= 0.004f;
          sc.HCTOPEL(h) = in.yelev(sc.HCSTA(h));
          in.buildFace(sc.HCSTA(h));
          baseThroughLayer(in, h, m);
          H = sc.HCTOPEL(h) - sc.HCBOTEL(h);
          // Within 0.01 of the valley floor deepening is over, hence the state above NLAYLINE.
          sc.HCSTATE(h) = std::fabs(sc.HCBOTEL(h) - a.VALLEYELEV) <= 0.01f ? a.NLAYLINE + 1 : 0;
        }
      } else if (state <= a.NLAYLINE) {
        const int32_t k = in.faceLayerOf(state);
        // If the line is missing from the face, the bottom of the face serves as the limit.
        const float top = k > 0 ? in.face.FACETOP(k) : in.face.FACETOP(in.face.NFACE + 1);
        if (sc.HCBOTEL(h) < top) sc.HCBOTEL(h) = top;
        H = sc.HCTOPEL(h) - sc.HCBOTEL(h);
      }
    }
    // Runs after the deepening, so it works with this step's height. EndScenario lets the next
    // scenario go on, while EndCall stops them all.
    const Next n = in.advance(h, t, q, yc, H);
    if (n == Next::EndScenario) return true;
    if (n == Next::EndCall) return false;
  }
}

}  // namespace

void CINTEG(Sim& sim, CintegArgs& a, IntegWarn& W) {
  Geometry& geo = sim.geo;
  Scenarios& sc = sim.ana.sc;
  a.PTHEAD.assign(a.IEND + 2);
  a.P1PCT.clear();
  a.P1PCT.ensure(1, 2);
  Integration in(sim, a, W);
  for (int32_t m = 1; m <= a.NLAYLINE; ++m) {
    in.LAYKD(m) = EROCC(geo.LAYCLAY(m), geo.LAYDENS(m));
    in.LAYTC(m) = TAUCC(geo.LAYDIAM(m));
    // Changes the shared geometry itself, so later readers of LAYKH see 0.001 instead of zero.
    if (geo.LAYKH(m) <= kEps) geo.LAYKH(m) = 0.001f;
  }
  sc.NHC = 0;
  // Without any layer line there is no ground to erode: the surface stands.
  if (a.NLAYLINE >= 1) {
    if (!pointPass(in)) return;
  } else {
    for (int32_t i = a.ITOP; i <= a.IEND; ++i) {
      const int32_t k = i - a.ITOP + 1;
      a.P1PCT.ensureRows(1, k);
      a.P1PCT.ensureRows(2, k);
      a.P1PCT(k, 1) = a.P1PCT(k, 2) = 0;
      // Every point counts as held, numbered from the crest: ITOP = 3 gives PTHEAD(3) = -1.
      a.PTHEAD(i) = -k;
    }
  }
  if (sc.NHC > 0 && !lineEndPass(in)) return;
  // NHC is read anew on each turn, so scenarios registered during the integration get their turn
  // too.
  for (int32_t h = 1; h <= sc.NHC; ++h)
    if (!integrate(in, h)) return;
  // Reached only when every scenario ran through; an early end leaves the eroded surface
  // uncomputed.
  ESURF(sim, a.IEND, a.NLAYLINE, sc.NHC, a.VALLEYELEV, a.ICRESTUP, a.kUp, a.kHigh, a.kAll, W, a.tUp,
        a.tHigh);
}

}  // namespace orvane::spillway
