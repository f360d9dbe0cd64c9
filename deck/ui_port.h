// What the deck code asks of the windows: message boxes with their exact texts
// and titles, the progress window, and hiding or showing windows. The Qt shell
// implements it; tests use RecordingUi.
#pragma once

#include <charconv>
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
