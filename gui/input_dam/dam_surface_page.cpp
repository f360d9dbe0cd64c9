/*
 * Builds the page for the dam's upstream slope, crest, downstream face and crest profile, and
 * keeps it in step with the project's frmDamSurface data. One table ties each text box to its
 * model string, and the constructor, the change handlers and SyncFromModel all loop over it. Typed
 * text goes to the model at once; SyncFromModel carries values the other way, with syncing_ set so
 * that they are not written back. ApplyFieldSwitch then adjusts the controls to the project
 * information. The profile grid is edited by columns, and each edit ends in GridChanged.
 */
#include "gui/input_dam/dam_surface_page.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>

#include "gui/core/form_calls.h"
#include "gui/input_dam/page_switches.h"
#include "gui/pagekit/widgets.h"
#include "gui/platform/number_box.h"
#include "gui/platform/platform.h"

namespace orvane::inputdam {

namespace {

constexpr const char* kForm = "frmDamSurface";

const pagekit::PageSpec kSpec{.form = kForm,
                              .caption = "Dam Surface Description",
                              .helpTopic = "html\\DamSurfaceDescription.htm",
                              .plot = true};

using Surface = deck::frmDamSurface;

// Every text box of the page: its control name, its label's name and design caption.
struct Field {
  const char* box;
  // A pointer to member lets one loop read or write the right string of any frmDamSurface object.
  std::string Surface::*member;
  // Stored rather than derived from the box name, since the two can differ: txtDownPI goes with
  // lblPI.
  const char* label;
  const char* caption;
};

const Field kFields[] = {
    {"txtUpSlope", &Surface::txtUpSlope, "lblUpSlope", "Slope (H/V)"},
    {"txtUpRCI", &Surface::txtUpRCI, "lblUpRCI", kRetardanceOrN},
    {"txtCrestWidth", &Surface::txtCrestWidth, "lblCrestWidth", "Dam Crest Width (ft)"},
    {"txtCrestRCI", &Surface::txtCrestRCI, "lblCrestRCI", kRetardanceOrN},
    {"txtCoeff", &Surface::txtCoeff, "lblCoeff", "Embankment Discharge Coefficient"},
    {"txtDownVCF", &Surface::txtDownVCF, "lblDownVCF", "Vegetal Cover Factor"},
    {"txtDownCode", &Surface::txtDownCode, "lblDownCode", "Maintenance Code"},
    {"txtDownPI", &Surface::txtDownPI, "lblPI", "Plasticity Index"},
    {"txtDownDiameter", &Surface::txtDownDiameter, "lblDownDiameter", "Particle Diameter (in)"},
    {"txtRiprapD50", &Surface::txtRiprapD50, "lblRiprapD50", "Riprap D50 (ft)"},
    {"txtRiprapP", &Surface::txtRiprapP, "lblRiprapP", "Riprap Porosity"},
    {"txtRiprapU", &Surface::txtRiprapU, "lblRiprapU", "Riprap Uniformity"},
    {"txtRiprapT", &Surface::txtRiprapT, "lblRiprapT", "Riprap Thickness (ft)"},
    {"txtDownSlope", &Surface::txtDownSlope, "lblDownSlope", "Slope (H/V)"},
    {"txtDownRCI", &Surface::txtDownRCI, "lblDownRCI", kRetardance},
    {"txtCSS", &Surface::txtCSS, "lblCSS", "Critical Shear Stress (lb/ft^2)"},
};

}  // namespace

// The base class gets the address of the project's own grdTable, not of a copy.
DamSurfacePage::DamSurfacePage(gui::Platform& platform, QWidget* parent)
    : pagekit::GridPage(platform, kSpec, &platform.project().frmDamSurface.grdTable,
                        pagekit::CellGrid::Crest, parent) {
  fraUpstream = pagekit::MakeFrame(this, "fraUpstream", "Upstream Embankment", 120, 60, 8040, 960);
  fraCrest = pagekit::MakeFrame(this, "fraCrest", "Dam Crest", 120, 1080, 8040, 960);
  fraDownstream =
      pagekit::MakeFrame(this, "fraDownstream", "Downstream Dam Face", 120, 2160, 8040, 1455);
  fraProfile = pagekit::MakeFrame(this, "fraProfile", "Dam Crest Profile", 120, 3720, 8040, 1560);

  // Upstream and crest frames: one row of two pairs (left box at 1920, right box at 6000);
  // the crest retardance and the discharge coefficient share their place.
  auto pair = [this](QWidget* frame, const Field& f, double boxLeft, double top) {
    // The label ends 60 twips before its box: for a box at 6000 it starts at 3540 and is 2400
    // wide, so it ends at 5940.
    labels_[f.label] =
        pagekit::MakeLabel(frame, f.label, f.caption, boxLeft - 2460, top - 120, 2400, 525);
    labels_[f.label]->setWordWrap(true);
    labels_[f.label]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    boxes_[f.box] = pagekit::MakeBox(frame, f.box, boxLeft, top, 1215);
    gui::NumberBox(boxes_[f.box]);  // every box of the page holds a number
  };
  for (const Field& f : kFields) {
    // Copied to a std::string so that the comparisons below compare text and not pointers.
    const std::string box = f.box;
    if (box == "txtUpSlope")
      pair(fraUpstream, f, 1920, 420);
    else if (box == "txtUpRCI")
      pair(fraUpstream, f, 6000, 420);
    else if (box == "txtCrestWidth")
      pair(fraCrest, f, 1920, 420);
    else if (box == "txtCrestRCI" || box == "txtCoeff")
      pair(fraCrest, f, 6000, 420);
    else
      pair(fraDownstream, f, 0, 0);  // placed by the field switch
  }

  // The grid already exists from the base class. Its position is set after the move because it
  // counts from the new parent, and Qt hides a widget when its parent changes, so the show() below
  // is needed.
  grdTable->setParent(fraProfile);
  gui::SetGeometryTwips(grdTable, 360, 300, 7315, 1140);
  grdTable->gridModel()->SetCellAlignment(Qt::AlignCenter);
  grdTable->SetColWidthTwips(0, 1250);
  // 101 is also the last column given to the insert and delete calls below; the two must agree.
  for (int c = 1; c <= 101; ++c) grdTable->SetColWidthTwips(c, 1000);
  grdTable->SetRowHeightTwips(0, 300);
  grdTable->SetRowHeightTwips(-1, 300);
  grdTable->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  grdTable->show();

  // The boxes must exist by now, as at() throws for an unknown name. This list is separate from
  // kFields, so a new field does not join the tab order by itself.
  QList<QWidget*> order;
  for (const char* name :
       {"txtUpSlope", "txtUpRCI", "txtCrestWidth", "txtCrestRCI", "txtCoeff", "txtDownVCF",
        "txtDownCode", "txtDownPI", "txtDownDiameter", "txtRiprapD50", "txtRiprapP", "txtRiprapU",
        "txtRiprapT", "txtDownSlope", "txtDownRCI"})
    order.push_back(boxes_.at(name));
  order << grdTable << cmdNext << cmdPrev << cmdHome << cmdHelp << cmdPlot;
  SetTabOrder(order);

  // The kit's row commands get column names and captions here, because a profile point is a column
  // of this grid.
  BuildGridMenus({.copyCaption = "Copy",
                  .deleteCaption = "Delete",
                  .deleteShortcut = "Shift+Del",
                  .pasteCaption = "Paste",
                  .selectAllCaption = "Select All",
                  .insertRowName = "mnuInsertColumn",
                  .insertRowCaption = "Insert Column",
                  .deleteRowName = "mnuDeleteColumn",
                  .deleteRowCaption = "Delete Column"});

  for (const Field& f : kFields) {
    // The member pointer is captured by value, and form() is asked again at each change, so no
    // reference to the model is held. With this as context, Qt drops the connection when the page
    // is destroyed.
    connect(boxes_.at(f.box), &QLineEdit::textChanged, this,
            [this, member = f.member](const QString& t) {
              if (!syncing_) form().*member = gui::ToModel(t);
            });
  }
  // Runs after the connections are made, so the syncing_ guard is already needed for this first
  // fill.
  SyncFromModel();
  ApplyFieldSwitch();
}

deck::frmDamSurface& DamSurfacePage::form() {
  return platform().project().frmDamSurface;
}

void DamSurfacePage::SyncFromModel() {
  // Filling a box can fire textChanged; without the flag the handler would store the shown text
  // back into the model while it is being read.
  syncing_ = true;
  for (const Field& f : kFields) pagekit::ShowText(boxes_.at(f.box), form().*(f.member));
  grdTable->Refresh();
  syncing_ = false;
}

// The views are keyed by control name, and boxes, labels and frames are searched in turn. A name
// that matches none of them leaves w null and is skipped.
void DamSurfacePage::ApplyFieldSwitch() {
  const pagekit::ControlViews views = DamSurfaceFields(platform().project().frmProjectInformation);
  for (const auto& [name, view] : views) {
    QWidget* w = nullptr;
    if (auto b = boxes_.find(name); b != boxes_.end()) w = b->second;
    if (auto l = labels_.find(name); l != labels_.end()) w = l->second;
    if (name == "fraUpstream") w = fraUpstream;
    if (name == "fraCrest") w = fraCrest;
    if (name == "fraDownstream") w = fraDownstream;
    if (name == "fraProfile") w = fraProfile;
    if (w) pagekit::ApplyView(w, view);
  }
}

void DamSurfacePage::showEvent(QShowEvent* e) {
  // The parser fills the model while the page is hidden.
  SyncFromModel();
  ApplyFieldSwitch();
  // The base handler comes last, when the texts and the field views are already up to date.
  pagekit::GridPage::showEvent(e);
}

// The project information belongs to another form and may have changed since this page was last
// active. Only the field views are renewed here; the texts are not reloaded.
void DamSurfacePage::Activated() {
  ApplyFieldSwitch();
}

// The graph is loaded and given its data before it is shown. The cast gives null when the form
// does not offer InputGraphLoads, and the window is then shown without new data.
void DamSurfacePage::cmdPlot_Click() {
  auto& forms = platform().forms();
  QWidget* graph = forms.Load("STRfrmGraph");
  if (QWidget* sub = forms.SubWindow("STRfrmGraph")) sub->setWindowState(Qt::WindowNoState);
  if (auto* loads = dynamic_cast<core::InputGraphLoads*>(graph)) {
    loads->LoadDamCrestProfileData();
    loads->mnuFrame_Click();
  }
  forms.Show("STRfrmGraph");
}

// Both data rows shift at the same column, so the two values of each point stay together. The
// cursor is saved first and put back afterwards, so the user's cell does not change.
void DamSurfacePage::mnuInsertRow_Click() {
  const core::GridCursor keep = grdTable->cursor();
  for (int r = 1; r <= 2; ++r) core::GridInsertColumns(grdTable->ref(), r, keep.col, 2, 101);
  grdTable->cursor() = keep;
  GridChanged();
}

void DamSurfacePage::mnuDeleteRow_Click() {
  const core::GridCursor keep = grdTable->cursor();
  for (int r = 1; r <= 2; ++r) core::GridDeleteColumns(grdTable->ref(), r, keep.col, 2, 101);
  grdTable->cursor() = keep;
  GridChanged();
}

// Shifts the cursor's row only, so its values move against those of the other row. Column 0 or no
// column ends the call before anything changes, and GridChanged is not called.
void DamSurfacePage::mnuInsertCell_Click() {
  const core::GridCursor k = grdTable->cursor();
  if (k.col <= 0) return;
  core::GridInsertColumns(grdTable->ref(), k.row, k.col, 2, 101);
  GridChanged();
}

// The counterpart for one cell: later values of this row close up while the other row stays, with
// the same column test.
void DamSurfacePage::mnuDeleteCell_Click() {
  const core::GridCursor k = grdTable->cursor();
  if (k.col <= 0) return;
  core::GridDeleteColumns(grdTable->ref(), k.row, k.col, 2, 101);
  GridChanged();
}

const char* DamSurfacePage::FormName() {
  return kForm;
}

namespace {
// A namespace-scope object, so the form registers itself during static initialization. The reset
// entry clears the model and needs no open page; a page's boxes show the cleared values at its
// next SyncFromModel.
const gui::FormRegistration registration(
    kForm, {.create = [](gui::Platform& p) -> QWidget* { return new DamSurfacePage(p); },
            .reset = [](gui::Platform& p) { p.project().frmDamSurface.reset(); }});
}  // namespace

}  // namespace orvane::inputdam
