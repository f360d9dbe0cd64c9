// AltKeyGuard: an Alt+letter that no button, menu or shortcut took never types its letter into a
// box or a grid (Qt on Linux gives the key its text, which an edit control would insert). The
// key is dropped with a beep, as the frame does with a mnemonic nobody answers. The guard
// watches the application's events; the UI port (QtUi) owns one.
#pragma once

#include <QObject>

namespace orvane::gui {

class AltKeyGuard : public QObject {
 public:
  AltKeyGuard();
  ~AltKeyGuard() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace orvane::gui
