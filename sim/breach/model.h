// Loaded and derived data of the dam breach simulator.
//
// One Model holds everything the control file gives and everything derived
// from it before routing: options, the principal spillway, the tables, the
// dam geometry, the headcut parameters and the expanded storage table.
//
// Index convention: every table column is a std::vector<double> indexed from
// 1; element 0 exists but is unused, so row i of a table is column[i] and the
// loops of the algorithms carry over unchanged. A column of n rows therefore
// has size() >= n + 1; the row count is kept beside it.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim/breach/ps_hood_state.h"
#include "sim/common/constants.h"

namespace orvane::breach {

// A 1-based column of doubles (element 0 unused).
using Column = std::vector<double>;

// OUTPUT card flags ("ALL" sets all six).
struct OutputOptions {
  bool VOL = false;
  bool ARE = false;
  bool AUX = false;
  bool PS = false;
  bool HYD = false;
  bool HOOD = false;
};

// Principal spillway geometry and coefficients (PSpINLET, PSpDATA, PSpCOEFFS,
// PSpHOOD cards). Elevations and lengths in ft unless noted.
struct PsParameters {
  // PSpINLET
  double EntranceLoss = 0;           // Ke, 11-20
  double WeirLength = 0;             // 21-30, riser crest length
  bool WeirLengthBlank = false;      // 21-30 blank: no length was given
  double HighStageCrest = 0;         // 31-40; hood: hood inlet invert
  double LowStageCrest = 0;          // 41-50, invert of the low-stage orifice
  double LowStageOrificeHeight = 0;  // 51-60
  double LowStageOrificeWidth = 0;   // 61-70
  // PSpDATA
  int ConduitCount = 0;        // 11-15, integer part
  double ConduitLength = 0;    // 16-20
  double ConduitDiameter = 0;  // 21-30, inches (circular conduit); 0 when rectangular
  double ConduitWidth = 0;     // 21-30 when the height is above 0, ft (rectangular)
  double ConduitHeight = 0;    // 31-40, ft (rectangular; 0 for circular)
  double ConduitManningN = 0;  // 41-50
  double InvertAtRiser = 0;    // 51-60; hood: replaced by HighStageCrest
  double InvertAtOutlet = 0;   // 61-70
  // PSpCOEFFS (card absent: Co and Ao stay 0)
  double OrificeCoefficient = 0;          // Co, 11-20; blank 1.0
  double OrificeArea = 0;                 // Ao, 21-30, ft2; blank -1e20
  double LowStageWeirCoefficient = 0;     // 31-40; default 3.1
  double LowStageOrificeCoefficient = 0;  // 41-50; default 0.61
  double HighStageWeirCoefficient = 0;    // 51-60; default 3.1
  double FilletSize = 0;                  // 61-70, inches; default 6.0
  // PSpHOOD
  double HoodLengthToBend = 0;        // 11-20, horizontal, inlet to bend
  double HoodLengthBendToOutlet = 0;  // 21-30, horizontal; 0 or less: straight conduit
  double HoodBendElevation = 0;       // 31-40
  double HoodOutletInvert = 0;        // 41-50
  double HoodWeirCoefficient = 0;     // 51-60; blank 0.6
  double HoodPipeCoefficient = 0;     // 61-70; blank 0.6
  // Derived before routing (PIPEGEOPROP)
  double ConduitRise = 0;             // D, ft
  double ConduitArea = 0;             // A, ft2, all conduits
  double ConduitHydraulicRadius = 0;  // R, ft, one conduit
};

// STRUCTURE table: rows 1..Count; the card rows are rows 2..Count and row 1 is
// a copy of row 2 (until the storage preparation removes or replaces it).
struct StructureTable {
  std::string Identifier;  // header columns 11-20
  int Count = 0;
  Column Elevation;    // ft
  Column PSDischarge;  // principal-spillway discharge, cfs
  Column Volume;       // acre-ft
  Column Area;         // acres
};

// Inflow hydrograph: points 1..HydrographCount (Model::HydrographCount).
struct InflowHydrograph {
  Column Time;  // h
  Column Flow;  // cfs
};

// Dam crest profile: points 1..Count along the dam axis.
struct CrestProfile {
  int Count = 0;
  Column Station;    // ft
  Column Elevation;  // ft
};

// TEMPLATE table (DETAILED overtopping method only).
struct TemplateTable {
  int Count = 0;
  Column Station;
  Column Elevation;
  Column SegmentValue;          // rows 1..Count-1
  double SlopeStation = 0;      // header 11-20: where the downstream slope begins
  double LargestElevation = 0;  // largest template elevation (from 0)
  int SlopeRow = 0;             // row whose station equals SlopeStation
};

// Tailwater rating: rows 1..Count (at least one row).
struct TailwaterTable {
  int Count = 0;
  Column Elevation;    // ft
  Column Discharge;    // cfs
  bool Given = false;  // a row with columns 11-20 filled was read
  int RowCards = 0;    // row cards of the TAILWATER table (Count is at least 1)
};

// One auxiliary spillway (ASSURFACE profile or ASRATING table).
struct AuxSpillway {
  int Number = 0;
  std::string Label = "Aux. Spw.";  // 9 characters
  double CrestElevation = 0;
  double SideSlope = 0;
  double BottomWidth = 0;
  double ExitChannelEnd = 0;
  int AnalysisCode = 0;  // 0 none, 1 erosion, 2 stability
  double FillDepth = 0;
  int ProfileCount = 0;
  int RatingCount = 0;
  bool Rating = false;  // true: given by a rating table (ASRATING)
  // Profile rows 1..ProfileCount (ASSURFACE), from the reservoir end downstream.
  Column Station;
  Column BedElevation;
  Column Retardance;   // retardance curve index
  Column CoverFactor;  // vegetal cover factor
  Column MaintenanceCode;
  Column RootDepth;
  Column ProfileFillDepth;  // header fill depth copied into every row
  // Rating rows 1..RatingCount (ASRATING).
  Column RatingElevation;
  Column RatingDischarge;
};

struct AuxSpillwayData {
  int Count = 0;                      // spillways 1..Count
  std::vector<AuxSpillway> Spillway;  // 1-based: Spillway[k], k = 1..Count
  int ProfileRows = 0;                // capacity: largest ASSURFACE table
  int RatingRows = 0;                 // capacity: largest ASRATING table
  int Cards = 0;                      // ASSURFACE and ASRATING cards of the deck
};

// One remembered upstream head of a section (the backwater computation for one trial unit
// discharge). Only the tailwater's relation to the control-point water surface enters it.
struct CrestHeadMemo {
  std::uint64_t QBits = 0;  // the unit discharge, bit for bit
  double Control = 0;       // control elevation plus critical depth (infinite when undefined)
  double T = 0;
  double Head = 0;
  bool Valid = false;
  bool TailwaterUsed = false;  // the control depth was raised to the tailwater T
  // What the discharge alone gives, for another tailwater: critical depth and its power of the
  // friction exponent, control point, normal depth of the segment below it (0 when not sloping
  // down).
  double Yc = 0, YcPower = 0, ControlNormal = 0;
  int Kctl = 0;
};

// The upper part of one backwater profile: from the boundary of segment J up to the section's
// upstream end, the energy it ends with. It depends only on the discharge and the depth and
// energy at that boundary, so a profile that reaches the boundary with the same values (the
// tailwater raised only the depths below it) ends the same.
struct CrestProfileRest {
  std::uint64_t QBits = 0, YBits = 0, EBits = 0;  // discharge, depth and energy, bit for bit
  int J = 0;
  bool Valid = false;
  double End = 0;  // energy at the upstream end
};

// The last backwater unit discharge of one section, reused when the same section, roughness
// values and reservoir elevation come back with a tailwater that cannot change it (the routing
// asks again at the same elevation while it settles the tailwater). Besides it, the upstream
// heads of recent trial discharges: the routing comes back to earlier elevations, and their
// discharge searches repeat the same trials.
struct CrestFlowMemo {
  // The section after point spreading and its roughness values (1-based), its bed slopes and
  // crest point (elevation Zc, point kc), once it is located. Written by the calling thread.
  bool Located = false;
  Column X, Z, R;
  Column Slopes;
  double Zc = 0;
  int kc = 1;
  // The last call, written by the thread that ran its discharge search; a cache line of its own,
  // so that the calling thread's reads of the section do not wait for those writes.
  alignas(64) bool Valid = false;
  // A control depth was raised to the tailwater: only the same tailwater gives the same result.
  bool TailwaterUsed = false;
  // Upstream heads the last discharge search worked out: the costliest sections of an
  // evaluation are handed to the threads first.
  int HeadsComputed = 0;
  double E = 0;
  double T = 0;
  // Lowest control-point water surface (control elevation plus critical depth) met: a tailwater
  // at or below it leaves every control depth as it was.
  double LowestControl = 0;
  double q = 0;
  // Heads by discharge (open addressing, emptied when half full or when the section changes),
  // used only by the thread of the search.
  alignas(64) std::vector<CrestHeadMemo> Heads;
  int HeadsFilled = 0;
  // Upper parts of the profiles of recent trials (open addressing, emptied as Heads is).
  std::vector<CrestProfileRest> Rests;
  int RestsFilled = 0;
};

// Two values hold the same bits: the test of the caches, whose results are reused only for the
// very values they came from.
inline bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Caches of the crest flow, checked on every use: per point, its flow memo. The routing asks
// again at one elevation while it settles the tailwater, and then most points keep their heads
// and discharge coefficients: per point, the head and its power 1.5; per reach between points
// k - 1 and k (at k), the values its flow came from and that flow.
struct CrestFlowCaches {
  std::vector<CrestFlowMemo> FlowMemo;
  std::vector<std::pair<double, double>> HeadPower;
  struct ReachFlow {
    bool Valid = false;
    double L = 0, H1 = 0, H2 = 0, C1 = 0, C2 = 0;
    double Q = 0;
  };
  std::vector<ReachFlow> Reaches;
};

// Lanes of the routing that evaluate the outflows at several elevations at the same time, each
// with caches of its own: enough for the passes of one routing step.
inline constexpr int kRoutingLanes = 12;

// Embankment cross-sections along the flow, one per crest-profile point.
// Vertex j of point i: Station[i][j], Elevation[i][j] (both 1-based).
struct CrestSections {
  int Points = 0;           // crest-profile points
  int Vertices = 0;         // 4 (COEFF, SIMPLE) or the TEMPLATE rows (DETAILED)
  int DownstreamStart = 0;  // vertex where the downstream face begins
  std::vector<Column> Station;
  std::vector<Column> Elevation;
  std::array<CrestFlowCaches, kRoutingLanes> Caches;  // by routing lane
};

// Roughness by face (1 upstream, 2 crest, 3 downstream), crest segment
// (1..Segments) and quantity (1 retardance index or Manning's n, 2 cover
// factor, 3 maintenance code).
struct SectionRoughness {
  int Segments = 0;
  std::vector<double> Values;  // flat, 3 x Segments x 3
  void resize(int segments) {
    Segments = segments > 0 ? segments : 0;
    Values.assign(static_cast<size_t>(9) * static_cast<size_t>(Segments), 0.0);
  }
  double& operator()(int face, int segment, int quantity) {
    return Values[index(face, segment, quantity)];
  }
  double operator()(int face, int segment, int quantity) const {
    return Values[index(face, segment, quantity)];
  }

