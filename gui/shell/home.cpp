#include "gui/shell/home.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "deck/control_deck.h"
#include "deck/control_file.h"
#include "deck/control_parser.h"
#include "deck/helpers.h"
#include "deck/project_reset.h"
#include "deck/saved_state.h"
#include "deck/vbconv.h"
#include "gui/core/file_rules.h"
#include "gui/core/home_rules.h"
#include "gui/core/paths.h"
#include "gui/core/startup.h"
#include "gui/core/topo_graph.h"
#include "gui/error_table/finding_page.h"
#include "gui/platform/geometry.h"
#include "gui/platform/help.h"
#include "gui/platform/input_gate.h"
#include "gui/platform/modal.h"
#include "gui/platform/platform.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/project_forms.h"
#include "gui/platform/screen_window.h"
#include "gui/platform/text.h"
#include "gui/platform/window_list.h"
#include "gui/plot/settings_windows.h"
#include "gui/run/error_table.h"
#include "gui/run/integrity_check.h"
#include "gui/shell/build_host.h"

namespace orvane::gui {

using deck::MsgButtons;
using deck::MsgIcon;
using deck::MsgResult;

namespace {

constexpr double kPictureWidth = 7800, kPictureHeight = 4695;
constexpr double kNextLeft = 360, kNextTop = 5400, kNextWidth = 1335;  // the Next Screen button

// A cross-section of an embankment dam with its reservoir, drawn to fit.
class EmbankmentPicture : public QWidget {
 public:
  explicit EmbankmentPicture(QWidget* parent) : QWidget(parent) { setObjectName("Picture1"); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(196, 220, 240));
    sky.setColorAt(1, QColor(236, 244, 250));
    p.fillRect(rect(), sky);
    const double ground = h * 0.80;
    // Reservoir on the left, up to the upstream face.
    QPolygonF water({{0, h * 0.42}, {w * 0.30, h * 0.42}, {w * 0.37, ground}, {0, ground}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 130, 190));
    p.drawPolygon(water);
    // The embankment: upstream slope, crest, downstream slope.
    QPolygonF dam(
        {{w * 0.22, ground}, {w * 0.44, h * 0.30}, {w * 0.54, h * 0.30}, {w * 0.82, ground}});
    p.setBrush(QColor(150, 120, 80));
    p.setPen(QPen(QColor(90, 70, 40), 2));
    p.drawPolygon(dam);
    // Grass on the downstream face.
    p.setPen(QPen(QColor(70, 140, 60), 4));
    p.drawLine(QPointF(w * 0.54, h * 0.30), QPointF(w * 0.82, ground));
    // Foundation.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 100, 90));
    p.drawRect(QRectF(0, ground, w, h - ground));
    // Principal spillway conduit through the base.
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(w * 0.33, ground - h * 0.05, w * 0.55, h * 0.025));
    p.setPen(QColor(30, 30, 30));
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, h * 0.04, w, h * 0.2), Qt::AlignCenter, "Orvane B");
  }
};

}  // namespace

static FormRegistration homeRegistration("frmOrvane", {.create = [](Platform& p) -> QWidget* {
                                                         return new HomeScreen(p);
                                                       },
                                                       .reset = {},
                                                       .mdiChild = true});

QAction* HomeScreen::action(const char* name) const {
  return findChild<QAction*>(name);
}

HomeScreen::HomeScreen(Platform& platform)
    : platform_(platform), build_(std::make_unique<BuildHost>(platform, *this)) {
  setObjectName("frmOrvane");
  setWindowTitle("Orvane B");
  core::AppState& s = platform_.state();
  picture_ = new EmbankmentPicture(this);
  next_ = new QPushButton("&Next Screen", this);
  next_->setObjectName("cmdNext");
  connect(next_, &QPushButton::clicked, this, [this] {
    platform_.forms().Show("frmProjectInformation");
    platform_.forms().Hide("frmOrvane");
    GiveKeys(platform_, "frmProjectInformation");
  });
  BuildMenus();
  // Load.
  action("mnuNew")->setEnabled(false);
  action("mnuOpen")->setEnabled(false);
  action("mnuSaveAs")->setEnabled(false);
  action("mnuSpecifySum")->setEnabled(false);
  action("mnuImport")->setEnabled(true);
  s.IsNewFile = false;
  s.FileHasName = false;
  ResizeTwips(this, 8450, 6600);
  ResizeTwips(picture_, kPictureWidth, kPictureHeight);
  SetGeometryTwips(next_, kNextLeft, kNextTop, kNextWidth, 375);
  if (MainFrame* frame = Frame(platform_)) {
    frame->windows().Register(1, this);
    frame->setWindowTitle(MessageText("Orvane B [ Project: " + s.ProjectDirectory + " ] "));
    // Each activation of the home screen.
    connect(frame->area(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
      if (sub != nullptr && sub->widget() == this) Activate();
    });
  }
  s.AppClosing = false;
}

