/*
 * Builds the page's controls in the constructor, wires them to the project's frmHeadcut model and
 * registers the page by name. Edits go straight from a box or option into the model, and
 * SyncFromModel carries the model back to the controls, so the model holds the state that counts.
 * The decisions are made in the headcut rules: HeadcutViewOf says how the coefficient frame looks,
 * and PlotHeadcut checks the boxes and fills the project's relation values. Plot then opens the
 * graph or refuses, while Next goes to the home page and starts the build from there.
 */
#include "gui/input_dam/headcut_page.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/input_dam/headcut_rules.h"
#include "gui/platform/geometry.h"
#include "gui/platform/number_box.h"
#include "gui/platform/platform.h"
#include "gui/platform/shell_ports.h"
#include "gui/platform/text.h"

namespace orvane::inputdam {

namespace {

// One name serves the page spec, the registration, FormName and the Hide call in cmdNext_Click, so
// these must stay equal for the page to find itself in the registry.
constexpr const char* kForm = "frmHeadcut";

const pagekit::PageSpec kSpec{.form = kForm,
                              .caption = "Auxiliary Spillway Erosion Headcut Model Selection",
                              .helpTopic = "html\\SelectionScreen.htm",
                              .plot = true,
                              .homeUnloads = false,
                              .nextCaption = "&Run Simulation",
                              .prevName = "cmdPrevious"};

using Method = deck::frmHeadcut::Method;
using RateForm = deck::frmHeadcut::RateForm;

QLabel* Label(QWidget* parent, const char* name, const char* text, double left, double top,
              double width, double height, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setWordWrap(true);
  l->setAlignment(align);
  gui::SetGeometryTwips(l, left, top, width, height);
  return l;
}

// The object name must match the control name in HeadcutPlot::missing, because cmdPlot_Click finds
// the box to fill by that name.
QLineEdit* Box(QWidget* parent, const char* name, double left, double top) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  gui::SetGeometryTwips(e, left, top, 1095, 315);
  gui::GuardLatin1(e);
  gui::NumberBox(e);  // every box of the page holds a number
  return e;
}

QRadioButton* Option(QWidget* parent, const char* name, const char* text, double left, double top,
                     double width, bool bold = false) {
  auto* b = new QRadioButton(text, parent);
  b->setObjectName(name);
  if (bold) {
    // Works on a copy of the button's current font, so only the weight changes and the page's
    // point size is kept.
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
  }
  gui::SetGeometryTwips(b, left, top, width, 300);
  return b;
}

}  // namespace

HeadcutPage::HeadcutPage(gui::Platform& platform, QWidget* parent)
    : pagekit::InputPage(platform, kSpec, parent) {
  // Set on the page itself, the font propagates to the child widgets, which therefore need no size
  // of their own.
  QFont small = font();
  small.setPointSizeF(8);
  setFont(small);
  Frame1 = new QGroupBox("Auxiliary Spillway Erosion Headcut Model", this);
  Frame1->setObjectName("Frame1");
  gui::SetGeometryTwips(Frame1, 240, 240, 7695, 4815);
  optKELM = Option(Frame1, "optKELM", "KELM", 360, 480, 1500, true);
  optMORDU = Option(Frame1, "optMORDU", "MORDU", 360, 840, 1500, true);
  // The button ids are the enum values of the model. The click handlers can cast an id back to the
  // enum, and SyncFromModel can find the button for a stored value.
  method_ = new QButtonGroup(this);
  method_->addButton(optKELM, static_cast<int>(Method::optKELM));
  method_->addButton(optMORDU, static_cast<int>(Method::optMORDU));

  // Holds both relations with their labels, boxes and options, so that hiding this one frame hides
  // them all. Positions inside it are relative to the frame, not to the page.
  Frame2 = new QGroupBox(Frame1);
  Frame2->setObjectName("Frame2");
  gui::SetGeometryTwips(Frame2, 720, 1320, 6375, 3135);
  lblThreshold = Label(Frame2, "lblThreshold", "Threshold Equation:", 360, 0, 2000, 255);
  lblCoeff1 = Label(Frame2, "lblCoeff1", "Threshold Coefficient ( ft^3 / s )", 600, 480, 1560, 615,
                    Qt::AlignHCenter | Qt::AlignTop);
  txta1 = Box(Frame2, "txta1", 2280, 480);
  lblExp1 = Label(Frame2, "lblExp1", "Exponent", 4125, 480, 855, 255);
  txtb1 = Box(Frame2, "txtb1", 5040, 480);
  lblRate = Label(Frame2, "lblRate", "Rate Equation:", 360, 1200, 1800, 255);
  optSemiLog = Option(Frame2, "optSemiLog", "Semi-Log", 2400, 1200, 1500);
  optLogLog = Option(Frame2, "optLogLog", "Log-Log", 4200, 1200, 1500);
  rateForm_ = new QButtonGroup(this);
  rateForm_->addButton(optSemiLog, static_cast<int>(RateForm::optSemiLog));
  rateForm_->addButton(optLogLog, static_cast<int>(RateForm::optLogLog));
  lblCoeff2 = Label(Frame2, "lblCoeff2", "Rate Coefficient   (ft/h) / (ft^3 / s)^1/3", 600, 1680,
                    1560, 615);
  txta2 = Box(Frame2, "txta2", 2280, 1800);
  lblExp2 = Label(Frame2, "lblExp2", kRateConstantCaption, 3480, 1680, 1455, 615);
  txtb2 = Box(Frame2, "txtb2", 5160, 1800);
  lblLimit = Label(Frame2, "lblLimit", "     Rate Limit       (ft/h) / (ft^3 / s)^1/3", 600, 2400,
                   1560, 615);
  txtc2 = Box(Frame2, "txtc2", 2280, 2400);

  SetTabOrder({optKELM, optMORDU, txta1, txtb1, optSemiLog, optLogLog, txta2, txtb2, txtc2, cmdNext,
               cmdPrev, cmdHome, cmdHelp, cmdPlot});

  // idClicked comes from user clicks only, not from setChecked, so SyncFromModel can set the
  // buttons without re-entering this handler. The sync is needed here to show or hide Frame2 for
  // the new method.
  connect(method_, &QButtonGroup::idClicked, this, [this](int id) {
    this->platform().project().frmHeadcut.method = static_cast<Method>(id);
    SyncFromModel();
  });
  connect(rateForm_, &QButtonGroup::idClicked, this, [this](int id) {
    this->platform().project().frmHeadcut.rateForm = static_cast<RateForm>(id);
    SyncFromModel();
  });
  const struct {
    QLineEdit* box;
    std::string deck::frmHeadcut::*field;
  } boxes[] = {{txta1, &deck::frmHeadcut::txta1},
               {txtb1, &deck::frmHeadcut::txtb1},
               {txta2, &deck::frmHeadcut::txta2},
               {txtb2, &deck::frmHeadcut::txtb2},
               {txtc2, &deck::frmHeadcut::txtc2}};
  for (const auto& b : boxes) {
    // The member pointer is captured by value, since the loop variable is gone when the signal
    // arrives. textChanged also fires on setText, so text placed by SyncFromModel passes through
    // here as well.
    connect(b.box, &QLineEdit::textChanged, this, [this, field = b.field](const QString& text) {
      this->platform().project().frmHeadcut.*field = gui::ToModel(text);
    });
  }
  // Comes last because it touches both groups, the five boxes, Frame2 and lblExp2, which must all
  // exist by then.
  SyncFromModel();
}

