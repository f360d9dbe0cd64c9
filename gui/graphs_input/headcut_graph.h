// The headcut relations graphs without Qt: the threshold graph (energy against Kh, both axes
// logarithmic) and the rate graph (rate coefficient against Kh), each with the built-in KELM
// curve and the entered MORDU curve, on fixed divisions, with their zoom, zoom out, drag and
// read-out. Every value is checked before it is drawn: a relation that is not defined where
// it is asked for ends the drawing with a message and draws nothing that is not a number.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "deck/project.h"
#include "gui/plot/surface.h"

namespace orvane::inputgraphs {

// The relation values the headcut page's Plot sets.
struct HeadcutRelations {
  int ErodibilityMethod = 0;     // 1 built-in only, 2 also the entered relations
  int HeadcutRelationCount = 0;  // 1 threshold, 2 rate, 3 both
  double ThresholdCoefficient = 0, ThresholdExponent = 0;
  double RateCoefficient = 0, RateExponent = 0, RateLimit = 0;
  bool semiLog = true;  // the entered rate relation is a ln Kh + b
  // With MORDU: the message naming a box of the entered threshold or rate relation that does
  // not read as a number ("Threshold Coefficient is not a number: z3."), empty when every box
  // of it does. Such a relation's curve is not drawn.
  std::string thresholdFault, rateFault;
};

// The relation values of the project as the headcut page's Plot left them, and the boxes of
// the page that do not read as a number (deck::FieldNumber).
HeadcutRelations RelationsOf(const deck::Project& p);

inline constexpr int kThresholdView = 1;
inline constexpr int kRateView = 2;

class HeadcutGraph {
 public:
  HeadcutRelations rel;
  // The View item checked (1 threshold, 2 rate) and the items enabled.
  int view = kThresholdView;
  std::array<bool, 2> enabled{true, true};

  double PointSpacing = 7.5, DivisionHeight = 75;
  double KhLogStart = -2, KhLogEnd = 0, YAxisMin = 0, YAxisMax = 0;
  int PointCount = 101;
  std::vector<double> ThresholdCurveKh, ThresholdCurveValue, UserThresholdKh, UserThresholdValue;
  std::vector<double> RateCurveKh, RateCurveValue, UserRateKh, UserRateValue;
  double ThresholdYMax = 0, RateYMax = 0, RateYStep = 0, ThresholdYStep = 0;
  double RateKhStep = 0.06, ThresholdKhStep = 0.06;

  // Pointer modes.
  bool ZoomArmed = false;
  int ZoomOutMode = 0, BoxState = 0, DragMode = 0, PointerMode = 0;
  double DownX = 0, DownY = 0, UpX = 0, UpY = 0, DragStartX = 0, DragStartY = 0;
  double BandX = 0, BandY = 0;

  // Message boxes (title, text).
  std::function<void(std::string_view title, std::string_view text)> Message;
  // The read-out shown at picture point (X, Y), hidden; the rubber band shown and hidden.
  std::function<void(double X, double Y, const std::string& text)> onReadout;
  std::function<void()> onHideReadout;
  std::function<void(double x1, double y1, double x2, double y2)> onBand;
  std::function<void()> onHideBand;
  // Read-outs shown so far.
  std::vector<std::string> readouts;

  HeadcutGraph();

  // The load: 101 points, the View item by HeadcutRelationCount, that graph drawn.
  void Load(const HeadcutRelations& relations, plot::Surface& pic);
  // The View command of item v: the initial range, the curves computed, the graph drawn.
  bool ViewCommand(int v, plot::Surface& pic);

  // The curves over the current range; false (error set) where a relation fails.
  bool ComputeThresholdCurve(const char** error);
  bool ComputeRateCurve(const char** error);
  bool DrawThresholdGraph(plot::Surface& pic);
  bool DrawRateGraph(plot::Surface& pic);
  // The redraw after a pointer action.
  bool DrawGenericGraph(plot::Surface& pic);

  void DrawGraphTitle(const std::string& title, plot::Surface& pic);
  void DrawAxis(plot::Surface& pic);
  void DrawTic(double spacing, double division, plot::Surface& pic);
  void DrawLabel(plot::Surface& pic);
  bool DrawTicLabels(plot::Surface& pic);
  // The curves of graph 1 (threshold) or 2 (rate); false with the error's description.
  bool DrawGraph(int curve, double spacing, double division, plot::Surface& pic,
                 const char** error);

  // Pointer modes (picture units: x -25..1000, y 0..1000 down).
  void ZoomIn();
  void ZoomOut();
  void Drag();
  void Pointer();
  void Frame(plot::Surface& pic);
  void MouseDown(int button, double X, double Y);
  void MouseMove(int button, double X, double Y);
  void MouseUp(int button, double X, double Y, plot::Surface& pic);
  // The read-out text of picture point (X, Y).
  std::string ReadoutText(double X, double Y) const;

  // Whether the last drawing ended with an error.
  bool failed = false;
  // The points of the KELM and MORDU curves the last drawing drew (0: not drawn).
  std::array<int, 2> drawnPoints{};
  // Whether the MORDU curve of graph 1 (threshold) or 2 (rate) is drawn: MORDU chosen and its
  // relation's boxes read as numbers.
  bool MorduDrawn(int curve) const;

 private:
  bool Prepare(plot::Surface& pic);
  bool DrawBody(plot::Surface& pic, const char* prefix);
  void Fail(const char* prefix, const char* description);
};

// The drawing scale of the headcut pictures: x -25..1000, y 0..1000 down.
void HeadcutScale(plot::Surface& pic);

}  // namespace orvane::inputgraphs
