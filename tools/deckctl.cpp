// deckctl: build, dump and round-trip control files from the shell, on the
// deck library alone.
//
//   deckctl build FIELDS.txt OUT.OVC   start from the load-time defaults, apply
//                                      the "key=value" lines, build and write
//   deckctl dump IN.OVC                print every model field read from a file
//   deckctl roundtrip IN.OVC OUTDIR    read, rebuild and write again
//
// Problems are reported on the standard error; the exit status is always 0.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "deck/control_deck.h"
#include "deck/control_file.h"
#include "deck/fields.h"
#include "deck/project.h"
#include "deck/ui_port.h"

namespace {

using namespace orvane::deck;

// Shows every message box on the standard error.
class ConsoleUi : public RecordingUi {
 public:
  MsgResult MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                       MsgButtons buttons) override {
    std::cerr << "deckctl: [" << title << "] " << text << "\n";
    return RecordingUi::MessageBox(text, title, icon, buttons);
  }
};

void Usage() {
  std::cerr << "usage: deckctl build FIELDS.txt OUT.OVC\n"
               "       deckctl dump IN.OVC\n"
               "       deckctl roundtrip IN.OVC OUTDIR\n";
}

void Build(const std::string& fieldsPath, const std::string& outPath) {
  std::ifstream in(fieldsPath, std::ios::binary);
  if (!in) {
    std::cerr << "deckctl: cannot read " << fieldsPath << "\n";
    return;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  Project p;
  std::string error;
  if (!ApplyFieldLines(p, ss.str(), &error)) {
    std::cerr << "deckctl: " << fieldsPath << ": " << error << "\n";
    return;
  }
  p.CurrentControlFile = outPath;
  ConsoleUi ui;
  if (!BuildControlDeck(p, outPath, ui)) {
    std::cerr << "deckctl: the deck could not be built\n";
    return;
  }
  if (!WriteControlFile(p, outPath, ui)) return;
  std::cout << "deckctl: wrote " << outPath << "\n";
}

// The control deck parser fills the models from a file; until it exists these
// two commands only report that.
void Dump(const std::string&) {
  std::cerr << "deckctl: dump is not available yet\n";
}
void Roundtrip(const std::string&, const std::string&) {
  std::cerr << "deckctl: roundtrip is not available yet\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "build") {
    Build(args[1], args[2]);
  } else if (args.size() == 2 && args[0] == "dump") {
    Dump(args[1]);
  } else if (args.size() == 3 && args[0] == "roundtrip") {
    Roundtrip(args[1], args[2]);
  } else {
    Usage();
  }
  return 0;
}
