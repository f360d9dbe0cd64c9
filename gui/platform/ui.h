// QtUi: the deck code's window requests (deck::UiPort) served by Qt. Message boxes carry the
// exact text, title, icon and buttons; the first button is the default; Esc answers Cancel,
// else No, else OK. Window requests go to the form registry, progress requests to the
// frame's progress window once the frame has set one. A box shown while a click is under way
// cancels the rest of that click (press_guard.h); an Alt+letter nobody took types nothing
// (alt_keys.h).
#pragma once

#include <QMessageBox>
#include <functional>
#include <memory>
#include <string>

#include "deck/ui_port.h"
#include "gui/platform/alt_keys.h"
#include "gui/platform/press_guard.h"

class QWidget;

namespace orvane::gui {

class Platform;

// The frame's progress window.
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void ProgressShow(int maximum) = 0;
  virtual void ProgressSet(double value) = 0;
  virtual void ProgressClose() = 0;
};

class QtUi : public deck::UiPort {
 public:
  explicit QtUi(Platform& platform);

  deck::MsgResult MessageBox(const std::string& text, const std::string& title, deck::MsgIcon icon,
                             deck::MsgButtons buttons = deck::MsgButtons::Ok) override;
  void ProgressShow(int maximum) override;
  void ProgressSet(double value) override;
  void ProgressClose() override;
  void ResetFormView(const std::string& form) override;
  void HideInputForms() override;
  void ShowHome() override;
  void HideForm(const std::string& form) override;
  void UnloadForm(const std::string& form) override;
  void UnloadProjectWindows() override;
  void SetAppClosing(bool closing) override;

  // The message box as MessageBox shows it, not yet shown.
  static std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& text,
                                                      const std::string& title, deck::MsgIcon icon,
                                                      deck::MsgButtons buttons,
                                                      QWidget* parent = nullptr);
  // The answer a box gives: its clicked button, or its Esc button when none was clicked.
  static deck::MsgResult ResultOf(const QMessageBox& box);

  // Replaces the modal run of every box (tests): receives the built box, returns the answer.
  using MessageHook = std::function<deck::MsgResult(QMessageBox& box)>;
  void SetMessageHook(MessageHook hook) { hook_ = std::move(hook); }

  // The frame's progress window; null before the frame exists.
  void SetProgressSink(ProgressSink* sink) { progress_ = sink; }
  ProgressSink* progressSink() const { return progress_; }

 private:
  Platform& platform_;
  MessageHook hook_;
  ProgressSink* progress_ = nullptr;
  PressGuard pressGuard_;
  AltKeyGuard altKeys_;
};

}  // namespace orvane::gui
