// Data files: the game's backslash paths taken under the data root, whole files read for the
// line reader within their bound, and the default data root: "data" beside the executable (the build tree), then
// "../share/tessera" beside it (an installed tree), then the folder the build was configured for.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/file_bounds.h"
#include "platform/sdl/sdl_internal.h"

namespace tess {
namespace {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string joined(const std::string& folder, const char* tail) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(tail);
  return path;
}

}  // namespace

std::string findDataRoot(const std::string& exeFolder, const std::string& installedDataFolder) {
  const std::string candidates[] = {joined(exeFolder, "data"), joined(exeFolder, "../share/tessera"),
                                    installedDataFolder};
  for (const std::string& c : candidates)
    if (!c.empty() && isFolder(c)) return c;
  // None exists: name the first, so the load errors point where a build keeps its data.
  return candidates[0];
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

std::string SdlBackend::Impl::pathOf(const char* gamePath) const { return resolveDataPath(dataRoot, gamePath); }

// The game path under the data root, built in `out` the way resolveDataPath builds it but with no
// memory of its own; false when it does not fit.
bool SdlBackend::Impl::pathInto(const char* gamePath, char* out, std::size_t size) const {
  std::size_t n = 0;
  auto put = [&](char c) {
    if (n + 1 >= size) return false;
    out[n++] = c;
    return true;
  };
  const bool absolute = gamePath[0] == '/' || gamePath[0] == '\\';
  if (!absolute && !dataRoot.empty()) {
    for (char c : dataRoot)
      if (!put(c)) return false;
    if (dataRoot.back() != '/' && !put('/')) return false;
  }
  for (const char* p = gamePath; *p; ++p)
    if (!put(*p == '\\' ? '/' : *p)) return false;
  out[n] = '\0';
  return true;
}

// Reads into the caller's buffer, within the text files' bound (platform/file_bounds.h), so
// that a buffer already big enough (the line reader keeps its own) takes no memory at all.
bool SdlBackend::readFile(const char* path, std::vector<unsigned char>& bytes) {
  if (path == nullptr) return false;
  char file[PATH_MAX];
  if (!impl_->pathInto(path, file, sizeof file)) return false;
  return readBoundedFile(file, TextFileLimit, bytes).ok();
}

}  // namespace tess
