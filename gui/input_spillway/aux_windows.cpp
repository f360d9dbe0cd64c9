/*
 * Builds the count and rating-table windows and carries out the moves between the
 * auxiliary-spillway screens. Each window owns a logic object: widget signals write into it, and
 * SyncFromModel copies its state back to the widgets. In the count window syncing_ keeps that copy
 * from being taken for user input. The Next and Previous handlers get a step from the logic and
 * pass it to ShowAuxStep, which shows the new form and hides the old one. The registrations at the
 * end let the platform create both windows by form name.
 */
#include "gui/input_spillway/aux_windows.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "gui/core/number_keys.h"
#include "gui/input_spillway/aux_grid.h"
#include "gui/pagekit/widgets.h"
#include "gui/platform/beep.h"
#include "gui/platform/geometry.h"
#include "gui/platform/help.h"
#include "gui/platform/input_gate.h"
#include "gui/platform/menu_paste.h"
#include "gui/platform/number_box.h"
#include "gui/platform/platform.h"
#include "gui/platform/shell_ports.h"
#include "gui/platform/text.h"

namespace orvane::inputspillway {

// ---------------------------------------------------------------------------
// Moves between the screens.

void ShowAuxStep(gui::Platform& platform, AuxScreen from, const AuxStep& to) {
  // Only to.screen is used here; to.current is not written to the project, so storing the spillway
  // is not this function's job.
  auto& forms = platform.forms();
  const std::string fromForm = FormName(from);
  switch (to.screen) {
    case AuxScreen::Profile:
      // A step from the profile screen to itself changes only the spillway. The window is already
      // up, so neither the hand-over nor Show runs.
      if (from != AuxScreen::Profile) {
        if (auto* w = forms.Get<AuxProfileWindow>("frmAuxSpillwayProfile")) w->HandOver();
        forms.Show("frmAuxSpillwayProfile");
      }
      break;
    case AuxScreen::Rating:
      if (from != AuxScreen::Rating) forms.Show("frmAuxRatingTable");
      break;
    case AuxScreen::ProjectInformation:
      // This end of the walk closes several input forms, not just the one left, before the project
      // form comes up.
      for (const char* f : {"frmDamSurface", "frmStructureTable", "frmAuxSpillways",
                            "frmAuxRatingTable", "frmHydrographData"})
        forms.Hide(f);
      forms.Show("frmProjectInformation");
      break;
    case AuxScreen::Run: {
      for (const char* f : {"frmDamSurface", "frmStructureTable", "frmAuxSpillways",
                            "frmAuxSpillwayProfile", "frmAuxRatingTable"})
        forms.Hide(f);
      forms.Show("frmOrvane");
      // The home form is shown before the build starts. The result can be null, and then only the
      // home form appears.
      if (auto* home = gui::HomeCommandsOf(platform, false))
        home->mnuBuildFileFromOtherScreen_Click();
      // Returns past the hide at the end, since the forms of the walk were hidden above.
      return;
    }
    case AuxScreen::Headcut:
    case AuxScreen::AuxSpillways:
    case AuxScreen::PSRatingTable:
      forms.Show(FormName(to.screen));
      break;
  }
  // The old form is hidden only after the new one is shown. The comparison keeps a move such as
  // Rating 0 to Rating 1 from hiding the very window it stays on.
  if (to.screen != from && !fromForm.empty()) forms.Hide(fromForm);
}

void ShowAuxProfile(gui::Platform& platform, int spillway, int tab) {
  // CurrentSpillway is set before the hand-over and Show, so that whatever they read from the
  // project is the new spillway. A number outside 0 to 2 goes to the nearest end: 5 becomes 2.
  platform.project().CurrentSpillway = static_cast<int16_t>(std::clamp(spillway, 0, 2));
  auto* w = platform.forms().Get<AuxProfileWindow>("frmAuxSpillwayProfile");
  if (w) w->HandOver();
  platform.forms().Show("frmAuxSpillwayProfile");
  // The tab is switched after the window is shown; tab 0 means no switch is asked for.
  if (w && tab != 0) w->SetTab(tab);
}

void ShowAuxRating(gui::Platform& platform, int spillway) {
  platform.project().CurrentSpillway = static_cast<int16_t>(std::clamp(spillway, 0, 2));
  platform.forms().Show("frmAuxRatingTable");
  // Activate is called outright, so the window reads the new spillway even if it was already in
  // front and showing it brings no activation.
  if (auto* w = platform.forms().Get<AuxRatingWindow>("frmAuxRatingTable")) w->Activate();
}

// ---------------------------------------------------------------------------

AuxWindowBase::AuxWindowBase(gui::Platform& platform, const pagekit::PageSpec& spec)
    : InputPage(platform, spec), platform_(platform), form_(spec.form) {
  // Freezes the size the base page has set, so the window can't be resized.
  setFixedSize(size());
  // The form's controls are placed for a small dialog font.
  QFont small = font();
  small.setPointSizeF(8);
  setFont(small);
}

void AuxWindowBase::ConnectClipboardItems(const std::array<QAction*, 5>& items,
                                          const std::function<GridBinding*()>& active) {
  // The operations are paired with the items by position, so this order must stay the same as the
  // order of the actions each caller passes.
  static constexpr void (GridBinding::*kOps[5])() = {&GridBinding::Copy, &GridBinding::Cut,
                                                     &GridBinding::Delete, &GridBinding::Paste,
                                                     &GridBinding::SelectAll};
  for (size_t i = 0; i < items.size(); ++i)
    connect(items[i], &QAction::triggered, this, [active, op = kOps[i]] {
      // The binding is asked for when the item is triggered, not when it is connected, because the
      // grid in use can change in between.
      if (GridBinding* b = active()) (b->*op)();
    });
}

// ---------------------------------------------------------------------------
// frmAuxSpillways.

namespace {
using Kinds = deck::frmAuxSpillways;

// Lets into the count box only the texts it may hold (a paste included); a refusal beeps.
class CountValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Answers Invalid rather than Intermediate, so the line edit refuses the change at once and no
  // half-entered text stays in the box.
  State validate(QString& input, int&) const override {
    if (AuxSpillwaysScreen::CountTextAllowed(gui::ToModel(input)) && gui::IsLatin1(input))
      return Acceptable;
    gui::Beep();
    return Invalid;
  }
};
}  // namespace

