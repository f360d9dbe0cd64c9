#include "gui/shell/frame.h"

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QShortcut>
#include <filesystem>

#include "deck/control_parser.h"
#include "deck/helpers.h"
#include "deck/project_reset.h"
#include "deck/saved_state.h"
#include "gui/core/file_rules.h"
#include "gui/core/paths.h"
#include "gui/core/progress_layout.h"
#include "gui/core/project_folders.h"
#include "gui/core/save_rules.h"
#include "gui/core/startup.h"
#include "gui/core/summary_file.h"
#include "gui/core/topo_graph.h"
#include "gui/platform/geometry.h"
#include "gui/platform/help.h"
#include "gui/platform/input_gate.h"
#include "gui/platform/modal.h"
#include "gui/platform/platform.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/text.h"
#include "gui/platform/window_list.h"
#include "gui/shell/about.h"
#include "gui/shell/home.h"
#include "gui/shell/project_dialogs.h"

namespace orvane::gui {

using deck::MsgButtons;
using deck::MsgIcon;
using deck::MsgResult;

namespace {
// The program's frame, made by MakeFrame.
const FrameRegistration registration([](Platform& platform) -> QMainWindow* {
  return new MainFrame(platform);
});
}  // namespace

MainFrame* Frame(Platform& platform) {
  return dynamic_cast<MainFrame*>(platform.frame());
}

void SetActionEnabled(QWidget* window, const char* name, bool enabled) {
  if (window == nullptr) return;
  auto* a = window->findChild<QAction*>(name);
  // A command that is not connected yet stays disabled.
  if (a != nullptr) a->setEnabled(enabled && !a->property("notConnected").toBool());
}

void ShowParserDiagnostics(Platform& platform, const std::vector<std::string>& diagnostics) {
  // Each line says what became of its card: skipped, or read up to where the file ends.
  const std::string text = core::UnreadCardsText(core::kUnreadCardsOfFile, diagnostics);
  if (!text.empty()) platform.ui().MessageBox(text, "Warning", MsgIcon::Exclamation);
}

MainFrame::MainFrame(Platform& platform) : platform_(platform), area_(new QMdiArea(this)) {
  setObjectName("frmTopScreen");
  setWindowTitle("MDIForm1");
  setCentralWidget(area_);
  platform_.SetFrame(this, area_);
  platform_.ui().SetProgressSink(this);
  BuildMenus();
  // Ctrl+F4 closes the window in front, as its close button does: the key of MDI windows,
  // taken here once for all of them (the windows' own system menus would each match it).
  auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
  closeKey->setObjectName("keyCloseWindow");
  connect(closeKey, &QShortcut::activated, this, [this] {
    if (PassInputGate(platform_)) area_->closeActiveSubWindow();
  });
  connect(area_, &QMdiArea::subWindowActivated, this, [this] { UpdateMenuBar(); });
  ResizeTwips(this, 11600, 7605);
}

MainFrame::~MainFrame() {
  // The area closes its children as it goes; the menus no longer follow them.
  disconnect(area_, nullptr, this, nullptr);
  platform_.ui().SetProgressSink(nullptr);
  // The windows go with the frame.
  platform_.forms().SetArea(nullptr);
}

void MainFrame::BuildMenus() {
  fileMenu_ = new QMenu("&File", this);
  fileMenu_->setObjectName("mnuFile");
  // Every command of the frame's menus (which a page without menus of its own shows) leaves
  // the box being edited: it passes the input gate first.
  auto add = [this](QMenu* menu, const char* name, const QString& caption, auto slot) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, slot] {
      if (PassInputGate(platform_)) slot();
    });
    return a;
  };
  add(fileMenu_, "mnuNewProject", "&New Project", [this] {
    if (!MayLeaveProject()) return;
    NewProjectDialog d(platform_, this);
    ExecModal(d, this);
  });
  add(fileMenu_, "mnuOpenProject", "&Open Project", [this] {
    if (!MayLeaveProject()) return;
    OpenProjectDialog d(platform_, this);
    ExecModal(d, this);
  });
  add(fileMenu_, "mnuDeleteProject", "&Delete Project", [this] {
    DeleteProjectDialog d(platform_, this);
    ExecModal(d, this);
  });
  recentSeparator_ = fileMenu_->addSeparator();
  recentSeparator_->setObjectName("mnuRecentProject0");
  recentSeparator_->setVisible(false);
  recentActions_[0] = recentSeparator_;
  for (int i = 1; i <= core::RecentProjects::kMaxEntries; ++i) {
    QAction* a = fileMenu_->addAction(QString());
    a->setObjectName(QString("mnuRecentProject%1").arg(i));
    a->setVisible(false);
    a->setEnabled(false);
    // The folder travels in the action's data, never parsed from the caption.
    connect(a, &QAction::triggered, this, [this, a] {
      if (!PassInputGate(platform_)) return;
      const std::string folder = PathFromQt(a->data().toString()).string();
      // A folder deleted or renamed since: said, and its entry, which leads nowhere, goes.
      std::error_code ec;
      if (!std::filesystem::is_directory(folder, ec)) {
        platform_.ui().MessageBox("The project folder " + folder +
                                      " was not found. It is taken off the list of recent "
                                      "projects.",
                                  "Open Project", MsgIcon::Exclamation);
        RemoveRecentProject(folder);
        return;
      }
      if (MayLeaveProject()) OpenProjectDirectory(folder);
    });
    recentActions_[static_cast<size_t>(i)] = a;
  }
  fileMenu_->addSeparator();
  add(fileMenu_, "mnuExit", "E&xit", [this] { FileExit(); });

  helpMenu_ = new QMenu("&Help", this);
  helpMenu_->setObjectName("mnuHelp");
  add(helpMenu_, "mnuContents", "&Contents", [this] { ShowHelpTopic(this, ""); });
  QAction* keyboard = helpMenu_->addAction("&Keyboard");
  keyboard->setObjectName("mnuKeyboard");
  keyboard->setVisible(false);
  keyboard->setEnabled(false);
  add(helpMenu_, "mnuAboutTarvo", "&About Orvane B", [this] { ShowAbout(); });
  add(helpMenu_, "mnuDisclaimer", "&Disclaimer", [this] { ShowDisclaimer(); });

  menuBar()->addMenu(fileMenu_);
  menuBar()->addMenu(helpMenu_);
  // The bar keeps its height when no entry shows (no active child, the frame's own hidden),
  // so that the area never moves.
  menuBar()->setMinimumHeight(menuBar()->sizeHint().height());
}

