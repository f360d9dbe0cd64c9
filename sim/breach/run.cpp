#include "sim/breach/run.h"

#include <vector>

#include "sim/common/card.h"
#include "sim/common/files.h"
#include "sim/common/format.h"

namespace orvane::breach {

namespace {
constexpr std::string_view kProgramDate = "01/01/2009";
constexpr std::string_view kVersionDate = "2008.01.01";
}  // namespace

int run(std::span<const std::string> args) {
  using namespace orvane::simc;
  int status = 0;
  SimFiles files;
  FILE_OPEN(status, args, files);
  if (status != 0) {
    // Written to the console and then to unit 6, which is not connected to a file and so reaches
    // the console too.
    console().writeLine(kFileOpenMessages[status]);
    files.unit6.writeLine(kFileOpenMessages[status]);
    console().writeLine(kExecutionTerminated);
    files.unit6.writeLine(kExecutionTerminated);
    files.unit6.close();
    console().flush();
    return 0;
  }

  int lineCount = -100;
  std::string title(50, ' ');
  Card card;
  while (files.unit5.next(card)) {
    LIST_DATA(files.unit6, lineCount, kProgramDate, kVersionDate, title, card);
  }
  files.unit6.close();
  return 0;
}

int run(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return run(args);
}

}  // namespace orvane::breach
