// What the bounded file reads (file_bounds.cpp) ask of the system, one file per system
// (posix/file_bounds_posix.cpp, windows/file_bounds_windows.cpp): an open that looks at what it
// opened before any read, one read, and the close.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/file_bounds.h"

namespace tess::bounded_files {

// An open file: a descriptor or a handle.
using Handle = std::intptr_t;

// Opens `path` (a name, never empty) for reading when it is a regular file within `limit` (status.size set); false
// with the status of the fault otherwise, and then nothing is left open.
bool openWithin(const char* path, std::uint64_t limit, FileStatus& status, Handle& handle);
// One read of up to `room` bytes: the count, 0 at the end, -1 on a failure (`error` set).
long long readSome(Handle handle, unsigned char* to, std::size_t room, int& error);
void closeFile(Handle handle);

}  // namespace tess::bounded_files
