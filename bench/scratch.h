// A private scratch folder for one benchmark process (a new folder under the system's temporary
// folder), so that runs side by side never write over each other's files. Removed at exit.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace orvane::bench {

inline const std::filesystem::path& ScratchFolder(const char* prefix) {
  struct Folder {
    std::filesystem::path path;
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static Folder dir;
  if (dir.path.empty()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    dir.path = pattern;
  }
  return dir.path;
}

}  // namespace orvane::bench