AuxSpillwaysWindow::AuxSpillwaysWindow(gui::Platform& platform)
    : AuxWindowBase(platform, {.form = "frmAuxSpillways",
                               .caption = "Auxiliary Spillways",
                               .helpTopic = "html\\AuxiliarySpillways.htm",
                               .prevName = "cmdPrev"}),
      logic_(platform.project()) {
  pagekit::MakeLabel(this, "", "Number of Auxiliary Spillways", 600, 390, 2700);
  cmbAuxSpillways = new QComboBox(this);
  cmbAuxSpillways->setEditable(true);
  cmbAuxSpillways->addItems({"0", "1", "2", "3"});
  // Text entered in the box is not to become a new entry of the list.
  cmbAuxSpillways->setInsertPolicy(QComboBox::NoInsert);
  // No completion: a key chord in the box would otherwise complete it to an entry of the list
  // and change the count the user did not change.
  cmbAuxSpillways->setCompleter(nullptr);
  cmbAuxSpillways->setValidator(new CountValidator(cmbAuxSpillways));
  gui::SetGeometryTwips(cmbAuxSpillways, 3360, 345, 1100, 330);
  // The combo box takes the keys of its edit line and hands them on without filters.
  cmbAuxSpillways->installEventFilter(this);
  cmbAuxSpillways->lineEdit()->installEventFilter(this);
  // Its context menu's Paste goes the way of the Paste keys. The combo box shows its edit line's
  // menu past the line's filters: the line shows it itself (a right click on the combo box's
  // arrow is handed to it, eventFilter).
  cmbAuxSpillways->lineEdit()->setContextMenuPolicy(Qt::DefaultContextMenu);
  gui::RouteMenuPaste(cmbAuxSpillways->lineEdit());

  auto* frame = new QGroupBox(this);
  gui::SetGeometryTwips(frame, 240, 900, 7960, 4300);
  pagekit::MakeLabel(frame, "", "User Label", 960, 240, 1400);
  pagekit::MakeLabel(frame, "", "Input Type", 2760, 240, 1600);
  pagekit::MakeLabel(frame, "", "Analysis Type", 5160, 240, 1800);
  for (int i = 0; i < 3; ++i) {
    // Places the three rows 1150 twips apart: their tops are at 700, 1850 and 3000, and the last
    // group box ends at 3840, inside the frame's 4300.
    const double top = 700 + 1150 * i;
    lblsway[i] = pagekit::MakeLabel(frame, "lblsway", ("AS " + std::to_string(i + 1)).c_str(), 240,
                                    top + 255, 600);
    txtsway[i] = new QLineEdit(frame);
    gui::SetGeometryTwips(txtsway[i], 840, top + 225, 1500, 330);
    txtsway[i]->setMaxLength(9);
    gui::GuardLatin1(txtsway[i]);
    txtsway[i]->installEventFilter(this);
    // Radio buttons exclude each other within one parent. A group box each for input type and
    // analysis, in every row, keeps the choices independent.
    auto* input = new QGroupBox(frame);
    gui::SetGeometryTwips(input, 2520, top, 2400, 840);
    optProfile[i] = new QRadioButton("Surface Profile", input);
    gui::SetGeometryTwips(optProfile[i], 150, 150, 2150, 300);
    optRating[i] = new QRadioButton("Rating Table", input);
    gui::SetGeometryTwips(optRating[i], 150, 480, 2150, 300);
    auto* analysis = new QGroupBox(frame);
    gui::SetGeometryTwips(analysis, 5040, top, 2760, 840);
    optNone[i] = new QRadioButton("None", analysis);
    gui::SetGeometryTwips(optNone[i], 150, 150, 1100, 300);
    optStability[i] = new QRadioButton("Stability", analysis);
    gui::SetGeometryTwips(optStability[i], 150, 480, 1200, 300);
    optVexa[i] = new QRadioButton("Integrity", analysis);
    gui::SetGeometryTwips(optVexa[i], 1400, 150, 1250, 300);

    connect(txtsway[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      // SetText in SyncFromModel raises this signal too; the flag keeps the model's own text from
      // being written back as an edit.
      if (!syncing_) logic_.SetLabel(i, gui::ToModel(t));
    });
    auto type = [this, i](QRadioButton* b, Kinds::InputType v) {
      connect(b, &QRadioButton::toggled, this, [this, i, v](bool on) {
        // A change of choice toggles two buttons, one off and one on; only the one going on
        // carries the new value.
        if (on && !syncing_) logic_.SetInputType(i, v);
      });
    };
    type(optProfile[i], Kinds::InputType::optProfile);
    type(optRating[i], Kinds::InputType::optRating);
    auto an = [this, i](QRadioButton* b, Kinds::Analysis v) {
      connect(b, &QRadioButton::toggled, this, [this, i, v](bool on) {
        if (on && !syncing_) logic_.SetAnalysis(i, v);
      });
    };
    an(optNone[i], Kinds::Analysis::optNone);
    an(optStability[i], Kinds::Analysis::optStability);
    an(optVexa[i], Kinds::Analysis::optVexa);
  }

  QList<QWidget*> order{cmbAuxSpillways};
  for (int i = 0; i < 3; ++i)
    order << txtsway[i] << optProfile[i] << optRating[i] << optNone[i] << optStability[i]
          << optVexa[i];
  order << cmdNext << cmdPrev << cmdHome << cmdHelp;
  SetTabOrder(order);
  // Each change of the count, typed, picked or set by eventFilter, goes through here. The logic
  // takes it first, then the window is refreshed for the rows and caption that depend on it.
  connect(cmbAuxSpillways, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    if (syncing_) return;
    logic_.cmbAuxSpillways_Change(gui::ToModel(t));
    SyncFromModel();
  });

  // Loading comes after the widgets and connections exist, because the refresh writes to all of
  // them.
  logic_.Load();
  SyncFromModel();
}

