// The names and careful writes of the files the player saves: local-time names that never
// overwrite a file, and whole files written under a temporary name and renamed. The folders
// and the system calls are in user_files_posix.cpp and user_files_windows.cpp.
#include "platform/replay/user_files.h"

#include <cerrno>

#include "platform/replay/user_files_system.h"

// GCC 12 at -O3 warns of overlapping copies inside std::string's own appends of short texts,
// a known false positive of its string code (GCC bug 105329), not of ours.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace tess {
namespace {

// More than anybody saves in one second.
constexpr int LargestNameSuffix = 999;

using namespace system_files;

}  // namespace

std::string fileStamp(std::time_t when) {
  const std::tm local = localTime(when);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::string headerStamp(std::time_t when) {
  const std::tm local = localTime(when);
  char text[48];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S ", &local);
  return text + utcOffset(when, local);
}

SavedFile saveNewFile(const std::string& folder, const std::string& stem, const std::string& extension,
                      const void* data, std::size_t size, bool durable) {
  SavedFile saved;
  if (!makeFolders(folder, saved.why)) return saved;
  std::string temp;
  if (!writeTemporary(folder, data, size, durable, temp, saved.why)) return saved;
  for (int n = 1; n <= LargestNameSuffix; ++n) {
    std::string target = folder + "/" + stem;
    if (n > 1) target += "-" + std::to_string(n);
    target += extension;
    const int e = nameWithoutReplacing(temp, target);
    if (e == EEXIST) continue;
    if (e != 0) {
      removeFile(temp);
      saved.why = "cannot name the file " + target + ": " + errorText(e);
      return saved;
    }
    saved.ok = true;
    saved.path = target;
    return saved;
  }
  removeFile(temp);
  saved.why = "every name from " + stem + extension + " to " + stem + "-" + std::to_string(LargestNameSuffix) +
              extension + " is taken in " + folder;
  return saved;
}

bool replaceFile(const std::string& path, const void* data, std::size_t size, std::string& why) {
  const std::string folder = folderOfFile(path);
  std::string temp;
  if (!writeTemporary(folder, data, size, false, temp, why)) return false;
  if (const int e = nameReplacing(temp, path); e != 0) {
    why = errorText(e);
    removeFile(temp);
    return false;
  }
  return true;
}

}  // namespace tess