 private:
  static size_t index(int face, int segment, int quantity) {
    return static_cast<size_t>(((segment - 1) * 3 + (face - 1)) * 3 + (quantity - 1));
  }
};

// Storage table at evenly spaced elevations (rows 1..Count).
struct ExpandedTable {
  int Count = 0;
  Column Elevation;
  Column PSDischarge;
  Column Area;  // filled only when the storage table has areas
  Column Volume;
};

// Per-step series of the routing (steps 1..StepCapacity).
struct RoutingSeries {
  Column Time, Outflow, Elevation, ControlElevation;
  Column GrossStress, EffectiveStress, StressIntegral;
  Column QPS;
  std::vector<Column> QA;  // QA[i][k]: auxiliary spillway i (1-based), step k
  Column QOT, qOT, qD, QD, TW;
  Column HeadcutStation, BreachWidth, BreachFloor, HeadcutBase, LowEdge, HighEdge;
  Column GrossPercent, IntegralPercent;
};

// Overtopping methods of the OPTION card.
enum OvertoppingMethodCode { kMethodCoeff = 1, kMethodSimple = 2, kMethodDetailed = 3 };
// Slope surfaces of the OPTION card.
enum SurfaceCode { kSurfaceEarth = 1, kSurfaceRiprap = 2, kSurfaceBareSoil = 3 };

struct Model {
  // ---- Run status and listing --------------------------------------------
  int Status = 0;               // run status (0 no error)
  std::string MissingWhat;      // with status 5: the first data found missing, for the listing
  std::string StationsCard;     // with status 21: the card whose stations go back
  std::string MisreadWhat;      // with status 22: the field that holds no number, for the listing
  std::string PsValueWhat;      // with status 23: the field out of range
  bool ValueOfSpillway = true;  // with status 23: the field is the principal spillway's
  bool HydrographWithoutFlow = false;  // with status 99: a HYD table with no flow above zero
  std::string ListingTitle;            // 50 characters, header card columns 21-70
  int ListingLineCount = -100;

