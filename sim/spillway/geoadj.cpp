// GEOADJ: the layer lines of the erosion computation from the spillway
// surface, the constructed topsoil and the geologic material lines.

#include "sim/spillway/geoadj.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sim/spillway/job.h"
#include "sim/spillway/surface.h"
#include "sim/spillway/surfcut.h"
#include "sim/spillway/xyline.h"

namespace orvane::spillway {

namespace {

constexpr float eps = 1.0e-6f;

// Work lines held column by column, with the material of each line.
struct WorkLines {
  Cols1<float> X, Y;
  Vec1<int32_t> N;
  std::vector<int32_t> mat;  // mat[a] for line a (index 0 unused)
  int32_t scratch = 1;       // column of the scratch line

  int32_t count = 0;  // lines made

  void clearScratch() {
    X.assignColumn(scratch, 0);
    Y.assignColumn(scratch, 0);
    N(scratch) = 0;
  }
  void append(float x, float y) {
    const int32_t n = ++N(scratch);
    X.ensureRows(scratch, n);
    Y.ensureRows(scratch, n);
    X(n, scratch) = x;
    Y(n, scratch) = y;
  }
  // The next work line from the scratch line, raised to the valley floor.
  void commit(float valley, int32_t material) {
    ++count;
    VFTRUN(X, Y, N, valley, scratch, count);
    mat.resize(static_cast<std::size_t>(count) + 1);
    mat[static_cast<std::size_t>(count)] = material;
  }
  float first(int32_t a) const { return X(1, a); }
  float last(int32_t a) const { return X(N(a), a); }
  bool covers(int32_t a, float x) const { return N(a) >= 1 && first(a) <= x && x <= last(a); }
};

}  // namespace

void GEOADJ(const Job& job, Geometry& geo, int32_t NCOORD, int32_t IEND, float TSDEPTH,
            int32_t IINLET, int32_t IEXITEND, float VALLEYELEV, int32_t& NLAYLINE,
            int32_t& INTEGWARN2, int32_t NMAT, int32_t MAXPTS, int32_t MAXLINEPTS, int32_t MAXNPT) {
  NLAYLINE = 0;
  geo.NLAYLINE = 0;
  const Vec1<float>& SX = geo.SURFSTA;
  const Vec1<float>& SY = geo.SURFELEV;
  const int32_t ns = std::min({IEND + 1, SX.size(), SY.size()});
  NCOORD = std::min(
      {NCOORD, job.NPTMAT.size(), job.XMAT.columns(), job.YMAT.columns(), job.MATORDER.size()});
  if (ns < 1) return;

  // Work storage: the surface, the topsoil bottom, one line per material, the
  // valley floor line and the scratch line.
  WorkLines w;
  const int32_t lines = std::max(MAXLINEPTS, NCOORD + 4);
  w.scratch = lines;
  const int32_t ld = std::max(ns + std::max(MAXNPT, MAXPTS), 2);
  w.X.ensure(ld, lines);
  w.Y.ensure(ld, lines);
  w.N.assign(lines, 0);
  w.mat.assign(1, 0);

  // 1. Extent.
  float XMIN = SX(1), XMAX = SX(ns);
  for (int32_t m = 1; m <= NCOORD; ++m) {
    if (job.NPTMAT(m) < 1) continue;
    XMIN = std::min(XMIN, job.XMAT(1, m));
    XMAX = std::max(XMAX, job.XMAT(job.NPTMAT(m), m));
  }

  // 2. The surface, raised to the valley floor: topsoil fill.
  w.clearScratch();
  for (int32_t i = 1; i <= ns; ++i) w.append(SX(i), SY(i));
  w.commit(VALLEYELEV, NMAT + 1);

  // 3. The bottom of the topsoil: general fill below it.
  w.clearScratch();
  for (int32_t i = 1; i <= ns; ++i) {
    if (IINLET == IEXITEND || i < IINLET || i > IEXITEND) {
      w.append(SX(i), SY(i));
    } else if (i == IINLET) {
      w.append(SX(i), SY(i));
      if (TSDEPTH > eps) {
        const float x = SX(i) + 0.01f;
        w.append(x, YELEV(x, SX, SY, ns) - TSDEPTH);
      }
    } else if (i < IEXITEND) {
      w.append(SX(i), SY(i) - TSDEPTH);
    } else {  // i == IEXITEND
      if (i > 1 && TSDEPTH > eps) {
        const float x = SX(i) - 0.01f;
        w.append(x, YELEV(x, SX, SY, ns) - TSDEPTH);
      }
      w.append(SX(i), SY(i));
    }
  }
  w.commit(VALLEYELEV, NMAT + 2);

  // 4. Material lines, top material first: the lower envelope of the material
  // line and the topsoil bottom over their common stretch.
  for (int32_t k = 1; k <= NCOORD; ++k) {
    const int32_t m = job.MATORDER(k);
    if (m < 1 || m > NCOORD) continue;
    const int32_t nm = std::min({job.NPTMAT(m), job.XMAT.rows(m), job.YMAT.rows(m)});
    const int32_t n2 = w.N(2);
    if (nm < 1 || n2 < 1) continue;
    const auto xm = [&](int32_t j) { return job.XMAT(j, m); };
    const auto ym = [&](int32_t j) { return job.YMAT(j, m); };
    const auto x2 = [&](int32_t j) { return w.X(j, 2); };
    const auto y2 = [&](int32_t j) { return w.Y(j, 2); };
    if (xm(1) >= x2(n2) || xm(nm) <= x2(1)) continue;  // no overlap

    const auto relation = [](float z2, float zm) {
      if (std::fabs(z2 - zm) <= 0.0001f) return 0;
      return z2 < zm ? -1 : 1;
    };
    w.clearScratch();
    // a. The later of the two first stations.
    float S = std::max(xm(1), x2(1));
    float zm = x2(1) > xm(1) ? YSP2(job, m, S, NCOORD, ym(1)) : ym(1);
    float z2 = xm(1) > x2(1) ? YSP1(2, S, w.X, w.Y, w.N, w.count, y2(1)) : y2(1);
    w.append(S, z2 - zm < 0.0001f ? z2 : zm);
    int r = relation(z2, zm);
    for (;;) {
      // b. The next point of each line after S.
      int32_t jm = 0, j2 = 0;
      for (int32_t j = 1; j <= nm && jm == 0; ++j)
        if (xm(j) > S + eps) jm = j;
      for (int32_t j = 1; j <= n2 && j2 == 0; ++j)
        if (x2(j) > S + eps) j2 = j;
      if (jm == 0 || j2 == 0) break;
      const bool matPoint = xm(jm) <= x2(j2) || std::fabs(xm(jm) - x2(j2)) <= eps;
      const bool linePoint = xm(jm) > x2(j2) || std::fabs(xm(jm) - x2(j2)) <= eps;
      S = xm(jm) <= x2(j2) ? xm(jm) : x2(j2);
      zm = matPoint ? ym(jm) : YSP2(job, m, S, NCOORD, ym(jm));
      z2 = linePoint ? y2(j2) : YSP1(2, S, w.X, w.Y, w.N, w.count, y2(j2));
      // c. The new relation, with the crossing when the lower line changed.
      const int r2 = relation(z2, zm);
      const auto crossing = [&](int32_t failCode) {
        float XI, YI;
        int32_t code;
        XYINTS(xm(jm - 1 >= 1 ? jm - 1 : 1), ym(jm - 1 >= 1 ? jm - 1 : 1), xm(jm), ym(jm),
               x2(j2 - 1 >= 1 ? j2 - 1 : 1), y2(j2 - 1 >= 1 ? j2 - 1 : 1), x2(j2), y2(j2), XI, YI,
               code);
        if (code != 0) {
          INTEGWARN2 = failCode;
          return;
        }
        w.append(XI, YI);
      };
      if (r2 == 0) {
        w.append(S, z2);
      } else if (r2 == -1) {
        if (r == 1) crossing(2);
        if (!(matPoint && !linePoint && jm != nm)) w.append(S, z2);
      } else {
        if (r == -1) crossing(1);
        if (!(linePoint && !matPoint && j2 != n2)) w.append(S, zm);
      }
      r = r2;
    }
    // d. The next work line.
    w.commit(VALLEYELEV, m);
  }

  // 5. The valley floor line closes the search below every line.
  const int32_t n = w.count;
  const int32_t valley = n + 1;
  w.X.ensureRows(valley, 2);
  w.Y.ensureRows(valley, 2);
  w.X(1, valley) = XMIN - 1.0f;
  w.Y(1, valley) = VALLEYELEV;
  w.X(2, valley) = XMAX + 1.0f;
  w.Y(2, valley) = VALLEYELEV;
  w.N(valley) = 2;
  const int32_t nmax = valley;

  // 6. Layer lines: the stretches of each work line that lie above the next
  // line below by more than 0.001 ft.
  geo.LAYSTA.clear();
  geo.LAYELEV.clear();
  geo.NPTLAY.clear();
  geo.LAYMAT.clear();
  int32_t NL = 0;
  const auto addPoint = [&](float x, float z) {
    const int32_t p = ++geo.NPTLAY(NL);
    geo.LAYSTA.ensureRows(NL, p);
    geo.LAYELEV.ensureRows(NL, p);
    geo.LAYSTA(p, NL) = x;
    geo.LAYELEV(p, NL) = z;
  };
  for (int32_t a = 1; a <= n; ++a) {
    bool open = false;
    bool havePinch = false;
    float pinchX = 0.0f, pinchZ = 0.0f;
    const auto openLine = [&]() {
      ++NL;
      geo.NPTLAY.ensure(NL);
      geo.LAYMAT.ensure(NL);
      geo.NPTLAY(NL) = 0;
      geo.LAYMAT(NL) = w.mat[static_cast<std::size_t>(a)];
      geo.LAYSTA.assignColumn(NL, 0);
      geo.LAYELEV.assignColumn(NL, 0);
      open = true;
      if (havePinch) addPoint(pinchX, pinchZ);
    };
    const int32_t np = w.N(a);
    for (int32_t p = 1; p <= np; ++p) {
      const float x = w.X(p, a), z = w.Y(p, a);
      int32_t b = valley;
      for (int32_t c = a + 1; c <= n; ++c)
        if (w.covers(c, x)) {
          b = c;
          break;
        }
      const float zb = YSP1(b, x, w.X, w.Y, w.N, nmax, VALLEYELEV);
      if (z - zb <= 0.001f) {
        havePinch = true;
        pinchX = x;
        pinchZ = z;
        if (open) {
          addPoint(x, z);
          open = false;
        }
      } else {
        if (!open) {
          if (p == 1) havePinch = false;
          openLine();
        }
        addPoint(x, z);
      }
      if (p == np) break;

      // Vertices of lower lines between point p and point p+1, nearest first.
      float cur = x;
      const float end = w.X(p + 1, a);
      for (;;) {
        int32_t vb = 0, vj = 0;
        float nearest = end;
        for (int32_t c = a + 1; c <= n; ++c) {
          int32_t j = 0;
          for (int32_t q = 1; q <= w.N(c) && j == 0; ++q)
            if (w.X(q, c) - cur >= eps) j = q;
          if (j == 0) continue;
          const float xv = w.X(j, c);
          if (nearest - xv < eps) continue;
          bool hidden = false;
          for (int32_t h = a + 1; h < c && !hidden; ++h) hidden = w.covers(h, xv);
          if (hidden) continue;
          vb = c;
          vj = j;
          nearest = xv;
        }
        if (vb == 0) break;
        const float xv = w.X(vj, vb), zv = w.Y(vj, vb);
        const float za = YSP1(a, xv, w.X, w.Y, w.N, nmax, z);
        if (za - zv >= 0.001f) {
          if (!open) openLine();
        } else {
          havePinch = true;
          pinchX = xv;
          pinchZ = za;
          if (open) {
            addPoint(xv, za);
            open = false;
          }
        }
        cur = xv;
      }
    }
  }

  // 7. Properties of each layer line's material.
  NLAYLINE = NL;
  geo.NLAYLINE = NL;
  for (auto* v : {&geo.LAYPI, &geo.LAYDIAM, &geo.LAYCLAY, &geo.LAYDENS, &geo.LAYKH})
    v->assign(std::max(NL, 1), 0.0f);
  const auto prop = [](const Vec1<float>& v, int32_t i) {
    return i >= 1 && i <= v.size() ? v(i) : 0.0f;
  };
  for (int32_t j = 1; j <= NL; ++j) {
    const int32_t mat = geo.LAYMAT(j);
    geo.LAYPI(j) = prop(job.PINDEX, mat);
    geo.LAYDIAM(j) = prop(job.DIAM, mat);
    geo.LAYCLAY(j) = prop(job.PCLAY, mat);
    geo.LAYDENS(j) = prop(job.DENSITY, mat);
    geo.LAYKH(j) = prop(job.KH, mat);
  }
}

}  // namespace orvane::spillway
