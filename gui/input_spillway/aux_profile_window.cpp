/*
 * Builds the six-tab window for an auxiliary spillway profile and keeps its widgets in step with
 * logic_, which holds the values and decides what happens. A user's edit travels from a widget
 * signal into logic_; after an action that can change more than the edited value, SyncFromModel or
 * SyncMaterial writes the state back. Both raise syncing_ meanwhile, so that the signals they
 * cause are not taken for typing. The logic answers with a focus target, a notice or a next step,
 * and the window carries it out after the write-back. inCheck_ and activating_ keep the slope
 * checks and Activate from running inside themselves.
 */
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include "gui/input_spillway/aux_grid.h"
#include "gui/input_spillway/aux_windows.h"
#include "gui/pagekit/widgets.h"
#include "gui/platform/beep.h"
#include "gui/platform/geometry.h"
#include "gui/platform/help.h"
#include "gui/platform/menu_paste.h"
#include "gui/platform/number_box.h"
#include "gui/platform/platform.h"
#include "gui/platform/text.h"
#include "gui/platform/window_list.h"

namespace orvane::inputspillway {

namespace {

// Sizes are in twips, 1440 to the inch: a column of 1000 is about 0.69 inch, and a row of 300 is
// 20 pixels on a 96 dpi screen.
void SizeGrid(gui::GridView* v, double colTwips, double firstColTwips, const QWidget* ref) {
  v->SetColWidthTwips(0, firstColTwips);
  v->horizontalHeader()->setDefaultSectionSize(gui::TwipsToPixels(colTwips, ref));
  v->SetRowHeightTwips(-1, 300);
  v->SetRowHeightTwips(0, 300);
  v->gridModel()->SetRowTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// The window of a graph form, loaded; null when the form is not registered in this program.
QWidget* LoadGraph(gui::Platform& p, const char* form) {
  // The test comes before Load, so a graph that is not part of the program gives null and
  // cmdPlot_Click shows nothing.
  if (!gui::FormRegistry::IsRegistered(form)) return nullptr;
  return p.forms().Load(form);
}

}  // namespace

AuxProfileWindow::AuxProfileWindow(gui::Platform& platform)
    : AuxWindowBase(platform, {.form = "frmAuxSpillwayProfile",
                               .caption = "Auxiliary Spillway Properties: ",
                               .helpTopic = "html\\AuxiliarySpillway.htm",
                               .plot = true,
                               .prevName = "cmdPrevious"}),
      logic_(platform.project()) {
  // The three grid views below are built on pointers into this form, so a cell changed by the
  // logic needs only a Sync or Refresh to appear.
  auto& f = logic_.form();

  // Menus.
  mnuFile = AddMenu("&File", "mnuFile");
  mnuExit = AddItem(mnuFile, "mnuExit", "Exit");
  // Its entries are connected below, once the grids exist.
  AddGridEditMenu(*this,
                  {.copyCaption = "Copy",
                   .deleteCaption = "Delete",
                   .deleteShortcut = "Shift+Del",
                   .pasteCaption = "Paste",
                   .selectAllCaption = "Select All",
                   .insertRowName = "mnuInsertColumn",
                   .insertRowCaption = "Insert Column",
                   .deleteRowName = "mnuDeleteColumn",
                   .deleteRowCaption = "Delete Column"},
                  {});
  mnuHelp = AddMenu("&Help", "mnuHelp");
  mnuHelpTopic = AddItem(mnuHelp, "mnuHelpTopic", "Help");

  QWidget* body = this;
  SSTab1 = new QTabWidget(body);
  gui::SetGeometryTwips(SSTab1, 120, 60, 8220, 5220);
  // Six captions in one row of tabs.
  SSTab1->tabBar()->setStyleSheet("QTabBar::tab { padding: 2px 4px; }");
  QFont tabFont = font();
  tabFont.setPointSizeF(7);
  SSTab1->tabBar()->setFont(tabFont);
  // The position here is the tab number used throughout: AimAt opens 2 for a material, and
  // PlaceMaterialFields takes 4 and 5 as the fill pages. Reordering the captions means changing
  // those numbers too.
  const char* captions[] = {"Profile Properties",          "Profile Parameters",
                            "Material Properties",         "Fill Options",
                            "Topsoil Material Properties", "Fill Material Properties"};
  // Pages are created without a parent; addTab makes the tab widget their owner. Later, unwanted
  // tabs are hidden and not removed, so these indexes stay valid.
  for (int t = 0; t < 6; ++t) {
    pages_[t] = new QWidget;
    SSTab1->addTab(pages_[t], captions[t]);
  }

  // Tab 0: surface conditions and profile.
  frameCond = new QGroupBox("Surface Conditions", pages_[0]);
  gui::SetGeometryTwips(frameCond, 120, 60, 7800, 2640);
  // Rows 0 and 1 (the reach stations) are headings shown as cells.
  grdCond = new gui::GridView(&f.grdCond, 1, frameCond);
  grdCond->setObjectName("grdCond");
  grdCond->SetHeadingRows(0, 2);
  gui::SetGeometryTwips(grdCond, 240, 360, 7335, 1900);
  frameProfile = new QGroupBox("Surface Profile", pages_[0]);
  gui::SetGeometryTwips(frameProfile, 120, 2760, 7800, 1560);
  grdProfile = new gui::GridView(&f.grdProfile, 1, frameProfile);
  grdProfile->setObjectName("grdProfile");
  gui::SetGeometryTwips(grdProfile, 240, 300, 7335, 1180);
  grdProfile->setFixedHeight(gui::TwipsToPixels(1180, this));

  // Tab 1: dimensions and barriers.
  auto* dims = new QGroupBox(pages_[1]);
  gui::SetGeometryTwips(dims, 120, 120, 5000, 2400);
  pagekit::MakeLabel(dims, "", "Side Slope Ratio:", 120, 330, 3300);
  txtSide = pagekit::MakeBox(dims, "txtSide", 3600, 300, 1200, 300);
  pagekit::MakeLabel(dims, "", "Bottom Width, Feet:", 120, 750, 3300);
  txtBottom = pagekit::MakeBox(dims, "txtBottom", 3600, 720, 1200, 300);
  // This label and the ones below it are kept as members because SyncFromModel hides them with
  // their boxes; the side slope and bottom width rows stay on show and need no handle.
  lblElevation =
      pagekit::MakeLabel(dims, "lblElevation", "Elevation of Valley Floor, Feet:", 120, 1170, 3300);
  txtElevation = pagekit::MakeBox(dims, "txtElevation", 3600, 1140, 1200, 300);
  lblTopsoil = pagekit::MakeLabel(dims, "lblTopsoil", "Topsoil Fill Depth, Feet:", 120, 1590, 3400);
  txtTopsoil = pagekit::MakeBox(dims, "txtTopsoil", 3600, 1560, 1200, 300);
  lblEnd =
      pagekit::MakeLabel(dims, "lblEnd", "End of Constructed Exit Channel, Feet:", 120, 2010, 3400);
  txtEnd = pagekit::MakeBox(dims, "txtEnd", 3600, 1980, 1200, 300);
  gui::SetGeometryTwips(dims, 120, 120, 5000, 2460);
  frameCrest = new QGroupBox(pages_[1]);
  gui::SetGeometryTwips(frameCrest, 5300, 120, 2640, 1100);
  chkCrest = new QCheckBox("Crest Barrier", frameCrest);
  gui::SetGeometryTwips(chkCrest, 120, 180, 2300, 300);
  pagekit::MakeLabel(frameCrest, "", "Breach Depth, Feet:", 120, 630, 1500);
  txtBreachDepth = pagekit::MakeBox(frameCrest, "txtBreachDepth", 1680, 600, 840, 300);
  frameBarrier = new QGroupBox(pages_[1]);
  gui::SetGeometryTwips(frameBarrier, 5300, 1360, 2640, 1100);
  chkBarrier = new QCheckBox("Barrier", frameBarrier);
  gui::SetGeometryTwips(chkBarrier, 120, 180, 2300, 300);
  pagekit::MakeLabel(frameBarrier, "", "Station, Feet:", 120, 630, 1500);
  txtBarrier = pagekit::MakeBox(frameBarrier, "txtBarrier", 1680, 600, 840, 300);

  // Tab 2: the geology page.
  QWidget* geo = pages_[2];
  // The header is a widget of its own, like the three frames below, so PlaceMaterialFields can
  // move the whole group to another tab by changing four parents.
  materialHeader = new QWidget(geo);
  gui::SetGeometryTwips(materialHeader, 120, 120, 7800, 360);
  pagekit::MakeLabel(materialHeader, "", "Material Number:", 0, 30, 1400);
  lblNo = pagekit::MakeLabel(materialHeader, "lblNo", "1", 1440, 30, 500);
  pagekit::MakeLabel(materialHeader, "", "Description:", 2160, 30, 1000);
  txtDescript = pagekit::MakeBox(materialHeader, "txtDescript", 3200, 0, 4500, 300);
  txtDescript->setMaxLength(10);  // the deck keeps 10 characters of it
  const char* buttonCaptions[] = {"Previous Material", "Next Material", "Add Material",
                                  "Insert Material", "Delete Material"};
  // Addresses of the members, so the loop can fill them in caption order. At a step of 1570 twips
  // the fifth button starts at 6400 and ends at 7900.
  QPushButton** buttons[] = {&cmdPreMaterial, &cmdNextMaterial, &cmdAddMaterial, &cmdInsertMaterial,
                             &cmdDeleteMaterial};
  for (int i = 0; i < 5; ++i) {
    *buttons[i] = new QPushButton(buttonCaptions[i], geo);
    gui::SetGeometryTwips(*buttons[i], 120 + 1570 * i, 540, 1500, 345);
  }
  frameIndex = new QGroupBox(geo);
  frameClay = new QGroupBox(geo);
  frameDiameter = new QGroupBox(geo);
  // Builds one property line: caption, box and Range button. The property number p runs from 1 to
  // 6 while the arrays start at 0, so property 5 lives in propBox[4]. The caption may be a label
  // or a radio button; only its geometry is set here.
  auto propertyRow = [this](QWidget* frame, int p, double top, QWidget* caption) {
    gui::SetGeometryTwips(caption, 120, top + 30, 2000, 285);
    const std::string name = "propBox" + std::to_string(p);
    propBox[p - 1] = pagekit::MakeBox(frame, name.c_str(), 2160, top, 840, 300);
    propButton[p - 1] = new QPushButton("Range", frame);
    gui::SetGeometryTwips(propButton[p - 1], 3060, top - 15, 560, 330);
  };
  propertyRow(frameIndex, 1, 200, new QLabel("Plasticity Index:", frameIndex));
  propertyRow(frameIndex, 5, 590, new QLabel("Dry Density (lb/ft^3):", frameIndex));
  propertyRow(frameIndex, 6, 980, new QLabel("Head Cut Index:", frameIndex));
  // Both buttons have frameClay as parent, which is what makes Qt treat them as one exclusive
  // pair.
  optPercent = new QRadioButton("Percent Clay:", frameClay);
  optDetach = new QRadioButton("Detach. Rate:", frameClay);
  propertyRow(frameClay, 3, 200, optPercent);
  propertyRow(frameClay, 4, 590, optDetach);
  propertyRow(frameDiameter, 2, 200, new QLabel("Representative Dia (in):", frameDiameter));
  grdTable = new gui::GridView(&f.grdTable, 1, geo);
  grdTable->setObjectName("grdTable");
  // Needs the header, the three frames and grdTable to exist already, since it places all of them.
  PlaceMaterialFields(2);

  // Tab 3: fills.
  const char* fillCaptions[] = {"Topsoil Fill", "General Fill"};
  // Index 0 is the topsoil fill and 1 the general fill, the same index that FillOption_Click,
  // SetMaterNum and page.fill use. Each frame is the parent of its own three buttons, so the two
  // choices are independent.
  for (int i = 0; i < 2; ++i) {
    auto* frame = new QGroupBox(fillCaptions[i], pages_[3]);
    gui::SetGeometryTwips(frame, 240 + 3960 * i, 240, 3720, 2100);
    optFillNone[i] = new QRadioButton("None", frame);
    gui::SetGeometryTwips(optFillNone[i], 240, 330, 3000, 300);
    optIn[i] = new QRadioButton("In - Place Material", frame);
    gui::SetGeometryTwips(optIn[i], 240, 690, 3000, 300);
    optExternal[i] = new QRadioButton("External Material", frame);
    gui::SetGeometryTwips(optExternal[i], 240, 1050, 3000, 300);
    pagekit::MakeLabel(frame, "", "Material No.:", 240, 1560, 1300);
    const std::string name = "materNum" + std::to_string(i + 1);
    materNum[i] = pagekit::MakeBox(frame, name.c_str(), 1560, 1530, 900, 300);
    const std::pair<QRadioButton*, FillChoice> choices[] = {{optFillNone[i], FillChoice::None},
                                                            {optIn[i], FillChoice::InPlace},
                                                            {optExternal[i], FillChoice::External}};
    for (const auto& [b, choice] : choices) {
      // A change of choice fires twice, once for the button going off and once for the one coming
      // on; only the second counts. The index and choice are captured by value because the loop's
      // variables are gone by the time of a click.
      connect(b, &QRadioButton::toggled, this, [this, i, c = choice](bool on) {
        if (!on || syncing_) return;
        logic_.FillOption_Click(i, c);
        SyncFromModel();
      });
    }
    // Fires for setText as well as for typing, hence the syncing_ test.
    connect(materNum[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!syncing_) logic_.SetMaterNum(i, gui::ToModel(t));
    });
  }