void MainFrame::UpdateMenuBar() {
  // The current child stays current while the program is not the active application (a
  // dialog, another program): its menus stay.
  QMdiSubWindow* sub = area_->currentSubWindow();
  QList<QAction*> wanted;
  if (sub != nullptr && !sub->isHidden() && sub->widget() != nullptr) {
    QWidget* child = sub->widget();
    wanted = ChildMenuEntries(child);
    // A child's own menu bar stays hidden: its menus are the frame's while it is active, so
    // the area keeps its place whichever child is active.
    if (auto* main = qobject_cast<QMainWindow*>(child))
      if (QWidget* bar = main->menuWidget()) bar->hide();
  }
  // A page without menus of its own shows the frame's, whoever hid them: its bar is never
  // empty.
  const bool childShowsOwn = wanted.contains(fileMenu_->menuAction());
  if (wanted.isEmpty()) wanted = {fileMenu_->menuAction(), helpMenu_->menuAction()};
  QMenuBar* bar = menuBar();
  if (bar->actions() != wanted) {
    for (QAction* a : bar->actions()) bar->removeAction(a);
    bar->addActions(wanted);
  }
  fileMenu_->menuAction()->setVisible(ownMenusVisible_ || childShowsOwn);
  helpMenu_->menuAction()->setVisible(ownMenusVisible_ || childShowsOwn);
}

bool MainFrame::MayLeaveProject() {
  auto* home = dynamic_cast<HomeScreen*>(platform_.forms().Find("frmOrvane"));
  return home == nullptr || home->AskToSaveBeforeOpening();
}

void MainFrame::SetOwnMenusVisible(bool visible) {
  ownMenusVisible_ = visible;
  UpdateMenuBar();
}

