// Graph 17, the headcut advance: the dam simulator's headcut and breach steps replayed on two
// pictures, the dam cross-section with the eroded profile and the water line above, the breach
// outline between its low and high edges below. The data come from the breach progression
// (.HCT) and breach erosion (.BRE) files, the control file's dam cards, the listing's routing
// table and the dam template. A run reads them once and then draws its steps one at a time;
// the window calls NextStep from a timer, so commands given during play replace the range.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/graphs_shared/profiles.h"
#include "gui/plot/graph_dump.h"
#include "gui/plot/plot_kit.h"
#include "gui/plot/surface.h"

namespace orvane::graphs_spillway {

constexpr int kMaxHeadcutSteps = 5000;

// The per-step arrays (index 1 to HeadcutStepCount).
struct HeadcutData {
  HeadcutData();
  std::vector<double> HeadcutTime, HeadcutWaterSurface, HeadcutStation, HeadcutBaseElevation,
      HeadcutTailwater, BreachLowEdge, BreachHighEdge, BreachCenterLine;
  std::vector<int> HeadcutStability;
  int HeadcutStepCount = 0;
  double MinLowEdge = 0, MaxHighEdge = 0;
  // The notices of the files that could not be read whole (plot::DamageNotice): the breach
  // tables and the listing whose routing rows give the water line.
  std::vector<std::string> damaged;
};

// ReadHeadcutFiles: the rows of the .HCT and .BRE of the control file side by side (as
// exchange/breach_tables.h reads them), row k of one with row k of the other, up to the end of
// the shorter or the first row of either that cannot be read whole (its file and line noted in
// `damaged`); at most 5,000 steps. False for a blank path or a missing or unreadable table.
bool ReadHeadcutFiles(const std::string& controlFilePath, HeadcutData& d);

// The dam section values of the control file's cards.
struct DamProfileValues {
  double CrestElevation = 0, UpstreamSlope = 0, CrestWidth = 0, DownstreamSlope = 0,
         ValleyFloorElevation = 0, DamHeight = 0;
};
// ReadDamProfileCards: UPSTREAM, CRESTPRFL (lowest positive elevation), DAMCREST, STROUTE,
// DWNSTREAM; false when the file cannot be read (values kept).
bool ReadDamProfileCards(const std::string& path, DamProfileValues& v);

// The routing series: time (hours) and reservoir water surface (ft) of each routing row.
struct RoutingSeries {
  std::vector<float> time, level;
};
// ReadRoutingHead: the listing's whole routing rows (the rows after the "(hr)" units line); a
// row that cannot be read whole is left out and its notice (plot::DamageNotice) added to
// *damaged. False when the listing cannot be read, has no routing table or more than 30,001
// rows.
bool ReadRoutingHead(const std::string& controlFilePath, RoutingSeries& r,
                     std::vector<std::string>* damaged = nullptr);

// InterpolateProfile: the station where the polyline (points 0 .. PointCount - 1) reaches the
// elevation, walking from its last point backward (side 2) or from its first point forward;
// 0 when it never does.
double InterpolateProfile(const graphs_shared::ProfileLine& t, double elevation, int side);

// The slider beside the lower picture as the animation leaves it.
struct SliderState {
  int value = 0;
  int maximum = 0;
  std::string text = "1";
  bool visible = true;
};

// What a run draws on and reports through.
struct HeadcutTarget {
  plot::PlotKit& kit;
  plot::Surface& upper;  // the dam cross-section
  plot::Surface& lower;  // the breach outline
  std::string controlFilePath;
  // Message boxes (title, text).
  std::function<void(std::string_view title, std::string_view text)> message = {};
  // The window caption after each frame.
  std::function<void(const std::string& caption)> caption = {};
};

class HeadcutAnimation {
 public:
  HeadcutAnimation();

  // The transport and run bounds.
  int AnimFrom = 0, AnimTo = 0, AnimStride = 1;
  bool AnimStop = false;
  int AnimLastStep = 0;
  std::string HeadcutCaption;
  double LastOverflowCrest = 0;

