// The headcut advance of the result graph window under Qt Test: Play advances the slider on its
// timer, Pause stops within one step, Rewind shows the whole template with an empty lower
// picture, and a slider move draws its step.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSlider>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>

#include "gui/plot/colors.h"
#include "gui/plot/graph_output.h"
#include "gui/result_window/output_graph_window.h"
#include "gui/result_window/tests/sample_dam_run.h"
#include "testsupport/qt_app.h"
#include "testsupport/sim_runs.h"

namespace orvane::result_window {
namespace {

using namespace orvane::plot;

bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(1);
  }
  return done();
}

void Idle(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
}

constexpr char kHeadcutWindowFolder[] = "headcutwin";

class HeadcutWindow : public testing::SampleDamRun<kHeadcutWindowFolder> {
 protected:
  std::unique_ptr<OutputGraphWindow> Open() {
    auto w = std::make_unique<OutputGraphWindow>();
    w->ControlFilePath = *control;
    w->resize(900, 700);
    w->show();
    QApplication::processEvents();
    w->Load();
    w->Activate();
    w->mnuGraph_Click(w->MenuPositionOf(17));
    QApplication::processEvents();
    return w;
  }
};

TEST_F(HeadcutWindow, PlayPauseRewindAndTheSlider) {
  auto w = Open();
  graphs_spillway::HeadcutAnimation& a = w->Animation();
  const int steps = a.data.HeadcutStepCount;
  ASSERT_GT(steps, 20);
  EXPECT_EQ(w->Slider()->maximum(), steps);
  // The View entry drew steps 0 and 1; its Frame drew the slider's step once more.
  EXPECT_EQ(w->Slider()->value(), 1);
  EXPECT_EQ(a.AnimLastStep, 1);
  EXPECT_TRUE(w->Slider()->isVisible());
  EXPECT_EQ(w->windowTitle().toStdString(), "Headcut Advance");

  const int reads = a.FileReads;
  w->ToolButton("Play")->trigger();
  ASSERT_TRUE(WaitFor([&] { return w->Slider()->value() >= 6; }));
  EXPECT_EQ(a.FileReads, reads + 1);  // one run, its files read once
  w->ToolButton("Pause")->trigger();
  const int at = w->Slider()->value();
  EXPECT_EQ(a.AnimLastStep, at);
  EXPECT_LT(at, steps);
  Idle(200);
  EXPECT_EQ(w->Slider()->value(), at);  // no further step
  EXPECT_EQ(a.AnimLastStep, at);
  EXPECT_FALSE(w->PlayTimer()->isActive());
  EXPECT_EQ(w->SliderText()->text().toStdString(), a.slider.text);

  // Play again from there, then a slider move replaces the range being played.
  w->ToolButton("Play")->trigger();
  ASSERT_TRUE(WaitFor([&] { return w->Slider()->value() >= at + 2; }));
  w->Slider()->setValue(10);
  ASSERT_TRUE(WaitFor([&] { return !w->PlayTimer()->isActive(); }));
  EXPECT_EQ(a.AnimLastStep, 10);
  EXPECT_EQ(w->Slider()->value(), 10);
  Idle(100);
  EXPECT_EQ(w->Slider()->value(), 10);
  EXPECT_EQ(w->SliderText()->text().toStdString(), ShortestText(a.data.HeadcutTime[10]));

  // Rewind: the whole template, no outline, an empty lower picture.
  w->ToolButton("Rewind")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(w->Slider()->value(), 0);
  EXPECT_EQ(a.lines[1].PointCount, a.lines[0].PointCount);
  EXPECT_EQ(a.lines[3].PointCount, 0);
  EXPECT_FALSE(w->Picture(17)->Picture().Drawn());
  EXPECT_TRUE(w->SecondPicture()->Picture().Drawn());
  const std::vector<std::string> dump = w->Dump();
  const auto lower = std::find(dump.begin(), dump.end(), "pane\tlower");
  ASSERT_NE(lower, dump.end());
  ASSERT_NE(lower + 1, dump.end());
  EXPECT_EQ(*(lower + 1), "empty");

  // Step Forward draws the current step again, then the next.
  w->ToolButton("Step Forward")->trigger();
  ASSERT_TRUE(WaitFor([&] { return a.AnimLastStep == 1 && !w->PlayTimer()->isActive(); }));
  EXPECT_EQ(w->Slider()->value(), 1);

  // Another graph chosen: the window is captioned by its run again, not "Headcut Advance".
  const std::string caption = w->windowTitle().toStdString();
  w->mnuGraph_Click(w->MenuPositionOf(0));
  QApplication::processEvents();
  EXPECT_EQ(w->windowTitle().toStdString(), "Graphics [ " + w->ControlFilePath + " ]");
  EXPECT_EQ(caption, "Headcut Advance");
}

