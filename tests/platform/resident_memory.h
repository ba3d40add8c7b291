// The test process's resident memory in KB, read the way each system reports it
// (resident_memory_posix_test.cpp, resident_memory_windows_test.cpp); 0 when it cannot be read.
#pragma once

namespace tess {

long residentKb();

}  // namespace tess
