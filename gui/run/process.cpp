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

// Reads what the child printed so far from the pipe `fd` (non-blocking): passes it on to
// `forward` (when not -1) and keeps its last bytes in `tail`. False once the pipe is at its end.
bool DrainOutput(int fd, int forward, std::string& tail) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return false;
    if (got < 0) return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
    for (ssize_t done = 0; forward >= 0 && done < got;) {
      const ssize_t put = ::write(forward, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) break;
      done += put;
    }
    tail.append(buffer, static_cast<std::size_t>(got));
    if (tail.size() > kOutputTailBytes) tail.erase(0, tail.size() - kOutputTailBytes);
  }
}

// Waits for the child; calls the hook about every interval while it lives, and takes in what it
// prints on the pipe `outputFd` (-1: none). After a stop request the child is asked to end,
// then killed when it lingers.
int WaitFor(pid_t pid, const SpawnOptions& options, int outputFd) {
  int wstatus = 0;
  const int pidfd = OpenPidFd(pid);
  const long intervalMs = !options.waitHook                  ? 50
                          : options.hookInterval.count() > 0 ? options.hookInterval.count()
                                                             : 1;
  std::string ignoredTail;
  std::string& tail = options.outputTail != nullptr ? *options.outputTail : ignoredTail;
  bool asked = false, killed = false;
  std::chrono::steady_clock::time_point askedAt;
  for (;;) {
    if (outputFd >= 0 && !DrainOutput(outputFd, options.outputFd, tail)) outputFd = -1;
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
    pollfd p[2];
    nfds_t count = 0;
    if (pidfd >= 0) p[count++] = {pidfd, POLLIN, 0};
    if (outputFd >= 0) p[count++] = {outputFd, POLLIN, 0};
    if (count > 0) {
      ::poll(p, count, static_cast<int>(intervalMs));
    } else {
      timespec ts{intervalMs / 1000, (intervalMs % 1000) * 1000000L};
      ::nanosleep(&ts, nullptr);
    }
  }
  // What the child printed last; a descendant that keeps the pipe open is not waited for.
  if (outputFd >= 0) DrainOutput(outputFd, options.outputFd, tail);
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

  // With a tail wanted, the child's output comes through a pipe, read while it runs.
  int pipeFds[2] = {-1, -1};
  if (options.outputTail != nullptr) {
    options.outputTail->clear();
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
      pipeFds[0] = pipeFds[1] = -1;
    } else {
      ::fcntl(pipeFds[0], F_SETFL, ::fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
    }
  }
  const int childOutput = pipeFds[1] >= 0 ? pipeFds[1] : options.outputFd;

  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (childOutput >= 0) {
    ::posix_spawn_file_actions_adddup2(&actions, childOutput, 1);
    ::posix_spawn_file_actions_adddup2(&actions, childOutput, 2);
  }
  ::posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  // Descriptors the caller opened without close-on-exec stay with the caller.
  ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  const int err = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (pipeFds[1] >= 0) ::close(pipeFds[1]);
  if (err != 0) {
    if (pipeFds[0] >= 0) ::close(pipeFds[0]);
    result.error = "cannot run " + program + " in " + workingDir + ": " + ::strerror(err);
    result.errorNumber = err;
    return result;
  }
  result.status = WaitFor(pid, options, pipeFds[0]);
  if (pipeFds[0] >= 0) ::close(pipeFds[0]);
  return result;
}

}  // namespace orvane::process
