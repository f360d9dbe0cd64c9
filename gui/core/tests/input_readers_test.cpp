// Readers of outside files on what is not a plain file: a FIFO (opening it would wait for a
// writer for ever), /dev/zero (reading never ends) and a file over the input limit. Every
// program that reads such a file must end with its message instead of waiting or filling
// memory. The programs run under `timeout` so that a reader that waits fails the test instead
// of hanging it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::RunProgram;
using orvane::testing::TempDir;

const fs::path kBin = ORVANE_BIN_DIR;
const fs::path kSource = ORVANE_SOURCE_DIR;

enum class Kind { Fifo, Zero, Large };

// Every input name of the cases below, made as a FIFO, a link to /dev/zero, or a sparse file one
// byte over 64 MB.
void MakeInputs(const fs::path& dir, Kind kind) {
  for (const char* name : {"x.OVC", "x.lhi", "x.txt", "x.OUT", "SUMMARY.IDE"}) {
    const fs::path p = dir / name;
    if (kind == Kind::Fifo) {
      ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0) << p;
    } else if (kind == Kind::Zero) {
      fs::create_symlink("/dev/zero", p);
    } else {
      orvane::testing::WriteFile(p, "");
      fs::resize_file(p, 64 * 1024 * 1024 + 1);
    }
  }
}

struct Case {
  const char* label;
  const char* program;
  std::vector<std::string> args;
};

TEST(InputReaders, FifoDeviceAndOversizedFilesAreRefusedWithoutWaiting) {
  // graphdump draws headless.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string sample = (kSource / "examples/RavenCreek/RavenCreek.OVC").string();
  for (Kind kind : {Kind::Fifo, Kind::Zero, Kind::Large}) {
    const char* kindName = kind == Kind::Fifo ? "fifo" : kind == Kind::Zero ? "zero" : "large";
    TempDir dir("orvane_readers");
    MakeInputs(dir.path(), kind);
    const std::string w = dir.path().string();
    const std::vector<Case> cases = {
        {"QuintraLHS", "QuintraLHS", {"x.lhi"}},
        {"hydro import tab", "deckctl", {"hydro", "import", "tab", "x.txt", sample, w + "/o.OVC"}},
        {"hydro import quarnel",
         "deckctl",
         {"hydro", "import", "quarnel", "x.txt", sample, w + "/o.OVC"}},
        {"hydro import fendra",
         "deckctl",
         {"hydro", "import", "fendra", "x.txt", sample, w + "/o.OVC"}},
        {"hydro import tarvo",
         "deckctl",
         {"hydro", "import", "tarvo", "x.txt", sample, w + "/o.OVC"}},
        {"hydro import lumis",
         "deckctl",
         {"hydro", "import", "lumis", "x.txt", sample, w + "/o.OVC"}},
        {"graphdump --xy", "graphdump", {"--xy", "x.txt"}},
        {"runctl summary", "runctl", {"summary", "x.OVC"}},
        {"summaryctl rows", "summaryctl", {"rows", w}},
        {"viewerctl --open", "viewerctl", {w, "--open", "x.OUT", "1"}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kindName) + " " + c.label);
      std::vector<std::string> args = {"-s", "KILL", "30", (kBin / c.program).string()};
      args.insert(args.end(), c.args.begin(), c.args.end());
      const auto run = RunProgram("/usr/bin/timeout", args, dir.path());
      // 137: killed by the guard, the reader waited or kept reading; 128 + 6: aborted (memory).
      EXPECT_NE(run.status, 137) << run.output;
      EXPECT_NE(run.status, 124) << run.output;
      EXPECT_LT(run.status, 128) << run.output;
      if (std::string(c.program) == "QuintraLHS") {
        const std::string err = ReadFile(dir / "LHS.ERR");
        EXPECT_NE(err.find(kind == Kind::Large ? "larger than 64 MB" : "cannot be read"),
                  std::string::npos)
            << err;
      }
    }
  }
}

}  // namespace
