/*
 * Works out where lasting files go and reserves that directory for one process with an exclusive
 * flock on the directory's own descriptor. resolve() only computes a path; acquire() creates,
 * opens and locks it, then publishes it through setPath(). Until one of those two has stored a
 * path, path() is empty, which other code reads as "no data dir".
 */
#include "engine/platform/DataDir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
std::filesystem::path& current() {
  static std::filesystem::path p;
  return p;
}
// -1 means no lock is held. The descriptor has to stay open for as long as the lock is wanted,
// since closing it drops the flock.
int lockFd = -1;
}  // namespace

std::filesystem::path DataDir::resolve(const std::optional<std::string>& fromCommandLine) {
  if (fromCommandLine && !fromCommandLine->empty()) return std::filesystem::path(*fromCommandLine);
  // An empty variable counts as unset. With HOME unset or empty too, the result is the relative
  // ./.local/share/waddle.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "waddle";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "waddle";
}

const std::filesystem::path& DataDir::path() { return current(); }
void DataDir::setPath(std::filesystem::path p) { current() = std::move(p); }

std::optional<DataDirRefusal> DataDir::acquire(const std::filesystem::path& dir) {
  auto unusable = [](std::string message) {
    return DataDirRefusal{DataDirRefusal::Reason::Unusable, std::move(message)};
  };
  std::error_code ec;
  auto status = std::filesystem::status(dir, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
    return unusable("the data dir " + dir.string() + " is not a directory");
  std::filesystem::create_directories(dir, ec);
  if (ec) return unusable("cannot create the data dir " + dir.string() + ": " + ec.message());
  // A second open of the same directory would conflict with the flock this process already holds,
  // so the old lock goes first. A refusal after this point leaves no lock held, while path() keeps
  // its former value.
  release();
  // A lock file beside the store could be deleted under a running game, letting a second one in.
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return unusable("cannot open the data dir " + dir.string() + ": " + std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close() may overwrite errno.
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK)
      return DataDirRefusal{DataDirRefusal::Reason::InUse,
                            "the data dir " + dir.string() + " is in use by another running game"};
    return unusable("cannot lock the data dir " + dir.string() + ": " + std::strerror(err));
  }
  lockFd = fd;
  setPath(dir);
  return std::nullopt;
}

void DataDir::release() {
  if (lockFd >= 0) {
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
    lockFd = -1;
  }
}

}  // namespace engine
