// The frame the input-page tests show their pages in: the bare pages registered, the frame shown
// and active, the beeps counted.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "gui/input_dam/bare_pages.h"
#include "gui/platform/beep.h"
#include "gui/platform/testing.h"

namespace orvane::inputdam {

class PagesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    gui::EnsureApplication();
    ASSERT_TRUE(BarePagesRegistered());
    gui::SetBeepHook([this] { ++beeps; });
    t.testFrame->resize(1100, 900);
    t.testFrame->show();
    QApplication::setActiveWindow(t.testFrame);
  }
  void TearDown() override { gui::SetBeepHook({}); }

  gui::TestPlatform t;
  int beeps = 0;
};

}  // namespace orvane::inputdam
