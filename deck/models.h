// Input models of the input screens: one struct per screen, named after the
// window, one field per control, named after the control. Text boxes hold the
// text as typed; grids are text tables with their heading row and column; each
// group of option buttons is one selection value with an explicit
// "none selected". A model starts at, and reset() returns to, what the screen
// shows when it is first loaded.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "deck/grid.h"

namespace orvane::deck {

struct frmProjectInformation {
  std::string txtWatershedID;  // project ID
  std::string txtComments;     // plain text, lines separated by CR LF

  // Overtopping rating; none selected means the detailed method.
  enum class Rating : uint8_t { NoneSelected, optUser, optSimple };
  Rating rating = Rating::optSimple;

  // Downstream slope protection.
  enum class Protection : uint8_t { NoneSelected, optEarth, optRipRap, optBare };
  Protection protection = Protection::optEarth;

  enum class Breach : uint8_t { NoneSelected, optBreachAnalysis, optNoBreachAnalysis };
  Breach breach = Breach::optBreachAnalysis;

  bool optNoBreachAnalysis() const { return breach == Breach::optNoBreachAnalysis; }
  bool optBreachAnalysis() const { return breach == Breach::optBreachAnalysis; }

  void reset() { *this = frmProjectInformation(); }
  bool operator==(const frmProjectInformation&) const = default;
};

// Model properties (headcut model of the breach).
struct Properties {
  // Selected element of the option array optHcModel: 1 or 2; 0 none selected.
  int16_t optHcModel = 2;
  std::string txtKd;
  std::string txtCriticalShearStress;
  std::string txtHeadcutIndex;
  std::string txtBulkDensity;
  std::string txtUndrainedShear;

  void reset() { *this = Properties(); }
  bool operator==(const Properties&) const = default;
};

struct frmDamSurface {
  frmDamSurface();

  std::string txtUpSlope, txtUpRCI;
  std::string txtCrestWidth, txtCrestRCI, txtCoeff;
  std::string txtDownSlope, txtDownRCI, txtDownVCF, txtDownCode, txtDownPI, txtDownDiameter;
  std::string txtRiprapU, txtRiprapD50, txtRiprapT, txtRiprapP;
  std::string txtCSS;  // never shown, never written

  // Crest profile: 3 rows by 102 columns; column c (1..101) is point c, row 1
  // its station, row 2 its elevation.
  TextGrid grdTable;
  // Typical cross section: 7 rows by 102 columns (filled only from a deck).
  TextGrid xcTable;
  // Column of xcTable holding the downstream dam face; 0 when none.
  int16_t ReachColumn = 0;

  void reset() { *this = frmDamSurface(); }
  bool operator==(const frmDamSurface&) const = default;
};

struct frmStructureTable {
  frmStructureTable();

  std::string txtStructureID;
  std::string txtStartRouting;
  std::string txtValleyFloor;

  // How the start of routing is given.
  enum class RoutingUnit : uint8_t { NoneSelected, optFeet, optCFS };
  RoutingUnit routingUnit = RoutingUnit::optFeet;

  // 51 rows by 5 columns: elevation, principal spillway discharge, storage, area.
  TextGrid grdTable;

  void reset() { *this = frmStructureTable(); }
  bool operator==(const frmStructureTable&) const = default;
};

struct frmPSType {
  enum class Type : uint8_t {
    NoneSelected,
    optSingleCir,
    optSingleRec,
    optTwoCir,
    optTwoRec,
    optHood,
    optNone
  };
  Type type = Type::NoneSelected;

  bool optNone() const { return type == Type::optNone; }
  bool optHood() const { return type == Type::optHood; }

  void reset() { *this = frmPSType(); }
  bool operator==(const frmPSType&) const = default;
};

struct frmPSConduit {
  std::string txtEntranceLossCoefficient, txtWeirLength, txtHighStageCrest;
  std::string txtLowStageCrest, txtOrificeHeight, txtOrificeWidth;
  std::string txtNumOfConduit, txtLengthOfConduit, txtDiameterOfConduit, txtHeight, txtManning;
  std::string txtInvertElevAtRiser, txtInvertElevAtOutlet;
  std::string txtHorizInToBen, txtHorizBenToOut, txtElevationAtBend, txtElevationAtOutlet;
  std::string txtWeirInletCoefficient, txtHoodWeirInletCoefficient, txtHighStageWeirCoefficient;
  std::string txtConduitOrificeDischargeCoefficient, txtConduitOrificeArea;
  std::string txtOrificeLowStageWeirFlow, txtOrificeLowStageFullFlow, txtFilletSize;

