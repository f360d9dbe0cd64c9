// The frame (frmTopScreen): the program's one main window with the MDI area that holds every
// other window, its File and Help menus with the recent projects, the window list, the
// progress window along its bottom, project opening, start-up and exit.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <string>
#include <vector>

#include "gui/core/recent.h"
#include "gui/platform/forms.h"
#include "gui/platform/shell_ports.h"
#include "gui/platform/ui.h"
#include "gui/platform/window_list.h"

class QMdiArea;
class QMdiSubWindow;
class QProgressBar;

namespace orvane::gui {

class Platform;

class MainFrame : public QMainWindow, public ProgressSink, public FramePort {
 public:
  explicit MainFrame(Platform& platform);
  ~MainFrame() override;

  // The start-up after the window exists: shared globals, the recent list and the project
  // of the command line (the program's arguments joined by blanks). False when that project
  // cannot be opened: the message was shown and the program ends with status 1.
  bool Startup(const std::string& commandLine) override;

  QMdiArea* area() const { return area_; }
  // The platform's window list.
  WindowList& windows();
  const core::RecentProjects& recent() const { return recent_; }

  // Opens the folder as the project (recent entries, command line). False, after the
  // message, when it is no project or cannot be made current; the open project then stays.
  bool OpenProjectDirectory(const std::string& folder) override;
  // The common road of every project switch once the folder passed its tests: makes it
  // current, resets the open project, sets the captions, menus and recent list, closes the
  // previous project's screens and loads its summary. False ("Unable to open project
  // directory!" shown under msgTitle) when the folder cannot be made current.
  bool SwitchProject(const std::string& folder, const std::string& frameCaption,
                     const std::string& homeCaption, const std::string& msgTitle);

  void UpdateRecentProjects(const std::string& folder);
  void RemoveRecentProject(const std::string& folder);
  void LoadProjectHistory();
  void SaveProjectHistory();

  // The frame's own File and Help menus (mnuFile, mnuHelp) shown or hidden while no child is
  // active (the home screen hides them); an active page without menus of its own always
  // shows them.
  void SetOwnMenusVisible(bool visible);
  bool ownMenusVisible() const { return ownMenusVisible_; }
  QMenu* fileMenu() const override { return fileMenu_; }
  QMenu* helpMenu() const override { return helpMenu_; }
  // Puts the menus of the active child (or the frame's own) into the menu bar.
  void UpdateMenuBar();

  // About and Disclaimer (modal).
  void ShowAbout();
  void ShowDisclaimer();

  // The progress window (frmProgress).
  void ProgressShow(int maximum) override;
  void ProgressSet(double value) override;
  void ProgressClose() override;
  QWidget* progressWindow() const { return progress_; }

  // Set by File > Exit (and by SaveProjectHistory): the exit asks nothing about unchanged
  // input.
  bool clickedFileExit = false;
  // The File > Exit command.
  void FileExit();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenus();
  // Before the open project is left for another one: unsaved input is offered to be saved;
  // false when the user stays.
  bool MayLeaveProject();
  void RebuildRecentMenu();
  void PlaceProgress();

  Platform& platform_;
  QMdiArea* area_;
  core::RecentProjects recent_;
  QMenu* fileMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QAction* recentSeparator_ = nullptr;
  std::array<QAction*, 11> recentActions_{};
  bool ownMenusVisible_ = true;
  QPointer<QWidget> progress_;
  QProgressBar* bar_ = nullptr;
};

// The frame of the platform in use, or null.
MainFrame* Frame(Platform& platform);

// Shows the control-file parser's diagnostics (cards it skipped) in one message, so a partly
// read file is not taken for a whole one; nothing when there are none.
void ShowParserDiagnostics(Platform& platform, const std::vector<std::string>& diagnostics);

// Enables or disables the action of that object name in a window (no-op when missing); an
// action with the property "notConnected" set stays disabled.
void SetActionEnabled(QWidget* window, const char* name, bool enabled);

}  // namespace orvane::gui
