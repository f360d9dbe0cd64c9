/*
 * Builds and runs a three-tab form of text boxes bound to the project's conduit data, with rows,
 * captions and help that depend on the inlet type held by another form. One table drives the
 * creation of boxes and labels. Each edit goes straight to the model, and SyncFromModel brings the
 * model back, with syncing_ breaking the loop between the two. Initialize applies the computed
 * layout to the widgets and keeps it in layout_, which the checks and focus moves then consult, so
 * it must match what is on screen. Keys in the conduit family boxes pass through eventFilter,
 * where Enter leads to Leave, which refuses the text or moves the focus on.
 */
#include "gui/input_dam/conduit_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <string_view>

#include "gui/pagekit/widgets.h"
#include "gui/platform/beep.h"
#include "gui/platform/grid_view.h"
#include "gui/platform/help.h"
#include "gui/platform/menu_paste.h"
#include "gui/platform/number_box.h"
#include "gui/platform/platform.h"
#include "gui/platform/text.h"

namespace orvane::inputdam {

namespace {

constexpr const char* kForm = "frmPSConduit";

// The help topic is left empty because it varies with the inlet type; cmdHelp_Click picks it at
// each click.
const pagekit::PageSpec kSpec{
    .form = kForm, .caption = "Principal Spillway", .helpTopic = "", .prevName = "cmdPrevious"};

using Conduit = deck::frmPSConduit;

// The member pointer lets the same row serve both directions: SyncFromModel reads the field
// through it and the textChanged handler writes it.
struct Box {
  const char* name;
  std::string Conduit::*member;
  // Read only when ConduitLabelOf gives the box a label number, so a row with a null caption
  // relies on getting a negative one.
  const char* caption;  // of its label as created
};

// The names are the keys of boxes_ and of the layout, tab and label lookups. Renaming one here
// alone makes boxes_.at() throw in the tab order below.
const Box kBoxes[] = {
    {"txtHighStageCrest", &Conduit::txtHighStageCrest, "High Stage Crest Elevation, Feet:"},
    {"txtWeirLength", &Conduit::txtWeirLength, "Weir Length, Feet:"},
    {"txtLowStageCrest", &Conduit::txtLowStageCrest, "Low Stage Orifice Crest Elevation, Feet:"},
    {"txtOrificeHeight", &Conduit::txtOrificeHeight, "Low Stage Orifice Height, Feet:"},
    {"txtOrificeWidth", &Conduit::txtOrificeWidth, "Low Stage Orifice Width, Feet:"},
    {"txtNumOfConduit", &Conduit::txtNumOfConduit, "Number of Conduits:"},
    {"txtDiameterOfConduit", &Conduit::txtDiameterOfConduit, "Conduit Diameter, Inches:"},
    {"txtHeight", &Conduit::txtHeight, "Conduit Height, Feet:"},
    {"txtHorizInToBen", &Conduit::txtHorizInToBen, "Horiz. Distance, Inlet to Bend, Feet:"},
    {"txtHorizBenToOut", &Conduit::txtHorizBenToOut, "Horiz. Distance, Bend to Outlet, Feet:"},
    {"txtInvertElevAtRiser", &Conduit::txtInvertElevAtRiser,
     "Conduit Invert Elevation at Riser, Feet:"},
    {"txtInvertElevAtOutlet", &Conduit::txtInvertElevAtOutlet,
     "Conduit Invert Elevation at Outlet, Feet:"},
    {"txtElevationAtBend", &Conduit::txtElevationAtBend, "Elevation at Bend, Feet: "},
    {"txtElevationAtOutlet", &Conduit::txtElevationAtOutlet, "Elevation at Outlet, Feet:"},
    {"txtManning", &Conduit::txtManning, "Conduit Manning's \"n\" Value:"},
    {"txtEntranceLossCoefficient", &Conduit::txtEntranceLossCoefficient,
     "Entrance Loss Coefficient, Ke:"},
    {"txtWeirInletCoefficient", &Conduit::txtWeirInletCoefficient, nullptr},
    {"txtOrificeLowStageWeirFlow", &Conduit::txtOrificeLowStageWeirFlow, "Weir Coefficient:"},
    {"txtOrificeLowStageFullFlow", &Conduit::txtOrificeLowStageFullFlow,
     "Orifice Discharge Coefficient:"},
    {"txtConduitOrificeDischargeCoefficient", &Conduit::txtConduitOrificeDischargeCoefficient,
     "Entrance Orifice Discharge Coefficient:"},
    {"txtConduitOrificeArea", &Conduit::txtConduitOrificeArea,
     "Entrance (Orifice) Area (sq. ft.):"},
    {"txtFilletSize", &Conduit::txtFilletSize, "Rectangular Conduit Fillet (inches):"},
    {"txtHighStageWeirCoefficient", &Conduit::txtHighStageWeirCoefficient, "Weir Coefficient:"},
    {"txtLengthOfConduit", &Conduit::txtLengthOfConduit, "Length of Conduits, Feet:"},
    {"txtHoodWeirInletCoefficient", &Conduit::txtHoodWeirInletCoefficient, "Weir Coefficient:"},
};

}  // namespace

// The order matters: frames exist before placeOf hands them out, boxes before the tab order names
// them, and the model is loaded before Initialize, which reads the state of optStraightPipe.
ConduitPage::ConduitPage(gui::Platform& platform, QWidget* parent)
    : pagekit::InputPage(platform, kSpec, parent) {
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  gui::SetGeometryTwips(SSTab1, 120, 60, 8160, 5220);
  QWidget* tabs[3];
  const char* tabNames[] = {"Frame1", "Frame2", "Frame4"};
  const char* tabCaptions[] = {"Inlet", "Conduit", "Coefficients"};
  // The pages are added in the order of ConduitTab's values, since FocusControl, Activated and
  // AimAt cast that enum to a tab index.
  for (int i = 0; i < 3; ++i) {
    tabs[i] = new QWidget;
    tabs[i]->setObjectName(tabNames[i]);
    SSTab1->addTab(tabs[i], tabCaptions[i]);
  }
  QWidget* coefficients = tabs[2];
  // The two options get a frame of their own because Qt makes radio buttons exclusive among those
  // with the same parent.
  Frame3 = pagekit::MakeFrame(tabs[1], "Frame3", "", 600, 1040, 6375, 975);
  optBendInPipe = pagekit::MakeOption(Frame3, "optBendInPipe", "Bend in Pipe", 360, 200, 3000);
  optStraightPipe = pagekit::MakeOption(Frame3, "optStraightPipe", "Straight Pipe", 360, 560, 3000);
  Frame4a = pagekit::MakeFrame(coefficients, "Frame4a", "Inlet", 840, 600, 6015, 735);
  Frame4b = pagekit::MakeFrame(coefficients, "Frame4b", "Low Stage Orifice", 840, 1440, 6015, 1215);
  Frame4c = pagekit::MakeFrame(coefficients, "Frame4c", "Conduit", 840, 2760, 6015, 1575);

  // Where each box stands as created: its container and its top; rows of the Inlet and
  // Conduit tabs are set by the layout.
  auto placeOf = [&](const std::string& name) -> std::pair<QWidget*, double> {
    if (name == "txtEntranceLossCoefficient") return {coefficients, 240};
    // These two boxes are created on the same spot and would cover each other if a layout showed
    // both there.
    if (name == "txtHoodWeirInletCoefficient" || name == "txtWeirInletCoefficient")
      return {coefficients, 840};
    if (name == "txtHighStageWeirCoefficient") return {Frame4a, 300};
    if (name == "txtOrificeLowStageWeirFlow") return {Frame4b, 300};
    if (name == "txtOrificeLowStageFullFlow") return {Frame4b, 720};
    if (name == "txtConduitOrificeDischargeCoefficient") return {Frame4c, 300};
    if (name == "txtConduitOrificeArea") return {Frame4c, 720};
    if (name == "txtFilletSize") return {Frame4c, 1140};
    // The 240 is only a starting top; Initialize moves each control whose layout row is above 0.
    return {ConduitTabOf(name) == ConduitTab::Inlet ? tabs[0] : tabs[1], 240};
  };
  for (const Box& b : kBoxes) {
    const auto [parentWidget, top] = placeOf(b.name);
    const bool inFrame =
        parentWidget == Frame4a || parentWidget == Frame4b || parentWidget == Frame4c;
    // Positions are relative to the parent, so boxes inside a frame use their own columns. The
    // label fills the gap less 120 twips: in a frame, 4560 - 360 - 120 = 4080.
    const double labelLeft = inFrame ? 360 : kConduitLabelLeft;
    const double boxLeft = inFrame ? 4560 : kConduitBoxLeft;
    boxes_[b.name] = pagekit::MakeBox(parentWidget, b.name, boxLeft, top, 1215);
    // A box takes no more characters than its field of the deck keeps.
    const std::string_view name = b.name;
    // The comparison needs the string_view: == on the plain char pointers would compare addresses,
    // not text.
    boxes_[b.name]->setMaxLength(name == "txtNumOfConduit" || name == "txtLengthOfConduit" ? 5
                                                                                           : 10);
    const int index = ConduitLabelOf(b.name);
    if (index >= 0) {
      const std::string labelName = "Label" + std::to_string(index);
      labels_[index] = pagekit::MakeLabel(parentWidget, labelName.c_str(), b.caption, labelLeft,
                                          top, boxLeft - labelLeft - 120);
    }
  }

  // Focus order is kept apart from the order of kBoxes. A box added to the table must also be
  // added here to get a defined place in the order.
  QList<QWidget*> order;
  for (const char* name : {"txtHighStageCrest",
                           "txtWeirLength",
                           "txtLowStageCrest",
                           "txtOrificeHeight",
                           "txtOrificeWidth",
                           "txtNumOfConduit",
                           "txtDiameterOfConduit",
                           "txtHeight",
                           "txtHorizInToBen",
                           "txtHorizBenToOut",
                           "txtInvertElevAtRiser",
                           "txtInvertElevAtOutlet",
                           "txtElevationAtBend",
                           "txtElevationAtOutlet",
                           "txtManning",
                           "txtEntranceLossCoefficient",
                           "txtWeirInletCoefficient",
                           "txtOrificeLowStageWeirFlow",
                           "txtOrificeLowStageFullFlow",
                           "txtConduitOrificeDischargeCoefficient",
                           "txtConduitOrificeArea",
                           "txtFilletSize",
                           "txtHighStageWeirCoefficient",
                           "txtLengthOfConduit"})
    order.push_back(boxes_.at(name));
  order << optBendInPipe << optStraightPipe << cmdNext << cmdPrev << cmdHome << cmdHelp << SSTab1
        << boxes_.at("txtHoodWeirInletCoefficient");
  SetTabOrder(order);

  for (const Box& b : kBoxes) {
    QLineEdit* e = boxes_.at(b.name);
    // The model takes every edit at once, before Leave has judged it. While SyncFromModel fills
    // the boxes nothing is written back.
    connect(e, &QLineEdit::textChanged, this, [this, member = b.member](const QString& t) {
      if (!syncing_) platform_model()->*member = gui::ToModel(t);
    });
    // Family boxes get their key, paste and leave rules from this page's eventFilter and Leave;
    // the rest are handed to NumberBox instead.
    if (IsConduitFamilyBox(b.name)) {
      e->installEventFilter(this);
      gui::RouteMenuPaste(e);
      GateBox(e);
    } else {
      gui::NumberBox(e);
    }
  }
  auto bend = [this] {
    if (syncing_) return;
    auto& f = *platform_model();
    f.pipe = optStraightPipe->isChecked() ? Conduit::Pipe::optStraightPipe
                                          : Conduit::Pipe::optBendInPipe;
    ApplyBendRule();
  };
  connect(optBendInPipe, &QRadioButton::clicked, this, bend);
  connect(optStraightPipe, &QRadioButton::clicked, this, bend);

  SyncFromModel();
  Initialize(RuleType());
}

const char* ConduitPage::FormName() {
  return kForm;
}

deck::frmPSConduit* ConduitPage::platform_model() const {
  return &platform().project().frmPSConduit;
}

// Read from the project at each call, so a type changed on the other form takes effect at the next
// Activated or help click.
int ConduitPage::RuleType() const {
  return pagekit::InletType(platform().project().frmPSType.type);
}

// Tries the boxes, then the numbered labels ("Label14" looks up 14), then any child by object
// name. Gives null for an unknown name, but std::stoi throws if no digits follow "Label".
QWidget* ConduitPage::control(const std::string& name) const {
  if (auto b = boxes_.find(name); b != boxes_.end()) return b->second;
  if (name.rfind("Label", 0) == 0) {
    const int i = std::stoi(name.substr(5));
    if (auto l = labels_.find(i); l != labels_.end()) return l->second;
    return nullptr;
  }
  return findChild<QWidget*>(QString::fromStdString(name));
}

void ConduitPage::SyncFromModel() {
  syncing_ = true;
  const auto& f = *platform_model();
  for (const Box& b : kBoxes) pagekit::ShowText(boxes_.at(b.name), f.*(b.member));
  // In an exclusive group Qt ignores setChecked(false) on the checked button. Without lifting the
  // rule, a model holding neither choice would leave the old button checked.
  optBendInPipe->setAutoExclusive(false);
  optStraightPipe->setAutoExclusive(false);
  optBendInPipe->setChecked(f.pipe == Conduit::Pipe::optBendInPipe);
  optStraightPipe->setChecked(f.pipe == Conduit::Pipe::optStraightPipe);
  optBendInPipe->setAutoExclusive(true);
  optStraightPipe->setAutoExclusive(true);
  syncing_ = false;
}

// Touches only the controls the layout names; any other keeps its place and visibility. Names with
// no widget are skipped.
void ConduitPage::Initialize(int inletType) {
  layout_ = ConduitLayoutFor(inletType, optStraightPipe->isChecked());
  for (const auto& [name, c] : layout_.controls) {
    QWidget* w = control(name);
    if (w == nullptr) continue;
    // Row 0 means the control stays where the constructor put it.
    if (c.row > 0) {
      const bool isLabel = name.rfind("Label", 0) == 0;
      gui::MoveTwips(w, isLabel ? kConduitLabelLeft : kConduitBoxLeft, ConduitRowTop(c.row));
    }
    if (c.caption) {
      if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(QString::fromStdString(*c.caption));
    }
    w->setVisible(c.visible);
  }
  Frame4a->setTitle(QString::fromStdString(layout_.frame4aCaption));
  setWindowTitle(QString::fromStdString(layout_.windowCaption));
}

void ConduitPage::ApplyBendRule() {
  // The bend rule touches only the hood's bend rows; the rest of the layout stands.
  const ConduitLayout l = ConduitLayoutFor(5, optStraightPipe->isChecked());
  for (const char* name : {"txtHorizBenToOut", "Label14", "txtElevationAtBend", "Label15"}) {
    // layout_ is changed together with the widget, because Leave and CheckBox ask layout_ and not
    // the widget whether a box is in use.
    layout_.controls[name].visible = l.controls.at(name).visible;
    control(name)->setVisible(l.controls.at(name).visible);
  }
  // The caption is dereferenced below, so the layout for type 5 must always give Label13 one.
  layout_.controls["Label13"].caption = l.controls.at("Label13").caption;
  label(13)->setText(QString::fromStdString(*l.controls.at("Label13").caption));
}

void ConduitPage::showEvent(QShowEvent* e) {
  // The parser fills the model while the page is hidden.
  SyncFromModel();
  pagekit::InputPage::showEvent(e);
}

// Lays the page out afresh, returns to the first tab and focuses the first visible box of the
// three. With the low stage crest hidden and the high stage crest shown, the latter gets the
// focus.
void ConduitPage::Activated() {
  Initialize(RuleType());
  SSTab1->setCurrentIndex(static_cast<int>(ConduitTab::Inlet));
  for (const char* name : {"txtLowStageCrest", "txtHighStageCrest", "txtDiameterOfConduit"}) {
    if (layout_.Visible(name)) {
      // After the sub-window has finished its own activation, which restores its last focus.
      QPointer<QLineEdit> box(boxes_.at(name));
      box->setFocus(Qt::OtherFocusReason);
      // By the time this runs the box may be destroyed or hidden, hence the QPointer and the
      // visibility test.
      QTimer::singleShot(0, this, [box] {
        if (box && box->isVisible()) box->setFocus(Qt::OtherFocusReason);
      });
      break;
    }
  }
}

void ConduitPage::cmdHelp_Click() {
  gui::ShowHelpTopic(this, ConduitHelpTopic(RuleType()));
}

// The tab is switched first, as a box on a hidden tab cannot take the focus yet. Any name other
// than cmdNext must be a key of boxes_, or at() throws.
void ConduitPage::FocusControl(const std::string& name) {
  if (name == "cmdNext") {
    cmdNext->setFocus(Qt::OtherFocusReason);
    return;
  }
  const ConduitTab tab = ConduitTabOf(name);
  if (SSTab1->currentIndex() != static_cast<int>(tab))
    SSTab1->setCurrentIndex(static_cast<int>(tab));
  boxes_.at(name)->setFocus(Qt::OtherFocusReason);
}

// Returns true when the text is accepted. The message and the focus moves can lead back here, so
// inLeave_ lets a nested call pass without a second check. A message takes precedence over a focus
// move.
bool ConduitPage::Leave(QLineEdit* box) {
  if (inLeave_) return true;
  inLeave_ = true;
  const std::string name = box->objectName().toStdString();
  const ConduitLeave out =
      ConduitLeaveBox(name, gui::ToModel(box->text()), EnterPending,
                      [this](const std::string& n) { return layout_.Visible(n); });
  if (out.emptyBox) box->clear();
  if (!out.message.empty()) {
    // The refused box keeps the focus, on its tab.
    Refuse(out.message, "Data Check", deck::MsgIcon::Exclamation, box);
  } else if (out.focus) {
    FocusControl(*out.focus);
  }
  inLeave_ = false;
  return out.message.empty();
}

// When the base class cannot reach the target, a box that the layout hides but that holds text is
// shown and tried again. layout_ stays unchanged, so CheckBox still passes that box and the next
// Initialize applies the layout's visibility again.
bool ConduitPage::AimAt(const gui::CaretAim& aim) {
  if (pagekit::InputPage::AimAt(aim)) return true;
  const auto b = boxes_.find(aim.control);
  if (b == boxes_.end() || layout_.Visible(aim.control) || b->second->text().trimmed().isEmpty())
    return false;
  QWidget* tab = SSTab1->widget(static_cast<int>(ConduitTabOf(aim.control)));
  const int index = ConduitLabelOf(aim.control);
  const std::initializer_list<QWidget*> shown = {b->second, index >= 0 ? label(index) : nullptr};
  // Parents are shown too, since a box inside a hidden frame stays invisible. The climb stops
  // below the tab page, whose visibility belongs to the QTabWidget.
  for (QWidget* w : shown)
    for (; w != nullptr && w != tab; w = w->parentWidget()) w->show();
  return pagekit::InputPage::AimAt(aim);
}

// Hidden boxes pass unchecked, so text left in a row the current inlet type does not use cannot
// hold the user on the page.
bool ConduitPage::CheckBox(QWidget* box) {
  auto* edit = qobject_cast<QLineEdit*>(box);
  if (edit == nullptr || !layout_.Visible(edit->objectName().toStdString())) return true;
  return Leave(edit);
}

bool ConduitPage::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box == nullptr) return pagekit::InputPage::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn: {
      // The whole text is selected, also after a click placed the cursor.
      QPointer<QLineEdit> b(box);
      // Deferred until the current event is done, because the line edit's own handling of the
      // click comes later and would drop the selection.
      QTimer::singleShot(0, box, [b] {
        if (b && b->hasFocus()) b->selectAll();
      });
      break;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // The editing shortcuts (Ctrl+A, Ctrl+Z, Ctrl+C, Ctrl+X) type nothing and are the box's
      // own; a paste passes when typing its text would.
      if (key->matches(QKeySequence::Paste)) {
        // Only Accept passes, so a character that counts as Enter when typed is not taken from a
        // paste.
        const std::string refused = gui::PasteIntoNumberBox(
            box, [](int code, int) { return ConduitFamilyKey(code) == FamilyKey::Accept; });
        if (!refused.empty()) {
          gui::Beep();
          Refuse(refused, "Data Check", deck::MsgIcon::Exclamation, box);
        }
        // Consumed in both cases; otherwise the line edit would run its own paste as well.
        return true;
      }
      const int code = gui::NumberKeyCode(key);
      // A negative code is left to the base class and the line edit.
      if (code < 0) break;
      switch (ConduitFamilyKey(code)) {
        case FamilyKey::Accept:
          return gui::TypeNumberKey(box, key);
        case FamilyKey::Enter:
          // Set before the call because Leave hands the flag to ConduitLeaveBox. The key is
          // consumed even when the text is refused.
          EnterPending = true;
          Leave(box);
          return true;
        case FamilyKey::Refuse:
          gui::Beep();
          return true;
      }
      break;
    }
    default:
      break;
  }
  return pagekit::InputPage::eventFilter(watched, event);
}

namespace {
// Registers during static initialisation. The reset clears only the model; a page that already
// exists shows the change at its next SyncFromModel.
const gui::FormRegistration registration(
    kForm, {.create = [](gui::Platform& p) -> QWidget* { return new ConduitPage(p); },
            .reset = [](gui::Platform& p) { p.project().frmPSConduit.reset(); }});
}  // namespace

}  // namespace orvane::inputdam
