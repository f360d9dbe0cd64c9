#include "gui/plot/settings_windows.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <algorithm>

#include "gui/core/app_state.h"
#include "gui/platform/forms.h"
#include "gui/platform/geometry.h"
#include "gui/platform/platform.h"
#include "gui/platform/window_list.h"
#include "gui/plot/color_legend.h"
#include "gui/plot/colors.h"
#include "gui/plot/graph_output.h"

namespace orvane::plot {

namespace {

SettingWriter StoreWriter() {
  return WriterOf(*core::App().settings);
}

}  // namespace

std::function<void()>& HomeScreenHook() {
  static std::function<void()> hook;
  return hook;
}

std::function<Color(Color)>& SelectColorHook() {
  static std::function<Color(Color)> hook;
  return hook;
}

namespace {

// The settings windows as the program's forms: one window each, unloaded when it closes, with
// its activation rule run by the form registry whenever it becomes the active child.
template <class W>
class SettingsForm : public W, public gui::ActivationAware {
 public:
  SettingsForm(gui::Platform& platform, std::string name)
      : platform_(platform), name_(std::move(name)) {
    this->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  void FormActivated() override { this->Activate(); }

 protected:
  void closeEvent(QCloseEvent* e) override {
    W::closeEvent(e);
    if (platform_.forms().Find(name_) == this) platform_.forms().Unload(name_);
  }

 private:
  gui::Platform& platform_;
  std::string name_;
};

constexpr char kColorsForm[] = "frmUpdateColors";
constexpr char kLinesForm[] = "frmUpdateLines";

gui::FormRegistration colorsRegistration(kColorsForm,
                                         {.create = [](gui::Platform& p) -> QWidget* {
                                            return new SettingsForm<ColorSettingsWindow>(
                                                p, kColorsForm);
                                          },
                                          .reset = {}});
gui::FormRegistration linesRegistration(kLinesForm, {.create = [](gui::Platform& p) -> QWidget* {
                                                       return new SettingsForm<LineSettingsWindow>(
                                                           p, kLinesForm);
                                                     },
                                                     .reset = {}});

// The opening contract. In the program the window opens through the form registry, as every
// form does (at its designed size, activated); without a frame (a window of its own) it is
// made here and activated at once.
template <class W>
W* OpenSettings(const char* form, QWidget* opener, const std::string& name,
                std::function<void()> refresh) {
  W* win = nullptr;
  gui::Platform* platform = gui::Platform::Current();
  QMdiSubWindow* sub = opener ? qobject_cast<QMdiSubWindow*>(opener->parentWidget()) : nullptr;
  if (platform != nullptr && platform->forms().area() != nullptr) {
    win = dynamic_cast<W*>(platform->forms().Load(form));
    if (win == nullptr) return nullptr;
    win->SetOpener({name, opener, std::move(refresh)});
    // In front with the keys: its first box takes what is typed (a width selector).
    gui::ShowWithKeys(*platform, form);
  } else {
    win = new W();
    win->SetOpener({name, opener, std::move(refresh)});
    win->showNormal();
    win->Activate();
  }
  if (opener != nullptr) {
    if (sub != nullptr) {
      sub->hide();
    } else {
      opener->hide();
    }
  }
  return win;
}

}  // namespace

ColorSettingsWindow* OpenColorSettings(QWidget* opener, const std::string& name,
                                       std::function<void()> refresh) {
  return OpenSettings<ColorSettingsWindow>(kColorsForm, opener, name, std::move(refresh));
}

LineSettingsWindow* OpenLineSettings(QWidget* opener, const std::string& name,
                                     std::function<void()> refresh) {
  return OpenSettings<LineSettingsWindow>(kLinesForm, opener, name, std::move(refresh));
}

SettingsWindowBase::SettingsWindowBase(const QString& caption, QWidget* parent)
    : QMainWindow(parent) {
  setWindowTitle(caption);
  setAttribute(Qt::WA_DeleteOnClose);
  legend_ = new PictureWidget(this);
  legend_->Picture().BackColor = 0xFFFFFF;
  setCentralWidget(legend_);
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("E&xit"), this, [this] { Exit(); });
  help_ = menuBar()->addAction(QStringLiteral("&Help"));
  legend_->onPress = [this](int, double x, double y) {
    LegendPressX = static_cast<float>(x);
    LegendPressY = plot::LegendPressY(y);
  };
  legend_->onDoubleClick = [this] { LegendDoubleClick(); };
  legend_->onResized = [this] { DrawLegend(); };
  // At the top left corner of the frame's area; the form registry keeps a window's own place.
  gui::SetGeometryTwips(this, 0, 0, core::App().ChildFormWidth, core::App().ChildFormHeight);
}

Color SettingsWindowBase::PickColor(Color current) {
  if (SelectColorHook()) return SelectColorHook()(current);
  return SelectColor(current, this);
}

void SettingsWindowBase::ReturnToOpener() {
  // Restored first: a maximised child being left would pass its state to the next active one.
  auto* own = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (own != nullptr && own->isMaximized()) own->showNormal();
  QWidget* w = opener_.window.data();
  if (w != nullptr && opener_.name != "frmOrvane") {
    // Shown before its refresh: a refresh that gives a picture the focus activates its window.
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    if (sub != nullptr) sub->show();
    w->show();
    if (opener_.refresh) opener_.refresh();
    // The opener is the active window again, on top.
    if (sub != nullptr && sub->mdiArea() != nullptr) {
      sub->mdiArea()->setActiveSubWindow(sub);
      sub->raise();
    } else {
      w->raise();
      w->activateWindow();
    }
    return;
  }
  if (HomeScreenHook()) HomeScreenHook()();
}

void SettingsWindowBase::Exit() {
  ReturnToOpener();
  core::AppState& app = core::App();
  app.AppClosing = true;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    sub->close();
  } else {
    close();
  }
  app.AppClosing = false;
}

