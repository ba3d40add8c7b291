// The bounded file reads on POSIX systems (and the web build's file system): open with
// O_NONBLOCK so that a FIFO or a device cannot hang the open, fstat before any read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_bounds_system.h"

namespace tess::bounded_files {

bool openWithin(const char* path, std::uint64_t limit, FileStatus& status, Handle& handle) {
  int fd;
  // A signal can interrupt the open before it finishes, so EINTR means try again, not a fault.
  // O_NOCTTY keeps a terminal named by `path` from becoming the process's controlling terminal.
  do fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    status.error = errno;
    // ENOTDIR comes when a step of the path is a file, as "a.txt/b", so nothing can exist there
    // either.
    status.fault = (errno == ENOENT || errno == ENOTDIR) ? FileFault::Missing : FileFault::Unreadable;
    return false;
  }
  struct stat st {};
  // fstat asks about the descriptor, not the path, so the answer holds for the very file that will
  // be read, even if the name is given to another one meanwhile.
  if (::fstat(fd, &st) != 0) {
    status.error = errno;
    status.fault = FileFault::Unreadable;
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    status.fault = FileFault::NotAFile;
    status.kind = S_ISDIR(st.st_mode)                          ? "a folder"
                  : S_ISFIFO(st.st_mode)                       ? "a FIFO"
                  : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                  : S_ISSOCK(st.st_mode)                       ? "a socket"
                                                               : "not a file";
    ::close(fd);
    return false;
  }
  status.size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  if (status.size > limit) {
    status.fault = FileFault::TooLarge;
    ::close(fd);
    return false;
  }
  // From here the caller owns the descriptor and must hand it to closeFile; the failing branches
  // above close it themselves.
  handle = fd;
  return true;
}

long long readSome(Handle handle, unsigned char* to, std::size_t room, int& error) {
  ssize_t n;
  // A short count is not an error.
  do n = ::read(static_cast<int>(handle), to, room);
  while (n < 0 && errno == EINTR);
  if (n < 0) error = errno;
  return n;
}

void closeFile(Handle handle) { ::close(static_cast<int>(handle)); }

}  // namespace tess::bounded_files
