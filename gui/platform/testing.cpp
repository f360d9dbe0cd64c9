/*
 * Lets tests drive windows without a user. TestPlatform sets up a Platform on memory settings and
 * scripted dialogs, and its MessageScript hooks into the QtUi to record and answer each message
 * box. EnsureApplication has to come before any widget, which the constructor's initialiser list
 * sees to.
 */
#include "gui/platform/testing.h"

#include <dirent.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QThreadPool>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace orvane::gui {

MessageScript::Shown MessageScript::Read(const QMessageBox& box) {
  Shown s;
  s.text = box.text().toStdString();
  s.title = box.windowTitle().toStdString();
  switch (box.icon()) {
    case QMessageBox::Critical:
      s.icon = deck::MsgIcon::Critical;
      break;
    case QMessageBox::Warning:
      s.icon = deck::MsgIcon::Exclamation;
      break;
    case QMessageBox::Information:
      s.icon = deck::MsgIcon::Information;
      break;
    case QMessageBox::Question:
      s.icon = deck::MsgIcon::Question;
      break;
    default:
      s.icon = deck::MsgIcon::None;
      break;
  }
  // The buttons shown (a Yes/No question has a hidden Cancel for its Escape key).
  QMessageBox::StandardButtons b;
  // isHidden() is true only for a button hidden on its own account; isVisible() would be false for
  // all buttons of a box that is not on screen.
  for (QAbstractButton* button : box.buttons())
    if (!button->isHidden()) b |= box.standardButton(button);
  // The sets are compared whole, so any combination not named here reads as Ok.
  if (b == (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel))
    s.buttons = deck::MsgButtons::YesNoCancel;
  else if (b == (QMessageBox::Yes | QMessageBox::No))
    s.buttons = deck::MsgButtons::YesNo;
  else if (b == (QMessageBox::Ok | QMessageBox::Cancel))
    s.buttons = deck::MsgButtons::OkCancel;
  else
    s.buttons = deck::MsgButtons::Ok;
  return s;
}

void MessageScript::Install(QtUi& ui) {
  ui.SetMessageHook([this](QMessageBox& box) {
    shown.push_back(Read(box));
    // Runs before the queue is looked at, so onShow can still push the answer for this very box.
    if (onShow) onShow();
    if (!answers.empty()) {
      deck::MsgResult r = answers.front();
      answers.pop_front();
      return r;
    }
    // Without a default button standardButton gives NoButton, and the answer is Ok.
    QAbstractButton* def = box.defaultButton();
    switch (box.standardButton(def)) {
      case QMessageBox::Yes:
        return deck::MsgResult::Yes;
      case QMessageBox::No:
        return deck::MsgResult::No;
      case QMessageBox::Cancel:
        return deck::MsgResult::Cancel;
      default:
        return deck::MsgResult::Ok;
    }
  });
}

bool SaveScreenshot(QWidget* w, const char* name) {
  const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR");
  if (dir == nullptr) return true;
  return w->window()->grab().save(QString(dir) + "/" + name);
}

// Image conversion and smooth scaling run on the pool; a thread ending can no longer be named.
int PooledThreads() {
  // Linux lists a process's threads as folders under /proc/self/task, each with its name in comm.
  // A name that cannot be read counts as a thread still ending. Where the folder cannot be opened
  // the count is 0.
  int count = 0;
  if (DIR* d = ::opendir("/proc/self/task")) {
    while (dirent* e = ::readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
      std::string name;
      std::getline(comm, name);
      if (name.empty() || name == "Thread (pooled)") ++count;
    }
    ::closedir(d);
  }
  return count;
}

void StopPooledThreads() {
  QThreadPool::globalInstance()->waitForDone();
  // At most 500 waits of 10 ms, so a thread that never goes delays the exit by about 5 s and does
  // not block it.
  for (int i = 0; i < 500 && PooledThreads() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void EnsureApplication() {
  if (QApplication::instance() != nullptr) return;
  // QApplication keeps references to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "orvane-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  QApplication::setOrganizationName("Orvane");
  QApplication::setApplicationName("Orvane B");
  (void)app;
  // At exit before the pool's own destructor (the pool is made first) and before the leak check
  // of the sanitizer builds.
  QThreadPool::globalInstance();
  std::atexit(StopPooledThreads);
}

// The comma operator makes the QApplication before Platform's constructor starts, and the
// OwnedState base, built first, supplies the state.
TestPlatform::TestPlatform()
    : Platform((EnsureApplication(), *ownedState), std::make_unique<core::MemorySettings>(),
               std::make_unique<ScriptedFileDialogs>()) {
  files = dynamic_cast<ScriptedFileDialogs*>(&dialogs());
  memory = dynamic_cast<core::MemorySettings*>(&settings());
  messages.Install(ui());
  testFrame = new QMainWindow;
  testArea = new QMdiArea(testFrame);
  testFrame->setCentralWidget(testArea);
  testFrame->resize(1000, 700);
  SetFrame(testFrame, testArea);
}

TestPlatform::~TestPlatform() {
  // The hook points into messages, a member that is destroyed before the Platform base, so it is
  // taken out first.
  ui().SetMessageHook({});
  // Takes testArea, its child, along while the Platform base still exists.
  delete testFrame;
}

}  // namespace orvane::gui
