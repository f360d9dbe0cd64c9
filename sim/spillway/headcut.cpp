// The headcut advance step of the erosion integration: the brink moves
// upstream and stops at the barrier, the crest barrier and the upstream edge
// of the crest; line-end and layer-held scenarios are spawned; line-end
// scenarios move downstream until their base has cut through their layer.

#include <cmath>

#include "sim/common/constants.h"
#include "sim/spillway/cinteg.h"
#include "sim/spillway/sim.h"

namespace orvane::spillway::detail {

namespace {
// One tolerance serves three tests in this file: a discharge or advance too small to count, a gain
// in advance too small to count, and a brink that has reached the crest edge.
constexpr float kEps = 0.000001f;
}

// Ends a step after the brink or base has changed: H comes from the stored elevations, and the
// face is rebuilt before pmface works on it. It returns Step in every case, so callers can return
// its result directly.
Next Integration::refresh(int32_t h, float& H) {
  Scenarios& sc = ana.sc;
  H = sc.HCTOPEL(h) - sc.HCBOTEL(h);
  buildFace(sc.HCSTA(h));
  pmface(H);
  return Next::Step;
}

// The negative state -m is what later sends the new scenario to the line-end branch of advance.
// Its brink starts 0.002 downstream of the line end XE and its base is the parent's. False means
// no scenario could be spawned, and advance then returns EndCall.
bool Integration::spawnLineEnd(int32_t h, int32_t m, float XE, int32_t t) {
  int32_t n = 0;
  if (!spawnFrom(h, n)) return false;
  Scenarios& sc = ana.sc;
  sc.HCSTATE(n) = -m;
  sc.HCSTA(n) = XE + 0.002f;
  sc.HCTOPEL(n) = yelev(XE + 0.002f);
  sc.HCBOTEL(n) = sc.HCBOTEL(h);
  sc.HCENDSTEP(n) = t;
  sc.HCLAYEND(n) = sc.HCSTA(h);
  return true;
}

// Tests whether a shorter face, with its base on top of a layer, would advance faster than the
// full face of height H, and spawns a layer-held scenario for each layer where it would. The check
// on NQ comes first because the discharge of step t + 1 is read below.
Next Integration::layeredCheck(int32_t h, int32_t t, float& H) {
  Scenarios& sc = ana.sc;
  if (t >= a.NQ) return refresh(h, H);
  float qn = unitq(t);
  if (unitq(t + 1) > kEps) qn = unitq(t + 1);
  // Critical depth for the unit discharge qn; a shortened face must be higher than this to be
  // considered.
  const float ycn = std::pow(qn * qn / simc::kGravitySpillway, 0.3333f);
  const float A1 = HDCA(qn, H, KHFACE, dt(), rel);
  // Stops at 2 because each layer is compared with the one before it, j - 1.
  for (int32_t j = KBASE; j >= 2; --j) {
    const int32_t m = face.FACELINE(j);
    if (!(geo.LAYKH(m) > geo.LAYKH(face.FACELINE(j - 1)))) continue;
    bool excluded = false;
    for (int32_t e = 1; e <= NEXCL; ++e)
      if (EXCLINE(e) == m) excluded = true;
    if (excluded) continue;
    const float H2 = sc.HCTOPEL(h) - face.FACETOP(j);
    if (!(H2 > ycn)) continue;
    int32_t kb2 = 0;
    float kh2 = 0.0f;
    // The results go into the locals kb2 and kh2, so KBASE and KHFACE still describe the full
    // face.
    PMFACE(H2, a.NLAYLINE, geo.LAYKH, face, kb2, kh2, W[6]);
    const float A2 = HDCA(qn, H2, kh2, dt(), rel);
    if (!(A2 - A1 > kEps)) continue;
    EXCLINE.ensure(NEXCL + 1);
    // Recorded before the spawn, so the same layer line is passed over while it stays in EXCLINE.
    EXCLINE(++NEXCL) = m;
    int32_t n = 0;
    if (!spawnFrom(h, n)) return Next::EndCall;
    sc.HCTOPEL(n) = sc.HCTOPEL(h);
    sc.HCSTA(n) = sc.HCSTA(h);
    sc.HCSTATE(n) = m;
    sc.HCBOTEL(n) = face.FACETOP(j);
    sc.HCENDSTEP(n) = t;
    sc.HCLAYEND(n) = sc.HCSTA(h);
  }
  return refresh(h, H);
}

// Computes the advance A once, then applies it by state: 0 is ordinary and positive is held on a
// layer, both moving the brink upstream; negative is a line-end scenario, whose HCSTA0 moves
// downstream instead.
Next Integration::advance(int32_t h, int32_t t, float q, float yc, float& H) {
  Scenarios& sc = ana.sc;
  pmface(H);
  if (KBASE < 1) return Next::Step;  // no layer at the brink
  if (H < yc) return Next::Step;
  const float A = HDCA(q, H, KHFACE, dt(), rel);
  if (A > ana.MAXADV) ana.MAXADV = A;
  if (A > 3.0f) ana.ADVNOTE = true;
  if (A <= kEps) return Next::Step;

  const float crestSta = geo.SURFSTA(a.ICRESTUP);
  const int32_t state = sc.HCSTATE(h);

  // Barrier and crest barrier hits; `ordinary` makes a layer-held scenario
  // ordinary there.
  const auto atBarrier = [&](bool ordinary) {
    sc.HCSTA(h) = job.BARSTA;
    BARHIT = true;
    sc.HCTOPEL(h) = yelev(job.BARSTA);
    H = sc.HCTOPEL(h) - sc.HCBOTEL(h);
    sc.HCBARSTEP(h) = t;
    sc.HCBARHTA(h) = H;
    // Only state 0 tests BARHIT and CBHIT, so a scenario left in a positive state would keep
    // moving upstream past the barrier.
    if (ordinary) sc.HCSTATE(h) = 0;
    return refresh(h, H);
  };
  const auto atCrestBarrier = [&](bool ordinary) {
    sc.HCSTA(h) = ana.CBSTA;
    a.CBHIT = true;
    sc.HCTOPEL(h) = yelev(ana.CBSTA);
    H = sc.HCTOPEL(h) - sc.HCBOTEL(h);
    sc.HCCBSTEP(h) = t;
    sc.HCCBHT(h) = H;
    if (ordinary) sc.HCSTATE(h) = 0;
    if (H >= job.CBDEPTH) {
      sc.HCCBXSTEP(h) = t;
      return Next::EndScenario;
    }
    return refresh(h, H);
  };
  const auto passedBarrier = [&] {
    // True when the barrier lies between brink and HCSTA0. With BARSTA 100 and HCSTA0 104, a brink
    // moved from 101 to 99.5 has hit it.
    return job.BARFLAG && sc.HCSTA0(h) >= job.BARSTA && sc.HCSTA(h) <= job.BARSTA;
  };
  const auto passedCrestBarrier = [&] {
    // The 0.5 limit also rules out a CBDEPTH of -1, which means no crest barrier.
    return job.CBDEPTH > 0.5f && sc.HCSTA0(h) >= ana.CBSTA && sc.HCSTA(h) <= ana.CBSTA;
  };
  const auto atCrestEdge = [&] {
    sc.HCSTA(h) = crestSta;
    sc.HCTOPEL(h) = geo.SURFELEV(a.ICRESTUP);
    sc.HCENDSTEP(h) = t;
    return Next::EndScenario;
  };

  if (state == 0) {
    if (BARHIT) return Next::Step;
    // The brink rests at the crest barrier, and the scenario ends in the first step that finds H
    // at CBDEPTH or more.
    if (a.CBHIT) {
      if (H >= job.CBDEPTH) {
        sc.HCCBXSTEP(h) = t;
        return Next::EndScenario;
      }
      return Next::Step;
    }
    sc.HCSTA(h) -= A;
    // The barrier is tested before the crest barrier and the crest edge, so it wins when one
    // advance passes more than one of them.
    if (passedBarrier()) return atBarrier(false);
    if (passedCrestBarrier()) return atCrestBarrier(false);
    if (sc.HCSTA(h) - crestSta <= kEps) return atCrestEdge();
    sc.HCTOPEL(h) = yelev(sc.HCSTA(h));
    H = sc.HCTOPEL(h) - sc.HCBOTEL(h);
    buildFace(sc.HCSTA(h));
    pmface(H);
    // Layer lines whose ends the brink passed in this step.
    const int32_t kbase = KBASE, nface = face.NFACE;
    for (int32_t j = kbase; j >= 1 && j <= nface; ++j) {
      const int32_t m = face.FACELINE(j);
      const float XE = geo.LAYSTA(geo.NPTLAY(m), m);
      // HCSTA + A is the station before this step. Moving from 50 to 48 takes line ends at 48 up
      // to but not including 50, so an end exactly on a step boundary spawns once.
      if (sc.HCSTA(h) + A > XE && XE >= sc.HCSTA(h))
        if (!spawnLineEnd(h, m, XE, t)) return Next::EndCall;
    }
    return layeredCheck(h, t, H);
  }

  if (state > 0) {
    sc.HCSTA(h) -= A;
    if (passedBarrier()) return atBarrier(true);
    if (passedCrestBarrier()) return atCrestBarrier(true);
    if (sc.HCSTA(h) - crestSta <= kEps) return atCrestEdge();
    sc.HCTOPEL(h) = yelev(sc.HCSTA(h));
    buildFace(sc.HCSTA(h));
    const int32_t k = faceLayerOf(state);
    // The base may not lie below the top of the layer that holds it, whose elevation can differ at
    // the new brink station.
    if (k > 0 && sc.HCBOTEL(h) < face.FACETOP(k)) sc.HCBOTEL(h) = face.FACETOP(k);
    H = sc.HCTOPEL(h) - sc.HCBOTEL(h);
    pmface(H);
    return layeredCheck(h, t, H);
  }

  // Line-end scenario: its toe moves downstream along the surface.
  const int32_t m = -state;
  sc.HCSTA0(h) += A;
  if (sc.HCSTA0(h) >= geo.SURFSTA(sc.HCPOINT(h) + 1)) return Next::EndScenario;
  const float ZE = yelev(sc.HCSTA0(h));
  // The base drops as much as the surface did along the move: with HCEL0 90.0 and ZE 89.4 it is
  // lowered by 0.6. HCEL0 must be updated after this, not before.
  sc.HCBOTEL(h) -= (sc.HCEL0(h) - ZE);
  sc.HCEL0(h) = ZE;
  H = sc.HCTOPEL(h) - sc.HCBOTEL(h);
  bool ordinary = false;
  if (job.BARFLAG && sc.HCSTA(h) <= job.BARSTA && job.BARSTA < sc.HCSTA0(h)) {
    // Just upstream of the barrier, HCSTA0 no longer satisfies passedBarrier.
    sc.HCSTA0(h) = job.BARSTA - 0.1f;
    sc.HCTOPEL(h) = yelev(sc.HCSTA(h));
    ordinary = true;
  } else if (sc.HCBOTEL(h) <= ZFLOOR) {
    // The spawn put the brink 0.002 downstream of the line end, so this moves it to 0.002
    // upstream, where the rebuilt face can include layer m.
    sc.HCSTA(h) -= 0.004f;
    sc.HCTOPEL(h) = yelev(sc.HCSTA(h));
    buildFace(sc.HCSTA(h));
    const int32_t k = faceLayerOf(m);
    if (k == 0) {
      W[7] += 10;
    } else if (k == face.NFACE || geo.LAYKH(face.FACELINE(k + 1)) > geo.LAYKH(face.FACELINE(k))) {
      // The top of layer k + 1 is the bottom of layer k. If that top is at 80, the base goes to
      // 80.001, staying in layer k above a layer of higher LAYKH, or otherwise to 79.999, inside
      // the next layer.
      sc.HCBOTEL(h) = face.FACETOP(k + 1) + 0.001f;
    } else {
      sc.HCBOTEL(h) = face.FACETOP(k + 1) - 0.001f;
    }
    ordinary = true;
  }
  if (ordinary) {
    // A base within 0.01 of the valley floor gets the positive state NLAYLINE + 1, so later steps
    // take the layer-held branch.
    sc.HCSTATE(h) = std::fabs(sc.HCBOTEL(h) - a.VALLEYELEV) <= 0.01f ? a.NLAYLINE + 1 : 0;
  }
  H = sc.HCTOPEL(h) - sc.HCBOTEL(h);
  pmface(H);
  return Next::Step;
}

}  // namespace orvane::spillway::detail
