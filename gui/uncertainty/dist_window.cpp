/*
 * Builds the distribution editor's widgets in code and keeps them in step with logic_, which holds
 * the state and the rules. Typing travels from a box into logic_ through textChanged, while a
 * choice in a list calls a click method of logic_ and comes back through SyncFromLogic. The
 * syncing_ flag marks that return trip, so widgets being refreshed do not report their new
 * contents as edits. Key presses are judged by logic_ in eventFilter before a box sees them. OK
 * and the close box both end in cmdOK_Click, which hides the window only when logic_ accepts the
 * entries.
 */
#include "gui/uncertainty/dist_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>

#include "gui/platform/beep.h"
#include "gui/platform/geometry.h"
#include "gui/platform/grid_view.h"
#include "gui/platform/input_gate.h"
#include "gui/platform/menu_paste.h"
#include "gui/platform/number_box.h"
#include "gui/platform/platform.h"
#include "gui/platform/text.h"

namespace orvane::uncertainty {

namespace {

// Position and size are in twips relative to the parent, which also owns the label, so callers may
// drop the returned pointer.
QLabel* Label(QWidget* parent, const char* text, double l, double t, double w, double h = 285) {
  auto* label = new QLabel(text, parent);
  gui::SetGeometryTwips(label, l, t, w, h);
  return label;
}

QLineEdit* Box(QWidget* parent, double l, double t, double w) {
  auto* box = new QLineEdit(parent);
  gui::SetGeometryTwips(box, l, t, w, 315);
  gui::GuardLatin1(box);
  return box;
}

}  // namespace

// The order matters towards the end: widgets first, then connections and the two hooks, then Load
// and SyncFromLogic. Load can already report an unknown kind through logic_.message, and
// SyncFromLogic writes to nearly all the widgets.
DistWindow::DistWindow(gui::Platform& platform) : platform_(platform), logic_(platform.project()) {
  setWindowTitle("Material Property Distributions");
  gui::ResizeTwips(this, 8450, 6300);
  QFont small = font();
  small.setPointSizeF(8);
  setFont(small);

  auto* global = new QGroupBox("Global Values", this);
  gui::SetGeometryTwips(global, 240, 120, 7900, 1500);
  lblInstance = Label(global, "Number of Instances:", 240, 390, 1800);
  txtInstance = Box(global, 2100, 360, 1200);
  lblSeed = Label(global, "Seed Value:", 240, 870, 1800);
  txtSeed = Box(global, 2100, 840, 1200);
  auto* frame4 = new QGroupBox(global);
  gui::SetGeometryTwips(frame4, 3720, 240, 4000, 1100);
  lblSampleMethod = Label(frame4, "Sampling Method:", 150, 200, 2000);
  optRandomSample = new QRadioButton("Random", frame4);
  gui::SetGeometryTwips(optRandomSample, 150, 600, 1300, 300);
  optLatinHypercube = new QRadioButton("Latin Hypercube", frame4);
  gui::SetGeometryTwips(optLatinHypercube, 1600, 600, 2200, 300);

  auto* frame3 = new QGroupBox("Distribution Parameters", this);
  gui::SetGeometryTwips(frame3, 240, 1740, 7900, 2340);
  Label(frame3, "Material Property", 240, 360, 1700);
  Combo1 = new QComboBox(frame3);
  Combo1->setEditable(true);
  // Without NoInsert, Enter in the editable list would add the typed text as a new entry, one that
  // Combo1_Click has no property for.
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  for (const char* t : kChooserTexts) Combo1->addItem(t);
  gui::SetGeometryTwips(Combo1, 2100, 330, 3000, 330);
  Label(frame3, "Distribution", 240, 780, 1700);
  cmbDist = new QComboBox(frame3);
  cmbDist->setEditable(true);
  cmbDist->setInsertPolicy(QComboBox::NoInsert);
  cmbDist->setMaxVisibleItems(26);
  // Entries go in by kind number, so the list index equals the kind; SyncFromLogic relies on this
  // when it selects cmbDistIndex.
  for (int k = 0; k < kDistributionKinds; ++k) cmbDist->addItem(KindOf(k).listName);
  gui::SetGeometryTwips(cmbDist, 2100, 750, 3000, 330);
  // Two columns by two rows, filled row by row: box 0 is at 240/1290, box 1 at 4020/1290, box 2 at
  // 240/1770 and box 3 at 4020/1770.
  for (int i = 0; i < 4; ++i) {
    const double left = i % 2 == 0 ? 240 : 4020;
    const double top = i < 2 ? 1290 : 1770;
    lblParam[i] = Label(frame3, "", left, top + 30, 1950);
    txtParam[i] = Box(frame3, left + 2000, top, 1500);
    txtParam[i]->installEventFilter(this);
    gui::RouteMenuPaste(txtParam[i]);
    // textChanged also fires for setText, hence the syncing_ test; without it a refresh would
    // write back into the view it is reading.
    connect(txtParam[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!syncing_) logic_.view.boxes[i].text = gui::ToModel(t);
    });
  }
  for (QLineEdit* b : {txtSeed, txtInstance}) {
    b->installEventFilter(this);
    gui::RouteMenuPaste(b);
  }
  connect(txtSeed, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!syncing_) logic_.txtSeed = gui::ToModel(t);
  });
  connect(txtInstance, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!syncing_) logic_.txtInstance = gui::ToModel(t);
  });

  auto* formDist = new QGroupBox("Distribution", this);
  gui::SetGeometryTwips(formDist, 240, 4200, 7900, 1200);
  lblDist = Label(formDist, "", 240, 270, 7420, 870);
  lblDist->setWordWrap(true);
  lblDist->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  cmdOK = new QPushButton("OK", this);
  gui::SetGeometryTwips(cmdOK, 2520, 5580, 1335, 375);
  cmdCancel = new QPushButton("Cancel", this);
  gui::SetGeometryTwips(cmdCancel, 4560, 5580, 1335, 375);

  // Changing the choice toggles both radio buttons. Acting only on the one switched on gives a
  // single SetSampling call per change.
  connect(optRandomSample, &QRadioButton::toggled, this, [this](bool on) {
    if (!syncing_ && on) logic_.SetSampling(false);
  });
  connect(optLatinHypercube, &QRadioButton::toggled, this, [this](bool on) {
    if (!syncing_ && on) logic_.SetSampling(true);
  });
  // activated fires for the user's choice and not for setCurrentIndex, so these two handlers need
  // no syncing_ test.
  connect(Combo1, &QComboBox::activated, this, [this](int entry) {
    logic_.Combo1_Click(entry);
    SyncFromLogic();
  });
  connect(cmbDist, &QComboBox::activated, this, [this](int entry) {
    logic_.cmbDist_Click(gui::ToModel(cmbDist->itemText(entry)));
    SyncFromLogic();
  });
  // Typed text is only noted, with no refresh, so the parameter boxes keep the layout of the kind
  // chosen before.
  connect(cmbDist->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& t) { logic_.cmbDist_Typed(gui::ToModel(t)); });
  connect(cmdOK, &QPushButton::clicked, this, &DistWindow::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, [this] { Close(); });

  logic_.message = [this](const std::string& text, const std::string& title) {
    platform_.ui().MessageBox(text, title, deck::MsgIcon::Information);
  };
  // The cast gives null when the form is absent as well as when it does not take such notices; in
  // both cases the stored values simply go unannounced.
  logic_.stored = [this](int s, int m, int p) {
    if (auto* page = dynamic_cast<core::PropertyStoredSink*>(
            platform_.forms().Find("frmAuxSpillwayProfile")))
      page->PropertyStored(s, m, p);
  };
  if (QMdiArea* area = platform_.forms().area()) {
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
      if (sub && sub->widget() == this && !isHidden()) Activate();
    });
  }
  logic_.Load();
  SyncFromLogic();
}

