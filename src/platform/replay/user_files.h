// Where the window program puts what the player asks it to save (replays, screenshots), and
// how: folders from the XDG settings, names from the local time that never overwrite a file,
// and whole files written under a temporary name and renamed, so that no half file is left.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

namespace tess {

// $XDG_DATA_HOME/tessera/replays (default ~/.local/share/tessera/replays).
std::string replayFolder();
// $XDG_PICTURES_DIR/Tessera, the pictures folder from the environment, else from
// user-dirs.dirs (as xdg-user-dir PICTURES gives it), else ~/Pictures.
std::string screenshotFolder();

// "YYYYMMDD-HHMMSS" and "YYYY-MM-DD HH:MM:SS +ZZZZ" of `when` in local time.
std::string fileStamp(std::time_t when);
std::string headerStamp(std::time_t when);

struct SavedFile {
  bool ok = false;
  std::string path;  // the file written
  std::string why;   // when not ok: one line on what went wrong
};

// Writes `size` bytes to `folder`/`stem``extension`, making the folder if needed; when that
// name is taken, `stem`-2, -3, ... instead. With `durable`, the data reaches the disk before
// the file gets its name.
SavedFile saveNewFile(const std::string& folder, const std::string& stem, const std::string& extension,
                      const void* data, std::size_t size, bool durable);

// The call that makes a durable file's data reach the disk (fsync); a test puts a failing one
// in its place to see the failure reported.
extern int (*syncUserFile)(int fd);

// Writes (or replaces) `path` through a temporary file in the same folder and a rename; on
// failure nothing is left under either name. False with `why` on failure.
bool replaceFile(const std::string& path, const void* data, std::size_t size, std::string& why);

}  // namespace tess
