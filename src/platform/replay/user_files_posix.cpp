// The player's files on a POSIX system: the XDG folders, writes with open/write/fsync, the
// no-replace rename (renameat2, else a hard link), and the C library's local time.
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/file_bounds.h"

#include "platform/replay/user_files.h"
#include "platform/replay/user_files_system.h"

// GCC 12 at -O3 warns of overlapping copies inside std::string's own appends of short texts,
// a known false positive of its string code (GCC bug 105329), not of ours.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace tess {

int (*syncUserFile)(int fd) = ::fsync;

namespace {

// Temporary names left by an earlier run of the same process id are stepped over.
constexpr int TemporaryNameAttempts = 100;

std::string absoluteEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && v[0] == '/' ? std::string(v) : std::string();
}

std::string homeFolder() {
  std::string home = absoluteEnv("HOME");
  if (!home.empty()) return home;
  const passwd* pw = ::getpwuid(::getuid());
  return pw && pw->pw_dir ? std::string(pw->pw_dir) : std::string("/tmp");
}

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs.
std::string picturesFromUserDirs(const std::string& home) {
  std::string config = absoluteEnv("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  // Read within the text files' bound: a FIFO or a huge file there cannot stall a save.
  std::vector<unsigned char> bytes;
  if (!readBoundedFile((config + "/user-dirs.dirs").c_str(), TextFileLimit, bytes).ok()) return {};
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string line;
  constexpr std::string_view Key = "XDG_PICTURES_DIR=";
  while (std::getline(in, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, Key.size(), Key) != 0) continue;
    std::string value = line.substr(start + Key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // "$HOME/" alone means the folder is turned off; the default takes over.
    if (value.empty() || value[0] != '/' || value == home || value == home + "/") return {};
    return value;
  }
  return {};
}

}  // namespace

std::string replayFolder() {
  std::string data = absoluteEnv("XDG_DATA_HOME");
  if (data.empty()) data = homeFolder() + "/.local/share";
  return data + "/tessera/replays";
}

std::string screenshotFolder() {
  std::string pictures = absoluteEnv("XDG_PICTURES_DIR");
  const std::string home = homeFolder();
  if (pictures.empty()) pictures = picturesFromUserDirs(home);
  if (pictures.empty()) pictures = home + "/Pictures";
  return pictures + "/Tessera";
}

namespace system_files {

std::string errorText(int e) { return std::strerror(e); }

bool makeFolders(const std::string& folder, std::string& why) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec) return true;
  why = "cannot make the folder " + folder + ": " + ec.message();
  return false;
}

bool writeTemporary(const std::string& folder, const void* data, std::size_t size, bool durable, std::string& temp,
                    std::string& why) {
  // A name of this process's own, created with the same permissions as any new file.
  static unsigned serial = 0;
  int fd = -1;
  for (int attempt = 0; attempt < TemporaryNameAttempts && fd < 0; ++attempt) {
    temp = folder + "/.tessera-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".partial";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    why = "cannot write in " + folder + ": " + errorText(errno);
    return false;
  }
  const auto* bytes = static_cast<const char*>(data);
  std::size_t left = size;
  int failure = 0;
  while (left > 0 && failure == 0) {
    const ssize_t n = ::write(fd, bytes, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : ENOSPC;
      break;
    }
    bytes += n;
    left -= static_cast<std::size_t>(n);
  }
  if (failure == 0 && durable && syncUserFile(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) {
    ::unlink(temp.c_str());
    why = "cannot write in " + folder + ": " + errorText(failure);
    return false;
  }
  return true;
}

int nameWithoutReplacing(const std::string& temp, const std::string& target) {
#if defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // A file system (or C library: the browser's) without the no-replace rename: a hard link
  // fails the same way when the name is taken.
  if (::link(temp.c_str(), target.c_str()) == 0) {
    ::unlink(temp.c_str());
    return 0;
  }
  const int linkError = errno;
  if (linkError != EMLINK && linkError != EPERM && linkError != ENOSYS && linkError != EOPNOTSUPP) return linkError;
  // Nor hard links (the browser's in-memory file system, where nothing else writes meanwhile):
  // a plain rename to a free name.
  struct stat taken {};
  if (::lstat(target.c_str(), &taken) == 0) return EEXIST;
  if (::rename(temp.c_str(), target.c_str()) != 0) return errno;
  return 0;
}

int nameReplacing(const std::string& temp, const std::string& target) {
  return ::rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
}

void removeFile(const std::string& path) { ::unlink(path.c_str()); }

std::string folderOfFile(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

std::tm localTime(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  return local;
}

std::string utcOffset(std::time_t, const std::tm& local) {
  char text[8];
  std::strftime(text, sizeof text, "%z", &local);
  return text;
}

}  // namespace system_files
}  // namespace tess
