/*
 * Rates a hood inlet: the entered data are checked and turned into coefficients once per set-up
 * request, then used for a discharge at each elevation asked for. HOOD runs SetUp when
 * HoodSetupPending is set, and SetUp calls HOODINTEG before computing anything, because that check
 * can throw or change the diameter. The coefficients live in model.Hood, which later HOOD calls
 * read without recomputing. Elevations and lengths are in feet, but the entered diameter is in
 * inches.
 */
#include "sim/breach/ps_hood.h"

#include <algorithm>
#include <cmath>

#include "sim/breach/ps_rating.h"
#include "sim/common/constants.h"

namespace orvane::breach {

using simc::sp;

namespace {

// The format is left open here: the tail passed to Fatal must bring the closing parenthesis.
constexpr const char* kFatalHead = "(/,'Fatal Error - Hood Inlet data error.',/,6X,";

[[noreturn]] void Fatal(simc::Channel& out, std::string_view tail, double a, double b = 0,
                        bool two = false) {
  const std::string format = std::string(kFatalHead) + std::string(tail);
  if (two) {
    out.write(format, a, b);
  } else {
    out.write(format, a);
  }
  throw HoodDataFatal();
}

void WriteDetails(simc::Channel& out, const PsParameters& ps, const HoodState& h) {
  out.write(
      "(/,/,'     Hood Inlet Details',/,/,"
      "1X,'Conduit Diameter.....  = ',F8.2,' inches',/,"
      "1X,'Mannings n value ....  = ',F10.4,/,"
      "1X,'Crest of PS .........  = ',F8.2,' feet  ',/,"
      "1X,'Elev. of MITER ......  = ',F8.2,' feet  ',/,"
      "1X,'Elev. of Outlet Invert = ',F8.2,' feet  ',/,"
      "1X,'Horz. Length I-M ....  = ',F8.2,' feet  ',/,"
      "1X,'Horz. Length M-O ....  = ',F8.2,' feet  ',/,"
      "1X,'Weir Entrance Coeff..  = ',F8.2,/,"
      "1X,'Pipe Entrance Coeff..  = ',F8.2)",
      ps.ConduitDiameter, ps.ConduitManningN, ps.HighStageCrest, ps.HoodBendElevation,
      ps.HoodOutletInvert, ps.HoodLengthToBend, ps.HoodLengthBendToOutlet, ps.HoodWeirCoefficient,
      ps.HoodPipeCoefficient);
  // The friction factor per inch of diameter; a conduit rated at 0 shows 0.
  const double kp = ps.ConduitDiameter > 0 ? h.f * 12 / ps.ConduitDiameter : 0.0;
  out.write(
      "(/,' Actual Pipe Length...  = ',F9.1,' feet',/,"
      "1X,'Pipe Area............  = ',F8.2,' Sq. Ft. ',/,"
      "1X,'Cs - Slug Coeff......  = ',F8.5,/,"
      "1X,'Miter Bend Loss Coeff  = ',F8.5,/,"
      "1X,'Darce Fric. Coeff....  = ',F8.5,'(Kp = ',F8.5,')')",
      h.Lp, h.A1, h.Cs, h.Kb, h.f, kp);
}

void SetUp(Model& model, simc::Channel& out) {
  PsParameters& ps = model.PS_PARAMETERS;
  HoodState& h = model.Hood;
  // Cleared first, since a zeroed conduit skips the D > 0 block below and would otherwise keep the
  // coefficients of an earlier set-up.
  h = HoodState{};
  h.Cs = HOODINTEG(model, out);

  const double zi = ps.HighStageCrest;
  const double zm = ps.HoodBendElevation;
  const double zo = ps.HoodOutletInvert;
  const double L1 = ps.HoodLengthToBend;
  const double L2 = ps.HoodLengthBendToOutlet;
  const double n = ps.ConduitManningN;
  const double pi = sp(3.14159f);

  // Read only after HOODINTEG, which may have set the diameter to 0. Inches become feet: 24 in
  // gives D = 2 and A1 = 3.14159.
  h.D = ps.ConduitDiameter / 12;
  h.A1 = pi * h.D * h.D / 4;
  ps.ConduitArea = h.A1;

  // Without a second leg the bend elevation is ignored and the pipe runs straight from inlet to
  // outlet.
  const double theta1 = L2 > 0 ? std::atan((zi - zm) / L1) : std::atan((zi - zo) / L1);
  const double s = std::sin(theta1);
  h.K1 = sp(7.32f) * std::pow(s, sp(0.0667f)) / pi;
  if (L2 > 0) {
    const double theta2 = std::atan((zm - zo) / L2);
    // Negative when the second leg is steeper than the first.
    h.Kb = (theta1 - theta2) * n / sp(3.0f);
    h.Lp = std::sqrt(L2 * L2 + (zm - zo) * (zm - zo)) + std::sqrt(L1 * L1 + (zi - zm) * (zi - zm));
  } else {
    h.Kb = 0;
    h.Lp = std::sqrt(L1 * L1 + (zi - zo) * (zi - zo));
  }
  // A conduit too small to rate (diameter set to 0 by the checks) keeps every coefficient that
  // divides by the diameter at 0: it passes nothing.
  if (h.D > 0) {
    // For a full section the 4 / (pi D) cancels against the wetted area, so the K2 term in HOOD
    // becomes the weir law Cw D h^1.5.
    h.K2 = (4 * ps.HoodWeirCoefficient / pi) / h.D;
    // K3 h - K4 equals D^1.5 (h - Cs D) / 0.025, so the slug law gives flow only above a head of
    // Cs diameters.
    h.K3 = std::pow(h.D, 1.5) / sp(0.025f);
    h.K4 = h.Cs * std::pow(h.D, 2.5) / sp(0.025f);
    const double manning = simc::kManningHood;
    h.f = (n * 408.5009384609766 * n / manning / manning) / std::pow(h.D, sp(0.333f));
    const double loss = h.Kb + ps.HoodPipeCoefficient + sp(1.0f) + h.f * h.Lp / h.D;
    // Cp already holds the area of one conduit, so HOOD multiplies it only by the root of the head
    // and the wetted ratio.
    h.Cp = loss > 0 ? std::sqrt(simc::kTwoGHood / loss) * h.A1 : 0.0;
  }

  if (model.OUTPUT_OPTIONS.HOOD && model.OUTPUT_OPTIONS.PS && model.HoodDetailsAllowed) {
    WriteDetails(out, ps, h);
  }
}

}  // namespace

double HOODINTEG(Model& model, simc::Channel& out) {
  PsParameters& ps = model.PS_PARAMETERS;
  const double zi = ps.HighStageCrest;
  const double zm = ps.HoodBendElevation;
  const double zo = ps.HoodOutletInvert;
  const double L1 = ps.HoodLengthToBend;
  const double L2 = ps.HoodLengthBendToOutlet;
  const double n = ps.ConduitManningN;

  if (L1 <= sp(0.1f)) Fatal(out, "'Horizontal pipe length of ',F7.1,' not adequate.')", L1);
  // Together with the bend check below, this keeps the first leg from rising toward the outlet.
  // SetUp raises the sine of its slope to a fractional power, which would give NaN for a negative
  // sine.
  if (zo > zi) {
    Fatal(out, "'Pipe outlet elevation of ',F9.1,' is greater than inlet,',F9.1,'.')", zo, zi,
          true);
  }
  if (L2 > 0) {
    if (zm > zi) {
      Fatal(out, "'Pipe bend elevation of ',F9.1,' is greater than inlet,',F9.1,'.')", zm, zi,
            true);
    }
    if (zo > zm) {
      Fatal(out, "'Pipe outlet elevation of ',F9.1,' is greater than bend,',F9.1,'.')", zo, zm,
            true);
    }
  }
  constexpr const char* kNWarning =
      "('^^^^^ Warning -- Principal Spillway pipe Manning''s \"n\" of',F6.3,/,17X,";
  if (n < sp(0.005f)) {
    if (n <= 0) Fatal(out, "'Pipe Manning''s \"n\" value of ',F6.3,' is not appropriate.')", n);
    out.write(std::string(kNWarning) + "'is less than',F6.3,'.  Verification suggested.')", n,
              sp(0.005f));
  }
  if (n > sp(0.1f)) {
    out.write(std::string(kNWarning) + "'is greater than',F6.3,'.  Verification suggested.')", n,
              sp(0.1f));
  }
  // The set-up runs again for the rating table: a diameter set to 0 here was said already.
  if (ps.ConduitDiameter < sp(0.2f) && !model.HoodDiameterZeroed) {
    model.HoodDiameterZeroed = true;
    out.write(
        "('^^^^^ Warning -- Principal Spillway pipe diameter of',F6.1,' inches',/,17X,"
        "'is negligibly small.  Discharge is rated at 0.0.')",
        ps.ConduitDiameter);
    // Zeroed after the message, so that the message shows the entered value.
    ps.ConduitDiameter = 0;
  }
  const double din = ps.ConduitDiameter;
  // din / 12 gives the top of the pipe and din / 24 its middle. With the outlet at 100 ft and a 24
  // in pipe these are 102 and 101, so an inlet at 101.5 gets the top-of-pipe message and one at
  // 100.5 the mid-pipe message.
  if (zo + din / 12 > zi) {
    constexpr const char* kHead =
        "('^^^^^ Warning -- Hood Inlet data outside normal range:.',/,17X,";
    if (zo + din / 24 > zi) {
      out.write(std::string(kHead) +
                    "'Mid pipe elevation at outlet of ',F9.1,' is greater than inlet invert,',"
                    "F9.1,'.')",
                zo + din / 24, zi);
    } else {
      out.write(std::string(kHead) +
                    "'Top of pipe elevation at outlet of ',F9.1,' is greater than inlet invert,',"
                    "F9.1,'.')",
                zo + din / 12, zi);
    }
    out.write("(/,'  Hood Inlet Rating approximate for conditions less than full pipe flow.')");
  }
  double cs;
  if (n <= sp(0.01f)) {
    cs = sp(1.05f);
  } else if (n >= sp(0.02f)) {
    cs = sp(1.56f);
  } else {
    // A straight line between the two limits: n = 0.015 gives 1.05 + 51 * 0.005 = 1.305, and the
    // ends meet 1.05 and 1.56.
    cs = sp(1.05f) + 51 * (n - sp(0.01f));
  }
  // HOOD multiplies by the count, so a 0 left here would cancel the whole discharge.
  if (ps.ConduitCount <= 0) ps.ConduitCount = 1;
  return cs;
}

void HOOD(Model& model, simc::Channel& out, double E, double& Q, double T, bool setTailwater) {
  if (model.HoodSetupPending) {
    model.HoodSetupPending = false;
    SetUp(model, out);
  }
  const PsParameters& ps = model.PS_PARAMETERS;
  const HoodState& h = model.Hood;
  const double zi = ps.HighStageCrest;
  const double zo = ps.HoodOutletInvert;
  const double D = h.D;

  Q = 0;
  if (E > zi && D > 0) {
    // Half the flow depth at the outlet. With zo = 100, D = 2 and E = 101 it is 0.5: the head is
    // taken from 100.5, and the ratio is about one half because the pipe is half full. A tailwater
    // at or above that level becomes the reference instead, and the ratio stays 1.
    const double yo = std::min(E - zo, D) / 2;
    double reference = T;
    double ratio = 1;
    if (zo + yo > T) {
      reference = zo + yo;
      if (reference - zo < D / 2) ratio = WETAREA(D, 2 * yo) / h.A1;
    }
    const double Hp = E - reference;
    const double Qp = Hp > 0 ? std::sqrt(Hp) * h.Cp * ratio : 0.0;
    const double head = E - zi;
    if (head >= 2 * D) {
      Q = Qp;
    } else {
      const double Qw = WETAREA(D, head) * (h.K2 * head + h.K1) * std::sqrt(head);
      // Up to one diameter of head the weir law rules; between one and two diameters the larger of
      // weir and slug flow does. The next line caps either at the pipe flow, which rules alone
      // from two diameters up.
      Q = head <= D ? Qw : std::max(Qw, h.K3 * head - h.K4);
      Q = std::min(Q, Qp);
    }
  }
  Q = ps.ConduitCount * Q;
  if (setTailwater) model.LastTailwater = T;
}

}  // namespace orvane::breach
