// The sampling of whole spillway decks with the real sampler, and the spillway
// simulator run on the sampled decks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "deck/helpers.h"
#include "deck/project.h"
#include "deck/ui_port.h"
#include "deck/vbconv.h"
#include "gui/uncertainty/sampling_run.h"
#include "testsupport/testsupport.h"

namespace orvane::uncertainty {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::RunProgram;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

const fs::path kBin = ORVANE_BIN_DIR;
const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

Launcher RealLauncher() {
  return [](const std::string& program, const std::vector<std::string>& args,
            const std::string& dir) { return RunProgram(program, args, dir).status; };
}

std::string Cols(const std::string& line, size_t a, size_t b) {
  if (line.size() < a) return "";
  return deck::VbTrim(line.substr(a - 1, b - a + 1));
}

double Phi(double z) {
  return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

TEST(SamplingEndToEnd, ExampleProjectGivesOneDeckPerInstanceWithStratifiedValues) {
  TempDir tmp;
  const fs::path project = tmp / "Raven Creek project";
  fs::create_directories(project / "RavenCreek");
  for (const char* f : {"RavenCreek.OVC", "RavenCreek.AS1"})
    fs::copy_file(kExamples / "RavenCreek" / f, project / f);
  deck::RecordingUi ui;
  deck::Project p;
  const DeckSamplingPaths paths{(project / "RavenCreek.OVC").string(),
                                (project / "RavenCreek").string(),
                                (kBin / "QuintraLHS").string(),
                                {}};
  const DeckSampling r = SampleSpillwayDeck(p, 1, paths, RealLauncher(), ui);
  ASSERT_FALSE(r.failed) << (ui.messages.empty() ? "" : ui.messages.back().text);
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(r.instances, 20);
  EXPECT_EQ(SampleSpillwayDeck(p, 2, paths, RealLauncher(), ui).instances, 0);  // no deck 2
  EXPECT_TRUE(fs::exists(project / "RavenCreek1.lhi"));
  EXPECT_TRUE(fs::exists(project / "RavenCreek1.LSP"));

  const auto original = ReadLines(project / "RavenCreek.AS1");
  std::set<int> iwStrata, drStrata;
  for (int k = 0; k < 20; ++k) {
    const fs::path deckPath =
        project / "RavenCreek" / ("RavenCreek1_" + std::to_string(k) + ".D2D");
    ASSERT_TRUE(fs::exists(deckPath)) << k;
    const auto lines = ReadLines(deckPath);
    EXPECT_EQ(ReadFile(deckPath).find("LHS"), std::string::npos);
    // The material rows follow the ASMATERIAL card; everything else is the original.
    size_t at = 0;
    while (at < lines.size() && lines[at].rfind("ASMATERIAL", 0) != 0) ++at;
    ASSERT_LT(at + 4, lines.size());
    for (size_t i = 0; i <= at; ++i) EXPECT_EQ(lines[i], original[i]);
    const std::string& m1 = lines[at + 1];
    const std::string& m2 = lines[at + 2];
    // Material 1: plasticity index sampled from Normal(15, 2) bounded to [10, 20].
    const double iw = deck::SafeVal(Cols(m1, 21, 30));
    EXPECT_GE(iw, 10);
    EXPECT_LE(iw, 20);
    EXPECT_EQ(m1.substr(30), original[at + 1].substr(30, m1.size() - 30));
    const double f1 = (Phi((iw - 15) / 2) - Phi(-2.5)) / (Phi(2.5) - Phi(-2.5));
    iwStrata.insert(static_cast<int>(f1 * 20));
    // Material 2: detachment rate sampled from Uniform(0.01, 0.03), written with its "-".
    ASSERT_EQ(m2[40], '-');
    const double dr = deck::SafeVal(Cols(m2, 42, 50));
    EXPECT_GT(dr, 0.01);
    EXPECT_LT(dr, 0.03);
    drStrata.insert(static_cast<int>((dr - 0.01) / 0.02 * 20));
    EXPECT_EQ(lines[at + 3], original[at + 3]);
    EXPECT_EQ(lines[at + 4], original[at + 4]);  // the external topsoil row stays
    EXPECT_EQ(lines[lines.size() - 2], "ENDJOB");
    EXPECT_EQ(lines.back(), "ENDRUN");
  }
  EXPECT_EQ(iwStrata.size(), 20u);
  EXPECT_EQ(drStrata.size(), 20u);
}

// A deck in the simulator's layout whose hydrograph card carries a peak and a
// duration, and whose table starts at hour 2.
std::string SampledPeakDeck() {
  std::string text;
  for (std::string line : ReadLines(kExamples / "SpillwayDecks" / "OakRidge.AS1")) {
    if (line.rfind("HYD", 0) == 0)
      line = "HYD                           Oak Ridge 100-yr    1400      24";
    if (line == "                    1.0       0.0") line = "                    1.0       2.0";
    if (line == "ENDJOB")
      text +=
          "LHS       4         3         1         1\r\n"
          "1         1         1                   1400      200\r\n"
          "ENDTABLE\r\n";
    if (line == "ENDRUN") continue;
    text += line + "\r\n";
  }
  return text + "ENDRUN\r\n";
}

TEST(SamplingEndToEnd, TheSimulatorRunsEachSampledDeckWithItsSampledPeak) {
  TempDir tmp;
  WriteFile(tmp / "Oak.AS1", SampledPeakDeck());
  deck::RecordingUi ui;
  deck::Project p;
  const DeckSamplingPaths paths{
      (tmp / "Oak.OVC").string(), (tmp / "Oak").string(), (kBin / "QuintraLHS").string(), {}};
  fs::create_directories(tmp / "Oak");
  const DeckSampling r = SampleSpillwayDeck(p, 1, paths, RealLauncher(), ui);
  ASSERT_FALSE(r.failed) << (ui.messages.empty() ? "" : ui.messages.back().text);
  ASSERT_EQ(r.instances, 4);
  std::set<std::string> peaks;
  for (int k = 0; k < 4; ++k) {
    const std::string name = "Oak1_" + std::to_string(k);
    const auto deckLines = ReadLines(tmp / "Oak" / (name + ".D2D"));
    ASSERT_GT(deckLines.size(), 3u);
    // Header row: time step 1, the template's start time, the sampled peak and the duration.
    EXPECT_EQ(Cols(deckLines[2], 21, 30), "1");
    EXPECT_EQ(Cols(deckLines[2], 31, 40), "2.0");
    EXPECT_EQ(Cols(deckLines[2], 51, 60), "24");
    const double peak = deck::SafeVal(Cols(deckLines[2], 41, 50));
    peaks.insert(Cols(deckLines[2], 41, 50));
    const auto run = RunProgram(kBin / "TarvoSim", {name + ".D2D"}, tmp / "Oak");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string listing = ReadFile(tmp / "Oak" / (name + ".OUT"));
    const size_t at = listing.find("Hydrograph provided.  Peak =");
    ASSERT_NE(at, std::string::npos) << name;
    const std::string reported = listing.substr(at, 70);
    const double shown = deck::VbVal(reported.substr(reported.find('=') + 1));
    EXPECT_NEAR(shown, peak, 0.006) << reported;
    // The peak of the template (its eighth flow) comes 7 hours after the start at hour 2.
    EXPECT_NE(reported.find("at   9.00 hrs"), std::string::npos) << reported;
  }
  EXPECT_EQ(peaks.size(), 4u);
}

TEST(SamplingEndToEnd, AMissingSamplerEndsTheRunWithoutUsingOldSamples) {
  TempDir tmp;
  WriteFile(tmp / "Oak.AS1", SampledPeakDeck());
  // Samples of an earlier run lie beside the deck.
  WriteFile(tmp / "Oak1.LSP", "old\r\n@SAMPLEDATA\r\n           1           1    1.0E+03\r\n");
  deck::RecordingUi ui;
  deck::Project p;
  const DeckSamplingPaths paths{(tmp / "Oak.OVC").string(),
                                (tmp / "Oak").string(),
                                (tmp / "nowhere" / "QuintraLHS").string(),
                                {}};
  fs::create_directories(tmp / "Oak");
  // The launcher says why a sampler did not run (the build's names the program and the reason):
  // the sampling ends there, without a message of its own.
  int status = 0;
  const Launcher launch = [&status](const std::string& program,
                                    const std::vector<std::string>& args, const std::string& dir) {
    return status = RunProgram(program, args, dir).status;
  };
  const DeckSampling r = SampleSpillwayDeck(p, 1, paths, launch, ui);
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(fs::is_empty(tmp / "Oak"));
}

}  // namespace
}  // namespace orvane::uncertainty