  // ---- OPTION --------------------------------------------------------------
  int OvertoppingMethod = 0;  // 1 COEFF, 2 SIMPLE, 3 DETAILED, 4 unrecognised
  int Surface = 0;            // 1 EARTH, 2 RIPRAP, 3 BARESOIL, 4 unrecognised
  bool RiprapSurface = false;
  bool BareSoilSurface = false;
  bool NoPrincipalSpillway = false;
  bool BreachAnalysis = false;
  bool DrawdownRun = false;
  double DrawdownElevation = 0;  // ft; -1 when given as a percentage
  double DrawdownFraction = 0;   // 0..1; -1 when given in feet
  double DrawdownTime = 0;       // h
  double EndFlowFraction = simc::sp(0.001f);

  // ---- OUTPUT --------------------------------------------------------------
  OutputOptions OUTPUT_OPTIONS;

  // ---- INTER ---------------------------------------------------------------
  double ExpansionStep = simc::sp(0.1f);  // ft, elevation step of EXPANDED_TABLE

  // ---- STROUTE ---------------------------------------------------------------
  double StartElevation = 0;
  double BaseOfDamElevation = 0;
  double PSCrestCandidate = 0;  // columns 31-40, used when there is no PSpINLET crest

  // ---- Embankment ------------------------------------------------------------
  double UpstreamSlope = 0;  // H per V
  double UpstreamRetardance = 0;
  double CrestWidth = 0;
  bool CrestWidthBlank = false;  // DAMCREST columns 11-20 blank: no width was given
  double CrestRetardance = 0;
  double CrestDischargeCoefficient = 0;
  double DownstreamSlope = 0;       // H per V
  double DownstreamRetardance = 0;  // or Manning's n; riprap: Manning's n of the riprap face
  double CoverFactor = 0;
  double MaintenanceCode = 0;
  double PlasticityIndex = 0;
  double ParticleDiameter = 0;  // inches
  double RiprapUniformity = 0;
  double RiprapD50 = 0;        // ft
  double RiprapThickness = 0;  // ft
  double RiprapPorosity = 0;
  double CriticalShearStress = 0;  // lb/ft2
  int PresenceCount = 0;           // UPSTREAM 1, DAMCREST 10, DWNSTREAM 100, CRESTPRFL 1000

