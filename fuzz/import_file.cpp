// The graphical program's File > Import File reader: the input is the file chosen for import,
// copied into a project folder as the import does (the header check, the "ORVANE" card's
// reference rewritten, the copy written through a temporary).
#include <filesystem>
#include <string>

#include "exchange/text_input.h"
#include "fuzz/harness.h"
#include "gui/core/file_rules.h"
#include "sim/common/text_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path source =
      orvane::fuzz::WriteInput("chosen.OVC", orvane::fuzz::Text(data, size));
  const std::filesystem::path project = orvane::fuzz::ScratchDir() / "project";
  std::error_code ec;
  std::filesystem::create_directories(project, ec);
  const auto status = orvane::core::CopyDeckInto(source, project / "IMPORTED.OVC");
  // A copy keeps every line of the file it was made from.
  if (status == orvane::core::CopyStatus::Ok) {
    const auto copy = orvane::exchange::ReadTextFile(project / "IMPORTED.OVC");
    if (!copy || orvane::simc::splitLines(*copy).size() !=
                     orvane::simc::splitLines(orvane::fuzz::Text(data, size)).size())
      __builtin_trap();
  }
  return 0;
}