HomeScreen::~HomeScreen() = default;

QSize HomeScreen::sizeHint() const {
  return QSize(TwipsToPixels(8450, this), TwipsToPixels(6600, this));
}

void HomeScreen::FormUnloading() {
  if (MainFrame* frame = Frame(platform_)) {
    if (frame->windows().IsAvailable(1)) {
      // Unlike Unregister, element 1 of ScreenForms is left as it is.
      frame->windows().RemoveData(1);
      frame->windows().FindFormToBuildItems();
    }
  }
}

void HomeScreen::BuildMenus() {
  // No command saves, checks or runs on input the gate has not seen (a page shown beside the
  // home screen may hold a box being edited).
  auto add = [this](QMenu* m, const char* name, const QString& caption, auto slot) {
    QAction* a = m->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, slot] {
      if (PassInputGate(platform_)) slot();
    });
    return a;
  };
  QMenu* file = new QMenu("&File", this);
  file->setObjectName("mnuFile");
  connect(file, &QMenu::aboutToShow, this, [this] { UpdateSaveAs(); });
  add(file, "mnuNew", "&New File", [this] { NewFile(); });
  add(file, "mnuOpen", "&Open File", [this] { OpenFile(); });
  add(file, "mnuImport", "&Import File", [this] { ImportFile(); });
  file->addSeparator();
  add(file, "mnuSaveAs", "Save &As ...", [this] { SaveAs(); });
  file->addSeparator();
  add(file, "mnuExit", "E&xit", [this] { Exit(); });

  QMenu* run = new QMenu("&Run", this);
  run->setObjectName("mnuBuild");
  add(run, "mnuCheckFile", "&Check File", [this] { CheckFile(); });
  add(run, "mnuBuildFile", "&Run Simulation", [this] { mnuBuildFile_Click(); });
  add(run, "mnuRebuildAll", "&Simulate All Files", [this] { mnuRebuildAll_Click(); });
  add(run, "mnuConvertAll", "Convert &All", [this] { mnuConvertAll_Click(); });

  QMenu* view = new QMenu("&View", this);
  view->setObjectName("mnuView");
  add(view, "mnuErrorTable", "&Error Table", [this] { ErrorTable(); });
  add(view, "mnuSummaryTable", "&Summary Table",
      [this] { ShowWithKeys(platform_, "frmSummaryTable"); });

  QMenu* options = new QMenu("&Options", this);
  options->setObjectName("mnuOptions");
  add(options, "mnuSpecifySum", "Specify &Summary Fields", [this] {
    QWidget* w = platform_.forms().Load("frmSummaryFields");
    if (auto* d = dynamic_cast<QDialog*>(w))
      ExecModal(*d, this);
    else
      platform_.forms().Show("frmSummaryFields");
  });
  // The settings windows go back to the home screen when they close.
  add(options, "mnuColors", "Specify &Colors",
      [this] { plot::OpenColorSettings(this, "frmOrvane", {}); });
  add(options, "mnuSpecifyLines", "Specify &Lines",
      [this] { plot::OpenLineSettings(this, "frmOrvane", {}); });

  auto* windows =
      MakeWindowsMenu(platform_, 1, this,
                      {{"&Tile", "mnuTile", kTileVertical}, {"&Cascade", "mnuCascade", kCascade}});

  QMenu* help = new QMenu("&Help", this);
  help->setObjectName("mnuHelp");
  add(help, "mnuContents", "&Contents", [this] { ShowHelpTopic(this, ""); });
  QAction* keyboard = help->addAction("&Keyboard");
  keyboard->setObjectName("mnuKeyboard");
  keyboard->setVisible(false);
  keyboard->setEnabled(false);
  help->addSeparator();
  add(help, "mnuAboutTarvIDE", "&About Orvane B", [this] {
    if (MainFrame* f = Frame(platform_)) f->ShowAbout();
  });
  help->addSeparator();
  add(help, "mnuDisclaimer", "&Disclaimer", [this] {
    if (MainFrame* f = Frame(platform_)) f->ShowDisclaimer();
  });
  menus_ = {file, run, view, options, windows, help};
  // The menus' shortcuts act only while this window is active (the frame shows its menus).
}

