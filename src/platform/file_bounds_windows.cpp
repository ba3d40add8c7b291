// The bounded file reads on Windows: the UTF-8 path opened through CreateFileW (always bytes, no
// text mode), and a look at what was opened before any read: a folder, a device or a pipe is
// refused, and a file larger than the limit of its kind.
#include <algorithm>
#include <cerrno>

#include "platform/file_bounds_system.h"
#include "platform/windows_paths.h"

namespace tess::bounded_files {

bool openWithin(const char* path, std::uint64_t limit, FileStatus& status, Handle& handle) {
  // FILE_FLAG_BACKUP_SEMANTICS opens a folder too, so that it is named as one.
  const HANDLE h = ::CreateFileW(windows::widened(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    status.error = windows::errnoOfLastError();
    status.fault = status.error == ENOENT ? FileFault::Missing : FileFault::Unreadable;
    return false;
  }
  const DWORD type = ::GetFileType(h);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool onDisk = type == FILE_TYPE_DISK && ::GetFileInformationByHandle(h, &info);
  if (!onDisk || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    status.fault = FileFault::NotAFile;
    status.kind = onDisk                    ? "a folder"
                  : type == FILE_TYPE_CHAR ? "a device"
                  : type == FILE_TYPE_PIPE ? "a FIFO"
                                           : "not a file";
    ::CloseHandle(h);
    return false;
  }
  status.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (status.size > limit) {
    status.fault = FileFault::TooLarge;
    ::CloseHandle(h);
    return false;
  }
  handle = reinterpret_cast<Handle>(h);
  return true;
}

long long readSome(Handle handle, unsigned char* to, std::size_t room, int& error) {
  DWORD n = 0;
  const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(room, 1u << 30));
  if (!::ReadFile(reinterpret_cast<HANDLE>(handle), to, ask, &n, nullptr)) {
    error = windows::errnoOfLastError();
    return -1;
  }
  return n;
}

void closeFile(Handle handle) { ::CloseHandle(reinterpret_cast<HANDLE>(handle)); }

}  // namespace tess::bounded_files
