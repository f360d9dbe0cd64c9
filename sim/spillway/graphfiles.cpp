// GFILEOPEN: appends one block to a graph file in the current folder.

#include "sim/spillway/graphfiles.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/common/files.h"
#include "sim/spillway/fmt.h"
#include "sim/spillway/sim.h"

namespace orvane::spillway {

// A count too wide for its w columns spills into the blanks behind it, so the fields after it keep
// their place: 100 with w = 2 and blanks = 4 gives the three digits and 3 blanks, still 6 columns.
// With no blanks to use up, the record grows instead.
std::string countField(long long n, int w, int blanks) {
  std::string s = I(w, n);
  if (s.find('*') == std::string::npos) return s + X(blanks);
  s = std::to_string(n);
  const int room = w + blanks - static_cast<int>(s.size());
  return s + X(room);
}

// Searches backward for the last fall of more than 0.1 between neighbours and keeps two ordinates
// beyond its lower end, which drops a long flat tail. For 0, 50, 20, 0, 0, 0, 0, 0 the last such
// fall ends at the fourth ordinate, so 6 are kept. A hydrograph that never falls by that much
// gives 0.
int32_t graphOrdinates(const float* q, int32_t nhydpt) {
  for (int32_t k = nhydpt - 1; k >= 1; --k)
    if (q[k - 1] - q[k] > 0.1f) return std::min(k + 3, nhydpt);
  return 0;
}

namespace {

// Element i of a one-based array, 0 when i lies outside it.
float at(const Vec1<float>& v, int32_t i) {
  return i >= 1 && i <= v.size() ? v(i) : 0.0f;
}
float at(const Cols1<float>& v, int32_t i, int32_t j) {
  // The column is tested first, because rows(j) may be asked only for a column that exists.
  return j >= 1 && j <= v.columns() && i >= 1 && i <= v.rows(j) ? v(i, j) : 0.0f;
}
int32_t at(const Vec1<int32_t>& v, int32_t i) {
  return i >= 1 && i <= v.size() ? v(i) : 0;
}
std::string text(const Vec1<std::string>& v, int32_t i) {
  return i >= 1 && i <= v.size() ? v(i) : std::string();
}

std::string pair(float x, float y) {
  return F(10, 2, x) + X(4) + F(10, 2, y);
}

// A line of n points as station-elevation records.
void points(std::vector<std::string>& r, const Vec1<float>& x, const Vec1<float>& y, int32_t n) {
  for (int32_t i = 1; i <= n; ++i) r.push_back(pair(at(x, i), at(y, i)));
}

// One type letter and four numbers, each of 10 columns behind 4 blanks, make a record of 57
// columns.
std::string record3(char type, float v1, float v2, float v3, float v4) {
  std::string s(1, type);
  for (float v : {v1, v2, v3, v4}) s += X(4) + F(10, 2, v);
  return s;
}

}  // namespace

void GFILEOPEN(Sim& sim, int kind, float a, float b, int c, float d) {
  if (kind < 1 || kind > 6 || kind == 3 || !sim.writeGraphs) return;
  const Job& job = sim.job;
  const Geometry& geo = sim.geo;
  const Run& run = sim.run;

  const std::string name = sim.files.graphName + ".DG" + std::to_string(kind);
  // Indexed by kind; the empty entries at 0 and 3 only hold the places of kinds turned away above.
  static const char* const headings[] = {"",
                                         " GEOLOGY SURFACES",
                                         " GEOLOGY SURFACES",
                                         "",
                                         " HYDROGRAPHS In+Out ",
                                         " EXIST.+ASPROFILE ",
                                         " FINAL ERODED+GEOL."};
  std::string heading = rtrim(name) + headings[kind];
  if (kind == 5) heading = rtrim(heading) + " CR=" + F(8, 2, d);
  if (kind == 6) heading = rtrim(heading) + " BW=" + I(5, wholePart(d));
  heading = rtrim(heading);

  std::vector<std::string> r;
  r.push_back("GRAPH " + I(1, kind) + " VEXA " + A(8, Run::VERSION) + X(1) + heading);
  r.push_back(A(50, run.HDRTEXT) + X(2) + A(10, run.RUNDATE) + X(4) + A(8, run.RUNTIME));

  if (kind == 1 || kind == 2) {
    r.push_back(record3(job.SURFTYPE, 0.0f, a, job.EXITEND, b));
    r.push_back(countField(job.NCOORD, 2, 4) + A(30, run.MATTITLE));
    for (int32_t j = 1; j <= job.NCOORD; ++j) {
      const int32_t n = at(job.NPTMAT, j);
      r.push_back(countField(n, 2, 4) + A(10, text(job.MATDESC, j)) + X(4) +
                  A(30, text(job.MATNAME, j)));
      for (int32_t i = 1; i <= n; ++i) r.push_back(pair(at(job.XMAT, i, j), at(job.YMAT, i, j)));
    }
  } else if (kind == 4) {
    r.push_back(countField(c, 2, 4) + F(10, 2, a) + X(4) + F(6, 0, b));
    r.push_back(I(2, 2));
    // The count is held to the ordinates really stored. With none, or without a marked fall, n is
    // 0 and no ordinate records follow.
    const int32_t nhyd = std::min(job.NHYDPT, job.HYDQ.size());
    const int32_t n = nhyd >= 1 ? graphOrdinates(job.HYDQ.raw().data(), nhyd) : 0;
    r.push_back(F(8, 5, job.HYDDT) + X(4) + countField(n, 3, 0));
    for (int32_t k = 1; k <= n; ++k) r.push_back(F(10, 2, job.HYDQ(k)));
  } else if (kind == 5) {
    // An elevation b of practically zero is replaced by that of the last surface point, but only
    // when that point lies more than 50 higher: with b = 0, a last point at 412 gives 412, while
    // one at 30 leaves 0.
    float v = b;
    if (!(b > 0.001f)) {
      const float last = at(geo.SURFELEV, geo.NSURF);
      if (last - b > 50.0f) v = last;
    }
    r.push_back(
        record3(job.SURFTYPE, at(geo.SURFSTA, geo.IHIGHPT), a, at(geo.SURFSTA, job.IEXITEND), v));
    r.push_back(A(30, text(job.MATNAME, 1)));
    r.push_back(countField(job.NEXIST, 2, 0));
    points(r, job.EXSTA, job.EXELEV, job.NEXIST);
    r.push_back(countField(geo.NSURF, 2, 0));
    points(r, geo.SURFSTA, geo.SURFELEV, geo.NSURF);
  } else {  // kind 6
    r.push_back(
        record3(job.SURFTYPE, at(geo.SURFSTA, geo.IHIGHPT), a, at(geo.SURFSTA, job.IEXITEND), b));
    r.push_back(countField(geo.NSURF, 2, 0));
    points(r, geo.SURFSTA, geo.SURFELEV, geo.NSURF);
    r.push_back(countField(geo.NERODED, 3, 0));
    points(r, geo.ERSTA, geo.ERELEV, geo.NERODED);
    r.push_back(countField(geo.NLAYLINE, 2, 4) + A(30, run.MATTITLE));
    for (int32_t j = 1; j <= geo.NLAYLINE; ++j) {
      // A layer line carries the number of its material, so description and name are looked up
      // with m and not with j; several layer lines may share one material.
      const int32_t m = at(geo.LAYMAT, j);
      const int32_t n = at(geo.NPTLAY, j);
      r.push_back(countField(n, 2, 4) + countField(m, 2, 4) + A(10, text(job.MATDESC, m)) + X(4) +
                  A(30, text(job.MATNAME, m)));
      for (int32_t i = 1; i <= n; ++i)
        r.push_back(pair(at(geo.LAYSTA, i, j), at(geo.LAYELEV, i, j)));
    }
  }

  // The block goes to the graph file's temporary, renamed when the run ends (closeOutputs). A
  // file a block of which could not be written takes no more.
  if (sim.unwritable == name) return;
  // The first block for a name opens the file, and later blocks of the run are added to the same
  // open entry.
  auto file = sim.graphFiles.find(name);
  if (file == sim.graphFiles.end()) {
    // Cleared so that an older error is not reported as the cause; if the failed open sets no
    // errno, the status is given as 1.
    errno = 0;
    file = sim.graphFiles.try_emplace(name).first;
    if (!file->second.open(name)) {
      const int status = errno > 0 ? errno : 1;
      // Without its entry, closeOutputs does not try to rename the file, and a later block of this
      // kind tries to open it again.
      sim.graphFiles.erase(file);
      sim.listing.writeFree(" ERROR IN OPENING FILE, UNIT = ", kind <= 2 ? 18 : 16 + kind);
      sim.listing.writeFree(" GFileOpen Open file error, iostat = ", status);
      ++sim.run.NERROR;
      return;
    }
  }
  std::string text;
  for (const std::string& rec : r) text += rec + "\r\n";
  // Only the first name that fails is kept. It makes closeOutputs discard the whole set of files.
  if (!file->second.write(text) && sim.unwritable.empty()) sim.unwritable = name;
}

// Ends the run's output in two stages: the listings are closed first, then the graph files are
// renamed into place. Every name is collected on the way, whether or not its file succeeded, so
// that a failure at any point can remove them all.
bool closeOutputs(Sim& sim) {
  std::vector<std::string> names;
  for (Listing* l : {&sim.listing, &sim.dhy, &sim.dis}) {
    const std::string name = l->path();
    if (name.empty()) continue;
    names.push_back(name);
    if (!l->close() && sim.unwritable.empty()) sim.unwritable = name;
  }
  for (auto& [name, file] : sim.graphFiles) {
    names.push_back(name);
    // The test of unwritable comes first, so after a failure, including one from an earlier block
    // or listing, no further graph file is renamed.
    if (sim.unwritable.empty() && !file.commit()) sim.unwritable = name;
  }
  sim.graphFiles.clear();  // what was not renamed is discarded
  if (sim.unwritable.empty()) return true;
  // A run's files are kept all together or not at all.
  for (const std::string& name : names) simc::removeOutput(name);
  return false;
}

}  // namespace orvane::spillway