void HomeScreen::mnuBuildFile_Click() {
  const InputBlocker blocker;
  build::RunSimulation(platform_.state(), *build_);
}

void HomeScreen::mnuBuildFileFromOtherScreen_Click() {
  const InputBlocker blocker;
  build::BuildFromOtherScreen(platform_.state(), *build_);
}

void HomeScreen::mnuRebuildAll_Click() {
  const InputBlocker blocker;
  const bool unsaved = HasUnsavedInput();
  // A field that stopped the open file's run ends the command on its page, the file still open.
  if (build::SimulateAll(platform_.state(), *build_)) return;
  // No file is current afterwards: the caption names none, and input that was as saved stays
  // so (what was typed and not saved stays unsaved).
  if (NameNoCurrentFile() && !unsaved) RecordSaved("", std::nullopt);
  if (QWidget* sub = parentWidget()) sub->raise();
}

void HomeScreen::mnuConvertAll_Click() {
  const InputBlocker blocker;
  // The input now holds the last file read, as on disk: nothing of it is unsaved.
  if (build::ConvertAll(platform_.state(), *build_)) RecordSaved("", std::nullopt);
  // No file is current afterwards, and no conversion runs: the caption says neither.
  NameNoCurrentFile();
}

bool HomeScreen::NameNoCurrentFile() {
  if (!platform_.state().project.CurrentControlFile.empty()) return false;
  setWindowTitle("Orvane B");
  return true;
}

void HomeScreen::Activate() {
  if (QWidget* sub = parentWidget(); sub != nullptr && sub->inherits("QMdiSubWindow")) {
    sub->setWindowState(Qt::WindowNoState);
    sub->move(0, 0);
    sub->resize(sub->sizeHint());
  }
  UpdateSaveAs();
  if (MainFrame* frame = Frame(platform_)) frame->SetOwnMenusVisible(false);
}

void HomeScreen::UpdateSaveAs() {
  const core::AppState& s = platform_.state();
  // A project opened without a file has nothing to save until a file is read or made, or the
  // user types into its pages.
  action("mnuSaveAs")->setEnabled(s.FileHasName || s.IsNewFile || HasUnsavedInput());
}

bool HomeScreen::AskToSaveBeforeExit() {
  return AskToSave(Question::Exit);
}

bool HomeScreen::AskToSaveBeforeOpening() {
  return AskToSave(Question::Open);
}

bool HomeScreen::AskToSaveBeforeConverting() {
  return AskToSave(Question::Convert);
}

QSize HomeScreen::minimumSizeHint() const {
  const QRect r = next_->geometry();
  return {r.right() + 1 + r.left(), r.bottom() + 1 + r.left()};
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const core::PicturePlace p =
      core::PlacePicture(WidthTwips(this), HeightTwips(this), kPictureWidth, kPictureHeight,
                         kNextTop, kNextLeft + kNextWidth);
  MoveTwips(picture_, p.left, p.top);
}

void HomeScreen::closeEvent(QCloseEvent* event) {
  // The home screen closes only through Exit or the program's own unloading.
  if (!platform_.state().AppClosing) {
    event->ignore();
    return;
  }
  event->accept();
}

namespace {
FileDialogRequest ControlFileRequest(QWidget* owner, const core::AppState& s,
                                     const std::string& title) {
  FileDialogRequest r;
  r.owner = owner;
  r.title = title;
  r.folder = s.ProjectDirectory;
  r.filters = {{"All Files", {"*.*"}}, {"OVC Files", {"*.OVC"}}};
  r.filterIndex = 1;
  r.fileName = s.FileHasName ? deck::FileNameOf(s.project.CurrentControlFile) : "Orvane.OVC";
  return r;
}
}  // namespace

std::string ChangedOnDiskQuestion(const std::string& path) {
  return "The file " + deck::FileNameOf(path) +
         " was changed on disk since this window read or saved it (by another program or "
         "another Orvane B).\n\nYes: replace it with the input shown here.\nNo: reload it "
         "from disk (the changes made here are dropped).\nCancel: do not save.";
}

