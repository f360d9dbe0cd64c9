#include "gui/pagekit/input_page.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <utility>

#include "gui/platform/focus_leave.h"
#include "gui/platform/geometry.h"
#include "gui/platform/help.h"
#include "gui/platform/platform.h"
#include "gui/platform/shell_ports.h"
#include "gui/platform/window_list.h"

namespace orvane::pagekit {

InputPage::InputPage(gui::Platform& platform, const PageSpec& spec, QWidget* parent)
    : QWidget(parent), platform_(platform), spec_(spec) {
  setObjectName(spec.form);
  setWindowTitle(spec.caption);
  gui::ResizeTwips(this, kPageWidth, kPageHeight);
  // The pages are laid out in twips for a small, narrow dialog font.
  QFont small = font();
  small.setPointSizeF(8);
  small.setStretch(QFont::SemiCondensed);
  setFont(small);

  auto button = [this](const char* name, const char* text, double left) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    gui::SetGeometryTwips(b, left, kButtonTop, kButtonWidth, kButtonHeight);
    return b;
  };
  cmdNext = button("cmdNext", spec.nextCaption, 360);
  cmdPrev = button(spec.prevName, "&Previous Screen", 1920);
  cmdHome = button("cmdHome", spec.homeCaption, 3480);
  cmdHelp = button("cmdHelp", "&Help", 5040);
  if (spec.plot) cmdPlot = button("cmdPlot", spec.plotCaption, 6600);
  connect(cmdNext, &QPushButton::clicked, this, [this] { Press(&InputPage::cmdNext_Click); });
  connect(cmdPrev, &QPushButton::clicked, this, [this] { Press(&InputPage::cmdPrev_Click); });
  connect(cmdHome, &QPushButton::clicked, this, [this] { Press(&InputPage::cmdHome_Click); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
  if (cmdPlot)
    connect(cmdPlot, &QPushButton::clicked, this, [this] { Press(&InputPage::cmdPlot_Click); });
  QList<QWidget*> order{cmdNext, cmdPrev, cmdHome, cmdHelp};
  if (cmdPlot) order.push_back(cmdPlot);
  // Enter on a button of the row presses it.
  for (QWidget* b : order) b->installEventFilter(this);
  SetTabOrder(order);

  if (spec.prevIsCancel) {
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { cmdPrev->click(); });
  }

  if (QMdiArea* area = platform_.forms().area()) {
    connect(area, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow* sub) { SubWindowActivated(sub); });
  }
  // The control of the page that had the keys last (the sub-window forgets it once another
  // child is active).
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now != nullptr && isAncestorOf(now)) lastFocus_ = now;
  });
}

InputPage::~InputPage() = default;

QSize InputPage::sizeHint() const {
  return QSize(gui::TwipsToPixels(kPageWidth, this), gui::TwipsToPixels(kPageHeight, this));
}

QSize InputPage::minimumSizeHint() const {
  // As far right and down as the shown controls reach, with the margin they keep on the left,
  // within the page's designed size.
  const QRect r = childrenRect();
  if (r.isEmpty()) return QWidget::minimumSizeHint();
  return QSize(r.right() + 1 + r.left(), r.bottom() + 1 + r.left()).boundedTo(sizeHint());
}

QList<QMenu*> InputPage::Menus() const {
  if (!menus_.isEmpty()) return menus_;
  // A page without menus of its own shows the frame's.
  if (gui::FramePort* frame = gui::FrameOf(platform_))
    return {frame->fileMenu(), frame->helpMenu()};
  return {};
}

QMenu* InputPage::AddMenu(const QString& title, const char* name) {
  auto* menu = new QMenu(title, this);
  menu->setObjectName(name);
  menus_.push_back(menu);
  return menu;
}

QAction* InputPage::AddItem(QMenu* menu, const char* name, const QString& text,
                            const QKeySequence& shortcut) {
  QAction* a = menu->addAction(text);
  a->setObjectName(name);
  if (!shortcut.isEmpty()) {
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);  // the shortcut works while the focus is on the page
  }
  return a;
}

