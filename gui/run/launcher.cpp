#include "gui/run/launcher.h"

#include <filesystem>
#include <mutex>
#include <vector>

#include "gui/run/process.h"
#include "gui/run/text_files.h"
#include "sim/common/files.h"
#include "sim/common/replace_file.h"

namespace orvane::run {

namespace {

std::mutex& LaunchMutex() {
  static std::mutex m;
  return m;
}

thread_local bool tLaunching = false;

// Marks this thread as waiting for a child, also when the hook throws.
struct LaunchingFlag {
  LaunchingFlag() { tLaunching = true; }
  ~LaunchingFlag() { tLaunching = false; }
};

// The non-blank lines of what a child printed, trimmed, the last first.
std::vector<std::string> PrintedLinesBackwards(const std::string& output) {
  std::vector<std::string> lines;
  std::size_t end = output.size();
  while (end > 0) {
    const std::size_t start = output.find_last_of("\r\n", end - 1);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    std::string line = Trim(output.substr(from, end - from));
    if (!line.empty()) lines.push_back(std::move(line));
    if (start == std::string::npos) break;
    end = start;
  }
  return lines;
}

// The last line holding more than blanks in what a child printed, trimmed. The dam simulator
// ends a run it could not start (its control file missing, unreadable or too large) with
// "Execution terminated.", which names no cause: the line it printed before (its reason, both
// printed twice, on the console and on the listing's unit) is put in front of it.
std::string LastPrintedLine(const std::string& output) {
  const std::vector<std::string> lines = PrintedLinesBackwards(output);
  if (lines.empty()) return {};
  const std::string& last = lines.front();
  if (last != Trim(simc::kExecutionTerminated)) return last;
  for (const std::string& line : lines)
    if (line != last) return line + " " + last;
  return last;
}

}  // namespace

ChildEnd RunChild(const std::string& program, const std::vector<std::string>& args,
                  const std::string& workingFolder, const std::function<void()>& waitHook) {
  ChildEnd end;
  end.program = program;
  end.workingFolder = workingFolder;
  if (tLaunching) {  // asked from inside the wait hook: never two children at once
    end.startError = "another program of this window is still running";
    return end;
  }
  std::lock_guard<std::mutex> lock(LaunchMutex());
  const LaunchingFlag flag;
  std::string output;
  process::SpawnOptions options;
  options.outputFd = 2;
  options.waitHook = waitHook;
  options.outputTail = &output;
  const process::SpawnResult result = process::SpawnAndWait(program, args, workingFolder, options);
  end.status = result.status;
  end.startError = result.error;
  end.startErrorNumber = result.errorNumber;
  end.lastLine = LastPrintedLine(output);
  return end;
}

int ExecAndWait(const std::string& program, const std::vector<std::string>& args,
                const std::string& workingFolder, const std::function<void()>& waitHook) {
  return RunChild(program, args, workingFolder, waitHook).status;
}

void RemoveChildTemporaries(int status, const std::string& stem,
                            std::initializer_list<std::string_view> extensions) {
  if (status <= simc::kExitCannotWrite || stem.empty()) return;
  for (std::string_view ext : extensions) simc::removeTemporariesOf(stem + std::string(ext));
}

bool StopRequested() {
  return process::StopSignal() != 0;
}

std::string RunningProgramFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec).string();
  return self.parent_path().string();
}

}  // namespace orvane::run
