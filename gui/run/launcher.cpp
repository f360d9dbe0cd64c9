#include "gui/run/launcher.h"

#include <filesystem>
#include <mutex>

#include "gui/run/process.h"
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

}  // namespace

int ExecAndWait(const std::string& program, const std::vector<std::string>& args,
                const std::string& workingFolder, const std::function<void()>& waitHook) {
  if (tLaunching) return -1;  // asked from inside the wait hook: never two children at once
  std::lock_guard<std::mutex> lock(LaunchMutex());
  const LaunchingFlag flag;
  process::SpawnOptions options;
  options.outputFd = 2;
  options.waitHook = waitHook;
  const process::SpawnResult result = process::SpawnAndWait(program, args, workingFolder, options);
  return result.status;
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
