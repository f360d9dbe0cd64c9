/*
 * Answers with a folder set by hand first, then the Qt application's folder, and without an
 * application object the current directory.
 */
#include "gui/platform/program_folder.h"

#include <QCoreApplication>

#include "gui/platform/text.h"

namespace orvane::gui {

namespace {
std::filesystem::path& Override() {
  static std::filesystem::path folder;
  return folder;
}
}  // namespace

std::filesystem::path ProgramFolder() {
  if (!Override().empty()) return Override();
  if (QCoreApplication::instance() != nullptr)
    return PathFromQt(QCoreApplication::applicationDirPath());
  // With the error_code overload a failure gives an empty path instead of an exception.
  std::error_code ec;
  return std::filesystem::current_path(ec);
}

void SetProgramFolder(const std::filesystem::path& folder) {
  Override() = folder;
}

}  // namespace orvane::gui
