// What the bounded file reads report, in words; the reads themselves are one file per system
// (posix/file_bounds_posix.cpp, windows/file_bounds_windows.cpp).
#include <cstring>

#include "platform/file_bounds.h"

namespace tess {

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

}  // namespace tess
