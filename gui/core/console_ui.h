// The UI of the developer tools: every message goes to standard error as one
// line ("title: text") and is answered with the first button; window requests
// are ignored.
#pragma once

#include <iostream>

#include "deck/ui_port.h"

namespace orvane::core {

class ConsoleUi : public deck::UiPort {
 public:
  deck::MsgResult MessageBox(const std::string& text, const std::string& title, deck::MsgIcon,
                             deck::MsgButtons buttons = deck::MsgButtons::Ok) override {
    std::string oneLine = text;
    for (std::size_t p = 0; (p = oneLine.find("\r\n", p)) != std::string::npos;)
      oneLine.replace(p, 2, " ");
    std::cerr << title << ": " << oneLine << "\n";
    ++messages;
    return buttons == deck::MsgButtons::Ok || buttons == deck::MsgButtons::OkCancel
               ? deck::MsgResult::Ok
               : deck::MsgResult::Yes;
  }
  void ProgressShow(int) override {}
  void ProgressSet(double) override {}
  void ProgressClose() override {}
  void ResetFormView(const std::string&) override {}
  void HideInputForms() override {}
  void ShowHome() override {}
  void HideForm(const std::string&) override {}
  void UnloadForm(const std::string&) override {}
  void SetAppClosing(bool) override {}

  int messages = 0;
};

}  // namespace orvane::core