void AuxSpillwaysWindow::SyncFromModel() {
  syncing_ = true;
  const auto& f = logic_.form();
  const QString count = gui::FromModel(f.cmbAuxSpillways);
  // Text is set only when it differs. This refresh also runs while the user types, and setting the
  // same text again would move the caret to the end.
  if (cmbAuxSpillways->currentText() != count) cmbAuxSpillways->setEditText(count);
  for (int i = 0; i < 3; ++i) {
    const QString label = gui::FromModel(f.txtsway[i]);
    if (txtsway[i]->text() != label) txtsway[i]->setText(label);
    // Qt ignores unchecking the checked button of an exclusive group, so it is the call with true
    // that moves the mark and clears the other button.
    optProfile[i]->setChecked(f.inputType[i] == Kinds::InputType::optProfile);
    optRating[i]->setChecked(f.inputType[i] == Kinds::InputType::optRating);
    optNone[i]->setChecked(f.optNone(i));
    optStability[i]->setChecked(f.optStability(i));
    optVexa[i]->setChecked(f.optVexa(i));
    // With enabledRows at 2, rows 0 and 1 are enabled and row 2 is greyed.
    const bool enabled = i < logic_.enabledRows;
    lblsway[i]->setEnabled(enabled);
    txtsway[i]->setEnabled(enabled);
  }
  cmdNext->setText(QString::fromLatin1(logic_.nextCaption.c_str()));
  syncing_ = false;
}

