// The resident memory of resident_memory.h on Windows: the process's working set.
#include "resident_memory.h"

#include <windows.h>
#include <psapi.h>

namespace tess {

long residentKb() {
  PROCESS_MEMORY_COUNTERS counters{};
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<long>(counters.WorkingSetSize / 1024);
}

}  // namespace tess
