// Runs the OrvaneSim program and reads its console output and listing back.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sim/common/card_deck.h"
#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;

using orvane::testing::ReadFile;
using orvane::testing::WriteFile;

class OrvaneSimTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_ / "work"); }

  // Runs the program in dir_/work; returns its exit status and fills out_ with its console
  // output.
  int run(const std::vector<std::string>& args) {
    const auto r =
        orvane::testing::RunProgram(fs::path(ORVANE_BIN_DIR) / "OrvaneSim", args, dir_ / "work");
    out_ = r.output;
    return r.status;
  }

  std::size_t filesInWork() const {
    return static_cast<std::size_t>(std::distance(fs::recursive_directory_iterator(dir_ / "work"),
                                                  fs::recursive_directory_iterator()));
  }

  static std::string statusText(const char* message) {
    return std::string(message) + "\n" + message +
           "\n Execution terminated.\n Execution terminated.\n";
  }

  const orvane::testing::TempDir tmp_{"orvanesim_cli"};
  const fs::path dir_ = tmp_.path();
  std::string out_;
};

TEST_F(OrvaneSimTest, NoArgument) {
  EXPECT_EQ(run({}), 1);
  EXPECT_EQ(out_, statusText(" Fatal Error--file name not given on command line."));
  EXPECT_EQ(filesInWork(), 0u);
}

TEST_F(OrvaneSimTest, MissingFile) {
  EXPECT_EQ(run({"missing.OVC"}), 1);
  EXPECT_EQ(out_, statusText(" Fatal Error--file name given does not exist."));
  EXPECT_EQ(filesInWork(), 0u);
}

TEST_F(OrvaneSimTest, FileNameWithoutPointCreatesNoFile) {
  fs::create_directories(dir_ / "work" / "a.b");
  fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples/SampleDam/SampleDam.OVC",
                dir_ / "work" / "a.b" / "deck");
  EXPECT_EQ(run({"a.b/deck"}), 1);
  EXPECT_EQ(out_, statusText(" Fatal Error--must have complete file name, including extention."));
  EXPECT_EQ(filesInWork(), 2u);  // the folder and the deck
}

TEST_F(OrvaneSimTest, EchoListingOfTheExample) {
  const fs::path example = fs::path(ORVANE_SOURCE_DIR) / "examples/SampleDam/SampleDam.OVC";
  fs::copy_file(example, dir_ / "work" / "SampleDam.OVC");
  EXPECT_EQ(run({"SampleDam.OVC"}), 0);
  EXPECT_EQ(out_, "");

  const std::string listing = ReadFile(dir_ / "work" / "SampleDam.OUT");
  // Every record ends in CR LF, and no LF stands alone.
  ASSERT_GE(listing.size(), 2u);
  EXPECT_EQ(listing.substr(listing.size() - 2), "\r\n");
  for (std::size_t i = 0; i < listing.size(); ++i) {
    if (listing[i] == '\n') {
      ASSERT_TRUE(i > 0 && listing[i - 1] == '\r') << "at " << i;
    }
  }
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < listing.size();) {
    const std::size_t end = listing.find("\r\n", start);
    lines.push_back(listing.substr(start, end - start));
    start = end + 2;
  }
  const auto cards = orvane::simc::CardDeck::splitLines(ReadFile(example));
  // The echo; the loading's warnings may follow it.
  ASSERT_GE(lines.size(), 4 + cards.size());
  EXPECT_EQ(lines[0].rfind("Orvane Analysis Program", 0), 0u);
  EXPECT_EQ(lines[1].rfind(" Program Date-01/01/2009", 0), 0u);
  EXPECT_EQ(lines[2], "");
  // The title: columns 21-70 of the first card, after ten blanks.
  const orvane::simc::Card first(cards[0]);
  EXPECT_EQ(lines[3],
            " Listing of Input Data-" + std::string(10, ' ') + std::string(first.cols(21, 70)));
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const std::string& echo = lines[4 + i];
    ASSERT_EQ(echo.size(), 81u) << i;
    EXPECT_EQ(echo, " " + orvane::simc::Card(cards[i]).str()) << i;
  }
}

// The outputs of a run with the banner lines (execution date and time) left out.
std::string WithoutBanners(const std::string& text) {
  std::string out;
  for (const std::string& line : orvane::simc::CardDeck::splitLines(text))
    if (line.rfind("Orvane Analysis Program", 0) != 0 && line.rfind(" Program Date-", 0) != 0)
      out += line + "\n";
  return out;
}