  // ---- HCMODEL -------------------------------------------------------------
  bool HasHeadcutModel = false;       // an HCMODEL card was read
  int HeadcutModel = 0;               // 1 or 2
  double UnitWeight = 0;              // lb/ft3, model 2
  double DetachmentCoefficient = 0;   // Kd, both models
  double UndrainedShearStrength = 0;  // lb/ft2, model 2
  double HeadcutRateCoefficient = 0;  // model 1

  // ---- Principal spillway ------------------------------------------------------
  PsParameters PS_PARAMETERS;
  bool HasInlet = false;
  bool HasHood = false;
  bool HasConduit = false;
  bool HasCoeffs = false;  // a PSpCOEFFS card was read

  // ---- Hydrograph ----------------------------------------------------------
  InflowHydrograph INFLOW_HYDROGRAPH;
  std::string HydrographTitle;  // 10 characters
  int HydrographCount = 0;
  bool HydrographOmitted = true;
  bool HydrographVariable = false;  // column 42 "V"
  int ValuesPerCard = 5;            // 5 constant step, 1 variable step
  int FirstValueColumn = 21;        // 21, or 11 for a variable step with times in 11-20
  double HydrographTimeStep = 0;    // h
  double HydrographStartTime = 0;   // h, after the leading-zero move
  double NominalTimeStep = 0;       // copy of the step as read (not changed by routing)
  double EndFlowThreshold = -1;     // cfs; -1 when not given
  double PeakInflow = 0;
  double PeakInflowTime = 0;
  double LastInflow = 0;  // flow of the last point as read
  int TimeDecimals = 2;   // decimals of printed times (SETDP digit)

