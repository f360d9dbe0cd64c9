// The five hydrograph imports of the hydrograph screen on any file: the first byte picks the
// format (tab-delimited, Quarnel, Fendra, Tarvo, Lumis), the second the item chosen in the
// selection window of the two that list hydrographs (none, cancel, or item 0 to 5); the rest is
// the file.
#include <optional>
#include <string>
#include <vector>

#include "deck/project.h"
#include "deck/ui_port.h"
#include "fuzz/harness.h"
#include "gui/input_spillway/hydrograph_files.h"
#include "gui/input_spillway/hydrograph_screen.h"

namespace is = orvane::inputspillway;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int format = data[0] % 5;
  const int pick = data[1] % 8;
  const std::string path =
      orvane::fuzz::WriteInput("f.txt", orvane::fuzz::Text(data + 2, size - 2)).string();
  orvane::deck::Project p;
  orvane::deck::RecordingUi ui;
  is::HydrographScreen screen(p);
  const is::HydrographChooser choose = [pick](const std::vector<std::string>& items,
                                              int) -> std::optional<int> {
    if (pick == 0) return std::nullopt;
    if (pick == 1) return -1;
    return items.empty() ? -1 : (pick - 2) % static_cast<int>(items.size());
  };
  switch (format) {
    case 0:
      is::mnuImportTab_Click(screen, path, ui);
      break;
    case 1:
      is::mnuImportQuarnel_Click(screen, path, ui);
      break;
    case 2:
      is::mnuImportFendra_Click(screen, path, ui);
      break;
    case 3:
      is::mnuImportTarvo_Click(screen, path, choose, ui);
      break;
    default:
      is::mnuImportLumis_Click(screen, path, choose, ui);
      break;
  }
  return 0;
}