// A deck with CR-only or LF line ends, or under a name of 255 characters (its temporaries then
// take a shortened name), runs to the same outputs as the example itself.
TEST_F(OrvaneSimTest, LineEndsAndLongNamesGiveTheSameRun) {
  const std::string text =
      ReadFile(fs::path(ORVANE_SOURCE_DIR) / "examples/SampleDam/SampleDam.OVC");
  WriteFile(dir_ / "work" / "Ref.OVC", text);
  ASSERT_EQ(run({"Ref.OVC"}), 0) << out_;
  std::string crOnly, lfOnly;
  for (const std::string& line : orvane::simc::CardDeck::splitLines(text)) {
    crOnly += line + "\r";
    lfOnly += line + "\n";
  }
  const std::string longName(251, 'L');
  struct Case {
    std::string stem, text;
  };
  for (const Case& c : {Case{"Cr", crOnly}, Case{"Lf", lfOnly}, Case{longName, text}}) {
    SCOPED_TRACE(c.stem.substr(0, 10));
    WriteFile(dir_ / "work" / (c.stem + ".OVC"), c.text);
    ASSERT_EQ(run({c.stem + ".OVC"}), 0) << out_;
    for (const char* ext : {".OUT", ".HCT", ".BRE"})
      EXPECT_EQ(WithoutBanners(ReadFile(dir_ / "work" / (c.stem + ext))),
                WithoutBanners(ReadFile(dir_ / "work" / ("Ref" + std::string(ext)))))
          << ext;
  }
  EXPECT_TRUE(orvane::testing::TemporariesIn(dir_ / "work").empty());
}

// Outputs an earlier run left: they must not survive beside this run's.
void WriteEarlierRun(const fs::path& stem) {
  for (const char* ext : {"OUT", "HCT", "BRE"}) WriteFile(stem.string() + ext, "earlier run\r\n");
}

// The outputs and temporaries of a run in its folder.
std::vector<std::string> OutputsOf(const fs::path& stem) {
  std::vector<std::string> present = orvane::testing::TemporariesIn(stem.parent_path());
  for (const char* ext : {"OUT", "HCT", "BRE"})
    if (fs::exists(stem.string() + ext)) present.push_back(ext);
  return present;
}

TEST_F(OrvaneSimTest, TooLargeDeckIsRefusedWithItsOwnMessage) {
  { std::ofstream big(dir_ / "work" / "big.OVC"); }
  fs::resize_file(dir_ / "work" / "big.OVC", orvane::simc::kMaxInputFileBytes + 1);  // sparse
  EXPECT_EQ(run({"big.OVC"}), 1);
  EXPECT_EQ(out_, statusText(" Fatal Error--file given is larger than 64 MB."));
}

// A full disk (a file-size limit the listing outgrows): the program says which file it could
// not write, leaves no output of this run or the earlier one, and ends with status 2.
TEST_F(OrvaneSimTest, FullDiskIsReportedAndLeavesNoCutOutput) {
  fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples/SampleDam/SampleDam.OVC",
                dir_ / "work" / "SampleDam.OVC");
  WriteEarlierRun(dir_ / "work" / "SampleDam.");
  int status = 0;
  {
    const orvane::testing::ScopedFileSizeLimit limit(8192);
    status = run({"SampleDam.OVC"});
  }
  EXPECT_EQ(status, 2);
  EXPECT_NE(out_.find(" Error--cannot write file SampleDam.OUT."), std::string::npos) << out_;
  // The run's files are kept all together or not at all; the earlier run's are gone.
  EXPECT_EQ(OutputsOf(dir_ / "work" / "SampleDam."), std::vector<std::string>{});
}

// A folder named like an output is not an output: it is left as it is, empty or not, and the
// run says that it cannot write there. The sample dam breaches, so each of the three is written.
TEST_F(OrvaneSimTest, FolderNamedLikeAnOutputIsLeftAndSaid) {
  for (const char* ext : {"OUT", "HCT", "BRE"}) {
    for (const bool empty : {true, false}) {
      SCOPED_TRACE(std::string(ext) + (empty ? " empty" : " with a file"));
      fs::remove_all(dir_ / "work");
      fs::create_directories(dir_ / "work" / (std::string("SampleDam.") + ext));
      if (!empty) WriteFile(dir_ / "work" / (std::string("SampleDam.") + ext) / "notes.txt", "x");
      fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples/SampleDam/SampleDam.OVC",
                    dir_ / "work" / "SampleDam.OVC");
      EXPECT_EQ(run({"SampleDam.OVC"}), 2);
      EXPECT_NE(out_.find(std::string(" Error--cannot write file SampleDam.") + ext + "."),
                std::string::npos)
          << out_;
      EXPECT_TRUE(fs::is_directory(dir_ / "work" / (std::string("SampleDam.") + ext)));
      EXPECT_EQ(fs::exists(dir_ / "work" / (std::string("SampleDam.") + ext) / "notes.txt"),
                !empty);
    }
  }
}

