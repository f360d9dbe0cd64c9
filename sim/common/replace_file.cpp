#include "sim/common/replace_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace orvane::simc {

namespace {

// name + suffix, the part of name before its extension shortened when the whole would not fit
// in one file name.
std::string fittedName(std::string_view path, std::string_view suffix) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::string_view name = path.substr(nameStart);
  if (name.size() + suffix.size() <= kMaxFileName) return std::string(path) + std::string(suffix);
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) dot = name.size();
  std::string_view base = name.substr(0, dot), ext = name.substr(dot);
  const std::size_t room = kMaxFileName - suffix.size();
  if (ext.size() >= room) {  // an extension that long: keep what fits of the name
    base = name.substr(0, room);
    ext = {};
  } else {
    base = base.substr(0, room - ext.size());
  }
  return std::string(path.substr(0, nameStart)) + std::string(base) + std::string(ext) +
         std::string(suffix);
}

constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// The suffix of a temporary: ".~" and six characters of kChars.
constexpr std::string_view kSuffixMark = ".~";
constexpr std::size_t kRandomLength = 6;

std::string randomSuffix() {
  unsigned char bytes[kRandomLength] = {};
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  std::string s(kSuffixMark);
  for (unsigned char b : bytes) s += kChars[b % (sizeof kChars - 1)];
  return s;
}

// Opens a new file, never an existing one, never through a link; 0666 less the umask.
int createExclusive(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The temporaries open in this program, for the stop signals' handler: a slot holds a path
// (malloc'ed) or null. Registration never blocks; a program with more open temporaries than
// slots only loses the clean-up of the extra ones on a signal.
constexpr std::size_t kTemporarySlots = 64;
std::atomic<char*> gTemporaries[kTemporarySlots];

void registerTemporary(const std::string& path) {
  char* copy = ::strdup(path.c_str());
  if (copy == nullptr) return;
  for (auto& slot : gTemporaries) {
    char* none = nullptr;
    if (slot.compare_exchange_strong(none, copy)) return;
  }
  std::free(copy);
}

void forgetTemporary(const std::string& path) {
  for (auto& slot : gTemporaries) {
    char* p = slot.load();
    if (p != nullptr && path == p && slot.compare_exchange_strong(p, nullptr)) {
      std::free(p);
      return;
    }
  }
}

extern "C" void removeTemporariesAndEnd(int signal) {
  for (auto& slot : gTemporaries)
    if (char* p = slot.load()) ::unlink(p);  // async-signal-safe
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

bool isTemporaryOf(std::string_view fileName, std::string_view targetName) {
  const std::string pattern =
      fittedName(targetName, std::string(kSuffixMark) + std::string(kRandomLength, 'X'));
  if (fileName.size() != pattern.size() ||
      fileName.substr(0, pattern.size() - kRandomLength) !=
          std::string_view(pattern).substr(0, pattern.size() - kRandomLength))
    return false;
  const std::string_view random = fileName.substr(pattern.size() - kRandomLength);
  return random.find_first_not_of(std::string_view(kChars, sizeof kChars - 1)) ==
         std::string_view::npos;
}

void removeTemporariesOf(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string name = target.filename().string();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!isTemporaryOf(it->path().filename().string(), name)) continue;
    std::error_code ignored;
    if (!std::filesystem::is_directory(it->symlink_status(ignored)))
      std::filesystem::remove(it->path(), ignored);
  }
}

void prepareOutputSignals() {
  ::signal(SIGXFSZ, SIG_IGN);
  installStopHandler(removeTemporariesAndEnd);
}

