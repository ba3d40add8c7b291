// Data files: the game's backslash paths taken under the data root, whole files read for the
// line reader within their bound, and the choice of the default data root: "data" beside the
// executable (the build tree), then "../share/tessera" beside it (an installed tree), then the
// folder the build was configured for. What asks the system (where the program is, whether a
// folder exists) is in sdl_files_posix.cpp and sdl_files_windows.cpp.
#include "platform/file_bounds.h"
#include "platform/sdl/sdl_internal.h"

namespace tess {
namespace {

// Longer than any path the game builds (Linux's PATH_MAX).
constexpr std::size_t LongestPath = 4096;

std::string joined(const std::string& folder, const char* tail) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(tail);
  return path;
}

}  // namespace

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string findDataRoot(const std::string& exeFolder, const std::string& installedDataFolder) {
  const std::string candidates[] = {joined(exeFolder, "data"), joined(exeFolder, "../share/tessera"),
                                    installedDataFolder};
  for (const std::string& c : candidates)
    if (!c.empty() && isFolder(c)) return c;
  // None exists: name the first, so the load errors point where a build keeps its data.
  return candidates[0];
}

std::string SdlBackend::Impl::pathOf(const char* gamePath) const { return resolveDataPath(dataRoot, gamePath); }

bool SdlBackend::Impl::pathInto(const char* gamePath, char* out, std::size_t size) const {
  return dataPathInto(dataRoot, gamePath, out, size);
}

// Reads into the caller's buffer, within the text files' bound (platform/file_bounds.h), so
// that a buffer already big enough (the line reader keeps its own) takes no memory at all.
bool SdlBackend::readFile(const char* path, std::vector<unsigned char>& bytes) {
  if (path == nullptr) return false;
  char file[LongestPath];
  if (!impl_->pathInto(path, file, sizeof file)) return false;
  return readBoundedFile(file, TextFileLimit, bytes).ok();
}

}  // namespace tess
