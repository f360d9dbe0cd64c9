/*
 * Exercises the scratch folders, the file and line helpers and the program runner against the real
 * file system and /bin/sh. Each test makes its own TempDir, whose destructor clears up, so no test
 * depends on what another left behind.
 */
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

namespace fs = std::filesystem;

TEST(TempDir, UniqueAndRemovedEvenWhenReadOnly) {
  fs::path kept;
  {
    const TempDir a("orvane_ts"), b("orvane_ts");
    EXPECT_NE(a.path(), b.path());
    kept = a.path();
    fs::create_directories(a / "inner");
    WriteFile(a / "inner" / "f.txt", "x");
    // Removing an entry needs write permission on its folder, so an ordinary user could not delete
    // these until the destructor restores it at both levels.
    fs::permissions(a / "inner", fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(a.path(), fs::perms::owner_read | fs::perms::owner_exec);
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(Files, WriteReadAndLines) {
  const TempDir dir;
  // The explicit length of 13 keeps the zero byte and the x after it.
  WriteFile(dir / "t.txt", std::string("a\r\nb\n\r\nlast\0x", 13));
  EXPECT_EQ(ReadFile(dir / "t.txt"), std::string("a\r\nb\n\r\nlast\0x", 13));
  EXPECT_EQ(ReadLines(dir / "t.txt"),
            (std::vector<std::string>{"a", "b", "", std::string("last\0x", 6)}));
  EXPECT_EQ(SplitLines("x\r\n"), std::vector<std::string>{"x"});
  EXPECT_EQ(SplitLines("\n"), std::vector<std::string>{""});
  EXPECT_TRUE(SplitLines("").empty());
  EXPECT_EQ(ReadFile(dir / "missing"), "");
  EXPECT_THROW(WriteFile(dir / "no" / "such" / "file", "x"), std::runtime_error);
}

TEST(RunProgram, ArgumentsReachTheProgramAsTheyStand) {
  const TempDir dir;
  // The shell here is only the program under test; RunProgram itself uses none.
  const ProgramRun run = RunProgram("/bin/sh",
                                    {"-c", "pwd; printf '[%s]' \"$@\"; echo; echo oops >&2; exit 3",
                                     "sh", "a b", "'q'", "$HOME", ">x"},
                                    dir.path());
  EXPECT_EQ(run.status, 3);
  // Standard error lands in the same output, and canonical matches pwd where the temporary folder
  // is reached through a link.
  EXPECT_EQ(run.output, fs::canonical(dir.path()).string() + "\n[a b]['q'][$HOME][>x]\noops\n");
  EXPECT_TRUE(fs::is_empty(dir.path()));

  const ProgramRun missing = RunProgram(dir / "none", {}, dir.path());
  EXPECT_EQ(missing.status, -1);
  EXPECT_NE(missing.output.find("cannot run"), std::string::npos);
}

}  // namespace
}  // namespace orvane::testing