void installStopHandler(void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  ::sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaddset(&action.sa_mask, signal);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    // A signal ignored by whoever started the program (nohup) stays ignored.
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

bool isRegularOrMissing(const std::filesystem::path& path) {
  struct stat st {};
  // A path that cannot be looked at (no folder, no permission) makes the write fail on its own.
  return ::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

bool renameOverRegular(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!isRegularOrMissing(to)) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool ReplacingFile::setError(const std::string& what, int err) {
  error_ = what + (err != 0 ? std::string(": ") + std::strerror(err) : std::string());
  return false;
}

bool ReplacingFile::open(const std::filesystem::path& target, ReadOnlyTarget readOnly) {
  discard();
  error_.clear();
  failed_ = finished_ = false;
  target_ = target;
  if (!isRegularOrMissing(target))
    return setError(target.string() + " is not a regular file; it is not replaced", 0);
  // A document marked read-only (no write permission for anyone, or none for this user) is kept:
  // the rename would replace it all the same, since it asks only for the folder's permission.
  struct stat st {};
  if (readOnly == ReadOnlyTarget::Keep && ::stat(target.c_str(), &st) == 0 &&
      ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
    return setError(target.string() + " is read-only; it is not replaced", 0);
  int fd = -1;
  int err = 0;
  std::string temp;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = fittedName(target.string(), randomSuffix());
    // Known to the stop handler before it exists: a signal between its creation and its
    // registration would leave it behind (the handler's unlink of a name not yet made is void).
    registerTemporary(temp);
    fd = createExclusive(temp);
    if (fd >= 0) break;
    err = errno;
    forgetTemporary(temp);
    if (err != EEXIST) break;
  }
  if (fd < 0) return setError("cannot write " + target.string(), err);
  stream_ = ::fdopen(fd, "wb");
  if (!stream_) {
    const int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    forgetTemporary(temp);
    return setError("cannot write " + target.string(), err);
  }
  temporary_ = temp;
  return true;
}

bool ReplacingFile::write(std::string_view data) {
  if (!stream_ || failed_) return false;
  if (!data.empty() && std::fwrite(data.data(), 1, data.size(), stream_) != data.size())
    failed_ = true;
  return !failed_;
}

bool ReplacingFile::finish(bool sync) {
  if (finished_) return true;
  if (!stream_) return setError("cannot write " + target_.string(), 0);
  int err = 0;
  bool ok = !failed_;
  if (ok && (std::fflush(stream_) != 0 || std::ferror(stream_))) ok = false, err = errno;
  // A replaced file keeps its mode; a new one keeps the mode it was created with.
  struct stat st {};
  if (ok && ::lstat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      ::fchmod(::fileno(stream_), st.st_mode & 07777) != 0)
    ok = false, err = errno;
  if (ok && sync && ::fsync(::fileno(stream_)) != 0) ok = false, err = errno;
  if (std::fclose(stream_) != 0 && ok) ok = false, err = errno;
  stream_ = nullptr;
  if (!ok) {
    ::unlink(temporary_.c_str());
    forgetTemporary(temporary_);
    temporary_.clear();
    return setError("cannot write " + target_.string(), err);
  }
  finished_ = true;
  return true;
}

bool ReplacingFile::install() {
  if (!finished_ || temporary_.empty()) return setError("cannot write " + target_.string(), 0);
  const bool ok = renameOverRegular(temporary_, target_);
  if (!ok && errno == EEXIST)
    setError(target_.string() + " is not a regular file; it is not replaced", 0);
  else if (!ok)
    setError("cannot replace " + target_.string(), errno);
  if (!ok) ::unlink(temporary_.c_str());
  forgetTemporary(temporary_);
  temporary_.clear();
  finished_ = false;
  return ok;
}

void ReplacingFile::discard() {
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    forgetTemporary(temporary_);
  }
  temporary_.clear();
  finished_ = false;
}

bool replaceFileText(const std::filesystem::path& path, std::string_view text, std::string* error,
                     bool sync) {
  ReplacingFile f;
  const bool ok = f.open(path) && f.write(text) && f.commit(sync);
  if (!ok && error) *error = f.error().empty() ? "cannot write " + path.string() : f.error();
  return ok;
}

bool copyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target,
                       std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // Regular files only: a FIFO would block, a device might never end.
  const int in = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return fail("cannot read " + source.string() + ": " + std::strerror(errno));
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return fail("cannot read " + source.string() + ": not a regular file");
  }
  ReplacingFile out;
  if (!out.open(target)) {
    ::close(in);
    return fail(out.error());
  }
  char buf[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (!out.write(std::string_view(buf, static_cast<std::size_t>(n)))) break;
  }
  ::close(in);
  if (!ok) {
    out.discard();
    return fail("cannot read " + source.string());
  }
  if (!out.commit(true)) return fail(out.error());
  return true;
}

}  // namespace orvane::simc
