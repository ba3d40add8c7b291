// Script files on a POSIX system: a non-blocking open, so that a pipe or a device given by
// mistake cannot hang it, then plain reads.
#include "sim/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tess {
namespace {

constexpr std::size_t ReadChunk = 64 * 1024;

}  // namespace

bool readFilePieces(const std::string& path, const std::function<bool(const char*, std::size_t)>& feed,
                    std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    why = std::string("cannot read the script: ") + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool directory = S_ISDIR(st.st_mode);
    ::close(fd);
    why = directory ? "the script is a directory, not a file" : "the script is not a regular file";
    return false;
  }
  std::vector<char> chunk(ReadChunk);
  while (true) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      ::close(fd);
      why = std::string("cannot read the script: ") + std::strerror(e);
      return false;
    }
    if (n == 0 || !feed(chunk.data(), static_cast<std::size_t>(n))) break;
  }
  ::close(fd);
  return true;
}

}  // namespace tess
