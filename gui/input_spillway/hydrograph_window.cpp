/*
 * Builds the reservoir inflow hydrograph page and connects its widgets to a HydrographScreen,
 * which holds the rules. A typical action runs an operation on logic_, lets SyncFromModel repaint
 * the widgets from the model, and then shows the message or moves the focus the operation asked
 * for. syncing_ keeps that repaint from being stored as typed text, and inCheck_ keeps one leaving
 * check from starting inside another. A constant and a variable grid share one place on the page,
 * and the mode in the model decides which is visible.
 */
#include "gui/input_spillway/hydrograph_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "gui/core/form_calls.h"
#include "gui/core/grid_ops.h"
#include "gui/input_spillway/grid_keys.h"
#include "gui/input_spillway/hydrograph_select.h"
#include "gui/pagekit/widgets.h"
#include "gui/platform/beep.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/geometry.h"
#include "gui/platform/grid_view.h"
#include "gui/platform/menu_paste.h"
#include "gui/platform/number_box.h"
#include "gui/platform/platform.h"
#include "gui/platform/text.h"

namespace orvane::inputspillway {

namespace {

// The page is registered under this name, and cmdPlot_Click hides it by the same name.
constexpr const char* kForm = "frmHydrographData";

using Model = deck::frmHydrographData;

// "Desc (*.X)|*.X|..." as the platform's filter list; the pattern written in
// the description is left to the dialog, which adds both letter cases.
std::vector<gui::FileFilter> Filters(const std::string& text) {
  // Cut at each bar, with the piece after the last bar added, so that parts alternates between
  // descriptions and patterns.
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
    parts.push_back(text.substr(start, bar - start));
  parts.push_back(text.substr(start));
  std::vector<gui::FileFilter> out;
  // Takes the parts in pairs; a last description without a pattern is dropped. For example, "Text
  // (*.txt)|*.txt|All (*.*)|*.*" has four parts and gives the filters Text and All.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string desc = parts[i];
    const std::size_t paren = desc.rfind(" (");
    if (paren != std::string::npos && desc.back() == ')') desc.resize(paren);
    out.push_back({desc, {parts[i + 1]}});
  }
  return out;
}

}  // namespace

