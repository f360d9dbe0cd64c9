// Readers of the geometry and material tables: ASCOORD, ASMATERIAL, ASSURFACE
// and ASSPRFL.

#include <cmath>
#include <limits>

#include "sim/spillway/fmt.h"
#include "sim/spillway/loader.h"

namespace orvane::spillway {

// Gives the tables their starting size and clears them. readASCOORD and readASSPRFL size their own
// arrays again, so a table with more points than counted here still fits.
void Job::size(const Counts& c) {
  // Two rows past the NMAT materials belong to the fills: NMAT + 1 to the topsoil fill and NMAT +
  // 2 to the general fill, which readASMATERIAL names and fills in. With 4 materials these are
  // rows 5 and 6.
  const int32_t lines = c.NMAT + 2;
  XMAT.clear();
  YMAT.clear();
  XMAT.ensure(c.MAXPTS, c.NMAT);
  YMAT.ensure(c.MAXPTS, c.NMAT);
  NPTMAT.assign(lines, 0);
  // The widths match what readASCOORD stores: 10 columns for the description, and 20 columns plus
  // 10 blanks for the name.
  MATDESC.assign(lines, std::string(10, ' '));
  MATNAME.assign(std::max(lines, c.NWORKPTS), std::string(30, ' '));
  PINDEX.assign(lines, 0.0f);
  DIAM.assign(lines, 0.0f);
  PCLAY.assign(lines, 0.0f);
  DENSITY.assign(lines, 0.0f);
  KH.assign(lines, 0.0f);
  PROPSET.assign(lines, 0);
  MATORDER.assign(std::max(c.NMAT, 1), 0);
  PRFLSTA.assign(c.NPRFPTS, 0.0f);
  PRFLELEV.assign(c.NPRFPTS, 0.0f);
  EXSTA.assign(c.NPRFPTS, 0.0f);
  EXELEV.assign(c.NPRFPTS, 0.0f);
}

namespace {

// Reads the R rows of a coordinate table (three station-elevation pairs per
// row) into x and y, points 1 .. 3R. A point with a station and a blank
// elevation stops the job (false after its message): read as 0, the elevation
// would put the point at 0 ft. `card` names the table's card, `table` the table in the message.
bool readPairs(Sim& sim, int32_t rows, Vec1<float>& x, Vec1<float>& y, const std::string& card,
               const std::string& table) {
  x.ensure(3 * rows);
  y.ensure(3 * rows);
  CardRec row;
  for (int32_t k = 1; k <= rows; ++k) {
    nextCard(sim, row);
    const std::string where = "row " + std::to_string(k) + " of the " + card + " table";
    // Pair j of row k is point 3k - 2 + j, so row 2 holds points 4 to 6. The messages of the
    // readers go back from point to row with (k + 2) / 3: point 7 gives row 3.
    for (int j = 0; j < 3; ++j) {
      const NumField sta = kPointRowFields[2 * j], elev = kPointRowFields[2 * j + 1];
      x(3 * k - 2 + j) = realField(row, sta, where);
      y(3 * k - 2 + j) = realField(row, elev, where);
      // Needs the text of the columns, because a blank elevation and a typed 0 read as the same
      // number.
      if (pointElevationMissing(row.cols(sta.first, sta.last), row.cols(elev.first, elev.last)))
        return fatal(
            sim, {" ***** Error - Point " + I(2, 3 * k - 2 + j) + " of the " + table +
                      " table has a station",
                  X(19) + "but no elevation: columns " + std::to_string(elev.first) + "-" +
                      std::to_string(elev.last) + " of row " + std::to_string(k) + " are blank."});
    }
  }
  return true;
}

// Drops the fraction towards zero, so 350.7 gives 350 and -3.7 gives -3. Values from 2e9 up give
// the largest int32_t, and those from -2e9 down the smallest.
int32_t truncToInt(float v) {
  // The test is negated so that a NaN, which fails both comparisons, takes the return below and
  // gives the smallest value. Converting a float outside the range of int32_t would be undefined
  // behaviour.
  if (!(v > -2.0e9f && v < 2.0e9f))
    return v > 0.0f ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Warns of a field left blank where a number is always given: it reads as 0.
void blankFieldWarning(Sim& sim, const CardRec& row, NumField f, const std::string& where,
                       const std::string& name) {
  if (!fieldBlank(row.cols(f.first, f.last))) return;
  warning(sim, true,
          {" ***** Warning - " + name + " left blank in columns " + std::to_string(f.first) + "-" +
               std::to_string(f.last) + " of",
           X(17) + where + ": read as 0."});
}

std::string profileNumberError(int32_t n) {
  return " ***** Error(44) - Invalid input Profile Number (" + I(2, n) +
         "), must be between 41 and 50.";
}

}  // namespace

// Works on one table, the line of one material, per call. NCOORD, kept in the job, ties the calls
// together: it counts the tables and holds them to the order 1, 2, 3. The record of material 1
// also sets the surface type. A refused table leaves what was stored up to then in the job.
bool readASCOORD(Sim& sim, const CardRec& card) {
  Job& job = sim.job;
  const Counts& counts = sim.run.counts;
  const std::string where = "the ASCOORD record";
  const int32_t m = intField(card, kAscoordFields[0], where);

  // The barrier station and breach depth come from the first record; later records do not change
  // them.
  if (!job.coordSeen) {
    job.coordSeen = true;
    if (coordBarrierGiven(card.rest)) {
      job.BARSTA = realField(card, kAscoordBarrierStation, where);
      job.BARFLAG = true;
    } else {
      job.BARFLAG = false;
    }
    if (!coordCrestBarrierGiven(card.rest)) {
      job.CBDEPTH = -1.0f;
      job.CBFLAG = false;
    } else {
      job.CBDEPTH = realField(card, kAscoordBreachDepth, where);
      job.CBFLAG = true;
    }
  }
  // A number out of range names no material line: the table's layer would be left out.
  if (m < 1 || m > counts.NMAT)
    return fatal(sim, {" ***** Error - Material number " + I(2, m) + " on the ASCOORD record is " +
                           "outside of range 1 to " + I(2, counts.NMAT) + ",",
                       X(19) + "the number of ASCOORD tables."});
  ++job.NCOORD;
  // The count was raised just before, so the second table must be material 2. If it names 3, the
  // message speaks of material 2 and its 0 points, as that is the line left without data.
  if (m != job.NCOORD) {
    // A table out of order (or repeated) leaves material NCOORD without a line.
    return fatal(sim, {" ***** Error(20) - Number of points, " + I(2, 0) + " on ASCOORD material " +
                           I(2, job.NCOORD) + " table,",
                       X(19) + "outside of range 2 to 21 points."});
  }
  job.MATDESC(m) = card.cols(21, 30);
  job.MATNAME(m) = card.cols(51, 70) + std::string(10, ' ');
  // The first character that is not blank in columns 31 to 40 decides, so "Yes" and "y" both give
  // 'Y'. SRFRFN takes the existing surface for 'Y' and the ASSPRFL profile otherwise.
  if (m == 1) {
    const std::string s = card.cols(31, 40);
    const auto p = s.find_first_not_of(' ');
    const char c = p == std::string::npos ? ' ' : s[p];
    if (c == 'Y' || c == 'y') {
      job.SURFTYPE = 'Y';
    } else if (c == 'N' || c == 'n') {
      job.SURFTYPE = 'N';
    } else {
      job.SURFTYPE = 'N';
      warning(sim, false,
              {" ***** Warning - Surface of ASCOORD tables not designated as to type.",
               X(17) + "Assumed to be Natural Ground(N)."});
    }
  }

  int32_t rows = 0;
  if (!RECCOUNT(sim, rows)) return errorExit(sim);
  job.XMAT.assignColumn(m, std::max(3 * rows, counts.MAXPTS));
  job.YMAT.assignColumn(m, std::max(3 * rows, counts.MAXPTS));
  const std::string table = "ASCOORD material " + I(2, m);
  if (!readPairs(sim, rows, job.XMAT.column(m), job.YMAT.column(m), "ASCOORD", table)) return false;

  int32_t n = 0;
  // Rows carry three pairs, so the unused pairs of the last row read as zeros and are trimmed from
  // the end. With 4 rows and two blank pairs, k goes 12, 11, 10 and n is 10. Points before n may
  // hold a 0, as this scan stops at n.
  for (int32_t k = 3 * rows; k >= 1; --k) {
    if (job.XMAT(k, m) > 0.0f && job.YMAT(k, m) > 0.0f) {
      n = k;
      break;
    }
  }
  job.NPTMAT(m) = n;
  // The table ends at its last point with a distance and an elevation above 0: a point after
  // it that holds a value (an elevation at or below 0, say) would be dropped.
  for (int32_t k = n + 1; n >= 2 && k <= 3 * rows; ++k)
    if (coordPointLeftOut(job.XMAT(k, m), job.YMAT(k, m)))
      return fatal(sim,
                   {" ***** Error - Point " + I(2, k) + " of the " + table + " table is left out:",
                    X(19) + "the table ends at its last point with a distance and an",
                    X(19) + "elevation above 0.  Check row " + I(2, (k + 2) / 3) + "."});
  if (n < 2 || n > counts.MAXPTS) {
    return fatal(sim, {" ***** Error(20) - Number of points, " + I(2, n) + " on ASCOORD material " +
                           I(2, m) + " table,",
                       X(19) + "outside of range 2 to 21 points."});
  }
  // Equal distances pass, so a line may have a vertical step. A long gap brings a warning and
  // reading goes on, while a decrease stops the job.
  for (int32_t k = 2; k <= n; ++k) {
    if (job.XMAT(k, m) - job.XMAT(k - 1, m) > 5000.0f)
      warning(sim, true,
              {" ***** Warning - Distance to ASCOORD point " + I(2, k) + ", material " + I(2, m) +
               ", exceeds 5,000 ft."});
    if (job.XMAT(k, m) < job.XMAT(k - 1, m))
      return fatal(sim, {" ***** Error(19) - Distances decreasing in ASCOORD material " + I(2, m) +
                             " table.",
                         X(19) + "Check point " + I(2, k) + " in table."});
  }
  for (int32_t k = 2; k <= n; ++k) {
    const std::initializer_list<std::string> text = {
        " ***** Warning - Elevation increment to ASCOORD point " + I(2, k) + ", material " +
            I(2, m) + ",",
        X(17) + " exceeds 50 ft."};
    if (job.YMAT(k, m) - job.YMAT(k - 1, m) > 50.0f) warning(sim, true, text);
    if (job.YMAT(k - 1, m) - job.YMAT(k, m) > 50.0f) warning(sim, true, text);
  }
  if (m > 1) {
    const int32_t na = job.NPTMAT(m - 1);
    const float firstAbove = job.XMAT(1, m - 1), lastAbove = job.XMAT(na, m - 1);
    // Some separation is accepted: with the material above running from 0 to 500, a line starting
    // at 600 passes and one starting at 601 is reported. This is a notice and does not stop the
    // job. The line of material m - 1 is already in place, because the tables must come in order.
    if (job.XMAT(n, m) + 100.0f <= firstAbove || job.XMAT(1, m) - 100.0f > lastAbove)
      message(sim,
              {" ***** Message - Material " + I(2, m) + ", X-distances are not within the range",
               X(17) + "of the material above it."});
  }
  job.COORDFLAG = 1;
  return true;
}

namespace {

// The density consistency warnings of one material row.
void densityChecks(Sim& sim, int32_t m) {
  const Job& job = sim.job;
  const float d = job.DENSITY(m), diam = job.DIAM(m), pi = job.PINDEX(m), clay = job.PCLAY(m),
              kh = job.KH(m);
  const std::string mat = I(3, m) + ")";
  const std::string inconsistent = X(17) + "appears inconsistent with Density of" + F(6, 0, d);
  const std::string diamHead =
      " ***** Warning - Representative Diameter of " + F(7, 4, diam) + " in (Material" + mat;
  auto plain = [&](const std::string& head) { warning(sim, true, {head, inconsistent + "0."}); };
  auto withKh = [&](const std::string& head) {
    warning(
        sim, true,
        {head, inconsistent + " and Headcut ", X(17) + "Erodibility Index of" + F(8, 1, kh) + "."});
  };
  // Density chooses the checks. Above 145 a small diameter, plasticity or clay is reported; at 120
  // or less, a large diameter or a high headcut index. In between, an index of 1 or more brings
  // the first set, and a lower index with some plasticity brings the checks on a large diameter
  // and on plasticity over 100.
  if (d > 145.0f) {
    if (diam < 1.0f) plain(diamHead);
    if (pi > 0.0f)
      plain(" ***** Warning - Plasticity Index value of " + F(6, 1, pi) + " (Material" + mat);
    if (clay > 0.0f)
      plain(" ***** Warning - Percent Clay value of " + F(7, 4, clay) + " (Material" + mat);
  } else if (d <= 120.0f) {
    if (diam > 12.0f) plain(diamHead);
    if (kh > 1.0f)
      plain(" ***** Warning - Headcut Erodibility Index of " + F(8, 1, kh) + " (Material" + mat);
  } else if (kh >= 1.0f) {
    if (diam < 1.0f) withKh(diamHead);
    if (pi > 0.0f)
      withKh(" ***** Warning - Plasticity Index value OF " + F(6, 1, pi) + " (MATERIAL" + mat);
    if (clay > 0.0f)
      withKh(" ***** Warning - Percent Clay value OF " + F(6, 1, clay) + " (MATERIAL" + mat);
  } else if (pi > 0.0f) {
    if (diam > 12.0f) withKh(diamHead);
    if (pi > 100.0f)
      withKh(" ***** Warning - Plasticity Index value OF " + F(6, 1, pi) + " (MATERIAL" + mat);
  }
}

}  // namespace

// Reads the record, then one row of properties per material. A row's number names either a
// material or a fill, and a fill number is turned into row NMAT + 1 or NMAT + 2 before anything is
// stored. The order matters: TSMAT and GFMAT must be settled before the rows are matched against
// them, and the ASCOORD tables must come first if NCOORD is to set the limit.
bool readASMATERIAL(Sim& sim, const CardRec& card) {
  Job& job = sim.job;
  const int32_t nmat = sim.run.counts.NMAT;
  const std::string where = "the ASMATERIAL record";
  job.TSMAT = intField(card, kAsmaterialFields[0], where);
  job.GFMAT = intField(card, kAsmaterialFields[1], where);
  job.LOADFAC = realField(card, kAsmaterialFields[2], where);
  sim.run.MATTITLE = card.cols(41, 70);
  // Keeps the number as entered, before the changes below.
  job.GFMATIN = job.GFMAT;
  if (job.GFMAT == 0) job.GFMAT = 1;
  // A factor of 0 becomes 1 without a warning; 9 becomes 1 with one. The message must come before
  // the reset, since it prints the entered value.
  if (job.LOADFAC != 0.0f && (job.LOADFAC < 1.0f || job.LOADFAC > 8.0f))
    warning(sim, false,
            {" ***** Warning - Integrity Load Factor entered (" + F(5, 2, job.LOADFAC) +
                 ") less than 1.0, or",
             X(17) + "greater than 8.  Used 1.0 for this run."});
  if (job.LOADFAC < 1.0f || job.LOADFAC > 8.0f) job.LOADFAC = 1.0f;
  job.MATDESC(nmat + 1) = "T/S_Fill  ";
  job.MATDESC(nmat + 2) = "Gen_Fill  ";
  // Turning 50 into 100 sends it through the test below, so 50, negative numbers and numbers over
  // 99 end as 99. A 0 was made 1 above and passes.
  if (job.GFMAT == 50) job.GFMAT = 100;
  if (job.GFMAT > 99 || job.GFMAT < 1) {
    warning(sim, false,
            {" ***** Warning - Topsoil and Gen. Fill material numbers must be from 1 TO 99.",
             X(17) + "Material number " + I(2, job.GFMAT) +
                 " changed to Number of Materials + 1 if Topsoil,",
             X(17) + "Number of Materials + 2 if Gen. Fill."});
    job.GFMAT = 99;
  }

  int32_t rows = 0;
  if (!RECCOUNT(sim, rows)) return errorExit(sim);
  CardRec row;
  const int32_t limit = job.NCOORD > 0 ? job.NCOORD : nmat;
  bool topsoilNamed = false;  // a row is the topsoil's
  for (int32_t k = 1; k <= rows; ++k) {
    nextCard(sim, row);
    const std::string rowWhere = "row " + std::to_string(k) + " of the ASMATERIAL table";
    int32_t m = intField(row, kAsmaterialRowFields[0], rowWhere);
    // Looks at the number as typed, since the steps below may change m.
    if (topsoilRowNamed(m, job.TSMAT)) topsoilNamed = true;
    const auto refuse = [&](int32_t num) {
      return fatal(sim,
                   {" ***** Error(25) - Material " + I(2, num) +
                        " in the ASMATERIAL table Does not agree with ",
                    X(19) + "Material numbers from the " + I(2, job.NCOORD) + " ASCOORD tables."});
    };
    if (m < 1) return refuse(m);
    // These tests run in turn and make a number past the materials into a fill row. With 4
    // materials, TSMAT 50 and GFMAT 1, rows numbered 50, 99 or 120 become 5; with GFMAT 99 and
    // TSMAT 1, they become 6.
    if (m > limit) {
      if (m == job.TSMAT) m = nmat + 1;
      if (m == job.GFMAT) m = nmat + 2;
      if (m > 99 && job.TSMAT == 50) m = nmat + 1;
      if (m == 99 && job.TSMAT == 50) m = nmat + 1;
      if (m > 99 && job.GFMAT == 99) m = nmat + 2;
      if (m == 50 && job.GFMAT == 99) m = nmat + 2;
      if (m != nmat + 1 && m != nmat + 2) return refuse(m);
    }
    const float pi = realField(row, kAsmaterialRowFields[1], rowWhere);
    const float diam = realField(row, kAsmaterialRowFields[2], rowWhere);
    const float clay = realField(row, kAsmaterialRowFields[3], rowWhere);
    blankFieldWarning(sim, row, kAsmaterialRowFields[kAsmaterialClayField - 1], rowWhere,
                      "Percent Clay");
    const float dens = realField(row, kAsmaterialRowFields[4], rowWhere);
    const float kh = realField(row, kAsmaterialRowFields[5], rowWhere);
    // Stored before the range checks, because densityChecks reads the values back from the job. A
    // refused value is therefore already in the tables when the job stops.
    job.PINDEX(m) = pi;
    job.DIAM(m) = diam;
    job.PCLAY(m) = clay;
    job.DENSITY(m) = dens;
    job.KH(m) = kh;
    job.PROPSET(m) = 1;

    // A negative Percent Clay is a second use of the field: its size is a detachment rate
    // coefficient, so -0.5 means 0.5. The clay tests in densityChecks look for values above 0 and
    // pass over it.
    if (clay < 0.0f)
      message(sim, {" ***** Message - Detachment Rate Coefficient" + F(5, 2, std::fabs(clay)) +
                    " give for Material " + I(2, m) + "."});
    if (plasticityIndexRefused(pi))
      return fatal(sim, {" ***** Error(116) - Plasticity Index of " + F(5, 1, pi) +
                         " for Material " + I(2, m) + " out of range."});
    if (diameterRefused(diam))
      return fatal(sim, {" ***** Error(117) - Representative Diameter of " + F(5, 1, diam) +
                             " for Material " + I(2, m),
                         X(20) + " out of range."});
    if (percentClayRefused(clay))
      return fatal(sim, {" ***** Error(112) - Percent Clay of " + F(4, 0, clay) +
                         "% for Material " + I(2, m) + " out of range."});
    if (densityBelowUsual(dens) || densityAboveUsual(dens))
      warning(sim, true,
              {" ***** Warning - Density value of " + F(6, 0, dens) + " lb/ft^3 (Material" +
                   I(3, m) + ")",
               X(17) + "is outside of the usual range."});
    if (headcutIndexUnusual(kh))
      warning(sim, true,
              {" ***** Warning - Headcut Erodibility Index of " + F(11, 4, kh) + " (Material" +
                   I(3, m) + ")",
               X(17) + "is outside of the usual range."});
    if (diameterLarge(diam))
      warning(sim, true,
              {" ***** Warning - Representative Diameter of " + F(6, 0, diam) + " in (Material" +
                   I(3, m) + ")",
               X(17) + "is unusuall large."});
    if (detachmentRateLarge(clay))
      warning(sim, true,
              {" ***** Warning - Erosion Rate Coefficient of " + F(8, 3, -clay) + " (Material" +
                   I(3, m) + ")",
               X(17) + "is unusuall large."});
    densityChecks(sim, m);

    // A fill may borrow an ordinary material. With 4 materials and GFMAT 1, the values of row 1
    // are also copied to row 6, and when TSMAT is 1 too, to row 5. A 0 in the list means no copy.
    if (m <= limit) {
      for (int32_t fill : {job.TSMAT == m ? nmat + 1 : 0, job.GFMAT == m ? nmat + 2 : 0}) {
        if (fill == 0) continue;
        job.PINDEX(fill) = pi;
        job.DIAM(fill) = diam;
        job.PCLAY(fill) = clay;
        job.DENSITY(fill) = dens;
        job.KH(fill) = kh;
        job.PROPSET(fill) = 1;
      }
    }
  }
  // A topsoil number past the materials must name a row: else the row after the materials
  // would be taken for the topsoil whatever its number.
  job.TSNOROW = job.TSMAT > limit && !topsoilNamed ? job.TSMAT : 0;
  job.MATFLAG = 1;
  return true;
}

// Rows are stored first and compared with one another afterwards, since those checks need both
// neighbours. NREACH and SURFFLAG are set at the end, so a refused table leaves both as they were.
bool readASSURFACE(Sim& sim, const CardRec& card) {
  Job& job = sim.job;
  const std::string where = "the ASSURFACE record";
  const int32_t prof = intField(card, kAssurfaceFields[0], where);
  const float exitEnd = realField(card, kAssurfaceFields[1], where);
  const float stress = realField(card, kAssurfaceFields[2], where);
  job.SURFPROF = prof;
  if (prof < 41 || prof > 50) return fatal(sim, {profileNumberError(prof)});
  job.EXITEND = exitEnd;
  // Keeps the station in whole feet, 350.7 as 350; with a station of 0 or less the old value
  // stays. The IEXITEND that SRFRFN returns is a point number instead.
  if (exitEnd > 0.0f) job.IEXITEND = truncToInt(exitEnd);
  job.ETSTRESS = stress;

  int32_t rows = 0;
  if (!RECCOUNT(sim, rows)) return errorExit(sim);
  if (rows == 0)
    return fatal(
        sim, {" ***** Error(33) - Minimum of one surface record is required in ASSURFACE table."});
  // Every table gets reach storage of its own size.
  job.RCHBEG.assign(rows + 1, 0.0f);
  job.RCHEND.assign(rows + 1, 0.0f);
  job.RCHCI.assign(rows, 0.0f);
  job.RCHCOVER.assign(rows, 0.0f);
  job.RCHROOT.assign(rows, 0.0f);
  job.RCHMAINT.assign(rows, 0);

  CardRec row;
  for (int32_t k = 1; k <= rows; ++k) {
    nextCard(sim, row);
    const std::string rowWhere = "row " + std::to_string(k) + " of the ASSURFACE table";
    job.RCHBEG(k) = realField(row, kAssurfaceRowFields[0], rowWhere);
    job.RCHEND(k) = realField(row, kAssurfaceRowFields[1], rowWhere);
    job.RCHCI(k) = realField(row, kAssurfaceRowFields[2], rowWhere);
    job.RCHCOVER(k) = realField(row, kAssurfaceRowFields[3], rowWhere);
    blankFieldWarning(sim, row, kAssurfaceRowFields[kAssurfaceCoverField - 1], rowWhere,
                      "Vegetal Cover Factor");
    const float code = realField(row, kAssurfaceRowFields[4], rowWhere);
    job.RCHROOT(k) = realField(row, kAssurfaceRowFields[5], rowWhere);
    // The code is read as a real so that a fraction can be noticed: 2.5 brings the warning and is
    // stored as 2.
    if (code != std::trunc(code))
      warning(sim, false,
              {" ***** Warning - Maintenance Code value " + F(4, 2, code) + " on record " +
                   I(2, k) + " was entered as a real",
               X(17) + "number.  Check input--have columns been transposed?"});
    job.RCHMAINT(k) = truncToInt(code);
    // A negative depth would be taken for none and defaulted.
    if (rootDepthRefused(job.RCHROOT(k)))
      return fatal(sim, {" ***** Error - Rooting Depth " + F(6, 1, job.RCHROOT(k)) +
                         " of ASSURFACE Reach " + I(2, k) + " cannot be negative."});
    // Negative depths were refused above; the negated test would also set a NaN to 0.
    if (!(job.RCHROOT(k) > 0.0f)) job.RCHROOT(k) = 0.0f;
  }
  // Reaches follow one another downstream: one whose stations go back would give the channel
  // below it the conditions of the wrong rows.
  for (int32_t k = 2; k <= rows; ++k) {
    // Equal stations pass. When both stations go back, the message names the beginning one. Ending
    // stations that pass are already in the order into which SRFRFN sorts the rows.
    const bool begin = job.RCHBEG(k) < job.RCHBEG(k - 1);
    if (begin || job.RCHEND(k) < job.RCHEND(k - 1))
      return fatal(sim, {std::string(" ***** Error - Reach ") + (begin ? "Beginning" : "Ending") +
                             " stations in ASSURFACE table must increase in the Downstream",
                         X(17) + "direction.  Check record " + I(2, k) + "."});
  }
  // A reach runs downstream: one that ends above its beginning would give the stretch between
  // the two stations the conditions of the next reach.
  for (int32_t k = 1; k <= rows; ++k)
    if (reachReversed(job.RCHBEG(k), job.RCHEND(k)))
      return fatal(sim, {" ***** Error - Reach Ending station " + F(7, 1, job.RCHEND(k)) +
                             " is upstream of its Beginning station",
                         X(19) + F(7, 1, job.RCHBEG(k)) + " in ASSURFACE table.  Check record " +
                             I(2, k) + "."});
  // Each reach begins where the one before it ends: the stretch of a gap would take the next
  // reach's surface, that of an overlap the previous reach's.
  for (int32_t k = 2; k <= rows; ++k)
    if (reachDetached(job.RCHEND(k - 1), job.RCHBEG(k)))
      return fatal(sim, {" ***** Error - Reach Beginning station " + F(7, 1, job.RCHBEG(k)) +
                             " is not the Ending station " + F(7, 1, job.RCHEND(k - 1)),
                         X(19) + "of the reach before it in ASSURFACE table.  Check record " +
                             I(2, k) + "."});
  // Agrees with SRFRFN, whose walk keeps the last reach for the rest of the surface.
  if (job.EXITEND > 0.0f && job.EXITEND > job.RCHEND(rows))
    warning(sim, false,
            {" ***** Warning - Last record in ASSURFACE table should contain values to",
             X(17) + "the End of the Exit Channel.  Values on the last record",
             X(17) + "are used to the Valley Floor."});
  job.NREACH = rows;
  job.SURFFLAG = 1;
  return true;
}

// Reads the profile that SRFRFN uses when the surface type is not 'Y'. NPRFL is stored before the
// checks on the points, so PRFLFLAG, set last, is what shows that the table was accepted.
bool readASSPRFL(Sim& sim, const CardRec& card) {
  Job& job = sim.job;
  const std::string where = "the ASSPRFL record";
  const int32_t prof = intField(card, kAssprflFields[0], where);
  const float depth = realField(card, kAssprflFields[1], where);
  job.PRFLPROF = prof;
  if (prof < 41 || prof > 50) return fatal(sim, {profileNumberError(prof)});
  // A fill cannot be less than none deep: a negative depth would be taken as no topsoil.
  if (depth < 0.0f)
    return fatal(sim, {" ***** Error - Constructed Topsoil Fill Depth " + F(5, 1, depth) +
                       " cannot be negative."});
  job.TSDEPTH = depth;
  if (depth > 5.0f)
    warning(
        sim, false,
        {" ***** Warning - Constructed Topsoil Fill Depth " + F(4, 1, depth) + " exceeds 5 ft."});

  int32_t rows = 0;
  if (!RECCOUNT(sim, rows)) return errorExit(sim);
  // At least NPRFPTS long, as in Job::size, and cleared so that a second table does not keep
  // points of the first.
  job.PRFLSTA.assign(std::max(3 * rows, sim.run.counts.NPRFPTS), 0.0f);
  job.PRFLELEV.assign(std::max(3 * rows, sim.run.counts.NPRFPTS), 0.0f);
  if (!readPairs(sim, rows, job.PRFLSTA, job.PRFLELEV, "ASSPRFL", "ASSPRFL")) return false;

  int32_t n = 0;
  for (int32_t k = 3 * rows; k >= 1; --k) {
    // One value above 0 is enough here, unlike in ASCOORD, so a last point at elevation 0 counts
    // if its station is above 0.
    if (job.PRFLSTA(k) > 0.0f || job.PRFLELEV(k) > 0.0f) {
      n = k;
      break;
    }
  }
  job.NPRFL = n;
  // The table ends at its last point with a station or an elevation above 0: a point after it
  // that holds a value (a negative one) would be dropped.
  for (int32_t k = n + 1; n >= 2 && k <= 3 * rows; ++k)
    if (coordPointLeftOut(job.PRFLSTA(k), job.PRFLELEV(k)))
      return fatal(sim, {" ***** Error - Point " + I(2, k) + " of the ASSPRFL table is left out:",
                         X(19) + "the table ends at its last point with a station or an",
                         X(19) + "elevation above 0.  Check row " + I(2, (k + 2) / 3) + "."});
  if (n < 2)
    return fatal(sim, {" ***** Error(30) - Minimum of 2 points is required in ASSPRFL table."});
  for (int32_t k = 2; k <= n; ++k) {
    // Equal stations pass here; SRFRFN later sets them 0.01 ft apart.
    if (job.PRFLSTA(k) < job.PRFLSTA(k - 1))
      return fatal(sim, {" ***** Error(29) - Distances in ASSPRFL table must increase in the" +
                         X(19) + "Downstream direction.  Check point " + I(2, k) + "."});
  }
  job.ICREST = 1;
  // Picks the last of the highest points, and a later point up to 0.001 ft lower still takes over.
  // Elevations 100, 105, 105, 98 give 3.
  for (int32_t k = 2; k <= n; ++k)
    if (job.PRFLELEV(job.ICREST) - job.PRFLELEV(k) <= 0.001f) job.ICREST = k;
  job.PRFLFLAG = 1;
  return true;
}

}  // namespace orvane::spillway
