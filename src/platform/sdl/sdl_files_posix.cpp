// Data files on a POSIX system: where the program is (/proc/self/exe) and whether a folder exists.
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace tess
