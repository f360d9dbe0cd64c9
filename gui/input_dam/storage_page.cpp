/*
 * Runs the page for the storage table, the structure identifier, the start of routing with its
 * unit, and the dam base elevation. Edits go to the project's frmStructureTable as they happen,
 * and SyncFromModel carries values the other way with syncing_ raised, so its own changes are not
 * stored again. Activated narrows the unit choice according to the breach analysis setting. Next
 * and Previous ask the wizard functions for the target form, while Plot opens the graph form and
 * has it load the structure data.
 */
#include "gui/input_dam/storage_page.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <initializer_list>

#include "deck/project_reset.h"
#include "gui/core/form_calls.h"
#include "gui/platform/geometry.h"
#include "gui/platform/number_box.h"
#include "gui/platform/platform.h"
#include "gui/platform/text.h"

namespace orvane::inputdam {

namespace {

constexpr const char* kForm = "frmStructureTable";

const pagekit::PageSpec kSpec{.form = kForm,
                              .caption = "Structure Table",
                              .helpTopic = "html\\StructureTable.htm",
                              .plot = true};

QLabel* Label(QWidget* parent, const char* name, const char* text, double l, double t, double w) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  gui::SetGeometryTwips(label, l, t, w, 285);
  return label;
}

QLineEdit* Box(QWidget* parent, const char* name, double l, double t, double w) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  gui::SetGeometryTwips(box, l, t, w, 285);
  gui::GuardLatin1(box);
  return box;
}

