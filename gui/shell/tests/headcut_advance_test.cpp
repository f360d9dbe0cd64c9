// The headcut advance of the SampleDam run, reached as its user reaches it (the summary table's
// View Graphs, then View > Headcut Advance): a playback goes on through a maximize and a
// restore of its window, and Copy and Save As take both of its pictures.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QSlider>
#include <QThread>
#include <filesystem>
#include <functional>

#include "gui/platform/testing.h"
#include "gui/plot/graph_output.h"
#include "gui/result_window/output_graph_window.h"
#include "gui/shell/tests/project_frame.h"
#include "gui/summary/summary_table_window.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return done();
}

void Settle(int ms = 300) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

struct HeadcutAdvance : ::testing::Test {
  void SetUp() override {
    project = temp.path() / "Sample";
    fs::create_directories(project);
    for (const auto& f : fs::directory_iterator(kExamples / "SampleDam"))
      fs::copy_file(f.path(), project / f.path().filename());
    opened.Open(t, project, project / "SampleDam.OVC");
    ASSERT_FALSE(HasFatalFailure());
    opened.frame->resize(1280, 900);
    opened.frame->show();
    Settle();
    // Run Simulation, the run's column in the summary table, View Graphs, View > Headcut Advance.
    opened.home->action("mnuBuildFile")->trigger();
    Settle();
    auto* table = dynamic_cast<SummaryTable*>(t.forms().Find("frmSummaryTable"));
    ASSERT_NE(table, nullptr);
    bool clicked = false;
    const auto& g = table->model(SummaryTable::kDamSum);
    for (int r = 0; r < g.rows && !clicked; ++r)
      for (int c = 0; c < g.cols && !clicked; ++c)
        if (g.cells[r][c] == "SampleDam") {
          table->ClickCell(SummaryTable::kDamSum, r, c);
          clicked = true;
        }
    ASSERT_TRUE(clicked);
    table->findChild<QAction*>("mnuGraph")->trigger();
    Settle();
    graphs = dynamic_cast<result_window::OutputGraphWindow*>(t.forms().Find("frmOutputGraph"));
    ASSERT_NE(graphs, nullptr);
    graphs->GraphMenuEntry(graphs->MenuPositionOf(17))->trigger();
    Settle();
    ASSERT_EQ(graphs->GraphOnShow(), 17);
    sub = qobject_cast<QMdiSubWindow*>(graphs->parentWidget());
    ASSERT_NE(sub, nullptr);
  }
  void TearDown() override { opened.Close(); }
  QAction* Command(const QString& text) const {
    for (QAction* a : graphs->findChildren<QAction*>())
      if (a->text() == text) return a;
    return nullptr;
  }

  orvane::testing::TempDir temp{"orvane_headcut_advance"};
  TestPlatform t;
  ProjectFrame opened;
  fs::path project;
  result_window::OutputGraphWindow* graphs = nullptr;
  QMdiSubWindow* sub = nullptr;
};

// A maximize and a restore redraw the step on show at the new size; the playback goes on.
TEST_F(HeadcutAdvance, PlayGoesOnThroughMaximizeAndRestore) {
  const int steps = graphs->Slider()->maximum();
  ASSERT_GT(steps, 20);
  graphs->ToolButton("Play")->trigger();
  ASSERT_TRUE(WaitFor([&] { return graphs->Slider()->value() >= 3; }));
  for (const bool maximize : {true, false}) {
    const QSize before = graphs->Picture(17)->size();
    if (maximize) {
      sub->showMaximized();
    } else {
      sub->showNormal();
    }
    Settle(100);
    ASSERT_NE(graphs->Picture(17)->size(), before) << maximize;
    const int at = graphs->Slider()->value();
    ASSERT_LT(at, steps) << "the playback ended before the check";
    EXPECT_TRUE(graphs->PlayTimer()->isActive()) << maximize;
    EXPECT_TRUE(WaitFor([&] { return graphs->Slider()->value() >= at + 2; }, 3000)) << maximize;
    // The step on show fills the pictures at their new size.
    EXPECT_EQ(graphs->Picture(17)->Image().size(), graphs->Picture(17)->size()) << maximize;
  }
  graphs->ToolButton("Pause")->trigger();
}

// Copy To Clipboard and Save As take the two pictures stacked, the step's time below them.
TEST_F(HeadcutAdvance, CopyAndSaveTakeBothPictures) {
  graphs->ToolButton("Step Forward")->trigger();
  Settle(200);
  const QImage upper = graphs->SecondPicture()->Image();
  const QImage lower = graphs->Picture(17)->Image();
  ASSERT_GT(upper.height(), 50);
  ASSERT_GT(lower.height(), 50);
  const int strip = graphs->SliderText()->parentWidget()->height();
  ASSERT_TRUE(graphs->SliderText()->isVisible());

  QApplication::clipboard()->clear();
  ASSERT_NE(Command(QStringLiteral("&Copy To Clipboard")), nullptr);
  for (int copy = 0; copy < 2; ++copy) {  // the same picture at every copy
    Command(QStringLiteral("&Copy To Clipboard"))->trigger();
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.height(), upper.height() + lower.height() + strip) << copy;
    EXPECT_EQ(copied.width(), std::max(upper.width(), lower.width())) << copy;
    // Its top is the upper picture, the lower picture under it.
    const QImage rgb = copied.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(rgb.copy(0, 0, upper.width(), upper.height()),
              upper.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(rgb.copy(0, upper.height(), lower.width(), lower.height()),
              lower.convertToFormat(QImage::Format_RGB32));
  }

  const QString name = QString::fromStdString((project / "advance.bmp").string());
  plot::SaveNameHook() = [&](QWidget*, const QString&) { return name; };
  Command(QStringLiteral("Save &As..."))->trigger();
  plot::SaveNameHook() = nullptr;
  const QImage saved(name, "BMP");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.height(), upper.height() + lower.height() + strip);
}

}  // namespace
}  // namespace orvane::gui
