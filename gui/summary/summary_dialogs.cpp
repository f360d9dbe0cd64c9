/*
 * Two dialogs of the summary windows. One lets the user pick an X field, a Y field and a graph
 * type, then hands the applied choice to the form that draws the graph. The other edits the field
 * lists of two tables through a model object: a button copies the list highlights into the model,
 * lets the model act and then refills the widgets from it. In both, the model and not the widgets
 * holds the state, so a refresh may overwrite what the widgets show. Static registrations at the
 * end of each part let the forms registry create the dialogs by name.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <filesystem>

#include "gui/core/startup.h"
#include "gui/platform/geometry.h"
#include "gui/platform/help.h"
#include "gui/platform/help_topics.h"
#include "gui/platform/modal.h"
#include "gui/platform/platform.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/project_forms.h"
#include "gui/platform/text.h"
#include "gui/platform/window_list.h"
#include "gui/summary/summary_windows.h"

namespace orvane::gui {

namespace fs = std::filesystem;
using deck::MsgButtons;
using deck::MsgIcon;
using deck::MsgResult;

namespace {

// The parent owns the label, so callers may drop the pointer. Position and size are in twips
// relative to the parent, which is why a label inside a group box has small coordinates.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int l, int t, int w, int h) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  SetGeometryTwips(label, l, t, w, h);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, int l, int t, int w,
                        int h) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  SetGeometryTwips(b, l, t, w, h);
  return b;
}

}  // namespace

// --- frmSummarySelections --------------------------------------------------------------------
SummarySelections::SummarySelections(Platform& platform)
    : QDialog(platform.frame()), platform_(platform) {
  setObjectName("frmSummarySelections");
  setWindowTitle("Summary Graph Selections");
  // Modal to the main window only while shown; hiding it frees the main window.
  setWindowModality(Qt::WindowModal);
  // This font goes only to the widgets in the loop further down. The list, the two text boxes,
  // Cancel and Help keep the dialog's own font.
  QFont big = font();
  big.setPointSizeF(9.75);
  auto* l3 = MakeLabel(this, "Label3", "Summary Fields", 960, 180, 1815, 255);
  lstSumFields_ = new QListWidget(this);
  lstSumFields_->setObjectName("lstSumFields");
  SetGeometryTwips(lstSumFields_, 60, 540, 3495, 3960);
  auto* chooseX = MakeButton(this, "cmdChooseX", "Choose ==>", 3720, 600, 1395, 495);
  auto* l4 = MakeLabel(this, "Label4", "X - Coordinate", 5220, 360, 2235, 255);
  txtX_ = new QLineEdit(this);
  txtX_->setObjectName("txtX");
  SetGeometryTwips(txtX_, 5220, 660, 3735, 375);
  auto* chooseY = MakeButton(this, "cmdChooseY", "Choose ==>", 3720, 1440, 1395, 495);
  auto* l5 = MakeLabel(this, "Label5", "Y - Coordinate", 5220, 1200, 2355, 255);
  txtY_ = new QLineEdit(this);
  txtY_->setObjectName("txtY");
  SetGeometryTwips(txtY_, 5220, 1500, 3735, 375);
  auto* frame = new QGroupBox("Graph Type", this);
  frame->setObjectName("Frame1");
  SetGeometryTwips(frame, 3960, 2280, 2655, 2115);
  // The radio buttons carry no text; the labels beside them are their captions. Sharing the group
  // box as parent makes the two exclusive, which Sync relies on.
  optScatter_ = new QRadioButton(frame);
  optScatter_->setObjectName("optScatter");
  SetGeometryTwips(optScatter_, 180, 540, 495, 495);
  auto* l1 = MakeLabel(frame, "Label1", "Scatter Plot", 780, 660, 1335, 315);
  optLine_ = new QRadioButton(frame);
  optLine_->setObjectName("optLine");
  SetGeometryTwips(optLine_, 180, 1320, 315, 375);
  auto* l2 = MakeLabel(frame, "Label2", "Line Graph", 780, 1380, 1335, 255);
  cmdSumGraph_ = MakeButton(this, "cmdSumGraph", "&View", 7080, 2460, 1455, 495);
  auto* cancel = MakeButton(this, "cmdCancel", "&Cancel", 7080, 3120, 1455, 495);
  auto* help = MakeButton(this, "cmdHeop", "&Help", 7080, 3780, 1455, 495);
  for (QWidget* w :
       std::initializer_list<QWidget*>{l3, l4, l5, l1, l2, frame, chooseX, chooseY, cmdSumGraph_})
    w->setFont(big);
  // The boxes show titles only and take no keys: Tab passes them by, a click on one gives the
  // list the focus.
  for (auto* box : {txtX_, txtY_}) {
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    // The NoFocus policy stops Tab and clicks from focusing the box, but mouse presses still reach
    // it. The filter catches those, so that a click can send the focus to the list.
    box->installEventFilter(this);
  }
  // One round for Tab and Shift+Tab: list, the Choose buttons, View, the graph types, Cancel,
  // Help and back to the list.
  QWidget* previous = nullptr;
  for (QWidget* w : std::initializer_list<QWidget*>{lstSumFields_, chooseX, chooseY, cmdSumGraph_,
                                                    optScatter_, optLine_, cancel, help}) {
    // setTabOrder links one pair at a time, so the chain must be built from neighbours in
    // sequence. The first widget has no predecessor and is only remembered.
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
  ResizeTwips(this, 9075, 4830);
  // Fixes the pixel size that the twips conversion just gave, so the resize has to come first.
  setFixedSize(size());
  connect(chooseX, &QPushButton::clicked, this, [this] { ChooseX(); });
  connect(chooseY, &QPushButton::clicked, this, [this] { ChooseY(); });
  connect(cmdSumGraph_, &QPushButton::clicked, this, [this] { View(); });
  connect(cancel, &QPushButton::clicked, this, [this] { Cancel(); });
  connect(help, &QPushButton::clicked, this,
          [this] { ShowHelpTopic(this, help_topics::kGraphSelections); });

  // Loading: the dam-run titles, scatter preselected, View disabled.
  const int count = platform_.state().SummaryFieldNameCounts[0];
  // A title file that could not be read leaves the list empty. Otherwise the shorter of the
  // configured count and the file decides: with a count of 30 and 25 titles in the file, 25 rows
  // appear. Rows are added in the order of titles_, so a list row is also an index into titles_.
  const auto items = core::ReadTitleFile(ProgramFolder() / core::kDamTitleFile);
  for (int i = 0; items && i < count && i < static_cast<int>(items->size()); ++i)
    titles_.push_back((*items)[static_cast<size_t>(i)]);
  for (const auto& t : titles_) lstSumFields_->addItem(FromModel(t));
  chooser.AppliedScatter = true;
  Sync();
  CenterForm(this);
}

// Copies the chooser's state to the widgets, never the other way. Checking one radio button
// unchecks its partner, so only the wanted one is set.
void SummarySelections::Sync() {
  txtX_->setText(FromModel(chooser.txtX));
  txtY_->setText(FromModel(chooser.txtY));
  cmdSumGraph_->setEnabled(chooser.viewEnabled);
  (chooser.scatterSelected ? optScatter_ : optLine_)->setChecked(true);
}

// Opens the dialog for a scatter plot or a line graph. The wish must be stored before the dialog
// is shown, because the Show event already runs Activate, which reads the chooser. The closing
// call to Activate refreshes the dialog even when it was visible before and gets no Show event.
void SummarySelections::SetOptToShow(bool showScatter) {
  // A chooser shown for the first time keeps its scatter preselection.
  if (shownOnce_) chooser.AppliedScatter = showScatter;
  ShowWithKeys(platform_, "frmSummarySelections");
  Activate();
}

// Runs on Show, on window activation and at the end of SetOptToShow, so it can run several times
// for one opening. Setting shownOnce_ here is what makes later calls of SetOptToShow apply their
// argument.
void SummarySelections::Activate() {
  shownOnce_ = true;
  chooser.Activate(titles_);
  Sync();
}

// Only looks at the events and then passes them on to QDialog, so the normal show and activation
// handling still takes place, after the widgets have been refreshed.
bool SummarySelections::event(QEvent* e) {
  // Hidden (View, Cancel, Esc, the close box), it gives the keys back to the window beneath.
  if (e->type() == QEvent::Show) ReturnKeysWhenHidden(this);
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) Activate();
  return QDialog::event(e);
}

bool SummarySelections::eventFilter(QObject* watched, QEvent* e) {
  // The boxes show titles only: the focus goes on to the list.
  if ((watched == txtX_ || watched == txtY_) &&
      (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress)) {
    lstSumFields_->setFocus(Qt::OtherFocusReason);
    // A FocusIn is swallowed because the focus has already moved on. A mouse press goes through to
    // the box after the focus has been set on the list.
    return e->type() == QEvent::FocusIn;
  }
  return QDialog::eventFilter(watched, e);
}

// A list can have a current row that is not selected; that counts as no choice and is passed as
// -1. Only the X box and the View button are refreshed. A full Sync would also reset the radio
// buttons to scatterSelected, losing a click the user has made since, as the buttons are not read
// before View.
void SummarySelections::ChooseX() {
  const auto* item = lstSumFields_->currentItem();
  chooser.Choose(0, item && item->isSelected() ? lstSumFields_->currentRow() : -1, titles_);
  txtX_->setText(FromModel(chooser.txtX));
  cmdSumGraph_->setEnabled(chooser.viewEnabled);
}

// Same path as ChooseX, with 1 instead of 0 naming the Y coordinate.
void SummarySelections::ChooseY() {
  const auto* item = lstSumFields_->currentItem();
  chooser.Choose(1, item && item->isSelected() ? lstSumFields_->currentRow() : -1, titles_);
  txtY_->setText(FromModel(chooser.txtY));
  cmdSumGraph_->setEnabled(chooser.viewEnabled);
}

// The radio buttons are read here and passed to the chooser. scatterSelected then follows the
// applied type, so the next Sync checks the button that was used. The dialog is hidden before the
// graph is shown, which releases the main window from its modality. If the graph form is not
// available, nothing is drawn.
void SummarySelections::View() {
  chooser.View(optScatter_->isChecked());
  chooser.scatterSelected = chooser.AppliedScatter;
  hide();
  if (auto* g = platform_.forms().Get<SummaryGraphics>("frmSummaryGraphics"))
    g->ShowScreen(chooser.AppliedXField, chooser.AppliedYField, chooser.AppliedScatter);
}

// Hides the dialog without unloading it, so the object and its chooser remain for the next
// opening.
void SummarySelections::Cancel() {
  hide();
}

// The close box, unlike Cancel, also unloads the form. The check keeps this object from unloading
// another one registered under the same name.
void SummarySelections::closeEvent(QCloseEvent* e) {
  e->accept();
  if (platform_.forms().Find("frmSummarySelections") == this)
    platform_.forms().Unload("frmSummarySelections");
}

// Built during static initialisation. The name here must be the same string that ShowWithKeys,
// Find and Unload are given, otherwise the dialog cannot be reached through the registry.
static ProjectFormRegistration selectionsProjectData("frmSummarySelections");
static FormRegistration selectionsRegistration("frmSummarySelections",
                                               {.create = [](Platform& p) -> QWidget* {
                                                  return new SummarySelections(p);
                                                },
                                                .reset = {},
                                                .mdiChild = false});

// --- frmSummaryFields ------------------------------------------------------------------------
SummaryFields::SummaryFields(Platform& platform) : QDialog(platform.frame()), platform_(platform) {
  setObjectName("frmSummaryFields");
  setWindowTitle("Summary Fields");
  setModal(true);
  auto* bar = new QMenuBar(this);
  auto* file = bar->addMenu("&File");
  file->setObjectName("mnuSummaryFile");
  QAction* open = file->addAction("&Open");
  open->setObjectName("mnuSummaryLoad");
  // Kept in a member because Show switches it on and off with the model; the other menu entries
  // stay enabled.
  saveAs_ = file->addAction("Save &As");
  saveAs_->setObjectName("mnuSummarySaveAs");
  file->addSeparator();
  QAction* exit = file->addAction("E&xit");
  exit->setObjectName("mnuSummaryExit");
  QAction* help = bar->addAction("&Help");
  help->setObjectName("mnuSummaryHelp");
  connect(open, &QAction::triggered, this, [this] { FileOpen(); });
  connect(saveAs_, &QAction::triggered, this, [this] { FileSaveAs(); });
  connect(exit, &QAction::triggered, this, [this] { reject(); });
  connect(help, &QAction::triggered, this,
          [this] { ShowHelpTopic(this, help_topics::kSummaryFields); });
  // Measured after the menu entries have been added, since the size hint depends on them. The
  // height is used twice: as the top margin of the layout and as part of the designed size.
  const int menuH = bar->sizeHint().height();
  // The controls stand at fixed places on a body of the designed size, in a scroll area below
  // the menu bar: on a screen too small for the dialog the body scrolls.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("scrFields");
  scroll->setFrameShape(QFrame::NoFrame);
  // Not a stop of its own: the Tab order stays that of the controls.
  scroll->setFocusPolicy(Qt::NoFocus);
  // The dialog is only the first parent; setWidget below hands the body over to the scroll area,
  // which then owns it.
  auto* body = new QWidget(this);

  const char* labels[2][2] = {{"Top-Level Available", "Top-Level Selected"},
                              {"Second-Level Available", "Second-Level Selected"}};
  // Index t is the table: 0 for the top level, 1 for the second level, as in choice_->tables. The
  // second set of controls repeats the first 3600 twips lower, so its Insert button stands at 600
  // + 3600 = 4200.
  for (int t = 0; t < 2; ++t) {
    const int dy = t == 0 ? 0 : 3600;
    MakeLabel(body, t == 0 ? "Label1" : "Label4", labels[t][0], t == 0 ? 960 : 840, 180 + dy, 2055,
              255);
    MakeLabel(body, t == 0 ? "Label2" : "Label5", labels[t][1], t == 0 ? 6000 : 5880, 180 + dy,
              t == 0 ? 2055 : 2535, 255);
    available_[t] = new QListWidget(body);
    available_[t]->setObjectName(QString("lstAvailable%1").arg(t));
    selected_[t] = new QListWidget(body);
    selected_[t]->setObjectName(QString("lstSelected%1").arg(t));
    SetGeometryTwips(available_[t], 120, 480 + dy, 3495, 2985);
    SetGeometryTwips(selected_[t], 5160, 480 + dy, 3495, 2985);
    for (auto* l : {available_[t], selected_[t]})
      l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    transfer_[t] = MakeButton(body, "cmdTransfer", "&Insert ->", 3720, 600 + dy, 1335, 432);
    delete_[t] = MakeButton(body, "cmdDelete", "<- &Remove", 3720, 1200 + dy, 1335, 432);
    clear_[t] = MakeButton(body, "cmdClear", "Remove &All", 3720, 1800 + dy, 1335, 432);
    // Adds the table index to the object names, giving cmdTransfer0 and cmdTransfer1, so that the
    // two sets can be told apart.
    for (auto* b : {transfer_[t], delete_[t], clear_[t]})
      b->setObjectName(b->objectName() + QString::number(t));
    connect(transfer_[t], &QPushButton::clicked, this, [this, t] { Insert(t); });
    connect(delete_[t], &QPushButton::clicked, this, [this, t] { Remove(t); });
    connect(clear_[t], &QPushButton::clicked, this, [this, t] { RemoveAll(t); });
    connect(available_[t], &QListWidget::itemDoubleClicked, this, [this, t] {
      // A double click does not pass through the button, so the button's enabled state has to be
      // asked here to keep the model's rule about when inserting is allowed.
      if (transfer_[t]->isEnabled()) Insert(t);
    });
  }
  ok_ = MakeButton(body, "cmdOK", "&OK", 3720, 6000, 1335, 432);
  auto* cancel = MakeButton(body, "cmdCancel", "&Cancel", 3720, 6600, 1335, 432);
  MakeLabel(body, "Label3", "Summary Fields:", 240, 7200, 1620, 255);
  optColumn_ = new QRadioButton("By Column", body);
  optColumn_->setObjectName("optColumn");
  SetGeometryTwips(optColumn_, 1920, 7200, 1700, 255);
  optRow_ = new QRadioButton("By Row", body);
  optRow_->setObjectName("optRow");
  SetGeometryTwips(optRow_, 1920, 7440, 1700, 255);
  connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  // A change of order fires toggled on both buttons, and only the one switched on acts. The
  // syncing_ flag keeps the setChecked in Show from being taken for a user's choice and written
  // back to the model.
  connect(optColumn_, &QRadioButton::toggled, this, [this](bool on) {
    if (on && !syncing_) choice_->SetOrder("1");
  });
  connect(optRow_, &QRadioButton::toggled, this, [this](bool on) {
    if (on && !syncing_) choice_->SetOrder("2");
  });
  ResizeTwips(body, 8790, 8175);
  scroll->setWidget(body);
  // A control that takes the focus (Tab, its access key, a click) is scrolled into view.
  connect(qApp, &QApplication::focusChanged, scroll, [scroll, body](QWidget*, QWidget* now) {
    // The new focus widget is null when the application loses the focus, and it may belong to
    // another window; neither may scroll the body. With scroll as the context object, the
    // connection ends when the scroll area is destroyed.
    if (now != nullptr && body->isAncestorOf(now)) scroll->ensureWidgetVisible(now);
  });
  // The scroll area takes the dialog below the menu bar, whatever the dialog's size.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, menuH, 0, 0);
  layout->addWidget(scroll);
  const QSize designed(body->width(), body->height() + menuH);
  ResizeWithinRoom(this, designed);
  // ResizeWithinRoom may have given less than was asked. Only a dialog that got its full designed
  // size is fixed.
  if (size() == designed) {
    setFixedSize(size());
  } else {
    // Held to its room: a scroll bar takes its width (height) beside the body where the room
    // allows, and the dialog grows no larger than the body with its scroll bars.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    QSize withBars = designed;
    // The dimensions cross over: too little height brings a vertical scroll bar, which costs
    // width, and the reverse. With a designed size of 600 x 560, a height held to 500 and a bar of
    // 16, the limit becomes 616 x 560, and the dialog is then resized towards it within the room.
    if (height() < designed.height()) withBars.rwidth() += extent;
    if (width() < designed.width()) withBars.rheight() += extent;
    setMaximumSize(withBars);
    ResizeWithinRoom(this, withBars);
  }

  // Comes after the widgets are built, because Show fills them, and before Show, which reads
  // choice_. The handlers connected above use choice_ only when they fire.
  choice_ = std::make_unique<summary::FieldChoice>(platform_.state(), ProgramFolder());
  choice_->Open();
  // This is the class's own refill method, not QWidget::show; the dialog does not appear because
  // of it.
  Show();
  CenterForm(this);
}

// Defined here, where FieldChoice is a complete type, as unique_ptr needs in order to delete it.
SummaryFields::~SummaryFields() = default;

// accept and reject both end here, which makes it the one place to undo the order. The model is
// cancelled before the dialog closes, and Unload comes last so that no member is used after it.
void SummaryFields::done(int result) {
  // Cancel, Exit, Esc or the close box: the summary order as the dialog found it.
  if (result != QDialog::Accepted) choice_->Cancel();
  QDialog::done(result);
  if (platform_.forms().Find("frmSummaryFields") == this)
    platform_.forms().Unload("frmSummaryFields");
}

// Copies highlights and current rows from the four lists into the model. It must run before a
// model action, which otherwise would work with the highlights of the last refill.
void SummaryFields::ReadSelection() {
  for (int t = 0; t < 2; ++t) {
    auto read = [](QListWidget* w, summary::FieldList& l) {
      for (int i = 0; i < l.count() && i < w->count(); ++i)
        l.highlighted[static_cast<size_t>(i)] = w->item(i)->isSelected();
      // Qt reports -1 when there is no current row, and that value passes through unchanged; a row
      // beyond the model's list also becomes -1.
      l.current = w->currentRow() < l.count() ? w->currentRow() : -1;
    };
    read(available_[t], choice_->tables[static_cast<size_t>(t)].available);
    read(selected_[t], choice_->tables[static_cast<size_t>(t)].selected);
  }
}

// Rebuilds the four lists and the enabled states from the model. Clearing a list drops its
// highlights, so those not first saved by ReadSelection are replaced by the model's older ones.
void SummaryFields::Show() {
  syncing_ = true;
  for (int t = 0; t < 2; ++t) {
    const auto& tb = choice_->tables[static_cast<size_t>(t)];
    auto fill = [](QListWidget* w, const summary::FieldList& l) {
      w->clear();
      for (const auto& title : l.titles) w->addItem(FromModel(title));
      // NoUpdate moves the current row without selecting it. Otherwise, with rows 1 and 2
      // highlighted and row 4 current, row 4 would end up selected too until the loop below
      // corrected it.
      if (l.current >= 0 && l.current < l.count())
        w->setCurrentRow(l.current, QItemSelectionModel::NoUpdate);
      for (int i = 0; i < l.count(); ++i)
        w->item(i)->setSelected(l.highlighted[static_cast<size_t>(i)]);
    };
    fill(available_[t], tb.available);
    fill(selected_[t], tb.selected);
    transfer_[t]->setEnabled(tb.transferEnabled);
    delete_[t]->setEnabled(tb.deleteEnabled);
    clear_[t]->setEnabled(tb.clearEnabled);
  }
  ok_->setEnabled(choice_->okEnabled);
  saveAs_->setEnabled(choice_->saveAsEnabled);
  (platform_.state().SummaryOrder == "1" ? optColumn_ : optRow_)->setChecked(true);
  syncing_ = false;
}

// The pattern for the list buttons: save the highlights, let the model change table t, refill.
void SummaryFields::Insert(int t) {
  ReadSelection();
  choice_->Insert(t);
  Show();
}

void SummaryFields::Remove(int t) {
  ReadSelection();
  choice_->Remove(t);
  Show();
}

void SummaryFields::RemoveAll(int t) {
  // Needed even though the whole table is emptied: Show refills both tables, and the highlights of
  // the other one would be lost.
  ReadSelection();
  choice_->RemoveAll(t);
  Show();
}

void SummaryFields::FileOpen() {
  FileDialogRequest r;
  r.owner = this;
  r.title = "Open";
  r.folder = platform_.state().ProjectDirectory;
  r.filters = {{"All Files (*.*)", {"*.*"}}, {"IDE Files (*.IDE)", {"*.IDE"}}};
  r.filterIndex = 1;
  const std::string path = platform_.dialogs().OpenFile(r);
  // An empty path means that no file was chosen; the lists stay as they are.
  if (path.empty()) return;
  choice_->OpenFile(path);
  Show();
}

void SummaryFields::FileSaveAs() {
  FileDialogRequest r;
  r.owner = this;
  r.title = "Save As";
  r.folder = platform_.state().ProjectDirectory;
  r.fileName = (fs::path(platform_.state().ProjectDirectory) / "SUMMARY.IDE").string();
  r.filters = {{"All Files (*.*)", {"*.*"}}, {"IDE Files (*.IDE)", {"*.IDE"}}};
  r.filterIndex = 1;
  const std::string path = platform_.dialogs().SaveFile(r);
  if (path.empty()) return;
  std::error_code ec;
  // The error_code form does not throw. If the check itself fails it returns false, no question is
  // asked, and a failure to write is then reported by the save. An answer other than Yes abandons
  // the save.
  if (fs::exists(path, ec) &&
      platform_.ui().MessageBox("Summary IDE file " + fs::path(path).filename().string() +
                                    " already exists. Do you want to replace it?",
                                "Save As...", MsgIcon::Exclamation,
                                MsgButtons::YesNo) != MsgResult::Yes)
    return;
  // Nothing is moved between the lists here, but the Show at the end would drop highlights made
  // since the last refill.
  ReadSelection();
  std::string error;
  if (!choice_->SaveSummaryFields(path, &error))
    platform_.ui().MessageBox(error, "Error Message", MsgIcon::Exclamation);
  Show();
}

// The dialog closes only if the model reports success; otherwise it stays open with its lists.
// accept reaches done with Accepted, so the order is not cancelled.
void SummaryFields::Ok() {
  ReadSelection();
  const bool saved = choice_->Ok([this] {
    // The model is given this callback to have the group table rebuilt. The cast gives null when
    // the table form is not found or lacks the rebuild interface, and the callback then does
    // nothing.
    if (auto* table = dynamic_cast<RunTableRebuild*>(platform_.forms().Find("frmSummaryTable")))
      table->RebuildGroupTable();
  });
  if (saved) accept();
}

static ProjectFormRegistration fieldsProjectData("frmSummaryFields");
static FormRegistration fieldsRegistration("frmSummaryFields",
                                           {.create = [](Platform& p) -> QWidget* {
                                              return new SummaryFields(p);
                                            },
                                            .reset = {},
                                            .mdiChild = false});

}  // namespace orvane::gui