  // The tab order, tab by tab: a page reached without a click gives the caret to the first box
  // of the tab on show.
  QList<QWidget*> order{grdCond,           grdProfile,      txtSide,        txtBottom,
                        txtElevation,      txtTopsoil,      txtEnd,         chkCrest,
                        txtBreachDepth,    chkBarrier,      txtBarrier,     txtDescript,
                        cmdPreMaterial,    cmdNextMaterial, cmdAddMaterial, cmdInsertMaterial,
                        cmdDeleteMaterial, propBox[0],      propBox[4],     propBox[5],
                        optPercent,        propBox[2],      optDetach,      propBox[3],
                        propBox[1],        grdTable};
  for (int i = 0; i < 2; ++i) order << optFillNone[i] << optIn[i] << optExternal[i] << materNum[i];
  // These buttons come from the base window and close the tab order.
  order << cmdNext << cmdPrev << cmdHome << cmdHelp;
  if (cmdPlot != nullptr) order << cmdPlot;
  SetTabOrder(order);

  // Grids.
  condBinding_ = new GridBinding(platform_, grdCond,
                                 {GridKind::Conditions, &logic_.condCell, &logic_.CellEntryText,
                                  &logic_.EnterPressed, cmdNext},
                                 this);
  // The three bindings share one CellEntryText and one EnterPressed in the logic; only the current
  // cell is separate for each grid. cmdNext takes the focus when the user goes on from the last
  // cell.
  profileBinding_ = new GridBinding(platform_, grdProfile,
                                    {GridKind::Profile, &logic_.profileCell, &logic_.CellEntryText,
                                     &logic_.EnterPressed, cmdNext},
                                    this);
  tableBinding_ = new GridBinding(
      platform_, grdTable,
      {GridKind::Geology, &logic_.tableCell, &logic_.CellEntryText, &logic_.EnterPressed, cmdNext},
      this);
  // Column 0 a little wider than the form's 1300 twips, so its captions fit.
  SizeGrid(grdCond, 1000, 1580, this);
  SizeGrid(grdProfile, 1000, 1580, this);
  SizeGrid(grdTable, 1000, 1580, this);
  // Comes after SizeGrid, so that its 300-twip rows do not replace the taller rows of the geology
  // grid.
  grdTable->verticalHeader()->setDefaultSectionSize(gui::TwipsToPixels(425, this));
  // The numbers 1 to 3 must agree with the cases in ActiveBinding.
  const std::pair<GridBinding*, int> grids[] = {
      {condBinding_, 1}, {profileBinding_, 2}, {tableBinding_, 3}};
  for (const auto& [b, g] : grids) {
    // Edits in the geology grid belong to the material page, which has its own handler; the other
    // two grids share one that is told the grid number.
    b->edited = [this, g = g] {
      if (g == 3)
        logic_.material.GridEdited();
      else
        logic_.GridEdited(g);
    };
    b->clicked = [this, g = g] { logic_.Grid_Click(g); };
  }
  // The logic is told first and its cell is read afterwards, so the view lands on whatever cell
  // Grid_GotFocus leaves as current.
  condBinding_->focusIn = [this] {
    logic_.Grid_GotFocus(1);
    condBinding_->SetCurrent(logic_.condCell.row, logic_.condCell.col);
  };
  profileBinding_->focusIn = [this] {
    logic_.Grid_GotFocus(2);
    profileBinding_->SetCurrent(logic_.profileCell.row, logic_.profileCell.col);
  };
  // The conditions grid is drawn again because the logic's handler works on the data behind the
  // view, which does not notice such a change by itself.
  profileBinding_->focusOut = [this] {
    logic_.grdProfile_LostFocus();
    grdCond->Refresh();
  };

