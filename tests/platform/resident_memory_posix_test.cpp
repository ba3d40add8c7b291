// The resident memory of resident_memory.h on Linux: the second figure of /proc/self/statm.
#include "resident_memory.h"

#include <cstdio>

#include <unistd.h>

namespace tess {

long residentKb() {
  long pages = 0, resident = 0;
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace tess
