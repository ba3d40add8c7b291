// The runner's dump file: written under a temporary name in its folder until finish() gives it
// its name, so that a run that fails leaves no half dump; a pipe or a device is written as it is.
// open() is one file per system (dump_file_posix.cpp, dump_file_windows.cpp).
#pragma once

#include <cstdio>
#include <string>

namespace tess {

struct DumpFile {
  std::FILE* file = nullptr;
  std::string temp, target;

  // False with errno set when the file cannot be made.
  bool open(const std::string& path);
  // Closes the file and, when `keep`, names it; 0 or the error number of what failed. Nothing
  // is left under the temporary name.
  int finish(bool keep);
  void abandon() { finish(false); }
  ~DumpFile() { abandon(); }
};

}  // namespace tess