// The run's result files, removed for a test and put back after it.
class KeptFiles {
 public:
  explicit KeptFiles(const std::string& control) : stem_(control.substr(0, control.size() - 3)) {
    for (const char* ext : {"OUT", "HCT", "BRE"})
      kept_[ext] = orvane::testing::ReadFile(stem_ + ext);
  }
  ~KeptFiles() { Restore(); }
  void Restore() {
    for (const auto& [ext, text] : kept_) orvane::testing::WriteFile(stem_ + ext, text);
  }
  void Remove(const std::vector<const char*>& exts) {
    for (const char* ext : exts) std::filesystem::remove(stem_ + ext);
  }

 private:
  std::string stem_;
  std::map<std::string, std::string> kept_;
};

std::vector<std::string> Notices(const plot::Surface& pic) {
  std::vector<std::string> out;
  for (const plot::PlotEvent& e : pic.Events())
    if (e.kind == plot::PlotEvent::Notice) out.push_back(e.text);
  return out;
}

// Result files removed after the run: the headcut advance names the file it lacks as the other
// graphs do, shows no box and no slider, and says "No Headcut Formed" only from a listing read.
TEST_F(HeadcutWindow, MissingResultFilesAreNamedNeverTakenForARunWithoutAHeadcut) {
  KeptFiles files(*control);
  const std::string na = "Headcut Advance Graph Not Available";
  const struct {
    std::vector<const char*> removed;
    std::vector<std::string> notices;  // on the upper picture
  } cases[] = {
      {{"OUT"}, {na, "SampleDam.OUT not found"}},
      {{"HCT"}, {na, "SampleDam.HCT not found"}},
      {{"OUT", "HCT"}, {na, "SampleDam.OUT not found"}},
      {{"OUT", "HCT", "BRE"}, {na, "SampleDam.OUT not found"}},
  };
  for (const auto& c : cases) {
    files.Restore();
    files.Remove(c.removed);
    SCOPED_TRACE(c.notices.back());
    plot::PlotKit kit;
    plot::RecordingSurface upper{900, 400}, lower{900, 300};
    std::vector<std::string> boxes;
    graphs_spillway::HeadcutTarget t{kit, upper, lower, *control};
    t.message = [&](std::string_view, std::string_view text) { boxes.emplace_back(text); };
    graphs_spillway::HeadcutAnimation a;
    a.RunAll(t);
    EXPECT_EQ(Notices(upper), c.notices);
    EXPECT_FALSE(lower.Drawn());
    EXPECT_FALSE(a.slider.visible);
    EXPECT_EQ(boxes, std::vector<std::string>{});
  }
}

// Headcut Advance chosen from the View menu of a window loaded before the listing was removed:
// the notice names the listing, and two presses of the player buttons show no box of their own
// and play nothing.
TEST_F(HeadcutWindow, PlayerButtonsOfAGraphWithNothingToPlayDoNothing) {
  KeptFiles files(*control);
  std::vector<std::string> boxes;
  plot::MessageHook() = [&](std::string_view, std::string_view text) { boxes.emplace_back(text); };
  auto w = std::make_unique<OutputGraphWindow>();
  w->ControlFilePath = *control;
  w->show();
  QApplication::processEvents();
  w->Load();
  w->Activate();
  QApplication::processEvents();
  files.Remove({"OUT"});
  w->GraphMenuEntry(w->MenuPositionOf(17))->trigger();
  QApplication::processEvents();
  const size_t shown = boxes.size();
  EXPECT_LE(shown, 1u);
  for (const char* button : {"Jump Forward", "Rewind"}) {
    w->ToolButton(button)->trigger();
    Idle(100);
  }
  plot::MessageHook() = nullptr;
  EXPECT_EQ(boxes.size(), shown);
  for (const std::string& b : boxes) EXPECT_NE(b.find("SampleDam.OUT"), std::string::npos) << b;
  EXPECT_EQ(
      Notices(w->SecondPicture()->Picture()),
      (std::vector<std::string>{"Headcut Advance Graph Not Available", "SampleDam.OUT not found"}));
  EXPECT_FALSE(w->Slider()->isVisible());
  EXPECT_FALSE(w->PlayTimer()->isActive());
  EXPECT_FALSE(w->ToolButton("Play")->isEnabled());
  EXPECT_EQ(w->Animation().AnimLastStep, 0);

  // The files back and the graph chosen again: the buttons play.
  files.Restore();
  w->GraphMenuEntry(w->MenuPositionOf(17))->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(w->ToolButton("Play")->isEnabled());
  EXPECT_TRUE(w->Slider()->isVisible());
}

}  // namespace
}  // namespace orvane::result_window