std::string ChangedOnDiskNotice(const std::string& path) {
  return "The file " + deck::FileNameOf(path) +
         " was changed on disk since this window read or saved it (by another program or "
         "another Orvane B). It is read again, and the command goes on with it as it is now.";
}

core::SaveEnd HomeScreen::SaveAs() {
  using core::SaveEnd;
  core::AppState& s = platform_.state();
  deck::UiPort& ui = platform_.ui();
  // A table that would be saved shorter than its screen shows it is not saved: the user is
  // told which table and point, and goes back to the input (to the cell or box of a spillway's
  // page).
  if (const std::optional<deck::TableGap> gap = deck::FindTableGap(s.project)) {
    ui.MessageBox(deck::TableGapMessage(*gap), "Data Check", MsgIcon::Exclamation);
    ShowTableGap(platform_, *gap);
    return SaveEnd::Failed;
  }
  std::string path;
  for (;;) {
    const std::string chosen =
        platform_.dialogs().SaveFile(ControlFileRequest(this, s, "Save File"));
    if (chosen.empty()) return SaveEnd::Stopped;
    const core::SaveNameCheck check = core::CheckSaveName(chosen, s.ProjectDirectory);
    if (!check.ok) {
      ui.MessageBox(check.message, check.title, check.icon);
      continue;  // the dialog comes back
    }
    std::error_code ec;
    // Every existing file is asked for, the open one too.
    if (std::filesystem::exists(check.path, ec) &&
        ui.MessageBox("The file " + deck::FileNameOf(check.path) +
                          " already exists. Do you want to replace it?",
                      "Save As...", MsgIcon::Exclamation, MsgButtons::YesNo) != MsgResult::Yes)
      return SaveEnd::Stopped;
    path = check.path;
    break;
  }
  // Another program or another instance wrote the file since this one read or saved it: its
  // change would be lost without a word.
  if (saved_.ChangedOnDisk(path)) {
    const MsgResult answer = ui.MessageBox(ChangedOnDiskQuestion(path), "Save As...",
                                           MsgIcon::Exclamation, MsgButtons::YesNoCancel);
    if (answer == MsgResult::Cancel) return SaveEnd::Stopped;
    if (answer == MsgResult::No) {
      LoadControlFile(path);
      return SaveEnd::Stopped;
    }
  }
  // A step that says why it failed (the hydrograph, a spillway deck, the writer naming the file
  // and the reason) is the one message; the general one stands only for a silent failure.
  if (!deck::SayFailureOnce(
          ui, [&](deck::UiPort& u) { return deck::BuildControlDeck(s.project, path, u); },
          "Unable to generate file, check input forms", deck::kAppTitle, MsgIcon::None))
    return SaveEnd::Failed;
  if (!deck::SayFailureOnce(
          ui, [&](deck::UiPort& u) { return deck::WriteControlFile(s.project, path, u); },
          "Unable to Save File", "File Error", MsgIcon::Exclamation))
    return SaveEnd::Failed;
  s.project.CurrentControlFile = path;
  setWindowTitle(MessageText("Orvane B [ " + path + " ]"));
  s.project.InputModified = false;
  RecordSaved(path, deck::ReadFileStamp(path));
  s.IsNewFile = false;
  s.FileHasName = true;
  deck::HideInputForms(ui);
  ShowWithKeys(platform_, "frmOrvane");
  return SaveEnd::Saved;
}

void HomeScreen::RecordSaved(const std::string& path, std::optional<deck::FileStamp> stamp) {
  saved_.Record(platform_.state().project, path, stamp);
}

bool HomeScreen::HasUnsavedInput() const {
  return saved_.Unsaved(platform_.state().project);
}

bool HomeScreen::TakeChangeOnDisk() {
  core::AppState& s = platform_.state();
  const std::string path = s.project.CurrentControlFile;
  if (deck::VbTrim(path).empty() || !saved_.ChangedOnDisk(path) || HasUnsavedInput()) return true;
  deck::UiPort& ui = platform_.ui();
  if (deck::IsProjectUnchanged(s.project, ui)) return true;  // the same cards
  ui.MessageBox(ChangedOnDiskNotice(path), "Orvane Input", MsgIcon::Information);
  LoadControlFile(path);
  return !deck::VbTrim(s.project.CurrentControlFile).empty();
}