HydrographWindow::HydrographWindow(gui::Platform& platform, QWidget* parent)
    : InputPage(platform,
                {.form = kForm,
                 .caption = "Reservoir Inflow Hydrograph Data Table",
                 .helpTopic = "html\\HydrographDataTable.htm",
                 .plot = true,
                 .plotCaption = "Plot"},
                parent),
      logic_(platform.project()) {
  // The controls below are placed at fixed positions with no layout to move them, so the page is
  // held at the size it has now.
  setFixedSize(size());
  auto& f = logic_.form();

  // Menus, shown in the frame's menu bar while the page is active.
  mnuFile = AddMenu("&File", "mnuFile");
  mnuImportFendra = AddItem(mnuFile, "mnuImportFendra", "Import Fendra");
  mnuImportQuarnel = AddItem(mnuFile, "mnuImportQuarnel", "Import Quarnel");
  mnuImportTarvo = AddItem(mnuFile, "mnuImportTarvo", "Import Tarvo");
  mnuImportLumis = AddItem(mnuFile, "mnuImportLumis", "Import Lumis");
  mnuImportTab = AddItem(mnuFile, "mnuImportTab", "ImportTab-delimited Text");
  mnuFile->addSeparator();
  mnuExport = AddItem(mnuFile, "mnuExport", "Export Tarvo");
  mnuExportTab = AddItem(mnuFile, "mnuExportTab", "Export Tab-delimited Text");
  mnuFile->addSeparator();
  mnuExit = AddItem(mnuFile, "mnuExit", "Exit");
  // The grid view takes Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+A itself; the menu shows no keys.
  AddGridEditMenu(*this,
                  {.copyCaption = "Copy",
                   .copyShortcut = "",
                   .cutShortcut = "",
                   .deleteCaption = "Delete",
                   .pasteCaption = "Paste",
                   .pasteShortcut = "",
                   .selectAllCaption = "Select All",
                   .selectAllShortcut = "",
                   .insertRowShortcut = "",
                   .insertCellShortcut = "",
                   .deleteRowShortcut = "",
                   .deleteCellShortcut = ""},
                  {.copy = [this] { GridCopy(false); },
                   .cut = [this] { GridCopy(true); },
                   .del = [this] { GridDelete(); },
                   .paste = [this] { GridPaste(); },
                   .selectAll = [this] { VisibleGrid()->SelectAll(); },
                   .insertRow = [this] { Edit(&HydrographScreen::mnuInsertRow_Click); },
                   .insertCell = [this] { Edit(&HydrographScreen::mnuInsertCell_Click); },
                   .deleteRow = [this] { Edit(&HydrographScreen::mnuDeleteRow_Click); },
                   .deleteCell = [this] { Edit(&HydrographScreen::mnuDeleteCell_Click); }});

  Frame2 = new QGroupBox(this);
  gui::SetGeometryTwips(Frame2, 120, 60, 2800, 5220);
  // The time column of the constant grid is its row header; its heading sits in the corner.
  grdTable = new gui::GridView(&f.grdTable, 1, Frame2);
  varTable = new gui::GridView(&f.varTable, 0, Frame2);
  // The heading is a label laid over the corner of the grid. Its text is read once from cell (0,
  // 0), so a later change of that cell would not show here.
  auto* corner = new QLabel(gui::FromModel(f.grdTable.Get(0, 0)), grdTable);
  corner->setAlignment(Qt::AlignCenter);
  corner->setGeometry(1, 1, gui::TwipsToPixels(1040, this) - 1, gui::TwipsToPixels(300, this) - 1);
  // Both grids get the same place and column widths, as only one is visible at a time. The
  // handlers capture v by value, because the loop variable is gone by the time they run.
  for (gui::GridView* v : {grdTable, varTable}) {
    gui::SetGeometryTwips(v, 90, 150, 2600, 4980);
    v->SetColWidthTwips(0, 1040);
    v->SetColWidthTwips(1, 1260);
    v->SetRowHeightTwips(0, 300);
    v->SetRowHeightTwips(-1, 255);
    v->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    v->onKey = [this, v](int code) { return GridKey(v, code); };
    v->onCommand = [this](gui::GridCommand c) {
      switch (c) {
        case gui::GridCommand::Copy:
          GridCopy(false);
          break;
        case gui::GridCommand::Cut:
          GridCopy(true);
          break;
        case gui::GridCommand::Paste:
          GridPaste();
          break;
        case gui::GridCommand::SelectAll:
          // Goes through the menu action, so the key and the menu entry run the same handler.
          mnuSelectAll->trigger();
          break;
      }
    };
    v->onCellChanged = [this, v] { CurrentCellChanged(v); };
    v->onFocusIn = [this, v] { GridFocusIn(v); };
    // Text collected for one cell must not run on into the next entry, so it is dropped when an
    // edit ends.
    v->onEditEnd = [this] { logic_.CellEntryText.clear(); };
  }

  pagekit::MakeLabel(this, "", "Title:", 3200, 150, 1300);
  txtTitle = pagekit::MakeBox(this, "txtTitle", 4650, 120, 3600, 300);
  pagekit::MakeLabel(this, "", "Start Time (hrs):", 3200, 540, 1440);
  txtStartTime = pagekit::MakeBox(this, "txtStartTime", 4650, 510, 1500, 300);

  auto* format = new QGroupBox("Data Input Format", this);
  gui::SetGeometryTwips(format, 3200, 900, 5100, 1380);
  optConst = new QRadioButton("Constant Time Increment (hrs):", format);
  gui::SetGeometryTwips(optConst, 120, 280, 3100, 300);
  txtConst = pagekit::MakeBox(format, "txtConst", 3300, 270, 1200, 300);
  optVariable = new QRadioButton("Variable Time Increment:", format);
  gui::SetGeometryTwips(optVariable, 120, 640, 3100, 300);
  Label3 = pagekit::MakeLabel(format, "Label3", "Final Time Increment (hrs):", 420, 1000, 2800);
  txtDesired = pagekit::MakeBox(format, "txtDesired", 3300, 970, 1200, 300);

  auto* adjust = new QGroupBox("Adjust Computational Time Increment", this);
  gui::SetGeometryTwips(adjust, 3200, 2360, 5100, 640);
  chkAdjustTimeIncrement = new QCheckBox("Automatically adjust time increment during run", adjust);
  gui::SetGeometryTwips(chkAdjustTimeIncrement, 120, 270, 4850, 300);

  auto* conversion = new QGroupBox("Hydrograph Data Conversion", this);
  gui::SetGeometryTwips(conversion, 3200, 3080, 5100, 700);
  cmdConvert = new QPushButton(conversion);
  gui::SetGeometryTwips(cmdConvert, 120, 270, 4850, 345);

  Frame3 = new QGroupBox(this);
  gui::SetGeometryTwips(Frame3, 3200, 3860, 5100, 1420);
  chk10daydrawdown = new QCheckBox("Compute drawdown:", Frame3);
  gui::SetGeometryTwips(chk10daydrawdown, 120, 150, 3000, 300);
  pagekit::MakeLabel(Frame3, "", "Reference Elevation:", 120, 570, 2000);
  txtDrawdownElevation = pagekit::MakeBox(Frame3, "txtDrawdownElevation", 2200, 540, 1100, 300);
  optPercent = new QRadioButton("%", Frame3);
  gui::SetGeometryTwips(optPercent, 3450, 560, 700, 300);
  optFeet = new QRadioButton("ft", Frame3);
  gui::SetGeometryTwips(optFeet, 4200, 560, 800, 300);
  pagekit::MakeLabel(Frame3, "", "Reference Time (hrs):", 120, 960, 2000);
  txtDrawdownTime = pagekit::MakeBox(Frame3, "txtDrawdownTime", 2200, 930, 1100, 300);

  SetTabOrder({grdTable,     varTable,         txtTitle,
               txtStartTime, optConst,         txtConst,
               optVariable,  txtDesired,       chkAdjustTimeIncrement,
               cmdConvert,   chk10daydrawdown, txtDrawdownElevation,
               optPercent,   optFeet,          txtDrawdownTime,
               cmdNext,      cmdPrev,          cmdHome,
               cmdHelp,      cmdPlot});

  // The two option groups are independent.
  for (QRadioButton* b : {optConst, optVariable}) b->setAutoExclusive(true);
  // Auto-exclusive buttons exclude each other within one parent widget. The pairs stay independent
  // because one sits in the input format box and the other in Frame3; under a shared parent,
  // choosing a unit would clear the increment mode.
  for (QRadioButton* b : {optPercent, optFeet}) b->setAutoExclusive(true);

  // Text boxes write the model as typed.
  BindText(txtTitle, &Model::txtTitle, false);  // its key filter marks
  BindText(txtStartTime, &Model::txtStartTime, true);
  // The increment boxes are marked modified by IncrementKey, on an accepted key or paste, so their
  // binding only stores the text.
  BindText(txtConst, &Model::txtConst, false);
  BindText(txtDesired, &Model::txtDesired, false);
  BindText(txtDrawdownElevation, &Model::txtDrawdownElevation, true);
  BindText(txtDrawdownTime, &Model::txtDrawdownTime, true);
  for (QLineEdit* box : {txtTitle, txtConst, txtDesired, txtStartTime})
    box->installEventFilter(this);
  for (QLineEdit* box : {txtConst, txtDesired}) gui::RouteMenuPaste(box);
  for (QLineEdit* box : {txtStartTime, txtDrawdownElevation, txtDrawdownTime}) gui::NumberBox(box);
  // Watched so that Enter on the button can move on to the increment box.
  optConst->installEventFilter(this);
  for (QLineEdit* box : {txtTitle, txtConst, txtDesired}) GateBox(box);

  connect(optConst, &QRadioButton::clicked, this, [this] {
    if (syncing_) return;
    const Focus to = logic_.optConst_Click();
    SyncFromModel();
    RequestFocus(to);
  });
  connect(optVariable, &QRadioButton::clicked, this, [this] {
    if (syncing_) return;
    const Focus to = logic_.optVariable_Click();
    SyncFromModel();
    RequestFocus(to);
  });
  // Qt emits clicked for a user's click but not for setChecked, so SyncFromModel can set these
  // buttons without marking the project. Choosing the unit already in force marks nothing either.
  connect(optPercent, &QRadioButton::clicked, this, [this] {
    if (logic_.form().drawdownUnit != Model::DrawdownUnit::optPercent) logic_.MarkModified();
    logic_.form().drawdownUnit = Model::DrawdownUnit::optPercent;
  });
  connect(optFeet, &QRadioButton::clicked, this, [this] {
    if (logic_.form().drawdownUnit != Model::DrawdownUnit::optFeet) logic_.MarkModified();
    logic_.form().drawdownUnit = Model::DrawdownUnit::optFeet;
  });
  connect(chkAdjustTimeIncrement, &QCheckBox::clicked, this, [this](bool on) {
    logic_.form().chkAdjustTimeIncrement = on ? 1 : 0;
    logic_.MarkModified();
  });
  connect(chk10daydrawdown, &QCheckBox::clicked, this, [this](bool on) {
    logic_.chk10daydrawdown_Click(on);
    // SyncFromModel then enables or greys the four drawdown fields to match the box.
    SyncFromModel();
  });

  connect(cmdConvert, &QPushButton::clicked, this, &HydrographWindow::cmdConvert_Click);

  using C = HydroFileCommand;
  const std::pair<QAction*, C> files[] = {
      {mnuImportFendra, C::ImportFendra}, {mnuImportQuarnel, C::ImportQuarnel},
      {mnuImportTarvo, C::ImportTarvo},   {mnuImportLumis, C::ImportLumis},
      {mnuImportTab, C::ImportTab},       {mnuExport, C::ExportTarvo},
      {mnuExportTab, C::ExportTab},
  };
  // Each handler keeps its own copy of the command, since it runs long after this loop and the
  // files array are gone.
  for (const auto& [action, command] : files)
    connect(action, &QAction::triggered, this, [this, c = command] { RunFileCommand(c); });
  connect(mnuExit, &QAction::triggered, this, [this] { ExitPage(); });

  // Comes last because SyncFromModel touches the widgets made above. Load goes before it so that a
  // drawdown box cleared for a breach analysis is already clear when first shown.
  logic_.Load();
  SyncFromModel();
}