  // Text boxes of tab 1.
  BindText(txtSide, &ProfilePage::txtSide);
  BindText(txtBottom, &ProfilePage::txtBottom);
  BindText(txtElevation, &ProfilePage::txtElevation);
  BindText(txtTopsoil, &ProfilePage::txtTopsoil);
  BindText(txtEnd, &ProfilePage::txtEnd);
  BindText(txtBreachDepth, &ProfilePage::txtBreachDepth);
  BindText(txtBarrier, &ProfilePage::txtBarrier);
  // The two slope boxes have their keys checked by the logic in eventFilter and their values
  // checked on leaving, so they do not use the general NumberBox rules given to the boxes below.
  for (QLineEdit* b : {txtSide, txtBottom}) {
    b->installEventFilter(this);
    gui::RouteMenuPaste(b);
    GateBox(b);
  }
  for (QLineEdit* b :
       {txtElevation, txtTopsoil, txtEnd, txtBreachDepth, txtBarrier, materNum[0], materNum[1]})
    gui::NumberBox(b);
  for (QLineEdit* b : propBox) gui::NumberBox(b);
  // Uses clicked and not toggled: setChecked in SyncFromModel emits only toggled, so these
  // handlers need no syncing_ test.
  connect(chkCrest, &QCheckBox::clicked, this,
          [this](bool on) { logic_.SetCheck(&ProfilePage::chkCrest, on); });
  connect(chkBarrier, &QCheckBox::clicked, this,
          [this](bool on) { logic_.SetCheck(&ProfilePage::chkBarrier, on); });

