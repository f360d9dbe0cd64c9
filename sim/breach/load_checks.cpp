// Loading pass: checks and derived data after "ENDRUN".
#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/breach/load_internal.h"
#include "sim/common/constants.h"
#include "sim/common/format.h"

namespace orvane::breach {

using simc::sp;

namespace {

std::string_view Trim(std::string_view t) {
  const std::size_t a = t.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

}  // namespace

void Loader::Checks() {
  PsParameters& ps = m.PS_PARAMETERS;
  StructureTable& st = m.STRUCTURE_TABLE;
  AuxSpillwayData& aux = m.AUX_SPILLWAY_DATA;
  TailwaterTable& tw = m.TAILWATER_TABLE;

  // 1. A hood inlet replaces the riser; its crest is the conduit invert at the riser.
  if (m.HasHood) {
    m.HasInlet = false;
    ps.InvertAtRiser = ps.HighStageCrest;
  }
  // 2. Manning's n of a riprap face.
  if (m.RiprapSurface && m.DownstreamSlope > 0) {
    m.DownstreamRetardance = sp(0.067f) * std::pow(m.RiprapD50 / m.DownstreamSlope, sp(0.147f));
  }
  // 3. No tailwater rows: one row at the conduit outlet or the base of dam.
  if (!tw.Given) {
    if (m.HasConduit) {
      tw.Elevation[1] = ps.InvertAtOutlet - sp(0.01f);
      tw.Discharge[1] = 0;
    } else if (m.NoPrincipalSpillway) {
      tw.Elevation[1] = m.BaseOfDamElevation;
      tw.Discharge[1] = 0;
    }
  }
  // 4. Riprap on steep slopes.
  if (m.RiprapSurface && m.DownstreamSlope > 0) {
    const double steep = 1 / m.DownstreamSlope;
    if (steep > sp(0.4f) && steep <= sp(0.5f)) {
      out.write(
          "('##### NOTE -- Downstream slope (',F6.3,') is steeper than 2.5:1.',/,17X,'The "
          "capacity of flow through the riprap assumed to control allowable discharge.')",
          m.DownstreamSlope);
    } else if (steep > sp(0.5f)) {
      out.write(
          "('^^^^^ Warning -- Downstream slope (',F6.3,') is steeper than 2:1.',/,17X,'Riprap "
          "stability procedure not intended for use on these slopes.')",
          m.DownstreamSlope);
    }
  }
  // 5. The dam must stand above its base.
  if (m.LowestCrestElevation <= m.BaseOfDamElevation) {
    m.Status = 7;
    return;
  }
  // 6. Crest of a profile spillway: its highest profile point. The dam must stand above every
  // auxiliary spillway crest.
  for (int k = 1; k <= aux.Count; ++k) {
    AuxSpillway& s = aux.Spillway[static_cast<size_t>(k)];
    if (s.Rating) continue;
    double crest = -sp(1e20f);
    for (int r = 1; r <= s.ProfileCount; ++r) crest = std::max(crest, s.BedElevation[r]);
    s.CrestElevation = crest;
  }
  for (int k = 1; k <= aux.Count; ++k) {
    if (m.LowestCrestElevation <= aux.Spillway[static_cast<size_t>(k)].CrestElevation) {
      m.Status = 8;
      return;
    }
  }
  // 7. Records that describe the embankment.
  struct Record {
    int flag;
    const char* name;
  };
  static constexpr Record kRecords[] = {
      {1, "UPSTREAM    "}, {10, "DAMCREST    "}, {100, "DWNSTREAM   "}, {1000, "CRESTPROFILE"}};
  for (const Record& r : kRecords) {
    if ((m.PresenceCount / r.flag) % 10 == 0) {
      out.write(
          "('***** Insufficient data to construct cross-sections.',/,15X,'Please check data -- "
          "',A12,'.')",
          r.name);
      MissingData(m, std::string(r.name) + " record.");
    }
  }
  // Data without which the routing or the breach cannot run.
  if (st.Count < 2) MissingData(m, "STRUCTURE: 2 or more data records.");
  if ((m.PresenceCount % 10) != 0 && m.UpstreamSlope == 0)
    MissingData(m, "UPSTREAM: slope above zero.");
  // The crest's width builds every cross-section but a template's: a blank one is no width.
  if ((m.PresenceCount / 10) % 10 != 0 && m.CrestWidthBlank &&
      m.OvertoppingMethod != kMethodDetailed)
    MissingData(m, "DAMCREST: crest width.");
  if ((m.PresenceCount / 100) % 10 != 0 && m.DownstreamSlope == 0 && m.Status != 14)
    MissingData(m, "DWNSTREAM: slope above zero.");
  if (m.BreachAnalysis && !m.HasHeadcutModel) MissingData(m, "HCMODEL record.");
  if (m.OvertoppingMethod == kMethodDetailed && m.TEMPLATE_TABLE.Count < 4)
    MissingData(m, "TEMPLATE: 4 or more data records.");
  const bool psComputed = !m.NoPrincipalSpillway && !m.TablePSDischarge;
  if (psComputed && (m.HasInlet || m.HasHood) && !m.HasConduit)
    MissingData(m, "PSpDATA: principal spillway conduit.");
  FieldBounds();
  for (int k = 1; k <= aux.Count; ++k) {
    const AuxSpillway& s = aux.Spillway[static_cast<size_t>(k)];
    const bool given = static_cast<size_t>(k) < auxGiven.size() && auxGiven[static_cast<size_t>(k)];
    const int rows = s.Rating ? s.RatingCount : s.ProfileCount;
    if (!given || rows < 2)
      MissingData(m, "ASSURFACE or ASRATING " + std::to_string(k) + ": 2 or more data records.");
  }
  // 8.
  if (m.Status != 0) return;

  const int n = st.Count;
  // 9. Large steps between structure elevations: the first pair only.
  for (int i = 3; i <= n; ++i) {
    if (st.Elevation[i] - st.Elevation[i - 1] >= 25) {
      out.write(
          "('^^^^^ Warning -- Structure elevation difference between point ',I3,' (',F10.2,') "
          "and ',I3,' (',F10.2,')',/,17X,'is 25 feet or greater. Please check.')",
          i - 2, st.Elevation[i - 1], i - 1, st.Elevation[i]);
      break;
    }
  }
  // 10. Principal-spillway crest when no inlet card gave one.
  if (!m.HasInlet && ps.HighStageCrest == 0) {
    ps.HighStageCrest = m.PSCrestCandidate > 0 ? m.PSCrestCandidate : st.Elevation[1];
  }
  // 11.
  if (st.Elevation[1] < m.BaseOfDamElevation) {
    out.write(
        "('^^^^^ Warning -- First elevation in Structure Table (',F8.2,') is less than ','the "
        "base of dam (',F8.2,').',/,17X,'Please check.')",
        st.Elevation[1], m.BaseOfDamElevation);
  }
  // 12. Against the tailwater table.
  if (tw.Given) {
    if (st.Elevation[1] - tw.Elevation[1] >= 50) {
      out.write(
          "('^^^^^ Warning -- First elevation in Structure Table (',F8.2,') is 50 feet or ','more "
          "above the first Tailwater elevation (',F8.2,').',/,17X,'Please check.')",
          st.Elevation[1], tw.Elevation[1]);
    }
    if (m.BaseOfDamElevation > tw.Elevation[1]) {
      out.write(
          "('^^^^^ Warning -- Base of dam elevation (',F8.2,') is above the first ',' Tailwater "
          "elevation (',F8.2,').',/,17X,'Please check.')",
          m.BaseOfDamElevation, tw.Elevation[1]);
    }
    if (m.BaseOfDamElevation > m.StartElevation) {
      out.write(
          "('^^^^^ Warning -- Base of dam elevation (',F8.2,') is above Elevation ',' to Start "
          "Routing (',F8.2,').',/,17X,'Please check.')",
          m.BaseOfDamElevation, m.StartElevation);
    }
  }
  // 13. Lowest auxiliary-spillway crest.
  if (aux.Count == 0) {
    m.LowestAuxCrest = st.Elevation[1];
  } else {
    m.LowestAuxCrest = sp(1e20f);
    for (int k = 1; k <= aux.Count; ++k)
      m.LowestAuxCrest =
          std::min(m.LowestAuxCrest, aux.Spillway[static_cast<size_t>(k)].CrestElevation);
  }
  // 14. Drawdown values.
  if (m.DrawdownRun) {
    if (m.DrawdownFraction <= 0) {
      const double low = std::min(ps.HighStageCrest, m.LowestAuxCrest);
      if (!(low <= m.DrawdownElevation && m.DrawdownElevation <= st.Elevation[n])) {
        out.writeLine("Drawdown reference elevation outside limits.");
        m.Status = -1;
      }
    }
    if (m.DrawdownFraction > 1) {
      out.writeLine("Drawdown reference percentage must be in the range of 0.0 to 100.");
      m.Status = -1;
    }
    if (m.HydrographOmitted) {
      if (m.HydrographTimeStep <= 0) {
        m.HydrographTimeStep = sp(0.5f);
        m.NominalTimeStep = m.HydrographTimeStep;
        out.write("('^^^^^ Warning -- Hydrograph delta-T not given. Defaulting to ',F6.2,' hour.')",
                  m.HydrographTimeStep);
      }
      Column& t = m.INFLOW_HYDROGRAPH.Time;
      const int points = static_cast<int>(t.size()) - 1;
      for (int i = 2; i <= points; ++i) t[i] = t[i - 1] + m.HydrographTimeStep;
    }
  }
  // 15. Only for a dam with auxiliary spillways: without one the "low point" is the storage
  // table's first elevation, which check 7 has named already.
  if (aux.Count > 0 && m.LowestAuxCrest < m.BaseOfDamElevation) {
    out.write(
        "('^^^^^ Warning -- Base of dam elevation (',F8.2,') is above Aux. Spillway ',' low point "
        "(',F8.2,').',/,17X,'Please check.')",
        m.BaseOfDamElevation, m.LowestAuxCrest);
  }
  // 16.
  if (ps.HighStageCrest > 0 && ps.HighStageCrest > m.LowestCrestElevation) {
    out.write(
        "('^^^^^ Warning -- Prin. Spw. Crest (',F8.2,') is above low point on dam ','profile "
        "(',F8.2,').',/,17X,'Please check.')",
        ps.HighStageCrest, m.LowestCrestElevation);
  }
  // 17, 18.
  BuildSections();
  // A section far wider than any embankment (a slope typed as thousands to one) would keep the
  // overtopping computation running for minutes: the deck is refused like one without its
  // embankment records.
  const CrestSections& cs = m.CREST_SECTIONS;
  for (int i = 1; i <= cs.Points && m.Status == 0; ++i) {
    for (const double x : cs.Station[static_cast<size_t>(i)]) {
      if (!(std::abs(x) <= kMaxSectionWidth)) {
        out.write(
            "('***** Embankment cross-section wider than ',I6,' feet.',/,15X,'Please check data "
            "-- UPSTREAM, DAMCREST, DWNSTREAM or TEMPLATE.')",
            static_cast<int>(kMaxSectionWidth));
        MissingData(m, "UPSTREAM, DAMCREST, DWNSTREAM or TEMPLATE.");
        break;
      }
    }
  }
  // 19. Allowables.
  m.AllowableGrossStress = m.BareSoilSurface ? m.CriticalShearStress : sp(13.5f);
  m.AllowableStressIntegral = sp(1.04f) + sp(0.188f) * m.PlasticityIndex;
  m.GrainRoughness = std::max(std::pow(m.ParticleDiameter, sp(0.1667f)) / 39, sp(0.0156f));
}

void Loader::FieldBounds() {
  // Which conduit the principal spillway's fields describe: a riser's (rectangular by the page's
  // type code or by a height above zero, as PsData reads it) or a hood's; none when the spillway
  // is not computed (no spillway, or the structure table gives its discharges).
  const bool psComputed = !m.NoPrincipalSpillway && !m.TablePSDischarge;
  const bool hood = psComputed && m.HasHood;
  const bool riser = psComputed && m.HasInlet && !hood;
  const PsParameters& ps = m.PS_PARAMETERS;
  const std::string_view code = psDataCard.cols(71, 72);
  const bool rectangular = riser && (code == "SR" || code == "TR" || ps.ConduitHeight > 0);
  // A low stage orifice with an opening passes flow from its crest through the conduit, which
  // begins at the riser invert: the crest may not lie below it (a blank or 0 height or width is a
  // closed orifice).
  const bool lowOrifice = riser && ps.LowStageOrificeHeight > 0 && ps.LowStageOrificeWidth > 0;
  const char* riserInvert = "at or above the riser invert";
  // The embankment and the soil: values no dam has (a negative slope, width, diameter, cover,
  // erodibility or stress) made up a cross-section or an erosion rate. A zero is usable (a
  // vertical face has its own stop, a sharp crest, no cover, a non-erodible soil), and so is a
  // large value; an elevation may lie below the datum.
  const bool sections = m.OvertoppingMethod != kMethodDetailed;
  const bool earth = m.Surface == kSurfaceEarth;
  const bool breach = m.BreachAnalysis && m.HasHeadcutModel;
  const bool model1 = breach && m.HeadcutModel == 1, model2 = breach && m.HeadcutModel == 2;
  enum Bound { AtLeastZero, AboveZero, Count, AtLeast };
  struct Field {
    const simc::Card* card;
    const char* word;
    bool used;
    int first, last;
    const char* name;
    Bound bound;
    bool blankHasDefault;  // a blank field takes a default (or 0 where 0 is usable)
    double least = 0;      // with AtLeast: the bound
    const char* leastName = nullptr;
  };
  const bool coeffs = riser && m.HasCoeffs;
  const Field fields[] = {
      {&upstreamCard, "UPSTREAM", sections, 11, 20, "slope", AtLeastZero, true},
      {&damCrestCard, "DAMCREST", sections, 11, 20, "crest width", AtLeastZero, true},
      {&downstreamCard, "DWNSTREAM", sections, 11, 20, "slope", AtLeastZero, true},
      {&downstreamCard, "DWNSTREAM", earth, 31, 40, "vegetal cover factor", AtLeastZero, true},
      {&downstreamCard, "DWNSTREAM", earth, 61, 70, "representative diameter", AtLeastZero, true},
      {&hcModelCard, "HCMODEL", breach, 31, 40, "erodibility Kd", AtLeastZero, true},
      {&hcModelCard, "HCMODEL", model2, 41, 50, "undrained shear strength", AtLeastZero, true},
      {&hcModelCard, "HCMODEL", breach, 51, 60, "critical shear stress", AtLeastZero, true},
      {&hcModelCard, "HCMODEL", model1, 61, 70, "advance coefficient", AtLeastZero, true},
      {&psInletCard, "PSpINLET", riser, 11, 20, "entrance loss coefficient", AtLeastZero, true},
      {&psInletCard, "PSpINLET", riser, 21, 30, "weir length", AboveZero, false},
      // A riser's crest: blank, it would be taken as 0 ft. A hood's is its inlet invert, which
      // the hood's rating starts from: blank, it would be the STROUTE crest when that gives one,
      // else the first structure elevation, which is no elevation of the hood.
      {&psInletCard, "PSpINLET", riser || (hood && !(m.PSCrestCandidate > 0)), 31, 40,
       "crest elevation", AtLeast, false, -std::numeric_limits<double>::infinity(), ""},
      {&psInletCard, "PSpINLET", lowOrifice, 41, 50, "low stage orifice crest elevation", AtLeast,
       false, ps.InvertAtRiser, riserInvert},
      {&psInletCard, "PSpINLET", riser, 51, 60, "low stage orifice height", AtLeastZero, true},
      {&psInletCard, "PSpINLET", riser, 61, 70, "low stage orifice width", AtLeastZero, true},
      {&psDataCard, "PSpDATA", m.HasConduit && (riser || hood), 11, 15, "number of conduits", Count,
       false},
      {&psDataCard, "PSpDATA", m.HasConduit && riser, 16, 20, "conduit length", AboveZero, false},
      {&psDataCard, "PSpDATA", m.HasConduit && (riser || hood), 21, 30,
       rectangular ? "conduit width" : "conduit diameter", AboveZero, false},
      {&psDataCard, "PSpDATA", m.HasConduit && (riser || hood), 31, 40, "conduit height",
       rectangular ? AboveZero : AtLeastZero, !rectangular},
      // A hood's Manning's n is checked by its set-up ("Hood Inlet data error").
      {&psDataCard, "PSpDATA", m.HasConduit && riser, 41, 50, "conduit Manning's n", AboveZero,
       false},
      {&psCoeffsCard, "PSpCOEFFS", coeffs, 11, 20, "orifice discharge coefficient", AtLeastZero,
       true},
      {&psCoeffsCard, "PSpCOEFFS", coeffs, 21, 30, "orifice area", AtLeastZero, true},
      {&psCoeffsCard, "PSpCOEFFS", coeffs, 31, 40, "low stage weir coefficient", AtLeastZero, true},
      {&psCoeffsCard, "PSpCOEFFS", coeffs, 41, 50, "low stage orifice coefficient", AtLeastZero,
       true},
      {&psCoeffsCard, "PSpCOEFFS", coeffs, 51, 60, "weir coefficient", AboveZero, true},
      {&psCoeffsCard, "PSpCOEFFS", coeffs, 61, 70, "fillet", AtLeastZero, true},
      // A blank or 0 length from the bend to the outlet is a straight hood.
      {&psHoodCard, "PSpHOOD", hood, 21, 30, "length from bend to outlet", AtLeastZero, true},
      {&psHoodCard, "PSpHOOD", hood, 41, 50, "outlet elevation", AtLeast, false,
       -std::numeric_limits<double>::infinity(), ""},
      {&psHoodCard, "PSpHOOD", hood, 51, 60, "hood weir coefficient", AboveZero, true},
      {&psHoodCard, "PSpHOOD", hood, 61, 70, "hood entrance loss coefficient", AtLeastZero, true},
  };
  static constexpr const char* kBound[] = {"0 or more", "above zero", "1 or more"};
  for (const Field& f : fields) {
    if (!f.used) continue;
    const std::string word(f.word);
    const std::string bound = f.bound == AtLeast ? f.leastName : kBound[f.bound];
    const std::string_view text = f.card->cols(f.first, f.last);
    if (simc::ALLBLANK(text, f.last - f.first + 1)) {
      if (!f.blankHasDefault)
        MissingData(m, word + ": " + f.name + (bound.empty() ? "" : " " + bound) + ".");
      continue;
    }
    const double v = simc::XGET(f.card->view(), f.first, f.last);
    // A count of conduits is whole: 1.5 would run as 1 while the file keeps 1.5.
    const bool whole = f.bound != Count || v == std::trunc(v);
    const bool ok = f.bound == AtLeastZero ? v >= 0
                    : f.bound == AboveZero ? v > 0
                    : f.bound == Count     ? v >= 1 && whole
                                           : v >= f.least;
    if (ok || m.Status != 0) continue;
    m.Status = kStatusPsValue;
    m.ValueOfSpillway = word.starts_with("PSp");
    std::string must = !whole ? "a whole number" : bound;
    if (f.bound == AtLeast && *f.leastName != '\0')
      must += " (" + std::string(Trim(simc::formatText("(F12.2)", f.least))) + ")";
    m.PsValueWhat = word + ": " + f.name + " \"" + std::string(Trim(text)) + "\" (columns " +
                    std::to_string(f.first) + "-" + std::to_string(f.last) + ") must be " + must +
                    ".";
  }
}

void Loader::BuildSections() {
  const CrestProfile& cp = m.CREST_PROFILE;
  CrestSections& cs = m.CREST_SECTIONS;
  const TemplateTable& t = m.TEMPLATE_TABLE;
  const double b = m.BaseOfDamElevation;
  const bool detailed = m.OvertoppingMethod == kMethodDetailed;
  // The sizing pass chose the vertex count from column 11 of OPTION alone; size the sections
  // for the method the loading recognised.
  cs.Points = cp.Count;
  cs.Vertices = detailed ? t.Count : 4;
  cs.Station.resize(static_cast<size_t>(cp.Count) + 1);
  cs.Elevation.resize(static_cast<size_t>(cp.Count) + 1);
  for (int i = 1; i <= cp.Count; ++i) {
    cs.Station[static_cast<size_t>(i)].resize(static_cast<size_t>(cs.Vertices) + 1, 0.0);
    cs.Elevation[static_cast<size_t>(i)].resize(static_cast<size_t>(cs.Vertices) + 1, 0.0);
  }
  for (int i = 1; i <= cp.Count; ++i) {
    const double z = cp.Elevation[i];
    Column& x = cs.Station[static_cast<size_t>(i)];
    Column& e = cs.Elevation[static_cast<size_t>(i)];
    if (!detailed) {
      x[1] = 0;
      e[1] = b;
      x[2] = (z - b) * m.UpstreamSlope;
      e[2] = z;
      x[3] = x[2] + m.CrestWidth;
      e[3] = z;
      x[4] = x[3] + (z - b) * m.DownstreamSlope;
      e[4] = b;
    } else {
      const int mm = t.Count;
      for (int j = 1; j <= mm; ++j) {
        x[j] = t.Station[j];
        e[j] = (j == 1 || j == mm) ? t.Elevation[j] : t.Elevation[j] + (z - t.LargestElevation);
      }
    }
  }
  cs.DownstreamStart = detailed ? t.SlopeRow : 3;

  SectionRoughness& r = m.SECTION_ROUGHNESS;
  std::fill(r.Values.begin(), r.Values.end(), 0.0);
  double downstreamFace = m.DownstreamRetardance;
  double upstreamFace = m.UpstreamRetardance;
  if (detailed) {
    const int mm = t.Count;
    double sum = 0;
    for (int j = 2; j <= mm - 2; ++j) sum += t.SegmentValue[j];
    m.CrestRetardance = sum / (mm - 3);
    upstreamFace = t.SegmentValue[1];
    downstreamFace = t.SegmentValue[mm - 1];
  }
  for (int s = 1; s <= r.Segments; ++s) {
    r(1, s, 1) = upstreamFace;
    r(2, s, 1) = m.CrestRetardance;
    r(3, s, 1) = downstreamFace;
    r(3, s, 2) = m.CoverFactor;
    r(3, s, 3) = m.MaintenanceCode;
  }
  if (detailed) {
    for (int i = 1; i <= cp.Count; ++i) {
      if (std::fabs(cp.Elevation[i] - m.LowestCrestElevation) > 10) {
        out.writeLine(
            "^^^^^ Warning -- Crest Profile has an elevation difference greater than 10 feet. "
            "Please check.");
        break;
      }
    }
  }
}

}  // namespace orvane::breach
