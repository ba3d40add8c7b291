// The runner's dump file, the part every system shares: the last name given by the same rename
// (or replace) the player's files use.
#include "sim/dump_file.h"

#include <cerrno>

#include "platform/replay/user_files_system.h"

namespace tess {

int DumpFile::finish(bool keep) {
  if (file == nullptr) return 0;
  errno = 0;
  const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
  int e = flushed ? 0 : (errno != 0 ? errno : EIO);
  if (std::fclose(file) != 0 && e == 0) e = errno != 0 ? errno : EIO;
  file = nullptr;
  if (temp.empty()) return e;
  if (keep && e == 0) e = system_files::nameReplacing(temp, target);
  if (!keep || e != 0) system_files::removeFile(temp);
  temp.clear();
  return e;
}

}  // namespace tess