  // The geology page.
  connect(txtDescript, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!syncing_) logic_.material.SetDescription(gui::ToModel(t));
  });
  // Here p is the property number from 1 to 6, as SetBox and PropertyButton expect, so the arrays
  // are read at p - 1.
  for (int p = 1; p <= 6; ++p) {
    connect(propBox[p - 1], &QLineEdit::textChanged, this, [this, p](const QString& t) {
      if (!syncing_) logic_.material.SetBox(p, gui::ToModel(t));
    });
    connect(propButton[p - 1], &QPushButton::clicked, this, [this, p] { PropertyButton(p); });
  }
  // Each button reports only when it comes on: true stands for percent clay, false for the
  // detachment rate.
  connect(optPercent, &QRadioButton::toggled, this, [this](bool on) {
    if (!syncing_ && on) logic_.material.SetClayOption(true);
  });
  connect(optDetach, &QRadioButton::toggled, this, [this](bool on) {
    if (!syncing_ && on) logic_.material.SetClayOption(false);
  });
  // The distribution editor keeps to the record it edits when the materials move.
  logic_.material.recordsMoved = [this](int s, const std::function<int(int)>& newIndexOf) {
    // Find is used and not Load, so a distribution editor is not created just to be told of the
    // move. With no editor the cast gives null and the step is skipped.
    if (auto* dist = dynamic_cast<core::DistributionOpen*>(platform_.forms().Find("frmDist")))
      dist->MaterialsMoved(s, newIndexOf);
  };
  // Makes a click handler from a material operation. The fields are synced before the focus moves,
  // because the target may still be disabled from the previous state and a disabled widget cannot
  // take the focus.
  auto material = [this](MaterialFocus (MaterialPage::*op)()) {
    return [this, op] {
      const MaterialFocus to = (logic_.material.*op)();
      SyncMaterial();
      Focus(to);
    };
  };
  connect(cmdAddMaterial, &QPushButton::clicked, this,
          material(&MaterialPage::cmdAddMaterial_Click));
  connect(cmdInsertMaterial, &QPushButton::clicked, this,
          material(&MaterialPage::cmdInsertMaterial_Click));
  connect(cmdDeleteMaterial, &QPushButton::clicked, this,
          material(&MaterialPage::cmdDeleteMaterial_Click));
  connect(cmdNextMaterial, &QPushButton::clicked, this,
          material(&MaterialPage::cmdNextMaterial_Click));
  connect(cmdPreMaterial, &QPushButton::clicked, this,
          material(&MaterialPage::cmdPreMaterial_Click));

  // Menus.
  connect(mnuExit, &QAction::triggered, this, [this] { ExitPage(); });
  connect(mnuHelpTopic, &QAction::triggered, this, [this] { cmdHelp_Click(); });
  // The active binding is asked for at each use and not stored, so the clipboard entries follow
  // the grid the user last worked in.
  ConnectClipboardItems({mnuCopy, mnuCut, mnuDelete, mnuPaste, mnuSelectAll},
                        [this] { return ActiveBinding(); });
  // Like the material handlers, but followed by a full sync, since a column or cell operation can
  // alter more than the geology page.
  auto edit = [this](void (AuxProfileScreen::*op)()) {
    return [this, op] {
      (logic_.*op)();
      SyncFromModel();
    };
  };
  connect(mnuInsertColumn, &QAction::triggered, this,
          edit(&AuxProfileScreen::mnuInsertColumn_Click));
  connect(mnuDeleteColumn, &QAction::triggered, this,
          edit(&AuxProfileScreen::mnuDeleteColumn_Click));
  connect(mnuInsertCell, &QAction::triggered, this, edit(&AuxProfileScreen::mnuInsertCell_Click));
  connect(mnuDeleteCell, &QAction::triggered, this, edit(&AuxProfileScreen::mnuDeleteCell_Click));
  // Connected only after the pages were added: adding the first tab already emits currentChanged,
  // which would run TabChanged on a half-built window.
  connect(SSTab1, &QTabWidget::currentChanged, this, &AuxProfileWindow::TabChanged);

  // Loading and the first sync come last because SyncFromModel touches widgets from every tab and
  // all three bindings.
  logic_.Load();
  SyncFromModel();
}

