// What the deck code asks of the windows: message boxes with their exact texts
// and titles, the progress window, and hiding or showing windows. The Qt shell
// implements it; tests use RecordingUi.
#pragma once

#include <charconv>
#include <functional>
#include <string>
#include <vector>

namespace orvane::deck {

// Title of the application's own message boxes.
inline constexpr const char* kAppTitle = "Orvane B";

enum class MsgIcon { None, Critical, Exclamation, Information, Question };
// A question's Escape key (and its close box) gives Cancel, on a Yes/No question too: it never
// answers Yes or No.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

class UiPort {
 public:
  virtual ~UiPort() = default;

  virtual MsgResult MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                               MsgButtons buttons = MsgButtons::Ok) = 0;

  // The modeless progress window with its gauge; the value may lie between whole steps.
  virtual void ProgressShow(int maximum) = 0;
  virtual void ProgressSet(double value) = 0;
  virtual void ProgressClose() = 0;

  // Hides a window by name and returns it to its normal size state.
  virtual void ResetFormView(const std::string& form) = 0;
  // Hides the input screens that are visible, without unloading them.
  virtual void HideInputForms() = 0;
  // Shows the home screen.
  virtual void ShowHome() = 0;

  // Hides one window by name without unloading it.
  virtual void HideForm(const std::string& form) = 0;
  // Unloads one window by name (nothing happens when it is not loaded).
  virtual void UnloadForm(const std::string& form) = 0;
  // Unloads every other window that shows the open file's or project's data (its input graphs,
  // its runs' results), so that none of them outlives the project's reset.
  virtual void UnloadProjectWindows() {}
  // While true, input screens and input graphs let themselves be closed.
  virtual void SetAppClosing(bool closing) = 0;
};

// Forwards every request to another port and notes whether a message box was shown.
class MessageWatch : public UiPort {
 public:
  explicit MessageWatch(UiPort& ui) : ui_(ui) {}
  bool said() const { return said_; }

  MsgResult MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                       MsgButtons buttons = MsgButtons::Ok) override {
    said_ = true;
    return ui_.MessageBox(text, title, icon, buttons);
  }
  void ProgressShow(int maximum) override { ui_.ProgressShow(maximum); }
  void ProgressSet(double value) override { ui_.ProgressSet(value); }
  void ProgressClose() override { ui_.ProgressClose(); }
  void ResetFormView(const std::string& form) override { ui_.ResetFormView(form); }
  void HideInputForms() override { ui_.HideInputForms(); }
  void ShowHome() override { ui_.ShowHome(); }
  void HideForm(const std::string& form) override { ui_.HideForm(form); }
  void UnloadForm(const std::string& form) override { ui_.UnloadForm(form); }
  void UnloadProjectWindows() override { ui_.UnloadProjectWindows(); }
  void SetAppClosing(bool closing) override { ui_.SetAppClosing(closing); }

 private:
  UiPort& ui_;
  bool said_ = false;
};

// One failure, one message: runs a step that may say why it failed (a build, a writer); when it
// fails without having said anything, the general message is shown instead. The step's result.
inline bool SayFailureOnce(UiPort& ui, const std::function<bool(UiPort&)>& step,
                           const std::string& text, const std::string& title, MsgIcon icon) {
  MessageWatch watch(ui);
  if (step(watch)) return true;
  if (!watch.said()) ui.MessageBox(text, title, icon);
  return false;
}

// Records every request; answers message boxes with a preset answer.
class RecordingUi : public UiPort {
 public:
  struct Message {
    std::string text, title;
    MsgIcon icon;
    MsgButtons buttons;
  };

  MsgResult MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                       MsgButtons buttons = MsgButtons::Ok) override {
    messages.push_back({text, title, icon, buttons});
    events.push_back("message:" + text);
    return answer;
  }
  void ProgressShow(int maximum) override {
    events.push_back("progress-show:" + std::to_string(maximum));
  }
  void ProgressSet(double value) override {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    events.push_back("progress:" + std::string(buf, r.ptr));
  }
  void ProgressClose() override { events.push_back("progress-close"); }
  void ResetFormView(const std::string& form) override { events.push_back("reset-view:" + form); }
  void HideInputForms() override { events.push_back("hide-input"); }
  void ShowHome() override { events.push_back("show-home"); }
  void HideForm(const std::string& form) override { events.push_back("hide:" + form); }
  void UnloadForm(const std::string& form) override { events.push_back("unload:" + form); }
  void SetAppClosing(bool closing) override {
    events.push_back(closing ? "app-closing:1" : "app-closing:0");
  }

  MsgResult answer = MsgResult::Ok;
  std::vector<Message> messages;
  std::vector<std::string> events;
};

}  // namespace orvane::deck