  HeadcutData data;
  DamProfileValues dam;
  RoutingSeries routing;
  // Record 0 the template T, 1 the eroded profile P, 2 the water line W, 3 the breach outline R
  // (T from point 0, the others from point 1).
  graphs_shared::ProfileSet lines;
  SliderState slider;
  // The number of times a run has read the files.
  int FileReads = 0;

  // The transport commands: 0 Rewind, 1 Jump Back, 2 Step Back, 3 Jump Forward, 4 Step Forward,
  // 5 Play, 6 Pause. True when a run should follow (0 to 5); Pause only sets AnimStop.
  bool StepHeadcutAnimation(int index);
  // The slider moved by the user to v: the step before and v (one step below 2).
  void SliderScroll(int v);
  // The jump of the transport for a slider maximum, and the stride of a jump forward.
  static int JumpSize(int sliderMax);
  static int JumpStride(int jump);
  // The pause after each drawn step of a run of `steps` steps, in milliseconds, so that a step
  // can be seen: 100 ms a step, a long run shortened to about six seconds in all (at least
  // 20 ms a step).
  static int StepPauseMs(int steps);
  // The pause of the run in progress (its steps from StartRun).
  int StepPauseMs() const { return StepPauseMs(runSteps_); }
  // Entries that start a run anew (the slider, a redraw, the View menu) clear AnimStop and the
  // stride.
  void ResetRunFlags() {
    AnimStop = false;
    AnimStride = 1;
  }

  // A run: StartRun reads the files and prepares the slider (false when the run has ended with
  // its notice); NextStep draws the next step of the range (false when the run is over).
  bool StartRun(HeadcutTarget& t);
  bool NextStep(HeadcutTarget& t);
  bool Running() const { return running_; }
  void StopRun() { running_ = false; }
  // StartRun and every step.
  void RunAll(HeadcutTarget& t);
  // A new drawing of the graph: the file messages of the runs that follow are shown again,
  // each once (a run started by the transport or the slider repeats none).
  void NewDrawing() { told_.clear(); }
  // Whether the last run read its files and has steps to play (the slider is on show).
  bool Playable() const { return slider.visible; }
  // The step on show drawn again on both pictures (after they took a new size and were
  // cleared); the run in progress, its files and its next step are left as they are.
  void RedrawStep(HeadcutTarget& t);

  // The rebuild of P and R, and the water line W, for step s.
  void RebuildProfile(int s);
  void BuildWaterLine(int s);
  // The extents of every line a frame may draw on the upper picture: the template and, over
  // all steps of the files read (built as consecutive play builds them), the eroded profile and
  // the water line; the state the steps carry is left as it was. StartRun computes them.
  void ComputeRunExtents();
  // The frames of the two pictures.
  void DrawHeadcutAdvanceGraphA(HeadcutTarget& t);
  void DrawHeadcutAdvanceGraph(HeadcutTarget& t);

  // The dump of the two pictures: "pane upper", "pane lower" and "slider VALUE MAX TIME".
  std::vector<std::string> Dump(const std::vector<std::string>& readouts) const;

 private:
  void Notice(HeadcutTarget& t, plot::Surface& pic, const char* text);
  // A message box of the run, unless this drawing showed it already.
  void Tell(HeadcutTarget& t, const std::string& title, const std::string& text);
  // Widens the kit's extents to the run's extents and to the profile and water line of the
  // step on show, so that no line is cut off at the frame.
  void IncludeDrawnLines(plot::PlotKit& k) const;
  void Rect(double a, double b, int s);
  int Count(int k) const { return lines[k].PointCount; }
  void SetPoint(int k, int j, double x, double y) { lines.Set(k, j, x, y); }

  struct Box {
    bool set = false;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    void Include(double x, double y);
    // Points first .. first + PointCount - 1 of a profile record.
    void Include(const graphs_shared::ProfileLine& l, int first);
  };
  Box runBox_;
  bool running_ = false;
  int runNext_ = 0, runTo_ = 0, runStride_ = 1, runSteps_ = 0;
  const plot::Surface* upperPic_ = nullptr;
  const plot::Surface* lowerPic_ = nullptr;
  std::vector<plot::DumpSeries> upperSeries_, lowerSeries_;
  std::vector<std::pair<std::string, std::string>> told_;
};

}  // namespace orvane::graphs_spillway
