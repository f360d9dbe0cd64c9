/*
 * Draws the summary entries as a scatter plot or a line graph, in two picture widgets that lie on
 * the same spot, one shown at a time. ShowScatter chooses between them for drawing, saving and
 * copying. Draw reads the entries from the platform state each time, so whoever changes XField,
 * YField or ShowScatter has to call it afterwards. The drawing_ flag keeps a resize during drawing
 * from starting a second one. Menu, button and window close meet in Exit, which signs the window
 * off before the forms are unloaded.
 */
#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <filesystem>

#include "gui/platform/geometry.h"
#include "gui/platform/help.h"
#include "gui/platform/help_topics.h"
#include "gui/platform/platform.h"
#include "gui/platform/project_forms.h"
#include "gui/platform/screen_window.h"
#include "gui/platform/window_list.h"
#include "gui/plot/bitmap_name.h"
#include "gui/plot/colors.h"
#include "gui/plot/graph_output.h"
#include "gui/plot/picture_widget.h"
#include "gui/summary/summary_grid_window.h"
#include "gui/summary/summary_windows.h"

namespace orvane::gui {

namespace fs = std::filesystem;
using deck::MsgButtons;
using deck::MsgIcon;
using deck::MsgResult;

namespace {
// Both sizes are in twips and become pixels for this window's screen in the constructor.
constexpr int kMinFormWidth = 1500, kMinFormHeight = 1000;
constexpr int kButtonHeight = 495;
}  // namespace

SummaryGraphics::SummaryGraphics(Platform& platform) : platform_(platform) {
  setObjectName("frmSummaryGraphics");
  setWindowTitle("Summary Graphics [ Scatter Plot ]");
  picScatter_ = new plot::PictureWidget(this);
  picScatter_->setObjectName("picScatter");
  picLine_ = new plot::PictureWidget(this);
  picLine_->setObjectName("picLine");
  // Both pictures start hidden; Draw shows the chosen one once something has been drawn on it.
  for (auto* pic : {picScatter_, picLine_}) {
    pic->hide();
    // A resize redraws without messages. While Draw runs, drawing_ is true and the callback does
    // nothing, otherwise a size change made by Draw would call Draw again.
    pic->onResized = [this] {
      if (!drawing_) Draw(false);
    };
    pic->onDoubleClick = [this] { plot::EditCustomColors(this); };
  }
  auto button = [this](const char* name, const char* caption, int left) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    SetGeometryTwips(b, left, 0, 1275, kButtonHeight);
    return b;
  };
  cmdSel_ = button("cmdSel", "&Selections", 240);
  cmdAlt_ = button("cmdAlt", "&Line Graph", 1860);
  cmdCancel_ = button("cmdCancel", "&Cancel", 3540);
  cmdHelp_ = button("cmdHelp", "&Help", 5160);
  connect(cmdSel_, &QPushButton::clicked, this, [this] { Selections(); });
  connect(cmdAlt_, &QPushButton::clicked, this, [this] { SwitchKind(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { Exit(); });
  connect(cmdHelp_, &QPushButton::clicked, this,
          [this] { ShowHelpTopic(this, help_topics::kSummaryGraphics); });
  setMinimumSize(TwipsToPixels(kMinFormWidth, this), TwipsToPixels(kMinFormHeight, this));
  ResizeTwips(this, platform_.state().ChildFormWidth, platform_.state().ChildFormHeight);
  // Taken after the resize, so the hint is the child form size held in the platform state.
  hint_ = size();
  BuildMenus();
  entry_.Register(this);
}

SummaryGraphics::~SummaryGraphics() = default;

void SummaryGraphics::BuildMenus() {
  auto add = [this](QMenu* m, const char* caption, const char* name, auto slot) {
    QAction* a = m->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  auto* file = new QMenu("&File", this);
  file->setObjectName("mnuFile");
  add(file, "Save &As ...", "mnuSaveAs", [this] { SaveAs(); });
  // Printing a summary graph is not offered: both items leave everything as it is.
  add(file, "Print Pre&view ...", "mnuPrintPreview", [] {});
  add(file, "&Print", "mnuPrint", [] {});
  file->addSeparator();
  add(file, "E&xit", "mnuExit", [this] { Exit(); });
  auto* edit = new QMenu("&Edit", this);
  edit->setObjectName("mnuEdit");
  add(edit, "&Copy To Clipboard", "mnuCopyToClipboard", [this] { CopyToClipboard(); });
  windowsMenu_ = MakeWindowsMenu(
      platform_, 5, this,
      {{"&Tile", "mnuTile", kTileHorizontal}, {"&Cascade", "mnuCascade", kCascade}});
  auto* help = new QMenu("&Help", this);
  help->setObjectName("mnuHelp");
  add(help, "&Help", "mnuHelpItem", [this] { ShowHelpTopic(this, help_topics::kSummaryGraphics); });
  menus_ = {file, edit, windowsMenu_, help};
}

// Only positions and sizes are set here; the new picture size leads to a redraw through onResized.
void SummaryGraphics::Layout() {
  const int buttonH = TwipsToPixels(kButtonHeight, this);
  const int gap = TwipsToPixels(100, this);
  // At least one pixel stays for the picture when the window is lower than the button row.
  const int picH = std::max(1, height() - buttonH - gap);
  // The hidden picture is sized too, so a switch of kind needs no new layout.
  for (auto* pic : {picScatter_, picLine_}) pic->setGeometry(0, 0, width(), picH);
  const int top = height() - buttonH - TwipsToPixels(50, this);
  // The buttons keep the left edge given in the constructor and move only up or down.
  for (auto* b : {cmdSel_, cmdAlt_, cmdCancel_, cmdHelp_}) b->move(b->x(), top);
}

void SummaryGraphics::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Layout();
  // The pictures redraw once their new size has settled.
}

void SummaryGraphics::clear() {
  for (auto* pic : {picScatter_, picLine_}) {
    pic->Picture().Cls();
    pic->Present();
  }
}

// With report false the call is silent and, without entries, leaves the picture and title as they
// are. With report true it goes on even without entries, so that the user is told there is nothing
// to draw.
void SummaryGraphics::Draw(bool report) {
  if (platform_.state().SummaryEntryCount == 0 && !report) return;
  // Has to be set before SettleSize, since a resize reported from there would otherwise come back
  // into Draw.
  drawing_ = true;
  core::AppState& s = platform_.state();
  plot::PictureWidget* pic = ShowScatter ? picScatter_ : picLine_;
  plot::PictureWidget* other = ShowScatter ? picLine_ : picScatter_;
  pic->SettleSize();
  pic->Picture().Cls();
  const auto& colors = plot::Lists().ColorList;
  const summary::GraphEntries entries{s.SummaryEntryNames, s.SummaryEntryValues,
                                      s.SummaryEntryCount};
  const summary::SummaryGraphRequest request{XField, YField, ShowScatter,
                                             static_cast<double>(pic->logicalDpiX())};
  // Besides drawing, the call is handed graph_, which NotPlottedMessage reads below; the order of
  // the two must stay.
  const bool drawn = summary::DrawSummaryGraph(pic->Picture(), entries, s, request,
                                               {colors[0], colors[1]}, graph_);
  // Released before the message boxes: a resize that arrives while one is open can then redraw the
  // picture.
  drawing_ = false;
  // Runs whose values are texts are not drawn at a made-up 0: said when the user asked.
  if (const std::string left = summary::NotPlottedMessage(graph_, s, request);
      report && !left.empty())
    platform_.ui().MessageBox(left, deck::kAppTitle, MsgIcon::Information, MsgButtons::Ok);
  if (!drawn) {
    if (report) {
      ++noDataMessages_;
      platform_.ui().MessageBox(summary::kNoGraphMessage, deck::kAppTitle, MsgIcon::None,
                                MsgButtons::Ok);
    }
    // Without a graph the choice of visible picture is left alone; the cleared picture and the
    // title show that there is no data.
    setWindowTitle(summary::kNoDataCaption);
    pic->Present();
    return;
  }
  // The caption is built anew from the file last saved for this kind, so the scatter plot and the
  // line graph each keep their own file name.
  setWindowTitle(QString::fromStdString(
      summary::SummaryGraphCaption(ShowScatter, ShowScatter ? ScatterFile : LineFile)));
  other->hide();
  pic->show();
  pic->Present();
}

// Clears both pictures, the hidden one included, and may bring up messages; ReadOutputsAgain is
// the silent counterpart.
void SummaryGraphics::RedrawMe() {
  clear();
  Draw(true);
}

void SummaryGraphics::ReadOutputsAgain() {
  // Before the first ShowScreen no fields have been chosen through it, so there is nothing to
  // refresh.
  if (!GraphShown) return;
  clear();
  Draw(false);
}

// The fields and the kind are stored first because Draw reads them from the members. Showing and
// Layout come before Draw so that the picture has its place when it is drawn.
void SummaryGraphics::ShowScreen(int x, int y, bool scatter) {
  XField = x;
  YField = y;
  ShowScatter = scatter;
  if (GraphShown) clear();
  GraphShown = true;
  ShowWithKeys(platform_, "frmSummaryGraphics");
  Layout();
  Draw(true);
  // The button names the kind a click would switch to, not the one in sight.
  cmdAlt_->setText(scatter ? "&Line Graph" : "Sca&tter Graph");
}

void SummaryGraphics::SwitchKind() {
  // "Sca&tter Graph" as ShowScreen names it: "&Scatter" would take Alt+S from Selections.
  cmdAlt_->setText(ShowScatter ? "Sca&tter Graph" : "&Line Graph");
  // Flipped after the caption was chosen: from a scatter plot, the button first becomes "Sca&tter
  // Graph", then ShowScatter turns false and the line graph is drawn.
  ShowScatter = !ShowScatter;
  RedrawMe();
}

// The chooser opens on the kind now shown; if the form cannot be had, nothing happens.
void SummaryGraphics::Selections() {
  if (auto* chooser = platform_.forms().Get<SummarySelections>("frmSummarySelections"))
    chooser->SetOptToShow(ShowScatter);
}

void SummaryGraphics::SaveAs() {
  FileDialogRequest r;
  r.owner = this;
  r.title = "Save As";
  r.folder = platform_.state().ProjectDirectory;
  r.filters = {{"All Files (*.*)", {"*.*"}}, {"Bitmap Files (*.bmp)", {"*.bmp"}}};
  r.filterIndex = 1;
  const std::string typed = platform_.dialogs().SaveFile(r);
  // An empty answer ends the save, and so does a path that ends in a separator and therefore names
  // no file.
  if (typed.empty() || fs::path(typed).filename().empty()) return;
  // The name is completed before the check for an existing file, so the question is about the file
  // that would really be written.
  const std::string path = plot::BitmapFileName(typed);
  // With an error code, exists does not throw; a path that cannot be examined counts as absent,
  // and the save itself then reports a failure.
  std::error_code ec;
  if (fs::exists(path, ec) &&
      platform_.ui().MessageBox("The file " + path + " already exists. Do you want to replace it?",
                                "Save As...", MsgIcon::Exclamation,
                                MsgButtons::YesNo) != MsgResult::Yes)
    return;
  plot::PictureWidget* pic = ShowScatter ? picScatter_ : picLine_;
  if (!plot::SaveBitmap(pic->Image(), QString::fromStdString(path))) {
    // Said as the result graphs say it: the title still names the last file saved.
    platform_.ui().MessageBox("Unable to save the graph as \"" + path + "\".", "Save As",
                              MsgIcon::Exclamation);
    return;
  }
  (ShowScatter ? ScatterFile : LineFile) = path;
  setWindowTitle(windowTitle() + " ( file: " + QString::fromStdString(path) + " )");
}

void SummaryGraphics::CopyToClipboard() {
  plot::CopyPictureToClipboard((ShowScatter ? picScatter_ : picLine_)->Image());
}

// Unregister comes first: an unload started from here finds the entry gone in FormUnloading and
// does not enter Exit again. The chooser goes only with a successful sign-off, and the window
// itself only while the forms still hold this very object under its name.
void SummaryGraphics::Exit() {
  if (entry_.Unregister()) platform_.forms().Unload("frmSummarySelections");
  if (platform_.forms().Find("frmSummaryGraphics") == this)
    platform_.forms().Unload("frmSummaryGraphics");
}

void SummaryGraphics::FormUnloading() {
  if (entry_.registered()) Exit();
}

void SummaryGraphics::closeEvent(QCloseEvent* e) {
  e->accept();
  Exit();
}

// These static objects register the form by name during program start; the window is created later
// through the lambda.
static ProjectFormRegistration projectData("frmSummaryGraphics");
static FormRegistration registration("frmSummaryGraphics", {.create = [](Platform& p) -> QWidget* {
                                                              return new SummaryGraphics(p);
                                                            },
                                                            .reset = {}});

}  // namespace orvane::gui