// A run that writes no breach files removes those of an earlier run.
TEST_F(OrvaneSimTest, RunWithoutBreachRemovesEarlierBreachFiles) {
  fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples/HeronLake/HeronLake.OVC",
                dir_ / "work" / "X.OVC");
  WriteEarlierRun(dir_ / "work" / "X.");
  EXPECT_EQ(run({"X.OVC"}), 0);
  EXPECT_EQ(OutputsOf(dir_ / "work" / "X."), std::vector<std::string>{"OUT"});
  EXPECT_NE(ReadFile(dir_ / "work" / "X.OUT"), "earlier run\r\n");
}

// The sample dam with a long inflow hydrograph, so that the run can be stopped midway.
std::string LongDeck() {
  const auto lines = orvane::simc::CardDeck::splitLines(
      ReadFile(fs::path(ORVANE_SOURCE_DIR) / "examples/SampleDam/SampleDam.OVC"));
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += lines[i] + "\r\n";
    if (lines[i].rfind("HYD", 0) != 0) continue;
    while (i + 1 < lines.size() && lines[i + 1].rfind(" ", 0) == 0) ++i;
    const int n = 99000;
    for (int k = 0; k < n; k += 5) {
      std::string row(20, ' ');
      for (int j = k; j < k + 5; ++j) {
        const double z = (j - n / 2.0) / (n / 6.0);
        std::string v = std::to_string(std::lround(20.0 + 7000.0 * std::exp(-z * z))) + ".";
        v.resize(10, ' ');
        row += v;
      }
      out += row + "\r\n";
    }
  }
  return out;
}

// Stopped by SIGTERM once it has started writing: neither a cut listing, nor an earlier run's
// breach files, nor a temporary are left.
TEST_F(OrvaneSimTest, KilledRunLeavesNoMixOfRuns) {
  WriteFile(dir_ / "work" / "long.OVC", LongDeck());
  WriteEarlierRun(dir_ / "work" / "long.");
  const std::string program = (fs::path(ORVANE_BIN_DIR) / "OrvaneSim").string();
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::chdir((dir_ / "work").c_str()) != 0) ::_exit(127);
    ::execl(program.c_str(), program.c_str(), "long.OVC", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Stopped as soon as it has started its listing, which it does once the earlier run's outputs
  // are removed: a stop in the middle of that removal would leave an earlier file behind.
  while (orvane::testing::TemporariesIn(dir_ / "work").empty()) {
    int st = 0;
    if (::waitpid(pid, &st, WNOHANG) == pid) FAIL() << "the run ended before it was stopped";
    ::usleep(1000);
  }
  ::kill(pid, SIGTERM);
  int st = 0;
  ::waitpid(pid, &st, 0);
  // On a busy machine the run may end between the look and the signal: its outputs are then
  // whole and its own.
  if (WIFEXITED(st)) GTEST_SKIP() << "the run ended before the signal reached it";
  EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGTERM) << st;
  EXPECT_EQ(OutputsOf(dir_ / "work" / "long."), std::vector<std::string>{});
}

// A deck refused for the size of a table says so in its listing.
TEST_F(OrvaneSimTest, TableTooLargeIsNamedAsSuch) {
  std::string deck;
  for (const std::string& line : orvane::simc::CardDeck::splitLines(
           ReadFile(fs::path(ORVANE_SOURCE_DIR) / "examples/SampleDam/SampleDam.OVC"))) {
    deck += line + "\r\n";
    // A million and one blank rows: the crest profile table then outgrows the program's limit.
    if (line.rfind("CRESTPRFL", 0) == 0) deck += std::string(1000001, '\n');
  }
  WriteFile(dir_ / "work" / "big.OVC", deck);
  EXPECT_EQ(run({"big.OVC"}), 1);
  const std::string listing = ReadFile(dir_ / "work" / "big.OUT");
  EXPECT_NE(listing.find("Reason--A table is larger than the program can hold."),
            std::string::npos);
  EXPECT_EQ(listing.find("Required data is missing."), std::string::npos);
}

}  // namespace
