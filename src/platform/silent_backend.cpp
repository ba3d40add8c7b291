// The silent face's one real service: the game's data files, read as the SDL faces read them.
#include "platform/silent_backend.h"

#include "platform/file_bounds.h"

namespace tess {

bool SilentBackend::readFile(const char* path, std::vector<unsigned char>& bytes) {
  if (path == nullptr) return false;
  // The path is built in a buffer of its own, so that a stage change in play takes no memory.
  char file[4096];
  std::size_t n = 0;
  auto put = [&](char c) {
    if (n + 1 >= sizeof file) return false;
    file[n++] = c;
    return true;
  };
  const bool absolute = path[0] == '/' || path[0] == '\\';
  if (!absolute && !dataRoot_.empty()) {
    for (char c : dataRoot_)
      if (!put(c)) return false;
    if (dataRoot_.back() != '/' && !put('/')) return false;
  }
  for (const char* p = path; *p; ++p)
    if (!put(*p == '\\' ? '/' : *p)) return false;
  file[n] = '\0';
  return readBoundedFile(file, TextFileLimit, bytes).ok();
}

}  // namespace tess