void MainFrame::RebuildRecentMenu() {
  recentSeparator_->setVisible(recent_.separatorVisible());
  const auto& entries = recent_.entries();
  for (int i = 1; i <= core::RecentProjects::kMaxEntries; ++i) {
    QAction* a = recentActions_[static_cast<size_t>(i)];
    const bool used = static_cast<size_t>(i) <= entries.size();
    if (used) {
      const std::string& folder = entries[static_cast<size_t>(i - 1)];
      a->setText(MessageText(core::RecentProjects::Caption(i, folder)));
      a->setData(PathToQt(folder));
    }
    a->setVisible(used);
    a->setEnabled(used);
  }
}

void MainFrame::UpdateRecentProjects(const std::string& folder) {
  recent_.Update(folder);
  RebuildRecentMenu();
}

void MainFrame::RemoveRecentProject(const std::string& folder) {
  recent_.Remove(folder);
  RebuildRecentMenu();
}

void MainFrame::LoadProjectHistory() {
  recent_.Load(platform_.settings());
  RebuildRecentMenu();
}

void MainFrame::SaveProjectHistory() {
  clickedFileExit = true;
  recent_.Save(platform_.settings());
}

bool MainFrame::Startup(const std::string& commandLine) {
  core::AppState& s = platform_.state();
  clickedFileExit = false;
  CenterForm(this);
  s.IsNewFile = true;
  s.AppClosing = false;
  s.SummaryOrder = "1";
  core::InitializeGlobals(s, ProgramFolder());
  for (bool& open : s.ScreenOpen) open = false;
  LoadProjectHistory();
  QCoreApplication::processEvents();

  const std::string file = core::CommandLineControlFile(commandLine);
  if (!file.empty()) {
    // A file without a folder lies in the working folder.
    const std::string folder = core::CleanFolder(core::ParsePathName(file));
    const std::string path = (std::filesystem::path(folder) / deck::FileNameOf(file)).string();
    if (!OpenProjectDirectory(folder)) return false;
    QCoreApplication::processEvents();
    ProgressShow(1);
    std::vector<std::string> diagnostics;
    std::string error;
    const std::optional<deck::FileStamp> stamp = deck::ReadFileStamp(path);
    if (!deck::ReadControlFile(s.project, path, *s.ui, &diagnostics, &error)) {
      ProgressClose();
      s.ui->MessageBox(core::OpenFailureMessage(path, error), "Error Message",
                       MsgIcon::Exclamation);
      ResizeTwips(this, 11600, 7605);
      return true;
    }
    s.project.CurrentControlFile = path;
    s.FileHasName = true;
    s.IsNewFile = false;
    QCoreApplication::processEvents();
    core::GenerateTopoGraph(s, s.project.ControlDeckText);
    // The file is read: the gauge goes before a warning about its cards can stand over it.
    ProgressClose();
    ShowParserDiagnostics(platform_, diagnostics);
    QWidget* home = platform_.forms().Load("frmOrvane");
    home->setWindowTitle(MessageText("Orvane B ( " + path + " )"));
    ShowWithKeys(platform_, "frmOrvane");
    s.project.InputModified = false;
    if (auto* h = dynamic_cast<core::SavedInputKeeper*>(home)) h->RecordSaved(path, stamp);
    SetActionEnabled(home, "mnuSaveAs", true);
  }
  ResizeTwips(this, 11600, 7605);
  return true;
}

bool MainFrame::OpenProjectDirectory(const std::string& folderIn) {
  const std::string folder = core::CleanFolder(folderIn);
  if (!core::HasProjectMarker(folder)) {
    platform_.ui().MessageBox(core::kMsgNotOrvaneProject, "Open Project", MsgIcon::Exclamation);
    return false;
  }
  return SwitchProject(folder, "Orvane B [Project  " + folder + "]", "Orvane B", "Open Project");
}

bool MainFrame::SwitchProject(const std::string& folder, const std::string& frameCaption,
                              const std::string& homeCaption, const std::string& msgTitle) {
  core::AppState& s = platform_.state();
  // Only a folder that became current is switched to; a failure leaves the open project.
  if (::chdir(folder.c_str()) != 0) {
    platform_.ui().MessageBox(core::kMsgUnableToOpen, msgTitle, MsgIcon::Exclamation);
    return false;
  }
  core::ResetForProjectSwitch(s);
  s.ProjectDirectory = folder;
  setWindowTitle(MessageText(frameCaption));
  QWidget* home = platform_.forms().Load("frmOrvane");
  home->setWindowTitle(MessageText(homeCaption));
  for (const char* name :
       {"mnuNew", "mnuOpen", "mnuImport", "mnuBuildFile", "mnuRebuildAll", "mnuSpecifySum"})
    SetActionEnabled(home, name, true);
  SetActionEnabled(home, "mnuSaveAs", false);
  s.project.InputModified = false;
  // The untitled blank file of the new project: nothing of it is unsaved yet.
  if (auto* h = dynamic_cast<core::SavedInputKeeper*>(home)) h->RecordSaved("", std::nullopt);
  UpdateRecentProjects(folder);
  platform_.windows().LoadOrUnload();
  s.AppClosing = true;
  core::UnloadInputForms(s);
  s.AppClosing = false;
  ShowWithKeys(platform_, "frmOrvane");
  core::LoadSummaryFile(s);
  return true;
}