HydrographWindow::~HydrographWindow() = default;

// Stores the text of a box in the given model field at each change. With marks set, the project
// counts as modified only if the box has the focus, so text set by code is stored without marking
// it.
void HydrographWindow::BindText(QLineEdit* box, std::string Model::*field, bool marks) {
  connect(box, &QLineEdit::textChanged, this, [this, box, field, marks](const QString& text) {
    if (syncing_) return;
    logic_.form().*field = gui::ToModel(text);
    if (marks && box->hasFocus()) logic_.MarkModified();
  });
}

void HydrographWindow::SyncFromModel() {
  // While this is set, the text handlers ignore the changes made below. Without it each box would
  // write its shown text back into the model during the repaint.
  syncing_ = true;
  const auto& f = logic_.form();
  pagekit::ShowText(txtTitle, f.txtTitle);
  pagekit::ShowText(txtStartTime, f.txtStartTime);
  pagekit::ShowText(txtConst, f.txtConst);
  pagekit::ShowText(txtDesired, f.txtDesired);
  pagekit::ShowText(txtDrawdownElevation, f.txtDrawdownElevation);
  pagekit::ShowText(txtDrawdownTime, f.txtDrawdownTime);
  const bool constant = logic_.constMode();
  optConst->setChecked(constant);
  // If the model names neither mode, neither button is checked, yet the variable grid and its box
  // are shown, since visibility below depends on constant alone.
  optVariable->setChecked(!constant && f.increment == Model::Increment::optVariable);
  optPercent->setChecked(f.drawdownUnit == Model::DrawdownUnit::optPercent);
  optFeet->setChecked(f.drawdownUnit == Model::DrawdownUnit::optFeet);
  chkAdjustTimeIncrement->setChecked(f.chkAdjustTimeIncrement != 0);
  chk10daydrawdown->setChecked(f.chk10daydrawdown != 0);

  grdTable->setVisible(constant);
  txtConst->setVisible(constant);
  varTable->setVisible(!constant);
  txtDesired->setVisible(!constant);
  Label3->setVisible(!constant);
  cmdConvert->setText(logic_.convertCaption());
  cmdNext->setEnabled(true);

  Frame3->setVisible(logic_.drawdownVisible());
  const bool on = logic_.drawdownFieldsEnabled();
  for (QWidget* w :
       std::initializer_list<QWidget*>{txtDrawdownTime, txtDrawdownElevation, optPercent, optFeet})
    w->setEnabled(on);

  // CurrentCellChanged overwrites grdCell and varCell when a grid reports a new current cell. The
  // wanted cells are therefore copied before the grids are refreshed and moved.
  const CellPos g = logic_.grdCell, v = logic_.varCell;
  grdTable->Refresh();
  varTable->Refresh();
  grdTable->SetCurrent(g.row, g.col);
  varTable->SetCurrent(v.row, v.col);
  syncing_ = false;
}

