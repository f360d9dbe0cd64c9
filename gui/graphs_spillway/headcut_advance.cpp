/*
 * Replays a run's headcut step by step over the dam section, with a side view in the upper picture
 * and the breach outline in the lower one. The slider and button methods only choose a range of
 * steps; StartRun then reads the files, fixes the scale and copies the range, and NextStep builds
 * and draws one frame per call. Four shared lines carry the geometry: 0 is the template, counted
 * from index 0, and 1 to 3 are the eroded profile, the water line and the breach rectangle,
 * counted from index 1. Frames depend on their predecessor through AnimLastStep and
 * LastOverflowCrest, so the order of play matters.
 */
#include "gui/graphs_spillway/headcut_advance.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "deck/control_cards.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "exchange/breach_tables.h"
#include "exchange/listing.h"
#include "exchange/result_files.h"
#include "exchange/text_input.h"
#include "gui/graphs_shared/dam_section_reader.h"
#include "gui/plot/clip.h"
#include "gui/plot/colors.h"

namespace orvane::graphs_spillway {

namespace {

constexpr plot::Color kBlack = 0;
constexpr plot::Color kBlue = 255 * 65536;  // RGB(0, 0, 255)
constexpr plot::Color kRed = 255;           // RGB(255, 0, 0)
constexpr int kSolid = 0, kDot = 2, kDashDot = 3;

}  // namespace

// Steps are numbered from 1 to kMaxHeadcutSteps, hence the extra element. Slot 0 is not filled by
// the reader, but a run may start at step 0 and then reads it.
HeadcutData::HeadcutData()
    : HeadcutTime(kMaxHeadcutSteps + 1),
      HeadcutWaterSurface(kMaxHeadcutSteps + 1),
      HeadcutStation(kMaxHeadcutSteps + 1),
      HeadcutBaseElevation(kMaxHeadcutSteps + 1),
      HeadcutTailwater(kMaxHeadcutSteps + 1),
      BreachLowEdge(kMaxHeadcutSteps + 1),
      BreachHighEdge(kMaxHeadcutSteps + 1),
      BreachCenterLine(kMaxHeadcutSteps + 1),
      HeadcutStability(kMaxHeadcutSteps + 1) {}

// StartRun tells two failures apart by the damaged list: false with an empty list is shown as no
// headcut formed, false with notices as a graph that is not available. The step count is reset
// first, so a failed read leaves no steps of an earlier run to play.
bool ReadHeadcutFiles(const std::string& controlFilePath, HeadcutData& d) {
  d.HeadcutStepCount = 0;
  d.damaged.clear();
  const std::string path = deck::VbTrim(controlFilePath);
  if (path.empty()) return false;
  const auto hctPath = exchange::ResultFilePath(path, "HCT");
  const auto brePath = exchange::ResultFilePath(path, "BRE");
  if (!hctPath || !brePath) {
    // Missing while the listing says a breach started (the run wrote them): named, so that the
    // run is not taken for one without a headcut.
    for (const char* ext : {"HCT", "BRE"})
      if (exchange::BreachTableMissing(path, ext))
        d.damaged.push_back(exchange::MissingNotice(exchange::ResultFileName(path, ext)));
    // A run that stopped on an error wrote none: said, not taken for a run without a headcut.
    if (auto stopped = exchange::RunStoppedNotice(path)) d.damaged.push_back(std::move(*stopped));
    // Only the listing tells a run without a headcut: without it the listing is named.
    const auto listing = exchange::ResultFilePath(path, "OUT");
    if (d.damaged.empty() && !(listing && exchange::ReadTextLines(*listing)))
      d.damaged.push_back(exchange::UnreadableResultNotice(path, "OUT"));
    return false;
  }
  const auto H = exchange::ReadProgressionFile(*hctPath);
  const auto B = exchange::ReadErosionFile(*brePath);
  if (!H || !B) return false;
  // The two tables row by row, up to the first row of either that is not whole: row k of a
  // table stands in its line k + 5.
  size_t rows = std::min(H->rows.size(), B->rows.size());
  for (const auto& [table, file] :
       {std::pair{H->damage, *hctPath}, std::pair{B->damage, *brePath}}) {
    if (!table) continue;
    rows = std::min(rows, table.line > 5 ? table.line - 5 : 0);
    d.damaged.push_back(plot::DamageNotice(file, table.line));
  }
  for (size_t row = 0; row < rows; ++row) {
    const exchange::ProgressionRow& h = H->rows[row];
    if (d.HeadcutStepCount < kMaxHeadcutSteps) {
      // The count is raised before use, so row 0 fills step 1.
      const int i = ++d.HeadcutStepCount;
      d.HeadcutTime[i] = h.time;
      d.HeadcutWaterSurface[i] = h.waterSurface;
      d.HeadcutStation[i] = h.station;
      d.HeadcutBaseElevation[i] = h.baseElevation;
      d.HeadcutStability[i] = h.stability;
      d.HeadcutTailwater[i] = h.tailwater;
    }
    const exchange::ErosionRow& e = B->rows[row];
    const int i = d.HeadcutStepCount;
    d.BreachLowEdge[i] = e.lowEdge;
    d.BreachHighEdge[i] = e.highEdge;
    d.BreachCenterLine[i] = e.centre;
    // Step 1 seeds the edges for the whole run, so limits from an earlier run do not survive. The
    // lower picture takes its vertical range from them, which keeps that scale the same in each
    // frame.
    if (i == 1) {
      d.MinLowEdge = d.BreachLowEdge[1];
      d.MaxHighEdge = d.BreachHighEdge[1];
    } else {
      d.MinLowEdge = std::min(d.MinLowEdge, d.BreachLowEdge[i]);
      d.MaxHighEdge = std::max(d.MaxHighEdge, d.BreachHighEdge[i]);
    }
  }
  return true;
}

// An empty path counts as success and changes nothing. A card that is absent keeps the value
// already in v, so the height is worked out last from whatever crest and floor then hold: 120 and
// 80 give 40.
bool ReadDamProfileCards(const std::string& path, DamProfileValues& v) {
  if (deck::VbTrim(path).empty()) return true;
  const auto file = exchange::ReadTextLines(path);
  if (!file) return false;
  const deck::DamSectionCards c = deck::ReadDamSectionCards(*file);
  if (c.upstreamSlope) v.UpstreamSlope = *c.upstreamSlope;
  if (c.crestElevation) v.CrestElevation = *c.crestElevation;
  if (c.crestWidth) v.CrestWidth = *c.crestWidth;
  if (c.valleyFloor) v.ValleyFloorElevation = *c.valleyFloor;
  if (c.downstreamSlope) v.DownstreamSlope = *c.downstreamSlope;
  v.DamHeight = v.CrestElevation - v.ValleyFloorElevation;
  return true;
}

// The series are replaced only after the heading and size checks pass, so a failed read keeps the
// previous ones. A damage notice is added before those checks and can therefore accompany a false
// result. The damaged list may be null.
bool ReadRoutingHead(const std::string& controlFilePath, RoutingSeries& r,
                     std::vector<std::string>* damaged) {
  if (deck::VbTrim(controlFilePath).empty()) return true;
  const auto path = exchange::ResultFilePath(deck::VbTrim(controlFilePath), "OUT");
  if (!path) return false;
  const auto file = exchange::ReadTextLines(*path);
  if (!file) return false;
  const exchange::RoutingTable t = exchange::ReadRoutingTable(*file);
  if (t.damage && damaged) damaged->push_back(plot::DamageNotice(*path, t.damage.line));
  if (!t.headingFound || t.values.size() > static_cast<size_t>(plot::kMaxPoints)) return false;
  r.time.clear();
  r.level.clear();
  for (const exchange::RoutingRow& row : t.values) {
    r.time.push_back(static_cast<float>(row.Time().Or0()));
    r.level.push_back(static_cast<float>(row.Level().Or0()));
  }
  return true;
}

// Returns the station where the line first crosses the elevation, walking from the downstream end
// for side 2 and from the upstream end otherwise. Between (0, 100) and (30, 110), elevation 104
// gives 0 + 4 * 30 / 10 = 12. The result is 0 when there are no points or no crossing, which a
// caller cannot tell from a real station 0.
double InterpolateProfile(const graphs_shared::ProfileLine& t, double elevation, int side) {
  const int m = std::clamp<int>(t.PointCount, 0, static_cast<int>(t.X.size()));
  if (m == 0) return 0;
  const bool back = side == 2;
  int k = back ? m - 1 : 0;
  const int dir = back ? -1 : 1;
  double px = t.PX(k), py = t.PY(k);
  for (k += dir; k >= 0 && k < m; k += dir) {
    const double cx = t.PX(k), cy = t.PY(k);
    if ((py <= elevation && elevation <= cy) || (py >= elevation && elevation >= cy)) {
      // On a nearly level segment the division would blow up, so the segment's starting station is
      // returned instead.
      if (std::fabs(cy - py) >= 0.001) return px + (elevation - py) * (cx - px) / (cy - py);
      return px;
    }
    px = cx;
    py = cy;
  }
  return 0;
}

// ---- the animation --------------------------------------------------------------------------

HeadcutAnimation::HeadcutAnimation() : HeadcutCaption("Headcut Advance") {}

// A jump is about a fifth of the slider range: 50 steps give 10, 12 give 2.
int HeadcutAnimation::JumpSize(int sliderMax) {
  if (sliderMax > 10) return static_cast<int>(std::nearbyint(sliderMax / 5.0));
  return 2;
}

// Long jumps skip steps to stay near ten frames: a jump of 40 has stride 4, so from step 0 it
// draws 0, 4, 8 and so on up to 40. In the default rounding mode halves go to the even number, so
// 25 gives 2.
int HeadcutAnimation::JumpStride(int jump) {
  return jump > 10 ? static_cast<int>(std::nearbyint(jump / 10.0)) : 1;
}

// Sets the range for the next run but draws nothing; true tells the caller to start that run. An
// index outside 0 to 6 changes nothing. With a maximum of 50 and the slider at 20, index 1 selects
// step 10 alone and index 3 selects 20 to 30.
bool HeadcutAnimation::StepHeadcutAnimation(int index) {
  if (index < 0 || index > 6) return false;
  const int v = slider.value, J = JumpSize(slider.maximum);
  AnimStride = 1;
  AnimStop = false;
  switch (index) {
    case 0:
      slider.value = 0;
      AnimFrom = AnimTo = 0;
      break;
    case 1:
      if (v >= J) {
        AnimFrom = AnimTo = v - J;
        slider.value = v - J;
      } else {
        slider.value = 0;
        AnimFrom = AnimTo = 0;
      }
      break;
    case 2:
      AnimFrom = AnimTo = v > 0 ? v - 1 : 0;
      break;
    case 3:
      AnimFrom = v;
      // This may pass the last step; StartRun cuts it back to the step count.
      AnimTo = v + J;
      AnimStride = JumpStride(J);
      break;
    case 4:
      AnimFrom = v;
      AnimTo = v + 1;
      break;
    case 5:
      AnimFrom = v;
      AnimTo = slider.maximum;
      break;
    case 6:
      // Pause: the run in progress stops before its next step; no new run.
      AnimStop = true;
      running_ = false;
      return false;
  }
  return true;
}

// Up to 60 steps each wait 100 ms. Longer runs share about 6 seconds, so 120 steps wait 50 ms
// each, but from 300 steps on the wait stays at 20 ms and the run takes longer.
int HeadcutAnimation::StepPauseMs(int steps) {
  constexpr int kStepMs = 100, kLongRunMs = 6000, kShortestMs = 20;
  if (steps <= kLongRunMs / kStepMs) return kStepMs;
  return std::max(kShortestMs, kLongRunMs / steps);
}

// The step before is played as well, since the toe limit in RebuildProfile applies only when the
// preceding step was the last one shown. Moving to 5 plays 4 and then 5.
void HeadcutAnimation::SliderScroll(int v) {
  slider.value = v;
  if (v >= 2) {
    AnimFrom = v - 1;
    AnimTo = v;
  } else {
    AnimFrom = AnimTo = v;
  }
}

// The files are read again for each run, so the same failure would otherwise bring up its box each
// time. A text is recorded only when there is a handler to show it.
void HeadcutAnimation::Tell(HeadcutTarget& t, const std::string& title, const std::string& text) {
  if (!t.message) return;
  const std::pair<std::string, std::string> key{title, text};
  if (std::find(told_.begin(), told_.end(), key) != told_.end()) return;
  told_.push_back(key);
  t.message(title, text);
}

void HeadcutAnimation::Notice(HeadcutTarget& t, plot::Surface& pic, const char* text) {
  pic.BackColor = plot::Lists().ColorList[0];
  pic.DrawStyle = kSolid;
  pic.Cls();
  t.kit.DrawNotAvailable(pic, text);
}

// Reads the files afresh and returns true when at least one step is waiting for NextStep. The
// surfaces are kept by pointer for Dump, so they must outlive the last dump. The running flag
// drops first, so an early return leaves no run half started.
bool HeadcutAnimation::StartRun(HeadcutTarget& t) {
  running_ = false;
  upperPic_ = &t.upper;
  lowerPic_ = &t.lower;
  upperSeries_.clear();
  lowerSeries_.clear();
  ++FileReads;
  // Emptied before reading, so a section that cannot be read does not leave the previous run's
  // lines to be drawn.
  for (int k = 0; k <= 3; ++k) lines[k].PointCount = 0;
  const bool listingRead = graphs_shared::ReadDamData(t.controlFilePath, lines).listingRead;
  const bool read = ReadHeadcutFiles(t.controlFilePath, data);
  // The section and the water line come from the listing: without it there is nothing to play,
  // and the listing is named on the graph.
  const std::string control = deck::VbTrim(t.controlFilePath);
  if (read && !listingRead && !control.empty())
    exchange::AddNotice(data.damaged, exchange::UnreadableResultNotice(control, "OUT"));
  if (!read || (!listingRead && !control.empty())) {
    slider.visible = false;
    t.lower.BackColor = plot::Lists().ColorList[0];
    t.lower.DrawStyle = kSolid;
    t.lower.Cls();
    lowerSeries_.clear();
    if (data.damaged.empty()) {
      Notice(t, t.upper, "No Headcut Formed");
    } else {
      Notice(t, t.upper, "Headcut Advance Graph Not Available");
      t.kit.DrawDamageNotices(t.upper, data.damaged);
    }
    return false;
  }
  // The boxes name their file, as the notices do.
  if (!ReadDamProfileCards(t.controlFilePath, dam)) {
    Tell(t, "File Error",
         "Unable to load input file " + std::filesystem::path(control).filename().string() + ".");
  }
  if (!ReadRoutingHead(t.controlFilePath, routing, &data.damaged)) {
    const auto listing = exchange::ResultFilePath(control, "OUT");
    const std::string name = listing ? std::filesystem::path(*listing).filename().string()
                                     : exchange::ResultFileName(control, "OUT");
    Tell(t, "File Error", "Unable to load output file " + name + ".");
  }
  // Has to follow the reads, because it builds the run's steps from the tables, the dam values and
  // the routing series.
  ComputeRunExtents();
  t.kit.SeriesCount = 1;
  const int count = data.HeadcutStepCount;
  HeadcutCaption = "Headcut Advance";
  // The general case of RebuildProfile writes from point 2 onward and relies on point 1 being the
  // template's upstream end.
  SetPoint(1, 1, lines[0].PX(0), lines[0].PY(0));
  slider.text = "1";
  slider.maximum = count;
  slider.visible = true;  // a run that reads its files shows the slider again
  if (AnimFrom < count) slider.value = AnimFrom;
  if (AnimTo > count) AnimTo = count;
  // The run plays from its own copies, so a slider move during playback does not bend the range in
  // progress.
  runNext_ = AnimFrom;
  runTo_ = AnimTo;
  runStride_ = AnimStride > 0 ? AnimStride : 1;
  // Both ends count: 0 to 40 with stride 4 is 11 frames. A start beyond the end gives none, and
  // StartRun then returns false.
  runSteps_ = runNext_ <= runTo_ ? (runTo_ - runNext_) / runStride_ + 1 : 0;
  running_ = runNext_ <= runTo_;
  return running_;
}

// Plays one frame and returns true while another remains. The last frame is drawn and still
// returns false, so false does not mean that nothing changed.
bool HeadcutAnimation::NextStep(HeadcutTarget& t) {
  if (!running_) return false;
  const int s = runNext_;
  if (s > runTo_) {
    running_ = false;
    return false;
  }
  // Some profiles have no breach rectangle. Without this reset the lower picture would show the
  // one from the frame before.
  lines[3].PointCount = 0;
  slider.value = s;
  slider.text = plot::ShortestText(data.HeadcutTime[std::clamp(s, 0, kMaxHeadcutSteps)]);
  if (AnimStop) {
    running_ = false;
    return false;
  }
  // The water line takes its crest from the eroded profile, so the profile comes first. The lower
  // picture is drawn before the upper one, which blanks both when the template has fewer than four
  // points.
  RebuildProfile(s);
  BuildWaterLine(s);
  t.kit.SeriesCount = 1;
  DrawHeadcutAdvanceGraph(t);
  DrawHeadcutAdvanceGraphA(t);
  // Set only after the frame is built, because RebuildProfile compares it with s - 1 to recognise
  // consecutive playback.
  AnimLastStep = s;
  runNext_ = s + runStride_;
  if (runNext_ > runTo_) running_ = false;
  return running_;
}

void HeadcutAnimation::RunAll(HeadcutTarget& t) {
  if (!StartRun(t)) return;
  int cap = kMaxHeadcutSteps + 2;  // every step advances; the cap only guards the loop
  while (NextStep(t) && --cap > 0) {
  }
}

// Draws the lines as they stand, without reading files or rebuilding a step, so the toe and crest
// history is untouched.
void HeadcutAnimation::RedrawStep(HeadcutTarget& t) {
  upperPic_ = &t.upper;
  lowerPic_ = &t.lower;
  t.kit.SeriesCount = 1;
  DrawHeadcutAdvanceGraph(t);
  DrawHeadcutAdvanceGraphA(t);
}

// Stations a and b run along the dam, while the y values are the breach edges of step s, not
// elevations. The corners go from a to b on the low edge and back on the high edge. The drawing
// joins 1-2-3-4 without closing, so the side at a stays open.
void HeadcutAnimation::Rect(double a, double b, int s) {
  const double lo = data.BreachLowEdge[s], hi = data.BreachHighEdge[s];
  SetPoint(3, 1, a, lo);
  SetPoint(3, 2, b, lo);
  SetPoint(3, 3, b, hi);
  SetPoint(3, 4, a, hi);
  lines[3].PointCount = 4;
}

// Follows the template to the headcut station, drops to the base, runs level to the downstream
// face and takes up the template again. Take template points (0, 80), (100, 120), (120, 120),
// (240, 80), (300, 80), station 150, base 85 and stability 0. The profile keeps the first three,
// adds (150, 110), (150, 85) and (225, 85), then ends with the last two, eight points in all.
void HeadcutAnimation::RebuildProfile(int s) {
  s = std::clamp(s, 0, kMaxHeadcutSteps);
  const graphs_shared::ProfileLine& T = lines[0];
  const int n = std::clamp<int>(T.PointCount, 0, static_cast<int>(T.X.size()));
  const int last = n - 1;
  graphs_shared::ProfileLine& P = lines[1];
  const double h = data.HeadcutStation[s];
  if (n == 0) {
    P.PointCount = 0;
    return;
  }
  // Station 0 has two readings. Up to step 1 the dam is still whole and the template is copied.
  // Later it means a cut right through: a straight line between the template's ends, with the
  // rectangle over the full length.
  if (h == 0) {
    if (s <= 1) {
      for (int i = 1; i <= n; ++i) SetPoint(1, i, T.PX(i - 1), T.PY(i - 1));
      P.PointCount = static_cast<int16_t>(n);
    } else {
      SetPoint(1, 1, T.PX(0), T.PY(0));
      SetPoint(1, 2, T.PX(last), T.PY(last));
      P.PointCount = 2;
      Rect(P.PX(2), h, s);
    }
    return;
  }
  int i = 2;
  while (i <= last && h > T.PX(i - 1)) {
    SetPoint(1, i, T.PX(i - 1), T.PY(i - 1));
    Rect(P.PX(i), h, s);
    ++i;
  }
  // A station beyond the last but one template point leaves the profile uncut. The rectangle keeps
  // whatever the loop above set last.
  if (i > last) {
    SetPoint(1, n, T.PX(last), T.PY(last));
    P.PointCount = static_cast<int16_t>(n);
    return;
  }
  // The cut point: the template's elevation at h; two template points at one station give the
  // elevation of the later one.
  const double x1 = T.PX(i - 2), y1 = T.PY(i - 2), x2 = T.PX(i - 1), y2 = T.PY(i - 1);
  // With the example above: 80 + (120 - 80) * (240 - 150) / 120 = 110.
  const double cut = x2 != x1 ? y2 + (y1 - y2) * (x2 - h) / (x2 - x1) : y2;
  SetPoint(1, i, h, cut);
  int j = i + 1;
  const double base = data.HeadcutBaseElevation[s];
  if (data.HeadcutStability[s] != 0) {
    // Guards the division below. The 3 is stored in dam, so it serves the following steps too,
    // until a slope card replaces it.
    if (dam.DownstreamSlope == 0) dam.DownstreamSlope = 3;
    // Must be read before the point is overwritten: it still holds the station from the profile
    // built last.
    const double previous = P.PX(j);
    // The face slopes when the stability value is not 0. A drop from 110 to 85 at slope 3 puts the
    // toe 25 / 3, about 8.3, beyond station 150.
    double toe = h + (P.PY(j - 1) - base) / dam.DownstreamSlope;
    // During consecutive playback the toe of the face never moves downstream.
    if (toe > previous && AnimLastStep == s - 1) toe = previous;
    lines.SetX(1, j, toe);
  } else {
    lines.SetX(1, j, h);
  }
  lines.SetY(1, j, base);
  ++j;
  // Searched from the downstream end, because a forward search would stop at the upstream face: in
  // the example at 12.5 instead of 225.
  const double xb = InterpolateProfile(T, base, 2);
  SetPoint(1, j, xb, base);
  P.PointCount = static_cast<int16_t>(j);
  Rect(xb, h, s);
  for (int m = 1; m <= last; ++m) {
    // Strictly greater, so a template point exactly at the exit station is not added twice.
    if (T.PX(m) > xb) {
      ++j;
      SetPoint(1, j, T.PX(m), T.PY(m));
      P.PointCount = static_cast<int16_t>(j);
    }
  }
}

// Builds the water surface from the reservoir to the profile. With water above the crest it
// follows the profile downstream at a fixed offset; otherwise it is a level line ending at the
// upstream face. Step 0 and an empty profile give no line.
void HeadcutAnimation::BuildWaterLine(int s) {
  graphs_shared::ProfileLine& W = lines[2];
  if (s <= 0) {
    W.PointCount = 0;
    return;
  }
  const graphs_shared::ProfileLine& P = lines[1];
  const graphs_shared::ProfileLine& T = lines[0];
  const int pc = P.PointCount;
  if (pc < 1) {
    W.PointCount = 0;
    return;
  }
  int c = 1;
  // The strict comparison keeps the most upstream of equally high points, so a level crest is
  // represented by its upstream edge.
  for (int k = 2; k <= pc; ++k)
    if (P.PY(k) > P.PY(c)) c = k;
  const double cx = P.PX(c), cy = P.PY(c);
  lines.SetX(2, 1, T.PX(0));
  // The routing times are floats, so the step time is narrowed before comparing. As a float 0.7
  // lies just below the double 0.7, and an equal row would be passed over. The first row at or
  // after the step time supplies the level; if there is none, point 1 keeps its earlier level.
  const float when = static_cast<float>(data.HeadcutTime[std::min(s, kMaxHeadcutSteps)]);
  for (size_t k = 0; k < routing.time.size(); ++k) {
    if (!(routing.time[k] < when)) {
      lines.SetY(2, 1, routing.level[k]);
      break;
    }
  }
  const double w1x = W.PX(1), w1y = W.PY(1);
  double d = 0;
  if (w1y > cy) {
    // Two thirds of the head is the critical depth over a broad crest. Water at 123 over a crest
    // at 120 gives d = 2, so the line passes the crest at 122. The crest is remembered for later
    // steps in which the water no longer overtops.
    d = 2.0 / 3.0 * (w1y - cy);
    LastOverflowCrest = cy;
  }
  SetPoint(2, 2, cx, cy + d);
  int count = 2;
  if (d != 0) {
    SetPoint(2, 3, cx + d / 2, cy + 0.667 * d);
    count = 3;
    for (int k = c + 1; k <= pc; ++k) SetPoint(2, ++count, P.PX(k) + d, P.PY(k) + d);
  } else {
    // The water's end is placed in proportion to its height on the upstream face. With no overflow
    // so far, a face from (0, 80) to the crest at (100, 120) and water at 100 give 100 * 20 / 40 =
    // 50. After an overflow the height of that crest is used, as the present one may have been cut
    // down.
    const double D = LastOverflowCrest > 0 ? LastOverflowCrest - T.PY(0) : T.PY(1) - T.PY(0);
    double x2;
    if (D != 0) {
      x2 = w1x + (cx - w1x) * (w1y - T.PY(0)) / D;
    } else {
      // A level first segment: the line ends where the upstream face reaches the water.
      x2 = InterpolateProfile(T, w1y, 1);
    }
    SetPoint(2, 2, x2, w1y);
  }
  W.PointCount = static_cast<int16_t>(count);
  // No earlier point may lie below the downstream end: if the line ends at 82, a point at 80 is
  // lifted to 82.
  const double z = W.PY(count);
  for (int k = count - 1; k >= 1; --k)
    if (W.PY(k) < z) lines.SetY(2, k, z);
}

void HeadcutAnimation::Box::Include(double x, double y) {
  // The first point replaces the initial zeros, which would otherwise stretch the box to the
  // origin.
  if (!set) {
    xmin = xmax = x;
    ymin = ymax = y;
    set = true;
    return;
  }
  xmin = std::min(xmin, x);
  xmax = std::max(xmax, x);
  ymin = std::min(ymin, y);
  ymax = std::max(ymax, y);
}

// The parameter first is 0 for the template and 1 for the built lines, so a count of 8 from 1
// covers indexes 1 to 8. The end is held within both arrays.
void HeadcutAnimation::Box::Include(const graphs_shared::ProfileLine& l, int first) {
  const int end = std::min<int>(first + std::max<int>(l.PointCount, 0),
                                static_cast<int>(std::min(l.X.size(), l.Y.size())));
  for (int j = first; j < end; ++j) Include(l.PX(j), l.PY(j));
}

// Builds the run's steps without drawing, so that the scale does not jump between frames. This
// changes the lines, the overflow crest and the last step, which are saved first and put back so
// that the real playback starts from its own history. An empty template leaves the box unset.
void HeadcutAnimation::ComputeRunExtents() {
  runBox_ = {};
  auto include = [&](const graphs_shared::ProfileLine& l, int first) { runBox_.Include(l, first); };
  include(lines[0], 0);
  if (!runBox_.set) return;
  const graphs_shared::ProfileLine p = lines[1], w = lines[2], r = lines[3];
  const double overflow = LastOverflowCrest;
  const int last = AnimLastStep;
  const int count = std::clamp(data.HeadcutStepCount, 0, kMaxHeadcutSteps);
  for (int s = 1; s <= count; ++s) {
    lines[3].PointCount = 0;
    RebuildProfile(s);
    BuildWaterLine(s);
    // Makes the toe limit work here as it does in consecutive playback.
    AnimLastStep = s;
    include(lines[1], 1);
    include(lines[2], 1);
  }
  lines[1] = p;
  lines[2] = w;
  lines[3] = r;
  LastOverflowCrest = overflow;
  AnimLastStep = last;
}

// Expects the template's extents in the kit and only widens them. The current lines are added to
// the run's box because a frame reached by a jump has no toe limit and may reach further than the
// same step in sequence.
void HeadcutAnimation::IncludeDrawnLines(plot::PlotKit& k) const {
  Box box{true, k.XMin, k.XMax, k.YMin, k.YMax};
  if (runBox_.set) {
    box.Include(runBox_.xmin, runBox_.ymin);
    box.Include(runBox_.xmax, runBox_.ymax);
  }
  box.Include(lines[1], 1);
  box.Include(lines[2], 1);
  k.XMin = box.xmin;
  k.XMax = box.xmax;
  k.YMin = box.ymin;
  k.YMax = box.ymax;
}

namespace {

// The extents of the template points; false when it has none.
bool TemplateExtents(const graphs_shared::ProfileLine& T, plot::PlotKit& k) {
  const int n = std::clamp<int>(T.PointCount, 0, static_cast<int>(T.X.size()));
  if (n == 0) {
    // Equal limits make the lower picture take its not-available path; the upper one tests the
    // point count instead.
    k.XMin = k.XMax = k.YMin = k.YMax = 0;
    return false;
  }
  k.XMin = k.XMax = T.PX(0);
  k.YMin = k.YMax = T.PY(0);
  for (int j = 1; j < n; ++j) {
    k.XMin = std::min(k.XMin, T.PX(j));
    k.XMax = std::max(k.XMax, T.PX(j));
    k.YMin = std::min(k.YMin, T.PY(j));
    k.YMax = std::max(k.YMax, T.PY(j));
  }
  return true;
}

void Scaled(plot::PlotKit& k, plot::Surface& pic) {
  double xs = 0, ys = 0;
  k.Scaling(xs, ys);
  k.SetAxisScale(pic);
}

// drawHALine: one segment clipped to the kit's extents, elevations rising upward.
void HALine(plot::Surface& pic, const plot::PlotKit& k, double x1, double y1, double x2,
            double y2) {
  plot::ClipSegment(x1, y1, x2, y2, k.XMin, k.YMin, k.XMax, k.YMax, pic, false);
}

void Pen(plot::Surface& pic, plot::Color c, int width, int style) {
  pic.ForeColor = c;
  pic.DrawWidth = width;
  pic.DrawStyle = style;
}

plot::DumpSeries SeriesOf(const graphs_shared::ProfileLine& l, const char* name, int first) {
  plot::DumpSeries d;
  d.name = name;
  const int n = std::clamp<int>(l.PointCount, 0, static_cast<int>(l.X.size()));
  for (int j = first; j < n + first; ++j) {
    d.x.push_back(static_cast<float>(l.PX(j)));
    d.y.push_back(static_cast<float>(l.PY(j)));
  }
  return d;
}

void Clear(plot::Surface& pic) {
  pic.BackColor = plot::Lists().ColorList[0];
  pic.Mode = plot::DrawMode::Copy;
  pic.Cls();
}

}  // namespace

// Draws the side view: dotted template, water line, then the eroded profile on top of it. Fewer
// than four template points blank both pictures, and the damage notices explain why in the upper
// one.
void HeadcutAnimation::DrawHeadcutAdvanceGraphA(HeadcutTarget& t) {
  plot::PlotKit& k = t.kit;
  plot::Surface& pic = t.upper;
  const graphs_shared::ProfileLine& T = lines[0];
  upperSeries_.clear();
  TemplateExtents(T, k);
  const int n = T.PointCount;
  if (n < 4) {
    for (plot::Surface* p : {&t.lower, &t.upper}) {
      p->DrawStyle = kSolid;
      Clear(*p);
    }
    lowerSeries_.clear();
    t.kit.DrawNotAvailable(t.upper, "Headcut Advance Graph Not Available");
    t.kit.DrawDamageNotices(t.upper, data.damaged);
    return;
  }
  IncludeDrawnLines(k);
  // Leaves headroom of a twentieth of the height: 80 to 120 becomes 80 to 122.
  k.YMax += 0.05 * (k.YMax - k.YMin);
  Clear(pic);
  k.DrawDamageNotices(pic, data.damaged);
  pic.Scale(0, 0, 100, 100);
  Pen(pic, kBlack, 1, kDot);
  Scaled(k, pic);
  for (int j = 0; j + 1 < n; ++j) HALine(pic, k, T.PX(j), T.PY(j), T.PX(j + 1), T.PY(j + 1));
  // Joins the last point to the first, so the template appears as a closed section.
  HALine(pic, k, T.PX(n - 1), T.PY(n - 1), T.PX(0), T.PY(0));
  upperSeries_.push_back(SeriesOf(T, "Template", 0));
  const graphs_shared::ProfileLine& W = lines[2];
  if (W.PointCount > 0) {
    Pen(pic, kBlue, 2, kSolid);
    for (int j = 1; j < W.PointCount; ++j)
      HALine(pic, k, W.PX(j), W.PY(j), W.PX(j + 1), W.PY(j + 1));
  }
  const graphs_shared::ProfileLine& P = lines[1];
  Pen(pic, kRed, 2, kSolid);
  for (int j = 1; j < P.PointCount; ++j) HALine(pic, k, P.PX(j), P.PY(j), P.PX(j + 1), P.PY(j + 1));
  upperSeries_.push_back(SeriesOf(P, "Eroded profile", 1));
  if (W.PointCount > 0) upperSeries_.push_back(SeriesOf(W, "Water line", 1));
  pic.DrawStyle = kSolid;
  double xs = 0, ys = 0;
  k.DrawAxis(xs, ys, pic);
  k.DrawTic(xs, ys, pic);
  if (t.caption) t.caption(HeadcutCaption);
}

// Draws the breach from above: stations across, breach edges upward. It shares the horizontal
// range with the side view but replaces the vertical one, because edge positions are not
// elevations.
void HeadcutAnimation::DrawHeadcutAdvanceGraph(HeadcutTarget& t) {
  plot::PlotKit& k = t.kit;
  plot::Surface& pic = t.lower;
  lowerSeries_.clear();
  TemplateExtents(lines[0], k);
  if (k.XMin >= k.XMax || k.YMin >= k.YMax) {
    pic.DrawStyle = kSolid;
    Clear(pic);
    k.DrawNotAvailable(pic, "Headcut Advance Graph Not Available");
    return;
  }
  // The stations of the upper picture, so that the two pictures line up.
  IncludeDrawnLines(k);
  k.YMax += 0.05 * (k.YMax - k.YMin);
  Clear(pic);
  pic.Scale(0, 0, 100, 100);
  Pen(pic, kBlack, 1, kSolid);
  Scaled(k, pic);
  const graphs_shared::ProfileLine& R = lines[3];
  // A step without a rectangle leaves a cleared picture, but the caption is still sent.
  if (R.PointCount != 4) {
    if (t.caption) t.caption(HeadcutCaption);
    return;
  }
  const double lo = data.MinLowEdge, hi = data.MaxHighEdge;
  // A margin of a fifth of the greatest width on both sides: edges 40 and 60 give 36 to 64. The
  // scale has to be set again after this, before anything is drawn in edge positions.
  k.YMin = lo - 0.2 * (hi - lo);
  k.YMax = hi + 0.2 * (hi - lo);
  Scaled(k, pic);
  Pen(pic, kBlack, 1, kDashDot);
  // The centre line of step 1 serves as a fixed reference in each frame.
  HALine(pic, k, k.XMin, data.BreachCenterLine[1], k.XMax, data.BreachCenterLine[1]);
  Pen(pic, kBlack, 1, kDot);
  HALine(pic, k, k.XMin, hi, k.XMax, hi);
  HALine(pic, k, k.XMin, lo, k.XMax, lo);
  Pen(pic, kBlue, 2, kSolid);
  for (int j = 1; j < 4; ++j) HALine(pic, k, R.PX(j), R.PY(j), R.PX(j + 1), R.PY(j + 1));
  lowerSeries_.push_back(SeriesOf(R, "Breach outline", 1));
  Pen(pic, plot::Lists().ColorList[0], 1, kSolid);
  double xs = 0, ys = 0;
  k.Scaling(xs, ys);
  k.DrawTic(xs, ys, pic);
  k.DrawAxis(xs, ys, pic);
  if (t.caption) t.caption(HeadcutCaption);
}

// Writes tab-separated text for both panes, the slider while it is visible, and the given
// readouts. A pane is listed as empty until StartRun or RedrawStep has supplied its surface.
std::vector<std::string> HeadcutAnimation::Dump(const std::vector<std::string>& readouts) const {
  std::vector<std::string> out = {"window\tresult", "graph\t17"};
  auto pane = [&](const char* name, const plot::Surface* pic,
                  const std::vector<plot::DumpSeries>& series) {
    out.push_back(std::string("pane\t") + name);
    if (pic == nullptr) {
      out.push_back("empty");
      return;
    }
    const std::vector<std::string> lines =
        plot::DumpGraph({"result", "", 0}, pic->Events(), pic->Drawn(), series, {});
    out.insert(out.end(), lines.begin() + 1, lines.end());  // without the window line
  };
  pane("upper", upperPic_, upperSeries_);
  pane("lower", lowerPic_, lowerSeries_);
  if (slider.visible) {
    out.push_back("slider\t" + std::to_string(slider.value) + "\t" +
                  std::to_string(slider.maximum) + "\t" + slider.text);
  }
  for (const std::string& r : readouts) out.push_back("readout\t" + r);
  return out;
}

}  // namespace orvane::graphs_spillway
