// Runs the OrvaneSim program and reads its console output and listing back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sim/common/card_deck.h"
#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;

using orvane::testing::ReadFile;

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
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(out_, statusText(" Fatal Error--file name not given on command line."));
  EXPECT_EQ(filesInWork(), 0u);
}

TEST_F(OrvaneSimTest, MissingFile) {
  EXPECT_EQ(run({"missing.OVC"}), 0);
  EXPECT_EQ(out_, statusText(" Fatal Error--file name given does not exist."));
  EXPECT_EQ(filesInWork(), 0u);
}

TEST_F(OrvaneSimTest, FileNameWithoutPointCreatesNoFile) {
  fs::create_directories(dir_ / "work" / "a.b");
  fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples/SampleDam/SampleDam.OVC",
                dir_ / "work" / "a.b" / "deck");
  EXPECT_EQ(run({"a.b/deck"}), 0);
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

}  // namespace