const char* HeadcutPage::FormName() {
  return kForm;
}

void HeadcutPage::SyncFromModel() {
  const deck::frmHeadcut& m = platform().project().frmHeadcut;
  auto check = [](QButtonGroup* group, int id) {
    // Nothing selected is possible: the group lets go of its buttons for that.
    group->setExclusive(false);
    // A stored value that no button carries leaves the whole group unchecked. While a group is
    // exclusive, Qt ignores setChecked(false) on its checked button, so the old choice would
    // otherwise remain.
    for (QAbstractButton* b : group->buttons()) b->setChecked(group->id(b) == id);
    group->setExclusive(true);
  };
  check(method_, static_cast<int>(m.method));
  check(rateForm_, static_cast<int>(m.rateForm));
  const std::pair<QLineEdit*, const std::string*> boxes[] = {{txta1, &m.txta1},
                                                             {txtb1, &m.txtb1},
                                                             {txta2, &m.txta2},
                                                             {txtb2, &m.txtb2},
                                                             {txtc2, &m.txtc2}};
  for (const auto& [box, text] : boxes) {
    const QString t = gui::FromModel(*text);
    // Equal text is left alone, because setText would move the cursor to the end and drop the undo
    // history even when nothing changed.
    if (box->text() != t) box->setText(t);
  }
  const HeadcutView v = HeadcutViewOf(m);
  Frame2->setEnabled(v.frame2);
  Frame2->setVisible(v.frame2);
  lblExp2->setText(QString::fromLatin1(v.lblExp2));
  // Only the left edge varies: 3480 twips for the rate constant caption, 3400 with Log-Log. The
  // top repeats the constructor's 1680, so the two must be changed together.
  gui::MoveTwips(lblExp2, v.lblExp2Left, 1680);
}

void HeadcutPage::showEvent(QShowEvent* e) {
  // The spillway deck reader fills the model while the page is hidden.
  SyncFromModel();
  pagekit::InputPage::showEvent(e);
}

void HeadcutPage::cmdPlot_Click() {
  gui::FormRegistry& forms = platform().forms();
  forms.ResetView("frmHeadcutGraph");
  // Trims the box texts in the model and sets the relation values in the project; the widgets
  // still hold the untrimmed text until the sync below.
  const HeadcutPlot r = PlotHeadcut(platform().project());
  SyncFromModel();  // the boxes without their blanks
  if (r.insufficient) {
    // The keys go to the box to fill (they stayed on Plot, where typing went nowhere).
    Refuse(kRequiredValues, kInsufficientInput, deck::MsgIcon::None,
           Frame2->findChild<QLineEdit*>(QString::fromStdString(r.missing)));
    return;
  }
  // Both flags are false when neither method is selected; Plot then opens nothing and gives no
  // message.
  if (r.showGraph) forms.Show("frmHeadcutGraph");
}

void HeadcutPage::cmdNext_Click() {
  gui::FormRegistry& forms = platform().forms();
  forms.Show(pagekit::kHome);
  forms.Hide(kForm);
  // The build command belongs to the home page, so it is reached through that page's command
  // interface. Without one, the click ends with the change of page.
  if (auto* home = gui::HomeCommandsOf(platform(), true)) home->mnuBuildFileFromOtherScreen_Click();
}

namespace {
// Registers the page during static initialisation. The reset clears the model only; a page that
// already exists takes up the cleared values at its next SyncFromModel, at the latest when it is
// shown.
const gui::FormRegistration registration(
    kForm, {.create = [](gui::Platform& p) -> QWidget* { return new HeadcutPage(p); },
            .reset = [](gui::Platform& p) { p.project().frmHeadcut.reset(); }});
}  // namespace

}  // namespace orvane::inputdam