// The child widgets are deleted by the QWidget destructor, after logic_ and the other members are
// gone. A focus event arriving then would reach handlers that use destroyed state, so they are cut
// off here while the members still exist.
AuxProfileWindow::~AuxProfileWindow() {
  // The views send focus events while they are destroyed; the bindings stop listening first.
  for (GridBinding* b : {condBinding_, profileBinding_, tableBinding_}) b->Detach();
  // The boxes' focus checks must not run either.
  for (QLineEdit* b : {txtSide, txtBottom}) b->removeEventFilter(this);
}

// Sends a box's text to the page field named by the member pointer, so one function serves all
// seven boxes of tab 1. Text written by a sync is ignored, as it came from that field.
void AuxProfileWindow::BindText(QLineEdit* box, std::string ProfilePage::*field) {
  connect(box, &QLineEdit::textChanged, this, [this, field](const QString& t) {
    if (!syncing_) logic_.SetText(field, gui::ToModel(t));
  });
}

// The material fields exist once and travel between tabs: tabs 4 and 5 get them on their own page,
// any other number puts them on page 2. Call it before a sync when the tab changes, so the fields
// are filled where they will be seen.
void AuxProfileWindow::PlaceMaterialFields(int tab) {
  const bool fill = tab == 4 || tab == 5;
  QWidget* page = fill ? pages_[tab] : pages_[2];
  // The list type is spelled out because the members are a QWidget and three QGroupBoxes, from
  // which no common type would be deduced.
  for (QWidget* w :
       std::initializer_list<QWidget*>{materialHeader, frameIndex, frameClay, frameDiameter}) {
    if (w->parentWidget() != page) w->setParent(page);
  }
  // On tab 2 the upper frames start at 1020, below the row of buttons, and the diameter frame at
  // 2040. On a fill tab there are no buttons, so they start at 240 + 480 = 720 and 240 + 1500 =
  // 1740.
  const double top = fill ? 240 : 1020;
  gui::SetGeometryTwips(materialHeader, 120, fill ? 480 - 360 : 120, 7800, 360);
  gui::SetGeometryTwips(frameIndex, 120, top + (fill ? 480 : 0), 3760, 1400);
  gui::SetGeometryTwips(frameClay, 4020, top + (fill ? 480 : 0), 3760, 1010);
  gui::SetGeometryTwips(frameDiameter, 4020, top + (fill ? 1500 : 1020), 3760, 620);
  // The grid stays on page 2. Its top at 2760 clears the diameter frame, which ends at 2040 + 620
  // = 2660.
  gui::SetGeometryTwips(grdTable, 120, 2760, 7575, 1430);
  for (QWidget* w :
       std::initializer_list<QWidget*>{materialHeader, frameIndex, frameClay, frameDiameter}) {
    // Qt hides a widget when its parent changes, so the moved ones must be shown again.
    w->show();
    w->raise();
  }
}

