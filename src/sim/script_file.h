// Reading a script or replay file the user named, piece by piece: one file per system
// (script_file_posix.cpp, script_file_windows.cpp). A folder, a device or a pipe is refused.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace tess {

// Hands the file's bytes to `feed` in pieces until the file ends or `feed` returns false; false
// with one line in `why` when the file cannot be opened or read.
bool readFilePieces(const std::string& path, const std::function<bool(const char*, std::size_t)>& feed,
                    std::string& why);

}  // namespace tess
