// The bounded file reads: whole files and files in pieces, never past the limit of their kind
// even when a file grows while it is read, and what they report, in words. The system's open,
// read and close are one file per system (posix/file_bounds_posix.cpp, windows/file_bounds_windows.cpp).
// Also the rule that keeps the game's file names inside the data folder.
// A file of the mounted pack (pack.h) is read from memory in place of the folder's.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_bounds.h"
#include "platform/file_bounds_system.h"
#include "platform/pack.h"

namespace tess {
namespace {

using namespace bounded_files;

struct Opened {
  Handle handle = -1;
  FileStatus status;
};

// No name is no file, on every system; the system's own open looks at the rest.
bool openFile(const char* path, std::uint64_t limit, Opened& o) {
  if (path == nullptr || path[0] == '\0') {
    o.status.fault = FileFault::Missing;
    o.status.error = ENOENT;
    return false;
  }
  return openWithin(path, limit, o.status, o.handle);
}

// A file of the mounted pack, as the system's open would see it.
FileStatus packedStatus(const PackFile& file, std::uint64_t limit) {
  FileStatus status;
  status.size = file.bytes.size();
  if (status.size > limit) status.fault = FileFault::TooLarge;
  return status;
}

}  // namespace

FileStatus readBoundedFile(const char* path, std::uint64_t limit, std::vector<unsigned char>& bytes) {
  bytes.clear();
  if (const PackFile* packed = packFileAt(path)) {
    FileStatus status = packedStatus(*packed, limit);
    if (status.ok()) bytes.assign(packed->bytes.begin(), packed->bytes.end());
    return status;
  }
  Opened o;
  if (!openFile(path, limit, o)) return o.status;
  // The size the system gave, plus one byte to see whether the file grew past the limit meanwhile.
  bytes.resize(static_cast<std::size_t>(o.status.size) + 1);
  std::size_t got = 0;
  while (true) {
    if (got == bytes.size()) {
      if (got > limit) {
        o.status.fault = FileFault::TooLarge;
        o.status.size = got;
        break;
      }
      const std::size_t grown = static_cast<std::size_t>(std::min<std::uint64_t>(limit + 1, got * 2 + 1));
      bytes.resize(grown);
    }
    const long long n = readSome(o.handle, bytes.data() + got, bytes.size() - got, o.status.error);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else {
      o.status.fault = FileFault::ReadFailed;
      break;
    }
  }
  closeFile(o.handle);
  if (!o.status.ok()) got = 0;
  bytes.resize(got);
  return o.status;
}

FileStatus readBoundedChunks(const char* path, std::uint64_t limit, std::size_t chunk, ChunkTaker take,
                             void* context) {
  if (const PackFile* packed = packFileAt(path)) {
    const FileStatus status = packedStatus(*packed, limit);
    const std::size_t step = chunk > 0 ? chunk : 1;
    for (std::size_t at = 0; status.ok() && at < packed->bytes.size(); at += step)
      if (!take(context, packed->bytes.data() + at, std::min(step, packed->bytes.size() - at))) break;
    return status;
  }
  Opened o;
  if (!openFile(path, limit, o)) return o.status;
  std::vector<unsigned char> piece(chunk > 0 ? chunk : 1);
  std::uint64_t total = 0;
  while (true) {
    const long long n = readSome(o.handle, piece.data(), piece.size(), o.status.error);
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
  closeFile(o.handle);
  return o.status;
}

FileStatus probeFile(const char* path, std::uint64_t limit) {
  if (const PackFile* packed = packFileAt(path)) return packedStatus(*packed, limit);
  Opened o;
  if (openFile(path, limit, o)) closeFile(o.handle);
  return o.status;
}

std::string describeFileStatus(const FileStatus& status, std::uint64_t limit) {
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

const char* gamePathFault(const char* gamePath) {
  if (gamePath == nullptr) return nullptr;
  const auto slash = [](char c) { return c == '/' || c == '\\'; };
  if (slash(gamePath[0]) && slash(gamePath[1])) return "a network or '//' path";
  if (slash(gamePath[0])) return "an absolute path";
  const char first = gamePath[0];
  if (((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')) && gamePath[1] == ':') return "a drive letter";
  for (const char* step = gamePath; *step != '\0';) {
    const char* end = step;
    while (*end != '\0' && !slash(*end)) ++end;
    if (end - step == 2 && step[0] == '.' && step[1] == '.') return "a '..' step";
    step = *end != '\0' ? end + 1 : end;
  }
  return nullptr;
}

}  // namespace tess
