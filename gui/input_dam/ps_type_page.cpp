/*
 * Shows six mutually exclusive options and keeps the checked one in step with the project's
 * frmPSType model. Each button's group id is the numeric value of its Type, so a plain cast
 * converts between button and model both ways. A click writes the model at once, while
 * construction and each show read it back. Next then reads the model, not the buttons, and goes
 * either to the tailwater rating page or to the conduit page, which it lays out for the chosen
 * inlet type first.
 */
#include "gui/input_dam/ps_type_page.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPushButton>

#include "gui/input_dam/conduit_page.h"
#include "gui/pagekit/widgets.h"
#include "gui/platform/platform.h"

namespace orvane::inputdam {

namespace {

constexpr const char* kForm = "frmPSType";

const pagekit::PageSpec kSpec{.form = kForm,
                              .caption = "Principal Spillway Type",
                              .helpTopic = "html\\PrincipalSpillwayType.htm",
                              .prevIsCancel = true,
                              .prevName = "cmdPrevious"};

using Type = deck::frmPSType::Type;

}  // namespace

PSTypePage::PSTypePage(gui::Platform& platform, QWidget* parent)
    : pagekit::InputPage(platform, kSpec, parent) {
  Frame6 = pagekit::MakeFrame(this, "Frame6", "", 240, 240, 7815, 4455);
  const struct {
    QRadioButton** button;
    const char* name;
    const char* caption;
    Type type;
  } options[] = {
      {&optSingleCir, "optSingleCir", "Single Stage Inlet, Circular Conduit", Type::optSingleCir},
      {&optSingleRec, "optSingleRec", "Single Stage Inlet, Rectangular Conduit",
       Type::optSingleRec},
      {&optTwoCir, "optTwoCir", "Two Stage Inlet, Circular Conduit", Type::optTwoCir},
      {&optTwoRec, "optTwoRec", "Two Stage Inlet, Rectangular Conduit", Type::optTwoRec},
      {&optHood, "optHood", "Hood Inlet, Circular Conduit", Type::optHood},
      {&optNone, "optNone", "No Principal Spillway", Type::optNone},
  };
  group_ = new QButtonGroup(this);
  double top = 600;
  for (const auto& o : options) {
    *o.button = pagekit::MakeOption(Frame6, o.name, o.caption, 1320, top, 5400, 300);
    // The id must stay the enum value, since both the click handler and SyncFromModel cast it
    // without a lookup table.
    group_->addButton(*o.button, static_cast<int>(o.type));
    top += 600;
  }
  for (QRadioButton* b : {optSingleCir, optSingleRec, optTwoCir, optTwoRec, optHood})
    b->installEventFilter(this);
  // optNone comes after the command buttons here, although it stands directly below optHood on the
  // page.
  SetTabOrder({optSingleCir, optSingleRec, optTwoCir, optTwoRec, optHood, cmdNext, cmdPrev, cmdHome,
               cmdHelp, optNone});
  // Qt raises idClicked for clicks and not for checks set in code, so showing the model cannot
  // write back into it and needs no guard flag.
  connect(group_, &QButtonGroup::idClicked, this,
          [this](int id) { this->platform().project().frmPSType.type = static_cast<Type>(id); });
  SyncFromModel();
}

const char* PSTypePage::FormName() {
  return kForm;
}

void PSTypePage::SyncFromModel() {
  pagekit::ShowChoice(group_, static_cast<int>(platform().project().frmPSType.type));
}

void PSTypePage::showEvent(QShowEvent* e) {
  // The parser fills the model while the page is hidden.
  SyncFromModel();
  pagekit::InputPage::showEvent(e);
}

bool PSTypePage::eventFilter(QObject* watched, QEvent* event) {
  // Enter on a type option moves to Next; a second Enter presses it (the page kit's buttons
  // take Enter). "No Principal Spillway" has no key handler.
  if (event->type() == QEvent::KeyPress && watched != optNone &&
      qobject_cast<QRadioButton*>(watched)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Key_Return is the main key and Key_Enter the one on the keypad. Returning true consumes the
    // press, so the same keystroke does not go on to the option.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      cmdNext->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return pagekit::InputPage::eventFilter(watched, event);
}

void PSTypePage::cmdNext_Click() {
  const auto& f = platform().project().frmPSType;
  auto& forms = platform().forms();
  if (f.optNone()) {
    forms.Show("frmPSRatingTable");
  } else {
    // The conduit page is loaded and initialized before it is shown, so it appears with the rows
    // of the current type. If the loaded widget is not a ConduitPage the cast gives null and the
    // layout step is skipped.
    QWidget* w = forms.Load("frmPSConduit");
    if (QWidget* sub = forms.SubWindow("frmPSConduit")) sub->setWindowState(Qt::WindowNoState);
    if (auto* conduit = dynamic_cast<ConduitPage*>(w))
      conduit->Initialize(pagekit::InletType(f.type));
    forms.Show("frmPSConduit");
  }
  forms.Hide(kForm);
}

namespace {
const gui::FormRegistration registration(
    kForm, {.create = [](gui::Platform& p) -> QWidget* { return new PSTypePage(p); },
            .reset = [](gui::Platform& p) { p.project().frmPSType.reset(); }});
}  // namespace

}  // namespace orvane::inputdam
