/*
 * Adapts the loaded model to the breach routines: small functions build the section, profile and
 * parameter views, and the model-based overloads pass them to the geometric routines of the same
 * names. The spans point into the model's own columns, so the model must outlive them and its
 * columns must not be resized meanwhile. BREACHINITIALIZE has to come first, because it sets the
 * headcut and the edge points ju and jd that the erosion and discharge calls read from st.
 */
#include "sim/breach/breach_inputs.h"

#include "sim/breach/crest_flow.h"
#include "sim/common/files.h"

#include <algorithm>
#include <span>

namespace orvane::breach {

BreachSection BreachSectionOf(const Model& model) {
  const CrestSections& cs = model.CREST_SECTIONS;
  BreachSection sec;
  const int i = model.BreachStation;
  // An empty section has m() of 0, on which the geometric start and erosion return without
  // touching the state and the discharge falls back to qmax, or 0 if that is negative.
  if (i < 1 || i >= static_cast<int>(cs.Station.size()) ||
      i >= static_cast<int>(cs.Elevation.size()))
    return sec;
  const Column& X = cs.Station[i];
  const Column& Z = cs.Elevation[i];
  const int m =
      std::min({cs.Vertices, static_cast<int>(X.size()) - 1, static_cast<int>(Z.size()) - 1});
  if (m < 2) return sec;
  // Skips element 0 of the 1-based column, so vertex 1 becomes sec.X[0]; Vertices 4 with
  // five-element columns gives m = 4, elements 1 to 4.
  sec.X = std::span<const double>(X).subspan(1, m);
  sec.Z = std::span<const double>(Z).subspan(1, m);
  sec.js = cs.DownstreamStart;
  return sec;
}

CrestProfileView CrestProfileOf(const Model& model) {
  const CrestProfile& cp = model.CREST_PROFILE;
  const int n = std::min({cp.Count, static_cast<int>(cp.Station.size()) - 1,
                          static_cast<int>(cp.Elevation.size()) - 1});
  if (n < 1) return {};
  return CrestProfileView{std::span<const double>(cp.Station).subspan(1, n),
                          std::span<const double>(cp.Elevation).subspan(1, n)};
}

HeadcutParams HeadcutParamsOf(const Model& model) {
  HeadcutParams p;
  p.model = model.HeadcutModel;
  p.Kd = model.DetachmentCoefficient;
  p.tauc = model.CriticalShearStress;
  p.C = model.HeadcutRateCoefficient;
  p.gamma = model.UnitWeight;
  p.su = model.UndrainedShearStrength;
  return p;
}

std::vector<double> BreachRoughnessOf(const Model& model) {
  const int m = model.CREST_SECTIONS.Vertices;
  // Without the test, m = 0 would ask for a size of -1, which converts to a huge unsigned count.
  std::vector<double> R(m > 1 ? m - 1 : 0, 0.0);
  if (model.OvertoppingMethod == kMethodDetailed) {
    const Column& sv = model.TEMPLATE_TABLE.SegmentValue;
    for (int j = 1; j <= m - 1; ++j)
      if (j < static_cast<int>(sv.size())) R[j - 1] = sv[j];
    return R;
  }
  // Upstream face, crest, downstream face; every crest segment holds the same values.
  const SectionRoughness& sr = model.SECTION_ROUGHNESS;
  // Leaving here also keeps the clamp below valid, as its upper bound may not be less than 1.
  if (sr.Segments < 1) return R;
  const int s = std::clamp(model.BreachStation, 1, sr.Segments);
  // Segments past the third keep roughness 0.
  for (int j = 1; j <= std::min(m - 1, 3); ++j) R[j - 1] = sr(j, s, 1);
  return R;
}

bool OpenBreachFiles(const std::string& stem, simc::Channel& unit8, simc::Channel& unit9) {
  bool ok = true;
  if (!unit8.openReplacing(stem + "HCT")) {
    simc::reportUnwritable(stem + "HCT");
    unit8 = simc::Channel::memory();
    ok = false;
  }
  // Tried even when the first file failed, so one bad path does not cost the other output.
  if (!unit9.openReplacing(stem + "BRE")) {
    simc::reportUnwritable(stem + "BRE");
    unit9 = simc::Channel::memory();
    ok = false;
  }
  return ok;
}

bool BREACHINITIALIZE(const Model& model, const std::string& stem, BREACH_STATE& st,
                      simc::Channel& unit8, simc::Channel& unit9) {
  BREACHINITIALIZE(BreachSectionOf(model), InitialCoverThickness(model), model.BareSoilSurface,
                   CrestProfileOf(model), st);
  // The state is already set by now, so a false result concerns the files alone.
  return OpenBreachFiles(stem, unit8, unit9);
}

void BREACHEROSION(const Model& model, BREACH_STATE& st, double T, double t, double dt, double q,
                   double E) {
  BREACHEROSION(st, BreachSectionOf(model), HeadcutParamsOf(model), CrestProfileOf(model), T, t, dt,
                q, E);
}

double QBREACH(const Model& model, const BREACH_STATE& st, std::span<const double> R, double E,
               double T, double qmax, double& zctl) {
  BreachFlowMethod method;
  method.OvertoppingMethod = model.OvertoppingMethod;
  method.R = R;
  method.QBWC = QBWCVector;
  return QBREACH(E, st.Xh, st.Zb, T, BreachSectionOf(model), st.ju, st.jd, qmax, zctl, method);
}

}  // namespace orvane::breach
