// The bounded file reads on POSIX systems (and the web build's file system): open with
// O_NONBLOCK so that a FIFO or a device cannot hang the open, fstat before any read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_bounds.h"

namespace tess {
namespace {

// Opens a path, checks the open descriptor and reads no more than a caller's limit allows. The
// three public entry points all start at openWithin: a descriptor of 0 or more must be closed by
// the caller, while -1 means the status already holds the fault. Checking the descriptor rather
// than the path ensures that the file examined is the file read. The limit is tested twice, on the
// size fstat gives and on the bytes that arrive, since a file can grow in between.
// describeFileStatus puts the result into words.
struct Opened {
  int fd = -1;
  FileStatus status;
};

// The limit is inclusive: with a limit of 100, a file of 100 bytes opens and one of 101 is
// TooLarge.
Opened openWithin(const char* path, std::uint64_t limit) {
  Opened o;
  if (path == nullptr || path[0] == '\0') {
    o.status.fault = FileFault::Missing;
    o.status.error = ENOENT;
    return o;
  }
  int fd;
  do fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    o.status.error = errno;
    // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist and counts
    // as missing.
    o.status.fault = (errno == ENOENT || errno == ENOTDIR) ? FileFault::Missing : FileFault::Unreadable;
    return o;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved before close, which may overwrite errno.
    o.status.error = errno;
    o.status.fault = FileFault::Unreadable;
    ::close(fd);
    return o;
  }
  if (!S_ISREG(st.st_mode)) {
    o.status.fault = FileFault::NotAFile;
    o.status.kind = S_ISDIR(st.st_mode)                          ? "a folder"
                    : S_ISFIFO(st.st_mode)                       ? "a FIFO"
                    : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                    : S_ISSOCK(st.st_mode)                       ? "a socket"
                                                                 : "not a file";
    ::close(fd);
    return o;
  }
  o.status.size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  if (o.status.size > limit) {
    o.status.fault = FileFault::TooLarge;
    ::close(fd);
    return o;
  }
  o.fd = fd;
  return o;
}

// One read of up to `room` bytes; -1 with errno on a failure other than an interruption.
ssize_t readSome(int fd, unsigned char* to, std::size_t room) {
  ssize_t n;
  do n = ::read(fd, to, room);
  while (n < 0 && errno == EINTR);
  return n;
}

}  // namespace

// Replaces the vector's contents; on a fault it comes back empty, without the part already read.
FileStatus readBoundedFile(const char* path, std::uint64_t limit, std::vector<unsigned char>& bytes) {
  bytes.clear();
  Opened o = openWithin(path, limit);
  if (o.fd < 0) return o.status;
  // The size fstat gave, plus one byte to see whether the file grew past the limit meanwhile.
  bytes.resize(static_cast<std::size_t>(o.status.size) + 1);
  std::size_t got = 0;
  while (true) {
    // A file of 100 bytes gets a 101-byte buffer: one read fills 100, the next finds the end
    // through the spare byte. If the file grew and filled all 101, the buffer becomes 203 bytes,
    // or limit + 1 if that is less. Growing here also avoids a zero-length read, whose 0 would
    // look like the end of the file.
    if (got == bytes.size()) {
      if (got > limit) {
        o.status.fault = FileFault::TooLarge;
        o.status.size = got;
        break;
      }
      const std::size_t grown = static_cast<std::size_t>(std::min<std::uint64_t>(limit + 1, got * 2 + 1));
      bytes.resize(grown);
    }
    const ssize_t n = readSome(o.fd, bytes.data() + got, bytes.size() - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else {
      o.status.fault = FileFault::ReadFailed;
      o.status.error = errno;
      break;
    }
  }
  ::close(o.fd);
  if (!o.status.ok()) got = 0;
  bytes.resize(got);
  return o.status;
}

// Pieces reach the taker as they are read, so a later ReadFailed or TooLarge comes after earlier
// pieces were delivered; the taker's work counts only once the status is known.
FileStatus readBoundedChunks(const char* path, std::uint64_t limit, std::size_t chunk, ChunkTaker take,
                             void* context) {
  Opened o = openWithin(path, limit);
  if (o.fd < 0) return o.status;
  // A chunk of 0 becomes 1, because an empty read would pass for the end of the file.
  std::vector<unsigned char> piece(chunk > 0 ? chunk : 1);
  std::uint64_t total = 0;
  while (true) {
    const ssize_t n = readSome(o.fd, piece.data(), piece.size());
    if (n == 0) break;
    if (n < 0) {
      o.status.fault = FileFault::ReadFailed;
      o.status.error = errno;
      break;
    }
    total += static_cast<std::uint64_t>(n);
    if (total > limit) {  // it grew past the limit while it was read
      o.status.fault = FileFault::TooLarge;
      o.status.size = total;
      break;
    }
    // The taker may stop early, which is no fault: the status stays as it was.
    if (!take(context, piece.data(), static_cast<std::size_t>(n))) break;
  }
  ::close(o.fd);
  return o.status;
}

FileStatus probeFile(const char* path, std::uint64_t limit) {
  Opened o = openWithin(path, limit);
  if (o.fd >= 0) ::close(o.fd);
  return o.status;
}

std::string describeFileStatus(const FileStatus& status, std::uint64_t limit) {
  // Added only to the two faults that come from a failed system call, as in "unreadable
  // (Permission denied)".
  const std::string why = status.error != 0 ? std::string(" (") + std::strerror(status.error) + ")" : "";
  switch (status.fault) {
    case FileFault::None:
      return "readable";
    case FileFault::Missing:
      return "missing";
    case FileFault::Unreadable:
      return "unreadable" + why;
    case FileFault::NotAFile:
      return std::string("not a regular file but ") + status.kind;
    case FileFault::TooLarge:
      return std::to_string(status.size) + " bytes, more than the " + std::to_string(limit) + " bytes allowed";
    case FileFault::ReadFailed:
      return "cannot be read" + why;
  }
  return "unreadable";
}

}  // namespace tess
