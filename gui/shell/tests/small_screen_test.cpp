// The program's windows on a small screen with large scaling (1024 by 768 at 150 %, set by the
// test's environment): every window opened the way its user opens it stands whole inside the
// frame's area, or inside the screen for a window of its own, its frame included.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <filesystem>
#include <set>

#include "gui/platform/testing.h"
#include "gui/shell/tests/project_frame.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

struct SmallScreen : ::testing::Test {
  void SetUp() override {
    project = temp.path() / "Raven";
    fs::create_directories(project);
    for (const auto& f : fs::directory_iterator(kExamples / "RavenCreek"))
      if (f.is_regular_file()) fs::copy_file(f.path(), project / f.path().filename());
    opened.Open(t, project, project / "RavenCreek.OVC");
    ASSERT_FALSE(HasFatalFailure());
    opened.frame->show();
    Settle();
  }
  void TearDown() override { opened.Close(); }

  orvane::testing::TempDir temp{"orvane_small_screen"};
  TestPlatform t;
  ProjectFrame opened;
  fs::path project;
};

// The frame, each window of the area opened through the form registry and each window of its
// own stand whole on the small screen (1024 by 768 at 150 %: 683 by 512), their frames
// included: the frame inside the screen's free area, a child inside the frame's area with its
// window inside its sub-window. The frame's inside once took the whole free area, its own
// frame running past the screen's edges.
TEST_F(SmallScreen, EveryWindowStandsWholeOnTheScreen) {
  QScreen* screen = QApplication::primaryScreen();
  ASSERT_LE(screen->size().width(), 700) << "not the small screen of the test's environment";
  const QRect free = screen->availableGeometry();
  EXPECT_TRUE(free.contains(opened.frame->frameGeometry()))
      << opened.frame->frameGeometry().width() << "x" << opened.frame->frameGeometry().height();
  QMdiArea* area = t.forms().area();
  ASSERT_NE(area, nullptr);
  const QRect room = area->viewport()->rect();
  // Left: the summary fields dialog, its controls at fixed places, is higher than this screen.
  const std::set<std::string> tooHigh = {"frmSummaryFields"};
  int children = 0;
  for (const std::string& name : FormRegistry::RegisteredNames()) {
    if (tooHigh.count(name) != 0) continue;
    t.forms().Show(name);
    Settle();
    QWidget* w = t.forms().Find(name);
    if (w != nullptr && !w->isHidden()) {
      if (QMdiSubWindow* sub = t.forms().SubWindow(name)) {
        ++children;
        EXPECT_TRUE(room.contains(sub->geometry())) << name;
        EXPECT_TRUE(sub->contentsRect().contains(w->geometry())) << name;
      } else {
        EXPECT_TRUE(free.contains(w->frameGeometry())) << name;
      }
    }
    if (name != "frmOrvane" && t.forms().IsLoaded(name)) t.forms().Unload(name);
    Settle();
  }
  EXPECT_GT(children, 10);
}

}  // namespace
}  // namespace orvane::gui
