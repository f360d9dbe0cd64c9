// The Latin-hypercube sampler: reads a sampler input file (".lhi"), draws the
// samples and writes the sample file the uncertainty run reads back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "outside/sampler/distributions.h"

namespace orvane::lhs {

struct Variable {
  std::string name;
  Distribution dist;
};

struct SamplerInput {
  std::string title;
  int64_t count = 0;           // LHSOBS: number of samples
  uint64_t seed = 0;           // LHSSEED
  bool randomSample = false;   // "RANDOM SAMPLE": independent draws instead of strata
  bool randomPairing = false;  // "RANDOM PAIRING": no restricted pairing
  std::string out, post, msg;  // the paths as written in the file
  std::vector<Variable> variables;
};

struct ParsedInput {
  SamplerInput input;
  // Empty on success; otherwise what is wrong, with the line and variable.
  std::string error;
  // The output paths that were found, also when the file is faulty, so that the
  // explanation can still be written and a stale sample file removed.
  std::string out, msg;
};

// Reads the text of a sampler input file.
ParsedInput ParseSamplerInput(std::string_view text);

// The probabilities u (0 < u < 1) of every sample: count rows of as many values
// as there are variables, row-major. Latin-hypercube strata unless randomSample;
// restricted pairing unless randomPairing.
std::vector<double> DrawProbabilities(const SamplerInput& input);

// Re-orders each column of u (rows x cols, row-major) so that the rank
// correlations between the columns come close to zero. Each column keeps its
// values; only their order changes.
void RestrictPairing(std::vector<double>& u, int64_t rows, int cols);

// One sample's head line or continuation lines as the sample file holds them.
void AppendSample(std::string& out, int64_t number, const double* values, int count);

// Runs the whole program on the sampler input file at lhiPath: on success the
// sample file, the post-processing and message records; on a fault the
// explanation in the message file and "LHS.ERR" in the folder of the input
// file, and no sample file. Every output is written whole or not at all and never through a
// link. Returns the exit status: 0 when the samples were written, 1 on a fault of the input,
// 2 when a file could not be written (said on the console when no file could take it).
int RunSamplerProgram(const std::filesystem::path& lhiPath);

}  // namespace orvane::lhs