void HydrographWindow::Activate() {
  setWindowTitle("Hydrograph Data Table");
  const Focus to = logic_.Activate();
  SyncFromModel();
  // Asked for after SyncFromModel, which settles what is visible; a hidden control does not take
  // the focus.
  RequestFocus(to);
}

void HydrographWindow::Show(const std::optional<Notice>& notice) {
  if (notice) platform().ui().MessageBox(notice->text, notice->title, notice->icon);
}

// Focus::None has no entry in the list. RunLeave handles a null result by falling back to the box
// it is checking.
QWidget* HydrographWindow::FocusControl(Focus focus) const {
  return ControlFor(focus, {{Focus::txtTitle, txtTitle},
                            {Focus::txtConst, txtConst},
                            {Focus::txtDesired, txtDesired},
                            {Focus::grdTable, grdTable},
                            {Focus::varTable, varTable}});
}

void HydrographWindow::RequestFocus(Focus focus) {
  FocusIfShown(FocusControl(focus));
}

// Runs the leaving check that belongs to the box and returns true when the box may be left, false
// when the check had something to say. A box that is none of the three gets an empty outcome and
// passes.
bool HydrographWindow::RunLeave(QLineEdit* box) {
  // Refuse and RequestFocus can move the focus while a check is still running. A call that arrives
  // then is let through, so that the same entry is not checked and reported twice.
  if (inCheck_) return true;
  inCheck_ = true;
  ScreenOutcome out;
  if (box == txtConst) out = logic_.txtConst_Leave();
  if (box == txtDesired) out = logic_.txtDesired_Leave();
  if (box == txtTitle) out = logic_.txtTitle_Leave();
  // Done before any message, so that the user already sees the box emptied or restored while
  // reading why.
  SyncFromModel();
  if (out.notice) {
    // A box whose check spoke keeps the focus (or gives it where the check says).
    QWidget* to = FocusControl(out.focus);
    Refuse(out.notice->text, out.notice->title, out.notice->icon, to != nullptr ? to : box);
  } else {
    RequestFocus(out.focus);
  }
  inCheck_ = false;
  return !out.notice;
}

