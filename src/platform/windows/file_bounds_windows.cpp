// The bounded file reads on Windows: the UTF-8 path opened through CreateFileW (always bytes, no
// text mode), a look at what was opened before any read: a folder, a device, a pipe are refused,
// and a file larger than the limit of its kind.
#include <algorithm>
#include <cerrno>

#include "platform/file_bounds.h"
#include "platform/windows_paths.h"

namespace tess {
namespace {

struct Opened {
  HANDLE h = INVALID_HANDLE_VALUE;
  FileStatus status;
};

Opened openWithin(const char* path, std::uint64_t limit) {
  Opened o;
  if (path == nullptr || path[0] == '\0') {
    o.status.fault = FileFault::Missing;
    o.status.error = ENOENT;
    return o;
  }
  // FILE_FLAG_BACKUP_SEMANTICS opens a folder too, so that it is named as one.
  const HANDLE h = ::CreateFileW(windows::widened(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    o.status.error = windows::errnoOfLastError();
    o.status.fault = o.status.error == ENOENT ? FileFault::Missing : FileFault::Unreadable;
    return o;
  }
  const DWORD type = ::GetFileType(h);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool described = type == FILE_TYPE_DISK && ::GetFileInformationByHandle(h, &info);
  if (type != FILE_TYPE_DISK || !described || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    o.status.fault = FileFault::NotAFile;
    o.status.kind = type == FILE_TYPE_CHAR ? "a device" : type == FILE_TYPE_PIPE ? "a FIFO" : type == FILE_TYPE_DISK && described ? "a folder" : "not a file";
    ::CloseHandle(h);
    return o;
  }
  o.status.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (o.status.size > limit) {
    o.status.fault = FileFault::TooLarge;
    ::CloseHandle(h);
    return o;
  }
  o.h = h;
  return o;
}

// One read of up to `room` bytes: the count, 0 at the end, -1 on a failure (with its errno).
long long readSome(HANDLE h, unsigned char* to, std::size_t room, int& error) {
  DWORD n = 0;
  const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(room, 1u << 30));
  if (!::ReadFile(h, to, ask, &n, nullptr)) {
    error = windows::errnoOfLastError();
    return -1;
  }
  return n;
}

}  // namespace

FileStatus readBoundedFile(const char* path, std::uint64_t limit, std::vector<unsigned char>& bytes) {
  bytes.clear();
  Opened o = openWithin(path, limit);
  if (o.h == INVALID_HANDLE_VALUE) return o.status;
  // The size the file system gave, plus one byte to see whether the file grew past the limit.
  bytes.resize(static_cast<std::size_t>(o.status.size) + 1);
  std::size_t got = 0;
  while (true) {
    if (got == bytes.size()) {
      if (got > limit) {
        o.status.fault = FileFault::TooLarge;
        o.status.size = got;
        break;
      }
      bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(limit + 1, got * 2 + 1)));
    }
    const long long n = readSome(o.h, bytes.data() + got, bytes.size() - got, o.status.error);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else {
      o.status.fault = FileFault::ReadFailed;
      break;
    }
  }
  ::CloseHandle(o.h);
  if (!o.status.ok()) got = 0;
  bytes.resize(got);
  return o.status;
}

FileStatus readBoundedChunks(const char* path, std::uint64_t limit, std::size_t chunk, ChunkTaker take,
                             void* context) {
  Opened o = openWithin(path, limit);
  if (o.h == INVALID_HANDLE_VALUE) return o.status;
  std::vector<unsigned char> piece(chunk > 0 ? chunk : 1);
  std::uint64_t total = 0;
  while (true) {
    const long long n = readSome(o.h, piece.data(), piece.size(), o.status.error);
    if (n == 0) break;
    if (n < 0) {
      o.status.fault = FileFault::ReadFailed;
      break;
    }
    total += static_cast<std::uint64_t>(n);
    if (total > limit) {  // it grew past the limit while it was read
      o.status.fault = FileFault::TooLarge;
      o.status.size = total;
      break;
    }
    if (!take(context, piece.data(), static_cast<std::size_t>(n))) break;
  }
  ::CloseHandle(o.h);
  return o.status;
}

FileStatus probeFile(const char* path, std::uint64_t limit) {
  Opened o = openWithin(path, limit);
  if (o.h != INVALID_HANDLE_VALUE) ::CloseHandle(o.h);
  return o.status;
}

}  // namespace tess
