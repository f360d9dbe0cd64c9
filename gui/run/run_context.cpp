/*
 * Joins child program names to ProgramFolder at each call, so a later change of folder takes
 * effect.
 */
#include "gui/run/run_context.h"

#include <filesystem>

#include "gui/run/launcher.h"

namespace orvane::run {

RunContext::RunContext(deck::UiPort& ui) : ProgramFolder(RunningProgramFolder()), Ui(ui) {}

std::string RunContext::ProgramPath(const std::string& name) const {
  // An absolute `name` replaces the folder entirely.
  return (std::filesystem::path(ProgramFolder) / name).string();
}

}  // namespace orvane::run
