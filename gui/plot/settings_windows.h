// The colour settings window ("Update Colors") and the line settings window ("Update Lines"):
// every change is written to the settings store at once; leaving shows and refreshes the
// window that opened them (or the home screen).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <string>

#include "gui/plot/picture_widget.h"

class QAction;
class QComboBox;

namespace orvane::plot {

// Who opened a settings window: its name (CallerName), the window itself and how it redraws.
struct SettingsOpener {
  std::string name;
  QPointer<QWidget> window;
  std::function<void()> refresh;
};

// Shows the home screen; set by the program's frame (nothing by default).
std::function<void()>& HomeScreenHook();
// Replaces the colour dialog of the settings windows when set (tests): given the current
// colour, the chosen one or -1.
std::function<Color(Color)>& SelectColorHook();

class ColorSettingsWindow;
class LineSettingsWindow;

// The opening contract from a window: the settings window ("frmUpdateColors", "frmUpdateLines")
// is shown through the form registry (a window of its own when there is no frame), remembers
// the opener and the opener hides itself.
ColorSettingsWindow* OpenColorSettings(QWidget* opener, const std::string& name,
                                       std::function<void()> refresh);
LineSettingsWindow* OpenLineSettings(QWidget* opener, const std::string& name,
                                     std::function<void()> refresh);

class SettingsWindowBase : public QMainWindow {
  Q_OBJECT
 public:
  explicit SettingsWindowBase(const QString& caption, QWidget* parent = nullptr);

  // The opening contract: the opener is remembered; CallerName is its name.
  void SetOpener(SettingsOpener opener) { opener_ = std::move(opener); }
  const std::string& CallerName() const { return opener_.name; }
  PictureWidget* Legend() const { return legend_; }
  // The Exit command: refresh and show the opener (or the home screen), then close.
  void Exit();
  double LegendPressX = 0;
  long LegendPressY = 0;

  // Draws the legend anew.
  virtual void DrawLegend() = 0;
  // Double click on the legend at the last press.
  virtual void LegendDoubleClick() = 0;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void ReturnToOpener();
  Color PickColor(Color current);
  PictureWidget* legend_;
  QAction* help_ = nullptr;
  SettingsOpener opener_;
};

class ColorSettingsWindow : public SettingsWindowBase {
  Q_OBJECT
 public:
  explicit ColorSettingsWindow(QWidget* parent = nullptr);
  void DrawLegend() override;
  void LegendDoubleClick() override;
  // Activation: maximized inside the MDI area, legend drawn.
  void Activate();

 protected:
  bool event(QEvent* e) override;
};

class LineSettingsWindow : public SettingsWindowBase {
  Q_OBJECT
 public:
  explicit LineSettingsWindow(QWidget* parent = nullptr);
  void DrawLegend() override;
  void LegendDoubleClick() override;
  // Activation: the width selectors filled once, the 13 styles solid (in memory only), the
  // selectors showing the widths (a width outside 1-4 selects nothing), the legend drawn.
  void Activate();
  QComboBox* WidthCombo(int i) const { return widthCombo_[i]; }
  QComboBox* StyleCombo(int i) const { return styleCombo_[i]; }

 protected:
  bool event(QEvent* e) override;

 private:
  std::array<QComboBox*, 14> widthCombo_{};
  std::array<QComboBox*, 14> styleCombo_{};
  bool filled_ = false;
};

}  // namespace orvane::plot
