// Every path the summary windows make from an entry name, in one place. A name
// that could lead outside the project folder (see core::IsUsableRunName) makes
// no path. Extensions are spelled as the windows ask for them; open a result
// file through exchange::FindFileAnyCase, since the simulators write upper case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "gui/core/run_names.h"
#include "gui/viewer/viewer_core.h"

namespace orvane::summary {

struct EntryPaths {
  core::EntryName name;
  // projectDir/R: the run folder, and the base of the dam run's outputs.
  std::filesystem::path runFolder;
  // projectDir/<first p - 1 characters>: the base of the spillway's sampler
  // files (projectDir itself with an empty name part when there is no "_").
  std::filesystem::path spillwayBase;

  // Outputs of the instance, in the run folder.
  std::filesystem::path InstanceListing() const { return InRunFolder(".out"); }
  // A sampled deck ".D2D"; a design alternative's deck is its ".d2c" in its folder.
  std::filesystem::path InstanceDeck() const {
    return InRunFolder(name.name.find('\\') == std::string::npos ? ".D2D" : ".d2c");
  }
  std::filesystem::path InstanceHydrographs() const { return InRunFolder(".DG4"); }
  std::filesystem::path InstanceSummary() const { return InRunFolder(".DIS"); }
  // Sampler input and output of the spillway; nothing without a name part.
  std::optional<std::filesystem::path> SamplerInput() const { return SpillwayFile(".LHI"); }
  std::optional<std::filesystem::path> SamplerOutput() const { return SpillwayFile(".LSP"); }
  // Outputs of the dam run beside its control file.
  std::filesystem::path DamListing() const { return WithExtension(runFolder, ".OUT"); }
  std::filesystem::path BreachProgression() const { return WithExtension(runFolder, ".HCT"); }
  std::filesystem::path BreachDetails() const { return WithExtension(runFolder, ".BRE"); }
  std::filesystem::path DamSummary() const { return WithExtension(runFolder, ".DIS"); }
  std::filesystem::path ControlFile() const { return WithExtension(runFolder, ".OVC"); }

  static std::filesystem::path WithExtension(const std::filesystem::path& base,
                                             const std::string& ext) {
    return std::filesystem::path(base.string() + ext);
  }

 private:
  std::filesystem::path InRunFolder(const std::string& ext) const {
    return WithExtension(runFolder / core::EntryRelativePath(name.name), ext);
  }
  std::optional<std::filesystem::path> SpillwayFile(const std::string& ext) const {
    if (name.base.empty()) return std::nullopt;
    return WithExtension(spillwayBase, ext);
  }
};

// The paths of an entry; nothing when the name is not usable or no project is
// open.
std::optional<EntryPaths> PathsOf(const std::string& projectDir, std::string_view entry);

// The entry's files as the text viewer shows them, one a tab: its listing in the run folder,
// the spillway's sampler input and samples (none for a name without "_"), the dam run's
// listing, breach progression and breach details. The run table shows the dam listing first;
// the spillway table shows the spillway listing first and finds each file in any letter case.
viewer::EntryFiles RunTableViewerFiles(const EntryPaths& p);
viewer::EntryFiles SpillwayTableViewerFiles(const EntryPaths& p);

// The spillway summary record of spillway n (1 to 3) of dam run R, written for
// a spillway without an erosion analysis: projectDir/R/R n _0.DIS, and the copy
// of the dam listing beside it, projectDir/R/R n _0.OUT.
std::filesystem::path SubstituteRecordPath(const std::filesystem::path& projectDir,
                                           const std::string& run, int n);
std::filesystem::path SubstituteListingPath(const std::filesystem::path& projectDir,
                                            const std::string& run, int n);
// The spillway deck of spillway n of dam run R: projectDir/R.AS n.
std::filesystem::path SpillwayDeckPath(const std::filesystem::path& projectDir,
                                       const std::string& run, int n);

// Whether spillway n of dam run R had an erosion run of its own, whose deck and graph files the
// spillway graphs expect: its deck (SpillwayDeckPath) exists and the run's control file
// (projectDir/R.OVC) does not mark it analysed for stability. A spillway analysed for stability
// takes its results from the dam run, as one routed by its rating alone (no deck) does.
bool SpillwayHasErosionRun(const std::filesystem::path& projectDir, const std::string& run, int n);

}  // namespace orvane::summary