bool HydrographWindow::CheckBox(QWidget* box) {
  // The cast requires a QLineEdit, which holds for the three boxes the constructor hands to
  // GateBox; a control of another type must not be added there without changing this.
  return RunLeave(static_cast<QLineEdit*>(box));
}

// Returning true ends the event here, and returning false lets the widget handle it. Keys of the
// increment boxes go to IncrementKey, those of the title through TitleKey, and events not settled
// here pass to the base class.
bool HydrographWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == txtConst || watched == txtDesired)
      return IncrementKey(static_cast<QLineEdit*>(watched), key);
    if (watched == txtTitle) {
      const int code = gui::TypedKeyCode(key);
      if (code < 0) return false;
      // A key TitleKey turns down ends here in either case. The comma expression only adds that
      // Enter, code 13, runs the leaving check first; TitleKey has set EnterPressed by then, so
      // the check moves the focus on.
      if (!logic_.TitleKey(code, txtTitle->text().size(), txtTitle->selectedText().size()))
        return code != 13 || (RunLeave(txtTitle), true);
      return false;
    }
    if (watched == txtStartTime) return false;
    if (watched == optConst && gui::TypedKeyCode(key) == 13) {
      RequestFocus(Focus::txtConst);
      return true;
    }
  }
  if (event->type() == QEvent::FocusIn) {
    if (watched == txtConst || watched == txtDesired || watched == txtTitle ||
        watched == txtStartTime) {
      // Selecting the whole text lets the first key typed replace the old entry.
      static_cast<QLineEdit*>(watched)->selectAll();
    }
    // Only an Enter pressed in the box it leaves moves the focus on: one pressed in a grid
    // before (the cell editor sets the flag too) would send the keys into the increment box
    // after a click elsewhere.
    if (watched == txtConst || watched == txtDesired || watched == txtTitle)
      logic_.EnterPressed = false;
  }
  return pagekit::InputPage::eventFilter(watched, event);
}

