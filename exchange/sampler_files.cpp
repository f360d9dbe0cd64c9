/*
 * Splits the sampler's output at its first marker line, and reports a file without one as read but
 * holding no sample data.
 */
#include "exchange/sampler_files.h"

#include "exchange/text_input.h"

namespace orvane::exchange {

std::optional<SamplerOutput> ReadSamplerOutput(const std::filesystem::path& path) {
  std::optional<std::vector<std::string>> lines = ReadTextLines(path);
  if (!lines) return std::nullopt;
  SamplerOutput out;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    std::string upper = (*lines)[i];
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (upper != "@SAMPLEDATA") continue;
    out.hasSampleData = true;
    // The marker itself is left out; if it is the last line, the list is empty while hasSampleData
    // stays true.
    out.sampleLines.assign(std::make_move_iterator(lines->begin() + static_cast<long>(i) + 1),
                           std::make_move_iterator(lines->end()));
    break;
  }
  return out;
}

}  // namespace orvane::exchange
