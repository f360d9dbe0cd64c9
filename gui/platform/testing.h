// Test support for windows: a platform with its own fresh state, memory settings, scripted
// file dialogs and scripted message boxes, and a frame with an MDI area (not shown).
//
//   orvane::gui::TestPlatform t;
//   t.messages.answers.push_back(deck::MsgResult::Yes);
//   t.files->Answer("/tmp/x/dam.OVC");
//   t.forms().Show("frmOrvane");
//   EXPECT_EQ(t.messages.shown.at(0).text, "...");
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/platform/platform.h"

namespace orvane::gui {

// Makes the QApplication of a test program when there is none yet. At the program's exit the
// threads of Qt's global pool are stopped and waited for (StopPooledThreads).
void EnsureApplication();

// Empties Qt's global thread pool and waits (up to 5 s) until its threads are gone, not only
// finished: Qt's threads are detached, and one still ending when LeakSanitizer stops the
// program at its exit crashes the leak check's tracer now and then.
void StopPooledThreads();

// The threads of Qt's global pool still alive or ending.
int PooledThreads();

// With ORVANE_SCREENSHOT_DIR set, saves the widget's window there as `name` (a PNG) for a
// look; false when it could not be saved. Does nothing (true) otherwise.
bool SaveScreenshot(QWidget* w, const char* name);

// Answers message boxes from a queue without showing them; records what each box showed.
// With the queue empty a box answers with its default (first) button.
struct MessageScript {
  struct Shown {
    std::string text, title;
    deck::MsgIcon icon;
    deck::MsgButtons buttons;
  };
  std::deque<deck::MsgResult> answers;
  std::vector<Shown> shown;
  // Called as each box shows, after it is recorded: a test looks at the windows around it.
  std::function<void()> onShow;

  void Install(QtUi& ui);
  // Reads text, title, icon and buttons back from a built box.
  static Shown Read(const QMessageBox& box);
};

namespace detail {
// Made before the Platform base, so the platform can bind to it.
struct OwnedState {
  std::unique_ptr<core::AppState> ownedState = std::make_unique<core::AppState>();
};
}  // namespace detail

class TestPlatform : private detail::OwnedState, public Platform {
 public:
  TestPlatform();
  ~TestPlatform() override;

  ScriptedFileDialogs* files = nullptr;    // owned by the platform
  core::MemorySettings* memory = nullptr;  // owned by the platform
  MessageScript messages;
  QMainWindow* testFrame = nullptr;
  QMdiArea* testArea = nullptr;
};

}  // namespace orvane::gui
