// The console programs the run manager starts, as a batch system or a second user meets them:
// a write past a file-size limit, and two runs of one input started together.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::TempDir;
using orvane::testing::TemporariesIn;
using orvane::testing::WriteFile;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";
const fs::path kBin = ORVANE_BIN_DIR;

// Starts program in dir with its console output in `log` (a file, or the writing end of a pipe
// when log is empty and pipeFd given), as a shell would start it: SIGXFSZ at its default (the
// program ends by it unless the program ignores it) and, when limit is not 0, no file may grow
// past `limit` bytes.
pid_t Start(const fs::path& program, const std::vector<std::string>& args, const fs::path& dir,
            const fs::path& log, rlim_t limit = 0, int pipeFd = -1) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int out = log.empty() ? pipeFd : ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 || ::chdir(dir.c_str()) != 0)
    ::_exit(127);
  ::signal(SIGXFSZ, SIG_DFL);
  if (limit != 0) {
    const rlimit l{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &l) != 0) ::_exit(127);
  }
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

// The exit status, or 128 + the signal that ended it.
int Wait(pid_t pid) {
  int st = 0;
  while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

// Names in dir that a writer may have left: ours (NAME.~ and six characters) and ".tmp" ones.
std::vector<std::string> LeftOver(const fs::path& dir) {
  std::vector<std::string> names = TemporariesIn(dir);
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".tmp") != std::string::npos)
      names.push_back(e.path().filename().string());
  return names;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const char* const kSamplerInput =
    "LHSTITL  t\r\nLHSOBS  200\r\nLHSSEED  7\r\nLHSPVAL  1\r\nLHSOUT   S.LSP\r\n"
    "LHSPOST  S.MSP\r\nLHSMSG   S.LMO\r\nDATASET:\r\nPK     NORMAL     800     100\r\n";

// The example inputs every case may take, in a fresh folder.
void Inputs(const fs::path& dir) {
  fs::copy_file(kExamples / "SampleDam" / "SampleDam.OVC", dir / "SampleDam.OVC");
  fs::copy_file(kExamples / "SpillwayDecks" / "CedarCreek.AS1", dir / "CedarCreek.AS1");
  WriteFile(dir / "S.lhi", kSamplerInput);
}

// Under a file-size limit every writer fails as on a full disk: it says it cannot write, exits
// with the status of an unwritten output and leaves no temporary; an earlier output stays or
// goes as on a full disk, never cut.
TEST(ConsolePrograms, AWritePastAFileSizeLimitIsAnOutputError) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    rlim_t limit;
    int status;
  };
  const Case cases[] = {
      {"OrvaneSim", {"SampleDam.OVC"}, 2048, 2},
      {"TarvoSim", {"CedarCreek.AS1"}, 2048, 2},
      {"QuintraLHS", {"S.lhi"}, 2048, 2},
      {"OrvaneVettor", {"SampleDam.OVC"}, 1, 2},
      {"Vettor", {"CedarCreek.AS1"}, 1, 2},
      // The developer tool keeps its own rule: 1 when it could not do the work.
      {"deckctl", {"roundtrip", "SampleDam.OVC", "rt.OVC"}, 2048, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    TempDir dir("orvane_fsize");
    Inputs(dir.path());
    // The console goes through a pipe, which no file-size limit cuts.
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    const pid_t pid = Start(kBin / c.program, c.args, dir.path(), {}, c.limit, fds[1]);
    ::close(fds[1]);
    std::string console;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
      console.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    EXPECT_EQ(Wait(pid), c.status);
    EXPECT_NE(Lower(console).find("cannot write"), std::string::npos) << console;
    EXPECT_EQ(LeftOver(dir.path()), std::vector<std::string>{});
  }
}

