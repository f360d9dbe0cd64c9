// Test support for windows: key steps played into a box, each checked for the text the box
// holds and the beeps heard after it (the editing shortcuts, typing and pasting); message boxes
// that take the focus while they are up.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gui/platform/ui.h"

namespace orvane::gui {

struct BoxKeyStep {
  const char* keys;       // a shortcut ("Ctrl+..."), or else characters typed
  const char* clipboard;  // set before the keys; null leaves it
  const char* text;       // the box's text after them; null for the text it had
  int beeps;
};

// Gives the box the focus as Tab does and plays the steps; `beeps` counts the beeps heard.
inline void PlayBoxKeySteps(QLineEdit* box, std::span<const BoxKeyStep> steps, const int& beeps) {
  const std::string name = box->objectName().toStdString();
  box->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  const QString was = box->text();
  ASSERT_FALSE(was.isEmpty()) << name;
  for (const BoxKeyStep& step : steps) {
    SCOPED_TRACE(name + " " + step.keys);
    if (step.clipboard) QApplication::clipboard()->setText(step.clipboard);
    const int before = beeps;
    if (std::string_view(step.keys).starts_with("Ctrl+"))
      QTest::keySequence(box, QKeySequence(step.keys));
    else
      QTest::keyClicks(box, step.keys);
    QApplication::processEvents();
    EXPECT_EQ(box->text(), step.text ? QString(step.text) : was);
    EXPECT_EQ(beeps - before, step.beeps);
  }
}

// A message hook under which each box is a window of its own that takes the focus while it is
// up, as a shown box does, then goes with the answer OK; its text is added to `shown`. Where the
// keys go after a message is then what the user gets.
inline QtUi::MessageHook FocusTakingMessages(std::vector<std::string>& shown) {
  return [&shown](QMessageBox& box) {
    shown.push_back(box.text().toStdString());
    box.show();
    QApplication::setActiveWindow(&box);
    QApplication::processEvents();
    box.hide();
    return deck::MsgResult::Ok;
  };
}

}  // namespace orvane::gui
