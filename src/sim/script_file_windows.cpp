// Script files on Windows: opened through the wide call, so a UTF-8 path works, read as bytes;
// anything but a plain file on a disk (a folder, a device, a pipe) is refused before it is read.
#include "sim/script_file.h"

#include <vector>

#include "platform/windows_paths.h"

namespace tess {
namespace {

constexpr DWORD ReadChunk = 64 * 1024;

std::string lastErrorText() {
  wchar_t* text = nullptr;
  ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, ::GetLastError(), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string utf8 = windows::narrowed(text);
  ::LocalFree(text);
  while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == '.')) utf8.pop_back();
  return utf8.empty() ? std::string("unknown error") : utf8;
}

}  // namespace

bool readFilePieces(const std::string& path, const std::function<bool(const char*, std::size_t)>& feed,
                    std::string& why) {
  const std::wstring wide = windows::widened(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    why = "the script is a directory, not a file";
    return false;
  }
  const HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    why = "cannot read the script: " + lastErrorText();
    return false;
  }
  if (::GetFileType(h) != FILE_TYPE_DISK) {
    ::CloseHandle(h);
    why = "the script is not a regular file";
    return false;
  }
  std::vector<char> chunk(ReadChunk);
  while (true) {
    DWORD n = 0;
    if (!::ReadFile(h, chunk.data(), ReadChunk, &n, nullptr)) {
      why = "cannot read the script: " + lastErrorText();
      ::CloseHandle(h);
      return false;
    }
    if (n == 0 || !feed(chunk.data(), n)) break;
  }
  ::CloseHandle(h);
  return true;
}

}  // namespace tess
