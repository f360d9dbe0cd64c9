// A child program for the launcher tests. It appends to "record.txt" in its current folder:
// "cwd=FOLDER", one "arg=TEXT" line per argument, "fds=N" (descriptors open above standard
// error) and "overlap" when another instance was running in the same folder. With the first
// argument "--sleep" it stays alive for the number of milliseconds that follows, holding the
// file "alive" while it lives.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  int fds = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    const int own = ::dirfd(d);
    while (dirent* e = ::readdir(d)) {
      if (e->d_name[0] == '.') continue;
      const int fd = std::atoi(e->d_name);
      if (fd > 2 && fd != own) ++fds;
    }
    ::closedir(d);
  }
  const bool overlap = ::open("alive", O_CREAT | O_EXCL | O_WRONLY, 0644) < 0;
  {
    std::ofstream out("record.txt", std::ios::app);
    out << "cwd=" << std::filesystem::current_path().string() << "\n";
    for (int i = 1; i < argc; ++i) out << "arg=" << argv[i] << "\n";
    out << "fds=" << fds << "\n";
    if (overlap) out << "overlap\n";
  }
  if (argc > 2 && std::string(argv[1]) == "--sleep")
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
  if (!overlap) ::unlink("alive");
  return 7;
}