void InputPage::SetTabOrder(const QList<QWidget*>& order) {
  tabOrder_ = order;
  for (int i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}

void InputPage::FocusIfShown(QWidget* control) {
  if (control && isVisible() && control->isVisibleTo(this) && control->isEnabled())
    control->setFocus(Qt::OtherFocusReason);
}

WizardFacts InputPage::Facts() const {
  return FactsOf(platform_.project());
}

void InputPage::GoTo(const std::string& form) {
  platform_.forms().Show(form);
  platform_.forms().Hide(spec_.form);
  // After the hiding, which takes the keys out of this page.
  GiveKeys(platform_, form);
}

void InputPage::cmdNext_Click() {
  GoTo(WizardNext(spec_.form, Facts()));
}

void InputPage::cmdPrev_Click() {
  const std::string to = WizardPrevious(spec_.form, Facts());
  // Previous to the home screen is exactly Home.
  if (to == kHome)
    cmdHome_Click();
  else
    GoTo(to);
}

void InputPage::cmdHome_Click() {
  platform_.forms().Show(kHome);
  if (spec_.homeUnloads) {
    // The program's own unload: the graph does not go back to the page it was plotted from,
    // which would come in front of the home screen.
    core::AppState& s = platform_.state();
    const bool closing = std::exchange(s.AppClosing, true);
    platform_.forms().Unload("frmHydroGraph");
    s.AppClosing = closing;
    platform_.forms().Unload("frmEditor");
  }
  platform_.forms().Hide(spec_.form);
  GiveKeys(platform_, kHome);
}

void InputPage::cmdHelp_Click() {
  gui::ShowHelpTopic(this, spec_.helpTopic);
}

void InputPage::Press(void (InputPage::*handler)()) {
  if (PassGate()) (this->*handler)();
}

void InputPage::Refuse(const std::string& text, const std::string& title, deck::MsgIcon icon,
                       QWidget* atFault, int gridRow, int gridCol) {
  platform_.ui().MessageBox(text, title, icon);
  if (OnShow()) gui::PlaceCaretAfterRefusal(atFault, gridRow, gridCol);
}

void InputPage::GateBox(QWidget* box) {
  if (box == nullptr || gated_.contains(box)) return;
  gated_.push_back(box);
  box->installEventFilter(this);
}

bool InputPage::PassGate() {
  if (checking_ || !OnShow()) return true;
  // A box left while it was hidden (a change of tab) is checked first.
  if (owed_ && owed_ != pending_) {
    QPointer<QWidget> other = pending_;
    pending_ = owed_;
    owed_ = nullptr;
    if (!PassGate()) return false;
    pending_ = other;
  }
  if (!pending_) return true;
  QWidget* box = pending_;
  // A box the page's layout hid is no input of it; one on another tab still is.
  if (box->isHidden()) {
    pending_ = nullptr;
    return true;
  }
  checking_ = true;
  const bool passed = CheckBox(box);
  checking_ = false;
  if (passed && pending_ == box) pending_ = nullptr;
  return passed;
}

bool InputPage::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (w != nullptr && gated_.contains(w)) {
    if (event->type() == QEvent::FocusIn) {
      pending_ = w;
    } else if (event->type() == QEvent::FocusOut && !checking_ &&
               gui::LeavesTheControl(*static_cast<QFocusEvent*>(event))) {
      // The box is left. One hidden with its page or its tab keeps its check for the next way
      // out.
      if (isVisible() && w->isVisible()) {
        pending_ = w;
        if (!PassGate()) KeepFocusAfterRefusal(w);
      } else {
        owed_ = w;
      }
    }
  } else if (event->type() == QEvent::KeyPress && qobject_cast<QPushButton*>(watched)) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      static_cast<QPushButton*>(watched)->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void InputPage::KeepFocusAfterRefusal(QWidget* box) {
  // The check gave the focus back to the refused box (or to the control it names). When the
  // box was left for another MDI child (a click into it, the area's Ctrl+Tab), that child's
  // activation goes on after the check: once it is done, the page is made the active child
  // again, as it was, and the control gets the focus back.
  QWidget* last = focusWidget();
  QPointer<QWidget> keep = last != nullptr && isAncestorOf(last) ? last : box;
  QPointer<InputPage> self(this);
  QTimer::singleShot(0, this, [self, keep] {
    if (!self || !self->OnShow() || !keep || !keep->isVisibleTo(self) || !keep->isEnabled()) return;
    QMdiArea* area = self->platform_.forms().area();
    QMdiSubWindow* mine = self->platform_.forms().SubWindow(self->spec_.form);
    if (area != nullptr && mine != nullptr && area->activeSubWindow() != mine) {
      // The page never really stopped being the active one: no activation hook runs.
      self->active_ = true;
      area->setActiveSubWindow(mine);
    }
    keep->setFocus(Qt::OtherFocusReason);
  });
}

bool InputPage::OnShow() const {
  // In the frame: the page and its sub-window shown, whether or not the frame is.
  return window() == this ? isVisible() : isVisibleTo(window());
}

QWidget* InputPage::FirstControl() const {
  for (QWidget* c : tabOrder_)
    if (c->isVisibleTo(this) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) return c;
  return nullptr;
}

QWidget* InputPage::FirstBox() const {
  // Options and check boxes before the boxes (a model choice above its properties) take no
  // typing: a character typed at once would go nowhere.
  for (QWidget* c : tabOrder_)
    if (c->isVisibleTo(this) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) &&
        gui::TakesTyping(c))
      return c;
  return FirstControl();
}