// Handles paste and typing in an increment box. Typed keys are judged by IncrementBoxKey and
// pasted text by IncrementBoxTakes, so both routes admit the same digits and point.
bool HydrographWindow::IncrementKey(QLineEdit* box, QKeyEvent* key) {
  if (key->matches(QKeySequence::Paste)) {
    if (inCheck_) return true;
    const std::string refused = gui::PasteIntoNumberBox(box, [](int code, int) {
      // IncrementBoxTakes expects text, so the single character is wrapped in a view of length 1.
      // The view points at the local c and must not outlive this call.
      const char c = static_cast<char>(code);
      return HydrographScreen::IncrementBoxTakes(std::string_view(&c, 1));
    });
    // An empty result means the paste was taken; otherwise it is the message to show, and the
    // project is not marked.
    if (refused.empty()) {
      logic_.MarkModified();
    } else {
      gui::Beep();
      Refuse(refused, kDataCheckTitle, deck::MsgIcon::Exclamation, box);
    }
    return true;
  }
  const int code = gui::NumberKeyCode(key);
  // A negative code is no character for this filter, and the key is left to the box itself.
  if (code < 0) return false;
  if (logic_.IncrementBoxKey(code)) return gui::TypeNumberKey(box, key);
  // IncrementBoxKey has already set EnterPressed, so the check started here knows it was Enter and
  // asks for the next control. Other refused keys only beep.
  if (code == 13) {
    RunLeave(box);
  } else {
    gui::Beep();
  }
  return true;
}

