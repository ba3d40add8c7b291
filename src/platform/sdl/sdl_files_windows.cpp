// Data files on Windows: the program's folder from GetModuleFileNameW (the data folder sits beside
// tessera.exe), folders tested and files read through the wide calls, so that a UTF-8 path in any
// script works, and always as bytes: nothing turns CR LF into LF.
#include <climits>

#include "platform/sdl/sdl_internal.h"
#include "platform/windows_paths.h"

namespace tess {

bool isFolder(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(windows::widened(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string defaultDataRoot(const char*) { return findDataRoot(windows::programFolder(), TESSERA_INSTALLED_DATA_DIR); }

bool SdlBackend::readFile(const char* path, std::vector<unsigned char>& bytes) {
  if (path == nullptr) return false;
  char file[32768];
  if (!impl_->pathInto(path, file, sizeof file)) return false;
  const HANDLE h = ::CreateFileW(windows::widened(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  // Only a plain file on a disk: not a device, a pipe or a console.
  LARGE_INTEGER size{};
  if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileSizeEx(h, &size) || size.QuadPart < 0) {
    ::CloseHandle(h);
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t got = 0;
  bool ok = true;
  while (ok) {
    // The file grew while it was read: take the rest too.
    if (got == bytes.size()) bytes.resize(bytes.size() + 4096);
    const std::size_t want = std::min<std::size_t>(bytes.size() - got, 1u << 30);
    DWORD n = 0;
    if (!::ReadFile(h, bytes.data() + got, static_cast<DWORD>(want), &n, nullptr)) ok = false;
    else if (n == 0) break;
    got += n;
  }
  ::CloseHandle(h);
  bytes.resize(got);
  return ok;
}

}  // namespace tess