void AuxSpillwaysWindow::Activate() {
  SyncFromModel();
}

void AuxSpillwaysWindow::cmdNext_Click() {
  // The outcome holds either a notice or a step. The step is dereferenced only when there is no
  // notice, so the logic must fill it in that case.
  const CountNextOutcome out = logic_.cmdNext_Click();
  if (out.notice) {
    // A label index of 0 or more puts the user at that row's label box; a negative one means the
    // count itself is at fault.
    Refuse(out.notice->text, out.notice->title, out.notice->icon,
           out.label >= 0 ? static_cast<QWidget*>(txtsway[out.label]) : cmbAuxSpillways);
    return;
  }
  ShowAuxStep(platform_, AuxScreen::AuxSpillways, *out.step);
}

void AuxSpillwaysWindow::Previous() {
  ShowAuxStep(platform_, AuxScreen::AuxSpillways, logic_.cmdPrev_Click());
}

// Handles keys for the count box before Qt does. Returning true ends the event here; what is not
// handled goes on to the base class. Text set here raises currentTextChanged, so the logic follows
// as it does for typing.
bool AuxSpillwaysWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cmbAuxSpillways && event->type() == QEvent::ContextMenu) {
    QCoreApplication::sendEvent(cmbAuxSpillways->lineEdit(), event);
    return true;
  }
  if ((watched == cmbAuxSpillways || watched == cmbAuxSpillways->lineEdit()) &&
      event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // A paste goes in when typing it would: one count, which replaces the box's text; any other
    // text leaves the box as it was and says what it takes.
    if (key->matches(QKeySequence::Paste)) {
      const QString clip = QGuiApplication::clipboard()->text();
      if (!gui::IsLatin1(clip)) {
        cmbAuxSpillways->lineEdit()->paste();  // refused by the box's Latin-1 check, with its beep
        return true;
      }
      // An empty clipboard text is taken without a beep and leaves the count alone; passing it on
      // would let Qt paste over a selection.
      if (clip.isEmpty()) return true;
      const std::string text =
          core::FieldPaste(gui::ToModel(clip), core::FieldKind::Number, gui::DecimalSeparator());
      if (AuxSpillwaysScreen::CountPasteTakes(text)) {
        cmbAuxSpillways->setEditText(gui::FromModel(text));
        return true;
      }
      gui::Beep();
      Refuse(core::NumberBoxPasteRefused(gui::ToModel(clip),
                                         core::NumberBoxKeysOf(&AuxSpillwaysScreen::CountKeyTakes)),
             kDataCheckTitle, deck::MsgIcon::Exclamation, cmbAuxSpillways);
      return true;
    }
    // Delete is given the Backspace code 8, so both keys get the same answer from CountBoxKey. A
    // negative code skips the table and the key goes on to Qt.
    const int code = key->key() == Qt::Key_Delete ? 8 : KeyCodeOf(key);
    if (code >= 0) {
      using K = AuxSpillwaysScreen::CountKey;
      switch (AuxSpillwaysScreen::CountBoxKey(code)) {
        case K::Replace:
          // The character replaces the whole text instead of being added: with 2 in the box, a 3
          // that gets this answer leaves 3, not 23.
          cmbAuxSpillways->setEditText(QString(QChar(code)));
          return true;
        case K::Clear:
          cmbAuxSpillways->setEditText(QString());
          return true;
        case K::Refuse:
          gui::Beep();
          return true;
        case K::Pass:
          break;
      }
    }
    // Reached only when the table above lets Enter pass. Enter moves the focus on, and returning
    // true keeps the combo box from acting on it as well.
    if (code == 13) {
      if (logic_.EnterGoesToLabel())
        txtsway[0]->setFocus();
      else
        cmdNext->setFocus();
      return true;
    }
  }
  // Entering a label box selects its text, so that typing replaces it. The event is not consumed,
  // as the box must still process its own focus change.
  if (event->type() == QEvent::FocusIn) {
    for (QLineEdit* box : txtsway)
      if (watched == box) box->selectAll();
  }
  return AuxWindowBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// frmAuxRatingTable.

