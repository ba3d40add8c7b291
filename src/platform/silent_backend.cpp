// The silent face's one real service: the game's data files, read as the SDL faces read them.
#include "platform/silent_backend.h"

#include "platform/file_bounds.h"

namespace tess {

bool SilentBackend::readFile(const char* path, std::vector<unsigned char>& bytes) {
  if (path == nullptr) return false;
  // The path is built in a buffer of its own, so that a stage change in play takes no memory.
  char file[4096];
  return dataPathInto(dataRoot_, path, file, sizeof file) && readBoundedFile(file, TextFileLimit, bytes).ok();
}

}  // namespace tess
