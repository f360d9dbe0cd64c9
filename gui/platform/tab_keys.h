// The keys of a tabbed window: Ctrl+Tab and Ctrl+PageDown go to the next enabled tab,
// Ctrl+Shift+Tab and Ctrl+PageUp to the previous one, wrapping round, as in any tabbed dialog.
// The tab control is the one holding the keys (the focus is on its tab bar or in one of its
// pages), else the only tab control of the window that has the keys. In a window without tabs
// the keys are left alone, and Ctrl+Tab goes on cycling the MDI children.
#pragma once

#include <QObject>
#include <vector>

namespace orvane::gui {

// The tab `step` (+1 or -1) places from `current` among the enabled ones, wrapping round; -1
// when no other tab is enabled.
int NextEnabledTab(const std::vector<bool>& enabled, int current, int step);

// The rule above for the whole application. QMdiArea takes Ctrl+Tab in an event filter of the
// application, installed when the area is made; Install() puts this guard in front of every
// filter there is, so the frame calls it once its area exists (FormRegistry::SetArea).
class TabKeyGuard : public QObject {
 public:
  TabKeyGuard() = default;
  ~TabKeyGuard() override;
  void Install();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace orvane::gui
