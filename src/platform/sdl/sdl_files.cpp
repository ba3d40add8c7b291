// Data files: the game's backslash paths taken under the data root, whole files read for the
// line reader, and the default data root, the "data" folder beside the executable itself.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/sdl/sdl_internal.h"

namespace tess {
namespace {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string defaultDataRoot(const char* argv0) {
  char exe[4096];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string folder;
  if (n > 0) {
    exe[n] = '\0';
    folder = folderOf(exe);
  } else if (argv0 != nullptr && std::string(argv0).find('/') != std::string::npos) {
    folder = folderOf(argv0);
  } else {
    return "data";
  }
  return folder + (folder.back() == '/' ? "" : "/") + "data";
}

std::string SdlBackend::Impl::pathOf(const char* gamePath) const { return resolveDataPath(dataRoot, gamePath); }

bool SdlBackend::readFile(const char* path, std::vector<unsigned char>& bytes) {
  if (path == nullptr) return false;
  const std::string file = impl_->pathOf(path);
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  bytes.clear();
  unsigned char chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace tess
