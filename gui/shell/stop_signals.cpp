#include "gui/shell/stop_signals.h"

#include <unistd.h>

#include <csignal>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "gui/run/process.h"

namespace orvane::gui {

void EndOnStopSignals() {
  // Past a file-size limit a write fails and the save says so, as on a full disk, instead of
  // the program being killed with the project half written.
  std::signal(SIGXFSZ, SIG_IGN);
  const int fd = process::InstallStopSignals();
  if (fd < 0) return;
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [fd] {
    char bytes[16];
    while (::read(fd, bytes, sizeof bytes) > 0) {
    }
    // Every event loop returns, the modal ones included, and none starts again: a message
    // that a build gives on its way out does not wait for a click. A build waiting for a child
    // goes on until the child has ended and the run list is saved.
    QCoreApplication::exit(StopStatus());
  });
}

int StopStatus() {
  const int signal = process::StopSignal();
  return signal == 0 ? 0 : 128 + signal;
}

}  // namespace orvane::gui
