// Paths in messages as the system writes them: Windows' folders are split by '\'
// (native_path_windows.cpp), every other system's by '/' (native_path_posix.cpp).
#pragma once

#include <string>

namespace tess {

// The system's folder separator: '\\' on Windows, '/' elsewhere.
char pathSeparator();
// `path` with the system's separators, for a message: each '/' becomes '\\' on Windows.
std::string nativePath(std::string path);

}  // namespace tess
