// QuintraLHS run as a program on input files in scratch folders: the sample
// file read back as the uncertainty run reads it, and every refusal.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>

#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::RunProgram;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

const fs::path kSampler = fs::path(ORVANE_BIN_DIR) / "QuintraLHS";

std::string Trim(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Reads the samples the way the uncertainty run does: lines up to the
// "@SAMPLEDATA" line skipped, then per sample a head line (count in columns
// 13-24, values from column 27) and continuation lines (values from column 4),
// 22-column fields 24 columns apart, up to the first blank field.
std::vector<std::vector<double>> ReadSamples(const fs::path& path) {
  const auto lines = orvane::testing::ReadLines(path);
  size_t i = 0;
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  while (i < lines.size() && upper(lines[i]) != "@SAMPLEDATA") ++i;
  ++i;
  std::vector<std::vector<double>> samples;
  auto fields = [](const std::string& line, size_t start, std::vector<double>& out) {
    for (size_t at = start; at < line.size(); at += 24) {
      const std::string f = Trim(line.substr(at, 22));
      if (f.empty()) break;
      double v = NAN;
      std::from_chars(f.data(), f.data() + f.size(), v);
      out.push_back(v);
    }
  };
  while (i < lines.size()) {
    const std::string& head = lines[i++];
    const int n = std::stoi(Trim(head.substr(12, 12)));
    std::vector<double> values;
    fields(head, 26, values);
    while (static_cast<int>(values.size()) < n && i < lines.size()) fields(lines[i++], 3, values);
    samples.push_back(values);
  }
  return samples;
}

std::string Input(const fs::path& dir, const std::string& name, const std::string& count,
                  const std::string& dataset, const std::string& extra = "") {
  const std::string base = (dir / name).string();
  return "LHSTITL  Sample Generation \r\nLHSOBS  " + count + "\r\nLHSSEED  0012\r\nLHSPVAL  1\r\n" +
         extra + "LHSOUT   " + base + ".LSP\r\nLHSPOST  " + base + ".MSP\r\nLHSMSG   " + base +
         ".LMO\r\nDATASET:\r\n" + dataset;
}

const std::string kFixture =
    "PK     NORMAL     800     100\r\n"
    "IW(1)     NORMAL     12     2\r\n"
    "DR(2)     Uniform     0.002     0.006\r\n";

TEST(QuintraLHS, WritesReadableReproducibleSamplesInAFolderWithBlanks) {
  TempDir tmp;
  const fs::path dir = tmp / "My Project Folder";
  fs::create_directories(dir);
  const fs::path lhi = dir / "Creek 2.lhi";
  WriteFile(lhi, Input(dir, "Creek2", "3", kFixture));
  WriteFile(dir / "LHS.ERR", "stale");

  auto run = RunProgram(kSampler, {lhi.string()}, dir);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(fs::exists(dir / "LHS.ERR"));
  const auto samples = ReadSamples(dir / "Creek2.LSP");
  ASSERT_EQ(samples.size(), 3u);
  std::set<int> peakStrata, drStrata;
  for (const auto& s : samples) {
    ASSERT_EQ(s.size(), 3u);
    EXPECT_GE(s[2], 0.002);
    EXPECT_LE(s[2], 0.006);
    drStrata.insert(static_cast<int>((s[2] - 0.002) / 0.004 * 3));
    // The normal peak's strata at N = 3 are split at 800 -+ 43.07.
    peakStrata.insert(s[0] < 800 - 43.0727 ? 0 : s[0] < 800 + 43.0727 ? 1 : 2);
  }
  EXPECT_EQ(drStrata.size(), 3u);
  EXPECT_EQ(peakStrata.size(), 3u);
  EXPECT_FALSE(ReadFile(dir / "Creek2.LMO").empty());
  EXPECT_FALSE(ReadFile(dir / "Creek2.MSP").empty());

  // Every line of the sample file ends in CR LF.
  const std::string first = ReadFile(dir / "Creek2.LSP");
  EXPECT_NE(first.find("\r\n@SAMPLEDATA\r\n"), std::string::npos);

  // The same input gives the same bytes; another seed does not.
  run = RunProgram(kSampler, {lhi.string()}, tmp.path());
  EXPECT_EQ(ReadFile(dir / "Creek2.LSP"), first);
  std::string other = ReadFile(lhi);
  other.replace(other.find("0012"), 4, "13");
  WriteFile(lhi, other);
  RunProgram(kSampler, {lhi.string()}, dir);
  EXPECT_NE(ReadFile(dir / "Creek2.LSP"), first);
}

TEST(QuintraLHS, SevenVariablesSpreadOverHeadAndContinuationLines) {
  TempDir tmp;
  const fs::path lhi = tmp / "Seven.lhi";
  std::string data;
  for (int v = 1; v <= 7; ++v)
    data += "V" + std::to_string(v) + "  Poisson  " + std::to_string(v) + "\r\n";
  WriteFile(lhi,
            Input(tmp.path(), "Seven", "20", data, "LHSOPTS   RANDOM SAMPLE RANDOM PAIRING\r\n"));
  RunProgram(kSampler, {lhi.string()}, tmp.path());
  const auto samples = ReadSamples(tmp / "Seven.LSP");
  ASSERT_EQ(samples.size(), 20u);
  for (const auto& s : samples) {
    ASSERT_EQ(s.size(), 7u);
    for (double v : s) EXPECT_EQ(v, std::floor(v));
  }
}

// A quantile beyond every number (a Pareto of a vanishing shape) is written as the sampler writes
// every value it cannot give (asterisks, which the uncertainty run drops), never taken for a file
// that could not be written.
TEST(QuintraLHS, AValueWithNoQuantileIsWrittenAsAsterisks) {
  TempDir tmp;
  const fs::path lhi = tmp / "Beta.lhi";
  WriteFile(lhi, Input(tmp.path(), "Beta", "6",
                       "A     Normal     10     2\r\nF     Pareto     1E-300     2\r\n"));
  const auto run = RunProgram(kSampler, {lhi.string()}, tmp.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(fs::exists(tmp / "LHS.ERR"));
  const auto lines = orvane::testing::ReadLines(tmp / "Beta.LSP");
  ASSERT_EQ(lines.size(), 8u);
  for (size_t i = 2; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].size(), 26u + 22 + 2 + 22) << lines[i];
    EXPECT_EQ(lines[i].substr(26 + 24), std::string(22, '*')) << lines[i];
    const double normal = std::stod(lines[i].substr(26, 22));
    EXPECT_GT(normal, 0);
    EXPECT_LT(normal, 20);
  }
}