WindowList& MainFrame::windows() {
  return platform_.windows();
}

void MainFrame::ShowAbout() {
  ShowAboutBox(this, AboutText(), "About Orvane B");
}

void MainFrame::ShowDisclaimer() {
  ShowAboutBox(this, DisclaimerText(), "Orvane B Disclaimer");
}

void MainFrame::PlaceProgress() {
  if (!progress_) return;
  const core::ProgressLayout l = core::ProgressSizing(WidthTwips(this), HeightTwips(this));
  SetGeometryTwips(progress_, l.left, l.top, l.width, l.height);
  bar_->setGeometry((progress_->width() - TwipsToPixels(l.barWidth, this)) / 2,
                    TwipsToPixels(300, this), TwipsToPixels(l.barWidth, this),
                    TwipsToPixels(400, this));
}

void MainFrame::ProgressShow(int maximum) {
  if (!progress_) {
    progress_ = new QWidget(this);
    progress_->setObjectName("frmProgress");
    progress_->setAutoFillBackground(true);
    bar_ = new QProgressBar(progress_);
    bar_->setObjectName("Gauge");
    bar_->setTextVisible(false);
  }
  // The bar counts in thousandths of a step, so a value between whole steps shows.
  bar_->setRange(0, std::max(1, maximum) * 1000);
  bar_->setValue(0);
  PlaceProgress();
  progress_->show();
  progress_->raise();
  progress_->repaint();
}

void MainFrame::ProgressSet(double value) {
  if (!progress_) ProgressShow(1);
  const double v = std::clamp(value * 1000.0, 0.0, static_cast<double>(bar_->maximum()));
  bar_->setValue(static_cast<int>(v + 0.5));
  progress_->raise();
  bar_->repaint();
}

void MainFrame::ProgressClose() {
  if (progress_) progress_->hide();
}

void MainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  PlaceProgress();
}

void MainFrame::FileExit() {
  clickedFileExit = true;
  close();
}

void MainFrame::closeEvent(QCloseEvent* event) {
  core::AppState& s = platform_.state();
  // The frame stays while a build runs.
  if (s.BuildRunning) {
    event->ignore();
    return;
  }
  // The box being edited is left: a refused value keeps the program open.
  if (!s.AppClosing && !PassInputGate(platform_)) {
    clickedFileExit = false;
    event->ignore();
    return;
  }
  // Unsaved input is offered to be saved, whatever way the program is left (File > Exit, the
  // close box, the window manager): Cancel, or a save that did not happen, keeps it open.
  if (auto* home = dynamic_cast<HomeScreen*>(platform_.forms().Find("frmOrvane"));
      home != nullptr && home->HasUnsavedInput()) {
    if (!home->AskToSaveBeforeExit()) {
      clickedFileExit = false;
      event->ignore();
      return;
    }
  } else if (!clickedFileExit) {
    s.AppClosing = true;
    const MsgResult answer =
        platform_.ui().MessageBox("Do you really want to exit from this application?",
                                  ToModel(windowTitle()), MsgIcon::Question, MsgButtons::YesNo);
    if (answer != MsgResult::Yes) {
      s.AppClosing = false;
      clickedFileExit = false;
      event->ignore();
      return;
    }
  }
  s.AppClosing = true;
  core::UnloadInputForms(s);
  QCoreApplication::processEvents();
  SaveProjectHistory();
  deck::ResetProjectForms(s.project, *s.ui);
  platform_.forms().UnloadAll();
  event->accept();
  // Windows of their own (help) must not keep the program alive.
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace orvane::gui
