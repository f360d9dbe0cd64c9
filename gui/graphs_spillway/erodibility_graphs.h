// The erodibility graphs: threshold energy (graph 16) and rate coefficient (graph 15) against the
// erodibility index Kh on fixed log axes, the built-in KELM relation and, with erodibility
// method 2, the MORDU relation of the spillway deck's MORDU card. Both graphs draw in a fixed
// frame (x -25..1000, y 0..1000 downward) with the axis box x 100..850, y 900 (the x axis) up
// to 100. The erosion results window draws the same graphs with other titles, its own title
// routine and a clipper that keeps segments lying along the top edge: ErodibilityGraphOptions.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "deck/project.h"
#include "gui/graphs_shared/profiles.h"
#include "gui/plot/graph_dump.h"
#include "gui/plot/plot_kit.h"
#include "gui/plot/surface.h"

namespace orvane::graphs_spillway {

constexpr int kEquationPoints = 101;  // points 1 to 101, Kh 0.01 to 10000

// What a window keeps of its erodibility graphs between drawings (entry 0 of the arrays is not
// used). The coordinate read-out converts with these.
struct ErodibilityFields {
  std::array<double, kEquationPoints + 1> ThresholdKelm{}, ThresholdMordu{}, RateKelm{},
      RateMordu{};
  double ThresholdMax = 0, RateMax = 0;
  double ThresholdTickDecades = 0;                         // decades of threshold energy per y tick
  double RateTickStep = 0;                                 // rate coefficient per y tick
  double ThresholdKhLogStep = 0.06, RateKhLogStep = 0.06;  // decades of Kh between points
  double KhLogStart = -2;                                  // decade of point 1
  double TickOrigin = 0;                                   // the value on the x axis
  double EquationXStep = 7.5;                              // frame units between points
  double EquationYStep = 75;                               // frame units per y tick
  std::array<int, 2> CurvePoints{};  // points of the KELM and MORDU curves drawn (0: none)
};

// How a window's erodibility graphs differ.
struct ErodibilityGraphOptions {
  // Titles with erodibility method other than 2 (singular) and with 2 (plural).
  std::string RateTitle = "Rate Graph", RateTitles = "Rate Graphs";
  std::string ThresholdTitle = "Threshold Graph", ThresholdTitles = "Threshold Graphs";
  // The title routine: picture, title, code (3 the rate graph, 4 the threshold graph). Empty:
  // the kit's DrawNotAvailable.
  std::function<void(plot::Surface& pic, const std::string& title, int code)> DrawTitle;
};

// The erosion results window's variant: "Rate Equation(s)", "Threshold Equation(s)". Its title
// routine is the window's to set.
ErodibilityGraphOptions ErosionWindowErodibility();

// What an erodibility graph draws with.
struct ErodibilityTarget {
  // DrawAxis2 leaves the kit's XMin, XMax, YMin, YMax at the box; failures are reported
  // through kit.Message("Error Message", text).
  plot::PlotKit& kit;
  plot::Surface& pic;
  // The program-wide relation values: ErodibilityMethod and the five coefficients.
  deck::Project& shared;
  // The texts of the MORDU card of the run's deck (blank when it has none).
  const graphs_shared::MorduTexts& texts;
  ErodibilityFields& fields;
  ErodibilityGraphOptions options = {};
  // Makes the picture visible when it is cleared (may be empty).
  std::function<void()> show = {};
  // Receives the curves drawn, "KELM" then "MORDU", as (Kh, value) points (may be null).
  std::vector<plot::DumpSeries>* drawn = nullptr;
};

// Graph 16 and graph 15. A failure shows "Draw Threshold Graph Error: " / "Draw Rate Graph
// Error: " and the description, and ends the graph.
void DrawThresholdGraph(ErodibilityTarget& t);
void DrawRateGraph(ErodibilityTarget& t);
// The curves in the value frame (kind 1 threshold, any other rate); with method 2 it first
// loads all five coefficients from the texts. A failure shows "Draw Equation Graph Error: ".
void DrawEquationGraph(ErodibilityTarget& t, int kind, double xStep, double yStep);

// The 101 points and the maximum of both relations (MORDU with method 2 only); the error's
// description, or nullptr.
const char* FillThresholdCurve(ErodibilityFields& f, const deck::Project& shared);
const char* FillRateCurve(ErodibilityFields& f, const deck::Project& shared,
                          const graphs_shared::MorduTexts& texts);

// Loading the MORDU coefficients from the texts: before the rate points (rate three), before
// the threshold points (threshold pair), and in DrawEquationGraph (all five). A non-blank text
// that is no number is an error ("Type mismatch").
const char* LoadRateCoefficients(deck::Project& shared, const graphs_shared::MorduTexts& texts);
const char* LoadThresholdCoefficients(deck::Project& shared,
                                      const graphs_shared::MorduTexts& texts);
const char* LoadEquationCoefficients(deck::Project& shared, const graphs_shared::MorduTexts& texts);

// The axis box (colour and width 7), its ticks, the axis titles (kind 4 threshold, other rate).
void DrawAxis2(plot::PlotKit& kit, double xStep, double yStep, plot::Surface& pic);
void DrawTic2(const plot::PlotKit& kit, double xStep, double yStep, plot::Surface& pic);
void DrawLabel2(int kind, plot::Surface& pic);
// Tick labels ("10^-2.0" ... on x; "10^.4" ... or ".7" ... on y) and the labels of the
// curves drawn (CurvePoints); the error's description, or nullptr.
const char* DrawThresholdLogAxes(const ErodibilityFields& f, int erodibilityMethod,
                                 plot::Surface& pic);
const char* DrawRateLogAxes(const ErodibilityFields& f, int erodibilityMethod, plot::Surface& pic);

// The coordinate read-out of picture point (X, Y): "(10^a , 10^b)" on the threshold graph,
// "(10^a , b)" on the rate graph, both numbers with two decimals.
std::string ErodibilityReadout(const ErodibilityFields& f, bool threshold, double X, double Y);

// Reads the MORDU texts and the erodibility method from a spillway deck (blank texts and
// method 1 for a deck without a MORDU card). A deck that cannot be read leaves the texts
// blank and the method as it was; false then.
bool ReadErodibilityDeck(const std::string& deckPath, graphs_shared::MorduTexts& texts,
                         int16_t& erodibilityMethod);

}  // namespace orvane::graphs_spillway