TEST(QuintraLHS, EachRefusalLeavesTheErrorFileAnExplanationAndNoSamples) {
  struct Case {
    std::string dataset, extra, explanation;
  };
  const Case cases[] = {
      {kFixture + "X     NORMAL     1\r\n", "", "variable X: NORMAL takes 2 parameters, 1 given"},
      {"X     Bogus     1\r\n", "", "variable X: unknown distribution"},
      {"X     NORMAL     1     abc\r\n", "", "parameter 2 (abc) is not a number"},
      {"X     NORMAL     1     0\r\n", "", "standard deviation must be greater than 0"},
      {"X     Loguniform     -1     3\r\n", "", "endpoints must be greater than 0"},
      {"X     Truncated Normal     1     1     0.2     0.1\r\n", "", "lower quantile"},
      {"X     Geometric     1.5\r\n", "", "probability must lie in (0, 1]"},
      {"X     Negative Binomial     0.5     1.5\r\n", "", "whole number of at least 1"},
      {"X     Hypergeometric     10     11     3\r\n", "", "must not exceed the population"},
      {"X     Beta     0     1     0     2\r\n", "", "shape factors"},
      // A shape on which the beta quantile would never come back.
      {"X     Beta     0     1     3     5.2E+38\r\n", "", "must not be greater than 1000000000"},
      {"X     Maximum Entropy     0     10     10\r\n", "", "strictly between"},
      {kFixture, "LHSWHAT  1\r\n", "unknown keyword \"LHSWHAT\""},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    const fs::path lhi = tmp / "Bad.lhi";
    WriteFile(lhi, Input(tmp.path(), "Bad", "5", c.dataset, c.extra));
    WriteFile(tmp / "Bad.LSP", "stale samples");
    WriteFile(tmp / "Bad.MSP", "stale post-processing record");
    const auto run = RunProgram(kSampler, {lhi.string()}, tmp.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(fs::exists(tmp / "LHS.ERR")) << c.explanation;
    EXPECT_NE(ReadFile(tmp / "Bad.LMO").find(c.explanation), std::string::npos)
        << ReadFile(tmp / "Bad.LMO");
    // No output of an earlier run stays to pass for this one's.
    EXPECT_FALSE(fs::exists(tmp / "Bad.LSP")) << c.explanation;
    EXPECT_FALSE(fs::exists(tmp / "Bad.MSP")) << c.explanation;
  }
}

TEST(QuintraLHS, RefusesAnUnreadableInputAndPathsOutsideItsFolder) {
  TempDir tmp;
  const fs::path dir = tmp / "project";
  fs::create_directories(dir);

  // A missing input file: the error file beside where it should be.
  auto run = RunProgram(kSampler, {(dir / "Missing.lhi").string()}, tmp.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(fs::exists(dir / "LHS.ERR"));
  fs::remove(dir / "LHS.ERR");

  // Sample, post and message files outside the folder of the input are refused
  // and nothing is written there.
  for (const char* key : {"LHSOUT   ", "LHSPOST  ", "LHSMSG   "}) {
    std::string text = Input(dir, "Run", "3", kFixture);
    const size_t at = text.find(key);
    const size_t end = text.find("\r\n", at);
    const std::string outside = (tmp / "escaped.txt").string();
    text.replace(at + 9, end - at - 9, std::string("../") + "escaped.txt");
    WriteFile(dir / "Run.lhi", text);
    run = RunProgram(kSampler, {(dir / "Run.lhi").string()}, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(outside)) << key;
    EXPECT_TRUE(fs::exists(dir / "LHS.ERR")) << key;
    EXPECT_FALSE(fs::exists(dir / "Run.LSP")) << key;
    if (std::string(key) != "LHSMSG   ") {
      EXPECT_NE(ReadFile(dir / "Run.LMO").find("outside the folder"), std::string::npos) << key;
    }
    fs::remove(dir / "LHS.ERR");
    fs::remove(dir / "Run.LMO");
  }

  // Relative names are taken in the folder of the input file.
  WriteFile(
      dir / "Rel.lhi",
      "LHSOBS  4\r\nLHSSEED  9\r\nLHSOUT   Rel.LSP\r\nLHSMSG   Rel.LMO\r\nDATASET:\r\n" + kFixture);
  RunProgram(kSampler, {"Rel.lhi"}, dir);
  EXPECT_EQ(ReadSamples(dir / "Rel.LSP").size(), 4u);
}

// Links where the outputs go (the sample file, the message record, the error file, also a
// dangling one) are replaced by files in the folder; what they point at is left alone.
TEST(QuintraLHS, LinksInPlaceOfOutputsAreReplacedNeverWrittenThrough) {
  TempDir tmp;
  const fs::path dir = tmp / "run", outside = tmp / "outside";
  fs::create_directories(dir);
  fs::create_directories(outside);
  WriteFile(outside / "victim", "ORIGINAL");
  struct Case {
    const char* link;  // the name in the folder
    bool dangling;     // to a file outside that does not exist
    bool faulty;       // an input the sampler refuses (the error file is written)
  };
  const Case cases[] = {{"S.LSP", false, false},
                        {"S.LMO", false, false},
                        {"S.LMO", true, false},
                        {"LHS.ERR", false, true},
                        {"S.LMO", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.link) + (c.dangling ? " dangling" : "") +
                 (c.faulty ? " faulty" : ""));
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    fs::remove(outside / "created");
    WriteFile(dir / "S.lhi",
              Input(dir, "S", "4", c.faulty ? std::string("X  Bogus  1\r\n") : kFixture));
    fs::create_symlink(outside / (c.dangling ? "created" : "victim"), dir / c.link);
    const auto run = RunProgram(kSampler, {(dir / "S.lhi").string()}, dir);
    EXPECT_EQ(run.status, c.faulty ? 1 : 0) << run.output;
    EXPECT_EQ(ReadFile(outside / "victim"), "ORIGINAL");
    EXPECT_FALSE(fs::exists(outside / "created"));
    for (const char* name : {"S.LSP", "S.LMO", "LHS.ERR"}) {
      EXPECT_FALSE(fs::is_symlink(dir / name)) << name;
    }
    EXPECT_EQ(fs::is_regular_file(dir / "S.LSP"), !c.faulty);
    EXPECT_TRUE(fs::is_regular_file(dir / "S.LMO"));
  }
}

// A full disk (a file-size limit the samples outgrow): status 2, no sample file, and the reason
// in the message record.
TEST(QuintraLHS, FullDiskLeavesNoCutSampleFile) {
  TempDir tmp;
  WriteFile(tmp / "Big.lhi", Input(tmp.path(), "Big", "2000", kFixture));
  // An earlier run's post-processing record does not stay beside this run's message.
  WriteFile(tmp / "Big.MSP", "EARLIER\r\n");
  orvane::testing::ProgramRun run;
  {
    const orvane::testing::ScopedFileSizeLimit limit(4096);
    run = RunProgram(kSampler, {(tmp / "Big.lhi").string()}, tmp.path());
  }
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_FALSE(fs::exists(tmp / "Big.LSP"));
  EXPECT_TRUE(orvane::testing::TemporariesIn(tmp.path()).empty());
  EXPECT_NE(ReadFile(tmp / "Big.LMO").find("could not be written"), std::string::npos);
  EXPECT_FALSE(fs::exists(tmp / "Big.MSP"));
  EXPECT_NE(run.output.find("QuintraLHS: cannot write the sample file"), std::string::npos)
      << run.output;
}

// The outputs of an earlier run go when a run starts: stopped by a signal while it samples, it
// leaves none of them (nor a temporary) to pass for its own.
TEST(QuintraLHS, AStoppedRunLeavesNoEarlierOutputs) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempDir tmp;
    WriteFile(tmp / "S.lhi", Input(tmp.path(), "S", "3000000", kFixture));
    for (const char* name : {"S.LSP", "S.MSP", "S.LMO"}) WriteFile(tmp / name, "EARLIER\r\n");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (::chdir(tmp.path().c_str()) != 0) ::_exit(127);
      ::execl(kSampler.c_str(), kSampler.c_str(), "S.lhi", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Stopped once the earlier outputs are all gone (the message record goes last), or after
    // twenty seconds at most on a loaded machine.
    const auto earlierLeft = [&] {
      return fs::exists(tmp / "S.LSP") || fs::exists(tmp / "S.MSP") || fs::exists(tmp / "S.LMO");
    };
    for (int waited = 0; waited < 20000 && earlierLeft(); ++waited) ::usleep(1000);
    ::kill(pid, signal);
    int st = 0;
    ::waitpid(pid, &st, 0);
    ASSERT_TRUE(WIFSIGNALED(st)) << "the run ended before it was stopped";
    for (const char* name : {"S.LSP", "S.MSP", "S.LMO"})
      EXPECT_FALSE(fs::exists(tmp / name)) << name;
    EXPECT_TRUE(orvane::testing::TemporariesIn(tmp.path()).empty());
  }
}

// Where no output can be written (here the message record and the error file are folders), the
// console says so.
TEST(QuintraLHS, FolderThatCannotBeWrittenIsSaidOnTheConsole) {
  TempDir tmp;
  WriteFile(tmp / "S.lhi", Input(tmp.path(), "S", "4", kFixture));
  for (const char* name : {"S.LMO", "LHS.ERR"}) fs::create_directory(tmp / name);
  const auto run = RunProgram(kSampler, {(tmp / "S.lhi").string()}, tmp.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("QuintraLHS: cannot write in the folder " + tmp.path().string()),
            std::string::npos)
      << run.output;
  EXPECT_FALSE(fs::exists(tmp / "S.LSP"));
}

}  // namespace
