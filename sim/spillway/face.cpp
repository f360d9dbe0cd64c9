/*
 * PMFACE averages the erodibility of the face down to a depth, and DCMCK lowers a headcut base
 * through the face during one time step. Both walk the layers from the top, look up a layer's
 * properties through FACELINE and keep running totals, so a depth or a step that spans several
 * layers is split at their boundaries. DCMCK also reads the sentinel entry NFACE+1, whose top
 * closes the last layer.
 */
#include "sim/spillway/face.h"

#include <cmath>

namespace orvane::spillway {

namespace {
constexpr float kEps = 0.000001f;
}

void PMFACE(float D, int32_t NLAYLINE, const Vec1<float>& LAYKH, const Face& face, int32_t& KBASE,
            float& KHFACE, int32_t& INTEGWARN6) {
  float E = D / 3.0f;
  if (E > 1.0f) E = 1.0f;
  if (face.NFACE <= 0) {
    INTEGWARN6 += 10;
    KBASE = 0;
    KHFACE = NLAYLINE >= 1 ? LAYKH(NLAYLINE) : 0.001f;
    return;
  }
  const auto kh = [&](int32_t k) { return LAYKH(face.FACELINE(k)); };
  if (D <= kEps) {
    INTEGWARN6 += 1;
    KBASE = 1;
    KHFACE = kh(1);
    return;
  }
  int32_t k = 1;
  if (kh(1) > 1.0f) E = 0.0f;
  // With D = 2, kh(1) at most 1, a top layer 1 thick and a thicker second one, E is 0.667: the top
  // layer weighs 0.333, the second 1, and W ends at 1.333.
  float t = face.FACETHK(1) - E;
  if (t < 0.0f) t = 0.0f;
  float B = face.FACETHK(1);
  float W = t;
  float S = std::log(kh(1)) * t;
  while (D - B > kEps) {
    ++k;
    if (k > face.NFACE) {
      KBASE = face.NFACE;
      KHFACE = (S > 0.0f && W > 0.0f) ? std::exp(S / W) : 0.0f;
      return;
    }
    t = face.FACETHK(k);
    if (D - (B + t) <= kEps) {
      const float d = D - B;
      W += d;
      S += std::log(kh(k)) * d;
      break;
    }
    B += t;
    W += t;
    S += std::log(kh(k)) * t;
  }
  KBASE = k;
  KHFACE = std::exp(S / W);
}

void DCMCK(float tau, const Vec1<float>& LAYTC, const Vec1<float>& LAYKD, float dt, int32_t& KBASE,
           float Z0, const Face& face, float& dZ, int32_t& KEND) {
  const int32_t n = face.NFACE;
  dZ = 0.0f;
  float T = 0.0f;
  KEND = KBASE;
  float Zb = Z0;
  int32_t j = 1;
  while (j <= n && !(Z0 - face.FACETOP(j + 1) >= kEps)) ++j;
  if (j > n) {
    dZ = n >= 1 ? Z0 - face.FACETOP(n + 1) : 0.0f;
    KEND = n;
    return;
  }
  KBASE = KEND = j;
  float P = 0.0f;
  for (;;) {
    P = 0.0f;
    const float X = tau - LAYTC(face.FACELINE(KEND));
    if (X <= 0.0f) break;
    const float r = X * LAYKD(face.FACELINE(KEND));
    P = (dt - T) * r;
    Zb = (Z0 - dZ) - P;
    if (face.FACETOP(KEND + 1) - Zb <= kEps) break;
    ++KEND;
    if (KEND > n) {
      dZ = Z0 - face.FACETOP(KEND);
      KEND = n;
      return;
    }
    const float R = (Z0 - dZ) - face.FACETOP(KEND);
    // KEND has already moved on while X still belongs to the layer just cut through, hence KEND -
    // 1; the hours spent there leave less of dt for the next layer.
    T += R / LAYKD(face.FACELINE(KEND - 1)) / X;
    dZ += R;
  }
  dZ += P;
  if (face.FACETOP(KEND) - Zb <= kEps) KEND -= 1;
}

}  // namespace orvane::spillway