// Writes the material page's state to its widgets. It clears syncing_ at the end without restoring
// an earlier value, so it must not be called in the middle of another sync; SyncFromModel calls it
// after its own flag is down.
void AuxProfileWindow::SyncMaterial() {
  syncing_ = true;
  const MaterialPage& m = logic_.material;
  lblNo->setText(gui::FromModel(logic_.form().lblNo));
  pagekit::ShowText(txtDescript, m.fields.txtDescript);
  txtDescript->setEnabled(m.editable());
  // Here p is the array index from 0 to 5. A box opens only when the page is editable and the
  // property itself is enabled; the Range buttons follow a flag of their own.
  for (int p = 0; p < 6; ++p) {
    pagekit::ShowText(propBox[p], m.fields.box[p]);
    propBox[p]->setEnabled(m.editable() && m.fields.boxEnabled[p]);
    propButton[p]->setEnabled(m.buttons.properties);
  }
  optPercent->setChecked(m.fields.optPercent);
  optDetach->setChecked(m.fields.optDetach);
  // Qt refuses to uncheck the button that is on in an exclusive group, so with neither option
  // chosen the old mark would remain. Taking optPercent out of the group lets both be cleared,
  // after which exclusivity is restored.
  if (!m.fields.optPercent && !m.fields.optDetach) {
    optPercent->setAutoExclusive(false);
    optPercent->setChecked(false);
    optDetach->setChecked(false);
    optPercent->setAutoExclusive(true);
  }
  optPercent->setEnabled(m.editable());
  optDetach->setEnabled(m.editable());
  cmdPreMaterial->setEnabled(m.buttons.cmdPreMaterial);
  cmdNextMaterial->setEnabled(m.buttons.cmdNextMaterial);
  cmdAddMaterial->setEnabled(m.buttons.cmdAddMaterial);
  cmdInsertMaterial->setEnabled(m.buttons.cmdInsertMaterial);
  cmdDeleteMaterial->setEnabled(m.buttons.cmdDeleteMaterial);
  grdTable->setEnabled(m.editable());
  tableBinding_->Sync();
  syncing_ = false;
}

// Writes the whole state to the window. The order counts: tabs first, then the boxes, then the
// grids, and the material page last under its own flag.
void AuxProfileWindow::SyncFromModel() {
  syncing_ = true;
  const ProfileView& v = logic_.view;
  const ProfilePage& page = logic_.page;
  setWindowTitle(gui::FromModel(v.caption));
  lblTopsoil->setText(gui::FromModel(v.topsoilCaption));
  // The model wants the index of the last row and not a count: with condRows at 5 the last row is
  // 4.
  grdCond->gridModel()->SetLastRow(v.condRows - 1);
  // The form's heights with room for the scroll bar below the rows.
  gui::SetGeometryTwips(grdCond, 240, 300, 7335, v.condHeight + 300);
  // Hiding the current tab makes the tab widget pick another and emit currentChanged; TabChanged
  // ignores that because syncing_ is up.
  for (int t = 0; t < 6; ++t) {
    SSTab1->setTabVisible(t, v.tabVisible[t]);
    SSTab1->setTabEnabled(t, v.tabEnabled[t]);
  }
  // A hidden tab is not selected. The tab widget then keeps its own pick, which is handed to the
  // logic once the flag is down.
  if (SSTab1->currentIndex() != v.tab && v.tabVisible[v.tab]) SSTab1->setCurrentIndex(v.tab);
  for (QWidget* w : std::initializer_list<QWidget*>{lblElevation, txtElevation, lblTopsoil,
                                                    txtTopsoil, lblEnd, txtEnd})
    w->setVisible(v.lowerBoxesVisible);
  frameCrest->setVisible(v.barrierFramesVisible);
  frameBarrier->setVisible(v.barrierFramesVisible);
  grdTable->setVisible(v.materialGridVisible);
  cmdNext->setText(gui::FromModel(v.nextCaption));

  pagekit::ShowText(txtSide, page.txtSide);
  pagekit::ShowText(txtBottom, page.txtBottom);
  pagekit::ShowText(txtElevation, page.txtElevation);
  pagekit::ShowText(txtTopsoil, page.txtTopsoil);
  pagekit::ShowText(txtEnd, page.txtEnd);
  pagekit::ShowText(txtBreachDepth, page.txtBreachDepth);
  pagekit::ShowText(txtBarrier, page.txtBarrier);
  chkCrest->setChecked(page.chkCrest != 0);
  chkBarrier->setChecked(page.chkBarrier != 0);
  // setChecked(false) has no effect on the button that is on; it goes off when the chosen one is
  // turned on, so the order of the three calls does not matter.
  for (int i = 0; i < 2; ++i) {
    optFillNone[i]->setChecked(page.fill[i] == FillChoice::None);
    optIn[i]->setChecked(page.fill[i] == FillChoice::InPlace);
    optExternal[i]->setChecked(page.fill[i] == FillChoice::External);
    pagekit::ShowText(materNum[i], page.materNum[i]);
    // Only an in-place fill is one of the spillway's materials, named by its number.
    materNum[i]->setEnabled(page.fill[i] == FillChoice::InPlace);
  }
  condBinding_->Sync();
  profileBinding_->Sync();
  // Lowered before TabChanged can be called below, since that function returns at once while the
  // flag is up.
  syncing_ = false;
  // The tab control may have moved off a tab that became hidden.
  if (SSTab1->currentIndex() != v.tab) TabChanged(SSTab1->currentIndex());
  SyncMaterial();
}

// Brings the logic and the window up to date on activation. A nested call made while this one runs
// is dropped by activating_. The logic cannot see the widget, so windowVisible is refreshed before
// it is asked.
void AuxProfileWindow::Activate() {
  if (activating_) return;
  activating_ = true;
  logic_.windowVisible = isVisible();
  logic_.Activate();
  PlaceMaterialFields(logic_.view.tab);
  SyncFromModel();
  activating_ = false;
}

