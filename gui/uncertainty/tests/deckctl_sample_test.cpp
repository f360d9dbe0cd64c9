// deckctl sample: the sampling step of a build from the shell, with our own sampler.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "deck/helpers.h"
#include "testsupport/testsupport.h"

namespace orvane::uncertainty {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::RunProgram;
using orvane::testing::SplitLines;
using orvane::testing::TempDir;

const fs::path kBin = ORVANE_BIN_DIR;
const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

double Field(const std::string& line, size_t from, size_t width) {
  return deck::SafeVal(line.size() < from ? "" : line.substr(from - 1, width));
}

TEST(DeckctlSample, ExampleDeckGivesOneDeckPerInstanceInTheRunFolder) {
  TempDir tmp;
  const fs::path project = tmp / "Raven Creek";
  fs::create_directories(project);
  // Only the spillway deck lies beside the control file: the control file itself is not read.
  fs::copy_file(kExamples / "RavenCreek/RavenCreek.AS1", project / "RavenCreek.AS1");
  const fs::path run = project / "out" / "RavenCreek";
  const auto r =
      RunProgram(kBin / "deckctl", {"sample", (project / "RavenCreek.OVC").string(), run.string()},
                 tmp.path());
  EXPECT_EQ(r.status, 0);
  const auto out = SplitLines(r.output);
  ASSERT_EQ(out.size(), 20u) << r.output;
  std::set<int> strata;
  for (int k = 0; k < 20; ++k) {
    const fs::path deck = run / ("RavenCreek1_" + std::to_string(k) + ".D2D");
    EXPECT_EQ(out[k], "deckctl: wrote " + deck.string());
    const std::string text = ReadFile(deck);
    EXPECT_EQ(text.find("LHS"), std::string::npos) << k;
    const auto lines = ReadLines(deck);
    auto m = std::find_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("ASMATERIAL", 0) == 0; });
    ASSERT_LT(m + 2, lines.end());
    // IW of material 1 in [10, 20]; DR of material 2 in (0.01, 0.03), one per 1/20 stratum.
    const double iw = Field(m[1], 21, 10);
    EXPECT_GE(iw, 10);
    EXPECT_LE(iw, 20);
    ASSERT_EQ(m[2][40], '-');
    const double dr = Field(m[2], 42, 9);
    EXPECT_GT(dr, 0.01);
    EXPECT_LT(dr, 0.03);
    strata.insert(static_cast<int>((dr - 0.01) / 0.02 * 20));
  }
  EXPECT_EQ(strata.size(), 20u);
  EXPECT_TRUE(fs::exists(project / "RavenCreek1.LSP"));  // the sampler's files beside it
}

// Links planted at the names the sampling step writes (the sampler input, a sampled deck) are
// refused, never written through: the files they name stay as they were.
TEST(DeckctlSample, PlantedLinksAreNotWrittenThrough) {
  for (const std::string planted : {"RavenCreek1.lhi", "run/RavenCreek1_3.D2D"}) {
    SCOPED_TRACE(planted);
    TempDir tmp;
    const fs::path project = tmp / "p";
    fs::create_directories(project / "run");
    fs::copy_file(kExamples / "RavenCreek/RavenCreek.AS1", project / "RavenCreek.AS1");
    orvane::testing::WriteFile(tmp / "outside", "ORIGINAL\n");
    fs::create_symlink(tmp / "outside", project / planted);
    const auto r = RunProgram(
        kBin / "deckctl",
        {"sample", (project / "RavenCreek.OVC").string(), (project / "run").string()}, project);
    EXPECT_EQ(r.status, 1) << r.output;  // the refusal is told, and the sampling failed
    EXPECT_NE(r.output.find("not a regular file"), std::string::npos) << r.output;
    EXPECT_EQ(ReadFile(tmp / "outside"), "ORIGINAL\n");
    EXPECT_TRUE(fs::is_symlink(project / planted));
  }
}

// A run folder that is a link to a folder outside the project is refused, as the build
// refuses it: nothing is written through it.
TEST(DeckctlSample, ARunFolderThatIsALinkIsRefused) {
  TempDir tmp;
  const fs::path project = tmp / "p";
  fs::create_directories(project);
  fs::create_directories(tmp / "elsewhere");
  fs::copy_file(kExamples / "RavenCreek/RavenCreek.AS1", project / "RavenCreek.AS1");
  fs::create_directory_symlink(tmp / "elsewhere", project / "RavenCreek");
  orvane::testing::WriteFile(project / "file", "");
  for (const fs::path& run : {project / "RavenCreek", project / "file"}) {
    const auto r = RunProgram(
        kBin / "deckctl", {"sample", (project / "RavenCreek.OVC").string(), run.string()}, project);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(r.output, "deckctl: cannot use the folder " + run.string() + " (" + run.string() +
                            " is not a folder)\n");
  }
  EXPECT_TRUE(fs::is_empty(tmp / "elsewhere"));
  EXPECT_FALSE(fs::exists(project / "RavenCreek1.lhi"));
}

TEST(DeckctlSample, WithoutTheSamplerNoDeckIsWritten) {
  TempDir tmp;
  // deckctl alone in a folder: no sampler beside it.
  fs::create_directories(tmp / "tools");
  fs::copy_file(kBin / "deckctl", tmp / "tools" / "deckctl");
  fs::copy_file(kExamples / "RavenCreek/RavenCreek.AS1", tmp / "RavenCreek.AS1");
  orvane::testing::WriteFile(tmp / "RavenCreek1.LSP", "old samples\r\n");
  const auto r =
      RunProgram(tmp / "tools" / "deckctl",
                 {"sample", (tmp / "RavenCreek.OVC").string(), (tmp / "run").string()}, tmp.path());
  EXPECT_NE(r.output.find("deckctl: ["), std::string::npos);
  // The sampler's path and why it did not run.
  EXPECT_NE(r.output.find(
                "] The sampler could not be started: " + (tmp / "tools" / "QuintraLHS").string() +
                " was not found. Random numbers were not generated."),
            std::string::npos)
      << r.output;
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(fs::is_empty(tmp / "run"));
  EXPECT_FALSE(fs::exists(tmp / "RavenCreek1.LSP"));  // the old samples are not used

  // Wrong arguments: the usage.
  const auto u = RunProgram(kBin / "deckctl", {"sample", "x"}, tmp.path());
  EXPECT_NE(u.output.find("deckctl sample CONTROLFILE RUNFOLDER"), std::string::npos);
}

}  // namespace
}  // namespace orvane::uncertainty