// Hands a typed key to GridKeyPress together with the grid, its current cell and the text
// collected so far, then carries out what comes back in order: beep, mark, repaint, move, message,
// focus.
gui::GridView::KeyUse HydrographWindow::GridKey(gui::GridView* view, int code) {
  const bool constant = view == grdTable;
  auto& f = logic_.form();
  CellPos& cell = constant ? logic_.grdCell : logic_.varCell;
  GridKeyState s{constant ? GridKind::HydroConst : GridKind::HydroVar,
                 constant ? f.grdTable : f.varTable,
                 cell.row,
                 cell.col,
                 logic_.CellEntryText,
                 &logic_.EnterPressed};
  // Kept from before the key press, which may move s to another cell. The repaint below is for the
  // cell the key was typed into.
  const int row = cell.row, col = cell.col;
  // The cells hold numbers: a decimal comma enters the file's point.
  const GridKeyOutcome out = GridKeyPress(s, gui::NumberCode(code));
  if (out.beep) gui::Beep();
  if (out.modified) logic_.MarkModified();
  if (out.textChanged) view->CellChanged(row, col);
  if (out.moved) {
    // SetCurrent can lead to CurrentCellChanged, which clears CellEntryText. What GridKeyPress
    // left there is saved and put back, or the move would wipe it.
    const std::string keep = logic_.CellEntryText;
    view->SetCurrent(s.row, s.col);
    logic_.CellEntryText = keep;
  }
  if (!out.message.empty())
    Refuse(out.message, kDataCheckTitle, deck::MsgIcon::Exclamation, view, s.row, s.col);
  if (out.focusNext) cmdNext->setFocus();
  return out.swallowed ? gui::GridView::KeyUse::Refused : gui::GridView::KeyUse::Used;
}

void HydrographWindow::GridFocusIn(gui::GridView* view) {
  // Brings the current cell back into view when the user had scrolled away from it.
  view->scrollTo(view->currentIndex());
}

// Keeps the logic's cell in step with the grid's cursor, as the insert and delete commands work at
// grdCell or varCell. A new cell also starts with no collected text.
void HydrographWindow::CurrentCellChanged(gui::GridView* view) {
  CellPos& cell = view == grdTable ? logic_.grdCell : logic_.varCell;
  cell = {view->cursor().row, view->cursor().col};
  logic_.CellEntryText.clear();
}

gui::GridView* HydrographWindow::VisibleGrid() const {
  return logic_.constMode() ? grdTable : varTable;
}

// Runs one of the row or cell commands of the Edit menu. They change only the model, so the grid
// has to be repainted afterwards.
void HydrographWindow::Edit(void (HydrographScreen::*op)()) {
  (logic_.*op)();
  SyncFromModel();
}

void HydrographWindow::GridCopy(bool cut) {
  gui::GridView* v = VisibleGrid();
  const std::string text = cut ? core::GridCut(v->ref()) : core::GridCopy(v->ref());
  QApplication::clipboard()->setText(gui::FromModel(text));
  // A plain copy leaves the model alone, so the project is neither marked nor repainted.
  if (!cut) return;
  logic_.MarkModified();
  SyncFromModel();
}

void HydrographWindow::GridDelete() {
  core::GridDelete(VisibleGrid()->ref());
  logic_.MarkModified();
  SyncFromModel();
}

void HydrographWindow::GridPaste() {
  gui::GridView* v = VisibleGrid();
  // The kind tells GridCellTakes which grid's rules to apply to each pasted text.
  const GridKind kind = v == grdTable ? GridKind::HydroConst : GridKind::HydroVar;
  const core::PasteResult pasted = core::GridPaste(
      v->ref(), gui::NumberGridPasteText(QApplication::clipboard()->text()),
      [kind](int row, int, std::string_view text) { return GridCellTakes(kind, row, text); });
  logic_.MarkModified();
  SyncFromModel();
  // Built and shown after the repaint, so that the grid behind the message already holds the
  // pasted cells.
  const std::string message = core::PasteMessage(v->ref(), pasted);
  if (!message.empty())
    platform().ui().MessageBox(message, kDataCheckTitle, deck::MsgIcon::Exclamation);
}

void HydrographWindow::cmdPlot_Click() {
  const ScreenOutcome out = logic_.cmdPlot_Check();
  if (out.refused && out.notice) {
    // cmdPlot_Check has moved the current cell to the faulty row; the repaint puts the cursor
    // there before the message names the row.
    SyncFromModel();
    Refuse(out.notice->text, out.notice->title, out.notice->icon, FocusControl(out.focus));
    return;
  }
  QWidget* graph = platform().forms().Load("frmHydroGraph");
  // The graph page is filled before it is shown. A page that does not implement InputGraphLoads is
  // shown without this loading.
  if (auto* loads = dynamic_cast<core::InputGraphLoads*>(graph)) {
    loads->LoadHydrographData();
    loads->mnuFrame_Click();
  }
  platform().forms().Show("frmHydroGraph");
  platform().forms().Hide(kForm);
}

