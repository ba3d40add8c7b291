// The dump file on Windows: the UTF-8 name through the wide calls, the temporary file made with
// _O_EXCL in binary mode (a dump line ends in LF alone, as on Linux).
#include "sim/dump_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/windows_paths.h"

namespace tess {

namespace fs = std::filesystem;

bool DumpFile::open(const std::string& path) {
  target = path;
  const fs::path p(windows::widened(path));
  // A device (NUL, CON) is written as it is: it has no name to give.
  std::error_code ec;
  const fs::file_status st = fs::status(p, ec);
  if (fs::is_directory(st)) {
    errno = EISDIR;
    return false;
  }
  if (fs::exists(st) && !fs::is_regular_file(st)) {
    file = ::_wfopen(p.c_str(), L"wb");
    return file != nullptr;
  }
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(L".");
  for (int attempt = 1; attempt <= 100 && file == nullptr; ++attempt) {
    const fs::path name = folder / (L"." + p.filename().wstring() + L"." + std::to_wstring(::GetCurrentProcessId()) +
                                    L"-" + std::to_wstring(attempt) + L".partial");
    const int fd = ::_wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return false;
    temp = windows::narrowed(name.c_str());
    file = ::_fdopen(fd, "wb");
    if (file == nullptr) {
      const int e = errno;
      ::_close(fd);
      ::DeleteFileW(name.c_str());
      temp.clear();
      errno = e;
      return false;
    }
  }
  return file != nullptr;
}

}  // namespace tess