void InputPage::TakeFocus() {
  if (!OnShow()) return;
  QWidget* now = window()->focusWidget();
  if (now != nullptr && (now == this || isAncestorOf(now))) return;
  QWidget* last = focusWidget();
  if (last && last->isVisibleTo(this) && last->isEnabled()) {
    last->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (QWidget* first = FirstBox()) {
    gui::PlaceCaret(first);
    return;
  }
  setFocus(Qt::OtherFocusReason);
}

void InputPage::PlaceArrivalCaret(QWidget* chosen) {
  if (!OnShow()) return;
  QWidget* target = chosen != nullptr ? chosen : FirstBox();
  if (target == nullptr) {
    TakeFocus();
    return;
  }
  gui::PlaceCaret(target);
}

bool InputPage::AimCaret(const gui::CaretAim& aim) {
  if (!OnShow() || !AimAt(aim)) return false;
  // Once the activation of the page (queued when it was shown) has placed its caret.
  QPointer<InputPage> self(this);
  QTimer::singleShot(0, this, [self, aim] {
    if (self && self->OnShow()) self->AimAt(aim);
  });
  return true;
}

void InputPage::SubWindowActivated(QWidget* sub) {
  if (sub == nullptr) return;  // the program lost the focus: no change of the active child
  QMdiSubWindow* mine = platform_.forms().SubWindow(spec_.form);
  if (sub != mine) {
    active_ = false;
    return;
  }
  if (!isHidden()) RunActivation();
}

void InputPage::RunActivation() {
  if (active_) return;
  active_ = true;
  ++activations_;
  // A click into the page (a box of a page shown beside another) keeps the caret where the
  // click put it; any other way here (Next, Previous, Home, the Windows menu, the error table)
  // gives the caret to the first box, its text selected, or to the one the page's activation
  // chose, unless the page stayed in sight since it was last active or hid itself for a window
  // it opened.
  const auto inside = [this](QWidget* w) { return w != nullptr && (w == this || isAncestorOf(w)); };
  QWidget* before = window()->focusWidget();
  const bool clicked = QGuiApplication::mouseButtons() != Qt::NoButton && inside(before);
  Activated();
  QWidget* after = window()->focusWidget();
  QPointer<QWidget> chosen = after != before && inside(after) && after != this ? after : nullptr;
  // A page that stayed in sight while another child had the keys (a plot or the distribution
  // editor it opened, closed again) is returned to, not reached: its control that had the keys
  // takes them back, its text as it was.
  const bool stayed = (!hiddenSinceActive_ || keepForReturn_) && lastFocus_ && inside(lastFocus_) &&
                      lastFocus_->isVisible() && lastFocus_->isEnabled() &&
                      (lastFocus_->focusPolicy() & Qt::ClickFocus) != 0;
  hiddenSinceActive_ = keepForReturn_ = false;
  if (!clicked && chosen == nullptr && stayed)
    lastFocus_->setFocus(Qt::OtherFocusReason);
  else if (!clicked)
    PlaceArrivalCaret(chosen);
  // The page reached, whichever way, has the focus and its keys: also when the window that
  // showed it (the error table) hides itself after the activation.
  TakeFocus();
  QPointer<InputPage> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->active_) self->TakeFocus();
  });
}

void InputPage::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!shownOnce_) {
    shownOnce_ = true;
    // On first display the page sits at the top left corner of the frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->move(0, 0);
    if (QWidget* first = FirstBox()) first->setFocus(Qt::TabFocusReason);
  }
  // A page shown while its sub-window already is the active one gets no activation signal.
  QMdiArea* area = platform_.forms().area();
  QMdiSubWindow* mine = platform_.forms().SubWindow(spec_.form);
  if (area && mine && area->activeSubWindow() == mine) RunActivation();
}

void InputPage::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  active_ = false;
  hiddenSinceActive_ = true;
  pending_ = owed_ = nullptr;
}

void InputPage::closeEvent(QCloseEvent* e) {
  if (platform_.state().AppClosing) {
    e->accept();
    return;
  }
  e->ignore();
  // Closing by hand moves back instead.
  Press(&InputPage::cmdPrev_Click);
}

}  // namespace orvane::pagekit
