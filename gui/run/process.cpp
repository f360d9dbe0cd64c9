#include "gui/run/process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

#include "sim/common/replace_file.h"

extern char** environ;

namespace orvane::process {

namespace {

// A descriptor that becomes readable when the process ends; -1 where the kernel offers none.
int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
  const long fd = ::syscall(SYS_pidfd_open, pid, 0);
  return fd < 0 ? -1 : static_cast<int>(fd);
#else
  (void)pid;
  return -1;
#endif
}

int StatusOf(int wstatus) {
  if (WIFEXITED(wstatus)) return WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) return 128 + WTERMSIG(wstatus);
  return -1;
}

// How long a child asked to end (SIGTERM) may take before it is killed.
constexpr std::chrono::seconds kStopGrace{3};

std::atomic<int> gStopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "used in a signal handler");
int gStopPipeWrite = -1;

extern "C" void OnStopSignal(int signal) {
  const int savedErrno = errno;
  RequestStop(signal);
  if (gStopPipeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gStopPipeWrite, &byte, 1);
  }
  errno = savedErrno;
}

// Waits for the child; calls the hook about every interval while it lives. After a stop
// request the child is asked to end, then killed when it lingers.
int WaitFor(pid_t pid, const SpawnOptions& options) {
  int wstatus = 0;
  const int pidfd = OpenPidFd(pid);
  const long intervalMs = !options.waitHook                  ? 50
                          : options.hookInterval.count() > 0 ? options.hookInterval.count()
                                                             : 1;
  bool asked = false, killed = false;
  std::chrono::steady_clock::time_point askedAt;
  for (;;) {
    const pid_t waited = ::waitpid(pid, &wstatus, WNOHANG);
    if (waited == pid) break;
    if (waited < 0 && errno != EINTR) {
      if (pidfd >= 0) ::close(pidfd);
      return -1;
    }
    if (StopSignal() != 0 && !killed) {
      const auto now = std::chrono::steady_clock::now();
      if (!asked) {
        ::kill(pid, SIGTERM);
        asked = true;
        askedAt = now;
      } else if (now - askedAt >= kStopGrace) {
        ::kill(pid, SIGKILL);
        killed = true;
      }
    }
    if (options.waitHook) options.waitHook();
    if (pidfd >= 0) {
      pollfd p{pidfd, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(intervalMs));
    } else {
      timespec ts{intervalMs / 1000, (intervalMs % 1000) * 1000000L};
      ::nanosleep(&ts, nullptr);
    }
  }
  if (pidfd >= 0) ::close(pidfd);
  return StatusOf(wstatus);
}

}  // namespace

int StopSignal() noexcept {
  return gStopSignal.load();
}

void RequestStop(int signal) noexcept {
  int none = 0;
  gStopSignal.compare_exchange_strong(none, signal);
}

int InstallStopSignals() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  gStopPipeWrite = fds[1];
  simc::installStopHandler(OnStopSignal, SA_RESTART);
  return fds[0];
}

SpawnResult SpawnAndWait(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workingDir, const SpawnOptions& options) {
  SpawnResult result;
  if (StopSignal() != 0) {
    result.error = "not running " + program + ": the program is stopping";
    return result;
  }
  std::vector<std::string> argvText = {program};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (options.outputFd >= 0) {
    ::posix_spawn_file_actions_adddup2(&actions, options.outputFd, 1);
    ::posix_spawn_file_actions_adddup2(&actions, options.outputFd, 2);
  }
  ::posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  // Descriptors the caller opened without close-on-exec stay with the caller.
  ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  const int err = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    result.error = "cannot run " + program + " in " + workingDir + ": " + ::strerror(err);
    return result;
  }
  result.status = WaitFor(pid, options);
  return result;
}

}  // namespace orvane::process
