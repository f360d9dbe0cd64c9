// deckctl: build, dump and round-trip control files from the shell, on the
// deck library alone.
//
//   deckctl build FIELDS.txt OUT.OVC   start from the load-time defaults, apply
//                                      the "key=value" lines, build and write
//   deckctl dump IN.OVC                print every model field read from a file
//   deckctl roundtrip IN.OVC OUTDIR    read, rebuild and write again
//
// Further subcommands live in files of their own (deckctl_*.cpp) and register
// themselves in the table of deckctl_common.h.
//
// Problems are reported on the standard error. The exit status is 0 when the
// command did its work, 1 when it could not (a file that cannot be read or
// written, a deck that cannot be built) and 2 for a command line that fits no
// usage.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "deck/control_deck.h"
#include "deck/control_file.h"
#include "deck/control_parser.h"
#include "deck/fields.h"
#include "deck/project.h"
#include "deck/ui_port.h"
#include "sim/common/replace_file.h"
#include "tools/deckctl_common.h"

namespace {

using namespace orvane::deck;
using orvane::deckctl::ConsoleUi;

void Usage() {
  std::cerr << "usage: deckctl build FIELDS.txt OUT.OVC\n"
               "       deckctl dump IN.OVC\n"
               "       deckctl roundtrip IN.OVC OUTDIR\n";
  for (const auto& c : orvane::deckctl::Commands()) std::cerr << c.usage;
}

void Build(const std::string& fieldsPath, const std::string& outPath) {
  std::ifstream in(fieldsPath, std::ios::binary);
  if (!in) {
    std::cerr << "deckctl: cannot read " << fieldsPath << "\n";
    orvane::deckctl::Failed();
    return;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  Project p;
  std::string error;
  if (!ApplyFieldLines(p, ss.str(), &error)) {
    std::cerr << "deckctl: " << fieldsPath << ": " << error << "\n";
    orvane::deckctl::Failed();
    return;
  }
  p.CurrentControlFile = outPath;
  ConsoleUi ui;
  if (!orvane::deckctl::SaveProject(p, outPath, ui)) return;
  std::cout << "deckctl: wrote " << outPath << "\n";
}

bool Open(Project& p, const std::string& path, UiPort& ui) {
  return orvane::deckctl::OpenProject(p, path, ui);
}

// Prints every field that differs from a fresh project as "key=value", in the
// form that `deckctl build` reads back.
void Dump(const std::string& path) {
  Project p;
  ConsoleUi ui;
  if (!Open(p, path, ui)) return;
  ForEachChangedField(p, [](const std::string& key, const std::string& value) {
    std::cout << key << "=" << EscapeFieldValue(value) << "\n";
  });
}

// Reads a control file and saves the project again under the same file name
// in OUTDIR (created when missing). The deck is built with the file name
// relative to OUTDIR, so the files written do not depend on where OUTDIR is.
void Roundtrip(const std::string& inPath, const std::string& outDir) {
  Project p;
  ConsoleUi ui;
  if (!Open(p, inPath, ui)) return;
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  std::filesystem::current_path(outDir, ec);
  if (ec) {
    std::cerr << "deckctl: cannot use the folder " << outDir << "\n";
    orvane::deckctl::Failed();
    return;
  }
  const std::string name = std::filesystem::path(inPath).filename().string();
  if (!orvane::deckctl::SaveProject(p, name, ui)) return;
  std::cout << "deckctl: wrote " << (std::filesystem::path(outDir) / name).string() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  orvane::simc::prepareOutputSignals();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "build") {
    Build(args[1], args[2]);
  } else if (args.size() == 2 && args[0] == "dump") {
    Dump(args[1]);
  } else if (args.size() == 3 && args[0] == "roundtrip") {
    Roundtrip(args[1], args[2]);
  } else {
    bool done = false;
    for (const auto& c : orvane::deckctl::Commands()) {
      if (!args.empty() && args[0] == c.name) {
        done = c.run(std::vector<std::string>(args.begin() + 1, args.end()));
        break;
      }
    }
    if (!done) {
      Usage();
      return 2;
    }
  }
  return orvane::deckctl::HasFailed() ? 1 : 0;
}