AuxRatingWindow::AuxRatingWindow(gui::Platform& platform)
    : AuxWindowBase(platform, {.form = "frmAuxRatingTable",
                               .caption = "Auxiliary Spillway Rating Table",
                               .helpTopic = "html\\AuxiliarySpillwayRatingTable.htm",
                               .plot = true,
                               .prevName = "cmdPrevious"}),
      logic_(platform.project()) {
  mnuFile = AddMenu("&File", "mnuFile");
  mnuExit = AddItem(mnuFile, "mnuExit", "E&xit");
  // Its entries are connected below, once the grids exist.
  AddGridEditMenu(*this,
                  {.deleteShortcut = "Shift+Del",
                   .selectAllCaption = "&Select All",
                   .insertRowCaption = "&Insert Row"},
                  {});

  QWidget* body = this;
  Frame2 = new QGroupBox("Rating Table", body);
  gui::SetGeometryTwips(Frame2, 240, 240, 4900, 4880);
  auto& f = logic_.form();
  // The three grids lie on top of each other, one per table of the model. They start hidden, and
  // SyncFromModel shows the one the logic names.
  for (int k = 0; k < 3; ++k) {
    grdTable[k] = new gui::GridView(&f.grdTable[k], 1, Frame2);
    gui::SetGeometryTwips(grdTable[k], 320, 330, 4290, 4300);
    // The binding works directly on the logic's cell position and entry text. The entry text is
    // shared by the three grids, while each has its own position.
    GridBinding::Spec spec{GridKind::Rating, &logic_.cell[k], &logic_.CellEntryText, nullptr,
                           nullptr};
    bindings_[k] = new GridBinding(platform_, grdTable[k], spec, this);
    bindings_[k]->edited = [this] { logic_.GridEdited(); };
    // A click drops the entry in progress, so that the next key does not continue the text typed
    // in another cell.
    bindings_[k]->clicked = [this] { logic_.CellEntryText.clear(); };
    gui::GridView* v = grdTable[k];
    v->SetColWidthTwips(0, 500);
    // The first column and two of these take 500 + 2 * 1750 = 4000 twips, which fits the grid's
    // width of 4290.
    for (int c = 1; c <= 4; ++c) v->SetColWidthTwips(c, 1750);
    v->SetRowHeightTwips(-1, 280);
    v->SetRowHeightTwips(0, 280);
    v->hide();
  }
  // Hidden grids may stand in the order, since Qt passes over them when tabbing.
  SetTabOrder({grdTable[0], grdTable[1], grdTable[2], cmdNext, cmdPrev, cmdHome, cmdHelp, cmdPlot});
  connect(mnuExit, &QAction::triggered, this, [this] { ExitPage(); });
  ConnectClipboardItems({mnuCopy, mnuCut, mnuDelete, mnuPaste, mnuSelectAll},
                        [this]() -> GridBinding* {
                          // A negative visibleGrid means that no grid is shown; the clipboard
                          // items then do nothing.
                          const int k = logic_.visibleGrid;
                          return k >= 0 ? bindings_[static_cast<size_t>(k)] : nullptr;
                        });
  // Makes a handler that runs one edit of the logic and then refreshes the window, as these edits
  // change the model without telling the view.
  auto edit = [this](void (AuxRatingScreen::*op)()) {
    return [this, op] {
      (logic_.*op)();
      SyncFromModel();
    };
  };
  connect(mnuInsertRow, &QAction::triggered, this, edit(&AuxRatingScreen::mnuInsertRow_Click));
  connect(mnuInsertCell, &QAction::triggered, this, edit(&AuxRatingScreen::mnuInsertCell_Click));
  connect(mnuDeleteRow, &QAction::triggered, this, edit(&AuxRatingScreen::mnuDeleteRow_Click));
  connect(mnuDeleteCell, &QAction::triggered, this, edit(&AuxRatingScreen::mnuDeleteCell_Click));

  logic_.Load();
  SyncFromModel();
}