void HydrographWindow::cmdConvert_Click() {
  const ScreenOutcome out = logic_.cmdConvert_Click();
  // A conversion switches the mode, so the other grid and increment box must be made visible
  // before the focus can go to one of them.
  SyncFromModel();
  if (out.refused && out.notice) {
    Refuse(out.notice->text, out.notice->title, out.notice->icon, FocusControl(out.focus));
    return;
  }
  // A conversion that succeeded can still carry a notice, for instance that the hydrograph was cut
  // to 5000 points.
  Show(out.notice);
  RequestFocus(out.focus);
}

std::optional<int> HydrographWindow::Choose(const std::vector<std::string>& items, int selected) {
  // When set, this function answers in place of the dialog, so that an import can run without a
  // user.
  if (chooserForTests) return chooserForTests(items, selected);
  return HydrographSelectDialog::Choose(items, selected, this);
}

// Runs an import or export from start to end: gate, file dialog, command, repaint, focus. A failed
// gate, a refused export or a cancelled dialog returns before the command touches the model or a
// file.
void HydrographWindow::RunFileCommand(HydroFileCommand command) {
  if (!PassGate()) return;
  // Refused before its file is asked for.
  if (command == HydroFileCommand::ExportTarvo &&
      RefuseExportOfVariableStep(logic_, platform().ui()))
    return;
  const FileDialogSpec spec = DialogFor(command);
  // An empty title keeps the one left by the command before.
  if (*spec.title) dialogTitle_ = spec.title;
  gui::FileDialogRequest request;
  request.owner = this;
  request.title = dialogTitle_;
  // The path chosen last is offered again, also across different commands.
  request.fileName = dialogPath_;
  request.filters = Filters(spec.filter);
  // firstFilter counts from 1 and the request from 0, so the first filter, 1, becomes 0.
  request.filterIndex = spec.firstFilter - 1;
  const std::string path =
      spec.save ? platform().dialogs().SaveFile(request) : platform().dialogs().OpenFile(request);
  if (path.empty()) return;  // cancelled
  // Stored only after the test for a cancelled dialog, which would otherwise erase the remembered
  // path.
  dialogPath_ = path;
  auto& ui = platform().ui();
  auto choose = [this](const std::vector<std::string>& items, int selected) {
    return Choose(items, selected);
  };
  // The two exports leave this at None, as they ask for no focus.
  Focus to = Focus::None;
  using C = HydroFileCommand;
  switch (command) {
    case C::ImportFendra:
      to = mnuImportFendra_Click(logic_, path, ui);
      break;
    case C::ImportQuarnel:
      to = mnuImportQuarnel_Click(logic_, path, ui);
      break;
    case C::ImportTarvo:
      to = mnuImportTarvo_Click(logic_, path, choose, ui);
      break;
    case C::ImportLumis:
      to = mnuImportLumis_Click(logic_, path, choose, ui);
      break;
    case C::ImportTab:
      // Tab-delimited text may be written with the system's decimal separator, so the import is
      // told which one that is.
      to = mnuImportTab_Click(logic_, path, ui, gui::DecimalSeparator());
      break;
    case C::ExportTarvo:
      mnuExport_Click(logic_, path, ui);
      break;
    case C::ExportTab:
      mnuExportTab_Click(logic_, path, ui);
      break;
  }
  SyncFromModel();
  RequestFocus(to);
}

namespace {
// This object exists for its constructor, which registers the form name with two functions during
// static initialization. create makes the window when called, while reset works on the project's
// data alone and needs no window.
const gui::FormRegistration registration(
    kForm, {.create = [](gui::Platform& p) -> QWidget* { return new HydrographWindow(p); },
            .reset = [](gui::Platform& p) { p.project().frmHydrographData.reset(); }});
}  // namespace

}  // namespace orvane::inputspillway
