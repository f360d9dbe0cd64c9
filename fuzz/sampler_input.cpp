// The sampler input reader (".lhi") on any text; an input it accepts, when small, is also drawn
// and turned into sample lines, which reaches every distribution's quantile function.
#include <string>
#include <vector>

#include "fuzz/harness.h"
#include "outside/sampler/sampler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const orvane::lhs::ParsedInput parsed =
      orvane::lhs::ParseSamplerInput(orvane::fuzz::Text(data, size));
  const orvane::lhs::SamplerInput& in = parsed.input;
  const auto cols = static_cast<std::int64_t>(in.variables.size());
  if (!parsed.error.empty() || in.count < 1 || cols < 1 ||
      !orvane::fuzz::WithinWork({in.count, cols}, 4096))
    return 0;
  const std::vector<double> u = orvane::lhs::DrawProbabilities(in);
  std::vector<double> x(static_cast<std::size_t>(cols));
  std::string text;
  for (std::int64_t i = 0; i < in.count; ++i) {
    for (std::int64_t j = 0; j < cols; ++j)
      x[static_cast<std::size_t>(j)] = in.variables[static_cast<std::size_t>(j)].dist.Quantile(
          u[static_cast<std::size_t>(i * cols + j)]);
    orvane::lhs::AppendSample(text, i + 1, x.data(), static_cast<int>(cols));
  }
  return 0;
}