// Everything between the two writes of syncing_ may fire change signals; an early return added
// here would leave the flag set and later typing would be ignored.
void DistWindow::SyncFromLogic() {
  syncing_ = true;
  const DistributionView& v = logic_.view;
  for (int i = 0; i < 4; ++i) {
    lblParam[i]->setText(gui::FromModel(v.labels[i].text));
    lblParam[i]->setVisible(v.labels[i].visible);
    lblParam[i]->setEnabled(v.labels[i].enabled);
    // setText moves the caret to the end and drops the selection and undo history, so a box that
    // already shows the right text is left alone.
    if (txtParam[i]->text() != gui::FromModel(v.boxes[i].text))
      txtParam[i]->setText(gui::FromModel(v.boxes[i].text));
    txtParam[i]->setVisible(v.boxes[i].visible);
    txtParam[i]->setEnabled(v.boxes[i].enabled);
  }
  lblDist->setText(gui::FromModel(v.lblDist));
  lblInstance->setVisible(true);
  txtInstance->setVisible(true);
  lblSeed->setVisible(true);
  if (txtSeed->text() != gui::FromModel(logic_.txtSeed))
    txtSeed->setText(gui::FromModel(logic_.txtSeed));
  if (txtInstance->text() != gui::FromModel(logic_.txtInstance))
    txtInstance->setText(gui::FromModel(logic_.txtInstance));
  // Qt will not uncheck the checked button of an exclusive group by itself. When Random is wanted,
  // the first call may therefore do nothing and the second one moves the mark.
  optLatinHypercube->setChecked(logic_.optLatinHypercube);
  optRandomSample->setChecked(!logic_.optLatinHypercube);
  // A negative index means the name was typed and not picked, so the text itself is put back.
  if (logic_.cmbDistIndex >= 0) {
    cmbDist->setCurrentIndex(logic_.cmbDistIndex);
  } else {
    cmbDist->setEditText(gui::FromModel(logic_.cmbDistText));
  }
  if (logic_.combo1Index >= 0) Combo1->setCurrentIndex(logic_.combo1Index);
  syncing_ = false;
}

