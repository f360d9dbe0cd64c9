// The stop tests' build windows: SIGTERM raised from inside a build, once what the test waits
// for has happened.
#pragma once

#include <signal.h>

#include <QCoreApplication>
#include <functional>

#include "gui/shell/builder/build_pipeline.h"

namespace orvane::buildtest {

// Build windows that raise SIGTERM, once, at the first pending-events call where `when` holds.
struct SigtermWhen : build::BuildWindows {
  std::function<bool()> when;
  bool raised = false;
  void PendingEvents() override {
    if (!raised && when && when()) {
      raised = true;
      ::raise(SIGTERM);
    }
    QCoreApplication::processEvents();
  }
};

}  // namespace orvane::buildtest
