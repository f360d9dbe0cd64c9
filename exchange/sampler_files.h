// The sampler's output file (NAME.LSP) as the graphical program reads it: whatever precedes the
// "@SAMPLEDATA" line (any letter case), then the sample records.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::exchange {

struct SamplerOutput {
  bool hasSampleData = false;            // the "@SAMPLEDATA" line was found
  std::vector<std::string> sampleLines;  // the lines after it
};

// Nothing when the file cannot be read.
std::optional<SamplerOutput> ReadSamplerOutput(const std::filesystem::path& path);

}  // namespace orvane::exchange
