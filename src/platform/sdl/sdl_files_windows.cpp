// Data files on Windows: the program's folder from GetModuleFileNameW (the data folder sits beside
// tessera.exe) and whether a folder exists, through the wide calls, so that UTF-8 paths work.
#include "platform/sdl/sdl_internal.h"
#include "platform/windows_paths.h"

namespace tess {

bool isFolder(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(windows::widened(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string defaultDataRoot(const char*) { return findDataRoot(windows::programFolder(), TESSERA_INSTALLED_DATA_DIR); }

}  // namespace tess
