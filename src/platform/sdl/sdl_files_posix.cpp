// Data files on a POSIX system: where the program is (/proc/self/exe), whether a folder exists,
// and whole files read with plain system calls for the line reader.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/sdl/sdl_internal.h"

namespace tess {

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string defaultDataRoot(const char* argv0) {
  char exe[4096];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    exe[n] = '\0';
    return findDataRoot(folderOf(exe), TESSERA_INSTALLED_DATA_DIR);
  }
  if (argv0 != nullptr && std::string(argv0).find('/') != std::string::npos)
    return findDataRoot(folderOf(argv0), TESSERA_INSTALLED_DATA_DIR);
  return findDataRoot(".", TESSERA_INSTALLED_DATA_DIR);
}

// Reads into the caller's buffer with plain system calls, so that a buffer already big enough
// (the line reader keeps its own) takes no memory at all.
bool SdlBackend::readFile(const char* path, std::vector<unsigned char>& bytes) {
  if (path == nullptr) return false;
  char file[PATH_MAX];
  if (!impl_->pathInto(path, file, sizeof file)) return false;
  const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  bool ok = true;
  while (true) {
    if (got == bytes.size()) {
      // The file grew while it was read: take the rest too.
      unsigned char probe;
      const ssize_t more = ::read(fd, &probe, 1);
      if (more == 1) {
        bytes.push_back(probe);
        bytes.resize(bytes.capacity());
        ++got;
        continue;
      }
      if (more < 0 && errno == EINTR) continue;
      ok = more == 0;
      break;
    }
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ok = false;
      break;
    }
  }
  ::close(fd);
  bytes.resize(got);
  return ok;
}

}  // namespace tess