// A dam deck whose hydrograph has `ordinates` flows (a normal curve of 7000 cfs over 20), so that
// a run lasts long enough for a second one to start meanwhile.
std::string LongDamDeck(int ordinates) {
  std::string out;
  const std::vector<std::string> lines = ReadLines(kExamples / "SampleDam" / "SampleDam.OVC");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += lines[i] + "\r\n";
    if (lines[i].rfind("HYD", 0) != 0) continue;
    while (i + 1 < lines.size() && lines[i + 1].rfind(" ", 0) == 0) ++i;
    for (int k = 0; k < ordinates; k += 5) {
      std::string row(20, ' ');
      for (int j = k; j < k + 5; ++j) {
        const double z = (j - ordinates / 2.0) / (ordinates / 6.0);
        std::string v = std::to_string(std::lround(20.0 + 7000.0 * std::exp(-z * z))) + ".";
        v.resize(10, ' ');
        row += v;
      }
      out += row + "\r\n";
    }
  }
  return out;
}

// A spillway deck whose hydrograph rows are repeated `times` times.
std::string LongSpillwayDeck(int times) {
  const std::vector<std::string> lines = ReadLines(kExamples / "SpillwayDecks" / "CedarCreek.AS1");
  std::string out;
  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    out += lines[i] + "\r\n";
    if (lines[i].rfind("HYD", 0) == 0) break;
  }
  out += lines[++i] + "\r\n";
  std::vector<std::string> rows;
  while (++i < lines.size() && lines[i].rfind("ENDTABLE", 0) != 0) rows.push_back(lines[i]);
  for (int t = 0; t < times; ++t)
    for (const std::string& r : rows) out += r + "\r\n";
  for (; i < lines.size(); ++i) out += lines[i] + "\r\n";
  return out;
}

// Two runs of one input, the second started once the first is writing: both end with their
// outputs, and the outputs left are whole (at worst the later run's replace the earlier's); no
// run removes the other's temporaries.
TEST(ConsolePrograms, TwoRunsOfOneInputAtOnceBothEndWithWholeOutputs) {
  struct Case {
    const char* program;
    std::string input, text;
    std::vector<std::string> outputs;
  };
  std::string sampler = kSamplerInput;
  sampler.replace(sampler.find("200"), 3, "300000");
  const Case cases[] = {
      {"OrvaneSim", "long.OVC", LongDamDeck(25000), {"long.OUT", "long.HCT", "long.BRE"}},
      {"TarvoSim", "C.AS1", LongSpillwayDeck(300), {"C.OUT", "C.DHY", "C.DIS", "C.DG1"}},
      {"QuintraLHS", "S.lhi", sampler, {"S.LSP", "S.MSP", "S.LMO"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    TempDir dir("orvane_twice");
    WriteFile(dir / c.input, c.text);
    // The run alone, for the outputs' size.
    ASSERT_EQ(Wait(Start(kBin / c.program, {c.input}, dir.path(), dir / "alone.txt")), 0)
        << ReadFile(dir / "alone.txt");
    std::vector<std::uintmax_t> sizes;
    for (const std::string& o : c.outputs) sizes.push_back(fs::file_size(dir / o));
    for (const std::string& o : c.outputs) fs::remove(dir / o);

    const pid_t first = Start(kBin / c.program, {c.input}, dir.path(), dir / "a.txt");
    for (int waited = 0; LeftOver(dir.path()).empty() && waited < 5000; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const pid_t second = Start(kBin / c.program, {c.input}, dir.path(), dir / "b.txt");
    EXPECT_EQ(Wait(first), 0) << ReadFile(dir / "a.txt");
    EXPECT_EQ(Wait(second), 0) << ReadFile(dir / "b.txt");
    for (std::size_t k = 0; k < c.outputs.size(); ++k) {
      ASSERT_TRUE(fs::is_regular_file(dir / c.outputs[k])) << c.outputs[k];
      // The banner's date and time may differ by a character or two; a cut file by far more.
      const auto size = fs::file_size(dir / c.outputs[k]);
      EXPECT_LE(size > sizes[k] ? size - sizes[k] : sizes[k] - size, 64u) << c.outputs[k];
    }
    EXPECT_EQ(LeftOver(dir.path()), std::vector<std::string>{});
  }
}

}  // namespace
