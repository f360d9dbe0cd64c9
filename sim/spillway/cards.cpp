// Readers of the single cards of a job and of the hydrograph table: header,
// HYD, POOLDATA, BTMWIDTH, ASDATA, MORDU and GO,HYD.

#include <algorithm>
#include <vector>

#include "sim/spillway/fmt.h"
#include "sim/spillway/loader.h"

#include "sim/common/hydraulics.h"

namespace orvane::spillway {

// Gives the curve index for a retardance class letter. readASDATA stores it only when it is above
// 0, so a letter with no index leaves CLASSCI as it was.
float classCurveIndex(char letter) {
  return simc::retardanceClassIndex(letter);
}

// Refuses the job when the date in columns 11-20 is not accepted. The header text is stored only
// after that test, so a refused card leaves HDRTEXT unchanged.
bool LPELT2(Sim& sim, const CardRec& card) {
  const std::string date = card.cols(11, 20);
  if (!deckDateAccepted(date)) {
    message(sim, {std::string(" The date given, ") + date + ", is incorrect.  It should be " +
                  std::string(kDeckDate) + " or " + std::string(kDeckDateLater) + "."});
    return errorExit(sim);
  }
  sim.run.HDRTEXT = card.cols(21, 70);
  return true;
}

// Reads the table as one row holding the time step and start time, then rows of five flows. It
// then trims the trailing zero flows and finds the peak. The row count must come first because it
// sizes the series.
bool LHYD(Sim& sim, const CardRec& card) {
  Job& job = sim.job;
  int32_t rows = 0;
  if (!RECCOUNT(sim, rows)) return true;  // the dispatch meets the end of the file next
  // A table without rows has no time-step row: refused before anything is sized.
  if (rows < 1) {
    message(sim, {"", " Error encountered reading Hydrograph values."});
    return errorExit(sim);
  }
  // The first row holds no flows, so 4 rows give 5 * 3 = 15 ordinates. A table with only the
  // time-step row gives 0 and ends below with a peak of 0.
  int32_t n = 5 * (rows - 1);
  job.JOBTITLE = card.cols(31, 70);

  // Every HYD table gets series of its own size, cleared.
  job.hydCreated = true;
  // The spare elements are needed: the trimming below can leave n one above the last flow read,
  // and the peak search then reads that element, which is 0 from this fill.
  job.HYDQ.assign(n + 3, 0.0f);
  job.SPWQ.assign(n + 3, 0.0f);
  job.QSCEN.assign(n + 4, 0.0f);
  job.UNITQ.assign(n + 4, 0.0f);

  CardRec row;
  nextCard(sim, row);
  job.HYDDT = realField(row, kHydFirstRowFields[0], "first row of the HYD table");
  // The step's text is copied now because the flow rows overwrite row before the time increment is
  // checked and quoted.
  const std::string stepText = row.cols(kHydFirstRowFields[0].first, kHydFirstRowFields[0].last);
  job.HYDT0 = realField(row, kHydFirstRowFields[1], "first row of the HYD table");
  const int32_t ordinateRows = (n + 4) / 5;
  std::vector<bool> blank;  // each flow field's, in table order
  for (int32_t k = 1; k <= ordinateRows; ++k) {
    nextCard(sim, row);
    const std::string where = "row " + std::to_string(k + 1) + " of the HYD table";
    for (int j = 0; j < 5; ++j) {
      const NumField f = kHydFlowRowFields[j];
      // Row k fills ordinates 5k-4 to 5k, so the second flow row (k = 2) fills 6 to 10.
      job.HYDQ(5 * k - 4 + j) = realField(row, f, where);
      blank.push_back(fieldBlank(row.cols(f.first, f.last)));
    }
  }
  // A flow left blank before a later flow above 0 reads as 0: said, naming the field.
  bool laterFlow = false;
  std::vector<std::size_t> blanks;
  // Runs from the last flow back to the first, so laterFlow already tells whether a flow above 0
  // follows the field being tested. HYDQ is one-based and blank zero-based, hence the + 1.
  for (std::size_t i = blank.size(); i-- > 0;) {
    if (flowLeftBlank(blank[i], laterFlow)) blanks.push_back(i);
    if (job.HYDQ(static_cast<int32_t>(i) + 1) > 0.0f) laterFlow = true;
  }
  // The scan collected the blanks last first; reading them in reverse gives the warnings in table
  // order.
  for (auto it = blanks.rbegin(); it != blanks.rend(); ++it) {
    // Index 7 is field 7 % 5 = 2, the third of its row, in table row 7 / 5 + 2 = 3. The 2 covers
    // the time-step row and counting from 1.
    const NumField f = kHydFlowRowFields[*it % 5];
    warning(sim, true,
            {" ***** Warning - Flow left blank in columns " + std::to_string(f.first) + "-" +
                 std::to_string(f.last) + " of",
             X(17) + "row " + std::to_string(*it / 5 + 2) + " of the HYD table: read as 0."});
  }

  // Drops the trailing flows at or below 0 but keeps one ordinate after the last positive flow.
  // Flows 0, 50, 80, 0, 0 stop at n = 3 and end with n = 4, so the hydrograph closes on that
  // ordinate.
  if (n >= 1) {
    while (job.HYDQ(n) <= 0.0f) {
      --n;
      if (n == 0) {
        // With no positive flow at all, -1 makes the increment after the loop give 0, the mark of
        // an empty hydrograph.
        n = -1;
        break;
      }
    }
    ++n;
  }
  job.NHYDPT = n;
  // A hydrograph with flow needs a time increment: at 0 every ordinate would fall at the same
  // time, and below 0 the times would run backwards.
  if (n > 0 && !(job.HYDDT > 0.0f)) {
    return fatal(sim, {" ***** Error - The time increment in columns 21-30 of the first row of the "
                       "HYD table",
                       X(19) + "must be greater than 0 hours: '" + rtrim(stepText) + "'."});
  }

  if (n == 0) {
    job.QPEAK = 0.0f;
    job.TPEAK = 0.0f;
  } else {
    float peak = -1.0e20f;
    int32_t at = 1;
    for (int32_t k = 1; k <= n; ++k) {
      // The strict comparison keeps the first of several equal peaks, so TPEAK is the earliest
      // time of the maximum.
      if (job.HYDQ(k) > peak) {
        peak = job.HYDQ(k);
        at = k;
      }
    }
    job.QPEAK = peak;
    // Ordinate 1 falls at HYDT0, so the peak lies at - 1 steps later: ordinate 3 with a step of
    // 0.5 and a start of 1.0 gives 2.0 hours.
    job.TPEAK = static_cast<float>(at - 1) * job.HYDDT + job.HYDT0;
  }
  return true;
}

bool readPOOLDATA(Sim& sim, const CardRec& card) {
  sim.job.VALLEYELEV = realField(card, kPooldataFields[0], "the POOLDATA record");
  return true;
}

bool readBTMWIDTH(Sim& sim, const CardRec& card) {
  Job& job = sim.job;
  job.NBTMWID = 0;
  for (int i = 1; i <= 5; ++i) {
    job.BTMWID[i] = realField(card, kBtmwidthFields[i - 1], "the BTMWIDTH record");
    // NBTMWID is the position of the last width above 0, not the number of such widths: 100, 0,
    // 200 gives 3. With none above 0 it stays 0 and the refusal loop below does not run.
    if (job.BTMWID[i] > 0.0f) job.NBTMWID = i;
  }
  // With a width to run, a value at or below 0 after the last width would be dropped, and a
  // blank before it run as a width of 0.
  for (int i = 1; job.NBTMWID > 0 && i <= 5; ++i) {
    const NumField f = kBtmwidthFields[i - 1];
    const std::string text = card.cols(f.first, f.last);
    std::string shown = rtrim(text);
    // For a blank field the search finds nothing and returns npos, so erase empties the string.
    shown.erase(0, shown.find_first_not_of(' '));
    if (!bottomWidthRefused(fieldBlank(text), job.BTMWID[i], i, job.NBTMWID)) continue;
    const std::string head = " ***** Error - Bottom width " + I(1, i) + " in columns " +
                             std::to_string(f.first) + "-" + std::to_string(f.last) +
                             " of the BTMWIDTH record ";
    // Before the last width a 0 runs (a V channel); a negative width is no channel.
    if (i < job.NBTMWID && !fieldBlank(text))
      return fatal(sim, {head + "cannot", X(19) + "be negative: '" + shown + "'."});
    return fatal(sim, {head + "must be", X(19) + "greater than zero: '" + shown + "'."});
  }
  return true;
}

bool readASDATA(Sim& sim, const CardRec& card) {
  Job& job = sim.job;
  const std::string where = "the ASDATA record";
  const int32_t profno = intField(card, kAsdataFields[0], where);
  // The text in rest starts at column 11, so column 13 is index 2.
  const char letter = card.rest[13 - 11];
  const float tiein = realField(card, kAsdataFields[1], where);
  const int32_t inletLen = intField(card, kAsdataFields[2], where);
  const float inletRes = realField(card, kAsdataFields[3], where);
  const float sideSlope = realField(card, kAsdataFields[4], where);
  const float exitRes = realField(card, kAsdataFields[5], where);
  const float exitSlope = realField(card, kAsdataFields[6], where);

  job.PROFNO = profno;
  job.RCLASS = letter;
  job.TIEINSTA = tiein;
  // Kept apart from the station itself because LOADCK later replaces TIEINSTA with the crest
  // station and has to know whether the card gave one.
  job.TIEGIVEN = tieInGiven(card.cols(kAsdataFields[1].first, kAsdataFields[1].last), tiein);
  job.INLETLEN = inletLen;
  job.SIDESLOPE = sideSlope;
  job.EXITSLOPE = exitSlope;
  if (profno < 1 || profno > 50) {
    return fatal(sim,
                 {" ***** Error(36) - Profile Number must be between 01-50 in columns 11-12 of",
                  X(19) + "ASData record.  Profile Number given was " + I(2, profno) + "."});
  }
  if (retardanceLetterRefused(letter))
    return fatal(sim, {" ***** Error - Column 13 of the ASDATA record holds '" +
                           std::string(1, letter) + "': a retardance class",
                       X(19) + "letter A to E or a blank is read there."});
  // Sides that lean over the bottom leave no channel to route the flow through.
  if (sideSlopeRefused(sideSlope))
    return fatal(sim, {" ***** Error - Side slope " + F(6, 1, sideSlope) +
                       " in columns 41-50 of the ASDATA record cannot be negative."});
  if (const float ci = classCurveIndex(letter); ci > 0.0f) job.CLASSCI = ci;
  // A resistance below 1 is a Manning's n and is also stored in INLETN; from 1 up it is a curve
  // index and goes to INLETRES only. So 0.035 sets both and 5.6 sets one. The exit follows the
  // same rule.
  if (inletRes > 0.0f) {
    job.INLETRES = inletRes;
    if (inletRes < 1.0f) job.INLETN = inletRes;
  }
  if (exitRes > 0.0f) {
    job.EXITRES = exitRes;
    if (exitRes < 1.0f) job.EXITN = exitRes;
  }
  if (job.CLASSCI > 0.0f && job.INLETRES > 0.0f)
    warning(sim, false,
            {" ***** Warning - Flow Resistance inFormation entered more than once on",
             X(17) + "ASData record, Retardance Class (col. 13) ignored in INLET."});
  if (job.CLASSCI > 0.0f && job.EXITRES > 0.0f)
    warning(sim, false,
            {" ***** Warning - Flow Resistance inFormation entered more than once on",
             X(17) + "ASData record, Retardance Class (col. 13) ignored in  EXIT."});
  if (job.CLASSCI > 0.0f && (job.EXITRES <= 0.0f || job.INLETRES <= 0.0f))
    message(sim, {" ***** Message - Vegetal Retardance Index (Ci) of " + F(5, 2, job.CLASSCI) +
                      " used for Retardance ",
                  X(17) + "Class " + std::string(1, job.RCLASS) + " (Table 3.2, TM-215)."});
  // Must follow the messages above, which depend on which resistance was left out. SURFCK fills a
  // missing one from the class or a default, so both are above 0 afterwards.
  if (job.INLETRES > 0.0f || job.EXITRES > 0.0f) SURFCK(sim, 4);
  ++job.NASDATA;
  // A slope of 1 or more is taken as percent: 4 becomes 0.04, while 0.04 is kept as it is.
  if (job.EXITSLOPE >= 1.0f) job.EXITSLOPE = job.EXITSLOPE * 0.01f;
  return true;
}

bool readMORDU(Sim& sim, const CardRec& card) {
  Job& job = sim.job;
  const std::string where = "the MORDU record";
  job.ALTREL = true;
  job.THRCOEF = realField(card, kMorduFields[0], where);
  job.THREXP = realField(card, kMorduFields[1], where);
  job.RATECOEF = realField(card, kMorduFields[2], where);
  job.RATEB = realField(card, kMorduFields[3], where);
  job.RATEMIN = realField(card, kMorduFields[4], where);
  job.SEMILOG = intField(card, kMorduFields[5], where) == 0;
  return true;
}

// Writes MAINTFLAG on both paths, so a 1 left by an earlier card does not carry over.
void LGORUN(Sim& sim, const CardRec& card) {
  if (intField(card, kGohydFields[0], "the GO,HYD record") > 0) {
    sim.job.MAINTFLAG = 1;
    message(sim, {" ***** Message - Actual Maintenance codes allowed for Storm Simulation."});
  } else {
    sim.job.MAINTFLAG = 0;
  }
}

bool readGOHYD(Sim& sim, const CardRec& card) {
  Job& job = sim.job;
  const int32_t nmat = sim.run.counts.NMAT;
  // Has to come before the test for 0 below, so that a job with its own surface takes material 1
  // and does not get the default topsoil row.
  if (job.SURFTYPE == 'Y' && job.TSMAT == 0) job.TSMAT = 1;
  if (job.GFMATIN == 0 && job.SURFTYPE == 'N')
    message(sim,
            {" ***** Message - Default Fill material No. 1 used if General Fill is required."});
  // 99 is changed without a warning, before the test that warns about numbers above it.
  if (job.TSMAT == 99) job.TSMAT = 50;
  if (job.TSMAT > 99) {
    warning(sim, false,
            {" ***** Warning - Topsoil and Gen. Fill material numbers must be from 1 TO 99.",
             X(17) + "Material number " + I(2, job.TSMAT) +
                 " changed to Number of Materials + 1 if Topsoil,",
             X(17) + "Number of Materials + 2 if Gen. Fill."});
    job.TSMAT = 50;
  }
  // Fills row NMAT + 1, the row LOADCK checks for topsoil; with NMAT = 4 that is row 5. PROPSET
  // must be 1 there, or LOADCK refuses the material as having no table row.
  if (job.TSMAT == 0) {
    const int32_t t = nmat + 1;
    job.PINDEX(t) = 0.0f;
    job.DIAM(t) = 0.05f;
    job.PCLAY(t) = 0.0f;
    job.DENSITY(t) = 100.0f;
    job.KH(t) = 0.05f;
    job.PROPSET(t) = 1;
    message(sim, {" ***** Message - Default Topsoil Fill material parameters used."});
    job.TSMAT = t;
  }
  LGORUN(sim, card);
  return true;
}

}  // namespace orvane::spillway
