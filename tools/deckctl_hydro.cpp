// deckctl hydro: drives the hydrograph screen without a window.
//
//   deckctl hydro convert IN.OVC OUT.OVC [INCREMENT]
//   deckctl hydro increment IN.OVC OUT.OVC INCREMENT
//   deckctl hydro import FORMAT FILE IN.OVC OUT.OVC [ITEM]
//   deckctl hydro export FORMAT IN.OVC OUT
//
// Each opens IN.OVC as the Open command does and shows the hydrograph screen
// (its load and activation run). convert and increment type INCREMENT into the
// increment box of the current mode and leave the box; convert then presses
// Convert. import runs a File menu command (FORMAT quarnel, fendra, tarvo,
// lumis or tab) with FILE as the dialog's answer; when the selection window
// opens, ITEM is the list position selected before OK, or "close" to close it
// without OK; without ITEM, OK takes the window's own selection. These save the
// project to OUT.OVC (convert and increment always); an import that refuses
// FILE saves nothing and fails (status 1). export (FORMAT shy or tab) writes OUT. Message boxes go
// to the standard error as "deckctl: [title] text".
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "deck/project.h"
#include "gui/input_spillway/hydrograph_files.h"
#include "gui/input_spillway/hydrograph_screen.h"
#include "tools/deckctl_common.h"

namespace {

using namespace orvane;
using inputspillway::HydrographScreen;

void Show(const std::optional<inputspillway::Notice>& notice, deck::UiPort& ui) {
  if (notice) ui.MessageBox(notice->text, notice->title, notice->icon, deck::MsgButtons::Ok);
}

// Types text into the increment box of the current mode, key by key through
// the box's filter (refused keys are dropped), then leaves the box.
void TypeIncrement(HydrographScreen& screen, const std::string& text, deck::UiPort& ui) {
  auto& f = screen.form();
  std::string& box = f.optConst() ? f.txtConst : f.txtDesired;
  box.clear();  // the box selects its whole text when it takes the focus
  for (char c : text)
    if (screen.IncrementBoxKey(static_cast<unsigned char>(c))) box.push_back(c);
  Show(f.optConst() ? screen.txtConst_Leave().notice : screen.txtDesired_Leave().notice, ui);
}

bool Convert(const std::vector<std::string>& a, bool convert) {
  if (a.size() < 2 || a.size() > 3 || (!convert && a.size() != 3)) return false;
  deck::Project p;
  deckctl::ConsoleUi ui;
  if (!deckctl::OpenProject(p, a[0], ui)) return true;
  HydrographScreen screen(p);
  screen.Load();
  screen.Activate();
  if (a.size() == 3) TypeIncrement(screen, a[2], ui);
  if (convert) Show(screen.cmdConvert_Click().notice, ui);
  if (deckctl::SaveProject(p, a[1], ui)) std::cout << "deckctl: wrote " << a[1] << "\n";
  return true;
}

bool Import(const std::vector<std::string>& a) {
  if (a.size() < 4 || a.size() > 5) return false;
  const std::string& format = a[0];
  if (format != "quarnel" && format != "fendra" && format != "tarvo" && format != "lumis" &&
      format != "tab")
    return false;
  std::optional<std::string> item;
  if (a.size() == 5) item = a[4];
  deck::Project p;
  deckctl::ConsoleUi ui;
  if (!deckctl::OpenProject(p, a[2], ui)) return true;
  HydrographScreen screen(p);
  screen.Load();
  screen.Activate();
  bool closed = false;  // the selection window was closed without OK
  auto choose = [&item, &closed](const std::vector<std::string>& items,
                                 int selected) -> std::optional<int> {
    std::cout << "deckctl: selection window:";
    for (std::size_t i = 0; i < items.size(); ++i)
      std::cout << (i ? ", " : " ") << i << (static_cast<int>(i) == selected ? "*" : "") << " "
                << items[i];
    std::cout << "\n";
    if (!item) return selected;
    if (*item == "close") {
      closed = true;
      return std::nullopt;
    }
    try {
      return std::stoi(*item);
    } catch (...) {
      return -1;
    }
  };
  const std::string& file = a[1];
  const bool wasModified = p.InputModified;
  const std::size_t shown = ui.messages.size();
  if (format == "quarnel") inputspillway::mnuImportQuarnel_Click(screen, file, ui);
  if (format == "fendra") inputspillway::mnuImportFendra_Click(screen, file, ui);
  if (format == "tarvo") inputspillway::mnuImportTarvo_Click(screen, file, choose, ui);
  if (format == "lumis") inputspillway::mnuImportLumis_Click(screen, file, choose, ui);
  if (format == "tab") inputspillway::mnuImportTab_Click(screen, file, ui);
  // The import refused the file when it said so (its error box) or changed nothing, unless the
  // selection window was closed without OK.
  bool errorShown = false;
  for (std::size_t k = shown; k < ui.messages.size(); ++k)
    if (ui.messages[k].icon == deck::MsgIcon::Exclamation) errorShown = true;
  const bool changed = wasModified || p.InputModified;
  if (!closed && (errorShown || !changed)) {
    std::cerr << "deckctl: nothing imported from " << file << "\n";
    return deckctl::Failed();
  }
  if (deckctl::SaveProject(p, a[3], ui)) std::cout << "deckctl: wrote " << a[3] << "\n";
  return true;
}

bool Export(const std::vector<std::string>& a) {
  if (a.size() != 3 || (a[0] != "shy" && a[0] != "tab")) return false;
  deck::Project p;
  deckctl::ConsoleUi ui;
  if (!deckctl::OpenProject(p, a[1], ui)) return true;
  HydrographScreen screen(p);
  screen.Load();
  screen.Activate();
  if (a[0] == "shy") {
    inputspillway::mnuExport_Click(screen, a[2], ui);
  } else {
    inputspillway::mnuExportTab_Click(screen, a[2], ui);
  }
  // An export says something only when it could not write the file.
  if (!ui.messages.empty()) return deckctl::Failed();
  return true;
}

bool Hydro(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "convert") return Convert(rest, true);
  if (args[0] == "increment") return Convert(rest, false);
  if (args[0] == "import") return Import(rest);
  if (args[0] == "export") return Export(rest);
  return false;
}

const bool registered = deckctl::Register(
    {"hydro",
     "       deckctl hydro convert IN.OVC OUT.OVC [INCREMENT]\n"
     "       deckctl hydro increment IN.OVC OUT.OVC INCREMENT\n"
     "       deckctl hydro import quarnel|fendra|tarvo|lumis|tab FILE IN.OVC OUT.OVC [ITEM]\n"
     "       deckctl hydro export shy|tab IN.OVC OUT\n",
     Hydro});

}  // namespace