bool HomeScreen::AskToSave(Question q) {
  if (!HasUnsavedInput()) return true;
  const char* text =
      q == Question::Exit ? "Do you want to save changes to the current file before exiting?"
      : q == Question::New
          ? "Do you want to save changes to the current file before creating a new file?"
      : q == Question::Convert
          ? "Do you want to save changes to the current file before converting all files?"
          : "Do you want to save changes before opening another file?";
  const MsgResult answer =
      platform_.ui().MessageBox(text, "Warning", MsgIcon::Exclamation,
                                q == Question::New ? MsgButtons::YesNo : MsgButtons::YesNoCancel);
  if (answer == MsgResult::Cancel) return false;
  if (answer == MsgResult::No) return true;
  return SaveAs() == core::SaveEnd::Saved;
}

void HomeScreen::NewFile() {
  core::AppState& s = platform_.state();
  if (!AskToSave(Question::New)) return;
  s.FileHasName = false;
  s.IsNewFile = true;
  setWindowTitle("Orvane B - Input Interface (New File)");
  deck::Project& p = s.project;
  p.CurrentControlFile.clear();
  p.InputModified = false;
  p.HydrographDeckText.clear();
  p.ControlDeckText.clear();
  for (std::string& d : p.SpillwayDeckTexts) d.clear();
  deck::ResetProjectForms(p, platform_.ui());
  core::GenerateTopoGraph(s, p.ControlDeckText, false);
  // The defaults of a new file on the principal spillway pages.
  p.frmPSType.type = deck::frmPSType::Type::optSingleCir;
  p.frmPSConduit.txtEntranceLossCoefficient = "0.7";
  p.frmPSConduit.txtWeirInletCoefficient = "3.1";
  p.frmPSConduit.txtHighStageWeirCoefficient = "3.1";
  p.frmPSConduit.txtHoodWeirInletCoefficient = "0.6";  // whatever the locale
  p.frmPSConduit.txtConduitOrificeDischargeCoefficient = "0.61";
  p.frmPSConduit.txtFilletSize = "6";
  RecordSaved("", std::nullopt);
  platform_.forms().Hide("frmPSType");
  platform_.forms().Hide("frmPSConduit");
  platform_.forms().Show("frmProjectInformation");
  platform_.forms().Hide("frmOrvane");
  GiveKeys(platform_, "frmProjectInformation");
}

void HomeScreen::OpenFile() {
  core::AppState& s = platform_.state();
  deck::UiPort& ui = platform_.ui();
  if (!AskToSave(Question::Open)) return;
  FileDialogRequest r = ControlFileRequest(this, s, "Open File");
  r.fileName.clear();
  const std::string path = platform_.dialogs().OpenFile(r);
  if (path.empty()) return;
  // Nothing is reset before the choice is accepted.
  if (core::CleanFolder(core::ParsePathName(path)) != core::CleanFolder(s.ProjectDirectory)) {
    ui.MessageBox("First, you must import the file into the current Vexa project directory.",
                  "Warning", MsgIcon::Exclamation);
    return;
  }
  // A file that cannot be read is refused, with its reason, before anything is reset.
  if (const std::string refusal = core::ControlFileReadFailure(path); !refusal.empty()) {
    ui.MessageBox(refusal, "Error Message", MsgIcon::Exclamation);
    return;
  }
  LoadControlFile(path);
}

void HomeScreen::LoadControlFile(const std::string& path) {
  core::AppState& s = platform_.state();
  deck::UiPort& ui = platform_.ui();
  core::UnloadInputForms(s);
  platform_.forms().Unload("frmProjectInformation");
  std::vector<std::string> diagnostics;
  std::string error;
  // The stamp is taken before the read: a change while it reads is seen at the next save.
  const std::optional<deck::FileStamp> stamp = deck::ReadFileStamp(path);
  if (!deck::OpenControlFile(s.project, path, ui, &diagnostics, &error)) {
    ui.MessageBox(core::OpenFailureMessage(path, error), "Error Message", MsgIcon::Exclamation);
    s.project.CurrentControlFile.clear();
    s.FileHasName = false;
    return;
  }
  s.project.CurrentControlFile = path;
  s.FileHasName = true;
  s.IsNewFile = false;
  core::GenerateTopoGraph(s, s.project.ControlDeckText, false);
  setWindowTitle(MessageText("Orvane B ( " + deck::FileNameOf(path) + " )"));
  s.project.InputModified = false;
  action("mnuSaveAs")->setEnabled(true);
  deck::HideInputForms(ui);
  ShowParserDiagnostics(platform_, diagnostics);
  ShowWithKeys(platform_, "frmProjectInformation");
  // What was opened, as the first page shows it: the page's showing is no change of the user.
  RecordSaved(path, stamp);
}