void DistWindow::Open(int s, int m, int p) {
  logic_.Open(s, m, p);
  SyncFromLogic();
}

void DistWindow::MaterialsMoved(int s, const std::function<int(int)>& newIndexOf) {
  // A material deleted under the editor takes the editor's entries with it, as Cancel does.
  if (!logic_.MaterialsMoved(s, newIndexOf)) Close();
}

// Forgetting the record comes with hiding, not destroying: the widgets stay for the next Open, and
// an OK arriving in between finds no record to write.
void DistWindow::Close() {
  logic_.Close();
  platform_.forms().Hide("frmDist");
}

void DistWindow::Activate() {
  logic_.Activate();
  SyncFromLogic();
}

void DistWindow::cmdOK_Click() {
  if (logic_.cmdOK_Click()) {
    Close();
    return;
  }
  // After the message the keys go to the box it is about, its text selected to be typed over
  // (they stayed on OK, where typing went nowhere).
  if (const auto box = logic_.refusedBox()) gui::PlaceCaretAfterRefusal(BoxOf(*box));
}

// The parameter enumerators double as indices into txtParam, so txtOne to txtFour must keep the
// values 0 to 3.
QLineEdit* DistWindow::BoxOf(DistBox box) const {
  switch (box) {
    case DistBox::txtSeed:
      return txtSeed;
    case DistBox::txtInstance:
      return txtInstance;
    default:
      return txtParam[static_cast<std::size_t>(box)];
  }
}

// Returning true consumes the key; false lets the line edit handle it as usual. Keys for other
// widgets and events other than key presses go on to QWidget.
bool DistWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    DistBox which = DistBox::txtOne;
    bool known = true;
    if (box == txtParam[0])
      which = DistBox::txtOne;
    else if (box == txtParam[1])
      which = DistBox::txtTwo;
    else if (box == txtParam[2])
      which = DistBox::txtThree;
    else if (box == txtParam[3])
      which = DistBox::txtFour;
    else if (box == txtSeed)
      which = DistBox::txtSeed;
    else if (box == txtInstance)
      which = DistBox::txtInstance;
    else
      known = false;
    if (known) {
      auto* key = static_cast<QKeyEvent*>(event);
      // The boxes hold numbers: a decimal comma, typed or pasted, enters the file's point.
      if (key->matches(QKeySequence::Paste)) {
        // The callback passes no selection and no beep flag, so BoxKey answers silently; one beep
        // and one message follow if the paste is refused.
        const std::string refused =
            gui::PasteIntoNumberBox(box, [this, which](int code, int length) {
              return logic_.BoxKey(which, code, length, 0, nullptr);
            });
        if (!refused.empty()) {
          gui::Beep();
          platform_.ui().MessageBox(refused, "Data Check", deck::MsgIcon::Exclamation);
        }
        // Consumed even after a refusal, or the line edit would run its own paste as well.
        return true;
      }
      const int code = gui::NumberKeyCode(key);
      if (code < 0) return false;
      bool beep = false;
      const bool typed =
          logic_.BoxKey(which, code, box->text().size(), box->selectedText().size(), &beep);
      if (beep) gui::Beep();
      return !typed || gui::TypeNumberKey(box, key);
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Only the first show inside an MDI frame moves the frame to the corner; later shows leave it
// where the user put it.
void DistWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!placed_ && parentWidget() && qobject_cast<QMdiSubWindow*>(parentWidget())) {
    parentWidget()->move(0, 0);
    placed_ = true;
  }
}

// While the application closes, the window goes without checks or storing. Otherwise the close box
// acts as OK: the event is refused, and the window hides only if the entries pass.
void DistWindow::closeEvent(QCloseEvent* event) {
  if (platform_.state().AppClosing) {
    event->accept();
    return;
  }
  event->ignore();
  cmdOK_Click();
}

namespace {
// Registration happens during static initialisation, with no call needed. The name must match the
// one Close passes to Hide.
const gui::FormRegistration registration("frmDist", {.create = [](gui::Platform& p) -> QWidget* {
                                                       return new DistWindow(p);
                                                     },
                                                     .reset = [](gui::Platform&) {}});
}  // namespace

}  // namespace orvane::uncertainty