// Same sequence as Activate, with the logic's HandOver in its place and no guard against nesting.
void AuxProfileWindow::HandOver() {
  logic_.windowVisible = isVisible();
  logic_.HandOver();
  PlaceMaterialFields(logic_.view.tab);
  SyncFromModel();
}

// setCurrentIndex emits nothing when the index stays the same, so the second line covers the case
// where the tab is already on show but the logic is still on another one.
void AuxProfileWindow::SetTab(int tab) {
  SSTab1->setCurrentIndex(tab);
  if (logic_.view.tab != tab) TabChanged(tab);
}

// Takes a tab change to the logic. An index of -1, which Qt sends when there is no current tab, is
// ignored, and so is the tab the logic already has, which ends the echo from SyncFromModel. The
// focus goes last, when the target control is placed and enabled.
void AuxProfileWindow::TabChanged(int tab) {
  if (syncing_ || tab < 0 || tab == logic_.view.tab) return;
  logic_.windowVisible = isVisible();
  const ProfileFocus to = logic_.SetTab(tab);
  PlaceMaterialFields(tab);
  SyncFromModel();
  Focus(to);
}

// An item of 1 or more names a material; a smaller one leaves the tab and record alone. With
// record 1 on show and item 3 wanted, record 1 is stored first, so typed values are kept, and then
// 3 is shown. The buttons are worked out again because they depend on the record.
bool AuxProfileWindow::AimAt(const gui::CaretAim& aim) {
  if (aim.item >= 1) {
    constexpr int kMaterialTab = 2;
    SetTab(kMaterialTab);
    MaterialPage& m = logic_.material;
    if (m.record() != aim.item) {
      m.Store();
      m.Show(aim.item, false);
      m.UpdateButtons();
      SyncMaterial();
    }
  }
  // The base gets the aim only now, when the right tab and record are up.
  return AuxWindowBase::AimAt(aim);
}

// ProfileFocus::None has no entry in the table and so names no control.
void AuxProfileWindow::Focus(ProfileFocus focus) {
  FocusIfShown(ControlFor(focus, {{ProfileFocus::txtBottom, txtBottom},
                                  {ProfileFocus::cmdNext, cmdNext},
                                  {ProfileFocus::txtDescript, txtDescript},
                                  {ProfileFocus::cmdAddMaterial, cmdAddMaterial}}));
}

// Translates to the window's own focus values; anything but the two shared controls becomes None.
void AuxProfileWindow::Focus(MaterialFocus focus) {
  Focus(focus == MaterialFocus::txtDescript      ? ProfileFocus::txtDescript
        : focus == MaterialFocus::cmdAddMaterial ? ProfileFocus::cmdAddMaterial
                                                 : ProfileFocus::None);
}

// Maps the grid number kept in the form to its binding. Any number outside 1 to 3 gives null, so
// callers must be ready for that.
GridBinding* AuxProfileWindow::ActiveBinding() const {
  switch (logic_.form().ActiveGrid) {
    case 1:
      return condBinding_;
    case 2:
      return profileBinding_;
    case 3:
      return tableBinding_;
    default:
      return nullptr;
  }
}

// Checks a slope box being left and returns whether the focus may go. Showing a notice or moving
// the focus can set off the same check again; inCheck_ answers such a nested call with true, so
// one mistake gives one notice. The sync comes first, so the box shows the logic's value behind
// the notice.
bool AuxProfileWindow::SlopeLeave(QLineEdit* box) {
  if (inCheck_) return true;
  inCheck_ = true;
  const auto out = logic_.Slope_Leave(box == txtSide ? SlopeBox::txtSide : SlopeBox::txtBottom);
  SyncFromModel();
  // A refused value keeps the focus in its box.
  if (out.notice)
    Refuse(out.notice->text, out.notice->title, out.notice->icon, box);
  else
    Focus(out.focus);
  inCheck_ = false;
  return !out.notice;
}

// The cast holds because the constructor passes only txtSide and txtBottom to GateBox, both line
// edits.
bool AuxProfileWindow::CheckBox(QWidget* box) {
  return SlopeLeave(static_cast<QLineEdit*>(box));
}

