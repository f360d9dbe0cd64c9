// Starting a child program and waiting for it: the one spawning routine of the system, used by
// the run manager's launcher and by the test helpers.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace orvane::process {

struct SpawnResult {
  // The exit status; 128 + the signal number when a signal ended the child; -1 when it did not
  // start.
  int status = -1;
  // Why it did not start (empty when it did), and the system's error number for it (0 when the
  // program was stopping).
  std::string error;
  int errorNumber = 0;
};

struct SpawnOptions {
  // Descriptor that receives the child's standard output and standard error; -1 leaves both as
  // the caller has them. Standard input is always empty.
  int outputFd = -1;
  // Called again and again while the child runs, about every `hookInterval`.
  std::function<void()> waitHook;
  std::chrono::milliseconds hookInterval{25};
  // When given, the child's standard output and standard error reach outputFd through a pipe,
  // and the last bytes of what it printed (at most kOutputTailBytes) are kept here, so that a
  // failure can be told with the child's own last words.
  std::string* outputTail = nullptr;
};

inline constexpr std::size_t kOutputTailBytes = 4096;

// The program was asked to stop (SIGTERM, SIGINT or SIGHUP): every child started here is ended
// (SIGTERM, then SIGKILL when it lingers) and no new one starts. The number of the first such
// signal; 0 while none came.
int StopSignal() noexcept;

// Asks for the stop as the signal `signal` would; async-signal-safe (the handler calls it).
void RequestStop(int signal) noexcept;

// Installs the handler of SIGTERM, SIGINT and SIGHUP, which calls RequestStop and writes one
// byte to a pipe, so that an event loop can learn of the signal outside the handler. Returns
// the pipe's reading end (non-blocking, closed on exec), -1 when it cannot be made. Once per
// program.
int InstallStopSignals();

// Runs `program` with `args` (an argument vector: no shell, each argument passed as it stands)
// in the folder `workingDir` and waits for it to end, without a time limit. The child inherits
// the environment but no descriptor other than its standard input, output and error. After a
// stop request the child is ended; none is started (status -1, the reason in error).
SpawnResult SpawnAndWait(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workingDir, const SpawnOptions& options = {});

}  // namespace orvane::process
