// The long row copy on Windows: our own, in blocks of 32 pixels and a last block that overlaps
// the one before it, instead of a call into the C library's memcpy for every row (MinGW links
// the system's).
#include "platform/sdl/sprite_blit.h"

namespace tess {

void copyLongRun(std::uint32_t* to, const std::uint32_t* from, int n) {
  constexpr int Block = 32;  // n > 32, so the last block never starts before the row
  int i = 0;
  for (; i + Block <= n; i += Block) __builtin_memcpy(to + i, from + i, Block * 4);
  if (i < n) __builtin_memcpy(to + n - Block, from + n - Block, Block * 4);
}

}  // namespace tess