// The body runs while logic_ still exists. After it the members are destroyed, and only then does
// the QWidget base delete the child views, so a binding still listening would reach into a
// destroyed logic object.
AuxRatingWindow::~AuxRatingWindow() {
  // The views send focus events while they are destroyed; the bindings stop listening first.
  for (GridBinding* b : bindings_) b->Detach();
}

void AuxRatingWindow::SyncFromModel() {
  setWindowTitle(gui::FromModel(logic_.caption));
  for (int k = 0; k < 3; ++k) {
    grdTable[k]->setVisible(k == logic_.visibleGrid);
    // Only the visible grid is refreshed; the others catch up when they become visible.
    if (k == logic_.visibleGrid) bindings_[k]->Sync();
  }
}

void AuxRatingWindow::Activate() {
  // Stops a nested call, should loading or refreshing bring about another activation of this
  // window.
  if (activating_) return;
  activating_ = true;
  logic_.Activate();
  SyncFromModel();
  activating_ = false;
}

void AuxRatingWindow::cmdNext_Click() {
  const AuxStep step = logic_.cmdNext_Click();
  // A step to the next rating table stays in this window, and ShowAuxStep shows nothing for it, so
  // the new table must be brought up here.
  if (step.screen == AuxScreen::Rating) SyncFromModel();
  ShowAuxStep(platform_, AuxScreen::Rating, step);
}

void AuxRatingWindow::Previous() {
  const AuxStep step = logic_.cmdPrevious_Click();
  if (step.screen == AuxScreen::Rating) SyncFromModel();
  ShowAuxStep(platform_, AuxScreen::Rating, step);
}

void AuxRatingWindow::cmdPlot_Click() {
  QWidget* graph = platform_.forms().Load("STRfrmGraph");
  // The data is loaded and the frame command run before the graph is shown. If the form does not
  // offer this interface, it is shown without new data.
  if (auto* loads = dynamic_cast<core::InputGraphLoads*>(graph)) {
    loads->LoadAuxRatingData(platform_.project().CurrentSpillway);
    loads->mnuFrame_Click();
  }
  platform_.forms().Show("STRfrmGraph");
}

// ---------------------------------------------------------------------------

namespace {
// These objects register the forms when they are constructed at program start. The names must
// match those FormName returns, since ShowAuxStep finds the windows by them.
const gui::FormRegistration countRegistration(
    "frmAuxSpillways",
    {.create = [](gui::Platform& p) -> QWidget* { return new AuxSpillwaysWindow(p); },
     .reset = [](gui::Platform& p) { p.project().frmAuxSpillways.reset(); }});
const gui::FormRegistration ratingRegistration(
    "frmAuxRatingTable",
    {.create = [](gui::Platform& p) -> QWidget* { return new AuxRatingWindow(p); },
     .reset = [](gui::Platform& p) { p.project().frmAuxRatingTable.reset(); }});
}  // namespace

}  // namespace orvane::inputspillway