  enum class Pipe : uint8_t { NoneSelected, optBendInPipe, optStraightPipe };
  Pipe pipe = Pipe::optBendInPipe;

  void reset() { *this = frmPSConduit(); }
  bool operator==(const frmPSConduit&) const = default;
};

// Tailwater rating: 51 rows by 3 columns, column 1 elevation, column 2 outflow.
struct frmPSRatingTable {
  frmPSRatingTable();
  TextGrid grdTable;

  void reset() { *this = frmPSRatingTable(); }
  bool operator==(const frmPSRatingTable&) const = default;
};

// Headcut relations of the spillway erosion analysis.
struct frmHeadcut {
  enum class Method : uint8_t { NoneSelected, optKELM, optMORDU };
  Method method = Method::optKELM;
  enum class RateForm : uint8_t { NoneSelected, optSemiLog, optLogLog };
  RateForm rateForm = RateForm::optSemiLog;
  std::string txta1, txtb1, txta2, txtb2, txtc2;

  void reset() { *this = frmHeadcut(); }
  bool operator==(const frmHeadcut&) const = default;
};

struct frmHydrographData {
  frmHydrographData();

  std::string txtTitle;
  std::string txtConst;    // constant increment, hours
  std::string txtDesired;  // final increment of a variable-increment table, hours
  std::string txtStartTime;
  std::string txtDrawdownElevation;
  std::string txtDrawdownTime = "240";

  enum class Increment : uint8_t { NoneSelected, optConst, optVariable };
  Increment increment = Increment::optConst;
  enum class DrawdownUnit : uint8_t { NoneSelected, optPercent, optFeet };
  DrawdownUnit drawdownUnit = DrawdownUnit::optPercent;

  int16_t chkAdjustTimeIncrement = 0;  // 1 ticked, 0 clear
  int16_t chk10daydrawdown = 0;        // 1 ticked, 0 clear

  // Constant increment: 5001 rows by 2 columns, discharges in column 1.
  TextGrid grdTable;
  // Variable increment: 5001 rows by 2 columns, column 0 time, column 1 discharge.
  TextGrid varTable;

  bool optConst() const { return increment == Increment::optConst; }

  void reset() { *this = frmHydrographData(); }
  bool operator==(const frmHydrographData&) const = default;
};

struct frmAuxSpillways {
  // Text of the combo box (number of auxiliary spillways) and its list index.
  std::string cmbAuxSpillways = "Select";
  int16_t cmbAuxSpillwaysListIndex = -1;

  std::array<std::string, 3> txtsway;  // labels of spillways 1 to 3

  enum class InputType : uint8_t { NoneSelected, optProfile, optRating };
  std::array<InputType, 3> inputType = {InputType::optProfile, InputType::optProfile,
                                        InputType::optProfile};
  enum class Analysis : uint8_t { NoneSelected, optNone, optVexa, optStability };
  std::array<Analysis, 3> analysis = {Analysis::optNone, Analysis::optNone, Analysis::optNone};

  bool optProfile(int i) const { return inputType.at(i) == InputType::optProfile; }
  bool optNone(int i) const { return analysis.at(i) == Analysis::optNone; }
  bool optVexa(int i) const { return analysis.at(i) == Analysis::optVexa; }
  bool optStability(int i) const { return analysis.at(i) == Analysis::optStability; }

  void reset() { *this = frmAuxSpillways(); }
  bool operator==(const frmAuxSpillways&) const = default;
};

// Rating tables of the auxiliary spillways: grids 0 to 2, 51 rows by 5 columns,
// column 1 elevation, column 2 discharge.
struct frmAuxRatingTable {
  frmAuxRatingTable();
  std::array<TextGrid, 3> grdTable;

  void reset() { *this = frmAuxRatingTable(); }
  bool operator==(const frmAuxRatingTable&) const = default;
};

// The profile screen; its values live in the records, except its grids.
struct frmAuxSpillwayProfile {
  frmAuxSpillwayProfile();
  TextGrid grdProfile;  // 3 rows by 22 columns
  TextGrid grdCond;     // 6 rows by 21 columns; column c (1..20) is reach c
  TextGrid grdTable;    // material boundary: 3 rows by 101 columns
  std::string lblNo = "1";
  int16_t ActiveGrid = 1;

  void reset() { *this = frmAuxSpillwayProfile(); }
  bool operator==(const frmAuxSpillwayProfile&) const = default;
};

}  // namespace orvane::deck
