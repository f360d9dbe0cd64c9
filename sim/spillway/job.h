#pragma once
// The data of one TarvoSim run: the run-wide values (`Run`) and the values of
// the current job as its cards and tables give them (`Job`).
//
// Names are the simulator's own names for these values; the routines that
// build the surface and run the analysis read them from here. Arrays are
// one-based (see arrays.h) and grow to what a table needs. Counts and indices
// are 32-bit; values are 32-bit floats as the simulator computes them.

#include <array>
#include <cstdint>
#include <string>

#include "sim/spillway/arrays.h"

namespace orvane::spillway {

// Counts of the deck pre-pass, fixed for the run (FILEOPEN). They size the
// arrays of the first use; every array still grows when a table needs more.
struct Counts {
  int32_t NMAT = 0;         // ASCOORD cards in the whole deck
  int32_t MAXPTS = 0;       // 3 x (rows + 1) of the largest ASCOORD table
  int32_t NSURFROWS = 4;    // ASSURFACE rows + ENDTABLE cards, at least 4
  int32_t NLINECAP = 2;     // NMAT + 2: the materials, topsoil fill, general fill
  int32_t NPRFPTS = 5;      // MAXPTS x NLINECAP, at least 5
  int32_t MAXLINEPTS = 10;  // 2 x MAXPTS + 10
  int32_t NCELLS = 0;       // NMAT x (NSURFROWS + NPRFPTS): headcut scenarios
  int32_t NWORKPTS = 5;     // MAXPTS + NPRFPTS
  bool graph = false;       // the deck holds a GRAPH card (.DHY and .DIS wanted)
};

// Values that live for the whole run.
struct Run {
  std::string RUNDATE = "01/01/2000";  // mm/dd/yyyy, taken at start
  std::string RUNTIME = "00:00:00";    // hh:mm:ss, taken at start
  static constexpr const char* VERSION = "01.0.0  ";

  int32_t JOBSTAT = 0;    // 0 job ready to run, 1 job ended or abandoned, 2 deck ended
  int32_t INPERR = 0;     // 1 after a fatal input error; never cleared
  int32_t NERROR = 0;     // fatal input errors reported
  int32_t NWARN = 0;      // counted warnings
  int32_t NCW = 0;        // number of the last card handled (0 before the first LOAD1)
  int32_t WIDTHSRUN = 0;  // bottom-width runs made, over all jobs
  int32_t ANASTOPS = 0;   // bottom-width analyses that ended on Error(111)

  std::string HDRTEXT = std::string(50, ' ');   // header card columns 21-70
  std::string MATTITLE = std::string(30, ' ');  // ASMATERIAL columns 41-70, kept across jobs

  Counts counts;
};

// Per-job values. A job starts from a fresh Job (the first job and every job
// after an ENDJOB card); `Job::size` then creates the material storage.
struct Job {
  // --- HYD table ---------------------------------------------------------
  std::string JOBTITLE = std::string(40, ' ');  // HYD card columns 31-70
  bool hydCreated = false;                      // the first HYD table of the job created the series
  Vec1<float> HYDQ;                             // inflow ordinates (cfs), 1 .. NHYDPT (+3 spare)
  Vec1<float> SPWQ;                             // spillway hydrograph, same extent as HYDQ
  Vec0<float> QSCEN;                            // work series of the integrity run, 0 .. NHYDPT+3
  Vec0<float> UNITQ;   // unit discharges of the integrity run, 0 .. NHYDPT+3
  int32_t NHYDPT = 0;  // ordinates in use after trimming
  float HYDDT = 0.0f;  // time step (hours)
  float HYDT0 = 0.0f;  // time of the first ordinate (hours)
  float QPEAK = 0.0f;  // peak inflow (cfs)
  float TPEAK = 0.0f;  // time of the peak (hours)

  // --- POOLDATA, BTMWIDTH ------------------------------------------------
  float VALLEYELEV = 0.0f;        // valley floor elevation (ft)
  std::array<float, 6> BTMWID{};  // bottom widths, elements 1..5 used (ft)
  int32_t NBTMWID = 0;            // widths to run

  // --- ASDATA -------------------------------------------------------------
  int32_t PROFNO = 0;      // profile reference number, 1 to 50
  char RCLASS = ' ';       // retardance class letter (column 13)
  float CLASSCI = 0.0f;    // curve index of the class, 0 when none
  float TIEINSTA = 0.0f;   // station of the downstream edge of the crest (ft)
  bool TIEGIVEN = false;   // the ASDATA card gives a tie-in station (not blank, not 0)
  int32_t INLETLEN = 0;    // inlet channel length (whole feet)
  float INLETRES = 0.0f;   // inlet flow resistance (curve index, or n below 1)
  float INLETN = 0.0f;     // inlet Manning's n
  float SIDESLOPE = 0.0f;  // side slope (horizontal per vertical)
  float EXITRES = 0.0f;    // exit flow resistance
  float EXITN = 0.0f;      // exit Manning's n
  float EXITSLOPE = 0.0f;  // exit channel slope (ft/ft)
  int32_t NASDATA = 0;     // ASDATA cards read