  // ---- Tables ----------------------------------------------------------------
  StructureTable STRUCTURE_TABLE;
  bool TableVolume = false;
  bool TableArea = false;
  bool TablePSDischarge = false;
  CrestProfile CREST_PROFILE;
  double LowestCrestElevation = simc::sp(1e20f);
  int BreachStation = 0;  // index of the crest point of LowestCrestElevation
  TemplateTable TEMPLATE_TABLE;
  TailwaterTable TAILWATER_TABLE;
  AuxSpillwayData AUX_SPILLWAY_DATA;

  // ---- Derived after ENDRUN --------------------------------------------------
  CrestSections CREST_SECTIONS;
  SectionRoughness SECTION_ROUGHNESS;
  double LowestAuxCrest = 0;
  double AllowableGrossStress = 0;  // lb/ft2
  double AllowableStressIntegral = 0;
  double GrainRoughness = 0;  // Manning's n of the soil grains

  // ---- Storage preparation -----------------------------------------------------
  double LowestWaterSurface = 0;
  ExpandedTable EXPANDED_TABLE;

  // ---- Sizes ---------------------------------------------------------------
  int StepCapacity = 0;  // elements of every per-step series
  int LastStep = 0;

  // ---- Routing series and run flags shared by the routines -----------------------
  RoutingSeries ROUTING_SERIES;
  bool HoodSetupPending = false;
  bool HoodDiameterZeroed = false;  // the hood's too small diameter was said and set to 0
  bool HoodDetailsAllowed = true;
  bool ProgressionHeadingPending = true;
  bool DampingWarning = false;
  bool TailwaterTableExceeded = false;    // a listed outflow was beyond the tailwater table
  bool LastTailwaterBeyondTable = false;  // the last evaluation's outflow was beyond it
  bool BreachStarted = false;
  double LastTailwater = 0;
  double AuxRatingIncrement = simc::sp(0.1f);  // elevation step of the aux-spillway rating listing

  // ---- Hood inlet constants (computed at the hood set-up) ----------------------
  HoodState Hood;
};

}  // namespace orvane::breach
