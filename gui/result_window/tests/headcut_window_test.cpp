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
#include <functional>

#include "gui/plot/colors.h"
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

}  // namespace
}  // namespace orvane::result_window