// An option group is one stop of Tab: its checked button (each button while none is checked),
// as Qt leaves it once a button of the group had the focus; the arrows move within the group.
void TabStopAtChecked(std::initializer_list<QRadioButton*> group) {
  // With optFeet checked, it gets StrongFocus and optCFS gets ClickFocus, so Tab skips optCFS but
  // the mouse can still focus it. With neither checked, both take StrongFocus, or the group could
  // not be reached by Tab.
  const bool any = std::any_of(group.begin(), group.end(), [](auto* b) { return b->isChecked(); });
  for (QRadioButton* b : group)
    b->setFocusPolicy(!any || b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace

// The base receives the address of the project's own table, not a copy. The widgets are created
// and connected first and SyncFromModel runs last, because it needs the boxes, the options and the
// grid to exist.
StoragePage::StoragePage(gui::Platform& platform, QWidget* parent)
    : pagekit::GridPage(platform, kSpec, &platform.project().frmStructureTable.grdTable,
                        pagekit::CellGrid::Storage, parent) {
  // The form's controls are placed for a small dialog font.

  Label3 = Label(this, "Label3", "Structure Identifier:", 840, 240, 1700);
  txtStructureID = Box(this, "txtStructureID", 2640, 240, 3255);
  // Qt applies this limit to text set from code too. A longer stored identifier shows its first 10
  // characters, and the model keeps the whole text until the user edits the box.
  txtStructureID->setMaxLength(10);
  Label1 = Label(this, "Label1", "Principal Spillway Rating and Reservoir Stage-Storage", 360, 840,
                 6000);
  gui::SetGeometryTwips(grdTable, 360, 1120, 7800, 3080);
  Label2 = Label(this, "Label2", "Start Routing, ft:", 240, 4320, 1440);
  txtStartRouting = Box(this, "txtStartRouting", 1700, 4320, 1095);
  optFeet = new QRadioButton("elevation, ft", this);
  optFeet->setObjectName("optFeet");
  gui::SetGeometryTwips(optFeet, 2880, 4320, 1600, 240);
  optCFS = new QRadioButton("output, cfs", this);
  optCFS->setObjectName("optCFS");
  gui::SetGeometryTwips(optCFS, 2880, 4560, 1600, 240);
  Label4 = Label(this, "Label4", "Dam Base Elevation, ft:", 4680, 4320, 2100);
  txtValleyFloor = Box(this, "txtValleyFloor", 6840, 4320, 1215);

  // The unit options of Start Routing come right after its box, as they stand on the page.
  SetTabOrder({txtStructureID, grdTable, txtStartRouting, optFeet, optCFS, txtValleyFloor, cmdNext,
               cmdPrev, cmdHome, cmdHelp, cmdPlot});
  cellColumn = 1;  // Insert Cell and Delete Cell shift the elevations only
  BuildGridMenus({});

  using Unit = deck::frmStructureTable::RoutingUnit;
  // The member pointer selects which model string a box writes. It is captured by value because
  // the connection outlives this helper, and form() is called at each edit rather than holding on
  // to a reference.
  auto bind = [this](QLineEdit* box, std::string deck::frmStructureTable::*field) {
    connect(box, &QLineEdit::textChanged, this, [this, field](const QString& text) {
      if (!syncing_) form().*field = gui::ToModel(text);
    });
  };
  bind(txtStructureID, &deck::frmStructureTable::txtStructureID);
  bind(txtStartRouting, &deck::frmStructureTable::txtStartRouting);
  bind(txtValleyFloor, &deck::frmStructureTable::txtValleyFloor);
  for (QLineEdit* box : {txtStartRouting, txtValleyFloor}) gui::NumberBox(box);
  // Changing the unit raises toggled on both buttons, one going off and one going on. Storing on
  // the "on" signal alone gives one write with the new unit.
  connect(optFeet, &QRadioButton::toggled, this, [this](bool on) {
    if (on && !syncing_) form().routingUnit = Unit::optFeet;
  });
  connect(optCFS, &QRadioButton::toggled, this, [this](bool on) {
    if (on && !syncing_) form().routingUnit = Unit::optCFS;
  });

  setRowNum();
  setRowHeight();
  setColWidth();
  SyncFromModel();
}

deck::frmStructureTable& StoragePage::form() {
  return platform().project().frmStructureTable;
}

void StoragePage::setRowNum() {
  grdTable->gridModel()->SetRowTitleAlignment(Qt::AlignCenter);
}

// The title row takes 560 of the grid's 3080 twips, which leaves 2520, or nine rows of 280, before
// borders.
void StoragePage::setRowHeight() {
  grdTable->SetRowHeightTwips(0, 560);  // room for two-line titles
  grdTable->SetRowHeightTwips(-1, 280);
}

// The columns add up to 500 + 4 * 1750 = 7500 twips, within the grid's width of 7800.
void StoragePage::setColWidth() {
  grdTable->SetColWidthTwips(0, 500);
  for (int c = 1; c <= 4; ++c) grdTable->SetColWidthTwips(c, 1750);
}

void StoragePage::SyncFromModel() {
  // Must be set before the first setText or setChecked: their signals reach the handlers connected
  // in the constructor, which would otherwise write to the model during the copy. A return added
  // before the end would leave the page ignoring edits.
  syncing_ = true;
  const auto& f = form();
  // Text that already matches is left alone, since setText moves the cursor to the end and drops
  // the undo history.
  auto set = [](QLineEdit* box, const std::string& text) {
    const QString t = gui::FromModel(text);
    if (box->text() != t) box->setText(t);
  };
  set(txtStructureID, f.txtStructureID);
  set(txtStartRouting, f.txtStartRouting);
  set(txtValleyFloor, f.txtValleyFloor);
  using Unit = deck::frmStructureTable::RoutingUnit;
  // A group with nothing selected shows no button checked.
  optFeet->setAutoExclusive(false);
  optCFS->setAutoExclusive(false);
  // Qt refuses to uncheck the checked button of an exclusive group, so with exclusivity on, a
  // reset model would still show the old unit.
  optFeet->setChecked(f.routingUnit == Unit::optFeet);
  optCFS->setChecked(f.routingUnit == Unit::optCFS);
  optFeet->setAutoExclusive(true);
  optCFS->setAutoExclusive(true);
  // Has to follow the two setChecked calls, because the tab stop depends on which button is
  // checked.
  TabStopAtChecked({optFeet, optCFS});
  grdTable->Refresh();
  syncing_ = false;
}

void StoragePage::showEvent(QShowEvent* e) {
  // The parser fills the model while the page is hidden.
  SyncFromModel();
  pagekit::GridPage::showEvent(e);
}

// A stored cfs choice is overwritten with feet when there is a breach analysis, and it does not
// come back if the analysis is later turned off; the option is merely enabled again. The Start
// Routing number itself stays as typed.
void StoragePage::Activated() {
  deck::NavigationHook();
  if (platform().project().frmProjectInformation.optNoBreachAnalysis()) {
    optCFS->setEnabled(true);
  } else {
    // With a breach analysis routing always starts from an elevation.
    optCFS->setEnabled(false);
    form().routingUnit = deck::frmStructureTable::RoutingUnit::optFeet;
    SyncFromModel();
  }
}

void StoragePage::cmdNext_Click() {
  deck::NavigationHook();
  platform().forms().Hide(kForm);
  platform().forms().Show(pagekit::WizardNext(kForm, Facts()));
}

void StoragePage::cmdPrev_Click() {
  deck::NavigationHook();
  platform().forms().Hide(kForm);
  platform().forms().Show(pagekit::WizardPrevious(kForm, Facts()));
  // Delivers the events queued by the hide and show above, so their handlers have run before
  // frmProjectInformation is hidden.
  QApplication::processEvents();
  platform().forms().Hide("frmProjectInformation");
}

// The graph is shown before it is looked up and filled, and the caret is dealt with while this
// page is still up. If the form is absent or does not implement InputGraphLoads, the cast gives
// null and no data is loaded.
void StoragePage::cmdPlot_Click() {
  auto& forms = platform().forms();
  forms.Show("STRfrmStructureGraph");
  KeepCaretForReturn();
  forms.Hide(kForm);
  if (auto* graph = dynamic_cast<core::InputGraphLoads*>(forms.Find("STRfrmStructureGraph"))) {
    graph->LoadStructureData();
    graph->mnuFrame_Click();
  }
}

const char* StoragePage::FormName() {
  return kForm;
}

namespace {
// The reset function touches the model alone, so it works without a page; an existing page picks
// up the cleared values at its next SyncFromModel.
const gui::FormRegistration registration(
    kForm, {.create = [](gui::Platform& p) -> QWidget* { return new StoragePage(p); },
            .reset = [](gui::Platform& p) { p.project().frmStructureTable.reset(); }});
}  // namespace

}  // namespace orvane::inputdam