void HomeScreen::ImportFile() {
  core::AppState& s = platform_.state();
  FileDialogRequest r;
  r.owner = this;
  r.title = "Import File";
  std::error_code ec;
  r.folder = std::filesystem::current_path(ec).string();
  r.filters = {{"All Files", {"*.*"}}, {"Orvane OVC Files Only", {"*.OVC"}}};
  r.filterIndex = 1;
  const std::vector<std::string> files = platform_.dialogs().OpenFiles(r);
  if (files.empty()) return;
  core::ImportFiles(files, s.ProjectDirectory, platform_.ui());
}

namespace {

// The integrity check's hooks into the windows: Save As, the "Check File" dialog and the error
// table (reached through the form registry by name).
run::CheckHooks CheckHooksOf(HomeScreen* home, Platform& platform) {
  run::CheckHooks hooks;
  hooks.saveAs = [home] { return home->SaveAs(); };
  hooks.unsavedInput = [home] { return home->HasUnsavedInput(); };
  hooks.takeChangeOnDisk = [home] { return home->TakeChangeOnDisk(); };
  hooks.chooseFile = [home, &platform](const std::string& folder) -> std::optional<std::string> {
    FileDialogRequest r;
    r.owner = home;
    r.title = "Check File";
    r.folder = folder;
    r.filters = {{"All Files", {"*.*"}}, {"Orvane OVC Files Only", {"*.OVC"}}};
    r.filterIndex = 1;
    const std::string path = platform.dialogs().OpenFile(r);
    if (path.empty()) return std::nullopt;
    return path;
  };
  hooks.showErrorTable = [&platform](run::CheckerList&& findings) {
    FormRegistry& forms = platform.forms();
    if (auto* table = dynamic_cast<run::ErrorTableSink*>(forms.Load(run::kErrorTableForm)))
      table->SetFindings(std::move(findings));
    forms.Show(run::kErrorTableForm);
  };
  return hooks;
}

run::RunContext CheckContext(Platform& platform) {
  run::RunContext ctx(platform.ui());
  ctx.ProjectDirectory = platform.state().ProjectDirectory;
  ctx.ProgramFolder = ProgramFolder().string();
  // The windows repaint while a checker runs, as they do while a simulator runs.
  ctx.WaitHook = [] { QCoreApplication::processEvents(); };
  return ctx;
}

}  // namespace

void HomeScreen::CheckFile() {
  // The checkers are waited for as a run's simulators are: painting goes on, input is held off.
  const InputBlocker blocker;
  run::RunContext ctx = CheckContext(platform_);
  run::CheckFileCommand(ctx, platform_.state(), CheckHooksOf(this, platform_));
}

void HomeScreen::ErrorTable() {
  run::RunContext ctx = CheckContext(platform_);
  run::ErrorTableCommand(ctx, platform_.state(), CheckHooksOf(this, platform_));
}

void HomeScreen::Exit() {
  core::AppState& s = platform_.state();
  if (!AskToSave(Question::Exit)) return;
  MainFrame* frame = Frame(platform_);
  if (frame != nullptr) {
    // Unlike Unregister, element 1 of ScreenForms is left as it is.
    frame->windows().RemoveData(1);
    frame->windows().FindFormToBuildItems();
  }
  s.FileHasName = false;
  s.IsNewFile = false;
  s.ProjectDirectory.clear();
  s.project.CurrentControlFile.clear();
  s.project.InputModified = false;
  s.project.InstanceCount = "1";
  s.project.SampleSeed = "1";
  s.project.LhsSampling = true;
  s.project.LhsPairing = true;
  if (frame != nullptr) frame->setWindowTitle("Orvane B (Version 1.1)");
  s.AppClosing = true;
  // Every window that shows the project's data closes with it.
  UnloadProjectForms(platform_.forms());
  platform_.forms().Unload("frmOrvane");
  if (frame != nullptr) frame->SetOwnMenusVisible(true);
}

}  // namespace orvane::gui
