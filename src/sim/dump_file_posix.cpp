// The dump file on a POSIX system: open(O_EXCL) for the temporary name.
#include "sim/dump_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace tess {

namespace fs = std::filesystem;

bool DumpFile::open(const std::string& path) {
  target = path;
  // A pipe or a device (/dev/stdout) is written as it is: it has no name to give.
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (fs::is_directory(st)) {
    errno = EISDIR;
    return false;
  }
  if (fs::exists(st) && !fs::is_regular_file(st)) {
    file = std::fopen(path.c_str(), "wb");
    return file != nullptr;
  }
  const fs::path p(path);
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  for (int attempt = 1; attempt <= 100 && file == nullptr; ++attempt) {
    // Built by appending: GCC 12 takes "." + std::string&& for an overlapping copy (its bug 105329).
    std::string name = ".";
    name += p.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(attempt);
    name += ".partial";
    temp = (folder / name).string();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return false;
    file = ::fdopen(fd, "wb");
    if (file == nullptr) {
      const int e = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      errno = e;
      return false;
    }
  }
  return file != nullptr;
}

}  // namespace tess
