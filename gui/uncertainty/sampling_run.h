// The uncertainty sampling of one auxiliary-spillway deck: its sampling group
// read into a plan, the sampler's input file, the sampler run, the sample file
// read back, and one sampled deck per instance.
//
// The run never changes the open project: it copies what it needs into a
// SamplingPlan and works on that.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deck/project.h"
#include "deck/records.h"
#include "deck/ui_port.h"

namespace orvane::uncertainty {

// The largest number of instances of a sampled deck.
inline constexpr int kMaxInstances = 32767;
// The largest number of flows of a template hydrograph.
inline constexpr int kMaxFlows = 5000;

// Starts a program (full path) with its arguments in a working folder and waits
// for it; the run manager's launcher, or a fake in tests. Returns the exit status; for
// any status but 0 and 1 (not started, killed, outputs not written) the launcher has
// said why.
using Launcher = std::function<int(const std::string& program, const std::vector<std::string>& args,
                                   const std::string& workingFolder)>;

struct MaterialSampling {
  std::array<deck::DistributionRecord, 6> Props;
  bool PercentClayGiven = true;
  bool DetachmentRateGiven = false;
};

// Everything the sampling of one deck reads and writes.
struct SamplingPlan {
  std::string SamplingDeckText;                        // the deck, every line ending in CR LF
  std::array<deck::DistributionRecord, 2> HydroDists;  // peak, duration
  std::array<MaterialSampling, deck::kMaterialRecords> Materials;  // record 1 to 102
  int MaterialCount = 0;
  std::string InstanceCount = "1";
  std::string SampleSeed = "1";
  bool LhsSampling = true;
  bool LhsPairing = true;
  std::string SampleText;     // accepted samples, one line each
  size_t SampleTextRead = 0;  // how much of SampleText the deck writer has taken
  // Number of values each sample must carry: the distribution lines of the
  // sampler input.
  int ExpectedValues = 0;
};

// A plan holding copies of the project's sampling records of spillway s.
SamplingPlan PlanFromProject(const deck::Project& p, int s);

// The whole instance count: the numeric value of InstanceCount rounded to an
// integer, halves to even (as "LHSOBS" writes it); no result beyond 16 bits.
std::optional<int> WholeInstanceCount(const std::string& instanceCount);

// Reads the file into SamplingDeckText (lines with LF or CR LF, each stored
// with CR LF). False when the file cannot be read.
bool LoadControlText(SamplingPlan& plan, const std::string& path);

// Sets the hydrograph records from the text's hydrograph card: kinds 0, point
// values from columns 51-60 and 61-70.
void ScanHydrographCard(SamplingPlan& plan, std::string_view text);

// Whether the text holds an "LHS" card followed by at least one row before its
// ENDTABLE card.
bool HasLhsData(std::string_view text);

// Reads the deck's material table, coordinate cards and sampling group into the
// plan for spillway s (0 to 2). True (failed) when a material row names no
// material 1 to 102.
bool ParseLhsSection(SamplingPlan& plan, int s, deck::UiPort& ui);

// Whether the hydrograph's peak and duration are sampled (withHydrograph), and
// whether its records are consistent (ok).
void CheckHydrographDistribution(const SamplingPlan& plan, bool& withHydrograph, bool& ok);

// The sampler-input line of one record: VarName, the keyword and the kind's
// parameters, five blanks before each; empty for a kind outside 1 to 25.
std::string FormatLhsDistribution(const deck::DistributionRecord& record);

// The sampler input file's text (lines ending in CR LF), for the sampling
// name, the folder of the sampler files and spillway s. On a record whose kind
// has no keyword: the message, the text written so far and failed = true.
std::string SamplerInputText(SamplingPlan& plan, const std::string& name, const std::string& dir,
                             bool withHydrograph, int s, deck::UiPort& ui, bool& failed);

// Writes the sampler input, removes stale sampler outputs, starts the sampler
// `samplerProgram` through the launcher in `dir` and checks its error file.
// True (failed) stops the run; a sampler that ended without its outputs (a status
// but 0 and 1, told by the launcher) stops it without a further message.
bool RunLhsSampler(SamplingPlan& plan, const std::string& name, const std::string& dir,
                   bool withHydrograph, int s, const std::string& samplerProgram,
                   const Launcher& launch, deck::UiPort& ui);

// Appends the values of one sample-file line to sample; returns how many.
int SplitSampleFields(std::string_view line, bool isHead, std::string& sample);

// Whether a built sample is accepted: n (columns 13-24) not 0, and none of its
// first n values marked "*".
bool SampleLineIsValid(std::string_view sample);

// Reads dir/name.LSP into SampleText. True (failed) stops the run.
bool ReadLhsSamples(SamplingPlan& plan, const std::string& name, const std::string& dir,
                    deck::UiPort& ui);

// The hydrograph table of a sampled deck from the template deck and the peak
// and duration texts (both empty: the template's own table).
struct SampledHydrograph {
  std::string text;           // the rows and "ENDTABLE", lines ending in CR LF
  bool tooManyFlows = false;  // the template holds more than 5000 flows
  std::string unfit;          // a value whose whole part does not fit its field
};
SampledHydrograph BuildSampledHydrograph(std::string_view templateDeck, const std::string& peak,
                                         const std::string& duration);

// Writes every non-empty line of the text to the file, each ending in CR LF.
// Throws std::runtime_error when the file cannot be written.
void SaveTextToFile(std::string_view text, const std::string& path);

// The message of the sampled instances that have no deck: the one reason, or how many with the
// first three reasons.
std::string SkippedInstancesText(const std::vector<std::string>& reasons);

// Writes deckPrefix_k.D2D for every instance; the instances whose sampled values cannot go in a
// deck get none and are said in one message at the end. True (failed) stops the run. When
// `stopped` says
// so between two decks (the program was asked to stop), the decks written so far are removed
// and true is returned without a message.
bool WriteSampledDecks(SamplingPlan& plan, const std::string& deckPrefix, bool hasSamplingGroup,
                       bool hydrographChecked, bool withHydrograph, int s, deck::UiPort& ui,
                       const std::function<bool()>& stopped = {});

// The path of instance k's deck: deckPrefix_k.D2D.
std::string SampledDeckPath(const std::string& deckPrefix, int k);

// The number text fitted into a field of that width: decimals are dropped
// (rounding) until it fits; no result when its whole part does not fit.
std::optional<std::string> FitNumber(double value, size_t width);

// The sampling of spillway deck i (1 to 3) of the build, down to the sampled
// decks: failed ends the build; instances is how many instances the build's
// loop runs the simulator on (0 when the deck does not exist).
struct DeckSampling {
  bool failed = false;
  int instances = 0;
  // Why a file operation failed; empty when the failure was already reported in a message.
  std::string error;
};
struct DeckSamplingPaths {
  std::string controlFile;     // the control file; its folder takes the sampler files
  std::string runFolder;       // the sampled decks go here
  std::string samplerProgram;  // QuintraLHS in the program folder
  // Whether the program was asked to stop: the sampling then ends (failed, no message) and
  // leaves no sampled deck behind. Never, when empty.
  std::function<bool()> stopped;
};
DeckSampling SampleSpillwayDeck(const deck::Project& p, int i, const DeckSamplingPaths& paths,
                                const Launcher& launch, deck::UiPort& ui);

}  // namespace orvane::uncertainty