void SettingsWindowBase::closeEvent(QCloseEvent* e) {
  if (!core::App().AppClosing) ReturnToOpener();
  e->accept();
}

void SettingsWindowBase::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  if (isMinimized()) return;
  const int minPx = gui::TwipsToPixels(200);
  if (height() < minPx) {
    resize(width(), minPx);
    return;
  }
  if (width() < minPx) resize(minPx, height());
}

// ---- colours ----

ColorSettingsWindow::ColorSettingsWindow(QWidget* parent)
    : SettingsWindowBase(QStringLiteral("Update Colors"), parent) {
  // The line window's Help has no action; the colour window's opens the introduction.
  connect(help_, &QAction::triggered, this, [this] {
    if (HelpHook()) HelpHook()(this, "html\\Introduction.htm");
  });
}

void ColorSettingsWindow::DrawLegend() {
  legend_->SettleSize();
  DrawColorLegend(legend_->Picture());
  legend_->Present();
}

void ColorSettingsWindow::LegendDoubleClick() {
  const int n = ColorEntryAt(LegendPressX, LegendPressY);
  if (n < 0) return;
  const Color c = PickColor(Lists().ColorList[n]);
  if (c >= 0) StoreColor(n, c, StoreWriter());
  DrawLegend();
}

void ColorSettingsWindow::Activate() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
  DrawLegend();
}

bool ColorSettingsWindow::event(QEvent* e) {
  // A window of its own is activated with its window; a child of the MDI area by the area.
  if (e->type() == QEvent::WindowActivate && isVisible() &&
      !qobject_cast<QMdiSubWindow*>(parentWidget()))
    Activate();
  return QMainWindow::event(e);
}

// ---- lines ----

LineSettingsWindow::LineSettingsWindow(QWidget* parent)
    : SettingsWindowBase(QStringLiteral("Update Lines"), parent) {
  for (int i = 1; i <= 13; ++i) {
    auto* w = new QComboBox(legend_);
    w->setObjectName(QStringLiteral("widthCombo%1").arg(i));
    w->resize(gui::TwipsToPixels(855), gui::TwipsToPixels(315));
    connect(w, &QComboBox::currentIndexChanged, this, [this, i](int p) {
      if (p < 0) return;
      StoreWidth(i, p + 1, StoreWriter());
      DrawLegend();
    });
    widthCombo_[i] = w;
    auto* s = new QComboBox(legend_);
    s->addItems({"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot"});
    s->hide();
    connect(s, &QComboBox::currentIndexChanged, this, [this, i](int p) {
      if (p < 0) return;
      StoreStyle(i, p, StoreWriter());
      DrawLegend();
    });
    styleCombo_[i] = s;
  }
  // The legend only shows the lines and takes double-clicks: the keys go to the width
  // selectors, the first of them when the window opens.
  legend_->setFocusPolicy(Qt::NoFocus);
}

void LineSettingsWindow::DrawLegend() {
  legend_->SettleSize();
  ImageSurface& pic = legend_->Picture();
  DrawLineLegend(pic);
  for (int i = 1; i <= 13; ++i) {
    widthCombo_[i]->move(static_cast<int>(pic.PxX(27)), static_cast<int>(pic.PxY(LineRowTop(i))));
  }
  legend_->Present();
}

void LineSettingsWindow::LegendDoubleClick() {
  const int i = LineRowAt(LegendPressX, LegendPressY);
  if (i < 0) return;
  const Color c = PickColor(Lists().ColorList[i]);
  if (c >= 0) StoreColor(i, c, StoreWriter());
  DrawLegend();
}

void LineSettingsWindow::Activate() {
  if (!filled_) {
    for (int i = 1; i <= 13; ++i) {
      QSignalBlocker block(widthCombo_[i]);
      widthCombo_[i]->addItems({"1", "2", "3", "4"});
    }
    filled_ = true;
  }
  ColorLists& L = Lists();
  for (int i = 1; i <= 13; ++i) L.ComboList[i] = 0;
  for (int i = 1; i <= 13; ++i) {
    QSignalBlocker b1(styleCombo_[i]);
    styleCombo_[i]->setCurrentIndex(L.ComboList[i]);
    QSignalBlocker b2(widthCombo_[i]);
    const int w = L.WidthList[i];
    widthCombo_[i]->setCurrentIndex(w >= 1 && w <= 4 ? w - 1 : -1);
  }
  DrawLegend();
}

bool LineSettingsWindow::event(QEvent* e) {
  // A window of its own is activated with its window; a child of the MDI area by the area.
  if (e->type() == QEvent::WindowActivate && isVisible() &&
      !qobject_cast<QMdiSubWindow*>(parentWidget()))
    Activate();
  return QMainWindow::event(e);
}

}  // namespace orvane::plot
