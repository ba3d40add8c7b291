// The player's files on Windows: replays under %LOCALAPPDATA%\Tessera\replays and captures under
// the Pictures known folder, in Tessera\; writes through the C runtime's binary-mode wide calls
// (_commit for a durable one), MoveFileExW without replacing for a new name and with it where a
// file is meant to be replaced, and the local time with its UTC offset worked out (the runtime's
// %z prints the zone's name).
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/replay/user_files.h"
#include "platform/replay/user_files_system.h"
#include "platform/windows_paths.h"

#include <knownfolders.h>
#include <shlobj.h>

namespace tess {

int (*syncUserFile)(int fd) = ::_commit;

namespace {

constexpr int TemporaryNameAttempts = 100;

// A known folder, UTF-8 with '/' separators; empty when Windows has none.
std::string knownFolder(REFKNOWNFOLDERID id) {
  PWSTR wide = nullptr;
  std::string path;
  if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &wide))) path = windows::narrowed(wide);
  ::CoTaskMemFree(wide);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::string localAppData() {
  std::string folder = knownFolder(FOLDERID_LocalAppData);
  if (folder.empty()) {
    const wchar_t* env = ::_wgetenv(L"LOCALAPPDATA");
    if (env) folder = windows::narrowed(env);
  }
  return folder.empty() ? std::string(".") : folder;
}

}  // namespace

std::string replayFolder() { return localAppData() + "/Tessera/replays"; }

std::string screenshotFolder() {
  std::string pictures = knownFolder(FOLDERID_Pictures);
  if (pictures.empty()) pictures = localAppData();
  return pictures + "/Tessera";
}

namespace system_files {

std::string errorText(int e) { return std::strerror(e); }

bool makeFolders(const std::string& folder, std::string& why) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(windows::widened(folder)), ec);
  if (!ec) return true;
  why = "cannot make the folder " + folder + ": " + ec.message();
  return false;
}

bool writeTemporary(const std::string& folder, const void* data, std::size_t size, bool durable, std::string& temp,
                    std::string& why) {
  static unsigned serial = 0;
  int fd = -1;
  for (int attempt = 0; attempt < TemporaryNameAttempts && fd < 0; ++attempt) {
    temp = folder + "/.tessera-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++serial) +
           ".partial";
    fd = ::_wopen(windows::widened(temp).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    why = "cannot write in " + folder + ": " + errorText(errno);
    return false;
  }
  const auto* bytes = static_cast<const char*>(data);
  std::size_t left = size;
  int failure = 0;
  while (left > 0) {
    const unsigned piece = left > (1u << 30) ? (1u << 30) : static_cast<unsigned>(left);
    const int n = ::_write(fd, bytes, piece);
    if (n <= 0) {
      failure = n < 0 ? errno : ENOSPC;
      break;
    }
    bytes += n;
    left -= static_cast<std::size_t>(n);
  }
  if (failure == 0 && durable && syncUserFile(fd) != 0) failure = errno;
  if (::_close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) {
    removeFile(temp);
    why = "cannot write in " + folder + ": " + errorText(failure);
    return false;
  }
  return true;
}

int nameWithoutReplacing(const std::string& temp, const std::string& target) {
  if (::MoveFileExW(windows::widened(temp).c_str(), windows::widened(target).c_str(), 0)) return 0;
  return windows::errnoOfLastError();
}

int nameReplacing(const std::string& temp, const std::string& target) {
  if (::MoveFileExW(windows::widened(temp).c_str(), windows::widened(target).c_str(), MOVEFILE_REPLACE_EXISTING))
    return 0;
  return windows::errnoOfLastError();
}

void removeFile(const std::string& path) { ::DeleteFileW(windows::widened(path).c_str()); }

std::string folderOfFile(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  // "C:\x.png" and "\x.png": the drive's or the current drive's root
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

std::tm localTime(std::time_t when) {
  std::tm local{};
  ::localtime_s(&local, &when);
  return local;
}

std::string utcOffset(std::time_t when, const std::tm& local) {
  std::tm asUtc = local;
  const std::time_t shifted = ::_mkgmtime(&asUtc);
  long long minutes = shifted == static_cast<std::time_t>(-1) ? 0 : (static_cast<long long>(shifted) - when) / 60;
  const char sign = minutes < 0 ? '-' : '+';
  if (minutes < 0) minutes = -minutes;
  char text[8];
  std::snprintf(text, sizeof text, "%c%02lld%02lld", sign, minutes / 60 % 100, minutes % 60);
  return text;
}

}  // namespace system_files
}  // namespace tess
