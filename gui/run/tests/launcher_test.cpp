/*
 * Runs a small child program through ExecAndWait and checks what comes back. The child leaves its
 * evidence in its working folder: record.txt lists its folder, arguments and open descriptors, and
 * a file named alive exists during a run. The tests compare these files with the returned status,
 * 7 from a child that ran and -1 from a call that started none.
 */
#include "gui/run/launcher.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/testsupport.h"

namespace orvane::run {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadLines;
using orvane::testing::TempDir;

const std::string kChild = RUN_TEST_CHILD;

TEST(ExecAndWait, ArgumentsArriveWholeInTheGivenFolder) {
  const TempDir dir;
  const fs::path project = dir / "my project";
  fs::create_directories(project);
  // A descriptor opened without close-on-exec must not reach the child.
  const int leaky = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(leaky, 0);
  // A shell in between would drop the empty argument, expand $HOME or split at the semicolon.
  const int status = ExecAndWait(
      kChild, {(project / "Dam 1.OVC").string(), "", "\"q\" $HOME;*", "a\\b"}, project.string());
  ::close(leaky);
  EXPECT_EQ(status, 7);
  // The folder is compared in canonical form because the temporary path may contain symbolic
  // links.
  EXPECT_EQ(ReadLines(project / "record.txt"),
            (std::vector<std::string>{"cwd=" + fs::canonical(project).string(),
                                      "arg=" + (project / "Dam 1.OVC").string(),
                                      "arg=", "arg=\"q\" $HOME;*", "arg=a\\b", "fds=0"}));
}

TEST(ExecAndWait, AProgramThatCannotStartGivesMinusOneAndLeavesNoFiles) {
  const TempDir dir;
  int hookCalls = 0;
  EXPECT_EQ(ExecAndWait((dir / "OrvaneSim").string(), {"x.OVC"}, dir.path().string(),
                        [&] { ++hookCalls; }),
            -1);
  EXPECT_EQ(ExecAndWait(kChild, {}, (dir / "no such folder").string()), -1);
  EXPECT_EQ(hookCalls, 0);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(ExecAndWait, TheHookRunsWhileTheChildLives) {
  const TempDir dir;
  int hookCalls = 0, sawAlive = 0;
  const int status = ExecAndWait(kChild, {"--sleep", "300"}, dir.path().string(), [&] {
    ++hookCalls;
    if (fs::exists(dir / "alive")) ++sawAlive;
  });
  EXPECT_EQ(status, 7);
  EXPECT_GT(hookCalls, 1);
  // Not every hook call need see the file, since the first may come before the child has created
  // it.
  EXPECT_GE(sawAlive, 1);
  EXPECT_FALSE(fs::exists(dir / "alive"));
}

TEST(ExecAndWait, CallsNeverOverlap) {
  const TempDir dir;
  const std::string folder = dir.path().string();
  // Calls from two threads at once, and a call from inside the wait hook.
  int nested = 0;
  std::thread other([&] { ExecAndWait(kChild, {"--sleep", "150"}, folder); });
  // The hook runs while the outer call is still waiting, so the nested call must return -1 at once
  // instead of blocking.
  ExecAndWait(kChild, {"--sleep", "150"}, folder,
              [&] { nested = ExecAndWait(kChild, {"nested"}, folder); });
  other.join();
  ExecAndWait(kChild, {"--sleep", "50"}, folder);
  const auto lines = ReadLines(dir / "record.txt");
  int runs = 0;
  for (const std::string& l : lines) {
    EXPECT_NE(l, "overlap");
    EXPECT_NE(l, "arg=nested");
    if (l.rfind("cwd=", 0) == 0) ++runs;
  }
  // One cwd line per started child: the thread's, the outer call's and the last one's; a nested
  // start would make four.
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(nested, -1);
}

}  // namespace
}  // namespace orvane::run