  // --- MORDU: second erodibility relation --------------------------------
  bool ALTREL = false;    // the MORDU relations replace the built-in ones
  float THRCOEF = 0.0f;   // threshold coefficient
  float THREXP = 0.0f;    // threshold exponent
  float RATECOEF = 0.0f;  // rate coefficient
  float RATEB = 0.0f;     // semi-log constant or power exponent
  float RATEMIN = 0.0f;   // rate limit
  bool SEMILOG = false;   // semi-log rate relation (else power relation)

  // --- GO,HYD -------------------------------------------------------------
  int32_t MAINTFLAG = 0;  // 1: actual maintenance codes in the storm simulation

  // --- ASCOORD: one line per material ------------------------------------
  int32_t NCOORD = 0;         // ASCOORD cards accepted (materials 1 .. NCOORD)
  char SURFTYPE = 'N';        // 'Y' the top material line is the existing spillway surface
  float BARSTA = 0.0f;        // barrier station (ft)
  bool BARFLAG = false;       // a barrier station was given
  float CBDEPTH = 0.0f;       // crest barrier depth (ft), -1 for none
  bool CBFLAG = false;        // the crest barrier depth applies
  int32_t COORDFLAG = 0;      // 1 after an accepted ASCOORD table
  bool coordSeen = false;     // the first ASCOORD card of this LOAD1 call was read
  Cols1<float> XMAT;          // XMAT(i, m): station of point i of material m (ft)
  Cols1<float> YMAT;          // YMAT(i, m): elevation of point i of material m (ft)
  Vec1<int32_t> NPTMAT;       // points of each material line (1 .. NLINECAP)
  Vec1<std::string> MATDESC;  // 10-character description (1 .. NLINECAP)
  Vec1<std::string> MATNAME;  // 30-character name (1 .. NWORKPTS)

  // --- ASMATERIAL ---------------------------------------------------------
  int32_t TSMAT = 0;     // topsoil fill material number
  int32_t TSNOROW = 0;   // a topsoil number past the materials that no row has, 0 for none
  int32_t GFMAT = 0;     // general fill material number (0 typed becomes 1)
  int32_t GFMATIN = 0;   // general fill material number as typed
  float LOADFAC = 0.0f;  // integrity load factor, 1 to 8
  int32_t MATFLAG = 0;   // 1 after an ASMATERIAL table
  // Properties of materials 1 .. NMAT+2 (NMAT+1 topsoil fill, NMAT+2 general fill).
  Vec1<float> PINDEX;     // plasticity index
  Vec1<float> DIAM;       // representative diameter (in)
  Vec1<float> PCLAY;      // percent clay; negative: detachment rate coefficient
  Vec1<float> DENSITY;    // dry density (lb/ft^3)
  Vec1<float> KH;         // headcut erodibility index
  Vec1<uint8_t> PROPSET;  // 1 when the material's properties were given (or defaulted)

  // --- ASSURFACE: reach conditions ----------------------------------------
  int32_t SURFPROF = 0;    // profile number, 41 to 50
  float EXITEND = 0.0f;    // station of the end of the exit channel (ft)
  int32_t IEXITEND = 0;    // EXITEND cut to a whole number; later the exit end point
  float ETSTRESS = 0.0f;   // value of columns 31-40
  int32_t NREACH = 0;      // reaches
  int32_t SURFFLAG = 0;    // 1 after an ASSURFACE table
  Vec1<float> RCHBEG;      // from station (1 .. NREACH+1)
  Vec1<float> RCHEND;      // to station (1 .. NREACH+1)
  Vec1<float> RCHCI;       // retardance curve index, or Manning's n below 1
  Vec1<float> RCHCOVER;    // vegetal cover factor
  Vec1<float> RCHROOT;     // rooting depth (ft); 0.499 marks the default depth
  Vec1<int32_t> RCHMAINT;  // maintenance code 1 to 3

  // --- ASSPRFL: spillway profile ------------------------------------------
  int32_t PRFLPROF = 0;  // profile number, 41 to 50
  float TSDEPTH = 0.0f;  // constructed topsoil fill depth (ft)
  int32_t NPRFL = 0;     // profile points
  int32_t ICREST = 0;    // crest end point (profile, then existing surface)
  int32_t PRFLFLAG = 0;  // 1 after an ASSPRFL table
  Vec1<float> PRFLSTA;   // stations (ft)
  Vec1<float> PRFLELEV;  // elevations (ft)

  // --- Existing ground (GCHEXS, from the material lines) ------------------
  Vec1<float> EXSTA;       // stations of the existing ground surface (ft)
  Vec1<float> EXELEV;      // elevations (ft)
  int32_t NEXIST = 0;      // points of the existing ground surface
  Vec1<int32_t> MATORDER;  // materials from the top down (1 .. NCOORD)

  // Creates the material storage for the counts of the pre-pass: material
  // lines 1 .. NMAT, properties and texts 1 .. NMAT+2, all cleared.
  void size(const Counts& c);
};

// The retardance class letters A to E and their curve indices.
float classCurveIndex(char letter);  // 0 for any other character

}  // namespace orvane::spillway