// Judges keys before the two slope boxes see them. Returning true swallows the event; returning
// false leaves it to the box.
bool AuxProfileWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && (box == txtSide || box == txtBottom)) {
    const SlopeBox which = box == txtSide ? SlopeBox::txtSide : SlopeBox::txtBottom;
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // The editing shortcuts (Ctrl+A, Ctrl+Z, Ctrl+C, Ctrl+X) type nothing and are the box's
      // own; a paste passes when typing its text would.
      if (key->matches(QKeySequence::Paste)) {
        // While a check is running the paste is swallowed, as other typed keys are.
        if (inCheck_) return true;
        // The rule is given a character code and wraps it as a one-character text for
        // SlopeBoxTakes. That view points at a local variable and is valid only during the call.
        const std::string refused = gui::PasteIntoNumberBox(box, [](int code, int) {
          const char c = static_cast<char>(code);
          return AuxProfileScreen::SlopeBoxTakes(std::string_view(&c, 1));
        });
        // An empty answer means the text went in. A paste does not pass through SlopeKey, so the
        // project is marked as modified here.
        if (refused.empty()) {
          platform_.project().InputModified = true;
        } else {
          gui::Beep();
          Refuse(refused, kDataCheckTitle, deck::MsgIcon::Exclamation, box);
        }
        // Swallowed in both cases, or the box would paste by itself as well.
        return true;
      }
      const int code = gui::NumberKeyCode(key);
      // Keys that type nothing, such as the arrows, stay with the box.
      if (code < 0) return false;
      if (inCheck_) return true;
      // Held while the logic judges the key, so that a leave check set off meanwhile does not run
      // inside it.
      inCheck_ = true;
      const auto out = logic_.SlopeKey(which, code);
      inCheck_ = false;
      if (out.accepted) return gui::TypeNumberKey(box, key);
      if (out.beep) gui::Beep();
      // Enter ends the entry: the box is brought up to date, then a notice appears or the focus
      // moves on. The flag is up again because losing the focus would otherwise start SlopeLeave
      // for a value just checked.
      if (code == 13) {
        inCheck_ = true;
        SyncFromModel();
        if (out.notice)
          Refuse(out.notice->text, out.notice->title, out.notice->icon, box);
        else
          Focus(out.focus);
        inCheck_ = false;
      }
      // Keys that were refused, and Enter, do not reach the box.
      return true;
    }
    // Selecting the old value lets the first key typed replace it. The event goes on to the base
    // filter afterwards, so the box still receives it.
    if (event->type() == QEvent::FocusIn) {
      box->selectAll();
      // Only an Enter pressed in the box it leaves moves the focus on: one pressed in a grid
      // before (its cell editor sets the flag too) would take the keys to the next box.
      logic_.EnterPressed = false;
    }
  }
  return AuxWindowBase::eventFilter(watched, event);
}

// The window is synced before the step is shown, so it is up to date whatever appears next.
void AuxProfileWindow::cmdNext_Click() {
  logic_.windowVisible = isVisible();
  const AuxStep step = logic_.cmdNext_Click();
  SyncFromModel();
  ShowAuxStep(platform_, AuxScreen::Profile, step);
}

// The way back, with the same order of calls as cmdNext_Click.
void AuxProfileWindow::Previous() {
  logic_.windowVisible = isVisible();
  const AuxStep step = logic_.cmdPrevious_Click();
  SyncFromModel();
  ShowAuxStep(platform_, AuxScreen::Profile, step);
}

// The base handler runs last, when the logic has finished and the widgets agree with it.
void AuxProfileWindow::cmdHome_Click() {
  logic_.cmdHome_Click();
  SyncFromModel();
  InputPage::cmdHome_Click();
}

// The logic picks the graph; any other answer than the two below shows nothing. The data is loaded
// before Show, so the graph does not appear empty.
void AuxProfileWindow::cmdPlot_Click() {
  const PlotGraph graph = logic_.cmdPlot_Click();
  SyncFromModel();
  if (graph == PlotGraph::MaterialGraph) {
    if (QWidget* w = LoadGraph(platform_, "frmMaterialGraph")) {
      // A window without this interface is still shown, just without data from here.
      if (auto* g = dynamic_cast<core::MaterialGraphLoad*>(w)) g->LoadMaterialGraphData();
      platform_.forms().Show("frmMaterialGraph");
    }
  } else if (graph == PlotGraph::ProfileGraph) {
    if (QWidget* w = LoadGraph(platform_, "STRfrmGraph")) {
      if (auto* g = dynamic_cast<core::InputGraphLoads*>(w)) {
        g->LoadAuxSpillwayProfileData();
        g->mnuFrame_Click();
      }
      platform_.forms().Show("STRfrmGraph");
    }
  }
}

// Opens the distribution editor for property p, from 1 to 6, of the material on show. Storing
// happens even when the editor is not registered, so typed values reach the record either way.
void AuxProfileWindow::PropertyButton(int p) {
  MaterialPage& m = logic_.material;
  if (!m.editable()) return;
  // The page is stored first, so the editor shows and keeps what was typed.
  m.Store();
  if (!gui::FormRegistry::IsRegistered("frmDist")) return;
  QWidget* dist = platform_.forms().Load("frmDist");
  if (!dist) return;
  // The editor is pointed at its record before it is shown. With material 2 on the page, the
  // button of property 3 opens record 2, property 3.
  if (auto* editor = dynamic_cast<core::DistributionOpen*>(dist))
    editor->Open(m.spillway(), m.record(), p);
  gui::ShowWithKeys(platform_, "frmDist");
}

// Takes a property stored outside the page, named by the same three numbers that Open receives,
// and refreshes only the material fields.
void AuxProfileWindow::PropertyStored(int s, int m, int p) {
  logic_.material.PropertyStored(s, m, p);
  SyncMaterial();
}

namespace {
// A static object, so the form is registered under its name before main runs. The name must equal
// the .form given in the constructor. The reset entry drops the form's data from the project and
// leaves any open window alone.
const gui::FormRegistration profileRegistration(
    "frmAuxSpillwayProfile",
    {.create = [](gui::Platform& p) -> QWidget* { return new AuxProfileWindow(p); },
     .reset = [](gui::Platform& p) { p.project().frmAuxSpillwayProfile.reset(); }});
}  // namespace

}  // namespace orvane::inputspillway
