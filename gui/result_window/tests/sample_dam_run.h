// Result graph window tests over one dam simulator run of the SampleDam example, made once per
// test suite in a folder of its own (kFolder names it), with the colour and line lists loaded.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "gui/plot/colors.h"
#include "testsupport/qt_app.h"
#include "testsupport/sim_runs.h"

namespace orvane::result_window::testing {

template <const char* kFolder>
class SampleDamRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new orvane::testing::TempDir(kFolder);
    control = new std::string(orvane::testing::RunExample(*dir, "SampleDam"));
  }
  static void TearDownTestSuite() {
    delete control;
    delete dir;
    control = nullptr;
    dir = nullptr;
  }
  void SetUp() override {
    orvane::testing::App();
    plot::InitColorList(nullptr);
    plot::InitLineLists(nullptr);
  }
  static inline orvane::testing::TempDir* dir = nullptr;
  static inline std::string* control = nullptr;  // the example's control file
};

}  // namespace orvane::result_window::testing
