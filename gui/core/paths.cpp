/*
 * Cuts and cleans paths as text, without checking that they exist. Only the one-argument
 * CleanFolder asks the system for anything, the working folder.
 */
#include "gui/core/paths.h"

namespace orvane::core {

namespace {
bool IsSep(char c) {
  return c == '/' || c == '\\';
}
}  // namespace

std::string ParsePathName(std::string_view path) {
  for (size_t i = path.size(); i-- > 0;)
    if (IsSep(path[i])) return std::string(path.substr(0, i));
  return {};
}

std::string SplitParentDirectory(std::string_view path) {
  // Only one separator goes: "/a/b/" gives "/a/", but "/a/b//" gives "/a/b/".
  if (!path.empty() && IsSep(path.back())) path.remove_suffix(1);
  for (size_t i = path.size(); i-- > 0;)
    if (IsSep(path[i])) return std::string(path.substr(0, i + 1));
  return {};
}

std::string CleanFolder(std::string_view folder, const std::filesystem::path& base) {
  std::filesystem::path p(folder);
  if (!p.is_absolute()) p = base / p;
  // Resolved by text alone: links are not followed, so "/x/link/.." becomes "/x" wherever the link
  // leads.
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string CleanFolder(std::string_view folder) {
  std::error_code ec;
  const std::filesystem::path working = std::filesystem::current_path(ec);
  return CleanFolder(folder, ec ? std::filesystem::path() : working);
}

std::string CommandLineControlFile(std::string_view commandLine) {
  if (commandLine.size() <= 2) return {};
  if (commandLine.front() == '"') return std::string(commandLine.substr(1, commandLine.size() - 2));
  return std::string(commandLine);
}

}  // namespace orvane::core
