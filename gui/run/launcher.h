// The run manager's child-program launcher.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::run {

// How a child program ended: its exit status (see process::SpawnResult: -1 when it could not be
// started), why it could not be started (the system's error number and text) and the last line
// it printed (blanks trimmed; empty when it printed none; the dam simulator's closing
// "Execution terminated." comes with the reason it printed before it).
struct ChildEnd {
  std::string program, workingFolder;
  int status = -1;
  int startErrorNumber = 0;
  std::string startError;
  std::string lastLine;
};

// Starts `program` (a full path) with the argument vector `args` in the folder `workingFolder`
// (the project directory) and waits for it to end, without a time limit. `waitHook`, when
// given, is called every few tens of milliseconds while the child runs, so a window can repaint
// with its input disabled. The child's console output goes to our standard error. Calls never
// overlap: one made from another thread waits for the running child, one made from inside the
// hook is refused (status -1).
ChildEnd RunChild(const std::string& program, const std::vector<std::string>& args,
                  const std::string& workingFolder, const std::function<void()>& waitHook = {});

// RunChild's exit status alone: the child's exit code, or -1 at once when it cannot be started.
int ExecAndWait(const std::string& program, const std::vector<std::string>& args,
                const std::string& workingFolder, const std::function<void()>& waitHook = {});

// After a child program that writes its outputs stem + extension ended with `status`: when a
// signal or a crash ended it (a status none of the programs exits with: above 2), the
// temporaries of those outputs (see simc::isTemporaryOf) are removed, so a killed run leaves no
// partial output behind. A program that ended by itself removed its own. A link is removed,
// never followed. Nothing when stem is empty.
void RemoveChildTemporaries(int status, const std::string& stem,
                            std::initializer_list<std::string_view> extensions);

// Whether the program was asked to stop (SIGTERM, SIGINT, SIGHUP): no child starts any more, and
// a run in progress takes its failure path, registering nothing.
bool StopRequested();

// The folder of the running program: where its sibling programs are found.
std::string RunningProgramFolder();

}  // namespace orvane::run
