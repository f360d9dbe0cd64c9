#include "gui/plot/settings_windows.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

#include "gui/core/app_state.h"
#include "gui/plot/color_legend.h"
#include "gui/plot/colors.h"
#include "gui/plot/graph_output.h"

namespace orvane::plot {

namespace {

int TwipsToPx(double twips) {
  double dpi = 96;
  if (QScreen* s = QGuiApplication::primaryScreen()) dpi = s->logicalDotsPerInch();
  return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

SettingWriter StoreWriter() {
  return WriterOf(*shell::App().settings);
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

template <class W>
W* OpenSettings(QWidget* opener, const std::string& name, std::function<void()> refresh) {
  auto* win = new W();
  win->SetOpener({name, opener, std::move(refresh)});
  QMdiSubWindow* sub = opener ? qobject_cast<QMdiSubWindow*>(opener->parentWidget()) : nullptr;
  if (sub != nullptr && sub->mdiArea() != nullptr) {
    QMdiSubWindow* own = sub->mdiArea()->addSubWindow(win);
    own->setAttribute(Qt::WA_DeleteOnClose);
    own->showNormal();
  } else {
    win->showNormal();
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
  return OpenSettings<ColorSettingsWindow>(opener, name, std::move(refresh));
}

LineSettingsWindow* OpenLineSettings(QWidget* opener, const std::string& name,
                                     std::function<void()> refresh) {
  return OpenSettings<LineSettingsWindow>(opener, name, std::move(refresh));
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
  resize(TwipsToPx(shell::App().ChildFormWidth), TwipsToPx(shell::App().ChildFormHeight));
}

Color SettingsWindowBase::PickColor(Color current) {
  if (SelectColorHook()) return SelectColorHook()(current);
  return SelectColor(current, this);
}

void SettingsWindowBase::ReturnToOpener() {
  QWidget* w = opener_.window.data();
  if (w != nullptr && opener_.name != "frmOrvane") {
    if (opener_.refresh) opener_.refresh();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->show();
    w->show();
    return;
  }
  if (HomeScreenHook()) HomeScreenHook()();
}

void SettingsWindowBase::Exit() {
  ReturnToOpener();
  shell::AppState& app = shell::App();
  app.AppClosing = true;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    sub->close();
  } else {
    close();
  }
  app.AppClosing = false;
}

void SettingsWindowBase::closeEvent(QCloseEvent* e) {
  if (!shell::App().AppClosing) ReturnToOpener();
  e->accept();
}

void SettingsWindowBase::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  if (isMinimized()) return;
  const int minPx = TwipsToPx(200);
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

void ColorSettingsWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  Activate();
}

// ---- lines ----

LineSettingsWindow::LineSettingsWindow(QWidget* parent)
    : SettingsWindowBase(QStringLiteral("Update Lines"), parent) {
  for (int i = 1; i <= 13; ++i) {
    auto* w = new QComboBox(legend_);
    w->setObjectName(QStringLiteral("widthCombo%1").arg(i));
    w->resize(TwipsToPx(855), TwipsToPx(315));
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

void LineSettingsWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  Activate();
}

bool LineSettingsWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && isVisible()) Activate();
  return QMainWindow::event(e);
}

}  // namespace orvane::plot
