/*
 * Presents the tailwater rating as a two-column grid inside a titled frame, working directly on
 * the project's frmPSRatingTable table. Grid editing and navigation come from the GridPage base;
 * this class adds the layout, a refresh at each show and the plot command.
 */
#include "gui/input_dam/tailwater_page.h"

#include <QGroupBox>
#include <QPushButton>

#include "gui/core/form_calls.h"
#include "gui/platform/geometry.h"
#include "gui/platform/platform.h"

namespace orvane::inputdam {

namespace {

// PSTypePage asks for this same name when no principal spillway is chosen, so the two strings must
// match.
constexpr const char* kForm = "frmPSRatingTable";

const pagekit::PageSpec kSpec{.form = kForm,
                              .caption = "Tailwater Rating Table",
                              .helpTopic = "html\\TailwaterRatingTable.htm",
                              .plot = true,
                              .prevIsCancel = true,
                              .prevName = "cmdPrevious"};

}  // namespace

TailwaterPage::TailwaterPage(gui::Platform& platform, QWidget* parent)
    : pagekit::GridPage(platform, kSpec, &platform.project().frmPSRatingTable.grdTable,
                        pagekit::CellGrid::Tailwater, parent) {
  Frame2 = new QGroupBox("Rating Table", this);
  Frame2->setObjectName("Frame2");
  gui::SetGeometryTwips(Frame2, 1560, 240, 4900, 4880);
  // Qt hides a widget when its parent changes and moves it to the frame's origin. The geometry is
  // therefore set afterwards, in the frame's coordinates, and show() is needed to make the grid
  // appear.
  grdTable->setParent(Frame2);
  gui::SetGeometryTwips(grdTable, 320, 360, 4290, 4300);
  grdTable->show();

  SetTabOrder({grdTable, cmdNext, cmdPrev, cmdHome, cmdHelp, Frame2, cmdPlot});
  BuildGridMenus({.deleteCellCaption = "DeleteCell"});

  setRowNum();
  setRowHeight();
  setColWidth();
}

void TailwaterPage::setRowNum() {
  grdTable->gridModel()->SetRowTitleAlignment(Qt::AlignCenter);
}

void TailwaterPage::setRowHeight() {
  grdTable->SetRowHeightTwips(0, 280);
  grdTable->SetRowHeightTwips(-1, 280);
}

// The widths total 500 + 2 * 1750 = 4000 of the grid's 4290 twips.
void TailwaterPage::setColWidth() {
  grdTable->SetColWidthTwips(0, 500);
  grdTable->SetColWidthTwips(1, 1750);
  grdTable->SetColWidthTwips(2, 1750);
}

void TailwaterPage::showEvent(QShowEvent* e) {
  // The parser fills the model while the page is hidden.
  grdTable->Refresh();
  pagekit::GridPage::showEvent(e);
}

// Unlike the storage page's plot, this one loads the data before showing the graph and leaves its
// own page open.
void TailwaterPage::cmdPlot_Click() {
  auto& forms = platform().forms();
  QWidget* graph = forms.Load("STRfrmGraph");
  if (QWidget* sub = forms.SubWindow("STRfrmGraph")) sub->setWindowState(Qt::WindowNoState);
  if (auto* loads = dynamic_cast<core::InputGraphLoads*>(graph)) {
    loads->LoadTailwaterRatingData();
    loads->mnuFrame_Click();
  }
  forms.Show("STRfrmGraph");
}

const char* TailwaterPage::FormName() {
  return kForm;
}

namespace {
const gui::FormRegistration registration(
    kForm, {.create = [](gui::Platform& p) -> QWidget* { return new TailwaterPage(p); },
            .reset = [](gui::Platform& p) { p.project().frmPSRatingTable.reset(); }});
}  // namespace

}  // namespace orvane::inputdam
